#pragma once
// Builds a listing from a grid's columns: per column a bold title in the column-header band and a
// field in the detail band, left to right; landscape when they overflow the portrait page; a column
// that fits in neither is left out and the next one tried.
#include <QString>
#include <QStringList>
#include <functional>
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
    QStringList fields; // placed, left to right
    QStringList dropped;
};

class ListingBuilder {
public:
    ListingBuilder(Report& report, Band& columnHeader, Band& detail);

    double gap = 10;                   // between a column and the next
    std::function<void()> onLandscape; // once, when the page turns (move footer items, ...)

    // Item names: "L_" + field for the title, "F_" + field for the field.
    ListingResult build(const std::vector<ListingColumn>& columns, bool visibleOnly);

private:
    Report& report_;
    Band& header_;
    Band& detail_;
};

} // namespace platform::report
