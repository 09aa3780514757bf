#pragma once
// What the host says, in the user's language, of a database folder whose files it cannot use as they stand,
// and of the demo database it makes.
#include "suitedb/suitedb.h"

#include <QString>

// The file and what is wrong with it, then what the user may do; nothing was deleted.
QString unusableDatabaseMessage(const suitedb::FileError& error, const QString& folder, bool defaultDatabase);

// Why the demo database could not be made in the folder, then what the user may do; nothing was deleted.
QString demoNotMadeMessage(const suitedb::Error& error, const QString& folder);

// The console's lines as the host looks at the demo's folder.
enum class DemoNotice {
    Creating,         // the demo is made in the folder
    MadeAgain,        // the default demo, made by another version, is made again
    OtherVersionKept, // a folder the user chose, made by another version, is kept as it is
};
QString demoNotice(DemoNotice which, const QString& folder);
