#pragma once
// The queries one opening of a screen runs on a connection, caught as SQLite runs them (their values in
// their text) and run again bare: each prepared and stepped through its rows on the same connection, nothing
// else. What the opening does besides reading (the stand-ins' calls and what they run, sequences, writes)
// stays its own work and is not run again.
#include <QStringList>

#include <vector>

struct sqlite3;

namespace bench {

class OpeningQueries {
public:
    explicit OpeningQueries(sqlite3* db) : db_(db) {}
    ~OpeningQueries() { stop(); }
    OpeningQueries(const OpeningQueries&) = delete;
    OpeningQueries& operator=(const OpeningQueries&) = delete;

    // Catches the queries run from now until stop(), in place of those caught before.
    void start();
    void stop();
    bool caught() const { return !queries_.isEmpty(); }
    // The seconds of the caught queries run bare, one after the other.
    double runBare() const;

private:
    static int trace(unsigned type, void* self, void* p, void* x);

    sqlite3* db_;
    bool catching_ = false;
    QStringList queries_;
    std::vector<const void*> running_; // statements begun and not ended, the outermost first
};

} // namespace bench
