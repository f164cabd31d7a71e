// The precision test's arithmetic and checks: the points of both modes, the refusal of a range
// without span, the checks of an entered point and its application to every device, and the texts
// the page and its reports show.

#include "PrecisionPoints.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using namespace precision;

TEST(PrecisionPoints, CollectGivesStandardPressureCurrentAndErrorInBothModes)
{
    // Range 0 to 100, the third point at 50 %, PV 50.2.
    const auto byPercent = CollectPoint(Mode::Percent, 50.0f, 0.0f, 100.0f, 50.2f);
    ASSERT_TRUE(byPercent);
    EXPECT_FLOAT_EQ(byPercent->percent, 50.0f);
    EXPECT_FLOAT_EQ(byPercent->standard, 50.0f);
    EXPECT_FLOAT_EQ(byPercent->theoreticalCurrent, 12.0f);
    EXPECT_NEAR(byPercent->error, 0.2f, 1e-5f);

    // The same point given as a standard pressure of 50.
    const auto byPressure = CollectPoint(Mode::Pressure, 50.0f, 0.0f, 100.0f, 50.2f);
    ASSERT_TRUE(byPressure);
    EXPECT_FLOAT_EQ(byPressure->percent, 50.0f);
    EXPECT_FLOAT_EQ(byPressure->standard, 50.0f);
    EXPECT_FLOAT_EQ(byPressure->theoreticalCurrent, 12.0f);
    EXPECT_NEAR(byPressure->error, 0.2f, 1e-5f);

    // An offset range: -20 to 180 kPa, 25 % is 30 kPa and 8 mA; PV 29 is 0.5 % of span low.
    const auto offset = CollectPoint(Mode::Percent, 25.0f, -20.0f, 180.0f, 29.0f);
    ASSERT_TRUE(offset);
    EXPECT_FLOAT_EQ(offset->standard, 30.0f);
    EXPECT_FLOAT_EQ(offset->theoreticalCurrent, 8.0f);
    EXPECT_NEAR(offset->error, -0.5f, 1e-5f);
    const auto offsetPressure = CollectPoint(Mode::Pressure, 30.0f, -20.0f, 180.0f, 29.0f);
    ASSERT_TRUE(offsetPressure);
    EXPECT_FLOAT_EQ(offsetPressure->percent, 25.0f);
}

TEST(PrecisionPoints, ARangeWithoutSpanIsNeverDividedBy)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    for (Mode mode : {Mode::Percent, Mode::Pressure}) {
        EXPECT_FALSE(CollectPoint(mode, 50.0f, 10.0f, 10.0f, 10.0f));
        EXPECT_FALSE(CollectPoint(mode, 50.0f, 0.0f, nan, 10.0f));
        EXPECT_FALSE(CollectPoint(mode, 50.0f, -inf, 0.0f, 10.0f));
    }
    DeviceData flat;
    flat.lowerRange = flat.upperRange = 4.0f;
    flat.percent[2] = 50.0f;
    flat.standard[2] = 4.0f;
    EXPECT_FALSE(ApplyEntry(flat, Mode::Pressure, 2, 6.0f));
    EXPECT_FLOAT_EQ(flat.percent[2], 50.0f);
    EXPECT_FLOAT_EQ(flat.standard[2], 4.0f);
    // A percentage needs no division: it still gives the standard pressure (the lower value).
    EXPECT_TRUE(ApplyEntry(flat, Mode::Percent, 2, 60.0f));
    EXPECT_FLOAT_EQ(flat.standard[2], 4.0f);
}

