// The order register's checks offered to manifests: the overdue-customer confirmation with re-login and
// the freight-modality check.
#include "LoadAssemblyFixture.h"

#include "base/TF_Login_Confirmacao.h"
#include "orders/PedidoRomaneioValidacoes.h"

#include <QLineEdit>
#include <QToolButton>

using platform::ui::Answer;
using platform::ui::MsgKind;

// Calls the order checks directly, without opening the assembly screen; the base class serves for
// its customers, orders and database.
class ChecksTest : public LoadAssemblyTest {
protected:
    void SetUp() override
    {
        LoadAssemblyTest::SetUp();
        // Both users can log in, but only CHEFE has PERMITE_CLIENTE_DEV_ROMANEIO set below, so a
        // refused re-login comes from the missing right and not from a wrong password.
        fx.addUser("CHEFE", "Chefe123");
        fx.addUser("AUXILIAR", "Aux123");
        // Switches the check on for company 1. Charge kind 1 counts as debt and kind 2 does not;
        // return reason 11 is the one chequeDevolvido refers to.
        fx.execScript(
            "UPDATE TORVA_VEN.PARAMETROS SET VALIDA_CLIENTE_DEV_ROMANEIO = 1 WHERE CODIGO_EMPRESA = 1;"
            "INSERT INTO TORVA_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, USERNAME, PERMITE_CLIENTE_DEV_ROMANEIO) "
            "VALUES (1, 'CHEFE', 1), (2, 'AUXILIAR', 0);"
            "INSERT INTO TORVA_FIN.ESPECIE_COBRANCA (CODIGO_ESPECIE, ID_ESPECIE_COBRANCA, TIPO) VALUES (1, 1, 'CO'), (2, 2, 'DI');"
            "INSERT INTO TORVA_FIN.MOTIVO_DEVOLUCAO (CODIGO_MOTIVO_DEVOLUCAO, DESCRICAO) VALUES (11, 'Sem fundos');");
    }
    // The due date is counted back from hoje: 10 means ten days overdue, and a negative value lies
    // ahead, so -3 falls due in three days. No settlement date is set, so the title stays open.
    void titulo(int seq, int cliente, int diasAtras, int especie = 1, int empresa = 1)
    {
        fx.insert("TORVA_FIN.TITULO_RECEBER", {{"SEQUENCIAL_TITULO", seq},
                                               {"CODIGO_CLIENTE", cliente},
                                               {"NUMERO_TITULO", QString::number(seq)},
                                               {"ID_ESPECIE_COBRANCA", especie},
                                               {"DATA_VENCIMENTO", hoje.addDays(-diasAtras)},
                                               {"VALOR", 100.0},
                                               {"CODIGO_EMPRESA_LOCAL", empresa}});
    }
    // Writes two rows, the cheque and a movement of TIPO 2 with a return reason, joined by the
    // same sequence.
    void chequeDevolvido(int seq, int cliente, int diasAtras)
    {
        fx.insert("TORVA_FIN.CHEQUE_PRE", {{"SEQUENCIAL_CHEQUE_PRE", seq},
                                           {"CODIGO_CLIENTE", cliente},
                                           {"NUMERO_CHEQUE", 500 + seq},
                                           {"VENCIMENTO", hoje.addDays(-diasAtras)},
                                           {"VALOR", 50.0},
                                           {"CODIGO_EMPRESA_LOCAL", 1}});
        fx.insert("TORVA_FIN.MOVIMENTO_CHEQUE_PRE",
                  {{"SEQUENCIAL_CHEQUE_PRE", seq}, {"TIPO", 2}, {"CODIGO_MOTIVO_DEVOLUCAO", 11}});
    }
    // Scripts the re-login dialog to log in as this user.
    static void relogin(mtest::Script& script, const char* usuario, const char* senha)
    {
        // The handler runs later, when the dialog opens, so it holds copies of the two pointers;
        // they must point to text that is still alive then, such as literals. F_Login_Confirmacao
        // is read inside it because the dialog exists only by that time.
        script.modal([usuario, senha](QDialog&) {
            F_Login_Confirmacao->Usuario->setText(usuario);
            F_Login_Confirmacao->Senha->setText(senha);
            screentest::click(F_Login_Confirmacao->B_OK);
            return 0;
        });
    }
};

TEST_F(ChecksTest, NothingOverdueStampsTheSessionUser)
{
    // Each of the four titles misses a single condition for being overdue debt, so dropping any
    // one of those conditions from the check would bring up the question and fail the test.
    titulo(1, 1, -3);       // not yet due
    titulo(2, 1, 10, 2);    // a kind that does not count
    titulo(3, 1, 10, 1, 2); // another company
    // Written out in full because titulo has no parameter for the settlement date.
    fx.insert("TORVA_FIN.TITULO_RECEBER", {{"SEQUENCIAL_TITULO", 4},
                                           {"CODIGO_CLIENTE", 1},
                                           {"ID_ESPECIE_COBRANCA", 1},
                                           {"DATA_VENCIMENTO", hoje.addDays(-9)},
                                           {"DATA_BAIXA", hoje},
                                           {"CODIGO_EMPRESA_LOCAL", 1}}); // settled
    mtest::Script script;
    QString usuario;
    QDateTime data;
    // The user and the time come back through the last two arguments, ready to be stamped on the
    // order.
    EXPECT_TRUE(orders::validaClienteInadimplenteRomaneio(1, 1, usuario, data));
    EXPECT_EQ(usuario, test::DbFixture::defaultUser());
    EXPECT_TRUE(data.isValid());
    EXPECT_TRUE(script.shown().isEmpty());
}

