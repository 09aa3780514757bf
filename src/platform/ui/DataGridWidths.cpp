// The grid's column widths. A column no screen gives a width is as wide as its title and the widest text of
// the rows shown. Measuring every cell of a long list at every reading would cost more than reading it, so
// the rows in view and a sample of the others are measured (the rest as they come into view), each text's
// width is kept across readings, numbers and dates are measured by their shape, and a free text stops
// growing its column at a cap.
#include "platform/ui/ColumnWidths.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/GridHeader.h"
#include "platform/ui/TextWidths.h"
#include <QHeaderView>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QStyle>
#include <algorithm>
#include <climits>
#include <utility>

namespace platform::ui {

using platform::data::FieldType;

namespace {

// Rows measured beyond those in view, spread over the list, so that a long list seldom widens as it scrolls.
constexpr int kRowsSampled = 32;
// A grid not laid out yet is taken to show this many rows.
constexpr int kRowsBeforeLayout = 40;
// More rows changed at once than this are measured as a new reading.
constexpr int kRowsChanged = 200;

} // namespace

void DataGrid::connectWidths()
{
    connect(model_, &QAbstractItemModel::columnsInserted, this, [this] { measureLater(); });
    connect(model_, &QAbstractItemModel::headerDataChanged, this, [this] { measureLater(); });
    connect(model_, &QAbstractItemModel::rowsInserted, this, [this](const QModelIndex&, int first, int last) {
        measuredRows_.inserted(first, last);
        measureRows(first, last);
    });
    connect(model_, &QAbstractItemModel::rowsRemoved, this, [this](const QModelIndex&, int first, int last) {
        measuredRows_.removed(first, last);
        if (footerVisible())
            layOutColumns(); // the footer's figures changed
    });
    connect(model_, &QAbstractItemModel::dataChanged, this, [this](const QModelIndex& from, const QModelIndex& to) {
        if (from.isValid() && to.isValid())
            measureRows(from.row(), to.row());
    });
    connect(verticalScrollBar(), &QAbstractSlider::valueChanged, this, [this] { measureRowsInView(); });
}

void DataGrid::setColumnWidthOf(const QString& fieldName, int width)
{
    const int c = columnOf(fieldName);
    if (c >= 0)
        setColumnWidth(c, width);
}

// Also a width equal to the one the column has yet: the view tells of no resize then.
void DataGrid::setColumnWidth(int column, int width)
{
    if (column < 0 || column >= int(model_->columns().size()))
        return;
    givenWidths_.insert(model_->columns()[size_t(column)].fieldName.toUpper(), GivenWidth{width, GivenWidth::Screen});
    QTableView::setColumnWidth(column, width);
    layOutColumns();
}

void DataGrid::setColumnsFitWidth(bool fit)
{
    fitWidth_ = fit;
    horizontalHeader()->setSectionResizeMode(fit ? QHeaderView::Fixed : QHeaderView::Interactive);
    layOutColumns();
}

bool DataGrid::isColumnWidthGiven(const QString& fieldName) const { return givenWidths_.contains(fieldName.toUpper()); }

const DataGrid::GivenWidth* DataGrid::givenWidth(int column) const
{
    const auto it = givenWidths_.constFind(model_->columns()[size_t(column)].fieldName.toUpper());
    return it == givenWidths_.constEnd() ? nullptr : &*it;
}

// A column is kept at its minimum width, also when shown again; a column resized other than through its
// band's width leaves the band following its columns (hiding and showing do not). A width set by the user
// stays as it is; one a screen sets is kept as far as the title and the footer allow, a band's share as far
// as what the column shows allows.
void DataGrid::columnResized(int column, int oldWidth, int newWidth)
{
    if (newWidth <= 0 || column < 0 || column >= int(model_->columns().size()))
        return;
    const int minimum = model_->columns()[size_t(column)].minWidth;
    if (newWidth < minimum) {
        QTableView::setColumnWidth(column, minimum);
        return;
    }
    if (!sizingColumns_ && oldWidth > 0) {
        const bool user = static_cast<const GridHeader*>(horizontalHeader())->isPressed();
        const GivenWidth::By by = user ? GivenWidth::User : sizingBand_ ? GivenWidth::Band : GivenWidth::Screen;
        givenWidths_.insert(model_->columns()[size_t(column)].fieldName.toUpper(), GivenWidth{newWidth, by});
        if (by == GivenWidth::Screen) // a band lays its columns out once they all have their shares
            layOutColumns();
    }
    // (The grid's own layout, widening a share to what its column shows, leaves the band its width.)
    if (sizingBand_ || sizingColumns_ || oldWidth <= 0)
        return;
    const QString& field = model_->columns()[size_t(column)].fieldName;
    for (Band& b : bands_)
        if (b.fields.contains(field, Qt::CaseInsensitive))
            b.width = -1;
}

void DataGrid::measureLater()
{
    measureAll_.ask(*this, [this] { measureNow(); });
}

// Every column anew, from the rows in view and a sample of the rest. A grid not shown waits until it is.
void DataGrid::measureNow()
{
    if (!measureAll_.wanted() || !isVisible())
        return;
    const int columns = int(model_->columns().size());
    if (horizontalHeader()->count() != columns)
        return;
    measureAll_.done();
    textWidths_.assign(size_t(columns), 0);
    const int rows = model_->rowCount();
    measuredRows_.reset(rows);
    std::vector<int> sample;
    const auto [first, last] = rowsInView();
    for (int row = first; row <= last; ++row)
        sample.push_back(row);
    if (rows > last - first + 1)
        for (int i = 0; i < kRowsSampled; ++i)
            sample.push_back(int(qint64(i) * rows / kRowsSampled));
    measure(sample);
    layOutColumns();
}

void DataGrid::measureRows(int first, int last)
{
    if (measureAll_.wanted())
        return; // every column is measured anew anyway
    if (last - first + 1 > kRowsChanged) {
        measureLater();
        return;
    }
    measuredRows_.resize(model_->rowCount());
    std::vector<int> rows;
    for (int row = std::max(first, 0); row <= last && row < measuredRows_.size(); ++row) {
        measuredRows_.forget(row); // a changed row is measured again
        rows.push_back(row);
    }
    // A footer's figures change with its rows.
    if (measure(rows) || footerVisible())
        layOutColumns();
}

void DataGrid::measureRowsInView()
{
    if (measureAll_.wanted() || !isVisible())
        return;
    measuredRows_.resize(model_->rowCount());
    const auto [first, last] = rowsInView();
    std::vector<int> rows;
    for (int row = first; row <= last; ++row)
        if (!measuredRows_.isMeasured(row))
            rows.push_back(row);
    if (!rows.empty() && measure(rows))
        layOutColumns();
}

std::pair<int, int> DataGrid::rowsInView() const
{
    const int rows = model_->rowCount();
    if (rows == 0)
        return {0, -1};
    const int first = std::max(rowAt(0), 0);
    int last = rowAt(viewport()->height() - 1);
    if (last < 0) {
        const int rowHeight = std::max(verticalHeader()->defaultSectionSize(), 1);
        const int shown = viewport()->height() > rowHeight ? viewport()->height() / rowHeight + 1 : kRowsBeforeLayout;
        last = std::min(rows - 1, first + shown - 1);
    }
    return {first, last};
}

// The rows' texts in the columns that take their width from them; true when a column needs more room.
bool DataGrid::measure(const std::vector<int>& rows)
{
    const int columns = int(model_->columns().size());
    textWidths_.resize(size_t(columns), 0);
    // The style's margins, the grid's line and a pixel to spare.
    const int margin =
        cellMargin(*this, 2 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1) + 2);
    TextWidths& cells = TextWidths::of(font());
    QFont bold = font();
    bold.setBold(true);
    struct Probe {
        int column;
        int field;  // the text read straight from the dataset; -1: through the model (picks, groups)
        bool shape; // numbers and dates: by their shape
        int cap;    // the widest a text makes the column
        TextWidths* widths;
    };
    const platform::data::Dataset* ds = model_->dataset();
    std::vector<Probe> probes;
    for (int c = 0; c < columns; ++c) {
        // A width given stays as it is, but a band's share and the columns that fill the grid take theirs from
        // what they show.
        const GivenWidth* given = givenWidth(c);
        const bool shown = !given || given->by == GivenWidth::Band || (given->by == GivenWidth::Screen && fitWidth_);
        if (isColumnHidden(c) || !shown)
            continue;
        const GridColumn& column = model_->columns()[size_t(c)];
        if (column.tick) {
            textWidths_[size_t(c)] = style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, this) + margin;
            continue;
        }
        const platform::data::Field* field = model_->fieldOf(c);
        const bool shape = field && column.picks.isEmpty() && measuredByShape(field->dataType());
        const bool grouped =
            !model_->groupField().isEmpty() && column.fieldName.compare(model_->groupField(), Qt::CaseInsensitive) == 0;
        TextWidths& widths = grouped ? TextWidths::of(bold) : cells; // the group's value is drawn bold
        const int cap = isTextColumn(c) ? widths.metrics().averageCharWidth() * kLongestShownText + margin : INT_MAX;
        const int direct = field && column.picks.isEmpty() && !grouped ? field->index() : -1;
        if (textWidths_[size_t(c)] < cap)
            probes.push_back({c, direct, shape, cap, &widths});
    }
    bool wider = false;
    for (int row : rows) {
        if (!measuredRows_.take(row))
            continue;
        for (const Probe& p : probes) {
            int& widest = textWidths_[size_t(p.column)];
            if (widest >= p.cap)
                continue;
            const QString text = p.field >= 0 ? ds->displayTextAt(row, p.field)
                                              : model_->data(model_->index(row, p.column), Qt::DisplayRole).toString();
            if (text.isEmpty())
                continue;
            const int width =
                std::min((p.shape ? p.widths->shapeAdvance(text) : p.widths->advance(text)) + margin, p.cap);
            if (width > widest) {
                widest = width;
                wider = true;
            }
        }
    }
    return wider;
}

