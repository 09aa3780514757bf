// The master/detail grid's column widths: a column no screen gives a width is as wide as what it shows at
// both levels. As the flat grid does, the masters in view and a sample of the others are measured at each
// reading, with their detail rows (the rest as they come into view), each text's width is kept across
// readings, numbers and dates are measured by their shape, and a free text stops growing its column at a cap.
#include "platform/ui/ColumnWidths.h"
#include "platform/ui/GridHeader.h"
#include "platform/ui/MasterDetailGrid.h"
#include "platform/ui/TextWidths.h"
#include <QHeaderView>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QStyle>
#include <algorithm>
#include <climits>

namespace platform::ui {

namespace {

// Masters measured beyond those in view, spread over the list.
constexpr int kMastersSampled = 32;
// A grid not laid out yet is taken to show this many masters.
constexpr int kMastersBeforeLayout = 40;

// How one column's texts of one level are read and measured.
struct Probe {
    const GridColumn* column = nullptr;
    platform::data::Field* field = nullptr; // read straight from the dataset; null: through the model
    bool shape = false;
    int cap = INT_MAX;
};

Probe probeOf(const std::vector<GridColumn>& columns, int c, platform::data::Dataset* ds, int cap)
{
    Probe p;
    if (c >= int(columns.size()))
        return p;
    p.column = &columns[size_t(c)];
    platform::data::Field* f = ds && ds->isActive() ? ds->findField(p.column->fieldName) : nullptr;
    if (f && p.column->picks.isEmpty() && !p.column->tick)
        p.field = f;
    p.shape = f && p.column->picks.isEmpty() && measuredByShape(f->dataType());
    if (!f || f->dataType() == platform::data::FieldType::String || f->dataType() == platform::data::FieldType::Memo)
        p.cap = cap;
    return p;
}

} // namespace

void MasterDetailGrid::connectWidths()
{
    connect(model_, &QAbstractItemModel::headerDataChanged, this, [this] { layOutColumns(); });
    connect(verticalScrollBar(), &QAbstractSlider::valueChanged, this, [this] { measureRowsInView(); });
    connect(header(), &QHeaderView::sectionResized, this, [this](int column, int oldWidth, int newWidth) {
        if (!sizingColumns_ && oldWidth > 0 && newWidth > 0 && userResizing())
            draggedWidths_.insert(column, newWidth);
    });
}

bool MasterDetailGrid::userResizing() const
{
    for (const QTreeView* view : {static_cast<const QTreeView*>(this), static_cast<const QTreeView*>(fixedLeft_),
                                  static_cast<const QTreeView*>(fixedRight_)})
        if (view && static_cast<const GridHeader*>(view->header())->isPressed())
            return true;
    return false;
}

void MasterDetailGrid::measureLater()
{
    measureAll_.ask(*this, [this] { measureNow(); });
}

namespace {

// The masters whose rows are in the view, in order (the first ones when it is not laid out yet).
std::vector<int> mastersInView(const QTreeView& view, const MasterDetailModel& model)
{
    std::vector<int> masters;
    QModelIndex at = view.indexAt(QPoint(0, 0));
    if (!at.isValid()) {
        for (int m = 0; m < std::min(model.rowCount(), kMastersBeforeLayout); ++m)
            masters.push_back(m);
        return masters;
    }
    const int bottom = view.viewport()->height();
    for (; at.isValid() && view.visualRect(at).top() < bottom; at = view.indexBelow(at)) {
        const int m = model.masterRow(at);
        if (masters.empty() || masters.back() != m)
            masters.push_back(m);
    }
    return masters;
}

} // namespace

void MasterDetailGrid::measureNow()
{
    if (!measureAll_.wanted() || !isVisible())
        return;
    const int columns = model_->columnCount();
    if (header()->count() != columns)
        return;
    measureAll_.done();
    textWidths_.assign(size_t(columns), 0);
    const int masters = model_->rowCount();
    measured_.reset(masters);
    std::vector<int> sample = mastersInView(*this, *model_);
    if (masters > int(sample.size()))
        for (int i = 0; i < kMastersSampled; ++i)
            sample.push_back(int(qint64(i) * masters / kMastersSampled));
    measure(sample);
    layOutColumns();
}

void MasterDetailGrid::measureRowsInView()
{
    if (measureAll_.wanted() || !isVisible())
        return;
    measured_.resize(model_->rowCount());
    std::vector<int> masters;
    for (int m : mastersInView(*this, *model_))
        if (!measured_.isMeasured(m))
            masters.push_back(m);
    if (!masters.empty() && measure(masters))
        layOutColumns();
}

bool MasterDetailGrid::measure(const std::vector<int>& masters)
{
    const int columns = model_->columnCount();
    textWidths_.resize(size_t(columns), 0);
    measured_.resize(model_->rowCount());
    const int margin = cellMargin(*this, 2 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1));
    const int tick = style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, this) + margin;
    TextWidths& cells = TextWidths::of(font());
    QFont bold = font();
    bold.setBold(true);
    TextWidths& titles = TextWidths::of(bold); // the detail rows' titles are drawn bold
    const int cap = cells.metrics().averageCharWidth() * kLongestShownText + margin;
    // The tree's column starts its rows past their level's indentation.
    const int tree = header()->logicalIndex(treePosition());
    const auto indent = [&](int c, int level) {
        return c == tree ? indentation() * (level + (rootIsDecorated() ? 1 : 0)) : 0;
    };
    std::vector<Probe> top, below;
    for (int c = 0; c < columns; ++c) {
        top.push_back(probeOf(model_->masterColumns(), c, model_->master(), cap));
        below.push_back(probeOf(model_->detailColumns(), c, model_->detail(), cap));
    }
    bool wider = false;
    const auto take = [&](int c, int width) {
        int& widest = textWidths_[size_t(c)];
        if (width > widest) {
            widest = width;
            wider = true;
        }
    };
    const auto textWidth = [&](const Probe& p, const QString& text, TextWidths& widths) {
        return text.isEmpty() ? 0
                              : std::min((p.shape ? widths.shapeAdvance(text) : widths.advance(text)) + margin, p.cap);
    };
    for (int m : masters) {
        if (!measured_.take(m))
            continue;
        const QModelIndex parent = model_->index(m, 0);
        const int children = model_->rowCount(parent);
        for (int c = 0; c < columns; ++c) {
            if (isColumnHidden(c))
                continue;
            const Probe& p = top[size_t(c)];
            if (p.column && p.column->tick)
                take(c, tick + indent(c, 0));
            else if (p.column) {
                const QString text = p.field ? model_->master()->displayTextAt(m, p.field->index())
                                             : model_->index(m, c).data().toString();
                take(c, textWidth(p, text, cells) + indent(c, 0));
            }
            const Probe& d = below[size_t(c)];
            if (!d.column)
                continue;
            for (int r = 0; r < children; ++r) {
                const QModelIndex at = model_->index(r, c, parent);
                const auto kind = model_->rowKind(at);
                const bool direct = kind == MasterDetailModel::RowKind::Detail && d.field;
                const QString text = direct ? model_->detail()->displayTextAt(model_->detailRow(at), d.field->index())
                                            : at.data().toString();
                TextWidths& widths = kind == MasterDetailModel::RowKind::DetailTitles ? titles : cells;
                // Titles and sums are no value of the column's kind.
                const Probe& shown =
                    kind == MasterDetailModel::RowKind::Detail ? d : Probe{d.column, nullptr, false, d.cap};
                take(c, textWidth(shown, text, widths) + indent(c, 1));
            }
        }
    }
    return wider;
}

