#pragma once
// What the dataset's source files share and nothing else uses.
#include <QString>
#include <QStringList>

namespace platform::data::detail {

// Field names separated by ";", as keyFields, lookup and look-up fields take them.
inline QStringList splitNames(const QString& names)
{
    QStringList out;
    for (const QString& n : names.split(u';', Qt::SkipEmptyParts))
        out << n.trimmed();
    return out;
}

} // namespace platform::data::detail
