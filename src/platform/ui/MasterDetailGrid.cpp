#include "platform/ui/MasterDetailGrid.h"
#include "platform/ui/Colors.h"
#include "platform/ui/DBLookupCombo.h"
#include "platform/ui/GridHeader.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/data/FormatFloat.h"
#include <QHeaderView>
#include <QPainter>
#include <QStyledItemDelegate>

namespace platform::ui {

using platform::data::Dataset;

MasterDetailModel::MasterDetailModel(QObject* parent) : QAbstractItemModel(parent) {}

void MasterDetailModel::watch(Dataset* dataset, QList<QMetaObject::Connection>& connections)
{
    for (const auto& c : connections)
        disconnect(c);
    connections.clear();
    if (!dataset)
        return;
    auto again = [this] { reload(); };
    connections << connect(dataset, &Dataset::rowsReset, this, again)
                << connect(dataset, &Dataset::activeChanged, this, again)
                << connect(dataset, &Dataset::rowInserted, this, again)
                << connect(dataset, &Dataset::rowRemoved, this, again)
                << connect(dataset, &Dataset::controlsEnabled, this, again)
                << connect(dataset, &Dataset::destroyed, this, again)
                // A changed key moves a detail row to another master.
                << connect(dataset, &Dataset::rowChanged, this, again);
}

void MasterDetailModel::setMaster(Dataset* master, std::vector<GridColumn> columns)
{
    master_ = master;
    masterColumns_ = std::move(columns);
    watch(master, masterConnections_);
    reload();
}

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

void MasterDetailModel::reload()
{
    beginResetModel();
    children_.clear();
    const int masters = master_ && master_->isActive() ? master_->viewRowCount() : 0;
    children_.resize(size_t(masters));
    auto* masterKey = masters ? master_->findField(masterKey_) : nullptr;
    auto* detailKey = detail_ && detail_->isActive() ? detail_->findField(detailKey_) : nullptr;
    if (masterKey && detailKey) {
        for (int m = 0; m < masters; ++m) {
            const QVariant key = master_->valueAt(m, masterKey->index());
            for (int d = 0; d < detail_->viewRowCount(); ++d)
                if (sameKey(detail_->valueAt(d, detailKey->index()), key))
                    children_[size_t(m)].push_back(d);
        }
    }
    endResetModel();
    Q_EMIT reloaded();
}

const std::vector<int>& MasterDetailModel::detailRows(int masterRow) const { return children_.at(size_t(masterRow)); }

// Master rows carry internal id 0; detail rows the master row plus one.
QModelIndex MasterDetailModel::index(int row, int column, const QModelIndex& parent) const
{
    if (row < 0 || column < 0 || column >= columnCount())
        return {};
    if (!parent.isValid())
        return row < int(children_.size()) ? createIndex(row, column, quintptr(0)) : QModelIndex();
    if (parent.internalId() != 0 || row >= int(detailRows(parent.row()).size()))
        return {};
    return createIndex(row, column, quintptr(parent.row() + 1));
}

QModelIndex MasterDetailModel::parent(const QModelIndex& child) const
{
    if (!child.isValid() || child.internalId() == 0)
        return {};
    return createIndex(int(child.internalId() - 1), 0, quintptr(0));
}

int MasterDetailModel::rowCount(const QModelIndex& parent) const
{
    if (!parent.isValid())
        return int(children_.size());
    if (parent.internalId() != 0 || parent.column() != 0)
        return 0;
    return int(detailRows(parent.row()).size());
}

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

int MasterDetailModel::detailRow(const QModelIndex& index) const
{
    if (!index.isValid() || index.internalId() == 0)
        return -1;
    return detailRows(masterRow(index)).at(size_t(index.row()));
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
    if (index.internalId() == 0)
        return master_ ? datasetCellData(*master_, *c, index.row(), role) : QVariant();
    return detail_ ? datasetCellData(*detail_, *c, detailRow(index), role) : QVariant();
}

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
    const GridColumn& c = *column(index);
    const QString text = value.toInt() == Qt::Checked ? c.checkedValue : c.uncheckedValue;
    // Called from the view's events: an error goes to the error handler, never through Qt.
    return guard([&] {
        if (master_->currentRow() != index.row())
            master_->setCurrentRow(index.row());
        if (!master_->isEditing())
            master_->edit();
        master_->fieldByName(c.fieldName)->setAsString(text);
        if (beforeTickPost)
            beforeTickPost(*master_);
        master_->post();
    }, this);
}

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
        info.focused = grid_->currentIndex().row() == index.row() && grid_->currentIndex().parent() == index.parent();
        CellStyle style;
        if (info.selected) {
            style.background = grid_->selectedBackground_;
            style.text = grid_->selectedText_;
        }
        if (grid_->onCustomDraw)
            guard([&] { grid_->onCustomDraw(info, style); }, grid_);
        if (info.selected)
            keepSelectionReadable(style, grid_->selectedBackground_, grid_->selectedText_);
        applyCellStyle(*option, style);
    }

