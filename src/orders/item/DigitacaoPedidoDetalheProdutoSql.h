#pragma once
// The item editor's statements.

namespace orders::item {

// The product must be in the item's price table (and of the order's condition for a table priced by it).
inline constexpr const char* kProdutoNaTabela = R"(SELECT /*PRG# 271*/ P.SEQUENCIAL_PRODUTO
  FROM TORVA_VEN.ITEM_PRECO I
 INNER JOIN TORVA_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO
 WHERE I.SEQUENCIAL_TABELA_PRECO = :SEQUENCIAL_TABELA_PRECO
   AND P.CODIGO_PRODUTO = :CODIGO_PRODUTO
   /*CONDICAO*/)";
inline constexpr const char* kProdutoNaTabelaCondicao =
    "AND I.SEQUENCIAL_CONDICAO_PAGAMENTO = :SEQUENCIAL_CONDICAO_PAGAMENTO";

// What a new item takes from its product.
inline constexpr const char* kPadroesProduto = R"(SELECT /*PRG# 271*/ P.TIPO_UNIDADE_EXPEDICAO,
       U.DESCRICAO DESC_UNIDADE_PRODUTO, P.FORMA_EXPEDICAO_PADRAO,
       NVL(P.CODIGO_UNIDADE_PESO, P.CODIGO_UNIDADE_MEDIDA) CODIGO_UNIDADE_MEDIDA, M.TIPO_MATERIAL,
       NVL(P.PERMITE_PRODUCAO_ENCOMENDA, 0) PERMITE_PRODUCAO_ENCOMENDA
  FROM TORVA_VEN.PRODUTO P
  LEFT JOIN TORVA_MAT.MATERIAL M ON M.CODIGO_MATERIAL = P.CODIGO_MATERIAL
  LEFT JOIN TORVA_MAT.UNIDADE_MEDIDA U ON U.CODIGO_UNIDADE_MEDIDA = P.CODIGO_UNIDADE_MEDIDA
 WHERE P.CODIGO_PRODUTO = :CODIGO_PRODUTO)";

// The agent's line of the product, with the discount it allows.
inline constexpr const char* kLinhaRepresentante = R"(SELECT /*PRG# 271*/ NVL(L.DESCONTO, 0) DESCONTO
  FROM TORVA_VEN.PRODUTO P
 INNER JOIN TORVA_VEN.LINHA_REPRESENTANTE L ON L.SEQUENCIAL_LINHA = P.SEQUENCIAL_LINHA
 WHERE L.CODIGO_REPRESENTANTE = :CODIGO_REPRESENTANTE
   AND P.CODIGO_PRODUTO = :CODIGO_PRODUTO)";

inline constexpr const char* kProduto = R"(SELECT /*PRG# 271*/ P.SEQUENCIAL_PRODUTO, P.CODIGO_MATERIAL,
       P.TIPO_CLASSIFICACAO, P.PERMITE_CARREGAR_PRODUCAO_DIA,
       NVL(P.CODIGO_UNIDADE_PESO, P.CODIGO_UNIDADE_MEDIDA) UNIDADE
  FROM TORVA_VEN.PRODUTO P
 WHERE P.CODIGO_PRODUTO = :CODIGO_PRODUTO)";

// The latest block row of a material.
inline constexpr const char* kVerifica = R"(SELECT /*PRG# 271*/ H.TIPO
  FROM TORVA_MAT.HISTORICO_BLOQUEIO_MATERIAL H
 WHERE H.CODIGO_MATERIAL = :CODIGO_MATERIAL
   AND H.DATA = (SELECT MAX(H2.DATA) FROM TORVA_MAT.HISTORICO_BLOQUEIO_MATERIAL H2
                  WHERE H2.CODIGO_MATERIAL = :CODIGO_MATERIAL))";

inline constexpr const char* kLinha = R"(SELECT /*PRG# 271*/ SEQUENCIAL_LINHA
  FROM TORVA_VEN.PRODUTO
 WHERE CODIGO_PRODUTO = :CODIGO_PRODUTO)";

inline constexpr const char* kParametroFuncionario = R"(SELECT /*PRG# 271*/ PERMITE_VISUALIZAR_COMISSAO,
       MODO_ALTERACAO_COMISSAO, PERMITE_DESATIVAR_VALIDACAO
  FROM TORVA_RH.FUNCIONARIO
 WHERE UPPER(USERNAME) = USER)";

inline constexpr const char* kVisualizaCriterioExpedicao = R"(SELECT /*PRG# 271*/ VISUALIZA_CRITERIO_EXPEDICAO
  FROM TORVA_RH.FUNCIONARIO
 WHERE USERNAME = USER)";

