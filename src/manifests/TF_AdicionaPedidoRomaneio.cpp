/*
 * Builds the shared base dialog with the varianteSimples() settings; the object name matches the
 * global's name.
 */
#include "manifests/TF_AdicionaPedidoRomaneio.h"

platform::ui::FormInstance<TF_AdicionaPedidoRomaneio> F_AdicionaPedidoRomaneio;

TF_AdicionaPedidoRomaneio::TF_AdicionaPedidoRomaneio(QWidget* owner)
    : TF_AdicionaPedidoRomaneioBase(manifests::adiciona::varianteSimples(), owner)
{
    setObjectName(QStringLiteral("F_AdicionaPedidoRomaneio"));
}
