#pragma once
// The session user confirms the password before orders without a registry consult are released: one
// attempt per showing, checked on a further connection with the session's server and user.
#include "platform/data/Session.h"
#include "platform/ui/Form.h"

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

class TF_ExpedicaoLogin : public platform::ui::Form {
    Q_OBJECT
public:
    explicit TF_ExpedicaoLogin(QWidget* owner = nullptr);
    ~TF_ExpedicaoLogin() override;

    bool Conectou = false;
    QString Current_User;
    int Codigo_User = 0;

    QFrame* Panel_ToolBar = nullptr;
    QPushButton* B_OK = nullptr;
    QPushButton* B_Cancela = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QLineEdit* Usuario = nullptr;
    QLineEdit* Senha = nullptr;
    platform::data::Session Database_Login{QStringLiteral("Database_Login")};

    void B_OKClick();
    void B_CancelaClick();

protected:
    void onShow() override;

private:
    void createComponents();
    void createLayout();

    bool tentou_ = false;
};
