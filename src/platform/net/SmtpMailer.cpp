/*
 * Sends a message as one blocking libcurl SMTP transfer and throws MailError on failure. sendMail
 * checks its input first, then sets up an easy handle with the recipients, headers and MIME parts,
 * and performs the transfer. While that runs, libcurl passes the server's reply lines to onDebug,
 * which keeps the latest 4xx or 5xx reply in a Conversation for the exception text. The handle
 * only borrows the lists and the MIME tree, so sendMail must keep them alive until the transfer is
 * over.
 */
#include "platform/net/SmtpMailer.h"

#include "platform/net/CurlGlobal.h"

#include <QByteArray>
#include <QDateTime>
#include <QFileInfo>
#include <QString>
#include <QUuid>

#include <curl/curl.h>

#include <algorithm>
#include <memory>

namespace platform::net {

namespace {

struct EasyDeleter {
    void operator()(CURL* c) const { curl_easy_cleanup(c); }
};
struct ListDeleter {
    void operator()(curl_slist* l) const { curl_slist_free_all(l); }
};
struct MimeDeleter {
    void operator()(curl_mime* m) const { curl_mime_free(m); }
};

std::string trim(const std::string& text)
{
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos)
        return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

// Control characters count as not plain too, so a text with a tab is encoded by headerText.
bool isPlainAscii(const std::string& text)
{
    for (const unsigned char c : text)
        if (c < 0x20 || c > 0x7e)
            return false;
    return true;
}

// RFC 2047 encoded words for header texts that are not plain ASCII; a word holds at most 75 characters,
// so a long text becomes several, cut between whole UTF-8 characters.
std::string headerText(const std::string& text)
{
    if (isPlainAscii(text))
        return text;
    std::string out;
    std::size_t start = 0;
    while (start < text.size()) {
        // 45 bytes become 60 base64 characters, and with the 12 of "=?UTF-8?B?" and "?=" the word
        // has 72, within the limit of 75.
        std::size_t end = std::min(text.size(), start + 45);
        // Bytes of the form 10xxxxxx continue a UTF-8 character. If the cut would fall before one,
        // it moves back to that character's first byte, which then opens the next word.
        while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
            --end;
        // Decoders drop the space between two adjacent encoded words, so the pieces join again
        // without a gap.
        if (!out.empty())
            out += ' ';
        out += "=?UTF-8?B?" + QByteArray(text.data() + start, qsizetype(end - start)).toBase64().toStdString() + "?=";
        start = end;
    }
    return out;
}

void appendLine(std::unique_ptr<curl_slist, ListDeleter>& list, const std::string& line)
{
    if (curl_slist* grown = curl_slist_append(list.get(), line.c_str())) {
        // The grown list normally keeps the same head node, so ownership is released first; a
        // plain reset would free the nodes just extended. When the append returns null, the old
        // list stays owned as it was.
        list.release();
        list.reset(grown);
    }
}

// Header injection guard: a value never starts a new header line.
std::string oneLine(const std::string& text)
{
    std::string out;
    for (const char c : text)
        out += (c == '\r' || c == '\n') ? ' ' : c;
    return out;
}

// Server replies as libcurl sees them; the last error reply is the message of a failure.
struct Conversation {
    std::string pending; // the first lines of a multi-line reply ("550-...")
    std::string lastErrorReply;
};

// libcurl's debug callback, called with one reply line at a time as CURLINFO_HEADER_IN; other
// traffic is ignored. "550-No such" followed by "550 user" is stored as "550 No such user".
// Returning 0 is what libcurl requires.
int onDebug(CURL*, curl_infotype type, char* data, size_t size, void* user)
{
    if (type != CURLINFO_HEADER_IN)
        return 0;
    auto* conversation = static_cast<Conversation*>(user);
    const std::string line = trim(std::string(data, size));
    // A reply that is not 4xx or 5xx drops a half-collected error but leaves lastErrorReply as it
    // is.
    if (line.size() < 3 || (line[0] != '4' && line[0] != '5')) {
        conversation->pending.clear();
        return 0;
    }
    const std::string rest = line.size() > 4 ? line.substr(4) : std::string();
    // A hyphen after the code means that more lines follow; a space or nothing marks the last one.
    if (line.size() > 3 && line[3] == '-') {
        conversation->pending += rest + " ";
    } else {
        conversation->lastErrorReply = line.substr(0, 3) + " " + conversation->pending + rest;
        conversation->pending.clear();
    }
    return 0;
}

} // namespace

std::vector<std::string> splitAddresses(const std::string& list)
{
    std::vector<std::string> out;
    std::string current;
    // The added ";" makes the loop store the last address too, without a separate step after it.
    for (const char c : list + ";") {
        if (c == ';' || c == ',') {
            if (const std::string address = trim(current); !address.empty())
                out.push_back(address);
            current.clear();
        } else {
            current += c;
        }
    }
    return out;
}

void sendMail(const SmtpSettings& settings, const MailMessage& message)
{
    if (trim(settings.host).empty())
        throw MailError("Servidor SMTP não informado.");
    if (trim(message.from).empty())
        throw MailError("Remetente do e-mail não informado.");
    if (message.to.empty())
        throw MailError("Destinatário do e-mail não informado.");
    // Attachments are checked before any connection is made, so a missing file stops the mail
    // before the server hears of it.
    for (const auto& path : message.attachments)
        if (!QFileInfo(QString::fromStdString(path)).isFile())
            throw MailError("Anexo não encontrado: " + path);

    ensureCurlGlobalInit();
    std::unique_ptr<CURL, EasyDeleter> handle(curl_easy_init());
    if (!handle)
        throw MailError("libcurl não iniciou.");
    CURL* c = handle.get();
    char errorText[CURL_ERROR_SIZE] = {};
    Conversation conversation;

    // With TLS on port 465 the scheme is smtps; with TLS on another port, such as 587, the
    // connection starts as plain smtp and is upgraded.
    const bool implicitTls = settings.tls && settings.port == 465;
    const std::string url =
        std::string(implicitTls ? "smtps://" : "smtp://") + trim(settings.host) + ":" + std::to_string(settings.port);
    curl_easy_setopt(c, CURLOPT_URL, url.c_str());
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, errorText);
    // Keeps libcurl from using signals for its timeouts, which would disturb a program with
    // several threads.
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_PROXY, "");
    // The limit covers the whole transfer, attachments included, not just the connection.
    curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, long(settings.timeoutMs));
    // CURLUSESSL_ALL makes the transfer fail when the server does not offer STARTTLS, instead of
    // going on unencrypted.
    curl_easy_setopt(c, CURLOPT_USE_SSL, long(settings.tls ? CURLUSESSL_ALL : CURLUSESSL_NONE));
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, settings.verifyServer ? 1L : 0L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, settings.verifyServer ? 2L : 0L);
    if (!settings.caFile.empty())
        curl_easy_setopt(c, CURLOPT_CAINFO, settings.caFile.c_str());
    if (!settings.caPem.empty()) {
        // CURL_BLOB_COPY has libcurl take its own copy, so the local blob may go out of scope; the
        // const_cast only satisfies the struct's non-const pointer.
        curl_blob blob{const_cast<char*>(settings.caPem.data()), settings.caPem.size(), CURL_BLOB_COPY};
        curl_easy_setopt(c, CURLOPT_CAINFO_BLOB, &blob);
    }
    if (settings.authenticate) {
        curl_easy_setopt(c, CURLOPT_USERNAME, settings.user.c_str());
        curl_easy_setopt(c, CURLOPT_PASSWORD, settings.password.c_str());
    }
    curl_easy_setopt(c, CURLOPT_DEBUGFUNCTION, onDebug);
    curl_easy_setopt(c, CURLOPT_DEBUGDATA, &conversation);
    curl_easy_setopt(c, CURLOPT_VERBOSE, 1L); // feeds onDebug only; nothing is printed

    const std::string from = "<" + trim(message.from) + ">";
    curl_easy_setopt(c, CURLOPT_MAIL_FROM, from.c_str());
    // libcurl does not copy this list, so it must outlive curl_easy_perform; the same holds for
    // the headers below.
    std::unique_ptr<curl_slist, ListDeleter> recipients;
    std::string toHeader;
    for (const auto& address : message.to) {
        appendLine(recipients, "<" + trim(address) + ">");
        toHeader += (toHeader.empty() ? "" : ", ") + oneLine(trim(address));
    }
    curl_easy_setopt(c, CURLOPT_MAIL_RCPT, recipients.get());

    // The bare address is used when there is no label or the label merely repeats it.
    const std::string fromHeader =
        message.fromLabel.empty() || message.fromLabel == message.from
            ? oneLine(trim(message.from))
            : "\"" + headerText(oneLine(message.fromLabel)) + "\" <" + oneLine(trim(message.from)) + ">";
    const std::string date = QDateTime::currentDateTime().toString(Qt::RFC2822Date).toStdString();
    const std::string domain = trim(message.from).substr(trim(message.from).find('@') + 1);
    const std::string messageId =
        "<" + QUuid::createUuid().toString(QUuid::WithoutBraces).toStdString() + "@" + domain + ">";
    std::unique_ptr<curl_slist, ListDeleter> headers;
    for (const std::string& line : {"Date: " + date, "From: " + fromHeader, "To: " + toHeader,
                                    "Subject: " + headerText(oneLine(message.subject)), "Message-ID: " + messageId})
        appendLine(headers, line);
    curl_easy_setopt(c, CURLOPT_HTTPHEADER, headers.get());

    // Declared after the handle, so it is freed before the handle it was created for.
    std::unique_ptr<curl_mime, MimeDeleter> mime(curl_mime_init(c));
    curl_mimepart* text = curl_mime_addpart(mime.get());
    curl_mime_data(text, message.body.data(), message.body.size());
    curl_mime_type(text, "text/plain; charset=UTF-8");
    // Keeps the body transferable as short 7-bit lines whatever UTF-8 text it holds.
    curl_mime_encoder(text, "quoted-printable");
    for (const auto& path : message.attachments) {
        curl_mimepart* part = curl_mime_addpart(mime.get());
        // Only the path is given here; libcurl reads the file during the transfer and takes the
        // part's file name from the path.
        curl_mime_filedata(part, path.c_str());
        curl_mime_type(part, "application/octet-stream");
        curl_mime_encoder(part, "base64");
    }
    curl_easy_setopt(c, CURLOPT_MIMEPOST, mime.get());

    const CURLcode rc = curl_easy_perform(c);
    if (rc != CURLE_OK) {
        // The server's own words come first, then libcurl's detailed text, and the generic text
        // for the code when the buffer stayed empty.
        if (!conversation.lastErrorReply.empty())
            throw MailError(trim(conversation.lastErrorReply));
        throw MailError(errorText[0] ? std::string(errorText) : std::string(curl_easy_strerror(rc)));
    }
}

} // namespace platform::net