bool DataGrid::isTextColumn(int column) const
{
    const platform::data::Field* field = model_->fieldOf(column);
    return !model_->columns()[size_t(column)].tick
           && (!field || field->dataType() == FieldType::String || field->dataType() == FieldType::Memo);
}

namespace {

// The widest of the columns made as narrow as one common width, so that together they take `room` (none
// narrower than `least`).
void narrowTo(std::vector<int>& widths, const std::vector<int>& columns, int room, int least)
{
    std::vector<int> sorted;
    for (int c : columns)
        sorted.push_back(widths[size_t(c)]);
    std::sort(sorted.begin(), sorted.end());
    int below = 0; // the widths of the columns narrower than the common one
    int common = least;
    for (size_t k = 0; k < sorted.size(); ++k) {
        const int rest = int(sorted.size() - k);
        if (below + rest * sorted[k] >= room) {
            common = std::max((room - below) / rest, least);
            break;
        }
        below += sorted[k];
    }
    int spare = room;
    for (int c : columns)
        spare -= (widths[size_t(c)] = std::min(widths[size_t(c)], common));
    // What the division left goes to the narrowed columns, a pixel each.
    for (int c : columns)
        if (spare > 0 && widths[size_t(c)] == common) {
            ++widths[size_t(c)];
            --spare;
        }
}

} // namespace

