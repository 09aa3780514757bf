/*
 * Judges the shape of a SQL text by its tokens, so a ";" inside a literal does not count as a
 * separator. Both public checks start from the same filtered token list. The first word sends a
 * text down the block path, which looks for the matching END, or the plain path, which accepts no
 * ";" at all.
 */
#include "statements/StatementShape.h"

#include "platform/data/dialect/SqlTokens.h"

#include <vector>

namespace statements {

using platform::data::dialect::Token;
using platform::data::dialect::TokenKind;

namespace {

std::vector<Token> significant(const QString& sql)
{
    std::vector<Token> out;
    for (Token& t : platform::data::dialect::tokenize(sql))
        if (t.significant())
            out.push_back(std::move(t));
    return out;
}

// Where the block that opens at the first token ends (its "END"), or npos when it never closes. BEGIN and
// CASE open; END closes unless it ends an IF or a LOOP, which open nothing here.
size_t blockEnd(const std::vector<Token>& t)
{
    int depth = 0;
    for (size_t i = 0; i < t.size(); ++i) {
        const bool endsSomething = i > 0 && t[i - 1].isWord("END");
        // The CASE of an END CASE must not open a new level. In BEGIN IF ... END IF; V := CASE ...
        // END; END the depth goes 1, 2, 1, 0; a leading DECLARE leaves it at 0 until BEGIN.
        if (t[i].isWord("BEGIN") || (t[i].isWord("CASE") && !endsSomething))
            ++depth;
        else if (t[i].isWord("END") && !(i + 1 < t.size() && (t[i + 1].isWord("IF") || t[i + 1].isWord("LOOP")))) {
            if (--depth == 0)
                return i;
        }
    }
    return std::string::npos;
}

} // namespace

QString shapeProblem(const QString& sql)
{
    const std::vector<Token> t = significant(sql);
    if (t.empty())
        return QStringLiteral("no statement");
    if (t.front().isWord("BEGIN") || t.front().isWord("DECLARE")) {
        const size_t end = blockEnd(t);
        if (end == std::string::npos)
            return QStringLiteral("a block without its END");
        size_t next = end + 1;
        if (next < t.size() && t[next].kind == TokenKind::Word) // END label;
            ++next;
        if (next >= t.size() || !t[next].isPunct(";"))
            return QStringLiteral("a block whose END has no \";\"");
        if (next + 1 < t.size())
            return QStringLiteral("text after the block's END;");
        return {};
    }
    // The first ";" settles the answer; k refers into t, so comparing addresses tells whether it
    // is the last token.
    for (const Token& k : t)
        if (k.isPunct(";"))
            return &k == &t.back() ? QStringLiteral("a \";\" after the statement")
                                   : QStringLiteral("more than one statement");
    return {};
}

QStringList longNames(const QString& sql)
{
    QStringList out;
    for (const Token& k : significant(sql)) {
        // Stays empty for other kinds of token, which then pass. Quotes are stripped before
        // measuring: "Descrição da Condição Pagament" has 30 characters but 34 bytes.
        QString name;
        if (k.kind == TokenKind::Word)
            name = k.text;
        else if (k.kind == TokenKind::QuotedId)
            name = k.text.mid(1, k.text.size() - 2);
        else if (k.kind == TokenKind::Param)
            name = k.text.mid(1);
        // The server counts bytes.
        if (name.toUtf8().size() > kMaxNameLength && !out.contains(name))
            out << name;
    }
    return out;
}

} // namespace statements
