#pragma once
// What the two reason dialogs of a manifest share: the label "Motivo" and the look-up of the registered
// reasons, read again each time the dialog shows; the OK and Cancel buttons in place of the exit button;
// the layout; the refusal of an OK without a reason; and the chosen reason read when the dialog ends with
// OK. Each dialog gives its own names, texts, statement and width, and does its own OK and Cancel.
#include "base/TF_Single_Form5.h"

class QLabel;
class QToolButton;

namespace platform::data {
class Query;
}
namespace platform::ui {
class DBLookupCombo;
}

namespace manifests {

class MotivoDialogo : public TF_Single_Form5 {
    Q_OBJECT
public:
    QLabel* Label1 = nullptr;
    platform::ui::DBLookupCombo* DBLKMotivo = nullptr;
    QToolButton* B_OK = nullptr;
    QToolButton* B_Cancela = nullptr;

    void FormShow() override;
    virtual void B_OKClick() = 0;

protected:
    struct Definicao {
        const char* nome; // the form's object name
        const char* titulo;
        const char* consulta; // the reasons' dataset
        const char* sql;
        const char* chave;  // the reason's key column (the list shows DESCRICAO)
        const char* dicaOK; // null: no hint
        const char* dicaCancela;
        int largura;
    };
    MotivoDialogo(QWidget* owner, const Definicao& definicao);

    platform::data::Query* motivos() const { return motivos_; }
    // Shows the dialog modally: the chosen reason when it ends with OK, else 0.
    double motivoEscolhido();
    // Whether a reason is chosen (a key, and a text that is not blank); else the error box says so.
    bool temMotivo();

private:
    void createComponents(const Definicao& definicao);
    void createLayout(int largura);

    platform::data::Query* motivos_ = nullptr;
};

} // namespace manifests
