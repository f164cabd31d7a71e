// The cyclic scan's cycle with a scripted device: which commands go out, the counters for an
// answering, a refusing and a silent device, the progress of each send; and what the page shows
// and logs, from device records and type codes.

#include "ScanCycle.h"
#include "ScanDeviceIds.h"
#include "ScanView.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

#include <deque>
#include <vector>

namespace {

using namespace scandevice;

// Response code 0 is the default because the judge below accepts it, so a bare Answer() stands for
// a good reply and Answer(6) for a refusal.
HartReply Answer(BYTE responseCode = 0)
{
    HartReply r;
    r.result = HART_SEND_ANSWERED;
    r.responseCode = responseCode;
    return r;
}

HartReply Silence()
{
    HartReply r;
    r.result = HART_SEND_NO_ANSWER;
    return r;
}

// A device that answers each command as scripted (answered with code 0 when not).
struct ScriptedDevice {
    // Keyed by command number. The last reply of a queue is kept and repeats: {Silence()} stays
    // silent on every send, while {Silence(), Answer()} is silent once and answers from then on.
    std::map<int, std::deque<HartReply>> script;
    // sent and data grow together, one entry for each transact call, so data[i] holds the bytes
    // that went out with sent[i].
    std::vector<int> sent;
    std::vector<QByteArray> data;
    std::vector<int> progress;
    std::vector<DWORD> sleeps;
    int windows = 0;
    bool windowOver = false;
    bool stopAtSleep = false;

