/*
 * Holds the set-up of a banded report and turns it into laid-out pages. Callers set the page and
 * add bands, groups and column fits, then call prepare, which runs the hooks, fits the columns and
 * has Layouter lay out the report in one or two passes. The result lands in pages_, which textOf,
 * placed and placedBand search. Cleared pages go to sparePages_ for the next layout.
 */
#include "platform/report/Report.h"

#include "platform/report/ColumnFit.h"
#include "platform/report/Layouter.h"

#include <algorithm>
#include <cmath>

namespace platform::report {

double unitsPerInch(Unit unit) { return unit == Unit::Millimetres ? 25.4 : 96.0; }

Report::Report(QString name) : name_(std::move(name)) { updatePageSize(); }
Report::~Report() = default;

// The unit in force at the call decides the conversion, and setUnit leaves margins_ as it is, so
// choose the unit first. In pixels, 10 mm gives 10 * 96 / 25.4 = 37.8, stored as 38.
void Report::setMarginsMm(const QMarginsF& mm)
{
    if (unit_ == Unit::Millimetres) {
        margins_ = mm;
        return;
    }
    const auto px = [](double v) { return std::round(v * 96.0 / 25.4); };
    margins_ = QMarginsF(px(mm.left()), px(mm.top()), px(mm.right()), px(mm.bottom()));
}

void Report::setUnit(Unit unit)
{
    unit_ = unit;
    updatePageSize();
}

void Report::setPaper(QPageSize::PageSizeId paper)
{
    paper_ = paper;
    updatePageSize();
}

void Report::setOrientation(QPageLayout::Orientation o)
{
    orientation_ = o;
    updatePageSize();
}

// Rounds before it turns the page, so landscape has exactly the portrait sides swapped: A4 in
// pixels is 793.7 by 1122.5, stored as 794 by 1123, or 1123 by 794.
void Report::updatePageSize()
{
    QSizeF s;
    if (unit_ == Unit::Millimetres)
        s = QPageSize(paper_).size(QPageSize::Millimeter);
    else {
        const QSizeF mm = QPageSize(paper_).size(QPageSize::Millimeter);
        s = QSizeF(std::round(mm.width() * 96.0 / 25.4), std::round(mm.height() * 96.0 / 25.4));
    }
    pageSize_ = orientation_ == QPageLayout::Landscape ? s.transposed() : s;
}

double Report::bandWidth() const { return pageSize().width() - margins_.left() - margins_.right(); }

Band& Report::addBand(BandType type, const QString& name, double height)
{
    // Each band has its own allocation, so references handed out earlier stay valid when the
    // vector grows.
    bands_.push_back(std::make_unique<Band>(type, name, height));
    return *bands_.back();
}

Group& Report::addGroup(const QString& name, const QString& field, Band* header, Band* footer)
{
    Group& g = groups_.emplace_back();
    g.name = name;
    g.field = field;
    g.header = header;
    g.footer = footer;
    return g;
}

Band* Report::band(const QString& name) const
{
    for (const auto& b : bands_)
        if (b->name().compare(name, Qt::CaseInsensitive) == 0)
            return b.get();
    return nullptr;
}

Band* Report::firstBand(BandType type) const
{
    for (const auto& b : bands_)
        if (b->type() == type)
            return b.get();
    return nullptr;
}

Group* Report::group(const QString& name)
{
    for (Group& g : groups_)
        if (g.name.compare(name, Qt::CaseInsensitive) == 0)
            return &g;
    return nullptr;
}

ReportItem* Report::item(const QString& name) const
{
    for (const auto& b : bands_)
        if (ReportItem* i = b->item(name))
            return i;
    return nullptr;
}

ColumnFit& Report::addColumnFit()
{
    columnFits_.push_back(std::make_unique<ColumnFit>(*this));
    return *columnFits_.back();
}

Band* Report::bandOf(const ReportItem& item) const
{
    for (const auto& b : bands_)
        for (const auto& i : b->items())
            if (i.get() == &item)
                return b.get();
    return nullptr;
}

// Pushes backwards so that the first page ends on top. With 3 spares held and 6 pages given, n is
// 4 - 3 = 1 and only pages[0] is kept; the inner min stops the unsigned subtraction from wrapping.
void Report::keepSpares(std::vector<LaidOutPage>& pages)
{
    constexpr size_t kSpares = 4;
    const size_t n = std::min(pages.size(), kSpares - std::min(kSpares, sparePages_.size()));
    for (size_t i = n; i-- > 0;)
        sparePages_.push_back(std::move(pages[i]));
    pages.clear();
}

void Report::clearPages() { keepSpares(pages_); }

QDateTime Report::printDateTime() const
{
    if (!printDateTime_.isValid() && printMoment_ != 0)
        printDateTime_ = QDateTime::fromMSecsSinceEpoch(printMoment_);
    return printDateTime_;
}

int Report::pageCount() const { return pages_.empty() ? knownPageCount_ : int(pages_.size()); }

void Report::prepare()
{
    printDateTime_ = fixedPrintDateTime;
    printMoment_ = fixedPrintDateTime.isValid() ? 0 : QDateTime::currentMSecsSinceEpoch();
    if (beforePrint)
        beforePrint(*this);
    // The hook above runs first, so the column fits and the passes work with what it changed. From
    // here pages_ stays empty until the last line, so pageCount answers from knownPageCount_ while
    // laying out.
    clearPages();
    for (const auto& fit : columnFits_)
        fit->fit();
    knownPageCount_ = 0;
    if (startPass)
        startPass(*this);
    std::vector<LaidOutPage> pages = Layouter(*this).run();
    if (twoPass) {
        // Of the first pass only the count matters: its pages become spares, and startPass runs
        // again so that counters start afresh.
        knownPageCount_ = int(pages.size());
        keepSpares(pages);
        if (startPass)
            startPass(*this);
        pages = Layouter(*this).run();
    }
    knownPageCount_ = int(pages.size());
    currentPage_ = 0;
    pages_ = std::move(pages);
}

QString Report::textOf(const QString& name, int page) const
{
    for (const LaidOutPage& p : pages_) {
        if (page != 0 && p.number != page)
            continue;
        if (const PlacedItem* i = p.find(name))
            return i->text;
    }
    return {};
}

// The pointers go into pages_, so they must not be used after the next prepare or clearPages.
std::vector<const PlacedItem*> Report::placed(const QString& name) const
{
    std::vector<const PlacedItem*> out;
    for (const LaidOutPage& p : pages_)
        for (const PlacedItem* i : p.findAll(name))
            out.push_back(i);
    return out;
}

const PlacedBand* Report::placedBand(const QString& name) const
{
    for (const LaidOutPage& p : pages_)
        for (const PlacedBand& b : p.bands)
            if (b.name.compare(name, Qt::CaseInsensitive) == 0)
                return &b;
    return nullptr;
}

} // namespace platform::report
