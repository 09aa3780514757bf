#pragma once
// The session user confirms the password before orders without a registry consult are released: one
// attempt per showing, checked on a further connection with the session's server and user.
#include "base/LoginDialogo.h"

class TF_ExpedicaoLogin : public base::LoginDialogo {
    Q_OBJECT
public:
    explicit TF_ExpedicaoLogin(QWidget* owner = nullptr);

    bool Conectou = false;
    QString Current_User;
    int Codigo_User = 0;

    void FormShow() override;
    void B_OKClick() override;
    void B_CancelaClick() override;

private:
    void createComponents();

    bool tentou_ = false;
};
