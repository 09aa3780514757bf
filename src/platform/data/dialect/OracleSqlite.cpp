/*
 * Rewrites one Oracle statement as SQLite text by editing its token list; no syntax tree is built.
 * run() tokenizes the text, pairs the brackets and adjusts the target of an UPDATE or DELETE, then
 * walk() passes once over the tokens with a stack of scopes, one per open bracket, holding the
 * current clause, ROWNUM limit and ORDER BY state. Edits go into arrays parallel to the tokens, so
 * token indexes stay valid until run() joins them at the end. Concatenation and COUNT(DISTINCT)
 * OVER come after the walk, because they wrap or copy text the walk must have settled. Constructs
 * recognised as untranslatable throw DialectError; other text passes through as written.
 */
#include "platform/data/dialect/OracleSqlite.h"

#include "platform/data/dialect/SqlTokens.h"

#include <QRegularExpression>
#include <limits>

namespace platform::data::dialect {

namespace {

// Means "no such token" both for token indexes and for positions in sig_.
constexpr size_t npos = std::numeric_limits<size_t>::max();

// Never returns, so value-returning methods such as matchingCase() may end with a call to it. The
// message carries the whole statement.
[[noreturn]] void refuse(const QString& reason, const QString& sql)
{
    throw DialectError(("Cannot translate to SQLite (" + reason + "): " + sql).toStdString());
}

// Decides how ROWNUM, OR, aggregates and table names are read. None holds at the start of each
// bracket and again after a set operator, until the next clause word.
enum class Clause { None, Select, From, Where, GroupBy, Having, OrderBy };

// One is pushed for every "(", function calls and IN lists included, not just for sub-selects. A
// bracket starts with clause None, so what stands inside it does not change the flags of the scope
// around it.
struct Scope {
    size_t open = npos; // the '(' token; npos for the statement itself
    Clause clause = Clause::None;
    bool hasUnion = false;
    bool hasGroupBy = false;
    bool whereHasOr = false;
    bool hasAggregate = false; // in the select list
    // The operand of LIMIT as text, a number or an expression on a parameter; empty means that no
    // ROWNUM condition was met.
    QString limit;             // from a ROWNUM condition
    size_t memberStart = npos; // the SELECT of the current member of a compound select
    bool hasOrderBy = false;
    bool inOrderBy = false;
    size_t orderLast = npos; // last token of the current ORDER BY item
};

// Token indexes, not positions in sig_, of the parts of one COUNT(DISTINCT x) OVER (...), kept
// from the walk until rewriteCountDistinct().
struct CountDistinct {
    size_t count, distinct, argClose, overOpen, overClose;
};

// Serves a single run(): sig_, counts_ and tail_ are filled without being cleared first. The
// statement and the catalogue are held by reference and must outlive the object.
class Rewriter {
public:
    Rewriter(const QString& sql, const SqliteCatalog& catalog) : sql_(sql), catalog_(catalog) {}

    QString run()
    {
        // Before anything can fail: an error message must never carry the role's password.
        static const QRegularExpression setRole(QStringLiteral("^\\s*SET\\s+ROLE\\b"),
                                                QRegularExpression::CaseInsensitiveOption);
        if (setRole.match(sql_).hasMatch())
            return QStringLiteral("SELECT 1 WHERE 0"); // roles mean nothing here
        t_ = tokenize(sql_);
        out_.resize(t_.size());
        pre_.resize(t_.size());
        post_.resize(t_.size());
        // Both maps are indexed by token: sigPos_ gives the token's place in sig_, match_ the
        // partner of a bracket. Either stays npos where there is none, and nextSig() relies on
        // that.
        sigPos_.assign(t_.size(), npos);
        match_.assign(t_.size(), npos);
        std::vector<size_t> open;
        for (size_t i = 0; i < t_.size(); ++i) {
            out_[i] = t_[i].text;
            if (!t_[i].significant())
                continue;
            sigPos_[i] = sig_.size();
            sig_.push_back(i);
            if (t_[i].isPunct("(")) {
                open.push_back(i);
            } else if (t_[i].isPunct(")")) {
                // Pairing is settled here for the whole statement, so later steps can jump through
                // match_ from any bracket without checking it.
                if (open.empty())
                    refuse(QStringLiteral("unbalanced parentheses"), sql_);
                match_[i] = open.back();
                match_[open.back()] = i;
                open.pop_back();
            }
        }
        if (!open.empty())
            refuse(QStringLiteral("unbalanced parentheses"), sql_);
        // Nothing but insignificant tokens: the text goes back unchanged, and the code below may
        // rely on sig_[0].
        if (sig_.empty())
            return sql_;

        const Token& first = t_[sig_[0]];
        statement_ = first.kind == TokenKind::Word ? first.upper : QString();
        // Oracle lets DELETE go without FROM, SQLite does not. The word is queued before the table
        // name, where it survives if chain() later replaces that name.
        if (statement_ == QLatin1String("DELETE") && sig_.size() > 1 && !t_[sig_[1]].isWord("FROM"))
            pre_[sig_[1]] = QStringLiteral("FROM ");

        if (statement_ == QLatin1String("DELETE") || statement_ == QLatin1String("UPDATE"))
            dmlTarget();
        walk();
        // Must come before rewriteCountDistinct(), which copies its argument several times and
        // then blanks the original: in COUNT(DISTINCT A || B) OVER () each copy has to hold the
        // finished ORA_CONCAT call.
        rewriteConcatenation();
        rewriteCountDistinct();

        QString result;
        result.reserve(sql_.size() + 64);
        for (size_t i = 0; i < t_.size(); ++i)
            result += pre_[i] + out_[i] + post_[i];
        if (!tail_.isEmpty()) {
            // A closing "--" comment would swallow the LIMIT. "... WHERE ROWNUM = 1 -- one"
            // becomes "... WHERE 1 = 1 -- one", a new line, then " LIMIT 1".
            if (!t_.empty() && t_.back().kind == TokenKind::Comment && t_.back().text.startsWith(QLatin1String("--")))
                result += QLatin1Char('\n');
            result += tail_;
        }
        return result;
    }

private:
    // Gives null past the end, so callers can look ahead without a length check of their own.
    const Token* sigAt(size_t k) const { return k < sig_.size() ? &t_[sig_[k]] : nullptr; }
    const Token* nextSig(size_t tokenIndex) const
    {
        return tokenIndex == npos || sigPos_[tokenIndex] == npos ? nullptr : sigAt(sigPos_[tokenIndex] + 1);
    }

