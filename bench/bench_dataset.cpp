// The data layer's costs: opening and walking 100,000 rows through a Query against the same statement
// walked with a bare QSqlQuery and with a bare sqlite3_step loop, and applying 10,000 cached updates in one
// transaction.
#include "DatasetBench.h"

#include "platform/data/Query.h"
#include "platform/data/Session.h"
#include "platform/data/UpdateSql.h"
#include "suitedb/suitedb.h"

#include <QDir>
#include <QSqlDriver>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <memory>

using namespace platform::data;

namespace {

constexpr int kRows = 100000;
// The three walks read these columns by position, 0 to 5, so a change of their order here must be
// followed in each of them.
const QString kWalkSql = QStringLiteral("SELECT ID, NOME, VALOR, DATA, CODIGO, QTDE FROM TORVA.BENCH_ROW");

// The session is declared after the folder and so destroyed before it: the database is let go
// before its files are removed.
struct BenchDb {
    QTemporaryDir dir;
    std::unique_ptr<Session> session;

    BenchDb()
    {
        suitedb::install();
        const QString folder = QDir(dir.path()).filePath(QStringLiteral("db"));
        suitedb::createDatabase(folder);
        suitedb::addUser(folder, QStringLiteral("BENCH"), QStringLiteral("bench"));
        // C counts from 1 to kRows, so the IDs have no gaps. Row 250, for example, gets VALOR
        // 312.5, DATA 45002.5 (a day count with half a day), CODIGO C250 and QTDE 28.
        suitedb::execScript(
            folder,
            QStringLiteral(
                "CREATE TABLE TORVA.BENCH_ROW (ID NUMBER(10) PRIMARY KEY, NOME VARCHAR2(60), VALOR NUMBER(15,2), "
                "DATA DATE, CODIGO VARCHAR2(10), QTDE NUMBER(10));"
                "WITH RECURSIVE C(X) AS (SELECT 1 UNION ALL SELECT X + 1 FROM C WHERE X < %1) "
                "INSERT INTO TORVA.BENCH_ROW SELECT X, 'Cliente número ' || X, X * 1.25, 45000 + X / 100.0, "
                "'C' || (X % 1000), X % 37 FROM C;")
                .arg(kRows));
        session = std::make_unique<Session>();
        session->setParams({QStringLiteral("SERVER NAME=") + folder, QStringLiteral("USER NAME=BENCH"),
                            QStringLiteral("PASSWORD=bench")});
        session->open();
    }
};

BenchDb& db()
{
    // Built by the first call and shared by every benchmark here. The cached updates change VALOR
    // in its first 10,000 rows for good, which the walks bear because they check the number of
    // rows and not the sums.
    static BenchDb instance;
    return instance;
}

void BM_DatasetOpenWalk(benchmark::State& state)
{
    Query q(db().session.get());
    q.sql() << kWalkSql;
    for (auto _ : state) {
        q.close();
        q.open();
        // Looked up once per opening, not per row: the same Field objects give the current row's
        // values as next() moves on.
        Field* id = q.field(0);
        Field* nome = q.field(1);
        Field* valor = q.field(2);
        Field* data = q.field(3);
        Field* codigo = q.field(4);
        Field* qtde = q.field(5);
        double sum = 0;
        qint64 chars = 0;
        for (q.first(); !q.eof(); q.next()) {
            sum += id->asFloat() + valor->asFloat() + double(qtde->asInteger());
            chars += nome->asString().size() + codigo->asString().size();
            sum += data->asFloat(); // the stored days, as the bare query reads them
        }
        // Keeps the compiler from dropping the reads whose results nothing else uses.
        benchmark::DoNotOptimize(sum);
        benchmark::DoNotOptimize(chars);
        if (q.recordCount() != kRows)
            state.SkipWithError("wrong row count");
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_DatasetOpenWalk)->Unit(benchmark::kMillisecond);

void BM_QSqlQueryWalk(benchmark::State& state)
{
    QSqlDatabase conn = db().session->database();
    for (auto _ : state) {
        QSqlQuery q(conn);
        // Set before exec(), so that Qt need not keep the rows already passed and the walk is
        // measured without that cache.
        q.setForwardOnly(true);
        q.exec(kWalkSql);
        double sum = 0;
        qint64 chars = 0;
        int rows = 0;
        while (q.next()) {
            sum += q.value(0).toDouble() + q.value(2).toDouble() + double(q.value(5).toLongLong());
            chars += q.value(1).toString().size() + q.value(4).toString().size();
            sum += q.value(3).toDouble();
            ++rows;
        }
        benchmark::DoNotOptimize(sum);
        benchmark::DoNotOptimize(chars);
        // Also catches a failed exec(), whose result is not looked at: it leaves rows at 0.
        if (rows != kRows)
            state.SkipWithError("wrong row count");
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_QSqlQueryWalk)->Unit(benchmark::kMillisecond);

// The engine's own limit: the same statement stepped through SQLite's C interface on the same connection,
// every column of every row read (texts as their UTF-8 bytes).
void BM_Sqlite3StepWalk(benchmark::State& state)
{
    const QVariant handle = db().session->database().driver()->handle();
    // The variant holds the sqlite3 pointer itself, so constData() is the address of that pointer
    // and is read through once. The connection still belongs to the session and must not be closed
    // here.
    sqlite3* conn = *static_cast<sqlite3* const*>(handle.constData());
    const QByteArray sql = kWalkSql.toUtf8();
    for (auto _ : state) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(conn, sql.constData(), int(sql.size()), &st, nullptr) != SQLITE_OK) {
            state.SkipWithError(sqlite3_errmsg(conn));
            break;
        }
        double sum = 0;
        qint64 chars = 0;
        int rows = 0;
        while (sqlite3_step(st) == SQLITE_ROW) {
            sum += double(sqlite3_column_int64(st, 0)) + sqlite3_column_double(st, 2)
                   + double(sqlite3_column_int64(st, 5));
            // The texts are asked for before their lengths, so that sqlite3_column_bytes() counts
            // the UTF-8 form. It counts bytes where the other walks count UTF-16 units: "Cliente
            // número 1" is 17 here and 16 there.
            sqlite3_column_text(st, 1);
            sqlite3_column_text(st, 4);
            chars += sqlite3_column_bytes(st, 1) + sqlite3_column_bytes(st, 4);
            sum += sqlite3_column_double(st, 3);
            ++rows;
        }
        // Finalized in each iteration, so the prepare is part of the time, as the opening is in
        // the other two walks.
        sqlite3_finalize(st);
        benchmark::DoNotOptimize(sum);
        benchmark::DoNotOptimize(chars);
        if (rows != kRows)
            state.SkipWithError("wrong row count");
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_Sqlite3StepWalk)->Unit(benchmark::kMillisecond);

void BM_ApplyCachedUpdates10k(benchmark::State& state)
{
    Session& s = *db().session;
    UpdateSql upd({QStringLiteral("UPDATE TORVA.BENCH_ROW SET VALOR = :VALOR, NOME = :NOME WHERE ID = :OLD_ID")}, {},
                  {});
    Query q(&s);
    // The IDs start at 1 without gaps, so this is exactly the 10,000 rows that SetItemsProcessed
    // counts per iteration.
    q.sql() << QStringLiteral("SELECT ID, NOME, VALOR FROM TORVA.BENCH_ROW WHERE ID <= 10000");
    q.setCachedUpdates(true);
    q.setUpdateObject(&upd);
    int round = 0;
    for (auto _ : state) {
        // Reading the rows again and editing them is left out of the time; what is timed runs from
        // startTransaction() to commitUpdates().
        state.PauseTiming();
        q.close();
        q.open();
        ++round;
        for (q.first(); !q.eof(); q.next()) {
            q.edit();
            // One more than the value just read, so every row has a real change to apply in every
            // iteration: row 4 goes from 5 to 6, then from 6 to 7.
            q.field(2)->setAsFloat(q.field(2)->asFloat() + 1);
            q.post();
        }
        state.ResumeTiming();
        // One transaction around all the updates; otherwise SQLite would commit each statement by
        // itself, and those commits would outweigh the work measured.
        s.startTransaction();
        q.applyUpdates();
        s.commit();
        // Comes after the database's commit, so it is not reached if applying or committing
        // throws.
        q.commitUpdates();
    }
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_ApplyCachedUpdates10k)->Unit(benchmark::kMillisecond);

} // namespace

namespace bench {

// The call alone does the work, and the reference it returns is not needed. If the constructor
// throws, the exception comes out here and the next db() builds again.
void prepareDatasetBench() { db(); }

} // namespace bench
