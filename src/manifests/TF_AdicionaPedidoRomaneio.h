#pragma once
// "Adiciona Pedido ao Romaneio" (global F_AdicionaPedidoRomaneio): the plain add-to-manifest dialog, for
// companies that do not load by order. It lists the register's closed orders (its selection when it had
// one, optionally only the user's own), leaves marchant orders out of a mixed add, and on sending reverses
// the loading order when the company delivers by order.
#include "manifests/TF_AdicionaPedidoRomaneioBase.h"
#include "platform/ui/FormInstance.h"

class TF_AdicionaPedidoRomaneio : public TF_AdicionaPedidoRomaneioBase {
    Q_OBJECT
public:
    explicit TF_AdicionaPedidoRomaneio(QWidget* owner = nullptr);
};

extern platform::ui::FormInstance<TF_AdicionaPedidoRomaneio> F_AdicionaPedidoRomaneio;
