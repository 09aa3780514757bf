#pragma once
// What the host says, in the user's language, of a database folder whose files it cannot use as they stand.
#include "suitedb/suitedb.h"

#include <QString>

// The file and what is wrong with it, then what the user may do; nothing was deleted.
QString unusableDatabaseMessage(const suitedb::FileError& error, const QString& folder, bool defaultDatabase);
