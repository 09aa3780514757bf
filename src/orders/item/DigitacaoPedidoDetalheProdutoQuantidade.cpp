// The item's quantities, units and weights, its total, the billing criterion, and saving and closing.
#include "orders/item/TF_DigitacaoPedidoDetalheProduto.h"

void TF_DigitacaoPedidoDetalheProduto::VerificaExpedicao() {}
void TF_DigitacaoPedidoDetalheProduto::AtualizaMediaExpedida() {}
void TF_DigitacaoPedidoDetalheProduto::Valor_Total() {}
void TF_DigitacaoPedidoDetalheProduto::AvancaNovoItem() {}
void TF_DigitacaoPedidoDetalheProduto::CalculaValorFaturamento() {}
double TF_DigitacaoPedidoDetalheProduto::Truncar(double Valor) { return Valor; }
double TF_DigitacaoPedidoDetalheProduto::Trunca(double Valor) { return Valor; }
void TF_DigitacaoPedidoDetalheProduto::FormClose(bool& Fecha) { TF_DetailGrid5::FormClose(Fecha); }
void TF_DigitacaoPedidoDetalheProduto::B_NovoClick() { TF_DetailGrid5::B_NovoClick(); }
void TF_DigitacaoPedidoDetalheProduto::B_GravaClick() { TF_DetailGrid5::B_GravaClick(); }
void TF_DigitacaoPedidoDetalheProduto::B_SairClick() { TF_DetailGrid5::B_SairClick(); }
void TF_DigitacaoPedidoDetalheProduto::dbRgTipoUnidadeMedidaClick() {}
void TF_DigitacaoPedidoDetalheProduto::dbRgTipoUnidadeMedidaExit() {}
void TF_DigitacaoPedidoDetalheProduto::AdrockDBRadioGroup2Click() {}
void TF_DigitacaoPedidoDetalheProduto::DBEdit2Enter() {}
void TF_DigitacaoPedidoDetalheProduto::DBEdit2Exit() {}
void TF_DigitacaoPedidoDetalheProduto::DBEdit3Exit() {}
void TF_DigitacaoPedidoDetalheProduto::b_DescFaturamentoClick() {}
void TF_DigitacaoPedidoDetalheProduto::DBEdit4Exit() {}
void TF_DigitacaoPedidoDetalheProduto::btnUnidadeClick() {}
void TF_DigitacaoPedidoDetalheProduto::DBEdit6Exit() {}
