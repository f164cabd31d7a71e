// An arbitrary OEMConf.ini: the look-up of a manufacturer and type taken from the file itself (so
// that the found paths are reached), then a description replaced and a type added, each read back.

#include "base/OEMConfig.h"
#include "base/OemObfuscation.h"
#include "fuzz/support/ScratchFolder.h"
#include "platform/Profile.h"

#include <QString>
#include <QStringList>

#include <cstdlib>

namespace {

std::filesystem::path g_file;

// A successful write must read back: the description of the id is the one just written.
void expectReadsBack(COEMConfig& config, const QString& key, const QString& id, const QString& type)
{
    QString manufacturer;
    QString devType;
    if (!config.GetDevDiscripStrInfo(key, id, manufacturer, devType) || devType != type)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    g_file = fuzzsupport::ScratchFolder() / "OEMConf.ini";
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzzsupport::WriteFile(g_file, data, size);
    const QString path = QString::fromStdString(g_file.string());
    COEMConfig config(path);

    // The manufacturer and type of the file's first section, as a caller would name them.
    const QStringList sections = platform::GetPrivateProfileSectionNames(path);
    const QString section = sections.isEmpty() ? QString() : sections.first();
    const QString key = section.isEmpty() ? QStringLiteral("1A2B") : DeobfuscateOemText(section);
    const QString ids = section.isEmpty()
        ? QString()
        : platform::GetPrivateProfileString(section, ObfuscateOemText(QStringLiteral("DevTypeID")),
                                            QString(), path);
    const QString id = ids.isEmpty() ? QStringLiteral("0001") : DeobfuscateOemText(ids.section(',', 0, 0));

    QString manufacturer;
    QString devType;
    config.GetDevDiscripStrInfo(key, id, manufacturer, devType);
    config.GetDevDiscripStrInfo(QStringLiteral("FFFF"), id, manufacturer, devType);

    // Callers always name a type ("%04X"); an empty id is written but can never be found, so it
    // is exercised without the read-back.
    const QString replaced = QStringLiteral("Replaced");
    if (config.SetDevDiscripStrInfo(key, QStringLiteral("Maker"), replaced, id) && !id.isEmpty())
        expectReadsBack(config, key, id, replaced);
    const QString added = QStringLiteral("Added");
    const QString newId = QStringLiteral("FFFE");
    if (config.SetDevDiscripStrInfo(key, QStringLiteral("Maker"), added, newId)) {
        expectReadsBack(config, key, newId, added);
        if (id != newId && !id.isEmpty())
            expectReadsBack(config, key, id, replaced);
    }
    return 0;
}
