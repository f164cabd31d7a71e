/*
 * Keeps samples in one SQLite database per address, decoupling the caller from disk work by a
 * queue. StoreSample appends under queueMutex_; the writer thread, or any call that needs the
 * files up to date, swaps the queue out and inserts the batch under mutex_. Records open lazily on
 * first write and keep their connection and prepared statements until closed. Whoever needs both
 * mutexes takes mutex_ first, and writeQueued expects it to be held already.
 */
#include "trendview/HistoryStore.h"

#include "platform/ProgramFolder.h"

#include <QDir>
#include <QFile>

#include <sqlite3.h>

#include <cstring>

namespace {

constexpr const char* kCreateTable =
    "CREATE TABLE data(timestamp INTEGER UNIQUE, value REAL, quality INTEGER, addr INTEGER)";
constexpr const char* kInsert =
    "INSERT OR IGNORE INTO data(timestamp, value, quality, addr) VALUES(?1, ?2, ?3, ?4)";
// Ascending order with a limit means that when the range holds more rows than fit, the oldest are
// returned and the newest left out.
constexpr const char* kSelect =
    "SELECT timestamp, value, quality FROM data WHERE timestamp >= ?1 AND timestamp <= ?2 "
    "ORDER BY timestamp ASC LIMIT ?3";

} // namespace

HistoryStore::HistoryStore(QString folder)
    : folder_(std::move(folder)), writer_([this](std::stop_token stop) { writerLoop(stop); })
{
}

HistoryStore::~HistoryStore()
{
    // The stop request also wakes a waiting writer. It must be joined before CloseAll, which
    // writes whatever the writer left in the queue.
    writer_.request_stop();
    if (writer_.joinable())
        writer_.join();
    CloseAll();
}

void HistoryStore::writerLoop(std::stop_token stop)
{
    while (!stop.stop_requested()) {
        {
            std::unique_lock lock(queueMutex_);
            // False means a stop was requested with nothing queued. The queue lock ends with this
            // block, before mutex_ is taken, which keeps the lock order.
            if (!queueChanged_.wait(lock, stop, [this] { return !queue_.empty(); }))
                return;
        }
        std::lock_guard files(mutex_);
        const std::size_t written = writeQueued();
        // The count can be zero when a Flush or read emptied the queue first. The observer runs
        // with mutex_ held, so it must not call Flush, ReadRange or anything else that locks it.
        if (written > 0 && batchObserver_)
            batchObserver_(written);
    }
}

std::size_t HistoryStore::writeQueued()
{
    std::vector<Sample> batch;
    {
        std::lock_guard lock(queueMutex_);
        // Swapping holds the queue lock for a moment only, so StoreSample does not wait for the
        // inserts.
        batch.swap(queue_);
    }
    for (const Sample& sample : batch)
        write(sample);
    return batch.size();
}

void HistoryStore::Flush()
{
    // If the writer is in the middle of a batch, this waits for it, so samples already taken off
    // the queue are covered too.
    std::lock_guard files(mutex_);
    writeQueued();
}

void HistoryStore::SetBatchObserver(std::function<void(std::size_t)> observer)
{
    std::lock_guard files(mutex_);
    batchObserver_ = std::move(observer);
}

HistoryStore& HistoryStore::Global()
{
    static HistoryStore store;
    return store;
}

QString HistoryStore::Folder() const
{
    if (!folder_.isEmpty())
        return QDir(folder_).absolutePath();
    return platform::ProgramFolder() + QStringLiteral("data");
}

QString HistoryStore::FileName(unsigned address) const
{
    return QString::number(address, 16) + QStringLiteral(".dat");
}

bool HistoryStore::open(unsigned address, Record& record, const QString& folder)
{
    // An open record is reused whatever folder is passed; the folder matters again only after the
    // record was closed.
    if (record.db)
        return true;
    if (!QDir().mkpath(folder))
        return false;
    // The native path bytes, so a folder with any characters opens the right file.
    const QByteArray path = QFile::encodeName(QDir(folder).filePath(FileName(address)));
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                        nullptr) != SQLITE_OK) {
        // SQLite usually hands back a handle even when opening fails, and it must still be closed.
        sqlite3_close(db);
        return false;
    }
    setUp(db, record);
    return true;
}

// A statement that cannot be prepared stays null; write and ReadRange test for that before using
// it.
void HistoryStore::setUp(sqlite3* db, Record& record)
{
    // Fails harmlessly when the file already has its table.
    sqlite3_exec(db, kCreateTable, nullptr, nullptr, nullptr);
    record.db = db;
    // A file that is no database fails here; reads and writes then fail silently.
    sqlite3_prepare_v2(db, kInsert, -1, &record.insert, nullptr);
    sqlite3_prepare_v2(db, kSelect, -1, &record.select, nullptr);
}

