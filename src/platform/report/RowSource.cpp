/*
 * Finds the cells of in-memory rows by field name and turns values into display text. A name leads
 * to a column index and that to a cell of the current row. An unknown field, a cursor at the end
 * or a short row all give an invalid QVariant, which defaultDisplayText shows as an empty string.
 * RowSnapshot copies both value and text, so it answers after its source has moved on.
 */
#include "platform/report/RowSource.h"

#include "platform/data/FormatFloat.h"

#include <QDate>
#include <QDateTime>

namespace platform::report {

MemoryRowSource::MemoryRowSource(QStringList fields, std::vector<QVariantList> rows)
    : fields_(std::move(fields)), rows_(std::move(rows))
{}

int MemoryRowSource::indexOf(const QString& name) const
{
    // The first match wins: of two fields that differ only in case, the second cannot be reached
    // by name.
    for (int i = 0; i < fields_.size(); ++i)
        if (fields_[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

bool MemoryRowSource::hasField(const QString& name) const { return indexOf(name) >= 0; }

QVariant MemoryRowSource::value(const QString& name) const
{
    const int i = indexOf(name);
    if (i < 0 || eof())
        return {};
    const QVariantList& row = rows_[size_t(pos_)];
    return i < row.size() ? row[i] : QVariant();
}

QString MemoryRowSource::displayText(const QString& name) const
{
    const QVariant v = value(name);
    return formatter ? formatter(name, v) : defaultDisplayText(v);
}

void RowSnapshot::take(const RowSource& from, const QStringList& fields)
{
    values_.clear();
    texts_.clear();
    // Taking from a source at its end drops what an earlier take kept and leaves the snapshot at
    // eof.
    empty_ = from.eof();
    if (empty_)
        return;
    for (const QString& f : fields) {
        if (!from.hasField(f))
            continue;
        // Stored in upper case because the lookups upper-case the name they are given.
        values_.insert(f.toUpper(), from.value(f));
        texts_.insert(f.toUpper(), from.displayText(f));
    }
}

QString defaultDisplayText(const QVariant& v)
{
    if (!v.isValid() || v.isNull())
        return {};
    switch (v.typeId()) {
    case QMetaType::QDate:
        return data::formatDateTime(QStringLiteral("dd/mm/yyyy"), QDateTime(v.toDate(), QTime(0, 0)));
    case QMetaType::QDateTime: return data::formatDateTime(QString(), v.toDateTime());
    case QMetaType::Double:
    case QMetaType::Float: return data::formatFloat(QString(), v.toDouble()); // the general format, decimal comma
    default: return v.toString();
    }
}

} // namespace platform::report
