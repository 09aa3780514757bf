/*
 * Turns a report's bands and rows into finished pages of placed printables. The run walks the rows
 * once, opening and closing groups as their keys change, and each band passes from evaluate, which
 * fills in its printables, through enqueue to place and put, which fix its position. Printables
 * are normally made straight on the current page, where used_ counts the ones in use and anything
 * beyond it is left over from an earlier layout. While a group is kept together its bands wait in
 * buffer_ instead, until flushBuffer knows their total height. Page numbers and the page count are
 * written in last, when all pages exist.
 */
#include "platform/report/Layouter.h"

#include "platform/data/FormatFloat.h"
#include "platform/report/Report.h"
#include "platform/report/TextMeasure.h"
#include "platform/report/ValueFormat.h"

#include <algorithm>
#include <stdexcept>

namespace platform::report {

namespace {
// Slack for comparing positions: heights are added up in floating point, where 0.1 + 0.2 comes out
// just above 0.3, and a band that exactly fills the page must not be pushed to the next one.
constexpr double kEps = 1e-6;

// These depend on the page or the number of pages, so evaluate leaves their pattern in the text
// and run fills it in at the end.
bool isPageVariable(SysVar v) { return v == SysVar::PageNumber || v == SysVar::PageCount || v == SysVar::PageNofM; }

// Used when a system variable has no format of its own. %1 is later replaced by the page number
// and %2 by the page count.
QString defaultPattern(SysVar v)
{
    switch (v) {
    case SysVar::PrintDateTime: return QStringLiteral("dd/mm/yyyy hh:nn:ss");
    case SysVar::PrintDate: return QStringLiteral("dd/mm/yyyy");
    case SysVar::PrintTime: return QStringLiteral("hh:nn:ss");
    case SysVar::PageNumber: return QStringLiteral("%1");
    case SysVar::PageCount: return QStringLiteral("%2");
    case SysVar::PageNofM: return QStringLiteral("%1 de %2");
    }
    return {};
}

// A field added to a printable's placing must be set in evaluate too (size of 64-bit builds).
static_assert(sizeof(void*) != 8 || sizeof(PlacedItem) == 272, "set every field of a placed printable");

[[noreturn]] void fail(const QString& message) { throw std::runtime_error(message.toStdString()); }
} // namespace

Layouter::Layouter(Report& report) : r_(report), upi_(unitsPerInch(report.unit())), pageSize_(report.pageSize()) {}

// What is left between the side margins: a page 210 wide with margins of 10 on both sides gives
// 190.
double Layouter::bandWidth() const { return pageSize_.width() - r_.margins().left() - r_.margins().right(); }

std::vector<LaidOutPage> Layouter::run()
{
    pages_.clear();
    // Totals and the fields the closing bands read from the last row.
    for (const auto& band : r_.bands()) {
        // Group footers and the summary print when the source already stands on the next group's
        // row or past the end, so the fields they show must be remembered from the row before.
        // Fields with a source of their own are left out, as they are read from there.
        const bool closing = band->type() == BandType::GroupFooter || band->type() == BandType::Summary;
        // By kind, not by cast: forms with hundreds of printables are laid out one after another.
        for (const auto& item : band->items()) {
            if (item->kind() == ItemKind::DataField) {
                auto* f = static_cast<const DataField*>(item.get());
                if (f->aggregate != Aggregate::None)
                    aggregateFields_.push_back(f);
                else if (closing && !f->source)
                    snapshotFields_ << f->field;
            } else if (!closing) {
                continue;
            } else if (item->kind() == ItemKind::Memo) {
                auto* m = static_cast<const Memo*>(item.get());
                if (!m->source && !m->field.isEmpty())
                    snapshotFields_ << m->field;
            } else if (item->kind() == ItemKind::Image) {
                auto* im = static_cast<const ImageItem*>(item.get());
                if (!im->source && !im->field.isEmpty())
                    snapshotFields_ << im->field;
            }
        }
    }
    // Must come before openPage, since the first page's headers may already show a total.
    for (const DataField* f : aggregateFields_)
        totals_[f] = 0;

    RowSource* src = r_.source;
    // Rewound before the first page opens, so that its title and headers read the first row.
    if (src)
        src->first();
    openPage();
    if (src) {
        auto& groups = r_.groups();
        const size_t n = groups.size();
        std::vector<QVariant> keys(n);
        bool firstRow = true;
        while (!src->eof()) {
            // The outermost group whose key differs, or n when none does. A change at level 0 also
            // reopens level 1 even if that key is the same: with keys (A, 1) followed by (B, 1),
            // both groups close and open again.
            size_t changed = n;
            for (size_t i = 0; i < n; ++i) {
                if (firstRow || groupKey(groups[i]) != keys[i]) {
                    changed = i;
                    break;
                }
            }
            // Footers print before the new row is accumulated or snapshotted, so they show the old
            // group's totals and its last row.
            if (!firstRow && changed < n)
                closeGroups(changed);
            for (size_t i = changed; i < n; ++i) {
                keys[i] = groupKey(groups[i]);
                openGroup(i);
            }
            // The order matters: the row is printed, added to the totals and remembered for the
            // closing bands before next() leaves it.
            printDetailPhase();
            accumulate();
            if (!snapshotFields_.isEmpty())
                snapshot_.take(*src, snapshotFields_);
            src->next();
            firstRow = false;
        }
        // With no rows no group was opened, so there is none to close.
        if (!firstRow)
            closeGroups(0);
    } else {
        printDetailPhase();
    }
    printBand(r_.firstBand(BandType::Summary), src ? &snapshot_ : nullptr);
    flushBuffer();
    // The last page's footer can be switched off, which is why the last page is closed here and
    // not through newPage. endPage then drops the printables left over from an earlier layout.
    closePage(true);
    endPage();

    const int count = int(pages_.size());
    for (LaidOutPage& page : pages_) {
        // Remembered in the report so that openPage can reserve enough room the next time.
        r_.itemsPerPage_ = std::max(r_.itemsPerPage_, page.items.size());
        for (PlacedItem& p : page.items) {
            if (!p.isSystemVariable || !isPageVariable(p.sysVar))
                continue;
            // On page 2 of 5, "%1 de %2" becomes "2 de 5". The prefix is added after the
            // replacing, so a %1 in the prefix itself stays as written.
            QString t = p.text;
            t.replace(QLatin1String("%1"), QString::number(page.number));
            t.replace(QLatin1String("%2"), QString::number(count));
            p.text = p.sysVarPrefix + t;
        }
    }
    r_.currentPage_ = 0;
    // The explicit move is needed because pages_ is a member: returning it plainly would copy
    // every page.
    return std::move(pages_);
}

// The group's key function wins over its field. Without one the report must have a source, which
// holds because run asks for keys only while walking the rows.
QVariant Layouter::groupKey(const Group& g) const
{
    if (g.key)
        return g.key();
    if (!r_.source->hasField(g.field))
        fail(QStringLiteral("Report group '%1': field '%2' not found").arg(g.name, g.field));
    return r_.source->value(g.field);
}

// Totals in the group's own header and footer start again here, not when the group closes, so the
// footer can still print them.
void Layouter::openGroup(size_t level)
{
    Group& g = r_.groups()[level];
    resetTotals(g.header);
    resetTotals(g.footer);
    // Only the outermost group kept together owns the buffer. One nested in it finds buffering_
    // set and is simply held along with it.
    if (g.keepTogether && !buffering_) {
        buffering_ = true;
        bufferOwner_ = level;
    }
    // The break waits for the next band that really prints, so it still takes effect when the
    // group has no header or the header is disabled.
    if (g.newPageBefore)
        pendingBreak_ = true;
    printBand(g.header, r_.source);
}

void Layouter::closeGroups(size_t fromLevel)
{
    auto& groups = r_.groups();
    // Runs from the innermost group outwards: with three groups and fromLevel 1 it closes 2, then
    // 1. Each footer is queued before the flush, so it counts in the height of the group kept
    // together.
    for (size_t i = groups.size(); i-- > fromLevel;) {
        printBand(groups[i].footer, &snapshot_);
        if (buffering_ && bufferOwner_ == i)
            flushBuffer();
    }
}

void Layouter::resetTotals(const Band* band)
{
    if (!band)
        return;
    for (const auto& item : band->items())
        if (item->kind() == ItemKind::DataField) {
            auto* f = static_cast<const DataField*>(item.get());
            if (f->aggregate != Aggregate::None)
                totals_[f] = 0;
        }
}

// Null values are skipped even when counting: for 10, null and 5 a count gives 2 and the other
// aggregates add up to 15. A field with its own source is read at that source's current row, and
// left alone when that source is at its end.
void Layouter::accumulate()
{
    for (const DataField* f : aggregateFields_) {
        RowSource* rows = f->source ? f->source : r_.source;
        if (!rows || rows->eof())
            continue;
        if (!rows->hasField(f->field))
            fail(QStringLiteral("Report item '%1': field '%2' not found").arg(f->name(), f->field));
        const QVariant v = rows->value(f->field);
        if (v.isNull())
            continue;
        totals_[f] += f->aggregate == Aggregate::Count ? 1.0 : v.toDouble();
    }
}

// Prints one row's bands in the report's band order. Sub-details with a master are not taken here,
// because printBand prints them right after that master.
void Layouter::printDetailPhase()
{
    for (const auto& band : r_.bands()) {
        if (band->type() == BandType::Detail)
            printBand(band.get(), r_.source);
        else if (band->type() == BandType::SubDetail && !band->master)
            printSubDetail(*band);
    }
}

// Together with printSubDetail and printBand this recurses, so sub-details nest to any depth; it
// ends at bands that are nobody's master.
void Layouter::printChildren(const Band* master)
{
    for (const auto& band : r_.bands())
        if (band->type() == BandType::SubDetail && band->master == master)
            printSubDetail(*band);
}

void Layouter::printSubDetail(Band& band)
{
    if (!band.enabled)
        return;
    // Must run before first(), so that the loop walks whatever rows the callback has set up for
    // the current master row.
    if (band.reopen)
        band.reopen();
    // Without rows of its own the band prints once, and its fields fall back to the report's
    // source through rowsFor.
    if (!band.source) {
        printBand(&band, nullptr);
        return;
    }
    for (band.source->first(); !band.source->eof(); band.source->next())
        printBand(&band, band.source);
}

// A band that is missing, disabled or refused by beforePrint prints nothing, and its sub-details
// are left out with it.
void Layouter::printBand(Band* band, RowSource* rows)
{
    if (!band)
        return;
    // While buffering, the page the band will land on is not known yet, so its printables stay in
    // the instance.
    std::optional<Instance> inst = evaluate(*band, rows, !buffering_);
    if (!inst)
        return;
    enqueue(std::move(*inst));
    printChildren(band);
}

// The printable's own source comes first, then the band's, then the report's. The result is null
// when none of them is set.
RowSource* Layouter::rowsFor(RowSource* own, RowSource* bandRows) const
{
    return own ? own : bandRows ? bandRows : r_.source;
}

QString Layouter::fieldText(const DataField& f, RowSource* rows) const
{
    if (!rows)
        fail(QStringLiteral("Report item '%1' has no rows for field '%2'").arg(f.name(), f.field));
    return dataFieldText(f, *rows);
}

// A reused slot gets only its font here and keeps the other values of its former printable, so
// evaluate has to set every one of them.
inline PlacedItem& Layouter::nextItem(std::vector<PlacedItem>& out, bool onPage, const QFont& font)
{
    // Mostly one left by the last layout: made in line, as it is for every printable.
    if (!onPage || used_ == out.size())
        return newItem(out, onPage, font);
    assignShared(out[used_].font, font);
    return out[used_++];
}

// Fills in a band's printables with positions relative to the band's corner; put shifts them to
// their place on the page later. Returns nothing when the band is not to print, and then neither
// the row shading moves on nor afterPrint runs.
std::optional<Layouter::Instance> Layouter::evaluate(Band& band, RowSource* rows, bool onPage)
{
    if (!band.enabled)
        return std::nullopt;
    bool print = true;
    if (band.beforePrint)
        band.beforePrint(band, print);
    if (!print)
        return std::nullopt;

    Instance inst;
    inst.band = &band;
    inst.height = band.height;
    // Made where they will most likely stay, the end of the current page, so that they are not copied
    // there afterwards (a printable's font has no move).
    std::vector<PlacedItem>& out = onPage ? pages_.back().items : inst.items;
    const size_t first = onPage ? used_ : out.size();
    if (onPage)
        inst.staged = first;

    QColor background = band.background;
    if (band.alternateBackground.isValid()) {
        // Counts the prints of each band separately: the first, third and fifth get the normal
        // background, the second and fourth the alternate one.
        int& n = rowCounters_[&band];
        if (n % 2 == 1)
            background = band.alternateBackground;
        ++n;
    }
    // Room for all printables is taken at once, because growing the vector halfway would move the
    // ones already made. At least doubling it keeps later bands from growing it again each time:
    // when 41 are needed and 40 fit, it becomes 80.
    const size_t needed = first + (background.isValid() ? 1 : 0) + band.items().size();
    if (needed > out.capacity())
        out.reserve(std::max(needed, 2 * out.capacity()));
    // The background goes in as a borderless filled rectangle ahead of the band's printables. Its
    // rect stays empty until the band's final height is known.
    if (background.isValid()) {
        PlacedItem& bg = nextItem(out, onPage, QFont());
        assignShared(bg.name, band.name());
        bg.kind = ItemKind::Shape;
        bg.text.clear();
        bg.rect = QRectF();
        bg.color = QColor();
        bg.alignment = {};
        bg.wordWrap = bg.justify = bg.clip = false;
        bg.background = QColor();
        bg.frame = {};
        bg.frameWidth = 0;
        bg.orientation = Qt::Horizontal;
        bg.penWidth = 0;
        bg.penStyle = Qt::NoPen;
        bg.penColor = QColor();
        bg.fill = background;
        bg.shape = ShapeKind::Rectangle;
        bg.image = QImage();
        bg.stretch = true;
        bg.keepAspect = bg.sharp = false;
        bg.isSystemVariable = false;
        bg.sysVar = SysVar::PageNumber;
        bg.sysVarPrefix.clear();
    }

    // A member used as scratch space, so that its memory is kept from band to band.
    std::vector<const ReportItem*>& items = visible_;
    items.clear();
    for (const auto& i : band.items())
        if (i->visible)
            items.push_back(i.get());
    // Most bands are in order already: sorting would still take a buffer of its own every time.
    const auto byZ = [](auto* a, auto* b) { return a->z < b->z; };
    // Stable, so printables with equal z keep the order they have in the band.
    if (!std::is_sorted(items.begin(), items.end(), byZ))
        std::stable_sort(items.begin(), items.end(), byZ);

    // Made in place: the room is reserved, so the printable stays where it is while it is filled in. A
    // printable left from the last layout gets every field; most are as they were.
    for (const ReportItem* item : items) {
        PlacedItem& p = nextItem(out, onPage, item->font);
        assignShared(p.name, item->name());
        // Read before kind is overwritten, as it tells whether the slot may still hold an old
        // picture.
        const bool wasImage = p.kind == ItemKind::Image;
        p.kind = item->kind();
        p.rect = item->geometry;
        p.color = item->color;
        p.alignment = item->alignment;
        p.background = item->transparent ? QColor() : item->background;
        p.frame = item->frame;
        p.frameWidth = item->frameWidth;
        p.penColor = item->color;
        p.wordWrap = p.justify = p.clip = false;
        p.orientation = Qt::Horizontal;
        p.penWidth = 0;
        p.penStyle = Qt::SolidLine;
        p.fill = QColor();
        p.shape = ShapeKind::Rectangle;
        p.stretch = true;
        p.keepAspect = p.sharp = false;
        p.isSystemVariable = false;
        p.sysVar = SysVar::PageNumber;
        // Only a picture's placing holds one.
        if (wasImage && item->kind() != ItemKind::Image && !p.image.isNull())
            p.image = QImage();
        if (item->kind() != ItemKind::SystemVariable && !p.sysVarPrefix.isNull())
            p.sysVarPrefix = QString();
        bool grows = false;

        switch (item->kind()) {
        case ItemKind::Label: {
            auto* l = static_cast<const Label*>(item);
            assignShared(p.text, l->caption);
            p.wordWrap = l->wordWrap;
            break;
        }
        case ItemKind::DataField: {
            auto* f = static_cast<const DataField*>(item);
            if (f->aggregate != Aggregate::None) {
                // Shows the total as it stands at this moment, so the same field can give a
                // different value each time its band prints.
                p.text = totalText(*f, totals_[f]);
            } else {
                p.text = fieldText(*f, rowsFor(f->source, rows));
            }
            p.wordWrap = f->wordWrap;
            grows = f->stretch;
            break;
        }
        case ItemKind::Memo: {
            auto* m = static_cast<const Memo*>(item);
            if (m->field.isEmpty()) {
                // A memo without a field prints its own lines. One with a field prints that field,
                // or nothing when the rows are at their end.
                p.text = m->lines.join(QLatin1Char('\n'));
            } else {
                RowSource* rs = rowsFor(m->source, rows);
                if (!rs->eof() && !rs->hasField(m->field))
                    fail(QStringLiteral("Report item '%1': field '%2' not found").arg(m->name(), m->field));
                p.text = rs->eof() ? QString() : rs->displayText(m->field);
            }
            p.wordWrap = true;
            p.justify = m->justify;
            // A memo that cannot grow is cut off at its box.
            p.clip = !m->stretch;
            grows = m->stretch;
            break;
        }
        case ItemKind::Line: {
            auto* l = static_cast<const LineItem*>(item);
            p.text = QString();
            p.orientation = l->orientation;
            p.penWidth = l->penWidth;
            p.penStyle = l->penStyle;
            break;
        }
        case ItemKind::Shape: {
            auto* s = static_cast<const Shape*>(item);
            p.text = QString();
            p.shape = s->shape;
            p.penWidth = s->penWidth;
            p.penStyle = s->penStyle;
            p.penColor = s->penColor;
            p.fill = s->fill;
            break;
        }
        case ItemKind::Image: {
            auto* im = static_cast<const ImageItem*>(item);
            p.text = QString();
            assignShared(p.image, im->image);
            p.stretch = im->stretch;
            p.keepAspect = im->keepAspect;
            p.sharp = im->sharp;
            if (!im->field.isEmpty()) {
                RowSource* rs = rowsFor(im->source, rows);
                if (!rs->eof()) {
                    QImage fromBlob;
                    // A picture that cannot be read leaves the design picture.
                    if (fromBlob.loadFromData(rs->value(im->field).toByteArray()))
                        p.image = fromBlob;
                }
            }
            break;
        }
        case ItemKind::SystemVariable: {
            auto* s = static_cast<const SystemVariable*>(item);
            // Dates and times are final here and already include the prefix. For page variables
            // the prefix is kept apart in sysVarPrefix until run has filled in the numbers.
            const QString pattern = s->format.isEmpty() ? defaultPattern(s->what) : s->format;
            p.isSystemVariable = true;
            p.sysVar = s->what;
            assignShared(p.sysVarPrefix, s->text);
            p.text = isPageVariable(s->what) ? pattern : s->text + data::formatDateTime(pattern, r_.printDateTime());
            break;
        }
        }

        // A text that needs more room makes its printable taller, and the band keeps the gap it
        // had below it. In a band 10 high, a field from 2 to 7 leaves a gap of 3; if the text
        // needs 9, the field ends at 11 and the band becomes 14 high. The tallest result counts,
        // and the other printables do not move.
        if (grows) {
            const double h = textHeight(p.font, p.text, p.rect.width(), p.wordWrap || p.kind == ItemKind::Memo, upi_);
            if (h > p.rect.height()) {
                const double gapBelow = std::max(0.0, band.height - item->geometry.bottom());
                p.rect.setHeight(h);
                inst.height = std::max(inst.height, p.rect.bottom() + gapBelow);
            }
        }
    }
    // Only now is the height final. The background was made first, so it sits at index first.
    if (background.isValid())
        out[first].rect = QRectF(0, 0, bandWidth(), inst.height);

    // The contents are fixed at this point but the position is not: the band may still move to the
    // next page.
    if (band.afterPrint)
        band.afterPrint(band);
    return inst;
}

// A pending break is stored in the instance, so it survives the wait in the buffer.
void Layouter::enqueue(Instance&& inst)
{
    if (pendingBreak_) {
        inst.breakBefore = true;
        pendingBreak_ = false;
    }
    if (buffering_)
        buffer_.push_back(std::move(inst));
    else
        place(inst);
}

// Breaks the page when the band asks for it or does not fit: with the limit at 280, a band 15 high
// at 270 would end at 285 and moves on. At the top of the body neither counts, so no empty page is
// left behind.
void Layouter::place(Instance& inst)
{
    // A new page starts at the body's top, where the instance always fits: one new page at most.
    if (((inst.breakBefore || inst.band->newPageBefore) && y_ > bodyTop_ + kEps)
        || (y_ + inst.height > limit_ + kEps && y_ > bodyTop_ + kEps)) {
        // The printables must leave the old page before newPage, which adds the footer to it and
        // then starts another page.
        unstage(inst);
        newPage();
    }
    put(inst, y_);
    y_ += inst.height;
}

void Layouter::flushBuffer()
{
    if (!buffering_)
        return;
    buffering_ = false;
    if (buffer_.empty())
        return;
    // The first band's own break is made before measuring, so that the group is measured from the
    // fresh page. When place meets the same request it is at the body's top and does not break
    // again.
    Instance& first = buffer_.front();
    if ((first.breakBefore || first.band->newPageBefore) && y_ > bodyTop_ + kEps)
        newPage();
    // With a body from 30 to 280 and y_ at 200, a group 100 high would end at 300 but fits in 250,
    // so it moves whole. One 300 high starts where it is, and place breaks it between bands.
    double total = 0;
    for (const Instance& i : buffer_)
        total += i.height;
    // Moved whole only when it fits on a fresh page; a longer group breaks where it must.
    if (y_ + total > limit_ + kEps && y_ > bodyTop_ + kEps && total <= limit_ - bodyTop_ + kEps)
        newPage();
    for (Instance& i : buffer_)
        place(i);
    buffer_.clear();
}

// Takes back the printables of the band made last, which are the ones from staged up to used_.
// Lowering used_ frees their slots, and the page footer can then reuse them.
void Layouter::unstage(Instance& inst)
{
    if (inst.staged == kNotStaged)
        return;
    std::vector<PlacedItem>& items = pages_.back().items;
    const auto from = items.begin() + std::ptrdiff_t(inst.staged);
    inst.items.assign(std::make_move_iterator(from), std::make_move_iterator(items.begin() + std::ptrdiff_t(used_)));
    used_ = inst.staged;
    inst.staged = kNotStaged;
}

// The instance's items move to the page: nothing reads an instance once it is put.
void Layouter::put(Instance& inst, double top)
{
    LaidOutPage& page = pages_.back();
    // The printables are already on this page, so they only need their page number and the shift
    // from the band's corner to the page's.
    if (inst.staged != kNotStaged) {
        const double left = r_.margins().left();
        page.bands.push_back(PlacedBand{inst.band->name(), page.number, QRectF(left, top, bandWidth(), inst.height)});
        for (size_t i = inst.staged; i < used_; ++i) {
            page.items[i].page = page.number;
            page.items[i].rect.translate(left, top);
        }
        inst.staged = kNotStaged;
        return;
    }
    // Printables are not cheap to copy (their font has no move), so the page grows the rare time its
    // first guess is short by doubling.
    const size_t needed = used_ + inst.items.size();
    if (needed > page.items.capacity())
        page.items.reserve(std::max(needed, 2 * page.items.capacity()));
    const double left = r_.margins().left();
    page.bands.push_back(PlacedBand{inst.band->name(), page.number, QRectF(left, top, bandWidth(), inst.height)});
    for (PlacedItem& p : inst.items) {
        p.page = page.number;
        p.rect.translate(left, top);
        // Slots left over from an earlier layout are filled before the vector grows.
        if (used_ < page.items.size())
            page.items[used_] = std::move(p);
        else
            page.items.push_back(std::move(p));
        ++used_;
    }
    inst.items.clear();
}

PlacedItem& Layouter::newItem(std::vector<PlacedItem>& out, bool onPage, const QFont& font)
{
    if (!onPage)
        return out.emplace_back(font);
    // Called for the page only when no spare slot is left, so used_ is the index of the printable
    // just added.
    out.emplace_back(font);
    return out[used_++];
}

void Layouter::openPage()
{
    endPage();
    if (r_.sparePages_.empty()) {
        pages_.emplace_back();
    } else {
        // A spare page brings its old printables along. With used_ at 0 they all count as free
        // slots, to be overwritten in turn.
        pages_.push_back(std::move(r_.sparePages_.back()));
        r_.sparePages_.pop_back();
    }
    LaidOutPage& page = pages_.back();
    page.number = int(pages_.size());
    page.size = pageSize_;
    page.unitsPerInch = upi_;
    page.bands.clear();
    page.items.reserve(r_.itemsPerPage_);
    used_ = 0;
    r_.currentPage_ = page.number;

    const QMarginsF& m = r_.margins();
    Band* footer = r_.firstBand(BandType::PageFooter);
    y_ = m.top();
    bodyTop_ = y_;
    // The body ends above the footer's design height: a page 297 high with a bottom margin of 10
    // and a footer of 15 has its limit at 272. A disabled footer takes no room.
    limit_ = pageSize_.height() - m.bottom() - (footer && footer->enabled ? footer->height : 0.0);

    // Headers bypass enqueue and place, so they cannot trigger a page break while the page is
    // still being opened, and they reach the page even while a group is being flushed.
    auto putDirect = [this](Band* band) {
        if (!band)
            return;
        if (std::optional<Instance> inst = evaluate(*band, r_.source, true)) {
            put(*inst, y_);
            y_ += inst->height;
        }
    };
    const bool first = pages_.size() == 1;
    if (!first || r_.printFirstPageHeader)
        putDirect(r_.firstBand(BandType::PageHeader));
    if (first)
        putDirect(r_.firstBand(BandType::Title));
    putDirect(r_.firstBand(BandType::ColumnHeader));
    // Set again below the headers, because place and flushBuffer take y_ at bodyTop_ to mean that
    // the body is still empty.
    bodyTop_ = y_;
}

// Cuts off the slots this layout did not fill, so that no printable from an earlier one shows up
// on the page.
void Layouter::endPage()
{
    if (pages_.empty())
        return;
    std::vector<PlacedItem>& items = pages_.back().items;
    items.erase(items.begin() + std::ptrdiff_t(used_), items.end());
}

void Layouter::closePage(bool last)
{
    Band* footer = r_.firstBand(BandType::PageFooter);
    if (!footer || (last && !r_.printLastPageFooter))
        return;
    // Set from the bottom up: a footer that grew reaches higher, and its lower edge stays on the
    // margin.
    if (std::optional<Instance> inst = evaluate(*footer, r_.source, true))
        put(*inst, pageSize_.height() - r_.margins().bottom() - inst->height);
}

// The footer has to be made first, while pages_.back() and the current page number still belong to
// the page being closed.
void Layouter::newPage()
{
    closePage(false);
    openPage();
}

} // namespace platform::report
