#pragma once
// Sending a manifest's trip to the monitoring provider, cancelling it, and keeping the exchanged copies
// and the outcome on the manifest row.
#include "platform/soap/Transport.h"

#include <QString>
#include <memory>

namespace manifests {

// What a send or a cancel gives back: the copies, the answer's Id (-1 when nothing was answered) and a
// message (empty when the company does not use the provider).
struct ResultadoMonitoramento {
    QString xmlEnvio;
    QString xmlRetorno;
    int id = -1;
    QString mensagem;
};

// Sends the trip; with `gravar`, records the outcome on the manifest. Never throws: failures come back
// as the message. `transport` replaces the platform's HTTP client (tests).
ResultadoMonitoramento enviarViagemMonitoramento(qint64 codigoEmpresa, qint64 sequencialRomaneio, bool gravar,
                                                 std::shared_ptr<platform::soap::SoapTransport> transport = {});
// Cancels the provider's trip `idViagem`; with `gravar`, records the cancellation. Never throws.
ResultadoMonitoramento cancelarViagemMonitoramento(int idViagem, const QString& identificador, const QString& cnpj,
                                                   qint64 codigoEmpresa, bool gravar,
                                                   std::shared_ptr<platform::soap::SoapTransport> transport = {});

// A freshly built request copy of the manifest's trip, saved under `arquivo` (see gerarXMLEnvelopeMonitoramento).
QString exportarXMLViagemMonitoramento(qint64 codigoEmpresa, qint64 sequencialRomaneio, const QString& arquivo);

// The stored answer copy (`retorno`) or request copy; empty when there is none.
QString lerXMLMonitoramento(bool retorno, qint64 sequencialRomaneio);
void gravarXMLMonitoramento(const QString& xml, bool retorno, qint64 sequencialRomaneio);
// Both copies, and the send's status, date, user and protocol (status 'P' and no date, user or protocol
// when the Id is not above 0).
void gravarEnvioMonitoramento(const QString& xmlEnvio, const QString& xmlRetorno, int id, qint64 sequencialRomaneio);
// Status 'C' with the cancellation's date and user, when the Id is above 0; nothing otherwise.
void gravarCancelamentoMonitoramento(int id, qint64 sequencialRomaneio);

} // namespace manifests
