#pragma once

// A spreadsheet workbook as a package of parts (the zip archive of the open XML format), read
// from bytes and written back to bytes with some parts replaced and every other part kept as it
// was. Nothing in a workbook is ever run: parts are only read as bytes.

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

class WorkbookPackage {
public:
    // Limits that keep a damaged or hostile archive cheap.
    static constexpr qint64 kMaxPackageSize = 64LL * 1024 * 1024;
    static constexpr qint64 kMaxPartSize = 32LL * 1024 * 1024;
    static constexpr qint64 kMaxParts = 4096;

    WorkbookPackage();
    ~WorkbookPackage();
    WorkbookPackage(const WorkbookPackage&) = delete;
    WorkbookPackage& operator=(const WorkbookPackage&) = delete;

    // Reads the archive; false (and an empty package) when it is no readable zip archive, or when
    // an entry's name would leave the package.
    bool Open(const QByteArray& bytes);
    // Whether an entry name stays inside the package: relative, with '/' between its pieces and
    // no ".." among them.
    static bool IsPartName(const QString& name);
    QStringList PartNames() const { return names_; }
    bool Has(const QString& name) const { return names_.contains(name); }
    // A part's bytes as replaced or as the archive holds them; none when absent, too large or
    // damaged.
    std::optional<QByteArray> Part(const QString& name) const;
    // Replaces (or adds) a part for the next Save.
    void Replace(const QString& name, const QByteArray& bytes);
    // The archive with the replaced parts; every other part is copied as it was stored. None on
    // failure.
    std::optional<QByteArray> Save() const;

    // A new archive of the given parts, in the given order (the build's template maker).
    static std::optional<QByteArray> Create(const QList<QPair<QString, QByteArray>>& parts);

private:
    struct Archive;
    QByteArray bytes_;
    std::unique_ptr<Archive> archive_;
    QStringList names_;
    QMap<QString, QByteArray> replaced_;
};
