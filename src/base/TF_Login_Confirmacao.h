#pragma once
// The re-login dialog: a user name and password checked on a further connection; the caller reads
// conectou, the typed user and that user's rights.
#include "base/TFilter.h"
#include "platform/data/Session.h"
#include "platform/ui/FormInstance.h"

class QLabel;
class QLineEdit;

namespace platform::data {
class Query;
}

class TF_Login_Confirmacao : public TFilter {
    Q_OBJECT
public:
    explicit TF_Login_Confirmacao(QWidget* owner = nullptr);
    ~TF_Login_Confirmacao() override;

    bool conectou = false;
    QString current_user;

    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QLineEdit* Usuario = nullptr;
    QLineEdit* Senha = nullptr;
    platform::data::Query* Query1 = nullptr;
    platform::data::Session Database_Login{QStringLiteral("Database_Senha")};

    // Whether the employee of the user typed may take a customer with returns onto a manifest.
    bool permiteClienteDevRomaneio();

    void FormShow() override;
    void FormActivate();
    void B_OKClick() override;
    void B_CancelaClick() override;
    void reject() override;

protected:
    void onActivation() override;
    void onClose() override;

private:
    void createComponents();
    void createLayout();

    bool fechaConectado_ = false;
};

extern platform::ui::FormInstance<TF_Login_Confirmacao> F_Login_Confirmacao;
