#include "statements/SearchProbe.h"

#include "platform/data/Session.h"

#include <QRegularExpression>
#include <QStringList>

#include <algorithm>

namespace statements {

namespace {

using platform::data::dialect::Token;
using platform::data::dialect::TokenKind;

// What a search constrains: a column compared for equality (=), from below (>) or from above (<).
struct Constraint {
    QString column;
    QChar side;
};

// "(CODIGO_EMPRESA=? AND DATA_EMISSAO<?)" at the end of a SEARCH row; nothing for another row.
std::optional<std::vector<Constraint>> constraintsOf(const QString& detail)
{
    static const QRegularExpression list(QStringLiteral("^SEARCH \\S+ USING .*\\(([^()]*)\\)$"));
    static const QRegularExpression term(QStringLiteral("^([A-Za-z_0-9]+)(=|>|>=|<|<=)\\?$"));
    const auto m = list.match(detail);
    if (!m.hasMatch())
        return std::nullopt;
    std::vector<Constraint> out;
    for (const QString& t : m.captured(1).split(QStringLiteral(" AND "))) {
        const auto c = term.match(t);
        if (!c.hasMatch())
            return std::nullopt;
        out.push_back({c.captured(1).toUpper(), c.captured(2).at(0)});
    }
    return out;
}

// The matching close of the parenthesis at significant token i, or end.
size_t closeOf(const StatementTokens& s, size_t i, size_t end)
{
    int depth = 0;
    for (size_t k = i; k < end; ++k) {
        depth += s.t[k]->isPunct("(") ? 1 : s.t[k]->isPunct(")") ? -1 : 0;
        if (depth == 0)
            return k;
    }
    return end;
}

struct Range {
    size_t b = 0, e = 0; // significant tokens [b, e)
};

class Conditions {
public:
    Conditions(const StatementTokens& s, const Scope& scope, const QString& name) : s_(s), scope_(scope), name_(name)
    {
        collect();
    }

    // The text of a condition of the table on `c` that gives its value from outside the table; "" when
    // there is none.
    QString termFor(const Constraint& c) const
    {
        for (const Range& r : conjuncts_) {
            const auto side = sideOf(r, c.column);
            if (side && (*side == c.side || *side == u'B'))
                return text(r);
        }
        return {};
    }

    // The same, for a column of a derived table (`V.SITUACAO` outside `(...) V`), written as the inner
    // table's own column (`P.SITUACAO`), its tokens apart.
    QString termFor(const Constraint& c, const QString& inner) const
    {
        for (const Range& r : conjuncts_) {
            const auto side = sideOf(r, c.column);
            if (!side || (*side != c.side && *side != u'B'))
                continue;
            QStringList out;
            for (size_t i = r.b; i < r.e; ++i) {
                if (i + 3 <= r.e && isColumn(i, i + 3, c.column)) {
                    out << inner;
                    i += 2;
                } else
                    out << at(i).text;
            }
            return out.join(u' ');
        }
        return {};
    }

    // A condition of the WHERE clause on the table alone: its text and the table's columns it reads.
    struct Own {
        QString text;
        QSet<QString> columns;
    };

    // The WHERE clause's conditions that read only the table's columns and values (a disjunction as a
    // whole), but none with a parameter that `values` gives no value.
    std::vector<Own> ownConditions(const platform::data::PlanValues& values) const
    {
        std::vector<Own> out;
        for (size_t i = scope_.begin; i < scope_.end; ++i) {
            if (at(i).isPunct("(")) {
                i = closeOf(i, scope_.end);
                continue;
            }
            if (!at(i).isWord("WHERE"))
                continue;
            size_t e = i + 1;
            while (e < scope_.end
                   && !isOneOf(at(e), {"GROUP", "ORDER", "HAVING", "UNION", "INTERSECT", "EXCEPT", "LIMIT", "WINDOW"}))
                e = at(e).isPunct("(") ? closeOf(e, scope_.end) + 1 : e + 1;
            wholeConjuncts({i + 1, std::min(e, scope_.end)}, values, out);
            i = e - 1;
        }
        return out;
    }

private:
    const Token& at(size_t i) const { return *s_.t[i]; }

