/*
 * Walks a report through a dataset's own cursor, so moving through the rows also moves the dataset
 * for its other users.
 */
#include "platform/report/DatasetRowSource.h"

#include "platform/data/Dataset.h"
#include "platform/data/Field.h"

namespace platform::report {

void DatasetRowSource::first()
{
    if (!dataset_.isActive())
        dataset_.open();
    // Needed for a dataset already open, which may stand at a later record.
    dataset_.first();
}

void DatasetRowSource::next() { dataset_.next(); }

// A closed dataset counts as ended, without being asked.
bool DatasetRowSource::eof() const { return !dataset_.isActive() || dataset_.eof(); }

bool DatasetRowSource::hasField(const QString& name) const { return dataset_.findField(name) != nullptr; }

QVariant DatasetRowSource::value(const QString& name) const { return dataset_.fieldByName(name)->value(); }

QString DatasetRowSource::displayText(const QString& name) const { return dataset_.fieldByName(name)->displayText(); }

} // namespace platform::report
