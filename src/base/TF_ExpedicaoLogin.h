#pragma once
// The session user confirms the password before orders without a registry consult are released: one
// attempt per showing, checked on a further connection with the session's server and user.
#include "base/TFilter.h"
#include "platform/data/Session.h"

class QLabel;
class QLineEdit;

class TF_ExpedicaoLogin : public TFilter {
    Q_OBJECT
public:
    explicit TF_ExpedicaoLogin(QWidget* owner = nullptr);
    ~TF_ExpedicaoLogin() override;

    bool Conectou = false;
    QString Current_User;
    int Codigo_User = 0;

    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QLineEdit* Usuario = nullptr;
    QLineEdit* Senha = nullptr;
    platform::data::Session Database_Login{QStringLiteral("Database_Login")};

    void FormShow() override;
    void B_OKClick() override;
    void B_CancelaClick() override;

private:
    void createComponents();
    void createLayout();

    bool tentou_ = false;
};
