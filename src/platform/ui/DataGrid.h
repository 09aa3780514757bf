#pragma once
// The grid: a QTableView on a DatasetModel that follows the dataset's current record, with
//  - the original's selected-row colours (white on RGB(10, 36, 106)) and per-cell colours from a callback;
//  - rows of one line, as high as the font needs, a longer text cut with an ellipsis;
//  - footer summaries (sum, count, min, max, average) formatted with the original's masks;
//  - a title-click hook with a sort-order state per column;
//  - columns shown, hidden, resized, re-captioned and moved by field name;
//  - multi-select with Ctrl (and Shift), the selected rows in selection order and in grid order;
//  - bands: a caption row over runs of columns, shown and hidden with their columns;
//  - read-only switching; a plain-grid style (the class library's data grid) for the Enter rules;
//  - button columns, whose editor has a search button;
//  - number columns whose typed value a column's hook may refuse with an error text;
//  - a fixed band: its columns stay on the left while the others scroll under it;
//  - per-column minimum widths;
//  - columns whose width no screen gives as wide as their title and the widest text of the rows shown (a
//    long free text up to a cap), measured again whenever the rows are read again and widened as rows are
//    added, changed or scrolled into view, and as wide as its footer; the room left over shared by the text
//    columns; a width a screen or a band gives kept, but never narrower than its title and footer; a width the
//    user drags kept as it is;
//  - Enter moving to the next editable cell, for grids typed into cell after cell.
#include "platform/ui/CellStyle.h"
#include "platform/ui/DatasetModel.h"
#include "platform/ui/GridBandHeader.h"
#include "platform/ui/GridFooter.h"
#include "platform/ui/GridMeasuring.h"
#include <QColor>
#include <QHash>
#include <QTableView>
#include <functional>
#include <vector>

namespace platform::ui {

class DataGrid : public QTableView {
    Q_OBJECT
public:
    enum GridStyle { TableView, PlainGrid };
    enum class SortOrder { None, Ascending, Descending };

    explicit DataGrid(QWidget* parent = nullptr);

    void setDataset(platform::data::Dataset* dataset);
    platform::data::Dataset* dataset() const { return model_->dataset(); }
    DatasetModel* datasetModel() const { return model_; }

    GridStyle gridStyle() const { return style_; }
    void setGridStyle(GridStyle style) { style_ = style; }
    // Enter in the last visible column of a plain grid: runs this (guarded) instead of wrapping to the first
    // column. Empty: Enter wraps.
    std::function<void()> onEnterFromLastColumn;
    // Enter accepts the open cell's value and moves to the next editable cell of the row, after the row's
    // last one to the next row's first, and opens its editor; a refused value keeps the cell. The form's
    // Enter rule leaves such a grid alone.
    void setEnterMovesToNextCell(bool on) { enterToNextCell_ = on; }
    bool enterMovesToNextCell() const { return enterToNextCell_; }

    // ---- columns (by field name) ----
    int addColumn(GridColumn column);
    int columnOf(const QString& fieldName) const { return model_->columnOf(fieldName); }
    void setColumnVisible(const QString& fieldName, bool visible);
    bool isColumnVisible(const QString& fieldName) const;
    void setColumnCaption(const QString& fieldName, const QString& caption);
    // The column keeps this width, widened only as far as its title needs (by field name or by position;
    // the view's own setColumnWidth is hidden so that no width given escapes the grid).
    void setColumnWidthOf(const QString& fieldName, int width);
    void setColumnWidth(int column, int width);
    // No resizing, by the user or by code (band widths too), makes the column narrower than this.
    void setColumnMinWidthOf(const QString& fieldName, int width);
    void setColumnReadOnly(const QString& fieldName, bool readOnly);
    // Moves the column to the visual position right after another one.
    void moveColumnAfter(const QString& fieldName, const QString& afterFieldName);
    // The columns fill the width of the grid between them, each by what it shows, instead of keeping their
    // own widths (the user does not resize them).
    void setColumnsFitWidth(bool fit);
    // Whether the column's width was given (by the screen, a band or the user) rather than taken from what
    // it shows.
    bool isColumnWidthGiven(const QString& fieldName) const;

    void setReadOnly(bool readOnly);
    bool isReadOnly() const { return model_->isReadOnly(); }

    // ---- colours ----
    std::function<void(const CellInfo& cell, CellStyle& style)> onCustomDraw;
    void setSelectedColors(const QColor& background, const QColor& text);
    QColor selectedBackground() const { return selectedBackground_; }
    QColor selectedText() const { return selectedText_; }

    // ---- title clicks ----
    SortOrder sortOrder(int column) const;
    void setSortOrder(int column, SortOrder order); // one sorted column at a time

    // ---- selection ----
    void setMultiSelect(bool on);
    QList<platform::data::Bookmark> selectedBookmarks() const; // in the order the rows were selected
    QList<int> selectedRows() const;                           // in grid order
    void deselectRow(int row);

