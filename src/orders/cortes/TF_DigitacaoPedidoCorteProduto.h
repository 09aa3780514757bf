#pragma once
// Cuts part of the order editor's current item: how much and why. The cut lowers the item's quantity and
// keeps the cut amount pending, to be reclaimed into an order of the customer or discarded. The editor
// creates it (global F_DigitacaoPedidoCorteProduto), shows it modally and frees it.
#include "base/TF_Single_Form5.h"
#include "platform/ui/FormInstance.h"

class QAction;
class QLabel;
class QPlainTextEdit;
class QToolButton;
class TNumEdit;

class TF_DigitacaoPedidoCorteProduto : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_DigitacaoPedidoCorteProduto(QWidget* owner = nullptr);

    QLabel *lblProduto = nullptr, *lblQuantidade = nullptr, *lblValorUnitario = nullptr,
           *lblQuantidadeOriginal = nullptr, *lblQuantidadeCortada = nullptr;
    TNumEdit* nedtQtdeCortar = nullptr;
    QPlainTextEdit* mmJustificativa = nullptr;
    QToolButton* btnCortarProduto = nullptr;
    QAction* CortarProduto1 = nullptr;

    void FormShow() override;
    void btnCortarProdutoClick();
    void FormKeyUp(int key);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createComponents();
    void createLayout();
};

extern platform::ui::FormInstance<TF_DigitacaoPedidoCorteProduto> F_DigitacaoPedidoCorteProduto;
