/*
 * Builds the widgets that forms have in common, each owned by the form or parent passed in, so
 * callers keep plain pointers and delete nothing. makeToolBar has to run first: its frame carries
 * the row into which addToolButton and addSeparator insert. The other helpers stand alone.
 */
#include "base/Componentes.h"

#include "platform/ui/DBLabel.h"

#include <QAction>
#include <QBoxLayout>
#include <QFrame>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>

namespace base {

namespace {

// A child widget normally lets its parent's background show through; the palette colour is painted
// only because autoFillBackground is on.
void whiten(QWidget* w)
{
    w->setAutoFillBackground(true);
    QPalette p = w->palette();
    p.setColor(QPalette::Window, Qt::white);
    w->setPalette(p);
}

} // namespace

ToolBarFrame makeToolBar(QWidget* form)
{
    ToolBarFrame bar;
    bar.Panel_ToolBar = new QFrame(form);
    bar.Panel_ToolBar->setObjectName(QStringLiteral("Panel_ToolBar"));
    whiten(bar.Panel_ToolBar);
    bar.Panel_TopToolBar = new QFrame(bar.Panel_ToolBar);
    bar.Panel_TopToolBar->setObjectName(QStringLiteral("Panel_TopToolBar"));
    whiten(bar.Panel_TopToolBar);
    bar.ToolBar1 = new QWidget(bar.Panel_ToolBar);
    bar.ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    whiten(bar.ToolBar1);
    bar.Bevel_Panel = new QFrame(bar.Panel_ToolBar);
    bar.Bevel_Panel->setObjectName(QStringLiteral("Bevel_Panel"));
    bar.Bevel_Panel->setFrameShape(QFrame::HLine);
    bar.Bevel_Panel->setFrameShadow(QFrame::Sunken);

    auto* panel = new QVBoxLayout(bar.Panel_ToolBar);
    panel->setContentsMargins(0, 0, 0, 0);
    panel->setSpacing(0);
    panel->addWidget(bar.Panel_TopToolBar);
    panel->addWidget(bar.ToolBar1);
    panel->addWidget(bar.Bevel_Panel);
    bar.buttons = new QHBoxLayout(bar.ToolBar1);
    bar.buttons->setContentsMargins(2, 2, 2, 2);
    bar.buttons->setSpacing(0);
    // This stretch must remain the last item of the row: it pushes the buttons to the left, and
    // later insertions count back from it.
    bar.buttons->addStretch(1);
    return bar;
}

QToolButton* addSearchButton(QWidget* parent, const QString& name)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(name);
    b->setText(QStringLiteral("..."));
    return b;
}

platform::ui::DBLabel* addFieldText(QWidget* parent, platform::data::Dataset* dataset, const QString& field)
{
    auto* l = new platform::ui::DBLabel(parent);
    l->setDataSource(dataset, field);
    return l;
}

QToolButton* addToolButton(const ToolBarFrame& bar, const QString& name, const QString& caption, const QString& hint,
                           int width, int height)
{
    auto* b = new QToolButton(bar.ToolBar1);
    b->setObjectName(name);
    b->setText(caption);
    b->setToolTip(hint);
    b->setAutoRaise(true);
    b->setFixedSize(width, height);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // A tool bar's button is pressed by a click or its accelerator and never holds the cursor: the form's
    // first focus and Tab stay among the fields.
    b->setFocusPolicy(Qt::NoFocus);
    // Inserts just before the closing stretch, so buttons appear in call order: the first goes to
    // index 0 (count 1), the second to index 1 (count 2).
    bar.buttons->insertWidget(bar.buttons->count() - 1, b);
    return b;
}

QFrame* addSeparator(const ToolBarFrame& bar, const QString& name)
{
    auto* s = new QFrame(bar.ToolBar1);
    s->setObjectName(name);
    s->setFrameShape(QFrame::VLine);
    s->setFrameShadow(QFrame::Sunken);
    bar.buttons->insertWidget(bar.buttons->count() - 1, s);
    return s;
}

QAction* addMenuItem(QWidget* form, QMenu* menu, const QString& name, const QString& caption,
                     const QKeySequence& shortcut)
{
    auto* a = new QAction(caption, form);
    a->setObjectName(name);
    // With a shortcut the action is also added to the form itself, so the key works anywhere in
    // its window and does not depend on the menu.
    if (!shortcut.isEmpty()) {
        a->setShortcut(shortcut);
        a->setShortcutContext(Qt::WindowShortcut);
        form->addAction(a);
    }
    menu->addAction(a);
    return a;
}

QPushButton* addPushButton(QWidget* parent, const QString& name, const QString& caption, const QString& hint)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setToolTip(hint);
    // Without this, a push button in a dialog becomes an auto-default button, and Enter could
    // press it while the user is in a field.
    b->setAutoDefault(false);
    return b;
}

void layOutButtonPanel(QFrame* panel, std::initializer_list<QPushButton*> buttons)
{
    // The panel must not have a layout yet, as Qt refuses a second one. Adding the buttons also
    // makes the panel their parent, and the final stretch keeps them at the left in list order.
    auto* row = new QHBoxLayout(panel);
    row->setContentsMargins(4, 4, 4, 4);
    for (QPushButton* b : buttons)
        row->addWidget(b);
    row->addStretch();
    whiten(panel);
}

} // namespace base
