// A title's PIX charges against the loopback bank: creation, reuse, removal, the payer and the queries.
#include "BancoPixLoopback.h"
#include "BoletoFixture.h"
#include "PixClienteTeste.h"
#include "boleto/pix/ConsultaImediata.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace boleto;
using namespace boleto_test;
using platform::net::Json;

namespace {

// Each test starts with its own loopback bank and a title set up to pass the checks for sending. A
// test changes fields of the title's emission data or scripts a bank answer, calls a Gerar or
// Consultar method, then compares the recorded requests with the returned holder. Request indexes
// matter here: a token request comes first, so the first charge request of a test is usually
// number 1.
class PixTitulo : public ::testing::Test {
protected:
    // The body reads the client certificate paths and needs the bank up already, which the member
    // order below provides.
    PixTitulo()
    {
        TEmissaoQrCode& e = *titulo.EmissaoQrCode;
        // Gerar 1 together with bank 341 is what lets requests go out; the first test changes one
        // of the two at a time and expects silence.
        e.Gerar = 1;
        e.CodigoBanco = 341;
        e.Ambiente = 1;
        e.ChavePIX = kChaveAleatoria;
        e.RecebedorNome = QStringLiteral("Frigorífico Teste");
        e.RecebedorCidade = QStringLiteral("Campinas");
        e.RecebedorUF = QStringLiteral("SP");
        e.RecebedorCEP = QStringLiteral("13010-000");
        e.ClientID = QStringLiteral("cliente-id");
        e.ClientSecret = kSegredo;
        e.ArqCertificado = banco.arquivoCertificadoCliente;
        e.ArqChavePrivada = banco.arquivoChaveCliente;
        // The third decimal is deliberate: the charge bodies below must carry "150.75", so the
        // amount is rounded to two places when sent.
        e.ValorOriginal = 150.754;
        e.TempoExpiracao = 3600;
        // Day, month, year: the due-date charge sends this as "2024-06-10", also as the date of a
        // fixed-date discount.
        e.Vencimento = dia(10, 6, 2024);
        e.DiasPagarAposVenc = 5;
    }

    // Requests of the production origin under the API base, as "METHOD path".
    std::vector<std::string> chamadas() const
    {
        // The rfind at position 0 is a prefix test. A path under the API base loses that base,
        // giving "PUT /cob/x", while the token path lies outside it and stays whole as "POST
        // /as/token.oauth2".
        std::vector<std::string> out;
        for (const auto& r : banco.producao->requests())
            out.push_back(r.method + " "
                          + (r.path.rfind(kBaseProducao, 0) == 0 ? r.path.substr(kBaseProducao.size()) : r.path));
        return out;
    }

    // The index counts token requests too, in the same order as chamadas(). An index past the end
    // throws instead of reading a wrong body.
    Json corpo(size_t i) const { return Json::parse(banco.producao->requests().at(i).body); }

    // The bank is declared before the title, so it is built first and destroyed last; the
    // constructor takes certificate paths from it.
    BancoPixLoopback banco;
    TgbTitulo titulo;
};

// The form a generated txid must have: exactly 32 lowercase hexadecimal digits. Stored ones such
// as "velho" do not match, so a match also proves the old txid was not used again.
const QRegularExpression kTxId(QStringLiteral("^[0-9a-f]{32}$"));

} // namespace

