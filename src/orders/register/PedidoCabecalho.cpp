/*
 * Builds the datasets behind an order header and connects their events, then loads the rights and
 * parameters the checks rely on. Q_Empresa must be open on the chosen company before LeParametros,
 * which reads that row's code to fetch the commercial parameters. Header edits are cached and
 * written through UPD_MainTable, whereas posted observations are written at once. Reserved invoice
 * numbers are kept in a table of their own, which the header's delete and
 * geraRegistroNumeroReservado change directly. The shared vSelecao flag tells a print tick from a
 * real change of the order.
 */
#include "orders/register/PedidoCabecalho.h"

#include "frame/TempQuery.h"
#include "frame/U_TORVA.h"
#include "orders/Statements.h"
#include "orders/register/DigitacaoPedidoSql.h"
#include "platform/Lit.h"
#include "platform/data/Query.h"
#include "platform/ui/Dialogs.h"

#include <QScopedValueRollback>

namespace {

using frame::execQuery;
using frame::openQuery;
using platform::lit;
using platform::data::Dataset;
using platform::data::Query;

// The order's observations; an order not saved yet gets one row of blanks carrying its key, so that
// the editor has a row to edit.
const char* const kObservacoes =
    R"(SELECT /*PRG# 0263*/ P.SEQUENCIAL_PEDIDO, P.OBSERVACAO, P.OBSERVACAO_NOTA, P.OBSERVACAO_CORPO_NOTA,
       P.OBSERVACAO_CERTIFICADO, P.OBSERVACAO_FRETE, P.OBSERVACAO_PEDIDO, P.OBSERVACAO_NOTA_REMESSA
  FROM TORVA_VEN.PEDIDO P
 WHERE P.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO
UNION ALL
SELECT :SEQUENCIAL_PEDIDO, ' ', ' ', ' ', ' ', ' ', ' ', ' '
  FROM DUAL
 WHERE NOT EXISTS (SELECT 1 FROM TORVA_VEN.PEDIDO P WHERE P.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO))";

// The observations are columns of the order row itself, so this matches nothing until the order
// has been inserted; a new order's header has to be written first.
const char* const kObservacoesUpdate = R"(UPDATE /*PRG# 0263*/ TORVA_VEN.PEDIDO
   SET OBSERVACAO = :OBSERVACAO, OBSERVACAO_NOTA = :OBSERVACAO_NOTA, OBSERVACAO_CORPO_NOTA = :OBSERVACAO_CORPO_NOTA,
       OBSERVACAO_CERTIFICADO = :OBSERVACAO_CERTIFICADO, OBSERVACAO_FRETE = :OBSERVACAO_FRETE,
       OBSERVACAO_PEDIDO = :OBSERVACAO_PEDIDO, OBSERVACAO_NOTA_REMESSA = :OBSERVACAO_NOTA_REMESSA
 WHERE SEQUENCIAL_PEDIDO = :OLD_SEQUENCIAL_PEDIDO)";

// The companies the user may work on that have commercial parameters. The registry access settings
// are left out: nothing here reads them, and they are never shown.
const char* const kEmpresa = R"(SELECT /*PRG# 0263*/ EP.CODIGO_EMPRESA,
       '(' || TO_CHAR(EP.CODIGO_EMPRESA, '09') || ') ' || E.RAZAO_SOCIAL RAZAO_SOCIAL,
       PA.FRETE_PADRAO CODIGO_MODALIDADE_FRETE,
       PA.TIPO_NOME_CLIENTE,
       DECODE(PA.TIPO_NOME_CLIENTE, 'R', 'Razão Social', 'Nome Fantasia') DESC_NOME_CLIENTE,
       NVL(PCP.EXPEDICAO_MANUAL_SIMPLIFICADA, 0) EXPEDICAO_MANUAL_SIMPLIFICADA,
       NVL(PCP.UTILIZA_PRODUCAO_ENCOMENDA, 0) UTILIZA_PRODUCAO_ENCOMENDA
  FROM TORVA.EMPRESAS_PERMITIDAS EP
 INNER JOIN TORVA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = EP.CODIGO_EMPRESA
 INNER JOIN TORVA_VEN.PARAMETROS PA ON PA.CODIGO_EMPRESA = EP.CODIGO_EMPRESA
  LEFT JOIN TORVA_PCP.PARAMETROS PCP ON PCP.CODIGO_EMPRESA = EP.CODIGO_EMPRESA
 ORDER BY 2)";

