#pragma once
// SQLite's failures as the Oracle errors the suite's server raises for the same cause, so that a screen
// and the server's translation of errors (TORVA.PKG_ERRO) see one text on both databases; a failure of a
// database file itself as the user's text naming the file, which the translation passes on as it is.
#include "platform/i18n/DatabaseFileTexts.h"

#include <QString>

namespace platform::data::dialect {

// The error text for SQLite's extended result code and message: a unique or primary key gives ORA-00001,
// a NOT NULL column ORA-01400, a file or table held by another connection ORA-00054. A message that
// already carries an Oracle error (a stored routine's), and any other failure, is the message unchanged,
// except an error of the server's own in Oracle's words (ORA-01438), given in the active language.
QString oracleErrorText(int extendedCode, const QString& message);

// Whether the failure is the file's own: damaged, no database, not to be opened, read or written, or its disk
// full.
bool isFileFailure(int extendedCode);

// What is wrong with the file, for a failure that is the file's own.
i18n::DatabaseFileText fileFailure(int extendedCode);

// The user's text for that failure of the file, the file named (or, when its folder is what cannot be
// written, the folder).
QString fileFailureText(int extendedCode, const QString& file);

} // namespace platform::data::dialect
