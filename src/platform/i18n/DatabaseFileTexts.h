#pragma once
// The messages of an embedded database's file that cannot be used, in the active language. Each names the
// file (or its folder) and says what is wrong with it, in the user's words only.
#include <QString>

namespace platform::i18n {

enum class DatabaseFileText {
    Missing,        // the file is not there
    Unreadable,     // no database
    Damaged,        // a database whose pages are damaged
    CannotOpen,     // the system refuses to open it
    DiskError,      // the disk failed to read or write it
    Busy,           // held by another program past the wait
    NoTables,       // a database without tables
    Unstamped,      // not made by the program's database scripts
    NoUser,         // %2: the database user it lacks
    DiskFull,       // no room left on its disk
    ReadOnly,       // the file cannot be written
    ReadOnlyFolder, // its folder cannot be written (the folder is named)
};

QString databaseFileError(DatabaseFileText which, const QString& file, const QString& detail = {});
QString databaseFileError(DatabaseFileText which, const QString& file, const QString& detail, int language);

} // namespace platform::i18n
