#pragma once
// A master/detail grid: each row of the master dataset with, below it, the rows of the detail dataset
// whose key field equals the master's. Both levels share the column positions; the titles over the grid
// are the master's, and the detail rows of a master may open with a row of their own titles and close with
// a row of their own summaries. Rows are expanded after every reload unless switched off. The current
// master (and detail) record follows the focused row. Cells are read-only, except the master's tick
// columns that are not read-only, which post their row at once. Master columns can be gathered in bands
// under a caption row; a band fixed left or right keeps its columns in place while the others scroll.
// A column no screen gives a width is as wide as what it shows at both levels: its title, the masters' and
// the details' texts, the details' titles and sums, and its footer (a long free text up to a cap); measured
// again at every reading and as rows scroll into view, the view's free room shared by the text columns. A
// width a screen gives is kept as wide as its title and footer, one the user drags as dragged.
#include "platform/ui/CellStyle.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DatasetModel.h"
#include "platform/ui/GridMeasuring.h"
#include <QAbstractItemModel>
#include <QHash>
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
    const std::vector<GridColumn>& detailColumns() const { return detailColumns_; }
    void setMasterCaption(int column, const QString& caption);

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

    // Posts the row of a tick's new value; unset, the row's own post.
    std::function<void(platform::data::Dataset& master)> tickPost;

    // ---- the detail rows' own titles and summaries ----
    enum class RowKind { Master, Detail, DetailTitles, DetailSummary };
    RowKind rowKind(const QModelIndex& index) const;
    // A row of the detail columns' captions over the detail rows of each master.
    void setDetailTitles(bool on);
    // A summary of the detail rows of each master, under the detail column named by summary.column.
    int addDetailSummary(GridSummary summary);
    double detailSummaryValue(int masterRow, int index) const;
    QString detailSummaryText(int masterRow, int index) const;

Q_SIGNALS:
    void reloaded();

private:
    void watch(platform::data::Dataset* dataset, QList<QMetaObject::Connection>& connections);
    void reload();
    const std::vector<int>& detailRows(int masterRow) const;
    int titleRows() const { return detailTitles_ ? 1 : 0; }
    int summaryRows() const { return detailSummaries_.empty() ? 0 : 1; }
    QVariant detailSummaryData(const QModelIndex& index, int role) const;

    QPointer<platform::data::Dataset> master_;
    QPointer<platform::data::Dataset> detail_;
    std::vector<GridColumn> masterColumns_;
    std::vector<GridColumn> detailColumns_;
    QString masterKey_;
    QString detailKey_;
    std::vector<std::vector<int>> children_; // detail rows per master row
    bool detailTitles_ = false;
    std::vector<GridSummary> detailSummaries_;
    QList<QMetaObject::Connection> masterConnections_;
    QList<QMetaObject::Connection> detailConnections_;
};

enum class BandFix { None, Left, Right };

class MasterDetailGrid : public QTreeView {
    Q_OBJECT
public:
    explicit MasterDetailGrid(QWidget* parent = nullptr);

    MasterDetailModel* masterDetailModel() const { return model_; }
    void setExpandAfterReload(bool on) { expandAfterReload_ = on; }
    // Every master row opened (or closed) on its detail rows, fixed columns included.
    void expandAll();
    void collapseAll();

    std::function<void(const CellInfo& cell, CellStyle& style)> onCustomDraw;
    void setSelectedColors(const QColor& background, const QColor& text);
    // The background of the odd master rows (counted from 0); invalid leaves them plain.
    void setOddRowColor(const QColor& color);

    // ---- master columns by field name ----
    int columnOf(const QString& fieldName) const;
    void setColumnVisible(const QString& fieldName, bool visible);
    bool isColumnVisible(const QString& fieldName) const;
    void setColumnCaption(const QString& fieldName, const QString& caption);
    // The column keeps this width, widened only as far as its title and footer need (by field name or by
    // position; the view's own setColumnWidth is hidden so that no width given escapes the grid).
    void setColumnWidthOf(const QString& fieldName, int width);
    void setColumnWidth(int column, int width);

    // ---- bands: a caption row over runs of master columns ----
    int addBand(const QString& caption, const QStringList& fieldNames, BandFix fix = BandFix::None);
    int bandCount() const { return int(bands_.size()); }
    // The band's span in the grid's coordinates (its visible columns); empty when none is visible.
    QRect bandRect(int band) const;
    // The view that holds the columns of the bands fixed on that side (null for BandFix::None).
    QTreeView* fixedView(BandFix side) const;

    // ---- footer: summaries over the master rows, under their master columns ----
    int addSummary(GridSummary summary);
    double summaryValue(int index) const;
    QString summaryText(int index) const;
    int summaryCount() const { return int(summaries_.size()); }
    // Where the footer paints a summary's text with its column wholly in view (in the footer's
    // coordinates); empty when it is under no column shown.
    QRect summaryRect(int index) const;
    QWidget* footer() const { return footer_; }
    // The text shown for a summary, from its formatted text (the formatted text when unset).
    std::function<QString(int index, double value, const QString& text)> onSummaryText;

protected:
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void updateGeometries() override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    friend class MasterDetailDelegate;
    friend class MasterDetailFooter;
    friend class MasterDetailBands;
    struct Band {
        QString caption;
        QStringList fields;
        BandFix fix = BandFix::None;
    };
    int footerHeight() const;
    int bandHeight() const;
    void updateFooter();
    BandFix fixOf(int column) const;
    // A master column's span in the grid's coordinates, wherever it is drawn; a scrolling column only as far
    // as it shows between the fixed ones, unless whole.
    QRect columnSpan(int column, bool whole = false) const;
    // The fixed views show their own columns, as wide as the grid's, and cover them.
    void layoutFixed();
    // The focused row follows the master's current record (unless it is already on one of its rows).
    void followMaster();
    // ---- widths (MasterDetailWidths.cpp) ----
    void connectWidths();
    // The texts are measured once the events that read the rows are through (the formats an open's
    // handlers set) and while the grid is shown: the masters in view and a sample of the others, each with
    // its detail rows; the others as they come into view.
    void measureLater();
    void measureNow();
    void measureRowsInView();
    // True when a column needs more room.
    bool measure(const std::vector<int>& masters);
    // The widths from the titles, texts and footers, with the view's free room shared out.
    void layOutColumns();
    bool isTextColumn(int column) const;
    // A width the header's user dragged (the main one's or a fixed view's).
    bool userResizing() const;
    std::vector<GridSummary> summaries_;
    QWidget* footer_;
    QWidget* bandRow_;
    std::vector<Band> bands_;
    QTreeView* fixedLeft_;
    QTreeView* fixedRight_;

    MasterDetailModel* model_;
    QColor selectedBackground_;
    QColor selectedText_;
    QColor oddRow_;
    QPointer<platform::data::Dataset> followed_;
    bool syncing_ = false;
    bool expandAfterReload_ = true;
    std::vector<int> textWidths_;   // each column's widest text measured, with the cell's margins
    MeasuredRows measured_;         // the masters measured (with their details) since the last reading
    QHash<int, int> givenWidths_;   // by column: given by a screen
    QHash<int, int> draggedWidths_; // by column: dragged by the user
    MeasureRequest measureAll_;
    bool sizingColumns_ = false;
};

} // namespace platform::ui
