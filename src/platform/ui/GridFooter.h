#pragma once
// A grid's footer: summaries of its rows (sum, count, min, max, average) formatted with the original's masks,
// each right-aligned under its column. The footer keeps its figures until the rows change: painting reads
// them, it does not sum the rows again.
#include <QString>
#include <QWidget>
#include <utility>
#include <vector>

namespace platform::data {
class Dataset;
}

namespace platform::ui {

class DataGrid;

enum class SummaryKind { Sum, Count, Min, Max, Average };

struct GridSummary {
    QString fieldName; // the summed field ("" for a count of rows)
    SummaryKind kind = SummaryKind::Sum;
    QString format; // a FormatFloat mask, e.g. "###,##0.00" or "Total:,0"
    QString column; // the column shown under; "" shows it nowhere (read it with summaryValue)
};

// The summary over the rows of a dataset (0 when it is closed).
double summaryOf(platform::data::Dataset* dataset, const GridSummary& summary);

// The summary over some rows of a dataset, given by their row numbers.
double summaryOf(platform::data::Dataset* dataset, const GridSummary& summary, const std::vector<int>& rows);

// Paints a grid's footer: a rule on top and each text right-aligned in its column's span (x and width in the
// footer's coordinates); empty spans are skipped.
void paintFooter(QWidget& footer, const std::vector<std::pair<QRect, QString>>& cells);
// Where a footer of that height paints the text of a column's span: inside its margins.
QRect footerTextRect(const QRect& span, int height);

class GridFooter : public QWidget {
public:
    explicit GridFooter(DataGrid* grid);

    int addSummary(GridSummary summary);
    void clearSummaries();
    bool isEmpty() const { return summaries_.empty(); }
    int count() const { return int(summaries_.size()); }
    const GridSummary& summary(int index) const { return summaries_.at(size_t(index)); }
    double value(int index) const;
    QString text(int index) const;
    // The grid's rows changed: the figures are worked out again when next read.
    void rowsChanged();

protected:
    void paintEvent(QPaintEvent*) override;

private:
    void recompute() const;

    DataGrid* grid_;
    std::vector<GridSummary> summaries_;
    mutable std::vector<std::pair<double, QString>> figures_; // value and text, one per summary
    mutable bool stale_ = true;
};

} // namespace platform::ui
