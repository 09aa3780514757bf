#pragma once
// The stand-ins of the suite's stored routines, one file per package. A new package adds its file and one
// line to registerAll().
namespace suitedb::routines {

// SO_NUMERO turns "12.345-6" into "123456" and gives null when no digit is left.
void registerTorva();                        // TORVA.SET_NLS_PARAMETERS, TORVA.SO_NUMERO
void registerTorvaPkgTorva();                // TORVA.PKG_TORVA
void registerTorvaPkgErro();                 // TORVA.PKG_ERRO
// GRAVA_INCONSISTENCIA copies the pending rows but leaves them there; until ZERA_INCONSISTENCIA
// deletes them, another call selects them again.
void registerTorvaFisPkgInconsistencia();    // TORVA_FIS.PKG_INCONSISTENCIA_CONTABIL
void registerTorvaFro();                     // TORVA_FRO.DESCRICAO_EQUIPAMENTO
void registerTorvaVen();                     // TORVA_VEN.CALCULA_PESO_ITENS_PEDIDO, VALOR_PEDIDO, ...
void registerTorvaVenPkgPedido();            // TORVA_VEN.PKG_PEDIDO
void registerTorvaPermissaoEmpresa();        // TORVA.PERMISSAO_EMPRESA
void registerTorvaFisPkgCtePedido();         // TORVA_FIS.PKG_CTE_PEDIDO
void registerTorvaVenPkgPedidoMontagem();    // TORVA_VEN.PKG_PEDIDO: ATRIBUI_ROMANEIO(_SETOR/_REENTREGA), DESFAZ_*
void registerTorvaVenPkgTabelaPreco();       // TORVA_VEN.PKG_TABELA_PRECO
// A delivery place without a row falls back to the customer's own address, and a missing credit
// figure to 0.
void registerTorvaFinPkgCliente();           // TORVA_FIN.PKG_CLIENTE
void registerTorvaPkgRpl();                  // TORVA.PKG_RPL
void registerTorvaVenPkgItemPedido();        // TORVA_VEN.PKG_ITEM_PEDIDO
void registerTorvaVenPkgItemPreco();         // TORVA_VEN.PKG_ITEM_PRECO
void registerTorvaFinPkgEspecieCobranca();   // TORVA_FIN.PKG_ESPECIE_COBRANCA
void registerTorvaVenPkgPedidoVencimentos(); // TORVA_VEN.PKG_PEDIDO.VENCIMENTO_TITULOS
void registerTorvaVenAtualizaHistCreditoCliente(); // TORVA_VEN.ATUALIZA_HIST_CREDITO_CLIENTE
void registerTorvaVenPkgPedidoFechamento(); // TORVA_VEN.PKG_PEDIDO: VALIDAR_PEDIDO, GERA_PEDIDO_DISTRIBUICAO_*, DESFAZ_*
void registerTorvaVenPkgPedidoCancelamento();      // TORVA_VEN.PKG_PEDIDO: CANCELAR, MOVER_PEDIDO_EMPRESA
void registerTorvaVenPkgBoletimPedidoRefaturado(); // TORVA_VEN.PKG_BOLETIM_PEDIDO_REFATURADO
void registerTorvaVenPkgTabelaPrecoItem();        // TORVA_VEN.PKG_TABELA_PRECO: PPL_TABELA_PRECO, VALOR_UNITARIO_TABELA
void registerTorvaVenPkgCondicaoDesconto();       // TORVA_VEN.PKG_CONDICAO_DESCONTO
// Weekday is the day number modulo 7, with 0 a Saturday: day 7 moves to 9 and day 8 also to 9,
// both the Monday. The time of day is dropped.
void registerTorvaFinPkgFinanceiro();             // TORVA_FIN.PKG_FINANCEIRO.VENCIMENTO_PRORROGADO
void registerTorvaVenPkgPedidoComissao();         // TORVA_VEN.PKG_PEDIDO.COMISSAO
// The commercial stock compares with the start of the day after shipping, so a row available at
// any hour of the shipping day counts; a null shipping date falls back to P_DATA.
void registerTorvaMatPkgSaldoEstoque();           // TORVA_MAT.PKG_SALDO_ESTOQUE.PPL_SALDO_(COMERCIAL_)DISPONIVEL
void registerTorvaVenPkgDisponibilidadeProduto(); // TORVA_VEN.PKG_DISPONIBILIDADE_PRODUTO.ESTOQUE_DISPONIVEL_COTA

// Inline, so that several sources can include this header without defining the function twice.
inline void registerAll()
{
    registerTorva();
    registerTorvaPkgTorva();
    registerTorvaPkgErro();
    registerTorvaFisPkgInconsistencia();
    registerTorvaFro();
    registerTorvaVen();
    registerTorvaVenPkgPedido();
    registerTorvaPermissaoEmpresa();
    registerTorvaFisPkgCtePedido();
    registerTorvaVenPkgPedidoMontagem();
    registerTorvaVenPkgTabelaPreco();
    registerTorvaFinPkgCliente();
    registerTorvaPkgRpl();
    registerTorvaVenPkgItemPedido();
    registerTorvaVenPkgItemPreco();
    registerTorvaFinPkgEspecieCobranca();
    registerTorvaVenPkgPedidoVencimentos();
    registerTorvaVenAtualizaHistCreditoCliente();
    registerTorvaVenPkgPedidoFechamento();
    registerTorvaVenPkgPedidoCancelamento();
    registerTorvaVenPkgBoletimPedidoRefaturado();
    registerTorvaVenPkgTabelaPrecoItem();
    registerTorvaVenPkgCondicaoDesconto();
    registerTorvaFinPkgFinanceiro();
    registerTorvaVenPkgPedidoComissao();
    registerTorvaMatPkgSaldoEstoque();
    registerTorvaVenPkgDisponibilidadeProduto();
}

} // namespace suitedb::routines
