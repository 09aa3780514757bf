// The item's commission: its controls, its value from the server and the user's right to change it.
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

bool TF_DigitacaoPedidoDetalheProduto::ValidaPermissaoUsuario(double Value)
{
    if (!Q_Parametro_Funcionario->isActive()) {
        Q_Parametro_Funcionario->setSqlText(lit(sql::kParametroFuncionario));
        Q_Parametro_Funcionario->open();
    }
    const auto campo = [this](const char* nome) {
        return Q_Parametro_Funcionario->isEmpty() ? 0 : Q_Parametro_Funcionario->fieldByName(lit(nome))->asInteger();
    };
    if (campo("PERMITE_VISUALIZAR_COMISSAO") != 1)
        return true;
    const int modo = campo("MODO_ALTERACAO_COMISSAO");
    if (modo == 0 && Value < OldComissao) {
        platform::ui::messageBox(QStringLiteral("Usuário não possui permissão para reduzir o percentual de comissão!"),
                                 platform::ui::MsgKind::Information, platform::ui::MsgButtons::Ok);
        return false;
    }
    if (modo == 1 && Value > OldComissao) {
        platform::ui::messageBox(QStringLiteral("Usuário não possui permissão para aumentar o percentual de comissão!"),
                                 platform::ui::MsgKind::Information, platform::ui::MsgButtons::Ok);
        return false;
    }
    return true;
}

void TF_DigitacaoPedidoDetalheProduto::abreComissaoAbertura()
{
    for (QWidget* w : {static_cast<QWidget*>(DBEdit1), static_cast<QWidget*>(lblComissao),
                       static_cast<QWidget*>(lblPercComissao)})
        w->hide();
    Q_Parametro_Funcionario->close();
    Q_Parametro_Funcionario->setSqlText(lit(sql::kParametroFuncionario));
    Q_Parametro_Funcionario->open();
}

void TF_DigitacaoPedidoDetalheProduto::comissaoAoSairProduto() {}
void TF_DigitacaoPedidoDetalheProduto::DBEdit1Exit() {}

platform::data::StatementList orders::catalogue::DigitacaoPedidoDetalheProdutoComissao()
{
    return {};
}