// Matched by equality: a user name holding "_" must not take another employee's rights.
const char* const kVerificaPermissao =
    R"(SELECT /*PRG# 0263*/ VISUALIZAR_PEDIDOS, VISUALIZA_PEDIDOS_USUARIO, ALTERAR_PEDIDOS,
       ALTERA_PEDIDO_APROVADO, CANCELAR_PEDIDO, VISUALIZAR_REGIOES
  FROM TORVA_RH.FUNCIONARIO
 WHERE USERNAME = :USUARIO)";

// Columns wrapped in NVL always have a value for an existing company; the others may be null, and
// their readers must cope with that. No row comes back for a company without commercial
// parameters.
const char* const kParametros =
    R"(SELECT /*PRG# 0263*/ UTILIZA_ORDEM_CARREGAMENTO, UTILIZA_LIMITE_CREDITO_RPL, CONSULTA_SINTEGRA,
       CONSULTA_SINTEGRA_MARCHANT, UTILIZA_FRETE_PEDIDO, DIAS_MAXIMO_ENTREGA, TABELA_PRECO_DESCENTRALIZADA,
       FILTRO_DIGITACAO_PEDIDO, VALIDAR_TIPO_FRETE_ROMANEIO, ALTERA_COMISSAO_ITEM_PEDIDO, CORTE_AUTOMATICO_PEDIDO,
       NVL(LAYOUT_EXPORTACAO_DADOS, 0) LAYOUT_EXPORTACAO_DADOS,
       NVL(EMITIR_ALERTA_PEDIDO_PENDENTE, 0) EMITIR_ALERTA_PEDIDO_PENDENTE,
       NVL(EMITIR_ALERT_PEDIDO_DT_FUTURA, 0) EMITIR_ALERT_PEDIDO_DT_FUTURA,
       NVL(CANCELAR_AUT_PEDIDOS, 0) CANCELAR_AUT_PEDIDOS,
       NVL(BUSCA_ESPECIE_COBRANCA_VENDA, 0) BUSCA_ESPECIE_COBRANCA_VENDA,
       ID_ESPECIE_COBRANCA_PADRAO, ITEM_PEDIDO_ABAIXO_TABELA,
       NVL(TIPO_DIAS_MAXIMO_ENTREGA, 'C') TIPO_DIAS_MAXIMO_ENTREGA,
       NVL(PED_EXIBIR_OBS_CORPO, 0) PED_EXIBIR_OBS_CORPO,
       NVL(UTILIZA_ESTOQUE_RESERVADO, 0) UTILIZA_ESTOQUE_RESERVADO,
       NVL(PED_EXIBIR_OBS_FATURAMENTO, 0) PED_EXIBIR_OBS_FATURAMENTO,
       VALIDAR_DUPLICIDADE_PEDIDO
  FROM TORVA_VEN.PARAMETROS
 WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA)";

// Keyed by the order alone, so it releases whatever series and number the order held, even if the
// header's fields have changed since.
const char* const kApagaNumeroReservado = R"(DELETE FROM TORVA_MAT.INUTILIZACAO_NFE
 WHERE SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO)";

// Looks for the same series and number held by another order. One row is enough, as only its
// motive is shown to the user.
const char* const kReservaOutroPedido = R"(SELECT MOTIVO
  FROM TORVA_MAT.INUTILIZACAO_NFE
 WHERE SERIE = :SERIE
   AND NUMERO_INICIAL = :NUMERO
   AND SEQUENCIAL_PEDIDO <> :SEQUENCIAL_PEDIDO
   AND ROWNUM = 1)";

