#pragma once
// The large demo database: the small demo (its reference rows and the demo user) with the history of a
// middle-sized meat packer behind it, made by a seeded generator. The same seed, size and day make the same
// database.
#include <QString>

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace suitedb::generator {

struct Options {
    int days = 3 * 365; // calendar days of history, ending today
    std::uint64_t seed = 1;
};

struct Counts {
    int workingDays = 0;
    double firstDay = 0; // days since 1899-12-30
    double today = 0;
    std::vector<std::pair<QString, std::int64_t>> rows; // rows written per table, the largest first
};

// Makes the database in a new folder (fails when the folder holds one); on failure removes what it wrote.
// progress is told the share done, from 0 to 1.
Counts generate(const QString& folder, const Options& options, const std::function<void(double)>& progress = {});

} // namespace suitedb::generator
