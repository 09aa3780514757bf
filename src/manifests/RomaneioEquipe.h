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

} // namespace equipe_sql

// The employee's name into the name column (cleared when unknown); an inactive entity is refused.
void PreencheFuncionario(platform::data::Query* r, const char* codigo, const char* nome, const QString& mensagem);

// The crew registered for the row's CODIGO_VEICULO into CODIGO_MOTORISTA and CODIGO_ENTREGADOR, each then
// through its exit; without one, both are cleared.
void EquipePadrao(platform::data::Query* r, const std::function<void()>& saidaMotorista,
                  const std::function<void()>& saidaEntregador);

} // namespace manifests
