#pragma once
// The SELECTs of a statement as the plan names their tables: for each, the names it gives its tables (an
// alias, or SCHEMA.TABLE when there is none) with the table behind each ("" for a sub-select in the FROM
// clause), and where it lies in the statement's significant tokens.
#include "platform/data/dialect/SqlTokens.h"

#include <QHash>
#include <QSet>
#include <QString>

#include <vector>

namespace statements {

struct Scope {
    QHash<QString, QString> names;
    size_t begin = 0; // its SELECT (or the UPDATE or DELETE that is the whole statement)
    size_t end = 0;   // past its last token: the parenthesis that closes it, the next SELECT at its level
};

struct StatementTokens {
    explicit StatementTokens(const QString& sqliteText);
    std::vector<platform::data::dialect::Token> all;
    std::vector<const platform::data::dialect::Token*> t; // the significant ones
    std::vector<Scope> scopes;
};

// The SELECTs that may hold a loop of the plan called `name`: those naming it among the most of the
// loops beside it (an alias given to two tables in one statement names the one of its own SELECT).
std::vector<const Scope*> scopesOf(const StatementTokens& statement, const QString& name,
                                   const QSet<QString>& siblings);

// The tables a loop may read, from those SELECTs.
QSet<QString> tablesOf(const std::vector<const Scope*>& scopes, const QString& name);

} // namespace statements