TEST_F(PixTitulo, SwitchedOffOrAnotherBankSendsNothingAndEmptiesTheHolder)
{
    // Each pair breaks one condition alone: switched off with the right bank, then switched on
    // with bank 1.
    for (const auto& [gerar, banco341] : {std::pair{0, 341.0}, std::pair{1, 1.0}}) {
        titulo.EmissaoQrCode->Gerar = gerar;
        titulo.EmissaoQrCode->CodigoBanco = banco341;
        // Leftovers of an earlier charge, which must not survive a call that generates nothing.
        titulo.QRCodePix->QrCode = QStringLiteral("antigo");
        titulo.QRCodePix->idLocation = QStringLiteral("1");
        titulo.QRCodePix->Location = QStringLiteral("x");
        titulo.QRCodePix->IdTX = QStringLiteral("y");
        const TQrCodePIX& qr = titulo.GerarCobrancaImediataPix();
        EXPECT_TRUE(qr.QrCode.isEmpty() && qr.idLocation.isEmpty() && qr.Location.isEmpty() && qr.IdTX.isEmpty());
    }
    // The loop leaves Gerar at 1 and the bank at 1, so these two calls test the bank condition.
    // With a stored txid, a due-date charge would otherwise begin by removing it at the bank.
    titulo.EmissaoQrCode->TXID = QStringLiteral("abc");
    titulo.GerarCobrancaPix();
    titulo.GerarLocationPix();
    // The total covers the whole test, so not even a token was asked for.
    EXPECT_EQ(banco.totalPedidos(), 0u);
}

TEST_F(PixTitulo, ANewImmediateChargeIsPutUnderAFreshTxid)
{
    // Shows up in the body below as "modalidadeAlteracao":1.
    titulo.EmissaoQrCode->AlterarValor = true;
    const TQrCodePIX& qr = titulo.GerarCobrancaImediataPix();
    const auto feitas = chamadas();
    ASSERT_EQ(feitas.size(), 2u);
    EXPECT_EQ(feitas[0], "POST /as/token.oauth2");
    // Split at the slashes, "PUT /cob/abc" gives "PUT ", "cob" and "abc": section 2 is the txid,
    // and sections 0 to 1 are the "PUT /cob" checked next.
    const QString txid = QString::fromStdString(feitas[1]).section(u'/', 2);
    EXPECT_EQ(QString::fromStdString(feitas[1]).section(u'/', 0, 1), QStringLiteral("PUT /cob"));
    EXPECT_TRUE(kTxId.match(txid).hasMatch()) << txid.toStdString();
    EXPECT_EQ(corpo(1), Json::parse(R"({"calendario":{"expiracao":3600},
        "valor":{"original":"150.75","modalidadeAlteracao":1},"chave":"123e4567-e12b-12d1-a456-426655440000"})"));

    EXPECT_EQ(qr.QrCode, QStringLiteral("00020101021226PAGAR") + txid);
    // 4294967303 is 2^32 + 7, so an id squeezed into 32 bits would come out as 7 and fail here.
    EXPECT_EQ(qr.idLocation, QStringLiteral("4294967303"));
    EXPECT_EQ(qr.Location, QStringLiteral("pix.banco.example/qr/v2/loc4294967303"));
    EXPECT_EQ(qr.IdTX, txid);
    // The new txid is handed over in the holder alone; the emission data does not take it as a
    // stored charge.
    EXPECT_TRUE(titulo.EmissaoQrCode->TXID.isEmpty());

    // A bank that refuses the charge is an error, not an empty code.
    banco.roteiro("PUT", kBaseProducao + "/cob/*",
                  {400, BancoPixLoopback::problema(400, "Cobrança inválida", "chave não pertence ao recebedor")});
    EXPECT_EQ(erro([&] { titulo.GerarCobrancaImediataPix(); }),
              QStringLiteral("Cobrança inválida (HTTP 400): chave não pertence ao recebedor"));
}

