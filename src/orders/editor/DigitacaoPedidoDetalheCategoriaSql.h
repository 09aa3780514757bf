#pragma once
// The statements of the order editor's category and price-table fields. The category statements take, at
// /*CATEGORIAS*/, the categories linked to the agent, to the customer or to both (the company's category
// filter), and at /*DECRESCENTE*/ the direction that puts the agent's links first; /*EMPRESA*/ takes the
// company condition of decentralized price tables.

#include "base/PesquisaTypes.h"
#include "platform/Lit.h"

#include <QString>
#include <QVariant>

namespace orders::editor {

// The categories linked to the agent and to the customer, with the link's default flag.
inline constexpr const char* kCategoriasRepresentante =
    R"(SELECT CP.SEQUENCIAL_CATEGORIA_PEDIDO, CP.DESCRICAO, NVL(L."DEFAULT", 0) PADRAO,
       NVL(CP.CATEGORIA_DEFAULT, 0) CATEGORIA_DEFAULT, CP.ATIVA, CP.PERMISSAO_EMPRESA, CP.FATURAMENTO_PRODUTO_FALTA,
       'R' TIPO
  FROM TORVA_VEN.CATEGORIA_PEDIDO CP
 INNER JOIN TORVA_VEN.CATEGORIA_PEDIDO_REPRESENTANTE L ON L.SEQUENCIAL_CATEGORIA_PEDIDO = CP.SEQUENCIAL_CATEGORIA_PEDIDO
 WHERE L.CODIGO_REPRESENTANTE = :REPRESENTANTE)";
inline constexpr const char* kCategoriasCliente =
    R"(SELECT CP.SEQUENCIAL_CATEGORIA_PEDIDO, CP.DESCRICAO, NVL(L."DEFAULT", 0) PADRAO,
       NVL(CP.CATEGORIA_DEFAULT, 0) CATEGORIA_DEFAULT, CP.ATIVA, CP.PERMISSAO_EMPRESA, CP.FATURAMENTO_PRODUTO_FALTA,
       'C' TIPO
  FROM TORVA_VEN.CATEGORIA_PEDIDO CP
 INNER JOIN TORVA_VEN.CATEGORIA_PEDIDO_CLIENTE L ON L.SEQUENCIAL_CATEGORIA_PEDIDO = CP.SEQUENCIAL_CATEGORIA_PEDIDO
 WHERE L.CODIGO_CLIENTE = :CLIENTE)";

// The category search: the active categories the order's company may use. Over both kinds of link
// /*DISTINCT*/ and /*AMBOS*/ take the distinct rows and the columns saying whose link each row is.
inline constexpr const char* kPesquisaCategoria =
    R"(SELECT /*PRG#270*/ /*DISTINCT*/ C.SEQUENCIAL_CATEGORIA_PEDIDO "Código", C.DESCRICAO "Descrição", C.PADRAO "Padrão"
       /*AMBOS*/
  FROM (/*CATEGORIAS*/) C
 WHERE C.ATIVA = 1
   AND ((C.PERMISSAO_EMPRESA = 1
         AND EXISTS (SELECT 1 FROM TORVA_VEN.CATEGORIA_PEDIDO_EMPRESA CE
                      WHERE CE.SEQUENCIAL_CATEGORIA_PEDIDO = C.SEQUENCIAL_CATEGORIA_PEDIDO
                        AND CE.CODIGO_EMPRESA = :CODIGO_EMPRESA))
        OR C.PERMISSAO_EMPRESA = 0)
 ORDER BY C.TIPO /*DECRESCENTE*/, C.PADRAO DESC, C.CATEGORIA_DEFAULT DESC)";
inline constexpr const char* kColunasCategoriaAmbos = R"(, C.CATEGORIA_DEFAULT "Principal", C.TIPO)";

// The category typed, when it is active and linked (any company).
inline constexpr const char* kValidaCategoria =
    R"(SELECT /*PRG#270*/ C.SEQUENCIAL_CATEGORIA_PEDIDO, C.FATURAMENTO_PRODUTO_FALTA
  FROM (/*CATEGORIAS*/) C
 WHERE C.ATIVA = 1
   AND C.SEQUENCIAL_CATEGORIA_PEDIDO = :PEDIDO)";

// The candidates of the category default, with how many distinct categories there are.
inline constexpr const char* kCategoriaPadrao =
    R"(SELECT /*PRG#270*/ C.SEQUENCIAL_CATEGORIA_PEDIDO "Código", C.DESCRICAO "Descrição", C.PADRAO "Padrão",
       COUNT(DISTINCT C.SEQUENCIAL_CATEGORIA_PEDIDO) OVER () CATEGORIA_PEDIDO
  FROM (/*CATEGORIAS*/) C
 ORDER BY C.TIPO /*DECRESCENTE*/, C.PADRAO DESC, C.CATEGORIA_DEFAULT DESC)";

