/*
 * Keeps an item's store-chain row and export notes in step with the item, and tells whether an
 * item may still be cut. After a post, the number of rows matched by the self-assigning update
 * decides whether the insert runs, so the two belong in one transaction and in that order. The
 * insert takes its stores from a single row of the order, chosen without any ordering: stores 11,
 * 12 and null stay 11, 12 and null, because SUM skips nulls and gives null when nothing else is
 * left. The deletes run before the item goes; the cut test counts batches through an outer join,
 * so zero means none.
 */
#pragma once
// The statements run after an item is posted or deleted, and the expedition test of a cut.

namespace orders::editor {

// Whether the item has its store-chain row (the update changes nothing).
inline constexpr const char* kDistribuicaoRedeExiste =
    R"(  UPDATE TORVA_VEN.PEDIDO_DISTRIBUICAO_REDE SET SEQUENCIAL_ITEM_PEDIDO = :SEQUENCIAL_ITEM_PEDIDO 
  WHERE SEQUENCIAL_ITEM_PEDIDO = :SEQUENCIAL_ITEM_PEDIDO )";

// The item's row, with the stores of one row of another item of the order (all null when it has none):
// the sum over that row and a row of nulls gives exactly one row.
inline constexpr const char* kDistribuicaoRedeInsere = R"(INSERT INTO TORVA_VEN.PEDIDO_DISTRIBUICAO_REDE
  (ID_PEDIDO_DISTRIBUICAO_REDE, SEQUENCIAL_ITEM_PEDIDO,
   CODIGO_CLIENTE_1, CODIGO_CLIENTE_2, CODIGO_CLIENTE_3, CODIGO_CLIENTE_4, CODIGO_CLIENTE_5,
   CODIGO_CLIENTE_6, CODIGO_CLIENTE_7, CODIGO_CLIENTE_8, CODIGO_CLIENTE_9, CODIGO_CLIENTE_10,
   CODIGO_CLIENTE_11, CODIGO_CLIENTE_12, CODIGO_CLIENTE_13, CODIGO_CLIENTE_14, CODIGO_CLIENTE_15,
   CODIGO_CLIENTE_16, CODIGO_CLIENTE_17, CODIGO_CLIENTE_18, CODIGO_CLIENTE_19, CODIGO_CLIENTE_20,
   CODIGO_CLIENTE_21, CODIGO_CLIENTE_22, CODIGO_CLIENTE_23, CODIGO_CLIENTE_24, CODIGO_CLIENTE_25,
   CODIGO_CLIENTE_26, CODIGO_CLIENTE_27, CODIGO_CLIENTE_28, CODIGO_CLIENTE_29, CODIGO_CLIENTE_30,
   CODIGO_CLIENTE_31, CODIGO_CLIENTE_32, CODIGO_CLIENTE_33, CODIGO_CLIENTE_34, CODIGO_CLIENTE_35,
   CODIGO_CLIENTE_36, CODIGO_CLIENTE_37, CODIGO_CLIENTE_38, CODIGO_CLIENTE_39, CODIGO_CLIENTE_40,
   CODIGO_CLIENTE_41, CODIGO_CLIENTE_42, CODIGO_CLIENTE_43, CODIGO_CLIENTE_44, CODIGO_CLIENTE_45,
   CODIGO_CLIENTE_46, CODIGO_CLIENTE_47, CODIGO_CLIENTE_48, CODIGO_CLIENTE_49, CODIGO_CLIENTE_50)
