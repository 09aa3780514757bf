#pragma once
// A master/detail grid: each row of the master dataset with, below it, the rows of the detail dataset
// whose key field equals the master's. Both levels share the column positions; the titles are the
// master's. Rows are expanded after every reload unless switched off. The current master (and detail)
// record follows the focused row. Cells are read-only, except the master's tick columns that are not
// read-only, which post their row at once.
#include "platform/ui/CellStyle.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DatasetModel.h"
#include <QAbstractItemModel>
#include <QTreeView>
#include <functional>
#include <vector>

namespace platform::ui {

class MasterDetailModel : public QAbstractItemModel {
    Q_OBJECT
public:
    explicit MasterDetailModel(QObject* parent = nullptr);

    void setMaster(platform::data::Dataset* master, std::vector<GridColumn> columns);
    void setDetail(platform::data::Dataset* detail, std::vector<GridColumn> columns, const QString& masterKeyField,
                   const QString& detailKeyField);
    platform::data::Dataset* master() const { return master_; }
    platform::data::Dataset* detail() const { return detail_; }
    const std::vector<GridColumn>& masterColumns() const { return masterColumns_; }

    // The master row of any index, and the detail row of a detail index (-1 on a master row).
    int masterRow(const QModelIndex& index) const;
    int detailRow(const QModelIndex& index) const;
    const GridColumn* column(const QModelIndex& index) const;

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

    // Runs between a tick's new value and the post of its row.
    std::function<void(platform::data::Dataset& master)> beforeTickPost;

Q_SIGNALS:
    void reloaded();

private:
    void watch(platform::data::Dataset* dataset, QList<QMetaObject::Connection>& connections);
    void reload();
    const std::vector<int>& detailRows(int masterRow) const;

    QPointer<platform::data::Dataset> master_;
    QPointer<platform::data::Dataset> detail_;
    std::vector<GridColumn> masterColumns_;
    std::vector<GridColumn> detailColumns_;
    QString masterKey_;
    QString detailKey_;
    std::vector<std::vector<int>> children_;  // detail rows per master row
    QList<QMetaObject::Connection> masterConnections_;
    QList<QMetaObject::Connection> detailConnections_;
};

class MasterDetailGrid : public QTreeView {
    Q_OBJECT
public:
    explicit MasterDetailGrid(QWidget* parent = nullptr);

    MasterDetailModel* masterDetailModel() const { return model_; }
    void setExpandAfterReload(bool on) { expandAfterReload_ = on; }

    std::function<void(const CellInfo& cell, CellStyle& style)> onCustomDraw;
    void setSelectedColors(const QColor& background, const QColor& text);

    // ---- footer: summaries over the master rows, under their master columns ----
    int addSummary(GridSummary summary);
    double summaryValue(int index) const;
    QString summaryText(int index) const;
    // The text shown for a summary, from its formatted text (the formatted text when unset).
    std::function<QString(int index, double value, const QString& text)> onSummaryText;

protected:
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void updateGeometries() override;
    void resizeEvent(QResizeEvent* event) override;

private:
    friend class MasterDetailDelegate;
    friend class MasterDetailFooter;
    int footerHeight() const;
    void updateFooter();
    int columnOf(const QString& fieldName) const;
    std::vector<GridSummary> summaries_;
    QWidget* footer_;

    MasterDetailModel* model_;
    QColor selectedBackground_;
    QColor selectedText_;
    bool expandAfterReload_ = true;
};

} // namespace platform::ui
