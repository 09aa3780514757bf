// The order editor's cut commands: cut the current item, and list the customer's cuts to discard or reclaim
// them. After either dialog (also after an error in it) the items, the weight and the credit are read again.
#include "orders/editor/TF_DigitacaoPedidoDetalhe.h"

#include "orders/cortes/TF_DigitacaoPedidoCorteProduto.h"
#include "orders/cortes/TF_DigitacaoPedidoListaCortesProdutos.h"
#include "platform/Abort.h"
#include "platform/data/Query.h"
#include "platform/ui/HandlerGuard.h"

#include <QToolButton>

void TF_DigitacaoPedidoDetalhe::wireCortes()
{
    using platform::ui::connectGuarded;
    connectGuarded(btnCortarProdutoPedido, &QToolButton::clicked, this, [this] { btnCortarProdutoPedidoClick(); });
    connectGuarded(btnListaCortesProdutos, &QToolButton::clicked, this, [this] { btnListaCortesProdutosClick(); });
}

// The dialog, then the editor's data read again however the dialog ended.
void TF_DigitacaoPedidoDetalhe::aposCortes(const std::function<void()>& dialogo)
{
    try {
        dialogo();
    } catch (...) {
        abreItensPedido();
        Credito.AtualizaCreditoCliente();
        throw;
    }
    abreItensPedido();
    Credito.AtualizaCreditoCliente();
}

void TF_DigitacaoPedidoDetalhe::btnCortarProdutoPedidoClick()
{
    if (!btnCortarProdutoPedido->isEnabled() || !Itens.Q_Item_Pedido->isActive() || Itens.Q_Item_Pedido->isEmpty())
        return;
    if (!Itens.PermiteCortarItem(Itens.Q_Item_Pedido->fieldByName(QStringLiteral("NOME"))->asString(),
                                 Itens.Q_Item_Pedido->fieldByName(QStringLiteral("SEQUENCIAL_ITEM_PEDIDO"))->asFloat()))
        throw platform::Abort();
    aposCortes([] {
        F_DigitacaoPedidoCorteProduto.create(F_DigitacaoPedidoDetalhe.get());
        const auto libera = F_DigitacaoPedidoCorteProduto.releaseAfterUse();
        F_DigitacaoPedidoCorteProduto->showModal();
    });
}

void TF_DigitacaoPedidoDetalhe::btnListaCortesProdutosClick()
{
    if (!btnListaCortesProdutos->isEnabled())
        return;
    aposCortes([] {
        F_DigitacaoPedidoListaCortesProdutos.create(F_DigitacaoPedidoDetalhe.get());
        const auto libera = F_DigitacaoPedidoListaCortesProdutos.releaseAfterUse();
        F_DigitacaoPedidoListaCortesProdutos->showModal();
    });
}
