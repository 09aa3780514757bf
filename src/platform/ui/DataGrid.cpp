/*
 * Ties a table view to a dataset so that the grid's current row and the dataset's current record
 * move together, and sets a footer, a row of band captions and a fixed band around the cells. A
 * move in the view goes through currentChanged to the dataset; a move of the dataset comes back
 * through followDataset, and syncing_ stops that answer from being sent to the dataset again.
 * Columns are looked up by field name and handled by logical index, so moving them on screen
 * changes neither bands nor model. addBand, updateFooter and resizeEvent call updateGeometries,
 * which reserves the margins and then places the extra widgets.
 */
#include "platform/ui/DataGrid.h"
#include "platform/ui/Colors.h"
#include "platform/ui/GridBandHeader.h"
#include "platform/ui/GridDelegate.h"
#include "platform/ui/GridHeader.h"
#include "platform/ui/HandlerGuard.h"
#include <QHeaderView>
#include <QKeyEvent>
#include <QResizeEvent>
#include <QStyle>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <algorithm>
#include <utility>

namespace platform::ui {

using platform::data::Bookmark;
using platform::data::Field;

namespace {

// One line per row, as high as the font needs: a longer text is cut with an ellipsis, not wrapped.
void keepRowsOneLine(QTableView& view)
{
    view.setWordWrap(false);
    view.setTextElideMode(Qt::ElideRight);
    const int height = view.fontMetrics().height() + 4;
    // The minimum is lowered along with the default, since the style's own minimum could be higher
    // than this height and would then limit the rows.
    view.verticalHeader()->setMinimumSectionSize(height);
    view.verticalHeader()->setDefaultSectionSize(height);
}

} // namespace

// The model, footer and band header are made as children of the grid, which deletes them with
// itself. The footer and the band header stay hidden until a summary or a band is added.
DataGrid::DataGrid(QWidget* parent)
    : QTableView(parent), model_(new DatasetModel(nullptr, this)), footer_(new GridFooter(this)),
      bandHeader_(new GridBandHeader(this)), selectedBackground_(selectedRowBackground()),
      selectedText_(selectedRowText())
{
    // The header is replaced before anything else is set up: the settings and connections below
    // are made on horizontalHeader() and would be lost with the old one.
    setHorizontalHeader(new GridHeader(Qt::Horizontal, this));
    // A click on a title sorts the screens' lists (titleClicked).
    horizontalHeader()->setSectionsClickable(true);
    keepRowsOneLine(*this);
    // The view keeps its one-pixel gaps between cells but strokes no lines into them: paintGridLines fills them.
    QTableView::setGridStyle(Qt::NoPen);
    setModel(model_);
    setItemDelegate(new GridDelegate(this));
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                    | QAbstractItemView::AnyKeyPressed);
    verticalHeader()->setVisible(false);
    horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    footer_->hide();
    bandHeader_->hide();
    // Both signals change where columns stand, and the captions and summaries are painted at the
    // columns' positions, so both strips are repainted.
    for (auto signal : {&QHeaderView::sectionResized, &QHeaderView::sectionMoved})
        connect(horizontalHeader(), signal, this, [this] {
            bandHeader_->update();
            footer_->update();
        });
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, &DataGrid::columnResized);
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int column) {
        const QString field =
            column < int(model_->columns().size()) ? model_->columns()[size_t(column)].fieldName : QString();
        guard([&] { Q_EMIT titleClicked(column, field); }, this);
        // The header turns its own indicator on a click: it shows the grid's sort order, as set.
        showSortOrder();
    });
    // This connection is made after setModel, so the view has already handled the reset and
    // dropped its current cell when followDataset sets it again. The selection model resets
    // without emitting signals, so selectionChanged does not run and selectionOrder_ has to be
    // cleared here.
    connect(model_, &QAbstractItemModel::modelReset, this, [this] {
        // Lets the next updateGeometries keep the present layout if nothing it depends on has
        // changed. A hidden grid does not ask for that and gets the full layout.
        reread_ = isVisible();
        selectionOrder_.clear();
        followDataset();
        footer_->rowsChanged();
        measureLater();
    });
    connectWidths();
    for (auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
        connect(model_, signal, footer_, &GridFooter::rowsChanged);
    connect(model_, &QAbstractItemModel::dataChanged, footer_, &GridFooter::rowsChanged);
}

