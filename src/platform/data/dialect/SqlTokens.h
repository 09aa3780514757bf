#pragma once
// A tokenizer for Oracle SQL texts: keeps every character (whitespace and comments are tokens too), so a
// text put back together from its tokens is the text itself.
#include <QSet>
#include <QString>

#include <initializer_list>
#include <vector>

namespace platform::data::dialect {

enum class TokenKind { Space, Comment, String, QuotedId, Word, Number, Param, DoubleColon, Punct };

struct Token {
    TokenKind kind;
    QString text;
    QString upper; // words only
    bool significant() const { return kind != TokenKind::Space && kind != TokenKind::Comment; }
    bool isWord(const char* w) const { return kind == TokenKind::Word && upper == QLatin1String(w); }
    bool isPunct(const char* p) const { return kind == TokenKind::Punct && text == QLatin1String(p); }
};

// Whether the token is one of these words (upper case).
inline bool isOneOf(const Token& t, std::initializer_list<const char*> words)
{
    if (t.kind != TokenKind::Word)
        return false;
    for (const char* w : words)
        if (t.upper == QLatin1String(w))
            return true;
    return false;
}

// Throws DialectError for an unterminated string literal or quoted identifier.
std::vector<Token> tokenize(const QString& sql);

// The identifiers that the text writes in double quotes, without the quotes.
QSet<QString> quotedIdentifiers(const QString& sql);

} // namespace platform::data::dialect
