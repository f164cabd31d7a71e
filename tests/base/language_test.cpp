/*
 * Tests how language texts are found, loaded, switched and looked up. The fixture makes a
 * temporary directory the program folder, with language files under lang and the chosen id in an
 * ini file; cases write files there, call CLanguage or the free functions, then read back texts
 * and saved id. A load that fails must leave both as they were. Further cases cover the rules for
 * documents and entities, look-ups during a switch, and the agreement of loading from a file with
 * loading the same bytes directly. The program folder is shared by the whole process, so the
 * fixture sets it before each case and resets it afterwards.
 */
#include "base/Language.h"

#include "PackedLanguageFixture.h"
#include "TempDir.h"
#include "platform/Profile.h"
#include "platform/ProgramFolder.h"
#include "platform/ResourceStrings.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QUrl>

#include <atomic>
#include <thread>
#include <utility>
#include <vector>

namespace {

QString doc(const QString& groups)
{
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Language>") + groups +
           QStringLiteral("</Language>\n");
}

// The text goes into the XML unescaped, so a caller must pass valid markup; the entity case uses
// this to put in "&amp;". It is filled in last, so a %1 within it would stay as it is.
QString group(const QString& name, int id, const QString& text)
{
    return QStringLiteral("<Group name=\"%1\"><IDS id=\"%2\">%3</IDS></Group>")
        .arg(name)
        .arg(id)
        .arg(text);
}

class LanguageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.ok());
        ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("lang")));
        platform::SetProgramFolder(dir.path());
    }
    // The temporary directory goes away with the fixture, so the process-wide setting must not
    // keep pointing to it.
    void TearDown() override { platform::SetProgramFolder(QString()); }

    // A failing ASSERT leaves just this helper, not the calling test, which then goes on without
    // the file; look at the first failure reported.
    void writeFile(const QString& relative, const QByteArray& bytes)
    {
        QFile f(dir.file(relative));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(f.write(bytes), bytes.size());
    }
    void writeXml(const QString& stem, const QString& text)
    {
        writeFile(QStringLiteral("lang/") + stem + QStringLiteral(".xml"), text.toUtf8());
    }
    // Writes the same packed bytes for whatever language is named, so a case that loads them sees
    // "Packed title" under main/102 whichever id it chose.
    void writePacked(const QString& stem)
    {
        writeFile(QStringLiteral("lang/") + stem + QStringLiteral(".lang"),
                  QByteArray(reinterpret_cast<const char*>(testsupport::kPackedLanguage),
                             sizeof testsupport::kPackedLanguage));
    }
    void setting(const QString& section, const QString& key, const QString& value)
    {
        ASSERT_TRUE(platform::WritePrivateProfileString(section, key, value, settingsFile()));
    }
    // "none" means that no id was ever written, which tells a skipped save from a saved value.
    QString savedId() const
    {
        return platform::GetPrivateProfileString(QStringLiteral("Localize"),
                                                 QStringLiteral("Language"), QStringLiteral("none"),
                                                 settingsFile());
    }
    QString settingsFile() const { return dir.file(QStringLiteral("VrSetting.ini")); }

    static QStringList offeredStems(const CLanguage& language)
    {
        QList<SLanguage> list;
        EXPECT_EQ(language.GetSupportedLang(&list), 0);
        QStringList stems;
        for (const SLanguage& l : list)
            stems << l.pszFileStem;
        return stems;
    }

    testsupport::TempDir dir;
};

} // namespace

// Id 1031 leads to the file stem de_DE. Loading by id also stores the id in the settings file.
TEST_F(LanguageTest, PackedLanguageFileLoads)
{
    writePacked(QStringLiteral("de_DE"));
    CLanguage language;
    ASSERT_EQ(language.SetLanguage(1031), 0);
    EXPECT_EQ(language.GetResString(QStringLiteral("main"), 102), QStringLiteral("Packed title"));
    EXPECT_EQ(language.GetResString(QStringLiteral("main"), 103), QStringLiteral("Second text"));
    EXPECT_EQ(savedId(), QStringLiteral("1031"));
}