    // The text before the first token is kept because it belongs in front of the replacement, such
    // as the "FROM " run() adds to a DELETE. The text after each token is lost, so a caller that
    // wants some there must set it after this call.
    void blank(size_t from, size_t to) // tokens in [from, to]; what was put before the first stays
    {
        for (size_t j = from; j <= to && j < t_.size(); ++j) {
            out_[j].clear();
            if (j > from)
                pre_[j].clear();
            post_[j].clear();
        }
    }

    // Called for the tokens an ORDER BY item consists of, so that the NULLS suffix lands right
    // after the last one, ahead of any blanks or comments that follow.
    void touchOrder(Scope& s, size_t i)
    {
        if (s.inOrderBy)
            s.orderLast = i;
    }

    // Oracle sorts nulls last ascending and first descending; SQLite the other way round.
    void endOrderItem(Scope& s)
    {
        if (!s.inOrderBy || s.orderLast == npos)
            return;
        // "ORDER BY A DESC, B" becomes "ORDER BY A DESC NULLS FIRST, B NULLS LAST".
        const Token& last = t_[s.orderLast];
        const size_t k = sigPos_[s.orderLast];
        // The word before is checked too, so that a column named FIRST or LAST still gets its
        // suffix.
        const bool nullsGiven = isOneOf(last, {"FIRST", "LAST"}) && k > 0 && t_[sig_[k - 1]].isWord("NULLS");
        if (!nullsGiven)
            post_[s.orderLast] += last.isWord("DESC") ? QStringLiteral(" NULLS FIRST") : QStringLiteral(" NULLS LAST");
        // Forgetting the token makes a second call harmless; endOrder() runs again in closeScope()
        // after a frame clause or FOR UPDATE has already ended the list.
        s.orderLast = npos;
    }

    void endOrder(Scope& s)
    {
        endOrderItem(s);
        s.inOrderBy = false;
    }

    // closeToken is the ")" or ";" that the LIMIT must precede, or npos when the statement simply
    // ends; then the text goes to tail_.
    void closeScope(Scope& s, size_t closeToken, bool root)
    {
        endOrder(s);
        if (s.limit.isEmpty())
            return;
        if (s.hasUnion) {
            // The ORDER BY of a compound sorts the whole result; the last member's limit cannot go after it.
            if (s.hasOrderBy)
                refuse(QStringLiteral("ROWNUM in a member of a compound select with ORDER BY"), sql_);
            limitMember(s, closeToken);
            return;
        }
        // ROWNUM filters rows before grouping and aggregates; LIMIT only cuts the result.
        if (s.hasGroupBy || s.hasAggregate || s.whereHasOr)
            refuse(QStringLiteral("ROWNUM with UNION, GROUP BY, an aggregate or OR"), sql_);
        // SQLite as usually built takes no LIMIT on UPDATE or DELETE. The test is for the
        // statement's own scope, so a ROWNUM in a sub-select of an UPDATE is still translated.
        if (root && statement_ != QLatin1String("SELECT") && statement_ != QLatin1String("WITH")
            && statement_ != QLatin1String("INSERT"))
            refuse(QStringLiteral("ROWNUM in ") + statement_, sql_);
        const QString text = QStringLiteral(" LIMIT ") + s.limit;
        if (closeToken != npos)
            pre_[closeToken] = text + pre_[closeToken];
        else
            tail_ = text;
    }

    // A member of a compound select with a ROWNUM condition: SQLite takes LIMIT only at the compound's end,
    // so the member becomes a sub-select with its own. endToken: the token after the member (npos: the end).
    void limitMember(Scope& s, size_t endToken)
    {
        if (s.hasGroupBy || s.hasAggregate || s.whereHasOr || s.memberStart == npos)
            refuse(QStringLiteral("ROWNUM with UNION, GROUP BY, an aggregate or OR"), sql_);
        // "SELECT A FROM T WHERE ROWNUM = 1 UNION SELECT B FROM U" becomes "SELECT * FROM (SELECT
        // A FROM T WHERE 1 = 1 LIMIT 1) UNION SELECT B FROM U".
        pre_[s.memberStart] = pre_[s.memberStart] + QStringLiteral("SELECT * FROM (");
        const QString text = QStringLiteral(" LIMIT ") + s.limit + QStringLiteral(")");
        // Attached to the member's last significant token, not to the set operator, so a comment
        // between the two stays outside the new sub-select.
        if (endToken != npos)
            post_[sig_[sigPos_[endToken] - 1]] += text;
        else
            tail_ = text;
        // The scope lives on for the next member, whose own ROWNUM would otherwise be refused as a
        // second condition.
        s.limit.clear();
    }

