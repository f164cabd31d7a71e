#pragma once

// The three write counters of command 150 as the record keeps them (1406 to 1411, in the order
// the device sent them): 16-bit numbers, most significant byte first, as every HART number.

#include "platform/WinTypes.h"

namespace levelcmd {

struct WriteCounters {
    WORD microprocessor = 0;
    WORD electronics = 0;
    WORD transducer = 0;
    bool operator==(const WriteCounters&) const = default;
};

// The counters from a copy of the device record.
WriteCounters WriteCountersOf(const BYTE* record);

} // namespace levelcmd