// The table stores ranges; a reservation is a range of one, so the same number is bound as start
// and end.
const char* const kReservaNumero = R"(INSERT INTO TORVA_MAT.INUTILIZACAO_NFE
  (ID_INUTILIZACAO_NFE, SERIE, NUMERO_INICIAL, NUMERO_FINAL, MOTIVO, USUARIO_CRIACAO, DATA_CRIACAO, CODIGO_EMPRESA,
   SEQUENCIAL_PEDIDO)
VALUES
  (TORVA_MAT.SQ_INUTILIZACAO_NFE.NEXTVAL, :SERIE, :NUMERO, :NUMERO, :MOTIVO, USER, SYSDATE, :CODIGO_EMPRESA,
   :SEQUENCIAL_PEDIDO))";

} // namespace

namespace orders {

// Creates and connects the queries but opens none: the company and user parameters are not known
// yet, and the owner opens each one when needed.
PedidoCabecalho::PedidoCabecalho(platform::data::Session& sessao, QObject* parent) : QObject(parent)
{
    // Each query is a child of this object, which therefore owns it. A null statement leaves the
    // text for the caller to set.
    const auto consulta = [&](const char* nome, const char* sql) {
        auto* q = new Query(&sessao, this);
        q->setObjectName(lit(nome));
        if (sql)
            q->setSqlText(lit(sql));
        return q;
    };
    MainTable = consulta("MainTable", nullptr);
    // The header's select comes from a function instead of a constant, which is why it was created
    // above without a text.
    MainTable->setSqlText(pedido::cabecalhoPedido());
    UPD_MainTable = platform::data::UpdateSql({lit(pedido::kUpdatePedido)}, {lit(pedido::kInsertPedido)},
                                              {lit(pedido::kDeletePedido)});
    // With cached updates a post only keeps the row in memory; the three statements of
    // UPD_MainTable run when the updates are applied. Checks in beforePost therefore come before
    // any write of the header.
    MainTable->setCachedUpdates(true);
    MainTable->setUpdateObject(&UPD_MainTable);
    DS_MainTable = MainTable;
    MainTable->afterOpen.add([this](Dataset& ds) { MainTableAfterOpen(ds); });
    MainTable->beforeEdit.add([this](Dataset& ds) { MainTableBeforeEdit(ds); });
    MainTable->afterCancel.add([this](Dataset& ds) { MainTableAfterCancel(ds); });
    MainTable->beforeDelete.add([this](Dataset& ds) { MainTableBeforeDelete(ds); });
    MainTable->beforePost.add([this](Dataset& ds) { MainTableBeforePost(ds); });
    MainTable->afterPost.add([this](Dataset& ds) { MainTableAfterPost(ds); });

    Q_Observacoes = consulta("Q_Observacoes", kObservacoes);
    // Only the modify statement does work. The observations have no row of their own to insert or
    // delete, as that belongs to the header's statements.
    UPD_Observacoes =
        platform::data::UpdateSql({lit(kObservacoesUpdate)}, {QStringLiteral(" ")}, {QStringLiteral(" ")});
    Q_Observacoes->setCachedUpdates(true);
    Q_Observacoes->setUpdateObject(&UPD_Observacoes);
    Q_Observacoes->afterPost.add([this](Dataset& ds) { Q_ObservacoesAfterPost(ds); });
    DS_Observacoes = Q_Observacoes;

    Q_Empresa = consulta("Q_Empresa", kEmpresa);
    // The scroll handler also runs on opening, so the company-dependent flag is set for the first
    // row before the user moves.
    Q_Empresa->afterOpen.add([this](Dataset& ds) { Q_EmpresaAfterScroll(ds); });
    Q_Empresa->afterScroll.add([this](Dataset& ds) { Q_EmpresaAfterScroll(ds); });
    DsQ_Empresa = Q_Empresa;

    Q_VerificaPermissao = consulta("Q_VerificaPermissao", kVerificaPermissao);
    Q_Parametros = consulta("Q_Parametros", kParametros);
}

PedidoCabecalho::~PedidoCabecalho() = default;

void PedidoCabecalho::BuscaPermissaoUsuario()
{
    // The query is closed before its parameter changes, so that opening it runs the statement
    // again instead of keeping the earlier user's row.
    Q_VerificaPermissao->close();
    Q_VerificaPermissao->paramByName(QStringLiteral("USUARIO")).setAsString(UsuarioAtual());
    Q_VerificaPermissao->open();
}

void PedidoCabecalho::LeParametros()
{
    Q_Parametros->close();
    // Follows the current row of Q_Empresa, so it has to be called again after a change of
    // company; nothing here does it on scroll.
    Q_Parametros->paramByName(QStringLiteral("CODIGO_EMPRESA"))
        .setValue(Q_Empresa->fieldByName(QStringLiteral("CODIGO_EMPRESA"))->value());
    Q_Parametros->open();
    // A copy, not a live view: the filter keeps the previous company's value until the next call.
    vFiltro_digitacao_pedido = Q_Parametros->fieldByName(QStringLiteral("FILTRO_DIGITACAO_PEDIDO"))->asString();
}

// ---- the header's events ----

void PedidoCabecalho::MainTableAfterOpen(Dataset& DataSet)
{
    // The promotional discount shows six decimals, the other amounts below only two. The formats
    // change the display, not the stored value.
    DataSet.fieldByName(QStringLiteral("DESCONTO_PROMOCIONAL"))->setDisplayFormat(QStringLiteral(",0.000000"));
    for (const char* campo : {"DESCONTO_ESPECIAL", "DESCONTO_DUPLICATA", "VALOR_FRETE"})
        DataSet.fieldByName(lit(campo))->setDisplayFormat(QStringLiteral(",0.00"));
}

// A new edit starts as a real change of the order, so the checks apply unless PostaMarcacao raises
// the flag afterwards.
void PedidoCabecalho::MainTableBeforeEdit(Dataset&) { vSelecao = false; }

void PedidoCabecalho::PostaMarcacao(Dataset& DataSet)
{
    // Raised only around the post, after beforeEdit has lowered it. The rollback restores the
    // former value even if the post throws, so a failed tick cannot switch off the checks of a
    // later save.
    const QScopedValueRollback<bool> marcando(vSelecao, true);
    DataSet.post();
}

void PedidoCabecalho::MainTableAfterCancel(Dataset&)
{
    // The observations are edited along with the header, so cancelling one drops the pending edit
    // of the other; the query may not have been opened yet.
    if (Q_Observacoes->isActive())
        Q_Observacoes->cancel();
}

void PedidoCabecalho::MainTableBeforeDelete(Dataset& DataSet)
{
    // Releases the invoice number the order reserved.
    execQuery(lit(kApagaNumeroReservado),
              {{"SEQUENCIAL_PEDIDO", DataSet.fieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->value()}});
}

void PedidoCabecalho::Q_ObservacoesAfterPost(Dataset& DataSet)
{
    // Writes the cached row first and only then clears the cache; the other way round the edit
    // would be lost before reaching the database.
    DataSet.applyUpdates();
    DataSet.commitUpdates();
}

void PedidoCabecalho::Q_EmpresaAfterScroll(Dataset& DataSet)
{
    // The query turns a missing production parameter into 0, so a company without that row
    // switches the simplified process off.
    ProcessoSimplificadoExpedicaoManual =
        int(DataSet.fieldByName(QStringLiteral("EXPEDICAO_MANUAL_SIMPLIFICADA"))->asInteger());
}

// ---- the origin and the reserved invoice number ----

void PedidoCabecalho::AtribuiOrigemPedido(Dataset& DataSet)
{
    // Uses whatever origin the register set beforehand, so origem must be right before the insert
    // that calls this.
    gravaOrigem(origem, *DataSet.fieldByName(QStringLiteral("ORIGEM")));
}

// Deletes the order's reservation and inserts it again, so repeated saves leave one row at most
// and a changed number does not keep the old one reserved.
void PedidoCabecalho::geraRegistroNumeroReservado()
{
    const QVariant pedido = MainTable->fieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->value();
    execQuery(lit(kApagaNumeroReservado), {{"SEQUENCIAL_PEDIDO", pedido}});

    const QVariant numero = MainTable->fieldByName(QStringLiteral("NUMERO_RESERVADO_NOTA"))->value();
    // Null and 0 both mean that no number is reserved; the delete above has already released any
    // earlier one.
    if (numero.isNull() || numero.toDouble() == 0)
        return;
    const QVariant serie = MainTable->fieldByName(QStringLiteral("SERIE_RESERVADO_NOTA"))->value();
    // The order's own key is excluded, so only another order's hold on the number counts.
    const auto outro =
        openQuery(lit(kReservaOutroPedido), {{"SERIE", serie}, {"NUMERO", numero}, {"SEQUENCIAL_PEDIDO", pedido}});
    // A reservation whose motive is empty still holds the number.
    const QString motivo = outro->isEmpty() ? QStringLiteral("0") : outro->field(0)->asString();
    // "0" stands for no conflict. Any other text, even an empty one, refuses the number and shows
    // the motive of the order holding it.
    if (motivo != QLatin1String("0"))
        platform::ui::refuse(QStringLiteral("Numeração de Nota Fiscal Reservada não permitida! ") + motivo
                                 + QStringLiteral("! Verifique!"),
                             platform::ui::MsgKind::Warning);
    // The motive names the order, for instance "Numeração Reservada para o Pedido 1234" for order
    // 1234, and is what another order sees if it asks for the same number.
    execQuery(lit(kReservaNumero),
              {{"SERIE", serie},
               {"NUMERO", numero},
               {"MOTIVO", QStringLiteral("Numeração Reservada para o Pedido ")
                              + MainTable->fieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->asString()},
               {"CODIGO_EMPRESA", MainTable->fieldByName(QStringLiteral("CODIGO_EMPRESA"))->value()},
               {"SEQUENCIAL_PEDIDO", pedido}});
}

} // namespace orders

