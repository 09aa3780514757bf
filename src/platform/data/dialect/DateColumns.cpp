/*
 * Infers from the text of an Oracle query which result columns give dates, decimals, whole numbers
 * or stored function texts, asking the caller's lookups about table columns and functions. The
 * query is cut into significant tokens once, and the analysis then works on index ranges into that
 * list, which must not change meanwhile. Each query block is read FROM clause first, so that the
 * select items can be resolved against its sources. Inline views and subqueries go through the
 * same path recursively, linked to the enclosing block for correlated names. What is not
 * recognised lands in none of the sets.
 */
#include "platform/data/dialect/DateColumns.h"

#include "platform/data/dialect/DialectError.h"
#include "platform/data/dialect/SqlTokens.h"

#include <QHash>

#include <memory>
#include <vector>

namespace platform::data::dialect {

namespace {

using Tokens = std::vector<Token>;

// A half-open range of significant tokens.
struct Span {
    // Positions in the analyzer's token list, e being one past the last. A span whose start has
    // passed its end counts as empty too.
    size_t b = 0, e = 0;
    bool empty() const { return b >= e; }
};

struct Query;

// A row source of one query block: a table (or view) by name, or an inline view.
struct Source {
    // Either the table name is set, with its schema if written, or the inline view is. A default
    // Source has neither, and the kind lookups answer false for it.
    QString table;
    std::shared_ptr<Query> inlineView;
};

// What is known of one query block. items, names, kinds and nulls run in parallel, one entry per
// select item, and the comparison of set operation branches relies on that. outer is not owned:
// the enclosing block must stay alive while this one is analysed.
struct Query {
    QHash<QString, Source> sources;  // by alias (or table name), upper case
    std::vector<QString> order;      // aliases in FROM order
    QSet<QString> dates;             // result columns giving dates
    QSet<QString> decimals;          // result columns giving decimal numbers
    QSet<QString> integers;          // result columns giving whole numbers only
    QSet<QString> texts;             // stored function calls giving texts
    std::vector<Span> items;         // the select list
    std::vector<QString> names;      // and each item's name (empty for none, or for "*")
    std::vector<DeclaredKind> kinds; // what each item gives; Other also for NULL
    std::vector<bool> nulls;         // whether the item is NULL alone
    bool star = false;               // a "*" item: positions do not match the columns
    const Query* outer = nullptr;    // for correlated subqueries
};

// A recursive reader of query blocks and expressions. It holds references to the tokens and to
// both lookups, so the caller must keep them alive, and a token position stays valid through all
// levels of recursion.
class Analyzer {
public:
    Analyzer(const Tokens& t, const DeclaredKindLookup& lookup, const FunctionKindLookup& functions)
        : t_(t), lookup_(lookup), functions_(functions)
    {}

    // Returns a Query in every case, though an empty one when the span does not start with SELECT,
    // as with a leading WITH. Callers therefore need no null check.
    std::shared_ptr<Query> query(Span s, const Query* outer)
    {
        auto q = std::make_shared<Query>();
        q->outer = outer;
        // Set operations: the first branch names the columns.
        const Span whole = s;
        s = firstBranch(s);
        // The recursive call gets a span without a set operator at its top level and so takes the
        // plain path below. The remaining branches can then only withdraw kinds from its result.
        if (s.e < whole.e) {
            auto q = query(s, outer);
            wholeNumbersOfEveryBranch(*q, {s.e, whole.e}, outer);
            return q;
        }
        while (!s.empty() && t_[s.b].isPunct("(") && close(s.b) + 1 == s.e)
            s = {s.b + 1, s.e - 1};
        if (s.empty() || !t_[s.b].isWord("SELECT"))
            return q;
        size_t i = s.b + 1;
        if (i < s.e && isOneOf(t_[i], {"DISTINCT", "ALL", "UNIQUE"}))
            ++i;
        // Parentheses are skipped, so the FROM of a scalar subquery or of EXTRACT(YEAR FROM D) is
        // not taken for this block's own.
        const size_t from = findTop(i, s.e, {"FROM"});
        if (from < s.e)
            readFrom({from + 1, findTop(from + 1, s.e, {"WHERE", "GROUP", "ORDER", "HAVING", "CONNECT", "START"})}, *q);
        // Must follow readFrom: classifying an item looks its columns up in the sources read
        // there. Without a FROM the list runs to the end of the span.
        q->items = split({i, from}, ",");
        for (const Span& item : q->items)
            readItem(item, *q);
        return q;
    }

private:
    // Expects an opening parenthesis at open. When its partner is missing it returns the size of
    // the token list, which lies past the end of the caller's span, so callers clamp the result or
    // compare it before using it as an index.
    size_t close(size_t open) const
    {
        int depth = 0;
        for (size_t i = open; i < t_.size(); ++i) {
            if (t_[i].isPunct("("))
                ++depth;
            else if (t_[i].isPunct(")") && --depth == 0)
                return i;
        }
        return t_.size();
    }

    // The first top-level token in [b, e) that is one of the words, or e.
    size_t findTop(size_t b, size_t e, std::initializer_list<const char*> words) const
    {
        // After a group the loop's own step moves past its closing parenthesis. An unclosed group
        // ends the loop, and the answer is e, "not found".
        for (size_t i = b; i < e; ++i) {
            if (t_[i].isPunct("(")) {
                i = close(i);
                continue;
            }
            if (isOneOf(t_[i], words))
                return i;
        }
        return e;
    }

