#include "platform/data/WholeNumber.h"

#include "platform/data/DatabaseError.h"
#include "platform/data/FormatFloat.h"
#include "platform/i18n/ConversionTexts.h"

namespace platform::data {

void refuseWholeNumber(double value, const QString& name, WholeNumberOf of, qint64 lowest, qint64 highest)
{
    throw DatabaseError(i18n::rangeError(of == WholeNumberOf::Field ? i18n::RangeOf::Field : i18n::RangeOf::Parameter,
                                         formatFloat(QString(), value), name, lowest, highest));
}

} // namespace platform::data
