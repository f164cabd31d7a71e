#pragma once

#include "platform/WinTypes.h"

#include <cstddef>

// Where the send path hands a built frame: the serial port, or a test's recorder. Called on the
// sender's thread. A frame that cannot be written is dropped (false): no answer can come, so the
// request ends as a time-out at once instead of waiting out the answer wait.
class HartPortWriter {
public:
    virtual ~HartPortWriter() = default;
    virtual bool Write(const BYTE* bytes, std::size_t length) = 0;
};
