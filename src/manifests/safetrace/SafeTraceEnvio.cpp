/*
 * Stores the traceability XML per manifest and per order, sends it order by order through a
 * library loaded at run time, and exports it to files. enviarSafeTrace drives the sending: it
 * checks the company's settings, builds and stores the XML of orders that need it, sends each
 * flagged customer's order and records the outcome on the manifest's row. Writes go through
 * Data_Base(), while the order texts are read back for sending and export through a second
 * session, so a text has to be stored before it can be sent. A failure ends the run.
 */
#include "manifests/safetrace/SafeTraceEnvio.h"

#include "frame/Globals.h"
#include "frame/TDataModule_Library.h"
#include "frame/TempQuery.h"
#include "frame/notifications/NotificationQueue.h"
#include "manifests/Statements.h"
#include "manifests/safetrace/SafeTraceMensagem.h"
#include "manifests/safetrace/SafeTraceSql.h"
#include "platform/data/Query.h"
#include "platform/data/Session.h"
#include "platform/net/CodePage.h"
#include "platform/net/RuntimeLibrary.h"
#include "platform/ui/Dialogs.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <stdexcept>

namespace manifests::safetrace {

namespace {

const char* const kParametros = R"(SELECT /*PRG#0263*/ P.INTEGRA_SAFE_TRACE, P.URL_SAFE_TRACE, P.HOST_SAFE_TRACE,
       P.USUARIO_SAFE_TRACE, P.SENHA_SAFE_TRACE, P.DESTINATARIO_SAFE_TRACE, P.ID_AUTO_TEXTO_SAFE_TRACE
  FROM TORVA_VEN.PARAMETROS P
 WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA)";

// ATIVO_SAFE_TRACE is returned rather than filtered on, so the sending loop skips unflagged
// customers itself. ARMAZENADO is 0 both for an order without a row and for a row whose XML is
// null, and either case makes the loop build the text first. The shared condition is spliced in by
// literal concatenation between the WHERE conditions and ORDER BY, so check it before renaming an
// alias here.
const char* const kPedidosEnvio =
    R"(SELECT /*PRG#0263*/ P.SEQUENCIAL_PEDIDO, NVL(CL.ATIVO_SAFE_TRACE, 0) ATIVO_SAFE_TRACE,
       (SELECT COUNT(1) FROM TORVA_VEN.SAFETRACE_PEDIDO SP
         WHERE SP.SEQUENCIAL_PEDIDO = TO_CHAR(P.SEQUENCIAL_PEDIDO) AND SP.XML_REMESSA IS NOT NULL) ARMAZENADO
  FROM TORVA_VEN.PEDIDO P
  JOIN TORVA_FIN.CLIENTE CL ON CL.CODIGO_CLIENTE = P.CODIGO_CLIENTE
  JOIN TORVA_VEN.PARAMETROS PA ON PA.CODIGO_EMPRESA = P.CODIGO_EMPRESA
 WHERE P.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO
   AND PA.INTEGRA_SAFE_TRACE = 1
)" SAFETRACE_GRUPO_PARTICIPA " ORDER BY P.SEQUENCIAL_PEDIDO";

// The row's own ID, not the manifest's number, becomes the key of the queued notification.
const char* const kIdSafeTrace = R"(SELECT /*PRG#0263*/ ID_SAFETRACE FROM TORVA_VEN.SAFETRACE
 WHERE SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO)";
// Generating again replaces the text and the generation stamp only; SITUACAO and the send columns
// keep their values. An affected-row count of 0 tells gravaTexto to insert instead.
const char* const kAtualizaSafeTrace = R"(UPDATE /*PRG#0263*/ TORVA_VEN.SAFETRACE
   SET XML_REMESSA = :XML_REMESSA, DATA_GERACAO = SYSDATE, USUARIO_GERACAO = USER
 WHERE SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO)";
