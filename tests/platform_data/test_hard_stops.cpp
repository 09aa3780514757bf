// A process killed with SIGKILL in the middle of a transaction over two schema files: after the next
// open, each batch is in both files or in neither.
#include "support/DbFixture.h"

#include "platform/data/Params.h"
#include "platform/data/Query.h"
#include "platform/data/Session.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr int kRowsPerBatch = 300;

// Writes batch after batch, each one transaction over TORVA_VEN and TORVA_FIN; reports each commit on `out`.
[[noreturn]] void writeBatches(const QStringList& params, int out, int firstBatch)
{
    platform::data::Session s(QStringLiteral("Data_Base"));
    s.setParams(params);
    s.open();
    for (int batch = firstBatch;; ++batch) {
        s.startTransaction();
        for (int i = 0; i < kRowsPerBatch; ++i) {
            platform::data::Params p;
            p.add(QStringLiteral("B")).setAsInteger(batch);
            p.add(QStringLiteral("N")).setAsInteger(i);
            s.execSql(QStringLiteral("INSERT INTO TORVA_VEN.LOTE_TESTE (LOTE, N) VALUES (:B, :N)"), p);
            s.execSql(QStringLiteral("INSERT INTO TORVA_FIN.LOTE_TESTE (LOTE, N) VALUES (:B, :N)"), p);
        }
        s.commit();
        const char done = 1;
        if (write(out, &done, 1) != 1)
            _exit(1);
    }
}

QString batchesIn(platform::data::Session& s, const QString& schema)
{
    platform::data::Query q(&s);
    q.setSqlText(
        QStringLiteral("SELECT LOTE, COUNT(*) QTDE FROM %1.LOTE_TESTE GROUP BY LOTE ORDER BY LOTE").arg(schema));
    q.open();
    QString out;
    for (; !q.eof(); q.next())
        out += q.fieldByName(QStringLiteral("LOTE"))->asString() + QLatin1Char(':')
               + q.fieldByName(QStringLiteral("QTDE"))->asString() + QLatin1Char(' ');
    return out;
}

} // namespace

TEST(HardStops, KillsDuringATwoSchemaTransactionLeaveEachBatchInBothFilesOrInNeither)
{
    test::DbFixture fx;
    fx.execScript(QStringLiteral("CREATE TABLE TORVA_VEN.LOTE_TESTE (LOTE INTEGER, N INTEGER);"
                                 "CREATE TABLE TORVA_FIN.LOTE_TESTE (LOTE INTEGER, N INTEGER);"));
    // Kills that found the writer inside a transaction: they left a journal for the next open to undo.
    int halfDone = 0;
    for (int round = 0; round < 50; ++round) {
        int pipeFds[2];
        ASSERT_EQ(pipe(pipeFds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(pipeFds[0]);
            writeBatches(fx.params(), pipeFds[1], 1000 * (round + 1));
        }
        close(pipeFds[1]);
        char done = 0;
        ASSERT_EQ(read(pipeFds[0], &done, 1), 1) << "the writer never committed";
        // Somewhere inside one of the next transactions.
        usleep(useconds_t(QRandomGenerator::global()->bounded(1000, 30000)));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        close(pipeFds[0]);
        if (QFileInfo::exists(QDir(fx.folder()).filePath(QStringLiteral("TORVA_VEN.db-journal")))
            || QFileInfo::exists(QDir(fx.folder()).filePath(QStringLiteral("TORVA_FIN.db-journal"))))
            ++halfDone;

        auto s = fx.openSession(); // a new session rolls back what the killed one left half done
        const QString ven = batchesIn(*s, QStringLiteral("TORVA_VEN"));
        ASSERT_EQ(ven.toStdString(), batchesIn(*s, QStringLiteral("TORVA_FIN")).toStdString())
            << "after kill " << round;
        ASSERT_FALSE(ven.contains(QRegularExpression(QStringLiteral(":(?!%1 )").arg(kRowsPerBatch))))
            << "a batch cut in half: " << ven.toStdString();
        ASSERT_TRUE(ven.contains(QStringLiteral("%1:%2 ").arg(1000 * (round + 1)).arg(kRowsPerBatch)))
            << "the batch reported committed before kill " << round << " is lost";
    }
    EXPECT_GT(halfDone, 0) << "no kill came inside a transaction";
}
