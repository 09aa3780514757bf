// The location client and the bank 341 PSP against the loopback bank: locations, the OAuth2 token,
// the environments, redirects and TLS, the certificate request and the log.
#include "BancoPixLoopback.h"
#include "BoletoFixture.h"
#include "PixClienteTeste.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QUuid>

#include <gtest/gtest.h>

using namespace boleto;
using namespace boleto_test;
using platform::net::Json;

namespace {

// Builds the bank's answer for a location with the given id, for a test that scripts the reply
// itself. The id is a long long because the ids here can go past 32 bits.
std::string locJson(long long id)
{
    return platform::net::toJsonText(Json{{"id", id}, {"location", "pix.banco.example/qr/v2/x"}, {"tipoCob", "cob"}});
}

// Gives each test its own loopback bank and the paths of the location endpoint in production and
// in the sandbox. The scripts and the request lists are looked up by these paths, so they must
// match what the client sends.
class PixPSP : public ::testing::Test {
protected:
    // Tests that loop over environments or log levels declare a local banco that hides this one,
    // so that request counts and token numbers start afresh in each pass.
    BancoPixLoopback banco;
    const std::string locProducao = kBaseProducao + "/loc";
    const std::string locSandbox = kBaseSandbox + "/loc";
};

} // namespace

// Follows a location from creation to reading: the answer fills LocCompleta, and the creation also
// leaves the BR Code built from the location's URL in CopiaECola. Reading goes by id and brings
// the txid tied to that location.
TEST_F(PixPSP, LocationsAreCreatedAndRead)
{
    PixClienteTeste cliente(banco, ambProducao);
    TACBrPixEndPointLoc& loc = cliente.psp.epLoc;
    ASSERT_TRUE(loc.CriarLocation(QStringLiteral("txid1")));
    const auto criacoes = banco.pedidos(*banco.producao, locProducao);
    ASSERT_EQ(criacoes.size(), 1u);
    EXPECT_EQ(criacoes[0].method, "POST");
    EXPECT_EQ(criacoes[0].header("Content-Type").value_or(""), "application/json");
    // Compared byte for byte, spaces around the colon included. The txid given to CriarLocation is
    // not part of the body.
    EXPECT_EQ(criacoes[0].body, R"({"tipoCob" : "cob"})");
    // The id is 2^32 + 7 = 4294967303. Held in 32 bits it would come back as 7, so this fails if
    // the id is narrowed anywhere between the JSON and the member.
    EXPECT_EQ(loc.LocCompleta.id, 4294967296LL + 7);
    EXPECT_EQ(loc.LocCompleta.location, QStringLiteral("pix.banco.example/qr/v2/loc4294967303"));
    // The prefix reads as field 00 with length 02 and value 01, then field 01 with length 02 and
    // value 12, then the id 26 that opens the account template.
    EXPECT_TRUE(loc.CopiaECola.startsWith(QStringLiteral("00020101021226")));
    EXPECT_TRUE(loc.CopiaECola.contains(QStringLiteral("pix.banco.example/qr/v2/loc4294967303")));

    banco.txidDaLocation(123, "txidDaLoc");
    ASSERT_TRUE(loc.ConsultarLocation(QStringLiteral("123")));
    const auto leituras = banco.pedidos(*banco.producao, locProducao + "/123");
    ASSERT_EQ(leituras.size(), 1u);
    EXPECT_EQ(leituras[0].method, "GET");
    EXPECT_EQ(loc.LocCompleta.id, 123);
    EXPECT_EQ(loc.LocCompleta.txId, QStringLiteral("txidDaLoc"));

    // An empty id is refused before anything is sent. The count covers all requests to the bank,
    // so not even a token may be asked for.
    const size_t antes = banco.totalPedidos();
    EXPECT_FALSE(loc.ConsultarLocation(QString()));
    EXPECT_EQ(banco.totalPedidos(), antes);
}

