/*
 * Looks up a page's printables by name with a linear scan that ignores case; the pointers handed
 * out lead into items and last until that vector changes.
 */
#include "platform/report/LaidOutPage.h"

namespace platform::report {

const PlacedItem* LaidOutPage::find(const QString& name) const
{
    for (const PlacedItem& p : items)
        if (p.name.compare(name, Qt::CaseInsensitive) == 0)
            return &p;
    return nullptr;
}

std::vector<const PlacedItem*> LaidOutPage::findAll(const QString& name) const
{
    std::vector<const PlacedItem*> out;
    for (const PlacedItem& p : items)
        if (p.name.compare(name, Qt::CaseInsensitive) == 0)
            out.push_back(&p);
    return out;
}

} // namespace platform::report
