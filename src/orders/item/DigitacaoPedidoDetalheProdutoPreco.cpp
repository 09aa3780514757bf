// The item's price from the price table, its own price table, the FIFO campaign and the commission.
#include "orders/item/TF_DigitacaoPedidoDetalheProduto.h"

double TF_DigitacaoPedidoDetalheProduto::BuscaPrecoTabela(const QString&) { return 0; }
bool TF_DigitacaoPedidoDetalheProduto::PermiteAlterarPreco(double) { return true; }
bool TF_DigitacaoPedidoDetalheProduto::CampanhaVigente(const QString&) { return false; }
double TF_DigitacaoPedidoDetalheProduto::ArredondaPreco(int, double Valor) { return Valor; }
bool TF_DigitacaoPedidoDetalheProduto::validaTabelaPrecoItem(QObject*) { return true; }
bool TF_DigitacaoPedidoDetalheProduto::ValidaPermissaoUsuario(double) { return true; }
void TF_DigitacaoPedidoDetalheProduto::cmbTabelaPrecoCloseUp() {}
void TF_DigitacaoPedidoDetalheProduto::cmbTabelaPrecoExit() {}
void TF_DigitacaoPedidoDetalheProduto::B_CampanhaClick() {}
void TF_DigitacaoPedidoDetalheProduto::edtI_CamanhaFIFOExit() {}
void TF_DigitacaoPedidoDetalheProduto::DBEdit1Exit() {}
void TF_DigitacaoPedidoDetalheProduto::DBEdit5Exit() {}
void TF_DigitacaoPedidoDetalheProduto::abreTabelasPreco() {}
void TF_DigitacaoPedidoDetalheProduto::precoAoSairProduto() {}
void TF_DigitacaoPedidoDetalheProduto::comissaoAoSairProduto() {}
void TF_DigitacaoPedidoDetalheProduto::abreComissaoAbertura() {}
