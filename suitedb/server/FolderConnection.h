#pragma once
// A raw SQLite connection on a database folder with every schema attached, for code that fills a folder in
// bulk through the C interface (prepared statements in large transactions).
#include <QString>

#include <functional>

struct sqlite3;

namespace suitedb::server {

// Opens the folder's main.db (which must exist), attaches the schema files, runs body, closes.
void withFolderConnection(const QString& folder, const std::function<void(sqlite3*)>& body);

} // namespace suitedb::server
