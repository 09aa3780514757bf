#pragma once
// Building blocks of the base forms' frames: the white tool-bar panel, its tool buttons and the
// shortcut-menu items (actions of the form, so their shortcuts work anywhere in it); the dialogs' white
// button panel and its push buttons.
#include <QKeySequence>
#include <QString>

#include <initializer_list>

class QAction;
class QBoxLayout;
class QFrame;
class QMenu;
class QPushButton;
class QToolButton;
class QWidget;

namespace platform::data {
class Dataset;
}
namespace platform::ui {
class DBLabel;
}

namespace base {

// Panel_ToolBar (white, on top) with Bevel_Panel, Panel_TopToolBar and ToolBar1; returns ToolBar1's layout.
struct ToolBarFrame {
    QFrame* Panel_ToolBar = nullptr;
    QFrame* Bevel_Panel = nullptr;
    QFrame* Panel_TopToolBar = nullptr;
    QWidget* ToolBar1 = nullptr;
    QBoxLayout* buttons = nullptr;
};
ToolBarFrame makeToolBar(QWidget* form);

QToolButton* addToolButton(const ToolBarFrame& bar, const QString& name, const QString& caption, const QString& hint,
                           int width, int height);
QFrame* addSeparator(const ToolBarFrame& bar, const QString& name);

QAction* addMenuItem(QWidget* form, QMenu* menu, const QString& name, const QString& caption,
                     const QKeySequence& shortcut = {});

// The "..." button beside a field that opens its search.
QToolButton* addSearchButton(QWidget* parent, const QString& name);
// A read-only text of a field of the dataset.
platform::ui::DBLabel* addFieldText(QWidget* parent, platform::data::Dataset* dataset, const QString& field);

// A dialog's push button, which Enter does not press.
QPushButton* addPushButton(QWidget* parent, const QString& name, const QString& caption, const QString& hint = {});
// The dialog's Panel_ToolBar: these buttons left to right, on white.
void layOutButtonPanel(QFrame* panel, std::initializer_list<QPushButton*> buttons);

} // namespace base