TEST(PrecisionPoints, EntryChecksFollowTheRowAbove)
{
    struct Case {
        Mode mode;
        int row;
        float value;
        std::optional<float> above;
        bool accepted;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Case cases[] = {
        {Mode::Percent, 3, 40.0f, 50.0f, false},   // below the row above
        {Mode::Percent, 3, 60.0f, 50.0f, true},
        {Mode::Percent, 3, 50.0f, 50.0f, true},    // equal to the row above
        {Mode::Percent, 4, 100.5f, 75.0f, false},  // above 100 %
        {Mode::Percent, 4, 100.0f, 75.0f, true},
        {Mode::Percent, 0, -0.5f, std::nullopt, false},
        {Mode::Percent, 0, 0.0f, std::nullopt, true},
        {Mode::Percent, 0, -0.00000005f, std::nullopt, true}, // within the tolerance
        {Mode::Pressure, 4, 250.0f, 75.0f, true},  // no upper bound for pressures
        {Mode::Pressure, 2, 10.0f, 20.0f, false},
        {Mode::Pressure, 0, -1.0f, std::nullopt, false},
        {Mode::Percent, 2, nan, 25.0f, false},
        {Mode::Percent, 2, 30.0f, std::nullopt, false}, // the row above holds no number
        {Mode::Percent, 5, 30.0f, 25.0f, false},        // no such row
    };
    for (const Case& c : cases)
        EXPECT_EQ(EntryAccepted(c.mode, c.row, c.value, c.above), c.accepted)
            << "mode " << int(c.mode) << " row " << c.row << " value " << c.value;
}

TEST(PrecisionPoints, AnAcceptedEntryGivesEachDeviceItsOwnPoint)
{
    DeviceData narrow;
    narrow.lowerRange = 0.0f;
    narrow.upperRange = 100.0f;
    DeviceData wide;
    wide.lowerRange = -50.0f;
    wide.upperRange = 250.0f;
    for (DeviceData* d : {&narrow, &wide})
        ASSERT_TRUE(ApplyEntry(*d, Mode::Percent, 3, 60.0f));
    EXPECT_FLOAT_EQ(narrow.standard[3], 60.0f);
    EXPECT_FLOAT_EQ(wide.standard[3], 130.0f);
    EXPECT_FLOAT_EQ(narrow.theoreticalCurrent[3], 13.6f);
    EXPECT_FLOAT_EQ(wide.theoreticalCurrent[3], 13.6f);

    for (DeviceData* d : {&narrow, &wide})
        ASSERT_TRUE(ApplyEntry(*d, Mode::Pressure, 1, 25.0f));
    EXPECT_FLOAT_EQ(narrow.percent[1], 25.0f);
    EXPECT_FLOAT_EQ(wide.percent[1], 25.0f);
    EXPECT_FLOAT_EQ(wide.standard[1], 25.0f);
    EXPECT_FLOAT_EQ(narrow.theoreticalCurrent[1], 8.0f);
    // Measured values are left alone.
    EXPECT_FLOAT_EQ(narrow.measuredPressure[1], 0.0f);
}

TEST(PrecisionPoints, TextsOfTheListTheFieldsAndTheReport)
{
    EXPECT_EQ(TransferFunctionName(0), "linear");
    EXPECT_EQ(TransferFunctionName(3), "square_root_to_fifth_power_sup");
    EXPECT_EQ(TransferFunctionName(5), "square");
    EXPECT_EQ(TransferFunctionName(6), "unknown");
    EXPECT_EQ(ListLine(QStringLiteral("Addr %u   ID: %06llX"), 8, 0x4D2), "Addr 8   ID: 0004D2");
    EXPECT_EQ(ListLine(QStringLiteral("Addr %u   ID: %06llX"), 15, 0x123456789ULL), "Addr 15   ID: 123456789");
    // A language's text with other directives gets no more than the two values.
    EXPECT_EQ(ListLine(QStringLiteral("%s %n %u"), 3, 1), "%s %n 3");
    EXPECT_EQ(IdText(1234), "1234(0x4D2Hex)");
    EXPECT_EQ(ReportFileName(1234, QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9))),
              "PrecisionTestDatas20240305140709_1234(0x4D2Hex).xlsx");
    EXPECT_EQ(Fixed3(50.2f), "50.200");
    EXPECT_EQ(DampingText(0.25f), "0.2");
    EXPECT_EQ(DampingText(12.0f), "12.0");
}

TEST(PrecisionPoints, ARecordGivesIdentityAndRange)
{
    HartDevTable r = HartDevTable::Initial();
    namespace off = DevTableOffset;
    r.setU8(off::DeviceId, 0x0D);
    r.setU8(off::DeviceId + 1, 0x91);
    r.setU8(off::DeviceId + 2, 0x43);
    r.setU8(off::TransducerSerial, 0x01);
    r.setU8(off::TransducerSerial + 1, 0x02);
    r.setU8(off::TransducerSerial + 2, 0x03);
    r.setU8(off::UniversalRevision, 5);
    r.setU8(off::SoftwareRevision, 15);
    r.setU8(off::HardwareRevision, 2);
    r.setU8(off::PvTransferFunction, 1);
    r.setF32(off::PvUpperRange, 250.0f);
    r.setF32(off::PvLowerRange, -10.0f);
    r.setF32(off::PvDamping, 0.5f);
    DeviceData d;
    ReadRecord(d, r);
    EXPECT_EQ(d.deviceId, 0x9143); // the low 16 bits only
    EXPECT_EQ(d.sensorSerial, 0x010203u);
    EXPECT_EQ(d.universalRevision, 5);
    EXPECT_EQ(d.softwareRevision, 15);
    EXPECT_EQ(d.hardwareRevision, 2);
    EXPECT_EQ(d.function, "square_root");
    EXPECT_FLOAT_EQ(d.upperRange, 250.0f);
    EXPECT_FLOAT_EQ(d.lowerRange, -10.0f);
    EXPECT_FLOAT_EQ(d.damping, 0.5f);
}

} // namespace
