// The level factory tool's logic: the two calculations and what they refuse, the long address a
// user may type, the requests of every job byte by byte, what a record shows in which edit, and
// the progress and end rule of a job's request list.

#include "FactoryIds.h"
#include "FactoryLogic.h"
#include "LevelCommandIds.h"

#include "RequestCases.h"

#include "fieldlink/MakerRecordOffsets.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace llfactory;
using levelcmd::Request;
using requesttest::Bytes;

namespace {

// A value that is no finite number, given to the angle write builder to show that it refuses it.
constexpr float kInf = std::numeric_limits<float>::infinity();

TEST(FactoryCalculation, AngleStandard)
{
    // The arguments are the low and high angle, then the voltages at them: (6 - -6) / (100 - -100)
    // = 12 / 200 = 0.06.
    EXPECT_FLOAT_EQ(*AngleStandard(-6.0f, 6.0f, -100.0f, 100.0f), 0.06f);
    // Swapped voltages give 12 / -200: the sign of the slope is kept, no absolute value is taken.
    EXPECT_FLOAT_EQ(*AngleStandard(-6.0f, 6.0f, 100.0f, -100.0f), -0.06f);
    EXPECT_FALSE(AngleStandard(-6.0f, 6.0f, 250.0f, 250.0f)) << "equal voltages";
    // The quotient is 6e68, which a double can hold but a float can't, so the result has to be
    // checked against the float range even when it is worked out in double.
    EXPECT_FALSE(AngleStandard(-3e38f, 3e38f, 0.0f, 1e-30f)) << "a result beyond the float range";
}

TEST(FactoryCalculation, TemperatureCoefficient)
{
    // The voltage drop is divided by the temperature span times the high-temperature voltage: 10 /
    // (60 * 990), about 0.000168.
    EXPECT_FLOAT_EQ(*TemperatureCoefficient(20.0f, 80.0f, 1000.0f, 990.0f), 10.0f / (60.0f * 990.0f));
    EXPECT_FALSE(TemperatureCoefficient(20.0f, 20.0f, 1000.0f, 990.0f)) << "equal temperatures";
    EXPECT_FALSE(TemperatureCoefficient(20.0f, 80.0f, 1000.0f, 0.0f)) << "a zero high-temperature voltage";
    // The divisor is 6e38 * 3e38. A check of the quotient alone would let this through, because
    // dividing by so large a number, or by infinity, still gives a finite result near zero.
    EXPECT_FALSE(TemperatureCoefficient(-3e38f, 3e38f, 1.0f, 3e38f)) << "a divisor beyond the float range";
    EXPECT_FALSE(TemperatureCoefficient(20.0f, 80.0f, 3e38f, 1e-30f)) << "a result beyond the float range";
}

TEST(FactoryLongAddress, OnlyWholeNumbersOf24Bits)
{
    struct Case {
        const char* text;
        std::optional<DWORD> address;
    };
    // An empty optional means refused. Spaces around the digits and leading zeros are accepted, a
    // sign is not, even a plus. 16777216 is 2^24, the first value that needs a 25th bit;
    // 4294967296 is 2^32, which would wrap to the valid address 0 in a 32-bit conversion. The last
    // text has digits outside ASCII.
    const Case cases[] = {
        {"0", 0u},          {"16777215", 0xFFFFFFu}, {" 1193046 ", 0x123456u}, {"00000042", 42u},
        {"16777216", {}},   {"-1", {}},              {"12a", {}},              {"", {}},
        {"  ", {}},         {"1.5", {}},             {"1e3", {}},              {"+5", {}},
        {"4294967296", {}}, {"１２", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ReadLongAddress(QString::fromUtf8(c.text)), c.address) << c.text;
}

TEST(FactoryRequests, ReadJobsAskWhatTheyShow)
{
    struct Case {
        ReadJob job;
        std::vector<Request> requests;
    };
    // The two voltage jobs send the same request and differ just in the edit they fill. The angle
    // job skips index 2 of command 170, which is the coefficient and has its own job. The
    // temperature jobs ask for the voltage first, then for the temperature.
    const Case cases[] = {
        {ReadJob::NegativeVoltage, {{130, Bytes({10})}}},
        {ReadJob::PositiveVoltage, {{130, Bytes({10})}}},
        {ReadJob::AngleValues, {{170, Bytes({0})}, {170, Bytes({1})}, {170, Bytes({3})}}},
        {ReadJob::LowTemperature, {{130, Bytes({10})}, {128, Bytes({7})}}},
        {ReadJob::HighTemperature, {{130, Bytes({10})}, {128, Bytes({7})}}},
        {ReadJob::Coefficient, {{170, Bytes({2})}}},
        {ReadJob::LongAddress, {{172, {}}}},
        {ReadJob::CurrentAngle, {{130, Bytes({19})}}},
        {ReadJob::CurrentVoltage, {{130, Bytes({10})}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ReadRequests(c.job), c.requests) << static_cast<int>(c.job);
}

TEST(FactoryRequests, WritesAreBuiltWholeOrNotAtAll)
{
    // The arguments go out in the order given, under the indexes 3, 1 and 0, each value as a float
    // with its most significant byte first: 1.5 is 3F C0 00 00.
    const auto angle = AngleWriteRequests(1.5f, 0.06f, -2.0f);
    ASSERT_TRUE(angle);
    EXPECT_EQ(*angle, (std::vector<Request>{{171, Bytes({3, 0x3F, 0xC0, 0, 0})},
                                            {171, Bytes({1, 0x3D, 0x75, 0xC2, 0x8F})},
                                            {171, Bytes({0, 0xC0, 0, 0, 0})}}));
    // One bad value among the three gives no list at all, so a device can't be left with part of
    // the new values.
    EXPECT_FALSE(AngleWriteRequests(1.5f, kInf, -2.0f));
    EXPECT_EQ(CoefficientWriteRequest(4.0f), (Request{171, Bytes({2, 0x40, 0x80, 0, 0})}));
    EXPECT_FALSE(CoefficientWriteRequest(std::nanf("")));
    // The 24-bit address travels in four data bytes, a leading zero and then the high byte first.
    EXPECT_EQ(LongAddressWriteRequest(0x123456), (Request{173, Bytes({0, 0x12, 0x34, 0x56})}));
    EXPECT_EQ(LongAddressWriteRequest(0xFFFFFF), (Request{173, Bytes({0, 0xFF, 0xFF, 0xFF})}));
    EXPECT_FALSE(LongAddressWriteRequest(0x1000000));
    EXPECT_EQ(IdentifyAgain(), (Request{0, {}}));
}

TEST(FactoryDisplay, EachJobShowsItsRecordFields)
{
    namespace rec = MakerRecordOffset;
    HartDevTable record{};
    record.setF32(rec::FloatTable128 + 4 * 7, 21.5f);   // parameter 7, the procedure's temperature
    record.setF32(rec::FloatTable130 + 4 * 10, -98.25f); // setting 10, the sensor voltage
    record.setF32(rec::FloatTable130 + 4 * 19, 3.125f);  // setting 19, the current angle
    // Gives the four floats of command 170 the values 0.5, 1.5, 2.5 and 3.5, so that a mixed-up
    // index shows as a wrong text.
    for (int n = 0; n < 4; ++n)
        record.setF32(rec::FloatTable170 + 4 * static_cast<std::size_t>(n), 0.5f + static_cast<float>(n));
    // High byte first: 0xA0B0C0 is 10531008, the decimal text expected for the long address job.
    const BYTE id[] = {0xA0, 0xB0, 0xC0};
    record.put(DevTableOffset::DeviceId, id, 3);
    struct Case {
        ReadJob job;
        std::vector<ShownText> shown;
    };
    // The two "current" jobs fill the imbalance edits, which the angle job fills from command 170.
    // The same edit thus shows a different record field depending on the job that ran.
    const Case cases[] = {
        {ReadJob::NegativeVoltage, {{IdNegativeVoltage, "-98.250000"}}},
        {ReadJob::PositiveVoltage, {{IdPositiveVoltage, "-98.250000"}}},
        {ReadJob::AngleValues,
         {{IdAngleStandard, "1.500000"}, {IdAngleImbalance, "0.500000"}, {IdVoltageImbalance, "3.500000"}}},
        {ReadJob::LowTemperature, {{IdLowTemperature, "21.500000"}, {IdLowVoltage, "-98.250000"}}},
        {ReadJob::HighTemperature, {{IdHighTemperature, "21.500000"}, {IdHighVoltage, "-98.250000"}}},
        {ReadJob::Coefficient, {{IdCoefficient, "2.500000"}}},
        {ReadJob::LongAddress, {{IdLongAddress, "10531008"}}},
        {ReadJob::CurrentAngle, {{IdAngleImbalance, "3.125000"}}},
        {ReadJob::CurrentVoltage, {{IdVoltageImbalance, "-98.250000"}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ReadDisplay(c.job, record), c.shown) << static_cast<int>(c.job);
}

// A device that answers the requests whose command is in `answered`.
struct ScriptedLink {
    explicit ScriptedLink(std::vector<int> commands) : answered(std::move(commands)) {}

    std::vector<int> answered;
    // Holds requests in the order they were sent, those without an answer too.
    std::vector<Request> sent;
    std::vector<int> progress;
    int reported = 0;
    bool stopAfterFirst = false;

    // The callbacks hold a pointer to this object, so it must outlive the link it returns.
    levelcmd::RequestLink Link()
    {
        levelcmd::RequestLink link;
        link.exchange = [this](const Request& r) {
            sent.push_back(r);
            HartReply reply;
            reply.result = std::find(answered.begin(), answered.end(), r.command) != answered.end()
                ? HART_SEND_ANSWERED
                : HART_SEND_NO_ANSWER;
            return reply;
        };
        link.report = [this](const HartReply&) { ++reported; };
        link.progress = [this](int p) { progress.push_back(p); };
        // False until one request is out, so a stopped job still sends its first request.
        link.stopped = [this] { return stopAfterFirst && !sent.empty(); };
        return link;
    }
};

TEST(FactoryRequestList, ProgressAndTheEndAtAMissingAnswer)
{
    const std::vector<Request> requests = ReadRequests(ReadJob::AngleValues);
    ScriptedLink all({170});
    // The pair {4, 3} holds the two divisors of the progress, n + 1 and n for three requests. The
    // second request reports 200 / 4 = 50 and then 200 / 3 = 66, with the fraction cut.
    EXPECT_TRUE(levelcmd::SendRequests(all.Link(), requests, {4, 3}, levelcmd::OnNoAnswer::Stop));
    EXPECT_EQ(all.sent, requests);
    EXPECT_EQ(all.progress, (std::vector<int>{25, 33, 50, 66, 75, 100})) << "100 i/(n+1), then 100 i/n";
    EXPECT_EQ(all.reported, 3);

    ScriptedLink silent({});
    // The result is still true although the list ended early: a missing answer isn't a stop by the
    // user.
    EXPECT_TRUE(levelcmd::SendRequests(silent.Link(), requests, {4, 3}, levelcmd::OnNoAnswer::Stop));
    EXPECT_EQ(silent.sent.size(), 1u) << "a request without answer ends the list";
    EXPECT_EQ(silent.reported, 1) << "and is reported";

    ScriptedLink stopped({170});
    stopped.stopAfterFirst = true;
    // False is the result of a stop. One request was sent and none reported, so the stop is looked
    // at between the exchange and the report of its reply.
    EXPECT_FALSE(levelcmd::SendRequests(stopped.Link(), requests, {4, 3}, levelcmd::OnNoAnswer::Stop));
    EXPECT_EQ(stopped.sent.size(), 1u);
    EXPECT_EQ(stopped.reported, 0) << "a stopped job reports nothing";
}

} // namespace
