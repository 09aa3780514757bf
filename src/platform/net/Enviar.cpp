#include "platform/net/Enviar.h"

#include "platform/net/SmtpMailer.h"

namespace platform::net {

void Enviar(const TEmail& email)
{
    // Texts go whole: a cut address list, path or password would fail the send or drop recipients.
    SmtpSettings settings;
    settings.host = email.hostSmtp.toStdString();
    settings.port = email.portSmtp;
    settings.authenticate = email.autenticado != 0;
    settings.user = email.userSmtp.toStdString();
    settings.password = email.passSmtp.toStdString();
    settings.tls = email.possuiSSL != 0;

    MailMessage message;
    message.from = email.origem.toStdString();
    message.fromLabel = email.displayLabel.toStdString();
    message.to = splitAddresses(email.destino.toStdString());
    message.subject = email.subject.toStdString();
    message.body = email.corpo.toStdString();
    if (!email.anexo.isEmpty())
        message.attachments.push_back(email.anexo.toStdString());
    sendMail(settings, message);
}

} // namespace platform::net
