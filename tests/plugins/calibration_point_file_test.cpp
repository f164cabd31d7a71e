// Calibration point files as bytes: the written text, a round trip of three devices, files
// without the check-state line, CR LF and LF line ends, the point lines that parse and those that
// refuse the file, the damaged files that are refused as a whole; then the loading of the bytes from a path (regular files
// only, never waiting) and the matching of the blocks to the sensors on the loop.

#include "CalibrationPointFile.h"

#include "HangGuard.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <QFile>

#include <algorithm>
#include <cstdint>
#include <limits>

#include <sys/stat.h>

namespace {

using namespace calibratepress;

PointFile ThreeDevices()
{
    PointFile file;
    file.pointSelection = 3;
    file.noReturn = 1;
    for (int d = 0; d < 3; ++d) {
        PointFileBlock block;
        block.address = 5 + d;
        block.sensorSerial = 0x00A005u + static_cast<unsigned>(d);
        for (int k = 0; k < kMaxPoints; ++k) {
            block.standard[k] = k < 5 ? 25.0f * static_cast<float>(k) - 25.0f : 0.0f;
            block.upTravel[k] = k < 5 ? block.standard[k] + 0.125f * static_cast<float>(d + 1) : 0.0f;
            block.downTravel[k] = k < 5 ? block.standard[k] - 0.0625f : 0.0f;
        }
        file.blocks.push_back(block);
    }
    return file;
}

QByteArray WithoutCarriageReturns(QByteArray bytes)
{
    return bytes.replace("\r\n", "\n");
}

void ExpectSame(const PointFile& got, const PointFile& want)
{
    EXPECT_EQ(got.pointSelection, want.pointSelection);
    ASSERT_EQ(got.blocks.size(), want.blocks.size());
    for (std::size_t d = 0; d < want.blocks.size(); ++d) {
        EXPECT_EQ(got.blocks[d].address, want.blocks[d].address);
        EXPECT_EQ(got.blocks[d].sensorSerial, want.blocks[d].sensorSerial);
        for (int k = 0; k < kMaxPoints; ++k) {
            EXPECT_EQ(got.blocks[d].standard[k], want.blocks[d].standard[k]) << d << ' ' << k;
            EXPECT_EQ(got.blocks[d].upTravel[k], want.blocks[d].upTravel[k]) << d << ' ' << k;
            EXPECT_EQ(got.blocks[d].downTravel[k], want.blocks[d].downTravel[k]) << d << ' ' << k;
        }
    }
}

TEST(CalibrationPointFile, WritesTheTextLineByLine)
{
    const QByteArray bytes = WritePointFile(ThreeDevices(), true);
    const QList<QByteArray> lines = bytes.split('\n');
    ASSERT_EQ(lines.size(), 1 + 3 * 12 + 1 + 1); // header, blocks, trailer, nothing after the last LF
    EXPECT_EQ(lines[0], "3, 3\r");
    EXPECT_EQ(lines[1], "5 00A005\r");
    EXPECT_EQ(lines[2], "-25.000000, -25.000000, -24.875000, -25.062500\r");
    EXPECT_EQ(lines[11], "0.000000, 0.000000, 0.000000, 0.000000\r") << "all ten lines, whatever the count";
    EXPECT_EQ(lines[12], "\r");
    EXPECT_EQ(lines[13], "6 00A006\r");
    EXPECT_EQ(lines[37], "1\r");
    EXPECT_TRUE(lines[38].isEmpty());

    PointFile none;
    none.pointSelection = 2;
    EXPECT_EQ(WritePointFile(none, true), "0, 2\r\n0\r\n");
    EXPECT_EQ(WritePointFile(none, false), "0, 2\r\n");
    PointFile wide;
    wide.blocks.resize(1);
    wide.blocks[0].sensorSerial = 0x12345678u;
    EXPECT_TRUE(WritePointFile(wide, false).contains("0 12345678\r\n")) << "at least six digits";
}

// Every number is written as the C library prints it with the file's formats, in the C locale:
// signs, zeros, rounding, the largest and smallest floats, values that are no number, and serial
// numbers from none to all 64 bits.
TEST(CalibrationPointFile, NumbersAreWrittenAsTheFormatsPrintThem)
{
    const float values[] = {0.0f, -0.0f, 1.0f, -1.5f, 0.1f, 1e-7f, -1e-7f, 5e-7f, 4.9999995e-7f, 123.456789f,
                            -99999.5f, 16777217.0f, 3.4028235e38f, -3.4028235e38f, 1.17549435e-38f, 1e-45f,
                            std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(),
                            std::numeric_limits<float>::quiet_NaN(), -std::numeric_limits<float>::quiet_NaN()};
    const std::uint64_t serials[] = {0u, 0xAu, 0xABCDEFu, 0x1000000u, 0xFFFFFFFFFFFFFFFFu};
    const int counts[] = {0, 7, -3, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()};
    for (const float value : values)
        for (const std::uint64_t serial : serials)
            for (const int count : counts) {
                PointFile file;
                file.pointSelection = count;
                file.noReturn = count;
                PointFileBlock block;
                block.address = count;
                block.sensorSerial = serial;
                std::fill(std::begin(block.standard), std::end(block.standard), value);
                std::fill(std::begin(block.upTravel), std::end(block.upTravel), -value);
                std::fill(std::begin(block.downTravel), std::end(block.downTravel), value / 3);
                file.blocks.assign(1, block);

                const double v = value;
                const QString line = QString::asprintf("%f, %f, %f, %f\r\n", v, v, -v, double(value / 3));
                QString expected = QString::asprintf("1, %d\r\n%d %06llX\r\n", count, count,
                                                     static_cast<unsigned long long>(serial));
                for (int k = 0; k < kMaxPoints; ++k)
                    expected += line;
                expected += QString::asprintf("\r\n%d\r\n", count);
                EXPECT_EQ(WritePointFile(file, true).toStdString(), expected.toLatin1().toStdString()) << value << ' ' << serial << ' ' << count;
            }
}

TEST(CalibrationPointFile, RoundTripsWithEitherLineEnd)
{
    const PointFile written = ThreeDevices();
    for (const QByteArray& bytes : {WritePointFile(written, true), WithoutCarriageReturns(WritePointFile(written, true))}) {
        const PointFileRead read = ReadPointFile(bytes, true);
        ASSERT_EQ(read.error, PointFileError::None);
        ExpectSame(read.file, written);
        EXPECT_EQ(read.file.noReturn, 1);
    }
    // The earlier build's reader does not look at the trailer; its own files have none.
    EXPECT_FALSE(ReadPointFile(WritePointFile(written, true), false).file.noReturn.has_value());
    const PointFileRead noTrailer = ReadPointFile(WritePointFile(written, false), true);
    ASSERT_EQ(noTrailer.error, PointFileError::None);
    ExpectSame(noTrailer.file, written);
    EXPECT_FALSE(noTrailer.file.noReturn.has_value()) << "the check box stays as it was";
    // A file that ends without its last line end reads the same.
    QByteArray cut = WritePointFile(written, true);
    cut.chop(2);
    EXPECT_EQ(ReadPointFile(cut, true).file.noReturn, 1);
}

TEST(CalibrationPointFile, PointLinesAreReadAsScanfReadsThem)
{
    QByteArray bytes = "1, 0\n"
                       "7 1234567\n"  // more than six digits: the first six count
                       "0, 0, 1.5, 2.5\n"
                       "20,20,21,22\n"       // blanks after the comma are optional
                       "+40, 40, 41, -42\n"
                       "1e2, 1e2, 1e2, 1e2 and more\n" // what follows the fourth number is not read
                       "0, 0, 0, 0\n0, 0, 0, 0\n0, 0, 0, 0\n0, 0, 0, 0\n0, 0, 0, 0\n0, 0, 0, 0\n"
                       "\n";
    const PointFileRead read = ReadPointFile(bytes, true);
    ASSERT_EQ(read.error, PointFileError::None);
    ASSERT_EQ(read.file.blocks.size(), 1u);
    const PointFileBlock& b = read.file.blocks[0];
    EXPECT_EQ(b.address, 7);
    EXPECT_EQ(b.sensorSerial, 0x123456u);
    const float standard[] = {0, 20, 40, 100, 0, 0, 0, 0, 0, 0};
    const float up[] = {1.5f, 21, 41, 100, 0, 0, 0, 0, 0, 0};
    const float down[] = {2.5f, 22, -42, 100, 0, 0, 0, 0, 0, 0};
    for (int k = 0; k < kMaxPoints; ++k) {
        EXPECT_EQ(b.standard[k], standard[k]) << k;
        EXPECT_EQ(b.upTravel[k], up[k]) << k;
        EXPECT_EQ(b.downTravel[k], down[k]) << k;
    }
    EXPECT_FALSE(read.file.noReturn.has_value()) << "an empty last line is no check state";
}

TEST(CalibrationPointFile, APointLineThatDoesNotParseRefusesTheFile)
{
    // Such a line once kept the values of the line before: readings nobody took were downloaded.
    const QByteArray good = WritePointFile(ThreeDevices(), true);
    const QByteArray secondPoint = "25.000000, 25.000000, 25.250000, 24.937500"; // device 2, point 3
    ASSERT_TRUE(good.contains(secondPoint));
    for (const char* line : {"garbage", "nan, 0, 3, 4", "inf, 0, 0, 0", "10.0, 10.0, x, 12", "30 , 30, 31, 32",
                             "1, 2, 3", ""}) {
        QByteArray damaged = good;
        damaged.replace(damaged.indexOf(secondPoint), secondPoint.size(), line);
        const PointFileRead read = ReadPointFile(damaged, true);
        EXPECT_EQ(read.error, PointFileError::PointLine) << line;
        EXPECT_EQ(read.line, 1 + 12 + 1 + 3) << line; // the second block's third point
    }
}

TEST(CalibrationPointFile, DamagedFilesAreRefusedWhole)
{
    const QByteArray good = WritePointFile(ThreeDevices(), true);
    QByteArray huge = good;
    huge.replace(0, 1, "2147483647");
    QByteArray overflowing = good;
    overflowing.replace(0, 1, "99999999999999999999");
    QByteArray sixtyFive = good;
    sixtyFive.replace(0, 1, "65");
    QByteArray negative = good;
    negative.replace(0, 1, "-1");
    QByteArray selection9 = good;
    selection9.replace(3, 1, "9");
    QByteArray selectionNegative = good;
    selectionNegative.replace(3, 1, "-1");
    struct Case {
        const char* what;
        QByteArray bytes;
        PointFileError error;
    };
    const Case cases[] = {
        {"empty", "", PointFileError::NotPointFile},
        {"no header", "hello\n", PointFileError::NotPointFile},
        {"header of one number", "3\n", PointFileError::NotPointFile},
        {"huge count", huge, PointFileError::DeviceCount},
        {"count beyond int", overflowing, PointFileError::NotPointFile},
        {"65 devices", sixtyFive, PointFileError::DeviceCount},
        {"negative count", negative, PointFileError::DeviceCount},
        {"selection 9", selection9, PointFileError::PointSelection},
        {"selection -1", selectionNegative, PointFileError::PointSelection},
        {"short by a block", good.left(good.indexOf("7 00A007")), PointFileError::Truncated},
        {"short inside a block", good.left(good.indexOf("6 00A006") + 40), PointFileError::Truncated},
        {"larger than any point file", QByteArray("0, 0\n") + QByteArray(kMaxPointFileBytes, '\n'),
         PointFileError::NotPointFile},
        // A block that cannot say whose readings it holds would give them to a device at random.
        {"device line without a number", QByteArray(good).replace("6 00A006", "x 00A006"), PointFileError::DeviceLine},
        {"device line without a serial", QByteArray(good).replace("6 00A006", "6 ZZ"), PointFileError::DeviceLine},
        {"64 blocks of blank lines", QByteArray("64, 0\n") + QByteArray(64 * 12, '\n'), PointFileError::DeviceLine},
        {"two blocks of one sensor", QByteArray(good).replace("7 00A007", "7 00A005"), PointFileError::SameSensor},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ReadPointFile(c.bytes, true).error, c.error) << c.what;
    const PointFileRead twice = ReadPointFile(QByteArray(good).replace("7 00A007", "7 00a005"), true);
    EXPECT_EQ(twice.sensorSerial, 0x00A005u) << "hex digits in either case";
    EXPECT_EQ(twice.line, 1 + 2 * 12 + 1) << "the third block's device line";
    EXPECT_EQ(ReadPointFile(QByteArray(good).replace("6 00A006", "6 "), true).line, 1 + 12 + 1);

    // 64 devices and selection 8 are the largest a file may hold.
    PointFile most;
    most.pointSelection = 8;
    most.blocks.resize(kMaxFileDevices);
    for (std::size_t d = 0; d < most.blocks.size(); ++d)
        most.blocks[d].sensorSerial = 0x100 + d;
    const PointFileRead read = ReadPointFile(WritePointFile(most, true), true);
    EXPECT_EQ(read.error, PointFileError::None);
    EXPECT_EQ(read.file.blocks.size(), 64u);
    EXPECT_EQ(read.file.pointSelection, 8);
}

TEST(CalibrationPointFile, FileFunctionsMoveTheBytes)
{
    testsupport::TempDir dir;
    const QString path = dir.path() + "/points.pcd";
    const QByteArray bytes = WritePointFile(ThreeDevices(), true);
    ASSERT_TRUE(SavePointFile(path, bytes));
    EXPECT_EQ(LoadPointFile(path).status, PointFileOpen::Opened);
    EXPECT_EQ(LoadPointFile(path).bytes, bytes);
    ASSERT_TRUE(SavePointFile(path, "0, 0\r\n")) << "replaced whole";
    EXPECT_EQ(LoadPointFile(path).bytes, QByteArray("0, 0\r\n"));
    EXPECT_FALSE(SavePointFile(QString(), bytes));
    EXPECT_FALSE(SavePointFile(dir.path() + "/missing/points.pcd", bytes));
    EXPECT_EQ(LoadPointFile(dir.path() + "/none.pcd").status, PointFileOpen::CannotOpen);
}

TEST(CalibrationPointFile, OnlyRegularFilesAreLoadedAndNothingWaits)
{
    testsupport::TempDir dir;
    const QString fifo = dir.path() + "/x.pcd";
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    {
        // A pipe without a writer held an ordinary open for ever.
        testsupport::HangGuard guard("loading a pipe named x.pcd", std::chrono::seconds(20));
        const PointFileLoad pipe = LoadPointFile(fifo);
        EXPECT_EQ(pipe.status, PointFileOpen::NotAFile);
        EXPECT_TRUE(pipe.bytes.isEmpty());
    }
    EXPECT_EQ(LoadPointFile(dir.path()).status, PointFileOpen::NotAFile) << "a folder";
    EXPECT_EQ(LoadPointFile("/dev/null").status, PointFileOpen::NotAFile) << "a device";
    EXPECT_EQ(LoadPointFile(QString()).status, PointFileOpen::CannotOpen);
}

TEST(CalibrationPointFile, BlocksGoToTheirSensorsAndTheLoopFillsTheRest)
{
    const PointFile file = ThreeDevices(); // sensors 00A005, 00A006, 00A007
    const std::vector<LoopSensor> loop = {
        {0, 0x00A007u, true},  // the third block's sensor, now at address 0
        {3, 0u, false},        // an offline cell without a sensor
        {4, 0x00A005u, false}, // the first block's sensor, off line: still its device
        {9, 0x0B0B0Bu, true},  // a device the file lacks
        {12, 0x00A007u, true}, // a second cell of the same sensor: the first one has it
    };
    const std::vector<MatchedRecord> records = MatchPointFile(file, loop);
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0].sensor, 2u);
    EXPECT_EQ(records[0].block, 0u);
    EXPECT_EQ(records[1].sensor, 0u) << "00A006 is not on the loop: its block is left out";
    EXPECT_EQ(records[1].block, 2u);
    EXPECT_EQ(records[2].sensor, 3u) << "three online devices, two matched: the one the file lacks joins";
    EXPECT_FALSE(records[2].block.has_value());

    // Matched blocks as many as online devices: nobody joins.
    const std::vector<LoopSensor> matched = {{0, 0x00A005u, true}, {1, 0x00A006u, true}, {2, 0x0C0C0Cu, false}};
    EXPECT_EQ(MatchPointFile(file, matched).size(), 2u);
    // A serial beyond 32 bits names no cell, and 0, the id of a cell without a device, none either.
    for (const std::uint64_t serial : {std::uint64_t{0x100000000u}, std::uint64_t{0}}) {
        PointFile odd;
        odd.blocks.resize(1);
        odd.blocks[0].sensorSerial = serial;
        EXPECT_TRUE(MatchPointFile(odd, {{0, 0u, false}, {1, 0u, false}}).empty()) << serial;
    }
}

} // namespace
