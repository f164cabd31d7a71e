/*
 * Covers an INI-style store that maps a manufacturer key and a device type id to a manufacturer
 * name and a description, with names and values scrambled into capital letters. Each manufacturer
 * has one section; its ids and descriptions are two comma-separated lists paired by position.
 * Tests fill the store through SetDevDiscripStrInfo, writeSection() or raw bytes, then read it
 * back through lookup(). OemConfigTest supplies a temporary folder per test, and
 * OemConfigRouteTest reuses it to run one sequence of reads and writes against a file and against
 * the same bytes in memory.
 */
#include "base/OEMConfig.h"
#include "base/OemObfuscation.h"

#include "TempDir.h"
#include "platform/Profile.h"
#include "platform/ProfileBytes.h"
#include "platform/ProgramFolder.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <memory>
#include <utility>

namespace {

// found speaks for the id alone: a known manufacturer with an unlisted id gives FALSE plus the
// manufacturer's name, and a listed id in a section without a name gives TRUE plus "Undefined".
struct Lookup {
    BOOL found;
    QString manufacturer;
    QString devType;
};

Lookup lookup(COEMConfig& config, const QString& key, const QString& id)
{
    // Prefilled so that a look-up which leaves an output untouched shows up as "stale" instead of
    // passing for a real answer.
    Lookup r{FALSE, QStringLiteral("stale"), QStringLiteral("stale")};
    r.found = config.GetDevDiscripStrInfo(key, id, r.manufacturer, r.devType);
    return r;
}

class OemConfigTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.ok());
        // The folder has to exist before the first write; UnwritableFileIsReported shows that a
        // write into a missing folder fails.
        ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("OEMConf")));
    }
    QString iniPath() const { return dir.file(QStringLiteral("OEMConf/OEMConf.ini")); }
    QString raw() const
    {
        // A file that cannot be opened reads the same as an empty one.
        QFile f(iniPath());
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
    // Writes a section by hand, in the file's scrambled form.
    void writeSection(const QString& key, const QString& manufacturer, const QStringList& ids,
                      const QStringList& descriptions)
    {
        // Items are scrambled one by one and joined with plain commas. Scrambled text holds
        // capitals alone, so a comma inside a description cannot split the list, and an empty item
        // stays as an empty slot between two commas.
        auto scrambleList = [](const QStringList& items) {
            QStringList out;
            for (const QString& item : items)
                out << ObfuscateOemText(item);
            return out.join(',');
        };
        const QString section = ObfuscateOemText(key);
        // A null string leaves the manufacturer entry out; an empty but non-null one would still
        // write it.
        if (!manufacturer.isNull()) {
            // The ASSERT macros return from the enclosing function, which must therefore be void.
            // A failure here ends this helper, not the test that called it.
            ASSERT_TRUE(platform::WritePrivateProfileString(
                section, ObfuscateOemText(QStringLiteral("manufacturer")),
                ObfuscateOemText(manufacturer), iniPath()));
        }
        ASSERT_TRUE(platform::WritePrivateProfileString(
            section, ObfuscateOemText(QStringLiteral("DevTypeID")), scrambleList(ids), iniPath()));
        ASSERT_TRUE(platform::WritePrivateProfileString(
            section, ObfuscateOemText(QStringLiteral("DevType")), scrambleList(descriptions),
            iniPath()));
    }

    testsupport::TempDir dir;
};

} // namespace

