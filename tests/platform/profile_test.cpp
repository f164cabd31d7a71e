/*
 * Runs the profile functions against real files in a temporary folder and compares the returned
 * text, or the whole file byte for byte, with what is expected. Many tests start from one shared
 * sample and build the expected file by replacing or appending just the lines an edit may touch,
 * so a stray change elsewhere fails too. The last test lets several threads write into one file
 * and then looks for every key.
 */
#include "platform/Profile.h"

#include "TempDir.h"

#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {

// A file that cannot be opened gives the same empty array as an empty one, so only a comparison
// with non-empty bytes proves that the file is there.
QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeAll(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    // ASSERT_TRUE leaves only this helper, which must therefore return void; the calling test goes
    // on with the failure recorded.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

class ProfileTest : public ::testing::Test {
protected:
    testsupport::TempDir dir;
    // Must stay below dir, whose file() it calls while the members are initialised in order.
    QString ini = dir.file("test.ini");
};

// Tests edit copies of this text with replace(), which does nothing when its search text is
// absent, so a line changed here must be changed there as well. The CRLF ends show whether a write
// takes over the file's own line ending.
const QByteArray kSample = "; settings of the tool\r\n"
                           "[Device]\r\n"
                           "SerialPort = COM3 \r\n"
                           "Empty=\r\n"
                           "   ; indented comment\r\n"
                           "Twice=first\r\n"
                           "twice=second\r\n"
                           "\r\n"
                           "; about ASIO\r\n"
                           "[ ASIO ]\r\n"
                           "BaudRate=1200\r\n"
                           "Neg=-42x\r\n"
                           "Text=abc\r\n"
                           "Big=99999999999\r\n"
                           "Blank=   \r\n"
                           "[device]\r\n"
                           "Later=hidden\r\n";

// A null expected keeps an absent key apart from "", which stands for a key that is present with
// an empty value.
struct ReadCase {
    const char* name;
    const char* section;
    const char* key;
    const char* expected; // nullptr: the default comes back
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ReadCase.
void PrintTo(const ReadCase& c, std::ostream* os)
{
    *os << c.name;
}

// WithParamInterface adds only GetParam(); TestWithParam would bring in a second ::testing::Test
// base beside the one from ProfileTest.
class ProfileReadTest : public ProfileTest, public ::testing::WithParamInterface<ReadCase> {};

TEST_P(ProfileReadTest, ReadsValueOrDefault)
{
    writeAll(ini, kSample);
    const ReadCase& c = GetParam();
    const QString got = platform::GetPrivateProfileString(c.section, c.key, "DEF", ini);
    EXPECT_EQ(got, c.expected ? QString(c.expected) : QString("DEF"));
}

INSTANTIATE_TEST_SUITE_P(
    Table, ProfileReadTest,
    ::testing::Values(ReadCase{"exact", "Device", "SerialPort", "COM3"},
                      ReadCase{"caseInsensitive", "dEVICE", "serialport", "COM3"},
                      ReadCase{"sectionWithBlanks", "asio", "BAUDRATE", "1200"},
                      ReadCase{"emptyValueIsNotDefault", "Device", "Empty", ""},
                      ReadCase{"blankValueIsEmpty", "ASIO", "Blank", ""},
                      ReadCase{"firstDuplicateKeyWins", "Device", "TWICE", "first"},
                      ReadCase{"firstDuplicateSectionWins", "Device", "Later", nullptr},
                      ReadCase{"missingKey", "Device", "Nope", nullptr},
                      ReadCase{"missingSection", "Nope", "SerialPort", nullptr},
                      ReadCase{"commentIsNoKey", "Device", "; indented comment", nullptr},
                      ReadCase{"keyOfOtherSection", "Device", "BaudRate", nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ProfileTest, MissingFileGivesDefaultsAndEmptyLists)
{
    EXPECT_EQ(platform::GetPrivateProfileString("A", "b", "def", ini), QString("def"));
    EXPECT_EQ(platform::GetPrivateProfileInt("A", "b", 17, ini), 17);
    EXPECT_TRUE(platform::GetPrivateProfileSectionNames(ini).isEmpty());
    EXPECT_TRUE(platform::GetPrivateProfileKeys("A", ini).isEmpty());
    // Reading must not create the file as a side effect.
    EXPECT_FALSE(QFileInfo::exists(ini));
}

TEST_F(ProfileTest, IntegerReadFollowsLeadingNumber)
{
    writeAll(ini, kSample);
    // Blank and Missing have no value and give the default 5, while Text has one without a number
    // and gives 0. Big exceeds the int range and stops at INT_MAX instead of wrapping.
    struct {
        const char* key;
        int expected;
    } cases[] = {{"BaudRate", 1200}, {"Neg", -42}, {"Text", 0},  {"Blank", 5},
                 {"Missing", 5},     {"Big", INT_MAX}};
    for (const auto& c : cases)
        EXPECT_EQ(platform::GetPrivateProfileInt("ASIO", c.key, 5, ini), c.expected) << c.key;
}

TEST_F(ProfileTest, EnumeratesSectionsAndKeysInFileOrder)
{
    writeAll(ini, kSample);
    // The closing [device] repeats the first section in another case, so it is neither listed
    // again nor does its key Later show up below.
    EXPECT_EQ(platform::GetPrivateProfileSectionNames(ini), QStringList({"Device", "ASIO"}));
    EXPECT_EQ(platform::GetPrivateProfileKeys("device", ini),
              QStringList({"SerialPort", "Empty", "Twice"}));
    EXPECT_TRUE(platform::GetPrivateProfileKeys("Nope", ini).isEmpty());
}

TEST_F(ProfileTest, WriteChangesOnlyItsLine)
{
    writeAll(ini, kSample);
    ASSERT_TRUE(platform::WritePrivateProfileString("DEVICE", "serialport", "COM7", ini));
    QByteArray expected = kSample;
    // The line keeps the key's spelling from the file, not the caller's "serialport", but loses
    // the blanks around '=' and after the value.
    expected.replace("SerialPort = COM3 \r\n", "SerialPort=COM7\r\n");
    EXPECT_EQ(readAll(ini), expected);
}

TEST_F(ProfileTest, WriteAddsKeyAfterLastEntryAndNewSectionAtEnd)
{
    writeAll(ini, kSample);
    ASSERT_TRUE(platform::WritePrivateProfileString("Device", "New", "1", ini));
    ASSERT_TRUE(platform::WritePrivateProfileString("Fresh", "k", "v w", ini));
    QByteArray expected = kSample;
    // The new key goes behind the last entry of the first [Device], ahead of the blank line and
    // the comment that lead to the next section.
    expected.replace("twice=second\r\n", "twice=second\r\nNew=1\r\n");
    expected += "[Fresh]\r\nk=v w\r\n";
    EXPECT_EQ(readAll(ini), expected);
    EXPECT_EQ(platform::GetPrivateProfileString("fresh", "K", "", ini), QString("v w"));
}

TEST_F(ProfileTest, WriteCreatesFileAndCompletesLastLine)
{
    ASSERT_TRUE(platform::WritePrivateProfileString("A", "k", "1", ini));
    // With no earlier line ending to follow, a new file gets plain LF.
    EXPECT_EQ(readAll(ini), QByteArray("[A]\nk=1\n"));

    writeAll(ini, "[A]\nk=1"); // last line without its end
    ASSERT_TRUE(platform::WritePrivateProfileString("A", "m", "2", ini));
    // Without completing the old last line first, the two entries would run together as "k=1m=2".
    EXPECT_EQ(readAll(ini), QByteArray("[A]\nk=1\nm=2\n"));
}

TEST_F(ProfileTest, GetOrWriteWritesDefaultOnlyForMissingOrEmptyValues)
{
    writeAll(ini, kSample);
    // A present value comes back and the file stays byte for byte.
    EXPECT_EQ(platform::GetOrWritePrivateProfileString("device", "SERIALPORT", "COM1", ini), QString("COM3"));
    EXPECT_EQ(readAll(ini), kSample);

    // Both writes below build on this one copy, so the second comparison also shows that the first
    // edit survived.
    QByteArray expected = kSample;
    // An empty value counts as missing here, whereas GetPrivateProfileString returns it as it is.
    EXPECT_EQ(platform::GetOrWritePrivateProfileString("Device", "empty", "5", ini), QString("5"));
    expected.replace("Empty=\r\n", "Empty=5\r\n");
    EXPECT_EQ(readAll(ini), expected);

    EXPECT_EQ(platform::GetOrWritePrivateProfileString("New", "k", "7", ini), QString("7"));
    expected += "[New]\r\nk=7\r\n";
    EXPECT_EQ(readAll(ini), expected);

    // Nothing to write into: the default is still the answer.
    EXPECT_EQ(platform::GetOrWritePrivateProfileString("A", "k", "9", dir.file("no/such.ini")), QString("9"));
}

TEST_F(ProfileTest, DeleteRemovesOnlyTheKey)
{
    writeAll(ini, kSample);
    ASSERT_TRUE(platform::DeletePrivateProfileKey("asio", "NEG", ini));
    QByteArray expected = kSample;
    expected.replace("Neg=-42x\r\n", "");
    EXPECT_EQ(readAll(ini), expected);
    // Deleting a key that is already gone counts as success.
    EXPECT_TRUE(platform::DeletePrivateProfileKey("asio", "NEG", ini));
    EXPECT_EQ(readAll(ini), expected);
}

// A line break in the value would start a section of its own, and a ']' in the section name or '='
// in the key would blur where the name ends. An empty key would leave nothing to find the line by.
TEST_F(ProfileTest, RefusesWritesThatWouldChangeOtherLines)
{
    writeAll(ini, kSample);
    EXPECT_FALSE(platform::WritePrivateProfileString("Device", "k", "a\n[Evil]\nx=1", ini));
    EXPECT_FALSE(platform::WritePrivateProfileString("Dev]ice", "k", "1", ini));
    EXPECT_FALSE(platform::WritePrivateProfileString("Device", "k=x", "1", ini));
    EXPECT_FALSE(platform::WritePrivateProfileString("Device", "", "1", ini));
    EXPECT_EQ(readAll(ini), kSample);
}

TEST_F(ProfileTest, WriteIntoMissingFolderFails)
{
    EXPECT_FALSE(platform::WritePrivateProfileString("A", "k", "1", dir.file("no/such.ini")));
}

TEST_F(ProfileTest, GarbageAndOverlongLinesGiveDefaultsAndSurviveWrites)
{
    QByteArray garbage("\xEF\xBB\xBF[Good]\nk=1\n");
    // The length is given because the text begins with a zero byte, at which the constructor would
    // otherwise stop.
    garbage += QByteArray("\x00\xff\xfe=\x01[", 6) + "\n";
    garbage += QByteArray(1 << 20, 'x') + "\n";           // 1 MiB line without '='
    garbage += "[" + QByteArray(100000, 'y') + "\n";         // header without ']'
    garbage += "long=" + QByteArray(300000, 'z') + "\n";
    garbage += "=no key\n]odd[\n[\n[]\n\xc3\x28=bad utf8\n";
    writeAll(ini, garbage);

    EXPECT_EQ(platform::GetPrivateProfileString("good", "k", "d", ini), QString("1"));
    // The key stands below the header without ']', so such a line must not end the section [Good].
    EXPECT_EQ(platform::GetPrivateProfileString("good", "long", "d", ini).size(), 300000);
    EXPECT_EQ(platform::GetPrivateProfileString("good", "missing", "d", ini), QString("d"));
    EXPECT_EQ(platform::GetPrivateProfileInt("good", "long", 3, ini), 0);
    // No result is checked: the two listings only have to get through this input.
    platform::GetPrivateProfileSectionNames(ini);
    platform::GetPrivateProfileKeys("good", ini);

    ASSERT_TRUE(platform::WritePrivateProfileString("good", "k", "2", ini));
    // A writer that decoded and re-encoded the whole file would alter the bytes that are not valid
    // UTF-8 and fail here.
    QByteArray expected = garbage;
    expected.replace("k=1\n", "k=2\n");
    EXPECT_EQ(readAll(ini), expected);
}

TEST_F(ProfileTest, ConcurrentWritersKeepEveryKey)
{
    writeAll(ini, "; keep me\n[Other]\nx=1\n");
    constexpr int kThreads = 8;
    constexpr int kKeys = 25;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        // t is captured by value because the loop goes on changing it while the thread runs.
        threads.emplace_back([this, t] {
            for (int k = 0; k < kKeys; ++k) {
                const QString section = QStringLiteral("S%1").arg(k % 3);
                platform::WritePrivateProfileString(section, QStringLiteral("t%1k%2").arg(t).arg(k),
                                                    QString::number(t * 1000 + k), ini);
                // The result is ignored, since t0k0 may not be written yet; the call only mixes
                // reads with the writes.
                platform::GetPrivateProfileString(section, "t0k0", "", ini);
            }
        });
    }
    for (auto& th : threads)
        th.join();

    const QByteArray bytes = readAll(ini);
    EXPECT_TRUE(bytes.startsWith("; keep me\n[Other]\nx=1\n"));
    // The order is fixed despite the threads: each writes k = 0, 1, 2 in turn, so S1 cannot appear
    // before S0, nor S2 before S1.
    EXPECT_EQ(platform::GetPrivateProfileSectionNames(ini), QStringList({"Other", "S0", "S1", "S2"}));
    int keys = 0;
    for (int s = 0; s < 3; ++s)
        keys += platform::GetPrivateProfileKeys(QStringLiteral("s%1").arg(s), ini).size();
    // A write that saved an outdated copy of the file would drop other threads' keys and bring the
    // count below 8 * 25 = 200.
    EXPECT_EQ(keys, kThreads * kKeys);
    // Each value names its writer, for example 3007 for t = 3 and k = 7, so a mixed-up entry
    // shows. -1 is never written and marks a lost key.
    for (int t = 0; t < kThreads; ++t)
        for (int k = 0; k < kKeys; ++k)
            EXPECT_EQ(platform::GetPrivateProfileInt(QStringLiteral("S%1").arg(k % 3),
                                                     QStringLiteral("T%1K%2").arg(t).arg(k), -1, ini),
                      t * 1000 + k);
}

} // namespace
