/*
 * Checks what VrSetting reads from its two ini files, which defaults it returns or writes back,
 * and what its setters store. The fixture points the program folder at a temporary one before a
 * test body runs; a VrSetting takes its paths when it is built, so it has to be made after that.
 * One table of getters drives the per-key tests and also the comparison of settings read from
 * files with settings read from bytes in memory. The stored text is checked through the platform
 * profile functions instead of VrSetting, so a setter and getter that share a wrong key are still
 * caught.
 */
#include "global/VrSetting.h"

#include "platform/Profile.h"
#include "platform/ProfileBytes.h"
#include "platform/ProgramFolder.h"

#include "CommaDecimalLocale.h"
#include "TempDir.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

namespace {

// Names the ini file a key lives in; path() turns it into a file name and other() gives the
// opposite one, which lets a test prove that the wrong file was neither read nor changed.
enum class Ini { Setting, Common };

class VrSettingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp also keeps the test body from running, so no test works on a
        // folder that could not be made.
        ASSERT_TRUE(dir.ok());
        // CommonCfg.ini lies in this subfolder, so it has to exist before a test can write a
        // common key.
        ASSERT_TRUE(QDir(dir.path()).mkdir("OEMConf"));
        platform::SetProgramFolder(dir.path());
    }
    // Runs before dir is destroyed, so the process-wide program folder no longer names this test's
    // folder when the next test starts.
    void TearDown() override { platform::SetProgramFolder(QString()); }

    QString path(Ini ini) const
    {
        return ini == Ini::Setting ? dir.file("VrSetting.ini") : dir.file("OEMConf/CommonCfg.ini");
    }
    static Ini other(Ini ini) { return ini == Ini::Setting ? Ini::Common : Ini::Setting; }
    QString read(Ini ini, const QString& section, const QString& key) const
    {
        return platform::GetPrivateProfileString(section, key, "<none>", path(ini));
    }
    void write(Ini ini, const QString& section, const QString& key, const QString& value) const
    {
        // ASSERT_TRUE returns only from this helper: the test is marked as failed, but its body
        // goes on.
        ASSERT_TRUE(platform::WritePrivateProfileString(section, key, value, path(ini)));
    }

    testsupport::TempDir dir;
};

// One row per numeric getter: where its key lives, the default it writes back (empty: none),
// and what it returns for a missing key, an empty value, letters and a probe text.
struct KeyRow {
    const char* getter;
    std::function<double(const VrSetting&)> get;
    Ini ini;
    const char* section;
    const char* key;
    // May differ from what the getter returns: for a missing "init" key IsInitRegbridge returns 0
    // yet writes "1".
    const char* writtenDefault;
    // Kept apart from the result for an empty value because the two can differ: GetOneScanLogMark
    // gives 1 for a missing key and 0 for an empty one.
    double missing;
    double empty;
    double letters;
    // Mostly a number with something that a strict parser would refuse: "7x" must give 7, and " -7
    // 8" must give -7.
    const char* probe;
    double probeResult;
};

// GoogleTest finds this overload by argument lookup and prints the getter's name in failures
// instead of the raw bytes of the row.
void PrintTo(const KeyRow& row, std::ostream* os)
{
    *os << row.getter;
}

// Fills the first two fields of a row from one name, so the label cannot drift from the call. The
// cast brings bool, int and floating-point results to the one type the table compares.
#define GETTER(name) #name, [](const VrSetting& s) { return static_cast<double>(s.name()); }

