/*
 * Converts values between their storage and the text that travels in XML, in both directions.
 * Scalars are passed as a Kind with an untyped pointer, so the kind alone decides how the memory
 * is read or written and must match what is really there. Variants pair their text with a schema
 * type name, and most of them are read back through the same scalar parser. Enumerations go
 * through the table of texts in their description. Scalar text that cannot be parsed throws
 * SoapError before the target is written, so the old value survives.
 */
#include "platform/soap/ValueText.h"
#include "platform/soap/SoapError.h"
#include "platform/soap/XSDateTime.h"
#include "platform/soap/XSDecimal.h"

#include <QByteArray>
#include <QDateTime>
#include <QLocale>
#include <cmath>
#include <limits>

namespace platform::soap {

namespace {

// Quotes no more than the first 64 characters, which keeps a huge text out of the message. Being
// noreturn, it lets callers carry on after the call without a return of their own.
[[noreturn]] void badValue(const char* what, const QString& text)
{
    throw SoapError(QStringLiteral("Invalid %1 value \"%2\"").arg(QLatin1String(what), text.left(64)));
}

// Parses in 64 bits first and then checks the inclusive bounds, so that the caller's narrowing
// cast cannot wrap: "40000" read as a short is refused instead of becoming -25536. Blanks around
// the number are accepted, an empty text is not.
qint64 parseInteger(const QString& text, qint64 min, qint64 max, const char* what)
{
    bool ok = false;
    const qint64 v = text.trimmed().toLongLong(&ok);
    if (!ok || v < min || v > max)
        badValue(what, text);
    return v;
}

} // namespace

// Must name the same kinds as the cases in scalarToText and scalarFromText. A kind added only here
// would be written as empty text and ignored on reading, without an error.
bool isSimpleKind(Kind kind)
{
    switch (kind) {
    case Kind::String:
    case Kind::WideString:
    case Kind::Integer:
    case Kind::SmallInt:
    case Kind::Byte:
    case Kind::Int64:
    case Kind::Double:
    case Kind::Boolean:
    case Kind::Bytes: return true;
    default: return false;
    }
}

// NaN and the infinities are handled first because XML Schema has its own spellings for them,
// which the number formatting below would not produce. For the rest, the shortest form gives the
// fewest digits that still read back as the same double, so 0.1 stays "0.1".
QString doubleToText(double v)
{
    if (std::isnan(v))
        return QStringLiteral("NaN");
    if (std::isinf(v))
        return v < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
    return QString::number(v, 'g', QLocale::FloatingPointShortest);
}

// The pointer must not be null, since every handled kind dereferences it. An unhandled kind gives
// an empty text, which cannot be told from an empty string value.
QString scalarToText(Kind kind, const void* p)
{
    switch (kind) {
    case Kind::String:
    case Kind::WideString: return *static_cast<const QString*>(p);
    case Kind::Integer: return QString::number(*static_cast<const qint32*>(p));
    case Kind::SmallInt: return QString::number(*static_cast<const qint16*>(p));
    case Kind::Byte: return QString::number(*static_cast<const quint8*>(p));
    case Kind::Int64: return QString::number(*static_cast<const qint64*>(p));
    case Kind::Double: return doubleToText(*static_cast<const double*>(p));
    case Kind::Boolean: return *static_cast<const bool*>(p) ? QStringLiteral("true") : QStringLiteral("false");
    case Kind::Bytes: return QString::fromLatin1(static_cast<const QByteArray*>(p)->toBase64());
    default: return {};
    }
}

// Strings are stored exactly as they come, blanks included, while the other handled kinds ignore
// blanks at both ends. An unhandled kind leaves the target untouched and raises nothing.
void scalarFromText(Kind kind, const QString& text, void* p)
{
    switch (kind) {
    case Kind::String:
    case Kind::WideString: *static_cast<QString*>(p) = text; break;
    case Kind::Integer:
        *static_cast<qint32*>(p) = qint32(
            parseInteger(text, std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max(), "integer"));
        break;
    case Kind::SmallInt:
        *static_cast<qint16*>(p) =
            qint16(parseInteger(text, std::numeric_limits<qint16>::min(), std::numeric_limits<qint16>::max(), "short"));
        break;
    case Kind::Byte: *static_cast<quint8*>(p) = quint8(parseInteger(text, 0, 255, "unsignedByte")); break;
    case Kind::Int64: {
        bool ok = false;
        // No range check is needed here: toLongLong itself clears ok when the number does not fit,
        // as with 9223372036854775808.
        const qint64 v = text.trimmed().toLongLong(&ok);
        if (!ok)
            badValue("long", text);
        *static_cast<qint64*>(p) = v;
        break;
    }
    case Kind::Double: {
        const QString t = text.trimmed();
        double v = 0;
        if (t == QLatin1String("INF"))
            v = std::numeric_limits<double>::infinity();
        else if (t == QLatin1String("-INF"))
            v = -std::numeric_limits<double>::infinity();
        else if (t == QLatin1String("NaN"))
            v = std::numeric_limits<double>::quiet_NaN();
        else {
            bool ok = false;
            v = t.toDouble(&ok); // QString::toDouble uses the C locale
            // Also catches overflow: for "1e999" the conversion reports failure, so infinity comes
            // only from the INF spellings above.
            if (!ok)
                badValue("double", text);
        }
        *static_cast<double*>(p) = v;
        break;
    }
    case Kind::Boolean: {
        const QString t = text.trimmed();
        // The comparison is case-sensitive, so "True" is refused.
        if (t == QLatin1String("true") || t == QLatin1String("1"))
            *static_cast<bool*>(p) = true;
        else if (t == QLatin1String("false") || t == QLatin1String("0"))
            *static_cast<bool*>(p) = false;
        else
            badValue("boolean", text);
        break;
    }
    case Kind::Bytes: {
        // The abort option turns a character outside the base64 alphabet into an error; by default
        // decoding would skip it and deliver different bytes. An empty text gives an empty array.
        auto r = QByteArray::fromBase64Encoding(text.trimmed().toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
        if (!r)
            badValue("base64Binary", text);
        *static_cast<QByteArray*>(p) = *r;
        break;
    }
    default: break;
    }
}

std::pair<const char*, QString> variantToText(const QVariant& v)
{
    // Compared by meta type ahead of the switch because a custom type gets its id at run time and
    // cannot be a case label.
    if (v.metaType() == QMetaType::fromType<TXSDecimal>())
        return {"decimal", v.value<TXSDecimal>().text()};
    switch (v.typeId()) {
    case QMetaType::QString: return {"string", v.toString()};
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::SChar:
    case QMetaType::UChar: return {"int", QString::number(v.toInt())};
    // Unsigned 32-bit values go out as long because their upper half does not fit an int:
    // 3000000000 exceeds 2147483647.
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::Long: return {"long", QString::number(v.toLongLong())};
    case QMetaType::Double:
    case QMetaType::Float: return {"double", doubleToText(v.toDouble())};
    case QMetaType::Bool: return {"boolean", v.toBool() ? QStringLiteral("true") : QStringLiteral("false")};
    case QMetaType::QDateTime: return {"dateTime", TXSDateTime::fromDateTime(v.toDateTime()).text()};
    case QMetaType::QDate: return {"date", v.toDate().toString(Qt::ISODate)};
    case QMetaType::QByteArray: return {"base64Binary", QString::fromLatin1(v.toByteArray().toBase64())};
    // An empty variant ends here too; it has no type name, so the message says "nothing".
    default:
        throw SoapError(QStringLiteral("A Variant holding %1 cannot be sent: only simple values are supported")
                            .arg(QLatin1String(v.typeName() ? v.typeName() : "nothing")));
    }
}

// The type name is matched bare and exactly, so one with a prefix would fall through to the last
// line and come back as a string. So does "date", which variantToText writes but no branch here
// reads.
QVariant variantFromText(const QString& t, const QString& text)
{
    if (t == QLatin1String("int") || t == QLatin1String("short") || t == QLatin1String("byte")
        || t == QLatin1String("unsignedByte") || t == QLatin1String("unsignedShort")) {
        qint32 v = 0;
        scalarFromText(Kind::Integer, text, &v);
        return v;
    }
    // unsignedInt needs 64 bits for its upper half, and integer, which has no bound in XML Schema,
    // throws once it exceeds them.
    if (t == QLatin1String("long") || t == QLatin1String("integer") || t == QLatin1String("unsignedInt")) {
        qint64 v = 0;
        scalarFromText(Kind::Int64, text, &v);
        return v;
    }
    if (t == QLatin1String("double") || t == QLatin1String("float")) {
        double v = 0;
        scalarFromText(Kind::Double, text, &v);
        return v;
    }
    if (t == QLatin1String("boolean")) {
        bool v = false;
        scalarFromText(Kind::Boolean, text, &v);
        return v;
    }
    // Kept as a TXSDecimal rather than a double, so no digits are lost to binary rounding and
    // variantToText names it "decimal" again.
    if (t == QLatin1String("decimal"))
        return QVariant::fromValue(TXSDecimal(text));
    if (t == QLatin1String("dateTime"))
        return TXSDateTime(text).toDateTime();
    if (t == QLatin1String("base64Binary")) {
        QByteArray v;
        scalarFromText(Kind::Bytes, text, &v);
        return v;
    }
    return text;
}

QString enumToText(const EnumInfo& info, quint8 ordinal)
{
    // The ordinal is the index into the texts, so their order must follow the enumeration: with
    // three texts, 0 to 2 are valid and 3 throws.
    if (ordinal >= info.texts.size())
        throw SoapError(QStringLiteral("Value %1 is out of range for the enumeration %2")
                            .arg(ordinal)
                            .arg(QLatin1String(info.name)));
    return QString::fromUtf8(info.texts[ordinal]);
}

// Matches case exactly after trimming: with the texts "Low" and "High", " High " gives 1 and
// "high" throws. If two ordinals share a text, the lower one is returned. The result is one byte,
// so a table may hold at most 256 texts.
quint8 enumFromText(const EnumInfo& info, const QString& text)
{
    const QString t = text.trimmed();
    for (std::size_t i = 0; i < info.texts.size(); ++i)
        if (t == QString::fromUtf8(info.texts[i]))
            return quint8(i);
    throw SoapError(
        QStringLiteral("\"%1\" is no value of the enumeration %2").arg(t.left(64), QLatin1String(info.name)));
}

} // namespace platform::soap
