#pragma once
// The reason for taking orders off a manifest; a manifest routed automatically gives its orders up only all
// together, which the user confirms here (FRoteirizado).
#include "manifests/MotivoDialogo.h"
#include "platform/ui/FormInstance.h"

#include <QVariant>

#include <functional>

class TF_InformarMotivoRemocaoPedido : public manifests::MotivoDialogo {
    Q_OBJECT
public:
    explicit TF_InformarMotivoRemocaoPedido(QWidget* owner = nullptr);

    platform::data::Query* Q_MotivoRemocaoPedido = motivos();
    bool FRoteirizado = false;
    // The manifest of the order list the removal works on, set by the screen that opens the dialog (the
    // detail: its order list's manifest); none until then.
    std::function<QVariant()> RomaneioDosPedidos = [] { return QVariant(); };

    // Shows the dialog modally: the chosen reason when it ends with OK, else 0.
    double MotivoRemocao();
    bool RomaneioRoteirizado(double romaneio);

    void FormCreate() override;
    void B_OKClick() override;
    void B_SairClick() override;
};

extern platform::ui::FormInstance<TF_InformarMotivoRemocaoPedido> F_InformarMotivoRemocaoPedido;
