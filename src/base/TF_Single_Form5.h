#pragma once
// The plain window: an exit button and menu item (Esc), and the Enter rule that leaves memos, grids
// and table views their Enter.
#include "base/TF_Global_Form5.h"

class QAction;
class QMenu;
class QToolButton;

class TF_Single_Form5 : public TF_Global_Form5 {
    Q_OBJECT
public:
    explicit TF_Single_Form5(QWidget* owner = nullptr);
    ~TF_Single_Form5() override;

    QToolButton* B_Sair = nullptr;
    QMenu* PopupMenu3 = nullptr;
    QAction* Sair1 = nullptr;

    void FormCreate() override;
    void FormShow() override;
    void FormDestroy() override;
    virtual void B_SairClick();
    virtual void Sair1Click();

private:
    void createComponents();
    void createLayout();
};
