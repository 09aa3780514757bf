#pragma once
// The plan SQLite makes for a statement of the program, prepared as the data layer runs it: rewritten by
// the dialect (each statement of a simple block), its parameters bound (to NULL unless values are given),
// then EXPLAIN QUERY PLAN. For the statement catalogue's test and the benchmarks; SQLite sessions only.
#include <QHash>
#include <QString>
#include <QVariant>

#include <vector>

namespace platform::data {

class Session;

struct PlanRow {
    int id = 0;
    int parent = 0; // 0 at the top of the statement
    QString detail; // "SCAN R", "SEARCH P USING INDEX IX_... (SEQUENCIAL_ROMANEIO=?)", "CORRELATED SCALAR SUBQUERY 3"
};

struct StatementPlan {
    QString sqliteText; // the statement as SQLite runs it
    std::vector<PlanRow> rows;
};

// Parameter values by upper-case name; a parameter without one is bound to NULL.
using PlanValues = QHash<QString, QVariant>;

// One plan per statement that runs (a block's COMMIT and ROLLBACK have none). Throws DialectError when
// the dialect cannot translate the text and DatabaseError (SQLite's message) when a statement does not
// prepare.
std::vector<StatementPlan> queryPlan(Session& session, const QString& oracleSql, const PlanValues& values = {});

// The first column of the first row of a statement in SQLite's dialect (as StatementPlan::sqliteText), its
// :NAME parameters bound from values; null when it returns no row. Throws DatabaseError.
QVariant nativeValue(Session& session, const QString& sqliteText, const PlanValues& values = {});

} // namespace platform::data
