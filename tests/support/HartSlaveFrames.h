#pragma once

// Builds the byte streams a HART slave (or another master's traffic) puts on the line, written
// apart from the library under test so that a framing mistake cannot hide in both.

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <vector>

namespace testsupport {

using Bytes = std::vector<std::uint8_t>;

class HartSlaveFrame {
public:
    // Acknowledge in the short form (delimiter 0x06) from a polling address to the primary master.
    static HartSlaveFrame ShortAck(std::uint8_t pollingAddress, std::uint8_t command);
    // Acknowledge in the long form (0x86); address[0]'s master bit is set for the primary master.
    static HartSlaveFrame LongAck(const std::array<std::uint8_t, 5>& address, std::uint8_t command);
    // Acknowledge to an expanded command (command byte 31, the number after the status bytes).
    static HartSlaveFrame ExpandedAck(const std::array<std::uint8_t, 5>& address, std::uint16_t command);
    // Burst frame in the long form (0x81) to the primary master.
    static HartSlaveFrame Burst(const std::array<std::uint8_t, 5>& address, std::uint8_t command);

    HartSlaveFrame& Preambles(int n);
    HartSlaveFrame& Status(std::uint8_t responseCode, std::uint8_t deviceStatus);
    HartSlaveFrame& Data(const Bytes& data);
    HartSlaveFrame& ToOtherMaster();           // the frame goes to the secondary master
    HartSlaveFrame& Delimiter(std::uint8_t d); // replaces the delimiter (the form stays)
    HartSlaveFrame& ByteCount(int count);      // forces the byte-count field
    HartSlaveFrame& BadChecksum();

    Bytes bytes() const;

private:
    int preambles_ = 5;
    std::uint8_t delimiter_ = 0x86;
    bool long_ = true;
    std::array<std::uint8_t, 5> address_{};
    std::uint8_t shortAddress_ = 0x80;
    bool expanded_ = false;
    std::uint16_t command_ = 0;
    std::uint8_t rsp_ = 0;
    std::uint8_t status_ = 0;
    Bytes data_;
    int forcedCount_ = -1;
    bool badChecksum_ = false;
};

// Concatenates streams (frames, noise).
Bytes Concat(std::initializer_list<Bytes> parts);
// Cuts a stream into reads at the given positions.
std::vector<Bytes> SplitAt(const Bytes& stream, std::initializer_list<std::size_t> cuts);

} // namespace testsupport
