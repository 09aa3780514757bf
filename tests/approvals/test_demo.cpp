// The demo database carries what price releases need: the order editor opens the entry for an item of a demo
// order, and the two demo users' bands and rights decide as described in the demo data.
#include "approvals/RegrasLiberacaoPreco.h"
#include "approvals/TF_LiberacaoPreco.h"
#include "approvals/TF_LiberacaoPrecoDetalhe.h"
#include "frame/EntryPoints.h"
#include "frame/Globals.h"
#include "module/StartUp.h"
#include "platform/data/DateConv.h"
#include "platform/data/Query.h"
#include "platform/data/Session.h"
#include "platform/ui/DBLookupCombo.h"
#include "suitedb/suitedb.h"
#include "support/LiberacaoDoPedido.h"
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
        F_DigitacaoPedidoDetalhe.free();
        F_DigitacaoPedido.free();
        F_LiberacaoPreco.free();
        module::libExit();
    }

    QTemporaryDir dir;
    QString pasta;
    platform::data::Session sessao{QStringLiteral("Demo")};
    QSqlDatabase host;
};

} // namespace

// Demo order 8880 of Bom Preço (client 501), issued today under table "10", sells picanha (item 88801) with no
// release of its own.
TEST_F(DemoTest, TheDemoUserReleasesAnOrderItemWithinItsBands)
{
    inicia(suitedb::demoUser());
    // The list shown, company 1 chosen and "Localiza" clicked: company 1's releases, one of them bound to an item
    // of demo order 8871.
    TF_LiberacaoPreco& lista = *F_LiberacaoPreco.create(nullptr);
    screentest::activate(lista);
    platform::ui::DBLookupCombo* empresas = lista.DBLookupComboBox1;
    if (empresas->keyValue().toInt() != 1)
        screentest::chooseComboEntry(empresas, empresas->findData(1));
    ASSERT_EQ(empresas->keyValue().toInt(), 1);
    screentest::click(lista.B_Localiza);
    EXPECT_EQ(F_LiberacaoPreco->MainTable->recordCount(), 4);
    F_LiberacaoPreco.free();

    const QDate hoje = platform::data::fromDays(suitedb::serverNow()).date();
    screentest::Script script;
    using platform::ui::Answer;
    // The item priced at preco, the order opened in the editor, the item's row and "Liberar Preço de Venda"
    // clicked; in the entry "Grava", answered with the answers.
    const auto libera = [&](double preco, const std::vector<Answer>& respostas) {
        sessao.execSql(QStringLiteral("UPDATE TORVA_VEN.ITEM_PEDIDO SET VALOR_UNITARIO = %1 "
                                      "WHERE SEQUENCIAL_ITEM_PEDIDO = 88801")
                           .arg(preco));
        TF_DigitacaoPedidoDetalhe& editor = test::abreEditorDoPedido(8880, hoje);
        const qsizetype antes = script.shown().size();
        script.modal([&](QDialog&) {
            EXPECT_EQ(F_LiberacaoPreco->MainTable->fieldByName(QStringLiteral("Preço Anterior"))->asFloat(), 58.90);
            screentest::click(F_LiberacaoPrecoDetalhe->B_Grava);
            return 0;
        });
        for (const Answer a : respostas)
            script.answer(a);
        test::pedeLiberacaoDoItem(editor, 88801);
        F_DigitacaoPedidoDetalhe.free();
        F_DigitacaoPedido.free();
        return antes;
    };
    // 15.11% (8.90 a kilo) lies in none of QUILLORA's bands, who may not go outside them: a warning when the
    // entry loads the price, the save refused, and nothing kept when leaving.
    const qsizetype antes = libera(50, {Answer::Ok, Answer::Ok, Answer::No});
    EXPECT_EQ(script.shown().at(antes + 2).text, "Usuário não tem permissão de liberação de preço de 15,11%");
    EXPECT_EQ(script.shown().at(antes + 3).text, "Dados alterados. Deseja gravar o registro?");
    // 4.92% lies in the 0-5% band.
    libera(56, {});
    EXPECT_EQ(sessao
                  .selectValue(QStringLiteral("SELECT PRECO_LIBERADO || '/' || USUARIO || '/' || CODIGO_CLIENTE FROM "
                                              "TORVA_VEN.LIBERACAO_PRECO WHERE SEQUENCIAL_ITEM_PEDIDO = 88801"))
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
