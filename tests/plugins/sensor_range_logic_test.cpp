// The sensor range page's logic: which range texts it lets through and the bytes of command 193,
// whose float goes least significant byte first.

#include "SensorRange.h"

#include "global/VrMea.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using sensorrange::RangeCheck;

// Takes range texts through CheckRange and the accepted values on to RangeRequest, with no page or
// device involved. CheckRange trims the text and sorts it into accepted, empty or not a positive
// number; a refused text leaves kPa at 0. "Whole" in the test's name means that the entire text
// must be a number, since fractions such as 0.3 pass.
TEST(SensorRange, AcceptsOnlyWholeNumbersAboveZero)
{
    struct Case {
        QString text;
        RangeCheck check;
        float kPa;
    };
    // 1 followed by 50 zeros is refused because a float ends near 3.4e38; "1e3" is refused
    // although it could be read as 1000.
    const Case cases[] = {
        {"38", RangeCheck::Accepted, 38.0f},
        {" 42000 ", RangeCheck::Accepted, 42000.0f},
        {"0.3", RangeCheck::Accepted, 0.3f},
        {".5", RangeCheck::Accepted, 0.5f},
        {"7.", RangeCheck::Accepted, 7.0f},
        {"", RangeCheck::Empty, 0.0f},
        {"   ", RangeCheck::Empty, 0.0f},
        {"abc", RangeCheck::NotAPositiveNumber, 0.0f},
        {"0", RangeCheck::NotAPositiveNumber, 0.0f},
        {"0.000", RangeCheck::NotAPositiveNumber, 0.0f},
        {"-5", RangeCheck::NotAPositiveNumber, 0.0f},
        {"38abc", RangeCheck::NotAPositiveNumber, 0.0f},
        {"38,5", RangeCheck::NotAPositiveNumber, 0.0f},
        {"1e3", RangeCheck::NotAPositiveNumber, 0.0f},
        {"nan", RangeCheck::NotAPositiveNumber, 0.0f},
        {"inf", RangeCheck::NotAPositiveNumber, 0.0f},
        {"1" + QString(50, '0'), RangeCheck::NotAPositiveNumber, 0.0f},
        {"-", RangeCheck::NotAPositiveNumber, 0.0f},
        {".", RangeCheck::NotAPositiveNumber, 0.0f},
    };
    for (const Case& c : cases) {
        const sensorrange::RangeInput input = sensorrange::CheckRange(c.text);
        EXPECT_EQ(input.check, c.check) << "'" << c.text.toStdString() << "'";
        EXPECT_EQ(input.kPa, c.kPa) << "'" << c.text.toStdString() << "'";
    }
}

TEST(SensorRange, RequestIsLittleEndianFloatAndTypeByte)
{
    struct Case {
        const char* code; // the range code chosen; its text is what the page sends
        int pressureType;
        const char* request;
    };
    // Code 4E stands for the text 38, the float 0x42180000, so the bytes are 00 00 18 42 and then
    // type 00.
    const Case cases[] = {
        {"4E", 0, "0000184200"},
        {"0E", 4, "0010244704"},
        {"1E", 2, "9a99993e02"},
        {"9E", 1, "0010a44601"},
    };
    for (const Case& c : cases) {
        const sensorrange::RangeInput input = sensorrange::CheckRange(VrMea::GetMeaValueByCode(c.code));
        ASSERT_EQ(input.check, RangeCheck::Accepted) << c.code;
        EXPECT_EQ(sensorrange::RangeRequest(input.kPa, c.pressureType)->toHex().toStdString(), c.request) << c.code;
    }
    // The result is empty for these, so callers must test it before using the bytes.
    for (const float bad : {std::nanf(""), INFINITY, -INFINITY})
        EXPECT_FALSE(sensorrange::RangeRequest(bad, 0)) << "no range that is no number goes to the device";
}

} // namespace