    Span firstBranch(Span s) const { return {s.b, findTop(s.b, s.e, {"UNION", "INTERSECT", "MINUS", "EXCEPT"})}; }

    // A whole number in the first branch may take decimals or texts from another one ("0 PESO" above a
    // sum): a column stays whole, or a text, only when every branch gives that kind, or NULL, at its place.
    void wholeNumbersOfEveryBranch(Query& q, Span rest, const Query* outer)
    {
        // rest starts at a set operator in each round, so a round consumes one token at least and
        // the loop ends. With A UNION B MINUS C it handles B, then C, each against the first
        // branch.
        while (!rest.empty()) {
            size_t b = rest.b + 1; // past UNION, INTERSECT, MINUS or EXCEPT
            if (b < rest.e && isOneOf(t_[b], {"ALL", "DISTINCT"}))
                ++b;
            const Span branch = firstBranch({b, rest.e});
            rest = {branch.e, rest.e};
            const auto other = query(branch, outer);
            // With a "*" or differing item counts the places cannot be paired, and the named
            // columns of the first branch then lose their whole number or text kind.
            const bool aligned = !q.star && !other->star && other->kinds.size() == q.kinds.size();
            for (size_t k = 0; k < q.kinds.size(); ++k) {
                if (q.names[k].isEmpty())
                    continue;
                // Integer above Decimal withdraws the name from the integers, and it joins no
                // other set. NULL fits beside whatever kind the first branch has. Dates and
                // decimals found there are left as they are.
                const bool same = aligned && (other->nulls[k] || other->kinds[k] == q.kinds[k]);
                if (!same) {
                    q.integers.remove(q.names[k]);
                    q.texts.remove(q.names[k]);
                }
            }
        }
    }

    // Separators inside parentheses do not count: "A, F(B, C)" gives two spans. An empty input
    // still gives one empty span, so callers have to test the spans themselves for emptiness.
    std::vector<Span> split(Span s, const char* separator) const
    {
        std::vector<Span> out;
        size_t start = s.b;
        for (size_t i = s.b; i < s.e; ++i) {
            if (t_[i].isPunct("(")) {
                i = std::min(close(i), s.e);
                continue;
            }
            if (t_[i].isPunct(separator)) {
                out.push_back({start, i});
                start = i + 1;
            }
        }
        out.push_back({start, s.e});
        return out;
    }

    // FROM a, b x, (SELECT ...) v, c JOIN d ON ... LEFT JOIN e USING (...)
    void readFrom(Span s, Query& q)
    {
        // Each round passes separators and join words, reads one source, then its alias, then
        // jumps over the join condition.
        size_t i = s.b;
        while (i < s.e) {
            while (i < s.e
                   && (t_[i].isPunct(",")
                       || isOneOf(t_[i],
                                  {"INNER", "LEFT", "RIGHT", "FULL", "OUTER", "CROSS", "NATURAL", "JOIN", "LATERAL"})))
                ++i;
            if (i >= s.e)
                break;
            Source src;
            QString name;
            if (t_[i].isPunct("(")) {
                const size_t c = close(i);
                // The view gets this block as its outer one, and it is analysed at once: from
                // inside it, the sources read so far can be seen, those further right cannot.
                src.inlineView = query({i + 1, std::min(c, s.e)}, &q);
                i = c + 1;
            } else if (t_[i].kind == TokenKind::Word || t_[i].kind == TokenKind::QuotedId) {
                // HR.EMP E gives the table HR.EMP for the lookup. The name starts as EMP, the last
                // part, and the alias E then replaces it.
                QString table = plain(t_[i]);
                ++i;
                while (i + 1 < s.e && t_[i].isPunct(".")) {
                    table += u'.' + plain(t_[i + 1]);
                    i += 2;
                }
                src.table = table;
                name = table.section(u'.', -1);
            } else {
                ++i;
                continue;
            }
            if (i < s.e && t_[i].isWord("AS"))
                ++i;
            // The listed words may follow a source directly; without the exclusion "A JOIN B"
            // would give A the alias JOIN.
            if (i < s.e
                && (t_[i].kind == TokenKind::QuotedId
                    || (t_[i].kind == TokenKind::Word
                        && !isOneOf(t_[i], {"ON", "USING", "JOIN", "INNER", "LEFT", "RIGHT", "FULL", "CROSS", "NATURAL",
                                            "WHERE", "PARTITION"})))) {
                name = plain(t_[i]);
                ++i;
            }
            if (!name.isEmpty()) {
                q.sources.insert(name, src);
                q.order.push_back(name);
            }
            // Skip the join condition up to the next source.
            while (i < s.e && !t_[i].isPunct(",")
                   && !isOneOf(t_[i], {"JOIN", "INNER", "LEFT", "RIGHT", "FULL", "CROSS", "NATURAL"})) {
                // Jumping over parentheses keeps the comma in USING (A, B) from being taken for
                // the start of another source.
                if (t_[i].isPunct("("))
                    i = close(i);
                ++i;
            }
        }
    }

