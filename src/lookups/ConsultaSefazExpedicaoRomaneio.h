#pragma once
// The manifest record's shipping-time registry consult, done by the batch dialog.
#include "manifests/RomaneioGanchos.h"

class QWidget;

namespace lookups {

class ConsultaSefazExpedicaoRomaneio : public manifests::ConsultaSefazExpedicao {
public:
    explicit ConsultaSefazExpedicaoRomaneio(QWidget* owner) : owner_(owner) {}

    void consulta(double romaneio) override;
    bool validarPedidosSemConsulta() override;

private:
    QWidget* owner_;
};

} // namespace lookups
