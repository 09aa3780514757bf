#pragma once
// The plan SQLite makes for a statement of the program, prepared as the data layer runs it: rewritten by
// the dialect (each statement of a simple block), every parameter bound to NULL, then EXPLAIN QUERY PLAN.
// For the statement catalogue's test and the benchmarks; SQLite sessions only.
#include <QString>

#include <vector>

namespace platform::data {

class Session;

struct PlanRow {
    int id = 0;
    int parent = 0;  // 0 at the top of the statement
    QString detail;  // "SCAN R", "SEARCH P USING INDEX IX_... (SEQUENCIAL_ROMANEIO=?)", "CORRELATED SCALAR SUBQUERY 3"
};

struct StatementPlan {
    QString sqliteText;  // the statement as SQLite runs it
    std::vector<PlanRow> rows;
};

// One plan per statement that runs (a block's COMMIT and ROLLBACK have none). Throws DialectError when
// the dialect cannot translate the text and DatabaseError (SQLite's message) when a statement does not
// prepare.
std::vector<StatementPlan> queryPlan(Session& session, const QString& oracleSql);

} // namespace platform::data
