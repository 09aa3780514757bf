/*
 * Turns filter text into a flat list of terms and tests field values against them one term at a
 * time. Parsing cuts the text at AND outside quotes, then reads each piece as a field, an operator
 * and a literal, and the literal's type (number, text or none) later decides how a value is
 * compared. Blank text gives a filter without terms, while a piece that cannot be read throws with
 * the full expression in the message. Matching keeps no state, so terms can be tested in whatever
 * order the caller likes.
 */
#include "platform/data/detail/Filter.h"

#include "platform/data/DatabaseError.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>

namespace platform::data::detail {

namespace {

// Cuts at the word AND outside single quotes, with white space required on both sides, so the
// letters inside a name such as BRAND do not split. Text without AND comes back as one piece.
QStringList splitAnd(const QString& s)
{
    QStringList out;
    QString cur;
    bool quoted = false;
    const int n = int(s.size());
    for (int i = 0; i < n; ++i) {
        const QChar c = s.at(i);
        // A doubled quote inside a literal flips the flag twice, so 'O''NEIL AND SON' stays in one
        // piece.
        if (c == u'\'')
            quoted = !quoted;
        if (!quoted && (c == u'A' || c == u'a') && i > 0 && s.at(i - 1).isSpace() && i + 3 < n
            && QStringView(s).mid(i, 3).compare(QLatin1String("AND"), Qt::CaseInsensitive) == 0
            && s.at(i + 3).isSpace()) {
            out << cur.trimmed();
            cur.clear();
            // Together with the loop's own step this passes the three letters; the space after
            // them goes to the next piece and is trimmed there.
            i += 2;
            continue;
        }
        cur += c;
    }
    out << cur.trimmed();
    return out;
}

} // namespace

std::unique_ptr<Filter> Filter::parse(const QString& expression)
{
    auto f = std::make_unique<Filter>();
    if (expression.trimmed().isEmpty())
        return f;
    for (const QString& raw : splitAnd(expression)) {
        QString t = raw;
        // Repeated, since pairs can be nested: "((QTY = 1))" ends as "QTY = 1".
        while (t.startsWith(u'(') && t.endsWith(u')'))
            t = t.mid(1, t.size() - 2).trimmed();
        Term term;
        int i = 0;
        const int n = int(t.size());
        // A delimited name may hold spaces and operator characters, so it runs to its closing mark
        // and is kept untrimmed.
        if (i < n && (t.at(i) == u'[' || t.at(i) == u'"')) {
            const QChar close = t.at(i) == u'[' ? u']' : u'"';
            const int e = t.indexOf(close, i + 1);
            if (e < 0)
                throw DatabaseError(QStringLiteral("Invalid filter: %1").arg(expression));
            term.field = t.mid(i + 1, e - i - 1);
            i = e + 1;
        } else {
            // A bare name ends at white space or at an operator character: "QTY>=5" gives QTY and
            // leaves ">=5".
            while (i < n && !t.at(i).isSpace() && !QStringLiteral("=<>!").contains(t.at(i)))
                ++i;
            term.field = t.left(i);
        }
        QString rest = t.mid(i).trimmed();
        // The upper-case copy serves the two NULL tests only; the literal is read from rest, whose
        // case must survive.
        const QString upper = rest.toUpper().simplified();
        if (upper == QLatin1String("IS NULL")) {
            term.op = Op::IsNull;
        } else if (upper == QLatin1String("IS NOT NULL")) {
            term.op = Op::NotNull;
        } else {
            // Two-character operators must come before their first character alone: were "<" tried
            // first, "<= 5" would leave "= 5", which is no number.
            static const std::pair<const char*, Op> ops[] = {{"<>", Op::Ne}, {"!=", Op::Ne}, {"<=", Op::Le},
                                                             {">=", Op::Ge}, {"=", Op::Eq},  {"<", Op::Lt},
                                                             {">", Op::Gt}};
            bool found = false;
            for (const auto& [text, op] : ops) {
                if (rest.startsWith(QLatin1String(text))) {
                    term.op = op;
                    rest = rest.mid(int(qstrlen(text))).trimmed();
                    found = true;
                    break;
                }
            }
            if (!found || term.field.isEmpty() || rest.isEmpty())
                throw DatabaseError(QStringLiteral("Invalid filter: %1").arg(expression));
            // The length test keeps a lone quote from counting as both the opening and the closing
            // one.
            if (rest.startsWith(u'\'') && rest.endsWith(u'\'') && rest.size() >= 2) {
                term.value = rest.mid(1, rest.size() - 2).replace(QLatin1String("''"), QLatin1String("'"));
            } else if (rest.compare(QLatin1String("NULL"), Qt::CaseInsensitive) == 0) {
                // NULL written as a literal becomes a null test, because matches refuses a null
                // value in an ordinary comparison: "X = NULL" turns into IsNull, "X <> NULL" into
                // NotNull.
                term.op = term.op == Op::Ne ? Op::NotNull : Op::IsNull;
            } else {
                bool ok = false;
                // The C locale reads "1.5" alike whatever the user's regional settings are.
                const double d = QLocale::c().toDouble(rest, &ok);
                if (!ok)
                    throw DatabaseError(QStringLiteral("Invalid filter: %1").arg(expression));
                term.value = d;
            }
        }
        f->terms.push_back(term);
    }
    return f;
}

bool Filter::matches(const Term& term, const QVariant& v)
{
    // An empty text counts as null, the same rule the row store applies when it stores texts.
    const bool null = !v.isValid() || v.isNull() || (v.typeId() == QMetaType::QString && v.toString().isEmpty());
    if (term.op == Op::IsNull)
        return null;
    if (term.op == Op::NotNull)
        return !null;
    // As in SQL, a null satisfies no comparison, not even "<>".
    if (null)
        return false;
    int cmp = 0;
    if (term.value.typeId() == QMetaType::Double) {
        bool ok = true;
        double x = 0;
        if (v.typeId() == QMetaType::QString)
            x = QLocale::c().toDouble(v.toString(), &ok);
        else
            x = v.toDouble(&ok);
        // A text that is no number fails a numeric term whatever the operator, "<>" included.
        if (!ok)
            return false;
        const double y = term.value.toDouble();
        cmp = x < y ? -1 : (x > y ? 1 : 0);
    } else {
        QString x;
        if (v.typeId() == QMetaType::QDateTime || v.typeId() == QMetaType::QDate)
            x = v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
        else
            x = v.toString();
        cmp = x.compare(term.value.toString());
        cmp = cmp < 0 ? -1 : (cmp > 0 ? 1 : 0);
    }
    switch (term.op) {
    case Op::Eq: return cmp == 0;
    case Op::Ne: return cmp != 0;
    case Op::Lt: return cmp < 0;
    case Op::Gt: return cmp > 0;
    case Op::Le: return cmp <= 0;
    case Op::Ge: return cmp >= 0;
    default: return false;
    }
}

} // namespace platform::data::detail
