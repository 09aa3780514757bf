/*
 * Builds the loading-order dialog by passing its variant to the shared base, whose code then
 * supplies the lists, buttons and handlers.
 */
#include "manifests/TF_AdicionaPedidoRomaneioCarregamento.h"

platform::ui::FormInstance<TF_AdicionaPedidoRomaneioCarregamento> F_AdicionaPedidoRomaneioCarregamento;

TF_AdicionaPedidoRomaneioCarregamento::TF_AdicionaPedidoRomaneioCarregamento(QWidget* owner)
    : TF_AdicionaPedidoRomaneioBase(manifests::adiciona::varianteCarregamento(), owner)
{
    setObjectName(QStringLiteral("F_AdicionaPedidoRomaneioCarregamento"));
}
