// The order's closing and reopening on the server, and its card payment link.
#include "orders/FechamentoPedido.h"

#include "approvals/CieloCheckout.h"
#include "frame/TempQuery.h"
#include "frame/U_TORVA.h"
#include "orders/OrigemPedido.h"
#include "orders/PedidoItens.h"
#include "orders/editor/DigitacaoPedidoDetalheFechamentoSql.h"
#include "orders/editor/DigitacaoPedidoDetalheSql.h"
#include "orders/register/PedidoCabecalho.h"
#include "platform/Abort.h"
#include "platform/Lit.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/Query.h"
#include "platform/data/Session.h"
#include "platform/data/TransactionScope.h"
#include "platform/data/WholeNumber.h"
#include "platform/ui/Dialogs.h"

#include <cmath>
#include <stdexcept>

namespace orders {

namespace {

using platform::lit;
using platform::data::CallArg;
using platform::ui::MsgButtons;
using platform::ui::MsgKind;

// Plain char text because it is used in two ways: ExcluiSuperLinkCartao throws it inside a
// std::runtime_error, and ReabrePedido shows it through lit().
const char* const kCartaoEnviado =
    "Operação não permitida! Não é permitido Reabrir e/ou Alterar um Pedido que possui Pagamento "
    "por meio de Cartão de Crédito, porque já foi enviado Requisição de Pré-Autorização para a "
    "Operadora do Cartão!";

// A refusal: its message, then a silent abort.
[[noreturn]] void recusa(const QString& texto, MsgKind tipo)
{
    platform::ui::messageBox(texto, tipo, MsgButtons::Ok);
    // Callers write their checks one after the other without an else, so they depend on this
    // function never returning.
    throw platform::Abort();
}

// One checkout operation on the order; a result other than "OK", and any error of the client, come back as
// one error that names the acquirer.
void operacaoCielo(QString (TCieloCheckout::*operacao)(const QString&, QString&), const QVariant& pedido)
{
    try {
        TCieloCheckout checkout;
        QString retorno;
        // The order number arrives as a variant and passes through a double, so it is turned into
        // a whole number before it becomes text: 12345.0 is sent as "12345".
        const QString resultado = (checkout.*operacao)(QString::number(platform::data::wholeNumber<qint64>(
                                                           pedido.toDouble(), QStringLiteral("SEQUENCIAL_PEDIDO"))),
                                                       retorno);
        // Thrown inside the try on purpose: the catch below adds the same heading to a bad result
        // as to an error of the client.
        if (resultado != u"OK")
            throw std::runtime_error(resultado.toStdString());
    } catch (const std::exception& e) {
        throw std::runtime_error(
            (QStringLiteral("Erro ao comunicar com a Cielo ") + u'\r' + QString::fromUtf8(e.what())).toStdString());
    }
}

// The server's closing: the validation's text refuses (as application error 20001); otherwise the order is
// closed and its distribution generated, committed as one unit.
void blocoFechaPedido(platform::data::Session& s, const QVariant& pedido, const QString& situacaoProducao)
{
    platform::data::TransactionScope tx(s, platform::data::TransactionScope::Nested::TakeOver);
    // Null and empty text both mean that the order is valid. The validation runs before any write,
    // so a refused order has not been touched by this block.
    const QVariant erro = s.callFunction(QStringLiteral("TORVA_VEN.PKG_PEDIDO.VALIDAR_PEDIDO"), {pedido});
    if (!erro.isNull() && !erro.toString().isEmpty())
        throw platform::data::DatabaseError(QStringLiteral("ORA-20001: ") + erro.toString());
    // The order is closed before the two distribution routines run, and all of it shares the
    // commit at the end. An error in either routine leaves the block before that commit, so the
    // closing is not committed on its own.
    frame::execQuery(lit(orders::editor::kFechaPedido),
                     {{"SITUACAO_PRODUCAO", situacaoProducao}, {"SEQUENCIAL_PEDIDO", pedido}});
    for (const char* rotina :
         {"TORVA_VEN.PKG_PEDIDO.GERA_PEDIDO_DISTRIBUICAO_REDE", "TORVA_VEN.PKG_PEDIDO.GERA_PEDIDO_DISTRIBUICAO_FILHO"})
        s.call(lit(rotina), {CallArg{QStringLiteral("P_SEQUENCIAL_PEDIDO"), pedido}});
    tx.commit();
}

} // namespace

FechamentoPedido::FechamentoPedido(platform::data::Session& sessao, PedidoCabecalho& cabecalho, PedidoItens& itens,
                                   QObject* parent)
    : QObject(parent), Cabecalho(cabecalho), Itens(itens), sessao_(sessao)
{
    // Only prepared here. AbreEspecieCobranca binds the header's collection type and opens it.
    Q_EspecieCobranca = new platform::data::Query(&sessao, this);
    Q_EspecieCobranca->setObjectName(QStringLiteral("Q_EspecieCobranca"));
    Q_EspecieCobranca->setSqlText(lit(orders::editor::kEspecieCobranca));
}

FechamentoPedido::~FechamentoPedido() = default;

namespace {

// True while the header holds changes that have not been posted, on an existing order or a new
// one.
bool emEdicao(const PedidoCabecalho& c)
{
    const auto estado = c.MainTable->state();
    return estado == platform::data::DatasetState::Edit || estado == platform::data::DatasetState::Insert;
}

} // namespace

// Reads the collection type again for the header's present ID_ESPECIE_COBRANCA. The link and
// reopening methods call it right before testing TIPO, so they never judge an order by the type of
// an earlier one.
void FechamentoPedido::AbreEspecieCobranca()
{
    Q_EspecieCobranca->close();
    Q_EspecieCobranca->paramByName(QStringLiteral("ID_ESPECIE_COBRANCA"))
        .setValue(Cabecalho.campo("ID_ESPECIE_COBRANCA")->value());
    Q_EspecieCobranca->open();
}

// Compares the order's value with the minimum for its collection type and representative. aplica
// is set only after the early returns, so a caller should look at it before reading minimo and
// abaixo.
FechamentoPedido::MinimoEspecie FechamentoPedido::VerificaMinimoEspecie()
{
    MinimoEspecie r;
    if (Cabecalho.especie_pagamento_cliente != 0)
        return r;
    const QVariant pedido = Cabecalho.campo("SEQUENCIAL_PEDIDO")->value();
    const int qtd_item_expedido =
        int(frame::openQuery(lit(orders::editor::kItensExpedidosSemQuantidade), {{"SEQUENCIAL_PEDIDO", pedido}})
                ->field(0)
                ->asInteger());
    const auto minimo = frame::openQuery(lit(orders::editor::kPedidoMinimoEspecie),
                                         {{"ID_ESPECIE_COBRANCA", Cabecalho.campo("ID_ESPECIE_COBRANCA")->value()},
                                          {"REPRESENTANTE", Cabecalho.campo("CODIGO_REPRESENTANTE")->value()}});
    platform::data::Query* itens = Itens.Q_Item_Pedido;
    const bool semItens = !itens->isActive() || itens->isEmpty();
    // Without a minimum or without items there is nothing to compare, unless qtd_item_expedido is
    // above 0. In that case the result still applies, a missing minimum or value counts as 0, and
    // abaixo stays false.
    if ((minimo->isEmpty() || semItens) && qtd_item_expedido == 0)
        return r;
    r.aplica = true;
    r.minimo = minimo->isEmpty() ? 0 : minimo->field(0)->asFloat();
    // The order's total is a column repeated on the item rows, so the current row is enough and no
    // summing is needed.
    const double valor = semItens ? 0 : itens->fieldByName(QStringLiteral("VALOR_TOTAL_GERAL_PEDIDO"))->asFloat();
    // Money compares in cents.
    r.abaixo = std::round(r.minimo * 100) > std::round(valor * 100) && qtd_item_expedido == 0;
    // For example, a minimum of 100.10 against 100.09 compares 10010 with 10009 and is below.
    // Against 100.10 the two are equal and it is not, whatever tiny difference the doubles carry.
    return r;
}

// Writes straight to the server by order number; the header record in the editor is neither
// changed nor saved here.
void FechamentoPedido::MarcaPendenteRefaturamento()
{
    frame::execQuery(lit(orders::editor::kPendenteRefaturamento),
                     {{"SEQUENCIAL_PEDIDO", Cabecalho.campo("SEQUENCIAL_PEDIDO")->value()}});
}

bool FechamentoPedido::FechaAutomaticamente()
{
    // Asks the server and not the header, whose FECHADO may be out of date. The closing also needs
    // a SEQUENCIAL_ROMANEIO above 0, and an order the server does not return is not closed.
    const auto servidor = frame::openQuery(lit(orders::editor::kSituacaoServidor),
                                           {{"sequencial_pedido", Cabecalho.campo("SEQUENCIAL_PEDIDO")->value()}});
    // An order the server already holds closed is not closed again, whatever the editor shows.
    return !servidor->isEmpty() && servidor->fieldByName(QStringLiteral("FECHADO"))->asInteger() != 1
           && servidor->fieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->asFloat() > 0;
}

// Removes the order's re-invoicing items, but only when the order's origin allows editing the
// whole order and the server shows no SEQUENCIAL_ROMANEIO for it. Otherwise it returns without
// writing anything.
void FechamentoPedido::AbandonaAbaixoDoMinimo()
{
    const QVariant pedido = Cabecalho.campo("SEQUENCIAL_PEDIDO")->value();
    const bool noRomaneio = !frame::openQuery(lit(orders::editor::kSituacaoServidor), {{"sequencial_pedido", pedido}})
                                 ->fieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))
                                 ->isNull();
    if (!editaPedidoInteiro(Cabecalho.origem) || noRomaneio)
        return;
    platform::data::TransactionScope tx(sessao_, platform::data::TransactionScope::Nested::TakeOver);
    frame::execQuery(lit(orders::editor::kExcluiRefaturamentoItens), {{"SEQUENCIAL_PEDIDO", pedido}});
    tx.commit();
}

