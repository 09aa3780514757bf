/*
 * Confirms the current database user by logging on a second time with the password typed here. The
 * constructor builds and arranges the widgets, and activation fills in the user name and puts the
 * cursor in the password. OK, by button or Enter, runs conecta, which takes the connection
 * parameters of the main database, puts in server, user and password, and opens Database_Login
 * with them. A success sets Connected and closes the dialog with Ok; a failure keeps it open for
 * another try. Cancel or Escape ends it without a log-on.
 */
#include "manifests/TF_Login_Romaneio.h"

#include "base/TF_Login_ConfirmacaoConexao.h"
#include "frame/Globals.h"
#include "frame/ModuleErrors.h"
#include "frame/TDataModule_Library.h"
#include "frame/U_TORVA.h"
#include "manifests/Statements.h"
#include "platform/Abort.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/Query.h"
#include "platform/ui/Colors.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FocusRules.h"
#include "platform/ui/HandlerGuard.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

platform::ui::FormInstance<TF_Login_Romaneio> F_Login_Romaneio;

namespace {

// Q_ServerName and the statement catalogue at the end of the file share this text, so the
// catalogue lists exactly what is run.
const char* const kServerName = "select * from dual";
const char* const kRecusa = "Usuário e senha não combinam!";

} // namespace

using platform::ui::connectGuarded;

// The order matters: createLayout places widgets through the pointers that createComponents sets.
TF_Login_Romaneio::TF_Login_Romaneio(QWidget* owner)
    : Form(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint)
{
    createComponents();
    createLayout();
    FormCreate();
}

// After a success conecta leaves the second session open, so whatever uses Database_Login has to
// finish before the dialog is freed.
TF_Login_Romaneio::~TF_Login_Romaneio() { Database_Login.close(); }

void TF_Login_Romaneio::createComponents()
{
    setObjectName(QStringLiteral("F_Login_Romaneio"));
    setWindowTitle(QStringLiteral("Login"));
    Panel_ToolBar = new QFrame(this);
    Panel_ToolBar->setObjectName(QStringLiteral("Panel_ToolBar"));
    B_OK = new QToolButton(Panel_ToolBar);
    B_OK->setObjectName(QStringLiteral("B_OK"));
    B_OK->setText(QStringLiteral("&OK"));
    B_Cancela = new QToolButton(Panel_ToolBar);
    B_Cancela->setObjectName(QStringLiteral("B_Cancela"));
    B_Cancela->setText(QStringLiteral("&Cancela"));
    IMG_Login = new QLabel(this);
    IMG_Login->setObjectName(QStringLiteral("IMG_Login"));
    IMG_Login->setPixmap(style()->standardIcon(QStyle::SP_DialogYesButton).pixmap(32, 32));
    LBLInfo = new QLabel(QStringLiteral("Digite o nome e a Senha do Usuário"), this);
    LBLInfo->setObjectName(QStringLiteral("LBLInfo"));
    LabelUsuario = new QLabel(QStringLiteral("Usuário"), this);
    LabelSenha = new QLabel(QStringLiteral("Senha"), this);
    EDT_Usuario = new QLineEdit(this);
    EDT_Usuario->setObjectName(QStringLiteral("EDT_Usuario"));
    // Disabled, because the dialog checks the password of one given user; conecta still reads the
    // log-on name from this field.
    EDT_Usuario->setEnabled(false);
    platform::ui::setControlColor(EDT_Usuario, platform::ui::clBtnFace());
    // The password goes to the server as typed: passwords are case-sensitive.
    EDT_Senha = new QLineEdit(this);
    EDT_Senha->setObjectName(QStringLiteral("EDT_Senha"));
    EDT_Senha->setEchoMode(QLineEdit::Password);
    Q_ServerName = new platform::data::Query(nullptr, this);
    Q_ServerName->setObjectName(QStringLiteral("Q_ServerName"));
    Q_ServerName->setSqlText(QString::fromUtf8(kServerName));
    // The form filters its own events, which is how Enter and Escape reach FormKeyDown.
    installEventFilter(this);
    connectGuarded(B_OK, &QToolButton::clicked, this, [this] { B_OKClick(); });
    connectGuarded(B_Cancela, &QToolButton::clicked, this, [this] { B_CancelaClick(); });
}

void TF_Login_Romaneio::createLayout()
{
    setFixedSize(330, 150);
    auto* tools = new QHBoxLayout(Panel_ToolBar);
    tools->setContentsMargins(4, 4, 4, 4);
    tools->addWidget(B_OK);
    tools->addWidget(B_Cancela);
    tools->addStretch();
    auto* campos = new QGridLayout;
    campos->setContentsMargins(8, 4, 8, 8);
    campos->addWidget(IMG_Login, 0, 0, 3, 1);
    campos->addWidget(LBLInfo, 0, 1, 1, 2);
    campos->addWidget(LabelUsuario, 1, 1);
    campos->addWidget(EDT_Usuario, 1, 2);
    campos->addWidget(LabelSenha, 2, 1);
    campos->addWidget(EDT_Senha, 2, 2);
    auto* body = new QVBoxLayout(this);
    body->setContentsMargins(0, 0, 0, 0);
    body->addWidget(Panel_ToolBar);
    body->addLayout(campos);
    setTabOrder(EDT_Senha, B_OK);
}