// The two flag getters with a written default follow different rules. IsBurstPlus goes by the
// number, so "2" gives 1 and letters give 0. IsInitRegbridge goes by whether there is text, so
// even "0" gives 1. Row order also matters to the file and memory comparison, since write-backs
// happen in this order.
const KeyRow kRows[] = {
    {GETTER(GetAirStable), Ini::Setting, "Device", "AirStable", "", 0.00003, 0.00003, 0.0, "1e-4", 0.0001},
    {GETTER(GetOneScanLogMark), Ini::Setting, "File", "OneScanLog", "", 1, 0, 0, "7x", 7},
    {GETTER(GetAllScanLogMark), Ini::Setting, "File", "AllScanLog", "", 1, 0, 0, " -7 8", -7},
    {GETTER(GetPressAutoSave), Ini::Setting, "File", "PressAutoSave", "1", 1, 1, 0, "7x", 7},
    {GETTER(GetTemperatureAutoSave), Ini::Setting, "File", "TemperatureAutoSave", "1", 1, 1, 0, "+7", 7},
    {GETTER(IsInitRegbridge), Ini::Setting, "Regbridge", "init", "1", 0, 0, 1, "0", 1},
    {GETTER(IsBurstPlus), Ini::Setting, "BurstPlus", "status", "0", 0, 0, 0, "2", 1},
    {GETTER(GetTempData), Ini::Setting, "RTC", "WaitSleep", "2", 2, 2, 0, "7x", 7},
    {GETTER(GetWriteSleep), Ini::Setting, "ASIO", "WriteSleep", "0", 0, 0, 0, "7x", 7},
    {GETTER(GetPTTempDebug), Ini::Setting, "PTTemp", "Debug", "", 0, 0, 0, "7x", 7},
    {GETTER(GetScanDeviceTime), Ini::Setting, "ScanTime", "Device", "100", 100, 100, 0, "7x", 7},
    {GETTER(GetScanAllTime), Ini::Setting, "ScanTime", "Group", "100", 100, 100, 0, "7x", 7},
    {GETTER(GetBatchCfgFlag), Ini::Setting, "Batch", "Support", "", 0, 0, 0, "1", 1},
    {GETTER(GetForceUSBMode), Ini::Setting, "ASIO", "ForceUSB", "0", 0, 0, 0, "7x", 7},
    {GETTER(GetBaudRate), Ini::Setting, "ASIO", "BaudRate", "1200", 1200, 1200, 0, "9600x", 9600},
    {GETTER(GetParity), Ini::Setting, "ASIO", "Parity", "1", 1, 1, 0, "2", 2},
    {GETTER(GetStopBits), Ini::Setting, "ASIO", "StopBits", "1", 1, 1, 0, "1.5", 1.5},
    {GETTER(GetCharacterSize), Ini::Setting, "ASIO", "CharacterSize", "8", 8, 8, 0, "7x", 7},
    {GETTER(GetTemp9QFileVer), Ini::Setting, "Temp9Q", "OldDataFile", "0", 0, 0, 0, "7x", 7},
    {GETTER(GetTemp9Q_K1), Ini::Setting, "Temp9Q", "K1", "38000", 38000, 38000, 0, "2.5e3x", 2500},
    {GETTER(GetTemp9Q_K2), Ini::Setting, "Temp9Q", "K2", "0", 0, 0, 0, "-0.25", -0.25},
    {GETTER(Get9Q_CH_K), Ini::Setting, "Temp9QImproved", "CH", "0", 0, 0, 0, "0.5", 0.5},
    {GETTER(Get9Q_CL_K), Ini::Setting, "Temp9QImproved", "CL", "0", 0, 0, 0, "0.5", 0.5},
    {GETTER(Get9Q_CH_L), Ini::Setting, "Temp9QImproved", "CH_L", "0", 0, 0, 0, "0.5", 0.5},
    {GETTER(Get9Q_CL_L), Ini::Setting, "Temp9QImproved", "CL_L", "0", 0, 0, 0, "0.5", 0.5},
    {GETTER(Get9Q_DC_L), Ini::Setting, "Temp9QImproved", "DC_L", "0", 0, 0, 0, "0.5", 0.5},
    {GETTER(Get9Q_CH_H), Ini::Setting, "Temp9QImproved", "CH_H", "0", 0, 0, 0, "0.5", 0.5},
    {GETTER(Get9Q_CL_H), Ini::Setting, "Temp9QImproved", "CL_H", "0", 0, 0, 0, "0.5", 0.5},
    {GETTER(Get9Q_DC_H), Ini::Setting, "Temp9QImproved", "DC_H", "0", 0, 0, 0, "0.5", 0.5},
    {GETTER(GetVR9QImprovedNormalPointCount), Ini::Common, "VR9qImproved", "NorPointCount", "0", 0, 0, 0, "7x", 7},
    {GETTER(GetVR9QImprovedHLPointCount), Ini::Common, "VR9qImproved", "HLPointCount", "0", 0, 0, 0, "7x", 7},
    {GETTER(GetRX4491SensorType), Ini::Common, "Rx4491Sensor", "SensorType", "0", 0, 0, 0, "7x", 7},
    {GETTER(IsParticularRussiaOne), Ini::Common, "Particular", "RussiaOne", "0", 0, 0, 0, "1", 1},
};

