#pragma once
// "Selecione o Romaneio" (global F_DigitacaoPedidoSelecionaRomaneio): the manifest picker of the add-to-
// manifest dialogs. The user types or searches a manifest number; OK accepts only an unsealed manifest of
// the last 90 days created by a member of its sales region (or of a sales team of its orders) to which the
// current user also belongs, and hands it to the add dialog that opened the picker.
#include "base/TF_Single_Form5.h"
#include "platform/ui/FormInstance.h"

class QLabel;
class QToolButton;
class TNumEdit;
class TF_AdicionaPedidoRomaneioBase;

class TF_DigitacaoPedidoSelecionaRomaneio : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_DigitacaoPedidoSelecionaRomaneio(QWidget* owner = nullptr);

    QString vFiltroDigitacaoPedido; // 'R' searches by sales region, else by sales team
    bool cancela = true;
    // The add dialog that receives the chosen manifest.
    TF_AdicionaPedidoRomaneioBase* destino = nullptr;

    QLabel* Label1 = nullptr;
    TNumEdit* NumEdit1 = nullptr;
    QToolButton* SpeedButton1 = nullptr;
    QToolButton* SpeedButton3 = nullptr;

    void FormCreate() override;
    void FormShow() override;
    void B_SairClick() override;
    void Sair1Click() override;
    void SpeedButton1Click();
    void SpeedButton3Click();

    // The search text of the picker's filter ('R' region, else team).
    static QString sqlRomaneios(const QString& filtro);

private:
    void createComponents();
    void createLayout();
};

extern platform::ui::FormInstance<TF_DigitacaoPedidoSelecionaRomaneio> F_DigitacaoPedidoSelecionaRomaneio;