    // The callbacks capture this, so the device must outlive the link and stay where it is. They
    // read windowOver and stopAtSleep when called, so a flag set after Link() still takes effect.
    CycleLink Link()
    {
        CycleLink link;
        link.transact = [this](BYTE command, const BYTE* bytes, BYTE length) {
            sent.push_back(command);
            data.emplace_back(reinterpret_cast<const char*>(bytes), length);
            // operator[] adds an empty queue for a command without a script, which leads to the
            // default answer just below.
            auto& answers = script[command];
            if (answers.empty())
                return Answer();
            HartReply r = answers.front();
            if (answers.size() > 1)
                answers.pop_front();
            return r;
        };
        // As VrInfo judges: an answer with response code 0 or 14 is accepted.
        link.judge = [](const HartReply& r) -> BYTE {
            // && binds tighter than ?:, so the whole condition picks the verdict; a reply that is
            // not an answer gets 0xFF whatever its response code.
            return r.Answered() && (r.responseCode == 0 || r.responseCode == 14) ? 0xF0 : 0xFF;
        };
        link.progress = [this](int p) { progress.push_back(p); };
        link.sleep = [this](DWORD ms) {
            sleeps.push_back(ms);
            // Returning false is how the sleep tells the cycle that a stop was requested.
            return !stopAtSleep;
        };
        link.beginWindow = [this] { ++windows; };
        link.windowOver = [this] { return windowOver; };
        return link;
    }
};

struct Counts {
    int sends, retries, errors, good;
};

Counts Of(const Counters& c)
{
    // The order must follow the fields of Counts: all four are int, so a swapped pair would still
    // compile.
    return {c.sends, c.retries, c.errors, c.good};
}

TEST(ScanCycle, CheckedCommandsByTypeAndRevision)
{
    struct Case {
        WORD type;
        int hart;
        int count;
    };
    // The third column is the expected count. E0B3 goes from 2 to 3 at HART 7, but E40B and E4A8
    // stay at 2 there, while the neighbouring E4A9 gets 3.
    const Case cases[] = {
        {0xE0B3, 5, 2}, {0xE0B3, 6, 2}, {0xE0B3, 7, 3}, {0xE0D0, 7, 3},
        {0xE40B, 7, 2}, {0xE4A8, 7, 2}, {0xE40B, 5, 2}, {0xE4A9, 7, 3},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CheckedCommandCount(c.type, c.hart), c.count) << std::hex << c.type << " HART " << c.hart;
}

TEST(ScanCycle, AnsweringDeviceGetsEveryCommandOnceAndCountsGood)
{
    for (int n : {2, 3}) {
        ScriptedDevice device;
        Counters counters;
        EXPECT_TRUE(RunCycle(device.Link(), n, counters));
        // Only the n commands before 132 are checked and counted. With n = 3 five commands go out,
        // yet sends and good are 3.
        const std::vector<int> expected = n == 3 ? std::vector<int>{2, 3, 48, 132, 8} : std::vector<int>{2, 3, 132, 8};
        EXPECT_EQ(device.sent, expected);
        // The checked commands fill indexes 0 to n - 1, so index n is command 132 in both rounds.
        EXPECT_EQ(device.data[n], QByteArray(1, '\0')) << "132 carries the one byte 0";
        EXPECT_TRUE(device.data[0].isEmpty());
        const Counts c = Of(counters);
        EXPECT_EQ(c.sends, n);
        EXPECT_EQ(c.good, n);
        EXPECT_EQ(c.retries, 0);
        EXPECT_EQ(c.errors, 0);
        EXPECT_EQ(device.windows, n) << "a retry window per checked command";
        // The parentheses matter: they build n elements of 100, where braces would list the two
        // values. Commands 132 and 8 add no sleep.
        EXPECT_EQ(device.sleeps, std::vector<DWORD>(n, 100)) << "100 ms after each send";
    }
}

TEST(ScanCycle, RefusingDeviceCountsOneErrorAndSkipsTheRest)
{
    ScriptedDevice device;
    device.script[2] = {Answer(6)};
    Counters counters;
    EXPECT_FALSE(RunCycle(device.Link(), 3, counters));
    // A refusal is still an answer, so command 2 is not sent again. Commands 3 and 48 are dropped,
    // but 132 and 8 go out even after a failure.
    EXPECT_EQ(device.sent, (std::vector<int>{2, 132, 8}));
    const Counts c = Of(counters);
    EXPECT_EQ(c.sends, 1);
    EXPECT_EQ(c.errors, 1);
    EXPECT_EQ(c.good, 0);
    EXPECT_EQ(c.retries, 0);
}

TEST(ScanCycle, ResponseCodeFourteenIsAccepted)
{
    ScriptedDevice device;
    device.script[3] = {Answer(14)};
    Counters counters;
    EXPECT_TRUE(RunCycle(device.Link(), 2, counters));
    EXPECT_EQ(Of(counters).good, 2);
}

TEST(ScanCycle, SilentDeviceGetsThreeSendsAndCountsAnError)
{
    ScriptedDevice device;
    device.script[2] = {Silence()};
    Counters counters;
    EXPECT_FALSE(RunCycle(device.Link(), 3, counters));
    EXPECT_EQ(device.sent, (std::vector<int>{2, 2, 2, 132, 8}));
    const Counts c = Of(counters);
    EXPECT_EQ(c.sends, 3);
    // Each unanswered send adds a retry, including the third, which no further send follows; hence
    // 3 and not 2.
    EXPECT_EQ(c.retries, 3);
    EXPECT_EQ(c.errors, 1) << "a command that ends without an answer is an error";
    EXPECT_EQ(c.good, 0);
}

TEST(ScanCycle, AnswerAfterRetriesCountsGood)
{
    ScriptedDevice device;
    device.script[3] = {Silence(), Answer()};
    Counters counters;
    EXPECT_TRUE(RunCycle(device.Link(), 2, counters));
    EXPECT_EQ(device.sent, (std::vector<int>{2, 3, 3, 132, 8}));
    const Counts c = Of(counters);
    // One send of command 2 plus two of command 3. The silent first try shows up in retries only,
    // as the command was answered in the end.
    EXPECT_EQ(c.sends, 3);
    EXPECT_EQ(c.retries, 1);
    EXPECT_EQ(c.good, 2);
    EXPECT_EQ(c.errors, 0);
}

TEST(ScanCycle, OverRetryWindowEndsTheSends)
{
    ScriptedDevice device;
    device.script[2] = {Silence()};
    // The window is over from the start, yet the first send still goes out; the limit only
    // prevents the repeats.
    device.windowOver = true;
    Counters counters;
    EXPECT_FALSE(RunCycle(device.Link(), 2, counters));
    EXPECT_EQ(device.sent, (std::vector<int>{2, 132, 8}));
    EXPECT_EQ(Of(counters).retries, 1);
    EXPECT_EQ(Of(counters).errors, 1);
}

TEST(ScanCycle, StopRequestEndsTheCycleAtOnce)
{
    ScriptedDevice device;
    device.stopAtSleep = true;
    Counters counters;
    EXPECT_FALSE(RunCycle(device.Link(), 3, counters));
    // A stop differs from a failed command: the cycle ends without sending even 132 and 8.
    EXPECT_EQ(device.sent, std::vector<int>{2});
}

TEST(ScanCycle, ProgressBeforeEachSend)
{
    // 100 * (c + 1) * (j + 1) / (3n)
    EXPECT_EQ(SendProgress(0, 0, 2), 16);
    // c is the index of the command and j that of the send, both from 0. The division drops the
    // fraction: 100 * 2 * 1 / 6 = 33.
    EXPECT_EQ(SendProgress(1, 0, 2), 33);
    EXPECT_EQ(SendProgress(1, 2, 2), 100);
    EXPECT_EQ(SendProgress(0, 0, 3), 11);
    EXPECT_EQ(SendProgress(2, 0, 3), 33);
    EXPECT_EQ(SendProgress(2, 2, 3), 100);

    ScriptedDevice device;
    device.script[2] = {Silence(), Silence(), Answer()};
    Counters counters;
    RunCycle(device.Link(), 3, counters);
    // Command 2 takes three sends: 100/9, 200/9 and 300/9 give 11, 22, 33. Command 3 then starts
    // at 200/9 = 22, so progress can step back, and 48 gives 33. Commands 132 and 8 report none.
    EXPECT_EQ(device.progress, (std::vector<int>{11, 22, 33, 22, 33}));
}

HartDevTable Record(float pv, float current, float percent, float sv, float tv, float qv, float cold, int variables)
{
    namespace o = DevTableOffset;
    HartDevTable r{};
    // A field's place is the start of its variable's block plus an offset shared by the blocks;
    // the cold junction has an offset of its own.
    r.setF32(o::PvBlock + o::VarValue, pv);
    r.setF32(o::PvBlock + o::VarLoopCurrent, current);
    r.setF32(o::PvBlock + o::VarPercentOfRange, percent);
    r.setF32(o::SvBlock + o::VarValue, sv);
    r.setF32(o::TvBlock + o::VarValue, tv);
    r.setF32(o::QvBlock + o::VarValue, qv);
    r.setF32(kColdJunctionOffset, cold);
    r.setU8(o::DynamicVariableCount, static_cast<BYTE>(variables));
    r.setU8(o::PvBlock + o::VarUnit, 32);  // degrees Celsius
    r.setU8(o::SvBlock + o::VarUnit, 12);  // kPa
    return r;
}

TEST(ScanView, ValuesComeFromTheirRecordFields)
{
    const ScanValues v = ReadScanValues(Record(61.5f, 13.84f, 61.5f, 24.25f, 3.0f, 4.0f, 22.5f, 4));
    EXPECT_EQ(v.pv, 61.5f);
    EXPECT_EQ(v.current, 13.84f);
    EXPECT_EQ(v.percent, 61.5f);
    EXPECT_EQ(v.sv, 24.25f);
    EXPECT_EQ(v.tv, 3.0f);
    EXPECT_EQ(v.qv, 4.0f);
    EXPECT_EQ(v.coldJunction, 22.5f);
    EXPECT_EQ(v.variableCount, 4);
    EXPECT_EQ(v.svUnit, "kPa");
    EXPECT_EQ(ValueText(v.pv), "61.500000");
}

TEST(ScanView, UnitLabelsByType)
{
    ScanValues v = ReadScanValues(Record(1, 1, 1, 1, 1, 1, 1, 2));
    EXPECT_EQ(SvUnitForType(0xE0D1, v), "m/s");
    // The record's SV unit is kPa, so these types, like E0D1 above, take their label from the
    // type. E0B3 uses the record's unit, and none when the device has just one variable.
    for (WORD type : {0xE309, 0xE3D0, 0xE40A, 0xE4A6})
        EXPECT_EQ(SvUnitForType(type, v), "°C");
    EXPECT_EQ(SvUnitForType(0xE0B3, v), "kPa");
    v.variableCount = 1;
    EXPECT_EQ(SvUnitForType(0xE0B3, v), "");
    v.pvUnit.clear();
    EXPECT_EQ(PvUnitText(v), "unknown");
}

TEST(ScanView, RowsHiddenByType)
{
    struct Case {
        WORD type;
        WORD language;
        bool configured;
        bool cold, sv, tvqv;
    };
    // True in the last three columns means hidden. The decimal types are E0B3, E186 and E188,
    // which is how a failure message prints them.
    const Case cases[] = {
        {57523, 1033, true, true, false, false},
        {57734, 1033, true, true, false, false},
        {57736, 1033, true, true, false, false},
        {0xE309, 1033, true, false, true, true},
        {0xE4A6, 1049, true, false, false, true},
        {0xE40B, 1033, true, false, false, false},
        {0x2601, 1033, false, true, false, false},
    };
    for (const Case& c : cases) {
        const HiddenRows h = RowsHiddenForType(c.type, c.language, c.configured);
        EXPECT_EQ(h.coldJunction, c.cold) << std::hex << c.type;
        EXPECT_EQ(h.sv, c.sv) << std::hex << c.type;
        EXPECT_EQ(h.tvAndQv, c.tvqv) << std::hex << c.type;
    }
}

TEST(ScanView, RowLabelsByType)
{
    struct Case {
        WORD type;
        int pv, sv;
    };
    const Case cases[] = {
        {0xE0B3, TxtPv, TxtSvOther},      {0xE0D1, TxtPvFlow, TxtSvFlow}, {0xE309, TxtPv, TxtColdTemp},
        {0xE40A, TxtPv, TxtColdTemp},     {0xE0CF, TxtPv, TxtSv},         {0xE4A7, TxtPv, TxtSv},
        {0xE40B, TxtPvOther, TxtSvOther},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RowLabelsForType(c.type).pv, c.pv) << std::hex << c.type;
        EXPECT_EQ(RowLabelsForType(c.type).sv, c.sv) << std::hex << c.type;
    }
}