SELECT TORVA_VEN.SQ_PEDIDO_DISTRIBUICAO_REDE.NEXTVAL, :SEQUENCIAL_ITEM_PEDIDO,
       SUM(C1), SUM(C2), SUM(C3), SUM(C4), SUM(C5), SUM(C6), SUM(C7), SUM(C8), SUM(C9), SUM(C10),
       SUM(C11), SUM(C12), SUM(C13), SUM(C14), SUM(C15), SUM(C16), SUM(C17), SUM(C18), SUM(C19), SUM(C20),
       SUM(C21), SUM(C22), SUM(C23), SUM(C24), SUM(C25), SUM(C26), SUM(C27), SUM(C28), SUM(C29), SUM(C30),
       SUM(C31), SUM(C32), SUM(C33), SUM(C34), SUM(C35), SUM(C36), SUM(C37), SUM(C38), SUM(C39), SUM(C40),
       SUM(C41), SUM(C42), SUM(C43), SUM(C44), SUM(C45), SUM(C46), SUM(C47), SUM(C48), SUM(C49), SUM(C50)
  FROM (SELECT * FROM (SELECT F.* FROM (SELECT D.CODIGO_CLIENTE_1 C1, D.CODIGO_CLIENTE_2 C2, D.CODIGO_CLIENTE_3 C3,
                              D.CODIGO_CLIENTE_4 C4, D.CODIGO_CLIENTE_5 C5, D.CODIGO_CLIENTE_6 C6,
                              D.CODIGO_CLIENTE_7 C7, D.CODIGO_CLIENTE_8 C8, D.CODIGO_CLIENTE_9 C9,
                              D.CODIGO_CLIENTE_10 C10, D.CODIGO_CLIENTE_11 C11, D.CODIGO_CLIENTE_12 C12,
                              D.CODIGO_CLIENTE_13 C13, D.CODIGO_CLIENTE_14 C14, D.CODIGO_CLIENTE_15 C15,
                              D.CODIGO_CLIENTE_16 C16, D.CODIGO_CLIENTE_17 C17, D.CODIGO_CLIENTE_18 C18,
                              D.CODIGO_CLIENTE_19 C19, D.CODIGO_CLIENTE_20 C20, D.CODIGO_CLIENTE_21 C21,
                              D.CODIGO_CLIENTE_22 C22, D.CODIGO_CLIENTE_23 C23, D.CODIGO_CLIENTE_24 C24,
                              D.CODIGO_CLIENTE_25 C25, D.CODIGO_CLIENTE_26 C26, D.CODIGO_CLIENTE_27 C27,
                              D.CODIGO_CLIENTE_28 C28, D.CODIGO_CLIENTE_29 C29, D.CODIGO_CLIENTE_30 C30,
                              D.CODIGO_CLIENTE_31 C31, D.CODIGO_CLIENTE_32 C32, D.CODIGO_CLIENTE_33 C33,
                              D.CODIGO_CLIENTE_34 C34, D.CODIGO_CLIENTE_35 C35, D.CODIGO_CLIENTE_36 C36,
                              D.CODIGO_CLIENTE_37 C37, D.CODIGO_CLIENTE_38 C38, D.CODIGO_CLIENTE_39 C39,
                              D.CODIGO_CLIENTE_40 C40, D.CODIGO_CLIENTE_41 C41, D.CODIGO_CLIENTE_42 C42,
                              D.CODIGO_CLIENTE_43 C43, D.CODIGO_CLIENTE_44 C44, D.CODIGO_CLIENTE_45 C45,
                              D.CODIGO_CLIENTE_46 C46, D.CODIGO_CLIENTE_47 C47, D.CODIGO_CLIENTE_48 C48,
                              D.CODIGO_CLIENTE_49 C49, D.CODIGO_CLIENTE_50 C50
                         FROM TORVA_VEN.PEDIDO_DISTRIBUICAO_REDE D
                        WHERE D.SEQUENCIAL_ITEM_PEDIDO IN (SELECT I.SEQUENCIAL_ITEM_PEDIDO
                                                             FROM TORVA_VEN.ITEM_PEDIDO I
                                                            WHERE I.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO)) F
         WHERE ROWNUM = 1)
        UNION ALL
        SELECT NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL,
               NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL,
               NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL
          FROM DUAL))";

// Removes the export notes of one item, however many there are: an item with three loses all
// three, and the notes of the order's other items stay. Finding none is not an error, so no check
// for existence is needed first. Q_Item_PedidoBeforeDelete runs it while the dataset still stands
// on the item, as the bound number is read from that record. It has to share the transaction of
// the item's delete; otherwise a delete that fails later would leave the item in place without its
// notes.
inline constexpr const char* kExcluiExportacao = R"(delete                    
  from torva_ven.item_pedido_exportacao  
 where sequencial_item_pedido = :sequencial_item_pedido )";

// An anonymous PL/SQL block, so the semicolons after the DELETE and after END are part of the
// syntax and must stay. Its outcome is that of the block, not a count of deleted rows, so it
// cannot serve as an existence test the way kDistribuicaoRedeExiste does; the caller ignores the
// result. Only the given item's row goes. If items 1 and 2 of an order both have one and item 2 is
// deleted, item 1's row remains and can still supply the stores for an item posted later.
inline constexpr const char* kExcluiDistribuicaoRede = R"(begin 
 DELETE FROM TORVA_VEN.PEDIDO_DISTRIBUICAO_REDE  
  WHERE SEQUENCIAL_ITEM_PEDIDO = :SEQUENCIAL_ITEM_PEDIDO;  
end;)";

// The item's expedition batches, named by its product.
inline constexpr const char* kPermiteCortarItem = R"(SELECT ip.expedido, 
       p.codigo_produto || ' - ' || p.descricao descricao, 
       COUNT(ipl.id_item_pedido_lote) tem_item_lote 
  FROM torva_ven.item_pedido ip
 INNER JOIN torva_ven.produto p ON p.sequencial_produto = ip.sequencial_produto
  LEFT JOIN torva_ven.item_pedido_lote ipl ON ipl.sequencial_item_pedido = ip.sequencial_item_pedido
 WHERE ip.sequencial_item_pedido = :sequencial_item_pedido
 GROUP BY p.codigo_produto || ' - ' || p.descricao, ip.expedido)";

} // namespace orders::editor
