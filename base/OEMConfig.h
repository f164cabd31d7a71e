#pragma once

// Names of manufacturers and device types that the built-in tables do not know, kept in
// OEMConf/OEMConf.ini of the program folder with every section, key and value obfuscated
// (see OemObfuscation.h). One section per manufacturer key; in it the manufacturer name, the
// comma-separated device-type ids and, position for position, their descriptions. Sections match
// without regard to letter case, as the profile functions match them.

#include "platform/WinTypes.h"

#include <QString>
#include <QStringList>

#include <memory>

namespace platform {
class ProfileStore;
}

class COEMConfig {
public:
    // The file of the program folder, resolved at each call.
    COEMConfig();
    // A file of the caller's choosing.
    explicit COEMConfig(const QString& iniPath);
    // A document held elsewhere (in memory, say); read and written there instead of a file.
    explicit COEMConfig(std::shared_ptr<platform::ProfileStore> store);
    ~COEMConfig();

    // Both outputs start as "Undefined". FALSE when the manufacturer has no section or the type
    // is not listed (the manufacturer name is filled in when the section has one).
    BOOL GetDevDiscripStrInfo(QString manufacturerKey, QString devTypeId, QString& manufacturer,
                              QString& devType);
    // Adds the manufacturer, appends a new type or replaces a known type's description, keeping
    // ids and descriptions aligned. FALSE only when the file could not be written.
    BOOL SetDevDiscripStrInfo(QString manufacturerKey, QString manufacturer, QString devType,
                              QString devTypeId);

private:
    QString FilePath() const;
    std::shared_ptr<platform::ProfileStore> Store() const;
    static QString Scramble(const QString& text);
    static QString Unscramble(const QString& text);
    BOOL GetSectionNames();
    BOOL ManufacturerIsExit(const QString& scrambledKey) const;
    BOOL GetManufacturerStr(const QString& section, QString& out) const;
    BOOL GetDevTypeID(const QString& section);
    BOOL FindFilterDevID(const QString& scrambledId);
    BOOL GetDevTypeStr(const QString& section);
    BOOL FindFilterDevTypeStr(QString& out) const;

    QString m_fixedPath;        // empty: the program folder's file
    std::shared_ptr<platform::ProfileStore> m_store; // when set, used instead of any file
    int m_foundIndex = 0;       // position found by the latest id search
    QString m_keyManufacturer;  // scrambled "manufacturer"
    QString m_keyDevTypeId;     // scrambled "DevTypeID"
    QString m_keyDevType;       // scrambled "DevType"
    QStringList m_sections;     // section names as read last
    QStringList m_ids;          // scrambled ids of the section read last, empty items in place
    QStringList m_descriptions; // scrambled descriptions, parallel to m_ids
};

// Over the process's one COEMConfig; manufacturer key and type id are "%04X" texts.
BOOL GetDevDiscripStrInfoCString(QString manufacturerKey, QString devTypeId,
                                 QString& manufacturer, QString& devType);
BOOL SetDevDiscripStrInfo(QString manufacturerKey, QString manufacturer, QString devType,
                          QString devTypeId);
