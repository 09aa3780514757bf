#include "platform/report/ReportSnapshot.h"

#include "platform/report/Report.h"

#include <stdexcept>

namespace platform::report {

namespace {

template <class T>
std::unique_ptr<ReportItem> copyOf(const ReportItem& item)
{
    return std::make_unique<T>(static_cast<const T&>(item));
}

template <class T>
void assign(ReportItem& to, const ReportItem& from)
{
    static_cast<T&>(to) = static_cast<const T&>(from);
}

std::unique_ptr<ReportItem> copyOfItem(const ReportItem& item)
{
    switch (item.kind()) {
    case ItemKind::Label: return copyOf<Label>(item);
    case ItemKind::DataField: return copyOf<DataField>(item);
    case ItemKind::Memo: return copyOf<Memo>(item);
    case ItemKind::Line: return copyOf<LineItem>(item);
    case ItemKind::Shape: return copyOf<Shape>(item);
    case ItemKind::Image: return copyOf<ImageItem>(item);
    case ItemKind::SystemVariable: return copyOf<SystemVariable>(item);
    }
    throw std::logic_error("report snapshot: unknown printable");
}

void assignItem(ReportItem& to, const ReportItem& from)
{
    if (to.kind() != from.kind() || to.name() != from.name())
        throw std::logic_error("report snapshot: the report's printables changed");
    switch (from.kind()) {
    case ItemKind::Label: return assign<Label>(to, from);
    case ItemKind::DataField: return assign<DataField>(to, from);
    case ItemKind::Memo: return assign<Memo>(to, from);
    case ItemKind::Line: return assign<LineItem>(to, from);
    case ItemKind::Shape: return assign<Shape>(to, from);
    case ItemKind::Image: return assign<ImageItem>(to, from);
    case ItemKind::SystemVariable: return assign<SystemVariable>(to, from);
    }
}

} // namespace

ReportSnapshot::ReportSnapshot(const Report& report) : title_(report.title)
{
    bands_.reserve(report.bands().size());
    for (const auto& band : report.bands()) {
        BandState state{band->height, band->enabled, band->newPageBefore, {}};
        state.items.reserve(band->items().size());
        for (const auto& item : band->items())
            state.items.push_back(copyOfItem(*item));
        bands_.push_back(std::move(state));
    }
}

ReportSnapshot::~ReportSnapshot() = default;

void ReportSnapshot::restore(Report& report) const
{
    const auto& bands = report.bands();
    if (bands.size() != bands_.size())
        throw std::logic_error("report snapshot: the report's bands changed");
    for (size_t b = 0; b < bands.size(); ++b) {
        Band& band = *bands[b];
        const BandState& state = bands_[b];
        if (band.items().size() != state.items.size())
            throw std::logic_error("report snapshot: the report's printables changed");
        band.height = state.height;
        band.enabled = state.enabled;
        band.newPageBefore = state.newPageBefore;
        for (size_t i = 0; i < state.items.size(); ++i)
            assignItem(*band.items()[i], *state.items[i]);
    }
    report.title = title_;
    report.clearPages();
}

} // namespace platform::report
