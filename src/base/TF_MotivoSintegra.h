#pragma once
// The reason the user must give before an order is released without its registry consult.
#include "base/TF_Single_Form5.h"
#include "platform/ui/FormInstance.h"

class QPlainTextEdit;
class QToolButton;

class TF_MotivoSintegra : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_MotivoSintegra(QWidget* owner = nullptr);

    bool ok = false;
    QPlainTextEdit* Memo1 = nullptr;
    QToolButton* B_Cancelar = nullptr;

    void FormShow() override;
    void B_SairClick() override;
    void B_CancelarClick();

protected:
    bool onCloseQuery() override;

private:
    void createComponents();
    void createLayout();
};

extern platform::ui::FormInstance<TF_MotivoSintegra> F_MotivoSintegra;
