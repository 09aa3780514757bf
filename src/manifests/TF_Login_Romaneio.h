/*
 * Declares the dialog that asks for the password again and keeps the second session as a member,
 * so that session lives exactly as long as the dialog object.
 */
#pragma once
// The manifest re-login: the current database user confirms the password on a second connection, which
// stays open until the dialog is freed.
#include "platform/data/Session.h"
#include "platform/ui/Form.h"
#include "platform/ui/FormInstance.h"

class QFrame;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QToolButton;

namespace platform::data {
class Query;
}

class TF_Login_Romaneio : public platform::ui::Form {
    Q_OBJECT
public:
    explicit TF_Login_Romaneio(QWidget* owner = nullptr);
    ~TF_Login_Romaneio() override;

    // True only once OK has opened Database_Login; FormCreate and each failed try set it to false.
    bool Connected = false;

    QFrame* Panel_ToolBar = nullptr;
    QToolButton* B_OK = nullptr;
    QToolButton* B_Cancela = nullptr;
    QLabel* IMG_Login = nullptr;
    QLabel* LBLInfo = nullptr;
    QLabel* LabelUsuario = nullptr;
    QLabel* LabelSenha = nullptr;
    QLineEdit* EDT_Usuario = nullptr;
    QLineEdit* EDT_Senha = nullptr;
    platform::data::Query* Q_ServerName = nullptr;
    platform::data::Session Database_Login{QStringLiteral("Database_Login")};

    void FormCreate();
    void FormActivate();
    bool FormKeyDown(QKeyEvent* Key);
    void B_OKClick();
    void B_CancelaClick();

protected:
    void onActivation() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createComponents();
    void createLayout();
    // Recusado leaves the message to B_OKClick, whereas Falhou means conecta has already shown the
    // error, so the user gets one message, not two.
    enum class Conexao { Conectado, Recusado, Falhou };
    Conexao conecta();
};

extern platform::ui::FormInstance<TF_Login_Romaneio> F_Login_Romaneio;
