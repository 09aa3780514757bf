#include "platform/ui/MasterDetailGrid.h"
#include "platform/ui/Colors.h"
#include "platform/ui/DBLookupCombo.h"
#include "platform/ui/GridHeader.h"
#include "platform/ui/HandlerGuard.h"
#include <QHeaderView>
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

MasterDetailGrid::MasterDetailGrid(QWidget* parent)
    : QTreeView(parent), model_(new MasterDetailModel(this)), selectedBackground_(selectedRowBackground()),
      selectedText_(selectedRowText())
{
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
    });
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
