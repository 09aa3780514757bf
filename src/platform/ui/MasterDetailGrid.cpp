/*
 * Shows two datasets as one tree, each master row with the detail rows of the same key below it,
 * and sets bands, fixed columns and a summary footer around it. The model groups the detail rows
 * in reload(), which the watched dataset signals start. The grid answers reloaded() by laying
 * itself out and selecting the master's current row again. Two more tree views on the same model
 * and selection lie over the edges for the fixed bands, with scrolling, expanding and widths
 * mirrored. syncing_ keeps the current rows of view and dataset from chasing each other.
 */
#include "platform/ui/MasterDetailGrid.h"
#include "platform/data/FormatFloat.h"
#include "platform/ui/Colors.h"
#include "platform/ui/DBLookupCombo.h"
#include "platform/ui/GridHeader.h"
#include "platform/ui/HandlerGuard.h"
#include <QHash>
#include <QHeaderView>
#include <QPainter>
#include <QResizeEvent>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyledItemDelegate>
#include <algorithm>

namespace platform::ui {

using platform::data::Dataset;

namespace {

// A key as text that two keys share when sameKey holds: numbers by their value, other values by their text.
QString keyText(const QVariant& key)
{
    // A master whose key is null collects the detail rows whose key is null, as both get the empty
    // text.
    if (key.isNull())
        return {};
    bool number = false;
    const double d = key.toDouble(&number);
    // Text that reads as a number counts as one: 12 and the text "12" both give "n12", while "A1"
    // gives "sA1". 17 digits are enough to tell any two doubles apart.
    return number ? QStringLiteral("n") + QString::number(d, 'g', 17) : QStringLiteral("s") + key.toString();
}

} // namespace

MasterDetailModel::MasterDetailModel(QObject* parent) : QAbstractItemModel(parent) {}

// Drops the connections to the dataset watched before, so that it no longer reloads this model,
// then ties reload() to the new one. Master and detail each bring their own list, so changing one
// leaves the other connected. A null dataset just ends the watching.
void MasterDetailModel::watch(Dataset* dataset, QList<QMetaObject::Connection>& connections)
{
    for (const auto& c : connections)
        disconnect(c);
    connections.clear();
    if (!dataset)
        return;
    auto again = [this] { reload(); };
    // An open or a close resets the rows too: the rows' reset alone reloads for it.
    connections << connect(dataset, &Dataset::rowsReset, this, again)
                << connect(dataset, &Dataset::rowInserted, this, again)
                << connect(dataset, &Dataset::rowRemoved, this, again)
                << connect(dataset, &Dataset::controlsEnabled, this, again)
                << connect(dataset, &Dataset::destroyed, this, again)
                // A changed key moves a detail row to another master.
                << connect(dataset, &Dataset::rowChanged, this, again);
}

// The columns are replaced before reload(), whose reset makes the views read them anew.
void MasterDetailModel::setMaster(Dataset* master, std::vector<GridColumn> columns)
{
    master_ = master;
    masterColumns_ = std::move(columns);
    watch(master, masterConnections_);
    reload();
}

// A column out of range is ignored; MasterDetailGrid::setColumnCaption() counts on that when
// columnOf() finds nothing and gives -1.
void MasterDetailModel::setMasterCaption(int column, const QString& caption)
{
    if (column < 0 || size_t(column) >= masterColumns_.size())
        return;
    masterColumns_[size_t(column)].caption = caption;
    Q_EMIT headerDataChanged(Qt::Horizontal, column, column);
}

// The keys are field names looked up again at each reload(), so they may be set while the datasets
// are closed.
void MasterDetailModel::setDetail(Dataset* detail, std::vector<GridColumn> columns, const QString& masterKeyField,
                                  const QString& detailKeyField)
{
    detail_ = detail;
    detailColumns_ = std::move(columns);
    masterKey_ = masterKeyField;
    detailKey_ = detailKeyField;
    watch(detail, detailConnections_);
    reload();
}

// Rebuilds children_, which holds for each master row the row numbers of its details in the detail
// dataset. With master keys 1, 2 and detail keys 1, 2, 1 it becomes {0, 2} and {1}. A closed or
// absent master leaves no rows; a closed detail or a key field not found leaves the masters
// without details.
void MasterDetailModel::reload()
{
    beginResetModel();
    children_.clear();
    const int masters = master_ && master_->isActive() ? master_->viewRowCount() : 0;
    children_.resize(size_t(masters));
    auto* masterKey = masters ? master_->findField(masterKey_) : nullptr;
    auto* detailKey = detail_ && detail_->isActive() ? detail_->findField(detailKey_) : nullptr;
    if (masterKey && detailKey) {
        // The detail rows by key in one pass, so that a long list costs its rows, not their product.
        QHash<QString, std::vector<int>> byKey;
        for (int d = 0; d < detail_->viewRowCount(); ++d)
            byKey[keyText(detail_->valueAt(d, detailKey->index()))].push_back(d);
        // value() gives an empty list for a key without details, and masters with equal keys each
        // get the same rows.
        for (int m = 0; m < masters; ++m)
            children_[size_t(m)] = byKey.value(keyText(master_->valueAt(m, masterKey->index())));
    }
    endResetModel();
    // Sent after the reset has ended, as the grid's handler asks the model for the new rows.
    Q_EMIT reloaded();
}

const std::vector<int>& MasterDetailModel::detailRows(int masterRow) const { return children_.at(size_t(masterRow)); }

// A title row shifts the rows under each master, so the whole model is reset.
void MasterDetailModel::setDetailTitles(bool on)
{
    detailTitles_ = on;
    reload();
}

// The number returned is the place in detailSummaries_, which detailSummaryValue() and
// detailSummaryText() take.
int MasterDetailModel::addDetailSummary(GridSummary summary)
{
    detailSummaries_.push_back(std::move(summary));
    reload();
    return int(detailSummaries_.size()) - 1;
}

double MasterDetailModel::detailSummaryValue(int masterRow, int index) const
{
    return summaryOf(detail_, detailSummaries_.at(size_t(index)), detailRows(masterRow));
}

QString MasterDetailModel::detailSummaryText(int masterRow, int index) const
{
    return platform::data::formatFloat(detailSummaries_.at(size_t(index)).format, detailSummaryValue(masterRow, index));
}

// The rows under a master run titles, details, summary. With one title row and three details, row
// 0 is the titles, 1 to 3 are the details and 4 is the summary. An invalid index also answers
// Master.
MasterDetailModel::RowKind MasterDetailModel::rowKind(const QModelIndex& index) const
{
    if (!index.isValid() || index.internalId() == 0)
        return RowKind::Master;
    if (index.row() < titleRows())
        return RowKind::DetailTitles;
    if (index.row() >= titleRows() + int(detailRows(masterRow(index)).size()))
        return RowKind::DetailSummary;
    return RowKind::Detail;
}

// Where two summaries name the same column, the first one added is shown. Columns without a
// summary stay empty.
QVariant MasterDetailModel::detailSummaryData(const QModelIndex& index, int role) const
{
    const GridColumn* c = column(index);
    if (!c || (role != Qt::DisplayRole && role != Qt::TextAlignmentRole))
        return {};
    for (size_t i = 0; i < detailSummaries_.size(); ++i) {
        if (detailSummaries_[i].column.compare(c->fieldName, Qt::CaseInsensitive) != 0)
            continue;
        if (role == Qt::TextAlignmentRole)
            return int(Qt::AlignRight | Qt::AlignVCenter);
        return detailSummaryText(masterRow(index), int(i));
    }
    return {};
}

// Master rows carry internal id 0; detail rows the master row plus one.
QModelIndex MasterDetailModel::index(int row, int column, const QModelIndex& parent) const
{
    if (row < 0 || column < 0 || column >= columnCount())
        return {};
    if (!parent.isValid())
        return row < int(children_.size()) ? createIndex(row, column, quintptr(0)) : QModelIndex();
    // Detail rows have no children, so a parent with an id other than 0 is refused.
    if (parent.internalId() != 0 || row >= rowCount(parent))
        return {};
    return createIndex(row, column, quintptr(parent.row() + 1));
}

QModelIndex MasterDetailModel::parent(const QModelIndex& child) const
{
    if (!child.isValid() || child.internalId() == 0)
        return {};
    // The parent is given in column 0, the one for which rowCount() reports children. Id 5 leads
    // back to master row 4.
    return createIndex(int(child.internalId() - 1), 0, quintptr(0));
}

int MasterDetailModel::rowCount(const QModelIndex& parent) const
{
    if (!parent.isValid())
        return int(children_.size());
    if (parent.internalId() != 0 || parent.column() != 0)
        return 0;
    const int details = int(detailRows(parent.row()).size());
    // A master without details gets no title or summary row either, so there is nothing to expand.
    return details == 0 ? 0 : titleRows() + details + summaryRows();
}

// Both levels share the header's sections, so the wider one decides; column() answers null for the
// cells the narrower level lacks.
int MasterDetailModel::columnCount(const QModelIndex&) const
{
    return int(std::max(masterColumns_.size(), detailColumns_.size()));
}

int MasterDetailModel::masterRow(const QModelIndex& index) const
{
    if (!index.isValid())
        return -1;
    return index.internalId() == 0 ? index.row() : int(index.internalId() - 1);
}

// Takes off the title rows and looks up the dataset's row: with one title row and details {0, 5},
// view row 2 is dataset row 5. Master, title and summary rows give -1.
int MasterDetailModel::detailRow(const QModelIndex& index) const
{
    if (rowKind(index) != RowKind::Detail)
        return -1;
    return detailRows(masterRow(index)).at(size_t(index.row() - titleRows()));
}

const GridColumn* MasterDetailModel::column(const QModelIndex& index) const
{
    const auto& columns = index.internalId() == 0 ? masterColumns_ : detailColumns_;
    return index.column() < int(columns.size()) ? &columns[size_t(index.column())] : nullptr;
}

QVariant MasterDetailModel::data(const QModelIndex& index, int role) const
{
    const GridColumn* c = column(index);
    if (!c)
        return {};
    switch (rowKind(index)) {
    case RowKind::Master: return master_ ? datasetCellData(*master_, *c, index.row(), role) : QVariant();
    case RowKind::DetailTitles:
        if (role == Qt::TextAlignmentRole)
            return int(Qt::AlignCenter);
        return role == Qt::DisplayRole ? QVariant(c->caption.isEmpty() ? c->fieldName : c->caption) : QVariant();
    case RowKind::DetailSummary: return detailSummaryData(index, role);
    case RowKind::Detail: break;
    }
    return detail_ ? datasetCellData(*detail_, *c, detailRow(index), role) : QVariant();
}

// The header speaks for the master columns; sections that exist for the detail alone have no text.
// Without a caption the field's display label stands in, or the bare field name while the master
// is closed or lacks the field.
QVariant MasterDetailModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section >= int(masterColumns_.size()))
        return {};
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignCenter);
    if (role != Qt::DisplayRole)
        return {};
    const GridColumn& c = masterColumns_[size_t(section)];
    if (!c.caption.isEmpty())
        return c.caption;
    auto* f = master_ && master_->isActive() ? master_->findField(c.fieldName) : nullptr;
    return f ? f->displayLabel() : c.fieldName;
}