// A manifest's row starts pending: nothing is sent yet.
const char* const kInsereSafeTrace = R"(INSERT /*PRG#0263*/ INTO TORVA_VEN.SAFETRACE
  (ID_SAFETRACE, SEQUENCIAL_ROMANEIO, XML_REMESSA, DATA_GERACAO, USUARIO_GERACAO, SITUACAO, ENVIADO_MANUAL)
VALUES (TORVA_VEN.SQ_SAFETRACE.NEXTVAL, :SEQUENCIAL_ROMANEIO, :XML_REMESSA, SYSDATE, USER, 'P', 0))";
// This table's SEQUENCIAL_PEDIDO is handled as text: the value bound here is the numeroPedido
// string, and the joins of the other statements compare it with TO_CHAR(P.SEQUENCIAL_PEDIDO).
const char* const kAtualizaPedido = R"(UPDATE /*PRG#0263*/ TORVA_VEN.SAFETRACE_PEDIDO
   SET XML_REMESSA = :XML_REMESSA, DATA_GERACAO = SYSDATE, USUARIO_GERACAO = USER
 WHERE SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO)";
// The parameter names have to match those of kAtualizaPedido, because gravaTexto binds both
// statements with the same code.
const char* const kInserePedido = R"(INSERT /*PRG#0263*/ INTO TORVA_VEN.SAFETRACE_PEDIDO
  (ID_SAFETRACE_PEDIDO, SEQUENCIAL_PEDIDO, XML_REMESSA, DATA_GERACAO, USUARIO_GERACAO, SITUACAO, ENVIADO_MANUAL)
VALUES (TORVA_VEN.SQ_SAFETRACE_PEDIDO.NEXTVAL, :SEQUENCIAL_PEDIDO, :XML_REMESSA, SYSDATE, USER, 'E', 0))";
const char* const kLeXML = R"(SELECT /*PRG#0263*/ XML_REMESSA FROM TORVA_VEN.SAFETRACE
 WHERE SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO)";
// Repeats the customer flag and the manifest number as conditions, so an order that has meanwhile
// moved to another manifest, or whose customer is no longer flagged, gives no row and nothing is
// sent for it.
const char* const kLeXMLPedido = R"(SELECT /*PRG#0263*/ SP.XML_REMESSA
  FROM TORVA_VEN.PEDIDO P
  JOIN TORVA_FIN.CLIENTE CL ON CL.CODIGO_CLIENTE = P.CODIGO_CLIENTE
  JOIN TORVA_VEN.SAFETRACE_PEDIDO SP ON SP.SEQUENCIAL_PEDIDO = TO_CHAR(P.SEQUENCIAL_PEDIDO)
 WHERE P.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO
   AND P.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO
   AND CL.ATIVO_SAFE_TRACE = 1
   AND SP.XML_REMESSA IS NOT NULL)";
const char* const kEnvio = R"(UPDATE /*PRG#0263*/ TORVA_VEN.SAFETRACE
   SET DATA_ENVIO = SYSDATE, USUARIO_ENVIO = USER, SITUACAO = :SITUACAO
 WHERE SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO)";
// Leaves DATA_ENVIO and USUARIO_ENVIO alone, so a manifest put back to 'P' still shows when and by
// whom it was last sent.
const char* const kSituacao = R"(UPDATE /*PRG#0263*/ TORVA_VEN.SAFETRACE
   SET SITUACAO = :SITUACAO
 WHERE SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO)";
const char* const kAutoTexto =
    R"(SELECT /*PRG#0263*/ PN.REMETENTE_DEFAULT, PN.ID_PROCESSO_NOTIFICACAO, AT.ASSUNTO, AT.MENSAGEM
  FROM TORVA.AUTO_TEXTO AT
  JOIN TORVA.PROCESSO_NOTIFICACAO PN ON PN.ID_PROCESSO_NOTIFICACAO = AT.ID_PROCESSO_NOTIFICACAO
 WHERE AT.ID_AUTO_TEXTO = :ID_AUTO_TEXTO)";
