#include "platform/report/Band.h"

#include <algorithm>

namespace platform::report {

Band::Band(BandType type, QString name, double height) : height(height), type_(type), name_(std::move(name)) {}

Label& Band::addLabel(const QString& name, const QRectF& geometry, const QString& caption)
{
    return add<Label>(name, geometry, caption);
}

DataField& Band::addField(const QString& name, const QRectF& geometry, const QString& field)
{
    return add<DataField>(name, geometry, field);
}

void Band::index(ReportItem& item)
{
    const QString key = item.name().toLower();
    if (!byName_.contains(key))
        byName_.insert(key, &item);
}

ReportItem* Band::item(const QString& name) const { return byName_.value(name.toLower()); }

bool Band::remove(const QString& name)
{
    auto it = std::find_if(items_.begin(), items_.end(),
                           [&](const auto& i) { return i->name().compare(name, Qt::CaseInsensitive) == 0; });
    if (it == items_.end())
        return false;
    items_.erase(it);
    byName_.remove(name.toLower());
    for (const auto& i : items_)
        if (i->name().compare(name, Qt::CaseInsensitive) == 0) {
            index(*i);
            break;
        }
    return true;
}

void Band::bringToFront(ReportItem& item) { item.z = nextZ_++; }

void Band::sendToBack(ReportItem& item) { item.z = --minZ_; }

double Band::rightmostEdge() const
{
    double right = 0;
    for (const auto& i : items_)
        right = std::max(right, i->geometry.right());
    return right;
}

} // namespace platform::report
