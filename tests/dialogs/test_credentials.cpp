// The credential confirmation and reason dialogs; the further connection is checked against real
// database users of the fixture.
#include "DialogsFixture.h"

#include "base/TF_ExpedicaoLogin.h"
#include "base/TF_Login_Confirmacao.h"
#include "base/TF_MotivoSintegra.h"
#include "frame/TF_Erro.h"
#include "frame/U_TORVA.h"
#include "platform/ui/HandlerGuard.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QToolButton>

using platform::ui::Answer;
using screentest::click;

// Gives the login and reason dialogs a second database user beside the session's own, so a test
// can tell which of the two a dialog checked. The tests queue handlers and answers on script first
// and then call showModal(), which runs the handler while the dialog is open; afterwards they read
// the dialog's public result fields.
class CredenciaisTest : public DialogsTest {
protected:
    void SetUp() override
    {
        DialogsTest::SetUp();
        // The capital S matters: the lower-cased spelling serves as a wrong password in the retry
        // test.
        fx.addUser("OUTRO", "Segredo1");
    }
};

TEST_F(CredenciaisTest, LoginConfirmacaoRetriesUntilTheRightPasswordOfAnotherUser)
{
    F_Login_Confirmacao.create();
    TF_Login_Confirmacao& f = *F_Login_Confirmacao;
    QWidget outraJanela;
    script.modal([&](QDialog& dialog) {
        screentest::activate(dialog);
        EXPECT_EQ(f.Usuario->text(), test::DbFixture::defaultUser());
        // Passwords are case-sensitive: a lower-cased one is wrong.
        for (const char* errada : {"errada", "segredo1", ""}) {
            f.Usuario->setFocus();
            // Activation has filled in the session's user, so the text is selected for the typed
            // name to replace it.
            f.Usuario->selectAll();
            // Typed rather than set, because the capitals come from the field's handling of keys:
            // outro arrives as OUTRO.
            QTest::keyClicks(f.Usuario, "outro");
            EXPECT_EQ(f.Usuario->text(), "OUTRO");
            f.Senha->setFocus();
            f.Senha->clear();
            QTest::keyClicks(f.Senha, errada);
            // Queued before the key press, since the message box opens and closes inside it.
            script.answer(Answer::Ok);
            QTest::keyClick(f.Senha, Qt::Key_Return);
            EXPECT_EQ(script.last().text, "Senha e usuário não combinam !");
            EXPECT_EQ(script.last().kind, platform::ui::MsgKind::Error);
            EXPECT_TRUE(dialog.isVisible());
            EXPECT_FALSE(f.conectou);
            EXPECT_FALSE(f.Database_Login.isOpen());
            // The error box closes and the dialog is active again: the session's user is back.
            screentest::activate(outraJanela);
            screentest::activate(dialog);
            EXPECT_EQ(f.Usuario->text(), test::DbFixture::defaultUser());
        }
        // The last activation put the session's user back, so the name is filled in again before
        // the right password is tried.
        f.Usuario->setText("OUTRO");
        f.Senha->setText("Segredo1");
        QTest::keyClick(f.Senha, Qt::Key_Return);
        EXPECT_FALSE(dialog.isVisible());
        return 0;
    });
    f.showModal();
    EXPECT_TRUE(f.conectou);
    EXPECT_EQ(f.current_user, "OUTRO");
    EXPECT_EQ(f.Usuario->text(), "OUTRO");
    EXPECT_FALSE(f.Database_Login.isOpen()); // closed with the dialog

    // conectou is still true from the first showing; a cancelled one must clear it even with a
    // right password filled in.
    script.modal([&](QDialog&) {
        f.Senha->setText("Segredo1");
        click(f.B_Cancela);
        return 0;
    });
    f.showModal();
    EXPECT_FALSE(f.conectou);
    F_Login_Confirmacao.free();
    EXPECT_FALSE(F_Login_Confirmacao);
}

TEST_F(CredenciaisTest, PermiteClienteDevRomaneioReadsTheTypedUsersEmployeeRow)
{
    fx.insert("TORVA_RH.FUNCIONARIO",
              {{"CODIGO_FUNCIONARIO", 1}, {"USERNAME", "OUTRO"}, {"PERMITE_CLIENTE_DEV_ROMANEIO", 1}});
    // A row with 0 and, for NINGUEM, no row at all must both give false.
    fx.insert("TORVA_RH.FUNCIONARIO",
              {{"CODIGO_FUNCIONARIO", 2}, {"USERNAME", "TERCEIRO"}, {"PERMITE_CLIENTE_DEV_ROMANEIO", 0}});
    // The dialog stays unshown; setting Usuario is enough for the method to look up the row.
    TF_Login_Confirmacao f;
    const std::pair<const char*, bool> casos[] = {{"OUTRO", true}, {"TERCEIRO", false}, {"NINGUEM", false}};
    for (const auto& [usuario, permite] : casos) {
        f.Usuario->setText(usuario);
        EXPECT_EQ(f.permiteClienteDevRomaneio(), permite) << usuario;
    }
}