// Serves both the check for something to export and the export itself, so the two cannot disagree
// about which orders count.
const char* const kExportacao = R"(SELECT /*PRG#0263*/ P.SEQUENCIAL_PEDIDO, SP.XML_REMESSA
  FROM TORVA_VEN.PEDIDO P
  JOIN TORVA_FIN.CLIENTE CL ON CL.CODIGO_CLIENTE = P.CODIGO_CLIENTE
  JOIN TORVA_VEN.SAFETRACE_PEDIDO SP ON SP.SEQUENCIAL_PEDIDO = TO_CHAR(P.SEQUENCIAL_PEDIDO)
 WHERE P.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO
   AND CL.ATIVO_SAFE_TRACE = 1
   AND SP.XML_REMESSA IS NOT NULL
 ORDER BY P.SEQUENCIAL_PEDIDO)";

const char* const kSemBiblioteca = "DLLSafeTrace não localizada na raiz da aplicação! Por favor verifique.";

// A function-local static is created on first use and returned by reference, so
// definirPastaBibliotecaSafeTrace can assign to it. The setting holds for the whole process.
QString& pastaBiblioteca()
{
    static QString pasta;
    return pasta;
}

// toStdString gives UTF-8 and mensagem reads UTF-8 back, so accented messages survive being caught
// and wrapped again. Changing one side means changing the other.
std::runtime_error erro(const QString& texto) { return std::runtime_error(texto.toStdString()); }

QString mensagem(const std::exception& e) { return QString::fromUtf8(e.what()); }

// The defaults stand for a company without a settings row: integra stays false, and
// enviarSafeTrace then returns without sending or raising anything.
struct Configuracao {
    bool integra = false;
    QString url, usuario, senha, destinatario;
    qint64 autoTexto = 0;
};

Configuracao lerConfiguracao(qint64 empresa)
{
    Configuracao c;
    auto q = frame::openQuery(QString::fromUtf8(kParametros), {{"CODIGO_EMPRESA", empresa}});
    if (q->eof())
        return c;
    const auto texto = [&](const char* campo) { return q->fieldByName(QString::fromLatin1(campo))->asString(); };
    c.integra = q->fieldByName(QStringLiteral("INTEGRA_SAFE_TRACE"))->asInteger() == 1;
    c.url = texto("URL_SAFE_TRACE");
    // User and password are trimmed, so a value of blanks only counts as missing in
    // enviarSafeTrace's checks. The URL and the recipient are taken as stored.
    c.usuario = texto("USUARIO_SAFE_TRACE").trimmed();
    c.senha = texto("SENHA_SAFE_TRACE").trimmed();
    c.destinatario = texto("DESTINATARIO_SAFE_TRACE");
    c.autoTexto = q->fieldByName(QStringLiteral("ID_AUTO_TEXTO_SAFE_TRACE"))->asInteger();
    return c;
}

// Updates the row of the key, or inserts one.
void gravaTexto(const char* atualiza, const char* insere, const char* chave, const QVariant& valor, const QString& xml)
{
    // Each call makes its own query on the main connection and returns the number of rows
    // affected. The key's parameter name varies with the table, while XML_REMESSA is bound as a
    // CLOB in every statement passed here.
    const auto executa = [&](const char* sql) {
        platform::data::Query q(&Data_Base());
        q.setSqlText(QString::fromUtf8(sql));
        q.paramByName(QString::fromLatin1(chave)).setValue(valor);
        q.paramByName(QStringLiteral("XML_REMESSA")).setAsClob(xml);
        return q.execSql();
    };
    try {
        // The update goes first and its row count decides: 1 means the key already had a row, 0
        // means the insert has to create it. Inserting first would add a second row or fail for a
        // key already stored.
        if (executa(atualiza) == 0)
            executa(insere);
    } catch (const std::exception& e) {
        throw erro(QStringLiteral("Erro na gravação do XML de Integração Safe Trace ") + mensagem(e));
    }
}

