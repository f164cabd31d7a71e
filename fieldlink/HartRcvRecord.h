#pragma once

// What the receive parser keeps of one slave or burst frame; the copy kept of the last burst frame
// has the same form.

#include "platform/WinTypes.h"

#include <array>
#include <cstddef>

// Message types, from the delimiter's low bits and the master bit of the first address byte.
enum : BYTE {
    MSG_NONE = 0,
    MSG_STX = 1,
    MSG_ACK = 2,   // acknowledge to this (primary) master
    MSG_OACK = 3,  // acknowledge to the other master
    MSG_BACK = 4,  // burst frame to this master
    MSG_OBACK = 5, // burst frame to the other master
    MSG_ERROR = 6, // invalid delimiter
};

// Receive parser states.
enum : BYTE {
    RCV_READ_START = 9,
    RCV_IDLE = 10,
    RCV_READ_ADDR = 11,
    RCV_READ_CMD = 12,
    RCV_READ_COUNT = 13,
    RCV_READ_STATUS = 14,
    RCV_READ_DATA = 15,
    RCV_READ_CHECK = 16,
    RCV_SKIP = 17,
    RCV_DONE = 18,
};

struct HartRcvRecord {
    BYTE msgType = MSG_NONE;
    BYTE delimiter = 0;
    BYTE byteCount = 0;
    BYTE preambles = 0;
    BYTE longAddressFlag = 0;
    BYTE masterBit = 0;
    BYTE index = 0; // polling address of a short frame; the selected record once a parser chose one
    BYTE shortAddress = 0;
    std::array<BYTE, 5> longAddress{};
    BYTE rspCode = 0;
    BYTE devStatus = 0;
    WORD command = 0;
    BYTE checksum = 0;
    std::array<BYTE, 255> data{};
    BYTE msgTypeCopy = MSG_NONE;
    bool expanded = false; // the command byte was 31 and the number follows the status bytes
    BYTE dataCount = 0;    // data bytes actually received (after an expanded command's number)

    // The frame as it came over the wire from the delimiter through the last data byte, for the
    // check byte and the monitor; returns the number of bytes written (at most 268).
    std::size_t WireBytes(BYTE* out) const;
    BYTE ComputedChecksum() const;
};
