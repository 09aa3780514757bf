#pragma once
// What the two credential dialogs share: the user and password boxes with their labels below the tool bar,
// and the further connection the password is checked on, closed when the dialog goes. The user is typed
// in upper case; the password goes to the server as typed (Oracle passwords are case-sensitive).
#include "base/TFilter.h"
#include "platform/data/Session.h"

class QLabel;
class QLineEdit;

namespace base {

class LoginDialogo : public TFilter {
    Q_OBJECT
public:
    ~LoginDialogo() override;

    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QLineEdit* Usuario = nullptr;
    QLineEdit* Senha = nullptr;
    platform::data::Session Database_Login;

protected:
    // sessao: the further connection's name.
    LoginDialogo(QWidget* owner, const QString& sessao, const QString& rotuloUsuario, const QString& rotuloSenha);

private:
    void createComponents(const QString& rotuloUsuario, const QString& rotuloSenha);
    void createLayout();
};

} // namespace base
