#pragma once
// Builds a listing from a grid's columns: per column a bold title in the column-header band and a
// field in the detail band, left to right; landscape when they overflow the portrait page; when they
// overflow the landscape page too, every column and its texts are scaled down to the page's width, so
// that no column is lost.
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
};

struct ListingResult {
    bool turnedLandscape = false;
    double scale = 1;   // below 1: the columns were scaled down to the page
    QStringList fields; // placed, left to right
};

class ListingBuilder {
public:
    ListingBuilder(Report& report, Band& columnHeader, Band& detail);

    double gap = 10;                   // between a column and the next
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