    void walk()
    {
        std::vector<Scope> scopes(1);
        size_t semicolon = npos;
        for (size_t k = 0; k < sig_.size(); ++k) {
            const size_t i = sig_[k];
            const Token& tk = t_[i];
            Scope& s = scopes.back();
            switch (tk.kind) {
            case TokenKind::Punct:
                if (tk.isPunct("(")) {
                    const Token* a = sigAt(k + 1);
                    const Token* b = sigAt(k + 2);
                    if (a && b && a->isPunct("+") && b->isPunct(")"))
                        refuse(QStringLiteral("Oracle outer join (+); write an ANSI join"), sql_);
                    Scope child;
                    child.open = i;
                    // The push may move the vector's elements, so s must not be used after this
                    // point in the round.
                    scopes.push_back(child);
                } else if (tk.isPunct(")")) {
                    if (scopes.size() == 1)
                        refuse(QStringLiteral("unbalanced parentheses"), sql_);
                    closeScope(scopes.back(), i, false);
                    scopes.pop_back();
                    // s now names a popped scope, hence back() again. The ")" counts as a token of
                    // the outer scope: "ORDER BY NVL(A, 0)" gets its suffix after the bracket, not
                    // inside it.
                    touchOrder(scopes.back(), i);
                } else if (tk.isPunct(",")) {
                    // s is the innermost bracket's scope, so the comma in "ORDER BY NVL(A, 0), B"
                    // that parts the arguments ends no item; the second one does.
                    endOrderItem(s);
                } else if (tk.isPunct("/")) {
                    // Oracle divides numbers exactly; SQLite truncates a whole by a whole (10 / 100 = 0).
                    out_[i] = QStringLiteral("* 1.0 /");
                    touchOrder(s, i);
                } else if (tk.isPunct("@")) {
                    // A link after SCHEMA.TABLE is consumed by chain() and does not get here; this
                    // catches an "@" after anything else, such as a table without its schema.
                    refuse(QStringLiteral("database link; none is configured"), sql_);
                } else if (tk.isPunct(";") && scopes.size() == 1) {
                    endOrder(s);
                    semicolon = i;
                } else {
                    touchOrder(s, i);
                }
                break;
            case TokenKind::String:
                if (tk.text == QLatin1String("''"))
                    out_[i] = QStringLiteral("NULL"); // Oracle's empty string is NULL
                touchOrder(s, i);
                break;
            case TokenKind::Word: k = word(scopes, k); break;
            default: touchOrder(s, i); break;
            }
        }
        // The statement's own scope has no bracket to close it; passing the semicolon puts a LIMIT
        // before it and not after.
        closeScope(scopes.front(), semicolon, true);
    }