// The password never leaves in a text of ours.
QString semSenha(QString texto, const QString& senha)
{
    // The check matters because QString::replace with an empty search text inserts the replacement
    // around every character: "ab" would become "****a****b****".
    if (!senha.isEmpty())
        texto.replace(senha, QStringLiteral("****"));
    return texto;
}

using EnvioXML = const char*(const char*, const char*, const char*, const char*);

} // namespace

QString arquivoBibliotecaSafeTrace() { return QStringLiteral("libDLLSafeTrace.so"); }

void definirPastaBibliotecaSafeTrace(const QString& pasta) { pastaBiblioteca() = pasta; }

std::unique_ptr<platform::data::Session> abrirSessaoSafeTrace()
{
    // The caller owns the session. The local parameter list is a copy, so the two BLOB entries
    // added to it do not reach the module's own connection.
    auto s = std::make_unique<platform::data::Session>(QStringLiteral("SafeTrace"));
    QStringList parametros = DataModule_Library->Database1.params();
    parametros << QStringLiteral("BLOB SIZE=32768") << QStringLiteral("BLOBS TO CACHE=32768");
    s->setDriverName(Data_Base().driverName());
    s->setParams(parametros);
    // Has to be attached before open(), otherwise the connection's set-up would not run for this
    // session.
    s->afterConnect.add([](platform::data::Session& sessao) { DataModule_Library->Database1AfterConnect(sessao); });
    s->open();
    return s;
}

void gravarXMLSafeTrace(const romaneio& r, qint64 sequencialRomaneio)
{
    QString xml;
    try {
        // Only the manifest's serialisation gets this longer prefix. It happens before the first
        // write, so a manifest that cannot be serialised leaves the tables as they were.
        xml = gerarXMLSafeTrace(r);
    } catch (const std::exception& e) {
        throw erro(QStringLiteral("Erro na gravação do XML de Integração Safe Trace - Serialização dos dados - ")
                   + mensagem(e));
    }
    gravaTexto(kAtualizaSafeTrace, kInsereSafeTrace, "SEQUENCIAL_ROMANEIO", sequencialRomaneio, xml);
    // Each order is serialised again on its own, because sending and export work with one text per
    // order and not with the manifest's text.
    for (std::size_t i = 0; i < r.pedidos().size(); ++i) {
        const pedido* p = r.pedidos()[i];
        const QString texto = gerarXMLSafeTrace(*p);
        gravaTexto(kAtualizaPedido, kInserePedido, "SEQUENCIAL_PEDIDO", p->numeroPedido(), texto);
    }
}

QString lerXMLSafeTrace(qint64 sequencialRomaneio)
{
    auto q = frame::openQuery(QString::fromUtf8(kLeXML), {{"SEQUENCIAL_ROMANEIO", sequencialRomaneio}});
    return q->eof() ? QString() : q->fieldByName(QStringLiteral("XML_REMESSA"))->asString();
}

QString enviarXMLSafeTraceDLL(const QString& url, const QString& xml, const QString& usuario, const QString& senha)
{
    // Looking for the file first gives the user a plain message about the missing library instead
    // of a loader error. An empty folder means the application's own folder.
    const QString pasta = pastaBiblioteca();
    if (!QFileInfo::exists(QDir(pasta.isEmpty() ? QCoreApplication::applicationDirPath() : pasta)
                               .filePath(arquivoBibliotecaSafeTrace())))
        throw erro(QString::fromUtf8(kSemBiblioteca));
    platform::net::RuntimeLibrary biblioteca(arquivoBibliotecaSafeTrace(), pasta); // unloaded when it goes
    try {
        auto* envioXML = biblioteca.function<EnvioXML>("envioXML");
        // The converted texts are kept in named variables because the library receives bare
        // pointers into them, which must stay valid until envioXML returns.
        const QByteArray a = platform::net::toWindows1252(url), b = platform::net::toWindows1252(xml),
                         c = platform::net::toWindows1252(usuario), d = platform::net::toWindows1252(senha);
        const char* resposta = envioXML(a.constData(), b.constData(), c.constData(), d.constData());
        // A null answer becomes an empty string. The return value is built before the local
        // library object is destroyed, so the answer is copied while the library is still loaded.
        return resposta ? platform::net::fromWindows1252(QByteArray(resposta)) : QString();
    } catch (const std::exception& e) {
        throw erro(QStringLiteral("Falha na comunicação com o WebService Safe Trace ") + mensagem(e));
    }
}