    // Quoted names are folded to upper case like the others, so sources, column names and set
    // entries can be compared directly. The quotes themselves are cut off.
    static QString plain(const Token& t)
    {
        if (t.kind == TokenKind::QuotedId)
            return t.text.mid(1, t.text.size() - 2).toUpper();
        return t.kind == TokenKind::Word ? t.upper : t.text.toUpper();
    }

    // Records one select item. The three placeholders are pushed before the first return, so that
    // names, kinds and nulls stay in step with items whatever the item turns out to be.
    void readItem(Span s, Query& q)
    {
        q.names.emplace_back();
        q.kinds.push_back(DeclaredKind::Other);
        q.nulls.push_back(s.e - s.b == 1 && t_[s.b].isWord("NULL"));
        if (s.empty())
            return;
        // "*" and "A.*": what the inline views give (a table's own columns carry their declared type).
        if (t_[s.e - 1].isPunct("*") && (s.e - s.b == 1 || (s.e - s.b == 3 && t_[s.b + 1].isPunct(".")))) {
            // From here on item positions and result columns no longer correspond, which makes a
            // comparison with other branches fail on purpose.
            q.star = true;
            if (s.e - s.b == 1) {
                for (const QString& alias : q.order)
                    if (const auto v = q.sources.value(alias).inlineView)
                        takeKinds(q, *v);
            } else if (const auto v = q.sources.value(plain(t_[s.b])).inlineView) {
                takeKinds(q, *v);
            }
            return;
        }
        QString name;
        const Span expr = withoutAlias(s, &name);
        // The first test that holds wins, and the order matters: SYSDATE + 1 also passes
        // isDecimal, which accepts a date within a sum, so dates must be tried first. HIRED -
        // BORN, both dates, fails isDate and becomes a decimal.
        const DeclaredKind kind = isDate(expr, q)      ? DeclaredKind::Date
                                  : isDecimal(expr, q) ? DeclaredKind::Decimal
                                  : isInteger(expr, q) ? DeclaredKind::Integer
                                  : isTextCall(expr)   ? DeclaredKind::Text
                                                       : DeclaredKind::Other;
        q.kinds.back() = kind;
        q.names.back() = name;
        // An unnamed item enters no set, but its kind is already stored, since other branches are
        // compared by position.
        if (name.isEmpty())
            return;
        switch (kind) {
        case DeclaredKind::Date: q.dates.insert(name); break;
        case DeclaredKind::Decimal: q.decimals.insert(name); break;
        case DeclaredKind::Integer: q.integers.insert(name); break;
        case DeclaredKind::Text: q.texts.insert(name); break;
        case DeclaredKind::Other: break;
        }
    }

    // Applies only to calls whose return kind the function lookup gives as Text; a text literal or
    // a concatenation stays Other.
    bool isTextCall(Span s) const
    {
        Span args;
        QString fn;
        return callArgs(s, &args, &fn) && returnOf(fn) == DeclaredKind::Text;
    }

    // The view's names pass through "*" unchanged, so its sets can be merged as they are.
    static void takeKinds(Query& q, const Query& view)
    {
        q.dates.unite(view.dates);
        q.decimals.unite(view.decimals);
        q.integers.unite(view.integers);
        q.texts.unite(view.texts);
    }

    // The item's expression, and its name: the alias, or the column's own name for a column taken as it is.
    Span withoutAlias(Span s, QString* name) const
    {
        const Token& last = t_[s.e - 1];
        const bool named = last.kind == TokenKind::QuotedId || last.kind == TokenKind::Word;
        if (named && s.e - s.b >= 2 && !t_[s.e - 2].isPunct(".") && !isOneOf(last, {"END", "NULL"})
            && !isOneOf(t_[s.e - 2], {"IS", "NOT", "AND", "OR", "IN", "LIKE"})) {
            *name = plain(last);
            Span expr{s.b, s.e - 1};
            // In "D AS DAY" the AS belongs to neither the expression nor the name.
            if (!expr.empty() && t_[expr.e - 1].isWord("AS"))
                --expr.e;
            return expr;
        }
        // A.HIRED is named HIRED. An expression that is neither aliased nor a plain column leaves
        // the name empty.
        if (isColumnRef(s))
            *name = plain(last);
        return s;
    }

    // Names at even places and dots at odd ones. The odd length rules out a trailing dot: A.D has
    // three tokens and passes, "A." has two and fails.
    bool isColumnRef(Span s) const
    {
        for (size_t i = s.b; i < s.e; ++i) {
            const bool dot = (i - s.b) % 2 == 1;
            if (dot ? !t_[i].isPunct(".") : (t_[i].kind != TokenKind::Word && t_[i].kind != TokenKind::QuotedId))
                return false;
        }
        return !s.empty() && (s.e - s.b) % 2 == 1;
    }

    // ---- expressions ----

