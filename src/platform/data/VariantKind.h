#pragma once
// What the data layer makes of a value by its type, wherever it binds, stores or types one: a whole
// number (a bool included), a decimal, a date, a date and time, bytes, or else text.
#include <QMetaType>

namespace platform::data {

enum class VariantKind { WholeNumber, Decimal, Date, DateTime, Bytes, Text };

constexpr VariantKind variantKind(int typeId)
{
    switch (typeId) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Bool:
    case QMetaType::Long:
    case QMetaType::ULong: return VariantKind::WholeNumber;
    case QMetaType::Double:
    case QMetaType::Float: return VariantKind::Decimal;
    case QMetaType::QDate: return VariantKind::Date;
    case QMetaType::QDateTime: return VariantKind::DateTime;
    case QMetaType::QByteArray: return VariantKind::Bytes;
    default: return VariantKind::Text;
    }
}

} // namespace platform::data