private:
    MasterDetailGrid* grid_;
};

class MasterDetailFooter : public QWidget {
public:
    explicit MasterDetailFooter(MasterDetailGrid* grid) : QWidget(grid), grid_(grid) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        std::vector<std::pair<int, QString>> cells;
        for (size_t i = 0; i < grid_->summaries_.size(); ++i)
            cells.emplace_back(grid_->columnOf(grid_->summaries_[i].column), grid_->summaryText(int(i)));
        paintFooter(*this, *grid_->header(), 0, cells);
    }

private:
    MasterDetailGrid* grid_;
};

MasterDetailGrid::MasterDetailGrid(QWidget* parent)
    : QTreeView(parent), model_(new MasterDetailModel(this)), selectedBackground_(selectedRowBackground()),
      selectedText_(selectedRowText()), footer_(new MasterDetailFooter(this))
{
    footer_->hide();
    auto* titulos = new GridHeader(Qt::Horizontal, this);
    titulos->setSectionsMovable(header()->sectionsMovable());
    titulos->setStretchLastSection(header()->stretchLastSection());
    setHeader(titulos);
    setModel(model_);
    setItemDelegate(new MasterDetailDelegate(this));
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setUniformRowHeights(true);
    header()->setDefaultAlignment(Qt::AlignCenter);
    connect(model_, &MasterDetailModel::reloaded, this, [this] {
        if (expandAfterReload_)
            expandAll();
        updateFooter();
    });
    for (auto signal : {&QHeaderView::sectionResized, &QHeaderView::sectionMoved})
        connect(header(), signal, footer_, [this] { footer_->update(); });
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

QString MasterDetailGrid::summaryText(int index) const
{
    const double value = summaryValue(index);
    const QString text = platform::data::formatFloat(summaries_.at(size_t(index)).format, value);
    return onSummaryText ? onSummaryText(index, value, text) : text;
}

int MasterDetailGrid::columnOf(const QString& fieldName) const
{
    const auto& columns = model_->masterColumns();
    for (size_t c = 0; c < columns.size(); ++c)
        if (columns[c].fieldName == fieldName)
            return int(c);
    return -1;
}

int MasterDetailGrid::footerHeight() const { return summaries_.empty() ? 0 : fontMetrics().height() + 8; }

void MasterDetailGrid::updateFooter()
{
    footer_->setVisible(!summaries_.empty());
    updateGeometries();
    footer_->update();
}

void MasterDetailGrid::updateGeometries()
{
    QTreeView::updateGeometries();
    const QMargins m = viewportMargins();
    const int h = footerHeight();
    if (m.bottom() != h)
        setViewportMargins(m.left(), m.top(), m.right(), h);
    const QRect v = viewport()->geometry();
    footer_->setGeometry(v.left(), v.bottom() + 1, v.width(), h);
}

void MasterDetailGrid::resizeEvent(QResizeEvent* event)
{
    QTreeView::resizeEvent(event);
    updateGeometries();
}

void MasterDetailGrid::setSelectedColors(const QColor& background, const QColor& text)
{
    selectedBackground_ = background;
    selectedText_ = text;
    viewport()->update();
}

void MasterDetailGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QTreeView::currentChanged(current, previous);
    if (!current.isValid())
        return;
    guard([&] {
        if (auto* master = model_->master(); master && master->currentRow() != model_->masterRow(current))
            master->setCurrentRow(model_->masterRow(current));
        const int detailRow = model_->detailRow(current);
        if (auto* detail = model_->detail(); detail && detailRow >= 0 && detail->currentRow() != detailRow)
            detail->setCurrentRow(detailRow);
    }, this);
}

} // namespace platform::ui
