#pragma once
// Sends one mail at once through an SMTP server, on libcurl. Texts are UTF-8.
#include <stdexcept>
#include <string>
#include <vector>

namespace platform::net {

struct SmtpSettings {
    std::string host;
    int port = 25;
    bool authenticate = false; // SMTP AUTH with user and password
    std::string user;
    std::string password;
    // TLS: port 465 speaks TLS from the start; any other port must accept STARTTLS.
    bool tls = false;
    bool verifyServer = true;
    std::string caFile; // trust these instead of the system's store
    std::string caPem;
    int timeoutMs = 60000;
};

struct MailMessage {
    std::string from;            // address
    std::string fromLabel;       // display name; empty: the address alone
    std::vector<std::string> to; // addresses
    std::string subject;
    std::string body;                     // plain text
    std::vector<std::string> attachments; // file paths
};

// Any failure; the text is the server's reply when it gave one, else the transport's.
class MailError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

void sendMail(const SmtpSettings& settings, const MailMessage& message);

// "a@x; b@y, c@z" -> the addresses, trimmed, empty ones dropped.
std::vector<std::string> splitAddresses(const std::string& list);

} // namespace platform::net