QString enviarXMLPedidoSafeTrace(const QString& url, const QString& usuario, const QString& senha,
                                 qint64 sequencialPedido, qint64 sequencialRomaneio)
{
    // The query is declared after the session and is therefore destroyed before it. As this is a
    // separate session, it sees a text written through Data_Base() only once that write is
    // committed.
    auto sessao = abrirSessaoSafeTrace(); // closed when it goes, whatever happens
    platform::data::Query q(sessao.get());
    q.setSqlText(QString::fromUtf8(kLeXMLPedido));
    q.paramByName(QStringLiteral("SEQUENCIAL_PEDIDO")).setAsInteger(sequencialPedido);
    q.paramByName(QStringLiteral("SEQUENCIAL_ROMANEIO")).setAsInteger(sequencialRomaneio);
    q.open();
    QStringList respostas;
    for (; !q.eof(); q.next()) {
        QString texto = q.fieldByName(QStringLiteral("XML_REMESSA"))->asString();
        // Line ends are brought to CR LF with exactly one at the end: "a\nb" and "a\r\nb\r\n" both
        // become "a\r\nb\r\n". The empty last piece left by a final line break is dropped,
        // otherwise the text would end in two.
        texto.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        QStringList linhas = texto.split(QLatin1Char('\n'));
        if (!linhas.isEmpty() && linhas.last().isEmpty())
            linhas.removeLast();
        respostas << enviarXMLSafeTraceDLL(url, linhas.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"), usuario,
                                           senha);
    }
    q.close();
    return respostas.join(QStringLiteral(", "));
}

void gravarEnvioSafeTrace(const QString& situacao, qint64 sequencialRomaneio)
{
    frame::execQuery(QString::fromUtf8(kEnvio), {{"SITUACAO", situacao}, {"SEQUENCIAL_ROMANEIO", sequencialRomaneio}});
}

void gravarSituacaoSafeTrace(const QString& situacao, qint64 sequencialRomaneio)
{
    // 'E' takes the statement that also stamps the send date and user; any other value changes the
    // situation alone.
    if (situacao == u"E")
        gravarEnvioSafeTrace(situacao, sequencialRomaneio);
    else
        frame::execQuery(QString::fromUtf8(kSituacao),
                         {{"SITUACAO", situacao}, {"SEQUENCIAL_ROMANEIO", sequencialRomaneio}});
}

