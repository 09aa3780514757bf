/*
 * Cuts a SQL text into tokens in one scan from left to right, choosing a branch by the current
 * character and the one after it. Each branch moves the index past its token and pushes the slice
 * it covered, so the tokens touch and join back into the input. The order of the branches matters:
 * comments are tried before the punctuation that would otherwise take "-" or "/". An open quote
 * ends the scan with DialectError, and quotedIdentifiers runs the same scan, so it throws too.
 */
#include "platform/data/dialect/SqlTokens.h"

#include "platform/data/dialect/DialectError.h"

namespace platform::data::dialect {

namespace {

bool wordStart(QChar c) { return c.isLetter() || c == QLatin1Char('_'); }
bool wordPart(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$') || c == QLatin1Char('#');
}

} // namespace

std::vector<Token> tokenize(const QString& sql)
{
    std::vector<Token> out;
    const qsizetype n = sql.size();
    qsizetype i = 0;
    // Takes a half-open range, from included and to excluded. The upper-case copy is filled for
    // words alone, which is what isWord and isOneOf compare.
    auto push = [&](TokenKind kind, qsizetype from, qsizetype to) {
        Token t{kind, sql.mid(from, to - from), {}};
        if (kind == TokenKind::Word)
            t.upper = t.text.toUpper();
        out.push_back(std::move(t));
    };
    while (i < n) {
        const QChar c = sql[i];
        const QChar next = i + 1 < n ? sql[i + 1] : QChar();
        const qsizetype start = i;
        if (c.isSpace()) {
            while (i < n && sql[i].isSpace())
                ++i;
            push(TokenKind::Space, start, i);
        } else if (c == QLatin1Char('-') && next == QLatin1Char('-')) {
            while (i < n && sql[i] != QLatin1Char('\n'))
                ++i;
            push(TokenKind::Comment, start, i);
        } else if (c == QLatin1Char('/') && next == QLatin1Char('*')) {
            const qsizetype end = sql.indexOf(QLatin1String("*/"), i + 2);
            i = end < 0 ? n : end + 2;
            push(TokenKind::Comment, start, i);
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            ++i;
            bool closed = false;
            while (i < n) {
                if (sql[i] == c) {
                    // A doubled single quote stays inside the literal, so 'it''s' is one token.
                    // Double quotes have no such rule: a second one always ends the identifier.
                    if (c == QLatin1Char('\'') && i + 1 < n && sql[i + 1] == c) {
                        i += 2;
                        continue;
                    }
                    ++i;
                    closed = true;
                    break;
                }
                ++i;
            }
            if (!closed)
                throw DialectError(("Cannot translate to SQLite (unterminated quote): " + sql).toStdString());
            push(c == QLatin1Char('\'') ? TokenKind::String : TokenKind::QuotedId, start, i);
        } else if (wordStart(c)) {
            while (i < n && wordPart(sql[i]))
                ++i;
            push(TokenKind::Word, start, i);
        } else if (c.isDigit() || (c == QLatin1Char('.') && next.isDigit())) {
            while (i < n && sql[i].isDigit())
                ++i;
            if (i < n && sql[i] == QLatin1Char('.'))
                for (++i; i < n && sql[i].isDigit(); ++i) {
                }
            if (i < n && (sql[i] == QLatin1Char('e') || sql[i] == QLatin1Char('E'))) {
                // Looks ahead with j and moves i only once a digit is found: "1e-5" is one number,
                // while "2em" gives the number 2 and the word em.
                qsizetype j = i + 1;
                if (j < n && (sql[j] == QLatin1Char('+') || sql[j] == QLatin1Char('-')))
                    ++j;
                if (j < n && sql[j].isDigit()) {
                    i = j;
                    while (i < n && sql[i].isDigit())
                        ++i;
                }
            }
            push(TokenKind::Number, start, i);
        } else if (c == QLatin1Char(':') && next == QLatin1Char(':')) {
            i += 2;
            // Tested before the parameter branch; ":=" matches neither, as "=" is no word
            // character, and falls through to the pairs below.
            push(TokenKind::DoubleColon, start, i);
        } else if (c == QLatin1Char(':') && (wordPart(next))) {
            ++i;
            while (i < n && wordPart(sql[i]))
                ++i;
            push(TokenKind::Param, start, i);
        } else {
            static const char* const kPairs[] = {"||", "<=", ">=", "<>", "!=", "=>", ":="};
            qsizetype len = 1;
            // At the last character mid() returns a single character, which equals no pair, so the
            // length stays 1.
            for (const char* p : kPairs)
                if (sql.mid(i, 2) == QLatin1String(p))
                    len = 2;
            i += len;
            push(TokenKind::Punct, start, i);
        }
    }
    return out;
}

QSet<QString> quotedIdentifiers(const QString& sql)
{
    QSet<QString> names;
    // The slice drops one quote at each end and keeps the case as written; a name that occurs
    // twice is held once.
    for (const Token& t : tokenize(sql))
        if (t.kind == TokenKind::QuotedId)
            names.insert(t.text.mid(1, t.text.size() - 2));
    return names;
}

} // namespace platform::data::dialect