bool FechamentoPedido::PossuiPedidosFilhos()
{
    // An order that has an origin order is itself a child, so it is never treated as a parent.
    if (!Cabecalho.campo("SEQUENCIAL_PEDIDO_ORIGEM")->isNull())
        return false;
    // Either flag is enough to go on. With both off, the answer is given from the header and the
    // server is not queried.
    if (Cabecalho.campo("DISTRIBUICAO_REDE")->asInteger() != 1
        && Cabecalho.campo("DISTRIBUIR_PEDIDO_FILHO")->asInteger() != 1)
        return false;
    return frame::hasRows(lit(orders::editor::kPedidosFilhos),
                          {{"SEQUENCIAL_PEDIDO", Cabecalho.campo("SEQUENCIAL_PEDIDO")->value()}});
}

// ---- the card payment link ----

bool FechamentoPedido::GeraSuperLinkCartao()
{
    // Pending edits are saved first because the checkout operations receive only the order's
    // number, not the unsaved values in the header.
    if (emEdicao(Cabecalho))
        GravaPedido();
    AbreEspecieCobranca();
    // Only type "CT" with the API integration set to 1 gets a link; other orders leave here
    // without any call to the checkout.
    if (Q_EspecieCobranca->fieldByName(QStringLiteral("TIPO"))->asString() != u"CT"
        || Q_EspecieCobranca->fieldByName(QStringLiteral("TIPO_INTEGRACAO_API"))->asInteger() != 1)
        return false;
    const QVariant pedido = Cabecalho.campo("SEQUENCIAL_PEDIDO")->value();
    // A link of an earlier attempt that the server refused is still awaiting payment: it goes first, so that
    // the order never has two live links.
    const auto link = frame::openQuery(lit(orders::editor::kLinkPagamento), {{"SEQUENCIAL_PEDIDO", pedido}});
    // Only a link that exists and has situation "P" is deleted. If the deletion fails,
    // operacaoCielo throws and the new link is not created.
    if (!link->fieldByName(QStringLiteral("ID_LINK"))->asString().isEmpty()
        && link->fieldByName(QStringLiteral("CARTAO_SITUACAO"))->asString() == u"P")
        operacaoCielo(&TCieloCheckout::ExcluirLinkPagamento, pedido);
    operacaoCielo(&TCieloCheckout::CriarLinkPagamento, pedido);
    return false;
}