    bool isDate(Span s, const Query& q)
    {
        // Terms added and subtracted at the top level: a date plus or minus numbers is a date, a date minus a
        // date is a number. Any other operator gives a number or a text.
        int added = 0, subtracted = 0;
        // operand tells whether something was read since the last operator; it separates a binary
        // minus from a sign.
        bool negative = false, operand = false;
        size_t start = s.b;
        // Terms that are no dates are not counted, so the numbers in SYSDATE + 1 - X do not affect
        // the result.
        const auto term = [&](size_t end) {
            if (start < end && isDateTerm({start, end}, q))
                ++(negative ? subtracted : added);
        };
        for (size_t i = s.b; i < s.e; ++i) {
            const Token& t = t_[i];
            if (skipGroup(i, s.e)) {
                operand = true;
            } else if (t.isPunct("||") || t.isPunct("*") || t.isPunct("/")) {
                return false;
            } else if (t.isPunct("+") || t.isPunct("-")) {
                if (operand) {
                    term(i);
                    negative = false;
                    operand = false;
                }
                // A sign without an operand before it flips the pending one: in "D - -1" the two
                // minus signs cancel, and 1 counts as added.
                negative = t.isPunct("-") != negative;
                start = i + 1;
            } else {
                operand = true;
            }
        }
        term(s.e);
        // SYSDATE - 30 has one date added and none subtracted, a date. SYSDATE - HIRED, with HIRED
        // a date, has one of each, a number of days.
        return added == 1 && subtracted == 0;
    }

    // A parenthesis or a CASE at i is one operand: i moves to its end (true); any other token stays (false).
    bool skipGroup(size_t& i, size_t e) const
    {
        // i lands on the last token of the group, and the caller's loop steps past it. For an
        // unclosed group it lands at or beyond the end, which stops that loop.
        if (t_[i].isPunct("("))
            i = close(i);
        else if (t_[i].isWord("CASE"))
            i = caseEnd(i, e);
        else
            return false;
        return true;
    }

    // The position of the END that belongs to the CASE at caseAt, nested ones being counted, or e
    // when there is none. Callers compare the result plus one with the span's end to check that
    // nothing follows.
    size_t caseEnd(size_t caseAt, size_t e) const
    {
        int depth = 0;
        for (size_t i = caseAt; i < e; ++i) {
            if (t_[i].isPunct("(")) {
                i = close(i);
            } else if (t_[i].isWord("CASE")) {
                ++depth;
            } else if (t_[i].isWord("END") && --depth == 0) {
                return i;
            }
        }
        return e;
    }

    using KindTest = bool (Analyzer::*)(Span, const Query&);

    // DECODE(expression, search, result, ..., default): its results and, with an even count, the default.
    static std::vector<Span> decodeResults(const std::vector<Span>& a)
    {
        // DECODE(X, 1, A, 2, B, C) has six arguments: places 2 and 4 give A and B, and the even
        // count adds the last, C. Without C there are five and no default. The search values 1 and
        // 2 are left out.
        std::vector<Span> results;
        for (size_t k = 2; k < a.size(); k += 2)
            results.push_back(a[k]);
        if (a.size() >= 4 && a.size() % 2 == 0)
            results.push_back(a.back());
        return results;
    }

    // One match is enough, as for dates and decimals, where the remaining choices may be NULL or a
    // whole number. Whole numbers need the stricter allOf.
    bool anyOf(const std::vector<Span>& spans, const Query& q, KindTest ofKind)
    {
        for (const Span& a : spans)
            if ((this->*ofKind)(a, q))
                return true;
        return false;
    }

    // ( expression ) or a scalar subquery, whose value is its single column.
    bool parenthesizedOfKind(Span s, const Query& q, KindTest ofKind)
    {
        // Expects "(" as the first token. When something follows its partner, the span is not a
        // single parenthesised term.
        const size_t c = close(s.b);
        if (c + 1 != s.e)
            return false;
        const Span inner{s.b + 1, c};
        if (!inner.empty() && t_[inner.b].isWord("SELECT")) {
            // Passing q as the outer block lets a correlated column be found. The item is then
            // tested against the subquery's own sources, not against q.
            const auto sub = query(inner, &q);
            if (sub->items.size() != 1 || sub->items[0].empty())
                return false;
            QString name;
            return (this->*ofKind)(withoutAlias(sub->items[0], &name), *sub);
        }
        return (this->*ofKind)(inner, q);
    }

    // A function call: NAME ( args ) [OVER ( ... )], NAME also SCHEMA.PACKAGE.NAME; false when the term is
    // none. The name comes upper case, dotted.
    bool callArgs(Span s, Span* args, QString* name = nullptr) const
    {
        // Steps over ".NAME" pairs up to the parenthesis: for PKG.GET(1) open moves from the dot
        // to "(", and the name becomes PKG.GET.
        size_t open = s.b + 1;
        while (open + 1 < s.e && t_[open].isPunct(".") && t_[open + 1].kind == TokenKind::Word)
            open += 2;
        if (open + 1 >= s.e || t_[s.b].kind != TokenKind::Word || !t_[open].isPunct("("))
            return false;
        if (name) {
            *name = t_[s.b].upper;
            for (size_t i = s.b + 2; i < open; i += 2)
                *name += u'.' + t_[i].upper;
        }
        const size_t c = close(open);
        // For SUM(X) OVER (PARTITION BY Y) the arguments are X alone; the window does not
        // influence the kind.
        const bool over =
            c + 1 < s.e && t_[c + 1].isWord("OVER") && c + 2 < s.e && t_[c + 2].isPunct("(") && close(c + 2) + 1 == s.e;
        if (c + 1 != s.e && !over)
            return false;
        *args = {open + 1, c};
        return true;
    }

