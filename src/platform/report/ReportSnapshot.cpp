/*
 * Records a report's title and the state of its bands and printables, and later writes them back
 * into the report. The constructor keeps one BandState for each band, and restore matches bands
 * and printables to it by position, so both must be in the same number and order as at capture.
 * Values are assigned into the existing objects, so pointers to those stay valid. Page set-up,
 * groups and hooks are not recorded.
 */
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

std::unique_ptr<ReportItem> copyOfItem(const ReportItem& item)
{
    // There is no default case, so that a compiler can warn when a new ItemKind is not handled;
    // the throw below is for a value outside the list.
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

// A field added to a printable must be set back below too (sizes of 64-bit builds).
static_assert(sizeof(void*) != 8
                  || (sizeof(ReportItem) == 152 && sizeof(Label) == 184 && sizeof(DataField) == 240
                      && sizeof(Memo) == 216 && sizeof(LineItem) == 176 && sizeof(Shape) == 208
                      && sizeof(ImageItem) == 216 && sizeof(SystemVariable) == 208),
              "set back every field of the printables");

// Field by field, so that what the last fill left as it was costs no copy: most of a form's printables.
void assignBase(ReportItem& to, const ReportItem& from)
{
    // Kind and name are not assigned: they have no setters, and assignItem has already checked
    // that they agree.
    to.geometry = from.geometry;
    to.visible = from.visible;
    assignShared(to.font, from.font);
    to.color = from.color;
    to.alignment = from.alignment;
    to.transparent = from.transparent;
    to.background = from.background;
    to.frame = from.frame;
    to.frameWidth = from.frameWidth;
    to.z = from.z;
}

// The overloads of assign set only the fields their class adds; assignItem has already set the
// shared ones through assignBase.
void assign(Label& to, const Label& from)
{
    assignShared(to.caption, from.caption);
    to.wordWrap = from.wordWrap;
}

void assign(DataField& to, const DataField& from)
{
    assignShared(to.field, from.field);
    // Only the pointer goes back; the rows behind it are not touched.
    to.source = from.source;
    assignShared(to.displayFormat, from.displayFormat);
    assignShared(to.editMask, from.editMask);
    to.wordWrap = from.wordWrap;
    to.stretch = from.stretch;
    to.aggregate = from.aggregate;
}

void assign(Memo& to, const Memo& from)
{
    assignShared(to.lines, from.lines);
    assignShared(to.field, from.field);
    to.source = from.source;
    to.stretch = from.stretch;
    to.justify = from.justify;
}

void assign(LineItem& to, const LineItem& from)
{
    to.orientation = from.orientation;
    to.penWidth = from.penWidth;
    to.penStyle = from.penStyle;
}

void assign(Shape& to, const Shape& from)
{
    to.shape = from.shape;
    to.penWidth = from.penWidth;
    to.penStyle = from.penStyle;
    to.penColor = from.penColor;
    to.fill = from.fill;
}

void assign(ImageItem& to, const ImageItem& from)
{
    assignShared(to.image, from.image);
    to.stretch = from.stretch;
    to.keepAspect = from.keepAspect;
    to.sharp = from.sharp;
    assignShared(to.field, from.field);
    to.source = from.source;
}

void assign(SystemVariable& to, const SystemVariable& from)
{
    to.what = from.what;
    assignShared(to.text, from.text);
    assignShared(to.format, from.format);
}

// T picks the assign overload. The casts are unchecked, so both objects must really be of class T,
// which assignItem makes sure of by comparing their kinds.
template <class T>
void assignAs(ReportItem& to, const ReportItem& from)
{
    assign(static_cast<T&>(to), static_cast<const T&>(from));
}

// Checks kind and name before writing, so a printable that does not match is left as it was. Names
// are compared as text only when they do not share their data.
void assignItem(ReportItem& to, const ReportItem& from)
{
    // Names never change: the copy shares the printable's.
    if (to.kind() != from.kind() || (!to.name().isSharedWith(from.name()) && to.name() != from.name()))
        throw std::logic_error("report snapshot: the report's printables changed");
    // Set here once rather than for each kind, so that it is made in line: it runs for every printable.
    assignBase(to, from);
    switch (from.kind()) {
    case ItemKind::Label: return assignAs<Label>(to, from);
    case ItemKind::DataField: return assignAs<DataField>(to, from);
    case ItemKind::Memo: return assignAs<Memo>(to, from);
    case ItemKind::Line: return assignAs<LineItem>(to, from);
    case ItemKind::Shape: return assignAs<Shape>(to, from);
    case ItemKind::Image: return assignAs<ImageItem>(to, from);
    case ItemKind::SystemVariable: return assignAs<SystemVariable>(to, from);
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

// The snapshot itself is not changed, so it can be restored repeatedly. Printables are checked
// band by band: when a later band does not match, the earlier ones have already been set back by
// the time it throws.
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
    // Any pages still held were laid out from the values just replaced. With none left, the next
    // output prepares the report again.
    report.clearPages();
}

} // namespace platform::report
