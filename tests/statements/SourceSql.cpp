/*
 * Scans C++ text by hand for string literals that read as SQL statements. One pass over the
 * characters steps past comments and character literals, so that quotes inside them open nothing,
 * and gathers each string literal with its line, joined to the one before when only blanks or
 * comments lie between. The joined texts are filtered by their first words at the end. Folder
 * searches run that pass on each file; separate helpers compare a literal with a statement,
 * regardless of blanks and case.
 */
#include "statements/SourceSql.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>

#include <stdexcept>

namespace statements {

namespace {

struct Literal {
    int line;
    QString text;
    int end; // index after the literal
};

// The literal that starts at i (its prefix already skipped), or nothing when the text there is none.
bool readLiteral(const QString& s, int i, int line, Literal& out)
{
    if (s.at(i) == u'R' && i + 1 < s.size() && s.at(i + 1) == u'"') {
        const int open = s.indexOf(u'(', i + 2);
        if (open < 0)
            return false;
        // The delimiter between the quote and the parenthesis is part of the end mark: R"x(a)b)x"
        // ends at )x", so the ) after a stays in the text.
        const QString close = u')' + s.mid(i + 2, open - i - 2) + u'"';
        const int end = s.indexOf(close, open + 1);
        if (end < 0)
            throw std::runtime_error("unterminated raw string");
        out = {line, s.mid(open + 1, end - open - 1), end + int(close.size())};
        return true;
    }
    if (s.at(i) != u'"')
        return false;
    QString text;
    int j = i + 1;
    for (; j < s.size() && s.at(j) != u'"'; ++j) {
        if (s.at(j) == u'\\' && j + 1 < s.size()) {
            ++j;
            const QChar c = s.at(j);
            text += c == u'n' ? QChar(u'\n') : c == u't' ? QChar(u'\t') : c;
        } else {
            text += s.at(j);
        }
    }
    out = {line, text, j + 1};
    return true;
}

// Sets at to the R of a raw literal or the quote of an ordinary one, where readLiteral expects to
// begin: with i = 10, u8R" gives 10 + 4 - 2 = 12 and u8" gives 10 + 3 - 1 = 12.
bool startsLiteral(const QString& s, int i, int* at)
{
    // Prefixes u8, u, U, L before " or R".
    for (const char* prefix : {"u8R\"", "uR\"", "UR\"", "LR\"", "R\"", "u8\"", "u\"", "U\"", "L\"", "\""}) {
        const QLatin1String p(prefix);
        if (s.mid(i, p.size()) == p) {
            if (i > 0 && (s.at(i - 1).isLetterOrNumber() || s.at(i - 1) == u'_') && p.size() > 1)
                continue; // part of a name
            *at = i + int(p.size()) - (p.endsWith(QLatin1String("R\"")) ? 2 : 1);
            return true;
        }
    }
    return false;
}

} // namespace

QString normalized(const QString& sql)
{
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    return QString(sql).replace(blanks, QStringLiteral(" ")).trimmed().toUpper();
}

bool occursIn(const QString& literal, const QString& normalizedStatement)
{
    // Each piece between holes must follow the end of the one before: SELECT A FROM %1 WHERE B is
    // found in SELECT A FROM T WHERE B = 1 at 0 and then, searching from 13, at 16. A literal of
    // nothing but holes matches any statement.
    static const QRegularExpression holes(QStringLiteral("/\\*[A-Z_]+\\*/|%\\d"));
    qsizetype from = 0;
    for (const QString& piece : normalized(literal).split(holes, Qt::SkipEmptyParts)) {
        const QString p = piece.trimmed();
        if (p.isEmpty())
            continue;
        from = normalizedStatement.indexOf(p, from);
        if (from < 0)
            return false;
        from += p.size();
    }
    return true;
}

std::vector<SourceSql> sqlInSource(const QString& path, const QString& relativeName)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error(("cannot read " + path).toStdString());
    const QString s = QString::fromUtf8(f.readAll());
    // More text must follow the first word, and WITH needs RECURSIVE or a name and AS (, so a lone
    // UPDATE or "with care" is not taken for SQL.
    static const QRegularExpression statement(
        QStringLiteral(
            "^\\s*((SELECT|INSERT|UPDATE|DELETE|MERGE|BEGIN)\\s+\\S|WITH\\s+(RECURSIVE\\s|\\w+\\s+AS\\s*\\())"),
        QRegularExpression::CaseInsensitiveOption);

