// The mail library's call against the loopback SMTP sink.
#include "platform/net/Enviar.h"
#include "platform/net/SmtpMailer.h"
#include "support/SmtpSink.h"

#include <QByteArray>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace platform::net;
using testsupport::SmtpSink;

namespace {

// Builds a message for the sink on the given loopback port. Label, subject and body hold non-ASCII
// letters so that each header and body encoding is exercised, and the two recipients share one
// text parted by "; ". Tests without an attachment pass an empty path.
TEmail warehouseMail(int port, const QString& attachment)
{
    TEmail email;
    email.hostPop = QStringLiteral("pop.nao.usado");
    email.portPop = 110;
    email.hostSmtp = QStringLiteral("127.0.0.1");
    email.portSmtp = port;
    email.userSmtp = QStringLiteral("faturamento@empresa.example");
    email.passSmtp = QStringLiteral("s3nha");
    email.origem = QStringLiteral("faturamento@empresa.example");
    email.displayLabel = QStringLiteral("Expedição");
    email.destino = QStringLiteral("armazem@porto.example; copia@porto.example");
    email.subject = QStringLiteral("Referente ao Romaneio 15 – ação");
    email.corpo = QStringLiteral("Segue e-mail com o arquivo em anexo referente ao Romaneio 15 ação");
    email.anexo = attachment;
    email.autenticado = 1;
    return email;
}

std::string b64(const std::string& text) { return QByteArray::fromStdString(text).toBase64().toStdString(); }

} // namespace

TEST(Enviar, DeliversTheMessageWithItsAttachmentAfterAuth)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("ROMANEIO15.TXT"));
    const QByteArray content("PROD-1  00010  KG\r\n");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
    // Closing writes out the buffered bytes before Enviar opens the same path.
    file.close();

    // The second round offers LOGIN alone, so the sender has to work without PLAIN. Each round has
    // its own sink, which keeps the message count at one.
    for (const char* mechanisms : {"PLAIN LOGIN", "LOGIN"}) {
        SCOPED_TRACE(mechanisms);
        SmtpSink sink(mechanisms);
        Enviar(warehouseMail(sink.port(), path));

        const auto messages = sink.messages();
        ASSERT_EQ(messages.size(), 1u);
        const auto& m = messages[0];
        EXPECT_EQ(m.authUser, "faturamento@empresa.example");
        EXPECT_EQ(m.authPassword, "s3nha");
        EXPECT_EQ(m.from, "faturamento@empresa.example");
        EXPECT_EQ(m.recipients, (std::vector<std::string>{"armazem@porto.example", "copia@porto.example"}));
        // The subject is 35 bytes in UTF-8, hence 48 base64 characters and 60 with the 12 of the
        // wrapping. That is below the limit of 75, so a single encoded word is expected.
        EXPECT_NE(m.data.find("Subject: =?UTF-8?B?" + b64("Referente ao Romaneio 15 – ação") + "?="),
                  std::string::npos);
        EXPECT_NE(m.data.find("From: \"=?UTF-8?B?" + b64("Expedição") + "?=\" <faturamento@empresa.example>"),
                  std::string::npos);
        EXPECT_NE(m.data.find("Mime-Version: 1.0"), std::string::npos);
        EXPECT_NE(m.data.find("To: armazem@porto.example, copia@porto.example"), std::string::npos);
        // "ç" is C3 A7 and "ã" is C3 A3. Encoded, the body is 75 characters long, within the 76
        // allowed for a quoted-printable line; a longer body could have a soft line break inside
        // the searched text.
        EXPECT_NE(m.data.find("a=C3=A7=C3=A3o"), std::string::npos) << "body in quoted-printable UTF-8";
        EXPECT_NE(m.data.find("filename=\"ROMANEIO15.TXT\""), std::string::npos);
        // The 19 bytes of the file make 28 base64 characters, which fit on one line and can be
        // searched for whole.
        EXPECT_NE(m.data.find(content.toBase64().toStdString()), std::string::npos);
    }
}

