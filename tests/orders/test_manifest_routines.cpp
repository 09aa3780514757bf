// The routines the manifests' load dialogs call through F_DigitacaoPedido: the sales team and region of
// the search box, the freight-modality check and the overdue-customer check.
#include "OrdersFixture.h"

#include "base/TF_Login_Confirmacao.h"
#include "frame/TDataModule_Library.h"

#include <QToolButton>

using platform::ui::Answer;
using platform::ui::MsgKind;

// Search field 5 feeds the team and field 6 the region; the one not being searched answers "0",
// and field 0 leaves both at "0".
TEST_F(OrdersTest, TheSearchBoxGivesTheTeamAndTheRegion)
{
    registro();
    EXPECT_EQ(F_DigitacaoPedido->EqpVenda(), "0"); // never shown: the first field is chosen
    EXPECT_EQ(F_DigitacaoPedido->RegVenda(), "0");
    struct Caso {
        int campo;
        const char* digitado;
        const char* equipe;
        const char* regiao;
    };
    // The text is trimmed, so " 70 " gives "70". Nothing typed and only blanks differ for the
    // region: "" gives "0" while "   " gives an empty string. For the team, nothing typed already
    // gives an empty string.
    const Caso casos[] = {
        {5, "", "", "0"},  {5, " 70 ", "70", "0"}, {6, "   ", "0", ""},
        {6, "", "0", "0"}, {6, " 12", "0", "12"},  {0, "12", "0", "0"},
    };
    auto* campo = controle<QComboBox>("ComboCampo");
    auto* busca = controle<QLineEdit>("Word_Search");
    for (const Caso& c : casos) {
        campo->setCurrentIndex(c.campo);
        // The box is emptied first so that no text of the previous case takes part in this one.
        busca->clear();
        basetest::type(busca, QString::fromUtf8(c.digitado));
        EXPECT_EQ(F_DigitacaoPedido->EqpVenda(), c.equipe) << c.campo << " '" << c.digitado << "'";
        EXPECT_EQ(F_DigitacaoPedido->RegVenda(), c.regiao) << c.campo << " '" << c.digitado << "'";
    }
}

TEST_F(OrdersTest, AManifestMayNotMixFreightModalities)
{
    // Manifest 5 mixes modality 0 with a null one, manifest 6 holds two orders of modality 1, and
    // no order belongs to manifest 99.
    pedido(1, {{"SEQUENCIAL_ROMANEIO", 5}, {"CODIGO_MODALIDADE_FRETE", 0}});
    pedido(2, {{"SEQUENCIAL_ROMANEIO", 5}}); // no modality counts as one of its own
    pedido(3, {{"SEQUENCIAL_ROMANEIO", 6}, {"CODIGO_MODALIDADE_FRETE", 1}});
    pedido(4, {{"SEQUENCIAL_ROMANEIO", 6}, {"CODIGO_MODALIDADE_FRETE", 1}});
    basetest::Script script;
    registro();
    EXPECT_TRUE(F_DigitacaoPedido->ValidaTipoFretePedidoRomaneio(5)); // the company does not check
    // The register is dropped before the parameter changes, so the checks below run on one
    // obtained under the new setting.
    F_DigitacaoPedido.free();

    fx.execScript("UPDATE TORVA_VEN.PARAMETROS SET VALIDAR_TIPO_FRETE_ROMANEIO = 1 WHERE CODIGO_EMPRESA = 1;");
    registro();
    EXPECT_TRUE(F_DigitacaoPedido->ValidaTipoFretePedidoRomaneio(6));
    // A manifest with no orders has nothing to mix and passes, like the uniform manifest 6;
    // neither shows a message.
    EXPECT_TRUE(F_DigitacaoPedido->ValidaTipoFretePedidoRomaneio(99));
    EXPECT_TRUE(script.shown().isEmpty());
    // The answer is queued before the call because the warning is shown, and must be answered,
    // while the check is still running.
    script.answer(Answer::Ok);
    EXPECT_FALSE(F_DigitacaoPedido->ValidaTipoFretePedidoRomaneio(5));
    ASSERT_EQ(script.shown().size(), 1);
    EXPECT_EQ(script.last().caption, "Atenção");
    EXPECT_EQ(script.last().kind, MsgKind::Warning);
    EXPECT_EQ(script.last().text, "Atenção!\rNão podem ser misturados em um mesmo Romaneio pedidos com Modalidades de "
                                  "Frete diferentes. Verifique!");
}