platform::data::StatementList orders::catalogue::PedidoCabecalho()
{
    using platform::data::Runs;
    namespace sql = orders::pedido;
    // Lists the fixed statements under stable names. Those marked EveryOpening belong to queries
    // that run again each time they are opened; the blank insert and delete of the observations
    // are left out.
    return {
        {"PedidoCabecalho.UPD_MainTable (modify)", sql::kUpdatePedido},
        {"PedidoCabecalho.UPD_MainTable (insert)", sql::kInsertPedido},
        {"PedidoCabecalho.UPD_MainTable (delete)", sql::kDeletePedido},
        {"PedidoCabecalho.Q_Observacoes", kObservacoes, Runs::EveryOpening},
        {"PedidoCabecalho.UPD_Observacoes (modify)", kObservacoesUpdate},
        {"PedidoCabecalho.Q_Empresa", kEmpresa, Runs::EveryOpening},
        {"PedidoCabecalho.Q_VerificaPermissao", kVerificaPermissao, Runs::EveryOpening},
        {"PedidoCabecalho.Q_Parametros", kParametros, Runs::EveryOpening},
        {"PedidoCabecalho.ApagaNumeroReservado", kApagaNumeroReservado},
        {"PedidoCabecalho.ReservaOutroPedido", kReservaOutroPedido},
        {"PedidoCabecalho.ReservaNumero", kReservaNumero},
    };
}
