#pragma once
// The user and password boxes of the credential dialogs, with their labels: the user is typed in upper
// case; the password goes to the server as typed (Oracle passwords are case-sensitive).
#include <QString>

class QLabel;
class QLineEdit;
class QVBoxLayout;
class QWidget;

namespace login {

struct Campos {
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QLineEdit* Usuario = nullptr;
    QLineEdit* Senha = nullptr;
};

Campos criaCampos(QWidget* form, const QString& rotuloUsuario, const QString& rotuloSenha);
// Places them below the form's tool bar.
void posicionaCampos(QVBoxLayout* formLayout, const Campos& campos);

} // namespace login