void DataGrid::setDataset(platform::data::Dataset* dataset)
{
    // Drops all connections from the old dataset to this grid, so its moves no longer reach the
    // grid, and setting the same dataset again does not connect it twice.
    if (model_->dataset())
        disconnect(model_->dataset(), nullptr, this, nullptr);
    model_->setDataset(dataset);
    if (dataset)
        connect(dataset, &platform::data::Dataset::currentChanged, this, [this] { followDataset(); });
    // The dataset may already stand on a record, and no signal will come for that; with a null
    // dataset the call returns at once.
    followDataset();
}

// Brings the grid's current cell to the dataset's current row. It does nothing while syncing_ is
// set, while the dataset is closed, or when the grid is already on that row.
void DataGrid::followDataset()
{
    auto* ds = model_->dataset();
    if (!ds || !ds->isActive() || syncing_ || !selectionModel())
        return;
    const int row = ds->currentRow();
    if (row < 0 || row >= model_->rowCount() || currentIndex().row() == row)
        return;
    // Setting the current index runs currentChanged, which would otherwise pass the move on to the
    // dataset that has just made it. The rollback restores the flag on every way out.
    const QScopedValueRollback syncing(syncing_, true);
    // The user stays in the same column; with no current cell the column reads as -1 and the first
    // one is taken.
    const int column = std::max(0, currentIndex().column());
    // With single selection the selected row follows the record. With multiple selection the rows
    // the user picked are left as they are, and the current cell alone moves.
    const auto flags = selectionMode() == QAbstractItemView::SingleSelection
                           ? QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows
                           : QItemSelectionModel::NoUpdate;
    selectionModel()->setCurrentIndex(model_->index(row, column), flags);
}

// Passes a move made in the view on to the dataset, then checks whether the dataset really went
// there. Equal rows are skipped, which covers a move between two cells of the same row.
void DataGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QTableView::currentChanged(current, previous);
    auto* ds = model_->dataset();
    if (syncing_ || !ds || !ds->isActive() || !current.isValid() || ds->currentRow() == current.row())
        return;
    guard([&] { ds->setCurrentRow(current.row()); }, this);
    if (ds->currentRow() != current.row()) {
        // The dataset refused to move (an abort in its scroll events, or a row it could not post): the grid
        // follows it back. The view selects the row it moved to after this, so the selection follows later.
        {
            const QScopedValueRollback syncing(syncing_, true);
            selectionModel()->setCurrentIndex(model_->index(ds->currentRow(), current.column()),
                                              QItemSelectionModel::NoUpdate);
        }
        if (selectionMode() == QAbstractItemView::SingleSelection)
            QMetaObject::invokeMethod(
                this,
                [this] {
                    // The current cell is read when the queued call runs, not captured earlier,
                    // because it may have moved again by then.
                    const QModelIndex at = currentIndex();
                    if (at.isValid() && !selectionModel()->isRowSelected(at.row(), {}))
                        selectionModel()->select(at, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
                },
                Qt::QueuedConnection);
    }
    viewport()->update();
}

