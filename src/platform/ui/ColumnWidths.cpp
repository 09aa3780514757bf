/*
 * Works out the pixels a grid column's title, cell margins and footer text take, and spreads spare
 * width over chosen columns. The functions keep no state here and do not call one another. Title
 * and footer are measured alike: a section kProbe wide is laid out, and what it does not leave to
 * the text is added to the text's own width.
 */
#include "platform/ui/ColumnWidths.h"
#include "platform/ui/GridFooter.h"
#include "platform/ui/StyleSheet.h"
#include "platform/ui/TextWidths.h"
#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QHeaderView>
#include <QStyle>
#include <QStyleOptionHeader>
#include <QStyleOptionViewItem>
#include <algorithm>

namespace platform::ui {

namespace {

// A section this wide to ask the style what its label leaves around the text.
constexpr int kProbe = 1000;

} // namespace

bool measuredByShape(platform::data::FieldType type)
{
    return platform::data::isNumericType(type) || platform::data::isDateTimeType(type);
}

int titleWidthNeeded(const QHeaderView& header, int section)
{
    const QAbstractItemModel* model = header.model();
    const QString title =
        model ? model->headerData(section, header.orientation(), Qt::DisplayRole).toString() : QString();
    // A header without a model has an empty title, so it too leaves here, before model is used
    // again below.
    if (header.isHidden() || title.isEmpty())
        return 0;
    QStyleOptionHeader option;
    option.initFrom(&header);
    option.section = section;
    option.orientation = header.orientation();
    option.text = title;
    option.rect = QRect(0, 0, kProbe, header.height() > 0 ? header.height() : header.sizeHint().height());
    const bool sorted = header.isSortIndicatorShown() && header.sortIndicatorSection() == section;
    if (sorted)
        option.sortIndicator = header.sortIndicatorOrder() == Qt::AscendingOrder ? QStyleOptionHeader::SortDown
                                                                                 : QStyleOptionHeader::SortUp;
    // A label 992 wide in the 1000 wide probe gives 8 around it; a sorted section adds its mark's
    // size.
    int around = kProbe - header.style()->subElementRect(QStyle::SE_HeaderLabel, &option, &header).width();
    if (sorted)
        around += header.style()->pixelMetric(QStyle::PM_HeaderMarkSize, &option, &header);
    QFont font = header.font();
    const QVariant own = model->headerData(section, header.orientation(), Qt::FontRole);
    if (own.canConvert<QFont>())
        font = own.value<QFont>();
    // Set after the model's own font is taken, so that font is measured bold too.
    font.setBold(true);
    TextWidths& widths = TextWidths::of(font);
    int widest = 0;
    for (const QString& line : title.split(u'\n'))
        widest = std::max(widest, widths.advance(line));
    // A style sheet's rules for the titles (padding, borders, a font) are the header's own measure's.
    if (styledBySheet(&header))
        return std::max(widest + around, header.sectionSizeHint(section));
    return widest + around;
}

int cellMargin(const QAbstractItemView& view, int plain)
{
    if (!styledBySheet(&view))
        return plain;
    QStyleOptionViewItem o;
    o.initFrom(&view);
    o.widget = &view;
    o.font = view.font();
    o.fontMetrics = QFontMetrics(o.font);
    o.features = QStyleOptionViewItem::HasDisplay;
    o.text = QStringLiteral("0");
    const int item = view.style()->sizeFromContents(QStyle::CT_ItemViewItem, &o, QSize(), &view).width();
    // An item 20 wide around a digit 7 wide gives 15; plain stays the lower limit.
    return std::max(plain, item - o.fontMetrics.horizontalAdvance(o.text) + 2);
}

int footerWidthNeeded(const QWidget& footer, const QString& text)
{
    if (text.isEmpty())
        return 0;
    const QRect span(0, 0, kProbe, 1);
    return TextWidths::of(footer.font()).advance(text) + kProbe - footerTextRect(span, 1).width();
}

// Shares room in proportion to the takers' widths, rounded down; the last takes the remainder, so
// none is lost. Widths 100, 50, 50 and room 10 give 5, 2 and 3. Takers must be valid indexes into
// widths.
void shareRoom(std::vector<int>& widths, const std::vector<int>& takers, int room)
{
    if (room <= 0 || takers.empty())
        return;
    qint64 total = 0;
    for (int c : takers)
        total += widths[size_t(c)];
    int left = room;
    for (size_t i = 0; i < takers.size(); ++i) {
        // With a total of 0 the first taker gets the whole room, which also avoids dividing by
        // zero.
        const int share =
            i + 1 == takers.size() || total == 0 ? left : int(qint64(room) * widths[size_t(takers[i])] / total);
        widths[size_t(takers[i])] += share;
        left -= share;
    }
}

} // namespace platform::ui
