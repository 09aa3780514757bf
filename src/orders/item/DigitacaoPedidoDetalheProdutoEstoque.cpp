// The item editor's two stock boxes: the commercial stock and the sales quota.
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

void TF_DigitacaoPedidoDetalheProduto::Estoque_Vendas(double) {}
void TF_DigitacaoPedidoDetalheProduto::btnAtualizaEstoqueClick() {}
void TF_DigitacaoPedidoDetalheProduto::SpeedButton1Click() {}
void TF_DigitacaoPedidoDetalheProduto::Q_Estoque_vendaAfterOpen(platform::data::Dataset&) {}
void TF_DigitacaoPedidoDetalheProduto::Q_DisponibilidadeAfterOpen(platform::data::Dataset&) {}
void TF_DigitacaoPedidoDetalheProduto::abreDisponibilidade() {}

platform::data::StatementList orders::catalogue::DigitacaoPedidoDetalheProdutoEstoque()
{
    return {};
}