TEST_F(PixTitulo, AnActiveStoredChargeIsReusedAndAnEndedOneReplaced)
{
    struct Caso {
        const char* status;
        bool reusa;
    };
    for (const Caso caso : {Caso{"ATIVA", true}, Caso{"CONCLUIDA", false}, Caso{"REMOVIDA_PELO_PSP", false}}) {
        SCOPED_TRACE(caso.status);
        // Hides the fixture's bank, so every case starts with an empty request list and indexes 0,
        // 1 and 2 mean token, query and creation. The title must then be given this bank's
        // certificate files.
        BancoPixLoopback banco;
        titulo.EmissaoQrCode->ArqCertificado = banco.arquivoCertificadoCliente;
        titulo.EmissaoQrCode->ArqChavePrivada = banco.arquivoChaveCliente;
        banco.cobranca("velho", caso.status);
        titulo.EmissaoQrCode->TXID = QStringLiteral("velho");
        titulo.EmissaoQrCode->idLocation = QStringLiteral("77");
        titulo.EmissaoQrCode->Location = QStringLiteral("pix.banco.example/qr/v2/loc77");
        const TQrCodePIX& qr = titulo.GerarCobrancaImediataPix();

        const auto cob = banco.producao->requests();
        ASSERT_GE(cob.size(), 2u);
        EXPECT_EQ(cob[1].method, "GET");
        EXPECT_EQ(cob[1].path, kBaseProducao + "/cob/velho");
        EXPECT_EQ(cob[1].target, kBaseProducao + "/cob/velho?revisao=0");
        // Reuse ends after token and GET; a replacement adds the PUT.
        EXPECT_EQ(cob.size(), caso.reusa ? 2u : 3u);
        if (caso.reusa) {
            EXPECT_EQ(qr.IdTX, QStringLiteral("velho"));
            EXPECT_EQ(qr.idLocation, QStringLiteral("77"));
            EXPECT_EQ(qr.Location, QStringLiteral("pix.banco.example/qr/v2/loc77"));
            EXPECT_TRUE(qr.QrCode.startsWith(QStringLiteral("000201010212")));
            // The code of a reused charge is built around the stored location. The field reads as
            // tag 25, length 29, then the 29 characters of "pix.banco.example/qr/v2/loc77".
            EXPECT_TRUE(qr.QrCode.contains(QStringLiteral("2529pix.banco.example/qr/v2/loc77")));
        } else {
            EXPECT_EQ(cob[2].method, "PUT");
            EXPECT_TRUE(kTxId.match(qr.IdTX).hasMatch());
            EXPECT_EQ(cob[2].path, kBaseProducao + "/cob/" + qr.IdTX.toStdString());
        }
    }
}

TEST_F(PixTitulo, AStoredChargeTheBankCannotReadStopsANewOneUnlessItIsUnknown)
{
    // No charge of this name was registered with the loopback bank, which is why it answers 404.
    titulo.EmissaoQrCode->TXID = QStringLiteral("velho");
    // Unknown at the bank (404): a new charge takes its place.
    titulo.GerarCobrancaImediataPix();
    EXPECT_EQ(banco.producao->requests().back().method, "PUT");

    // Any other failure leaves the old charge alone and creates nothing.
    const size_t antes = banco.producao->requests().size();
    // Set again so that the second call surely starts from a stored charge, whatever the first one
    // left there.
    titulo.EmissaoQrCode->TXID = QStringLiteral("velho");
    banco.roteiro("GET", kBaseProducao + "/cob/velho",
                  {500, BancoPixLoopback::problema(500, "Erro interno", "tente mais tarde")});
    EXPECT_EQ(erro([&] { titulo.GerarCobrancaImediataPix(); }),
              QStringLiteral("Erro interno (HTTP 500): tente mais tarde"));
    const auto pedidos = banco.producao->requests();
    // Proves the second call reached the bank, so the last request examined next belongs to it.
    // Ending in GET means no PUT followed the failure.
    ASSERT_GT(pedidos.size(), antes);
    EXPECT_EQ(pedidos.back().method, "GET");
}

