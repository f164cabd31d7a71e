// Build step: packs the report template's parts (this folder's template/) into a workbook, with
// the sheet's {{key}} placeholders replaced by the texts of one language's label file.
//
//     MakeReportTemplate <parts folder> <labels file> <output .xlsx>

#include "report/WorkbookPackage.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QHash>
#include <QSaveFile>

#include <cstdio>

namespace {

QString XmlEscaped(const QString& text)
{
    return text.toHtmlEscaped();
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fputs("usage: MakeReportTemplate <parts folder> <labels file> <output>\n", stderr);
        return 2;
    }
    const QDir parts(QString::fromLocal8Bit(argv[1]));
    QFile labelsFile(QString::fromLocal8Bit(argv[2]));
    if (!labelsFile.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", argv[2]);
        return 1;
    }
    QHash<QString, QString> labels;
    for (const QByteArray& line : labelsFile.readAll().split('\n')) {
        const int eq = line.indexOf('=');
        if (eq > 0)
            labels.insert(QString::fromUtf8(line.left(eq)).trimmed(), QString::fromUtf8(line.mid(eq + 1)).trimmed());
    }

    QStringList names;
    QDirIterator it(parts.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString name = parts.relativeFilePath(it.next());
        if (!name.startsWith(QLatin1String("labels_")))
            names << name;
    }
    // The content types first, as readers of the format expect; the rest in a fixed order.
    names.sort();
    names.removeAll(QStringLiteral("[Content_Types].xml"));
    names.prepend(QStringLiteral("[Content_Types].xml"));

    QList<QPair<QString, QByteArray>> contents;
    for (const QString& name : names) {
        QFile f(parts.filePath(name));
        if (!f.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "cannot read %s\n", qPrintable(name));
            return 1;
        }
        QString text = QString::fromUtf8(f.readAll());
        for (auto l = labels.constBegin(); l != labels.constEnd(); ++l)
            text.replace(QStringLiteral("{{") + l.key() + QStringLiteral("}}"), XmlEscaped(l.value()));
        if (text.contains(QLatin1String("{{"))) {
            std::fprintf(stderr, "%s: a placeholder has no label\n", qPrintable(name));
            return 1;
        }
        contents.append({name, text.toUtf8()});
    }
    const auto bytes = WorkbookPackage::Create(contents);
    QSaveFile out(QString::fromLocal8Bit(argv[3]));
    if (!bytes || !out.open(QIODevice::WriteOnly) || out.write(*bytes) != bytes->size() || !out.commit()) {
        std::fprintf(stderr, "cannot write %s\n", argv[3]);
        return 1;
    }
    return 0;
}
