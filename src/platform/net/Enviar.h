#pragma once
// The mail library's call: one message described by a TEmail record, sent at once.
#include <QString>

namespace platform::net {

struct TEmail {
    // The POP fields are accepted and not used: sending needs SMTP only.
    QString hostPop;
    int portPop = 0;
    QString userPop;
    QString passPop;
    QString hostSmtp;
    int portSmtp = 0;
    QString userSmtp;
    QString passSmtp;
    QString origem;
    QString displayLabel;
    QString destino; // one address, or several separated by ";" or ","
    QString subject;
    QString anexo; // full path of the attachment; empty: none
    QString corpo;
    int autenticado = 0; // not 0: SMTP AUTH with userSmtp and passSmtp
    int possuiSSL = 0;   // not 0: TLS (port 465 from the start, any other port with STARTTLS)
    QString identidade;
};

// Sends the message; any failure raises platform::net::MailError with the server's reply when it gave one.
// Every text is used whole (no 255-character cut).
void Enviar(const TEmail& email);

} // namespace platform::net
