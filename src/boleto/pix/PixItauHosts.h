#pragma once
// Where the bank's PIX API lives. The paths are the bank's and fixed; the hosts (scheme and host, no
// path) and the CA bundle that verifies them are settings: the application settings (group "PixItau")
// or setPixItauHosts() replace the published defaults.
#include <QString>

namespace boleto {

struct PixItauHosts {
    QString api;         // production PIX API
    QString autorizacao; // authorization server: token and certificates in production
    QString portal;      // developer portal: everything outside production
    QString arquivoCA;   // CA bundle (PEM) for the bank's server certificates; empty: the system's
};

PixItauHosts defaultPixItauHosts();
PixItauHosts pixItauHosts();
void setPixItauHosts(const PixItauHosts& hosts);
void resetPixItauHosts();

} // namespace boleto
