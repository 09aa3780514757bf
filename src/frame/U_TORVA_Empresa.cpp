// Company and business look-ups.
#include "frame/Statements.h"
#include "frame/TempQuery.h"
#include "frame/U_TORVA.h"
#include "platform/ui/Dialogs.h"

using frame::tempQuery;

namespace {

// The alias NOME is the name under which the result is read, so the two must change together.
const QStringList kNomeEmpresa{
    QStringLiteral("select RAZAO_SOCIAL NOME from TORVA_FIS.EMPRESA WHERE Codigo_Empresa=:empresa")};
// The company comes from the database session, so there is no parameter to bind.
const QStringList kLogotipo{QStringLiteral("SELECT LOGOTIPO FROM TORVA_FIS.EMPRESA"),
                            QStringLiteral(" WHERE CODIGO_EMPRESA = TORVA.PKG_TORVA.GET_EMPRESA")};
const QStringList kRamoAtividade{QStringLiteral("SELECT RAMO_ATIVIDADE FROM TORVA_FIS.EMPRESA "),
                                 QStringLiteral(" WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA ")};
const QStringList kCategoria{QStringLiteral(" Select Ativa "), QStringLiteral("   from torva_ven.categoria_pedido "),
                             QStringLiteral("  where sequencial_categoria_pedido = :sequencial_categoria_pedido")};
const QStringList kEntidadeAtiva{QStringLiteral(" select ativa "), QStringLiteral("   from torva_ven.entidade "),
                                 QStringLiteral("  where id_entidade = :id_entidade ")};
// CODIGO_EMPRESA appears twice in the text but is set once by name. Null or 0 selects the
// session's company, while 3 selects company 3.
const QStringList kSefazParametros{
    QStringLiteral("SELECT CONSULTAR_SEFAZ_CADASTRO, CONSULTAR_SEFAZ_PEDIDO, CONSULTAR_SEFAZ_ROMANEIO, "
                   "CONSULTAR_SEFAZ_EXPEDICAO, CONSULTAR_SEFAZ_FAT_SAIDA, CONSULTAR_SEFAZ_OC_ORIGINACAO, "
                   "CONSULTAR_SEFAZ_FAT_ORIGINACAO"),
    QStringLiteral("  FROM TORVA_VEN.PARAMETROS"),
    QStringLiteral("WHERE CODIGO_EMPRESA = DECODE( NVL(:CODIGO_EMPRESA , 0 ), 0 , TORVA.PKG_TORVA.Get_Empresa, "
                   ":CODIGO_EMPRESA  )")};
const QStringList kSefazEntidade{QStringLiteral("  select ignorar_consulta_sefaz         "),
                                 QStringLiteral("   from torva_ven.entidade              "),
                                 QStringLiteral("   where id_entidade = :id_entidade     ")};
// USER is the login of the database connection, so the answer depends on who is connected and not
// on an argument.
const QStringList kPermissaoIntegrado{QStringLiteral("SELECT PERMITE_ALTERAR_ROM_INTEGRADO   "),
                                      QStringLiteral("  FROM TORVA_RH.FUNCIONARIO  "),
                                      QStringLiteral(" WHERE USERNAME = USER ")};
// Looks for a return row of any order that belongs to the manifest; the constant 1 is enough
// because the caller tests for a row.
const QStringList kRetornoRoteirizador{QStringLiteral("SELECT 1 "),
                                       QStringLiteral("  FROM TORVA_VEN.RETORNO_ROTEIRIZADOR_PEDIDO "),
                                       QStringLiteral(" WHERE SEQUENCIAL_PEDIDO IN ("),
                                       QStringLiteral("   SELECT SEQUENCIAL_PEDIDO "),
                                       QStringLiteral("     FROM TORVA_VEN.PEDIDO "),
                                       QStringLiteral("    WHERE SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO)")};

// The taxpayer-registry switches and the context each one serves.
struct SefazSwitch {
    // Must be in the select list of kSefazParametros, since the loop reads the field by this name.
    const char* column;
    // Compared exactly, case included, with the context the caller passes.
    const char* context;
};
// The contexts are all different, so one call can match at most one entry and runs the entity
// query at most once.
constexpr SefazSwitch kSefazSwitches[] = {
    {"CONSULTAR_SEFAZ_CADASTRO", "ENTIDADE"},
    {"CONSULTAR_SEFAZ_PEDIDO", "PEDIDO"},
    {"CONSULTAR_SEFAZ_ROMANEIO", "ROMANEIO"},
    {"CONSULTAR_SEFAZ_EXPEDICAO", "EXPEDICAO"},
    {"CONSULTAR_SEFAZ_FAT_SAIDA", "FATSAIDA"},
    {"CONSULTAR_SEFAZ_OC_ORIGINACAO", "OCORIGINACAO"},
    {"CONSULTAR_SEFAZ_FAT_ORIGINACAO", "FATORIGINACAO"},
};

// The entity's ignore flag counts only for a real id: flag 1 with id 25 gives false, flag 1 with
// id 0 gives true. An entity without a row is treated as flag 0 and gives true.
bool entidadeDeveSerConsultada(double idEntidade)
{
    auto q = tempQuery(kSefazEntidade);
    q->paramByName(QStringLiteral("id_entidade")).setAsFloat(idEntidade);
    q->open();
    const qint64 ignorar = q->isEmpty() ? 0 : q->fieldByName(QStringLiteral("ignorar_consulta_sefaz"))->asInteger();
    return !(ignorar != 0 && idEntidade != 0);
}

} // namespace

