// The grid's lines between its cells. The view strokes them pixel by pixel, a cost that grows with the
// grid's area on every paint; the same pixels are filled here as one-pixel rectangles of the grid colour.
#include "platform/ui/DataGrid.h"
#include <QHeaderView>
#include <QPaintEvent>
#include <QPainter>
#include <QStyle>
#include <algorithm>
#include <utility>

namespace platform::ui {

void DataGrid::paintEvent(QPaintEvent* event)
{
    // The cells go first, so that the lines land on top of their backgrounds. The view's own
    // painter is gone by the time this returns, which leaves the viewport free for the one
    // paintGridLines opens.
    QTableView::paintEvent(event);
    if (showGrid())
        paintGridLines(event->region());
}

// The lines the view would stroke: under each shown row and after each shown column, across each dirty
// rectangle of the rows and columns there are.
void DataGrid::paintGridLines(const QRegion& region)
{
    const QHeaderView* rows = verticalHeader();
    const QHeaderView* columns = horizontalHeader();
    if (rows->count() == 0 || columns->count() == 0)
        return;
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    // The style returns the colour packed into an int. The cast back to unsigned and fromRgba keep
    // its alpha, so a translucent grid colour stays translucent.
    const QColor color =
        QColor::fromRgba(static_cast<QRgb>(style()->styleHint(QStyle::SH_Table_GridLineColor, &option, this)));
    const bool leftEdge =
        verticalHeader()->isHidden() && style()->styleHint(QStyle::SH_Table_AlwaysDrawLeftTopGridLines, &option, this);
    const bool topEdge = horizontalHeader()->isHidden()
                         && style()->styleHint(QStyle::SH_Table_AlwaysDrawLeftTopGridLines, &option, this);
    const bool rightToLeft = isRightToLeft();
    // The last pixel the columns cover, or their whole extent when they run from the right. With
    // 300 pixels of columns, unscrolled, in a viewport of 500, left to right they end at x 299;
    // right to left they start at 500 - 300 = 200.
    const int lastX = columns->length() - columns->offset() - (rightToLeft ? 0 : 1);
    const int lastY = rows->length() - rows->offset() - 1;
    QPainter painter(viewport());
    for (QRect dirty : region) {
        dirty.setBottom(std::min(dirty.bottom(), lastY));
        if (rightToLeft)
            dirty.setLeft(std::max(dirty.left(), viewport()->width() - lastX));
        else
            dirty.setRight(std::min(dirty.right(), lastX));
        // A rectangle wholly beyond the last row or column has been clipped to less than nothing:
        // one from y 500 down, with lastY 299, has its bottom above its top.
        if (!dirty.isValid())
            continue;
        int left = columns->visualIndexAt(dirty.left());
        int right = columns->visualIndexAt(dirty.right());
        // Right to left, the rectangle's left edge lies on the later column. The loop over the
        // columns counts upwards, so the two change places before a missing one is replaced by the
        // first or the last.
        if (rightToLeft)
            std::swap(left, right);
        if (left == -1)
            left = 0;
        if (right == -1)
            right = columns->count() - 1;
        int bottom = rows->visualIndexAt(dirty.bottom());
        if (bottom == -1)
            bottom = rows->count() - 1;
        const int top = rows->visualIndexAt(dirty.top());
        if (top == -1 || top > bottom)
            continue;
        while (bottom > top && rows->isSectionHidden(rows->logicalIndex(bottom)))
            --bottom;
        // Rows and columns are walked in the order shown and turned into logical indexes for their
        // positions, as sections can be moved. A line takes the last pixel of its row: one at y
        // 40, 20 high, has it at 59.
        for (int visual = top; visual <= bottom; ++visual) {
            const int row = rows->logicalIndex(visual);
            if (!rows->isSectionHidden(row))
                painter.fillRect(dirty.left(), rowViewportPosition(row) + rowHeight(row) - 1, dirty.width(), 1, color);
        }
        for (int visual = left; visual <= right; ++visual) {
            const int column = columns->logicalIndex(visual);
            if (columns->isSectionHidden(column))
                continue;
            const int x = columnViewportPosition(column) + (rightToLeft ? 0 : columnWidth(column) - 1);
            painter.fillRect(x, dirty.top(), 1, dirty.height(), color);
        }
        // Only where the first row touched begins exactly at the rectangle's top; a rectangle that
        // starts inside a row has no edge to draw there.
        if (topEdge && !rows->isSectionHidden(rows->logicalIndex(top))
            && rowViewportPosition(rows->logicalIndex(top)) == dirty.top())
            painter.fillRect(dirty.left(), dirty.top(), dirty.width(), 1, color);
        if (leftEdge && !columns->isSectionHidden(columns->logicalIndex(left))) {
            const int column = columns->logicalIndex(left);
            const int x = columnViewportPosition(column) + (rightToLeft ? columnWidth(left) - 1 : 0);
            if (x == (rightToLeft ? dirty.right() : dirty.left()))
                painter.fillRect(x, dirty.top(), 1, dirty.height(), color);
        }
    }
}

} // namespace platform::ui
