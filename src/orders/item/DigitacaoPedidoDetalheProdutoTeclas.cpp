// The item editor's keys: its own Enter rule in place of the base's, and the product field's Enter.
#include "orders/item/TF_DigitacaoPedidoDetalheProduto.h"

#include "platform/data/Dataset.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/EnterKeyRules.h"
#include "platform/ui/RadioGroup.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QTimer>

namespace {

using platform::ui::ancestorOf;

// Enter in a grid: the next column; from the last one the next record's first column, and past the last
// record the next control.
void enterNaGrade(platform::ui::DataGrid& grade)
{
    QAbstractItemModel* model = grade.model();
    const QModelIndex atual = grade.currentIndex();
    if (!model || !atual.isValid()) {
        platform::ui::focusNextControl(&grade);
        return;
    }
    const int colunas = model->columnCount();
    int primeira = -1;
    int proxima = -1;
    for (int c = 0; c < colunas; ++c) {
        if (grade.isColumnHidden(c))
            continue;
        if (primeira < 0)
            primeira = c;
        if (c > atual.column() && proxima < 0)
            proxima = c;
    }
    if (proxima >= 0) {
        grade.setCurrentIndex(model->index(atual.row(), proxima));
        return;
    }
    grade.setCurrentIndex(model->index(atual.row(), primeira));
    platform::data::Dataset* ds = grade.dataset();
    if (!ds)
        return;
    ds->next();
    if (ds->eof())
        platform::ui::focusNextControl(&grade);
    else
        grade.setCurrentIndex(model->index(grade.currentIndex().row(), primeira));
}

} // namespace

void TF_DigitacaoPedidoDetalheProduto::instalaTeclas()
{
    platform::ui::setEnterRule(this, [this](QWidget* w) { return FormKeyDown(w); });
    platform::ui::setOnEnterKey(Codigo_Produto, [this] {
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        Codigo_ProdutoKeyDown(&enter);
    });
}

// The form's Enter, after the control's own.
bool TF_DigitacaoPedidoDetalheProduto::FormKeyDown(QWidget* w)
{
    if (auto* grade = ancestorOf<platform::ui::DataGrid>(w)) {
        if (w != grade)
            return false; // a cell editor: the grid takes its value
        enterNaGrade(*grade);
        return true;
    }
    if (ancestorOf<QPlainTextEdit>(w) || ancestorOf<QTextEdit>(w))
        return false;
    platform::ui::focusNextControl(w);
    // Enter passes over radio groups. The move waits for a refused exit to take the focus back first.
    if (ancestorOf<platform::ui::RadioGroup>(QApplication::focusWidget())) {
        QTimer::singleShot(0, this, [this] {
            for (int vez = 0; vez < 8; ++vez) {
                QWidget* f = QApplication::focusWidget();
                auto* grupo = f && f->window() == this ? ancestorOf<platform::ui::RadioGroup>(f) : nullptr;
                if (!grupo)
                    return;
                platform::ui::focusNextControl(grupo);
                if (QApplication::focusWidget() == f)
                    return;
            }
        });
    }
    return true;
}