void TF_Login_Romaneio::FormCreate() { Connected = false; }

void TF_Login_Romaneio::onActivation() { FormActivate(); }

void TF_Login_Romaneio::FormActivate()
{
    // Runs at each activation, so the name is refreshed when the window comes back to the front,
    // while a password already typed is left as it is.
    EDT_Usuario->setText(UsuarioAtual());
    platform::ui::setFocusIfCan(EDT_Senha);
}

// Returns true when the key was used, which makes eventFilter stop it there. The keys press the
// buttons instead of calling the handlers, so they take the same guarded path as a mouse click.
bool TF_Login_Romaneio::FormKeyDown(QKeyEvent* Key)
{
    if (Key->key() == Qt::Key_Return || Key->key() == Qt::Key_Enter) {
        B_OK->click();
        return true;
    }
    if (Key->key() == Qt::Key_Escape) {
        B_Cancela->click();
        return true;
    }
    return false;
}

bool TF_Login_Romaneio::eventFilter(QObject* watched, QEvent* event)
{
    // Only the keys the form itself receives: keys typed in an edit stay with the edit.
    if (watched == this && event->type() == QEvent::KeyPress) {
        // Starts false, so a handler that ends before assigning it leaves the key to the base
        // filter.
        bool consumido = false;
        platform::ui::guard([&] { consumido = FormKeyDown(static_cast<QKeyEvent*>(event)); }, this);
        if (consumido)
            return true;
    }
    return Form::eventFilter(watched, event);
}

// A refused log-on is a wrong password; any other failure counts as one too and reaches the error window
// with its technical text (never the password) instead of the plain refusal box.
TF_Login_Romaneio::Conexao TF_Login_Romaneio::conecta()
{
    const QString senha = EDT_Senha->text();
    // Masks the password in error texts: with the password "abc", "login abc failed" becomes
    // "login **** failed". The empty case is left out because QString::replace with an empty
    // search text would insert the stars around every character.
    const auto semSenha = [&](QString texto) {
        if (!senha.isEmpty())
            texto.replace(senha, QStringLiteral("****"));
        return texto;
    };
    try {
        // A statement on the main session comes first, so trouble there shows up before the second
        // log-on is tried.
        Q_ServerName->setSession(&Data_Base());
        Q_ServerName->close();
        Q_ServerName->open();
        // Ends a session left from an earlier log-on before driver and parameters are set anew.
        Database_Login.close();
        // A copy of the main database's parameter list: the three entries set below change only
        // this copy, and the others carry over to the second session.
        QStringList parametros = DataModule_Library->Database1.params();
        login::defineParametro(parametros, QStringLiteral("SERVER NAME"),
                               Data_Base().param(QStringLiteral("SERVER NAME")));
        login::defineParametro(parametros, QStringLiteral("USER NAME"), EDT_Usuario->text());
        login::defineParametro(parametros, QStringLiteral("PASSWORD"), senha);
        Database_Login.setDriverName(Data_Base().driverName());
        Database_Login.setParams(parametros);
        Database_Login.open();
        if (Database_Login.isOpen())
            return Conexao::Conectado;
    } catch (const platform::Abort&) {
        // Caught ahead of the other handlers so that an abort passes on unchanged and is not shown
        // as a failed log-on.
        throw;
    } catch (const platform::data::DatabaseError& e) {
        Database_Login.close();
        // ORA-01017 is Oracle's answer to an invalid user name or password. No message is shown
        // here, since B_OKClick shows the plain refusal for Recusado.
        if (e.oraCode() == 1017)
            return Conexao::Recusado;
        platform::ui::reportError(frame::ErrorWithCause(QString::fromUtf8(kRecusa), semSenha(e.message())), this);
        return Conexao::Falhou;
    } catch (const std::exception& e) {
        Database_Login.close();
        platform::ui::reportError(
            frame::ErrorWithCause(QString::fromUtf8(kRecusa), semSenha(QString::fromUtf8(e.what()))), this);
        return Conexao::Falhou;
    }
    // Reached when open() came back without an exception but the session is not open; this counts
    // as a refusal.
    Database_Login.close();
    return Conexao::Recusado;
}

void TF_Login_Romaneio::B_OKClick()
{
    const Conexao conexao = conecta();
    if (conexao == Conexao::Conectado) {
        Connected = true;
        setModalResult(int(platform::ui::Answer::Ok));
        return;
    }
    // The dialog stays open after both kinds of failure. Only Recusado still needs a message,
    // because conecta has already reported a Falhou; the focus then returns to the password.
    Connected = false;
    if (conexao == Conexao::Recusado)
        platform::ui::messageBox(QString::fromUtf8(kRecusa), platform::ui::MsgKind::Error, platform::ui::MsgButtons::Ok,
                                 std::nullopt, this);
    platform::ui::setFocusIfCan(EDT_Senha);
}

void TF_Login_Romaneio::B_CancelaClick() { setModalResult(int(platform::ui::Answer::Cancel)); }

platform::data::StatementList manifests::catalogue::TF_Login_Romaneio()
{
    return {{"TF_Login_Romaneio.ServerName", kServerName}};
}
