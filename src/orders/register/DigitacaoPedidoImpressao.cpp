// The list's print action: the ticked orders, or the current one, handed to "Impressão de Pedidos".
#include "orders/register/TF_DigitacaoPedido.h"

#include "frame/U_TORVA.h"
#include "orders/impressao/PedidosImpressaoSql.h"
#include "orders/impressao/TF_DigitacaoPedidoParametroRelatorio.h"
#include "platform/Lit.h"
#include "platform/data/Field.h"
#include "platform/data/Query.h"
#include "platform/ui/MasterDetailGrid.h"

#include <memory>

namespace {

// The work-table key through which the orders reach the print's statement.
constexpr int kChaveImpressao = 2;

} // namespace

// The orders travel through the work table: their keys are inserted under kChaveImpressao, and the
// dialog's statement receives a filter on that key before the dialog opens.
void TF_DigitacaoPedido::B_PrintClick()
{
    TF_EntryGrid5::B_PrintClick();
    if (!MainTable->isActive() || MainTable->isEmpty())
        return;
    MainTable->disableControls();
    try {
        // Rows left by an earlier print would be printed again, so the key is emptied first.
        LimpaClausulaIn(kChaveImpressao);
        grd_Pedido->collapseAll();
        std::unique_ptr<TF_DigitacaoPedidoParametroRelatorio> dialogo(new TF_DigitacaoPedidoParametroRelatorio(this));
        const int seq = MainTable->fieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->index();
        // Ticks win over the focused row. With three orders ticked those three are printed, even
        // if the focus is on a fourth; with none ticked the focused order goes alone.
        if (QuantidadeSelecionados() > 0) {
            const int marca = MainTable->fieldByName(QStringLiteral("SELECIONA"))->index();
            for (int row = 0; row < MainTable->viewRowCount(); ++row)
                if (MainTable->valueAt(row, marca).toString() == QLatin1String("1"))
                    InsereClausulaIn(kChaveImpressao, MainTable->valueAt(row, seq));
        } else {
            InsereClausulaIn(kChaveImpressao, MainTable->field(seq)->value());
        }
        SubstituiTextoSQL(*dialogo->Q_Pedidos, QStringLiteral("/*FILTRO*/"),
                          platform::lit(orders::impressao::kFiltroChave));
        dialogo->showModal();
    } catch (...) {
        // The controls were disabled before the try, so both ways out must enable them again or
        // the list would stay frozen.
        MainTable->enableControls();
        throw;
    }
    MainTable->enableControls();
}
