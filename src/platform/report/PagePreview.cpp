/*
 * Shows one recorded page at a time inside a scroll area. Page changes end in showPage(), which
 * stores the page number, recomputes the scroll ranges and then emits the signals. Zoom changes
 * and resizes only recompute the ranges and repaint. The scale is not stored: scale() derives it
 * on demand from the mode, the page and the widget size, so scroll ranges and painting agree.
 */
#include "platform/report/PagePreview.h"

#include <QPainter>
#include <QScrollBar>
#include <QStyle>

namespace platform::report {

namespace {
constexpr int kMargin = 10; // grey surround around the page
}

QStringList PagePreview::zoomPercentEntries()
{
    return {QStringLiteral("10%"), QStringLiteral("25%"),  QStringLiteral("50%"),
            QStringLiteral("75%"), QStringLiteral("100%"), QStringLiteral("150%")};
}

PagePreview::PagePreview(QWidget* parent) : QAbstractScrollArea(parent)
{
    viewport()->setBackgroundRole(QPalette::Dark);
    viewport()->setAutoFillBackground(true);
    verticalScrollBar()->setSingleStep(20);
    horizontalScrollBar()->setSingleStep(20);
}

void PagePreview::setPages(std::vector<QPicture> pages)
{
    pages_ = std::move(pages);
    current_ = 0;
    // An empty set shows page 0, so listeners still get pageChanged(0) and an empty status text.
    showPage(pages_.empty() ? 0 : 1, false);
}

QSizeF PagePreview::pageSize() const
{
    // current_ counts from 1 and 0 means no page, so this guard must come before the index below.
    if (current_ < 1)
        return {};
    return pages_[size_t(current_ - 1)].boundingRect().size();
}

double PagePreview::scale() const
{
    const QSizeF page = pageSize();
    if (page.isEmpty())
        return 1.0;
    const double screen = logicalDpiX() / 96.0;
    // maximumViewportSize() is the viewport as if no scroll bars were shown, so a bar appearing or
    // hiding does not alter the scale and set off another round of resizing.
    const QSize area = maximumViewportSize() - QSize(2 * kMargin, 2 * kMargin);
    switch (mode_) {
    case ZoomMode::PageWidth:
        // Room for a vertical bar is kept free, so its appearance does not cause sideways
        // scrolling. The 0.05 floor keeps the scale positive in a tiny window.
        return std::max(0.05, (area.width() - style()->pixelMetric(QStyle::PM_ScrollBarExtent)) / page.width());
    case ZoomMode::WholePage:
        return std::max(0.05, std::min(area.width() / page.width(), area.height() / page.height()));
    case ZoomMode::Percent: break;
    }
    // Pages are measured at 96 per inch, so at 120 logical dpi 100% gives a scale of 1.25.
    return percent_ / 100.0 * screen;
}

void PagePreview::updateScrollBars()
{
    const QSizeF scaled = pageSize() * scale();
    const QSize content(int(scaled.width()) + 2 * kMargin, int(scaled.height()) + 2 * kMargin);
    const QSize view = viewport()->size();
    // The range is the part that does not fit: content 1200 wide in a view of 800 scrolls from 0
    // to 400, and a page that fits gets 0 to 0.
    horizontalScrollBar()->setRange(0, std::max(0, content.width() - view.width()));
    horizontalScrollBar()->setPageStep(view.width());
    verticalScrollBar()->setRange(0, std::max(0, content.height() - view.height()));
    verticalScrollBar()->setPageStep(view.height());
    viewport()->update();
}

void PagePreview::showPage(int page, bool fromBottom)
{
    current_ = page;
    // Must precede the next line, whose maximum() has to be that of the new page.
    updateScrollBars();
    verticalScrollBar()->setValue(fromBottom ? verticalScrollBar()->maximum() : 0);
    Q_EMIT pageChanged(current_);
    Q_EMIT statusChanged(statusText());
}

void PagePreview::firstPage() { gotoPage(1); }
void PagePreview::priorPage() { gotoPage(current_ - 1); }
void PagePreview::nextPage() { gotoPage(current_ + 1); }
void PagePreview::lastPage() { gotoPage(pageCount()); }

bool PagePreview::gotoPage(int page)
{
    // Also what stops firstPage(), priorPage(), nextPage() and lastPage() at the ends, and with no
    // pages at all.
    if (page < 1 || page > pageCount())
        return false;
    // Asking for the page already shown succeeds but keeps the scroll position and emits nothing.
    if (page != current_)
        showPage(page, false);
    return true;
}

void PagePreview::setZoomMode(ZoomMode mode)
{
    mode_ = mode;
    updateScrollBars();
}

void PagePreview::setZoomPercent(int percent)
{
    percent_ = std::max(1, percent);
    setZoomMode(ZoomMode::Percent);
}

void PagePreview::scrollPageUp()
{
    QScrollBar* bar = verticalScrollBar();
    // When the whole page fits, minimum and maximum are equal, so each call turns the page at
    // once.
    if (bar->value() == bar->minimum()) {
        if (current_ > 1)
            showPage(current_ - 1, true);
        return;
    }
    // Ten steps of 20 are 200 pixels; setValue() clamps at the top, so the page turns only on a
    // later call.
    bar->setValue(bar->value() - 10 * bar->singleStep());
}

void PagePreview::scrollPageDown()
{
    QScrollBar* bar = verticalScrollBar();
    if (bar->value() == bar->maximum()) {
        if (current_ < pageCount())
            showPage(current_ + 1, false);
        return;
    }
    bar->setValue(bar->value() + 10 * bar->singleStep());
}

void PagePreview::scrollToTop() { verticalScrollBar()->setValue(verticalScrollBar()->minimum()); }
void PagePreview::scrollToBottom() { verticalScrollBar()->setValue(verticalScrollBar()->maximum()); }

void PagePreview::scrollSteps(int horizontal, int vertical)
{
    horizontalScrollBar()->setValue(horizontalScrollBar()->value() + horizontal * horizontalScrollBar()->singleStep());
    verticalScrollBar()->setValue(verticalScrollBar()->value() + vertical * verticalScrollBar()->singleStep());
}

int PagePreview::verticalPosition() const { return verticalScrollBar()->value(); }

QString PagePreview::statusText() const
{
    if (current_ < 1)
        return {};
    return QStringLiteral("Página %1 de %2").arg(current_).arg(pageCount());
}

void PagePreview::paintEvent(QPaintEvent*)
{
    if (current_ < 1)
        return;
    QPainter painter(viewport());
    const double s = scale();
    const QSizeF scaled = pageSize() * s;
    // Centred when narrower than the view, otherwise scrolled.
    const double x = scaled.width() + 2 * kMargin < viewport()->width() ? (viewport()->width() - scaled.width()) / 2
                                                                        : kMargin - horizontalScrollBar()->value();
    const double y = kMargin - verticalScrollBar()->value();
    const QRectF page(x, y, scaled.width(), scaled.height());
    // The shadow goes first so that the white sheet covers all but its offset edge.
    painter.fillRect(page.translated(3, 3), palette().color(QPalette::Shadow));
    painter.fillRect(page, Qt::white);
    // Translating before scaling keeps x and y in viewport pixels, unaffected by the zoom.
    painter.translate(x, y);
    painter.scale(s, s);
    painter.drawPicture(0, 0, pages_[size_t(current_ - 1)]);
}

void PagePreview::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    // In the PageWidth and WholePage modes the scale itself follows the widget size, so the ranges
    // change too.
    updateScrollBars();
}

} // namespace platform::report