void gerarNotificacaoFalhaSafeTrace(const QString& destinatario, const QString& resposta, qint64 codigoEmpresa,
                                    qint64 idAutoTexto, qint64 sequencialRomaneio)
{
    // Errors stop here in a message box. enviarSafeTrace calls this from its catch block and still
    // has to raise the send failure, which an exception from here would replace.
    try {
        frame::notifications::QueuedEmail mail;
        QString assunto, corpo;
        auto at = frame::openQuery(QString::fromUtf8(kAutoTexto), {{"ID_AUTO_TEXTO", idAutoTexto}});
        // Without a matching automatic text, process and sender keep the defaults of QueuedEmail,
        // and the fixed subject and body below are used.
        if (!at->eof()) {
            mail.processo = int(at->fieldByName(QStringLiteral("ID_PROCESSO_NOTIFICACAO"))->asInteger());
            mail.remetente = at->fieldByName(QStringLiteral("REMETENTE_DEFAULT"))->asString();
            assunto = at->fieldByName(QStringLiteral("ASSUNTO"))->asString();
            corpo = at->fieldByName(QStringLiteral("MENSAGEM"))->asString();
        }
        auto id = frame::openQuery(QString::fromUtf8(kIdSafeTrace), {{"SEQUENCIAL_ROMANEIO", sequencialRomaneio}});
        const qint64 idSafeTrace = id->eof() ? 0 : id->fieldByName(QStringLiteral("ID_SAFETRACE"))->asInteger();
        if (corpo.isEmpty())
            corpo = QStringLiteral(
                "Falha ao enviar o XML de Integração Safe Trace para o romanenio <SEQUENCIAL_ROMANEIO>.");
        // The library's answer is joined to the body before the placeholder is filled, so both
        // parts pass through the replacement.
        mail.mensagem = frame::notifications::fillPlaceholder(corpo + resposta, QStringLiteral("SEQUENCIAL_ROMANEIO"),
                                                              QString::number(sequencialRomaneio));
        mail.assunto = assunto.isEmpty() ? QStringLiteral("Falha envio/estrutura Integração Safe Trace") : assunto;
        mail.destinatario = destinatario;
        mail.tabela = QStringLiteral("TORVA_VEN.SAFETRACE");
        mail.chave = QString::number(idSafeTrace);
        mail.codigoEmpresa = double(codigoEmpresa);
        mail.somenteData = true;
        frame::notifications::queueEmail(Data_Base(), mail);
    } catch (const std::exception& e) {
        platform::ui::messageBox(QStringLiteral("Erro ao gerar Notificação. Erro: ") + mensagem(e),
                                 platform::ui::MsgKind::Error, platform::ui::MsgButtons::Ok);
    }
}

void enviarSafeTrace(QString& xml, bool regerar, qint64 sequencialRomaneio, qint64 codigoEmpresa)
{
    // The settings are checked outside the try block, so a missing one reaches the caller with its
    // own message and without the failure handling below.
    const Configuracao c = lerConfiguracao(codigoEmpresa);
    if (!c.integra)
        return;
    if (c.url.isEmpty())
        throw erro(QStringLiteral("URL do webservice não está parametrizado!"));
    if (c.usuario.isEmpty())
        throw erro(QStringLiteral("O Usuário do webservice não está parametrizado!"));
    if (c.senha.isEmpty())
        throw erro(QStringLiteral("A Senha do webservice não está parametrizado!"));
    if (c.destinatario.isEmpty())
        throw erro(QStringLiteral(
            "O email do destinatário de Notificação em caso de falha de envio/estrutura não está parametrizado!"));
    // Declared outside the try block so that the catch block can still pass the library's answer
    // to the notification.
    QString resposta;
    try {
        auto q = frame::openQuery(QString::fromUtf8(kPedidosEnvio), {{"SEQUENCIAL_ROMANEIO", sequencialRomaneio}});
        for (; !q->eof(); q->next()) {
            // Only customers flagged themselves receive messages (as the export also selects them).
            if (q->fieldByName(QStringLiteral("ATIVO_SAFE_TRACE"))->asInteger() != 1)
                continue;
            const qint64 pedido = q->fieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->asInteger();
            // An order without a stored text is built and stored first, so that it is really sent.
            if (regerar || q->fieldByName(QStringLiteral("ARMAZENADO"))->asInteger() == 0) {
                const auto r = criarRomaneioSafeTrace(pedido, sequencialRomaneio);
                gravarXMLSafeTrace(*r, sequencialRomaneio);
                // The caller's copy no longer matches what has just been stored, so it is emptied.
                xml.clear();
            }
            resposta = enviarXMLPedidoSafeTrace(c.url, c.usuario, c.senha, pedido, sequencialRomaneio);
            // The library reports a refusal in its answer text, and upper-casing finds "Falha" as
            // well as "FALHA". Throwing ends the loop: with orders 101, 102 and 103 and a refusal
            // of 102, 101 stays sent, 103 is not tried and the manifest ends as 'P'.
            if (resposta.toUpper().contains(QStringLiteral("FALHA")))
                throw erro(resposta + QStringLiteral(" Pedido: ") + QString::number(pedido));
            gravarEnvioSafeTrace(QStringLiteral("E"), sequencialRomaneio);
        }
    } catch (const std::exception& e) {
        // The password is masked in the error and in the answer before either goes into an
        // exception or an e-mail.
        const QString falha = semSenha(mensagem(e), c.senha);
        gravarSituacaoSafeTrace(QStringLiteral("P"), sequencialRomaneio);
        gerarNotificacaoFalhaSafeTrace(c.destinatario, semSenha(resposta, c.senha), codigoEmpresa, c.autoTexto,
                                       sequencialRomaneio);
        throw erro(QStringLiteral("Falha no envio do XML. Erro: ") + falha);
    }
}

