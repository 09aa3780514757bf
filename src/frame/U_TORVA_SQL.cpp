// The IN-list work table and the rewriting of SQL text.
#include "frame/Statements.h"
#include "frame/TempQuery.h"
#include "frame/U_TORVA.h"

using frame::tempQuery;

namespace {

// The parameter is found by name as "Chave" in LimpaClausulaIn, while the insert below binds its
// key as "CHAVE", so each statement and its caller must be kept in step.
const QString kLimpaClausulaIn = QStringLiteral("DELETE TORVA.CLAUSULA_IN WHERE CHAVE = :Chave");

// The work-table column for a value's type; empty for a type it does not take.
QString clausulaInColumn(const QVariant& valor)
{
    // An invalid or null value gets no column, so InsereClausulaIn refuses it and a null never
    // enters the work table.
    if (!valor.isValid() || valor.isNull())
        return {};
    // Each fragment also carries the parenthesis that closes the column list opened in
    // insereClausulaIn. A type not listed, such as bool, falls to the empty default and is
    // refused.
    switch (valor.typeId()) {
    case QMetaType::Short:
    case QMetaType::Int:
    case QMetaType::Long:
    case QMetaType::LongLong: // the data layer gives integer columns as 64-bit values
    case QMetaType::Float:
    case QMetaType::Double:
    case QMetaType::UChar: return QStringLiteral("NUMERO ) ");
    case QMetaType::QDate:
    case QMetaType::QDateTime: return QStringLiteral("DATA )");
    case QMetaType::QString:
    case QMetaType::QByteArray: return QStringLiteral("CARACTER ) ");
    default: return {};
    }
}

QStringList insereClausulaIn(const QString& column)
{
    // The three parts are the lines of one statement. For an integer they read INSERT INTO
    // TORVA.CLAUSULA_IN ( CHAVE , then NUMERO ), then VALUES ( :CHAVE , :DADOS ).
    return {QStringLiteral("INSERT INTO TORVA.CLAUSULA_IN ( CHAVE , "), column,
            QStringLiteral("VALUES ( :CHAVE , :DADOS )")};
}

} // namespace

void LimpaClausulaIn(int chave)
{
    auto q = tempQuery({kLimpaClausulaIn});
    q->paramByName(QStringLiteral("Chave")).setAsInteger(chave);
    q->execSql();
}

void InsereClausulaIn(int chave, const QVariant& valor)
{
    // The column is settled before a query is created, so an unsupported value throws without
    // touching the database.
    const QString column = clausulaInColumn(valor);
    if (column.isEmpty())
        throw std::runtime_error("Tipo de dado inválido!");
    auto q = tempQuery(insereClausulaIn(column));
    q->paramByName(QStringLiteral("CHAVE")).setAsInteger(chave);
    // The value is bound as text whichever column was chosen; only the column differs between
    // numbers, dates and strings.
    q->paramByName(QStringLiteral("DADOS")).setAsString(frame::valueText(valor));
    q->execSql();
}

QString SubstituiTexto(const QString& texto, const QString& antigo, const QString& novo)
{
    // QString::replace with an empty search text would insert novo between all the characters, so
    // the text goes back unchanged.
    if (antigo.isEmpty())
        return texto;
    QString result = texto;
    return result.replace(antigo, novo, Qt::CaseSensitive);
}

void SubstituiTextoSQL(platform::data::Query& query, const QString& antigo, const QString& novo)
{
    QStringList lines = query.sql();
    // The replacement runs line by line, so a search text that spans two lines of the statement is
    // not found.
    for (QString& line : lines)
        line = SubstituiTexto(line, antigo, novo);
    query.setSql(lines);
}

void AtivaBlocoSQL(platform::data::Query& query, const QStringList& nomes, bool ativar)
{
    QString text = query.sqlText();
    for (const QString& nome : nomes) {
        const QString on1 = QStringLiteral("/*") + nome + QStringLiteral("(I)*/");
        const QString on2 = QStringLiteral("/*") + nome + QStringLiteral("(F)*/");
        const QString off1 = QStringLiteral("/*") + nome + QStringLiteral("(R)");
        const QString off2 = nome + QStringLiteral("(R)*/");
        const QString& find1 = ativar ? off1 : on1;
        const QString& find2 = ativar ? off2 : on2;
        const QString& put1 = ativar ? on1 : off1;
        const QString& put2 = ativar ? on2 : off2;
        // Each pass rewrites the first block found, and its new markers no longer match the
        // search, so the loop ends. A missing marker, or a closing one ahead of the opening one,
        // stops the work for that name and leaves the rest as it is.
        for (;;) {
            const qsizetype p1 = text.indexOf(find1);
            const qsizetype p2 = text.indexOf(find2);
            if (p1 < 0 || p2 < 0 || p2 < p1)
                break;
            const qsizetype end = p2 + find2.size();
            QString section = text.mid(p1, end - p1);
            section.replace(find1, put1);
            section.replace(find2, put2);
            // Colons are doubled only inside the block and halved again on the way back. A block
            // already in the wanted state is not found, so its colons are never doubled twice.
            if (ativar)
                section.replace(QStringLiteral("::"), QStringLiteral(":"));
            else
                section.replace(QStringLiteral(":"), QStringLiteral("::"));
            text = text.left(p1) + section + text.mid(end);
        }
    }
    query.setSqlText(text);
}

platform::data::StatementList frame::catalogue::U_TORVA_SQL()
{
    return {
        {"LimpaClausulaIn", kLimpaClausulaIn},
        {"InsereClausulaIn", insereClausulaIn(clausulaInColumn(QVariant(1))).join(u'\n')},
    };
}
