#pragma once
// What the utility routines share: a temporary query on Data_Base, and the text form of a value.
#include "platform/data/Query.h"

#include <QDateTime>
#include <QStringList>
#include <QVariant>

#include <memory>

namespace frame {

std::unique_ptr<platform::data::Query> tempQuery(const QStringList& lines);

// A value as text with the global format settings (decimal separator, short date format).
QString valueText(const QVariant& value);

// A date-time column (or a day count, as expressions come back from the embedded database).
QDateTime dateTimeOf(const platform::data::Field& field);

} // namespace frame
