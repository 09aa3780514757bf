/*
 * Joins the statement lists of the approvals sources into one for the catalogue; a list function
 * declared in the header but not named here stays out of it.
 */
#include "approvals/Statements.h"

namespace approvals::catalogue {

StatementList all()
{
    return platform::data::gather({CieloCheckout, CieloCheckoutRetornos, QuilloraCheckoutConn, RegrasLiberacaoPreco,
                                   TF_HistoricoTransacaoPagamento, TF_LiberacaoPreco, TF_LiberacaoPrecoDetalhe,
                                   TF_LiberacaoPrecoProduto, TF_LiberacaoPrecoProdutoPadrao,
                                   TF_Solicita_Alteracao_Limite_Credito});
}

} // namespace approvals::catalogue