#undef GETTER

class VrSettingKeyTest : public VrSettingTest, public ::testing::WithParamInterface<KeyRow> {
protected:
    // An empty writtenDefault marks a getter that must leave the file as it found it.
    bool writesBack() const { return GetParam().writtenDefault[0] != '\0'; }
};

TEST_P(VrSettingKeyTest, MissingKeyGivesDefaultAndWritesBackOnlyWhenItShould)
{
    const KeyRow& row = GetParam();
    write(other(row.ini), row.section, row.key, "7"); // the other file's key must not count
    // The VrSetting is a temporary made after the other file was filled, so a getter that looked
    // there would return something based on 7.
    EXPECT_DOUBLE_EQ(row.get(VrSetting()), row.missing);
    if (writesBack()) {
        EXPECT_EQ(read(row.ini, row.section, row.key), QString(row.writtenDefault));
        // Spelled exactly as the system spells them, for the other readers of the file.
        EXPECT_TRUE(platform::GetPrivateProfileSectionNames(path(row.ini)).contains(row.section));
        EXPECT_TRUE(platform::GetPrivateProfileKeys(row.section, path(row.ini)).contains(row.key));
    } else {
        // The only write so far went to the other file, so a getter without a written default must
        // not even create its own.
        EXPECT_FALSE(QFileInfo::exists(path(row.ini)));
    }
    EXPECT_EQ(read(other(row.ini), row.section, row.key), QString("7"));
}

// Here the returned value and the write-back are judged apart. GetAllScanLogMark returns 0 and
// leaves the key empty, while GetBaudRate returns 1200 and replaces the empty text with "1200".
TEST_P(VrSettingKeyTest, EmptyValueCountsAsMissingOnlyForWriteBack)
{
    const KeyRow& row = GetParam();
    write(row.ini, row.section, row.key, "");
    EXPECT_DOUBLE_EQ(row.get(VrSetting()), row.empty);
    EXPECT_EQ(read(row.ini, row.section, row.key), writesBack() ? QString(row.writtenDefault) : QString(""));
}

TEST_P(VrSettingKeyTest, TextIsScannedAndNeverRewritten)
{
    const KeyRow& row = GetParam();
    // Letters show the result when no number can be scanned, the probe shows where scanning stops.
    const struct {
        const char* text;
        double expected;
    } cases[] = {{"abc", row.letters}, {row.probe, row.probeResult}};
    for (const auto& c : cases) {
        write(row.ini, row.section, row.key, c.text);
        EXPECT_NEAR(row.get(VrSetting()), c.expected, 1e-9) << c.text;
        // Reading a profile value strips the blanks around it, so " -7 8" comes back as "-7 8" and
        // the expected text has to be trimmed too.
        EXPECT_EQ(read(row.ini, row.section, row.key), QString(c.text).trimmed());
    }
}

TEST_P(VrSettingKeyTest, SectionAndKeyMatchWithoutCase)
{
    const KeyRow& row = GetParam();
    // Where a name already has that case, only the other half is put to the test: "ASIO" stays as
    // it is, but "BaudRate" becomes "baudrate".
    write(row.ini, QString(row.section).toUpper(), QString(row.key).toLower(), row.probe);
    EXPECT_NEAR(row.get(VrSetting()), row.probeResult, 1e-9);
}

// The getter name becomes the test's suffix, so it has to be unique in the table and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(AllKeys, VrSettingKeyTest, ::testing::ValuesIn(kRows),
                         [](const auto& info) { return std::string(info.param.getter); });

// Pairs a setter with the getter that must read its value back. The std::function fields take
// member pointers directly, with the object as first argument.
struct SetterRow {
    const char* setter;
    std::function<void(const VrSetting&, int)> set;
    std::function<int(const VrSetting&)> get;
    Ini ini;
    const char* section;
    const char* key;
};

