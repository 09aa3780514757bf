// The order editor's price row of an item, the minimum-price column, and the negotiated product mix: the
// planned quantity, what remains of it, and the repricing of every item at the minimum the mix earns.
#include "orders/editor/TF_DigitacaoPedidoDetalhe.h"

#include "frame/Globals.h"
#include "orders/FechamentoPedido.h"
#include "orders/PedidoItensCampos.h"
#include "orders/Statements.h"
#include "orders/editor/ControlesEditor.h"
#include "orders/editor/DigitacaoPedidoDetalheDescontosSql.h"
#include "orders/register/PedidoCabecalho.h"
#include "platform/Abort.h"
#include "platform/Lit.h"
#include "platform/data/Query.h"
#include "platform/ui/Colors.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FocusRules.h"
#include "platform/ui/HandlerGuard.h"

#include <QFrame>
#include <QGroupBox>
#include <QScopedValueRollback>
#include <QToolButton>

#include <cmath>

using platform::lit;
using orders::itens::num;

// Prepares the item record for the editor: the calculated price column, the queries and credit
// record its checks read, and the follow-up after an item changes. Nothing is opened here.
void TF_DigitacaoPedidoDetalhe::wireItemChecagens()
{
    using platform::data::Dataset;
    // The minimum price is worked out per item by AtualizaPrecoMinimoItens; the field shows it.
    Itens.Q_Item_Pedido->addCalculatedField(QStringLiteral("PRECO_MINIMO"), platform::data::FieldType::Float)
        ->setDisplayFormat(QStringLiteral("###,##0.0000"));
    // The handler only looks the price up by item number in precoMinimo_ and calculates nothing
    // itself. An item missing from the map shows 0, as a new one does until
    // AtualizaPrecoMinimoItens fills the map again.
    Itens.Q_Item_Pedido->onCalcFields.add([this](Dataset& ds) {
        const qint64 item = qint64(num(ds.fieldByName(QStringLiteral("SEQUENCIAL_ITEM_PEDIDO"))));
        ds.fieldByName(QStringLiteral("PRECO_MINIMO"))->setAsFloat(precoMinimo_.value(item, 0.0));
    });
    // What the items' checks read of the order beside its header; after an item is written or deleted the
    // payment condition's lock and the credit shown follow.
    Itens.Q_Cliente = Q_Cliente;
    Itens.Q_Credito_Cliente = Credito.Q_Credito_Cliente;
    Itens.Q_Categoria = Q_Categoria;
    // This is the same credit record wireCabecalho gives to the header, so items and header check
    // against one situation.
    Itens.Limites = &Credito;
    connect(&Itens, &orders::PedidoItens::itemGravado, this, [this] {
        // The condition can be changed only while the order has no items. The first item saved
        // makes the count 1 and locks it, and deleting the last one brings the count to 0 and
        // frees it.
        orders::editor::editavel(DBEdit6, B_CondicaoPagamento,
                                 Itens.QuantidadeItensPedido(campo("SEQUENCIAL_PEDIDO")->asFloat()) <= 0);
        Credito.AtualizaCreditoCliente();
    });

    platform::ui::setOnExit(edtQuantidadePrevista, [this] { edtQuantidadePrevistaExit(); });
    platform::ui::connectGuarded(btnCalcular, &QToolButton::clicked, this, [this] { btnCalcularClick(); });
}

// Brings the mix group, the planned-quantity mark and the close button into line with the current
// order. The group shows only when the setting is on and the order has no order of origin.
void TF_DigitacaoPedidoDetalhe::AtualizaQuantidadeNegociada()
{
    const bool visivel = Cabecalho.vExibirQtdeNegociadaMixProduto && campo("SEQUENCIAL_PEDIDO_ORIGEM")->isNull();
    gbQtdeNegociadaMixProduto->setVisible(visivel);
    const bool fechado = campo("FECHADO")->asInteger() == 1;
    if (visivel) {
        // While the group shows, a quantity above zero is required. When it is hidden the mark is
        // set true below, since the user has no field to fill and a false mark would hold back the
        // step to the items.
        Cabecalho.QuantidadePrevista_OK = campo("QUANTIDADE_PREVISTA")->asFloat() > 0;
        btnCalcular->setEnabled(!fechado && Itens.Q_Item_Pedido->isActive() && !Itens.Q_Item_Pedido->isEmpty());
        edtQuantidadePrevista->setReadOnly(fechado);
        platform::ui::setControlColor(edtQuantidadePrevista,
                                      fechado ? platform::ui::clBtnFace() : platform::ui::clWindow());
    } else {
        Cabecalho.QuantidadePrevista_OK = true;
    }
    // One button closes and reopens, so its caption follows the order's state whether or not the
    // mix group is shown.
    B_FecharPedido->setText(fechado ? QStringLiteral("&Reabrir") : QStringLiteral("&Fechar"));
}