// What of the stored item was already expedited.
inline constexpr const char* kExpedido = R"(SELECT /*PRG# 271*/ SUM(NVL(QUANTIDADE_PESO, 0)) PESO_LIQUIDO,
       SUM(NVL(QUANTIDADE_EXPEDIDO, 0)) QUANTIDADE
  FROM TORVA_VEN.ITEM_PEDIDO
 WHERE SEQUENCIAL_ITEM_PEDIDO = :CHAVE)";

inline constexpr const char* kPesoProduto = R"(SELECT /*PRG# 271*/ peso_liquido "peso" FROM torva_ven.produto
 WHERE Codigo_Produto = :Codigo_Produto)";

inline constexpr const char* kDescricaoProduto =
    R"(SELECT /*PRG# 271*/ P.SEQUENCIAL_PRODUTO CHAVE, P.CODIGO_PRODUTO CODIGO, P.DESCRICAO DESCRICAO
  FROM TORVA_VEN.PRODUTO P
 WHERE P.CODIGO_PRODUTO = :CODIGO_PRODUTO)";

} // namespace orders::item

namespace orders::item {

inline constexpr const char* kUsuarioFormaExpedicao = R"(SELECT /*PRG# 271*/ 1
  FROM TORVA_VEN.USUARIO_FORMA_EXPEDICAO
 WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA
   AND UPPER(USUARIO) = UPPER(USER))";

} // namespace orders::item

namespace orders::item {

// The expected weight of a piece from the reserved stock.
inline constexpr const char* kPesoMedio =
    R"(SELECT /*PRG# 271*/ TORVA_VEN.PKG_ITEM_PEDIDO.PESO_MEDIO(p.sequencial_produto,
       :codigo_empresa, :data_emissao, :codigo_almoxarifado) "peso"
  FROM torva_ven.produto p
 WHERE p.Codigo_Produto = :Codigo_Produto)";

} // namespace orders::item

namespace orders::item {

// Whether the table's type lets the user change the price.
inline constexpr const char* kPermiteAlterarPreco = R"(SELECT /*PRG# 271*/ NVL(TT.PERMITIR_ALTERAR_PRECO, 1) PERMITE
  FROM TORVA_VEN.TABELA_PRECO T
  LEFT JOIN TORVA_VEN.TIPO_TABELA TT ON TT.ID_TIPO_TABELA = T.ID_TIPO_TABELA
 WHERE T.SEQUENCIAL_TABELA_PRECO = :SEQUENCIAL_TABELA_PRECO)";

} // namespace orders::item

namespace orders::item {

// The products the item may take: the agent's lines in the item's price table.
inline constexpr const char* kPesquisaProduto = R"(SELECT /*PRG# 271*/ SUBSTR(P.DESCRICAO, 0, 70) "Descrição",
       P.CODIGO_PRODUTO "Código"
  FROM TORVA_VEN.PRODUTO P
 INNER JOIN TORVA_VEN.LINHA_REPRESENTANTE L ON L.SEQUENCIAL_LINHA = P.SEQUENCIAL_LINHA
 INNER JOIN TORVA_VEN.ITEM_PRECO I ON I.SEQUENCIAL_PRODUTO = P.SEQUENCIAL_PRODUTO
 WHERE L.CODIGO_REPRESENTANTE = :CODIGO_REPRESENTANTE
   AND I.SEQUENCIAL_TABELA_PRECO = :SEQUENCIAL_TABELA_PRECO
   /*CONDICAO*/
 GROUP BY P.DESCRICAO, P.CODIGO_PRODUTO
 ORDER BY P.DESCRICAO)";

} // namespace orders::item

