// Generic one-row look-ups by key.
#include "frame/Statements.h"
#include "frame/TempQuery.h"
#include "frame/U_TORVA.h"

using frame::tempQuery;
using platform::data::FieldType;
using platform::data::ParamType;

namespace {

// For table T, columns A,B, key K and condition X = 1 the lines are SELECT A,B FROM T WHERE K = :1
// and AND (X = 1). The name and condition checks run while the text is built, so refused text
// throws before a query exists.
QStringList lookupSql(const QString& tabela, const QString& campos, const QString& campoChave, const QString& condicao)
{
    QStringList sql{QStringLiteral("SELECT %1 FROM %2 WHERE %3 = :1")
                        .arg(frame::sqlNameList(campos), frame::sqlName(tabela), frame::sqlName(campoChave))};
    // The parentheses keep an OR inside the condition from widening the search past the key.
    if (!condicao.isEmpty())
        sql << QStringLiteral("AND (%1)").arg(frame::sqlCondition(condicao));
    return sql;
}

// The switch has no default: a type without a case of its own falls through to Unknown.
ParamType paramTypeOf(FieldType type)
{
    switch (type) {
    case FieldType::String: return ParamType::String;
    case FieldType::SmallInt:
    case FieldType::Integer:
    case FieldType::Word:
    case FieldType::LargeInt: return ParamType::Integer;
    case FieldType::Float:
    case FieldType::Currency:
    case FieldType::BCD: return ParamType::Float;
    case FieldType::Date: return ParamType::Date;
    case FieldType::Time:
    case FieldType::DateTime: return ParamType::DateTime;
    case FieldType::Memo: return ParamType::Clob;
    case FieldType::Blob:
    case FieldType::Graphic: return ParamType::Blob;
    case FieldType::Unknown: break;
    }
    return ParamType::Unknown;
}

} // namespace

// The key is bound as text in the global format, so 10.5 travels as "10,5" when the separator is a
// comma. BuscaRegistro binds the variant itself instead.
QVariant BuscaValor(const QString& tabela, const QString& campo, const QString& campoChave, const QString& condicao,
                    const QVariant& valorChave)
{
    auto q = tempQuery(lookupSql(tabela, campo, campoChave, condicao));
    q->paramByName(QStringLiteral("1")).setAsString(frame::valueText(valorChave));
    q->open();
    if (q->isEmpty())
        return {};
    // The first column of the first row is the answer; further rows are not looked at.
    return q->field(0)->value();
}

// The result is a separate object that the caller owns, filled from the first row before the query
// is destroyed.
std::unique_ptr<platform::data::Params> BuscaRegistro(const QString& tabela, const QString& campos,
                                                      const QString& campoChave, const QString& condicao,
                                                      const QVariant& valorChave)
{
    auto q = tempQuery(lookupSql(tabela, campos, campoChave, condicao));
    q->paramByName(QStringLiteral("1")).setValue(valorChave);
    q->open();
    if (q->isEmpty())
        return nullptr;
    auto result = std::make_unique<platform::data::Params>();
    for (const platform::data::Field* f : q->fields()) {
        // Parameters follow the column order of the SELECT. The type comes from the field, yet the
        // value is set from the field's text.
        platform::data::Param& p =
            result->add(f->fieldName(), paramTypeOf(f->dataType()), platform::data::ParamDirection::InOut);
        p.setValue(f->asString());
    }
    return result;
}

// The listed statement is an example built by the same function; with its empty condition it is a
// single line.
platform::data::StatementList frame::catalogue::U_TORVA_Busca()
{
    // As the price releases look a customer up by its entity.
    return {{"BuscaValor", lookupSql(QStringLiteral("TORVA_FIN.CLIENTE"), QStringLiteral("CODIGO_CLIENTE"),
                                     QStringLiteral("ID_ENTIDADE"), QString())
                               .join(u'\n')}};
}