    // Handles the word at sig position k; returns the sig position of the last token it consumed.
    size_t word(std::vector<Scope>& scopes, size_t k)
    {
        Scope& s = scopes.back();
        const size_t i = sig_[k];
        const Token& tk = t_[i];
        // These look at the direct neighbours, blanks and comments included, so a dot counts here
        // only when it touches the word.
        const bool dotBefore = i > 0 && t_[i - 1].isPunct(".");
        const bool dotAfter = i + 1 < t_.size() && t_[i + 1].isPunct(".");
        // Dotted names are taken whole before any keyword test, so the USER in T.USER is a column
        // and not the function.
        if (dotAfter && i + 2 < t_.size()
            && (t_[i + 2].kind == TokenKind::Word || t_[i + 2].kind == TokenKind::QuotedId)) {
            const size_t last = chain(s, i);
            touchOrder(s, last);
            return sigPos_[last];
        }
        // Reached when the part before the dot was not a plain word, as in "t".USER; the word is
        // then a column name and must not be read as a keyword.
        if (dotBefore) {
            touchOrder(s, i);
            return k;
        }
        const Token* next = sigAt(k + 1);
        const QString& w = tk.upper;
        if (w == QLatin1String("SELECT")) {
            s.clause = Clause::Select;
            if (s.memberStart == npos)
                s.memberStart = i;
        } else if (w == QLatin1String("FROM")) {
            s.clause = Clause::From;
        } else if (w == QLatin1String("WHERE")) {
            s.clause = Clause::Where;
        } else if (w == QLatin1String("GROUP")) {
            s.clause = Clause::GroupBy;
            s.hasGroupBy = true;
        } else if (w == QLatin1String("HAVING")) {
            s.clause = Clause::Having;
        } else if (w == QLatin1String("ORDER") && next && next->isWord("BY")) {
            endOrder(s);
            s.clause = Clause::OrderBy;
            s.hasOrderBy = true;
            s.inOrderBy = true;
            s.orderLast = npos;
            // BY is consumed as well, otherwise it would count as the first token of the first
            // item.
            return k + 1;
        } else if (isOneOf(tk, {"UNION", "INTERSECT", "EXCEPT", "MINUS"})) {
            // The order matters: limitMember() needs the flags and memberStart of the member that
            // ends here, which the lines below reset for the next one. hasUnion and hasOrderBy
            // stay, as they concern the whole compound.
            endOrder(s);
            if (!s.limit.isEmpty())
                limitMember(s, i);
            s.hasUnion = true;
            s.hasGroupBy = s.hasAggregate = s.whereHasOr = false;
            s.memberStart = npos;
            s.clause = Clause::None;
            if (w == QLatin1String("MINUS"))
                out_[i] = QStringLiteral("EXCEPT");
            return k;
        } else if (w == QLatin1String("OR")) {
            // In "A = 1 OR B = 2 AND ROWNUM = 1" the condition binds to one branch, while a LIMIT
            // would cut both. An OR in brackets, "(A = 1 OR B = 2) AND ROWNUM = 1", falls in the
            // inner scope and does not count.
            if (s.clause == Clause::Where)
                s.whereHasOr = true;
        } else if (w == QLatin1String("FOR") && next && next->isWord("UPDATE") && scopes.size() == 1) {
            // Row locks: SQLite locks the database on the first write; drop the clause.
            // The clause is OF columns, NOWAIT, WAIT n, SKIP LOCKED: no brackets, up to the statement's end.
            endOrder(s);
            // Position in sig_ of the ";" that ends the clause, or one past the last token;
            // everything before it is dropped and the walk resumes there.
            size_t end = sig_.size();
            for (size_t j = k; j < sig_.size(); ++j) {
                const Token& t = t_[sig_[j]];
                if (t.isPunct(";")) {
                    end = j;
                    break;
                }
                if (t.isPunct("(") || t.isPunct(")"))
                    refuse(QStringLiteral("FOR UPDATE clause other than OF, NOWAIT, WAIT, SKIP LOCKED"), sql_);
            }
            blank(i, end < sig_.size() ? sig_[end] - 1 : t_.size() - 1);
            return end - 1;
        } else if (isOneOf(tk, {"ROWS", "RANGE"})) {
            // The list ends where a window frame begins: "OVER (ORDER BY D ROWS ...)" must become
            // "OVER (ORDER BY D NULLS LAST ROWS ...)", with the suffix ahead of the frame.
            endOrder(s);
        } else if (isOneOf(tk, {"SYSDATE", "USER", "UID"}) && !(next && next->isPunct("("))) {
            // SYSDATE becomes ORA_SYSDATE(), a function that the connection has to provide. The
            // test for "(" leaves alone a name that is already written as a call.
            out_[i] = QStringLiteral("ORA_%1()").arg(w);
        } else if (w == QLatin1String("ROWNUM")) {
            return rownum(s, k);
        } else if (w == QLatin1String("TABLE") && s.clause == Clause::From && next && next->isPunct("(")) {
            // TABLE(SCHEMA.PKG.FUNC(...)): SQLite reads a table-valued function without the wrapper.
            const size_t open = sig_[k + 1];
            // Only the text of the brackets goes; the walk still meets both tokens, which keeps
            // the scope stack balanced.
            blank(i, i);
            out_[open].clear();
            out_[match_[open]].clear();
            return k;
        } else if (isOneOf(tk, {"COUNT", "SUM", "MIN", "MAX", "AVG", "LISTAGG"}) && next && next->isPunct("(")) {
            if (w == QLatin1String("COUNT"))
                countDistinct(k);
            // match_ skips the arguments to see whether OVER follows. With it the function works
            // over a window and does not fold the rows into one, so it is no aggregate here.
            const Token* over = nextSig(match_[sig_[k + 1]]);
            if (s.clause == Clause::Select && !(over && over->isWord("OVER")))
                s.hasAggregate = true;
        }
        touchOrder(s, i);
        return k;
    }