namespace orders::item {

// The commercial stock of the product: the suite keeps two stock functions, chosen by its configuration.
inline constexpr const char* kEstoqueVenda =
    R"(SELECT /*PRG# 271*/ E.QTDE_DISPONIVEL_PRODUCAO DISPONIVEL_CAIXA, E.PESO_DISPONIVEL_PRODUCAO DISPONIVEL_PESO,
       NVL(P.CODIGO_UNIDADE_PESO, P.CODIGO_UNIDADE_MEDIDA) UNIDADE_MEDIDA
  FROM TORVA_VEN.PRODUTO P,
       TABLE(TORVA_MAT.PKG_SALDO_ESTOQUE.PPL_SALDO_DISPONIVEL(:CODIGO_EMPRESA, :CODIGO_ALMOXARIFADO, P.CODIGO_MATERIAL,
                                                             TRUNC(SYSDATE))) E
 WHERE E.SEQUENCIAL_PRODUTO = P.SEQUENCIAL_PRODUTO
   AND P.CODIGO_PRODUTO = :CODIGO_PRODUTO
   AND (SELECT C.VERSAO_ESTOQUE_COMERCIAL FROM TORVA.CONFIG_TORVA C WHERE ROWNUM = 1) = 1
UNION ALL
SELECT E.QUANTIDADE_DISPONIVEL DISPONIVEL_CAIXA, E.PESO_DISPONIVEL DISPONIVEL_PESO,
       NVL(P.CODIGO_UNIDADE_PESO, P.CODIGO_UNIDADE_MEDIDA) UNIDADE_MEDIDA
  FROM TORVA_VEN.PRODUTO P,
       TABLE(TORVA_MAT.PKG_SALDO_ESTOQUE.PPL_SALDO_COMERCIAL_DISPONIVEL(:CODIGO_ALMOXARIFADO, P.CODIGO_MATERIAL,
                                                                       TRUNC(SYSDATE), :DATA_EMBARQUE)) E
 WHERE E.SEQUENCIAL_PRODUTO = P.SEQUENCIAL_PRODUTO
   AND P.CODIGO_PRODUTO = :CODIGO_PRODUTO
   AND (SELECT C.VERSAO_ESTOQUE_COMERCIAL FROM TORVA.CONFIG_TORVA C WHERE ROWNUM = 1) = 2)";

// What is left of the product's sales quota for the order's region and sector.
inline constexpr const char* kDisponibilidade =
    R"(SELECT /*PRG# 271*/ X.DISPONIVEL, X.DISPONIVEL * NVL(X.PESO_LIQUIDO, 0) DISPONIVEL_PESO,
       X.UNIDADE_MEDIDA
  FROM (SELECT TORVA_VEN.PKG_DISPONIBILIDADE_PRODUTO.ESTOQUE_DISPONIVEL_COTA(:p_codigo_empresa, :p_sequencial_produto,
                   :p_sequencial_regiao_venda, :p_sequencial_setor_venda, :p_data, :p_id_campanha_fifo) DISPONIVEL,
               P.PESO_LIQUIDO, NVL(P.CODIGO_UNIDADE_PESO, P.CODIGO_UNIDADE_MEDIDA) UNIDADE_MEDIDA
          FROM TORVA_VEN.PRODUTO P
         WHERE P.SEQUENCIAL_PRODUTO = :p_sequencial_produto) X)";

// The company's default warehouse, when it is one of the warehouses.
inline constexpr const char* kAlmoxarifadoPadrao = R"(SELECT /*PRG# 271*/ P.ALMOXARIFADO_PADRAO
  FROM TORVA_VEN.PARAMETROS P
 WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA
   AND EXISTS (SELECT 1 FROM TORVA_MAT.V_ALMOXARIFADO A
                WHERE A.ID_ALMOXARIFADO = P.ALMOXARIFADO_PADRAO
                  AND A.CODIGO_EMPRESA = :CODIGO_EMPRESA))";

// An order against a return note takes only the products of the note's materials.
inline constexpr const char* kProdutoDaNotaDevolucao = R"(AND P.CODIGO_PRODUTO IN (SELECT PN.CODIGO_PRODUTO
                             FROM TORVA_MAT.ITEM_ENTRADA IE
                            INNER JOIN TORVA_MAT.MATERIAL M ON M.CODIGO_MATERIAL = IE.CODIGO_MATERIAL
                            INNER JOIN TORVA_VEN.PRODUTO PN ON PN.CODIGO_MATERIAL = M.CODIGO_MATERIAL
                            WHERE IE.SEQUENCIAL_NOTA_ENTRADA = :NOTA_DEVOLUCAO))";

// The customer's code of the product on the client's latest other order of the company.
inline constexpr const char* kCodigoProdutoClienteAnterior = R"(SELECT /*PRG# 271*/ IP.CODIGO_PRODUTO_CLIENTE
  FROM TORVA_VEN.PEDIDO PE
 INNER JOIN TORVA_VEN.ITEM_PEDIDO IP ON IP.SEQUENCIAL_PEDIDO = PE.SEQUENCIAL_PEDIDO
 INNER JOIN TORVA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = IP.SEQUENCIAL_PRODUTO
 WHERE PE.CODIGO_CLIENTE = :CODIGO_CLIENTE
   AND PE.CODIGO_EMPRESA = :CODIGO_EMPRESA
   AND PE.SEQUENCIAL_PEDIDO <> :SEQUENCIAL_PEDIDO
   AND PR.CODIGO_PRODUTO = :CODIGO_PRODUTO
   AND IP.CODIGO_PRODUTO_CLIENTE IS NOT NULL
 ORDER BY IP.SEQUENCIAL_PEDIDO DESC, IP.SEQUENCIAL_ITEM_PEDIDO DESC)";

} // namespace orders::item