    // ---- bands ----
    int addBand(const QString& caption, const QStringList& fieldNames);
    void setBandVisible(int band, bool visible);
    bool isBandVisible(int band) const { return bands_.at(size_t(band)).visible; }
    int bandCount() const { return int(bands_.size()); }
    // The band's span in viewport coordinates (its visible columns); empty when none is visible.
    QRect bandRect(int band) const;
    // The band's width: the width it was given, else the sum of its visible columns. Setting it shares the
    // width over its visible columns by their widths; a column keeps its minimum width and stays as wide as
    // what it shows (title, values, footer), so the columns may together be wider than a narrow band (the
    // band's caption spans them). Resizing a column of the band afterwards makes the band follow its columns
    // again.
    int bandWidth(int band) const;
    void setBandWidth(int band, int width);
    // A fixed band (the first) stays in place when the grid scrolls sideways; -1: none.
    void setFixedBand(int band);
    int fixedBand() const { return fixedBand_; }

    // ---- footer ----
    int addSummary(GridSummary summary);
    void clearSummaries();
    double summaryValue(int index) const;
    QString summaryText(int index) const;
    bool footerVisible() const;
    int summaryCount() const { return footer_->count(); }
    // Where the footer paints a summary's text (in the footer's coordinates); empty when it is under no
    // column shown.
    QRect summaryRect(int index) const;
    QWidget* footer() const { return footer_; }

    // Also brings a cell out from under the fixed band.
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;

    // ---- cells in view order ----
    int rowCountInView() const { return model_->rowCount(); }
    QString cellText(int row, const QString& fieldName) const;
    QVariant cellValue(int row, const QString& fieldName) const;

Q_SIGNALS:
    void titleClicked(int column, const QString& fieldName);
    // The search button of a button column's editor, in the current row.
    void buttonClicked(int column, const QString& fieldName);

protected:
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) override;
    void updateGeometries() override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;

private:
    friend class GridDelegate;
    friend class GridBandHeader;
    friend class GridFooter;
    struct Band {
        QString caption;
        QStringList fields;
        bool visible = true;
        int width = -1; // given by setBandWidth; -1: its columns' sum
    };
    void followDataset();
    void showSortOrder();
    int columnsWidth(int band) const;
    void columnResized(int column, int oldWidth, int newWidth);
    // ---- widths (DataGridWidths.cpp) ----
    // A width given to a column: by a screen (kept, but never narrower than its title and footer), by a band
    // (its share, never narrower than what the column shows), or by the user (kept as it is).
    struct GivenWidth {
        enum By { Screen, Band, User };
        int width = 0;
        By by = Screen;
    };
    void connectWidths();
    // The texts are measured once the events that read the rows are through (a close and an open, the
    // formats an open's handlers set) and while the grid is shown.
    void measureLater();
    void measureNow();
    // Rows added, changed or come into view: their texts can only widen the columns.
    void measureRows(int first, int last);
    void measureRowsInView();
    bool measure(const std::vector<int>& rows);
    std::pair<int, int> rowsInView() const;
    // The widths from the titles and the texts measured, with the view's free room shared out.
    void layOutColumns();
    const GivenWidth* givenWidth(int column) const;
    bool isTextColumn(int column) const;
    // Enter: the open editor's value accepted (editor null: none open), then on to the next editable cell.
    void enterToNextCell(QWidget* editor);
    QModelIndex nextCell(const QModelIndex& from) const;
    void updateFooter();
    // A summary's column in the footer's coordinates; empty when it is under no column shown.
    QRect summarySpan(int index) const;
    void paintGridLines(const QRegion& region);
    void syncFixedBand();
    int footerHeight() const;
    int bandHeight() const;
    std::vector<int> geometryInputs() const;

    DatasetModel* model_;
    GridFooter* footer_;
    GridBandHeader* bandHeader_;
    std::vector<Band> bands_;
    GridStyle style_ = TableView;
    QColor selectedBackground_;
    QColor selectedText_;
    QList<platform::data::Bookmark> selectionOrder_;
    int sortColumn_ = -1;
    SortOrder sortOrder_ = SortOrder::None;
    bool syncing_ = false;
    int fixedBand_ = -1;
    bool enterToNextCell_ = false;
    bool sizingBand_ = false;
    bool refused_ = false; // the last cell value accepted was refused
    QTableView* fixedView_ = nullptr;
    std::vector<int> laidOut_; // what the last geometry update was made from
    bool reread_ = false;      // the shown rows were reset since
    QHash<QString, GivenWidth> givenWidths_; // by field name, upper case
    std::vector<int> textWidths_;             // each column's widest text measured, with the cell's margins
    MeasuredRows measuredRows_;               // the rows measured since the rows were last read
    MeasureRequest measureAll_;               // the rows were read again: every column is measured anew
    bool fitWidth_ = false;
    bool sizingColumns_ = false;
};

} // namespace platform::ui
