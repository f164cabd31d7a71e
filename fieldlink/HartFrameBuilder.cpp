/*
 * Turns a command and its data into the bytes of one request. Build picks the form from the
 * command number, checks the sizes, then writes preambles through check byte at one running
 * position. Nothing is kept between calls.
 */
#include "fieldlink/HartFrameBuilder.h"

namespace {
constexpr BYTE kShortDelimiter = 0x02;
constexpr BYTE kLongDelimiter = 0x82;
constexpr BYTE kPrimaryMaster = 0x80;
constexpr BYTE kAddressLowBits = 0x3F; // below the master and burst bits
} // namespace

std::size_t HartFrameBuilder::FrameLength(WORD command, std::size_t dataLength)
{
    switch (FormOf(command)) {
    case HartFrameForm::Short:
        // Command 0 without data takes 6 + 4 + 0 + 1 = 11 bytes.
        return kHartPreambles + 1 + 1 + 1 + 1 + dataLength + 1;
    case HartFrameForm::Long:
        return kHartPreambles + 1 + 5 + 1 + 1 + dataLength + 1;
    case HartFrameForm::Expanded:
        break;
    }
    return kHartPreambles + 1 + 5 + 1 + 1 + 2 + dataLength + 1;
}

BYTE HartFrameBuilder::Checksum(const BYTE* from, std::size_t n)
{
    BYTE x = 0;
    for (std::size_t i = 0; i < n; ++i)
        x ^= from[i];
    return x;
}

bool HartFrameBuilder::Build(WORD command, BYTE index, const std::array<BYTE, 5>& longAddress,
                             const BYTE* data, std::size_t dataLength, HartTxFrame& out)
{
    out = HartTxFrame{};
    const HartFrameForm form = FormOf(command);
    // The two bytes of an expanded command number are part of the byte count, which leaves 253 for
    // the caller's data.
    const std::size_t byteCount = dataLength + (form == HartFrameForm::Expanded ? 2 : 0);
    if (byteCount > 255 || (dataLength > 0 && data == nullptr))
        return false;
    if (FrameLength(command, dataLength) > kHartMaxFrame)
        return false;

    std::size_t n = 0;
    for (; n < kHartPreambles; ++n)
        out.bytes[n] = 0xFF;
    const std::size_t delimiterAt = n;
    if (form == HartFrameForm::Short) {
        out.bytes[n++] = kShortDelimiter;
        // index is added unmasked, so it must stay below 64: 5 gives 0x85, while 64 would set the
        // burst bit.
        out.bytes[n++] = static_cast<BYTE>(index + kPrimaryMaster);
        out.bytes[n++] = 0;
    } else {
        out.bytes[n++] = kLongDelimiter;
        out.bytes[n++] = static_cast<BYTE>(kPrimaryMaster | (longAddress[0] & kAddressLowBits));
        for (std::size_t i = 1; i < longAddress.size(); ++i)
            out.bytes[n++] = longAddress[i];
        out.bytes[n++] = form == HartFrameForm::Expanded ? kHartExpandedCommand : static_cast<BYTE>(command);
    }
    out.bytes[n++] = static_cast<BYTE>(byteCount);
    if (form == HartFrameForm::Expanded) {
        // High byte first: command 768 goes out as 0x03, 0x00.
        out.bytes[n++] = static_cast<BYTE>(command >> 8);
        out.bytes[n++] = static_cast<BYTE>(command);
    }
    for (std::size_t i = 0; i < dataLength; ++i)
        out.bytes[n++] = data[i];
    // n is the check byte's own place here, so the sum ends just before it and the length is n +
    // 1.
    out.bytes[n] = Checksum(out.bytes.data() + delimiterAt, n - delimiterAt);
    out.length = n + 1;
    return true;
}
