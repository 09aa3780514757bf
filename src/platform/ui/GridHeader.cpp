#include "platform/ui/GridHeader.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QScopedValueRollback>
#include <QStringList>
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
    // The room the style gives the label in the section, less the sort mark's where it shows.
    const QRect rect = option->rect;
    option->rect = QRect(0, 0, sectionSize(logicalIndex), height());
    int room = style()->subElementRect(QStyle::SE_HeaderLabel, option, this).width();
    option->rect = rect;
    if (option->sortIndicator != QStyleOptionHeader::None)
        room -= style()->pixelMetric(QStyle::PM_HeaderMarkSize, option, this);
    // Each line of a title of several lines loses its own end.
    const QFontMetrics metrics(font);
    QStringList lines = option->text.split(u'\n');
    for (QString& line : lines)
        line = metrics.elidedText(line, textElideMode(), std::max(room, 0));
    option->text = lines.join(u'\n');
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
