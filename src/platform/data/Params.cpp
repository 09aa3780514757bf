/*
 * Keeps named, typed statement values and converts them on their way to the driver. The setters
 * store a value as it was given and mark the parameter as bound; bindValue() later reconciles that
 * raw value with the declared type, so the two may differ in between. Params looks names up by a
 * linear, case-insensitive search, on which add(), paramByName() and assignValues() all rest.
 * Null, unassigned and empty text are one state here, decided by isNull().
 */
#include "platform/data/Params.h"

#include "platform/data/DatabaseError.h"
#include "platform/data/DateConv.h"
#include "platform/data/VariantKind.h"
#include "platform/data/FormatFloat.h"
#include "platform/data/WholeNumber.h"

#include <cmath>

namespace platform::data {

Param::Param(QString name, ParamType type, ParamDirection direction)
    : name_(std::move(name)), type_(type), direction_(direction)
{}

// The typed setters replace a type declared earlier, whereas setValue() leaves a declared type
// alone.
void Param::setAsString(const QString& v)
{
    type_ = ParamType::String;
    value_ = v;
    bound_ = true;
}
void Param::setAsInteger(qint64 v)
{
    type_ = ParamType::Integer;
    value_ = v;
    bound_ = true;
}
void Param::setAsFloat(double v)
{
    type_ = ParamType::Float;
    value_ = v;
    bound_ = true;
}
void Param::setAsDate(const QDate& v)
{
    type_ = ParamType::Date;
    value_ = v;
    bound_ = true;
}
void Param::setAsDateTime(const QDateTime& v)
{
    type_ = ParamType::DateTime;
    value_ = v;
    bound_ = true;
}
void Param::setAsClob(const QString& v)
{
    type_ = ParamType::Clob;
    value_ = v;
    bound_ = true;
}
void Param::setAsBlob(const QByteArray& v)
{
    type_ = ParamType::Blob;
    value_ = v;
    bound_ = true;
}
void Param::clear()
{
    // An explicit NULL still counts as bound, which tells it apart from a parameter nobody has
    // assigned.
    value_ = QVariant();
    bound_ = true;
}

void Param::setValue(const QVariant& v)
{
    bound_ = true;
    if (!v.isValid() || v.isNull()) {
        // The type is left as it was, so an Unknown parameter that receives NULL can still take
        // its type from a later value.
        value_ = QVariant();
        return;
    }
    // The first non-null value settles an undeclared type. After a whole number the type is
    // Integer, and a later text "7" is stored as text but bound as the number 7.
    if (type_ == ParamType::Unknown) {
        switch (variantKind(v.typeId())) {
        case VariantKind::WholeNumber: type_ = ParamType::Integer; break;
        case VariantKind::Decimal: type_ = ParamType::Float; break;
        case VariantKind::Date: type_ = ParamType::Date; break;
        case VariantKind::DateTime: type_ = ParamType::DateTime; break;
        case VariantKind::Bytes: type_ = ParamType::Blob; break;
        case VariantKind::Text: type_ = ParamType::String; break;
        }
    }
    value_ = v;
}

bool Param::isNull() const
{
    if (!value_.isValid() || value_.isNull())
        return true;
    // A text of length zero is null whatever the declared type, so an Integer parameter holding ''
    // binds NULL and not 0.
    return (value_.typeId() == QMetaType::QString && value_.toString().isEmpty());
}

QString Param::asString() const
{
    if (isNull())
        return {};
    switch (value_.typeId()) {
    case QMetaType::Double: return formatFloat(QString(), value_.toDouble());
    case QMetaType::QDateTime: return formatDateTime(QString(), value_.toDateTime());
    case QMetaType::QDate: return formatDateTime(formatSettings().shortDateFormat, value_.toDate().startOfDay());
    default: return value_.toString();
    }
}

qint64 Param::asInteger() const
{
    // Halves round away from zero: 2.5 gives 3 and -2.5 gives -3. Text goes through Qt's
    // conversion below, which gives 0 for something that is no whole number.
    if (value_.typeId() == QMetaType::Double)
        return wholeNumber<qint64>(std::round(value_.toDouble()), name_, WholeNumberOf::Parameter);
    return value_.toLongLong();
}

double Param::asFloat() const { return value_.toDouble(); }

QDateTime Param::asDateTime() const
{
    // A double is taken as a count of days, a QDate as midnight of that day.
    if (value_.typeId() == QMetaType::Double)
        return fromDays(value_.toDouble());
    if (value_.typeId() == QMetaType::QDate)
        return value_.toDate().startOfDay();
    return value_.toDateTime();
}

QVariant Param::bindValue() const
{
    // Must come before the switch, whose conversions would turn a null into 0 or an invalid date.
    if (isNull())
        return QVariant();
    switch (type_) {
    case ParamType::Integer:
        return value_.typeId() == QMetaType::Double ? QVariant(asInteger()) : QVariant(value_.toLongLong());
    case ParamType::Float: return value_.toDouble();
    case ParamType::Date:
        // A Date parameter loses the time of day here; a DateTime parameter given a plain date
        // gets midnight.
        return value_.typeId() == QMetaType::QDateTime ? QVariant(value_.toDateTime().date())
                                                       : QVariant(value_.toDate());
    case ParamType::DateTime:
        return value_.typeId() == QMetaType::QDate ? QVariant(value_.toDate().startOfDay())
                                                   : QVariant(value_.toDateTime());
    case ParamType::String:
    case ParamType::Clob:
        if (value_.typeId() == QMetaType::QString)
            return value_;
        return asString(); // numbers and dates as text: the server converts them
    case ParamType::Blob: return value_.toByteArray();
    case ParamType::Unknown: break;
    }
    return value_;
}

Param& Params::operator[](int index)
{
    if (index < 0 || index >= count())
        throw DatabaseError(QStringLiteral("Parameter index %1 out of range").arg(index));
    return items_[size_t(index)];
}

// The non-const overload changes nothing itself, so casting const away to share its range check is
// sound.
const Param& Params::operator[](int index) const { return const_cast<Params&>(*this)[index]; }

Param* Params::findParam(const QString& name)
{
    for (Param& p : items_)
        if (p.name().compare(name, Qt::CaseInsensitive) == 0)
            return &p;
    return nullptr;
}

const Param* Params::findParam(const QString& name) const { return const_cast<Params&>(*this).findParam(name); }

Param& Params::paramByName(const QString& name)
{
    if (Param* p = findParam(name))
        return *p;
    throw DatabaseError(QStringLiteral("Parameter '%1' not found").arg(name));
}

const Param& Params::paramByName(const QString& name) const { return const_cast<Params&>(*this).paramByName(name); }

QStringList Params::names() const
{
    QStringList out;
    for (const Param& p : items_)
        out << p.name();
    return out;
}

Param& Params::add(const QString& name, ParamType type, ParamDirection dir)
{
    // A known name comes back with its own type and direction; the ones passed in are ignored.
    if (Param* p = findParam(name))
        return *p;
    items_.emplace_back(name, type, dir);
    return items_.back();
}

void Params::assignValues(const Params& other)
{
    // Names found on one side only are skipped. An unassigned source parameter also overwrites an
    // assigned one, as bound_ is copied; the direction is not.
    for (const Param& o : other.items_)
        if (Param* p = findParam(o.name())) {
            p->type_ = o.type_;
            p->value_ = o.value_;
            p->bound_ = o.bound_;
        }
}

} // namespace platform::data
