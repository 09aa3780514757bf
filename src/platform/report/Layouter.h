#pragma once
// One layout pass of a report: evaluates bands in print order and places them on pages.
#include "platform/report/LaidOutPage.h"
#include "platform/report/RowSource.h"

#include <optional>
#include <unordered_map>
#include <vector>

namespace platform::report {

class Band;
class DataField;
class Report;
struct Group;

class Layouter {
public:
    explicit Layouter(Report& report);
    std::vector<LaidOutPage> run();

private:
    static constexpr size_t kNotStaged = size_t(-1);
    struct Instance {
        const Band* band = nullptr;
        double height = 0;
        bool breakBefore = false;
        std::vector<PlacedItem> items; // band-relative
        size_t staged = kNotStaged;    // else the items are at the current page's end from there, band-relative
    };

    // onPage: the instance is put on the current page next (unless a new page comes first).
    std::optional<Instance> evaluate(Band& band, RowSource* rows, bool onPage);
    // The next printable of `out`, with `font`: on the page, one left there by the last layout when
    // there is one, to be assigned in place.
    PlacedItem& nextItem(std::vector<PlacedItem>& out, bool onPage, const QFont& font);
    PlacedItem& newItem(std::vector<PlacedItem>& out, bool onPage, const QFont& font);
    void unstage(Instance& inst); // its staged items back into it, off the page
    void enqueue(Instance&& inst);
    void place(Instance& inst);
    void put(Instance& inst, double top);
    void openPage();
    void closePage(bool last);
    void endPage(); // drops the printables of the last layout that this one left unused
    void newPage();
    void flushBuffer();

    void printBand(Band* band, RowSource* rows);
    void printChildren(const Band* master);
    void printSubDetail(Band& band);
    void printDetailPhase();
    void openGroup(size_t level);
    void closeGroups(size_t fromLevel);
    QVariant groupKey(const Group& g) const;
    void accumulate();
    void resetTotals(const Band* band);

    RowSource* rowsFor(RowSource* own, RowSource* bandRows) const;
    QString fieldText(const DataField& f, RowSource* rows) const;

    double bandWidth() const;

    Report& r_;
    double upi_;
    QSizeF pageSize_; // design units; the page set-up does not change while laying out
    std::vector<LaidOutPage> pages_;
    size_t used_ = 0; // printables of the current page in use; those after them are left from before
    std::vector<const ReportItem*> visible_; // of the band being evaluated
    double y_ = 0;
    double bodyTop_ = 0;
    double limit_ = 0;
    bool pendingBreak_ = false;

    bool buffering_ = false;
    size_t bufferOwner_ = 0;
    std::vector<Instance> buffer_;

    std::unordered_map<const Band*, int> rowCounters_;
    std::unordered_map<const DataField*, double> totals_;
    std::vector<const DataField*> aggregateFields_;

    // The last printed row, for footers and the summary (the cursor has moved past it).
    RowSnapshot snapshot_;
    QStringList snapshotFields_;
};

} // namespace platform::report