TEST_F(VrSettingTest, SettersWriteDecimalToTheirGettersKey)
{
    const SetterRow rows[] = {
        {"SetOneScanLogMart", &VrSetting::SetOneScanLogMart, &VrSetting::GetOneScanLogMark, Ini::Setting, "File", "OneScanLog"},
        {"SetAllScanLogMark", &VrSetting::SetAllScanLogMark, &VrSetting::GetAllScanLogMark, Ini::Setting, "File", "AllScanLog"},
        {"SetPressAutoSave", &VrSetting::SetPressAutoSave, &VrSetting::GetPressAutoSave, Ini::Setting, "File", "PressAutoSave"},
        {"SetTemperatureAutoSave", &VrSetting::SetTemperatureAutoSave, &VrSetting::GetTemperatureAutoSave, Ini::Setting, "File", "TemperatureAutoSave"},
        {"SetVR9QImprovedNormalPointCount", &VrSetting::SetVR9QImprovedNormalPointCount,
         &VrSetting::GetVR9QImprovedNormalPointCount, Ini::Common, "VR9qImproved", "NorPointCount"},
        {"SetVR9QImprovedHLPointCount", &VrSetting::SetVR9QImprovedHLPointCount,
         &VrSetting::GetVR9QImprovedHLPointCount, Ini::Common, "VR9qImproved", "HLPointCount"},
    };
    for (const SetterRow& row : rows) {
        const VrSetting setting;
        // Covers a sign, a zero that must not be taken for a missing value, and the largest int,
        // which must pass through without being changed.
        for (int value : {-5, 0, 2147483647}) {
            row.set(setting, value);
            EXPECT_EQ(read(row.ini, row.section, row.key), QString::number(value)) << row.setter;
            EXPECT_EQ(row.get(setting), value) << row.setter;
        }
        // The setter must not have touched the same key in the other file.
        EXPECT_EQ(read(other(row.ini), row.section, row.key), QString("<none>")) << row.setter;
    }
}

// Follows one file through several states, so the order of the steps matters: each block starts
// from what the block before it left or removed.
TEST_F(VrSettingTest, SerialPortReadWritesBothKeysBack)
{
    const VrSetting setting;
    EXPECT_EQ(setting.GetSerialPortName(), QString("COM1"));
    // Asking for the name alone gives the default but stores nothing, so the file is first created
    // by the GetSerialPort call below.
    EXPECT_FALSE(QFileInfo::exists(path(Ini::Setting)));

    EXPECT_EQ(setting.GetSerialPort(), QString("COM1"));
    EXPECT_EQ(read(Ini::Setting, "Device", "SerialPort"), QString("COM1"));
    EXPECT_EQ(read(Ini::Setting, "Device", "SerialPortName"), QString("COM1"));

    // Starts again with no keys, so that only the port is present and the name's write-back can be
    // seen on its own.
    QFile::remove(path(Ini::Setting));
    write(Ini::Setting, "Device", "SerialPort", "/dev/ttyUSB0");
    EXPECT_EQ(setting.GetSerialPort(), QString("/dev/ttyUSB0"));
    // The name is filled in even though the port was found, and it gets the default name, not the
    // port that was read.
    EXPECT_EQ(read(Ini::Setting, "Device", "SerialPortName"), QString("COM1"));

    // The default stands in only for a missing key: an empty one stays empty.
    write(Ini::Setting, "Device", "SerialPort", "");
    EXPECT_EQ(setting.GetSerialPort(), QString(""));
    EXPECT_EQ(read(Ini::Setting, "Device", "SerialPort"), QString(""));

    // The device path and the display name go to separate keys, and each getter must return its
    // own.
    setting.SetSerialPort("/dev/ttyACM1", "USB modem");
    EXPECT_EQ(setting.GetSerialPort(), QString("/dev/ttyACM1"));
    EXPECT_EQ(setting.GetSerialPortName(), QString("USB modem"));
}

// The written form has six digits after the point, so both sample values, with at most five
// significant digits, come back exactly: -1234.5 is stored as -1.234500e+03.
TEST_F(VrSettingTest, AirStableIsWrittenInExponentFormAndBlankReadsAsDefault)
{
    const VrSetting setting;
    setting.SetAirStable(3e-05);
    EXPECT_EQ(read(Ini::Setting, "Device", "AirStable"), QString("3.000000e-05"));
    EXPECT_DOUBLE_EQ(setting.GetAirStable(), 3e-05);
    setting.SetAirStable(-1234.5);
    EXPECT_EQ(read(Ini::Setting, "Device", "AirStable"), QString("-1.234500e+03"));
    EXPECT_DOUBLE_EQ(setting.GetAirStable(), -1234.5);
}

