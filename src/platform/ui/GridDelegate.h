#pragma once
// The cells of a DataGrid: their colours (the grid's selected-row colours, a column's own, the grid's
// custom-draw callback) and their editors (pick lists as combo boxes, number columns, button columns with a
// search button, values a column's hook refuses, Enter moving on to the next cell).
#include "platform/ui/CellTextCache.h"
#include <QStyledItemDelegate>
#include <optional>

namespace platform::ui {

class DataGrid;
struct GridColumn;

class GridDelegate : public QStyledItemDelegate {
public:
    explicit GridDelegate(DataGrid* grid);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    bool eventFilter(QObject* object, QEvent* event) override;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    // The cell an editor of this delegate was opened on, invalid once its row is gone; none for another
    // delegate's editor.
    static std::optional<QModelIndex> cellOf(const QWidget* editor);

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;

private:
    QWidget* editorFor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const;
    QWidget* numberEditor(QWidget* parent, const GridColumn& column) const;
    QWidget* buttonEditor(QWidget* parent, const QModelIndex& index, const GridColumn& column) const;
    const GridColumn* columnAt(const QModelIndex& index) const;

    DataGrid* grid_;
    CellTextCache text_;
};

} // namespace platform::ui