TEST_F(CredenciaisTest, ExpedicaoLoginHasOneAttemptPerShowing)
{
    TF_ExpedicaoLogin f;
    script.modal([&](QDialog& dialog) {
        EXPECT_EQ(f.Usuario->text(), test::DbFixture::defaultUser());
        screentest::activate(dialog);
        f.Senha->setFocus();
        QTest::keyClicks(f.Senha, "errada");
        script.answer(Answer::Ok);
        screentest::press(f.Senha, Qt::Key_Tab); // leaving the password tries at once: one attempt, one box
        EXPECT_FALSE(dialog.isVisible());
        return 0;
    });
    f.showModal();
    EXPECT_FALSE(f.Conectou);
    EXPECT_TRUE(f.Current_User.isEmpty());
    EXPECT_EQ(script.shown().size(), 2); // the dialog and one message

    script.modal([&](QDialog&) {
        f.Usuario->setText("OUTRO"); // takes no part: the session's user is checked
        f.Senha->setText(test::DbFixture::defaultPassword());
        click(f.B_OK);
        return 0;
    });
    f.showModal();
    EXPECT_TRUE(f.Conectou);
    EXPECT_EQ(f.Current_User, test::DbFixture::defaultUser());
    EXPECT_EQ(f.Codigo_User, CodigoUsuarioAtual());
    EXPECT_FALSE(f.Database_Login.isOpen());
}

TEST_F(CredenciaisTest, MotivoSintegraNeedsAReason)
{
    TF_MotivoSintegra f;
    script.modal([&](QDialog& dialog) {
        // Blanks and line breaks count as no reason, so the second text is refused like the empty
        // one.
        for (const char* vazio : {"", "   \n "}) {
            f.Memo1->setPlainText(vazio);
            script.answer(Answer::Ok);
            click(f.B_Sair);
            EXPECT_EQ(script.last().text, "Informe um Motivo!");
            EXPECT_EQ(script.last().kind, platform::ui::MsgKind::Warning);
            EXPECT_TRUE(dialog.isVisible());
            EXPECT_FALSE(f.ok);
        }
        // A usable reason followed by Cancel: ok must stay false although the text itself would
        // pass.
        f.Memo1->setPlainText("Cliente confirmou por telefone");
        click(f.B_Cancelar);
        EXPECT_FALSE(dialog.isVisible());
        return 0;
    });
    f.showModal();
    EXPECT_FALSE(f.ok);

    // The memo keeps its text between showings, so B_Sair accepts the reason left by the cancelled
    // run.
    script.modal([&](QDialog&) {
        click(f.B_Sair);
        return 0;
    });
    f.showModal();
    EXPECT_TRUE(f.ok);
    EXPECT_EQ(f.Memo1->toPlainText(), "Cliente confirmou por telefone");
}

TEST_F(CredenciaisTest, AFailureOtherThanARefusalKeepsItsTechnicalTextWithoutThePassword)
{
    // Sends exceptions to the error window, whose sMensagemTecnica is read after the dialog has
    // closed.
    platform::ui::setErrorHandler([](QObject* sender, const std::exception& e) { F_Erro->Translate(sender, e); });
    // A server path that doesn't exist makes the connection fail for a reason other than wrong
    // credentials, which must not end in the retry message.
    DataModule_Library->Database1.setParams(
        {"SERVER NAME=" + fx.folder() + "/nao_existe", "USER NAME=TESTE", "PASSWORD=teste123"});
    TF_Login_Confirmacao f;
    script.modal([&](QDialog& dialog) {
        f.Usuario->setText("OUTRO");
        f.Senha->setText("Segredo1");
        // Queued from inside the running handler, for the window that the click below opens on top
        // of the dialog.
        script.modal(int(Answer::Ok)); // the error window, and no second box
        click(f.B_OK);
        EXPECT_EQ(script.last().text, "TF_Erro");
        EXPECT_TRUE(dialog.isVisible());
        // The failure leaves the dialog open, so the handler itself has to end the run.
        return int(Answer::Cancel);
    });
    f.showModal();
    EXPECT_FALSE(f.conectou);
    EXPECT_FALSE(F_Erro->sMensagemTecnica.isEmpty());
    EXPECT_FALSE(F_Erro->sMensagemTecnica.contains("Segredo1"));
    EXPECT_FALSE(f.Database_Login.isOpen());
}
