/*
 * Base of the credential dialogs, holding their boxes and the connection they check on. The
 * constructor names the connection, creates the widgets and then lays them out, an order that
 * matters because the layout uses the widget pointers. This class does not open the connection; it
 * closes it on destruction.
 */
#include "base/LoginDialogo.h"

#include "platform/ui/FocusRules.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace base {

LoginDialogo::LoginDialogo(QWidget* owner, const QString& sessao, const QString& rotuloUsuario,
                           const QString& rotuloSenha)
    : TFilter(owner), Database_Login(sessao)
{
    createComponents(rotuloUsuario, rotuloSenha);
    createLayout();
}

// A derived destructor runs before this one, so it can still use the connection.
LoginDialogo::~LoginDialogo() { Database_Login.close(); }

void LoginDialogo::createComponents(const QString& rotuloUsuario, const QString& rotuloSenha)
{
    Label1 = new QLabel(QStringLiteral("Digite o nome do usuário e a senha"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label2 = new QLabel(rotuloUsuario, this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label3 = new QLabel(rotuloSenha, this);
    Label3->setObjectName(QStringLiteral("Label3"));
    Usuario = new QLineEdit(this);
    Usuario->setObjectName(QStringLiteral("Usuario"));
    Label2->setBuddy(Usuario);
    Senha = new QLineEdit(this);
    Senha->setObjectName(QStringLiteral("Senha"));
    Senha->setEchoMode(QLineEdit::Password);
    Label3->setBuddy(Senha);

    // setText does not raise textEdited, so the handler is not entered again. It does move the
    // cursor to the end, which would disturb typing in the middle of a name.
    QObject::connect(Usuario, &QLineEdit::textEdited, this, [this](const QString& texto) {
        const int cursor = Usuario->cursorPosition();
        Usuario->setText(texto.toUpper());
        Usuario->setCursorPosition(cursor);
    });
    // Catches text set by code, which the handler above does not see.
    platform::ui::setOnExit(Usuario, [this] { Usuario->setText(Usuario->text().toUpper()); });
}

void LoginDialogo::createLayout()
{
    auto* campos = new QGridLayout;
    campos->addWidget(Label1, 0, 0, 1, 2);
    campos->addWidget(Label2, 1, 0);
    campos->addWidget(Usuario, 1, 1);
    campos->addWidget(Label3, 2, 0);
    campos->addWidget(Senha, 2, 1);
    // Position 1 puts the grid of boxes right after the first item of FormLayout, the tool bar.
    FormLayout->insertLayout(1, campos);
}

} // namespace base
