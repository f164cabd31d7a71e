// An arbitrary OEMConf.ini, held in memory: the look-up of a manufacturer and type taken from the file itself (so
// that the found paths are reached), then a description replaced and a type added, each read back.

#include "base/OEMConfig.h"
#include "base/OemObfuscation.h"
#include "platform/Profile.h"
#include "platform/ProfileBytes.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdlib>
#include <memory>

namespace {

// A successful write must read back: the description of the id is the one just written.
void expectReadsBack(COEMConfig& config, const QString& key, const QString& id, const QString& type)
{
    QString manufacturer;
    QString devType;
    if (!config.GetDevDiscripStrInfo(key, id, manufacturer, devType) || devType != type)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto store = std::make_shared<platform::ProfileBytes>(
        QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    COEMConfig config(store);

    // The manufacturer and type of the file's first section, as a caller would name them.
    const QStringList sections = platform::GetPrivateProfileSectionNames(*store);
    const QString section = sections.isEmpty() ? QString() : sections.first();
    const QString key = section.isEmpty() ? QStringLiteral("1A2B") : DeobfuscateOemText(section);
    const QString ids = section.isEmpty()
        ? QString()
        : platform::GetPrivateProfileString(section, ObfuscateOemText(QStringLiteral("DevTypeID")),
                                            QString(), *store);
    const QString id = ids.isEmpty() ? QStringLiteral("0001") : DeobfuscateOemText(ids.section(',', 0, 0));

    QString manufacturer;
    QString devType;
    config.GetDevDiscripStrInfo(key, id, manufacturer, devType);
    config.GetDevDiscripStrInfo(QStringLiteral("FFFF"), id, manufacturer, devType);

    // Callers always name a type ("%04X"); an empty id is written but can never be found, so it
    // is exercised without the read-back.
    // A write fails (and changes nothing) when a list the file holds cannot be written back,
    // for instance a value with a carriage return inside.
    const QString replaced = QStringLiteral("Replaced");
    const bool wasReplaced =
        config.SetDevDiscripStrInfo(key, QStringLiteral("Maker"), replaced, id) && !id.isEmpty();
    if (wasReplaced)
        expectReadsBack(config, key, id, replaced);
    const QString added = QStringLiteral("Added");
    const QString newId = QStringLiteral("FFFE");
    if (config.SetDevDiscripStrInfo(key, QStringLiteral("Maker"), added, newId)) {
        expectReadsBack(config, key, newId, added);
        if (wasReplaced && id != newId)
            expectReadsBack(config, key, id, replaced);
    }
    return 0;
}