TEST(OemObfuscation, RoundTripsAndWritesCapitalPairs)
{
    const QRegularExpression capitals(QStringLiteral("^[A-Z]*$"));
    // The samples include an empty text, a comma, letters beyond ASCII and a long run of one
    // letter. Each character becomes two capitals, so "0042" gives eight.
    for (const QString& text : {QStringLiteral("0042"), QStringLiteral(""), QStringLiteral("manufacturer"),
                                QStringLiteral("Acme Mess-Technik, GmbH"), QString::fromUtf8("Müller °C"),
                                QString(300, QChar(u'Z'))}) {
        const QString scrambled = ObfuscateOemText(text);
        EXPECT_EQ(scrambled.size(), text.size() * 2) << text.toStdString();
        EXPECT_TRUE(capitals.match(scrambled).hasMatch()) << scrambled.toStdString();
        EXPECT_EQ(DeobfuscateOemText(scrambled), text) << text.toStdString();
    }
    // The running state makes equal characters scramble differently.
    const QString zeros = ObfuscateOemText(QStringLiteral("0000"));
    // Compares the pairs for the first and the second zero.
    EXPECT_NE(zeros.mid(0, 2), zeros.mid(2, 2));
    // A null and an empty QString compare equal, so this checks that no text comes back, not which
    // of the two it is.
    EXPECT_EQ(DeobfuscateOemText(QStringLiteral("ZZ")), QString()); // not a byte
}

TEST_F(OemConfigTest, MissingFileGivesFalseAndUndefined)
{
    COEMConfig config(iniPath());
    const Lookup r = lookup(config, QStringLiteral("1234"), QStringLiteral("E0B3"));
    EXPECT_FALSE(r.found);
    EXPECT_EQ(r.manufacturer, QStringLiteral("Undefined"));
    EXPECT_EQ(r.devType, QStringLiteral("Undefined"));
}

TEST_F(OemConfigTest, WrittenDescriptionsReadBackAndStayScrambled)
{
    COEMConfig config(iniPath());
    // The arguments run key, manufacturer, description, id, so the id comes last here but second
    // in a look-up.
    EXPECT_TRUE(config.SetDevDiscripStrInfo("00A5", "Acme Instruments", "Level probe LP-1", "E0B3"));
    EXPECT_TRUE(config.SetDevDiscripStrInfo("00A5", "Acme Instruments", "Flow meter FM-2", "E0CF"));
    EXPECT_TRUE(config.SetDevDiscripStrInfo("0011", "Other Works", "Gauge", "0001"));
    // A known type: only its description changes.
    EXPECT_TRUE(config.SetDevDiscripStrInfo("00A5", "Acme Instruments", "Level probe LP-1b", "E0B3"));

    struct Case {
        const char* key;
        const char* id;
        BOOL found;
        const char* manufacturer;
        const char* devType;
    };
    // "00a5" is unknown although section names match in any letter case: that match works on the
    // scrambled name, and a different key text scrambles to different capitals.
    const Case cases[] = {
        {"00A5", "E0B3", TRUE, "Acme Instruments", "Level probe LP-1b"},
        {"00A5", "E0CF", TRUE, "Acme Instruments", "Flow meter FM-2"},
        {"0011", "0001", TRUE, "Other Works", "Gauge"},
        {"00A5", "0001", FALSE, "Acme Instruments", "Undefined"},
        {"00a5", "E0B3", FALSE, "Undefined", "Undefined"},
        {"0012", "0001", FALSE, "Undefined", "Undefined"},
    };
    // A second object on the same path, while the first is still alive, so the answers show that
    // each write had already reached the file.
    COEMConfig reader(iniPath());
    for (const Case& c : cases) {
        const Lookup r = lookup(reader, c.key, c.id);
        EXPECT_EQ(r.found, c.found) << c.key << " " << c.id;
        EXPECT_EQ(r.manufacturer, QString(c.manufacturer)) << c.key << " " << c.id;
        EXPECT_EQ(r.devType, QString(c.devType)) << c.key << " " << c.id;
    }
    const QString file = raw();
    EXPECT_FALSE(file.contains(QStringLiteral("Acme")));
    EXPECT_FALSE(file.contains(QStringLiteral("E0B3")));
    EXPECT_FALSE(file.contains(QStringLiteral("manufacturer")));
}

