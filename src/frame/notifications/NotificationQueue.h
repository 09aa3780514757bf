#pragma once
// The suite's e-mail queue: a message written here becomes a row of TORVA.NOTIFICACAO (TIPO 'E', ENVIADO 0)
// with its files in TORVA.NOTIFICACAO_ANEXO; the suite's dispatcher sends it later and marks it sent.
//
// Any subsystem that e-mails through the queue fills a QueuedEmail and calls queueEmail:
//
//     frame::notifications::QueuedEmail mail;
//     mail.processo = 7;
//     mail.remetente = sender;  mail.destinatario = address;
//     mail.assunto = fillPlaceholder(subject, "NUMERO_PEDIDO", number);
//     mail.mensagem = fillPlaceholder(body, "NUMERO_PEDIDO", number);
//     mail.tabela = "TORVA_VEN.PEDIDO";  mail.chave = QString::number(order);  mail.codigoEmpresa = company;
//     mail.anexos.push_back({fileName, bytes});
//     queueEmail(Data_Base(), mail);
//
// The message and its attachments are written in one transaction: when any insert fails nothing of the
// message stays, so the dispatcher never sends an e-mail without its files. Errors are raised.
#include <QByteArray>
#include <QString>

#include <vector>

namespace platform::data {
class Session;
}

namespace frame::notifications {

struct QueuedAttachment {
    QString nomeArquivo; // the file name the recipient sees, without folder
    QByteArray conteudo;
};

struct QueuedEmail {
    int processo = 0; // TORVA.PROCESSO_NOTIFICACAO
    QString remetente;
    QString destinatario;
    QString assunto;
    QString mensagem;
    QString tabela; // the table the message is about, and the key of its row
    QString chave;
    double codigoEmpresa = 0;
    bool somenteData = false; // DATA_CRIACAO without the time of day
    std::vector<QueuedAttachment> anexos;
};

// Queues the message on the session; answers its ID_NOTIFICACAO.
double queueEmail(platform::data::Session& session, const QueuedEmail& email);

// The text with every "<COLUMN>" placeholder of that column (in any case) replaced by the value.
QString fillPlaceholder(const QString& text, const QString& column, const QString& value);

} // namespace frame::notifications
