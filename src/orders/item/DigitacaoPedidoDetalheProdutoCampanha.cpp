// The item's FIFO campaign: the offer after the product check, the search and the campaign field.
#include "orders/item/TF_DigitacaoPedidoDetalheProduto.h"

#include "frame/TempQuery.h"
#include "frame/U_TORVA.h"
#include "orders/Statements.h"
#include "orders/editor/TF_DigitacaoPedidoDetalhe.h"
#include "orders/item/DigitacaoPedidoDetalheProdutoSql.h"
#include "orders/register/TF_DigitacaoPedido.h"
#include "platform/Lit.h"
#include "platform/data/Query.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/Dialogs.h"

#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QToolButton>

namespace {

using platform::lit;
namespace sql = orders::item;

} // namespace

bool TF_DigitacaoPedidoDetalheProduto::CampanhaVigente(const QString&) { return false; }
void TF_DigitacaoPedidoDetalheProduto::B_CampanhaClick() {}
void TF_DigitacaoPedidoDetalheProduto::edtI_CamanhaFIFOExit() { FValorDescontoFIFO = 0; }

void TF_DigitacaoPedidoDetalheProduto::ofereceCampanha()
{
    if (item("CODIGO_PRODUTO")->isNull())
        PnlItemPedidoCampanhaFIFO->hide();
}

platform::data::StatementList orders::catalogue::DigitacaoPedidoDetalheProdutoCampanha()
{
    return {};
}