// Keeps selectionOrder_ in the order rows were selected, as bookmarks rather than row numbers.
// Selecting row 5 and then row 2 leaves 5, 2 here, while selectedRows gives 2, 5.
void DataGrid::selectionChanged(const QItemSelection& selected, const QItemSelection& deselected)
{
    QTableView::selectionChanged(selected, deselected);
    auto* ds = model_->dataset();
    if (!ds)
        return;
    // The selection reports cells, so a row is dropped from the order only once it is no longer
    // selected across all its columns.
    for (const QModelIndex& i : deselected.indexes())
        if (!selectionModel()->isRowSelected(i.row(), {}))
            selectionOrder_.removeAll(ds->bookmarkAt(i.row()));
    QList<int> rows;
    for (const QModelIndex& i : selected.indexes())
        if (!rows.contains(i.row()))
            rows << i.row();
    // Rows that arrive in one change have no order of their own and are added from top to bottom.
    // With row 7 selected, extending the selection up to row 4 gives 7, 4, 5, 6.
    std::sort(rows.begin(), rows.end());
    for (int row : rows) {
        const Bookmark b = ds->bookmarkAt(row);
        if (!selectionOrder_.contains(b))
            selectionOrder_ << b;
    }
}

int DataGrid::addColumn(GridColumn column) { return model_->addColumn(std::move(column)); }

void DataGrid::setColumnVisible(const QString& fieldName, bool visible)
{
    const int c = columnOf(fieldName);
    if (c >= 0)
        setColumnHidden(c, !visible);
    // A summary has no place while its column is hidden, so the footer is repainted when a column
    // comes or goes.
    footer_->update();
    measureLater();
}

bool DataGrid::isColumnVisible(const QString& fieldName) const
{
    const int c = columnOf(fieldName);
    return c >= 0 && !isColumnHidden(c);
}

void DataGrid::setColumnCaption(const QString& fieldName, const QString& caption)
{
    const int c = columnOf(fieldName);
    if (c < 0)
        return;
    model_->column(c).caption = caption;
    // The caption was written straight into the model's column, so the signal that makes headers
    // read it again is emitted by hand.
    Q_EMIT model_->headerDataChanged(Qt::Horizontal, c, c);
}

void DataGrid::setColumnMinWidthOf(const QString& fieldName, int width)
{
    const int c = columnOf(fieldName);
    if (c < 0)
        return;
    model_->column(c).minWidth = width;
    // A hidden column reads as 0 wide. Without the check above it would always seem too narrow,
    // and the width it is to come back with would be overwritten.
    if (!isColumnHidden(c) && columnWidth(c) < width)
        QTableView::setColumnWidth(c, width);
}

void DataGrid::setColumnReadOnly(const QString& fieldName, bool readOnly)
{
    const int c = columnOf(fieldName);
    if (c >= 0)
        model_->column(c).readOnly = readOnly;
}

// Places a column by its visual position; its logical index stays the same. Nothing happens if
// either name has no column or both name the same one.
void DataGrid::moveColumnAfter(const QString& fieldName, const QString& afterFieldName)
{
    const int c = columnOf(fieldName), after = columnOf(afterFieldName);
    if (c < 0 || after < 0 || c == after)
        return;
    QHeaderView* header = horizontalHeader();
    const int from = header->visualIndex(c);
    int to = header->visualIndex(after);
    // Taking a section out from the left moves the target one place left, so its old position is
    // already the one right after it: from 1 after 4 goes to 4. Coming from the right nothing
    // shifts, so from 5 after 2 goes to 3.
    if (from > to)
        ++to;
    header->moveSection(from, to);
}

void DataGrid::setReadOnly(bool readOnly)
{
    model_->setReadOnly(readOnly);
    viewport()->update();
}

void DataGrid::setSelectedColors(const QColor& background, const QColor& text)
{
    selectedBackground_ = background;
    selectedText_ = text;
    viewport()->update();
}

DataGrid::SortOrder DataGrid::sortOrder(int column) const
{
    return column == sortColumn_ ? sortOrder_ : SortOrder::None;
}

// Records and shows the order without sorting any rows. SortOrder::None clears the mark whichever
// column is passed, as there is one sorted column at most.
void DataGrid::setSortOrder(int column, SortOrder order)
{
    sortColumn_ = order == SortOrder::None ? -1 : column;
    sortOrder_ = order;
    showSortOrder();
}

