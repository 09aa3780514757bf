#include "platform/ui/GridDelegate.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Formats.h"
#include "platform/ui/HandlerGuard.h"
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMetaProperty>
#include <QPointer>
#include <QRegularExpressionValidator>
#include <QStyle>

namespace platform::ui {

namespace {
const QString kButtonEdit = QStringLiteral("ButtonEdit");
const QString kButtonEditSearch = QStringLiteral("ButtonEditSearch");
const char* const kCell = "gridCell";

// A line edit's text passes its validator, after the validator's fixup when it did not.
bool fixedUp(QWidget* editor)
{
    auto* edit = qobject_cast<QLineEdit*>(editor);
    if (!edit || edit->hasAcceptableInput())
        return true;
    if (const QValidator* validator = edit->validator()) {
        QString text = edit->text();
        validator->fixup(text);
        edit->setText(text);
    }
    return edit->hasAcceptableInput();
}
} // namespace

GridDelegate::GridDelegate(DataGrid* grid) : QStyledItemDelegate(grid), grid_(grid) {}

QWidget* GridDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QWidget* editor = editorFor(parent, option, index);
    if (editor)
        editor->setProperty(kCell, QVariant::fromValue(QPersistentModelIndex(index)));
    return editor;
}

std::optional<QModelIndex> GridDelegate::cellOf(const QWidget* editor)
{
    const QVariant cell = editor->property(kCell);
    if (!cell.isValid())
        return std::nullopt;
    return cell.value<QPersistentModelIndex>();
}

QWidget* GridDelegate::editorFor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const GridColumn* c = columnAt(index);
    if (c && c->button)
        return buttonEditor(parent, index, *c);
    if (c && c->decimals >= 0)
        return numberEditor(parent, *c);
    if (!c || c->picks.isEmpty())
        return QStyledItemDelegate::createEditor(parent, option, index);
    auto* combo = new QComboBox(parent);
    for (const auto& pick : c->picks)
        combo->addItem(pick.second, pick.first);
    // A choice is written and posted at once.
    connect(combo, qOverload<int>(&QComboBox::activated), this,
            [this, combo] { Q_EMIT const_cast<GridDelegate*>(this)->commitData(combo); });
    return combo;
}

void GridDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    if (auto* combo = qobject_cast<QComboBox*>(editor)) {
        combo->setCurrentIndex(combo->findData(index.data(Qt::EditRole).toString()));
        return;
    }
    QStyledItemDelegate::setEditorData(editor, index);
}

void GridDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    if (auto* combo = qobject_cast<QComboBox*>(editor)) {
        if (combo->currentIndex() >= 0 && combo->currentData().toString() != index.data(Qt::EditRole).toString())
            model->setData(index, combo->currentData(), Qt::EditRole);
        return;
    }
    const GridColumn* c = columnAt(index);
    auto* edit = qobject_cast<QLineEdit*>(editor);
    // Moving on with Enter opens editors the user may leave untouched: those write nothing.
    if (grid_->enterToNextCell_ && edit && edit->text() == index.data(Qt::EditRole).toString())
        return;
    if (c && c->validate && edit) {
        QString errorText;
        bool error = false;
        const auto validate = c->validate;
        if (!guard([&] { validate(edit->text(), errorText, error); }, grid_)) {
            grid_->refused_ = true;
            return;
        }
        if (error) {
            grid_->refused_ = true;
            messageBox(errorText, MsgKind::Error, MsgButtons::Ok);
            return;
        }
    }
    const QByteArray property = editor->metaObject()->userProperty().name();
    if (property.isEmpty()) {
        QStyledItemDelegate::setModelData(editor, model, index);
        return;
    }
    // The model refuses what the dataset refused (an abort before posting, say).
    if (!model->setData(index, editor->property(property.constData()), Qt::EditRole))
        grid_->refused_ = true;
}