// One creation produces two requests: the token first, then the location with that token as its
// Bearer. Both carry the client certificate and the correlation id is trimmed, so " corr-1 " goes
// out as "corr-1".
TEST_F(PixPSP, ProductionTakesItsTokenWithClientCredentialsAndTheCertificate)
{
    PixClienteTeste cliente(banco, ambProducao);
    cliente.psp.xCorrelationID = QStringLiteral(" corr-1 ");
    ASSERT_TRUE(cliente.psp.epLoc.CriarLocation({}));

    const auto token = banco.pedidos(*banco.producao, "/as/token.oauth2");
    ASSERT_EQ(token.size(), 1u);
    EXPECT_EQ(token[0].method, "POST");
    EXPECT_EQ(token[0].header("Content-Type").value_or(""), "application/x-www-form-urlencoded");
    // The secret is percent-encoded inside the form: & becomes %26, + becomes %2B and the blank
    // %20. Left raw, the & would end the parameter early and the + would be read as a blank. The
    // next check decodes it again on the bank's side and compares it with the original.
    EXPECT_EQ(token[0].body, "grant_type=client_credentials&client_id=cliente-id&client_secret=s3gr%26do%2Bx%20y");
    EXPECT_EQ(token[0].params.find("client_secret")->second, kSegredo.toStdString());
    EXPECT_TRUE(token[0].clientCertificate);
    // The credentials travel in the body, so the token request must not carry an Authorization
    // header as well.
    EXPECT_FALSE(token[0].header("Authorization").has_value());
    EXPECT_EQ(token[0].header("x-correlationID").value_or(""), "corr-1");

    const auto loc = banco.pedidos(*banco.producao, locProducao).at(0);
    EXPECT_EQ(loc.header("Authorization").value_or(""), "Bearer tok-1");
    EXPECT_EQ(loc.header("Accept-Encoding").value_or(""), "gzip, compress, deflate");
    EXPECT_TRUE(loc.clientCertificate);
    EXPECT_FALSE(loc.header("x-sandbox-token").has_value());

    // Without a correlation id each request carries a fresh braced GUID.
    cliente.psp.xCorrelationID.clear();
    ASSERT_TRUE(cliente.psp.epLoc.CriarLocation({}));
    const QString guid = QString::fromStdString(
        banco.pedidos(*banco.producao, locProducao).at(1).header("x-correlationID").value_or(""));
    // The brace is checked on its own because QUuid::fromString also takes a GUID without braces;
    // it gives a null QUuid for text it can't read.
    EXPECT_TRUE(guid.startsWith(u'{') && !QUuid::fromString(guid).isNull()) << guid.toStdString();
}

// Runs the same creation with the certificate and key supplied in different forms, and asks of the
// bank whether a client certificate really arrived with the request.
TEST_F(PixPSP, TheClientCertificateComesFromPemOrPfxInFilesOrInline)
{
    const auto& certificado = banco.certificadoCliente;
    const QString pfx = banco.pasta.filePath(QStringLiteral("cliente.pfx"));
    {
        // The inner block closes the file, which flushes it, before a client reads it by name.
        QFile f(pfx);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray::fromStdString(certificado.pkcs12("s3nha")));
    }
    // The PEM body alone is the base64 of the DER certificate.
    const QByteArray der64 = QByteArray::fromStdString(certificado.certificatePem)
                                 .replace("-----BEGIN CERTIFICATE-----", "")
                                 .replace("-----END CERTIFICATE-----", "")
                                 .trimmed();
    // Each entry pairs a name for the trace with the step that gives the PSP its certificate. The
    // lambdas hold references to certificado, pfx and der64, so these must outlive the loop.
    const std::pair<const char*, std::function<void(TPixCDPSPItau&)>> casos[] = {
        {"PFX inline", [&](TPixCDPSPItau& p) { p.setPFX(QByteArray::fromStdString(certificado.pkcs12("s3nha"))); }},
        {"PFX file", [&](TPixCDPSPItau& p) { p.setArquivoPFX(pfx); }},
        {"inline DER certificate and encrypted key",
         [&](TPixCDPSPItau& p) {
             p.setCertificado(der64);
             p.setChavePrivada(QByteArray::fromStdString(certificado.encryptedKeyPem("s3nha")));
         }},
    };
    for (const auto& [nome, configurar] : casos) {
        SCOPED_TRACE(nome);
        PixClienteTeste cliente(banco, ambProducao);
        // The PEM file paths are emptied first, so that the certificate can come from nowhere but
        // the source this case configures.
        cliente.psp.setArquivoCertificado({});
        cliente.psp.setArquivoChavePrivada({});
        // One password serves both forms: it opens the PFX and decrypts the private key of the DER
        // case.
        cliente.psp.SenhaPFX = "s3nha";
        configurar(cliente.psp);
        ASSERT_TRUE(cliente.psp.epLoc.CriarLocation({}));
        // The bank is shared by the cases and keeps the earlier requests, so the last one is this
        // client's.
        EXPECT_TRUE(banco.pedidos(*banco.producao, locProducao).back().clientCertificate);
    }
}