    // Hands each part of the clause between its top-level ANDs (not a BETWEEN's) to `part`, until an OR at
    // that level: false when it met one, whose part and what follows it it does not hand over.
    template <class Part>
    bool eachConjunct(Range clause, Part&& part) const
    {
        size_t from = clause.b;
        bool between = false;
        for (size_t i = clause.b; i < clause.e; ++i) {
            if (at(i).isPunct("(")) {
                i = closeOf(i, clause.e);
                continue;
            }
            if (at(i).isWord("OR"))
                return false;
            if (at(i).isWord("BETWEEN"))
                between = true;
            else if (at(i).isWord("AND") && between)
                between = false;
            else if (at(i).isWord("AND")) {
                part(Range{from, i});
                from = i + 1;
            }
        }
        part(Range{from, clause.e});
        return true;
    }

    // The clause split at its ANDs, a part in parentheses opened up; a disjunction stays whole.
    void wholeConjuncts(Range clause, const platform::data::PlanValues& values, std::vector<Own>& out) const
    {
        std::vector<Range> parts;
        if (!eachConjunct(clause, [&](Range r) { parts.push_back(r); })) {
            if (auto own = ownOf(clause, values))
                out.push_back(*own);
            return;
        }
        for (const Range& r : parts) {
            if (r.e <= r.b)
                continue;
            if (at(r.b).isPunct("(") && closeOf(r.b, r.e) == r.e - 1
                && !(r.b + 1 < r.e && at(r.b + 1).isWord("SELECT")))
                wholeConjuncts({r.b + 1, r.e - 1}, values, out);
            else if (auto own = ownOf(r, values))
                out.push_back(*own);
        }
    }

    // The part as a condition on the table alone, or nothing.
    std::optional<Own> ownOf(const Range& r, const platform::data::PlanValues& values) const
    {
        static const char* const kWords[] = {"NULL", "AND",     "OR",     "NOT",  "IN",      "IS",   "CASE",
                                             "WHEN", "THEN",    "ELSE",   "END",  "BETWEEN", "LIKE", "ESCAPE",
                                             "GLOB", "COLLATE", "NOCASE", "TRUE", "FALSE"};
        Own own;
        for (size_t i = r.b; i < r.e; ++i) {
            const Token& k = at(i);
            if (k.kind == TokenKind::QuotedId || k.isWord("SELECT"))
                return std::nullopt;
            if (k.kind == TokenKind::Param) {
                const QString param = k.text.mid(1).toUpper();
                if (!values.contains(param) || values.value(param).isNull())
                    return std::nullopt;
                continue;
            }
            if (k.kind != TokenKind::Word || (i + 1 < r.e && at(i + 1).isPunct("(")))
                continue;
            if (i + 2 < r.e && at(i + 1).isPunct(".") && at(i + 2).kind == TokenKind::Word) {
                if (k.upper != name_)
                    return std::nullopt;
                own.columns.insert(at(i + 2).upper);
                i += 2;
                continue;
            }
            bool keyword = false;
            for (const char* w : kWords)
                keyword = keyword || k.isWord(w);
            if (keyword)
                continue;
            if (scope_.names.size() != 1)
                return std::nullopt;
            own.columns.insert(k.upper);
        }
        if (own.columns.isEmpty())
            return std::nullopt;
        own.text = text(r);
        return own;
    }

    size_t closeOf(size_t i, size_t end) const { return statements::closeOf(s_, i, end); }

    // The WHERE and ON clauses of the scope at its own level, split at their ANDs.
    void collect()
    {
        static const char* const kStops[] = {"WHERE", "ON",        "JOIN",    "INNER", "LEFT",   "RIGHT",
                                             "FULL",  "CROSS",     "NATURAL", "GROUP", "ORDER",  "HAVING",
                                             "UNION", "INTERSECT", "EXCEPT",  "LIMIT", "WINDOW", "USING"};
        const auto stop = [&](size_t i) {
            for (const char* w : kStops)
                if (at(i).isWord(w))
                    return true;
            return false;
        };
        for (size_t i = scope_.begin; i < scope_.end; ++i) {
            if (at(i).isPunct("(")) {
                i = closeOf(i, scope_.end);
                continue;
            }
            if (!at(i).isWord("WHERE") && !at(i).isWord("ON"))
                continue;
            size_t e = i + 1;
            while (e < scope_.end && !stop(e))
                e = at(e).isPunct("(") ? closeOf(e, scope_.end) + 1 : e + 1;
            split({i + 1, std::min(e, scope_.end)});
            i = e - 1;
        }
    }