bool FechamentoPedido::ExcluiSuperLinkCartao()
{
    // Deletes the order's payment link. Unlike the refusals in the closing and reopening, a
    // blocked deletion is thrown as an ordinary error, so showing the message is up to the caller.
    AbreEspecieCobranca();
    if (Q_EspecieCobranca->fieldByName(QStringLiteral("TIPO"))->asString() != u"CT")
        return false;
    const QVariant pedido = Cabecalho.campo("SEQUENCIAL_PEDIDO")->value();
    // A filled ORDER_NUMBER_LINK blocks the deletion. The test comes before the one on the API
    // integration, so it holds for every "CT" order, integrated or not.
    if (!BuscaValor(QStringLiteral("TORVA_VEN.PEDIDO"), QStringLiteral("ORDER_NUMBER_LINK"),
                    QStringLiteral("SEQUENCIAL_PEDIDO"), QString(), pedido)
             .toString()
             .isEmpty())
        throw std::runtime_error(kCartaoEnviado);
    if (Q_EspecieCobranca->fieldByName(QStringLiteral("TIPO_INTEGRACAO_API"))->asInteger() != 1)
        return false;
    operacaoCielo(&TCieloCheckout::ExcluirLinkPagamento, pedido);
    return false;
}

// ---- closing ----