TEST_F(PixTitulo, ThePayerIsSentByDocumentAndANameNeedsOne)
{
    struct Caso {
        const char* nome;
        const char* documento;
        const char* devedor;
    };
    // The punctuation is dropped and the digits choose the member: 11 go as "cpf", 14 as "cnpj".
    // The name is trimmed, and without a name the payer is left out even though a document is
    // given.
    const Caso casos[] = {
        {"Fulano", "123.456.789-09", R"({"cpf":"12345678909","nome":"Fulano"})"},
        {" João ", "11.222.333/0001-81", R"({"cnpj":"11222333000181","nome":"João"})"},
        {"", "123.456.789-09", nullptr},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        titulo.EmissaoQrCode->CompradorNome = QString::fromUtf8(caso.nome);
        titulo.EmissaoQrCode->CompradorDocumento = QString::fromUtf8(caso.documento);
        titulo.GerarCobrancaImediataPix();
        // The charge follows its token, so it is the last request. Two requests per case put the
        // charge for João at index 3, where its name is checked as raw UTF-8 bytes.
        const Json enviado = Json::parse(banco.producao->requests().back().body);
        if (caso.devedor)
            EXPECT_EQ(enviado.at("devedor"), Json::parse(caso.devedor));
        else
            EXPECT_FALSE(enviado.contains("devedor"));
    }
    // Each call authenticates anew: token, charge, token, charge ...
    EXPECT_NE(banco.producao->requests().at(3).body.find("\"nome\":\"Jo\xC3\xA3o\""), std::string::npos);

    const size_t antes = banco.totalPedidos();
    titulo.EmissaoQrCode->CompradorNome = QStringLiteral("Fulano");
    // Not empty, but nothing remains once separators and blanks are dropped, so it counts as no
    // document.
    titulo.EmissaoQrCode->CompradorDocumento = QStringLiteral(" -./ ");
    // With a stored txid both calls would have something to query or remove. The unchanged request
    // total shows that the payer is checked before the bank is touched, so a bad payer cannot cost
    // the title its old charge.
    titulo.EmissaoQrCode->TXID = QStringLiteral("velho");
    const QString mensagem = QStringLiteral("Caso o Nome do Devedor seja Informado, é necessário informar CPF ou CNPJ");
    EXPECT_EQ(erro([&] { titulo.GerarCobrancaImediataPix(); }), mensagem);
    EXPECT_EQ(erro([&] { titulo.GerarCobrancaPix(); }), mensagem);
    EXPECT_EQ(banco.totalPedidos(), antes);
}

TEST_F(PixTitulo, ADueDateChargeRemovesTheStoredOneFirst)
{
    // Registered so that the removal succeeds; an unknown charge would get a 404 instead.
    banco.cobranca("velho", "ATIVA");
    titulo.EmissaoQrCode->TXID = QStringLiteral("velho");
    titulo.EmissaoQrCode->MultaModaliade = 2;
    titulo.EmissaoQrCode->MultaValorPerc = 2;
    titulo.EmissaoQrCode->JurosModaliade = 3;
    // Percentages also go with two decimals: 0.033 becomes "0.03" and 10 becomes "10.00".
    titulo.EmissaoQrCode->JurosValorPerc = 0.033;
    titulo.EmissaoQrCode->DescontoModaliade = 1;
    titulo.EmissaoQrCode->DescontoValorPerc = 10;
    const TQrCodePIX& qr = titulo.GerarCobrancaPix();

    const auto feitas = chamadas();
    ASSERT_EQ(feitas.size(), 4u);
    // Removal is request 1 and creation request 3, so the old charge is gone before the new one
    // exists.
    EXPECT_EQ(feitas[1], "PATCH /cobv/velho");
    EXPECT_EQ(corpo(1), Json::parse(R"({"status":"REMOVIDA_PELO_USUARIO_RECEBEDOR"})"));
    EXPECT_EQ(feitas[3], "PUT /cobv/" + qr.IdTX.toStdString());
    EXPECT_TRUE(kTxId.match(qr.IdTX).hasMatch());
    EXPECT_EQ(corpo(3), Json::parse(R"({"calendario":{"dataDeVencimento":"2024-06-10","validadeAposVencimento":5},
        "valor":{"original":"150.75","multa":{"modalidade":2,"valorPerc":"2.00"},"juros":{"modalidade":3,"valorPerc":"0.03"},
        "desconto":{"modalidade":1,"descontoDataFixa":[{"data":"2024-06-10","valorPerc":"10.00"}]}},
        "chave":"123e4567-e12b-12d1-a456-426655440000"})"));
    EXPECT_EQ(qr.QrCode, QStringLiteral("00020101021226PAGAR") + qr.IdTX);
    EXPECT_TRUE(titulo.EmissaoQrCode->TXID.isEmpty());

    // Other discount modalities go as one value, without a date.
    titulo.EmissaoQrCode->DescontoModaliade = 3;
    // The stored txid was emptied by the first call, so nothing is removed this time and the last
    // request is the PUT.
    titulo.GerarCobrancaPix();
    EXPECT_EQ(Json::parse(banco.producao->requests().back().body).at("valor").at("desconto"),
              Json::parse(R"({"modalidade":3,"valorPerc":"10.00"})"));
}

