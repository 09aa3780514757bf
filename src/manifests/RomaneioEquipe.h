#pragma once
// The crew of a manifest row, shared by the manifest detail and the transshipment sub-manifest editor:
// an employee's name with its active-entity check, and the crew registered for a vehicle.
#include <QString>

#include <functional>

namespace platform::data {
class Query;
}

namespace manifests {

namespace equipe_sql {

// The employees that have an entity, by name.
inline const char* const kPesquisaFuncionario = R"(SELECT F.NOME "Nome", F.CODIGO_FUNCIONARIO "Código"
  FROM TORVA_RH.FUNCIONARIO F
 WHERE EXISTS (SELECT 1 FROM TORVA_VEN.V_ENTIDADE E WHERE E.ID_ENTIDADE = F.ID_ENTIDADE)
   AND F.NOME LIKE :wordsearch
 ORDER BY F.NOME)";

// The fleet's vehicles with their plate and registered driver (the detail lists only active ones).
inline const char* const kPesquisaVeiculo =
    R"(SELECT DISTINCT SUBSTR(TORVA_FRO.DESCRICAO_EQUIPAMENTO(EQ.CODIGO_EQUIPAMENTO), 1, 30) "Descrição",
       EQ.CODIGO_EQUIPAMENTO "Código",
       REPLACE(EQ.NUMERO_PLACA, '-', ' ') "Placa",
       F.NOME "Motorista",
       DECODE(EQ.CONDICAO_EQUIPAMENTO, 'P', 'Próprio', 'Terceiro') "Transporte"
  FROM TORVA_FRO.EQUIPAMENTO EQ
  LEFT JOIN TORVA_VEN.PARAMETRO_EQUIPAMENTO PE ON PE.CODIGO_EQUIPAMENTO = EQ.CODIGO_EQUIPAMENTO
  LEFT JOIN TORVA_RH.FUNCIONARIO F ON F.CODIGO_FUNCIONARIO = PE.CODIGO_MOTORISTA)";

} // namespace equipe_sql

// The employee's name into the name column (cleared when unknown); an inactive entity is refused.
void PreencheFuncionario(platform::data::Query* r, const char* codigo, const char* nome, const QString& mensagem);

// The exits of the driver, the first and the second deliverer: the name, or the inactive entity's refusal.
void SaidaMotorista(platform::data::Query* r);
void SaidaEntregador(platform::data::Query* r);
void SaidaEntregador2(platform::data::Query* r);

// The crew registered for the row's CODIGO_VEICULO into CODIGO_MOTORISTA and CODIGO_ENTREGADOR, each then
// through its exit; without one, both are cleared.
void EquipePadrao(platform::data::Query* r, const std::function<void()>& saidaMotorista,
                  const std::function<void()>& saidaEntregador);

} // namespace manifests