void FechamentoPedido::FechaPedido(bool exibindoRemessa)
{
    // Closes in a fixed order: save, local checks, the server's block, then the header. Each local
    // refusal throws before blocoFechaPedido, so the server's closing has not started by then,
    // though the first save has already been made.
    PedidoCabecalho& r = Cabecalho;
    const QVariant pedido = r.MainTable->fieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->value();
    // The server validates and closes by order number, so the editor's changes have to be stored
    // first.
    GravaPedido();
    if (exibindoRemessa && r.campo("CODIGO_CLIENTE_REMESSA")->asFloat() <= 0)
        recusa(QStringLiteral(
                   "Atenção! É necessário informar o Cliente na aba Remessa por Conta e Ordem. Por favor verifique."),
               MsgKind::Warning);
    platform::data::Query* itens = Itens.Q_Item_Pedido;
    // The item list may simply not be loaded yet, so it is read again for this order before the
    // order is refused as having no items. After this block the current row exists, and the totals
    // below depend on it.
    if (!itens->isActive() || itens->isEmpty()) {
        itens->close();
        itens->paramByName(QStringLiteral("Sequencial_pedido")).setValue(pedido);
        itens->open();
        if (itens->isEmpty())
            recusa(QStringLiteral("Atenção! É Necessário informar os itens do pedido."), MsgKind::Warning);
    }
    // A function and not a value, so the total is read again from the current item row at each
    // use, including after the server's closing.
    const auto totalItens = [itens] { return itens->fieldByName(QStringLiteral("TOTAL_QUANTIDADE_ITEM"))->asFloat(); };
    // Checked only when the negotiated quantity is in use: 100 planned against 90 in items is
    // refused, while 100 against 100 or more goes on.
    if (r.vExibirQtdeNegociadaMixProduto && r.campo("QUANTIDADE_PREVISTA")->asFloat() > totalItens())
        recusa(QStringLiteral("Atenção! O Total de itens do Pedido não atingiu a quantidade Prevista! Ajuste a "
                              "Quantidade Prevista para realizar o Fechamento do Pedido!"),
               MsgKind::Error);
    // Needs both the setting and at least some made-to-order quantity among the items. The order
    // is then closed with production situation "PL", otherwise with "ES".
    const bool encomenda =
        r.vProducaoSobEncomenda && itens->fieldByName(QStringLiteral("TOTAL_PRODUTO_ENCOMENDA"))->asFloat() > 0;
    blocoFechaPedido(sessao_, pedido, encomenda ? QStringLiteral("PL") : QStringLiteral("ES"));
    // Halves go to the even whole number.
    if (r.vExibirQtdeNegociadaMixProduto)
        r.campo("QUANTIDADE_PREVISTA")->setAsFloat(std::nearbyint(totalItens()));
    // Stores the adjusted quantity. As the check above let only a total at or above the plan
    // through, this can raise the plan: 80 planned with 95 in items closes as 95.
    GravaPedido();
    // Set after the last save, so it only brings the header in line with the closing already
    // committed on the server.
    r.campo("FECHADO")->setAsInteger(1);
}

