/*
 * Sets up a fixed-size dialog frame with two tool bar buttons that both close it. The base
 * constructor has already made the bar and the layout used here.
 */
#include "base/TFilter.h"

#include "platform/ui/EnterKeyRules.h"
#include "platform/ui/HandlerGuard.h"

#include <QToolButton>
#include <QVBoxLayout>

TFilter::TFilter(QWidget* owner) : base::ToolBarForm(owner)
{
    setObjectName(QStringLiteral("Filter"));
    createComponents();
    createLayout();
}

void TFilter::createComponents()
{
    setWindowTitle(QStringLiteral("Filter"));
    B_OK = base::addToolButton(Bar, QStringLiteral("B_OK"), QStringLiteral("&OK"), QString(), 67, 25);
    B_Cancela = base::addToolButton(Bar, QStringLiteral("B_Cancela"), QStringLiteral("&Cancela"), QString(), 67, 25);
    // The lambda makes a virtual call at click time, so a descendant's B_OKClick runs although the
    // connection is made in this constructor.
    platform::ui::connectGuarded(B_OK, &QToolButton::clicked, this, [this] { B_OKClick(); });
    platform::ui::connectGuarded(B_Cancela, &QToolButton::clicked, this, [this] { B_CancelaClick(); });
    platform::ui::setEnterRule(this, platform::ui::EnterRule::Editor);
}

void TFilter::createLayout()
{
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setFixedSize(356, 148);
    FormLayout->addStretch(1);
}

void TFilter::B_OKClick() { Close(); }

void TFilter::B_CancelaClick() { Close(); }
