/*
 * Makes a self-signed certificate with its key through OpenSSL and hands both out as PEM text.
 * generate fills in the certificate, signs it and stores the two texts; encryptedKeyPem and pkcs12
 * parse those texts again and write them in another form. Unique pointers own the OpenSSL objects,
 * so they are released also when fail throws.
 */
#include "support/LoopbackCertificate.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/pkcs12.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <memory>
#include <random>
#include <stdexcept>

namespace testsupport {

namespace {

// The free function is a template argument, so the deleter holds no state and one template serves
// every OpenSSL type used here.
template <typename T, void (*Free)(T*)>
struct Deleter {
    void operator()(T* p) const { Free(p); }
};
using Key = std::unique_ptr<EVP_PKEY, Deleter<EVP_PKEY, EVP_PKEY_free>>;
using Cert = std::unique_ptr<X509, Deleter<X509, X509_free>>;
using Bio = std::unique_ptr<BIO, Deleter<BIO, BIO_free_all>>;

std::string bioText(BIO* bio)
{
    char* data = nullptr;
    const long size = BIO_get_mem_data(bio, &data);
    // BIO_get_mem_data only points into the BIO's own buffer, so the bytes are copied out. The
    // size is passed because DER output can contain zero bytes.
    return std::string(data, size_t(size));
}

void fail(const char* what) { throw std::runtime_error(std::string("test certificate: ") + what); }

void addExtension(X509* cert, int nid, const char* value)
{
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    // The certificate stands as both issuer and subject, since it signs itself.
    X509V3_set_ctx(&ctx, cert, cert, nullptr, nullptr, 0);
    X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
    if (!ext)
        fail("extension");
    X509_add_ext(cert, ext, -1);
    // X509_add_ext stored a copy, so this one is still ours to free.
    X509_EXTENSION_free(ext);
}

Key readKey(const std::string& pem)
{
    Bio bio(BIO_new_mem_buf(pem.data(), int(pem.size())));
    Key key(PEM_read_bio_PrivateKey(bio.get(), nullptr, nullptr, nullptr));
    if (!key)
        fail("key");
    return key;
}

Cert readCert(const std::string& pem)
{
    Bio bio(BIO_new_mem_buf(pem.data(), int(pem.size())));
    Cert cert(PEM_read_bio_X509(bio.get(), nullptr, nullptr, nullptr));
    if (!cert)
        fail("certificate");
    return cert;
}

} // namespace

LoopbackCertificate LoopbackCertificate::generate(const std::string& commonName)
{
    Key key(EVP_EC_gen("P-256"));
    if (!key)
        fail("key generation");
    Cert cert(X509_new());
    // The field counts from zero: 2 means X.509 v3, the version that allows extensions.
    X509_set_version(cert.get(), 2);
    // The mask keeps 31 bits, so the serial number is never negative.
    ASN1_INTEGER_set(X509_get_serialNumber(cert.get()), long(std::random_device{}() & 0x7fffffff));
    // Starting an hour in the past tolerates small clock differences; the certificate then ends 24
    // hours from now.
    X509_gmtime_adj(X509_getm_notBefore(cert.get()), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert.get()), 24 * 3600);
    X509_set_pubkey(cert.get(), key.get());
    X509_NAME* name = X509_get_subject_name(cert.get());
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(commonName.c_str()), -1,
                               -1, 0);
    // Issuer equal to subject is what makes it self-signed, so the name has to be complete before
    // it is copied.
    X509_set_issuer_name(cert.get(), name);
    // As a CA, the certificate can itself be given to a client or server as the trusted root.
    addExtension(cert.get(), NID_basic_constraints, "critical,CA:TRUE");
    addExtension(cert.get(), NID_subject_alt_name, "IP:127.0.0.1,DNS:localhost");
    // The identifier is a hash of the public key, so the key must have been set before.
    addExtension(cert.get(), NID_subject_key_identifier, "hash");
    // Signing comes last because the signature covers all the fields set above.
    if (!X509_sign(cert.get(), key.get(), EVP_sha256()))
        fail("signing");

    LoopbackCertificate out;
    Bio certBio(BIO_new(BIO_s_mem()));
    PEM_write_bio_X509(certBio.get(), cert.get());
    out.certificatePem = bioText(certBio.get());
    Bio keyBio(BIO_new(BIO_s_mem()));
    PEM_write_bio_PrivateKey(keyBio.get(), key.get(), nullptr, nullptr, 0, nullptr, nullptr);
    out.keyPem = bioText(keyBio.get());
    return out;
}

std::string LoopbackCertificate::encryptedKeyPem(const std::string& password) const
{
    Key key = readKey(keyPem);
    Bio bio(BIO_new(BIO_s_mem()));
    if (!PEM_write_bio_PrivateKey(bio.get(), key.get(), EVP_aes_256_cbc(),
                                  reinterpret_cast<const unsigned char*>(password.data()), int(password.size()),
                                  nullptr, nullptr))
        fail("key encryption");
    return bioText(bio.get());
}

std::string LoopbackCertificate::pkcs12(const std::string& password) const
{
    Key key = readKey(keyPem);
    Cert cert = readCert(certificatePem);
    // The password is passed as a C string, so it ends at its first zero byte; the zeros leave the
    // algorithms and iteration counts to OpenSSL's defaults.
    std::unique_ptr<PKCS12, Deleter<PKCS12, PKCS12_free>> p12(
        PKCS12_create(password.c_str(), "loopback", key.get(), cert.get(), nullptr, 0, 0, 0, 0, 0));
    if (!p12)
        fail("PKCS#12");
    Bio bio(BIO_new(BIO_s_mem()));
    i2d_PKCS12_bio(bio.get(), p12.get());
    return bioText(bio.get());
}

} // namespace testsupport
