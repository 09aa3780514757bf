/*
 * Supplies the SQL that the print form loads into its order and item queries, plus the update that
 * marks one order as printed. pedidosImpressao() nests the list's own pieces inside an outer
 * select that adds the printed texts, and leaves the FILTRO markers to be replaced, kFiltroChave
 * being the text that keeps the orders under key 2. kItemPedido works from the inside out, as each
 * level needs columns named one level deeper: item value, shown value, freight share, IPI, total.
 * With value 100, rate 10 and a share of 20 on freight type 'C', VALOR_IPI is 10 + 2 = 12 and
 * TOTAL_ITEM 132.
 */
#pragma once
// The statements of the order print: the orders of the print (the list's statement over the orders put
// in the work table, with the texts the layouts print) and the items of one order with their taxes and
// freight shares.
#include "orders/register/DigitacaoPedidoSql.h"

#include <QString>

namespace orders::impressao {

// Both branches: the user's own orders only where that is the user's right (sales-team orders are
// printed for every member); export orders are printed too.
inline constexpr const char* kCondicoesSemEquipe = R"(
         WHERE PEDIDO.SEQUENCIAL_PEDIDO > 0
           AND (FUNC.VISUALIZA_PEDIDOS_USUARIO = 0
                OR (FUNC.VISUALIZA_PEDIDOS_USUARIO = 1
                    AND (PEDIDO.USUARIO_DIGITACAO = USER OR REP.ID_ENTIDADE = FUNC.ID_ENTIDADE)))
)" PEDIDOS_SEM_EQUIPE_NAS_REGIOES_DO_USUARIO R"(/*FILTRO*/)";

// The DECODE turns the right into a comparison. With VISUALIZA_PEDIDO_EQUIPE at 1 the column is
// compared with itself, so every order that has a USUARIO_DIGITACAO passes; with any other value,
// null included, it is compared with USER and only the user's own orders pass. An order whose
// USUARIO_DIGITACAO is null fails both ways, because null never equals null in SQL.
inline constexpr const char* kCondicoesEquipe = R"(
         WHERE PEDIDO.SEQUENCIAL_PEDIDO > 0
           AND PEDIDO.ID_EQUIPE_VENDA IS NOT NULL
           AND PEDIDO.USUARIO_DIGITACAO = DECODE(EVU.VISUALIZA_PEDIDO_EQUIPE, 1, PEDIDO.USUARIO_DIGITACAO, USER)
/*FILTRO*/)";

// The orders put under this key of the work table (an IN list, so the order's key index serves).
inline constexpr const char* kFiltroChave =
    " AND PEDIDO.SEQUENCIAL_PEDIDO IN (SELECT CI.NUMERO FROM TORVA.CLAUSULA_IN CI WHERE CI.CHAVE = 2) ";

// The texts the layouts print, over the list's columns.
inline constexpr const char* kColunasImpressao =
    R"(SELECT /*PRG# 0263*/ 0 SELECIONA, X.SEQUENCIAL_PEDIDO, X.NUMERO_PEDIDO,
       X.CODIGO_EMPRESA, X.SEQUENCIAL_ROMANEIO, X.ORDEM_CARREGAMENTO, X.SITUACAO_PED, X.DATA_EMISSAO, X.DATA_ENTREGA,
       X.DATA_FATURAMENTO, X.USUARIO_DIGITACAO, NVL(X.IMPRESSO, 0) IMPRESSO, X.CODIGO_CLIENTE, X.NOME_CLIENTE,
       X.CGC_CLIENTE, X.CIDADE, X.UF_ENTIDADE UF, X.CEP, X.DESCRICAO_TABELA_PRECO, X.DESCRICAO_CONDICAO_PAGAMENTO,
       X.NOME_FANTASIA_REPRESENTANTE, X.TIPO_FRETE, NVL(X.VALOR_FRETE, 0) VALOR_FRETE,
       X.CODIGO_EMPRESA || ' - ' || EMP.RAZAO_SOCIAL RAZAO_SOCIAL_EMPRESA, EMP.CGC CNPJ_EMPRESA,
       X.CODIGO_ENTIDADE_REPRESENTANTE || ' - ' || X.RAZAO_SOCIAL_REPRESENTANTE RAZAO_SOCIAL_REPRESENTANTE,
       X.SEQUENCIAL_CATEGORIA_PEDIDO || ' - ' || X.DESCRICAO_CATEGORIA DESCRICAO_CATEGORIA,
       X.ID_ESPECIE_COBRANCA || ' - ' || X.DESCRICAO_ESPECIE_COBRANCA DESCRICAO_ESPECIE_COBRANCA,
       X.DESCRICAO_ESPECIE_COBRANCA ESPECIE_COBRANCA,
       X.ENDERECO ENDERECO_CLIENTE, CLI.ENDERECO || ', ' || CLI.NUMERO CLIENTE_ENDERECO_NUMERO,
       CLI.BAIRRO CLIENTE_BAIRRO, X.CIDADE CLIENTE_CIDADE, X.UF_ENTIDADE CLIENTE_UF, ENT.FONE FONE_CLIENTE,
       CASE WHEN TRIM(P.OBSERVACAO_PEDIDO) IS NOT NULL THEN 'PEDIDO: ' || P.OBSERVACAO_PEDIDO END
       || CHR(13) || CHR(13)
       || CASE WHEN TRIM(P.OBSERVACAO) IS NOT NULL THEN 'EXPEDIÇÃO: ' || P.OBSERVACAO END
       || CHR(13) || CHR(13)
       || CASE WHEN TRIM(P.OBSERVACAO_NOTA) IS NOT NULL THEN 'FATURAMENTO: ' || P.OBSERVACAO_NOTA END OBSERVACOES_CONCATENADAS
  FROM ()";

