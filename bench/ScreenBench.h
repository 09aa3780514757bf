#pragma once
// The module's screens opened on a small generated database (a week of history) and on a large one (years),
// the same day shape on both, to show that a screen's time follows the rows it shows, not the history
// behind them.
#include <map>
#include <string>
#include <vector>

namespace bench {

// Registers "open_<screen>/small" and "/large" for each screen, in turns, and "statement_register/large",
// the register's statement run bare. The large database is the folder ROMANEIO_BENCH_LARGE names (made by
// suitedb-demo --years 3); without it nothing is registered and a line says how to make one. The small one
// is ROMANEIO_BENCH_SMALL, or one week made in a temporary folder.
void registerScreenBenchmarks();

// The screens, in the order of their ratio lines.
const std::vector<const char*>& screenNames();

// The register's refresh timed against its bare statement run beside it, before it and after it in turns, one
// ratio per timed refresh.
const std::vector<double>& registerRefreshPairs();

// The order editor's and the price release's openings on the large database ("order_editor",
// "price_releases"), each timed against the queries it ran, run bare just after it: one ratio per opening.
const std::map<std::string, std::vector<double>>& openingPairs();

// The lengths of the register's list (rows) at which its refresh is set against Qt's own view: those that
// the periods ending today hold on the large database nearest to about 100, 600, 2,700 and 7,700, each
// once (a database with fewer manifests gives fewer lengths).
const std::vector<int>& registerRowLengths();

// Ends the module's session on the databases, before the application goes.
void closeScreenDatabases();

} // namespace bench
