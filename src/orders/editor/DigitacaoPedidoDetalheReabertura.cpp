// The hand-offs to the approvals screens: the price release of the selected item and the order's card
// payment history.
#include "orders/editor/TF_DigitacaoPedidoDetalhe.h"

#include "approvals/TF_HistoricoTransacaoPagamento.h"
#include "approvals/TF_LiberacaoPreco.h"
#include "approvals/TF_LiberacaoPrecoDetalhe.h"
#include "base/U_TORVA_Controles.h"
#include "frame/Globals.h"
#include "frame/TempQuery.h"
#include "frame/U_TORVA.h"
#include "orders/Statements.h"
#include "orders/editor/DigitacaoPedidoDetalheFechamentoSql.h"
#include "orders/editor/DigitacaoPedidoDetalheSql.h"
#include "orders/register/PedidoCabecalho.h"
#include "platform/Abort.h"
#include "platform/Lit.h"
#include "platform/data/Query.h"
#include "platform/data/Session.h"
#include "platform/data/TransactionScope.h"
#include "platform/ui/DBLookupCombo.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"

#include <QFrame>
#include <QGroupBox>
#include <QToolButton>

#include <stdexcept>

namespace {

using platform::lit;
using platform::data::CallArg;
using platform::ui::MsgButtons;
using platform::ui::MsgKind;

} // namespace

// ---- price release ----

void TF_DigitacaoPedidoDetalhe::btnLiberarPrecoVendaClick()
{
    // The release is made for the current item row, so without an open list that has rows there is
    // nothing to release.
    if (!Itens.Q_Item_Pedido->isActive() || Itens.Q_Item_Pedido->isEmpty())
        return;
    // The planned quantity goes into the release as its quantity and, for some orders, its minimum
    // weight, so it has to be met by the items first.
    if (campo("RESTANTE_MIX_PRODUTO")->asFloat() > 0) {
        platform::ui::messageBox(
            QStringLiteral(
                "Não é permitido lançar Liberação de Preço enquanto a quantidade restante for maior que zero"),
            MsgKind::Error, MsgButtons::Ok);
        return;
    }
    // Reads the row that is current at the moment of the call. finaliza closes the list, so each
    // use of it comes before that.
    const auto item = [this](const char* nome) { return Itens.Q_Item_Pedido->fieldByName(lit(nome)); };
    // Copied before any other screen opens, so finaliza can bind the order number without reading
    // the header again.
    const QVariant pedido = campo("SEQUENCIAL_PEDIDO")->value();
    // Whatever happens in the entry, the hand-off is emptied and a price released meanwhile shows.
    const auto finaliza = [this, &pedido] {
        // The hand-off vector belongs to the detail form and outlives this method. Left filled, it
        // would still hold this order's data at the form's next use.
        F_LiberacaoPrecoDetalhe->vLiberacaoTelaPedido.clear();
        Itens.Q_Item_Pedido->close();
        Itens.Q_Item_Pedido->paramByName(QStringLiteral("Sequencial_pedido")).setValue(pedido);
        Itens.Q_Item_Pedido->open();
    };
    try {
        Q_LiberacaoPreco->close();
        const auto parametro = [this](const char* nome, const QVariant& valor) {
            Q_LiberacaoPreco->paramByName(lit(nome)).setValue(valor);
        };
        parametro("CODIGO_CLIENTE", campo("CODIGO_CLIENTE")->value());
        parametro("CODIGO_REPRESENTANTE", campo("CODIGO_REPRESENTANTE")->value());
        parametro("SEQUENCIAL_TABELA_PRECO", campo("SEQUENCIAL_TABELA_PRECO")->value());
        parametro("SEQUENCIAL_PRODUTO", item("SEQUENCIAL_PRODUTO")->value());
        parametro("CODIGO_EMPRESA", campo("CODIGO_EMPRESA")->value());
        // The order's issue date, not today's, is compared with the release's expiry, so an order
        // typed earlier looks for a release by its own date.
        Q_LiberacaoPreco->paramByName(QStringLiteral("DATA_VENCIMENTO"))
            .setAsDateTime(campo("DATA_EMISSAO")->asDateTime());
        parametro("QUANTIDADE", campo("QUANTIDADE_PREVISTA")->value());
        parametro("SEQUENCIAL_ITEM_PEDIDO", item("SEQUENCIAL_ITEM_PEDIDO")->value());
        Q_LiberacaoPreco->open();

        TF_LiberacaoPreco& lista = *F_LiberacaoPreco;
        // The company is chosen before B_LocalizaClick runs the list's search.
        lista.DBLookupComboBox1->setKeyValue(campo("CODIGO_EMPRESA")->value());
        // Exactly one blank entry is placed in the hand-off. The reference taken next stays valid
        // only while the vector is not resized, and finaliza clears it after the last use.
        F_LiberacaoPrecoDetalhe->vLiberacaoTelaPedido.assign(1, TLiberacaoTelaPedido{});
        TLiberacaoTelaPedido& tela = F_LiberacaoPrecoDetalhe->vLiberacaoTelaPedido.front();
        // The list holds the item's release only (none for a new one), not the company's years of them.
        const QVariant liberacao = Q_LiberacaoPreco->isEmpty()
                                       ? QVariant()
                                       : Q_LiberacaoPreco->fieldByName(QStringLiteral("ID_LIBERACAO_PRECO"))->value();
        // An invalid value stands for an item with no release yet. It has to be set before the
        // search so that the list is narrowed by it.
        lista.ListaDoItem(liberacao);
        lista.B_LocalizaClick();
        // An existing release is located in the list and opened through the change button. Only
        // the item's present price is handed over, as the rest is already in the release.
        if (!Q_LiberacaoPreco->isEmpty()) {
            lista.MainTable->locate(QStringLiteral("ID_LIBERACAO_PRECO"), liberacao);
            tela.PRECO_LIBERADO = item("VALOR_UNITARIO")->asFloat();
            lista.B_NovoClick(lista.B_Altera);
        } else {
            // A new release is filled from the order and the item. Customer and agent go in by
            // their entity codes here, while the query above was bound with CODIGO_CLIENTE and
            // CODIGO_REPRESENTANTE. The two numberings must not be swapped.
            tela.CODIGO_CLIENTE = campo("CODIGO_ENTIDADE_CLIENTE")->asFloat();
            tela.CODIGO_EMPRESA = campo("CODIGO_EMPRESA")->asFloat();
            tela.CODIGO_REPRESENTANTE = campo("CODIGO_ENTIDADE_REPRESENTANTE")->asFloat();
            tela.SEQUENCIAL_TABELA_PRECO = campo("SEQUENCIAL_TABELA_PRECO")->asFloat();
            tela.NUMERO_TABELA = campo("NUMERO_TABELA")->asString();
            // A product code that is not a number becomes 0 in this conversion.
            tela.CODIGO_PRODUTO = item("CODIGO_PRODUTO")->value().toDouble();
            tela.PRECO_LIBERADO = item("VALOR_UNITARIO")->asFloat();
            tela.DATA = campo("DATA_EMISSAO")->asDateTime().date();
            const QString negociada = campo("TIPO_QTDE_NEGOCIADA")->asString();
            if (negociada == u"P")
                tela.PESO_MINIMO_LIBERACAO = campo("QUANTIDADE_PREVISTA")->asFloat();
            else if (negociada == u"I")
                tela.PESO_MINIMO_LIBERACAO = item("QUANTIDADE_ITEM_FATOR")->asFloat();
            tela.SEQUENCIAL_CONDICAO_PAGAMENTO = campo("SEQUENCIAL_CONDICAO_PAGAMENTO")->asFloat();
            tela.CODIGO_CONDICAO_PAGAMENTO = campo("CODIGO_CONDICAO_PAGAMENTO")->asString();
            tela.SEQUENCIAL_ITEM_PEDIDO = item("SEQUENCIAL_ITEM_PEDIDO")->asFloat();
            lista.B_NovoClick(lista.B_Novo);
        }
    } catch (...) {
        finaliza();
        throw;
    }
    finaliza();
}