// Company 1 checks for overdue customers here, and a second user, CHEFE, has an employee row that
// permits such a customer on a manifest. The logged-on user, TESTE, gets no such permission in
// this set-up.
class OverdueCustomerTest : public OrdersTest {
protected:
    void SetUp() override
    {
        OrdersTest::SetUp();
        DataModule_Library->Database1.setParams(fx.params()); // what the host hands over, for the re-login
        fx.addUser("CHEFE", "Chefe123");
        fx.execScript(
            "UPDATE TORVA_VEN.PARAMETROS SET VALIDA_CLIENTE_DEV_ROMANEIO = 1 WHERE CODIGO_EMPRESA = 1;"
            "INSERT INTO TORVA_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, USERNAME, PERMITE_CLIENTE_DEV_ROMANEIO) "
            "VALUES (2, 'CHEFE', 1);"
            "INSERT INTO TORVA_FIN.MOTIVO_DEVOLUCAO (CODIGO_MOTIVO_DEVOLUCAO, DESCRICAO) VALUES (11, 'Sem fundos');");
    }
    // Gives customer 1 two debts of different kinds: a title due five days ago and a cheque due
    // twenty days ago, the cheque with a movement that carries return reason 11 from SetUp. A test
    // that does not call this has a customer who owes nothing.
    void dividas()
    {
        fx.insert("TORVA_FIN.TITULO_RECEBER", {{"SEQUENCIAL_TITULO", 1},
                                               {"CODIGO_CLIENTE", 1},
                                               {"NUMERO_TITULO", "1"},
                                               {"ID_ESPECIE_COBRANCA", 1},
                                               {"DATA_VENCIMENTO", hoje.addDays(-5)},
                                               {"VALOR", 100.0},
                                               {"CODIGO_EMPRESA_LOCAL", 1}});
        fx.insert("TORVA_FIN.CHEQUE_PRE", {{"SEQUENCIAL_CHEQUE_PRE", 1},
                                           {"CODIGO_CLIENTE", 1},
                                           {"NUMERO_CHEQUE", 501},
                                           {"VENCIMENTO", hoje.addDays(-20)},
                                           {"VALOR", 50.0},
                                           {"CODIGO_EMPRESA_LOCAL", 1}});
        fx.insert("TORVA_FIN.MOVIMENTO_CHEQUE_PRE",
                  {{"SEQUENCIAL_CHEQUE_PRE", 1}, {"TIPO", 2}, {"CODIGO_MOTIVO_DEVOLUCAO", 11}});
    }
};

TEST_F(OverdueCustomerTest, NothingOverdueStampsTheUserAndTheServerTime)
{
    basetest::Script script;
    registro();
    // The stamp is compared with the server's clock, read before and after the call, with a second
    // of slack on each side so that rounding of fractions cannot fail the test.
    const QDateTime antes = DataHoraServidor().addSecs(-1);
    EXPECT_TRUE(F_DigitacaoPedido->validaClienteInadimplenteRomaneio(1, 1));
    EXPECT_EQ(F_DigitacaoPedido->usuarioInclusaoRomaneio, "TESTE");
    EXPECT_GE(F_DigitacaoPedido->dataInclusaoRomaneio, antes);
    EXPECT_LE(F_DigitacaoPedido->dataInclusaoRomaneio, DataHoraServidor().addSecs(1));
    EXPECT_TRUE(script.shown().isEmpty());
}

TEST_F(OverdueCustomerTest, TheQuestionNamesTheEarliestDebt)
{
    dividas();
    registro();
    // The date expected is the cheque's, twenty days back, and not the title's, five days back:
    // the earliest debt wins whatever its kind, though the wording speaks of a title in both
    // cases.
    const QString pergunta = QStringLiteral("O cliente \"1 - Cliente Um Ltda\" possui título vencido desde ")
                             + hoje.addDays(-20).date().toString("dd/MM/yyyy")
                             + QStringLiteral(". Confirma a inclusão deste pedido no Romaneio?");
    {
        // This script lives only in the inner block, so its queued answer and its record of
        // messages are gone before the second script is made.
        basetest::Script script;
        script.answer(Answer::No);
        EXPECT_FALSE(F_DigitacaoPedido->validaClienteInadimplenteRomaneio(1, 1));
        ASSERT_EQ(script.shown().size(), 1);
        EXPECT_EQ(script.last().text, pergunta);
        EXPECT_EQ(script.last().caption, ".:Aviso:.");
        // Answering No leaves no user stamped, so a refusal cannot be taken for an approved
        // inclusion.
        EXPECT_TRUE(F_DigitacaoPedido->usuarioInclusaoRomaneio.isEmpty());
    }
    basetest::Script script;
    script.answer(Answer::Yes);
    // After Yes the login confirmation opens as a modal dialog, and this handler fills it in while
    // the call below is still waiting. It has to be registered beforehand.
    script.modal([](QDialog&) {
        F_Login_Confirmacao->Usuario->setText("CHEFE");
        F_Login_Confirmacao->Senha->setText("Chefe123");
        screentest::click(F_Login_Confirmacao->B_OK);
        return 0;
    });
    EXPECT_TRUE(F_DigitacaoPedido->validaClienteInadimplenteRomaneio(1, 1));
    // The stamp names the user who confirmed the login, not TESTE, who is logged on; without debts
    // TESTE would have been stamped.
    EXPECT_EQ(F_DigitacaoPedido->usuarioInclusaoRomaneio, "CHEFE");
    EXPECT_TRUE(F_DigitacaoPedido->dataInclusaoRomaneio.isValid());
    // The confirmation form no longer exists once the check returns, so its fields can be read
    // only inside the handler.
    EXPECT_FALSE(F_Login_Confirmacao);
}
