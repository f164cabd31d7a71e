/*
 * Keeps a package as its original bytes, a read-only zip archive opened over them, and a map of
 * replaced parts laid on top. Reads look in the map first and then in the archive. Save builds a
 * second archive in memory from both, in the order of the name list, and leaves the opened one
 * unchanged. The archive reads straight from the stored bytes, so they must outlive it.
 */
#include "WorkbookPackage.h"

#include <QRegularExpression>

#include <zip.h>

#include <vector>

// Owns the zip handle. It is discarded rather than closed, since the opened archive is never
// written back.
struct WorkbookPackage::Archive {
    zip_t* zip = nullptr;
    ~Archive()
    {
        if (zip)
            zip_discard(zip);
    }
};

namespace {

// Reads everything a source holds after zip_close wrote into it.
std::optional<QByteArray> SourceBytes(zip_source_t* src)
{
    zip_stat_t st;
    zip_stat_init(&st);
    // The size is checked before the buffer is allocated, and the limit of 64 MiB also keeps it
    // within an int.
    if (zip_source_stat(src, &st) != 0 || !(st.valid & ZIP_STAT_SIZE) || st.size > zip_uint64_t(WorkbookPackage::kMaxPackageSize))
        return std::nullopt;
    if (zip_source_open(src) != 0)
        return std::nullopt;
    QByteArray out(static_cast<int>(st.size), Qt::Uninitialized);
    const zip_int64_t n = zip_source_read(src, out.data(), st.size);
    zip_source_close(src);
    // A short read is refused, since the rest of the buffer would be uninitialized.
    if (n < 0 || zip_uint64_t(n) != st.size)
        return std::nullopt;
    return out;
}

// Adds or replaces one part from bytes that the caller keeps alive until the archive is closed.
bool PutPart(zip_t* zip, const QString& name, const QByteArray& bytes)
{
    // The final 0 leaves ownership of the bytes with the caller; libzip does not copy them and
    // reads them only in zip_close.
    zip_source_t* src = zip_source_buffer(zip, bytes.constData(), zip_uint64_t(bytes.size()), 0);
    if (!src)
        return false;
    const QByteArray utf8 = name.toUtf8();
    // On success the archive takes over the source; on failure it still belongs to this function
    // and must be freed. The overwrite flag lets a later part of the same name replace an earlier
    // one.
    if (zip_file_add(zip, utf8.constData(), src, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8) < 0) {
        zip_source_free(src);
        return false;
    }
    return true;
}

// Writes the archive that was opened on src and returns its bytes.
std::optional<QByteArray> CloseInto(zip_t* zip, zip_source_t* src)
{
    // A failed zip_close leaves the archive open, so it still has to be discarded.
    if (zip_close(zip) != 0) {
        zip_discard(zip);
        zip_source_free(src);
        return std::nullopt;
    }
    auto out = SourceBytes(src);
    zip_source_free(src);
    return out;
}

} // namespace

WorkbookPackage::WorkbookPackage() = default;
WorkbookPackage::~WorkbookPackage() = default;

bool WorkbookPackage::Open(const QByteArray& bytes)
{
    // The old archive goes before the bytes it reads from.
    archive_.reset();
    names_.clear();
    replaced_.clear();
    bytes_.clear();
    if (bytes.isEmpty() || bytes.size() > kMaxPackageSize)
        return false;
    // The copy shares its data with the caller's array, and stays unchanged if the caller later
    // modifies its own.
    bytes_ = bytes;
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* src = zip_source_buffer_create(bytes_.constData(), zip_uint64_t(bytes_.size()), 0, &error);
    if (!src) {
        zip_error_fini(&error);
        return false;
    }
    // Success hands the source to the archive, so from here on only the failure branch frees it.
    zip_t* zip = zip_open_from_source(src, ZIP_RDONLY | ZIP_CHECKCONS, &error);
    zip_error_fini(&error);
    if (!zip) {
        zip_source_free(src);
        bytes_.clear();
        return false;
    }
    archive_ = std::make_unique<Archive>();
    archive_->zip = zip;
    const zip_int64_t count = zip_get_num_entries(zip, 0);
    if (count < 0 || count > kMaxParts) {
        archive_.reset();
        bytes_.clear();
        return false;
    }
    for (zip_int64_t i = 0; i < count; ++i) {
        const char* name = zip_get_name(zip, zip_uint64_t(i), ZIP_FL_ENC_GUESS);
        // A single unacceptable entry name rejects the whole archive.
        if (!name || !IsPartName(QString::fromUtf8(name))) {
            archive_.reset();
            names_.clear();
            bytes_.clear();
            return false;
        }
        names_ << QString::fromUtf8(name);
    }
    return true;
}

bool WorkbookPackage::IsPartName(const QString& name)
{
    static const QRegularExpression drive(QStringLiteral("^[A-Za-z]:"));
    if (name.isEmpty() || name.startsWith(QLatin1Char('/')) || name.contains(QLatin1Char('\\'))
        || drive.match(name).hasMatch())
        return false;
    const QStringList pieces = name.split(QLatin1Char('/'));
    // Only a whole piece equal to ".." is refused: "a/../b" fails, while "a..b" passes.
    return !pieces.contains(QStringLiteral(".."));
}

