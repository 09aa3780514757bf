#pragma once
// Per-cell colours of the grids: what a custom-draw callback is told and what it may set.
#include <QColor>
#include <QString>

class QStyleOptionViewItem;

namespace platform::ui {

struct CellStyle {
    QColor background;  // invalid: the grid's own
    QColor text;
    bool bold = false;
};

struct CellInfo {
    int row = -1;          // the row of the cell's own dataset
    int level = 0;         // 0 master rows, 1 detail rows (master/detail grid)
    int column = -1;
    QString fieldName;
    bool selected = false;
    bool focused = false;  // the current row
};

// Puts the style into a view item's option (background, text colour, bold), selected or not.
void applyCellStyle(QStyleOptionViewItem& option, const CellStyle& style);

} // namespace platform::ui