// ---- reopening ----

bool FechamentoPedido::ReabrePedido(bool exibindoBoletim)
{
    // Runs every refusal before the first write, so a refused reopening changes nothing. The
    // result tells the caller which path was taken: true when a distribution to child orders was
    // undone, false for a plain reopening.
    const QVariant pedido = Cabecalho.campo("SEQUENCIAL_PEDIDO")->value();
    const QString numero = Cabecalho.MainTable->fieldByName(QStringLiteral("NUMERO_PEDIDO"))->asString();
    const QString distribuicao = QStringLiteral("Atenção! Este pedido possui Distribuição de Rede e o pedido filho \"");
    // 1, 2
    const auto noRomaneio = frame::openQuery(lit(orders::editor::kFilhoNoRomaneio), {{"SEQUENCIAL_PEDIDO", pedido}});
    // The message takes the child order from column 0 and the load from column 1, so the statement
    // must keep that order.
    if (!noRomaneio->isEmpty())
        recusa(
            distribuicao + noRomaneio->field(0)->asString() + QStringLiteral("\" está adicionado ao romaneio ")
                + noRomaneio->field(1)->asString() + QStringLiteral(".")
                + QStringLiteral(" Remova o pedido filho da carga para que seja possível reabrir o pedido principal."),
            MsgKind::Warning);
    const auto movido = frame::openQuery(lit(orders::editor::kFilhoMovido), {{"SEQUENCIAL_PEDIDO", pedido}});
    // The columns are read by position here too: the child order, the company it left and the
    // company it went to.
    if (!movido->isEmpty())
        recusa(distribuicao + movido->field(0)->asString() + QStringLiteral("\" foi movido da Empresa ")
                   + movido->field(1)->asString() + QStringLiteral(" para a empresa ") + movido->field(2)->asString()
                   + QStringLiteral(". Desfaça a movimentação inicial para que seja possível reabri-lo."),
               MsgKind::Warning);
    // 3
    const auto direito = frame::openQuery(lit(orders::editor::kPermiteReabrir));
    // The statement gets no user name from here. No row counts as no right, the same as a value
    // other than 1.
    if (direito->isEmpty() || direito->field(0)->asInteger() != 1)
        recusa(QStringLiteral("Atenção! Usuário sem permissão para Reabrir pedido. Verifique!"), MsgKind::Warning);
    // 4
    AbreEspecieCobranca();
    // Any filled CARTAO_SITUACAO blocks the reopening, whatever its value; a card order with none
    // yet can still be reopened.
    if (Q_EspecieCobranca->fieldByName(QStringLiteral("TIPO"))->asString() == u"CT"
        && !Cabecalho.campo("CARTAO_SITUACAO")->asString().isEmpty())
        recusa(lit(kCartaoEnviado), MsgKind::Error);
    // 5, 6
    if (frame::hasRows(lit(orders::editor::kOrdemTransferencia), {{"SEQUENCIAL_PEDIDO", pedido}}))
        recusa(QStringLiteral("Operação não permitida! O Pedido ") + numero
                   + QStringLiteral(" é proveniente de uma transferência e não pode ser alterado nesta tela."),
               MsgKind::Error);
    // Showing the bulletin lifts only this check on the sealed load. The refusals above apply in
    // both cases.
    if (!exibindoBoletim && frame::hasRows(lit(orders::editor::kRomaneioLacrado), {{"SEQUENCIAL_PEDIDO", pedido}}))
        recusa(QStringLiteral("Operação não permitida! O Pedido ") + numero
                   + QStringLiteral(" já teve seu romaneio encerrado ao receber o lacre."),
               MsgKind::Error);
    // 7
    if (PossuiPedidosFilhos()) {
        // The parent is reopened and its distribution undone under one commit, so the server does
        // not keep one without the other.
        platform::data::TransactionScope tx(sessao_, platform::data::TransactionScope::Nested::TakeOver);
        frame::execQuery(lit(orders::editor::kReabrePedidoDistribuido), {{"SEQUENCIAL_PEDIDO", pedido}});
        sessao_.call(QStringLiteral("TORVA_VEN.PKG_PEDIDO.DESFAZ_PEDIDO_DISTRIB_REDE"),
                     {CallArg{QStringLiteral("P_SEQUENCIAL_PEDIDO"), pedido}});
        tx.commit();
        // The header changes only after the commit. If a statement fails, the editor goes on
        // showing the order as closed.
        Cabecalho.campo("FECHADO")->setAsInteger(0);
        // The header writes the cancellation date back when saved: it follows the server.
        Cabecalho.campo("DATA_CANCELAMENTO")->clear();
        return true;
    }
    {
        // The plain path pairs the reopening with the revalidation statement under one commit.
        // Unlike the path above, it leaves the header's cancellation date alone.
        platform::data::TransactionScope tx(sessao_, platform::data::TransactionScope::Nested::TakeOver);
        frame::execQuery(lit(orders::editor::kReabrePedido), {{"SEQUENCIAL_PEDIDO", pedido}});
        frame::execQuery(lit(orders::editor::kRevalidarPedido), {{"PEDIDO", pedido}});
        tx.commit();
    }
    Cabecalho.campo("FECHADO")->setAsInteger(0);
    return false;
}

