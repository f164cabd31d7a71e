#include "platform/Profile.h"

#include "platform/IniDocument.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <map>
#include <memory>
#include <mutex>

namespace platform {
namespace {

// One mutex per file, so that a read-modify-write of one writer never interleaves with another's
// and no write is lost. The files are few and live as long as the process, so the map only grows.
std::mutex& fileMutex(const QString& file)
{
    static std::mutex mapMutex;
    static std::map<QString, std::unique_ptr<std::mutex>> mutexes;

    // The same file reached through different spellings must share its mutex; the file itself
    // may not exist yet, so canonicalise its folder.
    QFileInfo info(file);
    QString folder = QFileInfo(info.absolutePath()).canonicalFilePath();
    if (folder.isEmpty())
        folder = QDir::cleanPath(info.absolutePath());
    const QString key = folder + QLatin1Char('/') + info.fileName();

    std::lock_guard lock(mapMutex);
    auto& slot = mutexes[key];
    if (!slot)
        slot = std::make_unique<std::mutex>();
    return *slot;
}

// Serialises writers of other processes too: an advisory lock on the file's folder, which (unlike
// the file) keeps its inode when the file is replaced. Without a folder there is nothing to lock
// and the write fails anyway.
class FolderLock {
public:
    explicit FolderLock(const QString& file)
    {
        const QByteArray folder = QFile::encodeName(QFileInfo(file).absolutePath());
        fd_ = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd_ >= 0)
            while (::flock(fd_, LOCK_EX) != 0 && errno == EINTR) {
            }
    }
    ~FolderLock()
    {
        if (fd_ >= 0)
            ::close(fd_); // releases the lock
    }
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

private:
    int fd_ = -1;
};

IniDocument load(const QString& file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return IniDocument();
    return IniDocument(f.readAll());
}

bool save(const QString& file, const IniDocument& doc)
{
    QSaveFile f(file);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    const QByteArray bytes = doc.toBytes();
    if (f.write(bytes) != bytes.size()) {
        f.cancelWriting();
        return false;
    }
    return f.commit();
}

// A section or key that holds a line break, or a section name with ']' or a key with '=', would
// write a line that reads back as something else; a value with a line break would add lines.
bool isWritableName(const QString& name, QChar forbidden)
{
    return !name.trimmed().isEmpty() && !name.contains(QLatin1Char('\n'))
        && !name.contains(QLatin1Char('\r')) && !name.contains(forbidden);
}

// A key line that opens like a comment, a section header or a byte-order mark is read back as
// that, not as the key.
bool isWritableKey(const QString& key)
{
    if (!isWritableName(key, QLatin1Char('=')))
        return false;
    const QChar first = key.trimmed().front();
    return first != QLatin1Char(';') && first != QLatin1Char('#') && first != QLatin1Char('[')
        && first != QChar(0xFEFF);
}

bool isWritableValue(const QString& value)
{
    return !value.contains(QLatin1Char('\n')) && !value.contains(QLatin1Char('\r'));
}

} // namespace

QString GetPrivateProfileString(const QString& section, const QString& key, const QString& def,
                                const QString& file)
{
    std::lock_guard lock(fileMutex(file));
    const std::optional<QString> value = load(file).value(section, key);
    return value ? *value : def;
}

int GetPrivateProfileInt(const QString& section, const QString& key, int def, const QString& file)
{
    const QString text = GetPrivateProfileString(section, key, QString(), file).trimmed();
    if (text.isEmpty())
        return def;

    // Leading sign and decimal digits; whatever follows is ignored and no digits give 0.
    qsizetype i = 0;
    bool negative = false;
    if (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-')) {
        negative = text[i] == QLatin1Char('-');
        ++i;
    }
    long long result = 0;
    for (; i < text.size() && text[i] >= QLatin1Char('0') && text[i] <= QLatin1Char('9'); ++i) {
        result = result * 10 + (text[i].unicode() - u'0');
        if (result > static_cast<long long>(INT_MAX) + 1)
            result = static_cast<long long>(INT_MAX) + 1; // saturate; keeps going past the digits
    }
    if (negative)
        result = -result;
    if (result > INT_MAX)
        return INT_MAX;
    if (result < INT_MIN)
        return INT_MIN;
    return static_cast<int>(result);
}

bool WritePrivateProfileString(const QString& section, const QString& key, const QString& value,
                               const QString& file)
{
    if (!isWritableName(section, QLatin1Char(']')) || !isWritableKey(key)
        || !isWritableValue(value))
        return false;
    std::lock_guard lock(fileMutex(file));
    FolderLock folderLock(file);
    IniDocument doc = load(file);
    doc.setValue(section.trimmed(), key.trimmed(), value);
    return save(file, doc);
}

QString GetOrWritePrivateProfileString(const QString& section, const QString& key,
                                       const QString& def, const QString& file)
{
    std::lock_guard lock(fileMutex(file));
    FolderLock folderLock(file);
    IniDocument doc = load(file);
    const std::optional<QString> value = doc.value(section, key);
    if (value && !value->isEmpty())
        return *value;
    // A default that cannot be written (bad name, no folder) is still the caller's answer.
    if (isWritableName(section, QLatin1Char(']')) && isWritableKey(key)
        && isWritableValue(def)) {
        doc.setValue(section.trimmed(), key.trimmed(), def);
        save(file, doc);
    }
    return def;
}

bool DeletePrivateProfileKey(const QString& section, const QString& key, const QString& file)
{
    std::lock_guard lock(fileMutex(file));
    FolderLock folderLock(file);
    IniDocument doc = load(file);
    if (!doc.removeKey(section, key))
        return true;
    return save(file, doc);
}

QStringList GetPrivateProfileSectionNames(const QString& file)
{
    std::lock_guard lock(fileMutex(file));
    return load(file).sectionNames();
}

QStringList GetPrivateProfileKeys(const QString& section, const QString& file)
{
    std::lock_guard lock(fileMutex(file));
    return load(file).keys(section);
}

} // namespace platform
