#pragma once
// The suite's return-occurrence bulletin form, as the re-invoicing path uses it. Its class lies outside
// the module: the suite implements this interface and sets FormRefaturamentoBoletim before the order
// editor's re-invoicing action runs; nothing in the module assigns it.
namespace platform::data {
class Dataset;
}

namespace orders {

class BoletimRefaturamento {
public:
    virtual ~BoletimRefaturamento() = default;

    // The order: the caller points it at the order editor's header before calling the manifest routines
    // (Codigo_Empresa, Data_Emissao, Sequencial_regiao_venda).
    platform::data::Dataset* Pedido = nullptr;

    // The vehicle: uf_placa, codigo_veiculo, placa_veiculo, placa_carreta, placa_carreta2, numero_lacre,
    // sequencial_transportadora.
    virtual platform::data::Dataset& Veiculo() = 0;
    // The bulletin: id_boletim_ocorrencia_dev; PENDENTE_REFATURAMENTO and DESC_RAFATURAMENTO are written
    // back while it is being edited or inserted.
    virtual platform::data::Dataset& Boletim() = 0;
    // Set: undoing an order leaves the bulletin's pending state as it is.
    virtual bool MantemPendencia() const = 0;
};

// The suite's return-occurrence bulletin list, as re-invoicing reads it. Its class lies outside the module
// too; nothing in the module assigns FormBoletimOcorrencia.
class BoletimOcorrencia {
public:
    virtual ~BoletimOcorrencia() = default;
    // The bulletin being re-invoiced: id_boletim_ocorrencia_dev of the current row.
    virtual platform::data::Dataset& Boletim() = 0;
};

} // namespace orders

extern orders::BoletimRefaturamento* FormRefaturamentoBoletim;
extern orders::BoletimOcorrencia* FormBoletimOcorrencia;
