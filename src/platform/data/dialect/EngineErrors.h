#pragma once
// SQLite's failures as the Oracle errors the suite's server raises for the same cause, so that a screen
// and the server's translation of errors (TORVA.PKG_ERRO) see one text on both databases.
#include <QString>

namespace platform::data::dialect {

// The error text for SQLite's extended result code and message: a unique or primary key gives ORA-00001,
// a NOT NULL column ORA-01400, a file or table held by another connection ORA-00054. A message that
// already carries an Oracle error (a stored routine's), and any other failure, is the message unchanged.
QString oracleErrorText(int extendedCode, const QString& message);

// Whether the failure is the file's own: damaged, no database, or not to be opened or read.
bool isFileFailure(int extendedCode);

} // namespace platform::data::dialect
