#pragma once
// What the code that makes a database folder and the code that looks at one share: the stamp of the built-in
// scripts that main.db keeps, the folder beside it in which a demo is made, and the wait for a busy file.
#include <QString>

namespace suitedb::server {

// As long as a session waits for a file another connection holds.
constexpr int kBusyTimeoutMs = 10000;

// A built-in script (":/suitedb/schema/TORVA.sql"); throws Error when there is none.
QString readResource(const QString& path);
// A stamp of the built-in schema and demo scripts, kept in main.db's user_version (never 0).
int scriptsStamp();
// The folder beside a demo database's in which makeDemoDatabase makes it.
QString makingFolder(const QString& folder);

} // namespace suitedb::server
