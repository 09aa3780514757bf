#pragma once
// Where the order editor's re-invoicing reaches the manifest routines of a re-invoiced order. They belong
// to the manifests, which sit above the orders, so the editor calls this interface, which the module's
// start-up sets (src/module/StartUp.cpp) and a test may replace.
namespace orders {

class BoletimRefaturamento;

class RomaneioRefaturamento {
public:
    virtual ~RomaneioRefaturamento() = default;
    // Puts the order on the bulletin's manifest (created when there is none) and closes it.
    virtual void gerarRomaneioRefaturamento(BoletimRefaturamento& form, double boletim, double pedido) = 0;
    // Removes the re-invoiced order with its items and its bulletin link.
    virtual void desfazerPedidoRefaturado(BoletimRefaturamento& form, double pedido) = 0;
};

// The link in force (null until the start-up sets it).
RomaneioRefaturamento*& romaneioRefaturamento();

} // namespace orders
