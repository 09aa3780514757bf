#pragma once
// How wide texts are in one font, kept by text for the life of the application: a list read again, or
// another window on the same rows, lays out no text it measured before. A number or a date is measured by
// its shape, each digit taken as the font's widest one, so that one value serves every value written the
// same way ("1.602,50" and "8.235,00"), and no digit can come out wider than its column. A width is the
// text's exact advance rounded up: a text laid out to a fraction of a pixel more than its room is cut.
#include <QFont>
#include <QFontMetrics>
#include <QHash>
#include <QString>

namespace platform::ui {

class TextWidths {
public:
    // The widths of the font (one set per font, made on first use).
    static TextWidths& of(const QFont& font);

    int advance(const QString& text);
    // The advance of the text with each digit written as the widest digit.
    int shapeAdvance(const QString& text);
    const QFontMetrics& metrics() const { return metrics_; }

    TextWidths(const TextWidths&) = delete;
    TextWidths& operator=(const TextWidths&) = delete;

private:
    explicit TextWidths(const QFont& font);

    QFontMetrics metrics_;
    QFontMetricsF exact_;
    QChar widestDigit_;
    QHash<QString, int> widths_;
    QString shape_;
};

} // namespace platform::ui
