#pragma once
// The meat-traceability messages stored per manifest and per order, sent order by order through the
// traceability library, the failure notification, and the export to files.
#include "WSIntegracaoSafeTrace.h"

#include <QString>
#include <QStringList>

#include <memory>

namespace platform::data {
class Session;
}

namespace manifests::safetrace {

// The library's file in the application's folder (libDLLSafeTrace.so on Linux).
QString arquivoBibliotecaSafeTrace();
// Where the library is looked for: the application's folder when empty (tests point elsewhere).
void definirPastaBibliotecaSafeTrace(const QString& pasta);

// A further session "SafeTrace" with the module's connection parameters and its session set-up, open.
std::unique_ptr<platform::data::Session> abrirSessaoSafeTrace();

// Stores the manifest's text and each order's text (update, or insert as pending).
void gravarXMLSafeTrace(const romaneio& r, qint64 sequencialRomaneio);
// The manifest's stored text, empty without one.
QString lerXMLSafeTrace(qint64 sequencialRomaneio);
// Sends the manifest's orders of flagged customers. Missing settings raise their message and record
// nothing; a failure sets the manifest pending, queues one notification and raises
// "Falha no envio do XML. Erro: " + its message. A company that does not integrate sends nothing.
void enviarSafeTrace(QString& xml, bool regerar, qint64 sequencialRomaneio, qint64 codigoEmpresa);
// Sends the stored text of one order; the answer, empty when the order has no stored text.
QString enviarXMLPedidoSafeTrace(const QString& url, const QString& usuario, const QString& senha,
                                 qint64 sequencialPedido, qint64 sequencialRomaneio);
// One call of the library's envioXML; its answer.
QString enviarXMLSafeTraceDLL(const QString& url, const QString& xml, const QString& usuario, const QString& senha);
// 'E' (with the send date and user) or another situation.
void gravarEnvioSafeTrace(const QString& situacao, qint64 sequencialRomaneio);
void gravarSituacaoSafeTrace(const QString& situacao, qint64 sequencialRomaneio);
void gerarNotificacaoFalhaSafeTrace(const QString& destinatario, const QString& resposta, qint64 codigoEmpresa,
                                    qint64 idAutoTexto, qint64 sequencialRomaneio);
// Whether an order of a flagged customer of the manifest has a stored text (something to export).
bool possuiXMLPedidoSafeTrace(qint64 sequencialRomaneio);
// Writes each stored order text beside the chosen file (base name + "_PED" + order + extension); the paths
// written, each followed by CR LF.
QString exportarXMLSafeTrace(const QString& arquivo, qint64 sequencialRomaneio);

} // namespace manifests::safetrace