TEST_F(VrSettingTest, RealsAreReadWithAFullStopUnderACommaDecimalLocale)
{
    // Has to live to the end of the test, since the reads below must run while the comma locale is
    // in force.
    testsupport::CommaDecimalLocale comma;
    SKIP_WITHOUT_COMMA_LOCALE(comma);
    const VrSetting setting;
    write(Ini::Setting, "Device", "AirStable", "-1.234500e+03");
    EXPECT_DOUBLE_EQ(setting.GetAirStable(), -1234.5);
    // A parser that follows the locale would stop at the full stop and give 0 here, and -1 for the
    // value above.
    write(Ini::Setting, "Temp9Q", "K1", "0.75");
    EXPECT_FLOAT_EQ(setting.GetTemp9Q_K1(), 0.75f);
}

TEST_F(VrSettingTest, ValuesAreCutTo255Characters)
{
    const VrSetting setting;
    const QString longName = QString(300, 'n');
    write(Ini::Setting, "Device", "SerialPortName", longName);
    EXPECT_EQ(setting.GetSerialPortName(), longName.left(255));

    // The digit after the cut is never seen, and the value (not empty) is not rewritten.
    const QString zerosThenSeven = QString(255, '0') + "7";
    write(Ini::Setting, "ASIO", "BaudRate", zerosThenSeven);
    EXPECT_EQ(setting.GetBaudRate(), 0);
    EXPECT_EQ(read(Ini::Setting, "ASIO", "BaudRate"), zerosThenSeven);

    // "1." and 253 zeros fill the 255 characters exactly, so the "1e5" is lost. Read in full, the
    // text would give about 100000.
    write(Ini::Setting, "Temp9Q", "K1", QString("1.") + QString(253, '0') + "1e5");
    EXPECT_FLOAT_EQ(setting.GetTemp9Q_K1(), 1.0f);

    // A cut inside blanks drops them: the port written back reads the same the next time.
    write(Ini::Setting, "Device", "SerialPort", QString(250, 'x') + QString(10, '\t') + "yy");
    // The cut leaves 250 letters and 5 of the 10 tabs. The second read shows that a write-back by
    // the first one did not change the value.
    EXPECT_EQ(setting.GetSerialPort(), QString(250, 'x'));
    EXPECT_EQ(setting.GetSerialPort(), QString(250, 'x'));
}

TEST_F(VrSettingTest, OutOfRangeNumbersSaturate)
{
    const VrSetting setting;
    write(Ini::Setting, "ASIO", "BaudRate", "99999999999999999999");
    EXPECT_EQ(setting.GetBaudRate(), 2147483647);
    write(Ini::Setting, "ASIO", "BaudRate", "-99999999999");
    // Written as a subtraction because 2147483648 does not fit an int, so the lowest int cannot be
    // spelled as one negated literal.
    EXPECT_EQ(setting.GetBaudRate(), -2147483647 - 1);
    write(Ini::Setting, "Temp9Q", "K1", "1e300");
    // 1e300 fits a double but is far above the float limit of about 3.4e38, so the narrowed result
    // is infinite.
    EXPECT_TRUE(std::isinf(setting.GetTemp9Q_K1()));
}

// The point count normally writes "0" back. With the folder gone that write cannot succeed, and
// the getter must still return its default without creating the folder.
TEST_F(VrSettingTest, MissingOemFolderGivesDefaultsWithoutFiles)
{
    ASSERT_TRUE(QDir(dir.file("OEMConf")).removeRecursively());
    const VrSetting setting;
    EXPECT_EQ(setting.GetVR9QImprovedHLPointCount(), 0);
    EXPECT_FALSE(setting.IsParticularRussiaOne());
    EXPECT_FALSE(QFileInfo::exists(dir.file("OEMConf")));
}

