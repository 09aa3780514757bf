/*
 * Connects a manifest's trip to the monitoring provider and brings the outcome back to the
 * manifest row. Sending and cancelling both run through chamaServico, which reads the company's
 * settings, stops early when the provider is off or a setting is missing, obtains a client and
 * hands over to a lambda for the one operation. A std::exception raised on the way becomes the
 * message of the result. The lambda fills the result and, when asked, calls a gravar function,
 * which decides from the provider's Id what is stored. Exporting and the plain reading and writing
 * of copies bypass that wrapper, so their exceptions reach the caller.
 */
#include "manifests/IntegracaoMonitoramento.h"

#include "frame/TempQuery.h"
#include "frame/U_TORVA.h"
#include "manifests/MonitoramentoServico.h"
#include "manifests/MonitoramentoViagem.h"
#include "manifests/MonitoramentoXml.h"
#include "manifests/Statements.h"
#include "platform/data/Query.h"

#include <exception>
#include <stdexcept>

namespace {

const QString kParametros =
    QStringLiteral(R"(SELECT /*PRG#0263*/ UTILIZA_MONITORAMENTO_VIAGEM, WEB_SERVICE_HOST, WEB_SERVICE_URL,
       WEB_SERVICE_USUARIO, WEB_SERVICE_SENHA, CAMINHO_EXPORTACAO_XML, CODIGO_CANCELAMENTO, TIPO_MONITORAMENTO,
       LAYOUT_INTEGRACAO
  FROM TORVA_VEN.PARAMETROS
 WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA)");

// A column name cannot be a bind parameter, so each copy has its own statement. Both give the
// column the alias XML, which lets lerXMLMonitoramento read either result by one field name.
const QString kLerEnvio = QStringLiteral(
    "SELECT /*PRG#0263*/ XML_ENVIO_MONITORAMENTO XML FROM TORVA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO");
const QString kLerRetorno = QStringLiteral(
    "SELECT /*PRG#0263*/ XML_RETORNO_MONITORAMENTO XML FROM TORVA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO");
// Replaces the request copy alone; status, date, user and protocol stay as they were, unlike with
// kEnvio.
const QString kGravarEnvio = QStringLiteral(
    "UPDATE /*PRG#0263*/ TORVA_VEN.ROMANEIO SET XML_ENVIO_MONITORAMENTO = :XML WHERE SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO");
const QString kGravarRetorno = QStringLiteral(
    "UPDATE /*PRG#0263*/ TORVA_VEN.ROMANEIO SET XML_RETORNO_MONITORAMENTO = :XML WHERE SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO");
const QString kEnvio = QStringLiteral(R"(UPDATE /*PRG#0263*/ TORVA_VEN.ROMANEIO
   SET XML_ENVIO_MONITORAMENTO = :XML_ENVIO, XML_RETORNO_MONITORAMENTO = :XML_RETORNO,
       STATUS_MONITORAMENTO = :STATUS_MONITORAMENTO, DATA_ENVIO_MONITORAMENTO = :DATA_ENVIO_MONITORAMENTO,
       USUARIO_ENVIO_MONITORAMENTO = :USUARIO_ENVIO_MONITORAMENTO, PROTOCOLO_ENVIO_MONI = :PROTOCOLO_ENVIO_MONI
 WHERE SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO)");
// The send's copies, date and protocol are left in place. The provider's answer to a cancellation
// is not stored; it goes back only in the result.
const QString kCancelamento = QStringLiteral(R"(UPDATE /*PRG#0263*/ TORVA_VEN.ROMANEIO
   SET STATUS_MONITORAMENTO = 'C', DATA_CANCELAMENTO_MONI = :DATA_CANCELAMENTO_MONI,
       USUARIO_CANCELAMENTO_MONI = :USUARIO_CANCELAMENTO_MONI
 WHERE SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO)");

// Starts out inactive, so settings that were never filled in cannot lead to a call.
struct Parametros {
    bool ativo = false;
    QString url, usuario, senha, codigoCancelamento;
};

Parametros lerParametros(qint64 codigoEmpresa)
{
    auto q = frame::openQuery(kParametros, {{"CODIGO_EMPRESA", codigoEmpresa}});
    Parametros p;
    // A company without a settings row counts as one that does not use the provider: no call and
    // no message.
    if (q->eof())
        return p;
    const auto texto = [&](const char* c) { return q->fieldByName(QLatin1String(c))->asString(); };
    // Both conditions must hold. A company with the flag set but a layout other than "R" is
    // treated as inactive, again without a message.
    p.ativo = q->fieldByName(QStringLiteral("UTILIZA_MONITORAMENTO_VIAGEM"))->asInteger() == 1
              && texto("LAYOUT_INTEGRACAO") == QLatin1String("R");
    p.url = texto("WEB_SERVICE_URL");
    p.usuario = texto("WEB_SERVICE_USUARIO");
    p.senha = texto("WEB_SERVICE_SENHA");
    p.codigoCancelamento = texto("CODIGO_CANCELAMENTO");
    return p;
}

// The first setting missing, as the message says it; empty when all are there.
QString faltaParametro(const Parametros& p)
{
    // The order of the checks decides which message the user sees, since only the first gap is
    // reported.
    if (p.url.isEmpty())
        return QStringLiteral("URL do webservice não está parametrizado!");
    if (p.usuario.isEmpty())
        return QStringLiteral("O Usuário do webservice não está parametrizado!");
    if (p.senha.isEmpty())
        return QStringLiteral("A Senha do webservice não está parametrizado!");
    return {};
}

QString falha(const std::exception& e)
{
    // what() is decoded as UTF-8, so messages thrown in this code must be in that encoding for
    // their accents to come through.
    return QStringLiteral("Falha no envio do XML. Erro: ") + QString::fromUtf8(e.what());
}

// Reads the company's settings; false, with the message in `r`, when the provider is not to be called.
bool prontoParaEnviar(qint64 codigoEmpresa, Parametros& p, manifests::ResultadoMonitoramento& r)
{
    try {
        p = lerParametros(codigoEmpresa);
    } catch (const std::exception& e) {
        r.mensagem = falha(e);
        return false;
    }
    if (!p.ativo)
        return false;
    // The message doubles as the verdict: an empty one means that nothing is missing and the call
    // may go ahead.
    r.mensagem = faltaParametro(p);
    return r.mensagem.isEmpty();
}

// Reads the settings and makes the call with the service; a call that fails leaves no return and no id,
// and its error is the message.
template <class Chamada>
manifests::ResultadoMonitoramento
chamaServico(qint64 codigoEmpresa, std::shared_ptr<platform::soap::SoapTransport> transport, Chamada&& chamada)
{
    manifests::ResultadoMonitoramento r;
    Parametros p;
    // Here r still has its defaults, apart from a possible message: no copies and Id -1.
    if (!prontoParaEnviar(codigoEmpresa, p, r))
        return r;
    try {
        auto servico = manifests::obterServicoMonitoramento(false, p.url, std::move(transport));
        // The client lives only as long as this block, so the lambda has to put whatever the
        // caller needs into r.
        chamada(*servico, p, r);
    } catch (const std::exception& e) {
        // The cancel lambda fills these before it records, so without the reset a failed database
        // write would return an answer next to an error. The request copy is kept on purpose of
        // diagnosis: after a failed send it still shows what was built.
        r.xmlRetorno.clear();
        r.id = -1;
        r.mensagem = falha(e);
    }
    return r;
}

} // namespace

