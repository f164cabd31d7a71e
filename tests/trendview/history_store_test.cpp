/*
 * Exercises the history store from both ends: samples go in through StoreSample and come back
 * through ReadRange, while direct SQLite calls seed files beforehand or count the rows behind the
 * store's back. Rows are written on a separate thread, so the tests call Flush before they look
 * for a file on disk, though ReadRange may follow StoreSample at once. The parameterised part
 * gives the same bytes to one store as a file and to another in memory, then compares the rows.
 */
#include "TempDir.h"
#include "trendview/HistoryStore.h"

#include <QDir>
#include <QFile>

#include "platform/Event.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <atomic>
#include <thread>
#include <vector>

namespace {

// Rows straight from a file, as another reader would see them after the store closed it.
int countRows(const QString& path)
{
    sqlite3* db = nullptr;
    // Stays -1 when the file cannot be opened or has no data table, which keeps a failed read
    // apart from a table with 0 rows.
    int count = -1;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY, nullptr) ==
        SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT COUNT(*) FROM data", -1, &st, nullptr) == SQLITE_OK &&
            sqlite3_step(st) == SQLITE_ROW)
            count = sqlite3_column_int(st, 0);
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return count;
}

// Writes rows time = first .. first + n - 1 (value = time) in one transaction.
void seedFile(const QString& path, int first, int n)
{
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &db), SQLITE_OK);
    // BEGIN rides along with the table's creation, so the inserts below share one transaction; a
    // commit for each of 10300 rows would be slow.
    sqlite3_exec(db,
                 "CREATE TABLE data(timestamp INTEGER UNIQUE, value REAL, quality INTEGER, "
                 "addr INTEGER); BEGIN",
                 nullptr, nullptr, nullptr);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO data VALUES(?1, ?2, 7, 0)", -1, &st, nullptr);
    for (int t = first; t < first + n; ++t) {
        sqlite3_bind_int(st, 1, t);
        sqlite3_bind_double(st, 2, t);
        sqlite3_step(st);
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    // COMMIT fails when no transaction is open, so this also catches a failed CREATE TABLE, after
    // which BEGIN was never reached.
    ASSERT_EQ(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
}

// The data folder is only a name until something creates it: the store does so for its first
// sample, and tests that plant a file call mkpath beforehand.
class HistoryStoreTest : public ::testing::Test {
protected:
    testsupport::TempDir temp;
    QString folder() const { return temp.file("data"); }
    QString path(const char* name) const { return QDir(folder()).filePath(name); }
};

} // namespace

TEST_F(HistoryStoreTest, OneFilePerAddressNamedInLowerCaseHex)
{
    HistoryStore store(folder());
    // 63 is 3 * 16 + 15, hence 3f; 10 shows that a single digit gets no leading zero.
    const std::pair<unsigned, const char*> cases[] = {{0, "0.dat"}, {10, "a.dat"}, {63, "3f.dat"}};
    for (auto [address, name] : cases) {
        EXPECT_EQ(store.FileName(address), QString(name));
        store.StoreSample(address, 100, 1.0, 0);
        store.Flush();
        EXPECT_TRUE(QFile::exists(path(name))) << name;
    }
    EXPECT_EQ(QDir(folder()).entryList({"*.dat"}, QDir::Files).size(), 3);
}