// The profile functions find a section whatever its letter case, so the look-up must too: a
// section whose name a hand edit left in lower case was written to but never found again.
TEST_F(OemConfigTest, SectionInOtherLetterCaseIsTheManufacturersSection)
{
    const QString section = ObfuscateOemText("1234").toLower();
    {
        // The inner block closes the file, and so flushes it, before COEMConfig reads it.
        QFile f(iniPath());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(('[' + section + "]\r\n" + ObfuscateOemText("manufacturer") + '=' + ObfuscateOemText("Maker")
                 + "\r\n" + ObfuscateOemText("DevTypeID") + '=' + ObfuscateOemText("0001") + "\r\n"
                 + ObfuscateOemText("DevType") + '=' + ObfuscateOemText("Gauge") + "\r\n")
                    .toUtf8());
    }
    COEMConfig config(iniPath());
    Lookup r = lookup(config, "1234", "0001");
    EXPECT_TRUE(r.found);
    EXPECT_EQ(r.manufacturer, QStringLiteral("Maker"));
    EXPECT_EQ(r.devType, QStringLiteral("Gauge"));

    ASSERT_TRUE(config.SetDevDiscripStrInfo("1234", "Other name", "Added", "FFFE"));
    r = lookup(config, "1234", "FFFE");
    EXPECT_TRUE(r.found);
    EXPECT_EQ(r.manufacturer, QStringLiteral("Maker")); // a known manufacturer keeps its name
    EXPECT_EQ(r.devType, QStringLiteral("Added"));
    // One section, still in lower case: the new type joined the existing section instead of
    // opening a second one in capitals.
    EXPECT_EQ(platform::GetPrivateProfileSectionNames(iniPath()), QStringList{section});
}

TEST_F(OemConfigTest, SectionWithoutManufacturerStillGivesTheDescription)
{
    writeSection("0042", QString(), {"0101"}, {"Transmitter"});
    COEMConfig config(iniPath());
    const Lookup r = lookup(config, "0042", "0101");
    EXPECT_TRUE(r.found);
    EXPECT_EQ(r.manufacturer, QStringLiteral("Undefined"));
    EXPECT_EQ(r.devType, QStringLiteral("Transmitter"));
}

TEST_F(OemConfigTest, EmptyItemsKeepIdsAndDescriptionsPaired)
{
    writeSection("0042", "Maker", {"0001", "", "0003"}, {"one", "", "three"});
    COEMConfig config(iniPath());
    // "0003" is at index 2 of both lists; dropping the gap from just one of them would shift the
    // pairing.
    EXPECT_EQ(lookup(config, "0042", "0003").devType, QStringLiteral("three"));
    EXPECT_EQ(lookup(config, "0042", "0001").devType, QStringLiteral("one"));
    // An empty id matches nothing, even though the list contains an empty item.
    EXPECT_FALSE(lookup(config, "0042", "").found);
}

TEST_F(OemConfigTest, ShortDescriptionListIsPaddedSoNewTypesStayAligned)
{
    // Three ids but one description: the file is already out of step.
    writeSection("0042", "Maker", {"0001", "0002", "0003"}, {"one"});
    COEMConfig config(iniPath());
    // Index 2 lies beyond the single description, so the text falls back to "Undefined".
    EXPECT_EQ(lookup(config, "0042", "0003").devType, QStringLiteral("Undefined"));

    // The new id takes index 3, so the description list has to be filled up to three entries
    // first. Without that, "four" would land at index 1 and become the text of "0002".
    EXPECT_TRUE(config.SetDevDiscripStrInfo("0042", "Maker", "four", "0004"));
    EXPECT_TRUE(config.SetDevDiscripStrInfo("0042", "Maker", "three", "0003"));
    const std::pair<const char*, const char*> expected[] = {
        {"0001", "one"}, {"0002", "Undefined"}, {"0003", "three"}, {"0004", "four"}};
    for (const auto& [id, text] : expected) {
        const Lookup r = lookup(config, "0042", id);
        EXPECT_TRUE(r.found) << id;
        EXPECT_EQ(r.devType, QString(text)) << id;
    }
}

