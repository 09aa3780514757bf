#pragma once
// Oracle's NUMBER(p,s) on SQLite, which keeps any number in any column: a value is stored rounded (half away
// from zero) to s places, and one whose integer part then needs more than p-s digits is refused with
// ORA-01438, on insert and on update. Held by triggers made from the declared types of the tables, so that
// every writer of the file (the module, the stand-ins, the demo loader) meets the same rule.
#include <QString>

struct sqlite3;

namespace suitedb::server {

// The text of the refusal, as Oracle gives it.
extern const char* const kNumberTooLarge;

// ORA_NUMBER_COLUMNS('p,s;p,s;...', v1, v2, ...), which the triggers call for the new values of a row:
// ORA-01438 when a value does not fit its column, else 1 when one is to be rounded, 0 when all are as stored.
int registerNumberColumns(sqlite3* db);

// Adds the triggers to every table of the attached schema that has NUMBER(p,s) or NUMBER(p) columns
// (a plain NUMBER is not checked), after holding its rows to the same rule. Throws suitedb::Error with
// SQLite's message (ORA-01438 for a row that does not fit).
void holdNumberColumns(sqlite3* db, const QString& schema);
// Drops those triggers, for a load in bulk that holds its rows afterwards with holdNumberColumns.
void releaseNumberColumns(sqlite3* db, const QString& schema);

// Changes whenever the triggers made change, so that a database made before is not taken as current.
const char* numberColumnsVersion();

} // namespace suitedb::server