    // SCHEMA.PKG.FUNC, SCHEMA.SQ_X.NEXTVAL, SCHEMA.PRIVATE_TABLE[.COLUMN]; returns the last token of the chain.
    size_t chain(Scope& s, size_t first)
    {
        std::vector<size_t> parts{first};
        size_t j = first;
        while (j + 2 < t_.size() && t_[j + 1].isPunct(".")
               && (t_[j + 2].kind == TokenKind::Word || t_[j + 2].kind == TokenKind::QuotedId)) {
            j += 2;
            parts.push_back(j);
        }
        bool quoted = false;
        QStringList upper;
        QStringList written;
        for (size_t p : parts) {
            quoted = quoted || t_[p].kind == TokenKind::QuotedId;
            upper << t_[p].upper;
            written << t_[p].text;
        }
        const Token* next = nextSig(j);
        // Tested before the quoted names are let through, so a quoted table with a link is
        // resolved too.
        if (next && next->isPunct("@"))
            return linkedTable(s, first, j, upper, written);
        // The catalogue lookups below use upper-case names, while a quoted name stands for its
        // exact spelling; it is left as written.
        if (quoted)
            return j;
        const QString last = upper.back();
        if (last == QLatin1String("NEXTVAL") || last == QLatin1String("CURRVAL")) {
            // TORVA.SQ_X.NEXTVAL becomes ORA_NEXTVAL('TORVA.SQ_X'), the name passed as the
            // statement spells it.
            const QString name = written.mid(0, written.size() - 1).join(QLatin1Char('.'));
            blank(first, j);
            out_[first] = QStringLiteral("ORA_%1('%2')").arg(last, name);
            return j;
        }
        const QString flat = upper.join(QLatin1String("__"));
        if (catalog_.functions.contains(flat)) {
            blank(first, j);
            // TORVA.PKG.FUNC becomes TORVA__PKG__FUNC. Oracle allows a call without brackets,
            // SQLite needs them, so "()" is added when none follow.
            out_[first] = flat + (next && next->isPunct("(") ? QString() : QStringLiteral("()"));
            return j;
        }
        const QString privateName = upper[0] + QLatin1String("__") + upper[1];
        if (catalog_.privateTables.contains(privateName)) {
            // Only schema and table are replaced; a third part, the column, keeps its dot and
            // name.
            blank(first, parts[1]);
            out_[first] = QStringLiteral("temp.") + privateName;
            const bool aliased =
                next
                && (next->kind == TokenKind::QuotedId || (next->kind == TokenKind::Word && !endsTableReference(*next)));
            // Set after blank(), which would clear it. "FROM TORVA.TMP" becomes "FROM
            // temp.TORVA__TMP AS TMP" if that table is in the catalogue.
            if (parts.size() == 2 && s.clause == Clause::From && !aliased)
                post_[parts[1]] = QStringLiteral(" AS ") + written[1]; // columns may still name the table
            return j;
        }
        const size_t k = sigPos_[first];
        // After these words the bracket opens a column list, as in "INSERT INTO TORVA.T (A, B)",
        // and not the arguments of a call.
        const bool table = k > 0 && isOneOf(t_[sig_[k - 1]], {"INTO", "TABLE", "REFERENCES"});
        if (next && next->isPunct("(") && !table)
            refuse(QStringLiteral("unknown stored function ") + written.join(QLatin1Char('.')), sql_);
        return j;
    }

    // SCHEMA.TABLE@LINK: the linked unit's copy of the table, kept in main under the name "SCHEMA.TABLE@LINK".
    size_t linkedTable(Scope& s, size_t first, size_t last, const QStringList& upper, const QStringList& written)
    {
        size_t k = sigPos_[last] + 2; // the link's first word
        QString link;
        size_t end = npos;
        while (const Token* w = sigAt(k)) {
            if (w->kind != TokenKind::Word)
                break;
            link += w->upper;
            end = sig_[k];
            const Token* dot = sigAt(k + 1);
            if (!dot || !dot->isPunct(".") || sig_[k + 1] != end + 1)
                break;
            link += QLatin1Char('.');
            k += 2;
        }
        if (end == npos || link.endsWith(QLatin1Char('.')) || upper.size() != 2)
            refuse(QStringLiteral("database link without a name"), sql_);
        const QString name = upper.join(QLatin1Char('.')) + QLatin1Char('@') + link;
        if (!catalog_.linkedTables.contains(name))
            refuse(QStringLiteral("database link %1 is not configured for %2").arg(link, upper.join(QLatin1Char('.'))),
                   sql_);
        blank(first, end);
        // The name holds dots and an "@", so it must stay quoted to be read as one identifier.
        out_[first] = QStringLiteral("main.\"%1\"").arg(name);
        const Token* next = nextSig(end);
        const bool aliased =
            next
            && (next->kind == TokenKind::QuotedId || (next->kind == TokenKind::Word && !endsTableReference(*next)));
        if (s.clause == Clause::From && !aliased)
            post_[end] = QStringLiteral(" AS ") + written[1];
        return end;
    }

    // Words that may follow a table name without being its alias. One missing here would be taken
    // for an alias, and columns written with the table's own name would no longer resolve.
    static bool endsTableReference(const Token& t)
    {
        return isOneOf(t, {"WHERE",  "JOIN",    "INNER", "LEFT",  "RIGHT",  "FULL",  "CROSS",     "NATURAL",
                           "ON",     "USING",   "GROUP", "ORDER", "UNION",  "MINUS", "INTERSECT", "EXCEPT",
                           "HAVING", "CONNECT", "START", "FOR",   "WINDOW", "SET",   "VALUES"});
    }

