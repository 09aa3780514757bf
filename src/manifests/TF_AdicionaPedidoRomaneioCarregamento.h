#pragma once
// The loading-order add-to-manifest dialog (global F_AdicionaPedidoRomaneioCarregamento), for companies that
// load by order: every order of the register's period, orders added together share one loading position,
// a marchant order refuses a mixed add, the categories' cost object must be the manifest's, and the dialog
// closes only once its manifest is sent or emptied.
#include "manifests/TF_AdicionaPedidoRomaneioBase.h"
#include "platform/ui/FormInstance.h"

class TF_AdicionaPedidoRomaneioCarregamento : public TF_AdicionaPedidoRomaneioBase {
    Q_OBJECT
public:
    explicit TF_AdicionaPedidoRomaneioCarregamento(QWidget* owner = nullptr);
};

extern platform::ui::FormInstance<TF_AdicionaPedidoRomaneioCarregamento> F_AdicionaPedidoRomaneioCarregamento;