void DataGrid::showSortOrder()
{
    horizontalHeader()->setSortIndicatorShown(sortColumn_ >= 0);
    if (sortColumn_ >= 0)
        horizontalHeader()->setSortIndicator(sortColumn_, sortOrder_ == SortOrder::Ascending ? Qt::AscendingOrder
                                                                                             : Qt::DescendingOrder);
    layOutColumns(); // the sorted column's title makes room for its mark
}

void DataGrid::setMultiSelect(bool on)
{
    setSelectionMode(on ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
}

// Bookmarks the dataset no longer accepts are left out of the result but stay in selectionOrder_.
// Without a dataset the list is empty.
QList<Bookmark> DataGrid::selectedBookmarks() const
{
    QList<Bookmark> out;
    auto* ds = model_->dataset();
    for (const Bookmark& b : selectionOrder_)
        if (ds && ds->bookmarkValid(b))
            out << b;
    return out;
}

QList<int> DataGrid::selectedRows() const
{
    QList<int> rows;
    for (const QModelIndex& i : selectionModel()->selectedRows())
        rows << i.row();
    // The selection model lists its rows by selection range, not by position, so they are sorted
    // into grid order.
    std::sort(rows.begin(), rows.end());
    return rows;
}

void DataGrid::deselectRow(int row)
{
    selectionModel()->select(model_->index(row, 0), QItemSelectionModel::Deselect | QItemSelectionModel::Rows);
}

// Returns the index by which the other band methods know this band. The first band makes
// bandHeight nonzero, so the geometry is updated to make room for the captions.
int DataGrid::addBand(const QString& caption, const QStringList& fieldNames)
{
    bands_.push_back(Band{caption, fieldNames, true});
    bandHeader_->show();
    updateGeometries();
    return int(bands_.size()) - 1;
}

// Hides or shows the band's columns one by one through setColumnVisible. The index must come from
// addBand: at() throws for any other.
void DataGrid::setBandVisible(int band, bool visible)
{
    Band& b = bands_.at(size_t(band));
    b.visible = visible;
    for (const QString& field : b.fields)
        setColumnVisible(field, visible);
    bandHeader_->update();
    syncFixedBand();
}

int DataGrid::bandWidth(int band) const
{
    const int given = bands_.at(size_t(band)).width;
    return given >= 0 ? given : columnsWidth(band);
}

// Sums the shown columns as they are now, whatever width the band was given. syncFixedBand and
// scrollTo use this sum because it is what the columns really cover.
int DataGrid::columnsWidth(int band) const
{
    int width = 0;
    for (const QString& field : bands_.at(size_t(band)).fields) {
        const int c = columnOf(field);
        if (c >= 0 && !isColumnHidden(c))
            width += columnWidth(c);
    }
    return width;
}

// Shares the width among the band's shown columns in proportion to their present widths. With
// columns of 100, 50 and 50 and a width of 301, the shares are 150, 75 and, for the last, the
// remaining 76.
void DataGrid::setBandWidth(int band, int width)
{
    std::vector<int> columns;
    int total = 0;
    for (const QString& field : bands_.at(size_t(band)).fields) {
        const int c = columnOf(field);
        if (c >= 0 && !isColumnHidden(c)) {
            columns.push_back(c);
            // A column counts as at least one pixel wide, so total cannot be zero when the shares
            // are divided by it.
            total += std::max(columnWidth(c), 1);
        }
    }
    {
        const QScopedValueRollback sizing(sizingBand_, true);
        int left = width;
        for (size_t i = 0; i < columns.size(); ++i) {
            // The last column takes what rounding left over, so the band is exactly as wide as asked.
            const int w = i + 1 == columns.size() ? left : width * std::max(columnWidth(columns[i]), 1) / total;
            // A minimum can raise a share above w, but w is what is taken from left, so the other
            // columns do not shrink to make up for it. In the example, a minimum of 90 on the
            // second column gives 150, 90 and 76, or 316 in all.
            const int share = std::max(w, model_->columns()[size_t(columns[i])].minWidth);
            // The share is recorded before the column is resized, so it is already there when the
            // resize signal arrives. The key is in upper case so that the case of field names does
            // not matter.
            givenWidths_.insert(model_->columns()[size_t(columns[i])].fieldName.toUpper(),
                                GivenWidth{share, GivenWidth::Band});
            QTableView::setColumnWidth(columns[i], share);
            left -= w;
        }
        layOutColumns(); // no share narrower than what its column shows
    }
    // Stored once the resizing is over. From here bandWidth returns the width asked for, even
    // where minimum widths left the columns wider.
    bands_.at(size_t(band)).width = width;
    syncFixedBand();
}

// The second view is created the first time a band is fixed and is then kept; passing -1 merely
// hides it. Both views show the same model, so their rows and logical columns match.
void DataGrid::setFixedBand(int band)
{
    fixedBand_ = band;
    if (band >= 0 && !fixedView_) {
        fixedView_ = new QTableView(this);
        fixedView_->setObjectName(QStringLiteral("FixedBand"));
        fixedView_->setModel(model_);
        // Sharing the selection model makes a click in the fixed band move the grid's own current
        // cell and selection. It has to follow setModel, which gives the view a selection model of
        // its own.
        fixedView_->setSelectionModel(selectionModel());
        fixedView_->setItemDelegate(new GridDelegate(this)); // a delegate serves one view
        fixedView_->setSelectionBehavior(QAbstractItemView::SelectRows);
        fixedView_->setEditTriggers(QAbstractItemView::NoEditTriggers);
        // The keyboard stays with the main view, which does the editing and handles Enter.
        fixedView_->setFocusPolicy(Qt::NoFocus);
        fixedView_->setFrameShape(QFrame::NoFrame);
        fixedView_->verticalHeader()->hide();
        fixedView_->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        fixedView_->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
        fixedView_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        fixedView_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        keepRowsOneLine(*fixedView_);
        // The two scroll bars drive each other. This does not loop, because valueChanged is
        // emitted only when the value really changes.
        connect(verticalScrollBar(), &QAbstractSlider::valueChanged, fixedView_->verticalScrollBar(),
                &QAbstractSlider::setValue);
        connect(fixedView_->verticalScrollBar(), &QAbstractSlider::valueChanged, verticalScrollBar(),
                &QAbstractSlider::setValue);
        connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this] { syncFixedBand(); });
    }
    syncFixedBand();
}

