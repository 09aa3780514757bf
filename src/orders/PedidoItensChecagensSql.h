/*
 * Asks the Oracle database single questions about an item or its order: whether a row exists, one
 * looked-up value, or a figure worked out by a stored function. Values go in through named binds
 * and results are read by column alias, so both names are part of the contract with the calling
 * code. Where a table is searched, getting no row is itself an answer; a plain function call on
 * DUAL gives one row.
 */
#pragma once
// The statements of the item posting checks and of the price ceiling.

namespace orders::editor {

inline constexpr const char* kVerificaExpedicao = R"(SELECT /*PRG#270*/ 1
  FROM TORVA_VEN.ITEM_PEDIDO_LOTE
 WHERE SEQUENCIAL_ITEM_PEDIDO = :SEQUENCIAL_ITEM_PEDIDO)";

inline constexpr const char* kLinhaRepresentante =
    R"( select /*PRG#270*/ l.* from torva_ven.produto p, torva_ven.linha_representante l 
  where p.sequencial_linha = l.sequencial_linha 
    and l.codigo_representante = :codigo_representante
    and p.codigo_produto = :codigo_produto)";

// The inner join drops a product that has no matching material, so no row does not prove that the
// product code is unknown.
inline constexpr const char* kProduto =
    R"(SELECT /*PRG#270*/ P.sequencial_produto SEQUENCIAL, P.PESO_LIQUIDO , M.TIPO_MATERIAL 
  FROM TORVA_VEN.Produto p, TORVA_MAT.MATERIAL M
WHERE (p.Codigo_Produto = :cod )
AND  m.codigo_material  = p.codigo_material  )";

inline constexpr const char* kCalculaFator =
    R"(SELECT /*PRG#270*/ torva_ven.pkg_item_preco.calcula_fator(:sequencial_tabela_preco,
       :sequencial_produto, :quantidade) quantidade_fator
  FROM dual)";

inline constexpr const char* kTipoComissao = R"(select /*PRG#270*/ t.composicao
  from torva_fin.tipo_comissao t, torva_fin.representante r
 where t.id_tipo_comissao = r.id_tipo_comissao
   and r.codigo_representante = :codigo_representante)";

inline constexpr const char* kValorUnitarioTabela =
    R"(SELECT /*PRG#270*/ TORVA_VEN.PKG_TABELA_PRECO.valor_unitario_tabela(:SEQUENCIAL_TABELA_PRECO,
       :SEQUENCIAL_PRODUTO, :SEQUENCIAL_LINHA, :SEQUENCIAL_CONDICAO_PAGAMENTO, :CODIGO_CLIENTE,
       :SEQUENCIAL_REGIAO_VENDA) valor_tabela
  FROM DUAL)";

inline constexpr const char* kItemPreco = R"( select /*PRG#270*/ * from torva_ven.item_preco 
  where sequencial_produto = :sequencial_produto 
    and sequencial_tabela_preco = :sequencial_tabela_preco )";

// The outer join keeps an item without batches, and COUNT over the batch id skips its null: three
// batches give 3, none gives 0. With the GROUP BY, an unknown item gives no row rather than a
// zero.
inline constexpr const char* kExpedicaoItem = R"(SELECT ip.expedido, 
       ip.quantidade_expedido,
       ip.quantidade_peso,
       COUNT(ipl.id_item_pedido_lote) tem_item_lote 
  FROM torva_ven.item_pedido ip
 INNER JOIN torva_ven.produto p ON p.sequencial_produto = ip.sequencial_produto
  LEFT JOIN torva_ven.item_pedido_lote ipl ON ipl.sequencial_item_pedido = ip.sequencial_item_pedido
 WHERE ip.sequencial_item_pedido = :sequencial_item_pedido
 GROUP BY ip.expedido, ip.quantidade_expedido, ip.quantidade_peso)";

// Cuts toward zero instead of rounding: 12.34567 becomes 12.3456.
inline constexpr const char* kValor = R"(select /*PRG#270*/ trunc(:valor,4) valor from dual)";

inline constexpr const char* kUnidadeFaturamento = R"( SELECT /*PRG #271 */ U.DESCRICAO
  FROM TORVA_MAT.UNIDADE_MEDIDA U, TORVA_MAT.CONVERSAO_UNIDADE C, TORVA_VEN.PRODUTO P
 WHERE U.CODIGO_UNIDADE_MEDIDA = C.UNIDADE_MEDIDA_CONVERSAO
   AND C.UNIDADE_MEDIDA_CONVERSAO = :CODIGO_UNIDADE_FATURAMENTO
   AND C.CODIGO_MATERIAL = P.CODIGO_MATERIAL
   AND P.CODIGO_PRODUTO = :CODIGO_PRODUTO)";

// NVL reads the status of an absent note as 'X', so one distribution row without a note gives
// TEM_NOTA 1 and passes. If its only note has status 'C', TEM_NOTA is 0 and no row comes back.
inline constexpr const char* kPedidoAgrupado = R"(SELECT /*PRG #270*/ V.* FROM ( 
SELECT NVL((SELECT COUNT(*) FROM TORVA_VEN.DISTRIBUICAO_PEDIDO D
             INNER JOIN TORVA_VEN.ITEM_DISTRIBUICAO_PEDIDO I ON I.ID_DISTRIBUICAO_PEDIDO = D.ID_DISTRIBUICAO_PEDIDO
             WHERE I.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO), 0) TEM_DISTRIBUICAO,
       NVL((SELECT COUNT(*) FROM TORVA_VEN.DISTRIBUICAO_PEDIDO D
             INNER JOIN TORVA_VEN.ITEM_DISTRIBUICAO_PEDIDO I ON I.ID_DISTRIBUICAO_PEDIDO = D.ID_DISTRIBUICAO_PEDIDO
              LEFT JOIN TORVA_MAT.NOTA_SAIDA N ON N.SEQUENCIAL_PEDIDO = D.SEQUENCIAL_PEDIDO
             WHERE I.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO
               AND NVL(N.SITUACAO, 'X') <> 'C'), 0) TEM_NOTA
  FROM DUAL) V
 WHERE V.TEM_DISTRIBUICAO <> 0 AND V.TEM_NOTA = 1)";

// Matches the distribution's own order, whereas kPedidoAgrupado looks for the order among the
// distribution's items.
inline constexpr const char* kPedidoDoAgrupamento = R"(SELECT /*PRG #270*/ D.SEQUENCIAL_PEDIDO 
  FROM TORVA_VEN.DISTRIBUICAO_PEDIDO D
 WHERE D.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO)";

inline constexpr const char* kSituacaoPedido = R"(SELECT P.SITUACAO FROM TORVA_VEN.PEDIDO P 
 WHERE P.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO)";

inline constexpr const char* kPesoBrutoRefaturar =
    R"( SELECT torva_ven.peso_bruto_produto(:p_sequencial_produto,:p_peso_refaturar,0,:p_quantidade_refaturar) qtde_peso_bruto 
  FROM dual )";

// Counts the other items and adds one for the current item, so the result does not depend on
// whether that item is stored yet: two others give 3 either way.
inline constexpr const char* kItensNota = R"( select count(1) + 1 quantidade_itens
   from torva_ven.item_pedido
  where sequencial_pedido = :sequencial_pedido
    and sequencial_item_pedido <> :sequencial_item_pedido )";

} // namespace orders::editor
