/*
 * Backs orders::BoletimRefaturamento with two in-memory datasets. The constructor declares the
 * columns, creates each dataset and posts one row in it, and the overrides hand those same objects
 * to the base class. A test sets up its case through defineVeiculo or the public members, and can
 * read back from them what the form's code wrote.
 */
#pragma once
// The suite's re-invoicing form as the tests play it: a vehicle with nothing filled in, bulletin 700 being
// edited, and the undo flag.
#include "orders/BoletimRefaturamento.h"
#include "platform/data/MemoryDataset.h"

namespace test {

class BoletimRefaturamentoTeste : public orders::BoletimRefaturamento {
public:
    BoletimRefaturamentoTeste()
    {
        using platform::data::FieldType;
        for (const char* c : {"uf_placa", "placa_veiculo", "placa_carreta", "placa_carreta2", "numero_lacre"})
            veiculo.addColumn(QString::fromLatin1(c), FieldType::String, 10);
        for (const char* c : {"codigo_veiculo", "sequencial_transportadora"})
            veiculo.addColumn(QString::fromLatin1(c), FieldType::Integer);
        veiculo.createDataset();
        // The row is posted without values, so there is a record to read whose fields are all
        // still unset.
        veiculo.append();
        veiculo.post();
        boletim.addColumn(QStringLiteral("id_boletim_ocorrencia_dev"), FieldType::Integer);
        boletim.addColumn(QStringLiteral("PENDENTE_REFATURAMENTO"), FieldType::Integer);
        boletim.addColumn(QStringLiteral("DESC_RAFATURAMENTO"), FieldType::String, 3);
        boletim.createDataset();
        boletim.append();
        boletim.fieldByName(QStringLiteral("id_boletim_ocorrencia_dev"))->setAsInteger(700);
        boletim.post();
    }
    platform::data::Dataset& Veiculo() override { return veiculo; }
    platform::data::Dataset& Boletim() override { return boletim; }
    bool MantemPendencia() const override { return mantem; }

    // campo must name one of the columns added in the constructor, since the field is looked up by
    // that name.
    void defineVeiculo(const char* campo, const QVariant& valor)
    {
        veiculo.edit();
        veiculo.fieldByName(QString::fromLatin1(campo))->setValue(valor);
        veiculo.post();
    }

    platform::data::MemoryDataset veiculo, boletim;
    bool mantem = false;
};

} // namespace test
