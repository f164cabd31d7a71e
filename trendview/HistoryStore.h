#pragma once

#include "trendview/ChartPoint.h"

#include <QByteArray>
#include <QString>

#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

// One SQLite file per polling address ("%x.dat": 0.dat, a.dat, 3f.dat) holding table
// data(timestamp INTEGER UNIQUE, value REAL, quality INTEGER, addr INTEGER).
//
// Samples are written one row per address and second: the first sample of a second is kept
// (INSERT OR IGNORE, as the chart's ring keeps it). Rows are grouped into transactions of up to
// kRowsPerTransaction rows per file, so a crash loses at most that many rows of an address;
// CloseAll ends the open transaction of every file. A read through the same connection sees the
// rows of the open transaction, so the history view shows what the live view just drew.
//
// The chart hands samples over on the UI thread, where a file's open, its inserts and the
// commits of every file would stall the window: StoreSample only queues the sample, and a
// writer thread of the store writes what is queued in batches, in the order handed over. A read
// first writes whatever is still queued, so it sees every sample handed over before it.
class HistoryStore {
public:
    static constexpr int kRowsPerTransaction = 60;

    // folder: where the files go; empty means the program folder's data/ (taken at each open).
    explicit HistoryStore(QString folder = QString());
    ~HistoryStore(); // closes every file
    HistoryStore(const HistoryStore&) = delete;
    HistoryStore& operator=(const HistoryStore&) = delete;

    // The store the chart uses unless it is given another; closed when the library unloads.
    static HistoryStore& Global();

    // Queues the sample; the writer opens (creating if need be) the address's file and writes
    // it. Returns 1 at once.
    int StoreSample(unsigned address, ChartTime time, double value, std::uint16_t quality);

    // Returns once every sample queued before the call is written.
    void Flush();

    // Called on the writer thread after each batch it wrote, with the batch's sample count.
    void SetBatchObserver(std::function<void(std::size_t samples)> observer);

    // Opens the address's history from a history file's bytes, held in memory: writes and reads
    // of the address then go there and nothing of it touches the disk. Replaces what was open for
    // the address. False when SQLite cannot take the bytes (a non-database fails later, silently,
    // as a file does).
    bool OpenBytes(unsigned address, const QByteArray& fileBytes);

    // Points of the address with from <= time <= to, oldest first, at most capacity. 0 when the
    // address received no sample since the store was made, or on any failure.
    int ReadRange(unsigned address, ChartTime from, ChartTime to, ChartPoint* buffer, int capacity);

    // Writes what is queued, ends the open transaction of every file and closes it.
    void CloseAll();

    QString FileName(unsigned address) const;
    QString Folder() const;

private:
    struct Record {
        sqlite3* db = nullptr;
        sqlite3_stmt* insert = nullptr;
        sqlite3_stmt* select = nullptr;
        int pendingRows = 0; // rows in the open transaction
    };

    struct Sample {
        unsigned address;
        ChartTime time;
        double value;
        std::uint16_t quality;
        QString folder; // where its file is, as the store saw it when the sample came
    };

    bool open(unsigned address, Record& record, const QString& folder);
    static void setUp(sqlite3* db, Record& record);
    static void close(Record& record);
    void write(const Sample& sample);
    // Writes every queued sample; mutex_ is held. Returns how many it wrote.
    std::size_t writeQueued();
    void writerLoop(std::stop_token stop);

    QString folder_;
    std::mutex mutex_; // the files; taken before queueMutex_ when both are needed
    std::map<unsigned, Record> records_;
    std::function<void(std::size_t)> batchObserver_; // guarded by mutex_

    std::mutex queueMutex_;
    std::condition_variable_any queueChanged_;
    std::vector<Sample> queue_;
    std::jthread writer_; // last: it starts when everything it uses exists
};