Qt::ItemFlags MasterDetailModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    // Enabled but not selectable, as these rows stand for no row of a dataset.
    if (rowKind(index) == RowKind::DetailTitles || rowKind(index) == RowKind::DetailSummary)
        return Qt::ItemIsEnabled;
    Qt::ItemFlags flags = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
    const GridColumn* c = column(index);
    if (index.internalId() == 0 && c && c->tick && !c->readOnly && master_ && !master_->isReadOnly()) {
        auto* f = master_->isActive() ? master_->findField(c->fieldName) : nullptr;
        if (f && !f->isReadOnly() && !f->isCalculated())
            flags |= Qt::ItemIsUserCheckable;
    }
    return flags;
}

bool MasterDetailModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::CheckStateRole || !(flags(index) & Qt::ItemIsUserCheckable))
        return false;
    // The flag tested above is given only with a column and a master at hand, so both pointers
    // hold here.
    const GridColumn& c = *column(index);
    const QString text = value.toInt() == Qt::Checked ? c.checkedValue : c.uncheckedValue;
    // Called from the view's events: an error goes to the error handler, never through Qt.
    return guard(
        [&] {
            // edit() and fieldByName() take no row, so the ticked row has to be current before
            // them.
            if (master_->currentRow() != index.row())
                master_->setCurrentRow(index.row());
            if (!master_->isEditing())
                master_->edit();
            master_->fieldByName(c.fieldName)->setAsString(text);
            // When tickPost is set it takes the place of post(), so storing the row is left to it.
            if (tickPost)
                tickPost(*master_);
            else
                master_->post();
        },
        this);
}

