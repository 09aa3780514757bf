#pragma once
// The cancellation of one order: the reason, the void of its card payment at the acquirer when it was
// paid through a payment link, then the server's cancellation. The register creates it for the order,
// shows it modally and frees it.
#include "base/TF_Single_Form5.h"

#include <QString>

class QLabel;
class QToolButton;

namespace platform::data {
class Query;
}
namespace platform::ui {
class DBLookupCombo;
}

class TF_DigitacaoPedidoCancelamento : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_DigitacaoPedidoCancelamento(QWidget* owner = nullptr);

    double pedido = 0; // SEQUENCIAL_PEDIDO of the order to cancel

    QLabel* lblMotivo = nullptr;
    platform::ui::DBLookupCombo* cmbMotivo = nullptr;
    QToolButton* btnConfirmar = nullptr;
    platform::data::Query* Q_Motivo = nullptr;

    void FormShow() override;
    void btnConfirmarClick();
    // Voids the order's card payment and removes its link; true when the order may be cancelled. Raises
    // on an acquirer failure, before anything of the order changes here.
    bool CancelaPagamentoCartao(const QString& sequencialPedido);

private:
    void createComponents();
};
