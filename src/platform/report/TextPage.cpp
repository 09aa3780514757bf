/*
 * Keeps a printed page as rows of characters with a parallel grid of attributes, and reduces text
 * to ASCII for printers that need it. Rows are created at full width and filled with blanks, so
 * put only overwrites cells and never changes a row's length. Callers count lines and columns from
 * 1, while the vectors count from 0, hence the subtractions. Reads outside the page give a blank
 * or no attributes instead of failing.
 */
#include "platform/report/TextPage.h"

namespace platform::report {

// A negative size counts as zero; every position is then outside the page, and put and the readers
// ignore it.
TextPage::TextPage(int lines, int columns)
    : columns_(std::max(0, columns)),
      rows_(size_t(std::max(0, lines)), QString(std::max(0, columns), QLatin1Char(' '))),
      attrs_(size_t(std::max(0, lines)), std::vector<std::uint8_t>(size_t(std::max(0, columns)), 0))
{}

void TextPage::put(int line, int column, const QString& text, TextAttributes attrs)
{
    if (line < 1 || line > lineCount())
        return;
    QString& row = rows_[size_t(line - 1)];
    auto& rowAttrs = attrs_[size_t(line - 1)];
    for (int i = 0; i < text.size(); ++i) {
        // Each character is clipped by itself: "ABC" at column 0 loses its A and puts B in column
        // 1, and on 80 columns "ABC" at column 79 loses its C.
        const int col = column + i;
        if (col < 1)
            continue;
        if (col > columns_)
            break;
        QChar c = text[i];
        // A control character would upset the grid when the line is sent or saved. It becomes a
        // blank, not nothing, so that the characters after it keep their columns.
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n') || c == QLatin1Char('\t') || c.unicode() < 0x20)
            c = QLatin1Char(' ');
        row[col - 1] = c;
        rowAttrs[size_t(col - 1)] = std::uint8_t(attrs.toInt());
    }
}

QString TextPage::line(int line) const
{
    if (line < 1 || line > lineCount())
        return {};
    QString s = rows_[size_t(line - 1)];
    int end = s.size();
    // Only the end is trimmed; leading blanks stay because they hold the text at its column.
    while (end > 0 && s[end - 1] == QLatin1Char(' '))
        --end;
    s.truncate(end);
    return s;
}

QStringList TextPage::lines() const
{
    QStringList out;
    for (int i = 1; i <= lineCount(); ++i)
        out << line(i);
    return out;
}

QChar TextPage::at(int line, int column) const
{
    if (line < 1 || line > lineCount() || column < 1 || column > columns_)
        return QLatin1Char(' ');
    return rows_[size_t(line - 1)][column - 1];
}

TextAttributes TextPage::attributesAt(int line, int column) const
{
    if (line < 1 || line > lineCount() || column < 1 || column > columns_)
        return {};
    return TextAttributes::fromInt(attrs_[size_t(line - 1)][size_t(column - 1)]);
}

QString transliterate(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        if (c.unicode() < 0x80) {
            out += c;
            continue;
        }
        // Letters such as ß, Æ and Ø, the dashes and the curly quotes have no ASCII base to
        // decompose to, so they are replaced before that step. Some become two characters, so the
        // result can be longer than the text.
        switch (c.unicode()) {
        case 0x00BA: out += QLatin1Char('o'); continue; // º
        case 0x00AA: out += QLatin1Char('a'); continue; // ª
        case 0x00B0: out += QLatin1Char('o'); continue; // °
        case 0x00DF: out += QLatin1String("ss"); continue;
        case 0x00C6: out += QLatin1String("AE"); continue;
        case 0x00E6: out += QLatin1String("ae"); continue;
        case 0x00D8: out += QLatin1Char('O'); continue;
        case 0x00F8: out += QLatin1Char('o'); continue;
        case 0x00A0: out += QLatin1Char(' '); continue;
        case 0x2013:
        case 0x2014: out += QLatin1Char('-'); continue;
        case 0x2018:
        case 0x2019: out += QLatin1Char('\''); continue;
        case 0x201C:
        case 0x201D: out += QLatin1Char('"'); continue;
        default: break;
        }
        // Decompose and keep the base letter when it is plain ASCII.
        const QString d = QString(c).normalized(QString::NormalizationForm_KD);
        // "Ç" decomposes to "C" and a combining cedilla, and only the "C" is kept.
        QString base;
        for (const QChar b : d)
            if (b.unicode() < 0x80)
                base += b;
        out += base.isEmpty() ? QStringLiteral("?") : base;
    }
    return out;
}

} // namespace platform::report
