/*
 * Checks a typed user and password by logging on with them over Database_Login. Showing the form
 * resets the success mark and opens a probe query on the main session; OK copies that session's
 * parameters, swaps in the typed credentials and calls login::conecta. A successful log-on sets
 * conectou and ends the dialog. Closing the form drops Database_Login, so callers work from
 * conectou and current_user, not from the connection.
 */
#include "base/TF_Login_Confirmacao.h"

#include "base/Statements.h"
#include "base/TF_Login_ConfirmacaoConexao.h"
#include "frame/Globals.h"
#include "frame/U_TORVA.h"
#include "platform/Abort.h"
#include "platform/data/Query.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EnterKeyRules.h"
#include "platform/ui/FocusRules.h"
#include "platform/ui/HandlerGuard.h"

#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

platform::ui::FormInstance<TF_Login_Confirmacao> F_Login_Confirmacao;

namespace {

const char* const kDual = R"(SELECT /*PRG #4760*/ * FROM DUAL)";
const char* const kPermiteClienteDev = R"(SELECT PERMITE_CLIENTE_DEV_ROMANEIO
  FROM TORVA_RH.FUNCIONARIO
 WHERE USERNAME = :USUARIO)";

} // namespace

using platform::ui::connectGuarded;

TF_Login_Confirmacao::TF_Login_Confirmacao(QWidget* owner)
    : LoginDialogo(owner, QStringLiteral("Database_Senha"), QStringLiteral("Usuário"), QStringLiteral("Senha"))
{
    createComponents();
}

void TF_Login_Confirmacao::createComponents()
{
    setObjectName(QStringLiteral("F_Login_Confirmacao"));
    setWindowTitle(QStringLiteral("Login"));

    Query1 = new platform::data::Query(nullptr, this);
    Query1->setObjectName(QStringLiteral("Query1"));
    Query1->setSqlText(QString::fromUtf8(kDual));

    // Enter does not move between the boxes here; in the password it is OK.
    platform::ui::setEnterRule(this, platform::ui::EnterRule::None);
    connectGuarded(Senha, &QLineEdit::returnPressed, this, [this] { B_OKClick(); });
}

void TF_Login_Confirmacao::FormShow()
{
    // Clears the mark of an earlier success, since the same form can be shown again.
    fechaConectado_ = false;
    Query1->setSession(&Data_Base());
    Query1->open();
}

// Each activation, also the one after the refusal box closes, puts the session's user back.
void TF_Login_Confirmacao::FormActivate() { Usuario->setText(UsuarioAtual()); }

void TF_Login_Confirmacao::onActivation()
{
    LoginDialogo::onActivation();
    FormActivate();
}

void TF_Login_Confirmacao::B_OKClick()
{
    // Blanks around the name go and it is upper-cased: " maria " is tried as MARIA. The password
    // is used exactly as typed.
    const QString usuario = Usuario->text().trimmed().toUpper();
    const QString senha = Senha->text();
    // Stays Falha when something throws before conecta returns, so the refusal box below is not
    // shown on top of the reported error.
    login::Resultado resultado = login::Resultado::Falha;
    try {
        Query1->setSession(&Data_Base());
        // Reopening runs the statement again on the main session; if that fails, no log-on is
        // attempted.
        Query1->close();
        Query1->open();
        // A copy, so the typed credentials do not reach the main session's own list.
        QStringList parametros = Data_Base().params();
        login::defineParametro(parametros, QStringLiteral("SERVER NAME"),
                               Data_Base().param(QStringLiteral("SERVER NAME")));
        login::defineParametro(parametros, QStringLiteral("USER NAME"), usuario);
        login::defineParametro(parametros, QStringLiteral("PASSWORD"), senha);
        resultado = login::conecta(Database_Login, parametros, senha, this);
    } catch (const platform::Abort&) {
        throw;
    } catch (const std::exception& e) {
        platform::ui::reportError(e, this);
    }
    if (resultado == login::Resultado::Conectado) {
        // Nothing here clears this on a refusal or cancel, so an older name may remain; read
        // conectou first.
        current_user = usuario;
        conectou = true;
        // Set before the modal result, because onClose resets conectou unless this mark is there.
        fechaConectado_ = true;
        setModalResult(int(platform::ui::Answer::Ok));
        return;
    }
    conectou = false;
    // Any other failure has already been shown, with its technical text.
    if (resultado == login::Resultado::Recusado)
        platform::ui::messageBox(login::mensagemRecusa(), platform::ui::MsgKind::Error, platform::ui::MsgButtons::Ok,
                                 std::nullopt, this);
    platform::ui::setFocusIfCan(Senha);
}

void TF_Login_Confirmacao::B_CancelaClick()
{
    conectou = false;
    setModalResult(int(platform::ui::Answer::Cancel));
}

void TF_Login_Confirmacao::reject()
{
    conectou = false;
    LoginDialogo::reject();
}

void TF_Login_Confirmacao::onClose()
{
    if (!fechaConectado_)
        conectou = false;
    Database_Login.close();
}

bool TF_Login_Confirmacao::permiteClienteDevRomaneio()
{
    platform::data::Query q(&Data_Base());
    q.setSqlText(QString::fromUtf8(kPermiteClienteDev));
    q.paramByName(QStringLiteral("USUARIO")).setAsString(Usuario->text().trimmed());
    q.open();
    // No employee row gives false, tested before the field is read; a stored 1 gives true, 0 or 2
    // false.
    return !q.isEmpty() && q.field(0)->asInteger() == 1;
}

platform::data::StatementList base::catalogue::TF_Login_Confirmacao()
{
    return {{"TF_Login_Confirmacao.Dual", kDual}, {"TF_Login_Confirmacao.PermiteClienteDev", kPermiteClienteDev}};
}
