// Hostile answers of the bank's PIX API against the location client: nested too deeply, numbers too
// large for their members, and the log those exchanges leave.
#include "BancoPixLoopback.h"
#include "BoletoFixture.h"
#include "PixClienteTeste.h"
#include "support/Sanitizers.h"

#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <chrono>

using namespace boleto;
using namespace boleto_test;

namespace {

class PixRespostas : public ::testing::Test {
protected:
    BancoPixLoopback banco;
    const std::string locProducao = kBaseProducao + "/loc";
};

// A member 200,000 levels deep: some 400 KB, far under the body limit, and past any stack that walks it.
const std::string kFundo = std::string(200000, '[') + std::string(200000, ']');

} // namespace

TEST_F(PixRespostas, AnswersNestedTooDeeplyEndInAClearErrorAndTheProcessLives)
{
    const QString invalida = QStringLiteral("Resposta JSON inválida: JSON aninhado em mais de 64 níveis");
    PixClienteTeste cliente(banco, ambProducao);
    TACBrPixEndPointLoc& loc = cliente.psp.epLoc;
    ASSERT_TRUE(loc.CriarLocation({}));
    const long memoria = testsupport::peakRssMb();
    const auto inicio = std::chrono::steady_clock::now();

    banco.roteiro("POST", locProducao,
                  {201, R"({"id":7,"location":"pix.banco.example/qr/v2/x","txid":)" + kFundo + "}"});
    EXPECT_EQ(erro([&] { loc.CriarLocation({}); }), invalida);

    // An error answer: the problem says why its body was not read, with the answer's status and reason.
    banco.roteiro("POST", locProducao, {400, R"({"type":)" + kFundo + R"(,"title":"Cobrança inválida","status":400})"});
    EXPECT_FALSE(loc.CriarLocation({}));
    EXPECT_EQ(loc.Problema.status, 400);
    EXPECT_EQ(loc.Problema.title, QStringLiteral("Bad Request"));
    EXPECT_EQ(loc.Problema.detail, invalida);

    cliente.psp.Autenticado = false;
    banco.roteiro("POST", "/as/token.oauth2", {200, R"({"access_token":)" + kFundo + R"(,"expires_in":300})"});
    EXPECT_EQ(erro([&] { loc.CriarLocation({}); }), QStringLiteral("Erro de Autenticação: ") + invalida);

    EXPECT_LT(std::chrono::steady_clock::now() - inicio, std::chrono::seconds(5 * testsupport::kTimeFactor));
    EXPECT_LT(testsupport::peakRssMb() - memoria, 64 * testsupport::kMemoryFactor);
}

TEST_F(PixRespostas, ANumberTooLargeForItsMemberIsRefusedNamingIt)
{
    PixClienteTeste cliente(banco, ambProducao);
    TACBrPixEndPointLoc& loc = cliente.psp.epLoc;
    ASSERT_TRUE(loc.CriarLocation({}));

    // 20 digits are kept as a double, past the largest 64-bit integer.
    banco.roteiro("POST", locProducao, {201, R"({"id":123456789012345678901,"location":"x"})"});
    EXPECT_EQ(erro([&] { loc.CriarLocation({}); }),
              QStringLiteral("O campo \"id\" traz o número 1.2345678901234568e+20, fora do intervalo aceito."));
    banco.roteiro("POST", locProducao, {201, R"({"id":9223372036854775807,"location":"x"})"});
    ASSERT_TRUE(loc.CriarLocation({}));
    EXPECT_EQ(loc.LocCompleta.id, 9223372036854775807LL);

    // The revision is an int.
    banco.roteiro("PUT", kBaseProducao + "/cob/tx1", {201, R"({"txid":"tx1","revisao":2147483648,"status":"ATIVA"})"});
    cliente.psp.epCob.CobSolicitada.chave = kChaveAleatoria;
    EXPECT_NE(erro([&] { cliente.psp.epCob.CriarCobrancaImediata(QStringLiteral("tx1")); }).indexOf(u"\"revisao\""),
              -1);

    // An error answer's status becomes the problem's detail; the answer's own status stays.
    banco.roteiro("POST", locProducao, {422, R"({"title":"t","status":1e19,"detail":"d"})"});
    EXPECT_FALSE(loc.CriarLocation({}));
    EXPECT_EQ(loc.Problema.status, 422);
    EXPECT_EQ(loc.Problema.detail, QStringLiteral("O campo \"status\" traz o número 1e+19, fora do intervalo aceito."));

    cliente.psp.Autenticado = false;
    banco.roteiro("POST", "/as/token.oauth2", {200, R"({"access_token":"t","expires_in":99999999999999999999})"});
    EXPECT_EQ(
        erro([&] { loc.CriarLocation({}); }),
        QStringLiteral("Erro de Autenticação: O campo \"expires_in\" traz o número 1e+20, fora do intervalo aceito."));
}

TEST_F(PixRespostas, TheLogIsTheOwnersAloneAlsoWhenAnOlderOneWasNot)
{
    const QFileDevice::Permissions soDoDono = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    const QFileDevice::Permissions deOutros = QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::ExeOwner;
    const QString novo = banco.pasta.filePath(QStringLiteral("novo.log"));
    const QString antigo = banco.pasta.filePath(QStringLiteral("antigo.log"));
    {
        QFile f(antigo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("linha antiga\n");
        f.setPermissions(soDoDono | QFileDevice::ReadGroup | QFileDevice::ReadOther);
    }
    for (const QString& arquivo : {novo, antigo}) {
        SCOPED_TRACE(arquivo.toStdString());
        TPixCDLoc pixCD;
        pixCD.ArqLOG = arquivo;
        pixCD.RegistrarLog(QStringLiteral("pagador: Fulano de Tal"));
        EXPECT_EQ(QFileInfo(arquivo).permissions() & (soDoDono | deOutros), soDoDono);
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_TRUE(f.readAll().endsWith(" - pagador: Fulano de Tal\n"));
    }
}