// Draws the rows of the grid and of both fixed views from the grid's own colours and hook, so that
// a row looks the same across all three.
class MasterDetailDelegate : public QStyledItemDelegate {
public:
    explicit MasterDetailDelegate(MasterDetailGrid* grid) : QStyledItemDelegate(grid), grid_(grid) {}

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        const MasterDetailModel* model = grid_->model_;
        CellInfo info;
        info.level = index.internalId() == 0 ? 0 : 1;
        info.row = info.level == 0 ? index.row() : model->detailRow(index);
        info.column = index.column();
        if (const GridColumn* c = model->column(index))
            info.fieldName = c->fieldName;
        info.selected = option->state & QStyle::State_Selected;
        // Row numbers repeat under each master, so the parents are compared as well.
        info.focused = grid_->currentIndex().row() == index.row() && grid_->currentIndex().parent() == index.parent();
        CellStyle style;
        const auto kind = model->rowKind(index);
        if (kind == MasterDetailModel::RowKind::DetailTitles || kind == MasterDetailModel::RowKind::DetailSummary) {
            // The detail level's own titles and summaries, drawn as the grid's header and footer are.
            style.background = grid_->palette().color(QPalette::Button);
            style.text = grid_->palette().color(QPalette::ButtonText);
            style.bold = kind == MasterDetailModel::RowKind::DetailTitles;
            applyCellStyle(*option, style);
            // Returns before onCustomDraw, which therefore gets no title or summary rows.
            return;
        }
        // Selection goes before striping. Master rows 1, 3, 5 and so on take the odd colour if one
        // is set; detail rows have no stripes.
        if (info.selected) {
            style.background = grid_->selectedBackground_;
            style.text = grid_->selectedText_;
        } else if (info.level == 0 && info.row % 2 == 1 && grid_->oddRow_.isValid()) {
            style.background = grid_->oddRow_;
        }
        if (grid_->onCustomDraw)
            guard([&] { grid_->onCustomDraw(info, style); }, grid_);
        // Comes after the hook, so that it works on the colours the hook left in a selected row.
        if (info.selected)
            keepSelectionReadable(style, grid_->selectedBackground_, grid_->selectedText_);
        applyCellStyle(*option, style);
    }

