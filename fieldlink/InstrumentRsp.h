#pragma once

// Shared steps of the instrument-family response parsers (temperature transmitters, burst
// configuration, totaliser, flow meter): the pre-check and the moves of answer bytes into a
// record at fixed offsets, each move made only when the answer carries all of its bytes.

#include "fieldlink/HartRspContext.h"

#include <cstddef>
#include <span>

namespace instrsp {

// Any count is accepted by the pre-check (the parser tests the count itself, if at all).
inline constexpr int kAnyCount = -1;

// The pre-check of these parsers: response codes 2, 5, 6, 7 and 16 set their texts and end, and so
// do the other refusals (3, 4, 32), whose data must never be stored as accepted; then, with
// expected not kAnyCount, a different data count ends without a text; then the record of the
// answer is looked up. Returns the record index, or kHartDevTableCount when the parser must end.
BYTE AcceptedRecord(HartRspContext& ctx, const BYTE* data, BYTE count, int expected);

inline bool Found(BYTE index)
{
    return index < kHartDevTableCount;
}

// How answer bytes become a record field.
enum class Wire : BYTE {
    Byte,    // one byte as it is
    U16,     // two bytes, most significant first, stored in host order
    U32,     // four bytes, most significant first, stored in host order
    ByteU32, // one byte stored as an unsigned 32-bit number
    Raw,     // width bytes in the order received
};

struct FieldMove {
    BYTE from;         // first data byte
    std::size_t to;    // offset in the block
    Wire kind;
    BYTE width = 0;    // Raw only
};

constexpr std::size_t WireWidth(const FieldMove& m)
{
    switch (m.kind) {
    case Wire::Byte:
    case Wire::ByteU32:
        return 1;
    case Wire::U16:
        return 2;
    case Wire::U32:
        return 4;
    case Wire::Raw:
        return m.width;
    }
    return 0;
}

DWORD WireU32(const BYTE* p);

// Makes the moves into the block at base; a move whose bytes the answer does not hold whole is
// skipped.
template <class Block>
void Move(Block& block, std::size_t base, const BYTE* data, BYTE count, std::span<const FieldMove> moves)
{
    for (const FieldMove& m : moves) {
        if (m.from + WireWidth(m) > count)
            continue;
        const BYTE* p = data + m.from;
        const std::size_t at = base + m.to;
        switch (m.kind) {
        case Wire::Byte:
            block.setU8(at, p[0]);
            break;
        case Wire::U16:
            block.setU16(at, static_cast<WORD>(p[0] << 8 | p[1]));
            break;
        case Wire::U32:
            block.setU32(at, WireU32(p));
            break;
        case Wire::ByteU32:
            block.setU32(at, p[0]);
            break;
        case Wire::Raw:
            block.put(at, p, m.width);
            break;
        }
    }
}

// The whole of a fixed-layout parser: the pre-check with the expected count, then the moves into
// the answer's record. Returns the record index or kHartDevTableCount.
BYTE MoveIntoRecord(HartRspContext& ctx, const BYTE* data, BYTE count, int expected,
                    std::span<const FieldMove> moves);

} // namespace instrsp
