#include "base/TF_Single_Form5.h"

#include "base/U_TORVA_Controles.h"
#include "platform/ui/EnterKeyRules.h"
#include "platform/ui/HandlerGuard.h"

#include <QAction>
#include <QMenu>
#include <QToolButton>

TF_Single_Form5::TF_Single_Form5(QWidget* owner) : TF_Global_Form5(owner)
{
    setObjectName(QStringLiteral("F_Single_Form5"));
    createComponents();
    createLayout();
}

TF_Single_Form5::~TF_Single_Form5()
{
    if (!destroyed_)
        vNomeFormAtivo.clear();
}

void TF_Single_Form5::createComponents()
{
    B_Sair = base::addToolButton(Bar, QStringLiteral("B_Sair"), QStringLiteral("&Sair"),
                                 QStringLiteral("Fechar a tela"), 70, 26);
    PopupMenu3 = new QMenu(this);
    PopupMenu3->setObjectName(QStringLiteral("PopupMenu3"));
    Sair1 = base::addMenuItem(this, PopupMenu3, QStringLiteral("Sair1"), QStringLiteral("&Sair"),
                              QKeySequence(Qt::Key_Escape));
    platform::ui::connectGuarded(B_Sair, &QToolButton::clicked, this, [this] { B_SairClick(); });
    platform::ui::connectGuarded(Sair1, &QAction::triggered, this, [this] { Sair1Click(); });
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { PopupMenu3->popup(mapToGlobal(at)); });
    platform::ui::setEnterRule(this, platform::ui::EnterRule::A);
}

void TF_Single_Form5::createLayout()
{
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowCloseButtonHint);
}

void TF_Single_Form5::FormCreate()
{
    platform::ui::processMessages();
    vFormCriado = true;
}

void TF_Single_Form5::FormShow() { vNomeFormAtivo = objectName(); }

void TF_Single_Form5::FormDestroy() { vNomeFormAtivo.clear(); }

void TF_Single_Form5::B_SairClick() { close(); }

void TF_Single_Form5::Sair1Click() { B_Sair->click(); }
