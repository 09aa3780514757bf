/*
 * Finds the SELECTs of a tokenized statement in one pass and answers which of them a plan's table
 * name may belong to. The pass keeps a stack with the open scope of each parenthesis level, so a
 * name is filed under the SELECT on whose level it stands. scopesOf picks scopes by name and
 * siblings, and tablesOf reads the tables from such a result. The scopes are handed out as
 * pointers into the statement, which must outlive them.
 */
#include "statements/StatementScopes.h"

#include <QRegularExpression>
#include <QStringList>

namespace statements {

namespace {

using platform::data::dialect::TokenKind;

bool isSchema(const QString& word)
{
    // Tells SCHEMA.TABLE from ALIAS.COLUMN, which has the same token pattern; the word must
    // already be upper case.
    static const QRegularExpression schema(QStringLiteral("^(TORVA(_[A-Z]+)?|MAIN|TEMP)$"));
    return schema.match(word).hasMatch();
}

} // namespace

StatementTokens::StatementTokens(const QString& sqliteText) : all(platform::data::dialect::tokenize(sqliteText))
{
    for (const auto& token : all)
        if (token.significant())
            t.push_back(&token);
    // Words that may directly follow a table: without this list, MAIN.T WHERE would give the table
    // the alias WHERE.
    static const QStringList notAlias{"WHERE",  "JOIN",  "INNER",  "LEFT",  "RIGHT",  "FULL",      "CROSS",
                                      "ON",     "USING", "GROUP",  "ORDER", "UNION",  "INTERSECT", "EXCEPT",
                                      "HAVING", "SET",   "VALUES", "LIMIT", "WINDOW", "NATURAL",   "OUTER",
                                      "SELECT", "AND",   "OR",     "THEN",  "END"};
    const auto aliasAt = [&](size_t k) -> QString {
        if (k < t.size() && t[k]->isWord("AS"))
            ++k;
        if (k < t.size() && t[k]->kind == TokenKind::Word && !notAlias.contains(t[k]->upper)
            && !(k + 1 < t.size() && (t[k + 1]->isPunct(".") || t[k + 1]->isPunct("("))))
            return t[k]->upper;
        return {};
    };
    // The SELECT open at each depth of parentheses; a scope ends where its level closes or the next
    // SELECT of its level (a compound's) begins.
    std::vector<int> current{-1};
    const auto finish = [&](int scope, size_t at) {
        if (scope >= 0 && scopes[size_t(scope)].end == 0)
            scopes[size_t(scope)].end = at;
    };
    for (size_t i = 0; i < t.size(); ++i) {
        if (t[i]->isPunct("(")) {
            current.push_back(-1);
        } else if (t[i]->isPunct(")")) {
            if (current.size() > 1) {
                finish(current.back(), i);
                current.pop_back();
            }
            // In FROM MAIN.T A, (SELECT 1) B, the pop makes the outer scope current again, and B
            // is filed there with no table. COUNT(*) AS N files N the same way.
            const QString alias = aliasAt(i + 1);
            if (!alias.isEmpty() && current.back() >= 0)
                scopes[size_t(current.back())].names.insert(alias, QString());
        } else if (t[i]->isWord("SELECT")) {
            finish(current.back(), i);
            scopes.emplace_back();
            scopes.back().begin = i;
            current.back() = int(scopes.size()) - 1;
        } else if (i + 2 < t.size() && t[i]->kind == TokenKind::Word && t[i + 1]->isPunct(".")
                   && t[i + 2]->kind == TokenKind::Word && isSchema(t[i]->upper)
                   && !(i > 0 && t[i - 1]->isPunct("."))) {
            if (current.back() < 0) { // UPDATE or DELETE: the statement is one scope
                scopes.emplace_back();
                current.back() = int(scopes.size()) - 1;
            }
            const QString table = t[i]->upper + u'.' + t[i + 2]->upper;
            const QString alias = aliasAt(i + 3);
            scopes[size_t(current.back())].names.insert(alias.isEmpty() ? table : alias, table);
            i += 2;
        }
    }
    // A zero end still marks a scope that nothing closed, such as the outermost SELECT.
    for (Scope& s : scopes)
        if (s.end == 0)
            s.end = t.size();
}

std::vector<const Scope*> scopesOf(const StatementTokens& statement, const QString& name, const QSet<QString>& siblings)
{
    // Starts below zero so that a scope sharing no sibling still counts. For A with siblings B and
    // C, a scope naming A and B scores 1 and is dropped once one naming all three scores 2; equal
    // scores are all kept.
    int best = -1;
    std::vector<const Scope*> found;
    for (const Scope& scope : statement.scopes) {
        if (!scope.names.contains(name))
            continue;
        int shared = 0;
        for (const QString& s : siblings)
            shared += scope.names.contains(s);
        if (shared > best) {
            best = shared;
            found.clear();
        }
        if (shared == best)
            found.push_back(&scope);
    }
    return found;
}

QSet<QString> tablesOf(const std::vector<const Scope*>& scopes, const QString& name)
{
    QSet<QString> tables;
    // An empty entry stands for no table, so a name that is only a sub-select's yields an empty
    // set.
    for (const Scope* scope : scopes)
        if (!scope->names.value(name).isEmpty())
            tables.insert(scope->names.value(name));
    return tables;
}

} // namespace statements