// The fixed band's view lies over the main view's left edge, showing only that band's columns.
void DataGrid::syncFixedBand()
{
    if (!fixedView_)
        return;
    const bool shown = fixedBand_ >= 0 && fixedBand_ < bandCount() && bands_[size_t(fixedBand_)].visible;
    fixedView_->setVisible(shown);
    if (!shown)
        return;
    const QStringList& fields = bands_[size_t(fixedBand_)].fields;
    // The view has all the model's columns, so those outside the band are hidden and the others
    // take the main view's widths.
    for (int c = 0; c < model_->columnCount(); ++c) {
        const bool inBand = fields.contains(model_->columns()[size_t(c)].fieldName, Qt::CaseInsensitive);
        fixedView_->setColumnHidden(c, !inBand || isColumnHidden(c));
        fixedView_->setColumnWidth(c, columnWidth(c));
    }
    const int headerHeight = horizontalHeader()->isVisible() ? horizontalHeader()->height() : 0;
    fixedView_->horizontalHeader()->setFixedHeight(headerHeight);
    fixedView_->horizontalHeader()->setVisible(headerHeight > 0);
    // The row heights must equal the main view's, or the two halves of a row would drift apart.
    fixedView_->verticalHeader()->setMinimumSectionSize(verticalHeader()->minimumSectionSize());
    fixedView_->verticalHeader()->setDefaultSectionSize(verticalHeader()->defaultSectionSize());
    const QRect v = viewport()->geometry();
    // The view starts at the top of the main header, so that titles and rows line up, and is never
    // wider than the viewport.
    fixedView_->setGeometry(v.left(), v.top() - headerHeight, std::min(columnsWidth(fixedBand_), v.width()),
                            v.height() + headerHeight);
    fixedView_->verticalScrollBar()->setValue(verticalScrollBar()->value());
}