// ==== the item's own price table ====
namespace orders::item {

// The tables an item may choose: the order's list for the item (/*TABELAS*/), of the order's unit
// variation, and of its negotiated-quantity type when the variation is on (/*TIPO_QTDE*/).
inline constexpr const char* kTabelasPrecoItem =
    R"(SELECT TMP.* FROM (/*TABELAS*/) TMP WHERE TMP.VARIACAO_UNIDADE_VENDIDA = :VARIACAO_UNIDADE_VENDIDA/*TIPO_QTDE*/)";
inline constexpr const char* kTabelasPrecoItemTipoQtde = " AND TMP.TIPO_QTDE_NEGOCIADA = :TIPO_QTDE_NEGOCIADA";

// The order's payment condition, when the table of that number accepts it (/*ACEITA_TABELA*/ is the order
// editor's rule for its condition search).
inline constexpr const char* kCondicaoAceitaTabela = R"(SELECT /*PRG# 271*/ 1
  FROM (SELECT :SEQUENCIAL_CONDICAO_PAGAMENTO SEQUENCIAL_CONDICAO_PAGAMENTO FROM DUAL) P
 WHERE 1 = 1
   /*ACEITA_TABELA*/)";

} // namespace orders::item
// ==== end of the item's own price table ====

namespace orders::item {

// ---- billing criterion, re-invoicing ----

// Every product may be invoiced as the item's billing product.
inline constexpr const char* kPesquisaProdutoFaturamento =
    R"(SELECT /*PRG# 271*/ Descricao "Descrição", Codigo_Produto "Cod. Produto"   FROM TORVA_VEN.Produto  ORDER BY DESCRICAO)";

// The units the product's material converts to: the only units it may be invoiced in.
inline constexpr const char* kPesquisaUnidadeFaturamento = R"(SELECT /*PRG# 271*/ U.DESCRICAO "Descrição",
       U.CODIGO_UNIDADE_MEDIDA "Código"
  FROM TORVA_MAT.UNIDADE_MEDIDA U, TORVA_MAT.CONVERSAO_UNIDADE C, TORVA_VEN.PRODUTO P
 WHERE U.CODIGO_UNIDADE_MEDIDA = C.UNIDADE_MEDIDA_CONVERSAO
   AND C.CODIGO_MATERIAL = P.CODIGO_MATERIAL
   AND P.CODIGO_PRODUTO = :CODIGO_PRODUTO)";

// The order re-invoices a returned order.
inline constexpr const char* kPedidoRefaturado = R"(SELECT /*PRG# 271*/ D.ID_DEVOLUCAO_PEDIDO
  FROM TORVA_VEN.DEVOLUCAO_PEDIDO D
 INNER JOIN TORVA_VEN.DEVOLUCAO_PEDIDO_REFATURADO R ON R.ID_DEVOLUCAO_PEDIDO = D.ID_DEVOLUCAO_PEDIDO
 WHERE R.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO)";

} // namespace orders::item

namespace orders::item {

// The campaigns in force that the order's agent and price table may offer for the product.
inline constexpr const char* kCampanhaOferta =
    R"(SELECT /*PRG# 271*/ C.ID_CAMPANHA_FIFO, C.CODIGO_EMPRESA, C.ID_FAIXA_FIFO,
       C.DESCRICAO, C.DATA_VIGENCIA_INICIAL, C.DATA_VIGENCIA_FINAL
  FROM TORVA_VEN.CAMPANHA_FIFO C
 WHERE C.CODIGO_EMPRESA = :CODIGO_EMPRESA
   AND C.DATA_VIGENCIA_INICIAL <= :DATA_EMISSAO
   AND C.DATA_VIGENCIA_FINAL >= :DATA_EMISSAO
   AND EXISTS (SELECT 1
                 FROM TORVA_VEN.CAMPANHA_FIFO_REPRESENTANTE CR
                INNER JOIN TORVA_FIN.REPRESENTANTE R ON R.CODIGO_REPRESENTANTE = CR.CODIGO_REPRESENTANTE
                INNER JOIN TORVA_VEN.ENTIDADE E ON E.ID_ENTIDADE = R.ID_ENTIDADE
                WHERE CR.ID_CAMPANHA_FIFO = C.ID_CAMPANHA_FIFO
                  AND E.CODIGO_ENTIDADE = :CODIGO_ENTIDADE_REPRESENTANTE)
   AND EXISTS (SELECT 1
                 FROM TORVA_VEN.CAMPANHA_FIFO_TABELA_PRECO CT
                INNER JOIN TORVA_VEN.TABELA_PRECO T ON T.SEQUENCIAL_TABELA_PRECO = CT.SEQUENCIAL_TABELA_PRECO
                WHERE CT.ID_CAMPANHA_FIFO = C.ID_CAMPANHA_FIFO
                  AND T.NUMERO_TABELA = :NUMERO_TABELA)
   AND EXISTS (SELECT 1
                 FROM TORVA_VEN.CAMPANHA_FIFO_ITEM CI
                WHERE CI.ID_CAMPANHA_FIFO = C.ID_CAMPANHA_FIFO
                  AND CI.SEQUENCIAL_PRODUTO = :SEQUENCIAL_PRODUTO))";

