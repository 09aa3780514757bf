/*
 * Presents a dataset as a table model: rows are the dataset's view rows, columns either its
 * visible fields or those given by the caller. The dataset's signals drive the model, through a
 * reset for whole changes and through row notifications for single ones. Reads go from data() by a
 * cached field to cellData(), which datasetCellData() shares. Writes go from setData() through
 * flags() to writeCell(), which edits the dataset's current row. The row count is the model's own
 * copy, kept in step by those signals, so rows must not be counted from the dataset directly.
 */
#include "platform/ui/DatasetModel.h"
#include "platform/ui/HandlerGuard.h"

namespace platform::ui {

using platform::data::Dataset;
using platform::data::Field;

DatasetModel::DatasetModel(Dataset* dataset, QObject* parent) : QAbstractTableModel(parent) { setDataset(dataset); }

void DatasetModel::setDataset(Dataset* dataset)
{
    // The old dataset's signals go first; left connected, they would change the row count of the
    // new one.
    for (const auto& c : connections_)
        disconnect(c);
    connections_.clear();
    dataset_ = dataset;
    fields_.clear();
    if (dataset) {
        auto whole = [this] { reset(); };
        // An open or a close resets the rows too: the rows' reset alone resets the model for it.
        connections_ << connect(dataset, &Dataset::rowsReset, this, whole)
                     << connect(dataset, &Dataset::controlsEnabled, this, whole)
                     << connect(dataset, &Dataset::destroyed, this, whole)
                     // The dataset tells after the fact: the model's own count follows between the two
                     // notifications, as a model's rows must.
                     << connect(dataset, &Dataset::rowInserted, this,
                                [this](int row) {
                                    // rows_ must still hold the old count when beginInsertRows is
                                    // called and the new one by endInsertRows. With 5 rows and an
                                    // insert at 5, views see 5, then 6, though the dataset already
                                    // has 6 throughout.
                                    beginInsertRows({}, row, row);
                                    ++rows_;
                                    endInsertRows();
                                })
                     << connect(dataset, &Dataset::rowRemoved, this,
                                [this](int row) {
                                    beginRemoveRows({}, row, row);
                                    --rows_;
                                    endRemoveRows();
                                })
                     << connect(dataset, &Dataset::rowChanged, this,
                                [this](int row) {
                                    if (row >= 0 && !columns_.empty())
                                        Q_EMIT dataChanged(index(row, 0), index(row, columnCount() - 1));
                                })
                     << connect(dataset, &Dataset::fieldValueChanged, this, [this](Field*) {
                            // The signal names no row, so the change is taken to be in the
                            // dataset's current one. The whole row is announced, since other
                            // columns may show values that depend on the field.
                            const int row = dataset_ ? dataset_->currentRow() : -1;
                            if (row >= 0 && row < rowCount() && !columns_.empty())
                                Q_EMIT dataChanged(index(row, 0), index(row, columnCount() - 1));
                        });
    }
    // Also for a null dataset, which leaves the model without rows and, unless the columns were
    // given, without columns.
    reset();
}

// Takes columns and row count anew from the dataset, between the two reset notifications. Columns
// set by the caller survive; default ones are rebuilt, so they follow a dataset opened with other
// fields.
void DatasetModel::reset()
{
    beginResetModel();
    fields_.clear();
    if (!ownColumns_)
        defaultColumns();
    rows_ = dataset_ && dataset_->isActive() ? dataset_->viewRowCount() : 0;
    endResetModel();
}

// Announces nothing itself, so it has to be called within a model reset, as reset() does. A closed
// dataset gives no columns.
void DatasetModel::defaultColumns()
{
    columns_.clear();
    if (!dataset_ || !dataset_->isActive())
        return;
    for (Field* f : dataset_->fields()) {
        if (!f->isVisible())
            continue;
        GridColumn c(f->fieldName());
        if (platform::data::isNumericType(f->dataType()))
            c.alignment = Qt::AlignRight | Qt::AlignVCenter;
        columns_.push_back(c);
    }
}

// From here on the columns belong to the caller: later resets leave them alone, and even an empty
// list does not bring the default ones back.
void DatasetModel::setColumns(std::vector<GridColumn> columns)
{
    beginResetModel();
    fields_.clear();
    columns_ = std::move(columns);
    ownColumns_ = true;
    endResetModel();
}

int DatasetModel::addColumn(GridColumn column)
{
    // The first column added replaces the default ones, in a reset of its own before the insertion
    // is announced. After three default columns, the first one added gets index 0 and the next
    // index 1.
    if (!ownColumns_) {
        beginResetModel();
        columns_.clear();
        ownColumns_ = true;
        endResetModel();
    }
    const int at = int(columns_.size());
    fields_.clear();
    beginInsertColumns({}, at, at);
    columns_.push_back(std::move(column));
    endInsertColumns();
    return at;
}

// The first match counts when two columns show the same field; case is ignored.
int DatasetModel::columnOf(const QString& fieldName) const
{
    for (size_t i = 0; i < columns_.size(); ++i)
        if (columns_[i].fieldName.compare(fieldName, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

// Null for a closed dataset, a column out of range or a name the dataset lacks. It makes the
// checks that cachedField() leaves to its callers.
Field* DatasetModel::fieldOf(int column) const
{
    if (!dataset_ || !dataset_->isActive() || column < 0 || column >= int(columns_.size()))
        return nullptr;
    return cachedField(column);
}

// A field found is kept while it stays in the dataset's layout (fields keep their address for the
// dataset's life); one not found is looked for again, as the dataset may have opened since.
Field* DatasetModel::cachedField(int column) const
{
    fields_.resize(columns_.size(), nullptr);
    Field*& f = fields_[size_t(column)];
    const auto& layout = dataset_->fields();
    // The cached pointer holds only if the layout still has this very field at the index the field
    // reports; otherwise it is looked up by name again.
    if (!f || f->index() < 0 || f->index() >= int(layout.size()) || layout[size_t(f->index())] != f)
        f = dataset_->findField(columns_[size_t(column)].fieldName);
    return f;
}

// A full reset, as the grouping decides in every row whether the group's text is shown or left
// blank. An empty name ends the grouping.
void DatasetModel::setGroupField(const QString& fieldName)
{
    beginResetModel();
    groupField_ = fieldName;
    endResetModel();
}

// Compares a row only with the one above it. Values A, A, B, A start groups at rows 0, 2 and 3, so
// equal values form one group only where they stand together. Without a group field, or with one
// the dataset lacks, each row counts as a start and nothing is blanked.
bool DatasetModel::isGroupStart(int row) const
{
    if (groupField_.isEmpty() || row <= 0)
        return true;
    Field* f = dataset_ ? dataset_->findField(groupField_) : nullptr;
    if (!f)
        return true;
    return dataset_->valueAt(row, f->index()) != dataset_->valueAt(row - 1, f->index());
}

// The count kept by the model, not the dataset's, which is already ahead while an insertion or
// removal is being announced. Cells have no children, hence 0 for a valid parent.
int DatasetModel::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid() || !dataset_ || !dataset_->isActive())
        return 0;
    return rows_;
}

int DatasetModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(columns_.size()); }

namespace {

QVariant cellData(const Dataset& dataset, const GridColumn& c, Field* f, int row, int role)
{
    // Covers the alignment role too: without a field or a row in range, a cell has no value for
    // any role.
    if (!f || row < 0 || row >= dataset.viewRowCount())
        return {};
    switch (role) {
    case Qt::DisplayRole:
        if (c.tick)
            return {};
        // A stored value is shown as the text paired with it; one that matches no pick falls
        // through to the field's own display text.
        if (!c.picks.isEmpty()) {
            const QString value = dataset.valueAt(row, f->index()).toString();
            for (const auto& pick : c.picks)
                if (pick.first == value)
                    return pick.second;
        }
        return dataset.displayTextAt(row, f->index());
    case Qt::EditRole: {
        const QVariant v = dataset.valueAt(row, f->index());
        return v.isNull() ? QString() : f->formatValue(v, false);
    }
    case Qt::CheckStateRole:
        if (!c.tick)
            return {};
        // Whatever differs from the checked value counts as unticked, not just the unchecked
        // value. With "Y" as checked value, "y" is ticked, and "N" and "X" are not.
        return dataset.valueAt(row, f->index()).toString().compare(c.checkedValue, Qt::CaseInsensitive) == 0
                   ? Qt::Checked
                   : Qt::Unchecked;
    case Qt::TextAlignmentRole: return int(c.tick ? Qt::AlignCenter : c.alignment);
    default: return {};
    }
}

// Has to list the roles cellData() answers: one added only to the switch there would be turned
// away before reaching it.
bool isCellRole(int role)
{
    return role == Qt::DisplayRole || role == Qt::EditRole || role == Qt::CheckStateRole
           || role == Qt::TextAlignmentRole;
}

} // namespace

// A cell's value without a model. The field is looked up by name at every call, and neither the
// grouping nor the hints of data() apply.
QVariant datasetCellData(const Dataset& dataset, const GridColumn& c, int row, int role)
{
    if (!isCellRole(role))
        return {};
    return cellData(dataset, c, dataset.isActive() ? dataset.findField(c.fieldName) : nullptr, row, role);
}

QVariant DatasetModel::data(const QModelIndex& index, int role) const
{
    if (!dataset_ || index.column() < 0 || index.column() >= int(columns_.size()))
        return {};
    const GridColumn& c = columns_[size_t(index.column())];
    // Only the displayed text of a repeated group value is blanked; the edit role still gives the
    // value, so an editor opens with it.
    if (role == Qt::DisplayRole && !groupField_.isEmpty() && c.fieldName.compare(groupField_, Qt::CaseInsensitive) == 0
        && !isGroupStart(index.row()))
        return QString();
    if (role == Qt::ToolTipRole) {
        QString hint;
        if (cellHint)
            guard([&] { hint = cellHint(index.row(), index.column()); }, const_cast<DatasetModel*>(this));
        return hint.isEmpty() ? QVariant() : QVariant(hint);
    }
    // The view asks for many roles per cell painted: those the cells have no value for cost nothing.
    if (!isCellRole(role))
        return {};
    return cellData(*dataset_, c, dataset_->isActive() ? cachedField(index.column()) : nullptr, index.row(), role);
}

Qt::ItemFlags DatasetModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags; // the root is no cell
    Qt::ItemFlags flags = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
    if (index.column() >= int(columns_.size()))
        return flags;
    const GridColumn& c = columns_[size_t(index.column())];
    Field* f = fieldOf(index.column());
    // The field is tested before dataset_ is used: fieldOf() returns one only when there is an
    // open dataset. A tick column becomes checkable instead of editable, so no text editor opens
    // on it.
    const bool writable =
        !readOnly_ && !c.readOnly && f && !f->isReadOnly() && !f->isCalculated() && !dataset_->isReadOnly();
    if (writable)
        flags |= c.tick ? Qt::ItemIsUserCheckable : Qt::ItemIsEditable;
    return flags;
}