QRect DataGrid::bandRect(int band) const
{
    const Band& b = bands_.at(size_t(band));
    QRect span;
    if (!b.visible)
        return span;
    const QHeaderView* header = horizontalHeader();
    for (const QString& field : b.fields) {
        const int c = columnOf(field);
        if (c < 0 || isColumnHidden(c))
            continue;
        // Joins one-pixel-high strips, of which only the left and right ends matter. Columns at 0
        // to 99 and 100 to 159 give a span 160 wide.
        span |= QRect(header->sectionViewportPosition(c), 0, header->sectionSize(c), 1);
    }
    return span;
}

int DataGrid::bandHeight() const { return bands_.empty() ? 0 : fontMetrics().height() + 6; }

int DataGrid::addSummary(GridSummary summary)
{
    const int index = footer_->addSummary(std::move(summary));
    updateFooter();
    return index;
}

void DataGrid::clearSummaries()
{
    footer_->clearSummaries();
    updateFooter();
}

double DataGrid::summaryValue(int index) const { return footer_->value(index); }

QString DataGrid::summaryText(int index) const { return footer_->text(index); }

bool DataGrid::footerVisible() const { return !footer_->isEmpty(); }

QRect DataGrid::summarySpan(int index) const
{
    const int c = columnOf(footer_->summary(index).column);
    if (c < 0 || isColumnHidden(c))
        return {};
    // The header counts positions from the viewport's left edge, while the footer begins at the
    // frame, left of the row header. A visible row header's width is therefore added.
    const int offset = verticalHeader()->isVisible() ? verticalHeader()->width() : 0;
    return QRect(offset + horizontalHeader()->sectionViewportPosition(c), 0, horizontalHeader()->sectionSize(c), 1);
}

QRect DataGrid::summaryRect(int index) const
{
    const QRect span = summarySpan(index);
    return span.isEmpty() ? QRect() : footerTextRect(span, footer_->height());
}

// Reads any field of the dataset, whether or not a column shows it. The text is empty when the
// dataset is closed or has no such field.
QString DataGrid::cellText(int row, const QString& fieldName) const
{
    auto* ds = model_->dataset();
    Field* f = ds && ds->isActive() ? ds->findField(fieldName) : nullptr;
    return f ? ds->displayTextAt(row, f->index()) : QString();
}

QVariant DataGrid::cellValue(int row, const QString& fieldName) const
{
    auto* ds = model_->dataset();
    Field* f = ds && ds->isActive() ? ds->findField(fieldName) : nullptr;
    return f ? ds->valueAt(row, f->index()) : QVariant();
}

int DataGrid::footerHeight() const { return footerVisible() ? fontMetrics().height() + 8 : 0; }

void DataGrid::updateFooter()
{
    footer_->setVisible(footerVisible());
    updateGeometries();
    footer_->update();
}