TEST_F(OemConfigTest, DeletedFileKeepsLookupsFalseAndRewritesTheManufacturer)
{
    COEMConfig config(iniPath());
    ASSERT_TRUE(config.SetDevDiscripStrInfo("00A5", "Acme", "Probe", "E0B3"));
    ASSERT_TRUE(lookup(config, "00A5", "E0B3").found);
    // Removed behind the live object's back: later look-ups must not answer from what it read or
    // wrote earlier.
    ASSERT_TRUE(QFile::remove(iniPath()));

    const Lookup gone = lookup(config, "00A5", "E0B3");
    EXPECT_FALSE(gone.found);
    EXPECT_EQ(gone.manufacturer, QStringLiteral("Undefined"));
    EXPECT_EQ(gone.devType, QStringLiteral("Undefined"));

    // The section is gone, so the name has to be written again. An object that merely remembered
    // having stored it would leave "Undefined" here.
    ASSERT_TRUE(config.SetDevDiscripStrInfo("00A5", "Acme", "Probe", "E0B3"));
    const Lookup back = lookup(config, "00A5", "E0B3");
    EXPECT_TRUE(back.found);
    EXPECT_EQ(back.manufacturer, QStringLiteral("Acme"));
    EXPECT_EQ(back.devType, QStringLiteral("Probe"));
}

TEST_F(OemConfigTest, UnwritableFileIsReported)
{
    COEMConfig config(dir.file(QStringLiteral("no/such/folder/OEMConf.ini")));
    EXPECT_FALSE(config.SetDevDiscripStrInfo("00A5", "Acme", "Probe", "E0B3"));
}

TEST_F(OemConfigTest, ExportedFunctionsUseTheProgramFolder)
{
    // This setting outlives the test, so it is cleared at the end. The checks in between are
    // EXPECT, which carries on after a failure and so still reaches that reset.
    platform::SetProgramFolder(dir.path());
    QString manufacturer;
    QString devType;
    EXPECT_FALSE(GetDevDiscripStrInfoCString("00A5", "E0B3", manufacturer, devType));
    EXPECT_EQ(manufacturer, QStringLiteral("Undefined"));
    EXPECT_TRUE(SetDevDiscripStrInfo("00A5", "Acme", "Probe", "E0B3"));
    EXPECT_TRUE(GetDevDiscripStrInfoCString("00A5", "E0B3", manufacturer, devType));
    EXPECT_EQ(manufacturer, QStringLiteral("Acme"));
    EXPECT_EQ(devType, QStringLiteral("Probe"));
    EXPECT_TRUE(QFile::exists(dir.file(QStringLiteral("OEMConf/OEMConf.ini"))));
    platform::SetProgramFolder(QString());
}

