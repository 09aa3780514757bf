/*
 * Checks the session user's password through login::conecta on Database_Login and leaves the
 * outcome in Conectou, with Current_User and Codigo_User filled on success.
 */
#include "base/TF_ExpedicaoLogin.h"

#include "base/TF_Login_ConfirmacaoConexao.h"
#include "frame/Globals.h"
#include "frame/U_TORVA.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FocusRules.h"
#include "platform/ui/HandlerGuard.h"

#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

TF_ExpedicaoLogin::TF_ExpedicaoLogin(QWidget* owner)
    : LoginDialogo(owner, QStringLiteral("Database_Login"), QStringLiteral("&Usuário"), QStringLiteral("&Senha"))
{
    createComponents();
}

void TF_ExpedicaoLogin::createComponents()
{
    setObjectName(QStringLiteral("F_ExpedicaoLogin"));
    setWindowTitle(QStringLiteral("Login"));
    // Enter (next control) or Tab after the password runs the check.
    platform::ui::setOnExit(Senha, [this] {
        // Leaving the box empty, for instance on the way to Cancel, must not use up the one
        // attempt.
        if (!Senha->text().isEmpty())
            B_OKClick();
    });
}

void TF_ExpedicaoLogin::FormShow()
{
    // Reset at each showing so that the same dialog object can be used again.
    tentou_ = false;
    Conectou = false;
    Usuario->setText(UsuarioAtual());
    platform::ui::setFocusIfCan(Senha);
}

void TF_ExpedicaoLogin::B_OKClick()
{
    // Leaving the password box and clicking OK can both arrive here; the second call must not
    // check again.
    if (tentou_)
        return;
    tentou_ = true;
    // One attempt per showing: the dialog closes before the check.
    setModalResult(int(platform::ui::Answer::Ok));

    const QString senha = Senha->text();
    // A copy of the session's parameters: the typed password goes into it and the session's own
    // list stays unchanged.
    QStringList parametros = Data_Base().params();
    login::defineParametro(parametros, QStringLiteral("PASSWORD"), senha);
    const login::Resultado resultado = login::conecta(Database_Login, parametros, senha, this);
    Conectou = resultado == login::Resultado::Conectado;
    // The connection served only the check.
    Database_Login.close();
    if (Conectou) {
        Current_User = UsuarioAtual();
        Codigo_User = CodigoUsuarioAtual();
        return;
    }
    // Any other failure has already been shown, with its technical text.
    if (resultado == login::Resultado::Recusado)
        platform::ui::messageBox(login::mensagemRecusa(), platform::ui::MsgKind::Error, platform::ui::MsgButtons::Ok,
                                 std::nullopt, this);
    Current_User.clear();
}

void TF_ExpedicaoLogin::B_CancelaClick()
{
    Conectou = false;
    setModalResult(int(platform::ui::Answer::Cancel));
}