    // ROWNUM = 1 / <= n / < n as a condition of the WHERE clause, or ROWNUM in the select list.
    size_t rownum(Scope& s, size_t k)
    {
        const size_t i = sig_[k];
        if (s.clause == Clause::Select) {
            out_[i] = QStringLiteral("ROW_NUMBER() OVER ()");
            touchOrder(s, i);
            return k;
        }
        // A ROWNUM inside brackets is refused here too, since the bracket's scope has no WHERE
        // clause of its own.
        if (s.clause != Clause::Where || k == 0 || !isOneOf(t_[sig_[k - 1]], {"WHERE", "AND"}))
            refuse(QStringLiteral("ROWNUM other than a condition ANDed to the WHERE clause"), sql_);
        const Token* op = sigAt(k + 1);
        const Token* value = sigAt(k + 2);
        const Token* after = sigAt(k + 3);
        if (!op || !value || !(op->isPunct("=") || op->isPunct("<=") || op->isPunct("<"))
            || !(value->kind == TokenKind::Number || value->kind == TokenKind::Param))
            refuse(QStringLiteral("ROWNUM condition other than = 1, <= n, < n"), sql_);
        // Makes sure the value is the whole right side: "ROWNUM <= 5 + 1" would otherwise become a
        // limit of 5 with "+ 1" left behind.
        if (after && !after->isPunct(")") && !after->isPunct(";")
            && !isOneOf(*after, {"AND", "GROUP", "ORDER", "HAVING", "UNION", "MINUS", "INTERSECT", "EXCEPT", "FOR"}))
            refuse(QStringLiteral("ROWNUM condition other than = 1, <= n, < n"), sql_);
        QString limit;
        if (value->kind == TokenKind::Number) {
            bool ok = false;
            const qlonglong n = value->text.toLongLong(&ok);
            if (!ok || n < 0)
                refuse(QStringLiteral("ROWNUM compared with a non-integer"), sql_);
            // "<= 10" gives 10 and "< 11" gives 10 as well. "< 0" is held at 0, because SQLite
            // reads a negative LIMIT as no limit.
            if (op->isPunct("="))
                limit = n == 1 ? QStringLiteral("1") : QStringLiteral("0"); // ROWNUM = 2 never holds
            else if (op->isPunct("<="))
                limit = QString::number(n);
            else
                limit = QString::number(std::max<qlonglong>(n - 1, 0));
        } else {
            // Whether the answer is one row or none depends on the value, which is not known while
            // the text is rewritten.
            if (op->isPunct("="))
                refuse(QStringLiteral("ROWNUM = parameter"), sql_);
            limit = op->isPunct("<=") ? value->text : QStringLiteral("(%1 - 1)").arg(value->text);
        }
        if (!s.limit.isEmpty())
            refuse(QStringLiteral("two ROWNUM conditions"), sql_);
        s.limit = limit;
        // The three tokens become a condition that always holds, so the WHERE or AND before them
        // stays valid: "A = 5 AND ROWNUM <= 10" becomes "A = 5 AND 1 = 1", with LIMIT 10 at the
        // end of the scope.
        blank(i, sig_[k + 2]);
        out_[i] = QStringLiteral("1 = 1");
        return k + 2;
    }

    // COUNT(DISTINCT x) OVER (...) is rewritten after the walk, when x's own tokens are final.
    void countDistinct(size_t k)
    {
        const Token* open = sigAt(k + 1);
        const Token* distinct = sigAt(k + 2);
        // A COUNT(DISTINCT x) without OVER is left as it is, since SQLite runs that form itself.
        if (!open || !open->isPunct("(") || !distinct || !distinct->isWord("DISTINCT"))
            return;
        const size_t argClose = match_[sig_[k + 1]];
        const Token* over = nextSig(argClose);
        if (!over || !over->isWord("OVER"))
            return;
        const size_t overPos = sigPos_[argClose] + 1;
        const Token* overOpen = sigAt(overPos + 1);
        if (!overOpen || !overOpen->isPunct("("))
            refuse(QStringLiteral("COUNT(DISTINCT) OVER a named window"), sql_);
        const size_t overOpenIdx = sig_[overPos + 1];
        counts_.push_back({sig_[k], sig_[k + 2], argClose, overOpenIdx, match_[overOpenIdx]});
    }

    // UPDATE/DELETE: SQLite wants "AS" before the table's alias and plain column names in SET.
    void dmlTarget()
    {
        // Positions here count significant tokens: 0 is the verb, 1 the table or FROM.
        size_t k = 1;
        if (k < sig_.size() && sigToken(k).isWord("FROM"))
            ++k;
        if (k >= sig_.size() || sigToken(k).kind != TokenKind::Word)
            return;
        const size_t tableEnd = chainEnd(k);
        size_t after = tableEnd + 1;
        if (after < sig_.size() && sigToken(after).kind == TokenKind::Word && !sigToken(after).isWord("AS")
            && !isOneOf(sigToken(after), {"WHERE", "SET", "RETURNING"})) {
            // "UPDATE TORVA.T X SET" becomes "UPDATE TORVA.T AS X SET". WHERE, SET and RETURNING
            // can follow the table directly and are no alias.
            pre_[sig_[after]] += QStringLiteral("AS ");
            ++after;
        } else if (after + 1 < sig_.size() && sigToken(after).isWord("AS")) {
            after += 2;
        }
        if (statement_ != QLatin1String("UPDATE") || after >= sig_.size() || !sigToken(after).isWord("SET"))
            return;
        int depth = 0;
        bool itemStart = true;
        for (size_t j = after + 1; j < sig_.size(); ++j) {
            const Token& t = sigToken(j);
            if (t.isPunct("("))
                ++depth;
            else if (t.isPunct(")"))
                --depth;
            if (depth == 0 && t.isWord("WHERE"))
                break;
            // Only the name left of the "=" loses its prefix: "SET X.A = X.B + 1" becomes "SET A =
            // X.B + 1". itemStart and depth keep commas inside a function call from starting an
            // item.
            if (itemStart && depth == 0 && j + 3 < sig_.size() && t.kind == TokenKind::Word
                && sigToken(j + 1).isPunct(".") && sigToken(j + 2).kind == TokenKind::Word
                && sigToken(j + 3).isPunct("=")) {
                out_[sig_[j]].clear();
                out_[sig_[j + 1]].clear();
            }
            itemStart = depth == 0 && t.isPunct(",");
        }
    }

