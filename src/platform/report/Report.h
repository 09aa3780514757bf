#pragma once
// A banded report: page set-up, bands, groups and the rows they print; `prepare` lays out the pages.
#include "platform/report/Band.h"
#include "platform/report/LaidOutPage.h"

#include <QDateTime>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

namespace platform::report {

class ColumnFit;
class RowSource;

// Millimetres for the report pack's layouts; pixels at 96 per inch for the form-style layouts
// (whose page is then 794 by 1123 with margins rounded to whole pixels).
enum class Unit { Millimetres, Pixels96 };

double unitsPerInch(Unit unit);

class Report {
public:
    explicit Report(QString name = {});
    ~Report();
    Report(const Report&) = delete;
    Report& operator=(const Report&) = delete;

    const QString& name() const { return name_; }
    QString title; // the job's name for printers and PDF metadata

    // Page set-up. Margins are in design units; setMarginsMm converts (and rounds for pixels).
    void setUnit(Unit unit);
    Unit unit() const { return unit_; }
    void setPaper(QPageSize::PageSizeId paper);
    QPageSize::PageSizeId paper() const { return paper_; }
    void setOrientation(QPageLayout::Orientation o);
    QPageLayout::Orientation orientation() const { return orientation_; }
    void setMargins(const QMarginsF& m) { margins_ = m; }
    void setMarginsMm(const QMarginsF& mm);
    const QMarginsF& margins() const { return margins_; }
    QSizeF pageSize() const { return pageSize_; } // design units, oriented
    double bandWidth() const;                     // page width less the side margins

    // The rows of the detail band and of groups; may be null (the detail band then prints once).
    RowSource* source = nullptr;

    bool printFirstPageHeader = true;
    bool printLastPageFooter = true;
    bool twoPass = false; // lay out twice so events of the second pass know the page count

    // Fixed print date-time (tests); when invalid the clock is read at prepare.
    QDateTime fixedPrintDateTime;
    QDateTime printDateTime() const;

    std::function<void(Report&)> beforePrint; // once per prepare, before the first pass
    std::function<void(Report&)> startPass;   // before each pass (reset counters kept by events)

    Band& addBand(BandType type, const QString& name, double height);
    Group& addGroup(const QString& name, const QString& field, Band* header, Band* footer);
    const std::vector<std::unique_ptr<Band>>& bands() const { return bands_; }
    std::deque<Group>& groups() { return groups_; }
    Band* band(const QString& name) const;
    Band* firstBand(BandType type) const;
    Group* group(const QString& name);

    // Any printable by its name, in whichever band.
    ReportItem* item(const QString& name) const;
    template <class T>
    T* itemAs(const QString& name) const
    {
        return dynamic_cast<T*>(item(name));
    }
    Band* bandOf(const ReportItem& item) const;

    // A row of columns that `prepare` sizes to the texts of the rows before it lays out the pages.
    ColumnFit& addColumnFit();

    // Layout. Errors of rows or events propagate and leave no pages.
    void prepare();
    const std::vector<LaidOutPage>& pages() const { return pages_; }
    int pageCount() const;                          // prepared pages; during a second pass, the first pass's count
    int pageNumber() const { return currentPage_; } // while laying out
    void clearPages();

    // The laid-out text of a named printable (first occurrence on the page; page 0 = any page).
    QString textOf(const QString& name, int page = 0) const;
    std::vector<const PlacedItem*> placed(const QString& name) const;
    // Where a band came out (first print), or null when it did not print.
    const PlacedBand* placedBand(const QString& name) const;

private:
    friend class Layouter;
    QString name_;
    Unit unit_ = Unit::Millimetres;
    QPageSize::PageSizeId paper_ = QPageSize::A4;
    QPageLayout::Orientation orientation_ = QPageLayout::Portrait;
    QMarginsF margins_{10, 10, 10, 10};
    QSizeF pageSize_; // of the set-up above, made when it changes: a paper's size is costly to look up
    void updatePageSize();
    std::vector<std::unique_ptr<Band>> bands_;
    std::deque<Group> groups_;
    std::vector<std::unique_ptr<ColumnFit>> columnFits_;
    std::vector<LaidOutPage> pages_;
    // The clock read at prepare, put in local time only when a printable shows it.
    qint64 printMoment_ = 0;
    mutable QDateTime printDateTime_;
    int knownPageCount_ = 0;
    int currentPage_ = 0;
    size_t itemsPerPage_ = 0; // the most a page held, so that the next layout reserves its pages once
    // Cleared pages, the first on top, whose printables the next layout assigns in place: a report laid
    // out again and again (a form written for one document after another) mostly finds them as they are.
    std::vector<LaidOutPage> sparePages_;
    void keepSpares(std::vector<LaidOutPage>& pages);
};

} // namespace platform::report