private:
    MasterDetailGrid* grid_;
};

// Lies below the viewport in the room updateGeometries() leaves free, and paints each summary
// within the visible span of its column. A summary whose column is hidden or unknown gets an empty
// rectangle.
class MasterDetailFooter : public QWidget {
public:
    explicit MasterDetailFooter(MasterDetailGrid* grid) : QWidget(grid), grid_(grid) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        std::vector<std::pair<QRect, QString>> cells;
        for (size_t i = 0; i < grid_->summaries_.size(); ++i)
            cells.emplace_back(grid_->columnSpan(grid_->columnOf(grid_->summaries_[i].column)),
                               grid_->summaryText(int(i)));
        paintFooter(*this, cells);
    }

private:
    MasterDetailGrid* grid_;
};

// Paints each band's caption across the columns bandRect() joins. Positions are read at paint
// time, so the grid calls update() when sections or the horizontal scroll bar move.
class MasterDetailBands : public QWidget {
public:
    explicit MasterDetailBands(MasterDetailGrid* grid) : QWidget(grid), grid_(grid) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        // Fixed bands last, over whatever scrolled under them.
        std::vector<std::pair<QRect, QString>> cells;
        for (BandFix pass : {BandFix::None, BandFix::Left, BandFix::Right})
            for (int b = 0; b < grid_->bandCount(); ++b)
                if (grid_->bands_[size_t(b)].fix == pass)
                    cells.emplace_back(grid_->bandRect(b), grid_->bands_[size_t(b)].caption);
        paintBands(*this, cells);
    }

private:
    MasterDetailGrid* grid_;
};