    std::vector<SourceSql> out;
    int line = 1;
    int i = 0;
    bool joining = false; // the last token was a literal: another one right after joins it
    auto lineAt = [&](int from, int to) {
        for (int k = from; k < to; ++k)
            if (s.at(k) == u'\n')
                ++line;
    };
    // A joined literal keeps the line of its first piece. Texts that are not SQL are kept for now,
    // as the test on first words needs the whole text.
    auto add = [&](const Literal& lit) {
        if (joining && !out.empty())
            out.back().text += lit.text;
        else
            out.push_back({relativeName, lit.line, lit.text});
        joining = true;
    };
    while (i < s.size()) {
        const QChar c = s.at(i);
        if (c == u'/' && i + 1 < s.size() && s.at(i + 1) == u'/') {
            const int end = s.indexOf(u'\n', i);
            // Stops on the line break itself, so that the general step below counts it.
            i = end < 0 ? int(s.size()) : end;
            continue;
        }
        if (c == u'/' && i + 1 < s.size() && s.at(i + 1) == u'*') {
            const int end = s.indexOf(QLatin1String("*/"), i + 2);
            const int stop = end < 0 ? int(s.size()) : end + 2;
            lineAt(i, stop);
            i = stop;
            continue;
        }
        if (c == u'\'') { // a character literal, which may hold a quote
            int j = i + 1;
            while (j < s.size() && s.at(j) != u'\'') {
                if (s.at(j) == u'\\')
                    ++j;
                ++j;
            }
            i = j + 1;
            joining = false;
            continue;
        }
        int at = 0;
        if ((c == u'"' || c == u'R' || c == u'u' || c == u'U' || c == u'L') && startsLiteral(s, i, &at)) {
            Literal lit;
            if (readLiteral(s, at, line, lit)) {
                add(lit);
                lineAt(i, lit.end);
                i = lit.end;
                continue;
            }
        }
        if (c == u'\n')
            ++line;
        // Blanks leave joining set and comments never get here, so literals with either between
        // them are joined; a comma or a semicolon parts them.
        if (!c.isSpace())
            joining = false;
        ++i;
    }
    std::vector<SourceSql> sql;
    for (SourceSql& l : out)
        if (statement.match(l.text).hasMatch())
            sql.push_back(std::move(l));
    return sql;
}

std::vector<SourceSql> sqlInFolders(const QStringList& folders, const QStringList& excluded)
{
    const QDir root(QStringLiteral(ROMANEIO_SOURCE_DIR));
    if (!root.exists())
        throw std::runtime_error("ROMANEIO_SOURCE_DIR does not name the source tree");
    QStringList files;
    for (const QString& folder : folders) {
        QDirIterator it(root.filePath(folder), {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString rel = root.relativeFilePath(it.next());
            bool skip = false;
            // Plain prefixes of the relative path: tests/a also leaves out tests/ab.cpp.
            for (const QString& x : excluded)
                skip = skip || rel.startsWith(x);
            if (!skip)
                files << rel;
        }
    }
    // Gives one order over all folders, whatever order the directory iterator yields.
    files.sort();
    std::vector<SourceSql> out;
    for (const QString& rel : files)
        for (SourceSql& s : sqlInSource(root.filePath(rel), rel))
            out.push_back(std::move(s));
    return out;
}

} // namespace statements
