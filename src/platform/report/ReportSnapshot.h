#pragma once
// The settings of a report's bands and printables, kept so that a report built once can be set back
// to them and filled again instead of being built anew for each document.
#include <QString>

#include <memory>
#include <vector>

namespace platform::report {

class Report;
class ReportItem;

class ReportSnapshot {
public:
    explicit ReportSnapshot(const Report& report);
    ~ReportSnapshot();
    ReportSnapshot(const ReportSnapshot&) = delete;
    ReportSnapshot& operator=(const ReportSnapshot&) = delete;

    // Sets the report back as it was taken, pages cleared. The report must still have the bands and
    // printables it had then (std::logic_error otherwise).
    void restore(Report& report) const;

private:
    struct BandState {
        double height;
        bool enabled;
        bool newPageBefore;
        std::vector<std::unique_ptr<ReportItem>> items;
    };
    QString title_;
    std::vector<BandState> bands_;
};

} // namespace platform::report
