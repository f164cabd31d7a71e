// The temperature calibration page's rules: the mean of a point's samples, the stepping of the
// point, the requests and answers of its commands, and its ".tcd" files as the shared point-file
// codec writes and reads them (25 lines for two devices, the carried fourth column).

#include "CalibrateTRules.h"
#include "CalibrationPointFile.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

namespace {

using namespace calibratet;
using calibratepress::kMaxPoints;

// Two upper-case digits per byte with a blank between, so a payload compares as readable text such
// as "03 02 42 C8".
QString Hex(const QByteArray& bytes)
{
    return QString::fromLatin1(bytes.toHex(' ').toUpper());
}

TEST(CalibrateTRules, MeanOfFourSamples)
{
    struct Case {
        float samples[4];
        float mean;
    };
    // The first case adds up to 80.5, and 80.5 / 4 = 20.125. These values are exact in binary, so
    // plain equality is enough.
    const Case cases[] = {
        {{20.25f, 20.5f, 19.75f, 20.0f}, 20.125f},
        {{-40.0f, -40.0f, -40.0f, -40.0f}, -40.0f},
        {{3.0e38f, 3.0e38f, 3.0e38f, 3.0e38f}, 3.0e38f}, // a sum beyond the float range stays finite
    };
    for (const Case& c : cases)
        EXPECT_EQ(MeanOfSamples(c.samples), c.mean) << c.samples[0];
    EXPECT_EQ(QString::asprintf("%.6f", MeanOfSamples(cases[0].samples)), "20.125000");
}

TEST(CalibrateTRules, PointStepsAndWraps)
{
    struct Case {
        int point, count, next;
    };
    // Points count from zero: point 4 of 10 steps to 5, while point 9, the last of 10, goes back
    // to 0.
    for (const Case& c : {Case{0, 2, 1}, Case{1, 2, 0}, Case{4, 10, 5}, Case{9, 10, 0}, Case{2, 3, 0}})
        EXPECT_EQ(NextPoint(c.point, c.count), c.next) << c.point << " of " << c.count;
    // Item i of the selection stands for i + 2 points, so items 0 to 8 cover 2 to 10 points.
    EXPECT_EQ(PointsOfSelection(0), 2);
    EXPECT_EQ(PointsOfSelection(8), 10);
}

TEST(CalibrateTRules, SamplesAndStoredPointsAreTakenOnlyWhole)
{
    // The first four bytes are 20.125 as a big-endian IEEE 754 float. The fifth is there so that
    // the call with length 5 stays inside the array.
    const std::uint8_t sample[] = {0x41, 0xA1, 0x00, 0x00, 0x00};
    EXPECT_EQ(Sample(sample, 4), 20.125f);
    EXPECT_FALSE(Sample(sample, 5).has_value());
    EXPECT_FALSE(Sample(sample, 3).has_value());

    // Point count, unused byte, standard 100.0, measured 100.5.
    std::array<std::uint8_t, 11> answer{5, 0, 0x42, 0xC8, 0x00, 0x00, 0x42, 0xC9, 0x00, 0x00, 0};
    const std::optional<StoredPoint> stored = ReadStoredPoint(answer.data(), 10);
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(stored->pointCount, 5);
    EXPECT_EQ(stored->standard, 100.0f);
    EXPECT_EQ(stored->measured, 100.5f);
    EXPECT_FALSE(ReadStoredPoint(answer.data(), 9).has_value());
    EXPECT_FALSE(ReadStoredPoint(answer.data(), 11).has_value());
    // Only the count byte changes and the length stays at 10, so a refusal can come from nothing
    // but a count outside 2 to 10.
    for (const std::uint8_t count : {0, 1, 11, 255}) {
        answer[0] = count;
        EXPECT_FALSE(ReadStoredPoint(answer.data(), 10).has_value()) << int(count);
    }
    for (const std::uint8_t count : {2, 10}) {
        answer[0] = count;
        EXPECT_TRUE(ReadStoredPoint(answer.data(), 10).has_value()) << int(count);
    }
}

TEST(CalibrateTRules, PointRequestPayloads)
{
    struct Case {
        int count, point;
        float standard, measured;
        const char* bytes;
    };
    // Each payload is ten bytes: point count, zero-based point, then the standard and the measured
    // value as big-endian floats. In the second case 100.0 gives 42 C8 00 00 and 100.5 gives 42 C9
    // 00 00.
    const Case cases[] = {
        {3, 0, 0.0f, 0.125f, "03 00 00 00 00 00 3E 00 00 00"},
        {3, 2, 100.0f, 100.5f, "03 02 42 C8 00 00 42 C9 00 00"},
        {10, 9, -20.0f, -19.875f, "0A 09 C1 A0 00 00 C1 9F 00 00"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Hex(PointRequest(c.count, c.point, c.standard, c.measured)), c.bytes) << c.point;
}

TEST(CalibrateTRules, DeviceIdsAreNamedInUpperCaseHexOfSixDigits)
{
    // Six digits are a minimum width: shorter ids are padded with zeros, and a longer one keeps
    // all its digits.
    EXPECT_EQ(DeviceIdText(0xA1B2), "00A1B2");
    EXPECT_EQ(DeviceIdText(0x0DE4A7), "0DE4A7");
    EXPECT_EQ(DeviceIdText(0x12345678u), "12345678");
}

TEST(TemperatureCalibrationFile, TwoDevicesRoundTripInTwentyFiveLines)
{
    calibratepress::PointFile file;
    // Selection 1 means three points, so the loop below fills indexes 0 to 2 and the other seven
    // stay zero.
    file.pointSelection = 1;
    for (int d = 0; d < 2; ++d) {
        calibratepress::PointFileBlock block;
        block.address = 3 + d;
        block.sensorSerial = 0xA1B2u + static_cast<unsigned>(d);
        for (int k = 0; k < 3; ++k) {
            block.standard[k] = 50.0f * static_cast<float>(k);
            block.upTravel[k] = block.standard[k] + 0.125f * static_cast<float>(d + 1); // measured
            block.downTravel[k] = -1.5f * static_cast<float>(k);                       // carried column
        }
        file.blocks.push_back(block);
    }
    const QByteArray bytes = calibratepress::WritePointFile(file, false);
    // One header line plus twelve per device: the id line, all ten point lines whether used or
    // not, and a blank line, so 1 + 2 x 12 = 25.
    EXPECT_EQ(bytes.count("\r\n"), 25);
    // The third column is upTravel and the fourth downTravel. The first downTravel is -1.5 x 0, a
    // negative zero, and the text must show it without a sign.
    EXPECT_TRUE(bytes.startsWith("2, 1\r\n3 00A1B2\r\n0.000000, 0.000000, 0.125000, 0.000000\r\n"
                                 "50.000000, 50.000000, 50.125000, -1.500000\r\n"));
    EXPECT_TRUE(bytes.endsWith("0.000000, 0.000000, 0.000000, 0.000000\r\n\r\n")) << "no check-state line";

    const calibratepress::PointFileRead read = calibratepress::ReadPointFile(bytes, false);
    ASSERT_EQ(read.error, calibratepress::PointFileError::None);
    // Stops the test here on a wrong count, since the loop below indexes both blocks.
    ASSERT_EQ(read.file.blocks.size(), 2u);
    EXPECT_EQ(read.file.pointSelection, 1);
    for (std::size_t d = 0; d < 2; ++d) {
        EXPECT_EQ(read.file.blocks[d].sensorSerial, file.blocks[d].sensorSerial);
        // Runs over all ten points, so the unused ones must come back as zero too. Six decimals
        // hold these multiples of 0.125 exactly, which allows comparing without a tolerance.
        for (int k = 0; k < kMaxPoints; ++k) {
            EXPECT_EQ(read.file.blocks[d].standard[k], file.blocks[d].standard[k]) << d << k;
            EXPECT_EQ(read.file.blocks[d].upTravel[k], file.blocks[d].upTravel[k]) << d << k;
            EXPECT_EQ(read.file.blocks[d].downTravel[k], file.blocks[d].downTravel[k]) << d << k;
        }
    }
}

} // namespace
