#pragma once
// What both plain windows share on top of their frame: the exit button and its menu item (Esc), the
// window's pop-up menu, the Enter rule and the active-form bookkeeping. Each plain window is this on its
// own frame, with its own name, texts, Enter rule and exit handler, which it connects to B_Sair.
#include "base/Componentes.h"
#include "base/U_TORVA_Controles.h"
#include "platform/ui/EnterKeyRules.h"
#include "platform/ui/HandlerGuard.h"

#include <QAction>
#include <QMenu>
#include <QToolButton>

namespace base {

struct SingleFormTexts {
    QString objectName;
    QString exitHint;     // the exit button's hint
    QString exitMenuText; // the exit menu item's text
    platform::ui::EnterRule enterRule;
};

template <class Frame>
class SingleForm : public Frame {
public:
    QToolButton* B_Sair = nullptr;
    QMenu* PopupMenu3 = nullptr;
    QAction* Sair1 = nullptr;

    void FormCreate() override
    {
        platform::ui::processMessages();
        vFormCriado = true;
    }
    void FormShow() override { vNomeFormAtivo = this->objectName(); }
    void FormDestroy() override { vNomeFormAtivo.clear(); }
    virtual void Sair1Click() { B_Sair->click(); }

protected:
    SingleForm(QWidget* owner, const SingleFormTexts& texts) : Frame(owner)
    {
        this->setObjectName(texts.objectName);
        B_Sair = addToolButton(this->Bar, QStringLiteral("B_Sair"), QStringLiteral("&Sair"), texts.exitHint, 70, 26);
        PopupMenu3 = new QMenu(this);
        PopupMenu3->setObjectName(QStringLiteral("PopupMenu3"));
        Sair1 = addMenuItem(this, PopupMenu3, QStringLiteral("Sair1"), texts.exitMenuText, QKeySequence(Qt::Key_Escape));
        platform::ui::connectGuarded(Sair1, &QAction::triggered, this, [this] { Sair1Click(); });
        this->setContextMenuPolicy(Qt::CustomContextMenu);
        QObject::connect(this, &QWidget::customContextMenuRequested, this,
                         [this](const QPoint& at) { PopupMenu3->popup(this->mapToGlobal(at)); });
        platform::ui::setEnterRule(this, texts.enterRule);
        this->setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                             | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    }
    ~SingleForm() override
    {
        if (!this->destroyed_)
            vNomeFormAtivo.clear();
    }
};

} // namespace base
