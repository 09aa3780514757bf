/*
 * Puts typed values into the store's compact cells, maps declared column types to field types and
 * settles the case of result column names. The three jobs share no state: the first works on a
 * cell of the store, the second is a pure function of the declaration, and the third caches what
 * it reads from one statement.
 */
#include "platform/data/detail/RowStore.h"

#include "platform/data/DateConv.h"
#include "platform/data/VariantKind.h"
#include "platform/data/dialect/SqlTokens.h"

#include <QRegularExpression>

namespace platform::data::detail {

void RowStore::store(Cell& c, const QVariant& v)
{
    if (!v.isValid() || v.isNull()) {
        // The union keeps its former contents, so a reader must look at kind before it touches the
        // value.
        c.kind = CellKind::Null;
        return;
    }
    switch (variantKind(v.typeId())) {
    case VariantKind::WholeNumber:
        c.i = v.toLongLong();
        c.kind = CellKind::Int;
        return;
    case VariantKind::Decimal:
        c.d = v.toDouble();
        c.kind = CellKind::Real;
        return;
    case VariantKind::DateTime:
        // A date becomes a plain number of days, so the cell no longer tells it from a decimal;
        // that knowledge has to come from the column's type.
        c.d = toDays(v.toDateTime());
        c.kind = CellKind::Real;
        return;
    case VariantKind::Date:
        c.d = toDays(v.toDate());
        c.kind = CellKind::Real;
        return;
    // An empty byte array or text leaves the cell Null, not an empty Blob or Text.
    case VariantKind::Bytes: setBlob(c, v.toByteArray()); return;
    case VariantKind::Text: setText(c, v.toString()); return;
    }
}

FieldType fieldTypeFromDecl(const QString& declared, int* size)
{
    const QString d = declared.trimmed().toUpper();
    if (size)
        *size = 0;
    if (d.isEmpty())
        return FieldType::Unknown;
    // "NUMBER(10,2)" gives p = 10 and s = 2, "VARCHAR2(40)" gives p = 40 and s = 0. A declaration
    // without parentheses leaves both at 0, and hasMatch tells that apart from a written 0.
    static const QRegularExpression args(QStringLiteral("\\(\\s*(\\d+)\\s*(?:,\\s*(-?\\d+)\\s*)?\\)"));
    const QRegularExpressionMatch m = args.match(d);
    const int p = m.hasMatch() ? m.captured(1).toInt() : 0;
    const int s = m.hasMatch() && !m.captured(2).isEmpty() ? m.captured(2).toInt() : 0;
    if (d.startsWith(QLatin1String("LONG RAW")) || d.contains(QLatin1String("BLOB"))
        || d.startsWith(QLatin1String("RAW")))
        return FieldType::Blob;
    if (d.contains(QLatin1String("CLOB")) || d == QLatin1String("LONG"))
        return FieldType::Memo;
    if (d.contains(QLatin1String("CHAR")) || d.contains(QLatin1String("TEXT"))) {
        if (size)
            *size = p;
        return FieldType::String;
    }
    if (d.startsWith(QLatin1String("DATE")) || d.startsWith(QLatin1String("TIMESTAMP")))
        return FieldType::DateTime;
    if (d.startsWith(QLatin1String("NUMBER")) || d.startsWith(QLatin1String("NUMERIC"))
        || d.startsWith(QLatin1String("DECIMAL"))) {
        // Without a precision the column may hold fractions, so it cannot be treated as whole.
        if (!m.hasMatch() || s != 0)
            return FieldType::Float;
        // Nine digits reach 999,999,999, which fits 32 bits; ten digits can exceed them.
        return p <= 9 ? FieldType::Integer : FieldType::LargeInt;
    }
    if (d.contains(QLatin1String("INT")))
        return FieldType::LargeInt;
    if (d.contains(QLatin1String("REAL")) || d.contains(QLatin1String("FLOA")) || d.contains(QLatin1String("DOUB")))
        return FieldType::Float;
    return FieldType::Unknown;
}

// A name already in upper case is returned without reading the statement. Otherwise Total stays as
// it is when the statement quotes it so, and becomes TOTAL when it does not.
QString ColumnNames::display(const QString& name)
{
    QString upper = name.toUpper();
    if (upper == name)
        return name;
    if (!read_) {
        // Read once and kept for later names. The statement is held by reference, so the caller's
        // string must still exist when the first name in mixed or lower case arrives.
        quoted_ = dialect::quotedIdentifiers(statement_);
        read_ = true;
    }
    return quoted_.contains(name) ? name : upper;
}

} // namespace platform::data::detail
