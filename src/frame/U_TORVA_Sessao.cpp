// Session and server routines.
#include "frame/ModuleErrors.h"
#include "frame/Statements.h"
#include "frame/TempQuery.h"
#include "frame/U_TORVA.h"

using frame::tempQuery;

namespace {

// USER is a reserved word in Oracle, so the alias needs its quotes to serve as a column name.
const char* const kUsuario = R"(select user "USER" from dual)";
const char* const kCodigoUsuario = R"(select uid "CODIGO_USER" from dual)";
const char* const kEmpresa = R"(select TORVA.PKG_TORVA.Get_Empresa EMPRESA from dual)";
const char* const kDataHora = R"(SELECT SYSDATE "Data" FROM DUAL)";
const char* const kSessao = R"(select * from torva.torva_session where name like '*BDE*%' order by n_value)";
const char* const kApagaSessao = R"(delete torva.torva_session where name like '*BDE*%')";
// A sequence or column name cannot be a bind parameter, so %1 is filled into the text, after the
// name has gone through frame::sqlName.
const char* const kProximo = "SELECT %1.NEXTVAL SEQUENCIAL FROM DUAL";
const char* const kConfig = "SELECT %1 FROM TORVA.CONFIG_TORVA";

// Runs a statement without parameters and hands the open query to the caller, who owns it and must
// keep it alive while reading its fields.
std::unique_ptr<platform::data::Query> opened(const char* sql)
{
    auto q = tempQuery({QString::fromUtf8(sql)});
    q->open();
    return q;
}

} // namespace

// The temporary query lives until the end of the full expression, so the field is read before the
// query goes away.
QString UsuarioAtual() { return opened(kUsuario)->fieldByName(QStringLiteral("USER"))->asString(); }

int CodigoUsuarioAtual()
{
    return int(opened(kCodigoUsuario)->fieldByName(QStringLiteral("CODIGO_USER"))->asInteger());
}

QVariant EmpresaAtual()
{
    const auto q = opened(kEmpresa);
    const platform::data::Field* f = q->fieldByName(QStringLiteral("EMPRESA"));
    // A null company comes back as an invalid QVariant, which keeps "no company" apart from a
    // company numbered 0.
    return f->isNull() ? QVariant() : QVariant(int(f->asInteger()));
}

QDateTime DataHoraServidor() { return opened(kDataHora)->fieldByName(QStringLiteral("Data"))->asDateTime(); }

// Each call takes a number from the sequence for good; an Oracle sequence does not give it back on
// rollback.
double ProximoSequencial(const QString& sequencia)
{
    const QString name = sequencia.trimmed();
    // A std::exception from any step, from the name check to the field read, is reported with the
    // same message, and its own text is kept as the cause.
    try {
        auto q = tempQuery({QString::fromUtf8(kProximo).arg(frame::sqlName(name))});
        q->open();
        return q->fieldByName(QStringLiteral("SEQUENCIAL"))->asFloat();
    } catch (const std::exception& e) {
        throw frame::ErrorWithCause(QStringLiteral("Sequence %1 não existe!").arg(name), QString::fromUtf8(e.what()));
    }
}

QVariant ValorConfigTorva(const QString& coluna)
{
    auto q = tempQuery({QString::fromUtf8(kConfig).arg(frame::sqlName(coluna))});
    q->open();
    // A configuration table without rows gives an invalid QVariant. Otherwise the single selected
    // column is read by position, as its name varies with the call.
    if (q->isEmpty())
        return {};
    return q->field(0)->value();
}

// Reads the session parameters once: the rows are deleted after reading, so a second call finds
// only what was written since. A row named *BDE*ALFA with the value 1 gives the line ALFA=1, and
// the lines follow N_VALUE.
QString LeParametrosSessao()
{
    auto q = opened(kSessao);
    QString text;
    for (; !q->eof(); q->next()) {
        QString name = q->fieldByName(QStringLiteral("NAME"))->asString();
        name.remove(QStringLiteral("*BDE*"), Qt::CaseSensitive);
        text += name + u'=' + q->fieldByName(QStringLiteral("C_VALUE"))->asString() + u'\n';
    }
    // The delete uses the same name pattern as the select and must come after the loop, or there
    // would be nothing left to read. In LIKE the asterisks are plain characters and only % is a
    // wildcard.
    tempQuery({QString::fromUtf8(kApagaSessao)})->execSql();
    return text;
}

platform::data::StatementList frame::catalogue::U_TORVA_Sessao()
{
    // The two templates are listed with a sample sequence and a sample column, so that the
    // catalogue holds complete statements instead of a bare %1.
    return {
        {"UsuarioAtual", kUsuario},
        {"CodigoUsuario", kCodigoUsuario},
        {"EmpresaAtual", kEmpresa},
        {"DataHoraServidor", kDataHora},
        {"LeParametrosSessao", kSessao},
        {"ApagaParametrosSessao", kApagaSessao},
        {"ProximoSequencial", QString::fromUtf8(kProximo).arg(QStringLiteral("TORVA_VEN.SQ_ROMANEIO"))},
        {"ValorConfigTorva", QString::fromUtf8(kConfig).arg(QStringLiteral("ORDEM_CARREGAMENTO_ROMANEIO"))},
    };
}