// ---- price table ----

// The customer's own tables, of any company, cancelled or not.
inline constexpr const char* kVerificaTabelaPrecoCliente =
    R"(SELECT /*PRG#270*/ T.DESCRICAO "Descrição", T.NUMERO_TABELA "Número", T.DESCRICAO, T.SEQUENCIAL_TABELA_PRECO,
       T.NUMERO_TABELA, T.VARIACAO_UNIDADE_VENDIDA, T.TIPO_QTDE_NEGOCIADA
  FROM TORVA_VEN.TABELA_PRECO T
 INNER JOIN TORVA_FIN.CLIENTE_TABELA_PRECO CL ON CL.SEQUENCIAL_TABELA_PRECO = T.SEQUENCIAL_TABELA_PRECO
 WHERE CL.CODIGO_CLIENTE = :CODIGO_CLIENTE
 ORDER BY T.NUMERO_TABELA)";

// The agent's tables in use: for the search ("L") and for the item editor's own choice ("P").
inline constexpr const char* kTabelasRepresentanteLista =
    R"(SELECT /*PRG#270*/ T.DESCRICAO "Descrição", T.NUMERO_TABELA "Número"
  FROM TORVA_VEN.TABELA_PRECO T
 INNER JOIN TORVA_VEN.TABELA_PRECO_REPRESENTANTE TR ON TR.SEQUENCIAL_TABELA_PRECO = T.SEQUENCIAL_TABELA_PRECO
 WHERE TR.CODIGO_REPRESENTANTE = :CODIGO_REPRESENTANTE
   AND T.CANCELADO <> 1
   /*EMPRESA*/)";
inline constexpr const char* kTabelasRepresentanteProduto =
    R"(SELECT T.DESCRICAO, T.NUMERO_TABELA, T.SEQUENCIAL_TABELA_PRECO, T.VARIACAO_UNIDADE_VENDIDA,
       T.TIPO_QTDE_NEGOCIADA
  FROM TORVA_VEN.TABELA_PRECO T
 INNER JOIN TORVA_VEN.TABELA_PRECO_REPRESENTANTE TR ON TR.SEQUENCIAL_TABELA_PRECO = T.SEQUENCIAL_TABELA_PRECO
 WHERE TR.CODIGO_REPRESENTANTE = :CODIGO_REPRESENTANTE
   AND T.CANCELADO <> 1
   /*EMPRESA*/)";
inline constexpr const char* kCondicaoEmpresaTabela = "AND T.CODIGO_EMPRESA = :CODIGO_EMPRESA";

// The situation of the table's latest occurrence, the latest first.
inline constexpr const char* kOcorrenciaTabelaPreco = R"(SELECT /*PRG#270*/ O.SITUACAO
  FROM TORVA_VEN.TABELA_PRECO T
 INNER JOIN TORVA_VEN.OCORRENCIA_TABELA_PRECO O ON O.SEQUENCIAL_TABELA_PRECO = T.SEQUENCIAL_TABELA_PRECO
 WHERE T.NUMERO_TABELA = :NUMERO_TABELA
   /*EMPRESA*/
 ORDER BY O.DATA DESC)";

// The table typed, when it is the customer's, or the agent's for a customer without tables of its own.
inline constexpr const char* kTabelaPrecoPertence =
    R"(SELECT /*PRG#270*/ T.NUMERO_TABELA, T.TIPO_PRECO, NVL(T.TIPO_QTDE_NEGOCIADA, 'I') TIPO_QTDE_NEGOCIADA,
       NVL(T.VARIACAO_UNIDADE_VENDIDA, 0) VARIACAO_UNIDADE_VENDIDA
  FROM TORVA_VEN.TABELA_PRECO T
 INNER JOIN TORVA_VEN.TABELA_PRECO_REPRESENTANTE TR ON TR.SEQUENCIAL_TABELA_PRECO = T.SEQUENCIAL_TABELA_PRECO
 WHERE T.NUMERO_TABELA = :NUMERO_TABELA
   AND TR.CODIGO_REPRESENTANTE = :REPRESENTANTE
   AND NOT EXISTS (SELECT 1 FROM TORVA_FIN.CLIENTE_TABELA_PRECO CT WHERE CT.CODIGO_CLIENTE = :CODIGO_CLIENTE)
   /*EMPRESA*/
UNION
SELECT T.NUMERO_TABELA, T.TIPO_PRECO, NVL(T.TIPO_QTDE_NEGOCIADA, 'I') TIPO_QTDE_NEGOCIADA,
       NVL(T.VARIACAO_UNIDADE_VENDIDA, 0) VARIACAO_UNIDADE_VENDIDA
  FROM TORVA_VEN.TABELA_PRECO T
 INNER JOIN TORVA_FIN.CLIENTE_TABELA_PRECO CT ON CT.SEQUENCIAL_TABELA_PRECO = T.SEQUENCIAL_TABELA_PRECO
 WHERE T.NUMERO_TABELA = :NUMERO_TABELA
   AND CT.CODIGO_CLIENTE = :CODIGO_CLIENTE
   /*EMPRESA*/)";