TEST_F(VrSettingTest, PathsLieInTheProgramFolder)
{
    const VrSetting setting;
    const QString folder = dir.path() + "/";
    EXPECT_EQ(setting.GetModuleFullPath(), folder);

    // The returned path ends in a slash, so callers can append a file name directly.
    EXPECT_EQ(setting.CreateLogDir(), folder + "Log/");
    EXPECT_TRUE(QFileInfo(folder + "Log").isDir());
    EXPECT_EQ(setting.CreateLogDir(), folder + "Log/"); // an existing folder is no failure

    // Copies keep the paths they were built with, even when the program folder moves.
    const VrSetting copy = setting;
    // OEMConf serves as a second folder that already exists; a VrSetting built after this call
    // must use it, while the copy does not.
    platform::SetProgramFolder(dir.file("OEMConf"));
    EXPECT_EQ(copy.GetModuleFullPath(), folder);
    EXPECT_EQ(VrSetting().GetModuleFullPath(), dir.file("OEMConf") + "/");
}

// One starting state for both ini files, as raw bytes so that line ends and unfinished last lines
// are kept exactly.
struct FilePair {
    const char* name;
    QByteArray setting;
    QByteArray common;
};

void PrintTo(const FilePair& files, std::ostream* os)
{
    *os << files.name;
}

class VrSettingRouteTest : public VrSettingTest, public ::testing::WithParamInterface<FilePair> {
protected:
    void writeFile(Ini ini, const QByteArray& bytes) const
    {
        // Writes without the profile functions and without text mode, so nothing rewrites the line
        // ends or tidies the content.
        QFile f(path(ini));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write(bytes), bytes.size());
    }
    QByteArray readFile(Ini ini) const
    {
        QFile f(path(ini));
        // A file that cannot be opened counts as empty, so a missing file and a zero-length one
        // compare equal.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Every getter in table order (each may write its default back), then the serial port.
    static QStringList values(const VrSetting& setting)
    {
        QStringList out;
        // Seventeen significant digits tell any two doubles apart. Comparing as text also lets a
        // NaN from "K1=nan" match the other side, which it would never do as a number.
        for (const KeyRow& row : kRows)
            out << QString::number(row.get(setting), 'g', 17);
        // GetSerialPort goes first because it can write a default name back, which
        // GetSerialPortName then reads.
        out << setting.GetSerialPort() << setting.GetSerialPortName();
        return out;
    }
};

// Settings read from the files and from the same bytes in memory give the same values and leave
// the same documents behind.
TEST_P(VrSettingRouteTest, FilesAndBytesAgree)
{
    const FilePair& files = GetParam();
    writeFile(Ini::Setting, files.setting);
    writeFile(Ini::Common, files.common);
    // The test keeps its own shared pointers, so the bytes outlive the temporary VrSetting and can
    // be inspected after its write-backs.
    const auto settingBytes = std::make_shared<platform::ProfileBytes>(files.setting);
    const auto commonBytes = std::make_shared<platform::ProfileBytes>(files.common);

    // The two sides work on separate stores, so it does not matter which one the compiler
    // evaluates first.
    EXPECT_EQ(values(VrSetting()), values(VrSetting(settingBytes, commonBytes)));
    // Compared only after all getters have run, so the place, spelling and line ends of the
    // written defaults must match as well.
    EXPECT_EQ(readFile(Ini::Setting), settingBytes->Bytes());
    EXPECT_EQ(readFile(Ini::Common), commonBytes->Bytes());
}

// The empty pair makes each write-back happen, the written pair mixes stored and missing keys with
// CRLF line ends. The odd pair has bare LF, section names in another case, numbers out of range, a
// 300-character port and a last line without a line break.
INSTANTIATE_TEST_SUITE_P(
    Files, VrSettingRouteTest,
    ::testing::Values(
        FilePair{"empty", QByteArray(), QByteArray()},
        FilePair{"written", "[Device]\r\nSerialPort=COM3\r\nAirStable=2.5e-5\r\n[ASIO]\r\nBaudRate=9600\r\n",
                 "[VR9qImproved]\r\nNorPointCount=5\r\n[Particular]\r\nRussiaOne=1\r\n"},
        FilePair{"oddValues",
                 "[asio]\nStopBits=1e999\nParity=-99999999999\nCharacterSize=  7 bits\n[temp9q]\nK1=nan\nK2=\n"
                 "[Device]\nSerialPort=" + QByteArray(300, 'x') + "\n",
                 "[Rx4491Sensor]\nSensorType=0x11\n[VR9qImproved]\nHLPointCount=+3"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
