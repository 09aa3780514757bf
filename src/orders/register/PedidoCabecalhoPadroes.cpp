// What the header's agent, customer and price table bring: the agent's only team of the user, the agent code
// of an entity, the payment species an order of a customer gets, and the price table's dollar index.
#include "orders/register/PedidoCabecalho.h"

#include "frame/TempQuery.h"
#include "frame/U_TORVA.h"
#include "orders/editor/DigitacaoPedidoDetalheCategoriaSql.h"
#include "orders/editor/DigitacaoPedidoDetalheCondicaoSql.h"
#include "orders/editor/DigitacaoPedidoDetalheItensSql.h"
#include "orders/editor/DigitacaoPedidoDetalheRepresentanteSql.h"
#include "orders/editor/DigitacaoPedidoDetalheSql.h"
#include "platform/Lit.h"
#include "platform/data/Query.h"
#include "platform/ui/Dialogs.h"

using platform::lit;

namespace orders {

// Finds default values for an order header and checks its payment condition, mostly by queries
// keyed on fields already in MainTable. A default is written when the data leave one clear choice
// or mark one as preferred; otherwise the field is left for the user. Agent, customer and price
// table therefore have to be in the header before the methods that read them run. The boolean
// results differ in sense: the category method returns true when it wrote a value, the payment
// condition method returns true when the field stays open for editing.
QString PedidoCabecalho::BuscaEquipeRepresentante(double codigoRepresentante)
{
    const auto q = frame::openQueryWith(lit(orders::editor::kBuscaEquipeRepresentante),
                                        {{QStringLiteral("CODIGO_REPRESENTANTE"), qint64(codigoRepresentante)}});
    // The count comes from the first row. With QTDE 2 the team is ambiguous, and the caller gets
    // the same empty string as for an agent without a team.
    if (q->isEmpty() || q->fieldByName(QStringLiteral("QTDE"))->asInteger() != 1)
        return QString();
    return q->fieldByName(QStringLiteral("CODIGO_EQUIPE_VENDA"))->asString();
}

// The key is ID_ENTIDADE, not the CODIGO_ENTIDADE held in the header, so
// codigoRepresentanteDoAgente translates the code to the id before calling. It also turns a null
// result into 0.
QVariant PedidoCabecalho::codigoRepresentanteDaEntidade(const QVariant& idEntidade)
{
    return BuscaValor(QStringLiteral("TORVA_FIN.REPRESENTANTE"), QStringLiteral("CODIGO_REPRESENTANTE"),
                      QStringLiteral("ID_ENTIDADE"), QString(), idEntidade);
}

// Tries three sources in turn: the customer's species for the payment condition, the species of
// the customer's last order, then the company's parameter. It only returns the value; writing it
// to the header is left to the caller.
double PedidoCabecalho::buscaEspecieCobrancaPadrao(double sequencialCondicaoPagamento, double codigoCategoria,
                                                   double codigoCliente, double codigoEmpresa)
{
    double especie = 0;
    const auto doCliente =
        frame::openQuery(lit(orders::editor::kEspeciePadraoCliente),
                         {{"SEQUENCIAL_CONDICAO_PAGAMENTO", sequencialCondicaoPagamento}, {"CLIENTE", codigoCliente}});
    // The mere presence of a customer row rules out the last order. If that row holds species 0,
    // the search goes straight to the company's parameter.
    if (!doCliente->isEmpty()) {
        especie = doCliente->fieldByName(QStringLiteral("ID_ESPECIE_COBRANCA"))->asFloat();
    } else {
        const auto ultimo = frame::openQuery(lit(orders::editor::kEspecieUltimoPedido),
                                             {{"CODIGO_CLIENTE", codigoCliente},
                                              {"SEQUENCIAL_CATEGORIA_PEDIDO", codigoCategoria},
                                              {"CODIGO_EMPRESA", codigoEmpresa}});
        if (!ultimo->isEmpty())
            especie = ultimo->fieldByName(QStringLiteral("ID_ESPECIE_COBRANCA"))->asFloat();
    }
    return especie != 0 ? especie : Q_Parametros->fieldByName(QStringLiteral("ID_ESPECIE_COBRANCA_PADRAO"))->asFloat();
}

// The agent is locked once the order is FATURADO or CANCELADO, and also when PEDIDO_REFATURADO is
// 1, whatever the condition.
bool PedidoCabecalho::RepresentanteAlteravel() const
{
    const QString condicao = MainTable->fieldByName(QStringLiteral("CONDICAO_PEDIDO"))->asString();
    return condicao != u"FATURADO" && condicao != u"CANCELADO"
           && MainTable->fieldByName(QStringLiteral("PEDIDO_REFATURADO"))->asInteger() != 1;
}

PedidoCabecalho::RepresentanteUsuario PedidoCabecalho::RepresentanteDoUsuario(bool inserindo)
{
    const auto q = frame::openQuery(lit(orders::editor::kRepresentanteUsuario));
    RepresentanteUsuario r;
    r.digitando = !q->isEmpty();
    if (!r.digitando) {
        // A new order has the same four fields emptied that the branch below fills, so no agent
        // stays behind in it. An existing order keeps its agent.
        if (inserindo)
            for (const char* c : {"CODIGO_ENTIDADE_REPRESENTANTE", "NOME_FANTASIA_REPRESENTANTE",
                                  "CODIGO_REPRESENTANTE", "FORMA_PEDIDO"})
                campo(c)->clear();
        return r;
    }
    r.entidade = q->fieldByName(QStringLiteral("CODIGO_ENTIDADE"))->asFloat();
    r.tipo = q->fieldByName(QStringLiteral("TIPO_AGENTE"))->asString();
    // Only types S and G set this flag; for another type the result still carries the user's own
    // entity.
    r.escolheOutros = r.tipo == u"S" || r.tipo == u"G";
    if (inserindo) {
        campo("CODIGO_ENTIDADE_REPRESENTANTE")->setValue(q->fieldByName(QStringLiteral("CODIGO_ENTIDADE"))->value());
        campo("CODIGO_REPRESENTANTE")->setValue(q->fieldByName(QStringLiteral("CODIGO_REPRESENTANTE"))->value());
        campo("NOME_FANTASIA_REPRESENTANTE")->setValue(q->fieldByName(QStringLiteral("FANTASIA"))->value());
        campo("FORMA_PEDIDO")->setValue(q->fieldByName(QStringLiteral("VENDA_PADRAO"))->value());
    }
    return r;
}

bool PedidoCabecalho::CategoriaPadraoCliente(int filtro, bool inserindo)
{
    using namespace orders::editor;
    // A filter without a statement has no default category, and the header stays as it is.
    const QString sql = sqlCategorias(filtro, UsoCategoria::Padrao);
    if (sql.isEmpty())
        return false;
    platform::data::Field* categoria = MainTable->fieldByName(QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO"));
    const auto q = frame::openQueryWith(
        sql, parametrosCategoria(filtro, MainTable->fieldByName(QStringLiteral("CODIGO_REPRESENTANTE"))->value(),
                                 MainTable->fieldByName(QStringLiteral("CODIGO_CLIENTE"))->value()));
    // A single candidate, or a default one sorted first.
    const bool escolhe = !q->isEmpty()
                         && (q->fieldByName(QStringLiteral("CATEGORIA_PEDIDO"))->asInteger() == 1
                             || q->fieldByName(QStringLiteral("Padrão"))->asInteger() == 1);
    // On insertion the candidate replaces whatever category is there; on an existing order it only
    // fills an empty one. The field names read below carry accents and must match the column
    // aliases of the statement.
    if (!escolhe || !(inserindo || categoria->isNull()))
        return false;
    categoria->setValue(q->fieldByName(QStringLiteral("Código"))->value());
    MainTable->fieldByName(QStringLiteral("DESCRICAO_CATEGORIA"))
        ->setValue(q->fieldByName(QStringLiteral("Descrição"))->value());
    return true;
}

// Runs three checks in a fixed order: allowed for the customer and company, has instalments,
// accepted by the price table. The first and third use the sequencial passed in, the second the
// code in the header, so the header must already hold the code of that same condition.
void PedidoCabecalho::VerificaCondicaoPagamento(const QVariant& sequencial)
{
    using platform::ui::MsgKind;
    if (!frame::hasRows(lit(orders::editor::kCondicaoAutorizada),
                        {{"SEQUENCIAL_CONDICAO_PAGAMENTO", sequencial},
                         {"CODIGO_CLIENTE", campo("CODIGO_CLIENTE")->value()},
                         {"CODIGO_EMPRESA", campo("CODIGO_EMPRESA")->value()}}))
        platform::ui::refuse(QStringLiteral("Esta Condição de Pagamento não é autorizada para este Cliente!"));
    if (!frame::hasRows(lit(orders::editor::kParcelasCondicao),
                        {{"CODIGO_CONDICAO_PAGAMENTO", campo("CODIGO_CONDICAO_PAGAMENTO")->value()}}))
        platform::ui::refuse(QStringLiteral("Esta Condição de Pagamento não possui parcelas cadastradas !"),
                             MsgKind::Warning);
    if (!frame::hasRows(
            orders::editor::comAceitacao(orders::editor::kCondicaoAceitaTabela),
            {{"SEQUENCIAL_CONDICAO_PAGAMENTO", sequencial}, {"NUMERO_TABELA", campo("NUMERO_TABELA")->value()}}))
        platform::ui::refuse(
            QStringLiteral("Esta Condição de Pagamento não está cadastrada para a tabela de preço informada !"),
            MsgKind::Warning);
}

// Returns false when the customer has exactly one condition, which is then settled, and true while
// the user may still choose.
bool PedidoCabecalho::CondicaoPagamentoPadraoCliente()
{
    const auto toma = [&](const platform::data::Query& q) {
        campo("CODIGO_CONDICAO_PAGAMENTO")
            ->setValue(q.fieldByName(QStringLiteral("CODIGO_CONDICAO_PAGAMENTO"))->value());
        campo("DESCRICAO_CONDICAO_PAGAMENTO")->setValue(q.fieldByName(QStringLiteral("DESCRICAO"))->value());
        // The row is read only for code and description, so the sequential is looked up by code.
        // All three fields change together, because later queries use the sequential and not the
        // code.
        campo("SEQUENCIAL_CONDICAO_PAGAMENTO")
            ->setValue(BuscaValor(QStringLiteral("TORVA_VEN.CONDICAO_PAGAMENTO"),
                                  QStringLiteral("SEQUENCIAL_CONDICAO_PAGAMENTO"),
                                  QStringLiteral("CODIGO_CONDICAO_PAGAMENTO"), QString(),
                                  q.fieldByName(QStringLiteral("CODIGO_CONDICAO_PAGAMENTO"))->value()));
    };
    const frame::QueryParams valores = {{"CLIENTE", campo("CODIGO_CLIENTE")->value()},
                                        {"NUMERO_TABELA", campo("NUMERO_TABELA")->value()}};
    const auto todas = frame::openQuery(orders::editor::comAceitacao(orders::editor::kCondicaoPadrao), valores);
    if (todas->recordCount() == 1) {
        toma(*todas);
        // Set only for the single condition. A main condition proposed below leaves the flag as it
        // was, so PrimeiroCampoIncompleto can still report the field.
        CondicaoPagamento_OK = true;
        return false;
    }
    // With a choice, the situation's main condition is proposed and the edit stays open.
    const auto principal =
        frame::openQuery(orders::editor::comAceitacao(orders::editor::kCondicaoPadrao, true), valores);
    // No row here leaves the three fields untouched; of several rows, the current one after
    // opening is taken.
    if (!principal->isEmpty())
        toma(*principal);
    return true;
}

void PedidoCabecalho::ValidaIndiceDolar()
{
    // For another country code the method returns early, and vIndiceDolar keeps its earlier value
    // instead of being reset.
    if (ValorConfigTorva(QStringLiteral("CODIGO_PAIS_EMPRESA")).toInt() != 5860)
        return;
    const auto q =
        frame::openQuery(lit(orders::editor::kIndiceDolar),
                         {{"NUMERO_TABELA", MainTable->fieldByName(QStringLiteral("NUMERO_TABELA"))->asString()},
                          {"CODIGO_EMPRESA", Q_Empresa->fieldByName(QStringLiteral("CODIGO_EMPRESA"))->asString()}});
    // A price table without an index yields 0, which replaces the index of the table chosen
    // before.
    vIndiceDolar = q->isEmpty() ? 0 : q->fieldByName(QStringLiteral("CODIGO_INDICE"))->asFloat();
}

} // namespace orders