TEST_F(LanguageTest, PlainXmlTakesThePlaceOfThePackedFile)
{
    writePacked(QStringLiteral("en_US"));
    writeXml(QStringLiteral("en_US"), doc(group("main", 102, "Plain title")));
    CLanguage language;
    ASSERT_EQ(language.SetLanguage(1033), 0);
    EXPECT_EQ(language.GetResString(QStringLiteral("main"), 102), QStringLiteral("Plain title"));
}

// 1049 stands for ru_RU, which has no file. English is loaded in its place, and its id then
// overwrites the saved one.
TEST_F(LanguageTest, SavedLanguageWithoutFileFallsBackToEnglish)
{
    writePacked(QStringLiteral("en_US"));
    setting(QStringLiteral("Localize"), QStringLiteral("Language"), QStringLiteral("1049"));
    CLanguage language;
    EXPECT_EQ(language.InitLanguages(), 0);
    EXPECT_EQ(language.GetResString(QStringLiteral("main"), 102), QStringLiteral("Packed title"));
    EXPECT_EQ(savedId(), QStringLiteral("1033"));
}

TEST_F(LanguageTest, SavedIdIsWrittenBackOnlyWhenTheFileLoaded)
{
    // ru_RU is not there, English is chosen, but no English file exists either.
    writePacked(QStringLiteral("de_DE"));
    setting(QStringLiteral("Localize"), QStringLiteral("Language"), QStringLiteral("1049"));
    CLanguage language;
    // The German file is there but is not tried as a substitute: English is the one fallback. As
    // it cannot be loaded, the user's saved 1049 stays for a later start.
    EXPECT_NE(language.InitLanguages(), 0);
    EXPECT_EQ(savedId(), QStringLiteral("1049"));
    EXPECT_TRUE(language.GetResString(QStringLiteral("main"), 102).isEmpty());
}

TEST_F(LanguageTest, SavedOfferedLanguageIsLoaded)
{
    writePacked(QStringLiteral("en_US"));
    writeXml(QStringLiteral("de_DE"), doc(group("main", 102, "Titel")));
    // The packed file makes German count as offered, while the text comes from the .xml next to
    // it. Without this line the saved 1031 would not be on offer.
    writePacked(QStringLiteral("de_DE"));
    setting(QStringLiteral("Localize"), QStringLiteral("Language"), QStringLiteral("1031"));
    CLanguage language;
    EXPECT_EQ(language.InitLanguages(), 0);
    EXPECT_EQ(language.GetResString(QStringLiteral("main"), 102), QStringLiteral("Titel"));
    EXPECT_EQ(language.GetLangIDSetting(), 1031);
}

TEST_F(LanguageTest, EditionSwitchesChooseTheOfferedLanguages)
{
    struct Case {
        const char* ru;
        const char* ruUser;
        const char* india;
        QStringList offered;
    };
    const QStringList all = {"de_DE", "en_US", "ru_RU", "zh_CN"};
    // RU decides first: with it on, User narrows the choice to Russian alone, and India changes
    // nothing. With RU off, User has no effect, and India leaves English alone.
    const std::vector<Case> cases = {
        {"0", "0", "0", all},
        {"0", "1", "0", all},
        {"0", "0", "1", {"en_US"}},
        {"1", "0", "0", {"en_US", "ru_RU"}},
        {"1", "0", "1", {"en_US", "ru_RU"}},
        {"1", "1", "0", {"ru_RU"}},
    };
    // Only packed files offer a language; an .xml alone does not.
    for (const QString& stem : all)
        writePacked(stem);
    writeXml(QStringLiteral("fr_FR"), doc(group("main", 1, "x")));
    for (const Case& c : cases) {
        // The settings file lives on from case to case, so all three switches are written anew
        // each time.
        setting(QStringLiteral("Russian"), QStringLiteral("RU"), c.ru);
        setting(QStringLiteral("Russian"), QStringLiteral("User"), c.ruUser);
        setting(QStringLiteral("India"), QStringLiteral("India"), c.india);
        CLanguage language;
        language.InitLanguages();
        // Table order: de_DE, en_US, ru_RU, zh_CN.
        EXPECT_EQ(offeredStems(language), c.offered) << c.ru << c.ruUser << c.india;
    }
}

