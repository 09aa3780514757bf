/*
 * Plays a mail server on the loopback address for tests: a client can log in, switch to TLS and
 * hand over mail, which is kept in memory instead of being delivered. The constructor opens the
 * port and starts a thread that serves one client at a time, turning command lines into replies
 * and filling one message as the session goes on. Each finished DATA adds a copy of that message
 * to a list that the test reads from its own thread. That list and the reply that refuses
 * recipients are shared between the threads under one mutex, while a stop flag ends the accept
 * loop.
 */
#include "support/SmtpSink.h"

#include <QByteArray>

#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <stdexcept>

namespace testsupport {

namespace {

std::string upper(std::string text)
{
    // The character goes through unsigned char because toupper is undefined for negative values,
    // which a plain char above 127 can be.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::toupper(c)); });
    return text;
}

std::string fromBase64(const std::string& text)
{
    return QByteArray::fromBase64(QByteArray::fromStdString(text)).toStdString();
}

// Takes what stands between the angle brackets: "FROM:<a@b> SIZE=10" has them at 5 and 9, so three
// characters from 6 give "a@b". The null sender "<>" gives an empty string, and an argument
// without a proper pair comes back whole.
std::string address(const std::string& argument)
{
    const auto open = argument.find('<');
    const auto close = argument.find('>');
    if (open == std::string::npos || close == std::string::npos || close < open)
        return argument;
    return argument.substr(open + 1, close - open - 1);
}

// Line reader over a socket, plain or, after STARTTLS, through TLS; lines come without their CR LF.
class Connection {
public:
    explicit Connection(int fd) : fd_(fd) {}
    // The descriptor is not closed here: run() closes it after serve() has returned, so the TLS
    // shutdown still has an open socket to write to.
    ~Connection()
    {
        if (ssl_) {
            SSL_shutdown(ssl_);
            SSL_free(ssl_);
        }
        if (ctx_)
            SSL_CTX_free(ctx_);
    }
    bool startTls(const LoopbackCertificate& certificate)
    {
        ctx_ = SSL_CTX_new(TLS_server_method());
        BIO* certBio = BIO_new_mem_buf(certificate.certificatePem.data(), int(certificate.certificatePem.size()));
        X509* cert = PEM_read_bio_X509(certBio, nullptr, nullptr, nullptr);
        BIO* keyBio = BIO_new_mem_buf(certificate.keyPem.data(), int(certificate.keyPem.size()));
        EVP_PKEY* key = PEM_read_bio_PrivateKey(keyBio, nullptr, nullptr, nullptr);
        const bool loaded =
            cert && key && SSL_CTX_use_certificate(ctx_, cert) == 1 && SSL_CTX_use_PrivateKey(ctx_, key) == 1;
        // The context holds its own references to the certificate and key by now, so these are
        // released on success and failure alike. The free functions accept null, which a failed
        // PEM read leaves.
        X509_free(cert);
        EVP_PKEY_free(key);
        BIO_free(certBio);
        BIO_free(keyBio);
        if (!loaded)
            return false;
        ssl_ = SSL_new(ctx_);
        SSL_set_fd(ssl_, fd_);
        // Plain bytes that arrived behind the STARTTLS line are dropped, or they would later be
        // read as commands sent under TLS.
        buffer_.clear();
        return SSL_accept(ssl_) == 1;
    }
    bool encrypted() const { return ssl_ != nullptr; }
    // Hands out one line per call and keeps the rest in the buffer, since one read may bring
    // several lines or only part of one. False means ten seconds without data, a closed connection
    // or an error.
    bool readLine(std::string& line)
    {
        while (true) {
            const auto end = buffer_.find("\r\n");
            if (end != std::string::npos) {
                line = buffer_.substr(0, end);
                buffer_.erase(0, end + 2);
                return true;
            }
            // Bytes that TLS has already decrypted are invisible to poll. After a 10000 byte
            // record, a 4096 byte read leaves 5904 pending, and polling then could wait in vain
            // for the socket.
            if (!(ssl_ && SSL_pending(ssl_) > 0)) {
                pollfd p{fd_, POLLIN, 0};
                if (poll(&p, 1, 10000) <= 0)
                    return false;
            }
            char chunk[4096];
            const long n = ssl_ ? SSL_read(ssl_, chunk, sizeof chunk) : long(recv(fd_, chunk, sizeof chunk, 0));
            if (n <= 0)
                return false;
            buffer_.append(chunk, size_t(n));
        }
    }
    void reply(const std::string& text)
    {
        // MSG_NOSIGNAL below makes a send to a client that has gone fail quietly, where SIGPIPE
        // would end the test process.
        const std::string line = text + "\r\n";
        if (ssl_)
            SSL_write(ssl_, line.data(), int(line.size()));
        else
            ::send(fd_, line.data(), line.size(), MSG_NOSIGNAL);
    }

private:
    int fd_;
    SSL_CTX* ctx_ = nullptr;
    SSL* ssl_ = nullptr;
    std::string buffer_;
};

} // namespace

SmtpSink::SmtpSink(std::string authMechanisms, std::optional<LoopbackCertificate> tlsCertificate)
    : authMechanisms_(std::move(authMechanisms)), tlsCertificate_(std::move(tlsCertificate))
{
    listener_ = socket(AF_INET, SOCK_STREAM, 0);
    if (listener_ < 0)
        throw std::runtime_error("smtp sink: socket");
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free one, which getsockname reads back below, so sinks running
    // side by side do not collide.
    addr.sin_port = 0;
    socklen_t len = sizeof addr;
    if (bind(listener_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || listen(listener_, 8) != 0
        || getsockname(listener_, reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
        close(listener_);
        throw std::runtime_error("smtp sink: cannot listen on 127.0.0.1");
    }
    port_ = ntohs(addr.sin_port);
    // Started last, because run() uses the listener at once.
    thread_ = std::thread([this] { run(); });
}

// An idle thread sees the flag within about 50 ms, but one serving a client finishes that session
// first. The listener is closed after the join because run() polls it until then.
SmtpSink::~SmtpSink()
{
    stopping_ = true;
    thread_.join();
    close(listener_);
}

// Takes a complete reply line, code included, and applies from the next RCPT on, even in a session
// under way. An empty string accepts recipients again.
void SmtpSink::rejectRecipients(std::string reply)
{
    std::lock_guard lock(mutex_);
    recipientReply_ = std::move(reply);
}

std::vector<SinkMessage> SmtpSink::messages() const
{
    std::lock_guard lock(mutex_);
    return messages_;
}

void SmtpSink::run()
{
    while (!stopping_) {
        pollfd p{listener_, POLLIN, 0};
        // The short timeout brings the loop back to the stop flag when no client comes.
        if (poll(&p, 1, 50) <= 0)
            continue;
        const int client = accept(listener_, nullptr, nullptr);
        if (client < 0)
            continue;
        serve(client);
        close(client);
    }
}

void SmtpSink::serve(int client)
{
    Connection c(client);
    SinkMessage message;
    std::string line;
    c.reply("220 127.0.0.1 sink ready");
    while (c.readLine(line)) {
        // Without a space, find gives npos and the whole line is the verb; "mail FROM:<a@b>" gives
        // "MAIL" and "FROM:<a@b>".
        const std::string verb = upper(line.substr(0, line.find(' ')));
        const std::string argument =
            line.find(' ') == std::string::npos ? std::string() : line.substr(line.find(' ') + 1);
        if (verb == "EHLO") {
            c.reply("250-127.0.0.1");
            c.reply("250-AUTH " + authMechanisms_);
            if (tlsCertificate_ && !c.encrypted())
                c.reply("250-STARTTLS");
            c.reply("250 8BITMIME");
        } else if (verb == "STARTTLS" && tlsCertificate_ && !c.encrypted()) {
            c.reply("220 2.0.0 Ready to start TLS");
            if (!c.startTls(*tlsCertificate_))
                return;
            message = SinkMessage{}; // the client starts over with EHLO
        } else if (verb == "HELO") {
            c.reply("250 127.0.0.1");
        } else if (verb == "AUTH") {
            const std::string mechanism = upper(argument.substr(0, argument.find(' ')));
            std::string initial =
                argument.find(' ') == std::string::npos ? std::string() : argument.substr(argument.find(' ') + 1);
            message.authMechanism = mechanism;
            if (mechanism == "PLAIN") {
                // The client may send its credentials on the AUTH line itself or wait for the
                // empty 334 challenge.
                if (initial.empty()) {
                    c.reply("334 ");
                    if (!c.readLine(initial))
                        return;
                }
                // authzid NUL authcid NUL password
                const std::string decoded = fromBase64(initial);
                // For NUL "user" NUL "pw" the separators are at 0 and 5, so the name is the four
                // characters from 1 and the password starts at 6.
                const auto first = decoded.find('\0');
                const auto second = decoded.find('\0', first + 1);
                message.authUser = decoded.substr(first + 1, second - first - 1);
                message.authPassword = decoded.substr(second + 1);
            } else if (mechanism == "LOGIN") {
                std::string user = initial;
                if (user.empty()) {
                    c.reply("334 VXNlcm5hbWU6");
                    if (!c.readLine(user))
                        return;
                }
                c.reply("334 UGFzc3dvcmQ6");
                std::string password;
                if (!c.readLine(password))
                    return;
                message.authUser = fromBase64(user);
                message.authPassword = fromBase64(password);
            } else {
                c.reply("504 5.5.4 Mecanismo nao suportado");
                // Skips the success reply below; the session goes on and the client may try
                // another mechanism.
                continue;
            }
            c.reply("235 2.7.0 Authentication successful");
        } else if (verb == "MAIL") {
            message.from = address(argument);
            // Only the envelope and text start afresh; the login fields stay, so a second mail in
            // the same session still carries them.
            message.recipients.clear();
            message.data.clear();
            c.reply("250 2.1.0 Ok");
        } else if (verb == "RCPT") {
            std::string reject;
            {
                // The reply is copied out so that the lock is not held during the network write.
                std::lock_guard lock(mutex_);
                reject = recipientReply_;
            }
            if (!reject.empty()) {
                c.reply(reject);
            } else {
                message.recipients.push_back(address(argument));
                c.reply("250 2.1.5 Ok");
            }
        } else if (verb == "DATA") {
            c.reply("354 End data with <CR><LF>.<CR><LF>");
            std::string data;
            // A lone dot ends the text, and a line starting with two dots loses one, undoing the
            // client's dot stuffing: "..x" is stored as ".x".
            while (c.readLine(line) && line != ".")
                data += (line.rfind("..", 0) == 0 ? line.substr(1) : line) + "\r\n";
            message.data = data;
            message.overTls = c.encrypted();
            {
                // Stored before the 250 goes out, so a test whose client has seen that reply finds
                // the message in messages().
                std::lock_guard lock(mutex_);
                messages_.push_back(message);
            }
            c.reply("250 2.0.0 Ok: queued");
        } else if (verb == "RSET") {
            message = SinkMessage{};
            c.reply("250 2.0.0 Ok");
        } else if (verb == "NOOP") {
            c.reply("250 2.0.0 Ok");
        } else if (verb == "QUIT") {
            c.reply("221 2.0.0 Bye");
            return;
        } else {
            c.reply("502 5.5.2 Command not recognized");
        }
    }
}

} // namespace testsupport