// Starts with the parenthesis that closes the FROM of kColunasImpressao, so the two constants only
// work as a pair around the inner statement. The inner joins drop an order whose company or
// customer row is missing, while the left join keeps a customer without an entity and leaves
// FONE_CLIENTE null. The ORDER BY fixes the sequence in which the orders print and keeps the rows
// in a stable order for the report's grouping.
inline constexpr const char* kJuncoesImpressao = R"() X
 INNER JOIN TORVA_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = X.SEQUENCIAL_PEDIDO
 INNER JOIN TORVA_FIS.EMPRESA EMP ON EMP.CODIGO_EMPRESA = X.CODIGO_EMPRESA
 INNER JOIN TORVA_FIN.CLIENTE CLI ON CLI.CODIGO_CLIENTE = X.CODIGO_CLIENTE
  LEFT JOIN TORVA_VEN.ENTIDADE ENT ON ENT.ID_ENTIDADE = CLI.ID_ENTIDADE
 ORDER BY X.SEQUENCIAL_PEDIDO)";

// The orders of the print: the list's two branches, each with its /*FILTRO*/ marker.
inline QString pedidosImpressao()
{
    using namespace orders::pedido;
    // One column list serves both branches, since UNION ALL needs the same number of columns, in
    // the same order and with matching types, on each side.
    const QString colunas = QString::fromUtf8(kColunasRamo);
    // The pieces must follow SQL's own order: columns, source, joins, then the conditions, which
    // open with WHERE. The impressao:: qualifier names the print's conditions outright, because
    // the using directive above also brings in the names of orders::pedido, where the other pieces
    // come from.
    const QString ramoSemEquipe = QStringLiteral("        SELECT ") + colunas + QString::fromUtf8(kRamoSemEquipe)
                                  + QString::fromUtf8(kJuncoesRamo) + QString::fromUtf8(impressao::kCondicoesSemEquipe);
    // Same shape as the first branch with kJuncoesEquipe added. The conditions refer to the alias
    // EVU, so it has to be introduced by the source or the joins placed before them; moving the
    // conditions up would break the statement.
    const QString ramoEquipe = QStringLiteral("        SELECT ") + colunas + QString::fromUtf8(kRamoEquipe)
                               + QString::fromUtf8(kJuncoesRamo) + QString::fromUtf8(kJuncoesEquipe)
                               + QString::fromUtf8(impressao::kCondicoesEquipe);
    // Joins the branches as the derived table B, whose opening parenthesis comes from
    // kItensPedido, and then looks up the outgoing invoice. The left join keeps orders that have
    // no invoice yet. UNION ALL removes no duplicates, so an order returned by both branches would
    // come out twice; the conditions of the two branches have to stay mutually exclusive when
    // either is changed.
    QString itens = QString::fromUtf8(kItensPedido) + QStringLiteral("\n") + ramoSemEquipe
                    + QStringLiteral("\n         UNION ALL\n") + ramoEquipe
                    + QStringLiteral(") B\n          LEFT JOIN TORVA_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_NOTA_SAIDA = "
                                     "B.SEQUENCIAL_NOTA_SAIDA");
    // The print never narrows to orders awaiting a price release.
    itens.replace(QStringLiteral(":SOMENTE_AGUARDANDO_LIBERACAO"), QStringLiteral("0"));
    // Wraps the joined branches once more, as TMP, so that kSituacoes can work on columns the
    // inner level has already named. It also supplies the parenthesis closed here.
    const QString situacoes = QString::fromUtf8(kSituacoes) + itens + QStringLiteral(") TMP");
    // From the outside in, the result is the printed texts over X, the status level over TMP, and
    // the two branches in B. Both branches still carry their FILTRO marker, and a replacement has
    // to reach the two of them. A marker left in place is just an SQL comment: the statement stays
    // valid but returns every order the user may see, not only those chosen for the print.
    return QString::fromUtf8(kColunasImpressao) + situacoes + QString::fromUtf8(kJuncoesImpressao);
}