    // A disjunction at this level ends it: no condition of it holds alone.
    void split(Range clause)
    {
        eachConjunct(clause, [&](Range r) { add(r); });
    }

    // A conjunct in parentheses is opened up; one of OR's is left out by split.
    void add(Range r)
    {
        if (r.e <= r.b)
            return;
        if (at(r.b).isPunct("(") && closeOf(r.b, r.e) == r.e - 1) {
            if (!(r.b + 1 < r.e && at(r.b + 1).isWord("SELECT")))
                split({r.b + 1, r.e - 1});
            return;
        }
        conjuncts_.push_back(r);
    }

    // Whether tokens [b, e) name the column of the searched table: NAME.COLUMN, or COLUMN alone in a
    // SELECT of one table.
    bool isColumn(size_t b, size_t e, const QString& column) const
    {
        if (e == b + 3)
            return at(b).kind == TokenKind::Word && at(b).upper == name_ && at(b + 1).isPunct(".")
                   && at(b + 2).kind == TokenKind::Word && at(b + 2).upper == column;
        return e == b + 1 && scope_.names.size() == 1 && at(b).kind == TokenKind::Word && at(b).upper == column;
    }

    // A value from outside the table: literals, parameters, functions of them, no column of any table.
    bool isValue(size_t b, size_t e) const
    {
        static const char* const kWords[] = {"NULL", "AND", "CASE", "WHEN", "THEN", "ELSE", "END", "NOT", "IS"};
        if (e <= b)
            return false;
        for (size_t i = b; i < e; ++i) {
            const Token& k = at(i);
            if (k.kind == TokenKind::QuotedId || k.isWord("SELECT"))
                return false;
            if (k.kind != TokenKind::Word || (i + 1 < e && at(i + 1).isPunct("(")))
                continue;
            bool keyword = false;
            for (const char* w : kWords)
                keyword = keyword || k.isWord(w);
            if (!keyword)
                return false;
        }
        return true;
    }

    // '=', '<' or '>' for a condition on the column with a value ('B' for a BETWEEN), or nothing.
    std::optional<QChar> sideOf(const Range& r, const QString& column) const
    {
        const auto comparison = [&](size_t op) -> std::optional<QChar> {
            const QString o = at(op).text;
            if (o == QLatin1String("=") || o == QLatin1String("=="))
                return u'=';
            if (o == QLatin1String("<") || o == QLatin1String("<="))
                return u'<';
            if (o == QLatin1String(">") || o == QLatin1String(">="))
                return u'>';
            return std::nullopt;
        };
        for (size_t width : {size_t(3), size_t(1)}) {
            if (r.b + width >= r.e)
                continue;
            const size_t op = r.b + width;
            if (isColumn(r.b, op, column)) {
                if (at(op).isWord("IS") && op + 2 == r.e && at(op + 1).isWord("NULL"))
                    return u'=';
                if (at(op).isWord("IS") && op + 3 == r.e && at(op + 1).isWord("NOT") && at(op + 2).isWord("NULL"))
                    return u'>';
                if (at(op).isWord("IN") && at(op + 1).isPunct("(") && closeOf(op + 1, r.e) == r.e - 1
                    && isValue(op + 2, r.e - 1))
                    return u'=';
                if (at(op).isWord("BETWEEN") && isValue(op + 1, r.e))
                    return u'B';
                if (const auto side = comparison(op); side && isValue(op + 1, r.e))
                    return side;
            }
            // The value first: ":D <= P.DATA".
            if (r.e >= r.b + width + 2 && isColumn(r.e - width, r.e, column)) {
                const size_t back = r.e - width - 1;
                if (const auto side = comparison(back); side && isValue(r.b, back))
                    return *side == u'<' ? u'>' : *side == u'>' ? u'<' : u'=';
            }
        }
        return std::nullopt;
    }

