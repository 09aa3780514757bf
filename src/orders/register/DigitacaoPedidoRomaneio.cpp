// What the order register offers to the dialogs that put its orders on a manifest: the sales team or region
// typed in its search box, and its freight-modality and overdue-customer checks.
#include "orders/register/TF_DigitacaoPedido.h"

#include "orders/PedidoRomaneioValidacoes.h"
#include "orders/register/PedidoCabecalho.h"
#include "platform/data/Query.h"

#include <QComboBox>
#include <QLineEdit>

namespace {

// Items of the search-field box.
constexpr int kCampoEquipeVenda = 5;
constexpr int kCampoRegiaoVenda = 6;

} // namespace

QString TF_DigitacaoPedido::EqpVenda() const
{
    return ComboCampo->currentIndex() == kCampoEquipeVenda ? Word_Search->text().trimmed() : QStringLiteral("0");
}

QString TF_DigitacaoPedido::RegVenda() const
{
    return ComboCampo->currentIndex() == kCampoRegiaoVenda && !Word_Search->text().isEmpty()
               ? Word_Search->text().trimmed()
               : QStringLiteral("0");
}

bool TF_DigitacaoPedido::ValidaTipoFretePedidoRomaneio(double pSequencialRomaneio)
{
    return orders::ValidaTipoFretePedidoRomaneio(
        pSequencialRomaneio,
        Cabecalho.Q_Parametros->fieldByName(QStringLiteral("VALIDAR_TIPO_FRETE_ROMANEIO"))->value());
}

bool TF_DigitacaoPedido::validaClienteInadimplenteRomaneio(double codigoCliente, double codigoEmpresa)
{
    return orders::validaClienteInadimplenteRomaneio(codigoCliente, codigoEmpresa, usuarioInclusaoRomaneio,
                                                     dataInclusaoRomaneio, this);
}
