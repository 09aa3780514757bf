#pragma once
// Builds a listing from a grid's columns: per column a bold title in the column-header band and a
// field in the detail band, left to right; landscape when they overflow the portrait page. As the listing
// is laid out the columns are sized to their titles and values (ColumnFit): no column is lost, no text
// cut, the long texts wrapping within their rows.
#include <QFont>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

namespace platform::report {

class Band;
class Report;

struct ListingColumn {
    QString title;
    QString field;
    double width = 0;                             // design units
    Qt::Alignment alignment = Qt::AlignLeft;      // of the field
    Qt::Alignment titleAlignment = Qt::AlignLeft; // of the title
    bool visible = true;
    bool wraps = false; // a long text, which wraps when the columns want more room than the page has
};

struct ListingResult {
    bool turnedLandscape = false;
    QStringList fields; // placed, left to right
};

class ListingBuilder {
public:
    ListingBuilder(Report& report, Band& columnHeader, Band& detail);

    double gap = 10;                   // between a column and the next
    double minPointSize = 7;           // of the texts, however many the columns
    // The fonts of the fields and of the (bold) titles; the items' own when not set.
    std::optional<QFont> fieldFont;
    std::optional<QFont> titleFont;
    std::function<void()> onLandscape; // once, when the page turns (move footer items, ...)

    // Item names: "L_" + field for the title, "F_" + field for the field.
    ListingResult build(const std::vector<ListingColumn>& columns, bool visibleOnly);

private:
    Report& report_;
    Band& header_;
    Band& detail_;
};

} // namespace platform::report
