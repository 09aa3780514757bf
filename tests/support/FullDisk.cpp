/*
 * Puts a layer between SQLite and its default file layer that can refuse writes under one chosen
 * folder. watchDisks registers the layer as the default, xOpen builds a File that remembers its
 * path in front of the system's own file, and the other methods forward to that system file. Only
 * xWrite consults g_full, which a FullDisk sets and clears under g_mutex. A connection opened
 * before watchDisks keeps the plain layer and is not affected.
 */
#include "support/FullDisk.h"

#include <QFileInfo>
#include <sqlite3.h>

#include <mutex>
#include <new>
#include <stdexcept>
#include <string>

namespace test {

namespace {

sqlite3_vfs* g_system = nullptr; // the file layer wrapped
sqlite3_vfs g_watching;
std::mutex g_mutex;
std::string g_full; // the folder whose disk is full, with a trailing slash; empty when none

// A file of the wrapped layer, with the system's file after it.
struct alignas(8) File {
    sqlite3_file base;
    std::string path;
    sqlite3_file* system() { return reinterpret_cast<sqlite3_file*>(this + 1); }
};

File* fileOf(sqlite3_file* f) { return reinterpret_cast<File*>(f); }
sqlite3_file* systemOf(sqlite3_file* f) { return fileOf(f)->system(); }

// Compares by prefix: with g_full "/tmp/x/db/", the file "/tmp/x/db/a" matches and "/tmp/x/db2/a"
// does not, thanks to the trailing slash. A file opened without a name has an empty path and never
// matches.
bool onFullDisk(const File* f)
{
    const std::lock_guard<std::mutex> lock(g_mutex);
    return !g_full.empty() && f->path.compare(0, g_full.size(), g_full) == 0;
}

int xClose(sqlite3_file* f)
{
    const int rc = systemOf(f)->pMethods->xClose(systemOf(f));
    // SQLite frees the memory itself but knows nothing of the C++ object in it, so the path string
    // is destroyed here, after the system's file is closed.
    fileOf(f)->~File();
    return rc;
}
int xRead(sqlite3_file* f, void* buf, int n, sqlite3_int64 at)
{
    return systemOf(f)->pMethods->xRead(systemOf(f), buf, n, at);
}
int xWrite(sqlite3_file* f, const void* buf, int n, sqlite3_int64 at)
{
    if (onFullDisk(fileOf(f)))
        return SQLITE_FULL; // what the system layer makes of ENOSPC
    return systemOf(f)->pMethods->xWrite(systemOf(f), buf, n, at);
}
int xTruncate(sqlite3_file* f, sqlite3_int64 size) { return systemOf(f)->pMethods->xTruncate(systemOf(f), size); }
int xSync(sqlite3_file* f, int flags) { return systemOf(f)->pMethods->xSync(systemOf(f), flags); }
int xFileSize(sqlite3_file* f, sqlite3_int64* size) { return systemOf(f)->pMethods->xFileSize(systemOf(f), size); }
int xLock(sqlite3_file* f, int level) { return systemOf(f)->pMethods->xLock(systemOf(f), level); }
int xUnlock(sqlite3_file* f, int level) { return systemOf(f)->pMethods->xUnlock(systemOf(f), level); }
int xCheckReservedLock(sqlite3_file* f, int* out)
{
    return systemOf(f)->pMethods->xCheckReservedLock(systemOf(f), out);
}
int xFileControl(sqlite3_file* f, int op, void* arg)
{
    return systemOf(f)->pMethods->xFileControl(systemOf(f), op, arg);
}
int xSectorSize(sqlite3_file* f) { return systemOf(f)->pMethods->xSectorSize(systemOf(f)); }
int xDeviceCharacteristics(sqlite3_file* f) { return systemOf(f)->pMethods->xDeviceCharacteristics(systemOf(f)); }
int xShmMap(sqlite3_file* f, int page, int size, int extend, void volatile** out)
{
    return systemOf(f)->pMethods->xShmMap(systemOf(f), page, size, extend, out);
}
int xShmLock(sqlite3_file* f, int offset, int n, int flags)
{
    return systemOf(f)->pMethods->xShmLock(systemOf(f), offset, n, flags);
}
void xShmBarrier(sqlite3_file* f) { systemOf(f)->pMethods->xShmBarrier(systemOf(f)); }
int xShmUnmap(sqlite3_file* f, int deleteFlag) { return systemOf(f)->pMethods->xShmUnmap(systemOf(f), deleteFlag); }
int xFetch(sqlite3_file* f, sqlite3_int64 at, int n, void** out)
{
    return systemOf(f)->pMethods->xFetch(systemOf(f), at, n, out);
}
int xUnfetch(sqlite3_file* f, sqlite3_int64 at, void* p) { return systemOf(f)->pMethods->xUnfetch(systemOf(f), at, p); }

// Version 3 of the method table is the one that includes xFetch and xUnfetch, so SQLite may call
// every entry listed here.
const sqlite3_io_methods g_methods = {3,
                                      xClose,
                                      xRead,
                                      xWrite,
                                      xTruncate,
                                      xSync,
                                      xFileSize,
                                      xLock,
                                      xUnlock,
                                      xCheckReservedLock,
                                      xFileControl,
                                      xSectorSize,
                                      xDeviceCharacteristics,
                                      xShmMap,
                                      xShmLock,
                                      xShmBarrier,
                                      xShmUnmap,
                                      xFetch,
                                      xUnfetch};

int xOpen(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* out, int flags, int* outFlags)
{
    // The memory comes raw from SQLite, so the File is constructed in place before its path can be
    // assigned.
    auto* f = new (out) File;
    f->base.pMethods = nullptr;
    if (name)
        f->path = name;
    f->system()->pMethods = nullptr;
    const int rc = g_system->xOpen(g_system, name, f->system(), flags, outFlags);
    // The test is on pMethods, not on rc: SQLite calls xClose whenever pMethods is set, even after
    // a failed open. When it is null no xClose follows, so the File must be destroyed here.
    if (f->system()->pMethods)
        f->base.pMethods = &g_methods; // SQLite closes it, and the system's file with it
    else
        f->~File();
    return rc;
}

} // namespace

void watchDisks()
{
    static std::once_flag once;
    // Runs once because a second pass would find the watching layer as the default and wrap it in
    // itself. If the set-up throws, the flag stays unset and the next call tries again.
    std::call_once(once, [] {
        g_system = sqlite3_vfs_find(nullptr);
        if (!g_system || g_system->iVersion < 3)
            throw std::runtime_error("no SQLite file layer to wrap");
        // The copy keeps the system's functions for deleting files, resolving paths and the rest;
        // only the name, file size and xOpen differ.
        g_watching = *g_system;
        g_watching.zName = "watched-disks";
        g_watching.pNext = nullptr;
        // Room for both parts that xOpen lays out one after the other.
        g_watching.szOsFile = int(sizeof(File)) + g_system->szOsFile;
        g_watching.xOpen = xOpen;
        if (sqlite3_vfs_register(&g_watching, 1) != SQLITE_OK)
            throw std::runtime_error("cannot register the watched file layer");
    });
}

FullDisk::FullDisk(const QString& folder)
{
    watchDisks();
    const std::lock_guard<std::mutex> lock(g_mutex);
    // The folder must already exist, as canonicalFilePath() is empty otherwise. There is a single
    // g_full, so a second FullDisk replaces the folder of the first, and the end of either clears
    // it.
    g_full = QFileInfo(folder).canonicalFilePath().toStdString() + '/';
}

FullDisk::~FullDisk()
{
    const std::lock_guard<std::mutex> lock(g_mutex);
    g_full.clear();
}

} // namespace test
