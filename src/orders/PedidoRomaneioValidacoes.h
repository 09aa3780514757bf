#pragma once
// The order checks that the order register offers to the screens that put orders on a manifest: the
// overdue-customer confirmation (with the re-login of a user who holds that right) and the check that a
// manifest does not mix freight modalities. The register's routines of the same names and the load
// assembly call these.
#include <QDateTime>
#include <QString>
#include <QVariant>

class QWidget;

namespace orders {

// True lets an order of this customer go on a manifest of the company and sets the inclusion stamp
// written with it (usuario, data; left as they were on false): the session
// user when the customer owes nothing overdue (or the company does not check), else the user who
// confirmed by re-login and holds PERMITE_CLIENTE_DEV_ROMANEIO. False: answered No, not logged in, or the
// right is missing (then an error box says so). An error while the re-login runs is a silent Abort.
bool validaClienteInadimplenteRomaneio(double codigoCliente, double codigoEmpresa, QString& usuario,
                                       QDateTime& data, QWidget* owner = nullptr);

// True when the manifest's orders share one freight modality (or the check is off: validarTipoFrete is
// the company's VALIDAR_TIPO_FRETE_ROMANEIO, 0 or null off); otherwise a warning box and false.
bool ValidaTipoFretePedidoRomaneio(double pSequencialRomaneio, const QVariant& validarTipoFrete);

} // namespace orders