// A failed authentication raises, whereas a refused location request returns false and fills
// Problema. A 200 without an access_token gives the plain authentication error; an HTTP error
// status gives an exception naming status, method and URL.
TEST_F(PixPSP, ATokenAnswerWithoutTokenOrWithAnErrorRaises)
{
    PixClienteTeste cliente(banco, ambProducao);
    banco.roteiro("POST", "/as/token.oauth2", {200, R"({"token_type":"Bearer","expires_in":300})"});
    EXPECT_EQ(erro([&] { cliente.psp.epLoc.CriarLocation({}); }), QStringLiteral("Erro de Autenticação"));

    banco.roteiro("POST", "/as/token.oauth2", {400, BancoPixLoopback::problema(400, "Bad Request", "cliente")});
    try {
        cliente.psp.epLoc.CriarLocation({});
        FAIL() << "no error";
    } catch (const EACBrPixHttpException& e) {
        EXPECT_EQ(QString::fromUtf8(e.what()), QStringLiteral("Erro HTTP: 400, Metodo: POST, URL: ")
                                                   + QString::fromStdString(banco.producao->url("/as/token.oauth2")));
    }
    // Neither failure may let the location request go out without a token.
    EXPECT_TRUE(banco.pedidos(*banco.producao, locProducao).empty());
}

// Shows when a token is dropped. A 401 makes the call return false and clears Autenticado, with no
// retry inside that call; the next call takes tok-2 first. A token past its ValidadeToken is
// replaced before the request is sent, which gives tok-3.
TEST_F(PixPSP, A401EndsTheTokenAndAnExpiredTokenIsRenewedFirst)
{
    PixClienteTeste cliente(banco, ambProducao);
    TACBrPixEndPointLoc& loc = cliente.psp.epLoc;
    ASSERT_TRUE(loc.CriarLocation({}));
    // A scripted answer serves one request: the creation further down gets the bank's normal
    // answer again without any new script.
    banco.roteiro("POST", locProducao, {401, BancoPixLoopback::problema(401, "Não autorizado", "token vencido")});
    EXPECT_FALSE(loc.CriarLocation({}));
    EXPECT_EQ(loc.Problema.status, 401);
    EXPECT_EQ(loc.Problema.title, QStringLiteral("Não autorizado"));
    EXPECT_EQ(loc.Problema.detail, QStringLiteral("token vencido"));
    EXPECT_FALSE(cliente.psp.Autenticado);

    ASSERT_TRUE(loc.CriarLocation({}));
    EXPECT_EQ(banco.tokensEmitidos(), 2);
    EXPECT_EQ(banco.pedidos(*banco.producao, locProducao).back().header("Authorization").value_or(""), "Bearer tok-2");

    // One second in the past is enough to count as expired. Autenticado stays as it was, so the
    // date alone must bring the renewal.
    cliente.psp.ValidadeToken = QDateTime::currentDateTimeUtc().addSecs(-1);
    ASSERT_TRUE(loc.CriarLocation({}));
    EXPECT_EQ(banco.tokensEmitidos(), 3);
    EXPECT_EQ(banco.pedidos(*banco.producao, locProducao).back().header("Authorization").value_or(""), "Bearer tok-3");

    // An error answer that is no JSON becomes the problem's detail, with the status and reason.
    banco.roteiro("POST", locProducao, {503, "fora do ar"});
    EXPECT_FALSE(loc.CriarLocation({}));
    EXPECT_EQ(loc.Problema.status, 503);
    EXPECT_EQ(loc.Problema.title, QStringLiteral("Service Unavailable"));
    EXPECT_EQ(loc.Problema.detail, QStringLiteral("fora do ar"));
}

