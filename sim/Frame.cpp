/*
 * Serialises frames to wire bytes: the fields are laid out in order and closed with an XOR check,
 * and preambles are added in front as a separate step, so the check does not cover them.
 */
#include "sim/Frame.h"

#include "sim/HartConstants.h"

namespace hartsim {

std::uint8_t checkByte(const std::uint8_t* begin, std::size_t count)
{
    std::uint8_t check = 0;
    for (std::size_t i = 0; i < count; ++i)
        check ^= begin[i];
    return check;
}

Bytes encodeFrame(const Frame& frame, bool keepCheck)
{
    Bytes out;
    out.reserve(frame.address.size() + frame.expansion.size() + frame.data.size() + 4);
    out.push_back(frame.delimiter);
    out.insert(out.end(), frame.address.begin(), frame.address.end());
    out.insert(out.end(), frame.expansion.begin(), frame.expansion.end());
    out.push_back(frame.command);
    // The count is one byte on the wire, so it is right only while data holds at most 255 bytes.
    out.push_back(static_cast<std::uint8_t>(frame.data.size()));
    out.insert(out.end(), frame.data.begin(), frame.data.end());
    out.push_back(keepCheck ? frame.check : checkByte(out.data(), out.size()));
    return out;
}

Bytes withPreambles(const Bytes& encoded, int preambles)
{
    Bytes out(static_cast<std::size_t>(preambles), kPreamble);
    out.insert(out.end(), encoded.begin(), encoded.end());
    return out;
}

} // namespace hartsim
