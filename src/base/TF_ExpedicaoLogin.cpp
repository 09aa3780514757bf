#include "base/TF_ExpedicaoLogin.h"

#include "base/TF_Login_ConfirmacaoConexao.h"
#include "frame/Globals.h"
#include "frame/U_TORVA.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FocusRules.h"
#include "platform/ui/HandlerGuard.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>


TF_ExpedicaoLogin::TF_ExpedicaoLogin(QWidget* owner) : TFilter(owner)
{
    createComponents();
    createLayout();
}

TF_ExpedicaoLogin::~TF_ExpedicaoLogin()
{
    Database_Login.close();
}

void TF_ExpedicaoLogin::createComponents()
{
    setObjectName(QStringLiteral("F_ExpedicaoLogin"));
    setWindowTitle(QStringLiteral("Login"));

    Label1 = new QLabel(QStringLiteral("Digite o nome do usuário e a senha"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label2 = new QLabel(QStringLiteral("&Usuário"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label3 = new QLabel(QStringLiteral("&Senha"), this);
    Label3->setObjectName(QStringLiteral("Label3"));
    Usuario = new QLineEdit(this);
    Usuario->setObjectName(QStringLiteral("Usuario"));
    Label2->setBuddy(Usuario);
    // The password goes to the server as typed: Oracle passwords are case-sensitive.
    Senha = new QLineEdit(this);
    Senha->setObjectName(QStringLiteral("Senha"));
    Senha->setEchoMode(QLineEdit::Password);
    Label3->setBuddy(Senha);

    connect(Usuario, &QLineEdit::textEdited, this, [this](const QString& texto) {
        const int cursor = Usuario->cursorPosition();
        Usuario->setText(texto.toUpper());
        Usuario->setCursorPosition(cursor);
    });
    platform::ui::setOnExit(Usuario, [this] { Usuario->setText(Usuario->text().toUpper()); });
    // Enter (next control) or Tab after the password runs the check.
    platform::ui::setOnExit(Senha, [this] {
        if (!Senha->text().isEmpty())
            B_OKClick();
    });
}

void TF_ExpedicaoLogin::createLayout()
{
    auto* campos = new QGridLayout;
    campos->addWidget(Label1, 0, 0, 1, 2);
    campos->addWidget(Label2, 1, 0);
    campos->addWidget(Usuario, 1, 1);
    campos->addWidget(Label3, 2, 0);
    campos->addWidget(Senha, 2, 1);
    FormLayout->insertLayout(1, campos);
}

void TF_ExpedicaoLogin::FormShow()
{
    tentou_ = false;
    Conectou = false;
    Usuario->setText(UsuarioAtual());
    platform::ui::setFocusIfCan(Senha);
}

void TF_ExpedicaoLogin::B_OKClick()
{
    if (tentou_)
        return;
    tentou_ = true;
    // One attempt per showing: the dialog closes before the check.
    setModalResult(int(platform::ui::Answer::Ok));

    const QString senha = Senha->text();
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
        platform::ui::messageBox(login::mensagemRecusa(), platform::ui::MsgKind::Error,
                                 platform::ui::MsgButtons::Ok, std::nullopt, this);
    Current_User.clear();
}

void TF_ExpedicaoLogin::B_CancelaClick()
{
    Conectou = false;
    setModalResult(int(platform::ui::Answer::Cancel));
}
