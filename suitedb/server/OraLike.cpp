/*
 * Matches a value against a LIKE pattern in two steps. The pattern is first compiled into items,
 * which settles escapes and runs of '%'; likeMatches then walks the items along the value with two
 * indexes. An escaped '%' or '_' is a plain Char item by then, so the matching loop knows nothing
 * of escapes.
 */
#include "suitedb/server/OraLike.h"

#include "suitedb/suitedb.h"

#include <vector>

namespace suitedb::server {

namespace {

struct Item {
    enum Kind { Char, One, Any } kind;
    QChar c;
};

std::vector<Item> compile(const QString& p, QChar esc, bool hasEsc)
{
    std::vector<Item> items;
    items.reserve(size_t(p.size()));
    for (qsizetype i = 0; i < p.size(); ++i) {
        const QChar c = p[i];
        if (hasEsc && c == esc) {
            if (i + 1 >= p.size())
                throw OraError(1424, QStringLiteral("missing or illegal character following the escape character"));
            items.push_back({Item::Char, p[++i]});
        } else if (c == QLatin1Char('%')) {
            if (items.empty() || items.back().kind != Item::Any) // "%%" is "%"
                items.push_back({Item::Any, {}});
        } else if (c == QLatin1Char('_')) {
            items.push_back({Item::One, {}});
        } else {
            items.push_back({Item::Char, c});
        }
    }
    return items;
}

} // namespace

bool likeMatches(const QString& s, const QString& pattern, QChar esc, bool hasEsc)
{
    const std::vector<Item> p = compile(pattern, esc, hasEsc);
    // Greedy with a return to the last '%' only: whatever an earlier '%' took, the later one can take
    // instead, so no further backtracking is needed.
    constexpr size_t none = size_t(-1);
    size_t pi = 0, si = 0, star = none, starSi = 0;
    const size_t n = size_t(s.size());
    while (si < n) {
        if (pi < p.size() && (p[pi].kind == Item::One || (p[pi].kind == Item::Char && p[pi].c == s[si]))) {
            ++pi;
            ++si;
        } else if (pi < p.size() && p[pi].kind == Item::Any) {
            star = pi++;
            starSi = si;
        } else if (star != none) {
            pi = star + 1;
            // The last '%' takes one more character and the rest is tried again: "aab" against
            // "%ab" fails at the second 'a', restarts from there and matches.
            si = ++starSi;
        } else {
            return false;
        }
    }
    // Once the value is used up, only '%' can still stand for nothing.
    while (pi < p.size() && p[pi].kind == Item::Any)
        ++pi;
    return pi == p.size();
}

} // namespace suitedb::server