bool GridDelegate::eventFilter(QObject* object, QEvent* event)
{
    // The event's kind first: the editor still gets events while the grid is being destroyed.
    auto* editor = event->type() == QEvent::KeyPress ? qobject_cast<QWidget*>(object) : nullptr;
    const auto* key = editor ? static_cast<QKeyEvent*>(event) : nullptr;
    if (!key || (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter))
        return QStyledItemDelegate::eventFilter(object, event);
    if (grid_->enterToNextCell_ && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        grid_->enterToNextCell(editor);
        return true;
    }
    // Enter commits and closes once the editor has had the key, as Qt's own delegate does; by then a tab
    // change or a click may have closed the editor already, and the view holds it no more.
    if (!fixedUp(editor))
        return true;
    const QPointer<QWidget> held(editor);
    QMetaObject::invokeMethod(
        this,
        [this, held] {
            if (!held || held->isHidden())
                return; // released by the view: hidden, waiting to be deleted
            Q_EMIT commitData(held);
            Q_EMIT closeEditor(held, QAbstractItemDelegate::NoHint);
        },
        Qt::QueuedConnection);
    return false;
}

// Digits with the decimal separator and at most the column's decimals.
QWidget* GridDelegate::numberEditor(QWidget* parent, const GridColumn& column) const
{
    auto* edit = new QLineEdit(parent);
    edit->setAlignment(column.alignment);
    const QString decimals = column.decimals > 0
                                 ? QStringLiteral("(\\%1\\d{0,%2})?").arg(decimalSeparator()).arg(column.decimals)
                                 : QString();
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("-?\\d*") + decimals), edit));
    return edit;
}

// A line edit with a search button at its end; the button hands its click to the grid.
QWidget* GridDelegate::buttonEditor(QWidget* parent, const QModelIndex& index, const GridColumn& column) const
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(kButtonEdit);
    QAction* search =
        edit->addAction(edit->style()->standardIcon(QStyle::SP_FileDialogContentsView), QLineEdit::TrailingPosition);
    search->setObjectName(kButtonEditSearch);
    const int at = index.column();
    const QString field = column.fieldName;
    connect(search, &QAction::triggered, grid_, [grid = grid_, at, field] { Q_EMIT grid->buttonClicked(at, field); });
    return edit;
}

void GridDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyleOptionViewItem cell = option;
    initStyleOption(&cell, index);
    // What the base class paints, from the option already made: its own paint would make it again.
    if (!text_.paint(painter, cell)) {
        const QWidget* widget = option.widget;
        (widget ? widget->style() : QApplication::style())
            ->drawControl(QStyle::CE_ItemViewItem, &cell, painter, widget);
    }
}

const GridColumn* GridDelegate::columnAt(const QModelIndex& index) const
{
    const auto& columns = grid_->model_->columns();
    return index.column() < int(columns.size()) ? &columns[size_t(index.column())] : nullptr;
}

void GridDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    CellInfo info;
    info.row = index.row();
    info.column = index.column();
    if (index.column() < int(grid_->model_->columns().size()))
        info.fieldName = grid_->model_->columns()[size_t(index.column())].fieldName;
    info.selected = option->state & QStyle::State_Selected;
    info.focused = grid_->currentIndex().row() == index.row();
    CellStyle style;
    const GridColumn* column = columnAt(index);
    if (info.selected) {
        style.background = grid_->selectedBackground_;
        style.text = grid_->selectedText_;
    } else if (column && column->background.isValid()) {
        style.background = column->background;
    }
    if (grid_->onCustomDraw)
        guard([&] { grid_->onCustomDraw(info, style); }, grid_);
    if (info.selected) {
        keepSelectionReadable(style, grid_->selectedBackground_, grid_->selectedText_);
        // The selection's colours already show the current cell; the style's focus frame would tint them.
        option->state &= ~QStyle::State_HasFocus;
    }
    applyCellStyle(*option, style);
    if (!grid_->model_->groupField().isEmpty()
        && info.fieldName.compare(grid_->model_->groupField(), Qt::CaseInsensitive) == 0)
        option->font.setBold(true);
}

} // namespace platform::ui
