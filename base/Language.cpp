/*
 * Loads interface texts from a language file and answers look-ups by section and id. A switch
 * reads the file with readBounded, unpacks it if needed, parses its Group and IDS elements into a
 * new Store and swaps that in through PublishTexts; look-ups read whichever store is current.
 * m_switchMutex serialises switches and the scan for offered languages, m_storeMutex guards the
 * store pointer, and where both are held the switch lock is taken first. The free functions at the
 * end share one CLanguage and add the fallback texts.
 */
#include "base/Language.h"

#include "base/Edition.h"
#include "base/MyLzmaPack.h"
#include "base/PackXMLFile.h"
#include "base/SafeXmlParser.h"
#include "platform/Profile.h"
#include "platform/ProgramFolder.h"
#include "platform/ResourceStrings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>

#include <xercesc/dom/DOM.hpp>

#include <climits>
#include <cstdlib>

XERCES_CPP_NAMESPACE_USE

namespace {

// Just a starting capacity for the hashes; they grow beyond it when a file has more entries.
constexpr int kBuckets = 257;
// A packed file larger than the largest unpacked one it may hold is not a language file.
constexpr qint64 kMaxLanguageFileSize = CMyLzmaPack::kMaxUnpackedSize;

QString langFolder()
{
    return platform::ProgramFolder() + QStringLiteral("lang/");
}

QString settingsFile()
{
    return platform::ProgramFolder() + QStringLiteral("VrSetting.ini");
}

QString stemOf(std::size_t row)
{
    return QString::fromUtf16(kLanguageTable[row].fileStem);
}

// Outside the Russian edition all stems pass, except that the India edition keeps en_US alone. The
// Russian edition keeps ru_RU, and en_US as well unless it is the user edition.
bool editionAllows(const QString& stem)
{
    const bool english = stem == QLatin1String("en_US");
    const bool russian = stem == QLatin1String("ru_RU");
    if (!IsRussianEdition())
        return !IsIndiaEdition() || english;
    if (IsRussianUserEdition())
        return russian;
    return russian || english;
}

// The C run-time's atoi on the attribute text, without its undefined overflow.
int textToInt(const QString& text)
{
    const QByteArray bytes = text.toLatin1();
    const long long v = std::strtoll(bytes.constData(), nullptr, 10);
    // Text such as "12ab" gives 12, 3000000000 is clamped to INT_MAX, and text without a leading
    // number gives 0, which AddStringNode skips.
    return v > INT_MAX ? INT_MAX : v < INT_MIN ? INT_MIN : int(v);
}

// On false, bytes may hold part of the file and must not be used.
bool readBounded(const QString& path, QByteArray& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxLanguageFileSize)
        return false;
    // Read in pieces: asking for the cap at once would allocate all of it up front.
    bytes.clear();
    char chunk[64 * 1024];
    for (;;) {
        const qint64 got = file.read(chunk, sizeof chunk);
        if (got < 0)
            return false;
        if (got == 0)
            return true;
        // Checked again while reading, because the file can grow after its size was taken.
        if (bytes.size() + got > kMaxLanguageFileSize)
            return false;
        bytes.append(chunk, qsizetype(got));
    }
}

// The user's locale as a table id: the row of the same stem, else of the same language.
WORD userDefaultLangId()
{
    const QString name = QLocale::system().name();
    const int exact = FindLanguageRowByStem(name);
    if (exact >= 0)
        return kLanguageTable[exact].id;
    const QString language = name.section('_', 0, 0);
    // The first row in table order wins: if the locale is de_AT and no row has that stem, the
    // first one whose stem begins with "de_" is taken.
    for (std::size_t i = 0; i < kLanguageCount; ++i)
        if (stemOf(i).section('_', 0, 0).compare(language, Qt::CaseInsensitive) == 0)
            return kLanguageTable[i].id;
    return kEnglishLangId;
}

} // namespace

// Starting with an empty store rather than a null pointer lets GetResString dereference it before
// any language has loaded.
CLanguage::CLanguage() : m_store(std::make_shared<const Store>()) {}

CLanguage::~CLanguage() = default;

int CLanguage::InitLanguages()
{
    // This must come before the m_supported test below, which would otherwise find no language
    // offered. Both this call and SetLanguage lock m_switchMutex, which is not recursive, so it
    // must not be held here.
    OfferLanguages();
    WORD id = GetLangIDSetting();
    const int row = FindLanguageRowById(id);
    if (row < 0 || !m_supported[row].load())
        id = kEnglishLangId;
    return SetLanguage(id);
}