// Both environments outside production use the sandbox server for token and locations. They differ
// in one header: ambTeste repeats the access token in x-sandbox-token, ambPreProducao leaves it
// out.
TEST_F(PixPSP, OutsideProductionThePortalIsUsedWithoutACertificate)
{
    struct Caso {
        TACBrPixCDAmbienteLoc ambiente;
        bool tokenDoSandbox;
    };
    for (const Caso caso : {Caso{ambTeste, true}, Caso{ambPreProducao, false}}) {
        SCOPED_TRACE(int(caso.ambiente));
        BancoPixLoopback banco;
        PixClienteTeste cliente(banco, caso.ambiente);
        // Two creations in a row must share one token, which is why a single token request is
        // expected below against two location requests.
        ASSERT_TRUE(cliente.psp.epLoc.CriarLocation({}));
        ASSERT_TRUE(cliente.psp.epLoc.CriarLocation({}));
        EXPECT_TRUE(banco.producao->requests().empty());
        const auto token = banco.pedidos(*banco.sandbox, "/api/jwt");
        ASSERT_EQ(token.size(), 1u);
        EXPECT_FALSE(token[0].clientCertificate);
        EXPECT_FALSE(token[0].header("x-sandbox-token").has_value());
        const auto locs = banco.pedidos(*banco.sandbox, kBaseSandbox + "/loc");
        ASSERT_EQ(locs.size(), 2u);
        for (const auto& r : locs) {
            EXPECT_FALSE(r.clientCertificate);
            EXPECT_EQ(r.header("x-sandbox-token").has_value(), caso.tokenDoSandbox);
            if (caso.tokenDoSandbox) {
                EXPECT_EQ(r.header("x-sandbox-token").value_or(""), "tok-1");
            }
        }
    }
}

// Covers two ways an answer can differ from plain JSON: a compressed body, which is decoded, and a
// redirect, which is reported and not followed.
TEST_F(PixPSP, ARedirectIsAnErrorNamingItsStatusAndTargetAndGzipIsDecoded)
{
    {
        PixClienteTeste cliente(banco, ambProducao);
        // The empty list stands for extra headers and the final true asks for a gzip body. Reading
        // id 66 back proves that it was decompressed before being parsed.
        banco.roteiro("POST", locProducao, {201, locJson(66), {}, true});
        ASSERT_TRUE(cliente.psp.epLoc.CriarLocation({}));
        EXPECT_EQ(cliente.psp.epLoc.LocCompleta.id, 66);
    }
    // Every request to the bank carries its token, and a creation its body: what another address answers
    // is never taken for the bank's answer, within its origin or outside it.
    for (const auto ambiente : {ambTeste, ambProducao}) {
        SCOPED_TRACE(int(ambiente));
        BancoPixLoopback banco;
        PixClienteTeste cliente(banco, ambiente);
        TACBrPixEndPointLoc& loc = cliente.psp.epLoc;
        const std::string caminho = (ambiente == ambTeste ? kBaseSandbox : kBaseProducao) + "/loc";
        auto& origem = ambiente == ambTeste ? *banco.sandbox : *banco.producao;
        // The targets are a relative path on the same server, the same path on another server, and
        // a plain http address. The statuses vary too, since 307 would keep the method and body if
        // followed.
        const std::pair<int, std::string> redirecionamentos[] = {
            {302, "loc2"}, {307, banco.outra->url(caminho)}, {301, "http://127.0.0.1:9/loc"}};
        for (const auto& [status, destino] : redirecionamentos) {
            SCOPED_TRACE(destino);
            banco.roteiro("POST", caminho, {status, "", {{"Location", destino}}});
            // A relative target resolves against the request's URL by replacing its last segment,
            // so "loc2" from ".../loc" becomes ".../loc2", which is caminho + "2". The message
            // must name this absolute form.
            const std::string alvo = destino == "loc2" ? origem.url(caminho + "2") : destino;
            EXPECT_EQ(erro([&] { loc.CriarLocation({}); }),
                      QStringLiteral("A resposta de %1 é um redirecionamento (HTTP %2) para %3, que não foi seguido: o "
                                     "pedido é um POST.")
                          .arg(QString::fromStdString(origem.url(caminho)))
                          .arg(status)
                          .arg(QString::fromStdString(alvo)));
        }
        // The message alone would not show that the client stayed put; these two checks show that
        // no target on the bank's servers was called.
        EXPECT_TRUE(banco.pedidos(origem, caminho + "2").empty());
        EXPECT_TRUE(banco.outra->requests().empty());

        banco.txidDaLocation(5, "t5");
        banco.roteiro("GET", caminho + "/5", {302, "", {{"Location", "6"}}});
        // A GET is refused as well, but for another reason: the message cites the credentials it
        // carries, not the method.
        EXPECT_NE(erro([&] {
                      loc.ConsultarLocation(QStringLiteral("5"));
                  }).indexOf(QStringLiteral("o pedido leva credenciais")),
                  -1);
    }
}

