#pragma once
// The module's screens opened on a small generated database (a week of history) and on a large one (years),
// the same day shape on both, to show that a screen's time follows the rows it shows, not the history
// behind them.
#include <vector>

namespace bench {

// Registers "open_<screen>/small" and "/large" for each screen, and "statement_register/large", the
// register's statement run bare. The large database is the folder ROMANEIO_BENCH_LARGE names (made by
// suitedb-demo --years 3); without it nothing is registered and a line says how to make one. The small one
// is ROMANEIO_BENCH_SMALL, or one week made in a temporary folder.
void registerScreenBenchmarks();

// The screens, in the order of their ratio lines.
const std::vector<const char*>& screenNames();

// The register's refresh timed against its bare statement run just after it, one ratio per refresh.
const std::vector<double>& registerRefreshPairs();

// The lengths of the register's list (rows, about) at which its refresh is set against Qt's own view.
const std::vector<int>& registerRowTargets();

// Ends the module's session on the databases, before the application goes.
void closeScreenDatabases();

} // namespace bench