// Expects a column that flags() has found writable, as the field is not tested for null. The order
// matters: the field writes to the current row, so the cursor moves first, then editing starts
// unless it is already under way, then the value is set. Without postPerCell_ the edit stays open
// for a later post.
void DatasetModel::writeCell(int row, int column, const QString& text)
{
    Field* f = fieldOf(column);
    if (dataset_->currentRow() != row)
        dataset_->setCurrentRow(row);
    if (!dataset_->isEditing())
        dataset_->edit();
    f->setAsString(text);
    if (postPerCell_)
        dataset_->post();
}

bool DatasetModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    // Either flag implies a field, and with it a column in range, which the lines below rely on.
    // No dataChanged is sent from here; views hear of the write through the dataset's signals.
    if (!(flags(index) & (Qt::ItemIsUserCheckable | Qt::ItemIsEditable)))
        return false;
    const GridColumn& c = columns_[size_t(index.column())];
    if (role == Qt::CheckStateRole && c.tick) {
        const bool ticked = value.toInt() == Qt::Checked;
        // Compared by state, not by stored value: unticking a cell that holds neither the checked
        // nor the unchecked value leaves it as it was.
        if (data(index, Qt::CheckStateRole).toInt() == value.toInt())
            return true; // no change: nothing is written
        // Called from the view's events: an error goes to the error handler, never through Qt.
        return guard([&] { writeCell(index.row(), index.column(), ticked ? c.checkedValue : c.uncheckedValue); }, this);
    }
    if (role == Qt::EditRole && !c.tick) {
        return guard([&] { writeCell(index.row(), index.column(), value.toString()); }, this);
    }
    return false;
}

// The caption wins, then the field's label; with the dataset closed there is no field, and the
// bare field name stands in. Row headers are left to the base class.
QVariant DatasetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= int(columns_.size()))
        return QAbstractTableModel::headerData(section, orientation, role);
    const GridColumn& c = columns_[size_t(section)];
    if (role == Qt::DisplayRole) {
        if (!c.caption.isEmpty())
            return c.caption;
        Field* f = fieldOf(section);
        return f ? f->displayLabel() : c.fieldName;
    }
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignCenter);
    return {};
}

} // namespace platform::ui