// The items of one order. VALOR_ITEM is the item's value by the invoicing rule; VALOR_TOTAL the value
// shown (an unshipped item of a product weighed in kilos shows its net weight at the unit price); the
// freight share and the IPI follow from them.
inline constexpr const char* kItemPedido = R"(SELECT /*PRG# 0263*/ C.*,
       C.VALOR_ITEM + C.VALOR_IPI + C.RATEIO_FRETE TOTAL_ITEM
  FROM (SELECT B.*,
               B.VALOR_ITEM * B.ALIQ_IPI / 100
               + CASE WHEN B.ALIQ_IPI <> 0 AND B.TIPO_FRETE = 'C' THEN ROUND(B.RATEIO_FRETE * B.ALIQ_IPI / 100, 2) ELSE 0 END VALOR_IPI
          FROM (SELECT A.*,
                       SUM(A.VALOR_ITEM) OVER () TOTAL_ITEM_GERAL,
                       CASE WHEN A.TIPO_FRETE = 'C' AND SUM(A.VALOR_ITEM) OVER () <> 0
                            THEN ROUND(A.VALOR_TOTAL / SUM(A.VALOR_ITEM) OVER () * A.VALOR_FRETE, 2)
                            ELSE 0 END RATEIO_FRETE
                  FROM (SELECT V.*,
                               CASE WHEN V.EXPEDIDO <> 1 AND V.CODIGO_UNIDADE_PESO = 'KG'
                                    THEN ROUND(V.PESO_LIQUIDO * V.VALOR_UNITARIO, 2) ELSE V.VALOR_ITEM END VALOR_TOTAL
                          FROM (SELECT I.SEQUENCIAL_ITEM_PEDIDO, I.SEQUENCIAL_PEDIDO, PR.CODIGO_PRODUTO, PR.DESCRICAO NOME,
                                       PR.CODIGO_PRODUTO || ' ' || PR.DESCRICAO COD_NOME_PRODUTO, PR.CODIGO_UNIDADE_PESO,
                                       DECODE(I.TIPO_UNIDADE_MEDIDA, 'U', 'Und', 'Peso') TIPO_UNIDADE, I.TIPO_UNIDADE_MEDIDA,
                                       CASE WHEN I.TIPO_UNIDADE_MEDIDA <> 'U' THEN PR.CODIGO_UNIDADE_PESO
                                            WHEN PR.TIPO_CLASSIFICACAO = 'CCO' THEN 'PC' ELSE 'CX' END TIPO_UNIDADE_MEDIDA_PRODUTO,
                                       NVL(I.EXPEDIDO, 0) EXPEDIDO, NVL(I.QUANTIDADE, 0) QUANTIDADE,
                                       NVL(I.VALOR_UNITARIO, 0) VALOR_UNITARIO,
                                       CASE WHEN I.TIPO_UNIDADE_MEDIDA <> 'U' THEN NVL(I.QUANTIDADE, 0)
                                            ELSE NVL(PR.PESO_LIQUIDO, 0) * NVL(I.QUANTIDADE, 0) END PESO_LIQUIDO,
                                       CASE WHEN I.TIPO_UNIDADE_MEDIDA <> 'U' THEN NVL(I.QUANTIDADE_PESO_BRUTO, 0)
                                            ELSE NVL(PR.PESO_BRUTO, 0) * NVL(I.QUANTIDADE, 0) END PESO_BRUTO,
                                       ROUND(CASE WHEN NVL(I.EXPEDIDO, 0) = 1 THEN
                                             CASE WHEN I.TIPO_UNIDADE_MEDIDA = 'U' AND NVL(PR.CODIGO_UNIDADE_PESO, PR.CODIGO_UNIDADE_MEDIDA) = 'KG'
                                                  THEN CASE WHEN NVL(I.QUANTIDADE_PESO, 0) <> 0 THEN I.QUANTIDADE_PESO
                                                            ELSE NVL(I.QUANTIDADE, 0) * NVL(I.PESO_MEDIO_ESTOQUE, NVL(PR.PESO_LIQUIDO, 0)) END
                                                  WHEN I.TIPO_UNIDADE_MEDIDA = 'U'
                                                  THEN DECODE(NVL(I.QUANTIDADE_EXPEDIDO, 0), 0, NVL(I.QUANTIDADE, 0), I.QUANTIDADE_EXPEDIDO)
                                                  ELSE DECODE(NVL(I.QUANTIDADE_PESO, 0), 0, NVL(I.QUANTIDADE, 0), I.QUANTIDADE_PESO) END
                                             WHEN I.TIPO_UNIDADE_MEDIDA = 'U' AND NVL(PR.CODIGO_UNIDADE_PESO, PR.CODIGO_UNIDADE_MEDIDA) = 'KG'
                                             THEN NVL(I.QUANTIDADE, 0) * NVL(I.PESO_MEDIO_ESTOQUE, NVL(PR.PESO_LIQUIDO, 0))
                                             ELSE NVL(I.QUANTIDADE, 0) END * NVL(I.VALOR_UNITARIO, 0), 2) VALOR_ITEM,
                                       NVL(IGI.ALIQUOTA, 0) ALIQ_ICMS,
                                       CASE WHEN IGI.SEQUENCIAL_GRUPO_ICMS IS NOT NULL AND CFG.RECUPERA_IPI = 1 AND EMP.INCIDE_IPI = 1
                                            THEN NVL(CF.ALIQUOTA_IPI, 0) ELSE 0 END ALIQ_IPI,
                                       CASE WHEN IGI.SEQUENCIAL_GRUPO_ICMS IS NULL THEN '*' END PROBLEMA_CADASTRAL,
                                       P.TIPO_FRETE, NVL(P.VALOR_FRETE, 0) VALOR_FRETE
                                  FROM TORVA_VEN.ITEM_PEDIDO I
                                 INNER JOIN TORVA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO
                                 INNER JOIN TORVA_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = I.SEQUENCIAL_PEDIDO
                                 INNER JOIN TORVA_FIS.EMPRESA EMP ON EMP.CODIGO_EMPRESA = P.CODIGO_EMPRESA
                                 INNER JOIN TORVA_FIN.CLIENTE CLI ON CLI.CODIGO_CLIENTE = P.CODIGO_CLIENTE
                                 INNER JOIN TORVA.CONFIG_TORVA CFG ON 1 = 1
                                  LEFT JOIN TORVA_MAT.ESTADO UF ON UF.UF = CLI.UF
                                  LEFT JOIN TORVA_VEN.ITEM_GRUPO_ICMS IGI ON IGI.SEQUENCIAL_GRUPO_ICMS = PR.SEQUENCIAL_GRUPO_ICMS
                                                                         AND IGI.DESTINO = UF.CODIGO_REGIAO_UF
                                                                         AND IGI.SEQUENCIAL_CATEGORIA_PEDIDO = P.SEQUENCIAL_CATEGORIA_PEDIDO
                                                                         AND CLI.SEQUENCIAL_REGIAO_VENDA = P.SEQUENCIAL_REGIAO_VENDA
                                  LEFT JOIN TORVA_FIS.CLASSIFICACAO_FISCAL CF ON CF.ID_CLASSIFICACAO_FISCAL = PR.ID_CLASSIFICACAO_FISCAL
                                 WHERE I.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO) V) A) B) C
 ORDER BY C.SEQUENCIAL_ITEM_PEDIDO)";

// Marks the printed orders (those under the key) as printed.
inline constexpr const char* kPedidoImpresso = R"(UPDATE /*PRG# 0263*/ TORVA_VEN.PEDIDO
   SET IMPRESSO = 1
 WHERE SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO)";

} // namespace orders::impressao