bool possuiXMLPedidoSafeTrace(qint64 sequencialRomaneio)
{
    return frame::hasRows(QString::fromUtf8(kExportacao), {{"SEQUENCIAL_ROMANEIO", sequencialRomaneio}});
}

QString exportarXMLSafeTrace(const QString& arquivo, qint64 sequencialRomaneio)
{
    auto sessao = abrirSessaoSafeTrace();
    const QFileInfo info(arquivo);
    // For "/tmp/rom.v2.xml" the extension is ".xml" and the base "/tmp/rom.v2", so order 123 goes
    // to "/tmp/rom.v2_PED123.xml". A name without an extension gets no dot: "/tmp/rom_PED123".
    const QString extensao = info.suffix().isEmpty() ? QString() : QLatin1Char('.') + info.suffix();
    const QString base = info.dir().filePath(info.completeBaseName());
    platform::data::Query q(sessao.get());
    q.setSqlText(QString::fromUtf8(kExportacao));
    q.paramByName(QStringLiteral("SEQUENCIAL_ROMANEIO")).setAsInteger(sequencialRomaneio);
    q.open();
    QString arquivos;
    for (; !q.eof(); q.next()) {
        const QString caminho =
            base + QStringLiteral("_PED") + q.fieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->asString() + extensao;
        platform::net::writeAnsiFile(caminho,
                                     q.fieldByName(QStringLiteral("XML_REMESSA"))->asString() + QStringLiteral("\r\n"));
        arquivos += caminho + QStringLiteral("\r\n");
    }
    q.close();
    return arquivos;
}

} // namespace manifests::safetrace

// Pairs each statement above with the name of the operation that runs it. A statement added to the
// constants has to be entered here as well to appear in the catalogue.
platform::data::StatementList manifests::catalogue::SafeTraceEnvio()
{
    using namespace manifests::safetrace;
    return {{"SafeTrace.enviarSafeTrace (parâmetros)", kParametros},
            {"SafeTrace.enviarSafeTrace (pedidos)", kPedidosEnvio},
            {"SafeTrace.gerarNotificacaoFalhaSafeTrace (id)", kIdSafeTrace},
            {"SafeTrace.gravarXMLSafeTrace (atualiza romaneio)", kAtualizaSafeTrace},
            {"SafeTrace.gravarXMLSafeTrace (insere romaneio)", kInsereSafeTrace},
            {"SafeTrace.gravarXMLSafeTrace (atualiza pedido)", kAtualizaPedido},
            {"SafeTrace.gravarXMLSafeTrace (insere pedido)", kInserePedido},
            {"SafeTrace.lerXMLSafeTrace", kLeXML},
            {"SafeTrace.enviarXMLPedidoSafeTrace", kLeXMLPedido},
            {"SafeTrace.gravarEnvioSafeTrace", kEnvio},
            {"SafeTrace.gravarSituacaoSafeTrace", kSituacao},
            {"SafeTrace.gerarNotificacaoFalhaSafeTrace (auto-texto)", kAutoTexto},
            {"SafeTrace.exportarXMLSafeTrace", kExportacao}};
}
