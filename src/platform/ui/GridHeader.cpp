#include "platform/ui/GridHeader.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QScopedValueRollback>
#include <QStyle>
#include <QStyleOptionHeader>
#include <QVariant>

#include <algorithm>

namespace platform::ui {

GridHeader::GridHeader(Qt::Orientation orientation, QWidget* parent) : QHeaderView(orientation, parent)
{
    setTextElideMode(Qt::ElideRight);
}

void GridHeader::initStyleOptionForIndex(QStyleOptionHeader* option, int logicalIndex) const
{
    QHeaderView::initStyleOptionForIndex(option, logicalIndex);
    if (textElideMode() == Qt::ElideNone || option->text.isEmpty())
        return;
    QFont font = this->font();
    const QVariant own = model() ? model()->headerData(logicalIndex, orientation(), Qt::FontRole) : QVariant();
    if (own.canConvert<QFont>())
        font = own.value<QFont>();
    // The title of a section that takes part in the selection is drawn in bold.
    if (option->state & QStyle::State_On)
        font.setBold(true);
    int room = sectionSize(logicalIndex) - 2 * style()->pixelMetric(QStyle::PM_HeaderMargin, option, this);
    if (option->sortIndicator != QStyleOptionHeader::None)
        room -= style()->pixelMetric(QStyle::PM_HeaderMarkSize, option, this);
    option->text = QFontMetrics(font).elidedText(option->text, textElideMode(), std::max(room, 0));
}

void GridHeader::mousePressEvent(QMouseEvent* event)
{
    pressed_ = true;
    QHeaderView::mousePressEvent(event);
}

// A double click on a section's edge sizes the section to its contents: the user's doing too.
void GridHeader::mouseDoubleClickEvent(QMouseEvent* event)
{
    const QScopedValueRollback pressed(pressed_, true);
    QHeaderView::mouseDoubleClickEvent(event);
}

// Before the release's own work: a title click sorts there, and what the sort resizes is not the user's.
void GridHeader::mouseReleaseEvent(QMouseEvent* event)
{
    pressed_ = event->buttons() != Qt::NoButton;
    QHeaderView::mouseReleaseEvent(event);
}

} // namespace platform::ui
