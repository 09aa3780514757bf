// The demo database carries what price releases need: the hidden list opens the entry for an order item of
// a demo customer, and the two demo users' bands and rights decide as described in the demo data.
#include "approvals/RegrasLiberacaoPreco.h"
#include "approvals/TF_LiberacaoPreco.h"
#include "approvals/TF_LiberacaoPrecoDetalhe.h"
#include "frame/EntryPoints.h"
#include "frame/Globals.h"
#include "module/StartUp.h"
#include "platform/data/Query.h"
#include "platform/data/Session.h"
#include "platform/ui/DBLookupCombo.h"
#include "suitedb/suitedb.h"
#include "support/ScreenTestKit.h"

#include <QTemporaryDir>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

class DemoTest : public ::testing::Test {
protected:
    void inicia(const QString& usuario)
    {
        suitedb::install();
        pasta = dir.path() + QStringLiteral("/db");
        suitedb::createDatabase(pasta);
        suitedb::loadDemoData(pasta);
        sessao.setParams({QStringLiteral("SERVER NAME=") + pasta, QStringLiteral("USER NAME=") + usuario,
                          QStringLiteral("PASSWORD=") + suitedb::demoPassword()});
        sessao.open();
        sessao.execSql(QStringLiteral("BEGIN TORVA.SET_NLS_PARAMETERS; END;"));
        sessao.execSql(QStringLiteral("BEGIN TORVA.PKG_TORVA.SET_EMPRESA(1); END;"));
        host = sessao.database();
        module::startUp();
        frame::DBSync(&host);
    }
    void TearDown() override
    {
        F_LiberacaoPreco.free();
        module::libExit();
    }

    QTemporaryDir dir;
    QString pasta;
    platform::data::Session sessao{QStringLiteral("Demo")};
    QSqlDatabase host;
};

TLiberacaoTelaPedido itemDoPedido(double preco)
{
    TLiberacaoTelaPedido r;
    r.CODIGO_CLIENTE = 501;
    r.CODIGO_EMPRESA = 1;
    r.CODIGO_REPRESENTANTE = 2031;
    r.SEQUENCIAL_TABELA_PRECO = 1;
    r.NUMERO_TABELA = QStringLiteral("10");
    r.CODIGO_PRODUTO = 1001;
    r.PRECO_LIBERADO = preco;
    r.DATA = QDate::currentDate();
    r.SEQUENCIAL_CONDICAO_PAGAMENTO = 1;
    r.CODIGO_CONDICAO_PAGAMENTO = QStringLiteral("28");
    r.SEQUENCIAL_ITEM_PEDIDO = 9001;
    return r;
}

} // namespace

TEST_F(DemoTest, TheDemoUserReleasesWithinItsBandsThroughTheHiddenList)
{
    inicia(suitedb::demoUser());
    F_LiberacaoPreco.create(nullptr);
    F_LiberacaoPreco->DBLookupComboBox1->setKeyValue(1);
    F_LiberacaoPreco->B_LocalizaClick();
    // Company 1's releases, one of them bound to an item of demo order 8871.
    EXPECT_EQ(F_LiberacaoPreco->MainTable->recordCount(), 4);

    screentest::Script script;
    using platform::ui::Answer;
    const auto libera = [&](double preco, const std::vector<Answer>& respostas) {
        F_LiberacaoPrecoDetalhe->vLiberacaoTelaPedido = {itemDoPedido(preco)};
        script.modal([&](QDialog&) {
            EXPECT_EQ(F_LiberacaoPreco->MainTable->fieldByName(QStringLiteral("Preço Anterior"))->asFloat(), 58.90);
            screentest::click(F_LiberacaoPrecoDetalhe->B_Grava);
            return 0;
        });
        for (const Answer a : respostas)
            script.answer(a);
        F_LiberacaoPreco->B_NovoClick(F_LiberacaoPreco->B_Novo);
        F_LiberacaoPrecoDetalhe->vLiberacaoTelaPedido.clear();
    };
    // 15.11% (8.90 a kilo) lies in none of QUILLORA's bands, who may not go outside them: a warning when the
    // entry loads the price, the save refused, and nothing kept when leaving.
    libera(50, {Answer::Ok, Answer::Ok, Answer::No});
    EXPECT_EQ(script.shown().at(2).text, "Usuário não tem permissão de liberação de preço de 15,11%");
    EXPECT_EQ(script.shown().at(3).text, "Dados alterados. Deseja gravar o registro?");
    // 4.92% lies in the 0-5% band.
    libera(56, {});
    EXPECT_EQ(sessao
                  .selectValue(QStringLiteral("SELECT PRECO_LIBERADO || '/' || USUARIO || '/' || CODIGO_CLIENTE FROM "
                                              "TORVA_VEN.LIBERACAO_PRECO WHERE SEQUENCIAL_ITEM_PEDIDO = 9001"))
                  .toString(),
              "56/QUILLORA/501");
}

TEST_F(DemoTest, TheManagerMayReleaseOutsideItsBands)
{
    inicia(QStringLiteral("GERENTE"));
    EXPECT_EQ(approvals::VerificaAlcada(approvals::FormaAlcada::Lista, 58.90, 50).situacao, approvals::Alcada::Dentro);
    EXPECT_EQ(approvals::VerificaAlcada(approvals::FormaAlcada::Lista, 58.90, 40).situacao,
              approvals::Alcada::ForaComPermissao);
}
