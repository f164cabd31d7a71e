// The level troubleshooting page's logic: the round's eleven requests in their order, their
// progress and the rule that every one goes out whatever the others gave, and what a record
// shows (counters most significant byte first, the specific gravities in SGU, the alarm jumper's
// text id or none).

#include "TroubleIds.h"
#include "TroubleLogic.h"

#include "RequestCases.h"

#include "fieldlink/MakerRecordOffsets.h"

#include <gtest/gtest.h>

using namespace lltrouble;
using levelcmd::Request;
using requesttest::Bytes;

namespace {

// The link's callbacks stand in for the device, so the round runs without a connection and the
// test can record what it sends, reports and counts as progress.
TEST(TroubleRound, ElevenRequestsInOrderEachSentWhateverTheOthersGave)
{
    const std::vector<Request> expected = {
        {150, {}},
        {134, Bytes({0x03, 0x10, 0x00, 0x30})},
        {134, Bytes({0x03, 0x10, 0x00, 0x40})},
        {134, Bytes({0x03, 0x10, 0x00, 0x50})},
        {134, Bytes({0x03, 0x08, 0x00, 0x60})},
        {130, Bytes({10})},
        {130, Bytes({0})},
        {130, Bytes({5})},
        {130, Bytes({2})},
        {130, Bytes({19})},
        {15, {}},
    };
    EXPECT_EQ(RoundRequests(), expected);

    std::vector<Request> sent;
    std::vector<int> progress;
    int reported = 0;
    levelcmd::RequestLink link;
    // A device that answers nothing: the round goes on to the end.
    link.exchange = [&](const Request& r) {
        // An empty reply does not end the round, and it is still passed to report, hence the count
        // of 11 below.
        sent.push_back(r);
        return HartReply{};
    };
    link.report = [&](const HartReply&) { ++reported; };
    link.progress = [&](int p) { progress.push_back(p); };
    link.stopped = [] { return false; };
    EXPECT_TRUE(RunRound(link));
    EXPECT_EQ(sent, expected);
    EXPECT_EQ(reported, 11);
    std::vector<int> expectedProgress;
    // Two progress values belong to a request, both by integer division: the first gives 100/13 =
    // 7 and 100/12 = 8, the last 84 and 91. The sequence never steps back and stays below 100.
    for (int i = 1; i <= 11; ++i) {
        expectedProgress.push_back(100 * i / 13);
        expectedProgress.push_back(100 * i / 12);
    }
    EXPECT_EQ(progress, expectedProgress);
    EXPECT_EQ(progress.front(), 7);
    EXPECT_EQ(progress.back(), 91);

    // Asked to stop, the round sends nothing more.
    sent.clear();
    // The answer turns true once three requests are out. Exactly three in the list shows that the
    // round asks before the next send, and the false result tells a stopped round from a finished
    // one.
    link.stopped = [&] { return sent.size() >= 3; };
    EXPECT_FALSE(RunRound(link));
    EXPECT_EQ(sent.size(), 3u);
}

// The fallback text makes a missing control fail the comparison instead of passing for an empty
// value.
QString ShownIn(const TroubleView& view, int control)
{
    for (const ShownValue& v : view.values)
        if (v.control == control)
            return v.text;
    return QStringLiteral("(not shown)");
}

TEST(TroubleView, RecordFieldsInTheirControls)
{
    namespace rec = MakerRecordOffset;
    HartDevTable record{};
    // Two bytes form a counter: 0x0102 is 258, 0x0304 is 772 and 0x0506 is 1286.
    const BYTE counters[] = {0x01, 0x02, 0x03, 0x04, 0x05, 0x06};
    record.put(rec::Words150, counters, 6);
    // Slot k gets the value k + 1, so a number in a control tells which slot it was read from: 14
    // comes from k = 13.
    for (int k = 0; k < 16; ++k) // the four groups of command 134
        record.setF32(rec::Memory03100030 + 4 * static_cast<std::size_t>(k), 1.0f + static_cast<float>(k));
    // These two overwrite slots 9 and 10 and must therefore follow the loop.
    record.setF32(rec::Memory03100050 + 4, 0.036127292f); // upper fluid, lb/in³
    record.setF32(rec::Memory03100050 + 8, 0.0f);
    // The rest stays zero: alarm selection code 0.
    const std::pair<int, float> settings[] = {{0, 0.75f}, {2, 85.0f}, {5, 150.0f}, {10, 250.5f}, {19, 2.5f}};
    // A value lies at four bytes times its number in the table, so number 10 starts at byte 40.
    for (const auto& [n, v] : settings)
        record.setF32(rec::FloatTable130 + 4 * static_cast<std::size_t>(n), v);
    const TroubleView view = MakeTroubleView(record);
    EXPECT_EQ(view.counters.microprocessor, 258);
    EXPECT_EQ(view.counters.electronics, 772);
    EXPECT_EQ(view.counters.transducer, 1286);
    const std::pair<int, const char*> shown[] = {
        {IdMonitorVoltage, "250.500000"},   {IdTorqueTubeVoltage, "250.500000"}, {IdFreeTime, "85.000000"},
        {IdSensorDrive, "150.000000"},      {IdReferenceCouplingPoint, "0.750000"}, {IdDegreesCurrent, "2.500000"},
        {IdDegreesNew, "1.000000"},         {IdDryDegrees, "2.000000"},          {IdBuoyancy, "3.000000"},
        {IdRcorPerLength, "4.000000"},      {IdApparentGravity, "5.000000"},     {IdVolumeTimesDensity, "6.000000"},
        {IdPvNormalised, "7.000000"},       {IdPvAbsolute, "8.000000"},          {IdProcv, "9.000000"},
        {IdUpperGravity, "1.000000"},       {IdLowerGravity, "0.000000"},        {IdRcor, "12.000000"},
        {IdMagneticCorrection, "14.000000"},
    };
    for (const auto& [control, text] : shown)
        EXPECT_EQ(ShownIn(view, control), text) << control;
    // The loop looks up expected controls and would not notice an extra one; the count does.
    EXPECT_EQ(view.values.size(), std::size(shown));
    EXPECT_NEAR(GravityInSgu(0.036127292f), 1.0, 1e-6);
}

// The text id is 160000 plus the row, so code 253 in row 6 gives 160006. A code without a row
// gives -1, which must end in no id at all.
TEST(TroubleView, AlarmJumperTextByTheTableRow)
{
    struct Case {
        BYTE code;
        int row;
        std::optional<int> textId;
    };
    const Case cases[] = {
        {0, 0, 160000}, {1, 1, 160001}, {239, 2, 160002}, {250, 3, 160003},
        {253, 6, 160006}, {2, -1, std::nullopt}, {255, -1, std::nullopt},
    };
    for (const Case& c : cases) {
        // A fresh record for each case keeps the code of the previous one out.
        HartDevTable record{};
        const BYTE code = c.code;
        record.put(DevTableOffset::PvAlarmSelection, &code, 1);
        const TroubleView view = MakeTroubleView(record);
        EXPECT_EQ(view.alarmRow, c.row) << int(c.code);
        EXPECT_EQ(AlarmJumperTextId(view.alarmRow), c.textId) << int(c.code) << ": never id 159999";
    }
}

} // namespace
