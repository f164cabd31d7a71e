/*
 * Checks the device records: their first contents, what a reset clears, their byte layout, and
 * that a copy is whole while another thread writes. The tests read records through CopyDevTable
 * and mostly by plain number, which pins the offsets themselves. In the threaded test a request is
 * prepared and its answer fed to the core, which runs a parser that writes the record.
 */
#include "fieldlink/HartLinkCore.h"
#include "fieldlink/HartParserSets.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <thread>

#include "HartSlaveFrames.h"

namespace {

float floatAt(const std::vector<BYTE>& b, std::size_t off)
{
    float f;
    std::memcpy(&f, b.data() + off, 4);
    return f;
}

std::vector<BYTE> copy(HartLinkCore& core, BYTE index)
{
    std::vector<BYTE> b(kHartDevTableSize);
    core.CopyDevTable(index, b.data());
    return b;
}

TEST(HartDevTable, FreshRecordsHoldThePlatinumCoefficientsAndTheMarkerByte)
{
    HartLinkCore core(FieldlinkParserCatalog());
    const std::vector<BYTE> r = copy(core, 20);
    EXPECT_FLOAT_EQ(floatAt(r, 280), 3.9083e-3f);
    EXPECT_FLOAT_EQ(floatAt(r, 284), -5.775e-7f);
    EXPECT_FLOAT_EQ(floatAt(r, 288), -4.183e-12f);
    EXPECT_FLOAT_EQ(floatAt(r, 396), 3.9083e-3f);
    EXPECT_EQ(r[2429], 0xFF);
    std::size_t nonZero = 0;
    for (BYTE b : r)
        nonZero += b != 0;
    // Six floats of four bytes and the marker allow at most 25 nonzero bytes.
    EXPECT_LE(nonZero, 6u * 4u + 1u);
}

TEST(HartDevTable, InitialisationZeroesRecordsZeroToFifteenOnly)
{
    HartLinkCore core(FieldlinkParserCatalog());
    core.ResetCommState();
    const std::vector<BYTE> five = copy(core, 5);
    EXPECT_TRUE(std::all_of(five.begin(), five.end(), [](BYTE b) { return b == 0; }));
    // The 0xFF marker tells a fresh record from a cleared one, so 15 and 16 show where the
    // clearing stops.
    EXPECT_EQ(copy(core, 15)[2429], 0);
    EXPECT_EQ(copy(core, 16)[2429], 0xFF);
}

TEST(HartDevTable, FieldsAreLittleEndianAtOddOffsets)
{
    HartDevTable t;
    t.setU16(DevTableOffset::TypeCode, 0xE186);
    t.setF32(DevTableOffset::PvUpperRange, 1.5f);
    t.setU16(DevTableOffset::LongTag + 1, 0x1234);
    EXPECT_EQ(t.u8(1536), 0x86);
    EXPECT_EQ(t.u8(1537), 0xE1);
    EXPECT_EQ(t.u8(2368), 0x34);
    EXPECT_FLOAT_EQ(t.f32(152), 1.5f);
    // A 16-bit read at the last byte would need one byte beyond the record.
    EXPECT_THROW(t.u16(kHartDevTableSize - 1), std::out_of_range);
}

// A parser that fills the whole message field with one value: a copy must never show two.
BYTE fillMessage(HartRspContext& ctx, const BYTE* data, BYTE count)
{
    BYTE index = 255;
    if (!CheckRspCodeAndCount(ctx, index, data, count, 1))
        return 0;
    // Bytes 1 to 5 keep the long address, which the next request still needs; the test therefore
    // compares from byte 6 on.
    for (std::size_t i = 0; i < kHartDevTableSize; ++i)
        if (i != DevTableOffset::InUse && (i < 1 || i > 5))
            ctx.Record(index).setU8(i, data[0]);
    return 0;
}

TEST(HartDevTable, CopiesAreNeverTakenHalfWritten)
{
    static const HartParserCatalog catalog{
        [](const HartTypeSetContext&, HartParserSetBuilder& s) { s.Enter(12, &fillMessage); }, nullptr, {}};
    HartLinkCore core(catalog);
    core.SpecialRcv(0, 0, 0);
    const std::array<BYTE, 5> address{0x26, 0x06, 1, 2, 3};
    core.WithRecords([&](HartDevTables& r) {
        // A fresh record holds coefficients and the marker, so a copy taken before the first
        // answer would count as torn without this.
        r[1].fill(0);
        r[1].put(DevTableOffset::LongAddress, address.data(), 5);
        return 0;
    });
    core.SetCurrentIndex(1);
    std::atomic<bool> done{false};
    std::thread reader([&] {
        for (int i = 0; i < 300; ++i) {
            HartTxFrame f;
            core.PrepareRequest(12, 1, nullptr, 0, f);
            const auto bytes = testsupport::HartSlaveFrame::LongAck(address, 12).Data({BYTE(i)}).bytes();
            core.Feed(bytes.data(), bytes.size());
        }
        done = true;
    });
    int torn = 0;
    while (!done) {
        const std::vector<BYTE> r = copy(core, 1);
        for (std::size_t i = 7; i < r.size(); ++i)
            torn += r[i] != r[6];
    }
    reader.join();
    EXPECT_EQ(torn, 0);
    // The last value, 299 - 256 = 43, proves the parser really ran, so zero torn copies means
    // something.
    EXPECT_EQ(copy(core, 1)[100], BYTE(299));
}

} // namespace