    // The function lookup is optional; without it a stored function has no known kind.
    DeclaredKind returnOf(const QString& function) const
    {
        return functions_ ? functions_(function) : DeclaredKind::Other;
    }

    // Expects a non-empty span without top-level arithmetic. Calls are tried before columns, and
    // the bare date words before the column lookup, so a column of the same name does not hide
    // SYSDATE.
    bool isDateTerm(Span s, const Query& q)
    {
        const Token& first = t_[s.b];
        if (first.isPunct("("))
            return parenthesizedOfKind(s, q, &Analyzer::isDate);
        if (first.isWord("CASE")) {
            if (caseEnd(s.b, s.e) + 1 != s.e)
                return false;
            // The span passed on leaves out both CASE and its END, as caseResultSpans expects.
            return caseResults({s.b + 1, s.e - 1}, q, &Analyzer::isDate);
        }
        if (isOneOf(first, {"DATE", "TIMESTAMP"}) && s.e - s.b == 2 && t_[s.b + 1].kind == TokenKind::String)
            return true;
        if (first.kind != TokenKind::Word && first.kind != TokenKind::QuotedId)
            return false;
        Span args;
        QString fn;
        if (callArgs(s, &args, &fn))
            return callIsDate(fn, args, q) || returnOf(fn) == DeclaredKind::Date;
        if (s.e - s.b >= 3 && first.kind == TokenKind::Word && t_[s.b + 1].isPunct("("))
            return false;
        if (s.e - s.b == 1
            && isOneOf(first, {"SYSDATE", "CURRENT_DATE", "SYSTIMESTAMP", "LOCALTIMESTAMP", "CURRENT_TIMESTAMP"}))
            return true;
        return columnIsDate(s, q);
    }

    // Whether one of the results of CASE [x] WHEN a THEN r ... [ELSE r] END is of the kind.
    bool caseResults(Span s, const Query& q, KindTest ofKind) { return anyOf(caseResultSpans(s), q, ofKind); }

    // The results r of CASE [x] WHEN a THEN r ... [ELSE r] END (s inside CASE and END).
    std::vector<Span> caseResultSpans(Span s) const
    {
        // CASE WHEN A THEN X WHEN B THEN Y ELSE Z END gives the spans X, Y and Z; conditions and
        // the compared expression are left out.
        std::vector<Span> out;
        size_t i = s.b;
        while (i < s.e) {
            if (t_[i].isPunct("(")) {
                i = close(i) + 1;
                continue;
            }
            // A nested CASE inside a condition is passed whole, otherwise its THEN would be taken
            // for a result of the outer one.
            if (t_[i].isWord("CASE")) {
                i = caseEnd(i, s.e) + 1;
                continue;
            }
            if (isOneOf(t_[i], {"THEN", "ELSE"})) {
                size_t j = i + 1;
                // A result runs to the next WHEN or ELSE of this CASE, or to the end. A CASE
                // nested in the result is jumped over, as its own WHEN would cut the result short.
                while (j < s.e && !isOneOf(t_[j], {"WHEN", "ELSE"})) {
                    if (t_[j].isPunct("("))
                        j = close(j);
                    else if (t_[j].isWord("CASE"))
                        j = caseEnd(j, s.e);
                    ++j;
                }
                out.push_back({i + 1, std::min(j, s.e)});
                // Stays on the word that ended the result, so that an ELSE is seen in the next
                // round and opens its own.
                i = j;
                continue;
            }
            ++i;
        }
        return out;
    }

    // Decides for built-in functions only; isDateTerm asks the function lookup when this says no.
    // The functions in the set give a date whatever their arguments are.
    bool callIsDate(const QString& fn, Span args, const Query& q)
    {
        const std::vector<Span> a = split(args, ",");
        static const QSet<QString> kDates{QStringLiteral("TO_DATE"),    QStringLiteral("TO_TIMESTAMP"),
                                          QStringLiteral("ADD_MONTHS"), QStringLiteral("LAST_DAY"),
                                          QStringLiteral("NEXT_DAY"),   QStringLiteral("NEW_TIME"),
                                          QStringLiteral("SYSDATE"),    QStringLiteral("SYSTIMESTAMP")};
        if (kDates.contains(fn))
            return true;
        // These give back the kind of their first argument: TRUNC(SYSDATE, 'MM') is a date,
        // TRUNC(3.7) is not.
        if (fn == QLatin1String("TRUNC") || fn == QLatin1String("ROUND") || fn == QLatin1String("MIN")
            || fn == QLatin1String("MAX"))
            return !a.empty() && isDate(a[0], q);
        if (choiceOfKind(fn, a, q, &Analyzer::isDate))
            return true;
        if (fn == QLatin1String("CAST")) {
            // Without an AS the search returns args.e, and the bounds test on the next token then
            // fails.
            const size_t as = findTop(args.b, args.e, {"AS"});
            return as + 1 < args.e && isOneOf(t_[as + 1], {"DATE", "TIMESTAMP"});
        }
        return false;
    }

