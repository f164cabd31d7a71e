// The profile functions over a file and over the same bytes held in memory must agree: the same
// reads, the same answers to edits, and the same bytes afterwards.

#include "platform/Profile.h"
#include "platform/ProfileBytes.h"
#include "platform/ProfileFile.h"

#include "TempDir.h"

#include <QFile>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

struct StoreCase {
    const char* name;
    QByteArray bytes;
};

void PrintTo(const StoreCase& c, std::ostream* os)
{
    *os << c.name;
}

QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Everything a caller can ask of a store, in one transcript, edits included.
QStringList transcript(platform::ProfileStore& store)
{
    QStringList out;
    const QStringList sections = platform::GetPrivateProfileSectionNames(store);
    out << sections.join('|');
    for (const QString& section : sections) {
        const QStringList keys = platform::GetPrivateProfileKeys(section, store);
        out << keys.join('|');
        for (const QString& key : keys) {
            out << platform::GetPrivateProfileString(section, key, "<def>", store);
            out << QString::number(platform::GetPrivateProfileInt(section, key, -7, store));
        }
    }
    out << QString::number(platform::WritePrivateProfileString("Device", "Port", "COM4", store));
    out << QString::number(platform::WritePrivateProfileString("Bad]", "k", "v", store));
    out << platform::GetOrWritePrivateProfileString("ASIO", "BaudRate", "1200", store);
    out << platform::GetOrWritePrivateProfileString("New", "Key", "fresh", store);
    out << QString::number(platform::DeletePrivateProfileKey("Device", "Empty", store));
    out << QString::number(platform::DeletePrivateProfileKey("Device", "Missing", store));
    return out;
}

// A zero byte, bytes that are no UTF-8 and a control character, in names and values.
const char kBinary[] = "[A]\n\x00\xff=\x01\n[B]\nk=\xc3\x28\n";

class ProfileStoreTest : public ::testing::TestWithParam<StoreCase> {
protected:
    testsupport::TempDir dir;
};

TEST_P(ProfileStoreTest, FileAndBytesAgree)
{
    const QString path = dir.file("store.ini");
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write(GetParam().bytes), GetParam().bytes.size());
    }
    platform::ProfileFile file(path);
    platform::ProfileBytes bytes(GetParam().bytes);

    EXPECT_EQ(transcript(file), transcript(bytes));
    EXPECT_EQ(readAll(path), bytes.Bytes());
}

INSTANTIATE_TEST_SUITE_P(
    Files, ProfileStoreTest,
    ::testing::Values(StoreCase{"empty", QByteArray()},
                      StoreCase{"plain", "[Device]\nPort=COM1\nEmpty=\n[ASIO]\nBaudRate=9600\n"},
                      StoreCase{"crlfBomNoLastEnd",
                                "\xEF\xBB\xBF[device]\r\n; note\r\nempty = \r\nn=-12abc\r\n[asio]\r\nBaudRate="},
                      StoreCase{"duplicatesAndGarbage",
                                "junk before\n[Device]\nEmpty=1\nempty=2\n=no key\n]odd[\n[\n[]\n"
                                "[DEVICE]\nPort=hidden\nBig=99999999999\n"},
                      StoreCase{"binary", QByteArray(kBinary, sizeof kBinary - 1)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ProfileBytesTest, EditsStayInMemory)
{
    platform::ProfileBytes store("[A]\nk=1\n");
    ASSERT_TRUE(platform::WritePrivateProfileString("A", "m", "2", store));
    EXPECT_EQ(store.Bytes(), QByteArray("[A]\nk=1\nm=2\n"));
    // A refused write and a removal of nothing leave the document as it was.
    EXPECT_FALSE(platform::WritePrivateProfileString("A", "bad\nkey", "x", store));
    EXPECT_TRUE(platform::DeletePrivateProfileKey("A", "missing", store));
    EXPECT_EQ(store.Bytes(), QByteArray("[A]\nk=1\nm=2\n"));
}

// A byte-order mark inside the file belongs to the text it opens: it reads back, and a section
// named with one is found again. Only the mark that opens the file is dropped.
TEST(ProfileBytesTest, ByteOrderMarksInsideTextsStay)
{
    const QString bom(QChar(0xFEFF));
    platform::ProfileBytes store("\xEF\xBB\xBF[A]\nk=\xEF\xBB\xBF\xEF\xBB\xBFv\n");
    EXPECT_EQ(platform::GetPrivateProfileString("A", "k", "", store), bom + bom + "v");
    ASSERT_TRUE(platform::WritePrivateProfileString("A", "k", bom + "w", store));
    EXPECT_EQ(platform::GetPrivateProfileString("A", "k", "", store), bom + "w");

    ASSERT_TRUE(platform::WritePrivateProfileString(bom + "S", "k", "1", store));
    ASSERT_TRUE(platform::WritePrivateProfileString(bom + "S", "k", "2", store));
    EXPECT_EQ(platform::GetPrivateProfileString(bom + "S", "k", "", store), "2");
    EXPECT_EQ(platform::GetPrivateProfileSectionNames(store), QStringList({"A", bom + "S"}));
}

// Each section and key is listed once, in the spelling and place of its first line, whatever
// the case of the lines that repeat it: ASCII, other scripts and letters outside the first plane
// (a surrogate pair in each case), among many other names.
TEST(ProfileBytesTest, NamesAreListedOnceWithoutRegardToCase)
{
    const QStringList spellings = {"port", "PORT", "Port", "portx", "Por",
                                   QString::fromUtf8("\u00c4rger"), QString::fromUtf8("\u00e4RGER"),
                                   QString::fromUtf8("\u03a3\u03b1"), QString::fromUtf8("\u03c3\u0391"),
                                   QString::fromUtf8("\U00010400x"), QString::fromUtf8("\U00010428X")};
    QByteArray sections;
    QByteArray keys = "[Keys]\n";
    QStringList names;
    for (int i = 0; i < 300; ++i) {
        // Numbered names in shuffled order and either case, repeating one another, among the above.
        const QString numbered = QString("n%1").arg((i * 37) % 101);
        const QString name = i % 3 ? (i % 2 ? numbered.toUpper() : numbered) : spellings[i % spellings.size()];
        names << name;
        sections += "[" + name.toUtf8() + "]\n";
        keys += name.toUtf8() + "=" + QByteArray::number(i) + "\n";
    }
    QStringList expected;
    for (const QString& name : names)
        if (std::none_of(expected.begin(), expected.end(),
                         [&](const QString& seen) { return seen.compare(name, Qt::CaseInsensitive) == 0; }))
            expected << name;

    platform::ProfileBytes store(sections + keys);
    // Joined, so that a failure prints the names.
    EXPECT_EQ(platform::GetPrivateProfileSectionNames(store).join('|'), (expected + QStringList{"Keys"}).join('|'));
    EXPECT_EQ(platform::GetPrivateProfileKeys("keys", store).join('|'), expected.join('|'));
    EXPECT_EQ(platform::GetPrivateProfileString("Keys", "PORT", "", store), "0");
}

} // namespace
