/*
 * Draws the captions that span groups of grid columns. At each paint the widget asks the grid for
 * every band's rectangle and caption, then passes them to a painting function that needs no grid.
 */
#include "platform/ui/GridBandHeader.h"
#include "platform/ui/DataGrid.h"
#include <QHeaderView>
#include <QPainter>

namespace platform::ui {

void paintBands(QWidget& row, const std::vector<std::pair<QRect, QString>>& cells)
{
    QPainter p(&row);
    p.fillRect(row.rect(), row.palette().color(QPalette::Button));
    for (const auto& [span, caption] : cells) {
        if (span.isEmpty())
            continue;
        const QRect cell(span.left(), 0, span.width(), row.height());
        p.fillRect(cell, row.palette().color(QPalette::Button));
        p.setPen(row.palette().color(QPalette::Mid));
        // The outline falls one pixel past the rectangle at right and bottom, so a 100 by 20 cell
        // is framed as 99 by 19.
        p.drawRect(cell.adjusted(0, 0, -1, -1));
        p.setPen(row.palette().color(QPalette::ButtonText));
        p.drawText(cell, Qt::AlignCenter, caption);
    }
}

GridBandHeader::GridBandHeader(DataGrid* grid) : QWidget(grid), grid_(grid) {}

void GridBandHeader::paintEvent(QPaintEvent*)
{
    // A hidden row header shifts nothing.
    const int offset = grid_->verticalHeader()->isVisible() ? grid_->verticalHeader()->width() : 0;
    std::vector<std::pair<QRect, QString>> cells;
    for (int b = 0; b < grid_->bandCount(); ++b)
        cells.emplace_back(grid_->bandRect(b).translated(offset, 0), grid_->bands_[size_t(b)].caption);
    paintBands(*this, cells);
}

} // namespace platform::ui