// Zero and negative numbers mean all companies and are answered without a query. An unknown
// company gives an empty text, a known one its name in capitals.
QString NomeEmpresa(double empresa)
{
    if (empresa <= 0)
        return QStringLiteral("<Todas>");
    auto q = tempQuery(kNomeEmpresa);
    q->paramByName(QStringLiteral("empresa")).setAsFloat(empresa);
    q->open();
    return q->isEmpty() ? QString() : q->fieldByName(QStringLiteral("NOME"))->asString().toUpper();
}

QImage LogotipoEmpresa()
{
    // The logo is decoration: without it (no row, no picture, any failure) reports print without one.
    try {
        auto q = tempQuery(kLogotipo);
        q->open();
        if (q->isEmpty())
            return {};
        // Bytes that are not a readable picture give a null image here rather than an exception,
        // so the caller has one case to test.
        return QImage::fromData(q->fieldByName(QStringLiteral("LOGOTIPO"))->asBytes());
    } catch (const std::exception&) {
        return {};
    }
}

QString RamoAtividadeEmpresa(double empresa)
{
    auto q = tempQuery(kRamoAtividade);
    q->paramByName(QStringLiteral("CODIGO_EMPRESA")).setAsFloat(empresa);
    q->open();
    return q->isEmpty() ? QString() : q->fieldByName(QStringLiteral("RAMO_ATIVIDADE"))->asString();
}

// This check also talks to the user: both refusals open a message box before returning false.
// Category 0 means none was chosen and passes without a query or a message.
bool CategoriaPedidoAtiva(double sequencialCategoria)
{
    using namespace platform::ui;
    if (sequencialCategoria == 0)
        return true;
    auto q = tempQuery(kCategoria);
    q->paramByName(QStringLiteral("sequencial_categoria_pedido")).setAsFloat(sequencialCategoria);
    q->open();
    if (q->isEmpty()) {
        messageBox(QStringLiteral("Categoria não cadastrada!"), MsgKind::Warning, MsgButtons::Ok,
                   QStringLiteral("Atenção"));
        return false;
    }
    if (q->fieldByName(QStringLiteral("Ativa"))->asInteger() != 0)
        return true;
    messageBox(QStringLiteral("Atenção! Esta categoria está desativada!"), MsgKind::Error, MsgButtons::Ok,
               QStringLiteral("Atenção"));
    return false;
}

// An entity that does not exist gives 0, the same answer as one whose column holds 0.
int EntidadeAtiva(double idEntidade)
{
    auto q = tempQuery(kEntidadeAtiva);
    q->paramByName(QStringLiteral("id_entidade")).setAsFloat(idEntidade);
    q->open();
    return q->isEmpty() ? 0 : int(q->fieldByName(QStringLiteral("ativa"))->asInteger());
}

// Two conditions must hold: the company's switch for the context is 1, and the entity is not
// excluded. With CONSULTAR_SEFAZ_PEDIDO at 1, the context PEDIDO leads to the entity query, while
// ROMANEIO depends on its own switch. An unknown context or a company without a parameters row
// gives false.
bool DeveConsultarSefaz(const QString& contexto, double empresa, double idEntidade)
{
    auto q = tempQuery(kSefazParametros);
    q->paramByName(QStringLiteral("CODIGO_EMPRESA")).setAsFloat(empresa);
    q->open();
    if (q->isEmpty())
        return false;
    bool result = false;
    for (const SefazSwitch& s : kSefazSwitches) {
        const platform::data::Field* f = q->fieldByName(QLatin1String(s.column));
        // A null switch counts as off. The context is part of the same test, so the entity is
        // queried only for the matching entry.
        if (!f->isNull() && f->asFloat() == 1 && contexto == QLatin1String(s.context))
            result = entidadeDeveSerConsultada(idEntidade);
    }
    return result;
}

// A user with the permission may change any manifest, and the returns are then not queried.
// Without it the answer is true only while no order of the manifest has a return row, which
// includes a manifest that has no orders.
bool PermiteAlterarRomaneioIntegrado(double sequencialRomaneio)
{
    {
        // The inner block ends the life of the permission query before the second one is created.
        auto q = tempQuery(kPermissaoIntegrado);
        q->open();
        if (!q->isEmpty() && q->field(0)->asFloat() == 1)
            return true;
    }
    auto q = tempQuery(kRetornoRoteirizador);
    q->paramByName(QStringLiteral("SEQUENCIAL_ROMANEIO")).setAsFloat(sequencialRomaneio);
    q->open();
    return q->isEmpty();
}

platform::data::StatementList frame::catalogue::U_TORVA_Empresa()
{
    // Joins the lines with line feeds to give one text per statement.
    const auto lines = [](const QStringList& l) { return l.join(u'\n'); };
    return {
        {"NomeEmpresa", lines(kNomeEmpresa)},
        {"LogotipoEmpresa", lines(kLogotipo)},
        {"RamoAtividade", lines(kRamoAtividade)},
        {"CategoriaAtiva", lines(kCategoria)},
        {"EntidadeAtiva", lines(kEntidadeAtiva)},
        {"ConsultaSefaz (switches)", lines(kSefazParametros)},
        {"ConsultaSefaz (entity)", lines(kSefazEntidade)},
        {"PermiteAlterarRomaneioIntegrado", lines(kPermissaoIntegrado)},
        {"RetornoRoteirizador", lines(kRetornoRoteirizador)},
    };
}