TEST_F(LanguageTest, LanguagesAreOfferedFromTheProgramFolderNotTheCurrentDirectory)
{
    testsupport::TempDir elsewhere;
    ASSERT_TRUE(QDir(elsewhere.path()).mkpath(QStringLiteral("lang")));
    {
        QFile f(elsewhere.file(QStringLiteral("zh_CN.lang")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    writePacked(QStringLiteral("en_US"));
    const QString cwd = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(elsewhere.path()));
    CLanguage language;
    language.InitLanguages();
    // The current directory belongs to the whole process; it is put back before the check, so a
    // failure does not leave later cases in the temporary folder.
    QDir::setCurrent(cwd);
    EXPECT_EQ(offeredStems(language), QStringList{"en_US"});
}

// Chinese is written to disk first but listed second, so the order comes from the built-in table
// and not from the folder. The entry already in the list stays in front, because the call appends.
TEST_F(LanguageTest, SupportedLanguagesAreAppendedAndNullIsRefused)
{
    writePacked(QStringLiteral("zh_CN"));
    writePacked(QStringLiteral("en_US"));
    CLanguage language;
    language.InitLanguages();
    QList<SLanguage> list;
    list.append(SLanguage{7, QStringLiteral("kept"), 1, QStringLiteral("xx"), 0, QString()});
    EXPECT_EQ(language.GetSupportedLang(&list), 0);
    ASSERT_EQ(list.size(), 3);
    EXPECT_EQ(list[0].wLangID, 7);
    EXPECT_EQ(list[1].wLangID, 1033);
    EXPECT_EQ(list[1].pszName, QStringLiteral("English"));
    EXPECT_EQ(list[2].wLangID, 2052);
    EXPECT_EQ(list[2].pszName, QString::fromUtf8("简体中文"));
    EXPECT_EQ(list[2].nCodePage, 936u);
    EXPECT_EQ(list[2].pszCharset, QStringLiteral("gb2312"));
    EXPECT_EQ(list[2].bSupported, 1);
    EXPECT_EQ(language.GetSupportedLang(nullptr), -1);
}

TEST_F(LanguageTest, DocumentShapeRules)
{
    // Each element stands for one rule. A group without a name is dropped, a repeated name
    // replaces the earlier group as a whole, and names are case-sensitive while the ids tag is
    // not. A group is found at any depth, but its IDS elements count only as direct children, so
    // the one inside Deeper is lost.
    writeXml(QStringLiteral("en_US"),
             doc(QStringLiteral(
                 "<Group><IDS id=\"1\">no name</IDS></Group>"
                 "<Group name=\"main\"><IDS id=\"1\">first</IDS><IDS id=\"2\">only first</IDS></Group>"
                 "<Group name=\"main\"><IDS id=\"1\">second</IDS></Group>"
                 "<Group name=\"Main\"><ids id=\"1\">upper</ids><IDS id=\"0\">zero</IDS>"
                 "<IDS id=\"abc\">abc</IDS><IDS id=\" 42x\">lead</IDS>"
                 "<Deeper><IDS id=\"5\">nested</IDS></Deeper><IDS id=\"6\">  spaced\n</IDS></Group>"
                 "<Outer><Group name=\"inner\"><IDS id=\"7\">found</IDS></Group></Outer>")));
    CLanguage language;
    ASSERT_EQ(language.SetLanguage(1033), 0);
    const QString main = QStringLiteral("main");
    const QString upper = QStringLiteral("Main");
    EXPECT_EQ(language.GetResString(main, 1), QStringLiteral("second"));
    EXPECT_TRUE(language.GetResString(main, 2).isEmpty()); // the second group replaced the first
    EXPECT_EQ(language.GetResString(upper, 1), QStringLiteral("upper"));
    EXPECT_TRUE(language.GetResString(upper, 0).isEmpty());
    // The id is read as a leading number: " 42x" gives 42. "abc" has no number, and id 0 is not
    // stored. Whitespace in the text itself is kept, as id 6 shows.
    EXPECT_EQ(language.GetResString(upper, 42), QStringLiteral("lead"));
    EXPECT_TRUE(language.GetResString(upper, 5).isEmpty());
    EXPECT_EQ(language.GetResString(upper, 6), QStringLiteral("  spaced\n"));
    EXPECT_EQ(language.GetResString(QStringLiteral("inner"), 7), QStringLiteral("found"));
    EXPECT_TRUE(language.GetResString(QString(), 1).isEmpty());
}

TEST_F(LanguageTest, LookUpFallsBackToStringTablesThenDefault)
{
    platform::RegisterStringTable("language_test", {{970002, u"table 2"}, {970003, u"table 3"}});
    writeXml(QStringLiteral("en_US"),
             doc(QStringLiteral("<Group name=\"sec\"><IDS id=\"970001\">file 1</IDS>"
                                "<IDS id=\"970002\"></IDS></Group>")));
    // The free functions are used from here on. This SetLanguage reports success as true, whereas
    // the member of the same name returns 0 for success and -1 for failure.
    ASSERT_TRUE(SetLanguage(1033));
    const QString sec = QStringLiteral("sec");
    const QString def = QStringLiteral("default");
    EXPECT_EQ(GetResString(sec, 970001, def), QStringLiteral("file 1"));
    // The language file comes first, then the string tables, then the default. The tables are
    // registered by id without a section, so the section narrows only the search in the file.
    EXPECT_EQ(GetResString(sec, 970002, def), QStringLiteral("table 2")); // empty counts as missing
    EXPECT_EQ(GetResString(sec, 970003, def), QStringLiteral("table 3"));
    EXPECT_EQ(GetResString(QStringLiteral("other"), 970001, def), def);
    EXPECT_EQ(GetResString(sec, 970004, def), def);
    EXPECT_EQ(GetLangIDSetting(), 1033);
}

TEST_F(LanguageTest, FailedSwitchKeepsThePreviousLanguage)
{
    writeXml(QStringLiteral("en_US"), doc(group("main", 102, "English")));
    QByteArray cut(reinterpret_cast<const char*>(testsupport::kPackedLanguage),
                   sizeof testsupport::kPackedLanguage - 20);
    writeFile(QStringLiteral("lang/de_DE.lang"), cut);
    QByteArray overAnnounced(reinterpret_cast<const char*>(testsupport::kPackedLanguage),
                             sizeof testsupport::kPackedLanguage);
    overAnnounced[0] = char(0xFF); // announces more than the stream yields
    writeFile(QStringLiteral("lang/fr_FR.lang"), overAnnounced);
    writeXml(QStringLiteral("it_IT"), QStringLiteral("<Language><Group name=\"main\">"));
    writeXml(QStringLiteral("es_AS"), QStringLiteral("<?xml version=\"1.0\"?>"));

    CLanguage language;
    ASSERT_EQ(language.SetLanguage(1033), 0);
    // The ids meet different failures in turn: a stream cut short, one that yields less than it
    // announces, an unclosed element, a document without a root, and for the last two no file at
    // all. After each one the English texts and the saved 1033 must stand, so new texts may
    // replace the old ones only after a complete load.
    for (WORD id : {WORD(1031), WORD(1036), WORD(1040), WORD(2305), WORD(1049), WORD(9999)}) {
        EXPECT_EQ(language.SetLanguage(id), -1) << id;
        EXPECT_EQ(language.GetResString(QStringLiteral("main"), 102), QStringLiteral("English")) << id;
        EXPECT_EQ(savedId(), QStringLiteral("1033")) << id;
    }
}

TEST_F(LanguageTest, ExternalDtdAndEntitiesAreNeverFetched)
{
    writeFile(QStringLiteral("secret.txt"), "SECRET");
    // If this DTD were read, the IDS element without an id would get 555 by default and its text
    // would turn up under that number.
    writeFile(QStringLiteral("defaults.dtd"), "<!ATTLIST IDS id CDATA \"555\">");
    const QString base = QUrl::fromLocalFile(dir.path()).toString();
    writeXml(QStringLiteral("en_US"),
             QStringLiteral("<?xml version=\"1.0\"?>\n"
                            "<!DOCTYPE Language SYSTEM \"%1/defaults.dtd\" [\n"
                            "  <!ENTITY secret SYSTEM \"%1/secret.txt\">\n"
                            "  <!ENTITY remote SYSTEM \"http://127.0.0.1:9/remote.txt\">\n"
                            "  <!ENTITY inner \"inside\">\n"
                            "]>\n"
                            "<Language><Group name=\"main\">"
                            "<IDS id=\"1\">a&secret;b</IDS><IDS id=\"2\">c&remote;d</IDS>"
                            "<IDS id=\"3\">&inner;</IDS><IDS>no id</IDS></Group></Language>")
                 .arg(base));
    CLanguage language;
    ASSERT_EQ(language.SetLanguage(1033), 0);
    // An external entity expands to nothing and does not make the load fail: "a&secret;b" becomes
    // "ab". Entities declared inside the document are still expanded, as id 3 shows.
    EXPECT_EQ(language.GetResString(QStringLiteral("main"), 1), QStringLiteral("ab"));
    EXPECT_EQ(language.GetResString(QStringLiteral("main"), 2), QStringLiteral("cd"));
    EXPECT_EQ(language.GetResString(QStringLiteral("main"), 3), QStringLiteral("inside"));
    EXPECT_TRUE(language.GetResString(QStringLiteral("main"), 555).isEmpty());
}

TEST_F(LanguageTest, EntityExpansionIsBounded)
{
    QString entities = QStringLiteral("<!ENTITY l0 \"lol\">\n");
    // Each level refers ten times to the one below, so l9 would expand to 10^9 copies of "lol",
    // about three billion characters. The load has to give up with -1 long before that.
    for (int i = 1; i <= 9; ++i)
        entities += QStringLiteral("<!ENTITY l%1 \"&l%2;&l%2;&l%2;&l%2;&l%2;&l%2;&l%2;&l%2;&l%2;&l%2;\">\n")
                        .arg(i)
                        .arg(i - 1);
    writeXml(QStringLiteral("en_US"),
             QStringLiteral("<?xml version=\"1.0\"?>\n<!DOCTYPE Language [\n") + entities +
                 QStringLiteral("]>\n<Language><Group name=\"main\"><IDS id=\"1\">&l9;</IDS>"
                                "</Group></Language>"));
    CLanguage language;
    EXPECT_EQ(language.SetLanguage(1033), -1);

    // The predefined entities of ordinary texts are not held to the bound.
    QString text;
    // 3000 predefined entities must all come through as single ampersands, so a bound that simply
    // counted references would break long ordinary texts.
    for (int i = 0; i < 3000; ++i)
        text += QStringLiteral("&amp;");
    writeXml(QStringLiteral("en_US"), doc(group("main", 1, text)));
    ASSERT_EQ(language.SetLanguage(1033), 0);
    EXPECT_EQ(language.GetResString(QStringLiteral("main"), 1), QString(3000, QChar(u'&')));
}

// Four threads look up one text while the main thread switches between two languages. Each look-up
// must yield the complete old or the complete new text, never an empty or mixed one.
TEST_F(LanguageTest, SwitchingWhileOtherThreadsLookUpGivesWholeTexts)
{
    writeXml(QStringLiteral("en_US"), doc(group("ErrCode", 10000000, "No Command Specific Errors")));
    writeXml(QStringLiteral("de_DE"), doc(group("ErrCode", 10000000, "Keine Fehler")));
    writeFile(QStringLiteral("lang/fr_FR.lang"), "broken");
    CLanguage language;
    ASSERT_EQ(language.SetLanguage(1033), 0);

    std::atomic<bool> stop{false};
    std::atomic<int> bad{0};
    std::atomic<long> lookups{0};
    std::vector<std::thread> readers;
    for (int t = 0; t < 4; ++t)
        readers.emplace_back([&] {
            // The readers only count mismatches in an atomic; the main thread judges the sum once
            // they have ended.
            while (!stop.load()) {
                std::this_thread::yield();
                const QString text = language.GetResString(QStringLiteral("ErrCode"), 10000000);
                if (text != QStringLiteral("No Command Specific Errors") &&
                    text != QStringLiteral("Keine Fehler"))
                    bad.fetch_add(1);
                lookups.fetch_add(1);
            }
        });
    // The first switch goes to German, so it is a real change. The broken French file fails in
    // between and must not disturb the readers. EXPECT is used since leaving early through ASSERT
    // would destroy threads that are still joinable, which ends the program.
    for (int i = 0; i < 40; ++i) {
        EXPECT_EQ(language.SetLanguage(i % 2 ? 1033 : 1031), 0);
        EXPECT_EQ(language.SetLanguage(1036), -1);
    }
    // Must come before the joins, because the readers loop until they see it.
    stop.store(true);
    for (std::thread& t : readers)
        t.join();
    EXPECT_EQ(bad.load(), 0);
    // Guards against a pass in which the readers never looked anything up.
    EXPECT_GT(lookups.load(), 0);
}

namespace {

struct LanguageFile {
    const char* name;
    // Chooses both the file extension and the way the bytes are decoded, independently of what the
    // bytes really are.
    bool packed;
    QByteArray bytes;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// LanguageFile. Failure messages then show the name and not the raw bytes.
void PrintTo(const LanguageFile& file, std::ostream* os)
{
    *os << file.name;
}

QByteArray packedFixture()
{
    return QByteArray(reinterpret_cast<const char*>(testsupport::kPackedLanguage),
                      sizeof testsupport::kPackedLanguage);
}

// Takes the temporary program folder from LanguageTest and adds the file under test as parameter.
class LanguageRouteTest : public LanguageTest, public ::testing::WithParamInterface<LanguageFile> {
protected:
    static QStringList texts(const CLanguage& language)
    {
        QStringList out;
        // The probes include texts that a given file lacks; these come back empty and must be
        // empty on both routes.
        for (const auto& [section, id] : {std::pair{"main", 102}, {"main", 103}, {"main", 1}, {"main", 7},
                                          {"Other", -5}, {"Other", 102}})
            out << language.GetResString(QString::fromLatin1(section), id);
        return out;
    }
};

// A language file read by a language switch and the same bytes handed over directly load alike.
TEST_P(LanguageRouteTest, FileAndBytesAgree)
{
    const LanguageFile& file = GetParam();
    writeFile(QStringLiteral("lang/de_DE") + (file.packed ? ".lang" : ".xml"), file.bytes);
    CLanguage fromFile;
    CLanguage fromBytes;
    const int fileResult = fromFile.SetLanguage(1031);
    // The results are compared with each other and not with a fixed value, so broken files take
    // part too: they must fail, or load, alike on both routes.
    EXPECT_EQ(fileResult, fromBytes.SetLanguageTexts(file.bytes, file.packed));
    EXPECT_EQ(texts(fromFile), texts(fromBytes));
    // Only the switch by id saves the id.
    EXPECT_EQ(savedId(), fileResult == 0 ? QStringLiteral("1031") : QStringLiteral("none"));
}

// The bad inputs are a packed stream without its last 20 bytes, packed bytes offered as plain XML,
// a document with unclosed elements and an empty file. The names become part of the test names, so
// they must be unique and free of blanks and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Files, LanguageRouteTest,
    ::testing::Values(
        LanguageFile{"packed", true, packedFixture()},
        LanguageFile{"packedCut", true, packedFixture().chopped(20)},
        LanguageFile{"packedAsXml", false, packedFixture()},
        LanguageFile{"xml", false,
                     doc(group("main", 102, "A") + group("main", 7, " spaced ") +
                         QStringLiteral("<Group name=\"Other\"><ids id=\"-5\">&amp;</ids><IDS id=\"x\">no</IDS></Group>"))
                         .toUtf8()},
        LanguageFile{"xmlUnclosed", false, "<Language><Group name=\"main\"><IDS id=\"1\">t</IDS>"},
        LanguageFile{"empty", false, QByteArray()}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