TEST_F(HistoryStoreTest, ReadBeforeAnySampleReturnsNothingAndCreatesNoFile)
{
    HistoryStore store(folder());
    std::vector<ChartPoint> buffer(16);
    EXPECT_EQ(store.ReadRange(5, 0, 2'000'000'000, buffer.data(), 16), 0);
    EXPECT_FALSE(QFile::exists(path("5.dat")));
    EXPECT_FALSE(QDir(folder()).exists());
}

TEST_F(HistoryStoreTest, RangeIsInclusiveAndOrderedAndFirstSampleOfASecondWins)
{
    HistoryStore store(folder());
    // The seconds arrive out of order, so the rising times checked below cannot come from the
    // order of writing.
    for (int t : {105, 101, 103, 102, 104})
        store.StoreSample(1, t, t * 10.0, 0);
    store.StoreSample(1, 103, -1.0, 9); // same second: ignored
    std::vector<ChartPoint> buffer(16);
    const int n = store.ReadRange(1, 102, 104, buffer.data(), 16);
    ASSERT_EQ(n, 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(buffer[i].time, 102 + i);
        EXPECT_EQ(buffer[i].value, (102 + i) * 10.0);
        EXPECT_EQ(buffer[i].quality, 0);
    }
    EXPECT_EQ(store.ReadRange(1, 106, 200, buffer.data(), 16), 0);
    EXPECT_EQ(store.ReadRange(1, 105, 105, buffer.data(), 16), 1);
}

TEST_F(HistoryStoreTest, ExistingRowsAreKeptAndReadsStopAtTheCap)
{
    QDir().mkpath(folder());
    seedFile(path("2.dat"), 1000, 10300);
    HistoryStore store(folder());
    store.StoreSample(2, 50000, 1.0, 0); // opens the file, whose table already exists
    std::vector<ChartPoint> buffer(10240);
    const int n = store.ReadRange(2, 0, 60000, buffer.data(), 10240);
    // The file holds 10300 seeded rows, 1000 to 11299, plus the one at 50000. The read fills the
    // buffer with the oldest 10240, so the last is 1000 + 10239 = 11239.
    ASSERT_EQ(n, 10240);
    EXPECT_EQ(buffer.front().time, 1000);
    EXPECT_EQ(buffer.back().time, 1000 + 10239);
    EXPECT_EQ(buffer.back().value, 1000 + 10239);
    EXPECT_EQ(buffer.back().quality, 7);
    EXPECT_EQ(store.ReadRange(2, 11000, 60000, buffer.data(), 10240), 300 + 1);
}

TEST_F(HistoryStoreTest, RowsReachTheFileWhenTheStoreCloses)
{
    // Two full transactions and five rows over, so that some rows are still uncommitted when the
    // store closes.
    const int samples = HistoryStore::kRowsPerTransaction * 2 + 5;
    {
        HistoryStore store(folder());
        for (int t = 0; t < samples; ++t)
            store.StoreSample(3, 1000 + t, 0.5, 0);
        store.Flush();
        // Whole transactions are already in the file while the last one is still open.
        EXPECT_GE(countRows(path("3.dat")), HistoryStore::kRowsPerTransaction * 2);
        std::vector<ChartPoint> buffer(512);
        // The store's own read must include the five rows of the open transaction, which countRows
        // cannot see through its separate connection.
        EXPECT_EQ(store.ReadRange(3, 0, 5000, buffer.data(), 512), samples);
    }
    EXPECT_EQ(countRows(path("3.dat")), samples);
}

TEST_F(HistoryStoreTest, FileThatIsNoDatabaseReadsAsEmpty)
{
    QDir().mkpath(folder());
    QFile junk(path("4.dat"));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write(QByteArray(4096, 'x'));
    junk.close();
    HistoryStore store(folder());
    // 1 says that the sample was accepted, not that it was written: this file cannot take it, and
    // the read below finds nothing.
    EXPECT_EQ(store.StoreSample(4, 100, 1.0, 0), 1);
    std::vector<ChartPoint> buffer(16);
    EXPECT_EQ(store.ReadRange(4, 0, 1000, buffer.data(), 16), 0);
}

TEST_F(HistoryStoreTest, FolderWithNonAsciiNameHoldsTheFile)
{
    const QString odd = temp.file(QString::fromUtf8("Prüfstand 测试/data"));
    HistoryStore store(odd);
    store.StoreSample(10, 100, 2.5, 0);
    store.Flush();
    EXPECT_TRUE(QFile::exists(QDir(odd).filePath("a.dat")));
    std::vector<ChartPoint> buffer(4);
    ASSERT_EQ(store.ReadRange(10, 100, 100, buffer.data(), 4), 1);
    EXPECT_EQ(buffer[0].value, 2.5);
}

TEST_F(HistoryStoreTest, DefaultFolderIsDataBelowTheProgramFolder)
{
    HistoryStore store;
    EXPECT_TRUE(store.Folder().endsWith(QStringLiteral("/data")));
}

TEST_F(HistoryStoreTest, SamplesAreWrittenOnTheWriterThreadWhileTheCallerGoesOn)
{
    HistoryStore store(folder());
    // release is set once but later batches wait on it too, so it has to stay set after the first
    // waiter passes.
    platform::Event writing(true, false);
    platform::Event release(true, false);
    std::atomic<bool> onCallerThread{false};
    std::atomic<int> batches{0};
    const std::thread::id caller = std::this_thread::get_id();
    store.SetBatchObserver([&](std::size_t) {
        onCallerThread = onCallerThread || std::this_thread::get_id() == caller;
        ++batches;
        writing.Set();
        release.Wait(); // the writer is held here, its files locked
    });

    store.StoreSample(7, 1000, 1.0, 0);
    // Waits until the writer is inside the observer; only then is it certain that the sweep below
    // meets a blocked writer.
    ASSERT_TRUE(writing.Wait());
    // A whole sweep of addresses is handed over while the writer cannot write: nothing waits.
    for (unsigned address = 0; address < 64; ++address)
        EXPECT_EQ(store.StoreSample(address, 1001, address * 1.0, 0), 1);
    EXPECT_EQ(batches, 1);
    release.Set();

    store.Flush();
    EXPECT_FALSE(onCallerThread);
    // The observer refers to locals that are destroyed before store, which was declared first, so
    // it must be taken out while they still exist.
    store.SetBatchObserver(nullptr);
    std::vector<ChartPoint> buffer(4);
    for (unsigned address : {0u, 7u, 63u})
        EXPECT_EQ(store.ReadRange(address, 1000, 1001, buffer.data(), 4), address == 7 ? 2 : 1) << address;
    EXPECT_TRUE(QFile::exists(path("3f.dat")));
}

namespace {

QByteArray seededBytes(int first, int n)
{
    testsupport::TempDir temp;
    const QString path = temp.file("seed.dat");
    seedFile(path, first, n);
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QByteArray otherTableBytes()
{
    testsupport::TempDir temp;
    const QString path = temp.file("other.dat");
    sqlite3* db = nullptr;
    sqlite3_open(QFile::encodeName(path).constData(), &db);
    sqlite3_exec(db, "CREATE TABLE other(x); INSERT INTO other VALUES(1)", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

struct HistoryFile {
    const char* name;
    QByteArray bytes;
    std::size_t rows; // read back after one sample was written
};

void PrintTo(const HistoryFile& file, std::ostream* os)
{
    *os << file.name;
}

class HistoryRouteTest : public HistoryStoreTest, public ::testing::WithParamInterface<HistoryFile> {
protected:
    // A sample written, then a range read, as the chart does.
    static std::vector<ChartPoint> writeAndRead(HistoryStore& store)
    {
        store.StoreSample(0, 50, 2.5, 7);
        std::vector<ChartPoint> points(64);
        points.resize(std::size_t(store.ReadRange(0, 0, 1'000'000, points.data(), 64)));
        return points;
    }
};

// A history file opened from disk and the same bytes opened in memory give the same rows.
TEST_P(HistoryRouteTest, FileAndBytesAgree)
{
    const QByteArray& bytes = GetParam().bytes;
    ASSERT_TRUE(QDir().mkpath(folder()));
    {
        QFile f(path("0.dat"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write(bytes), bytes.size());
    }
    HistoryStore fromFile(folder());
    const std::vector<ChartPoint> filePoints = writeAndRead(fromFile);

    const QString memoryFolder = temp.file("memory");
    HistoryStore fromBytes(memoryFolder);
    // Has to come before the first sample, which would otherwise open 0.dat in the folder.
    ASSERT_TRUE(fromBytes.OpenBytes(0, bytes));
    const std::vector<ChartPoint> bytePoints = writeAndRead(fromBytes);

    EXPECT_EQ(filePoints.size(), GetParam().rows);
    ASSERT_EQ(filePoints.size(), bytePoints.size());
    for (std::size_t i = 0; i < filePoints.size(); ++i) {
        EXPECT_EQ(filePoints[i].time, bytePoints[i].time) << i;
        EXPECT_EQ(filePoints[i].value, bytePoints[i].value) << i;
        EXPECT_EQ(filePoints[i].quality, bytePoints[i].quality) << i;
    }
    // Closes first, so that a write made at closing would show up in the folder check.
    fromBytes.CloseAll();
    EXPECT_FALSE(QDir(memoryFolder).exists()); // nothing of it reached the disk
}

// rows has times 1 to 20 plus the sample at 50, hence 21. empty and otherTable gain a data table
// that holds the sample alone. cut keeps a real database's header but loses the pages after its
// first 4096 bytes, and noDatabase has no header at all, so both read back nothing. The names
// become part of the test names, so they may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Files, HistoryRouteTest,
                         ::testing::Values(HistoryFile{"rows", seededBytes(1, 20), 21},
                                           HistoryFile{"empty", QByteArray(), 1},
                                           HistoryFile{"otherTable", otherTableBytes(), 1},
                                           HistoryFile{"cut", seededBytes(1, 400).left(4096), 0},
                                           HistoryFile{"noDatabase", QByteArray(600, 'x'), 0}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
