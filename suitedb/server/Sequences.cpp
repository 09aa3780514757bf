/*
 * Hands out sequence numbers from blocks of twenty held in memory, and reserves a new block in the
 * folder's sequences file when the current one can't serve. nextSequenceNumber finds the block
 * under g_mutex or calls reserve, which opens a short SequencesConnection, moves the sequence's
 * row past the new block and commits before a number of it is drawn. The row also keeps the
 * lastValue it was reserved under, so a value loaded anew is noticed both in memory and in the
 * file. SQLite's failures leave as EngineError.
 */
#include "suitedb/server/Sequences.h"

#include "suitedb/server/FolderFiles.h"
#include "suitedb/server/Values.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <sqlite3.h>

#include <fcntl.h>
#include <mutex>
#include <unistd.h>

namespace suitedb::server {

namespace {

constexpr qint64 kCacheSize = 20; // Oracle's default CACHE of a sequence

struct Block {
    QVariant base; // the sequence's lastValue when the block was reserved
    qint64 increment = 1;
    qint64 next = 0;
    qint64 left = 0;
};

std::mutex g_mutex;
QHash<QString, Block> g_blocks; // by main file + '\n' + sequence name

bool sameValue(const QVariant& a, const QVariant& b)
{
    // Two nulls are equal, so a sequence still without a lastValue keeps its block; null and 0
    // differ.
    if (a.isNull() || b.isNull())
        return a.isNull() == b.isNull();
    return a.toLongLong() == b.toLongLong();
}

// A short connection on the folder's sequences file, made on first use with the rights of the other files.
class SequencesConnection {
public:
    explicit SequencesConnection(QString file) : file_(std::move(file))
    {
        // Created here first, because SQLite would give a new file its own default rights instead
        // of 0600. A failed open is left for sqlite3_open_v2 to report.
        const int fd = ::open(QFile::encodeName(file_).constData(), O_CREAT | O_RDWR | O_CLOEXEC, 0600);
        if (fd >= 0)
            ::close(fd);
        if (sqlite3_open_v2(file_.toUtf8().constData(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr)
            != SQLITE_OK)
            fail();
        sqlite3_busy_timeout(db_, kBusyTimeoutMs);
    }
    ~SequencesConnection()
    {
        // A transaction is still open only when an exception left between BEGIN and COMMIT.
        if (db_ && sqlite3_get_autocommit(db_) == 0)
            sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close_v2(db_);
    }
    SequencesConnection(const SequencesConnection&) = delete;
    SequencesConnection& operator=(const SequencesConnection&) = delete;

    void exec(const char* sql)
    {
        if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
            fail();
    }

    // The first row of the statement (empty without one).
    std::vector<QVariant> row(const char* sql, const std::vector<QVariant>& args)
    {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db_, sql, -1, &st, nullptr) != SQLITE_OK)
            fail();
        for (size_t i = 0; i < args.size(); ++i)
            bindValue(st, int(i) + 1, args[i]);
        std::vector<QVariant> out;
        const int rc = sqlite3_step(st);
        if (rc == SQLITE_ROW)
            for (int c = 0; c < sqlite3_column_count(st); ++c)
                out.push_back(columnValue(st, c));
        // Finalized before the check, as fail() throws and would leave the statement open.
        sqlite3_finalize(st);
        if (rc != SQLITE_ROW && rc != SQLITE_DONE)
            fail();
        return out;
    }

private:
    [[noreturn]] void fail() const
    {
        const int code = db_ ? sqlite3_extended_errcode(db_) : SQLITE_CANTOPEN;
        const QString message = db_ ? QString::fromUtf8(sqlite3_errmsg(db_)) : QStringLiteral("out of memory");
        throw EngineError(code, (file_ + QStringLiteral(": ") + message).toStdString());
    }

    QString file_;
    sqlite3* db_ = nullptr;
};

// Reserves the sequence's next block in the file: one transaction, so that two processes never share one.
Block reserve(const QString& mainFile, const SequenceRow& sequence)
{
    SequencesConnection c(sequencesFile(QFileInfo(mainFile).absolutePath()));
    // IMMEDIATE takes the write lock before the read below, so a second process waits here instead
    // of reading the same LAST_RESERVED.
    c.exec("BEGIN IMMEDIATE");
    c.exec("CREATE TABLE IF NOT EXISTS SEQUENCE_BLOCK (SEQUENCE_NAME TEXT PRIMARY KEY COLLATE NOCASE, "
           "LAST_RESERVED INTEGER NOT NULL, BASE INTEGER)");
    const std::vector<QVariant> held =
        c.row("SELECT LAST_RESERVED, BASE FROM SEQUENCE_BLOCK WHERE SEQUENCE_NAME = ?", {sequence.name});
    // Reserved under the value the sequence still has: go on after the block; else it starts from that value.
    const QVariant from = !held.empty() && sameValue(held[1], sequence.lastValue) ? held[0] : sequence.lastValue;
    Block b;
    b.base = sequence.lastValue;
    b.increment = sequence.incrementBy;
    // With startWith 1 and incrementBy 1, a null lastValue and no row give 1 to 20; the next call
    // finds LAST_RESERVED 20 under the same null and gives 21 to 40. If lastValue is then set to
    // 100, the bases differ and the block is 101 to 120.
    b.next = from.isNull() ? sequence.startWith : from.toLongLong() + sequence.incrementBy;
    b.left = kCacheSize;
    const qint64 last = b.next + (kCacheSize - 1) * sequence.incrementBy;
    c.row("INSERT INTO SEQUENCE_BLOCK (SEQUENCE_NAME, LAST_RESERVED, BASE) VALUES (?, ?, ?) "
          "ON CONFLICT (SEQUENCE_NAME) DO UPDATE SET LAST_RESERVED = excluded.LAST_RESERVED, BASE = excluded.BASE",
          {sequence.name, last, sequence.lastValue});
    c.exec("COMMIT");
    return b;
}

} // namespace

QString sequencesFile(const QString& folder) { return QDir(folder).filePath(QStringLiteral("main-sequences.db")); }

qint64 nextSequenceNumber(const QString& mainFile, const SequenceRow& sequence)
{
    const QString key = QDir::cleanPath(mainFile) + QLatin1Char('\n') + sequence.name.toUpper();
    const std::lock_guard<std::mutex> lock(g_mutex);
    auto it = g_blocks.find(key);
    // The lock is held through the file work, so other threads wait rather than reserve a second
    // block. If reserve throws, the map stays as it was.
    if (it == g_blocks.end() || it->left == 0 || it->increment != sequence.incrementBy
        || !sameValue(it->base, sequence.lastValue))
        it = g_blocks.insert(key, reserve(mainFile, sequence));
    const qint64 value = it->next;
    it->next += it->increment;
    --it->left;
    return value;
}

// Clears memory only; the file still counts the blocks as used. After 5 numbers drawn from 1 to
// 20, the next is 21 as long as lastValue is unchanged.
void forgetReservedBlocks(const QString& folder)
{
    const QString prefix = folder.isEmpty() ? QString() : QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    const std::lock_guard<std::mutex> lock(g_mutex);
    for (auto it = g_blocks.begin(); it != g_blocks.end();) {
        if (prefix.isEmpty() || QFileInfo(it.key().section(QLatin1Char('\n'), 0, 0)).absolutePath() == prefix)
            it = g_blocks.erase(it);
        else
            ++it;
    }
}

} // namespace suitedb::server
