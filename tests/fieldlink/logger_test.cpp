/*
 * Writes log lines into a temporary folder and reads the files back to check name, level, prefixes
 * and length. SetUp fixes the path, level and flags, and Configure then replaces the last two, so
 * it has to come second. Write compares the level with the threshold for the file, while the
 * console takes every line.
 */
#include "base/logger/Logger.h"

#include "platform/ProgramFolder.h"

#include "TempDir.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>

namespace {

// A file that can't be opened gives an empty list, so callers assert the line count before they
// index.
QStringList fileLines(const std::string& path)
{
    QFile f(QString::fromStdString(path));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts);
}

class LoggerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.ok());
        // The logger doesn't create this folder, and without it no file would appear.
        ASSERT_TRUE(QDir(dir.path()).mkpath("Log"));
    }
    testsupport::TempDir dir;
    CLog log;
};

TEST_F(LoggerTest, StartsWithTimeAndConsoleAndNoFile)
{
    EXPECT_EQ(log.Level(), 0u);
    EXPECT_EQ(log.Flags(), 0x11u);
    EXPECT_TRUE(log.Path().empty());
}

TEST_F(LoggerTest, SetUpNamesTheDailyFileAndWritesOnlyLinesAboveLevelFive)
{
    // The date is padded to 20260307; the time of day is not part of the name.
    log.SetUp("HartCommucation", dir.path(), 2026, 3, 7, 9, 5, 1);
    EXPECT_EQ(QString::fromStdString(log.Path()), dir.path() + "/Log/HartCommucation20260307.log");
    EXPECT_EQ(log.Level(), 5u);
    // Compared with the starting 0x11, bit 0x01 stays, 0x10 goes and 0x08 is added.
    EXPECT_EQ(log.Flags(), 0x09u);
    log.Write(5, "%d HartSendCmd start !!!", 12);
    EXPECT_FALSE(QFile::exists(QString::fromStdString(log.Path()))); // the banner is level 5 too
    log.Write(6, "value %s=%d", "x", 42);
    const QStringList lines = fileLines(log.Path());
    ASSERT_EQ(lines.size(), 1);
    EXPECT_TRUE(QRegularExpression("^\\d\\d:\\d\\d:\\d\\d:\\d\\d\\d value x=42$").match(lines[0]).hasMatch()) << lines[0].toStdString();
}

TEST_F(LoggerTest, SetUpUsesTheProgramFolder)
{
    platform::SetProgramFolder(dir.path());
    log.SetUp("kwpt_");
    // The folder is shared by the whole process, so it is put back at once; SetUp has already
    // fixed the path.
    platform::SetProgramFolder(QString());
    EXPECT_TRUE(QString::fromStdString(log.Path()).startsWith(dir.path() + "/Log/kwpt_"));
    EXPECT_TRUE(QString::fromStdString(log.Path()).endsWith(".log"));
}

TEST_F(LoggerTest, PrefixesFollowTheFlags)
{
    log.SetUp("P", dir.path(), 2026, 1, 2, 0, 0, 0);
    log.Configure(5, CLog::LevelPrefix | CLog::SourcePrefix | CLog::ToFile);
    log.Write(7, "msg");
    const QStringList lines = fileLines(log.Path());
    ASSERT_EQ(lines.size(), 1);
    // The place named is in Logger.cpp, not in this test.
    EXPECT_TRUE(QRegularExpression("^LogLevel:7 .*Logger\\.cpp\\(\\d+\\) msg$").match(lines[0]).hasMatch()) << lines[0].toStdString();
}

TEST_F(LoggerTest, ConsolePrintsEveryLevel)
{
    log.Configure(5, CLog::ToConsole);
    ::testing::internal::CaptureStdout();
    log.Write(1, "low %d", 1);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "low 1\n");
}

TEST_F(LoggerTest, ALongMessageIsCutToTheLine)
{
    log.SetUp("P", dir.path(), 2026, 1, 2, 0, 0, 0);
    const std::string huge(10000, 'a');
    log.Write(6, "%s", huge.c_str());
    const QStringList lines = fileLines(log.Path());
    ASSERT_EQ(lines.size(), 1);
    // The limit includes the time prefix; fileLines has removed the line break.
    EXPECT_EQ(lines[0].size(), static_cast<qsizetype>(CLog::kLineSize - 1));
}

TEST_F(LoggerTest, AMissingFolderIsSkippedSilently)
{
    log.SetUp("P", dir.path() + "/nowhere", 2026, 1, 2, 0, 0, 0);
    log.Write(6, "lost");
    EXPECT_FALSE(QFile::exists(QString::fromStdString(log.Path())));
}

} // namespace
