#pragma once
// The messages of an embedded database's file that cannot be used, in the active language. Each names the
// file and says what is wrong with it.
#include <QString>

namespace platform::i18n {

enum class DatabaseFileText {
    Missing,    // the file is not there
    Unreadable, // %2: the database engine's text
    Busy,       // held by another program past the wait; %2: the engine's text
    NoTables,   // a database without tables
    Unstamped,  // not made by the program's database scripts
    NoUser,     // %2: the database user it lacks
};

QString databaseFileError(DatabaseFileText which, const QString& file, const QString& detail = {});
QString databaseFileError(DatabaseFileText which, const QString& file, const QString& detail, int language);

} // namespace platform::i18n