// Puts a server with a freshly generated certificate, unknown to the configured CA, in the place
// of both the API and the authorization host.
TEST_F(PixPSP, AServerTheConfiguredCaDidNotSignIsATransportFailure)
{
    const auto estranho = testsupport::LoopbackCertificate::generate();
    testsupport::LoopbackHttpServer servidor(estranho);
    servidor.on("POST", ".*",
                [](const httplib::Request&, httplib::Response& res) { res.set_content("{}", "application/json"); });
    servidor.start();
    PixItauHosts hosts = pixItauHosts();
    hosts.api = hosts.autorizacao = QString::fromStdString(servidor.baseUrl());
    setPixItauHosts(hosts);

    PixClienteTeste cliente(banco, ambProducao);
    EXPECT_THROW(cliente.psp.epLoc.CriarLocation({}), EACBrPixHttpException);
    // The TLS handshake fails before any HTTP is sent, so the client secret never reaches this
    // server. A client that skipped verification would leave a request here.
    EXPECT_TRUE(servidor.requests().empty());
}

TEST_F(PixPSP, TheCertificateRequestNamesTheReceiverAndIsSignedWithSha512)
{
    TPixCDLoc pixCD;
    TPixCDPSPItau psp;
    pixCD.setPSP(&psp);
    pixCD.Ambiente = ambProducao;
    // Each step pairs a setter with the property reported as missing before it runs, so the order
    // must match the order in which GerarCertificadoCSR checks them. With nothing set it names
    // ClientID; once that is set it names ACBrPixCD.Recebedor.Nome, and so on.
    const std::pair<std::function<void()>, const char*> passos[] = {
        {[&] { psp.setClientID(QStringLiteral("cliente-id")); }, "ClientID"},
        {[&] { pixCD.Recebedor.setNome(QStringLiteral("Frigorífico Teste")); }, "ACBrPixCD.Recebedor.Nome"},
        {[&] { pixCD.Recebedor.setCidade(QStringLiteral("Campinas")); }, "ACBrPixCD.Recebedor.Cidade"},
        {[&] { pixCD.Recebedor.setUF(QStringLiteral("SP")); }, "ACBrPixCD.Recebedor.UF"},
        {[&] { pixCD.DadosAutomacao.NomeAplicacao = QStringLiteral("Romaneio"); },
         "ACBrPixCD.DadosAutomacao.NomeAplicacao"},
    };
    for (const auto& [completar, falta] : passos) {
        try {
            psp.GerarCertificadoCSR();
            FAIL() << "nothing missing before " << falta;
        } catch (const EACBrPSPException& e) {
            EXPECT_EQ(QString::fromUtf8(e.what()),
                      QStringLiteral("Propriedade %1 não atribuida").arg(QLatin1String(falta)));
        }
        completar();
    }

    // The key inline as base64 text; the request verifies with openssl.
    psp.setChavePrivada(QByteArray::fromStdString(banco.certificadoCliente.keyPem).toBase64());
    const QString csr = psp.GerarCertificadoCSR();
    const QString arquivo = banco.pasta.filePath(QStringLiteral("pedido.csr"));
    {
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(csr.toLatin1());
    }
    QProcess openssl;
    // Needs the openssl program on the path. The -nameopt value fixes the separators of the
    // subject, so that it can be compared as one string.
    openssl.start(QStringLiteral("openssl"),
                  {QStringLiteral("req"), QStringLiteral("-in"), arquivo, QStringLiteral("-verify"),
                   QStringLiteral("-noout"), QStringLiteral("-text"), QStringLiteral("-nameopt"),
                   QStringLiteral("sep_comma_plus_space,utf8")});
    ASSERT_TRUE(openssl.waitForFinished(30000));
    // openssl writes "verify OK" to standard error and the request's text to standard output, so
    // both are joined.
    const QString saida = QString::fromUtf8(openssl.readAllStandardOutput() + openssl.readAllStandardError());
    EXPECT_EQ(openssl.exitCode(), 0) << saida.toStdString();
    EXPECT_TRUE(saida.contains(QStringLiteral("verify OK"))) << saida.toStdString();
    EXPECT_TRUE(saida.contains(QStringLiteral("SHA512"), Qt::CaseInsensitive)) << saida.toStdString();
    // The organization has lost its accent because setNome folds the name: "Frigorífico Teste" is
    // stored as "Frigorifico Teste". The application's name becomes the OU and the client id the
    // CN.
    EXPECT_TRUE(
        saida.contains(QStringLiteral("C=BR, ST=SP, L=Campinas, O=Frigorifico Teste, OU=Romaneio, CN=cliente-id")))
        << saida.toStdString();

    // Without any key the owner is asked for one.
    psp.setChavePrivada({});
    EXPECT_FALSE(erro([&] { psp.GerarCertificadoCSR(); }).isEmpty());
    // The handler answers for the private key and leaves the reply to any other credential
    // untouched. It captures this to reach the fixture's bank.
    psp.QuandoNecessitarCredenciais = [this](TACBrOpenSSLCredential credencial, QByteArray& resposta) {
        if (credencial == crePrivKey)
            resposta = QByteArray::fromStdString(banco.certificadoCliente.keyPem);
    };
    EXPECT_TRUE(psp.GerarCertificadoCSR().startsWith(QStringLiteral("-----BEGIN CERTIFICATE REQUEST-----")));
}

