#pragma once
// A table model over a Dataset for QTableView: one row per view row of the dataset, one column per grid
// column (a field, shown with its display text). Tick columns show a check box and post at once;
// editable text columns write the field and post at once. Without posting per cell the record stays in
// edit until it is left (the dataset posts it when its current record moves), as in a sheet whose rows
// are checked whole. Nothing is editable while the model or the column is read-only (the default).
// Columns with a pick list show the value's text.
#include "platform/data/Dataset.h"
#include <QAbstractTableModel>
#include <QColor>
#include <QPointer>
#include <functional>
#include <vector>

namespace platform::ui {

struct GridColumn {
    GridColumn() = default;
    GridColumn(QString field) : fieldName(std::move(field)) {}

    QString fieldName;
    QString caption; // the field's display label when empty
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    bool readOnly = true;
    bool tick = false; // a check box storing checkedValue / uncheckedValue
    QString checkedValue = QStringLiteral("1");
    QString uncheckedValue = QStringLiteral("0");
    // A pick list: the stored value and its text ('L' "Local", 'A' "Armazem"); the cell shows the text
    // and, when editable, offers the texts in a combo box.
    QList<QPair<QString, QString>> picks;
    bool button = false; // the editor has a search button (DataGrid::buttonClicked)
    QColor background;   // the column's own cell colour; invalid: the grid's
    int decimals = -1;   // >= 0: a number editor taking up to this many decimals
    int minWidth = 0;    // the column is never made narrower (DataGrid::setColumnMinWidthOf)
    // Checks the typed text when the cell's edit is accepted: setting error refuses it, and the grid shows
    // errorText (the cell keeps its value).
    std::function<void(const QString& text, QString& errorText, bool& error)> validate;
};

// A cell of a grid column in a row of a dataset, for the display, edit, check-state and alignment roles.
QVariant datasetCellData(const platform::data::Dataset& dataset, const GridColumn& column, int row, int role);

class DatasetModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit DatasetModel(platform::data::Dataset* dataset = nullptr, QObject* parent = nullptr);

    void setDataset(platform::data::Dataset* dataset);
    platform::data::Dataset* dataset() const { return dataset_; }

    // Without columns of its own the model shows every visible field of the dataset.
    void setColumns(std::vector<GridColumn> columns);
    int addColumn(GridColumn column);
    const std::vector<GridColumn>& columns() const { return columns_; }
    GridColumn& column(int index)
    {
        fields_.clear(); // the caller may rename the column's field
        return columns_.at(size_t(index));
    }
    int columnOf(const QString& fieldName) const; // -1 when absent
    platform::data::Field* fieldOf(int column) const;

    void setReadOnly(bool readOnly) { readOnly_ = readOnly; }
    bool isReadOnly() const { return readOnly_; }
    void setPostPerCell(bool on) { postPerCell_ = on; }
    bool postPerCell() const { return postPerCell_; }

    // The hint (tool tip) of a cell, e.g. a long text of one column shown at the mouse.
    std::function<QString(int row, int column)> cellHint;

    // A grouping column shows its value only on the first row of each run of equal values (the
    // dataset's order gives the groups; they are always expanded).
    void setGroupField(const QString& fieldName);
    const QString& groupField() const { return groupField_; }
    bool isGroupStart(int row) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    void reset();
    void defaultColumns();
    void writeCell(int row, int column, const QString& text);
    platform::data::Field* cachedField(int column) const;

    QPointer<platform::data::Dataset> dataset_;
    std::vector<GridColumn> columns_;
    bool ownColumns_ = false;
    int rows_ = 0; // the rows the views were told of
    bool readOnly_ = true;
    bool postPerCell_ = true;
    QString groupField_;
    QList<QMetaObject::Connection> connections_;
    // Each column's field, found by name once rather than for every cell and role painted.
    mutable std::vector<platform::data::Field*> fields_;
};

} // namespace platform::ui
