#pragma once
// The move of the register's current order to another company, or the undoing of such a move; the
// register creates it, shows it modally and releases it.
#include "base/TF_Single_Form5.h"

class QGroupBox;
class QLabel;
class QToolButton;

namespace platform::data {
class Query;
}
namespace platform::ui {
class DBLookupCombo;
}

class TF_DigitacaoPedidoMover : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_DigitacaoPedidoMover(QWidget* owner = nullptr);

    bool vDesfazer = false; // the current order is the copy a move made: undo that move

    QGroupBox* gbOrigem = nullptr;
    QLabel* lblEmpresa = nullptr;
    QLabel* lblPedido = nullptr;
    QLabel* lblAgente = nullptr;
    QLabel* lblCliente = nullptr;
    QLabel* lblCategoria = nullptr;
    QLabel* lblTotal = nullptr;
    platform::ui::DBLookupCombo* ComboEmpresa = nullptr;
    QToolButton* B_Confirmar = nullptr;
    platform::data::Query* Q_EmpresaDestino = nullptr;

    void FormShow() override;
    void CarregaDadosPedido();
    void B_ConfirmarClick();

private:
    void createComponents();
    void move(const QString& numero, const QString& empresa, const QVariant& destino);
    void desfaz(const QString& numero, const QString& empresa, const QVariant& destino);
};