// The two calls authenticate differently. The first request uses the temporary token passed in and
// no client certificate, and takes no OAuth2 token; the renewal goes through the usual token and
// presents the certificate in use.
TEST_F(PixPSP, CertificatesAreRequestedWithoutAndRenewedWithTheClientCertificate)
{
    PixClienteTeste cliente(banco, ambProducao);
    cliente.pixCD.DadosAutomacao.NomeAplicacao = QStringLiteral("Romaneio");
    const QString assinado = cliente.psp.SolicitarCertificado(QStringLiteral("temporario"));
    EXPECT_TRUE(assinado.contains(QStringLiteral("ASSINADO")));
    const auto pedido = banco.pedidos(*banco.producao, "/seguranca/v1/certificado/solicitacao").at(0);
    EXPECT_EQ(pedido.method, "POST");
    EXPECT_EQ(pedido.header("Content-Type").value_or(""), "text/plain");
    EXPECT_EQ(pedido.header("Authorization").value_or(""), "Bearer temporario");
    EXPECT_TRUE(QString::fromStdString(pedido.body).startsWith(QStringLiteral("-----BEGIN CERTIFICATE REQUEST-----")));
    EXPECT_FALSE(pedido.clientCertificate);
    // Must be checked before the renewal below, which takes the first token, tok-1.
    EXPECT_EQ(banco.tokensEmitidos(), 0);

    EXPECT_TRUE(cliente.psp.RenovarCertificado().contains(QStringLiteral("ASSINADO")));
    const auto renovacao = banco.pedidos(*banco.producao, "/seguranca/v1/certificado/renovacao").at(0);
    EXPECT_TRUE(renovacao.clientCertificate);
    EXPECT_EQ(renovacao.header("Authorization").value_or(""), "Bearer tok-1");

    banco.roteiro("POST", "/seguranca/v1/certificado/solicitacao", {403, "negado"});
    EXPECT_EQ(erro([&] { cliente.psp.SolicitarCertificado(); }),
              QStringLiteral("Erro HTTP: 403, Metodo: POST, URL: ")
                  + QString::fromStdString(banco.producao->url("/seguranca/v1/certificado/solicitacao")));
}

