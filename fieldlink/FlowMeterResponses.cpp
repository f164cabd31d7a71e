/*
 * Describes each flow meter answer as a compile-time list of moves, each naming a data byte, a
 * record offset and a wire form. Small helpers build and join these lists, and every parser passes
 * its list with the one accepted data count to MoveIntoRecord. Commands that report the same
 * fields share lists or offsets, so a later answer overwrites what another command stored. The
 * static_asserts tie list ends to answer lengths and to the record layout.
 */
#include "fieldlink/FlowMeterResponses.h"

#include "fieldlink/FlowMeterOffsets.h"
#include "fieldlink/HartDevTable.h"
#include "fieldlink/InstrumentRsp.h"

#include <array>

using namespace instrsp;
namespace fo = FlowMeterOffset;

namespace {

// n 4-byte values from data byte first into consecutive fields from offset to.
template <std::size_t N>
constexpr std::array<FieldMove, N> values(BYTE first, std::size_t to)
{
    // values<3>(2, Values238) moves data bytes 2, 6 and 10 to offsets 2028, 2032 and 2036. The
    // cast is needed because the sum is a std::size_t and braces forbid narrowing.
    std::array<FieldMove, N> moves{};
    for (std::size_t k = 0; k < N; ++k)
        moves[k] = {static_cast<BYTE>(first + 4 * k), to + 4 * k, Wire::U32};
    return moves;
}

// A group: its byte, then two consecutive values.
constexpr std::array<FieldMove, 3> group(BYTE first, std::size_t byteTo, std::size_t valuesTo)
{
    // Takes nine data bytes: with first = 9 the byte is at 9 and the values at 10 and 14. The byte
    // and the values have separate targets because group 1 keeps its values directly behind the
    // byte, while groups 2 and 3 start them four bytes on.
    return {{{first, byteTo, Wire::Byte},
             {static_cast<BYTE>(first + 1), valuesTo, Wire::U32},
             {static_cast<BYTE>(first + 5), valuesTo + 4, Wire::U32}}};
}

// Keeps the order, a before b, so back() of a joined list is the last move of b; the assertions
// below rely on that.
template <std::size_t A, std::size_t B>
constexpr std::array<FieldMove, A + B> join(const std::array<FieldMove, A>& a, const std::array<FieldMove, B>& b)
{
    std::array<FieldMove, A + B> all{};
    for (std::size_t k = 0; k < A; ++k)
        all[k] = a[k];
    for (std::size_t k = 0; k < B; ++k)
        all[A + k] = b[k];
    return all;
}

// An array of one, so that a single byte can be joined like the longer lists.
constexpr std::array<FieldMove, 1> byteAt(BYTE from, std::size_t to)
{
    return {{{from, to, Wire::Byte}}};
}

constexpr auto k216 = byteAt(0, fo::Setting216);
constexpr auto k218 = byteAt(0, fo::Setting218);
constexpr auto k220 = byteAt(0, fo::Setting220);
constexpr auto kGroup1 = group(0, fo::Group1, fo::Group1Values);
constexpr auto kGroup2 = group(0, fo::Group2, fo::Group2Values);
constexpr auto kGroup3 = group(0, fo::Group3, fo::Group3Values);
// Three groups of nine bytes, starting at 0, 9 and 18, which makes 27.
constexpr auto k222 = join(join(kGroup1, group(9, fo::Group2, fo::Group2Values)),
                           group(18, fo::Group3, fo::Group3Values));
// The value at byte 14 follows the three before it in the answer but not in the record: the six
// values of 225 lie between them, at 2040 to 2063.
constexpr auto k224 = join(join(join(byteAt(0, fo::Settings224), byteAt(1, fo::Settings224 + 1)),
                                join(values<3>(2, fo::Values238), values<1>(14, fo::Value238Fourth))),
                           values<6>(18, fo::Values225));
// Same targets as 224 without the four values of 238, so the six values start at byte 2 and end at
// 26.
constexpr auto k225 = join(join(byteAt(0, fo::Settings224), byteAt(1, fo::Settings224 + 1)),
                           values<6>(2, fo::Values225));
constexpr auto k238 = join(values<3>(0, fo::Values238), values<1>(12, fo::Value238Fourth));
// A raw move carries its length as a fourth member: bytes 0 to 3 go to 2068 to 2071, then four
// values fill bytes 4 to 19.
constexpr auto k226 = join(std::array<FieldMove, 1>{{{0, fo::Settings226, Wire::Raw, 4}}}, values<4>(4, fo::Values226));
constexpr auto k228 = join(join(byteAt(0, fo::Settings228), byteAt(1, fo::Settings228 + 1)),
                           values<12>(2, fo::Values228));
// The setting byte at 4 pushes the sixteen values to byte 5; they end at 5 + 64 = 69.
constexpr auto k230 = join(join(values<1>(0, fo::Value230), byteAt(4, fo::Setting230)), values<16>(5, fo::Values230));
constexpr auto k232 = values<2>(0, fo::Values232);
constexpr auto k234 = values<6>(0, fo::Values234);
// The two bytes at 2288 stay in the order received.
constexpr auto k236 = join(join(values<8>(0, fo::Values236), std::array<FieldMove, 1>{{{32, fo::Raw236, Wire::Raw, 2}}}),
                           join(byteAt(34, fo::Settings236), byteAt(35, fo::Settings236 + 1)));
constexpr auto k237 = std::array<FieldMove, 1>{{{0, DevTableOffset::DeviceId, Wire::Raw, 3}}};
constexpr auto k45 = values<1>(0, fo::ZeroTrimCurrent);
constexpr auto k46 = values<1>(0, fo::GainTrimCurrent);

// The start of the last value plus its four bytes must equal the count its parser demands: 23 + 4
// = 27 for 222.
static_assert(k222.back().from + 4 == 27 && k224.back().from + 4 == 42 && k230.back().from + 4 == 69);
// The last value must end where the next field begins: 2084 + 4 = 2088 for 226, 2136 + 4 = 2140
// for 228.
static_assert(k226.back().to + 4 == fo::Settings228 && k228.back().to + 4 == fo::Value230);
// In k236 the eighth move is checked and not the last, because raw and single bytes follow the
// values.
static_assert(k230.back().to == 2208 && k234.back().to == 2252 && k236[7].to == 2284);

// The result of MoveIntoRecord is dropped, so the parser returns 0 whether or not anything was
// stored. The expected count is written by hand in each parser and must be changed together with
// its list.
template <std::size_t N>
BYTE exact(HartRspContext& ctx, const BYTE* data, BYTE count, int expected, const std::array<FieldMove, N>& moves)
{
    MoveIntoRecord(ctx, data, count, expected, moves);
    return 0;
}

} // namespace