namespace {

// The columns of the fixed bands of one side, drawn over the grid's own and kept in step with it.
QTreeView* makeFixedView(MasterDetailGrid* grid, MasterDetailModel* model, QAbstractItemDelegate* delegate)
{
    auto* view = new QTreeView(grid);
    view->setHeader(new GridHeader(Qt::Horizontal, view));
    view->setModel(model);
    // setModel() gives a view a selection model of its own, so the grid's is put in afterwards: a
    // row selected in one view then shows as selected in the others.
    view->setSelectionModel(grid->selectionModel());
    view->setItemDelegate(delegate);
    // Takes no focus, so the keyboard stays with the grid.
    view->setFocusPolicy(Qt::NoFocus);
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->setFrameShape(QFrame::NoFrame);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setUniformRowHeights(true);
    view->header()->setDefaultAlignment(Qt::AlignCenter);
    view->header()->setStretchLastSection(false);
    view->header()->setSectionsMovable(false);
    // Connected both ways, as is the expanding below. It does not loop: a scroll bar given its
    // present value and a row already expanded send no signal.
    QObject::connect(grid->verticalScrollBar(), &QScrollBar::valueChanged, view->verticalScrollBar(),
                     &QScrollBar::setValue);
    QObject::connect(view->verticalScrollBar(), &QScrollBar::valueChanged, grid->verticalScrollBar(),
                     &QScrollBar::setValue);
    QObject::connect(grid, &QTreeView::expanded, view, &QTreeView::expand);
    QObject::connect(grid, &QTreeView::collapsed, view, &QTreeView::collapse);
    QObject::connect(view, &QTreeView::expanded, grid, &QTreeView::expand);
    QObject::connect(view, &QTreeView::collapsed, grid, &QTreeView::collapse);
    QObject::connect(view, &QAbstractItemView::doubleClicked, grid, &QAbstractItemView::doubleClicked);
    // A width dragged in the fixed header goes to the grid's header, which holds the widths;
    // layoutFixed() copies them from there.
    QObject::connect(view->header(), &QHeaderView::sectionResized, grid,
                     [grid](int column, int, int size) { grid->header()->resizeSection(column, size); });
    // Stays hidden until layoutFixed() finds a column for this side.
    view->hide();
    return view;
}

} // namespace

// The order matters: the model goes into the grid before the fixed views are made, since they take
// over the selection model that setModel() creates. Each view gets its own delegate, as Qt advises
// against sharing one between views.
MasterDetailGrid::MasterDetailGrid(QWidget* parent)
    : QTreeView(parent), footer_(new MasterDetailFooter(this)), bandRow_(new MasterDetailBands(this)),
      fixedLeft_(nullptr), fixedRight_(nullptr), model_(new MasterDetailModel(this)),
      selectedBackground_(selectedRowBackground()), selectedText_(selectedRowText())
{
    footer_->hide();
    bandRow_->hide();
    auto* titulos = new GridHeader(Qt::Horizontal, this);
    titulos->setSectionsMovable(header()->sectionsMovable());
    // The columns have their own widths; the free room goes to the text columns.
    titulos->setStretchLastSection(false);
    setHeader(titulos);
    setModel(model_);
    setItemDelegate(new MasterDetailDelegate(this));
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setUniformRowHeights(true);
    header()->setDefaultAlignment(Qt::AlignCenter);
    fixedLeft_ = makeFixedView(this, model_, new MasterDetailDelegate(this));
    fixedRight_ = makeFixedView(this, model_, new MasterDetailDelegate(this));
    // A model reset collapses the rows and drops the current one. Expanding therefore comes first,
    // and followMaster() sets the current row again once the fixed views are laid out.
    connect(model_, &MasterDetailModel::reloaded, this, [this] {
        if (expandAfterReload_)
            expandAll();
        updateFooter();
        layoutFixed();
        followMaster();
        measureLater();
    });
    connectWidths();
    for (auto signal : {&QHeaderView::sectionResized, &QHeaderView::sectionMoved})
        connect(header(), signal, this, [this] {
            layoutFixed();
            footer_->update();
            bandRow_->update();
        });
    // Footer and bands lie outside the viewport and do not scroll with it, so they are painted
    // again.
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] {
        footer_->update();
        bandRow_->update();
    });
}