    // NVL, COALESCE, GREATEST, LEAST, NULLIF, NVL2 and DECODE give one of their arguments: whether one that
    // can be the result is of the kind (false for any other function).
    bool choiceOfKind(const QString& fn, const std::vector<Span>& a, const Query& q, KindTest ofKind)
    {
        if (fn == QLatin1String("NVL") || fn == QLatin1String("COALESCE") || fn == QLatin1String("GREATEST")
            || fn == QLatin1String("LEAST") || fn == QLatin1String("NULLIF"))
            return anyOf(a, q, ofKind);
        // The first argument is only tested for NULL and is never the result, so a date there says
        // nothing.
        if (fn == QLatin1String("NVL2"))
            return a.size() == 3 && ((this->*ofKind)(a[1], q) || (this->*ofKind)(a[2], q));
        if (fn == QLatin1String("DECODE"))
            return anyOf(decodeResults(a), q, ofKind);
        return false;
    }

    bool columnIsDate(Span s, const Query& q) { return columnOfKind(s, q, &Analyzer::sourceHasDate); }
    bool columnIsDecimal(Span s, const Query& q) { return columnOfKind(s, q, &Analyzer::sourceHasDecimal); }
    bool columnIsInteger(Span s, const Query& q) { return columnOfKind(s, q, &Analyzer::sourceHasInteger); }

    // A column: NAME, ALIAS.NAME or SCHEMA.TABLE.NAME, looked up in this block's sources, then outward.
    bool columnOfKind(Span s, const Query& q, bool (Analyzer::*sourceHas)(const Source&, const QString&) const)
    {
        // Collects the names around the dots. HR.EMP.HIRED leaves the column HIRED and the
        // qualifier parts HR and EMP.
        QStringList parts;
        for (size_t i = s.b; i < s.e; ++i) {
            if ((i - s.b) % 2 == 1) {
                if (!t_[i].isPunct("."))
                    return false;
                continue;
            }
            if (t_[i].kind != TokenKind::Word && t_[i].kind != TokenKind::QuotedId)
                return false;
            parts << plain(t_[i]);
        }
        if (parts.isEmpty())
            return false;
        const QString column = parts.takeLast();
        for (const Query* level = &q; level; level = level->outer) {
            // A bare column may belong to any source of the block, so one source that has it with
            // this kind is enough; failing that, the enclosing block is tried.
            if (parts.isEmpty()) {
                for (const QString& alias : level->order)
                    if ((this->*sourceHas)(level->sources.value(alias), column))
                        return true;
                continue;
            }
            const QString qualifier = parts.join(u'.');
            // Sources are stored under their last name part, so HR.EMP is looked up as EMP. The
            // innermost block that knows the name settles the question even with a no, since it
            // hides the same alias further out.
            const auto it = level->sources.constFind(parts.size() == 1 ? qualifier : qualifier.section(u'.', -1));
            if (it != level->sources.constEnd())
                return (this->*sourceHas)(*it, column);
        }
        return false;
    }

    // An inline view answers from the sets computed when it was read, a table from the caller's
    // lookup. Without a lookup no table column counts as a date.
    bool sourceHasDate(const Source& src, const QString& column) const
    {
        if (src.inlineView)
            return src.inlineView->dates.contains(column);
        return !src.table.isEmpty() && lookup_ && lookup_(src.table, column) == DeclaredKind::Date;
    }

    bool sourceHasDecimal(const Source& src, const QString& column) const
    {
        if (src.inlineView)
            return src.inlineView->decimals.contains(column);
        return !src.table.isEmpty() && lookup_ && lookup_(src.table, column) == DeclaredKind::Decimal;
    }

    bool sourceHasInteger(const Source& src, const QString& column) const
    {
        if (src.inlineView)
            return src.inlineView->integers.contains(column);
        return !src.table.isEmpty() && lookup_ && lookup_(src.table, column) == DeclaredKind::Integer;
    }

    // ---- arithmetic ----

    // What splitting an expression into its terms ended on: only sums, differences and products between
    // them, or the first concatenation or division (a "/" after an operand), where it stopped.
    enum class Operator { SumOrProduct, Concatenation, Division };

    // The terms of the span between its top-level + - * (a parenthesis or a CASE stays whole in its term).
    Operator arithmeticTerms(Span s, std::vector<Span>& terms)
    {
        // A sign has no operand before it and so opens no term: "-A * 2" gives the terms A and 2.
        bool operand = false;
        size_t start = s.b;
        for (size_t i = s.b; i < s.e; ++i) {
            const Token& t = t_[i];
            if (skipGroup(i, s.e)) {
                operand = true;
            } else if (t.isPunct("||")) {
                // On this return and the next one the list holds only the terms before the
                // operator, so callers must look at the result before using it.
                return Operator::Concatenation;
            } else if (t.isPunct("/") && operand) {
                return Operator::Division;
            } else if (t.isPunct("+") || t.isPunct("-") || t.isPunct("*")) {
                if (operand)
                    terms.push_back({start, i});
                operand = false;
                start = i + 1;
            } else {
                operand = true;
            }
        }
        // Pushed even when empty, so there is at least one term. isInteger refuses an empty term,
        // isDecimal passes over it.
        terms.push_back({start, s.e});
        return Operator::SumOrProduct;
    }

