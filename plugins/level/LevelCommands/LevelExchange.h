#pragma once

// One request of a level page's job, decided before the job starts: the command and its data.

#include "platform/WinTypes.h"

#include <QByteArray>

namespace levelcmd {

struct Exchange {
    BYTE command = 0;
    QByteArray data;
    bool operator==(const Exchange&) const = default;
};

} // namespace levelcmd