// The currency index of the company's table with that number.
inline constexpr const char* kIndiceTabelaPreco =
    R"(SELECT /*PRG#270*/ I.DESCRICAO, I.CODIGO_INDICE, NVL(P.TIPO_QTDE_NEGOCIADA, 'I') TIPO_QTDE_NEGOCIADA,
       NVL(P.VARIACAO_UNIDADE_VENDIDA, 0) VARIACAO_UNIDADE_VENDIDA
  FROM TORVA_VEN.TABELA_PRECO P
 INNER JOIN TORVA_FIN.INDICE I ON I.CODIGO_INDICE = P.CODIGO_INDICE
 WHERE P.NUMERO_TABELA = :NUMERO_TABELA
   AND P.CODIGO_EMPRESA = :CODIGO_EMPRESA)";

// The price-table defaults: the customer's tables in use, its default first; the agent's, counted.
inline constexpr const char* kTabelaPrecoPadraoCliente =
    R"(SELECT /*PRG#270*/ T.NUMERO_TABELA, T.DESCRICAO, T.TIPO_QTDE_NEGOCIADA, T.VARIACAO_UNIDADE_VENDIDA
  FROM TORVA_FIN.CLIENTE_TABELA_PRECO C
 INNER JOIN TORVA_VEN.TABELA_PRECO T ON T.SEQUENCIAL_TABELA_PRECO = C.SEQUENCIAL_TABELA_PRECO
 WHERE C.CODIGO_CLIENTE = :CLIENTE
   AND T.CANCELADO <> 1
   /*EMPRESA*/
 ORDER BY NVL(C.PADRAO, 0) DESC)";
inline constexpr const char* kTabelaPrecoPadraoRepresentante =
    R"(SELECT /*PRG#270*/ T.NUMERO_TABELA, T.DESCRICAO, COUNT(1) OVER () QTDE_TABELA, T.TIPO_QTDE_NEGOCIADA,
       T.VARIACAO_UNIDADE_VENDIDA
  FROM TORVA_VEN.TABELA_PRECO T
 INNER JOIN TORVA_VEN.TABELA_PRECO_REPRESENTANTE TP ON TP.SEQUENCIAL_TABELA_PRECO = T.SEQUENCIAL_TABELA_PRECO
 WHERE TP.CODIGO_REPRESENTANTE = :REPRESENTANTE
   AND T.CANCELADO <> 1
   /*EMPRESA*/)";

enum class UsoCategoria { Pesquisa, Validacao, Padrao };

// The statement of one use for the company's category filter: 0 the agent's categories, 1 the customer's,
// 2 both with the agent's first, 3 both with the customer's first; none for any other filter.
inline QString sqlCategorias(int filtro, UsoCategoria uso)
{
    QString ligacoes;
    switch (filtro) {
    case 0: ligacoes = platform::lit(orders::editor::kCategoriasRepresentante); break;
    case 1: ligacoes = platform::lit(orders::editor::kCategoriasCliente); break;
    case 2:
    case 3:
        ligacoes = platform::lit(orders::editor::kCategoriasRepresentante) + QStringLiteral("\n UNION ALL\n")
                   + platform::lit(orders::editor::kCategoriasCliente);
        break;
    default: return {};
    }
    const bool ambos = filtro >= 2;
    QString sql = platform::lit(uso == UsoCategoria::Validacao ? orders::editor::kValidaCategoria
                                : uso == UsoCategoria::Padrao  ? orders::editor::kCategoriaPadrao
                                                               : orders::editor::kPesquisaCategoria);
    sql.replace(QStringLiteral("/*CATEGORIAS*/"), ligacoes);
    sql.replace(QStringLiteral("/*DISTINCT*/"), ambos ? QStringLiteral("DISTINCT") : QString());
    sql.replace(QStringLiteral("/*AMBOS*/"), ambos ? platform::lit(orders::editor::kColunasCategoriaAmbos) : QString());
    sql.replace(QStringLiteral("/*DECRESCENTE*/"), filtro == 2 ? QStringLiteral("DESC") : QString());
    return sql;
}

// The agent's and the customer's codes, as the category statements of the filter take them.
inline PesquisaParametros parametrosCategoria(int filtro, const QVariant& representante, const QVariant& cliente)
{
    PesquisaParametros p;
    if (filtro != 1)
        p.emplace_back(QStringLiteral("REPRESENTANTE"), representante);
    if (filtro != 0)
        p.emplace_back(QStringLiteral("CLIENTE"), cliente);
    return p;
}

} // namespace orders::editor
