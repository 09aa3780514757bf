#pragma once
// The statements of the approvals (price releases, card payments), for the statement catalogue (its test
// prepares each one and checks its plan): every source of this folder that runs SQL lists it in a function
// declared here, and all() gathers them. A source that gets SQL adds its function here and in Statements.cpp.
#include "platform/data/StatementCatalog.h"

namespace approvals::catalogue {

using platform::data::StatementList;

StatementList CieloCheckout();
StatementList CieloCheckoutRetornos();
StatementList QuilloraCheckoutConn();
StatementList RegrasLiberacaoPreco();
StatementList TF_HistoricoTransacaoPagamento();
StatementList TF_LiberacaoPreco();
StatementList TF_LiberacaoPrecoDetalhe();
StatementList TF_LiberacaoPrecoProduto();
StatementList TF_LiberacaoPrecoProdutoPadrao();
StatementList TF_Solicita_Alteracao_Limite_Credito();

StatementList all();

} // namespace approvals::catalogue
