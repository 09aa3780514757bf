#pragma once
// Sequence numbers as Oracle's cached sequences give them: the process reserves a block of a sequence with one
// short commit in a file of the folder that no session's transaction locks (main-sequences.db), and draws from
// it in memory. A number is never given twice, by any process, after a rollback or a restart; numbers
// reserved but not drawn are lost, as Oracle loses its cache.
#include <QString>
#include <QVariant>

struct sqlite3;

namespace suitedb::server {

// The file of the folder that keeps the sequences' reserved blocks.
QString sequencesFile(const QString& folder);

// A sequence as main.SUITEDB_SEQUENCE declares it. lastValue is the number its rows were loaded up to; a
// value set there anew starts the sequence again after it.
struct SequenceRow {
    QString name; // as stored
    qint64 startWith = 1;
    qint64 incrementBy = 1;
    QVariant lastValue;
};

// The next number of the sequence for a connection on the database whose main file is mainFile.
qint64 nextSequenceNumber(const QString& mainFile, const SequenceRow& sequence);

// Forgets the blocks reserved for the folder's database (every folder's when empty).
void forgetReservedBlocks(const QString& folder = {});

} // namespace suitedb::server
