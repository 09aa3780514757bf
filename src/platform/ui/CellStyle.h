#pragma once
// Per-cell colours of the grids: what a custom-draw callback is told and what it may set.
#include <QColor>
#include <QString>

class QStyleOptionViewItem;

namespace platform::ui {

struct CellStyle {
    QColor background; // invalid: the grid's own
    QColor text;
    bool bold = false;
};

struct CellInfo {
    int row = -1;  // the row of the cell's own dataset
    int level = 0; // 0 master rows, 1 detail rows (master/detail grid)
    int column = -1;
    QString fieldName;
    bool selected = false;
    bool focused = false; // the current row
};

// Puts the style into a view item's option (background, text colour, bold), selected or not.
void applyCellStyle(QStyleOptionViewItem& option, const CellStyle& style);

// A cell of a selected row: the selection's background wins over the cell's own, and the text keeps its
// colour only when that reads on it (else it takes the selection's text colour).
void keepSelectionReadable(CellStyle& style, const QColor& selectedBackground, const QColor& selectedText);

} // namespace platform::ui