void TF_DigitacaoPedidoDetalhe::edtQuantidadePrevistaExit()
{
    if (!Cabecalho.vExibirQtdeNegociadaMixProduto)
        return;
    // The remaining quantity is written to the record below, which needs the table in edit state.
    if (!MainTable->isEditing())
        MainTable->edit();
    // The total comes from the current item row, so it can be read only from an open list with
    // rows. Otherwise nothing counts as ordered.
    const double total = Itens.Q_Item_Pedido->isActive() && !Itens.Q_Item_Pedido->isEmpty()
                             ? num(Itens.Q_Item_Pedido->fieldByName(QStringLiteral("TOTAL_QUANTIDADE_ITEM")))
                             : 0;
    // The ordered total is rounded to a whole number before it is subtracted, and the result never
    // falls below zero. With 100 planned, a total of 60.4 counts as 60 and leaves 40, while a
    // total of 120 gives -20, stored as 0.
    const double restante = campo("QUANTIDADE_PREVISTA")->asFloat() - std::nearbyint(total);
    campo("RESTANTE_MIX_PRODUTO")->setAsFloat(restante < 0 ? 0 : restante);
    Cabecalho.QuantidadePrevista_OK = campo("QUANTIDADE_PREVISTA")->asFloat() > 0;
    // On a new order, once each header mark is true, leaving this field goes straight to adding an
    // item. One false mark is enough to stay in the header. A click on a disabled button does
    // nothing in Qt.
    if (inserindo() && Cabecalho.Agente_OK && Cabecalho.Cliente_OK && Cabecalho.Categoria_OK && Cabecalho.DataEntrega_OK
        && Cabecalho.TabelaPreco_OK && Cabecalho.CondicaoPagamento_OK && Cabecalho.EspeciePagamento_OK
        && Cabecalho.NotaDevolucao_Ok && Cabecalho.QuantidadePrevista_OK)
        B_Adiciona->click();
    AtualizaPrecoMinimoItens();
}

// Saves the header, brings the planned quantity down to what was ordered if the user agrees, and
// then has the items repriced. The order of the saves matters, because the repricing starts after
// the header is stored.
void TF_DigitacaoPedidoDetalhe::btnCalcularClick()
{
    if (!btnCalcular->isEnabled())
        return;
    // Saves when Fechamento.alterarPedido() allows it and otherwise discards the pending changes.
    // Both ways the table returns to edit state, which the field writes that follow depend on.
    const auto gravaCabecalho = [this] {
        if (Fechamento.alterarPedido())
            Grava();
        else
            MainTable->cancel();
        MainTable->edit();
    };
    // Read once at the start, so the quantity written to the header and the one given to
    // RepricaPeloMix come from the same total.
    const double totalItens = Itens.Q_Item_Pedido->isEmpty()
                                  ? 0
                                  : num(Itens.Q_Item_Pedido->fieldByName(QStringLiteral("TOTAL_QUANTIDADE_ITEM")));
    if (campo("RESTANTE_MIX_PRODUTO")->asFloat() > 0) {
        if (platform::ui::messageBox(
                QStringLiteral(
                    "ATENÇÃO! A Quantidade Prevista Negociada não foi atingida. Deseja atualizar a quantidade "
                    "prevista e prosseguir?\r\n(Obs: O Valor Unitário Mínimo será calculado com base na nova "
                    "quantidade prevista)."),
                platform::ui::MsgKind::Confirmation, platform::ui::MsgButtons::YesNo)
            != platform::ui::Answer::Yes)
            throw platform::Abort();
        // The pending changes are settled first, then the new quantity is written to the reopened
        // record, and the second save below stores it. For 100 planned and 60.4 ordered, the
        // planned quantity becomes 60 and the remainder 0. The rollback gives modifica_item its
        // former value when the block ends.
        if (MainTable->isEditing()) {
            const QScopedValueRollback<bool> modificando(Cabecalho.modifica_item, true);
            gravaCabecalho();
            campo("QUANTIDADE_PREVISTA")->setAsFloat(std::nearbyint(totalItens));
            campo("RESTANTE_MIX_PRODUTO")->setAsFloat(0);
        }
    }
    if (MainTable->isEditing()) {
        Cabecalho.modifica_item = false;
        gravaCabecalho();
    }
    cxGridItens->setFocus();
    try {
        Itens.RepricaPeloMix(totalItens);
    } catch (...) {
        // A failure may come when some items are already repriced, so the list is opened again to
        // show what is stored before the error goes on.
        abreItensPedido();
        throw;
    }
}

void TF_DigitacaoPedidoDetalhe::AtualizaPrecoMinimoItens()
{
    // A closed order, or one whose items are not open, keeps the prices already in the map.
    if (campo("FECHADO")->asInteger() > 0 || !Itens.Q_Item_Pedido->isActive())
        return;
    if (campo("VARIACAO_UNIDADE_VENDIDA")->asFloat() > 0)
        pnlMensagemGrid->setVisible(false);
    // The whole map is replaced, so items that left the order leave it too. The column takes the
    // new values when its calculated field is next worked out.
    precoMinimo_ = Itens.PrecosMinimos(Cabecalho.vExibirQtdeNegociadaMixProduto);
}

// The price row, the mix's repricing and the minimum-price column.
platform::data::StatementList orders::catalogue::DigitacaoPedidoDetalheMix()
{
    using namespace orders::editor;
    using platform::data::Runs;
    return {
        {"TF_DigitacaoPedidoDetalhe.Q_PPL_TABELA_PRECO", kPPLTabelaPreco, Runs::EveryOpening},
        {"TF_DigitacaoPedidoDetalhe.btnCalcularClick (item)", kRepricaItem},
    };
}
