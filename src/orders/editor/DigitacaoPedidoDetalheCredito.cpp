// The editor's credit-limit request: the request entry of the approvals, opened on the order's customer.
#include "orders/editor/TF_DigitacaoPedidoDetalhe.h"

#include "approvals/TF_Solicita_Alteracao_Limite_Credito.h"
#include "approvals/TF_Solicita_Alteracao_Limite_Credito_Detalhe.h"
#include "platform/data/Field.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/Dialogs.h"

void TF_DigitacaoPedidoDetalhe::B_SolicitaCreditoClick()
{
    if (campo("CODIGO_ENTIDADE_CLIENTE")->isNull())
        platform::ui::refuse(QStringLiteral("É Necessário Selecionar um Cliente Para Solicitar Crédito"),
                             platform::ui::MsgKind::Information, DBEdit4);
    // The list is only the entry's holder: created hidden, released whatever the entry ends with.
    F_Solicita_Alteracao_Limite_Credito.create();
    const auto libera = F_Solicita_Alteracao_Limite_Credito.releaseAfterUse();
    F_Solicita_Alteracao_Limite_Credito_Detalhe->DadosCliente(campo("CODIGO_CLIENTE")->asFloat(), QStringLiteral("PD"));
}