// ---- card payment ----

void TF_DigitacaoPedidoDetalhe::btnSituacaoPagamentoClick()
{
    // The history window gets only the order's number and returns nothing, so the editor has
    // nothing to reload afterwards.
    TF_HistoricoTransacaoPagamento::Mostra(this, campo("SEQUENCIAL_PEDIDO")->asFloat());
}

platform::data::StatementList orders::catalogue::DigitacaoPedidoDetalheReabertura()
{
    using namespace orders::editor;
    // btnLiberarPrecoVendaClick opens Q_LiberacaoPreco and binds its parameters by name, so a
    // parameter renamed in kLiberacaoPreco has to be renamed there as well.
    return {
        {"TF_DigitacaoPedidoDetalhe.FilhoNoRomaneio", kFilhoNoRomaneio},
        {"TF_DigitacaoPedidoDetalhe.FilhoMovido", kFilhoMovido},
        {"TF_DigitacaoPedidoDetalhe.PermiteReabrir", kPermiteReabrir},
        {"TF_DigitacaoPedidoDetalhe.RomaneioLacrado", kRomaneioLacrado},
        {"TF_DigitacaoPedidoDetalhe.ReabrePedidoDistribuido", kReabrePedidoDistribuido},
        {"TF_DigitacaoPedidoDetalhe.ReabrePedido", kReabrePedido},
        {"TF_DigitacaoPedidoDetalhe.RevalidarPedido", kRevalidarPedido},
        {"TF_DigitacaoPedidoDetalhe.Q_LiberacaoPreco", kLiberacaoPreco},
    };
}
