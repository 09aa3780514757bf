/*
 * Turns keys and certificates given in several encodings into OpenSSL objects or PEM text, and
 * signs certificate requests with the loaded key. Content first passes through lerConteudo, which
 * tells PEM from decoded base64; lerChave then tries the key formats in turn. The class needs a
 * successful load before it can sign, while the two free functions keep no state. All of it shares
 * OpenSSL's per-thread error queue, so a failure that is tolerated clears the queue and one that
 * is reported takes its text from there.
 */
#include "boleto/pix/OpenSSLUtils.h"

#include "boleto/pix/PixExcecoes.h"

#include <QFile>

#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>

#include <algorithm>

namespace boleto {

namespace {

// These deleters let unique_ptr release each OpenSSL object with its own function, also when
// falhar throws halfway.
struct BioFree {
    void operator()(BIO* b) const { BIO_free_all(b); }
};
struct KeyFree {
    void operator()(EVP_PKEY* k) const { EVP_PKEY_free(k); }
};
struct ReqFree {
    void operator()(X509_REQ* r) const { X509_REQ_free(r); }
};
struct CertFree {
    void operator()(X509* c) const { X509_free(c); }
};
using Bio = std::unique_ptr<BIO, BioFree>;
using Key = std::unique_ptr<EVP_PKEY, KeyFree>;

// OpenSSL reads the bytes in place without copying them, so dados must outlive the returned BIO.
Bio memoria(const QByteArray& dados) { return Bio(BIO_new_mem_buf(dados.constData(), int(dados.size()))); }

QByteArray texto(BIO* bio)
{
    char* dados = nullptr;
    // The pointer leads into the BIO's own buffer; the QByteArray below copies it, so the text
    // survives the BIO.
    const long tamanho = BIO_get_mem_data(bio, &dados);
    return QByteArray(dados, qsizetype(tamanho));
}

QString erroOpenSSL()
{
    // Takes the oldest queued error, usually the nearest to the cause, and drops the rest so that
    // a later failure does not report them.
    const unsigned long codigo = ERR_get_error();
    ERR_clear_error();
    if (codigo == 0)
        return {};
    char buffer[256] = {};
    ERR_error_string_n(codigo, buffer, sizeof buffer);
    return QString::fromLatin1(buffer);
}

[[noreturn]] void falhar(const QString& oQue)
{
    const QString detalhe = erroOpenSSL();
    throw EACBrPixException(detalhe.isEmpty() ? oQue : oQue + QStringLiteral(": ") + detalhe);
}

bool ehPem(const QByteArray& conteudo) { return conteudo.trimmed().startsWith("-----BEGIN"); }

// Inline content: PEM as it is or decoded from base64, or the DER bytes the base64 stood for.
struct Conteudo {
    QByteArray bytes;
    bool pem = false;
};

// Nothing when the content is neither PEM nor base64.
std::optional<Conteudo> lerConteudo(const QByteArray& conteudo)
{
    if (ehPem(conteudo))
        return Conteudo{conteudo, true};
    // Line breaks and blanks of wrapped base64 have to go, since the strict decoding below stops
    // at any character outside the alphabet. Raw DER fails there too and yields nothing.
    QByteArray limpo = conteudo;
    limpo.replace('\r', "").replace('\n', "").replace(' ', "").replace('\t', "");
    if (limpo.isEmpty())
        return std::nullopt;
    const auto decodificado = QByteArray::fromBase64Encoding(limpo, QByteArray::AbortOnBase64DecodingErrors);
    if (!decodificado)
        return std::nullopt;
    // The decoded bytes are tested again, because the base64 may have wrapped a whole PEM text as
    // well as DER.
    return Conteudo{decodificado.decoded, ehPem(decodificado.decoded)};
}

// Hands the password to OpenSSL, which expects its length as the result and no terminating zero. A
// password longer than the buffer is cut to fit.
int senhaCallback(char* buffer, int tamanho, int, void* dados)
{
    const auto* senha = static_cast<const QByteArray*>(dados);
    const int n = std::min(tamanho, int(senha->size()));
    std::copy_n(senha->constData(), n, buffer);
    return n;
}

Key lerChave(const QByteArray& conteudo, const QByteArray& senha)
{
    // Content that is neither PEM nor base64 is tried as raw DER, so a binary key file loads as
    // well.
    const Conteudo lido = lerConteudo(conteudo).value_or(Conteudo{conteudo, false});
    const QByteArray& bytes = lido.bytes;
    // The callback's argument is a pointer to non-const, hence the copy.
    QByteArray senhaCopia = senha;
    if (lido.pem) {
        Bio bio = memoria(bytes);
        return Key(PEM_read_bio_PrivateKey(bio.get(), nullptr, senhaCallback, &senhaCopia));
    }
    {
        // Encrypted PKCS#8 is tried first, as it is the DER form that needs the password; the
        // unencrypted forms follow.
        Bio bio = memoria(bytes);
        if (Key chave{d2i_PKCS8PrivateKey_bio(bio.get(), nullptr, senhaCallback, &senhaCopia)})
            return chave;
    }
    // The failed attempt leaves errors behind that would otherwise be reported in place of those
    // of the next one.
    ERR_clear_error();
    // The decoder moves this pointer past what it reads, so it gets one of its own.
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.constData());
    return Key(d2i_AutoPrivateKey(nullptr, &p, long(bytes.size())));
}

} // namespace