    // ---- concatenation: Oracle's || ignores nulls (and '' is null); SQLite's gives null. Each chain
    // a || b || c becomes ORA_CONCAT(a, b, c), with Oracle's operands: || ranks with + and -, below * and /.

    const Token& sigToken(size_t k) const { return t_[sig_[k]]; }

    // Words that cannot be an operand or a function's name. In "THEN (A) || B" the entry for THEN
    // keeps the bracket from being read as the arguments of a call.
    static bool isKeyword(const Token& t)
    {
        return isOneOf(t, {"SELECT", "FROM",    "WHERE",  "AND",       "OR",     "NOT",      "THEN", "ELSE",
                           "WHEN",   "CASE",    "ON",     "BY",        "SET",    "VALUES",   "IN",   "IS",
                           "LIKE",   "BETWEEN", "AS",     "RETURNING", "HAVING", "DISTINCT", "ALL",  "UNION",
                           "INTO",   "JOIN",    "ESCAPE", "EXISTS",    "PRIOR",  "RETURN"});
    }

    // Tells a binary sign from a unary one: after a token that can end an operand, "-" subtracts;
    // after THEN, "(" or "=" it is a sign.
    bool isOperandEnd(size_t k) const
    {
        const Token& t = sigToken(k);
        switch (t.kind) {
        case TokenKind::String:
        case TokenKind::Number:
        case TokenKind::Param:
        case TokenKind::QuotedId: return true;
        case TokenKind::Word: return t.isWord("END") || !isKeyword(t);
        case TokenKind::Punct: return t.isPunct(")");
        default: return false;
        }
    }

    size_t chainStart(size_t k) const
    {
        while (k >= 2 && sigToken(k - 1).isPunct(".")
               && (sigToken(k - 2).kind == TokenKind::Word || sigToken(k - 2).kind == TokenKind::QuotedId))
            k -= 2;
        return k;
    }

    size_t chainEnd(size_t k) const
    {
        while (k + 2 < sig_.size() && sigToken(k + 1).isPunct(".")
               && (sigToken(k + 2).kind == TokenKind::Word || sigToken(k + 2).kind == TokenKind::QuotedId))
            k += 2;
        return k;
    }

    // Counts each END up and each CASE down while going backwards, so nested CASE expressions are
    // passed over. The decrement inside the loop's test lets the unsigned k reach 0 and stop.
    size_t matchingCase(size_t endPos) const // CASE of the END at endPos
    {
        int depth = 0;
        for (size_t k = endPos + 1; k-- > 0;) {
            const Token& t = sigToken(k);
            if (t.isWord("END"))
                ++depth;
            else if (t.isWord("CASE") && --depth == 0)
                return k;
        }
        refuse(QStringLiteral("CASE without END"), sql_);
    }

    size_t matchingEnd(size_t casePos) const
    {
        int depth = 0;
        for (size_t k = casePos; k < sig_.size(); ++k) {
            const Token& t = sigToken(k);
            if (t.isWord("CASE"))
                ++depth;
            else if (t.isWord("END") && --depth == 0)
                return k;
        }
        refuse(QStringLiteral("CASE without END"), sql_);
    }

    // From the last token of an operand back to its first, both as positions in sig_: over a
    // bracket with its function name, a whole CASE, a window call or a dotted name.
    size_t primaryStart(size_t k) const
    {
        const Token& t = sigToken(k);
        size_t start = k;
        if (t.isPunct(")")) {
            start = sigPos_[match_[sig_[k]]];
            if (start >= 2 && sigToken(start - 1).isWord("OVER") && sigToken(start - 2).isPunct(")"))
                return primaryStart(start - 2); // f(...) OVER (...)
            if (start > 0 && (sigToken(start - 1).kind == TokenKind::Word && !isKeyword(sigToken(start - 1))))
                start = chainStart(start - 1); // a function call
            else if (start > 0 && isOneOf(sigToken(start - 1), {"EXISTS"}))
                start = start - 1;
        } else if (t.isWord("END")) {
            start = matchingCase(k);
        } else if (t.kind == TokenKind::Word || t.kind == TokenKind::QuotedId) {
            start = chainStart(k);
        }
        // A sign belongs to the operand only if nothing before it can be a left operand: in "= -B
        // || C" the operand starts at the minus, in "A - B || C" at B.
        if (start > 0 && (sigToken(start - 1).isPunct("-") || sigToken(start - 1).isPunct("+"))
            && !(start > 1 && isOperandEnd(start - 2)))
            --start; // unary sign
        return start;
    }

    // The forward counterpart of primaryStart(): k is the first token of the operand, and the
    // position of its last one is returned.
    size_t primaryEnd(size_t k) const
    {
        if (k >= sig_.size())
            refuse(QStringLiteral("|| without a right operand"), sql_);
        const Token& t = sigToken(k);
        if (t.isPunct("-") || t.isPunct("+"))
            return primaryEnd(k + 1);
        if (t.isPunct("("))
            return sigPos_[match_[sig_[k]]];
        if (t.isWord("CASE"))
            return matchingEnd(k);
        if (t.kind == TokenKind::Word || t.kind == TokenKind::QuotedId) {
            size_t end = chainEnd(k);
            if (end + 1 < sig_.size() && sigToken(end + 1).isPunct("(")) {
                end = sigPos_[match_[sig_[end + 1]]];
                if (end + 2 < sig_.size() && sigToken(end + 1).isWord("OVER") && sigToken(end + 2).isPunct("("))
                    end = sigPos_[match_[sig_[end + 2]]];
            }
            return end;
        }
        return k;
    }

