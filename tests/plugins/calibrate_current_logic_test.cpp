// The loop-current trim page's rules: the current each choice of the value box fixes and the trim
// it selects, the typed currents, and the bytes of the requests they make.

#include "CurrentTrimRules.h"
#include "SettingRequests.h"

#include <gtest/gtest.h>

namespace {

using namespace calibratecurrent;

// QByteArray::fromHex skips characters that are not hex digits, so a mistyped digit here gives a
// shorter expected array instead of an error.
QByteArray Hex(const char* text)
{
    return QByteArray::fromHex(text);
}

TEST(CurrentTrimRulesTest, ChoicesFixTheirCurrentAndSelectTheirTrim)
{
    EXPECT_EQ(FixedCurrentOfChoice(ChoiceFourMilliamps), 4.0f);
    EXPECT_EQ(FixedCurrentOfChoice(ChoiceTwentyMilliamps), 20.0f);
    // -1 is the index a combo box reports when nothing is selected, so it has to give the same "no
    // current" answer as ChoiceNone.
    for (int other : {int(ChoiceNone), -1, 3})
        EXPECT_EQ(FixedCurrentOfChoice(other), 0.0f) << other;
    EXPECT_EQ(TrimCommandOfChoice(ChoiceFourMilliamps), std::optional<BYTE>(45));
    EXPECT_EQ(TrimCommandOfChoice(ChoiceTwentyMilliamps), std::optional<BYTE>(46));
    // The result is an optional, so this checks that no command is there at all, not that its
    // number is 0.
    for (int other : {int(ChoiceNone), -1, 3})
        EXPECT_FALSE(TrimCommandOfChoice(other)) << "no command 255: " << other;
}

TEST(CurrentTrimRulesTest, TypedCurrentsAreNumbersOrSaySoWhy)
{
    struct Case {
        const char* text;
        TypedCurrent::Verdict fixed;
        TypedCurrent::Verdict measured;
    };
    // Surrounding blanks are dropped, but the rest must be a number as a whole, with a point as
    // decimal separator. 0.00000001 is already treated as zero for a fixed current, and 1e39 is
    // refused because a float ends near 3.4e38.
    const Case cases[] = {
        {"12", TypedCurrent::Value, TypedCurrent::Value},
        {" -2 ", TypedCurrent::Value, TypedCurrent::Value},
        {"", TypedCurrent::Empty, TypedCurrent::Empty},
        {"0", TypedCurrent::NotANumber, TypedCurrent::Value},
        {"0.00000001", TypedCurrent::NotANumber, TypedCurrent::Value},
        {"abc", TypedCurrent::NotANumber, TypedCurrent::NotANumber},
        {"4,012", TypedCurrent::NotANumber, TypedCurrent::NotANumber},
        {"12mA", TypedCurrent::NotANumber, TypedCurrent::NotANumber},
        {"nan", TypedCurrent::NotANumber, TypedCurrent::NotANumber},
        {"1e39", TypedCurrent::NotANumber, TypedCurrent::NotANumber},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ReadFixedCurrent(QString::fromLatin1(c.text)).verdict, c.fixed) << c.text;
        EXPECT_EQ(ReadMeasuredCurrent(QString::fromLatin1(c.text)).verdict, c.measured) << c.text;
    }
    EXPECT_EQ(ReadFixedCurrent(QStringLiteral("12")).milliamps, 12.0f);
}

// The payload is the IEEE 754 single. For 4.0 = 1.0 x 2^2 the exponent field is 127 + 2 = 129,
// which gives 40 80 00 00; for -2 the sign bit is set and the field is 128, which gives C0 00 00
// 00.
TEST(CurrentTrimRulesTest, RequestsCarryTheCurrentMostSignificantByteFirst)
{
    EXPECT_EQ(*tempcmd::FixedCurrentRequest(FixedCurrentOfChoice(ChoiceFourMilliamps)), Hex("40800000"));
    EXPECT_EQ(*tempcmd::FixedCurrentRequest(FixedCurrentOfChoice(ChoiceTwentyMilliamps)), Hex("41A00000"));
    EXPECT_EQ(*tempcmd::FixedCurrentRequest(FixedCurrentOfChoice(ChoiceNone)), Hex("00000000"));
    EXPECT_EQ(*tempcmd::FixedCurrentRequest(ReadFixedCurrent(QStringLiteral("12")).milliamps), Hex("41400000"));
    EXPECT_EQ(*tempcmd::FixedCurrentRequest(ReadFixedCurrent(QStringLiteral("-2")).milliamps), Hex("C0000000"));
    // 4.012 / 4 = 1.003, and 0.003 x 2^23 rounds to 25166 = 0x624E, the low bytes expected here. A
    // value rounded differently on its way from the text would show in the last byte.
    EXPECT_EQ(*tempcmd::LoopCurrentZeroTrimRequest(ReadMeasuredCurrent(QStringLiteral("4.012")).milliamps),
              Hex("4080624E"));
    EXPECT_EQ(*tempcmd::LoopCurrentGainTrimRequest(ReadMeasuredCurrent(QStringLiteral("19.985")).milliamps),
              Hex("419FE148"));
}

} // namespace
