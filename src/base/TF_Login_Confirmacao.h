#pragma once
// The re-login dialog: a user name and password checked on a further connection; the caller reads
// conectou, the typed user and that user's rights.
#include "base/LoginDialogo.h"
#include "platform/ui/FormInstance.h"

namespace platform::data {
class Query;
}

class TF_Login_Confirmacao : public base::LoginDialogo {
    Q_OBJECT
public:
    explicit TF_Login_Confirmacao(QWidget* owner = nullptr);

    bool conectou = false;
    QString current_user;

    platform::data::Query* Query1 = nullptr;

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

    bool fechaConectado_ = false;
};

extern platform::ui::FormInstance<TF_Login_Confirmacao> F_Login_Confirmacao;
