#pragma once

// What the identity page's editable controls hold, as texts, and the polling address chosen.

#include <QString>

struct IdentityFields {
    QString tag;
    QString descriptor;
    QString message;
    QString year;
    QString month;
    QString day;
    QString assembly;
    QString longTag;
    int polling = -1;
};
