#include "app/PluginFiles.h"

#include <QDir>
#include <QFileInfo>

#include <dlfcn.h>

namespace {

constexpr char kTableSuffix[] = ".dll";
constexpr char kModuleSuffix[] = ".so";

// Table names whose own module is not built, served by the module of another name (stems).
struct Alias {
    const char* tableStem;
    const char* moduleStem;
};
constexpr Alias kAliases[] = {
    // The loop-current trim page of every temperature (and nearly every other) configuration: the
    // tables name the fuller build, which serves the 4-20 mA output of any device as this one does.
    {"VrTTCalibrateCurrentImproved", "VrTTCalibrateCurrent"},
};

// The module file in dir with the stem, matched without regard to letter case (an exact match
// wins); empty when there is none.
QString ModuleIn(const QDir& dir, const QString& stem)
{
    const QString wanted = stem + QLatin1String(kModuleSuffix);
    const QFileInfo exact(dir, wanted);
    if (exact.isFile())
        return exact.absoluteFilePath();
    const QStringList modules =
        dir.entryList({QStringLiteral("*") + QLatin1String(kModuleSuffix)}, QDir::Files, QDir::Name);
    for (const QString& name : modules) {
        if (name.compare(wanted, Qt::CaseInsensitive) == 0)
            return dir.absoluteFilePath(name);
    }
    return {};
}

} // namespace

QString PluginModulePath(const QString& folder, const QString& tableName)
{
    // Names come from fixed tables; anything that could leave the program folder is refused.
    if (tableName.isEmpty() || tableName.contains(QLatin1Char('/')) || tableName.contains(QLatin1Char('\\'))
        || tableName.startsWith(QLatin1Char('.')))
        return {};
    QString stem = tableName;
    if (stem.endsWith(QLatin1String(kTableSuffix), Qt::CaseInsensitive))
        stem.chop(int(sizeof kTableSuffix) - 1);

    const QDir dir(QFileInfo(folder).absoluteFilePath());
    if (!dir.exists())
        return {};
    const QString own = ModuleIn(dir, stem);
    if (!own.isEmpty())
        return own;
    for (const Alias& alias : kAliases)
        if (stem.compare(QLatin1String(alias.tableStem), Qt::CaseInsensitive) == 0)
            return ModuleIn(dir, QLatin1String(alias.moduleStem));
    return {};
}

PluginModule::~PluginModule()
{
    if (m_handle)
        dlclose(m_handle);
}

bool PluginModule::Open(const QString& absolutePath)
{
    if (m_handle || !QFileInfo(absolutePath).isAbsolute())
        return false;
    // Local symbols: only GetDlgArray is ever looked up. Every name the module uses is bound now:
    // a module that names what the program does not export does not load, rather than failing
    // at its first call.
    m_handle = dlopen(QFile::encodeName(absolutePath).constData(), RTLD_NOW | RTLD_LOCAL);
    if (m_handle)
        m_path = absolutePath;
    return m_handle != nullptr;
}

void* PluginModule::Resolve(const char* symbol) const
{
    return m_handle ? dlsym(m_handle, symbol) : nullptr;
}
