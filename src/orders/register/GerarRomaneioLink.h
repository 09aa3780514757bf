#pragma once
// Where the register's "&Gerar Romaneio" opens the add-to-manifest dialogs. They belong to the manifests,
// which sit above the orders, so the register calls this interface, which the module's start-up sets
// (src/module/StartUp.cpp) and a test may replace.
#include <QList>

namespace orders {

class GerarRomaneioTela {
public:
    virtual ~GerarRomaneioTela() = default;
    // Opens the dialog the company's parameters choose on these selected orders, modally, and releases it.
    virtual void abre(const QList<double>& pedidosSelecionados) = 0;
};

// The link in force (null until the start-up sets it).
GerarRomaneioTela*& gerarRomaneioTela();

} // namespace orders