namespace manifests {

ResultadoMonitoramento enviarViagemMonitoramento(qint64 codigoEmpresa, qint64 sequencialRomaneio, bool gravar,
                                                 std::shared_ptr<platform::soap::SoapTransport> transport)
{
    return chamaServico(codigoEmpresa, std::move(transport), [&](auto& servico, const Parametros& p, auto& r) {
        sivira::Viagem viagem;
        montarViagemMonitoramento(viagem, sequencialRomaneio);
        // Built before the call, so that the copy is already in r if the call throws. The user
        // name goes into it, but the password is not handed to the builder.
        r.xmlEnvio =
            gerarXMLEnvelopeMonitoramento(&viagem, p.usuario, QString(), TServico::ImportarViagem, false, p.url);
        const auto retorno = servico.ImportarViagem(p.usuario, p.senha, &viagem);
        // A missing answer is turned into an exception so that it takes the same way out as a
        // failed call, and the lines below can use the pointer freely.
        if (!retorno)
            throw std::runtime_error("O serviço de monitoramento não devolveu o resultado.");
        const QString xmlRetorno =
            gerarXMLEnvelopeMonitoramento(retorno.get(), p.usuario, QString(), TServico::ImportarViagem, true, p.url);
        // An answer with Id 57 and the text "OK" reads "57 - OK". Refusals are worded the same
        // way, so callers must look at the Id and not at whether a message is present.
        const QString mensagem = QString::number(retorno->Id()) + QStringLiteral(" - ") + retorno->Mensagem();
        if (gravar)
            gravarEnvioMonitoramento(r.xmlEnvio, xmlRetorno, retorno->Id(), sequencialRomaneio);
        r.xmlRetorno = xmlRetorno;
        r.id = retorno->Id();
        r.mensagem = mensagem;
    });
}

ResultadoMonitoramento cancelarViagemMonitoramento(int idViagem, const QString& identificador, const QString& cnpj,
                                                   qint64 codigoEmpresa, bool gravar,
                                                   std::shared_ptr<platform::soap::SoapTransport> transport)
{
    return chamaServico(codigoEmpresa, std::move(transport), [&](auto& servico, const Parametros& p, auto& r) {
        const auto retorno =
            servico.CancelarViagem(p.usuario, p.senha, idViagem, identificador, cnpj, p.codigoCancelamento);
        if (!retorno)
            throw std::runtime_error("O serviço de monitoramento não devolveu o resultado.");
        // No request copy is built for a cancellation, so xmlEnvio stays empty in the result.
        r.xmlRetorno =
            gerarXMLEnvelopeMonitoramento(retorno.get(), p.usuario, QString(), TServico::CancelarViagem, true, p.url);
        r.id = retorno->Id();
        r.mensagem = QString::number(retorno->Id()) + QStringLiteral(" - ") + retorno->Mensagem();
        // The manifest is found again from the identifier, so this has to be the number that
        // montarViagemMonitoramento put into the trip, as plain digits.
        if (gravar)
            gravarCancelamentoMonitoramento(retorno->Id(), identificador.toLongLong());
    });
}

// Needs neither an active provider nor complete settings: the request is only built, never sent.
// The user and the address go in as they are found, even when empty.
QString exportarXMLViagemMonitoramento(qint64 codigoEmpresa, qint64 sequencialRomaneio, const QString& arquivo)
{
    const Parametros p = lerParametros(codigoEmpresa);
    sivira::Viagem viagem;
    montarViagemMonitoramento(viagem, sequencialRomaneio);
    return gerarXMLEnvelopeMonitoramento(&viagem, p.usuario, arquivo, TServico::ImportarViagem, false, p.url);
}

QString lerXMLMonitoramento(bool retorno, qint64 sequencialRomaneio)
{
    auto q = frame::openQuery(retorno ? kLerRetorno : kLerEnvio, {{"SEQUENCIAL_ROMANEIO", sequencialRomaneio}});
    return q->eof() ? QString() : q->fieldByName(QStringLiteral("XML"))->asString();
}

void gravarXMLMonitoramento(const QString& xml, bool retorno, qint64 sequencialRomaneio)
{
    frame::execQuery(retorno ? kGravarRetorno : kGravarEnvio,
                     {{"XML", xml}, {"SEQUENCIAL_ROMANEIO", sequencialRomaneio}});
}

void gravarEnvioMonitoramento(const QString& xmlEnvio, const QString& xmlRetorno, int id, qint64 sequencialRomaneio)
{
    // An Id above 0 is the sign of acceptance: 57 stores 'A' with date, user and protocol 57,
    // while 0 or -1 stores 'P'. In the second case QVariant() binds null, so a refused resend also
    // wipes the date, user and protocol of an earlier accepted one. The two copies are written
    // either way.
    const bool enviado = id > 0;
    frame::execQuery(kEnvio, {{"XML_ENVIO", xmlEnvio},
                              {"XML_RETORNO", xmlRetorno},
                              {"STATUS_MONITORAMENTO", enviado ? QStringLiteral("A") : QStringLiteral("P")},
                              {"DATA_ENVIO_MONITORAMENTO", enviado ? QVariant(DataHoraServidor()) : QVariant()},
                              {"USUARIO_ENVIO_MONITORAMENTO", enviado ? QVariant(UsuarioAtual()) : QVariant()},
                              {"PROTOCOLO_ENVIO_MONI", enviado ? QVariant(id) : QVariant()},
                              {"SEQUENCIAL_ROMANEIO", sequencialRomaneio}});
}

void gravarCancelamentoMonitoramento(int id, qint64 sequencialRomaneio)
{
    // A refused cancellation must not touch the row, or a trip that is still running at the
    // provider would show as cancelled.
    if (id <= 0)
        return;
    frame::execQuery(kCancelamento, {{"DATA_CANCELAMENTO_MONI", DataHoraServidor()},
                                     {"USUARIO_CANCELAMENTO_MONI", UsuarioAtual()},
                                     {"SEQUENCIAL_ROMANEIO", sequencialRomaneio}});
}

} // namespace manifests

// Hands out the very constants that are executed, so an entry cannot differ from its query. A new
// statement has to be added here by hand.
platform::data::StatementList manifests::catalogue::IntegracaoMonitoramento()
{
    return {{"U_IntegracaoMonitoramento (parâmetros)", kParametros}, {"lerXMLMonitoramento (envio)", kLerEnvio},
            {"lerXMLMonitoramento (retorno)", kLerRetorno},          {"gravarXMLMonitoramento (envio)", kGravarEnvio},
            {"gravarXMLMonitoramento (retorno)", kGravarRetorno},    {"gravarEnvioMonitoramento", kEnvio},
            {"gravarCancelamentoMonitoramento", kCancelamento}};
}
