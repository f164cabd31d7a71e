/*
 * Walks one raw frame from its preambles to the command byte and, for a command 211 with sub-code
 * 6 or 7, overwrites the key bytes in place and then renews the check byte. Positions come from
 * the frame's own fields and are held against length, so a cut-off frame is blanked as far as it
 * goes.
 */
#include "fieldlink/JoinKeyRedaction.h"

#include <algorithm>

namespace {

constexpr BYTE kPreamble = 0xFF;
constexpr BYTE kWirelessCommand = 211;
constexpr BYTE kReadJoinKey = 6;  // the answer carries the key
constexpr BYTE kWriteJoinKey = 7; // the request carries it, and the answer may echo it
constexpr std::size_t kJoinKeySize = 16;

enum : BYTE { kFrameBurst = 1, kFrameRequest = 2, kFrameAnswer = 6 };

} // namespace

void RedactJoinKey(BYTE* frame, std::size_t length)
{
    if (!frame)
        return;
    std::size_t pos = 0;
    while (pos < length && frame[pos] == kPreamble)
        ++pos;
    const std::size_t delimiterAt = pos;
    if (delimiterAt >= length)
        return;
    const BYTE delimiter = frame[delimiterAt];
    const BYTE frameType = delimiter & 0x07;
    if (frameType != kFrameRequest && frameType != kFrameAnswer && frameType != kFrameBurst)
        return;
    // Delimiter 0x82 means a five-byte address and no expansion bytes, so the command lies six
    // bytes after the delimiter; with 0x06 it lies two after.
    const std::size_t addressSize = (delimiter & 0x80) ? 5 : 1;
    const std::size_t expansionSize = (delimiter >> 5) & 0x03;
    const std::size_t commandAt = delimiterAt + 1 + addressSize + expansionSize;
    const std::size_t countAt = commandAt + 1;
    if (countAt >= length || frame[commandAt] != kWirelessCommand)
        return;
    const std::size_t byteCount = frame[countAt];
    const std::size_t bodyAt = countAt + 1;
    const bool request = frameType == kFrameRequest;
    const std::size_t subCodeAt = bodyAt + (request ? 0 : 2); // an answer has its two status bytes first
    const std::size_t bodyEnd = std::min(bodyAt + byteCount, length);
    // Any bytes after sub-code 6 or 7, in either direction, are key material.
    if (subCodeAt >= bodyEnd || (frame[subCodeAt] != kReadJoinKey && frame[subCodeAt] != kWriteJoinKey))
        return;
    // The end of the data limits the fill too, so a short key does not let it run over the check
    // byte.
    const std::size_t keyEnd = std::min(subCodeAt + 1 + kJoinKeySize, bodyEnd);
    std::fill(frame + subCodeAt + 1, frame + keyEnd, kJoinKeyRedactedByte);
    const std::size_t checkAt = bodyAt + byteCount;
    if (checkAt < length) {
        // XOR from the delimiter up to the check byte, preambles left out; it must run after the
        // fill.
        BYTE check = 0;
        for (std::size_t i = delimiterAt; i < checkAt; ++i)
            check ^= frame[i];
        frame[checkAt] = check;
    }
}