TEST_F(PixTitulo, OnlyAChargeTheBankDoesNotKnowLetsANewOneGoOut)
{
    titulo.EmissaoQrCode->TXID = QStringLiteral("velho");
    banco.roteiro("PATCH", kBaseProducao + "/cobv/velho",
                  {500, BancoPixLoopback::problema(500, "Erro interno", "tente depois")});
    EXPECT_EQ(erro([&] { titulo.GerarCobrancaPix(); }), QStringLiteral("Erro interno (HTTP 500): tente depois"));
    // The txid survives a failed removal, so the next call tries to remove the same charge again.
    EXPECT_EQ(titulo.EmissaoQrCode->TXID, QStringLiteral("velho"));
    EXPECT_EQ(chamadas().back(), "PATCH /cobv/velho");

    const TQrCodePIX& qr = titulo.GerarCobrancaPix(); // the bank answers 404: no such charge
    // The 404 to the PATCH is taken as nothing left to remove, and creation goes ahead.
    EXPECT_EQ(chamadas().back(), "PUT /cobv/" + qr.IdTX.toStdString());
    EXPECT_FALSE(qr.QrCode.isEmpty());
}

TEST_F(PixTitulo, LocationsAreRebuiltLocallyOrCreated)
{
    // With both the id and the location stored, the code is rebuilt without any request, and the
    // stored txid is passed on to the holder.
    titulo.EmissaoQrCode->idLocation = QStringLiteral("88");
    titulo.EmissaoQrCode->Location = QStringLiteral("pix.banco.example/qr/v2/loc88");
    titulo.EmissaoQrCode->TXID = QStringLiteral("guardado");
    const TQrCodePIX& refeito = titulo.GerarLocationPix();
    EXPECT_EQ(banco.totalPedidos(), 0u);
    EXPECT_EQ(refeito.idLocation, QStringLiteral("88"));
    EXPECT_EQ(refeito.IdTX, QStringLiteral("guardado"));
    EXPECT_TRUE(refeito.QrCode.contains(QStringLiteral("2529pix.banco.example/qr/v2/loc88")));

    // Clearing the id alone is enough to have a new location created, although the old Location
    // text is still there.
    titulo.EmissaoQrCode->idLocation.clear();
    const TQrCodePIX& criado = titulo.GerarLocationPix();
    EXPECT_EQ(chamadas().back(), "POST /loc");
    EXPECT_EQ(criado.idLocation, QStringLiteral("4294967303"));
    EXPECT_TRUE(criado.QrCode.contains(QStringLiteral("loc4294967303")));
    // The stored txid went with the former location and is dropped once a new one is created.
    EXPECT_TRUE(titulo.EmissaoQrCode->TXID.isEmpty());
}

