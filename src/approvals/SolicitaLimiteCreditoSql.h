#pragma once
// The statements of the credit-limit requests: the list's query and update object, the permission check,
// the customer search and look-up, and the credit situation the entry shows.

namespace approvals::limite {

// The requests of one customer (0: every customer) made from DATA_INICIO up to, not including, the day after
// DATA_FINAL, oldest first, with their decoded situation and origin and the customer's texts. A view, so that
// the criteria filter's WHERE and a title click's order apply at their markers.
inline constexpr const char* kMainTable =
    R"(SELECT * FROM (
SELECT /*PRG# 9086*/ S.ID_LIMITE_SOLICITACAO, S.CODIGO_CLIENTE, S.DATA, S.USUARIO,
       S.VALOR_SOLICITADO, S.MOTIVO, S.SITUACAO, S.ORIGEM, S.DATA_SITUACAO, S.VALOR_ANTERIOR, S.VALOR_APROVADO,
       S.VALOR_RECOMENDADO, S.OBSERVACAO, S.SEQUENCIAL_SITUACAO_CLIENTE, S.SITUACAO_APROVADA, S.DATA_APROVACAO,
       S.USUARIO_APROVACAO,
       DECODE(S.SITUACAO, 'P', 'Pendente', 'E', 'Em Avaliação', 'A', 'Aprovada', 'C', 'Recusada') INFO_SITUACAO,
       DECODE(S.ORIGEM, 'MA', 'Manual', 'TE', 'Telemarketing', 'EN', 'Entidade Novo', 'ES', 'Entidade Solicitação',
              'PD', 'Pedido Desktop', 'PW', 'Pedido Web', 'FC', 'Perfil Cliente') ORIGEM_SOLICITACAO,
       C.TIPO_PESSOA, C.CGC, C.RAZAO_SOCIAL, C.NOME_FANTAZIA
  FROM TORVA_FIN.LIMITE_SOLICITACAO S
  LEFT JOIN TORVA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = S.CODIGO_CLIENTE
 WHERE (S.CODIGO_CLIENTE = :codigo_cliente OR :codigo_cliente = 0)
   AND S.DATA >= :DATA_INICIO AND S.DATA < :DATA_FINAL + 1
)
/* Clausula WHERE */
/* Clausula ORDER BY */
ORDER BY DATA)";

inline constexpr const char* kInsere = R"(INSERT /*PRG# 9086*/ INTO TORVA_FIN.LIMITE_SOLICITACAO
  (ID_LIMITE_SOLICITACAO, CODIGO_CLIENTE, DATA, USUARIO, MOTIVO, VALOR_SOLICITADO, SITUACAO, ORIGEM)
VALUES
  (:ID_LIMITE_SOLICITACAO, :CODIGO_CLIENTE, :DATA, :USUARIO, :MOTIVO, :VALOR_SOLICITADO, :SITUACAO, :ORIGEM))";

inline constexpr const char* kAltera = R"(UPDATE /*PRG# 9086*/ TORVA_FIN.LIMITE_SOLICITACAO
   SET MOTIVO = :MOTIVO,
       VALOR_SOLICITADO = :VALOR_SOLICITADO
 WHERE ID_LIMITE_SOLICITACAO = :OLD_ID_LIMITE_SOLICITACAO)";

inline constexpr const char* kExclui = R"(DELETE /*PRG# 9086*/ FROM TORVA_FIN.LIMITE_SOLICITACAO
 WHERE ID_LIMITE_SOLICITACAO = :OLD_ID_LIMITE_SOLICITACAO)";

// The company's credit-analysis switch and the user's right to request credit (no row: neither).
inline constexpr const char* kValidaUsuario =
    R"(SELECT /*PRG# 9086*/ P.ATIVAR_CONTROLE_ANALI_CREDITO, PAC.SOLICITAR_CREDITO
  FROM TORVA_VEN.PARAMETROS P
 INNER JOIN TORVA_VEN.PERMISSAO_ANALISE_CREDITO PAC ON PAC.CODIGO_EMPRESA = P.CODIGO_EMPRESA
 WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA
   AND PAC.USUARIO = :USUARIO)";

inline constexpr const char* kPesquisaCliente =
    R"(SELECT /*PRG# 9086*/ C.CODIGO_CLIENTE "Código", C.RAZAO_SOCIAL "Razão Social", C.CGC "CNPJ" FROM TORVA_FIN.CLIENTE C ORDER BY C.RAZAO_SOCIAL)";

inline constexpr const char* kCliente =
    R"(SELECT /*PRG# 9086*/ C.CODIGO_CLIENTE, C.CGC, C.RAZAO_SOCIAL, C.NOME_FANTAZIA, C.TIPO_PESSOA
  FROM TORVA_FIN.CLIENTE C
 WHERE C.CODIGO_CLIENTE = :CODIGO_CLIENTE)";

// The customer's credit figures beside its chain's (the head office is the customer whose CGC is the
// customer's CGC_MATRIZ); the order category's tolerance applies when a category is given.
inline constexpr const char* kSituacaoCliente = R"(SELECT T.*,
       NVL(T.VALOR_CREDITO_TOTAL, 0) + NVL(T.VALOR_TOLERANCIA_CTG, 0) - NVL(T.VALOR_DEBITO_FINANCEIRO, 0)
         - NVL(T.VALOR_DEBITO_PED_EXIBICAO, 0) VALOR_DISPONIVEL_EXIBICAO
  FROM (SELECT /*PRG# 9086*/ NVL(C.LIMITE_PEDIDO, 0) VALOR_LIMITE_PEDIDO,
               NVL((SELECT MAX(M.LIMITE_PEDIDO) FROM TORVA_FIN.CLIENTE M WHERE M.CGC = C.CGC_MATRIZ), 0)
                 VALOR_LIMITE_PEDIDO_REDE,
               TORVA_FIN.PKG_CLIENTE.LIMITE_CREDITO(C.CODIGO_CLIENTE) VALOR_CREDITO_TOTAL,
               NVL(TORVA_FIN.PKG_CLIENTE.LIMITE_CREDITO(C.CODIGO_CLIENTE), 0) * NVL(CG.TOLERANCIA, 0) / 100
                 VALOR_TOLERANCIA_CTG,
               TORVA_FIN.PKG_CLIENTE.VALOR_DEBITO(C.CODIGO_CLIENTE) VALOR_DEBITO_FINANCEIRO,
               TORVA_FIN.PKG_CLIENTE.PEDIDOS_PENDENTES(C.CODIGO_CLIENTE, 0, 0) VALOR_DEBITO_PED_EXIBICAO,
               C.CGC_MATRIZ,
               SC.DESCRICAO
          FROM TORVA_FIN.CLIENTE C
          LEFT JOIN TORVA_VEN.CATEGORIA_PEDIDO CG ON CG.SEQUENCIAL_CATEGORIA_PEDIDO = :SEQUENCIAL_CATEGORIA_PEDIDO
          LEFT JOIN TORVA_FIN.SITUACAO_CLIENTE SC ON SC.SEQUENCIAL_SITUACAO_CLIENTE = C.SEQUENCIAL_SITUACAO_CLIENTE
         WHERE C.CODIGO_CLIENTE = :CODIGO_CLIENTE) T)";

} // namespace approvals::limite
