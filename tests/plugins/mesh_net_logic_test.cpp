// What the wireless network page shows, checks and sends, as pure functions: the settings block
// shown last byte first, the byte counts Apply insists on, case-insensitive change detection and
// the write requests in their order.

#include "MeshNetIds.h"
#include "MeshNetInput.h"

#include <gtest/gtest.h>

using namespace meshnet;

namespace {

// Casts each int to a char, so a value such as 0xAB keeps its bit pattern and compares equal to
// the same byte in a request.
QByteArray Bytes(std::initializer_list<int> values)
{
    QByteArray out;
    for (int v : values)
        out.append(static_cast<char>(v));
    return out;
}

// Runs five answers through StoreAnswer to build the settings that the other tests start from.
// Each answer opens with its even sub-function number, and the value follows low byte first, so
// changing a byte here changes the texts and requests expected below.
WirelessBlock Block()
{
    WirelessBlock b{};
    // The width of 17 fits the longest answer, one sub-function byte plus a 16-byte key. Shorter
    // rows are padded with zeros, so their real length has to come from counts.
    const BYTE answers[][17] = {
        {0, 0x34, 0x12},
        {2, 15},
        {4, 1, 2, 3, 4, 5, 6, 7, 0xAB},
        {6, 0xF0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 0x0F},
        {8, 0x3C, 0x00},
    };
    // Lengths include the sub-function byte: the network ID is 1 + 2 = 3, the long address 1 + 8 =
    // 9.
    const std::size_t counts[] = {3, 2, 9, 17, 3};
    for (std::size_t i = 0; i < 5; ++i)
        EXPECT_TRUE(StoreAnswer(b, answers[i], counts[i]));
    return b;
}

TEST(WirelessBlockTest, AnswersShownLastByteFirst)
{
    const WirelessTexts t = MakeTexts(Block());
    EXPECT_EQ(t.networkId, "12 34");
    EXPECT_EQ(t.channel, "15");
    EXPECT_EQ(t.longAddress, "AB 07 06 05 04 03 02 01");
    EXPECT_EQ(t.joinKey, "0F 0E 0D 0C 0B 0A 09 08 07 06 05 04 03 02 01 F0");
    // The bytes 3C 00 turn round to 003C, written without a space, which is 60 seconds.
    EXPECT_EQ(t.updateTime, "003C");
    EXPECT_EQ(t.UpdateSeconds(), 60);
}

TEST(WirelessBlockTest, AnAnswerOfTheWrongLengthOrSubFunctionIsNotKept)
{
    WirelessBlock b = Block();
    // The first answer is one value byte short. The second has the right length but carries
    // sub-function 1, a write, so the length alone cannot decide.
    const BYTE shortId[] = {0, 0x99};
    const BYTE write[] = {1, 0x99, 0x99};
    EXPECT_FALSE(StoreAnswer(b, shortId, sizeof shortId));
    EXPECT_FALSE(StoreAnswer(b, write, sizeof write));
    EXPECT_EQ(MakeTexts(b).networkId, "12 34");
}

// Fills the input as if the user had edited nothing, with Force off. The update time changes form
// on the way: the texts hold hex 003C, while the input takes decimal 60.
WirelessInput Unchanged(const WirelessTexts& t)
{
    return {t.networkId, t.channel, t.longAddress, t.joinKey, QString::number(t.UpdateSeconds()), false};
}

TEST(WirelessApply, SameBytesInLowerCaseAndOtherSpacingCountAsUnchanged)
{
    const WirelessTexts old = MakeTexts(Block());
    WirelessInput in = Unchanged(old);
    in.longAddress = "ab0706050403 0201";
    in.joinKey = old.joinKey.toLower();
    const WirelessPlan plan = PlanApply(old, in);
    EXPECT_EQ(plan.errorText, 0);
    EXPECT_TRUE(plan.writes.empty());
}

// The name becomes the test's suffix, so it must be unique and use only letters, digits and
// underscores.
struct RefusedCase {
    const char* name;
    std::function<void(WirelessInput&)> edit;
    int text;
};

class WirelessRefusedTest : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(WirelessRefusedTest, WrongByteCountsStopApplyBeforeAnythingIsSent)
{
    const WirelessTexts old = MakeTexts(Block());
    // Force skips the comparison with the old values but not the checks, so both settings must
    // give the same refusal.
    for (bool force : {false, true}) {
        WirelessInput in = Unchanged(old);
        in.force = force;
        GetParam().edit(in);
        const WirelessPlan plan = PlanApply(old, in);
        EXPECT_EQ(plan.errorText, GetParam().text) << "force " << force;
        EXPECT_TRUE(plan.writes.empty());
    }
}

// Each case spoils one field of otherwise valid input, so the expected text can only come from
// that field. The update time must fit two bytes, hence 65536 fails just above the limit; "12 34
// 5" fails on its leftover half byte.
INSTANTIATE_TEST_SUITE_P(
    Cases, WirelessRefusedTest,
    ::testing::Values(RefusedCase{"id_3_bytes", [](WirelessInput& i) { i.networkId = "12 34 56"; }, TxtNetworkIdInvalid},
                      RefusedCase{"id_1_byte", [](WirelessInput& i) { i.networkId = "12"; }, TxtNetworkIdInvalid},
                      RefusedCase{"address_7_bytes", [](WirelessInput& i) { i.longAddress = "01 02 03 04 05 06 07"; }, TxtLongAddressInvalid},
                      RefusedCase{"key_15_bytes", [](WirelessInput& i) { i.joinKey = QString("01 ").repeated(15); }, TxtJoinKeyInvalid},
                      RefusedCase{"time_negative", [](WirelessInput& i) { i.updateTime = "-1"; }, TxtUpdateTimeInvalid},
                      RefusedCase{"time_65536", [](WirelessInput& i) { i.updateTime = "65536"; }, TxtUpdateTimeInvalid},
                      RefusedCase{"id_trailing_digit", [](WirelessInput& i) { i.networkId = "12 34 5"; }, TxtNetworkIdInvalid},
                      RefusedCase{"address_not_hex", [](WirelessInput& i) { i.longAddress = "01 02 03 04 05 06 07 0G"; }, TxtLongAddressInvalid}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(WirelessApply, ChangesAreWrittenInWireOrderEachWithItsReadBack)
{
    const WirelessTexts old = MakeTexts(Block());
    WirelessInput in = Unchanged(old);
    in.networkId = "ab cd";
    in.updateTime = "65535";
    in.channel = "300"; // the low byte: 44
    const WirelessPlan plan = PlanApply(old, in);
    ASSERT_EQ(plan.errorText, 0);
    // 300 is 0x12C, whose low byte 0x2C is 44; the plan returns it so that the page can show what
    // is really sent.
    EXPECT_EQ(plan.channelShown, "44");
    ASSERT_EQ(plan.writes.size(), 3u);
    // The typed order is reversed for the wire: "ab cd" goes out as CD AB after sub-function 1.
    // The read-back uses the sub-function one lower.
    EXPECT_EQ(plan.writes[0].request, Bytes({1, 0xCD, 0xAB}));
    EXPECT_EQ(plan.writes[0].readSub, 0);
    EXPECT_EQ(plan.writes[1].request, Bytes({9, 0xFF, 0xFF}));
    EXPECT_EQ(plan.writes[1].readSub, 8);
    EXPECT_EQ(plan.writes[2].request, Bytes({3, 44}));
    EXPECT_EQ(plan.writes[2].readSub, 2);

    in = Unchanged(old);
    in.channel = "abc"; // not a number: sent as 0
    EXPECT_EQ(PlanApply(old, in).writes.at(0).request, Bytes({3, 0}));
}

TEST(WirelessApply, ForceWritesAllFiveInTheirOrder)
{
    const WirelessTexts old = MakeTexts(Block());
    WirelessInput in = Unchanged(old);
    in.force = true;
    const WirelessPlan plan = PlanApply(old, in);
    ASSERT_EQ(plan.writes.size(), 5u);
    // The channel goes last although its sub-function is the second lowest, so sorting by number
    // would break this order.
    const int subs[] = {1, 5, 7, 9, 3};
    const int reads[] = {0, 4, 6, 8, 2};
    const int fails[] = {TxtNetworkIdFailed, TxtLongAddressFailed, TxtJoinKeyFailed, TxtUpdateTimeFailed, TxtChannelFailed};
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(plan.writes[i].request.at(0), subs[i]);
        EXPECT_EQ(plan.writes[i].readSub, reads[i]);
        EXPECT_EQ(plan.writes[i].failureText, fails[i]);
    }
    // The shown text starts with AB; reversing it again must restore the bytes exactly as Block
    // stored them.
    EXPECT_EQ(plan.writes[1].request, Bytes({5, 1, 2, 3, 4, 5, 6, 7, 0xAB})) << "as the device keeps it";
    EXPECT_EQ(plan.writes[2].request.size(), 17);
}

// A blank join key is one the page does not hold (once written it is forgotten): it is never
// written, as zeros or otherwise, with Force neither.
TEST(WirelessApply, ABlankJoinKeyIsNotWritten)
{
    WirelessTexts old = MakeTexts(Block());
    // Unchanged copies this blank into the input too, so both sides are empty and the 16-byte
    // check must let that pass.
    old.joinKey.clear();
    for (bool force : {false, true}) {
        WirelessInput in = Unchanged(old);
        in.force = force;
        const WirelessPlan plan = PlanApply(old, in);
        EXPECT_EQ(plan.errorText, 0);
        // Force gives five writes less the key, so four.
        EXPECT_EQ(plan.writes.size(), force ? 4u : 0u);
        for (const WirelessWrite& w : plan.writes)
            EXPECT_NE(w.request.at(0), 7) << "force " << force;
    }
    // The first byte alone decides, 6 for reading the key and 7 for writing it, whatever the
    // length; empty data has no first byte and counts as no key exchange.
    EXPECT_TRUE(IsJoinKeyExchange(Bytes({6})));
    EXPECT_TRUE(IsJoinKeyExchange(Bytes({7, 1, 2})));
    EXPECT_FALSE(IsJoinKeyExchange(Bytes({8})));
    EXPECT_FALSE(IsJoinKeyExchange(QByteArray()));
}

} // namespace