bool HistoryStore::OpenBytes(unsigned address, const QByteArray& fileBytes)
{
    std::lock_guard lock(mutex_);
    writeQueued(); // samples queued before belong to what was open
    Record& record = records_[address];
    close(record);
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return false;
    }
    // SQLite owns the copy from here on: it frees it on close, and at once when it refuses it.
    const sqlite3_int64 size = fileBytes.size();
    // The extra byte keeps the request above zero for empty input, since SQLite returns null for a
    // zero-byte allocation. The resizeable flag lets the database grow past this buffer when
    // samples are added.
    auto* copy = static_cast<unsigned char*>(sqlite3_malloc64(sqlite3_uint64(size) + 1));
    if (!copy) {
        sqlite3_close(db);
        return false;
    }
    std::memcpy(copy, fileBytes.constData(), std::size_t(size));
    if (sqlite3_deserialize(db, "main", copy, size, size + 1,
                            SQLITE_DESERIALIZE_FREEONCLOSE | SQLITE_DESERIALIZE_RESIZEABLE) != SQLITE_OK) {
        sqlite3_close(db);
        return false;
    }
    setUp(db, record);
    return true;
}

void HistoryStore::close(Record& record)
{
    if (!record.db)
        return;
    // Statements go first, because sqlite3_close refuses a connection that still has any. Ending
    // the transaction commits the rows not yet written out.
    sqlite3_finalize(record.insert);
    sqlite3_finalize(record.select);
    if (record.pendingRows > 0)
        sqlite3_exec(record.db, "END TRANSACTION", nullptr, nullptr, nullptr);
    sqlite3_close(record.db);
    record = Record{};
}

int HistoryStore::StoreSample(unsigned address, ChartTime time, double value,
                              std::uint16_t quality)
{
    Sample sample{address, time, value, quality, Folder()};
    {
        std::lock_guard lock(queueMutex_);
        queue_.push_back(std::move(sample));
    }
    // Notified after the lock is released, so the woken writer does not block on it at once.
    queueChanged_.notify_one();
    return 1;
}

void HistoryStore::write(const Sample& sample)
{
    Record& record = records_[sample.address];
    if (!open(sample.address, record, sample.folder) || !record.insert)
        return;
    // The first row of a group opens the transaction. If that fails the sample is dropped.
    if (record.pendingRows == 0 &&
        sqlite3_exec(record.db, "BEGIN TRANSACTION", nullptr, nullptr, nullptr) != SQLITE_OK)
        return;
    // SQLite rejects new bindings on a statement that was stepped and not reset.
    sqlite3_reset(record.insert);
    sqlite3_bind_int64(record.insert, 1, sample.time);
    sqlite3_bind_double(record.insert, 2, sample.value);
    sqlite3_bind_int(record.insert, 3, sample.quality);
    sqlite3_bind_int64(record.insert, 4, sample.address);
    sqlite3_step(record.insert);
    sqlite3_reset(record.insert);
    // Counts attempts, so an ignored duplicate counts too. Of 130 samples, commits follow the 60th
    // and the 120th, and the last 10 stay in an open transaction until more arrive or the record
    // is closed.
    if (++record.pendingRows >= kRowsPerTransaction) {
        sqlite3_exec(record.db, "END TRANSACTION", nullptr, nullptr, nullptr);
        record.pendingRows = 0;
    }
}

int HistoryStore::ReadRange(unsigned address, ChartTime from, ChartTime to, ChartPoint* buffer,
                            int capacity)
{
    if (!buffer || capacity <= 0)
        return 0;
    std::lock_guard lock(mutex_);
    writeQueued();
    // A lookup that does not insert, so asking for an address without samples creates neither a
    // record nor a file. It comes after writeQueued, which may have just added the record.
    auto it = records_.find(address);
    if (it == records_.end())
        return 0;
    Record& record = it->second;
    if (!open(address, record, Folder()) || !record.select)
        return 0;
    sqlite3_stmt* select = record.select;
    sqlite3_reset(select);
    sqlite3_bind_int64(select, 1, from);
    sqlite3_bind_int64(select, 2, to);
    sqlite3_bind_int(select, 3, capacity);
    int count = 0;
    int rc = SQLITE_DONE;
    while (count < capacity && (rc = sqlite3_step(select)) == SQLITE_ROW) {
        ChartPoint& p = buffer[count++];
        p.time = static_cast<ChartTime>(sqlite3_column_int64(select, 0));
        p.value = sqlite3_column_double(select, 1);
        p.quality = static_cast<std::uint16_t>(sqlite3_column_int64(select, 2));
    }
    // A full buffer ends the loop with the last result still SQLITE_ROW, which is no failure. An
    // error partway discards the rows already read by returning 0.
    const bool failed = count < capacity && rc != SQLITE_DONE;
    sqlite3_reset(select);
    return failed ? 0 : count;
}

void HistoryStore::CloseAll()
{
    std::lock_guard lock(mutex_);
    writeQueued();
    for (auto& [address, record] : records_)
        close(record);
    // The store stays usable: the next sample opens its file anew, but until then a read of that
    // address returns 0.
    records_.clear();
}
