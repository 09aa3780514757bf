#include "platform/data/WholeNumber.h"

#include "platform/data/DatabaseError.h"
#include "platform/data/FormatFloat.h"

namespace platform::data {

void refuseWholeNumber(double value, const QString& name, WholeNumberOf of, qint64 lowest, qint64 highest)
{
    const QString what = of == WholeNumberOf::Field ? QStringLiteral("field") : QStringLiteral("parameter");
    throw DatabaseError(QStringLiteral("%1 is not a valid value for %2 '%3'. The allowed range is %4 to %5")
                            .arg(formatFloat(QString(), value), what, name)
                            .arg(lowest)
                            .arg(highest));
}

} // namespace platform::data
