/*
 * Converts one column's values between the stored cell, a typed QVariant, text and plain C++
 * types. Several readers first ask the dataset for the raw cell of the current row through
 * currentCell; when that gives nullptr, or the cell's kind does not suit, they go through value()
 * and the dataset's fieldValue. Writes all end in setValue, which turns empty input into null and
 * passes the rest through toFieldValue before the dataset takes it. Display text differs from
 * plain text in using the field's own format mask.
 */
#include "platform/data/Field.h"

#include "platform/data/DatabaseError.h"
#include "platform/data/Dataset.h"
#include "platform/data/DateConv.h"
#include "platform/data/FormatFloat.h"
#include "platform/data/WholeNumber.h"
#include "platform/data/detail/RowStore.h"
#include "platform/i18n/ConversionTexts.h"

#include <cmath>

namespace platform::data {

bool isNumericType(FieldType t)
{
    switch (t) {
    case FieldType::SmallInt:
    case FieldType::Integer:
    case FieldType::Word:
    case FieldType::LargeInt:
    case FieldType::Float:
    case FieldType::Currency:
    case FieldType::BCD: return true;
    default: return false;
    }
}

bool isIntegerType(FieldType t)
{
    // These types are numeric as well, so code that treats them apart from floats has to ask this
    // question first, as setAsString does.
    return t == FieldType::SmallInt || t == FieldType::Integer || t == FieldType::Word || t == FieldType::LargeInt;
}

bool isDateTimeType(FieldType t) { return t == FieldType::Date || t == FieldType::Time || t == FieldType::DateTime; }

bool isBlobType(FieldType t) { return t == FieldType::Memo || t == FieldType::Blob || t == FieldType::Graphic; }

namespace {

// An empty text or byte array counts as null, both when reading and in setValue. The type is
// tested before the conversion, so a number is not turned into text just to see whether it is
// empty.
bool isNullValue(const QVariant& v)
{
    return !v.isValid() || v.isNull() || (v.typeId() == QMetaType::QString && v.toString().isEmpty())
           || (v.typeId() == QMetaType::QByteArray && v.toByteArray().isEmpty());
}

// The whole text must match a pattern, so "05/03/2024" fails the two patterns with a time and
// matches the third. ISO text is the last resort. Text that matches nothing gives an invalid
// QDateTime, not an exception, so a caller that must refuse it has to test isValid().
QDateTime parseDateTimeText(const QString& text)
{
    const QString t = text.trimmed();
    for (const char* f : {"dd/MM/yyyy HH:mm:ss", "dd/MM/yyyy HH:mm", "dd/MM/yyyy", "d/M/yyyy", "dd/MM/yy"}) {
        QDateTime dt = QDateTime::fromString(t, QLatin1String(f));
        if (dt.isValid()) {
            // Qt places a two-digit year in the 1900s. "05/03/24" is read as 1924 and moved to
            // 2024, while "05/03/75" stays in 1975. The pattern is checked too, so a year typed in
            // full as 1924 is left alone.
            if (dt.date().year() < 1950 && QLatin1String(f) == QLatin1String("dd/MM/yy"))
                dt = dt.addYears(100);
            return dt;
        }
    }
    QDateTime iso = QDateTime::fromString(t, Qt::ISODate);
    if (!iso.isValid())
        iso = QDateTime(QDate::fromString(t, Qt::ISODate), QTime(0, 0));
    return iso;
}

} // namespace

Field::Field(Dataset* dataset, QString name, FieldType type, FieldKind kind, int size)
    : dataset_(dataset), name_(std::move(name)), type_(type), kind_(kind), size_(size)
{}

void Field::setDataType(FieldType type)
{
    type_ = type;
    typeOverridden_ = true;
}

// Brings a raw value to the one C++ type used for the field type: the four integer types share
// qint64, and Float, Currency and BCD share double. Null stays null for every type, and an Unknown
// field passes the value on as it came.
QVariant Field::toFieldValue(const QVariant& raw) const
{
    if (!raw.isValid() || raw.isNull())
        return QVariant();
    const int id = raw.typeId();
    switch (type_) {
    case FieldType::String:
    case FieldType::Memo:
        // Fifteen significant digits hide binary noise: 0.1 + 0.2 becomes "0.3". The decimal sign
        // is a point here, whatever formatSettings() says.
        if (id == QMetaType::Double)
            return QString::number(raw.toDouble(), 'g', 15);
        if (id == QMetaType::QDateTime || id == QMetaType::QDate)
            return formatDateTime(QString(), raw.toDateTime());
        return raw.toString();
    case FieldType::SmallInt:
    case FieldType::Integer:
    case FieldType::Word:
    case FieldType::LargeInt:
        // std::round takes halves away from zero, so 2.5 becomes 3 and -2.5 becomes -3.
        if (id == QMetaType::Double)
            return wholeNumber<qint64>(std::round(raw.toDouble()), displayName());
        if (id == QMetaType::QString) {
            bool ok = false;
            const qint64 v = raw.toString().trimmed().toLongLong(&ok);
            // "12.7" is no integer for toLongLong, so it is read as a double with a decimal point
            // and rounded to 13. The raw text goes along to wholeNumber with the number.
            return ok ? v
                      : wholeNumber<qint64>(std::round(raw.toString().toDouble()), displayName(),
                                            WholeNumberOf::Field, raw.toString());
        }
        return raw.toLongLong();
    case FieldType::Float:
    case FieldType::Currency:
    case FieldType::BCD:
        if (id == QMetaType::QDateTime)
            return toDays(raw.toDateTime());
        return raw.toDouble();
    case FieldType::Date:
        if (id == QMetaType::Double || id == QMetaType::LongLong || id == QMetaType::Int)
            return dateFromDays(raw.toDouble());
        if (id == QMetaType::QString)
            return parseDateTimeText(raw.toString()).date();
        return raw.toDate();
    case FieldType::Time:
    case FieldType::DateTime:
        if (id == QMetaType::Double || id == QMetaType::LongLong || id == QMetaType::Int)
            return fromDays(raw.toDouble());
        if (id == QMetaType::QString)
            return parseDateTimeText(raw.toString());
        // startOfDay gives the first moment that exists in local time, which is later than 00:00
        // on a day whose midnight is skipped by a clock change.
        if (id == QMetaType::QDate)
            return raw.toDate().startOfDay();
        return raw.toDateTime();
    case FieldType::Blob:
    case FieldType::Graphic:
        // Text enters a blob as UTF-8, which formatValue reverses when it reads the bytes back as
        // text.
        if (id == QMetaType::QString)
            return raw.toString().toUtf8();
        return raw.toByteArray();
    case FieldType::Unknown: break;
    }
    return raw;
}

// The display mask counts only with forDisplay. asString passes false, so its text does not change
// when somebody sets another mask.
QString Field::formatValue(const QVariant& v, bool forDisplay) const
{
    if (isNullValue(v))
        return {};
    if (isNumericType(type_)) {
        if (forDisplay && !displayFormat_.isEmpty())
            return formatFloat(displayFormat_, v.toDouble());
        if (isIntegerType(type_))
            return QString::number(v.toLongLong());
        return formatFloat(QString(), v.toDouble());
    }
    if (isDateTimeType(type_)) {
        if (v.typeId() == QMetaType::QDate)
            return formatDate(v.toDate(), QTime(0, 0), forDisplay);
        const QDateTime dt = v.toDateTime();
        return formatDate(dt.date(), dt.time(), forDisplay);
    }
    if (type_ == FieldType::Blob || type_ == FieldType::Graphic) {
        if (forDisplay)
            return QStringLiteral("(BLOB)");
        return QString::fromUtf8(v.toByteArray());
    }
    if (v.typeId() == QMetaType::Double)
        return formatFloat(QString(), v.toDouble());
    return v.toString();
}

// Without a display mask, a Date field shows only its date and a Time field only its time. Other
// date values take the empty mask, which adds the time only when it is not midnight.
QString Field::formatDate(const QDate& date, const QTime& time, bool forDisplay) const
{
    if (forDisplay && !displayFormat_.isEmpty())
        return formatDateTime(displayFormat_, date, time);
    if (type_ == FieldType::Date)
        return formatDateTime(formatSettings().shortDateFormat, date, time);
    if (type_ == FieldType::Time)
        return formatDateTime(formatSettings().longTimeFormat, date, time);
    return formatDateTime(QString(), date, time);
}

// Reading straight from the stored cell in the browse state: walking rows costs no conversions.
using detail::Cell;
using detail::CellKind;

// Here, beside their only callers, so that a field read is one call.
Q_ALWAYS_INLINE const void* Dataset::currentCell(const Field& f) const
{
    // A cell can be read in place only for a stored column of a current row in the browse state,
    // with calcContextRow_ at -2. In all other cases the nullptr sends the caller to fieldValue.
    if (state_ != DatasetState::Browse || f.kind_ != FieldKind::Data || f.column_ < 0 || calcContextRow_ != -2
        || current_ < 0)
        return nullptr;
    // With a filter in force current_ counts visible rows, so visible_ translates it to a row of
    // the store. Without one it is the store row already.
    const int storeRow = filtered_ && filterExpr_ ? visible_[size_t(current_)] : current_;
    // All rows share one flat cell array: cur is where the row's cells begin and column_ the
    // offset from there. The result points into that array, so use it at once and do not keep it.
    return &store_->cells[store_->rows[size_t(storeRow)].cur + quint32(f.column_)];
}

Q_ALWAYS_INLINE QString Dataset::cellText(const void* cell) const
{
    return store_->textOf(*static_cast<const Cell*>(cell));
}

bool Field::isNull() const
{
    if (const auto* c = static_cast<const Cell*>(dataset_->currentCell(*this)))
        return c->kind == CellKind::Null;
    return isNullValue(dataset_->fieldValue(*this));
}

QVariant Field::value() const { return dataset_->fieldValue(*this); }

QString Field::asString() const
{
    // Only text types can return the cell unchanged; the others need formatting. A cell of another
    // kind in a text column, such as a number, also falls through to formatValue.
    if (type_ == FieldType::String || type_ == FieldType::Memo)
        if (const auto* c = static_cast<const Cell*>(dataset_->currentCell(*this))) {
            if (c->kind == CellKind::Null)
                return {};
            if (c->kind == CellKind::Text)
                return dataset_->cellText(c);
        }
    return formatValue(value(), false);
}
// Dates are shown from their stored days: a QDateTime of them asks the system for the local time zone, on
// every cell a grid paints. Texts and plain integers need no typed value either.
std::optional<QString> Field::storedDisplayText(const void* cell) const
{
    const auto* c = static_cast<const Cell*>(cell);
    if (isDateTimeType(type_) && (c->kind == CellKind::Real || c->kind == CellKind::Int)) {
        const double days = c->kind == CellKind::Real ? c->d : double(c->i);
        // One day count holds both parts. A Date field gets midnight instead of the stored
        // fraction, so a mask that asks for the time shows 00:00.
        return formatDate(dateFromDays(days), type_ == FieldType::Date ? QTime(0, 0) : timeFromDays(days), true);
    }
    if ((type_ == FieldType::String || type_ == FieldType::Memo) && c->kind == CellKind::Text) {
        QString text = dataset_->cellText(c);
        return text.isEmpty() ? QString() : text; // an empty text shows as null does
    }
    if (isIntegerType(type_) && c->kind == CellKind::Int && displayFormat_.isEmpty())
        return QString::number(c->i);
    // Null cells, floats and integers with a display mask end up here, and displayText then
    // formats the typed value.
    return std::nullopt;
}

void Field::setEditMask(const QString& mask)
{
    // Setting the same mask again stops here, so no signal reaches the bound edits.
    if (mask == editMask_)
        return;
    editMask_ = mask;
    // The bound edits take the new mask at once, as they take a new value.
    if (dataset_ && dataset_->isActive() && !dataset_->controlsDisabled())
        Q_EMIT dataset_->fieldValueChanged(this);
}

QString Field::displayText() const
{
    if (const void* c = dataset_->currentCell(*this))
        if (std::optional<QString> text = storedDisplayText(c))
            return *std::move(text);
    return formatValue(value(), true);
}

qint64 Field::asInteger() const
{
    if (const auto* c = static_cast<const Cell*>(dataset_->currentCell(*this))) {
        if (c->kind == CellKind::Null)
            return 0;
        if (c->kind == CellKind::Int && !isDateTimeType(type_))
            return c->i;
        if (c->kind == CellKind::Real && !isDateTimeType(type_))
            return wholeNumber<qint64>(std::round(c->d), displayName());
    }
    const QVariant v = value();
    if (isNullValue(v))
        return 0;
    if (v.typeId() == QMetaType::Double)
        return wholeNumber<qint64>(std::round(v.toDouble()), displayName());
    if (v.typeId() == QMetaType::QString) {
        bool ok = false;
        const qint64 i = v.toString().trimmed().toLongLong(&ok);
        // Stricter than toFieldValue: a text value such as "12.7" throws here and is not rounded.
        if (!ok)
            throw DatabaseError(i18n::conversionError(i18n::ConversionText::InvalidInteger, v.toString()));
        return i;
    }
    // floor keeps a moment in its own day: 100.75 days gives 100, where rounding would give the
    // next day.
    if (v.typeId() == QMetaType::QDateTime)
        return qint64(std::floor(toDays(v.toDateTime())));
    return v.toLongLong();
}

double Field::asFloat() const
{
    if (const auto* c = static_cast<const Cell*>(dataset_->currentCell(*this))) {
        if (c->kind == CellKind::Null)
            return 0.0;
        // Integer fields keep whole numbers; dates are their days.
        if (c->kind == CellKind::Int)
            return double(c->i);
        // The stored real is cut to what the type can hold: 2.6 reads as 3 in an integer field,
        // 10.75 as 10 in a Date field, and both stay as they are in a Float field.
        if (c->kind == CellKind::Real)
            return isIntegerType(type_) ? std::round(c->d) : type_ == FieldType::Date ? std::floor(c->d) : c->d;
    }
    const QVariant v = value();
    if (isNullValue(v))
        return 0.0;
    // Text is read with the decimal separator of formatSettings() and throws when it is no number.
    if (v.typeId() == QMetaType::QString)
        return parseFloat(v.toString());
    if (v.typeId() == QMetaType::QDateTime)
        return toDays(v.toDateTime());
    if (v.typeId() == QMetaType::QDate)
        return toDays(v.toDate());
    return v.toDouble();
}

QDateTime Field::asDateTime() const
{
    const QVariant v = value();
    if (isNullValue(v))
        return {};
    // Numbers are taken as days. A value of a type not listed gives an invalid QDateTime and no
    // exception.
    switch (v.typeId()) {
    case QMetaType::QDateTime: return v.toDateTime();
    case QMetaType::QDate: return v.toDate().startOfDay();
    case QMetaType::Double:
    case QMetaType::LongLong: return fromDays(v.toDouble());
    case QMetaType::QString: return parseDateTimeText(v.toString());
    default: return {};
    }
}

QDate Field::asDate() const
{
    // From the stored days where the cell holds them: a date edit loads on every scroll of its dataset.
    if (isDateTimeType(type_))
        if (const auto* c = static_cast<const Cell*>(dataset_->currentCell(*this))) {
            if (c->kind == CellKind::Null)
                return {};
            if (c->kind == CellKind::Real || c->kind == CellKind::Int)
                return dateFromDays(c->kind == CellKind::Real ? c->d : double(c->i));
        }
    return asDateTime().date();
}

QByteArray Field::asBytes() const
{
    const QVariant v = value();
    if (isNullValue(v))
        return {};
    if (v.typeId() == QMetaType::QString)
        return v.toString().toUtf8();
    return v.toByteArray();
}

bool Field::asBoolean() const
{
    const QVariant v = value();
    if (isNullValue(v))
        return false;
    if (v.typeId() == QMetaType::QString) {
        // Case and outer blanks do not matter. Text outside this list is false, so the text "2" is
        // false although the number 2 is true.
        const QString s = v.toString().trimmed().toUpper();
        return s == QLatin1String("S") || s == QLatin1String("T") || s == QLatin1String("1")
               || s == QLatin1String("TRUE") || s == QLatin1String("Y");
    }
    return v.toDouble() != 0.0;
}

void Field::setValue(const QVariant& v)
{
    // The null test comes first, so an empty text assigned to an integer field is stored as null
    // and never reaches the number conversion.
    dataset_->setFieldValue(*this, isNullValue(v) ? QVariant() : toFieldValue(v));
}

void Field::setAsString(const QString& v)
{
    // Only a text of length zero clears the field. Blanks alone go on to the conversions, and in
    // an integer field they throw.
    if (v.isEmpty()) {
        setValue(QVariant());
        return;
    }
    // Each branch converts before it assigns, so text that throws leaves the field's value as it
    // was.
    if (isIntegerType(type_)) {
        bool ok = false;
        const qint64 i = v.trimmed().toLongLong(&ok);
        if (!ok)
            throw DatabaseError(i18n::conversionError(i18n::ConversionText::InvalidInteger, v));
        setValue(i);
    } else if (isNumericType(type_)) {
        const double number = parseFloat(v);
        noteTypedNumber(v, number);
        setValue(number);
    } else if (isDateTimeType(type_)) {
        const QDateTime dt = parseDateTimeText(v);
        if (!dt.isValid())
            throw DatabaseError(i18n::conversionError(i18n::ConversionText::InvalidDateTime, v));
        setValue(dt);
    } else {
        setValue(v);
    }
}

void Field::setAsInteger(qint64 v) { setValue(v); }
void Field::setAsFloat(double v) { setValue(v); }
// An invalid date and time is written as null, so passing a default QDateTime clears the field.
void Field::setAsDateTime(const QDateTime& v) { setValue(v.isValid() ? QVariant(v) : QVariant()); }
void Field::setAsDate(const QDate& v) { setValue(v.isValid() ? QVariant(v) : QVariant()); }
void Field::setAsBytes(const QByteArray& v) { setValue(v); }
void Field::clear() { setValue(QVariant()); }

// The QPointer resets itself when the look-up dataset is destroyed, so callers must expect
// nullptr.
Dataset* Field::lookupDataset() const { return lookupDataset_.data(); }

QVariant Field::oldValue() const { return dataset_->fieldOldValue(*this); }
bool Field::isModified() const { return dataset_->fieldModified(*this); }

} // namespace platform::data