    QString text(const Range& r) const
    {
        const Token* first = s_.t[r.b];
        const Token* last = s_.t[r.e - 1];
        QString out;
        for (const Token* k = first; k <= last; ++k)
            out += k->text;
        return out;
    }

    const StatementTokens& s_;
    const Scope& scope_;
    QString name_;
    std::vector<Range> conjuncts_;
};

// Where a SELECT is a derived table of the SELECT around it: that scope, and the derived table's name.
struct Derived {
    const Scope* outer = nullptr;
    QString name;
};

std::optional<Derived> derivedOf(const StatementTokens& s, const Scope& scope)
{
    if (scope.begin == 0 || !s.t[scope.begin - 1]->isPunct("("))
        return std::nullopt;
    size_t k = closeOf(s, scope.begin - 1, s.t.size()) + 1;
    if (k < s.t.size() && s.t[k]->isWord("AS"))
        ++k;
    if (k >= s.t.size() || s.t[k]->kind != TokenKind::Word)
        return std::nullopt;
    const QString name = s.t[k]->upper;
    const Scope* outer = nullptr;
    for (const Scope& o : s.scopes)
        if (o.begin < scope.begin - 1 && o.end > k && o.names.contains(name) && (!outer || o.begin > outer->begin))
            outer = &o;
    if (!outer)
        return std::nullopt;
    return Derived{outer, name};
}

// The name under which a SELECT gives `table.column` as it stands (`P.SITUACAO` or `P.SITUACAO X`); "" when
// its list does not.
QString outputOf(const StatementTokens& s, const Scope& scope, const QString& table, const QString& column)
{
    size_t item = scope.begin + 1;
    int depth = 0;
    for (size_t i = scope.begin + 1; i < scope.end; ++i) {
        const platform::data::dialect::Token& k = *s.t[i];
        depth += k.isPunct("(") ? 1 : k.isPunct(")") ? -1 : 0;
        const bool end = depth == 0 && (k.isPunct(",") || k.isWord("FROM"));
        if (!end)
            continue;
        const size_t n = i - item;
        if ((n == 3 || n == 4 || n == 5) && s.t[item]->upper == table && s.t[item + 1]->isPunct(".")
            && s.t[item + 2]->upper == column) {
            if (n == 3)
                return column;
            if (n == 4 && s.t[item + 3]->kind == TokenKind::Word)
                return s.t[item + 3]->upper;
            if (n == 5 && s.t[item + 3]->isWord("AS"))
                return s.t[item + 4]->upper;
        }
        if (k.isWord("FROM"))
            break;
        item = i + 1;
    }
    return {};
}

} // namespace

SearchProbe::SearchProbe(platform::data::Session& session, platform::data::PlanValues values)
    : session_(session), values_(std::move(values))
{}

qint64 SearchProbe::rows(const QString& table)
{
    if (!rows_.contains(table))
        rows_.insert(
            table, platform::data::nativeValue(session_, QStringLiteral("SELECT COUNT(*) FROM ") + table).toLongLong());
    return rows_.value(table);
}

namespace {

// The statement's conditions in one of its SELECTs that give the search's constraints their values; none
// when one of them has none there.
QStringList constraintTerms(const StatementTokens& statement, const Scope& scope, const QString& name,
                            const std::vector<Constraint>& constraints)
{
    const Conditions conditions(statement, scope, name);
    // A condition outside a derived table that SQLite brings into the table's search counts too.
    const std::optional<Derived> derived = derivedOf(statement, scope);
    std::optional<Conditions> around;
    if (derived)
        around.emplace(statement, *derived->outer, derived->name);
    QStringList terms;
    for (const Constraint& c : constraints) {
        QString t = conditions.termFor(c);
        if (t.isEmpty() && around) {
            const QString out = outputOf(statement, scope, name, c.column);
            if (!out.isEmpty())
                t = around->termFor({out, c.side}, name + u'.' + c.column);
        }
        if (t.isEmpty())
            return {};
        if (!terms.contains(t))
            terms << t;
    }
    return terms;
}

} // namespace

qint64 SearchProbe::count(const QString& from, const QStringList& conditions, qint64 limit)
{
    return platform::data::nativeValue(session_,
                                       QStringLiteral("SELECT COUNT(*) FROM (SELECT 1 FROM %1 WHERE (%2) LIMIT %3)")
                                           .arg(from, conditions.join(QStringLiteral(") AND (")))
                                           .arg(limit),
                                       values_)
        .toLongLong();
}

std::optional<QString> SearchProbe::readsMost(const StatementTokens& statement, const std::vector<const Scope*>& scopes,
                                              const QString& name, const QString& table, const QString& detail)
{
    const auto constraints = constraintsOf(detail);
    if (!constraints)
        return std::nullopt;
    const qint64 total = rows(table);
    const qint64 most = std::max(kMinimumRows, total / 3);
    // Of the SELECTs that may hold the search, the one whose conditions match the fewest rows.
    std::optional<qint64> fewest;
    const QString from = name == table ? table : table + u' ' + name;
    for (const Scope* scope : scopes) {
        const QStringList terms = constraintTerms(statement, *scope, name, *constraints);
        if (terms.isEmpty())
            continue;
        const qint64 n = count(from, terms, most + 1);
        fewest = fewest ? std::min(*fewest, n) : n;
    }
    if (!fewest || *fewest <= most)
        return std::nullopt;
    return QStringLiteral("matches more than %1 of %2 rows").arg(most).arg(total);
}

namespace {

// The index a search row uses ("IX_..."), or "".
QString indexOf(const QString& detail)
{
    static const QRegularExpression index(QStringLiteral(" USING (?:COVERING )?INDEX (\\S+) "));
    return index.match(detail).captured(1);
}

} // namespace

// The condition of a partial index, on its table's bare column names; "" for an index of every row.
QString SearchProbe::partialCondition(const QString& table, const QString& detail)
{
    const QString index = indexOf(detail);
    if (index.isEmpty())
        return {};
    const QString ddl =
        platform::data::nativeValue(session_,
                                    QStringLiteral("SELECT sql FROM %1.sqlite_master WHERE type = 'index' AND name = :N")
                                        .arg(table.section(u'.', 0, 0)),
                                    {{QStringLiteral("N"), index}})
            .toString();
    static const QRegularExpression where(QStringLiteral("\\)\\s+WHERE\\s+(.+)$"),
                                          QRegularExpression::CaseInsensitiveOption
                                              | QRegularExpression::DotMatchesEverythingOption);
    return where.match(ddl).captured(1).trimmed();
}

std::optional<SearchProbe::Rows> SearchProbe::rowsOf(const StatementTokens& statement,
                                                     const std::vector<const Scope*>& scopes, const QString& name,
                                                     const QString& table, const QString& detail)
{
    const auto constraints = constraintsOf(detail);
    if (!constraints)
        return std::nullopt;
    const QString partial = partialCondition(table, detail);
    // A search that walks more than this is one readsMost refuses.
    const qint64 limit = std::max(kMinimumRows, rows(table) / 3) + 1;
    const QString from = name == table ? table : table + u' ' + name;
    // Of the SELECTs that may hold the search, the one that walks the fewest entries.
    std::optional<Rows> fewest;
    for (const Scope* scope : scopes) {
        const QStringList terms = constraintTerms(statement, *scope, name, *constraints);
        if (terms.isEmpty())
            continue;
        QStringList walked = terms;
        if (!partial.isEmpty())
            walked << partial;
        QStringList kept = terms;
        for (const Conditions::Own& own : Conditions(statement, *scope, name).ownConditions(values_))
            kept << own.text;
        const Rows n{count(from, walked, limit), count(from, kept, limit)};
        if (!fewest || n.walked < fewest->walked)
            fewest = n;
    }
    return fewest;
}

} // namespace statements
