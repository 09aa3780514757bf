#pragma once
// The older plain window: an exit button and menu item (Esc); Enter moves on everywhere but in a data
// grid, memos included.
#include "base/TF_Global_Form.h"

class QAction;
class QMenu;
class QToolButton;

class TF_Single_Form : public TF_Global_Form {
    Q_OBJECT
public:
    explicit TF_Single_Form(QWidget* owner = nullptr);
    ~TF_Single_Form() override;

    QToolButton* B_Sair = nullptr;
    QMenu* PopupMenu3 = nullptr;
    QAction* Sair1 = nullptr;

    void FormCreate() override;
    void FormShow() override;
    void FormDestroy() override;
    void B_SairClick() override;
    virtual void Sair1Click();

private:
    void createComponents();
    void createLayout();
};