    void rewriteConcatenation()
    {
        // A chain handles its operators in one go; marking them keeps the outer loop from opening
        // a second call for each. A "||" inside a bracketed operand is not marked and gets its own
        // call.
        std::vector<bool> done(sig_.size(), false);
        for (size_t k = 0; k < sig_.size(); ++k) {
            if (!sigToken(k).isPunct("||") || done[k])
                continue;
            if (k == 0)
                refuse(QStringLiteral("|| without a left operand"), sql_);
            size_t start = primaryStart(k - 1);
            // Everything of equal or higher rank to the left belongs to the first operand: "A + B
            // || C" becomes "ORA_CONCAT(A + B , C)".
            while (start >= 2
                   && (sigToken(start - 1).isPunct("*") || sigToken(start - 1).isPunct("/")
                       || sigToken(start - 1).isPunct("+") || sigToken(start - 1).isPunct("-"))
                   && isOperandEnd(start - 2))
                start = primaryStart(start - 2);
            size_t op = k;
            size_t end = 0;
            for (;;) {
                done[op] = true;
                out_[sig_[op]] = QStringLiteral(",");
                end = primaryEnd(op + 1);
                // To the right only "*" and "/" bind tighter, so "A || B * C" becomes
                // "ORA_CONCAT(A , B * C)". The tests read the original tokens, so a division is
                // still "/" here although its output text has changed.
                while (end + 2 < sig_.size() && (sigToken(end + 1).isPunct("*") || sigToken(end + 1).isPunct("/")))
                    end = primaryEnd(end + 2);
                if (end + 1 < sig_.size() && sigToken(end + 1).isPunct("||")) {
                    op = end + 1;
                    continue;
                }
                break;
            }
            pre_[sig_[start]] += QStringLiteral("ORA_CONCAT(");
            // The bracket goes in front of text the walk queued after this token: "ORDER BY A ||
            // B" must give "ORA_CONCAT(A , B) NULLS LAST".
            post_[sig_[end]] = QLatin1Char(')') + post_[sig_[end]];
        }
    }

    // The range as it will be output, with the queued text included. Trimming makes the inside of
    // "OVER ( )" an empty string, which the caller tests for.
    QString render(size_t from, size_t to) const
    {
        QString s;
        for (size_t j = from; j <= to; ++j)
            s += pre_[j] + out_[j] + post_[j];
        return s.trimmed();
    }

    // Count of distinct non-null values over the window, from two dense ranks (SQLite has no DISTINCT there).
    void rewriteCountDistinct()
    {
        for (const CountDistinct& c : counts_) {
            for (size_t j = c.overOpen + 1; j < c.overClose; ++j)
                if (t_[j].isWord("ORDER"))
                    refuse(QStringLiteral("COUNT(DISTINCT) OVER an ordered window"), sql_);
            const QString x = render(c.distinct + 1, c.argClose - 1);
            const QString partition = render(c.overOpen + 1, c.overClose - 1);
            const QString p = partition.isEmpty() ? QString() : partition + QLatin1Char(' ');
            // For 10, 10, 20 and NULL, SQLite ranks NULL, 10, 20 as 1, 2, 3 ascending and 3, 2, 1
            // descending. The two ranks of any row add up to 4; less 1 that is 3 distinct values,
            // and less 1 for the NULL it is 2, the same on every row. With NULLs alone it is 1 + 1
            // - 1 - 1 = 0. The three-argument arg() fills all places at once, so a "%1" inside x
            // is left alone.
            const QString replacement =
                QStringLiteral("(DENSE_RANK() OVER (%1ORDER BY %2) + DENSE_RANK() OVER (%1ORDER BY %2 DESC) - 1"
                               " - MAX(CASE WHEN (%2) IS NULL THEN 1 ELSE 0 END) OVER (%3))")
                    .arg(p, x, partition);
            // May hold the ")" of an ORA_CONCAT or a NULLS suffix that belongs after the whole
            // expression; blank() clears it, so it is moved to the token that now carries the
            // replacement.
            const QString after = post_[c.overClose];
            blank(c.count, c.overClose);
            out_[c.count] = replacement;
            post_[c.count] = after;
        }
    }

    const QString& sql_;
    const SqliteCatalog& catalog_;
    // Not changed after tokenizing: tests on kind or word always see the Oracle text, whatever
    // out_ holds by then.
    std::vector<Token> t_;
    // Per token, its replacement text and what goes before and after it; run() joins them in the
    // order pre_, out_, post_.
    std::vector<QString> out_, pre_, post_;
    // sig_ leads from a position among the significant tokens to a token index, sigPos_ back
    // again. The two kinds of number are both size_t, so the compiler will not notice a mix-up.
    std::vector<size_t> sig_, sigPos_, match_;
    std::vector<CountDistinct> counts_;
    QString statement_;
    QString tail_;
};

} // namespace

// Each call builds its own Rewriter, so no state passes from one statement to the next.
QString rewriteForSqlite(const QString& oracleSql, const SqliteCatalog& catalog)
{
    return Rewriter(oracleSql, catalog).run();
}

} // namespace platform::data::dialect