namespace {

// name becomes part of the generated test name, so it must be unique and use just letters, digits
// and underscores.
struct OemFile {
    const char* name;
    QByteArray bytes;
};

// GoogleTest finds this through the argument's namespace and uses it to show a parameter by name
// instead of dumping its bytes.
void PrintTo(const OemFile& file, std::ostream* os)
{
    *os << file.name;
}

// Builds the whole document as bytes without the profile functions, so both routes can start from
// identical input. The lists arrive as plain comma-separated text.
QByteArray oemFile(const QString& key, const QString& manufacturer, const QString& ids,
                   const QString& descriptions)
{
    // Scrambles the entry name alone; value must arrive scrambled already.
    auto line = [](const char* name, const QString& value) {
        return ObfuscateOemText(QString::fromLatin1(name)) + '=' + value + "\r\n";
    };
    auto list = [](const QString& items) {
        QStringList out;
        // split() keeps empty parts, so "0001,,0003,0009" yields four items with a gap at index 1.
        for (const QString& item : items.split(','))
            out << ObfuscateOemText(item);
        return out.join(',');
    };
    return ('[' + ObfuscateOemText(key) + "]\r\n" + line("manufacturer", ObfuscateOemText(manufacturer))
            + line("DevTypeID", list(ids)) + line("DevType", list(descriptions)))
        .toUtf8();
}

// Adds the parameter through WithParamInterface, because the Test base already comes in through
// OemConfigTest.
class OemConfigRouteTest : public OemConfigTest, public ::testing::WithParamInterface<OemFile> {
protected:
    // Look-ups of a listed, an unlisted and an unknown manufacturer's type, then a replaced and
    // an added description, each read back.
    static QStringList transcript(COEMConfig& config)
    {
        // Entries 0 to 3 are the first look-ups, 4 to 6 the results of the writes, 7 to 9 the
        // look-ups after them. The order matters, since FileAndBytesAgree picks entries by index.
        // A look-up reads like "1Maker One|Gauge", with the found flag in front.
        QStringList out;
        for (const auto& [key, id] : {std::pair{"1A2B", "0001"}, {"1A2B", "0003"}, {"1A2B", "0009"}, {"FFFF", "0001"}}) {
            const Lookup r = lookup(config, key, id);
            out << QString::number(r.found) + r.manufacturer + '|' + r.devType;
        }
        out << QString::number(config.SetDevDiscripStrInfo("1A2B", "Maker", "Replaced", "0001"));
        out << QString::number(config.SetDevDiscripStrInfo("1A2B", "Maker", "Added", "FFFE"));
        out << QString::number(config.SetDevDiscripStrInfo("0042", "New maker", "First", "0100"));
        for (const auto& [key, id] : {std::pair{"1A2B", "0001"}, {"1A2B", "FFFE"}, {"0042", "0100"}}) {
            const Lookup r = lookup(config, key, id);
            out << QString::number(r.found) + r.manufacturer + '|' + r.devType;
        }
        return out;
    }
};

// The configuration read from the file and from the same bytes in memory answers alike and ends
// as the same document.
TEST_P(OemConfigRouteTest, FileAndBytesAgree)
{
    const QByteArray& bytes = GetParam().bytes;
    {
        QFile f(iniPath());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write(bytes), bytes.size());
    }
    // Shared, so the test can still read the bytes after the configuration has changed them.
    const auto store = std::make_shared<platform::ProfileBytes>(bytes);
    COEMConfig fromFile(iniPath());
    COEMConfig fromBytes(store);

    const QStringList fileAnswers = transcript(fromFile);
    EXPECT_EQ(fileAnswers, transcript(fromBytes));
    // Compares the final documents byte for byte, so line ends, entry order and untouched damaged
    // lines must agree as well.
    EXPECT_EQ(raw().toUtf8(), store->Bytes());
    // Whatever the file held, the three descriptions just written are found.
    ASSERT_EQ(fileAnswers.size(), 10);
    // The manufacturer between flag and text is left open because it depends on the input:
    // twoTypes keeps "Maker One", while the empty file takes "Maker".
    EXPECT_TRUE(fileAnswers[7].startsWith('1') && fileAnswers[7].endsWith("|Replaced")) << fileAnswers[7].toStdString();
    EXPECT_TRUE(fileAnswers[8].startsWith('1') && fileAnswers[8].endsWith("|Added")) << fileAnswers[8].toStdString();
    // No input contains section 0042, so here the whole answer is known, including the new name.
    EXPECT_EQ(fileAnswers[9], "1New maker|First");
}

// The inputs range from no bytes at all, through a well-formed section and one with four id slots
// but one description, to a section with bare line feeds, an unscrambled entry and no
// manufacturer.
INSTANTIATE_TEST_SUITE_P(
    Files, OemConfigRouteTest,
    ::testing::Values(OemFile{"empty", QByteArray()},
                      OemFile{"twoTypes", oemFile("1A2B", "Maker One", "0001,0003", "Gauge,Meter")},
                      OemFile{"gapsAndShortList", oemFile("1A2B", "Maker", "0001,,0003,0009", "Gauge")},
                      OemFile{"damaged", "[" + ObfuscateOemText("1A2B").toUtf8() + "]\nnot scrambled=1\n"
                                             + ObfuscateOemText("DevTypeID").toUtf8() + "=zz,AB\n"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
