#pragma once
// Rewrites Oracle statement texts into SQLite texts that the suite database stand-in runs.
// Pure functions: no database access, no state; the caller caches the result per distinct text.
#include "platform/data/dialect/DialectError.h"

#include <QSet>
#include <QString>
#include <QStringList>

namespace platform::data::dialect {

// What the connection offers, read once after logging on (all names upper case).
struct SqliteCatalog {
    QSet<QString> functions;     // pragma_function_list and pragma_module_list (table functions)
    QSet<QString> privateTables; // temp tables named SCHEMA__TABLE (SELECT name FROM temp.sqlite_master ...)
    QSet<QString> schemas;       // attached schema names (TORVA, TORVA_VEN, ...)
    // A linked unit's tables, read as SCHEMA.TABLE@LINK: tables of main named "SCHEMA.TABLE@LINK"
    // (SQLite attaches at most ten files, and the local schemas take them all).
    QSet<QString> linkedTables;
};

// One Oracle statement (":NAME" parameters and "::" left untouched) to SQLite.
// Throws platform::data::DialectError (message holds the statement) for what it cannot translate.
QString rewriteForSqlite(const QString& oracleSql, const SqliteCatalog& catalog);

// A simple anonymous block "BEGIN stmt; stmt; END;" to its statements, each rewritten; a procedure call
// becomes "SELECT ORA_CALLP('SCHEMA.PKG.PROC', args)", "NULL;" is dropped, COMMIT and ROLLBACK are kept
// as the words "COMMIT" and "ROLLBACK" for the caller to act on. A text that is no block gives one
// rewritten statement. Blocks with DECLARE, IF, LOOP, EXCEPTION, assignments or nested blocks are refused.
QStringList rewriteBlockForSqlite(const QString& block, const SqliteCatalog& catalog);

} // namespace platform::data::dialect
