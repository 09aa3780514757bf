#pragma once
// The meat-traceability message of a manifest's orders: filled from production, slaughter, livestock and
// sales data (the livestock side of raw material from another unit read through that unit's database
// link) and turned into XML text.
#include "WSIntegracaoSafeTrace.h"

#include <QString>

#include <memory>

class QXmlStreamWriter;

namespace manifests::safetrace {

// Orders of the manifest that take part: the company integrates and a customer of the order customer's
// head-office group is flagged. Parameter SEQUENCIAL_ROMANEIO.
extern const QString kPedidosParticipantes;

// The message of one order of the manifest (0: every order that takes part). Any failure becomes
// "Erro na geração dos dados de Integração Safe Trace: " + its message.
std::unique_ptr<romaneio> criarRomaneioSafeTrace(qint64 sequencialPedido, qint64 sequencialRomaneio);
void montarRomaneioSafeTrace(romaneio& r, qint64 sequencialPedido, qint64 sequencialRomaneio);

// The XML declaration followed by the object's element: a romaneio gives its "pedidos" element, a pedido
// its "pedido" element.
QString gerarXMLSafeTrace(const platform::soap::TRemotable& objeto);
// The object's element, one child per property in declaration order.
void gerarNosXMLSafeTrace(QXmlStreamWriter& xml, const platform::soap::TRemotable& objeto);

// '9G990D000' with a point as decimal and a comma as group separator: 1234.5 gives "1,234.500".
QString formataPeso(double peso);
// A unit's database link name as SQL may carry it, or an error when it is not a plain identifier.
QString validaDbLink(const QString& link);

} // namespace manifests::safetrace
