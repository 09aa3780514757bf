// The order editor's cut commands: cut the current item, and list the customer's cuts to discard or reclaim
// them. After either dialog (also after an error in it) the items, the weight and the credit are read again.
#include "orders/editor/TF_DigitacaoPedidoDetalhe.h"

#include "frame/TempQuery.h"
#include "orders/Statements.h"
#include "orders/cortes/TF_DigitacaoPedidoCorteProduto.h"
#include "orders/cortes/TF_DigitacaoPedidoListaCortesProdutos.h"
#include "platform/Abort.h"
#include "platform/Lit.h"
#include "platform/data/Query.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/HandlerGuard.h"

#include <QToolButton>

namespace {

using platform::lit;

// An item with expedition batches is being shipped.
const char* const kItemEmExpedicao = R"(SELECT IP.EXPEDIDO,
       P.CODIGO_PRODUTO || ' - ' || P.DESCRICAO DESCRICAO,
       COUNT(IPL.ID_ITEM_PEDIDO_LOTE) TEM_ITEM_LOTE
  FROM TORVA_VEN.ITEM_PEDIDO IP
  LEFT JOIN TORVA_VEN.ITEM_PEDIDO_LOTE IPL ON IPL.SEQUENCIAL_ITEM_PEDIDO = IP.SEQUENCIAL_ITEM_PEDIDO
 INNER JOIN TORVA_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = IP.SEQUENCIAL_PRODUTO
 WHERE IP.SEQUENCIAL_ITEM_PEDIDO = :SEQUENCIAL_ITEM_PEDIDO
 GROUP BY P.CODIGO_PRODUTO || ' - ' || P.DESCRICAO, IP.EXPEDIDO)";

} // namespace

void TF_DigitacaoPedidoDetalhe::wireCortes()
{
    using platform::ui::connectGuarded;
    connectGuarded(btnCortarProdutoPedido, &QToolButton::clicked, this, [this] { btnCortarProdutoPedidoClick(); });
    connectGuarded(btnListaCortesProdutos, &QToolButton::clicked, this, [this] { btnListaCortesProdutosClick(); });
}

bool TF_DigitacaoPedidoDetalhe::PermiteCortarItem(const QString&, double SequencialItemPedido)
{
    const auto q = frame::openQuery(lit(kItemEmExpedicao), {{"SEQUENCIAL_ITEM_PEDIDO", SequencialItemPedido}});
    if (q->isEmpty() || q->fieldByName(QStringLiteral("TEM_ITEM_LOTE"))->asInteger() == 0)
        return true;
    platform::ui::messageBox(QStringLiteral("ATENÇÃO: O produto ") + q->fieldByName(QStringLiteral("DESCRICAO"))->asString() +
                                 QStringLiteral(" encontra-se em expedição! Não será possível realizar o corte de produtos."),
                             platform::ui::MsgKind::Information, platform::ui::MsgButtons::Ok);
    return false;
}

// The dialog, then the editor's data read again however the dialog ended.
void TF_DigitacaoPedidoDetalhe::aposCortes(const std::function<void()>& dialogo)
{
    try {
        dialogo();
    } catch (...) {
        abreItensPedido();
        AtualizaCreditoCliente();
        throw;
    }
    abreItensPedido();
    AtualizaCreditoCliente();
}

void TF_DigitacaoPedidoDetalhe::btnCortarProdutoPedidoClick()
{
    if (!btnCortarProdutoPedido->isEnabled() || !Q_Item_Pedido->isActive() || Q_Item_Pedido->isEmpty())
        return;
    if (!PermiteCortarItem(Q_Item_Pedido->fieldByName(QStringLiteral("NOME"))->asString(),
                           Q_Item_Pedido->fieldByName(QStringLiteral("SEQUENCIAL_ITEM_PEDIDO"))->asFloat()))
        throw platform::Abort();
    aposCortes([] {
        F_DigitacaoPedidoCorteProduto.create(F_DigitacaoPedidoDetalhe.get());
        const auto libera = F_DigitacaoPedidoCorteProduto.releaseOnExit();
        F_DigitacaoPedidoCorteProduto->showModal();
    });
}

void TF_DigitacaoPedidoDetalhe::btnListaCortesProdutosClick()
{
    if (!btnListaCortesProdutos->isEnabled())
        return;
    aposCortes([] {
        F_DigitacaoPedidoListaCortesProdutos.create(F_DigitacaoPedidoDetalhe.get());
        const auto libera = F_DigitacaoPedidoListaCortesProdutos.releaseOnExit();
        F_DigitacaoPedidoListaCortesProdutos->showModal();
    });
}

platform::data::StatementList orders::catalogue::DigitacaoPedidoDetalheCortes()
{
    return {
        {"DigitacaoPedidoDetalhe.PermiteCortarItem", kItemEmExpedicao},
    };
}
