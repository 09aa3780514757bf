/*
 * Keeps a band's items in the order they were added, with a look-up by name beside them. The
 * vector owns the items and byName_ only points at them, so both must change together. Stacking
 * order is the z of each item, taken from two counters.
 */
#include "platform/report/Band.h"

#include <algorithm>

namespace platform::report {

Band::Band(BandType type, QString name, double height) : height(height), type_(type), name_(std::move(name)) {}

// The band owns the label; the reference holds until the label is removed, even as more items are
// added.
Label& Band::addLabel(const QString& name, const QRectF& geometry, const QString& caption)
{
    return add<Label>(name, geometry, caption);
}

DataField& Band::addField(const QString& name, const QRectF& geometry, const QString& field)
{
    return add<DataField>(name, geometry, field);
}

size_t qHash(const Band::NameKey& key, size_t seed) noexcept
{
    // Equal names up to case hash alike; design names are ASCII, others fold to the same letters.
    size_t h = seed;
    for (const QChar c : key.name) {
        const char16_t u = c.unicode();
        h = h * 31 + (u >= u'A' && u <= u'Z' ? u + 32 : u < 0x80 ? u : c.toCaseFolded().unicode());
    }
    return h;
}

void Band::index(ReportItem& item)
{
    if (!byName_.contains(NameKey{item.name()}))
        byName_.insert(NameKey{item.name()}, &item);
}

// Null when no item has the name.
ReportItem* Band::item(const QString& name) const { return byName_.value(NameKey{name}); }

bool Band::remove(const QString& name)
{
    auto it = std::find_if(items_.begin(), items_.end(),
                           [&](const auto& i) { return i->name().compare(name, Qt::CaseInsensitive) == 0; });
    if (it == items_.end())
        return false;
    items_.erase(it);
    byName_.remove(NameKey{name});
    // A later item with the same name was hidden by the removed one; the first such item now
    // becomes the one found.
    for (const auto& i : items_)
        if (i->name().compare(name, Qt::CaseInsensitive) == 0) {
            index(*i);
            break;
        }
    return true;
}

void Band::bringToFront(ReportItem& item) { item.z = nextZ_++; }

// Counts down from -1 while nextZ_ counts up from 0, so the two never meet.
void Band::sendToBack(ReportItem& item) { item.z = --minZ_; }

double Band::rightmostEdge() const
{
    double right = 0;
    for (const auto& i : items_)
        right = std::max(right, i->geometry.right());
    return right;
}

} // namespace platform::report
