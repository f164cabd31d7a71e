/*
 * Gives the folder below which program files are found: the override when one is set, otherwise
 * the executable's own.
 */
#include "platform/ProgramFolder.h"

#include <QDir>
#include <QFileInfo>

#include <mutex>

namespace platform {
namespace {

std::mutex g_mutex;
QString g_override;

QString executableFolder()
{
    // /proc/self/exe works before (and without) a QCoreApplication.
    QFileInfo exe(QStringLiteral("/proc/self/exe"));
    QString path = exe.symLinkTarget();
    if (path.isEmpty())
        return QString();
    return QFileInfo(path).absolutePath();
}

QString withSlash(QString folder)
{
    // Empty stays empty; a lone slash would name the file system root.
    if (!folder.isEmpty() && !folder.endsWith('/'))
        folder += '/';
    return folder;
}

} // namespace

QString ProgramFolder()
{
    {
        std::lock_guard lock(g_mutex);
        if (!g_override.isEmpty())
            return g_override;
    }
    // Worked out once, on the first call that finds no override.
    static const QString folder = withSlash(executableFolder());
    return folder;
}

void SetProgramFolder(const QString& folder)
{
    std::lock_guard lock(g_mutex);
    // Made absolute now, so a later change of the current directory does not move it.
    g_override = folder.isEmpty() ? QString() : withSlash(QDir(folder).absolutePath());
}

} // namespace platform