std::optional<QByteArray> WorkbookPackage::Part(const QString& name) const
{
    // A replaced part hides the archive's version, so a read after Replace sees the new bytes.
    const auto replaced = replaced_.constFind(name);
    if (replaced != replaced_.constEnd())
        return *replaced;
    if (!archive_)
        return std::nullopt;
    const QByteArray utf8 = name.toUtf8();
    zip_stat_t st;
    zip_stat_init(&st);
    // The declared size is tested before memory is reserved for the part.
    if (zip_stat(archive_->zip, utf8.constData(), ZIP_FL_ENC_GUESS, &st) != 0 || !(st.valid & ZIP_STAT_SIZE)
        || st.size > zip_uint64_t(kMaxPartSize))
        return std::nullopt;
    zip_file_t* file = zip_fopen_index(archive_->zip, st.index, 0);
    if (!file)
        return std::nullopt;
    QByteArray out(static_cast<int>(st.size), Qt::Uninitialized);
    zip_uint64_t got = 0;
    while (got < st.size) {
        // One call may return fewer bytes than asked for, so reading goes on until the declared
        // size is reached, the data ends or an error occurs.
        const zip_int64_t n = zip_fread(file, out.data() + got, st.size - got);
        if (n <= 0)
            break;
        got += zip_uint64_t(n);
    }
    // One more read reaches the end, where the checksum is compared.
    char extra;
    // The result must be 0: a 1 means the entry holds more than its declared size, and a negative
    // value means an error. An empty part skips the loop but is still checked here.
    const zip_int64_t tail = got == st.size ? zip_fread(file, &extra, 1) : -1;
    zip_fclose(file);
    if (got != st.size || tail != 0)
        return std::nullopt;
    return out;
}

void WorkbookPackage::Replace(const QString& name, const QByteArray& bytes)
{
    // A second replacement of the same part overwrites the first, while a new name is added at the
    // end, which is where Save writes it.
    replaced_.insert(name, bytes);
    if (!names_.contains(name))
        names_ << name;
}

std::optional<QByteArray> WorkbookPackage::Save() const
{
    if (!archive_)
        return std::nullopt;
    zip_error_t error;
    zip_error_init(&error);
    // Starts as an empty buffer that libzip grows in memory while the new archive is written.
    zip_source_t* src = zip_source_buffer_create(nullptr, 0, 0, &error);
    if (!src) {
        zip_error_fini(&error);
        return std::nullopt;
    }
    zip_t* zip = zip_open_from_source(src, ZIP_TRUNCATE, &error);
    zip_error_fini(&error);
    if (!zip) {
        zip_source_free(src);
        return std::nullopt;
    }
    // Closing or discarding the archive drops its own reference to the source; this extra one
    // keeps the source alive and is freed separately.
    zip_source_keep(src); // read back after the archive is closed
    // Parts in their order; an unchanged part is copied as stored, without recompressing it.
    for (const QString& name : names_) {
        const auto replaced = replaced_.constFind(name);
        bool ok = false;
        if (replaced != replaced_.constEnd()) {
            ok = PutPart(zip, name, *replaced);
        } else {
            const QByteArray utf8 = name.toUtf8();
            const zip_int64_t index = zip_name_locate(archive_->zip, utf8.constData(), ZIP_FL_ENC_GUESS);
            // The copied source reads from the opened archive, which therefore has to stay open
            // until zip_close has run.
            zip_source_t* part = index < 0 ? nullptr
                                           : zip_source_zip(zip, archive_->zip, zip_uint64_t(index), ZIP_FL_COMPRESSED, 0, -1);
            ok = part && zip_file_add(zip, utf8.constData(), part, ZIP_FL_ENC_UTF_8) >= 0;
            if (part && !ok)
                zip_source_free(part);
        }
        if (!ok) {
            // The unfinished archive is dropped together with the parts already added, so no
            // partial package is returned.
            zip_discard(zip);
            zip_source_free(src);
            return std::nullopt;
        }
    }
    return CloseInto(zip, src);
}

// Builds a package without an opened archive. The bytes in the list are read only when the archive
// is closed, before this function returns, so the caller need not keep them longer.
std::optional<QByteArray> WorkbookPackage::Create(const QList<QPair<QString, QByteArray>>& parts)
{
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* src = zip_source_buffer_create(nullptr, 0, 0, &error);
    if (!src) {
        zip_error_fini(&error);
        return std::nullopt;
    }
    zip_t* zip = zip_open_from_source(src, ZIP_TRUNCATE, &error);
    zip_error_fini(&error);
    if (!zip) {
        zip_source_free(src);
        return std::nullopt;
    }
    zip_source_keep(src); // read back after the archive is closed
    for (const auto& [name, bytes] : parts) {
        if (!PutPart(zip, name, bytes)) {
            zip_discard(zip);
            zip_source_free(src);
            return std::nullopt;
        }
    }
    return CloseInto(zip, src);
}
