/*
 * Stores an e-mail as a message row and one row for each attachment, tied together by an id drawn
 * from a sequence beforehand. queueEmail does this inside one transaction scope and returns the id
 * once the scope is committed. It writes subject and body as given, so a caller with placeholders
 * runs fillPlaceholder on them first, once for each column. The statements are constants shared by
 * the queueing code and the catalogue.
 */
#include "frame/notifications/NotificationQueue.h"

#include "frame/Statements.h"
#include "platform/data/Field.h"
#include "platform/data/Query.h"
#include "platform/data/TransactionScope.h"

namespace frame::notifications {

namespace {

// The id is fetched on its own, not inside the insert, because the attachment rows and the return
// value need it too.
const char* const kProximaNotificacao = R"(SELECT TORVA.SQ_NOTIFICACAO.NEXTVAL ID_NOTIFICACAO FROM DUAL)";

// DECODE picks the creation date by the flag: 1 gives today at midnight, any other value the
// current date and time. Both come from the database server's clock, and the creating user is the
// database user of the session.
const char* const kInsereNotificacao = R"(INSERT INTO TORVA.NOTIFICACAO
  (ID_NOTIFICACAO, ID_PROCESSO_NOTIFICACAO, DATA_CRIACAO, USUARIO_CRIACAO, TIPO, REMETENTE, DESTINATARIO,
   ASSUNTO, MENSAGEM, ENVIADO, TABELA, CHAVE, CODIGO_EMPRESA)
VALUES
  (:ID_NOTIFICACAO, :ID_PROCESSO_NOTIFICACAO, DECODE(:SOMENTE_DATA, 1, TRUNC(SYSDATE), SYSDATE), TRIM(USER), 'E',
   :REMETENTE, :DESTINATARIO, :ASSUNTO, :MENSAGEM, 0, :TABELA, :CHAVE, :CODIGO_EMPRESA))";

// An attachment's own id is drawn inside the insert, since nothing here needs it afterwards.
const char* const kInsereAnexo =
    R"(INSERT INTO TORVA.NOTIFICACAO_ANEXO (ID_NOTIFICACAO_ANEXO, ID_NOTIFICACAO, ANEXO, NOME_ARQUIVO)
VALUES (TORVA.SQ_NOTIFICACAO_ANEXO.NEXTVAL, :ID_NOTIFICACAO, :ANEXO, :NOME_ARQUIVO))";

} // namespace

double queueEmail(platform::data::Session& session, const QueuedEmail& email)
{
    using platform::data::Query;
    // The scope opens before the first statement and is committed after the last insert. When the
    // caller already has a transaction open, Savepoint mode confines this work to a savepoint
    // within it, so the outer transaction still decides whether the message lasts.
    platform::data::TransactionScope tx(session, platform::data::TransactionScope::Nested::Savepoint);

    Query proxima(&session);
    proxima.setSqlText(QString::fromUtf8(kProximaNotificacao));
    proxima.open();
    const double id = proxima.fieldByName(QStringLiteral("ID_NOTIFICACAO"))->asFloat();

    Query notificacao(&session);
    notificacao.setSqlText(QString::fromUtf8(kInsereNotificacao));
    notificacao.paramByName(QStringLiteral("ID_NOTIFICACAO")).setAsFloat(id);
    notificacao.paramByName(QStringLiteral("ID_PROCESSO_NOTIFICACAO")).setAsInteger(email.processo);
    notificacao.paramByName(QStringLiteral("SOMENTE_DATA")).setAsInteger(email.somenteData ? 1 : 0);
    notificacao.paramByName(QStringLiteral("REMETENTE")).setAsString(email.remetente);
    notificacao.paramByName(QStringLiteral("DESTINATARIO")).setAsString(email.destinatario);
    notificacao.paramByName(QStringLiteral("ASSUNTO")).setAsString(email.assunto);
    // The body is bound as a CLOB, so it is not held to the length limit of an ordinary string
    // parameter.
    notificacao.paramByName(QStringLiteral("MENSAGEM")).setAsClob(email.mensagem);
    notificacao.paramByName(QStringLiteral("TABELA")).setAsString(email.tabela);
    notificacao.paramByName(QStringLiteral("CHAVE")).setAsString(email.chave);
    notificacao.paramByName(QStringLiteral("CODIGO_EMPRESA")).setAsFloat(email.codigoEmpresa);
    notificacao.execSql();

    // A message without attachments skips the loop and leaves just its own row. The attachment
    // rows follow the message row because they refer to its id.
    for (const QueuedAttachment& anexo : email.anexos) {
        Query insere(&session);
        insere.setSqlText(QString::fromUtf8(kInsereAnexo));
        insere.paramByName(QStringLiteral("ID_NOTIFICACAO")).setAsFloat(id);
        insere.paramByName(QStringLiteral("ANEXO")).setAsBlob(anexo.conteudo);
        insere.paramByName(QStringLiteral("NOME_ARQUIVO")).setAsString(anexo.nomeArquivo);
        insere.execSql();
    }
    tx.commit();
    return id;
}

// The column is given without its angle brackets: NUMERO_PEDIDO with the value 12 turns "Pedido
// <numero_pedido>" into "Pedido 12". A placeholder without a match leaves the text unchanged. Text
// put in here is not searched again in this call, but a later call for another column does see it.
QString fillPlaceholder(const QString& text, const QString& column, const QString& value)
{
    QString out = text;
    return out.replace(u'<' + column + u'>', value, Qt::CaseInsensitive);
}

} // namespace frame::notifications

platform::data::StatementList frame::catalogue::NotificationQueue()
{
    using platform::data::Runs;
    return {
        {"NotificationQueue.kProximaNotificacao", frame::notifications::kProximaNotificacao, Runs::OnDemand},
        {"NotificationQueue.kInsereNotificacao", frame::notifications::kInsereNotificacao, Runs::OnDemand},
        {"NotificationQueue.kInsereAnexo", frame::notifications::kInsereAnexo, Runs::OnDemand},
    };
}
