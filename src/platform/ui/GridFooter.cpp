/*
 * Works out column summaries and paints them as a grid's footer. Adding or clearing a summary, or
 * a change of rows, only marks the figures stale and requests a repaint; the next read or paint
 * computes them all in one pass. The figures stand in the same order as the summaries, so one
 * index serves both. The summary and painting functions also work without a footer widget.
 */
#include "platform/ui/GridFooter.h"
#include "platform/data/Dataset.h"
#include "platform/data/FormatFloat.h"
#include "platform/ui/DataGrid.h"
#include <QPainter>
#include <algorithm>

namespace platform::ui {

using platform::data::Field;

namespace {

// The summary over rows rowAt(0) .. rowAt(rows - 1) of an open dataset.
template <class RowAt>
double summaryOver(platform::data::Dataset* ds, const GridSummary& s, int rows, RowAt rowAt)
{
    Field* f = s.fieldName.isEmpty() ? nullptr : ds->findField(s.fieldName);
    // Without a field, or with a name the dataset does not know, a count takes in every row; with
    // a known field it leaves out nulls.
    if (s.kind == SummaryKind::Count && !f)
        return rows;
    double total = 0, best = 0;
    int counted = 0;
    // An unknown field skips the loop, so the other kinds give 0.
    for (int i = 0; i < rows && f; ++i) {
        const QVariant v = ds->valueAt(rowAt(i), f->index());
        if (v.isNull())
            continue;
        const double x = v.toDouble();
        // The first value that is not null seeds the result, so the maximum of -5 and -2 is -2,
        // not the initial 0.
        best = counted == 0 ? x : s.kind == SummaryKind::Min ? std::min(best, x) : std::max(best, x);
        total += x;
        ++counted;
    }
    switch (s.kind) {
    case SummaryKind::Sum: return total;
    case SummaryKind::Count: return counted;
    case SummaryKind::Min:
    case SummaryKind::Max: return best;
    // Nulls do not weigh on the average: 10, null and 20 give 15. With no values the result is 0,
    // without a division.
    case SummaryKind::Average: return counted ? total / counted : 0;
    }
    return 0;
}

} // namespace

double summaryOf(platform::data::Dataset* ds, const GridSummary& s)
{
    if (!ds || !ds->isActive())
        return 0;
    return summaryOver(ds, s, ds->viewRowCount(), [](int i) { return i; });
}

double summaryOf(platform::data::Dataset* ds, const GridSummary& s, const std::vector<int>& rows)
{
    if (!ds || !ds->isActive())
        return 0;
    return summaryOver(ds, s, int(rows.size()), [&rows](int i) { return rows[size_t(i)]; });
}

void paintFooter(QWidget& footer, const std::vector<std::pair<QRect, QString>>& cells)
{
    QPainter p(&footer);
    p.fillRect(footer.rect(), footer.palette().color(QPalette::Button));
    p.setPen(footer.palette().color(QPalette::Mid));
    p.drawLine(0, 0, footer.width(), 0);
    p.setPen(footer.palette().color(QPalette::ButtonText));
    for (const auto& [span, text] : cells) {
        if (span.isEmpty())
            continue;
        p.drawText(footerTextRect(span, footer.height()), Qt::AlignRight | Qt::AlignVCenter, text);
    }
}

// Leaves three pixels free on either side: a span at 100, 80 wide, has its text between 103 and
// 177.
QRect footerTextRect(const QRect& span, int height) { return QRect(span.left() + 3, 0, span.width() - 6, height); }

GridFooter::GridFooter(DataGrid* grid) : QWidget(grid), grid_(grid) {}

int GridFooter::addSummary(GridSummary summary)
{
    summaries_.push_back(std::move(summary));
    rowsChanged();
    // The index returned holds until the summaries are cleared.
    return int(summaries_.size()) - 1;
}

void GridFooter::clearSummaries()
{
    summaries_.clear();
    rowsChanged();
}

double GridFooter::value(int index) const
{
    recompute();
    // An index out of range throws std::out_of_range.
    return figures_.at(size_t(index)).first;
}

QString GridFooter::text(int index) const
{
    recompute();
    return figures_.at(size_t(index)).second;
}

void GridFooter::rowsChanged()
{
    stale_ = true;
    update();
}

void GridFooter::recompute() const
{
    if (!stale_)
        return;
    figures_.clear();
    for (const GridSummary& s : summaries_) {
        const double value = summaryOf(grid_->dataset(), s);
        figures_.emplace_back(value, platform::data::formatFloat(s.format, value));
    }
    stale_ = false;
}

void GridFooter::paintEvent(QPaintEvent*)
{
    recompute();
    std::vector<std::pair<QRect, QString>> cells;
    for (size_t i = 0; i < summaries_.size(); ++i)
        cells.emplace_back(grid_->summarySpan(int(i)), figures_[i].second);
    paintFooter(*this, cells);
}

} // namespace platform::ui
