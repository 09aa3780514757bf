#include "platform/net/Enviar.h"

#include "platform/net/SmtpMailer.h"

namespace platform::net {

namespace {
std::string shortText(const QString& text)
{
    return text.left(255).toStdString();
}
} // namespace

void Enviar(const TEmail& email)
{
    SmtpSettings settings;
    settings.host = shortText(email.hostSmtp);
    settings.port = email.portSmtp;
    settings.authenticate = email.autenticado != 0;
    settings.user = shortText(email.userSmtp);
    settings.password = shortText(email.passSmtp);
    settings.tls = email.possuiSSL != 0;

    MailMessage message;
    message.from = shortText(email.origem);
    message.fromLabel = shortText(email.displayLabel);
    message.to = splitAddresses(shortText(email.destino));
    message.subject = shortText(email.subject);
    message.body = email.corpo.toStdString();
    if (!email.anexo.isEmpty()) message.attachments.push_back(shortText(email.anexo));
    sendMail(settings, message);
}

} // namespace platform::net
