#pragma once
// A disk that fills up under a database folder. SQLite's default file layer is wrapped for the connections
// opened after watchDisks(); while a FullDisk lives, every write to a file under its folder (the database
// files, their journals) fails as the system's write fails on a full disk, which SQLite reports as
// SQLITE_FULL. Reading goes on as before.
#include <QString>

namespace test {

// Wraps SQLite's default file layer for connections opened from now on (once per process).
void watchDisks();

class FullDisk {
public:
    explicit FullDisk(const QString& folder);
    ~FullDisk();
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;
};

} // namespace test
