#pragma once
// A minimal SMTP server on 127.0.0.1 with an ephemeral port, on a thread of its own. It takes mail from
// one client after the other, records each message and answers as told; AUTH PLAIN and LOGIN are accepted,
// and STARTTLS when it is given a certificate.
#include "support/LoopbackCertificate.h"

#include <atomic>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace testsupport {

struct SinkMessage {
    bool overTls = false;      // sent after STARTTLS
    std::string authMechanism; // empty without AUTH
    std::string authUser;
    std::string authPassword;
    std::string from; // MAIL FROM address, without the angle brackets
    std::vector<std::string> recipients;
    std::string data; // the message as sent after DATA, dot-unstuffed, CR LF line ends
};

class SmtpSink {
public:
    // authMechanisms: what EHLO offers, e.g. "PLAIN LOGIN" or "LOGIN".
    explicit SmtpSink(std::string authMechanisms = "PLAIN LOGIN",
                      std::optional<LoopbackCertificate> tlsCertificate = std::nullopt);
    ~SmtpSink();
    SmtpSink(const SmtpSink&) = delete;
    SmtpSink& operator=(const SmtpSink&) = delete;

    int port() const { return port_; }
    // Answers every RCPT TO with this reply (e.g. "550 5.1.1 Caixa postal inexistente") instead of 250.
    void rejectRecipients(std::string reply);

    std::vector<SinkMessage> messages() const;

private:
    void run();
    void serve(int client);

    std::string authMechanisms_;
    std::optional<LoopbackCertificate> tlsCertificate_;
    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    std::thread thread_;
    mutable std::mutex mutex_;
    std::string recipientReply_;
    std::vector<SinkMessage> messages_;
};

} // namespace testsupport