// Runs a successful creation and a failed authentication at a low and a high log level. The main
// events must appear at both, the request details at level 4 alone, and the secrets at neither.
TEST_F(PixPSP, TheLogKeepsItsLevelsAndNoSecret)
{
    struct Caso {
        int nivel;
        bool detalhes;
    };
    for (const Caso caso : {Caso{1, false}, Caso{4, true}}) {
        SCOPED_TRACE(caso.nivel);
        BancoPixLoopback banco;
        const QString arquivo = banco.pasta.filePath(QStringLiteral("pix.log"));
        {
            PixClienteTeste cliente(banco, ambProducao);
            cliente.pixCD.ArqLOG = arquivo;
            cliente.pixCD.NivelLog = caso.nivel;
            cliente.psp.SenhaPFX = "senha-do-pfx";
            // The client had its PSP attached before the log file was set, so it is detached and
            // attached again to get those events into the log.
            cliente.pixCD.setPSP(nullptr);
            cliente.pixCD.setPSP(&cliente.psp);
            ASSERT_TRUE(cliente.psp.epLoc.CriarLocation(QStringLiteral("txid-log")));
            // Forces a new token request, which then meets the scripted 400. Its body holds a
            // token on purpose: an error answer must be masked in the log as well.
            cliente.psp.Autenticado = false;
            banco.roteiro("POST", "/as/token.oauth2", {400, R"({"access_token":"tok-vazado"})"});
            EXPECT_THROW(cliente.psp.epLoc.CriarLocation({}), EACBrPixHttpException);
        }
        QFile::remove(QStringLiteral("/tmp/pixlog%1.txt").arg(caso.nivel));
        QFile::copy(arquivo, QStringLiteral("/tmp/pixlog%1.txt").arg(caso.nivel));
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QString log = QString::fromUtf8(f.readAll());
        // Each entry starts with date, time and milliseconds, as in "01/02/25 10:20:30:123 - ".
        // MultilineOption lets ^ match at the start of every line instead of the start of the file
        // only.
        const QString prefixo = QStringLiteral(R"(^\d\d/\d\d/\d\d \d\d:\d\d:\d\d:\d{3} - )");
        // Escapes the text, since entries such as "GerarQRCodeDinamico( " hold characters with a
        // meaning in a pattern. The end is not anchored, so a text may be just the beginning of an
        // entry.
        auto linha = [&log, &prefixo](const QString& texto) {
            return QRegularExpression(prefixo + QRegularExpression::escape(texto), QRegularExpression::MultilineOption)
                .match(log)
                .hasMatch();
        };
        EXPECT_TRUE(linha(QStringLiteral("Atribuindo PSP: Nil")));
        EXPECT_TRUE(linha(QStringLiteral("Atribuindo PSP: TPixCDPSPItau, Nome: PSPItau")));
        EXPECT_TRUE(linha(QStringLiteral("GerarQRCodeDinamico( pix.banco.example/qr/v2/loc")));
        EXPECT_TRUE(linha(QStringLiteral("   00020101021226")));
        EXPECT_TRUE(linha(QStringLiteral("EACBrPixHttpException: Erro HTTP: 400, Metodo: POST, URL: ")));
        EXPECT_TRUE(linha(QStringLiteral("Removendo PSP: TPixCDPSPItau, Nome: PSPItau")));
        // Compared with caso.detalhes in both directions: each of these must be present at level 4
        // and absent at level 1.
        for (const char* detalhe : {"CalcularURLEndPoint(", "Sock.LastError", "Resp.Headers:", "TransmitirHttp( POST",
                                    "CriarLocation( txid-log )", "Req.Body:", "  Certificado: ArquivoPFX: "})
            EXPECT_EQ(log.contains(QLatin1String(detalhe)), caso.detalhes) << detalhe;
        // The client secret is looked for both raw and percent-encoded, because the form body
        // holds the encoded one and a mask for the raw text would miss it.
        for (const char* segredo : {"s3gr&do+x y", "s3gr%26do%2Bx%20y", "tok-1", "ref-1", "tok-vazado", "senha-do-pfx"})
            EXPECT_FALSE(log.contains(QLatin1String(segredo))) << segredo;
        // The masks show that these values were logged and replaced; without this, a log that
        // merely left out bodies and headers would pass the check above.
        if (caso.detalhes) {
            EXPECT_TRUE(log.contains(QStringLiteral("client_secret=***")));
            EXPECT_TRUE(log.contains(QStringLiteral("\"access_token\":\"***\"")));
            EXPECT_TRUE(log.contains(QStringLiteral("Authorization: ***")));
        }
    }
}