// Everything the view's geometry is made from: sizes, rows, columns in view order, scroll positions.
std::vector<int> DataGrid::geometryInputs() const
{
    const QHeaderView* columns = horizontalHeader();
    const QHeaderView* rows = verticalHeader();
    std::vector<int> in{width(),
                        height(),
                        viewport()->width(),
                        viewport()->height(),
                        model_->rowCount(),
                        model_->columnCount(),
                        rows->length(),
                        rows->isVisible(),
                        rows->width(),
                        rows->isHidden() ? 0 : rows->sizeHint().width(),
                        columns->isHidden() ? 0 : columns->sizeHint().height(),
                        columns->isVisible(),
                        columns->height(),
                        columns->offset(),
                        footerHeight(),
                        bandHeight(),
                        horizontalScrollBar()->value(),
                        verticalScrollBar()->value(),
                        int(horizontalScrollMode()),
                        int(verticalScrollMode()),
                        isRightToLeft(),
                        fixedView_ && fixedView_->isVisible()};
    // Going by visual position makes a moved column change the result, and -1 sets a hidden column
    // apart from one of any width.
    for (int visual = 0; visual < columns->count(); ++visual) {
        const int logical = columns->logicalIndex(visual);
        in.push_back(logical);
        in.push_back(columns->isSectionHidden(logical) ? -1 : columns->sectionSize(logical));
    }
    return in;
}

void DataGrid::updateGeometries()
{
    // A shown list read again with the same rows and columns needs no new geometry, and laying the scroll area
    // out again would raise its scroll bars over each other, repainting both.
    if (std::exchange(reread_, false) && geometryInputs() == laidOut_) {
        verticalHeader()->setUpdatesEnabled(true); // held off by the view while rows went
        // Calls the base of QTableView directly, skipping the table's own layout of headers and
        // scroll bars.
        QAbstractItemView::updateGeometries();
        return;
    }
    QTableView::updateGeometries();
    // QTableView sets margins for its own headers alone, so the room for captions and footer is
    // added after its call. The comparison avoids another layout when the margins already fit.
    const QMargins m = viewportMargins();
    const int h = footerHeight();
    const int band = bandHeight();
    const int headerHeight = horizontalHeader()->isVisible() ? horizontalHeader()->height() : 0;
    if (m.bottom() != h || m.top() != headerHeight + band)
        setViewportMargins(m.left(), headerHeight + band, m.right(), h);
    // Read after the margins are set, as they move the viewport. With a frame of 1, a header of 24
    // and captions of 20, the viewport starts at 45, the header at 21 and the captions at 1.
    const QRect v = viewport()->geometry();
    footer_->setGeometry(frameWidth(), v.bottom() + 1, width() - 2 * frameWidth(), h);
    if (band) {
        horizontalHeader()->setGeometry(v.left(), v.top() - headerHeight, v.width(), headerHeight);
        bandHeader_->setGeometry(frameWidth(), v.top() - headerHeight - band, width() - 2 * frameWidth(), band);
        bandHeader_->update();
    }
    syncFixedBand();
    // Taken last, so that it describes the finished layout the next reread is compared with.
    laidOut_ = geometryInputs();
}

void DataGrid::keyPressEvent(QKeyEvent* event)
{
    // The keypad's Enter carries KeypadModifier, which is ignored here; with Shift, Ctrl or Alt
    // the key goes to the view as usual.
    if (enterToNextCell_ && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        enterToNextCell(nullptr);
        return;
    }
    QTableView::keyPressEvent(event);
}

void DataGrid::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint)
{
    // Committing a cell may drop its row (an empty new row is never stored): the view releases the editor
    // with the row, hidden and waiting to be deleted, and the close that the editor's own key or focus
    // change sends after the commit finds nothing left to close.
    if (editor && editor->isHidden()) {
        // A hidden editor that is still its cell's widget is closed in the normal way; one the
        // view has already let go is ignored.
        const std::optional<QModelIndex> cell = GridDelegate::cellOf(editor);
        if (cell && indexWidget(*cell) != editor)
            return;
    }
    QTableView::closeEditor(editor, hint);
}

