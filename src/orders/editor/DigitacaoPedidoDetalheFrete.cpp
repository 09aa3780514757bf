// The order's freight: the modalities offered for its customer, whether the freight may be charged to the
// customer, and the freight value that goes with it.
#include "orders/editor/TF_DigitacaoPedidoDetalhe.h"

#include "orders/editor/DigitacaoPedidoDetalheEntregaSql.h"
#include "platform/data/Query.h"
#include "platform/ui/Colors.h"
#include "platform/ui/DBCheckBox.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBLookupCombo.h"

namespace {

// Only freight the sender contracts (CIF) or carries itself can be charged to the customer.
bool modalidadeCobravel(int modalidade) { return modalidade == 0 || modalidade == 3; }

} // namespace

void TF_DigitacaoPedidoDetalhe::CarregaModalidadeFrete()
{
    platform::data::Query& q = *Q_ModalidadePadrao;
    q.close();
    q.paramByName(QStringLiteral("CODIGO_CLIENTE")).setValue(campo("CODIGO_CLIENTE")->value());
    q.paramByName(QStringLiteral("CODIGO_EMPRESA")).setValue(campo("CODIGO_EMPRESA")->value());
    q.open();
    if (q.isEmpty() || !inserindo())
        return;
    q.first();
    const QVariant modalidade = q.fieldByName(QStringLiteral("CODIGO_MODALIDADE_FRETE"))->value();
    const bool cobrar = q.fieldByName(QStringLiteral("COBRAR_FRETE_VENDA"))->asInteger() == 1;
    campo("CODIGO_MODALIDADE_FRETE")->setValue(modalidade);
    dblkModalidadeFrete->setKeyValue(modalidade);
    dblkModalidadeFreteCloseUp();
    // A modality that cannot be charged disabled the box: its customer's charge flag must not tick it.
    if (!chkCobrarFrete->isEnabled())
        return;
    campo("COBRAR_FRETE_VENDA")->setAsInteger(cobrar ? 1 : 0);
    cxDBCheckBox1PropertiesChange();
}

void TF_DigitacaoPedidoDetalhe::dblkModalidadeFreteCloseUp()
{
    if (!modalidadeCobravel(int(campo("CODIGO_MODALIDADE_FRETE")->asInteger()))) {
        // An empty flag already reads as not charged: writing 0 over it would only mark the order changed.
        if (campo("COBRAR_FRETE_VENDA")->asInteger() != 0 && (editando() || inserindo()))
            campo("COBRAR_FRETE_VENDA")->setAsInteger(0);
        chkCobrarFrete->setEnabled(false);
    } else if (campo("FECHADO")->asInteger() == 0) {
        chkCobrarFrete->setEnabled(true);
    }
    cxDBCheckBox1PropertiesChange();
}

void TF_DigitacaoPedidoDetalhe::cxDBCheckBox1PropertiesChange()
{
    using platform::ui::setControlColor;
    if (campo("COBRAR_FRETE_VENDA")->asInteger() != 1) {
        edtValorFrete->setReadOnly(true);
        setControlColor(edtValorFrete, platform::ui::clBtnFace());
        if ((editando() || inserindo()) && campo("VALOR_FRETE")->asFloat() > 0)
            campo("VALOR_FRETE")->setAsFloat(0);
    } else if (campo("FECHADO")->asInteger() == 0) {
        // The locked editor of a manifest order disabled it with everything else.
        edtValorFrete->setReadOnly(false);
        edtValorFrete->setEnabled(true);
        setControlColor(edtValorFrete, platform::ui::clWhite());
    }
}