TEST_F(PixTitulo, QueriesRaiseNothingButKeepTheirError)
{
    // Fails the conversion to an integer before any request is made; the message lands in Erro and
    // the stale code is emptied.
    titulo.EmissaoQrCode->idLocation = QStringLiteral("abc");
    titulo.QRCodePix->QrCode = QStringLiteral("antigo");
    const TQrCodePIX& qr = titulo.ConsultarLocation();
    EXPECT_TRUE(qr.QrCode.isEmpty());
    EXPECT_EQ(qr.Erro, QStringLiteral("'abc' não é um valor inteiro válido"));
    EXPECT_EQ(banco.totalPedidos(), 0u);

    titulo.EmissaoQrCode->idLocation = QStringLiteral("123");
    // Ties a txid to location 123, so the query can return it in the holder. The successful call
    // also leaves Erro empty after the earlier failure.
    banco.txidDaLocation(123, "pago");
    EXPECT_TRUE(titulo.ConsultarLocation().Erro.isEmpty());
    EXPECT_EQ(titulo.QRCodePix->IdTX, QStringLiteral("pago"));
    EXPECT_TRUE(titulo.QRCodePix->QrCode.contains(QStringLiteral("loc123")));

    banco.roteiro("GET", kBaseProducao + "/cob/pago",
                  {500, BancoPixLoopback::problema(500, "Erro interno", "tente depois")});
    // Two steps: the location yields the txid "pago", then that charge is queried and meets the
    // scripted 500. The result keeps the txid that was asked for, with the payment status at
    // stcNENHUM.
    const auto falhou = titulo.ConsultarCobrancaImediataTXId();
    EXPECT_EQ(falhou->Erro, QStringLiteral("Erro interno (HTTP 500): tente depois"));
    EXPECT_EQ(falhou->ConsultaJson, QStringLiteral("pago"));
    EXPECT_EQ(falhou->DadosPagamento.Status, stcNENHUM);
}

TEST_F(PixTitulo, APaymentQueryGivesTheFirstPaymentOfAConcludedCharge)
{
    titulo.EmissaoQrCode->idLocation = QStringLiteral("123");
    for (const char* status : {"CONCLUIDA", "ATIVA"}) {
        SCOPED_TRACE(status);
        // The second pass finds the first pass's txid still in the emission data; the location's
        // own txid must replace it, or the wrong charge would be queried.
        banco.txidDaLocation(123, std::string("cob") + status);
        banco.cobranca(std::string("cob") + status, status);
        const auto consulta = titulo.ConsultarCobrancaImediataTXId();
        ASSERT_TRUE(consulta->Erro.isEmpty()) << consulta->Erro.toStdString();
        EXPECT_EQ(titulo.EmissaoQrCode->TXID, QStringLiteral("cob") + QLatin1String(status));
        EXPECT_EQ(consulta->QrCodePIX.idLocation, QStringLiteral("123"));
        EXPECT_EQ(consulta->ConsultaJson, QStringLiteral("cob") + QLatin1String(status));
        EXPECT_EQ(banco.producao->requests().back().target, kBaseProducao + "/cob/cob" + status + "?revisao=0");
        const TPagamentoPix& pagamento = consulta->DadosPagamento;
        EXPECT_EQ(consulta->CobCompleta.txid, QStringLiteral("cob") + QLatin1String(status));
        EXPECT_TRUE(consulta->RetornoJson.contains(QLatin1String(status)));
        // Retorno holds the same answer as RetornoJson, as UTF-8 bytes.
        EXPECT_EQ(QString::fromUtf8(pagamento.Retorno), consulta->RetornoJson);
        if (QLatin1String(status) == QLatin1String("CONCLUIDA")) {
            EXPECT_EQ(pagamento.Status, stcCONCLUIDA);
            EXPECT_DOUBLE_EQ(pagamento.Valor, 150.75);
            EXPECT_EQ(pagamento.endToEndId, QStringLiteral("E12345678202405021300abcdefghijk"));
            // The milliseconds count: the expected moment is 13:30:15.250 in UTC.
            EXPECT_EQ(pagamento.DataHora, QDateTime(QDate(2024, 5, 2), QTime(13, 30, 15, 250), Qt::UTC));
        } else {
            // A charge still active has a status but no payment, so amount and end-to-end id keep
            // their empty values.
            EXPECT_EQ(pagamento.Status, stcATIVA);
            EXPECT_EQ(pagamento.Valor, 0);
            EXPECT_TRUE(pagamento.endToEndId.isEmpty());
        }
    }
}
