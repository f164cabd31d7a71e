#pragma once

#include <QString>

// Sensor range codes ("0E" to "9E") and their range values.
class VrMea
{
public:
    // Range value text of a range code, compared exactly and with case; empty for any other text.
    static QString GetMeaValueByCode(const QString& code);
};
