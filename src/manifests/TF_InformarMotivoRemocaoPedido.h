#pragma once
// The reason for taking orders off a manifest; a manifest routed automatically gives its orders up only all
// together, which the user confirms here (FRoteirizado).
#include "base/TF_Single_Form5.h"
#include "platform/ui/FormInstance.h"

#include <QVariant>

#include <functional>

class QLabel;
class QToolButton;

namespace platform::data {
class Query;
}
namespace platform::ui {
class DBLookupCombo;
}

class TF_InformarMotivoRemocaoPedido : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_InformarMotivoRemocaoPedido(QWidget* owner = nullptr);

    QLabel* Label1 = nullptr;
    platform::ui::DBLookupCombo* DBLKMotivo = nullptr;
    QToolButton* B_OK = nullptr;
    QToolButton* B_Cancela = nullptr;
    platform::data::Query* Q_MotivoRemocaoPedido = nullptr;
    bool FRoteirizado = false;
    // The manifest of the order list the removal works on, set by the screen that opens the dialog (the
    // detail: its order list's manifest); none until then.
    std::function<QVariant()> RomaneioDosPedidos;

    // Shows the dialog modally: the chosen reason when it ends with OK, else 0.
    double MotivoRemocao();
    bool RomaneioRoteirizado(double romaneio);

    void FormCreate() override;
    void FormShow() override;
    void B_OKClick();
    void B_SairClick() override;

private:
    void createComponents();
    void createLayout();
};

extern platform::ui::FormInstance<TF_InformarMotivoRemocaoPedido> F_InformarMotivoRemocaoPedido;