BYTE RspFlow216(HartRspContext& ctx, const BYTE* data, BYTE count) { return exact(ctx, data, count, 1, k216); }
BYTE RspFlow218(HartRspContext& ctx, const BYTE* data, BYTE count) { return exact(ctx, data, count, 1, k218); }
BYTE RspFlow220(HartRspContext& ctx, const BYTE* data, BYTE count) { return exact(ctx, data, count, 1, k220); }
BYTE RspFlow222(HartRspContext& ctx, const BYTE* data, BYTE count) { return exact(ctx, data, count, 27, k222); }
// The same list that opens the answer of 222; 239 and 240 do likewise for groups 2 and 3.
BYTE RspFlow223(HartRspContext& ctx, const BYTE* data, BYTE count) { return exact(ctx, data, count, 9, kGroup1); }
BYTE RspFlow224(HartRspContext& ctx, const BYTE* data, BYTE count) { return exact(ctx, data, count, 42, k224); }
BYTE RspFlow225(HartRspContext& ctx, const BYTE* data, BYTE count) { return exact(ctx, data, count, 26, k225); }
BYTE RspFlow226(HartRspContext& ctx, const BYTE* data, BYTE count) { return exact(ctx, data, count, 20, k226); }
BYTE RspFlow228(HartRspContext& ctx, const BYTE* data, BYTE count) { return exact(ctx, data, count, 50, k228); }
BYTE RspFlow230(HartRspContext& ctx, const BYTE* data, BYTE count) { return exact(ctx, data, count, 69, k230); }
BYTE RspFlow232(HartRspContext& ctx, const BYTE* data, BYTE count) { return exact(ctx, data, count, 8, k232); }
BYTE RspFlow234(HartRspContext& ctx, const BYTE* data, BYTE count) { return exact(ctx, data, count, 24, k234); }
BYTE RspFlow236(HartRspContext& ctx, const BYTE* data, BYTE count) { return exact(ctx, data, count, 36, k236); }
BYTE RspFlow238(HartRspContext& ctx, const BYTE* data, BYTE count) { return exact(ctx, data, count, 16, k238); }
BYTE RspFlow239(HartRspContext& ctx, const BYTE* data, BYTE count) { return exact(ctx, data, count, 9, kGroup2); }
BYTE RspFlow240(HartRspContext& ctx, const BYTE* data, BYTE count) { return exact(ctx, data, count, 9, kGroup3); }
BYTE RspFlowZeroTrim(HartRspContext& ctx, const BYTE* data, BYTE count) { return exact(ctx, data, count, 4, k45); }
BYTE RspFlowGainTrim(HartRspContext& ctx, const BYTE* data, BYTE count) { return exact(ctx, data, count, 4, k46); }

BYTE RspFlowDeviceId(HartRspContext& ctx, const BYTE* data, BYTE count)
{
    // The record is found by the old device id the answer still carries; from now on requests
    // are addressed with the new one.
    return exact(ctx, data, count, 3, k237);
}
