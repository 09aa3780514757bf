#pragma once
// How many rows a search of a plan matches on the database, with the statement's parameter values: the
// conditions of the statement on the searched table that the search's index constrains (those with a
// value, not a column of another table), counted on the table alone. For the plan check on a generated
// database, where an equality or a range may match most of years of history.
#include "statements/StatementScopes.h"

#include "platform/data/QueryPlan.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>

namespace platform::data {
class Session;
}

namespace statements {

class SearchProbe {
public:
    SearchProbe(platform::data::Session& session, platform::data::PlanValues values);

    const platform::data::PlanValues& values() const { return values_; }

    // "matches more than 312090 of 936270 rows" when the search (`detail`, a plan row reading `table` as
    // `name` in one of `scopes`) matches more than a third of the table and more than kMinimumRows (a window
    // of the last weeks or months stays below that on a year); nothing when it matches fewer or its
    // conditions cannot be read off the statement.
    std::optional<QString> readsMost(const StatementTokens& statement, const std::vector<const Scope*>& scopes,
                                     const QString& name, const QString& table, const QString& detail);

    // The index entries a search (as for readsMost) walks and the rows it keeps, with the statement's
    // values: it walks the entries that its index's constraints match (of a partial index, only those of
    // the rows its condition holds), however many of them the conditions on the index's own columns then
    // pass over; it keeps the rows that pass all the conditions of the WHERE clause on the table alone (a
    // condition with a parameter without a value left out). Nothing when its conditions cannot be read off
    // the statement.
    struct Rows {
        qint64 walked = 0;
        qint64 kept = 0;
    };
    std::optional<Rows> rowsOf(const StatementTokens& statement, const std::vector<const Scope*>& scopes,
                               const QString& name, const QString& table, const QString& detail);

    // Whether the table holds more than kMinimumRows rows: years of them.
    bool holdsYears(const QString& table) { return rows(table) > kMinimumRows; }

    static constexpr qint64 kMinimumRows = 10000;

private:
    qint64 rows(const QString& table);
    qint64 count(const QString& from, const QStringList& conditions, qint64 limit);
    QString partialCondition(const QString& table, const QString& detail);

    platform::data::Session& session_;
    platform::data::PlanValues values_;
    QHash<QString, qint64> rows_;
};

} // namespace statements