    // A call's arguments, the first without its DISTINCT or ALL.
    std::vector<Span> aggregateArguments(Span args)
    {
        // SUM(DISTINCT QTY) must be judged by QTY alone; with the word left in front, the span
        // would not read as a column.
        std::vector<Span> a = split(args, ",");
        if (!a.empty() && !a[0].empty() && isOneOf(t_[a[0].b], {"DISTINCT", "ALL"}))
            ++a[0].b;
        return a;
    }

    // ---- decimal numbers ----

    bool isDecimal(Span s, const Query& q)
    {
        // A division gives decimals; a sum, difference or product does when one of its terms does (a date
        // minus a date gives a fraction of days). A text concatenation gives none.
        std::vector<Span> terms;
        switch (arithmeticTerms(s, terms)) {
        case Operator::Concatenation: return false;
        case Operator::Division: return true;
        case Operator::SumOrProduct: break;
        }
        // The size test keeps a date standing alone from counting as a decimal; only within a sum,
        // difference or product does a date make the result one.
        for (const Span& term : terms)
            if (!term.empty() && (isDecimalTerm(term, q) || (terms.size() > 1 && isDateTerm(term, q))))
                return true;
        return false;
    }

    bool isDecimalTerm(Span s, const Query& q)
    {
        const Token& first = t_[s.b];
        // 1.5 and 1E3 count, 15 does not.
        if (first.kind == TokenKind::Number)
            return s.e - s.b == 1 && (first.text.contains(u'.') || first.text.contains(u'e', Qt::CaseInsensitive));
        if (first.isPunct("("))
            return parenthesizedOfKind(s, q, &Analyzer::isDecimal);
        if (first.isWord("CASE"))
            return caseEnd(s.b, s.e) + 1 == s.e && caseResults({s.b + 1, s.e - 1}, q, &Analyzer::isDecimal);
        if (first.kind != TokenKind::Word && first.kind != TokenKind::QuotedId)
            return false;
        Span args;
        QString fn;
        if (callArgs(s, &args, &fn))
            return callIsDecimal(fn, args, q) || returnOf(fn) == DeclaredKind::Decimal;
        if (s.e - s.b >= 3 && first.kind == TokenKind::Word && t_[s.b + 1].isPunct("("))
            return false;
        return columnIsDecimal(s, q);
    }

    // The functions in the set give decimals whatever their arguments; the others below depend on
    // what they are given.
    bool callIsDecimal(const QString& fn, Span args, const Query& q)
    {
        const std::vector<Span> a = aggregateArguments(args);
        static const QSet<QString> kDecimals{QStringLiteral("AVG"),    QStringLiteral("TO_NUMBER"),
                                             QStringLiteral("POWER"),  QStringLiteral("SQRT"),
                                             QStringLiteral("EXP"),    QStringLiteral("LN"),
                                             QStringLiteral("LOG"),    QStringLiteral("MONTHS_BETWEEN"),
                                             QStringLiteral("STDDEV"), QStringLiteral("VARIANCE"),
                                             QStringLiteral("MEDIAN")};
        if (kDecimals.contains(fn))
            return true;
        if (fn == QLatin1String("ROUND") || fn == QLatin1String("TRUNC")) {
            // To decimal places: a literal above 0, or places known only when it runs.
            if (a.size() < 2)
                return false;
            // ROUND(X, 2) gives decimals, while ROUND(X, 0) and ROUND(X, -2) do not; the minus is
            // a token of its own, hence the second test. With a column as the places, decimals are
            // assumed.
            const Span places = a[1];
            if (places.e - places.b == 1 && t_[places.b].kind == TokenKind::Number)
                return t_[places.b].text.toDouble() > 0;
            if (places.e - places.b == 2 && t_[places.b].isPunct("-") && t_[places.b + 1].kind == TokenKind::Number)
                return false;
            return true;
        }
        if (fn == QLatin1String("SUM") || fn == QLatin1String("MIN") || fn == QLatin1String("MAX")
            || fn == QLatin1String("ABS") || fn == QLatin1String("MOD") || fn == QLatin1String("REMAINDER"))
            return anyOf(a, q, &Analyzer::isDecimal);
        if (choiceOfKind(fn, a, q, &Analyzer::isDecimal))
            return true;
        if (fn == QLatin1String("CAST")) {
            const size_t as = findTop(args.b, args.e, {"AS"});
            if (as + 1 >= args.e)
                return false;
            if (isOneOf(t_[as + 1], {"FLOAT", "REAL", "BINARY_DOUBLE", "BINARY_FLOAT"}))
                return true;
            if (!isOneOf(t_[as + 1], {"NUMBER", "NUMERIC", "DECIMAL"}))
                return false;
            // NUMBER, NUMBER(p, s) with s above 0
            if (as + 2 >= args.e || !t_[as + 2].isPunct("("))
                return true;
            // In CAST(X AS NUMBER(10, 2)) the tokens after AS are NUMBER, "(", 10, "," and 2, so
            // the comma sits four places on. NUMBER(10) has ")" there and gives no decimals.
            const size_t comma = as + 4;
            return comma + 1 < args.e && t_[comma].isPunct(",") && t_[comma + 1].kind == TokenKind::Number
                   && t_[comma + 1].text.toInt() > 0;
        }
        return false;
    }

    // ---- whole numbers ----

