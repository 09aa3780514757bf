#include "base/TF_Single_Form.h"

#include "base/U_TORVA_Controles.h"
#include "platform/ui/EnterKeyRules.h"
#include "platform/ui/HandlerGuard.h"

#include <QAction>
#include <QMenu>
#include <QToolButton>

TF_Single_Form::TF_Single_Form(QWidget* owner) : TF_Global_Form(owner)
{
    setObjectName(QStringLiteral("F_Single_Form"));
    createComponents();
    createLayout();
}

TF_Single_Form::~TF_Single_Form()
{
    if (!destroyed_)
        vNomeFormAtivo.clear();
}

void TF_Single_Form::createComponents()
{
    B_Sair = base::addToolButton(Bar, QStringLiteral("B_Sair"), QStringLiteral("&Sair"),
                                 QStringLiteral("Cerra la pantalla"), 70, 26);
    PopupMenu3 = new QMenu(this);
    PopupMenu3->setObjectName(QStringLiteral("PopupMenu3"));
    Sair1 = base::addMenuItem(this, PopupMenu3, QStringLiteral("Sair1"), QStringLiteral("&Salir"),
                              QKeySequence(Qt::Key_Escape));
    platform::ui::connectGuarded(B_Sair, &QToolButton::clicked, this, [this] { B_SairClick(); });
    platform::ui::connectGuarded(Sair1, &QAction::triggered, this, [this] { Sair1Click(); });
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { PopupMenu3->popup(mapToGlobal(at)); });
    platform::ui::setEnterRule(this, platform::ui::EnterRule::B);
}

void TF_Single_Form::createLayout()
{
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowCloseButtonHint);
}

void TF_Single_Form::FormCreate()
{
    platform::ui::processMessages();
    vFormCriado = true;
}

void TF_Single_Form::FormShow() { vNomeFormAtivo = objectName(); }

void TF_Single_Form::FormDestroy() { vNomeFormAtivo.clear(); }

void TF_Single_Form::B_SairClick()
{
    TF_Global_Form::B_SairClick();
    close();
}

void TF_Single_Form::Sair1Click() { B_Sair->click(); }