struct TACBrOpenSSLUtils::Chave {
    Key chave;
};

TACBrOpenSSLUtils::TACBrOpenSSLUtils() = default;
// Defined here because unique_ptr needs the complete Chave to destroy it, and the header only
// declares it.
TACBrOpenSSLUtils::~TACBrOpenSSLUtils() = default;

void TACBrOpenSSLUtils::LoadPrivateKeyFromString(const QByteArray& conteudo, const QByteArray& senha)
{
    // Dropped before reading, so a failed load leaves no key instead of the previous one.
    chave_.reset();
    Key chave = lerChave(conteudo, senha);
    if (!chave)
        falhar(QStringLiteral("Erro ao carregar a chave privada"));
    chave_ = std::make_unique<Chave>(Chave{std::move(chave)});
}

void TACBrOpenSSLUtils::LoadPrivateKeyFromFile(const QString& arquivo, const QByteArray& senha)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        throw EACBrPixException(QStringLiteral("Erro ao ler o arquivo %1: %2").arg(arquivo, f.errorString()));
    LoadPrivateKeyFromString(f.readAll(), senha);
}

bool TACBrOpenSSLUtils::PrivateKeyIsLoaded() const { return chave_ != nullptr; }

QString TACBrOpenSSLUtils::CreateCertificateSignRequest(const QString& cn, const QString& o, const QString& ou,
                                                        const QString& l, const QString& st, const QString& c) const
{
    if (!chave_)
        throw EACBrPixException(QStringLiteral("Chave privada não carregada"));
    std::unique_ptr<X509_REQ, ReqFree> req(X509_REQ_new());
    if (!req || !X509_REQ_set_version(req.get(), 0))
        falhar(QStringLiteral("Erro ao criar a requisição de certificado"));
    // Belongs to the request and is freed with it.
    X509_NAME* nome = X509_REQ_get_subject_name(req.get());
    // The order of this array is the order of the entries in the subject; empty values are left
    // out.
    const std::pair<const char*, QString> campos[] = {{"C", c}, {"ST", st}, {"L", l}, {"O", o}, {"OU", ou}, {"CN", cn}};
    for (const auto& [campo, valor] : campos) {
        if (valor.isEmpty())
            continue;
        const QByteArray utf8 = valor.toUtf8();
        // The -1 appends the entry at the end and the 0 gives it a set of its own.
        if (!X509_NAME_add_entry_by_txt(nome, campo, MBSTRING_UTF8,
                                        reinterpret_cast<const unsigned char*>(utf8.constData()), int(utf8.size()), -1,
                                        0))
            falhar(QStringLiteral("Erro no campo %1 da requisição de certificado").arg(QLatin1String(campo)));
    }
    // The public key goes in before signing because the signature covers it.
    if (!X509_REQ_set_pubkey(req.get(), chave_->chave.get())
        || X509_REQ_sign(req.get(), chave_->chave.get(), EVP_sha512()) <= 0)
        falhar(QStringLiteral("Erro ao assinar a requisição de certificado"));
    Bio saida(BIO_new(BIO_s_mem()));
    PEM_write_bio_X509_REQ(saida.get(), req.get());
    return QString::fromLatin1(texto(saida.get()));
}

QByteArray CertificadoEmPEM(const QByteArray& conteudo)
{
    const auto lido = lerConteudo(conteudo);
    // Content that could not be decoded goes back as given, and base64 of PEM as the decoded PEM.
    if (!lido || lido->pem)
        return lido ? lido->bytes : conteudo;
    const auto* p = reinterpret_cast<const unsigned char*>(lido->bytes.constData());
    std::unique_ptr<X509, CertFree> cert(d2i_X509(nullptr, &p, long(lido->bytes.size())));
    // Bytes that are no certificate are not an error here: they go back in decoded form.
    if (!cert) {
        ERR_clear_error();
        return lido->bytes;
    }
    Bio saida(BIO_new(BIO_s_mem()));
    PEM_write_bio_X509(saida.get(), cert.get());
    return texto(saida.get());
}

QByteArray ChavePrivadaEmPEM(const QByteArray& conteudo, const QByteArray& senha)
{
    const auto lido = lerConteudo(conteudo);
    // PEM is not opened, so an encrypted key stays encrypted and its user still needs the
    // password.
    if (!lido || lido->pem)
        return lido ? lido->bytes : conteudo;
    Key chave = lerChave(lido->bytes, senha);
    if (!chave) {
        ERR_clear_error();
        return lido->bytes;
    }
    Bio saida(BIO_new(BIO_s_mem()));
    // A null cipher writes the key without encryption, whatever password opened it.
    PEM_write_bio_PrivateKey(saida.get(), chave.get(), nullptr, nullptr, 0, nullptr, nullptr);
    return texto(saida.get());
}

} // namespace boleto
