#pragma once
// A page viewer for prepared pages (report pages or text pages as pictures): one page at a time,
// page navigation, zoom to the page width, the whole page or a percentage, and scrolling in steps.
#include <QAbstractScrollArea>
#include <QPicture>
#include <QStringList>
#include <vector>

namespace platform::report {

class PagePreview : public QAbstractScrollArea {
    Q_OBJECT
public:
    enum class ZoomMode { PageWidth, WholePage, Percent };

    explicit PagePreview(QWidget* parent = nullptr);

    // Pictures whose bounding rect is the page in pixels at 96 per inch (see pagePicture).
    void setPages(std::vector<QPicture> pages);
    int pageCount() const { return int(pages_.size()); }
    int currentPage() const { return current_; } // from 1; 0 without pages

    void firstPage();
    void priorPage();
    void nextPage();
    void lastPage();
    bool gotoPage(int page); // false (and no move) for a page the report does not have

    // The percentages a viewer's zoom list offers, as its entries read ("10%" ... "150%").
    static QStringList zoomPercentEntries();

    void setZoomMode(ZoomMode mode);
    void setZoomPercent(int percent); // also switches to ZoomMode::Percent
    ZoomMode zoomMode() const { return mode_; }
    int zoomPercent() const { return percent_; }
    double scale() const; // screen pixels per page pixel

    // Page Up / Page Down: ten steps; already at the top (bottom) the prior (next) page, from its
    // bottom (top). Home / End: top or bottom of the page. Steps are the scroll bars' own.
    void scrollPageUp();
    void scrollPageDown();
    void scrollToTop();
    void scrollToBottom();
    void scrollSteps(int horizontal, int vertical);
    int verticalPosition() const;

    QString statusText() const;

Q_SIGNALS:
    void pageChanged(int page);
    void statusChanged(const QString& text);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QSizeF pageSize() const;
    void updateScrollBars();
    void showPage(int page, bool fromBottom);

    std::vector<QPicture> pages_;
    int current_ = 0;
    ZoomMode mode_ = ZoomMode::PageWidth;
    int percent_ = 100;
};

} // namespace platform::report