// Decides whether the order may be changed at all. The tests only narrow the answer, and the last
// one applies to every order that passes the others: it must have no seal number.
bool FechamentoPedido::alterarPedido()
{
    // A child order is never changed here. Being closed or invoiced also ends the matter, before
    // the origin is considered.
    if (!Cabecalho.campo("SEQUENCIAL_PEDIDO_ORIGEM")->isNull() || Cabecalho.campo("FECHADO")->asInteger() == 1
        || Cabecalho.campo("SITUACAO_PED")->asString() == u"Faturado")
        return false;
    const OrigemPedido origem = Cabecalho.origem;
    // A re-invoiced order can be changed only when it was opened from the bulletin.
    if (Cabecalho.campo("PEDIDO_REFATURADO")->asInteger() == 1 && origem != OrigemPedido::Boletim)
        return false;
    // A different column from SITUACAO_PED above, with its own spelling. The comparisons are
    // case-sensitive, so "Faturado" there and "FATURADO" here are not interchangeable.
    const QString condicao = Cabecalho.campo("CONDICAO_PEDIDO")->asString();
    if (condicao == u"FATURADO")
        return false;
    // A cancelled distribution parent still changes for its child orders.
    if (condicao == u"CANCELADO" && !PossuiPedidosFilhos())
        return false;
    // The origin has to allow editing the whole order; one that allows less gets false even for an
    // open order.
    if (!editaPedidoInteiro(origem))
        return false;
    return Cabecalho.campo("NUMERO_LACRE")->isNull();
}

} // namespace orders
