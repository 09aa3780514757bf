#pragma once
// The item editor's modal run in a script: leaving it without an item (what a user does by closing it
// at once), or running a step on it first.
#include "orders/editor/TF_DigitacaoPedidoDetalhe.h"
#include "orders/item/TF_DigitacaoPedidoDetalheProduto.h"
#include "platform/data/Query.h"
#include "platform/ui/DialogScript.h"

#include <QDialog>

#include <functional>

namespace otest {

// The user leaves the item editor at once: the new item is dropped, so no question is asked.
inline void saiDoItem(platform::ui::DialogScript& script)
{
    script.modal([](QDialog&) {
        if (F_DigitacaoPedidoDetalhe && F_DigitacaoPedidoDetalhe->Itens.Q_Item_Pedido->isEditing())
            F_DigitacaoPedidoDetalhe->Itens.Q_Item_Pedido->cancel();
        return 0;
    });
}

// The item editor's modal run does this (on the shown form), then ends.
inline void noItem(platform::ui::DialogScript& script, std::function<void(TF_DigitacaoPedidoDetalheProduto&)> passo)
{
    script.modal([passo](QDialog&) {
        passo(*F_DigitacaoPedidoDetalheProduto);
        return 0;
    });
}

// The modal runs of the item editor among what a script showed.
inline int itensMostrados(const platform::ui::DialogScript& script)
{
    int n = 0;
    for (const auto& d : script.shown())
        n += d.type == platform::ui::DialogType::Modal && d.text == QLatin1String("TF_DigitacaoPedidoDetalheProduto");
    return n;
}

} // namespace otest
