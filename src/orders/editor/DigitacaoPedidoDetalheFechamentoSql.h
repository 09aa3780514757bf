#pragma once
// The statements of closing and reopening an order, and of the price release handed over from the editor.

namespace orders::editor {

// Items flagged shipped without a shipped quantity: they lift the species minimum.
inline constexpr const char* kItensExpedidosSemQuantidade = R"(SELECT COUNT(*) QTD
  FROM TORVA_VEN.ITEM_PEDIDO
 WHERE SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO
   AND EXPEDIDO = 1
   AND QUANTIDADE_EXPEDIDO = 0)";

// The smallest order value the agent accepts for the payment species.
inline constexpr const char* kPedidoMinimoEspecie = R"(SELECT /*PRG# 0263*/ PEDIDO_MINIMO
  FROM TORVA_FIN.ESPECIE_COBRANCA_REPRES
 WHERE ID_ESPECIE_COBRANCA = :ID_ESPECIE_COBRANCA
   AND CODIGO_REPRESENTANTE = :REPRESENTANTE)";

inline constexpr const char* kEspecieCobranca =
    R"(SELECT TIPO, ID_INTEGRACAO_API, TIPO_INTEGRACAO_API, ID_AUTO_TEXTO_INTEGRACAO
  FROM TORVA_FIN.ESPECIE_COBRANCA
 WHERE ID_ESPECIE_COBRANCA = :ID_ESPECIE_COBRANCA)";

// The order's payment link as the server holds it.
inline constexpr const char* kLinkPagamento = R"(SELECT ID_LINK, CARTAO_SITUACAO
  FROM TORVA_VEN.PEDIDO
 WHERE SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO)";

inline constexpr const char* kFechaPedido = R"(UPDATE TORVA_VEN.PEDIDO
   SET FECHADO = 1, REVALIDAR_PEDIDO = 0, SITUACAO_PRODUCAO = :SITUACAO_PRODUCAO
 WHERE SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO)";

// The return bulletin of a re-invoiced order waits for re-invoicing again.
inline constexpr const char* kPendenteRefaturamento = R"(UPDATE TORVA_VEN.BOLETIM_OCORRENCIA_DEV
   SET PENDENTE_REFATURAMENTO = 1
 WHERE ID_BOLETIM_OCORRENCIA_DEV = (SELECT MAX(BPR.ID_BOLETIM_OCORRENCIA_DEV)
                                      FROM TORVA_VEN.BOLETIM_PEDIDO_REFATURADO BPR
                                     WHERE BPR.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO)
   AND EXISTS (SELECT 1
                 FROM TORVA_VEN.ITEM_PEDIDO I
                WHERE I.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO
                  AND I.MODO_EMBARQUE = 'B'))";

// The order as the server holds it: closed, and on which manifest.
inline constexpr const char* kSituacaoServidor = R"(SELECT FECHADO, SEQUENCIAL_ROMANEIO
  FROM TORVA_VEN.PEDIDO
 WHERE SEQUENCIAL_PEDIDO = :sequencial_pedido)";

// ---- reopening ----

inline constexpr const char* kFilhoNoRomaneio = R"(SELECT NUMERO_PEDIDO, SEQUENCIAL_ROMANEIO
  FROM TORVA_VEN.PEDIDO
 WHERE SEQUENCIAL_PEDIDO_ORIGEM = :SEQUENCIAL_PEDIDO
   AND SEQUENCIAL_ROMANEIO IS NOT NULL
 ORDER BY SEQUENCIAL_PEDIDO)";

inline constexpr const char* kFilhoMovido = R"(SELECT NUMERO_PEDIDO, CODIGO_EMPRESA_MOVIDO, CODIGO_EMPRESA
  FROM TORVA_VEN.PEDIDO
 WHERE SEQUENCIAL_PEDIDO_ORIGEM = :SEQUENCIAL_PEDIDO
   AND CODIGO_EMPRESA_MOVIDO IS NOT NULL
 ORDER BY SEQUENCIAL_PEDIDO)";

inline constexpr const char* kPermiteReabrir = R"(SELECT NVL(F.PERMITE_REABRIR_PEDIDO, 0)
  FROM TORVA_RH.FUNCIONARIO F
 WHERE F.USERNAME = USER)";

// A manifest with a vehicle and a seal is closed for changes.
inline constexpr const char* kRomaneioLacrado = R"(SELECT 1
  FROM TORVA_VEN.PEDIDO P
  JOIN TORVA_VEN.ROMANEIO R ON R.SEQUENCIAL_ROMANEIO = P.SEQUENCIAL_ROMANEIO
 WHERE P.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO
   AND R.PLACA_VEICULO IS NOT NULL
   AND R.NUMERO_LACRE IS NOT NULL)";

inline constexpr const char* kReabrePedidoDistribuido = R"(UPDATE TORVA_VEN.PEDIDO
   SET SITUACAO = 'A', DATA_CANCELAMENTO = NULL, SEQUENCIAL_MOTIVO_CANCELAMENTO = NULL, FECHADO = 0,
       SITUACAO_PRODUCAO = NULL
 WHERE SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO)";

inline constexpr const char* kReabrePedido = R"(UPDATE TORVA_VEN.PEDIDO
   SET FECHADO = 0, SITUACAO_PRODUCAO = NULL
 WHERE SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO)";

inline constexpr const char* kRevalidarPedido = R"(UPDATE TORVA_VEN.PEDIDO
   SET REVALIDAR_PEDIDO = 1
 WHERE SEQUENCIAL_PEDIDO = :PEDIDO)";

// ---- price release ----

// The release of the item comes before one bound to no item.
inline constexpr const char* kLiberacaoPreco = R"(SELECT ID_LIBERACAO_PRECO
  FROM TORVA_VEN.LIBERACAO_PRECO
 WHERE CODIGO_CLIENTE = :CODIGO_CLIENTE
   AND CODIGO_REPRESENTANTE = :CODIGO_REPRESENTANTE
   AND SEQUENCIAL_TABELA_PRECO = :SEQUENCIAL_TABELA_PRECO
   AND SEQUENCIAL_PRODUTO = :SEQUENCIAL_PRODUTO
   AND CODIGO_EMPRESA = :CODIGO_EMPRESA
   AND DATA_VENCIMENTO = :DATA_VENCIMENTO
   AND PESO_MINIMO_LIBERACAO = :QUANTIDADE
   AND (SEQUENCIAL_ITEM_PEDIDO IS NULL OR SEQUENCIAL_ITEM_PEDIDO = :SEQUENCIAL_ITEM_PEDIDO)
 ORDER BY SEQUENCIAL_ITEM_PEDIDO NULLS LAST)";

} // namespace orders::editor