TEST_F(ChecksTest, CompanyThatDoesNotCheckAsksNothing)
{
    // Ten days overdue and of a kind that counts, so the parameter switched off below is the only
    // reason for the silence.
    titulo(1, 1, 10);
    fx.execScript("UPDATE TORVA_VEN.PARAMETROS SET VALIDA_CLIENTE_DEV_ROMANEIO = 0;");
    mtest::Script script;
    QString usuario;
    QDateTime data;
    EXPECT_TRUE(orders::validaClienteInadimplenteRomaneio(1, 1, usuario, data));
    EXPECT_TRUE(script.shown().isEmpty());
}

TEST_F(ChecksTest, OverdueCustomerNeedsYesAndAReloginWithTheRight)
{
    // The title is 3 days overdue and the cheque 20, so the question must give the date twenty
    // days back, whichever table it comes from.
    titulo(1, 1, 3);
    chequeDevolvido(1, 1, 20); // the older debt names the date
    const QString pergunta = QStringLiteral("O cliente \"1 - Cliente 1\" possui título vencido desde ")
                             + hoje.addDays(-20).date().toString("dd/MM/yyyy")
                             + QStringLiteral(". Confirma a inclusão deste pedido no Romaneio?");
    // One row for each way the confirmation can end. An empty `carimbo` means no user is handed
    // back, and a null `erro` means no message follows the question.
    struct Caso {
        const char* nome;
        Answer resposta;
        const char* usuario; // null: no re-login
        bool aceita;
        const char* carimbo;
        const char* erro;
    };
    const Caso casos[] = {
        {"no", Answer::No, nullptr, false, "", nullptr},
        {"yes, user with the right", Answer::Yes, "CHEFE", true, "CHEFE", nullptr},
        {"yes, user without it", Answer::Yes, "AUXILIAR", false, "",
         "O usuário informado não possue permissão para incluir Cliente Inadimplente na Montagem de Romaneio!"},
    };
    for (const Caso& c : casos) {
        // A new script for each case, so that shown() begins empty and first() is this case's
        // question.
        mtest::Script script;
        script.answer(c.resposta);
        // Replies are queued in the order the dialogs come: the question, the re-login, then Ok
        // for the error that a user without the right gets.
        if (c.usuario) {
            relogin(script, c.usuario, QString::fromUtf8(c.usuario) == "CHEFE" ? "Chefe123" : "Aux123");
            if (c.erro)
                script.answer(Answer::Ok);
        }
        // Declared inside the loop, so a refused case is compared with an empty user and not with
        // the CHEFE of the case before.
        QString usuario;
        QDateTime data;
        EXPECT_EQ(orders::validaClienteInadimplenteRomaneio(1, 1, usuario, data), c.aceita) << c.nome;
        EXPECT_EQ(usuario, QString::fromUtf8(c.carimbo)) << c.nome;
        ASSERT_FALSE(script.shown().isEmpty());
        EXPECT_EQ(script.shown().first().text, pergunta);
        EXPECT_EQ(script.shown().first().caption, ".:Aviso:.");
        EXPECT_FALSE(script.shown().first().hasOwner);
        if (c.erro) {
            EXPECT_EQ(script.last().text, c.erro);
            EXPECT_EQ(script.last().kind, MsgKind::Error);
        }
        // The login dialog must be gone after each case, including the refused ones; one left
        // alive would be carried into the next.
        EXPECT_FALSE(F_Login_Confirmacao);
    }
}

TEST_F(ChecksTest, FreightModalitiesMayNotMix)
{
    // Manifest 5 holds modality 0 and a null, manifest 6 holds only modality 1, and 99 has no
    // orders. The check needs no manifest rows, just the numbers on the orders.
    pedidoAberto(1, 1, {{"SEQUENCIAL_ROMANEIO", 5}, {"CODIGO_MODALIDADE_FRETE", 0}});
    pedidoAberto(2, 1, {{"SEQUENCIAL_ROMANEIO", 5}}); // null counts as a modality of its own
    pedidoAberto(3, 1, {{"SEQUENCIAL_ROMANEIO", 6}, {"CODIGO_MODALIDADE_FRETE", 1}});
    pedidoAberto(4, 1, {{"SEQUENCIAL_ROMANEIO", 6}, {"CODIGO_MODALIDADE_FRETE", 1}});
    mtest::Script script;
    // Three calls that pass without a message: null where an order already has null, 1 where both
    // orders have 1, and 1 on a manifest with no orders.
    EXPECT_TRUE(orders::ValidaTipoFretePedidoRomaneio(5, QVariant()));
    EXPECT_TRUE(orders::ValidaTipoFretePedidoRomaneio(6, 1));
    EXPECT_TRUE(orders::ValidaTipoFretePedidoRomaneio(99, 1));
    // Queued only now, because the call below is the first that should show a message: modality 1
    // matches neither the 0 nor the null on manifest 5.
    script.answer(Answer::Ok);
    EXPECT_FALSE(orders::ValidaTipoFretePedidoRomaneio(5, 1));
    EXPECT_EQ(script.last().caption, "Atenção");
    EXPECT_EQ(script.last().kind, MsgKind::Warning);
}