// Offered are the languages whose packed file lies in the program's lang folder (never the
// current directory: SetLanguage reads only the lang folder) and that the edition allows.
void CLanguage::OfferLanguages()
{
    std::lock_guard lock(m_switchMutex);
    if (m_offered)
        return;
    m_offered = true;
    const QFileInfoList found = QDir(langFolder()).entryInfoList(
        {QStringLiteral("*.lang")}, QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    for (const QFileInfo& entry : found) {
        // "en_US.lang" is looked up as "en_US"; files whose stem is not in the table are ignored.
        const int row = FindLanguageRowByStem(entry.completeBaseName());
        if (row >= 0 && editionAllows(stemOf(std::size_t(row))))
            m_supported[row].store(1);
    }
}

QString CLanguage::GetResString(const QString& section, int id) const
{
    // The local pointer keeps this store alive until the look-up ends, even if a switch replaces
    // it meanwhile.
    const std::shared_ptr<const Store> store = CurrentStore();
    const auto group = store->constFind(section);
    if (group == store->constEnd())
        return QString();
    return group->value(id);
}

std::shared_ptr<const CLanguage::Store> CLanguage::CurrentStore() const
{
    std::lock_guard lock(m_storeMutex);
    return m_store;
}

int CLanguage::SetLanguage(WORD id)
{
    std::lock_guard lock(m_switchMutex);
    const QString name = GetLangXMLNameByID(id);
    if (name.isEmpty())
        return -1;
    const QString path = langFolder() + name;
    QByteArray bytes;
    if (!readBounded(path, bytes))
        return -1;
    const bool packed = !name.endsWith(QLatin1String(".xml"));
    if (PublishTexts(bytes, packed, packed ? QStringLiteral("LangInfo") : path) != 0)
        return -1;
    // Still under m_switchMutex, so two simultaneous switches cannot leave the texts of one with
    // the saved id of the other.
    SetRtlLocale(id);
    SetLangIDSetting(id);
    return 0;
}

int CLanguage::SetLanguageTexts(const QByteArray& fileBytes, bool packed)
{
    std::lock_guard lock(m_switchMutex);
    return PublishTexts(fileBytes, packed, QStringLiteral("LangInfo"));
}

// A switch builds the new store aside and publishes it only when it loaded whole.
int CLanguage::PublishTexts(const QByteArray& fileBytes, bool packed, const QString& systemId)
{
    // Bytes given to SetLanguageTexts have not been through readBounded, so the limit is applied
    // here too.
    if (fileBytes.size() > kMaxLanguageFileSize)
        return -1;
    auto store = std::make_shared<Store>();
    store->reserve(kBuckets);
    if (LoadResStringFromXML(fileBytes, packed, systemId, *store) != 0)
        return -1;
    // Locked only for the swap, after the slow unpacking and parsing, so look-ups do not wait for
    // a load. The caller must already hold m_switchMutex.
    std::lock_guard storeLock(m_storeMutex);
    m_store = std::move(store);
    return 0;
}

WORD CLanguage::GetLangIDSetting() const
{
    // A control character never stands in an ini value, so it tells a missing key apart.
    const QString missing = QStringLiteral("\u0001");
    const QString section = QStringLiteral("Localize");
    const QString key = QStringLiteral("Language");
    if (platform::GetPrivateProfileString(section, key, missing, settingsFile()) == missing)
        return userDefaultLangId();
    // An id without a table row is returned as it stands; InitLanguages is where it gives way to
    // English.
    return WORD(platform::GetPrivateProfileInt(section, key, 0, settingsFile()));
}

void CLanguage::SetLangIDSetting(WORD id)
{
    platform::WritePrivateProfileString(QStringLiteral("Localize"), QStringLiteral("Language"),
                                        QString::number(id), settingsFile());
}

int CLanguage::GetSupportedLang(QList<SLanguage>* list) const
{
    if (!list)
        return -1;
    // The flags are atomic, so no lock is needed, but a call during OfferLanguages may see only
    // part of the languages.
    for (std::size_t i = 0; i < kLanguageCount; ++i) {
        if (m_supported[i].load() != 1)
            continue;
        const LanguageRow& row = kLanguageTable[i];
        list->append(SLanguage{row.id, QString::fromUtf16(row.name), 1,
                               QString::fromUtf16(row.fileStem), row.codePage,
                               QString::fromUtf16(row.charset)});
    }
    return 0;
}

QString CLanguage::GetLangXMLNameByID(WORD id)
{
    const int row = FindLanguageRowById(id);
    if (row < 0)
        return QString();
    const QString stem = stemOf(std::size_t(row));
    // Opening the file tests that it can be read, not merely that it exists. The ".lang" name is
    // returned untested, and a missing file then fails in readBounded.
    QFile xml(langFolder() + stem + QStringLiteral(".xml"));
    if (xml.open(QIODevice::ReadOnly))
        return stem + QStringLiteral(".xml");
    return stem + QStringLiteral(".lang");
}

// Texts are Unicode from file to screen here, so there is no ANSI code page for the C run-time
// to switch to; the table keeps the code page for callers that ask for it.
void CLanguage::SetRtlLocale(WORD)
{
}

int CLanguage::LoadResStringFromXML(const QByteArray& fileBytes, bool packed, const QString& systemId,
                                    Store& store)
{
    QByteArray document;
    if (!packed) {
        document = fileBytes;
    } else {
        BYTE* unpacked = nullptr;
        UINT unpackedLen = 0;
        CMyLzmaPack pack;
        const int res = pack.UnCompress(&unpacked, &unpackedLen,
                                        reinterpret_cast<const BYTE*>(fileBytes.constData()),
                                        UINT(fileBytes.size()));
        // Takes ownership before the result is tested, so a buffer left by a failed unpacking is
        // freed too. The QByteArray below makes its own copy, which outlives this owner.
        std::unique_ptr<BYTE[]> owner(unpacked);
        if (res != 0)
            return -1;
        document = QByteArray(reinterpret_cast<const char*>(unpacked), qsizetype(unpackedLen));
    }

    // Language files of the format may name a document type (their reader once asked for
    // validation), so one is read, within the parser's bounds.
    const bool parsed = SafeXmlParser::Parse(
        document, systemId,
        [&](const DOMDocument& doc) {
            // Finds groups at any depth, in document order. Finding none is no error: the result
            // depends on the parse alone, so such a document yields an empty store.
            const DOMNodeList* groups = doc.getElementsByTagName(u"Group");
            for (XMLSize_t i = 0; groups && i < groups->getLength(); ++i)
                AddProjNode(groups->item(i), store);
        },
        SafeXmlParser::Doctype::Allowed);
    return parsed ? 0 : -1;
}

int CLanguage::AddProjNode(const DOMNode* node, Store& store)
{
    if (!node)
        return -1;
    if (SafeXmlParser::ToQString(node->getNodeName()).compare(QLatin1String("Group"),
                                                              Qt::CaseInsensitive) != 0)
        return 0;
    const QString name = CPackXMLFile::GetXMLNodeAttrValue(node, QStringLiteral("name"));
    if (name.isEmpty())
        return 0;
    Section section;
    section.reserve(kBuckets);
    AddStringNode(node, section);
    // A later group of the same name replaces the earlier section whole; their texts are not
    // merged.
    store.insert(name, std::move(section));
    return 0;
}

int CLanguage::AddStringNode(const DOMNode* node, Section& section)
{
    const DOMNodeList* children = node ? node->getChildNodes() : nullptr;
    if (!children)
        return -1;
    // Only direct children count, so the strings of a nested group stay out of the outer section.
    for (XMLSize_t i = 0; i < children->getLength(); ++i) {
        const DOMNode* child = children->item(i);
        if (SafeXmlParser::ToQString(child->getNodeName()).compare(QLatin1String("IDS"),
                                                                   Qt::CaseInsensitive) != 0)
            continue;
        const int id = textToInt(CPackXMLFile::GetXMLNodeAttrValue(child, QStringLiteral("id")));
        // A missing or non-numeric id reads as 0 and is skipped. When an id repeats within a
        // group, the last text stays.
        if (id != 0)
            section.insert(id, SafeXmlParser::ToQString(child->getTextContent()));
    }
    return 0;
}

CLanguage& TheLanguage()
{
    // Created on the first call; the language makes that initialisation thread-safe.
    static CLanguage language;
    return language;
}

QString GetResString(const QString& section, int id, const QString& def, const char* module)
{
    // Until a language has loaded this finds nothing, and the module's strings or def serve
    // instead.
    QString text = TheLanguage().GetResString(section, id);
    if (text.isEmpty())
        text = platform::LoadResString(std::uint32_t(id), module);
    if (text.isEmpty())
        text = def;
    return text;
}

void InitLanguage()
{
    // The result is dropped: after a failed load the program runs on the fallback texts.
    TheLanguage().InitLanguages();
}

int GetSupportedLang(QList<SLanguage>* list)
{
    return TheLanguage().GetSupportedLang(list);
}

bool SetLanguage(WORD id)
{
    return TheLanguage().SetLanguage(id) == 0;
}

WORD GetLangIDSetting()
{
    return TheLanguage().GetLangIDSetting();
}

void SetLangIDSetting(WORD id)
{
    // Changes the saved id alone; the loaded texts stay until SetLanguage or InitLanguage is
    // called.
    TheLanguage().SetLangIDSetting(id);
}
