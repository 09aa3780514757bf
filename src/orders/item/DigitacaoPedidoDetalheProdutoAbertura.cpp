// The item editor's opening, its editability rules, the product field and the two stock boxes.
#include "orders/item/TF_DigitacaoPedidoDetalheProduto.h"

void TF_DigitacaoPedidoDetalheProduto::FormShow() { TF_DetailGrid5::FormShow(); }
void TF_DigitacaoPedidoDetalheProduto::FormActivate() { TF_DetailGrid5::FormActivate(); }
void TF_DigitacaoPedidoDetalheProduto::ControlaEdicaoItem() {}
void TF_DigitacaoPedidoDetalheProduto::HabilitaFormaExpedicao() {}
bool TF_DigitacaoPedidoDetalheProduto::PermiteAlterarFormaExpedicao() { return true; }
void TF_DigitacaoPedidoDetalheProduto::FocaEditAposMensagem() {}
void TF_DigitacaoPedidoDetalheProduto::Estoque_Vendas(double) {}
double TF_DigitacaoPedidoDetalheProduto::RetornaSequencialProduto(double) { return 0; }
void TF_DigitacaoPedidoDetalheProduto::Codigo_ProdutoEnter() {}
void TF_DigitacaoPedidoDetalheProduto::Codigo_ProdutoExit() {}
bool TF_DigitacaoPedidoDetalheProduto::Codigo_ProdutoKeyDown(QKeyEvent*) { return false; }
void TF_DigitacaoPedidoDetalheProduto::B_ProdutoClick() {}
void TF_DigitacaoPedidoDetalheProduto::btnAtualizaEstoqueClick() {}
void TF_DigitacaoPedidoDetalheProduto::SpeedButton1Click() {}
void TF_DigitacaoPedidoDetalheProduto::Q_Estoque_vendaAfterOpen(platform::data::Dataset&) {}
void TF_DigitacaoPedidoDetalheProduto::Q_DisponibilidadeAfterOpen(platform::data::Dataset&) {}
void TF_DigitacaoPedidoDetalheProduto::abreDisponibilidade() {}
void TF_DigitacaoPedidoDetalheProduto::habilitaEdicaoAbertura() {}
void TF_DigitacaoPedidoDetalheProduto::aplicaPadroesProduto(const QString&) {}
bool TF_DigitacaoPedidoDetalheProduto::linhaLiberadaAgente(const QString&) { return true; }
void TF_DigitacaoPedidoDetalheProduto::verificaMaterialBloqueado(const QString&) {}
void TF_DigitacaoPedidoDetalheProduto::ofereceCampanha() {}
