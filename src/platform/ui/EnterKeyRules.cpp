#include "platform/ui/EnterKeyRules.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/HandlerGuard.h"
#include <QAbstractItemView>
#include <QApplication>
#include <QHash>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTableView>
#include <QTextEdit>

namespace platform::ui {

namespace {

bool isMemo(QWidget* w) { return ancestorOf<QPlainTextEdit>(w) || ancestorOf<QTextEdit>(w); }

void nextColumn(QAbstractItemView* view)
{
    QAbstractItemModel* model = view->model();
    const QModelIndex current = view->currentIndex();
    if (!model || !current.isValid())
        return;
    auto* table = qobject_cast<QTableView*>(view);
    const int columns = model->columnCount(current.parent());
    int column = current.column();
    for (int step = 0; step < columns; ++step) {
        column = (column + 1) % columns;
        if (!table || !table->isColumnHidden(column))
            break;
    }
    auto* grid = qobject_cast<DataGrid*>(view);
    if (column <= current.column() && grid && grid->onEnterFromLastColumn) {
        guard(grid->onEnterFromLastColumn, grid);
        return;
    }
    view->setCurrentIndex(model->index(current.row(), column, current.parent()));
}

class EnterFilter : public QObject {
public:
    static EnterFilter& instance()
    {
        static EnterFilter* filter = [] {
            auto* f = new EnterFilter;
            qApp->installEventFilter(f);
            return f;
        }();
        return *filter;
    }

    void setKeyHandler(QWidget* control, std::function<void()> handler)
    {
        if (!keyHandlers_.contains(control))
            connect(control, &QObject::destroyed, this, [this, control] { keyHandlers_.remove(control); });
        keyHandlers_.insert(control, std::move(handler));
    }

    void set(QWidget* form, EnterRule rule)
    {
        if (!rules_.contains(form) && !formRules_.contains(form))
            connect(form, &QObject::destroyed, this, [this, form] {
                rules_.remove(form);
                formRules_.remove(form);
            });
        formRules_.remove(form);
        rules_.insert(form, rule);
    }

    void set(QWidget* form, FormEnterRule rule)
    {
        set(form, EnterRule::None);
        formRules_.insert(form, std::move(rule));
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        if ((key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
            || (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
            return false;
        auto* w = static_cast<QWidget*>(watched);
        if (w != QApplication::focusWidget())
            return false; // the key already passed the form's rule on its way to the focused control
        // A handler may close and free the form: the control is reached only while it lives.
        const QPointer<QWidget> control(w);
        if (keyHandlers_.contains(w)) {
            // The control's own Enter comes first (its key-down); when it moved the focus, nothing more.
            const std::function<void()> handler = keyHandlers_.value(w);
            guard(handler, w);
            if (!control || control != QApplication::focusWidget())
                return true;
        }
        if (formRules_.contains(w->window())) {
            // A copy: the rule's form may go while it runs, and its entry with it.
            const FormEnterRule own = formRules_.value(w->window());
            return own(w);
        }
        const EnterRule rule = rules_.value(w->window(), EnterRule::None);
        if (rule == EnterRule::None)
            return false;

        QAbstractItemView* view = ancestorOf<QAbstractItemView>(w);
        auto* grid = qobject_cast<DataGrid*>(view);
        if (grid && grid->enterMovesToNextCell())
            return false; // the grid moves on to its next cell itself
        const bool dataGrid = grid && grid->gridStyle() == DataGrid::PlainGrid;
        const bool editing = view && w != view; // a cell editor is open: the view commits it
        switch (rule) {
        case EnterRule::A:
            if (dataGrid && !editing) {
                nextColumn(view);
                return true;
            }
            if (view || isMemo(w))
                return false;
            break;
        case EnterRule::B:
        case EnterRule::Editor:
            if (dataGrid) {
                if (editing)
                    return false;
                nextColumn(view);
                return true;
            }
            if (rule == EnterRule::Editor && isMemo(w) && !view)
                return false;
            break;
        case EnterRule::C:
        case EnterRule::None: break;
        }
        focusNextControl(view ? static_cast<QWidget*>(view) : w);
        return true;
    }

private:
    QHash<QWidget*, EnterRule> rules_;
    QHash<QWidget*, FormEnterRule> formRules_;
    QHash<QWidget*, std::function<void()>> keyHandlers_;
};

} // namespace

void setEnterRule(QWidget* form, EnterRule rule) { EnterFilter::instance().set(form, rule); }

void setEnterRule(QWidget* form, FormEnterRule rule) { EnterFilter::instance().set(form, std::move(rule)); }

void setOnEnterKey(QWidget* control, std::function<void()> handler)
{
    EnterFilter::instance().setKeyHandler(control, std::move(handler));
}

void focusNextControl(QWidget* from)
{
    if (!from)
        return;
    QWidget* window = from->window();
    for (QWidget* w = from->nextInFocusChain(); w && w != from; w = w->nextInFocusChain()) {
        if (w->window() != window || !(w->focusPolicy() & Qt::TabFocus) || !w->isEnabled() || !w->isVisible())
            continue;
        if (w->focusProxy())
            continue;
        if (from->isAncestorOf(w))
            continue; // a control's own inner parts
        w->setFocus(Qt::TabFocusReason);
        return;
    }
    // The window's only control: the focus comes round to it, out of the cell editor it holds (which then
    // gives its value to the grid, as leaving it for another control would).
    QWidget* focused = QApplication::focusWidget();
    if (focused && focused != from && from->isAncestorOf(focused) && (from->focusPolicy() & Qt::TabFocus))
        from->setFocus(Qt::TabFocusReason);
}

} // namespace platform::ui