TEST(ScanView, LogNameAndLine)
{
    std::tm local{};
    // tm_year counts from 1900 and tm_mon from 0, so this is December 16, 2026, written 121626 in
    // the file name.
    local.tm_year = 126;
    local.tm_mon = 11;
    local.tm_mday = 16;
    local.tm_hour = 0;
    local.tm_min = 48;
    local.tm_sec = 7;
    // -1 lets mktime work out daylight saving itself, so the hour is not shifted in a zone where
    // it applies.
    local.tm_isdst = -1;
    const std::time_t when = std::mktime(&local);
    EXPECT_EQ(LogFileName(5, when), "N05_121626004807.log");
    EXPECT_EQ(LogFileName(11, when), "N11_121626004807.log");

    const ScanValues v = ReadScanValues(Record(61.5f, 13.84f, 61.5f, 0.0f, 0, 0, 0, 2));
    // The record's SV is 0, so the 24.25 in the line can only come from the last argument. The
    // unit passed in belongs to the PV; the SV is followed by a plain C.
    EXPECT_EQ(LogLine(when, 11, v, QStringLiteral("°C"), 24.25f),
              QStringLiteral("12/16/26 00:48:07:Polling->11, PV->61.500000 °C, I->13.840000 mA, "
                             "Percent->61.500000 %, SV->24.250000 C \r\n").toUtf8());
}

} // namespace
