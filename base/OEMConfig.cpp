#include "base/OEMConfig.h"

#include "base/OemObfuscation.h"
#include "platform/Profile.h"
#include "platform/ProfileFile.h"
#include "platform/ProgramFolder.h"

#include <mutex>

namespace {

const QString kUndefined = QStringLiteral("Undefined");

// Items keep their positions, empty ones included, so that an id and its description stay
// paired even when one of them is empty; an empty value is an empty list.
QStringList splitList(const QString& value)
{
    return value.isEmpty() ? QStringList() : value.split(',', Qt::KeepEmptyParts);
}

} // namespace

COEMConfig::COEMConfig() : COEMConfig(QString()) {}

COEMConfig::COEMConfig(const QString& iniPath)
    : m_fixedPath(iniPath),
      m_keyManufacturer(Scramble(QStringLiteral("manufacturer"))),
      m_keyDevTypeId(Scramble(QStringLiteral("DevTypeID"))),
      m_keyDevType(Scramble(QStringLiteral("DevType")))
{
}

COEMConfig::COEMConfig(std::shared_ptr<platform::ProfileStore> store) : COEMConfig(QString())
{
    m_store = std::move(store);
}

COEMConfig::~COEMConfig() = default;

QString COEMConfig::FilePath() const
{
    return m_fixedPath.isEmpty() ? platform::ProgramFolder() + QStringLiteral("OEMConf/OEMConf.ini")
                                 : m_fixedPath;
}

std::shared_ptr<platform::ProfileStore> COEMConfig::Store() const
{
    return m_store ? m_store : std::make_shared<platform::ProfileFile>(FilePath());
}

QString COEMConfig::Scramble(const QString& text)
{
    return ObfuscateOemText(text);
}

QString COEMConfig::Unscramble(const QString& text)
{
    return DeobfuscateOemText(text);
}

BOOL COEMConfig::GetSectionNames()
{
    const QStringList names = platform::GetPrivateProfileSectionNames(*Store());
    if (names.isEmpty())
        return FALSE;
    m_sections = names;
    return TRUE;
}

BOOL COEMConfig::ManufacturerIsExit(const QString& scrambledKey) const
{
    // Without regard to case, as the profile functions find the section: a section that a hand
    // edit left in other letters would otherwise be written to but never found.
    return m_sections.contains(scrambledKey, Qt::CaseInsensitive) ? TRUE : FALSE;
}

BOOL COEMConfig::GetManufacturerStr(const QString& section, QString& out) const
{
    const QString value =
        platform::GetPrivateProfileString(section, m_keyManufacturer, QString(), *Store());
    if (value.isEmpty())
        return FALSE;
    out = Unscramble(value);
    return TRUE;
}

BOOL COEMConfig::GetDevTypeID(const QString& section)
{
    m_ids = splitList(platform::GetPrivateProfileString(section, m_keyDevTypeId, QString(), *Store()));
    return TRUE;
}

BOOL COEMConfig::GetDevTypeStr(const QString& section)
{
    m_descriptions =
        splitList(platform::GetPrivateProfileString(section, m_keyDevType, QString(), *Store()));
    return TRUE;
}

BOOL COEMConfig::FindFilterDevID(const QString& scrambledId)
{
    if (scrambledId.isEmpty())
        return FALSE;
    const qsizetype at = m_ids.indexOf(scrambledId);
    if (at < 0)
        return FALSE;
    m_foundIndex = int(at);
    return TRUE;
}

BOOL COEMConfig::FindFilterDevTypeStr(QString& out) const
{
    // An empty item is a type listed without a description: the output stays as it was.
    if (m_foundIndex < m_descriptions.size() && !m_descriptions[m_foundIndex].isEmpty())
        out = Unscramble(m_descriptions[m_foundIndex]);
    return TRUE;
}

BOOL COEMConfig::GetDevDiscripStrInfo(QString manufacturerKey, QString devTypeId,
                                      QString& manufacturer, QString& devType)
{
    manufacturer = kUndefined;
    devType = kUndefined;
    const QString key = Scramble(manufacturerKey);
    const QString id = Scramble(devTypeId);
    GetSectionNames();
    if (!ManufacturerIsExit(key))
        return FALSE;
    GetManufacturerStr(key, manufacturer);
    GetDevTypeID(key);
    if (!FindFilterDevID(id))
        return FALSE;
    GetDevTypeStr(key);
    FindFilterDevTypeStr(devType);
    return TRUE;
}

BOOL COEMConfig::SetDevDiscripStrInfo(QString manufacturerKey, QString manufacturer,
                                      QString devType, QString devTypeId)
{
    const QString key = Scramble(manufacturerKey);
    const QString name = Scramble(manufacturer);
    const QString description = Scramble(devType);
    const QString id = Scramble(devTypeId);
    const std::shared_ptr<platform::ProfileStore> store = Store();
    platform::ProfileStore& file = *store;

    // The decision rests on what the file holds now: a section list kept from an earlier read of
    // a file deleted since would skip writing the manufacturer name.
    GetSectionNames();
    if (!platform::GetPrivateProfileSectionNames(file).contains(key, Qt::CaseInsensitive)) {
        const bool ok = platform::WritePrivateProfileString(key, m_keyManufacturer, name, file) &&
                        platform::WritePrivateProfileString(key, m_keyDevTypeId, id, file) &&
                        platform::WritePrivateProfileString(key, m_keyDevType, description, file);
        return ok ? TRUE : FALSE;
    }

    GetDevTypeID(key);
    GetDevTypeStr(key);
    bool ok = false;
    if (FindFilterDevID(id)) {
        while (m_descriptions.size() <= m_foundIndex)
            m_descriptions.append(QString());
        m_descriptions[m_foundIndex] = description;
        ok = platform::WritePrivateProfileString(key, m_keyDevType, m_descriptions.join(','), file);
    } else {
        // Descriptions follow their ids position for position, so the new pair must land at the
        // same index in both lists.
        m_descriptions.resize(m_ids.size());
        m_ids.append(id);
        m_descriptions.append(description);
        ok = platform::WritePrivateProfileString(key, m_keyDevTypeId, m_ids.join(','), file) &&
             platform::WritePrivateProfileString(key, m_keyDevType, m_descriptions.join(','), file);
    }
    return ok ? TRUE : FALSE;
}

namespace {

std::mutex g_oemMutex;

COEMConfig& theOemConfig()
{
    static COEMConfig config;
    return config;
}

} // namespace

BOOL GetDevDiscripStrInfoCString(QString manufacturerKey, QString devTypeId,
                                 QString& manufacturer, QString& devType)
{
    std::lock_guard lock(g_oemMutex);
    return theOemConfig().GetDevDiscripStrInfo(std::move(manufacturerKey), std::move(devTypeId),
                                               manufacturer, devType);
}

BOOL SetDevDiscripStrInfo(QString manufacturerKey, QString manufacturer, QString devType,
                          QString devTypeId)
{
    std::lock_guard lock(g_oemMutex);
    return theOemConfig().SetDevDiscripStrInfo(std::move(manufacturerKey), std::move(manufacturer),
                                               std::move(devType), std::move(devTypeId));
}
