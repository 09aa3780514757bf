// Simple anonymous blocks: "BEGIN stmt; stmt; END;" becomes its statements, procedure calls become
// ORA_CALLP selects. Anything with PL/SQL logic is refused: such blocks are C++ routines in the module.
#include "platform/data/dialect/OracleSqlite.h"
#include "platform/data/dialect/SqlTokens.h"

namespace platform::data::dialect {

namespace {

// Throws in every case, so the code after a call may rely on the refused condition being false.
[[noreturn]] void refuse(const QString& reason, const QString& sql)
{
    throw DialectError(("Cannot translate to SQLite (" + reason + "): " + sql).toStdString());
}

// Insignificant tokens in the range are joined too, which keeps the words of the statement apart.
QString join(const std::vector<Token>& t, size_t from, size_t to) // [from, to)
{
    QString s;
    for (size_t i = from; i < to; ++i)
        s += t[i].text;
    return s.trimmed();
}

// One statement of the block, as SQLite text (empty for NULL;).
QString blockStatement(const std::vector<Token>& t, size_t from, size_t to, const SqliteCatalog& catalog,
                       const QString& block)
{
    // Positions in t of the tokens that count. Neighbours in sig are neighbours in the syntax,
    // while the positions themselves still mark ranges that join can take.
    std::vector<size_t> sig;
    for (size_t i = from; i < to; ++i)
        if (t[i].significant())
            sig.push_back(i);
    // Happens for the stretch between the last ";" and END, or between two semicolons.
    if (sig.empty())
        return {};
    const Token& first = t[sig[0]];
    if (first.isWord("NULL") && sig.size() == 1)
        return {};
    if (first.isWord("COMMIT") || first.isWord("ROLLBACK")) {
        // COMMIT and COMMIT WORK pass, and both come back as the bare first word; a savepoint or
        // comment clause is refused.
        if (sig.size() > 2 || (sig.size() == 2 && !t[sig[1]].isWord("WORK")))
            refuse(QStringLiteral("COMMIT or ROLLBACK with options"), block);
        return first.upper;
    }
    if (first.kind == TokenKind::Word
        && (first.upper == QLatin1String("INSERT") || first.upper == QLatin1String("UPDATE")
            || first.upper == QLatin1String("DELETE") || first.upper == QLatin1String("MERGE")))
        return rewriteForSqlite(join(t, from, to), catalog);
    // What is left can only be a procedure call, so it must start with a word. SELECT and EXECUTE
    // are words too and would otherwise be read as procedure names.
    if (first.kind != TokenKind::Word || first.upper == QLatin1String("SELECT")
        || first.upper == QLatin1String("EXECUTE"))
        refuse(QStringLiteral("PL/SQL statement ") + join(t, from, to), block);

    // A procedure call: NAME[.NAME[.NAME]] [ ( args ) ]
    size_t k = 0;
    QString name = t[sig[0]].text;
    // k stays on the last word of the name. For PKG.RUN(1) it moves from 0 to 2, and sig[k + 1] is
    // then the opening parenthesis.
    while (k + 2 < sig.size() && t[sig[k + 1]].isPunct(".") && t[sig[k + 2]].kind == TokenKind::Word) {
        name += QLatin1Char('.') + t[sig[k + 2]].text;
        k += 2;
    }
    QString args;
    if (k + 1 < sig.size()) {
        const size_t open = sig[k + 1];
        // The closing parenthesis must be the statement's last significant token, so text after
        // the call is refused, not dropped.
        const size_t close = sig.back();
        if (!t[open].isPunct("(") || !t[close].isPunct(")"))
            refuse(QStringLiteral("PL/SQL statement ") + join(t, from, to), block);
        for (size_t i = open + 1; i < close; ++i)
            if (t[i].isPunct("=>"))
                refuse(QStringLiteral("named arguments in a procedure call"), block);
        args = join(t, open + 1, close);
    }
    // PKG.RUN(5, 'x') becomes SELECT ORA_CALLP('PKG.RUN', 5, 'x'), and a call without arguments
    // SELECT ORA_CALLP('PKG.RUN'). Both values go to a single arg call, which replaces them in one
    // pass: a "%2" inside the arguments is left alone.
    const QString call = QStringLiteral("SELECT ORA_CALLP('%1'%2)")
                             .arg(name.toUpper(), args.isEmpty() ? QString() : QStringLiteral(", ") + args);
    return rewriteForSqlite(call, catalog);
}

} // namespace

// Returns the statements in the order they must run. Text that does not start with BEGIN is
// translated as one statement, and text without significant tokens gives an empty list.
QStringList rewriteBlockForSqlite(const QString& block, const SqliteCatalog& catalog)
{
    const std::vector<Token> t = tokenize(block);
    std::vector<size_t> sig;
    for (size_t i = 0; i < t.size(); ++i)
        if (t[i].significant())
            sig.push_back(i);
    if (sig.empty())
        return {};
    if (t[sig[0]].isWord("DECLARE"))
        refuse(QStringLiteral("DECLARE block"), block);
    if (!t[sig[0]].isWord("BEGIN"))
        return {rewriteForSqlite(block, catalog)};

    // Ends on the block's END, with or without a ";" after it. A value of 0 means that BEGIN
    // stands alone.
    size_t last = sig.size() - 1;
    if (t[sig[last]].isPunct(";"))
        --last;
    if (last == 0 || !t[sig[last]].isWord("END"))
        refuse(QStringLiteral("block without END"), block);

    // The whole body is checked before a statement is translated, so a refusal leaves no
    // half-built list. CASE and END are not on the list, as they also occur in plain SQL
    // expressions.
    for (size_t k = 1; k < last; ++k) {
        const Token& tk = t[sig[k]];
        if (tk.kind == TokenKind::Word
            && (tk.upper == QLatin1String("DECLARE") || tk.upper == QLatin1String("BEGIN")
                || tk.upper == QLatin1String("IF") || tk.upper == QLatin1String("LOOP")
                || tk.upper == QLatin1String("WHILE") || tk.upper == QLatin1String("EXCEPTION")
                || tk.upper == QLatin1String("RAISE") || tk.upper == QLatin1String("RETURN")
                || tk.upper == QLatin1String("EXIT") || tk.upper == QLatin1String("GOTO")))
            refuse(QStringLiteral("PL/SQL logic (") + tk.upper + QLatin1Char(')'), block);
        const bool assignment =
            tk.isPunct(":=") || (tk.kind == TokenKind::DoubleColon && k + 1 < last && t[sig[k + 1]].isPunct("="));
        if (assignment)
            refuse(QStringLiteral("PL/SQL assignment"), block);
    }

    QStringList statements;
    const size_t bodyEnd = sig[last];
    size_t start = sig[0] + 1;
    int depth = 0;
    // Works on raw positions, not on sig, so that each statement's range keeps its spacing. The
    // ";" itself stays outside the range.
    for (size_t i = start; i < bodyEnd; ++i) {
        if (t[i].isPunct("("))
            ++depth;
        else if (t[i].isPunct(")"))
            --depth;
        else if (t[i].isPunct(";") && depth == 0) {
            const QString s = blockStatement(t, start, i, catalog, block);
            if (!s.isEmpty())
                statements << s;
            start = i + 1;
        }
    }
    // The last statement may lack its ";" before END. When it has one, this range holds nothing
    // significant and yields an empty text.
    const QString s = blockStatement(t, start, bodyEnd, catalog, block);
    if (!s.isEmpty())
        statements << s;
    return statements;
}

} // namespace platform::data::dialect
