#pragma once

#include "fieldlink/HartRcvRecord.h"

// What the receive parser reports: a delimiter was accepted (a frame is on the line) and a frame
// is complete (its check byte was read). Both run on the thread that feeds the parser.
class HartRcvSink {
public:
    virtual ~HartRcvSink() = default;
    virtual void OnDelimiter() = 0;
    virtual void OnFrame(HartRcvRecord& record) = 0;
};