void DataGrid::scrollTo(const QModelIndex& index, ScrollHint hint)
{
    QTableView::scrollTo(index, hint);
    if (!fixedView_ || !fixedView_->isVisible() || !index.isValid() || !fixedView_->isColumnHidden(index.column()))
        return;
    // A cell of the scrolling columns is brought out from under the fixed band.
    const int fixedWidth = columnsWidth(fixedBand_);
    QScrollBar* bar = horizontalScrollBar();
    if (horizontalScrollMode() == QAbstractItemView::ScrollPerPixel) {
        // With a fixed band 120 wide and a cell starting at 80, 40 pixels are covered, so
        // scrolling back by 40 puts the cell right beside the band.
        const int hidden = fixedWidth - visualRect(index).left();
        if (hidden > 0)
            bar->setValue(bar->value() - hidden);
        return;
    }
    // Here a scroll step is a whole column of any width, so the bar goes back step by step until
    // the cell is clear or the bar is at its start.
    while (visualRect(index).left() < fixedWidth && bar->value() > bar->minimum())
        bar->setValue(bar->value() - 1);
}

void DataGrid::enterToNextCell(QWidget* editor)
{
    const QModelIndex from = currentIndex();
    // Cleared before the commit, so that a refusal of an earlier value does not hold the cell now.
    refused_ = false;
    if (editor) {
        commitData(editor);
        // NoHint keeps the view from moving to another cell by itself; the next cell is chosen
        // below.
        closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
    if (refused_ || !from.isValid())
        return; // the cell keeps the focus
    const QModelIndex next = nextCell(from);
    if (!next.isValid())
        return;
    setCurrentIndex(next);
    // The dataset may refuse to leave the row, and currentChanged then puts the current cell back.
    // The editor opens only if the move held.
    if (currentIndex() == next && (model_->flags(next) & Qt::ItemIsEditable))
        edit(next);
}

// The next editable cell in view order, the next row's after the row's last; where the row has no
// editable cell, the next shown one. Invalid after the last.
QModelIndex DataGrid::nextCell(const QModelIndex& from) const
{
    const QHeaderView* header = horizontalHeader();
    const int columns = model_->columnCount();
    const auto shown = [&](int visual) { return !isColumnHidden(header->logicalIndex(visual)); };
    const auto editable = [&](int row, int visual) {
        return shown(visual) && (model_->flags(model_->index(row, header->logicalIndex(visual))) & Qt::ItemIsEditable);
    };
    // Decided once, on the starting row, and applied to the rows below as well.
    bool anyEditable = false;
    for (int v = 0; v < columns && !anyEditable; ++v)
        anyEditable = editable(from.row(), v);
    const auto takes = [&](int row, int visual) { return anyEditable ? editable(row, visual) : shown(visual); };
    int visual = header->visualIndex(from.column()) + 1;
    // The first row is searched from the cell after the current one, later rows from their first
    // column. With columns A and C editable and B not, Enter goes from A to C, then to A of the
    // next row.
    for (int row = from.row(); row < model_->rowCount(); ++row, visual = 0)
        for (; visual < columns; ++visual)
            if (takes(row, visual))
                return model_->index(row, header->logicalIndex(visual));
    return {};
}

void DataGrid::changeEvent(QEvent* event)
{
    QTableView::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        // Row heights come from the font, so they are set again before the fixed band copies them.
        keepRowsOneLine(*this);
        measureLater();
        syncFixedBand();
    }
}

// Also the viewport's resizes (the scroll area hands them here): a scroll bar shown or hidden changes the
// room the columns share, a taller view shows rows not measured yet.
void DataGrid::resizeEvent(QResizeEvent* event)
{
    QTableView::resizeEvent(event);
    if (event->size().width() != event->oldSize().width())
        layOutColumns();
    if (event->size().height() > event->oldSize().height())
        measureRowsInView();
    // Comes after the columns have their new widths, so that the footer, captions and fixed band
    // are placed by them.
    updateGeometries();
}

void DataGrid::showEvent(QShowEvent* event)
{
    QTableView::showEvent(event);
    // Measures directly rather than through measureLater, since the grid is about to be painted.
    measureNow();
}

} // namespace platform::ui
