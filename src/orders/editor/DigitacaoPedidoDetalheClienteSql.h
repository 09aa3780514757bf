#pragma once
#include <QVariant>

namespace platform::data {
class Dataset;
}

// The statements of the order editor's customer field. The marker /*REPRESENTANTE*/ takes the agent's
// active link and /*REGIAO*/ the region condition the company's filter calls for.

namespace orders::editor {

// The customer's entity and the customer row each need a postcode with a city that has its IBGE code; a
// refusal is a warning and Abort. A missing row passes.
void verificaEnderecoCliente(const QVariant& codigoCliente);
// The header takes its customer's sales region (and its name); a customer without one is refused.
QVariant regiaoVendaDoCliente(platform::data::Dataset& cabecalho);

// The customers linked to an agent, for the customer search.
inline constexpr const char* kPesquisaCliente =
    R"(SELECT /*PRG#270*/ DISTINCT E.CODIGO_ENTIDADE "Código", E.FANTASIA "Fantasia",
       E.NOME "Razão Social", E.CPF_CNPJ "CNPJ"
  FROM TORVA_FIN.CLIENTE C
 INNER JOIN TORVA_FIN.CLIENTE_REPRESENTANTE CR ON CR.CODIGO_CLIENTE = C.CODIGO_CLIENTE
 INNER JOIN TORVA_VEN.V_ENTIDADE E ON E.ID_ENTIDADE = C.ID_ENTIDADE
 WHERE 1 = 1
   /*REPRESENTANTE*/
   /*REGIAO*/
 ORDER BY E.FANTASIA)";
inline constexpr const char* kCondicaoVinculoAtivo = R"(AND CR.CODIGO_REPRESENTANTE = :CODIGO_REPRESENTANTE
   AND CR.DATA_EXCLUSAO IS NULL
   AND CR.USUARIO_EXCLUSAO IS NULL)";
inline constexpr const char* kCondicaoRegiaoCliente = "AND C.SEQUENCIAL_REGIAO_VENDA = :SEQUENCIAL_REGIAO_VENDA";
// The agent's regions, put in the IN-list work table under key 2.
inline constexpr const char* kCondicaoRegioesRepresentante =
    "AND C.SEQUENCIAL_REGIAO_VENDA IN (SELECT CI.NUMERO FROM TORVA.CLAUSULA_IN CI WHERE CI.CHAVE = 2)";

// The customer, when the agent has an active link to it.
inline constexpr const char* kClienteDoRepresentante = R"(SELECT /*PRG#270*/ C.CODIGO_CLIENTE
  FROM TORVA_FIN.CLIENTE_REPRESENTANTE CR
 INNER JOIN TORVA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = CR.CODIGO_CLIENTE
 INNER JOIN TORVA_VEN.ENTIDADE E ON E.ID_ENTIDADE = C.ID_ENTIDADE
 WHERE E.CODIGO_ENTIDADE = :CODIGO_ENTIDADE_CLIENTE
   /*REPRESENTANTE*/
   /*REGIAO*/)";

inline constexpr const char* kRegioesRepresentante = R"(SELECT /*PRG#270*/ DISTINCT RR.SEQUENCIAL_REGIAO_VENDA
  FROM TORVA_FIN.REGIAO_REPRESENTANTE RR
 WHERE RR.CODIGO_REPRESENTANTE = :CODIGO_REPRESENTANTE)";

// The address of the customer's entity: its postcode, the postcode's city and the city's IBGE code.
inline constexpr const char* kEnderecoEntidade =
    R"(SELECT /*PRG#270*/ E.CODIGO_ENTIDADE, E.CEP, CI.ID_CIDADE, CI.DESCRICAO, CI.CODIGO_MUNICIPIO_IBGE
  FROM TORVA_VEN.ENTIDADE E
 INNER JOIN TORVA_FIN.CLIENTE CL ON CL.ID_ENTIDADE = E.ID_ENTIDADE
  LEFT JOIN TORVA_FIN.CEP CE ON CE.CEP = E.CEP
  LEFT JOIN TORVA_FIN.CIDADE CI ON CI.ID_CIDADE = CE.CODIGO_CIDADE
 WHERE E.CODIGO_ENTIDADE = :CODIGO_CLIENTE)";

// The customer row's address; its postcode counts only when the postcode table has it.
inline constexpr const char* kEnderecoCliente =
    R"(SELECT /*PRG#270*/ CL.CODIGO_CLIENTE, CL.RAZAO_SOCIAL, CE.CEP, CI.ID_CIDADE, CI.DESCRICAO,
       CI.CODIGO_MUNICIPIO_IBGE
  FROM TORVA_FIN.CLIENTE CL
  LEFT JOIN TORVA_FIN.CEP CE ON CE.CEP = CL.CEP
  LEFT JOIN TORVA_FIN.CIDADE CI ON CI.ID_CIDADE = CE.CODIGO_CIDADE
 WHERE CL.CODIGO_CLIENTE = :CODIGO_CLIENTE)";

// The agents that serve the customer in the region, with how many they are.
inline constexpr const char* kRepresentantesCliente = R"(SELECT /*PRG#270*/ X.CODIGO_ENTIDADE, X.ENTIDADE_REPRESENTANTE,
       COUNT(*) OVER (PARTITION BY X.CODIGO_ENTIDADE) QTDE_AGENTE
  FROM (SELECT DISTINCT E.CODIGO_ENTIDADE, ER.CODIGO_ENTIDADE ENTIDADE_REPRESENTANTE
          FROM TORVA_VEN.ENTIDADE E
         INNER JOIN TORVA_FIN.CLIENTE C ON C.ID_ENTIDADE = E.ID_ENTIDADE
         INNER JOIN TORVA_FIN.CLIENTE_REPRESENTANTE CR ON CR.CODIGO_CLIENTE = C.CODIGO_CLIENTE
         INNER JOIN TORVA_FIN.REPRESENTANTE R ON R.CODIGO_REPRESENTANTE = CR.CODIGO_REPRESENTANTE
         INNER JOIN TORVA_VEN.ENTIDADE ER ON ER.ID_ENTIDADE = R.ID_ENTIDADE
         INNER JOIN TORVA_FIN.REGIAO_REPRESENTANTE RR ON RR.CODIGO_REPRESENTANTE = R.CODIGO_REPRESENTANTE
         INNER JOIN TORVA_FIN.REGIAO_VENDA RV ON RV.SEQUENCIAL_REGIAO_VENDA = RR.SEQUENCIAL_REGIAO_VENDA
         INNER JOIN TORVA_FIN.REGIAO_USUARIO RU ON RU.SEQUENCIAL_REGIAO_VENDA = RV.SEQUENCIAL_REGIAO_VENDA
         WHERE E.CODIGO_ENTIDADE = :CODIGO_ENTIDADE
           AND RV.SEQUENCIAL_REGIAO_VENDA = :REGIAO_VENDA
           AND CR.DATA_EXCLUSAO IS NULL
           AND CR.USUARIO_EXCLUSAO IS NULL) X)";

} // namespace orders::editor
