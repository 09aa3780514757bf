#pragma once
// The module's own copies of a trip-monitoring exchange: the request (envelope, login and trip, never
// the password) and the answer, written from the contract objects; stored with the manifest and
// exported to files.
#include "platform/soap/Remotable.h"

#include <QString>

class QXmlStreamWriter;

namespace manifests {

enum class TServico { ImportarViagem, CancelarViagem };

QString nomeServico(TServico servico);

// Appends the object's element under the writer's open element: named after its class, or after the
// operation and "Response" for an answer; one child per member in declared order, in the parent's
// namespace. A member that cannot be written is an empty element.
void gerarNosXMLObjeto(QXmlStreamWriter& parent, const platform::soap::TRemotable* objeto, TServico servico,
                       bool resposta);

// The copy's text. Request mode adds Login and an empty Senha (the password is never written); the
// operation element declares `namespaceUri` as its default namespace. The text is also saved when
// `arquivo` lies in an existing folder ("XMLEnvioViagem.xml" there when it names only the folder).
QString gerarXMLEnvelopeMonitoramento(const platform::soap::TRemotable* objeto, const QString& login,
                                      const QString& arquivo, TServico servico, bool resposta,
                                      const QString& namespaceUri);

// Replaces the file's content with the text and a line break; throws std::runtime_error when it cannot.
void salvarTextoArquivo(const QString& arquivo, const QString& texto);

} // namespace manifests
