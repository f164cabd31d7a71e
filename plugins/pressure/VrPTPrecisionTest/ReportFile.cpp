#include "ReportFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryFile>

#include <cerrno>

#include <unistd.h>

namespace precision {

QString NumberedName(const QString& name, int n)
{
    if (n <= 1)
        return name;
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    const QString suffix = QLatin1Char('_') + QString::number(n);
    return dot < 0 ? name + suffix : name.left(dot) + suffix + name.mid(dot);
}

QString SaveNewFile(const QString& folder, const QString& name, const QByteArray& bytes)
{
    // Written whole under a temporary name first, then linked to its own name, which fails when
    // the name is taken (a link never replaces a file): no reader ever sees half a report, and no
    // report is replaced, even by another program saving at the same moment. The temporary name
    // goes with the temporary file.
    QTemporaryFile file(QDir(folder).filePath(QStringLiteral(".report-XXXXXX")));
    if (!file.open() || file.write(bytes) != bytes.size() || !file.flush())
        return {};
    const QByteArray written = QFile::encodeName(file.fileName());
    for (int n = 1; n <= kMaxReportCopies; ++n) {
        const QString path = QDir(folder).filePath(NumberedName(name, n));
        if (::link(written.constData(), QFile::encodeName(path).constData()) == 0)
            return path;
        if (errno != EEXIST)
            return {};
    }
    return {};
}

} // namespace precision
