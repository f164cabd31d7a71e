/*
 * Rebuilds the frame's bytes from the parsed fields so that its check byte can be computed again;
 * out has no length argument, so the caller provides room for the longest frame.
 */
#include "fieldlink/HartRcvRecord.h"

#include "fieldlink/HartFrameBuilder.h"

std::size_t HartRcvRecord::WireBytes(BYTE* out) const
{
    std::size_t n = 0;
    out[n++] = delimiter;
    if (longAddressFlag) {
        for (BYTE b : longAddress)
            out[n++] = b;
    } else {
        out[n++] = shortAddress;
    }
    out[n++] = expanded ? kHartExpandedCommand : static_cast<BYTE>(command);
    out[n++] = byteCount;
    out[n++] = rspCode;
    out[n++] = devStatus;
    if (expanded) {
        out[n++] = static_cast<BYTE>(command >> 8);
        out[n++] = static_cast<BYTE>(command);
    }
    for (std::size_t i = 0; i < dataCount; ++i)
        out[n++] = data[i];
    return n;
}

BYTE HartRcvRecord::ComputedChecksum() const
{
    // The longest case: 12 bytes ahead of the data, then 255 data bytes.
    BYTE wire[1 + 5 + 1 + 1 + 2 + 2 + 255];
    return HartFrameBuilder::Checksum(wire, WireBytes(wire));
}
