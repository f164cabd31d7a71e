#include "platform/ProfileFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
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

} // namespace

ProfileFile::ProfileFile(QString path) : path_(std::move(path)) {}

void ProfileFile::Read(const std::function<void(const IniDocument&)>& read) const
{
    IniDocument doc;
    {
        std::lock_guard lock(fileMutex(path_));
        doc = load(path_);
    }
    read(doc);
}

bool ProfileFile::Update(const std::function<bool(IniDocument&)>& edit)
{
    std::lock_guard lock(fileMutex(path_));
    FolderLock folderLock(path_);
    IniDocument doc = load(path_);
    if (!edit(doc))
        return true;
    return save(path_, doc);
}

} // namespace platform