// The campaign search: the company's campaigns of the product in force on the order's issue date.
inline constexpr const char* kPesquisaCampanha =
    R"(SELECT /*PRG# 271*/ C.ID_CAMPANHA_FIFO "Código", C.DESCRICAO "Descrição",
       C.DATA_VIGENCIA_INICIAL "Vigência Inicial", C.DATA_VIGENCIA_FINAL "Vigência Final"
  FROM TORVA_VEN.CAMPANHA_FIFO C
 INNER JOIN TORVA_VEN.CAMPANHA_FIFO_ITEM I ON I.ID_CAMPANHA_FIFO = C.ID_CAMPANHA_FIFO
 INNER JOIN TORVA_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO
 WHERE P.CODIGO_PRODUTO = :CODIGO_PRODUTO
   AND C.DATA_VIGENCIA_INICIAL <= :DATA_EMISSAO
   AND C.DATA_VIGENCIA_FINAL >= :DATA_EMISSAO
   AND C.CODIGO_EMPRESA = :CODIGO_EMPRESA
 ORDER BY C.DATA_VIGENCIA_INICIAL DESC)";

// The item's campaign is the company's, has the product and is in force on the order's issue date.
inline constexpr const char* kCampanhaVigente = R"(SELECT /*PRG# 271*/ 1
  FROM TORVA_VEN.CAMPANHA_FIFO C
 INNER JOIN TORVA_VEN.CAMPANHA_FIFO_ITEM I ON I.ID_CAMPANHA_FIFO = C.ID_CAMPANHA_FIFO
 INNER JOIN TORVA_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO
 WHERE C.ID_CAMPANHA_FIFO = :ID_CAMPANHA_FIFO
   AND C.CODIGO_EMPRESA = :CODIGO_EMPRESA
   AND P.CODIGO_PRODUTO = :CODIGO_PRODUTO
   AND C.DATA_VIGENCIA_INICIAL <= :DATA_EMISSAO
   AND C.DATA_VIGENCIA_FINAL >= :DATA_EMISSAO)";

// How the order's agent is paid commission and whether the company lets an item change it.
inline constexpr const char* kComissao =
    R"(SELECT /*PRG# 271*/ CT.UTILIZA_COMISSAO_PEDIDO, R.ID_TIPO_COMISSAO, TC.COMPOSICAO,
       PA.ALTERA_COMISSAO_ITEM_PEDIDO
  FROM TORVA_VEN.PEDIDO P
 INNER JOIN TORVA_VEN.CATEGORIA_PEDIDO CP ON CP.SEQUENCIAL_CATEGORIA_PEDIDO = P.SEQUENCIAL_CATEGORIA_PEDIDO
 INNER JOIN TORVA_FIN.REPRESENTANTE R ON R.CODIGO_REPRESENTANTE = P.CODIGO_REPRESENTANTE
  LEFT JOIN TORVA_FIN.TIPO_COMISSAO TC ON TC.ID_TIPO_COMISSAO = R.ID_TIPO_COMISSAO
 INNER JOIN TORVA_VEN.PARAMETROS PA ON PA.CODIGO_EMPRESA = P.CODIGO_EMPRESA
 CROSS JOIN TORVA.CONFIG_TORVA CT
 WHERE P.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO)";

// The item's commission as the server computes it.
inline constexpr const char* kComissaoProduto =
    "Select /*PRG# 271*/ torva_ven.pkg_pedido.comissao(:sequencial_pedido,p.sequencial_produto, "
    ":sequencial_tabela_preco) Comissao \n  FROM TORVA_VEN.PRODUTO p\n WHERE p.CODIGO_PRODUTO = :CODIGO_PRODUTO";

} // namespace orders::item
