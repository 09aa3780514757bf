#pragma once
// Pages of a dot-matrix printer: a grid of lines x columns, one character and one attribute per cell.
#include <QFlags>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

namespace platform::report {

enum class TextAttribute : std::uint8_t {
    Normal = 0x1, // the job's default pitch
    Comp17 = 0x2, // compressed, 17 characters per inch
};
Q_DECLARE_FLAGS(TextAttributes, TextAttribute)
Q_DECLARE_OPERATORS_FOR_FLAGS(TextAttributes)

enum class Pitch { Cpi10 = 10, Cpi12 = 12, Cpi17 = 17, Cpi20 = 20 };

class TextPage {
public:
    TextPage(int lines, int columns);

    int lineCount() const { return int(rows_.size()); }
    int columnCount() const { return columns_; }

    // Lines and columns from 1. Text is clipped to the page; a line outside it is ignored.
    void put(int line, int column, const QString& text, TextAttributes attrs = {});
    // The line without trailing blanks ("" outside the page).
    QString line(int line) const;
    QStringList lines() const;
    QChar at(int line, int column) const;
    TextAttributes attributesAt(int line, int column) const;

private:
    int columns_;
    std::vector<QString> rows_;
    std::vector<std::vector<std::uint8_t>> attrs_;
};

struct TextJob {
    QString title;
    int linesPerPage = 66;
    int columns = 80;
    int linesPerInch = 6;
    Pitch pitch = Pitch::Cpi10;
    std::vector<TextPage> pages;
};

// Accented and other non-ASCII letters as plain ASCII ("Ação Çé" -> "Acao Ce"); what has no
// plain form becomes "?".
QString transliterate(const QString& text);

} // namespace platform::report