bool MasterDetailGrid::isTextColumn(int column) const
{
    for (const auto* columns : {&model_->masterColumns(), &model_->detailColumns()}) {
        if (column >= int(columns->size()) || (*columns)[size_t(column)].tick)
            continue;
        const platform::data::Dataset* ds = columns == &model_->masterColumns() ? model_->master() : model_->detail();
        const platform::data::Field* f =
            ds && ds->isActive() ? ds->findField((*columns)[size_t(column)].fieldName) : nullptr;
        if (f
            && (f->dataType() == platform::data::FieldType::String || f->dataType() == platform::data::FieldType::Memo))
            return true;
    }
    return false;
}

void MasterDetailGrid::layOutColumns()
{
    const int columns = model_->columnCount();
    if (sizingColumns_ || columns == 0 || header()->count() != columns)
        return;
    const QScopedValueRollback sizing(sizingColumns_, true);
    textWidths_.resize(size_t(columns), 0);
    std::vector<int> footer(size_t(columns), 0);
    for (int i = 0; i < summaryCount(); ++i) {
        const int c = columnOf(summaries_[size_t(i)].column);
        if (c >= 0)
            footer[size_t(c)] = std::max(footer[size_t(c)], footerWidthNeeded(*footer_, summaryText(i)));
    }
    std::vector<int> widths(size_t(columns), 0);
    std::vector<int> texts;
    int used = 0;
    for (int c = 0; c < columns; ++c) {
        if (isColumnHidden(c))
            continue;
        if (const auto dragged = draggedWidths_.constFind(c); dragged != draggedWidths_.constEnd()) {
            widths[size_t(c)] = *dragged;
            used += *dragged;
            continue;
        }
        const int given = givenWidths_.value(c, 0);
        const int width = std::max({given, given ? 0 : textWidths_[size_t(c)], titleWidthNeeded(*header(), c),
                                    footer[size_t(c)], header()->minimumSectionSize(), 1});
        widths[size_t(c)] = width;
        used += width;
        if (!given && isTextColumn(c))
            texts.push_back(c);
    }
    // (A grid not shown yet has no room of its own: it shares it when it is shown and sized.)
    if (isVisible())
        shareRoom(widths, texts, viewport()->width() - used - 1);
    for (int c = 0; c < columns; ++c)
        if (widths[size_t(c)] > 0 && columnWidth(c) != widths[size_t(c)])
            header()->resizeSection(c, widths[size_t(c)]);
}

} // namespace platform::ui