    // Every part an integer, NULLs aside, and one at least: a text or a decimal in any branch makes the
    // column something else.
    bool allOf(const std::vector<Span>& spans, const Query& q, KindTest ofKind)
    {
        // Stays false for an empty list or for NULLs alone, which say nothing about the kind.
        bool any = false;
        for (const Span& a : spans) {
            if (a.e - a.b == 1 && t_[a.b].isWord("NULL"))
                continue;
            // With QTY whole, NVL(QTY, 0) passes, while NVL(QTY, 0.5) fails at its second
            // argument.
            if (a.empty() || !(this->*ofKind)(a, q))
                return false;
            any = true;
        }
        return any;
    }

    // Sums, differences and products of whole numbers stay whole. A division is refused even for 6
    // / 2, as its result is not known from the text, and an empty term from a dangling operator is
    // refused as well.
    bool isInteger(Span s, const Query& q)
    {
        std::vector<Span> terms;
        if (arithmeticTerms(s, terms) != Operator::SumOrProduct)
            return false;
        for (const Span& term : terms)
            if (term.empty() || !isIntegerTerm(term, q))
                return false;
        return true;
    }

    bool isIntegerTerm(Span s, const Query& q)
    {
        const Token& first = t_[s.b];
        if (first.kind == TokenKind::Number)
            return s.e - s.b == 1 && !first.text.contains(u'.') && !first.text.contains(u'e', Qt::CaseInsensitive);
        if (first.isPunct("("))
            return parenthesizedOfKind(s, q, &Analyzer::isInteger);
        // All the results must be whole, unlike in the date and decimal tests, where one is
        // enough.
        if (first.isWord("CASE"))
            return caseEnd(s.b, s.e) + 1 == s.e && allOf(caseResultSpans({s.b + 1, s.e - 1}), q, &Analyzer::isInteger);
        if (first.kind != TokenKind::Word && first.kind != TokenKind::QuotedId)
            return false;
        Span args;
        QString fn;
        if (callArgs(s, &args, &fn))
            return callIsInteger(fn, args, q) || returnOf(fn) == DeclaredKind::Integer;
        if (s.e - s.b >= 3 && first.kind == TokenKind::Word && t_[s.b + 1].isPunct("("))
            return false;
        if (s.e - s.b == 1 && isOneOf(first, {"ROWNUM", "LEVEL"}))
            return true;
        return columnIsInteger(s, q);
    }

    bool callIsInteger(const QString& fn, Span args, const Query& q)
    {
        const std::vector<Span> a = aggregateArguments(args);
        // A count is whole whatever it counts, so "*" or a text argument needs no look.
        if (fn == QLatin1String("COUNT"))
            return true;
        if (fn == QLatin1String("SUM") || fn == QLatin1String("MIN") || fn == QLatin1String("MAX")
            || fn == QLatin1String("ABS") || fn == QLatin1String("MOD") || fn == QLatin1String("NVL")
            || fn == QLatin1String("COALESCE") || fn == QLatin1String("GREATEST") || fn == QLatin1String("LEAST"))
            return allOf(a, q, &Analyzer::isInteger);
        // The result is the first argument or NULL, so the kind of the second does not matter.
        if (fn == QLatin1String("NULLIF"))
            return !a.empty() && isInteger(a[0], q);
        if (fn == QLatin1String("NVL2"))
            return a.size() == 3 && allOf({a[1], a[2]}, q, &Analyzer::isInteger);
        // A NULL result is passed over: DECODE(X, 1, 5, NULL) is still whole, DECODE(X, 1, 5, 0.5)
        // is not.
        if (fn == QLatin1String("DECODE"))
            return allOf(decodeResults(a), q, &Analyzer::isInteger);
        return false;
    }

    const Tokens& t_;
    const DeclaredKindLookup& lookup_;
    const FunctionKindLookup& functions_;
};

} // namespace

// Takes the full query text and returns the four name sets, in upper case. Both lookups may be
// empty; the kinds that can be read from the expressions themselves are still found.
ResultTypes resultTypes(const QString& oracleQuery, const DeclaredKindLookup& declaredKind,
                        const FunctionKindLookup& functionKind)
{
    Tokens significant;
    try {
        for (Token& t : tokenize(oracleQuery))
            if (t.significant())
                significant.push_back(std::move(t));
    } catch (const DialectError&) {
        // A query that cannot be cut into tokens gives four empty sets, not an error. Only the
        // tokenizing is covered by this handler.
        return {};
    }
    // The analyzer refers to this list by position, so it has to be complete by now and stay
    // unchanged.
    Analyzer a(significant, declaredKind, functionKind);
    const auto q = a.query({0, significant.size()}, nullptr);
    return {q->dates, q->decimals, q->integers, q->texts};
}

// Reduces the general analysis to dates. The adapter knows no other kind, so the remaining three
// sets would be incomplete and are dropped.
QSet<QString> dateColumns(const QString& oracleQuery, const DateColumnLookup& isDateColumn)
{
    return resultTypes(oracleQuery,
                       [&isDateColumn](const QString& table, const QString& column) {
                           // With an empty lookup no table column is a date, but SYSDATE or
                           // TO_DATE in an item still make one.
                           return isDateColumn && isDateColumn(table, column) ? DeclaredKind::Date
                                                                              : DeclaredKind::Other;
                       })
        .dates;
}

} // namespace platform::data::dialect
