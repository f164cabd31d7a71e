#pragma once

#include "platform/WinTypes.h"

#include <cstddef>

// Where the send path hands a built frame: the serial port, or a test's recorder. Called on the
// sender's thread; a frame that cannot be written is dropped and the request ends as a time-out.
class HartPortWriter {
public:
    virtual ~HartPortWriter() = default;
    virtual void Write(const BYTE* bytes, std::size_t length) = 0;
};
