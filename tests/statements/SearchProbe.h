#pragma once
// How many rows a search of a plan matches on the database, with the statement's parameter values: the
// conditions of the statement on the searched table that the search's index constrains (those with a
// value, not a column of another table), counted on the table alone. For the plan check on a generated
// database, where an equality or a range may match most of years of history.
#include "statements/StatementScopes.h"

#include "platform/data/QueryPlan.h"

#include <QHash>
#include <QString>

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

    // Whether the table holds more than kMinimumRows rows: years of them.
    bool holdsYears(const QString& table) { return rows(table) > kMinimumRows; }

    static constexpr qint64 kMinimumRows = 10000;

private:
    qint64 rows(const QString& table);

    platform::data::Session& session_;
    platform::data::PlanValues values_;
    QHash<QString, qint64> rows_;
};

} // namespace statements
