/*
 * Builds the controls that the item editor's panels have in common: a named tool button, a
 * read-only grid bound to a dataset, and a Yes/No question. The widgets belong to the Qt parent
 * passed in, so callers keep the pointer but must not delete it.
 */
#include "orders/item/ItemControles.h"

#include "platform/Lit.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"

#include <QToolButton>

namespace orders::item {

using platform::lit;

QToolButton* botao(QWidget* pai, const char* nome, const char* texto, const char* dica)
{
    auto* b = new QToolButton(pai);
    b->setObjectName(lit(nome));
    b->setText(lit(texto));
    if (dica)
        b->setToolTip(lit(dica));
    return b;
}

platform::ui::DataGrid* grade(QWidget* pai, const char* nome, platform::data::Dataset* ds,
                              std::initializer_list<std::pair<const char*, const char*>> colunas)
{
    auto* g = new platform::ui::DataGrid(pai);
    g->setObjectName(lit(nome));
    g->setDataset(ds);
    for (const auto& [campo, titulo] : colunas) {
        platform::ui::GridColumn c(lit(campo));
        c.caption = lit(titulo);
        g->addColumn(c);
    }
    g->setReadOnly(true);
    return g;
}

bool confirma(const QString& texto)
{
    // Whatever answer comes back other than Yes counts as a refusal.
    return platform::ui::messageBox(texto, platform::ui::MsgKind::Confirmation, platform::ui::MsgButtons::YesNo)
           == platform::ui::Answer::Yes;
}

} // namespace orders::item
