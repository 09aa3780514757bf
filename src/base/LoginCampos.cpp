/*
 * Creates the user and password boxes for a credential form and places them in its layout.
 * criaCampos makes the widgets as children of the form, which therefore owns them; Campos merely
 * carries the pointers on to posicionaCampos.
 */
#include "base/LoginCampos.h"

#include "platform/ui/FocusRules.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace login {

Campos criaCampos(QWidget* form, const QString& rotuloUsuario, const QString& rotuloSenha)
{
    Campos c;
    c.Label1 = new QLabel(QStringLiteral("Digite o nome do usuário e a senha"), form);
    c.Label1->setObjectName(QStringLiteral("Label1"));
    c.Label2 = new QLabel(rotuloUsuario, form);
    c.Label2->setObjectName(QStringLiteral("Label2"));
    c.Label3 = new QLabel(rotuloSenha, form);
    c.Label3->setObjectName(QStringLiteral("Label3"));
    c.Usuario = new QLineEdit(form);
    c.Usuario->setObjectName(QStringLiteral("Usuario"));
    c.Label2->setBuddy(c.Usuario);
    c.Senha = new QLineEdit(form);
    c.Senha->setObjectName(QStringLiteral("Senha"));
    c.Senha->setEchoMode(QLineEdit::Password);
    c.Label3->setBuddy(c.Senha);

    QLineEdit* usuario = c.Usuario;
    // textEdited fires for the user's typing and not for setText, so this does not call itself.
    // setText sends the cursor to the end, hence the saved position: typing b between A and C
    // gives ABC with the cursor still at 2.
    QObject::connect(usuario, &QLineEdit::textEdited, form, [usuario](const QString& texto) {
        const int cursor = usuario->cursorPosition();
        usuario->setText(texto.toUpper());
        usuario->setCursorPosition(cursor);
    });
    // Covers text put in by code, for which textEdited does not fire.
    platform::ui::setOnExit(usuario, [usuario] { usuario->setText(usuario->text().toUpper()); });
    return c;
}

void posicionaCampos(QVBoxLayout* formLayout, const Campos& c)
{
    auto* campos = new QGridLayout;
    campos->addWidget(c.Label1, 0, 0, 1, 2);
    campos->addWidget(c.Label2, 1, 0);
    campos->addWidget(c.Usuario, 1, 1);
    campos->addWidget(c.Label3, 2, 0);
    campos->addWidget(c.Senha, 2, 1);
    formLayout->insertLayout(1, campos);
}

} // namespace login
