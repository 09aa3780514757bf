/*
 * Carries one operation call through from its declaration to the decoded answer: resolve interface
 * and operation, write the envelope, post it, then read the reply into the caller's storage. The
 * checks on registration, operation and address come before the post, so a call refused there has
 * sent nothing. After the post, the status decides between an error and the response reader.
 * requireHttps stands apart: invoke does not run it, so a caller that needs it must do so first.
 */
#include "platform/soap/Invoke.h"
#include "platform/soap/EnvelopeReader.h"
#include "platform/soap/EnvelopeWriter.h"
#include "platform/soap/SoapError.h"

#include <QRegularExpression>
#include <QUrl>

#include <algorithm>

namespace platform::soap {

namespace {

// The start of what the peer wrote, for the message: markup and control characters out, blanks folded.
QString peerWords(const QByteArray& body)
{
    constexpr qsizetype kShown = 300;
    // The closing bracket is optional so that a tag cut off at the 64 KB limit goes too: "<p>Not
    // found</p><di" leaves "Not found".
    static const QRegularExpression markup(QStringLiteral("<[^>]*>?"));
    QString text = QString::fromUtf8(body.left(64 * 1024)).remove(markup);
    for (QChar& c : text)
        if (c.category() == QChar::Other_Control || c.category() == QChar::Other_Format)
            c = QLatin1Char(' ');
    // Folding comes after the replacement above, so that the blanks put in for control characters
    // collapse as well.
    text = text.simplified();
    if (text.size() > kShown)
        text = text.left(kShown) + QStringLiteral("...");
    return text;
}

} // namespace

void requireHttps(const CallSettings& settings, const char* interfaceName)
{
    const QUrl url(settings.endpoint);
    if (url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) != 0 || url.host().isEmpty())
        throw SoapError(QStringLiteral("%1 sends a password: its endpoint must be an https address, not \"%2\"")
                            .arg(QString::fromUtf8(interfaceName), settings.endpoint));
}

void invoke(const InterfaceDecl& decl, const char* operation, const CallSettings& settings, const void* const* args,
            void* const* outArgs, void* result)
{
    const TInvokableClassRegistry& interfaces = settings.interfaces ? *settings.interfaces : InvRegistry();
    const TRemotableTypeRegistry& types = settings.types ? *settings.types : RemClassRegistry();
    const auto* iface = interfaces.find(decl);
    if (!iface)
        throw SoapError(QStringLiteral("The interface %1 is not registered").arg(QLatin1String(decl.name)));
    const OperationDecl* op = decl.operation(QString::fromUtf8(operation));
    if (!op)
        throw SoapError(
            QStringLiteral("%1 has no operation %2").arg(QLatin1String(decl.name), QLatin1String(operation)));
    if (settings.endpoint.isEmpty())
        throw SoapError(QStringLiteral("No address is set for %1").arg(QLatin1String(decl.name)));

    const QByteArray envelope = EnvelopeWriter(types).request(*iface, *op, args);
    // The optional is tested, not its text, so an action set to an empty string still replaces the
    // registered one.
    const QString action =
        settings.soapAction ? *settings.soapAction : iface->soapActionFor(QString::fromUtf8(operation));
    const QByteArray contentType = "text/xml; charset=" + envelopeCharset(*iface);
    // A transport given by the caller is used as it is; maxBytes goes only to the one made here.
    const auto transport = settings.transport ? settings.transport : httpTransport(settings.limits.maxBytes);
    const TransportAnswer answer =
        transport->post(settings.endpoint, action, contentType, envelope, settings.timeoutMs);

    // This branch has no normal way out: without a Fault it ends in SoapHttpError, for a 302 as
    // for a 404.
    if (answer.status < 200 || answer.status > 299) {
        // A Fault travels with status 500; any other error status is an error of its own.
        EnvelopeReader::throwIfFault(answer.body, settings.limits);
        QString message = QStringLiteral("The service answered with HTTP status %1").arg(answer.status);
        if (const QString words = peerWords(answer.body); !words.isEmpty())
            message += QStringLiteral(": ") + words;
        throw SoapHttpError(answer.status, message);
    }
    // Only an operation with neither a result nor out or in-out parameters may be answered with
    // nothing. Otherwise a blank body still goes to the reader, and a body with content is read
    // even when no value is expected.
    const bool expectsNothing = !op->hasResult
                                && std::none_of(op->params.begin(), op->params.end(),
                                                [](const ParamDecl& p) { return p.direction != ParamDirection::In; });
    if (expectsNothing && answer.body.trimmed().isEmpty())
        return; // a one-way answer (202 without a body)
    EnvelopeReader(types, settings.limits).response(answer.body, *iface, *op, outArgs, result);
}

} // namespace platform::soap
