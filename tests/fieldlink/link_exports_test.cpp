// The record, answer and converter-block exports: exact sizes, index limits, Packed-ASCII.

#include "fieldlink/FieldlinkModule.h"
#include "fieldlink/HartComm.h"
#include "fieldlink/HartLinkHost.h"
#include "fieldlink/VrUpdateInfo.h"

#include "SerialLinkFixture.h"

#include <thread>
#include <vector>

namespace {

using linktest::SerialLinkTest;

// Each index limit is tried from outside, mostly at 64, the first index past the table, and each
// length check from one byte off the right size. 0xF0 means the call was carried out and 0xFF that
// it was refused. The last three getters return a value instead of a result code, so an index out
// of range shows as 0.
TEST(LinkExports, CopiesCheckTheirExactLengthAndIndex)
{
    std::vector<BYTE> buffer(4096);
    struct Case {
        const char* name;
        BYTE result;
        BYTE expected;
    };
    // The calls run here, in order, while the array is being filled, and they share one buffer.
    // The loop below compares only their results.
    const Case cases[] = {
        {"record", HartGetDevTable(3, buffer.data(), 2508), 0xF0},
        {"record short", HartGetDevTable(3, buffer.data(), 2507), 0xFF},
        {"record index 64", HartGetDevTable(64, buffer.data(), 2508), 0xFF},
        {"record no buffer", HartGetDevTable(3, nullptr, 2508), 0xFF},
        {"tag", HartGetTagDesDate(3, buffer.data(), 21), 0xF0},
        {"tag length", HartGetTagDesDate(3, buffer.data(), 20), 0xFF},
        {"tag index 64", HartGetTagDesDate(64, buffer.data(), 21), 0xFF},
        {"pv output", HartGetPVOutputInf(3, buffer.data(), 24), 0xF0},
        {"pv output length", HartGetPVOutputInf(3, buffer.data(), 25), 0xFF},
        {"pv output index 200", HartGetPVOutputInf(200, buffer.data(), 24), 0xFF},
        {"rsp code", HartGetRspCode(buffer.data(), 2), 0xF0},
        {"rsp code length", HartGetRspCode(buffer.data(), 3), 0xFF},
        {"rsp code no buffer", HartGetRspCode(nullptr, 2), 0xFF},
        {"converter info", GetModbusHartInfo(buffer.data(), 92), 0xF0},
        {"converter info length", GetModbusHartInfo(buffer.data(), 91), 0xFF},
        {"converter block 6", GetModbusHartDevInfo(6, buffer.data(), 48), 0xF0},
        {"converter block 7", GetModbusHartDevInfo(7, buffer.data(), 48), 0xFF},
        {"converter block length", GetModbusHartDevInfo(0, buffer.data(), 47), 0xFF},
        {"clear index 64", ClearDevTable(64), 0xFF},
        {"product type index 64", ResetProductType(64), 0xFF},
        {"in use index 64", HartGetTableInUse(64), 0},
        {"version index 64", GetHARTVersion(64), 0},
        {"version index 0x140", GetHARTVersion(0x140), 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.result, c.expected) << c.name;
}

TEST(LinkExports, RecordWritesStayWithinTheTable)
{
    // A type set past the last record still answers 0xF0, unlike the copying exports, so a caller
    // can't learn from the result that the index was out of range.
    EXPECT_EQ(HartSetTableInUse(70, 0x1234), 0xF0);
    EXPECT_EQ(HartSetTableInUse(7, 0xE186), 0xF0);
    EXPECT_EQ(HartGetTableInUse(7), 1);
    std::vector<BYTE> record(2508);
    ASSERT_EQ(HartGetDevTable(7, record.data(), 2508), 0xF0);
    // The type word lies low byte first at offset 1536: 0x86, then 0xE1, gives 0xE186.
    EXPECT_EQ(record[1536] | record[1537] << 8, 0xE186);
    EXPECT_EQ(ClearDevTable(7), 0xF0);
    EXPECT_EQ(HartGetTableInUse(7), 0);
    // Only the bound is checked, so keeping the old index and clamping the new one would both
    // pass.
    SetCurrentIndex(80);
    EXPECT_LT(fieldlink::Core().CurrentIndex(), 64);
}

struct Posted {
    HWND window;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};
// Kept at namespace scope so that the lambda below can fill it without capturing anything.
std::vector<Posted> g_posted;

TEST(LinkExports, VrUpdateInfoPostsToThePaneThroughTheProgramsWindowPost)
{
    EXPECT_EQ(VrUpdateInfo::MsgUpdateInfoBase, 1324);
    EXPECT_EQ(VrUpdateInfo::MsgUpdateMoreStatus, 1329);
    EXPECT_EQ(VrUpdateInfo::SetInfoHwnd(42), 0);
    EXPECT_EQ(VrUpdateInfo::g_hUpdateInfoView.load(), 42u);
    VrUpdateInfo::UpdateMoreStatus(); // no post installed: nothing happens
    SetHartWindowPost([](HWND w, UINT m, WPARAM wp, LPARAM lp) { g_posted.push_back({w, m, wp, lp}); });
    VrUpdateInfo::UpdateMoreStatus();
    VrUpdateInfo::SetInfoHwnd(0);
    VrUpdateInfo::UpdateMoreStatus(); // no pane: nothing is posted
    // The hook is removed before the checks, because a failing ASSERT leaves the test at once and
    // would keep it installed for later tests.
    SetHartWindowPost(nullptr);
    ASSERT_EQ(g_posted.size(), 1u);
    EXPECT_EQ(g_posted[0].window, 42u);
    EXPECT_EQ(g_posted[0].message, 1329u);
    EXPECT_EQ(g_posted[0].wParam, 1u);
    EXPECT_EQ(g_posted[0].lParam, 0);
}

// Before a thread's first exchange its getters answer from an empty one.
TEST(LinkExports, AThreadWithoutAnExchangeReadsNoAnswer)
{
    // A new thread is sure to have made no exchange, whatever earlier tests did on the main one.
    std::thread([] {
        // Filled with 0xAA so that the zeros below prove the call wrote both bytes.
        BYTE status[2] = {0xAA, 0xAA};
        EXPECT_EQ(HartGetRspCode(status, 2), 0xF0);
        EXPECT_EQ(status[0], 0);
        EXPECT_EQ(status[1], 0);
        BYTE data[253];
        EXPECT_EQ(HartGetRspData(data), 0);
        char16_t text[128];
        std::fill(std::begin(text), std::end(text), u'x');
        EXPECT_EQ(HartGetRspCodeResultString(text), 0xF0);
        EXPECT_EQ(text[0], u'\0');
    }).join();
}

// Needs link initialisation; no port is opened.
TEST_F(SerialLinkTest, InitialisationZeroesTheFirstSixteenRecordsAndBuildsTheAsciiTable)
{
    // Records 3 and 40 lie on either side of the sixteen-record limit, so one must be cleared and
    // the other must survive.
    HartSetTableInUse(3, 0x1111);
    HartSetTableInUse(40, 0x2222);
    // The port can't be opened, so the result is false, yet the records and the ASCII table are
    // ready by then.
    EXPECT_FALSE(InitHartComm(folder.file(QStringLiteral("no-such-tty"))));
    std::vector<BYTE> record(2508);
    ASSERT_EQ(HartGetDevTable(3, record.data(), 2508), 0xF0);
    EXPECT_EQ(std::count(record.begin(), record.end(), 0), 2508);
    EXPECT_EQ(HartGetTableInUse(40), 1);

    // Three bytes hold four six-bit codes: 0x04 0x20 0xC4 splits into 1, 2, 3, 4, which stand for
    // A to D. The seventh byte lies past both lengths passed below.
    const BYTE packed[] = {0x04, 0x20, 0xC4, 0x14, 0x61, 0xC8, 0xFF};
    char text[9] = "--------";
    GetDevAsciiTag(packed, text, 6);
    EXPECT_STREQ(text, "ABCDEFGH");
    char partial[9] = "--------";
    // Four bytes hold one whole group, so 0x14 is not decoded. The surviving dashes show that no
    // terminator is written after the text either.
    GetDevAsciiTag(packed, partial, 4);
    EXPECT_STREQ(partial, "ABCD----") << "only whole groups of three are read";
}

} // namespace