// Moves the view's current row to the master's, after swapping the currentChanged connection if
// the model has got another master. Runs after each reload and each move in the dataset.
void MasterDetailGrid::followMaster()
{
    Dataset* master = model_->master();
    if (master != followed_) {
        if (followed_)
            disconnect(followed_, &Dataset::currentChanged, this, nullptr);
        followed_ = master;
        if (master)
            connect(master, &Dataset::currentChanged, this, [this] { followMaster(); });
    }
    if (!master || !master->isActive() || syncing_ || !selectionModel())
        return;
    const int row = master->currentRow();
    // A current detail row of the same master stays current, instead of giving way to its master
    // row.
    if (row < 0 || row >= model_->rowCount() || model_->masterRow(currentIndex()) == row)
        return;
    // Marks the move as coming from the dataset, so that currentChanged() does not write it back;
    // the old value returns at the end of the scope.
    const QScopedValueRollback<bool> syncing(syncing_, true);
    // Without a current index the column is -1, which becomes 0 here.
    selectionModel()->setCurrentIndex(model_->index(row, std::max(0, currentIndex().column())),
                                      QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

// The three views are expanded (collapsed) each at once: their row-by-row mirroring would lay each view
// out again for every master row.
void MasterDetailGrid::expandAll()
{
    // The blockers hold back the signals of all three views to the end of the function, so other
    // listeners to expanded() hear nothing either.
    const QSignalBlocker self(this), left(fixedLeft_), right(fixedRight_);
    QTreeView::expandAll();
    fixedLeft_->expandAll();
    fixedRight_->expandAll();
}

void MasterDetailGrid::collapseAll()
{
    const QSignalBlocker self(this), left(fixedLeft_), right(fixedRight_);
    QTreeView::collapseAll();
    fixedLeft_->collapseAll();
    fixedRight_->collapseAll();
}

// An invalid colour turns the stripes off, as the delegate tests isValid().
void MasterDetailGrid::setOddRowColor(const QColor& color)
{
    oddRow_ = color;
    viewport()->update();
}

void MasterDetailGrid::setColumnVisible(const QString& fieldName, bool visible)
{
    const int c = columnOf(fieldName);
    if (c < 0)
        return;
    setColumnHidden(c, !visible);
    layoutFixed();
    footer_->update();
    bandRow_->update();
    measureLater(); // a hidden column was not measured
}

// An unknown field counts as not visible.
bool MasterDetailGrid::isColumnVisible(const QString& fieldName) const
{
    const int c = columnOf(fieldName);
    return c >= 0 && !isColumnHidden(c);
}

void MasterDetailGrid::setColumnCaption(const QString& fieldName, const QString& caption)
{
    model_->setMasterCaption(columnOf(fieldName), caption);
}

void MasterDetailGrid::setColumnWidthOf(const QString& fieldName, int width)
{
    setColumnWidth(columnOf(fieldName), width);
}

// Records the width as given and forgets one dragged by hand before the columns are laid out.
// QTreeView's function is not virtual, so a call through a QTreeView pointer does not come here.
// Column -1, from setColumnWidthOf() with an unknown field, is ignored.
void MasterDetailGrid::setColumnWidth(int column, int width)
{
    if (column < 0 || column >= model_->columnCount())
        return;
    givenWidths_.insert(column, width);
    draggedWidths_.remove(column);
    QTreeView::setColumnWidth(column, width);
    layOutColumns();
}

// With the first band bandHeight() is no longer 0, and updateGeometries() makes room for the row
// above the header. The number returned is the one bandRect() takes.
int MasterDetailGrid::addBand(const QString& caption, const QStringList& fieldNames, BandFix fix)
{
    bands_.push_back(Band{caption, fieldNames, fix});
    bandRow_->show();
    layoutFixed();
    updateGeometries();
    return int(bands_.size()) - 1;
}

QTreeView* MasterDetailGrid::fixedView(BandFix side) const
{
    return side == BandFix::Left ? fixedLeft_ : side == BandFix::Right ? fixedRight_ : nullptr;
}

// The first fixed band that names the column decides, whatever the case of the letters. Sections
// beyond the master's columns are not fixed.
BandFix MasterDetailGrid::fixOf(int column) const
{
    const auto& columns = model_->masterColumns();
    if (column < 0 || size_t(column) >= columns.size())
        return BandFix::None;
    for (const Band& b : bands_)
        if (b.fix != BandFix::None && b.fields.contains(columns[size_t(column)].fieldName, Qt::CaseInsensitive))
            return b.fix;
    return BandFix::None;
}

// Gives a column's left edge and width in the grid's coordinates; the y of 0 and height of 1 are
// mere fillers. Hidden and unknown columns give an empty rectangle, and whole leaves out the
// clipping.
QRect MasterDetailGrid::columnSpan(int column, bool whole) const
{
    if (column < 0 || isColumnHidden(column))
        return {};
    const QRect v = viewport()->geometry();
    const BandFix fix = fixOf(column);
    const QTreeView* view = fix == BandFix::Left ? fixedLeft_ : fix == BandFix::Right ? fixedRight_ : this;
    const int left = view == this ? v.left() : view->x();
    const QRect span(left + view->header()->sectionViewportPosition(column), 0, header()->sectionSize(column), 1);
    if (fix != BandFix::None || whole)
        return span;
    // A scrolling column shows only between the fixed ones.
    const int from = !fixedLeft_->isHidden() ? fixedLeft_->geometry().right() + 1 : v.left();
    const int to = !fixedRight_->isHidden() ? fixedRight_->x() : v.right() + 1;
    // right() is the last pixel inside, hence the + 1. A column from 100 to 179 beside a left view
    // ending at 119 gives left 120 and width 60; one wholly covered gives an empty rectangle.
    const int l = std::max(span.left(), from);
    const int r = std::min(span.right() + 1, to);
    return r > l ? QRect(l, 0, r - l, 1) : QRect();
}

// Joins the spans of the band's fields, so columns standing between them are covered too. Hidden
// fields add nothing, and a band with none in sight gives a null rectangle.
QRect MasterDetailGrid::bandRect(int band) const
{
    QRect span;
    const auto& columns = model_->masterColumns();
    for (const QString& field : bands_.at(size_t(band)).fields) {
        for (size_t c = 0; c < columns.size(); ++c)
            if (columns[c].fieldName.compare(field, Qt::CaseInsensitive) == 0)
                span |= columnSpan(int(c));
    }
    return span;
}

// Shows in each fixed view just the columns of its side and lays it over that edge of the
// viewport, header included. The grid's header is the source for widths and hiding, so this has to
// run after a change to either.
void MasterDetailGrid::layoutFixed()
{
    const QRect v = viewport()->geometry();
    const int headerHeight = header()->isVisible() ? header()->height() : 0;
    for (QTreeView* view : {fixedLeft_, fixedRight_}) {
        const BandFix side = view == fixedLeft_ ? BandFix::Left : BandFix::Right;
        int width = 0;
        for (int c = 0; c < model_->columnCount(); ++c) {
            const bool shown = fixOf(c) == side && !isColumnHidden(c);
            view->setColumnHidden(c, !shown);
            if (!shown)
                continue;
            // A width that already agrees is left alone, as a resize here signals back to the
            // grid's header.
            if (view->header()->sectionSize(c) != header()->sectionSize(c))
                view->header()->resizeSection(c, header()->sectionSize(c));
            width += header()->sectionSize(c);
        }
        view->setVisible(width > 0);
        if (width == 0)
            continue;
        view->header()->setFixedHeight(headerHeight);
        view->header()->setVisible(header()->isVisible());
        // With a viewport from 0 to 799 and 150 pixels of fixed columns, the right view starts at
        // 650.
        const int x = side == BandFix::Left ? v.left() : v.right() + 1 - width;
        view->setGeometry(x, v.top() - headerHeight, width, v.height() + headerHeight);
        // Comes after the geometry, since setValue() keeps to a range that depends on the view's
        // height.
        view->verticalScrollBar()->setValue(verticalScrollBar()->value());
    }
}

int MasterDetailGrid::addSummary(GridSummary summary)
{
    summaries_.push_back(std::move(summary));
    updateFooter();
    return int(summaries_.size()) - 1;
}

double MasterDetailGrid::summaryValue(int index) const
{
    return summaryOf(model_->master(), summaries_.at(size_t(index)));
}

// onSummaryText receives the value and the formatted text, and what it returns is shown instead.
QString MasterDetailGrid::summaryText(int index) const
{
    const double value = summaryValue(index);
    const QString text = platform::data::formatFloat(summaries_.at(size_t(index)).format, value);
    return onSummaryText ? onSummaryText(index, value, text) : text;
}

// Uses the whole span, so the rectangle keeps its full width where fixed columns cover part of it;
// the footer itself paints in the clipped one.
QRect MasterDetailGrid::summaryRect(int index) const
{
    const QRect span = columnSpan(columnOf(summaries_.at(size_t(index)).column), true);
    return span.isEmpty() ? QRect() : footerTextRect(span, footer_->height());
}

// Names must agree in case here, unlike in the bands. Callers take -1 as no column.
int MasterDetailGrid::columnOf(const QString& fieldName) const
{
    const auto& columns = model_->masterColumns();
    for (size_t c = 0; c < columns.size(); ++c)
        if (columns[c].fieldName == fieldName)
            return int(c);
    return -1;
}

// A font 16 pixels high gives 24; without summaries the footer takes no room.
int MasterDetailGrid::footerHeight() const { return summaries_.empty() ? 0 : fontMetrics().height() + 8; }

int MasterDetailGrid::bandHeight() const { return bands_.empty() ? 0 : fontMetrics().height() + 6; }

void MasterDetailGrid::updateFooter()
{
    footer_->setVisible(!summaries_.empty());
    updateGeometries();
    footer_->update();
}

// QTreeView's own pass reckons with the header alone, so the room for bands and footer is added
// after it each time. With a header of 24, bands of 22 and no frame, the bands start at 0, the
// header at 22 and the rows at 46.
void MasterDetailGrid::updateGeometries()
{
    QTreeView::updateGeometries();
    const QMargins m = viewportMargins();
    const int h = footerHeight();
    const int band = bandHeight();
    const int headerHeight = header()->isVisible() ? header()->height() : 0;
    if (m.bottom() != h || m.top() != headerHeight + band)
        setViewportMargins(m.left(), headerHeight + band, m.right(), h);
    // Read after the margins are set, as they move the viewport.
    const QRect v = viewport()->geometry();
    footer_->setGeometry(0, v.bottom() + 1, width(), h);
    if (band) {
        header()->setGeometry(v.left(), v.top() - headerHeight, v.width(), headerHeight);
        bandRow_->setGeometry(0, v.top() - headerHeight - band, width(), band);
        bandRow_->update();
    }
    // Null until the constructor makes the fixed views; a pass before that has none to place.
    if (fixedLeft_)
        layoutFixed();
}

// Also the viewport's resizes (the scroll area hands them here): a scroll bar shown or hidden changes the
// room the columns share, a taller view shows rows not measured yet.
void MasterDetailGrid::resizeEvent(QResizeEvent* event)
{
    QTreeView::resizeEvent(event);
    if (event->size().width() != event->oldSize().width())
        layOutColumns();
    if (event->size().height() > event->oldSize().height())
        measureRowsInView();
    updateGeometries();
}

void MasterDetailGrid::showEvent(QShowEvent* event)
{
    QTreeView::showEvent(event);
    measureNow();
}

void MasterDetailGrid::changeEvent(QEvent* event)
{
    QTreeView::changeEvent(event);
    // Widths measured with the old font or style no longer fit the text.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        measureLater();
}

void MasterDetailGrid::setSelectedColors(const QColor& background, const QColor& text)
{
    selectedBackground_ = background;
    selectedText_ = text;
    viewport()->update();
}

// Carries a move in the view over to the datasets, master first and then detail; rows already
// current are not set again. On a master, title or summary row detailRow() gives -1, so the detail
// dataset stays where it is.
void MasterDetailGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QTreeView::currentChanged(current, previous);
    if (!current.isValid() || syncing_)
        return;
    guard(
        [&] {
            if (auto* master = model_->master(); master && master->currentRow() != model_->masterRow(current))
                master->setCurrentRow(model_->masterRow(current));
            const int detailRow = model_->detailRow(current);
            if (auto* detail = model_->detail(); detail && detailRow >= 0 && detail->currentRow() != detailRow)
                detail->setCurrentRow(detailRow);
        },
        this);
}

} // namespace platform::ui