TEST(Enviar, WithoutAuthSendsNoCredentialsAndKeepsLongTextsWhole)
{
    SmtpSink sink;
    TEmail email = warehouseMail(sink.port(), {});
    email.autenticado = 0;
    // 300 letters are 600 bytes and 800 base64 characters, far more than one encoded word can
    // hold.
    email.subject = QString(300, QChar(0x00E7)); // "ç": two bytes each in UTF-8
    // A recipient list longer than 255 characters reaches every recipient.
    QStringList destinos;
    std::vector<std::string> esperados;
    for (int i = 0; i < 12; ++i) {
        destinos << QStringLiteral("destinatario%1@armazem-porto.example").arg(i);
        esperados.push_back(destinos.last().toStdString());
    }
    email.destino = destinos.join(QStringLiteral("; "));
    // Ten addresses of 35 characters, two of 36 and eleven separators of 2 make 444. The check
    // keeps the test meaningful if the addresses are shortened.
    ASSERT_GT(email.destino.size(), 255);
    Enviar(email);

    const auto messages = sink.messages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(messages[0].authMechanism.empty());
    EXPECT_EQ(messages[0].recipients, esperados);

    // The subject comes as several RFC 2047 words of at most 75 characters that join to the 300 "ç".
    const std::string& data = messages[0].data;
    // The 9 skips "Subject: " itself. The value is read up to the first line end, so the words are
    // expected on one line, parted by single spaces; a folded header would be cut here and fail
    // the final comparison.
    const auto start = data.find("Subject: ") + 9;
    const std::string subject = data.substr(start, data.find("\r\n", start) - start);
    std::string decoded;
    std::size_t pos = 0;
    while (pos < subject.size()) {
        const auto end = subject.find(' ', pos) == std::string::npos ? subject.size() : subject.find(' ', pos);
        const std::string word = subject.substr(pos, end - pos);
        EXPECT_LE(word.size(), 75u);
        // Must stop the test, because the substr below throws on a word shorter than the
        // 10-character prefix.
        ASSERT_EQ(word.rfind("=?UTF-8?B?", 0), 0u) << word;
        // Drops the 10 characters of the prefix and the 2 of "?=". Each word is decoded by itself
        // since each carries its own base64 padding.
        decoded += QByteArray::fromBase64(QByteArray::fromStdString(word.substr(10, word.size() - 12))).toStdString();
        // Steps over the space; after the last word this is size + 1, which ends the loop.
        pos = end + 1;
    }
    EXPECT_EQ(QString::fromStdString(decoded), QString(300, QChar(0x00E7)));
}

TEST(Enviar, RaisesWithTheServersReply)
{
    SmtpSink sink;
    sink.rejectRecipients("550 5.1.1 Caixa postal inexistente");
    try {
        Enviar(warehouseMail(sink.port(), {}));
        FAIL() << "no error";
    } catch (const MailError& e) {
        // The error text is the server's reply unchanged, with its codes, so a caller can show it
        // as it is.
        EXPECT_EQ(std::string(e.what()), "550 5.1.1 Caixa postal inexistente");
    }
    EXPECT_TRUE(sink.messages().empty());

    TEmail missing = warehouseMail(sink.port(), QStringLiteral("/nao/existe/ROMANEIO1.TXT"));
    EXPECT_THROW(Enviar(missing), MailError);
}

TEST(SmtpMailer, StartTlsWithTheServerVerified)
{
    const auto certificate = testsupport::LoopbackCertificate::generate();
    SmtpSink sink("PLAIN LOGIN", certificate);
    SmtpSettings settings;
    settings.host = "127.0.0.1";
    settings.port = sink.port();
    settings.tls = true;
    settings.authenticate = true;
    settings.user = "u";
    settings.password = "p";
    MailMessage message;
    message.from = "a@b.example";
    message.to = {"c@d.example"};
    message.subject = "tls";
    message.body = "corpo";

    EXPECT_THROW(sendMail(settings, message), MailError) << "self-signed certificate not trusted";
    // The self-signed certificate becomes its own trust anchor. Nothing else changes between the
    // two calls, so trust alone decides; the single message counted below shows that the refused
    // attempt delivered nothing.
    settings.caPem = certificate.certificatePem;
    sendMail(settings, message);
    const auto messages = sink.messages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(messages[0].overTls);
    EXPECT_EQ(messages[0].authUser, "u");

    // This sink is given no certificate and so offers no STARTTLS; the mailer must raise an error
    // rather than go on in clear text.
    SmtpSink plainOnly;
    settings.port = plainOnly.port();
    EXPECT_THROW(sendMail(settings, message), MailError) << "TLS asked, server without STARTTLS";
}