void DataGrid::layOutColumns()
{
    const int columns = int(model_->columns().size());
    if (sizingColumns_ || columns == 0 || horizontalHeader()->count() != columns)
        return;
    const QScopedValueRollback sizing(sizingColumns_, true);
    textWidths_.resize(size_t(columns), 0);
    std::vector<int> footer(size_t(columns), 0);
    for (int i = 0; i < footer_->count(); ++i) {
        const int c = columnOf(footer_->summary(i).column);
        if (c >= 0)
            footer[size_t(c)] = std::max(footer[size_t(c)], footerWidthNeeded(*footer_, footer_->text(i)));
    }
    std::vector<int> widths(size_t(columns), 0);
    std::vector<int> texts, sized;
    int used = 0, kept = 0;
    for (int c = 0; c < columns; ++c) {
        if (isColumnHidden(c))
            continue;
        const GivenWidth* given = givenWidth(c);
        if (given && given->by == GivenWidth::User) {
            kept += columnWidth(c);
            used += columnWidth(c);
            continue;
        }
        const int shown = given && given->by == GivenWidth::Screen && !fitWidth_ ? 0 : textWidths_[size_t(c)];
        // (The header makes no section narrower than its least size.)
        const int width =
            std::max({given ? given->width : 0, shown, titleWidthNeeded(*horizontalHeader(), c), footer[size_t(c)],
                      model_->columns()[size_t(c)].minWidth, horizontalHeader()->minimumSectionSize(), 1});
        widths[size_t(c)] = width;
        used += width;
        sized.push_back(c);
        if (!given && isTextColumn(c))
            texts.push_back(c);
    }
    // The room the view has beyond its columns goes to the text columns, each by its own width (to all of
    // the columns that fill the view when none of them is a text). Columns that fill a view too narrow for
    // them give up room from the widest down, so that the short ones (a date, an amount) stay whole.
    // (A grid not shown yet has no room of its own: it shares it when it is shown and sized.)
    const int free = isVisible() ? viewport()->width() - used - 1 : 0;
    const std::vector<int>& takers = !texts.empty() ? texts : sized;
    if (free > 0 && (fitWidth_ || !texts.empty()))
        shareRoom(widths, takers, free);
    else if (free < 0 && fitWidth_ && !sized.empty())
        narrowTo(widths, sized, viewport()->width() - 1 - kept, std::max(horizontalHeader()->minimumSectionSize(), 1));
    for (int c = 0; c < columns; ++c)
        if (widths[size_t(c)] > 0 && columnWidth(c) != widths[size_t(c)])
            QTableView::setColumnWidth(c, widths[size_t(c)]);
}

} // namespace platform::ui
