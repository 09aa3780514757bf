#pragma once
// A self-signed certificate made at test time (EC P-256), valid for 127.0.0.1 and localhost, so TLS tests
// need no files from anywhere.
#include <string>

namespace testsupport {

struct LoopbackCertificate {
    std::string certificatePem;
    std::string keyPem; // unencrypted

    static LoopbackCertificate generate(const std::string& commonName = "127.0.0.1");

    // The key in PEM encrypted with the password (AES-256-CBC).
    std::string encryptedKeyPem(const std::string& password) const;
    // Certificate and key as a PKCS#12 bundle (DER bytes) protected by the password.
    std::string pkcs12(const std::string& password) const;
};

} // namespace testsupport
