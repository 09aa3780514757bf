// Opening an add-to-manifest dialog from the order register.
#include "frame/U_TORVA.h"
#include "manifests/TF_AdicionaPedidoRomaneio.h"
#include "manifests/TF_AdicionaPedidoRomaneioCarregamento.h"
#include "orders/register/PedidoCabecalho.h"
#include "orders/register/TF_DigitacaoPedido.h"
#include "platform/data/Query.h"

namespace manifests {

namespace {

// Opens one of the two add-to-manifest dialogs with the order register's filter. The chosen order
// keys are parked in the IN-list table under key 2, and the dialog's two order queries are
// narrowed to them by replacing a marker in their SQL before the dialog is shown.
const QString kFiltroPedidos = QStringLiteral("/*FILTRO_PEDIDOS*/");
const QString kSelecao = QStringLiteral(
    " AND EXISTS (SELECT 1 FROM TORVA.CLAUSULA_IN WHERE CHAVE = 2 AND NUMERO = PEDIDO.SEQUENCIAL_PEDIDO) ");

template <class T>
void mostra(platform::ui::FormInstance<T>& global, bool selecao)
{
    T* dialogo = global.create();
    auto libera = global.releaseAfterUse();
    dialogo->created();
    dialogo->vFiltro_digitacao_pedido = F_DigitacaoPedido->Cabecalho.vFiltro_digitacao_pedido;
    // Without a selection the marker stays in the SQL as a plain comment, so the lists are not
    // narrowed.
    if (selecao) {
        SubstituiTextoSQL(*dialogo->Q_PedidosRegiao, kFiltroPedidos, kSelecao);
        SubstituiTextoSQL(*dialogo->Q_PedidosEquipe, kFiltroPedidos, kSelecao);
    }
    dialogo->showModal();
}

} // namespace

void AbreAdicionaPedidoRomaneio(const QList<double>& pedidosSelecionados)
{
    // Cleared even when nothing is selected, so keys of an earlier opening do not linger.
    LimpaClausulaIn(2);
    for (double pedido : pedidosSelecionados)
        InsereClausulaIn(2, pedido);
    const bool selecao = !pedidosSelecionados.isEmpty();
    if (F_DigitacaoPedido->Cabecalho.Q_Parametros->fieldByName(QStringLiteral("UTILIZA_ORDEM_CARREGAMENTO"))
            ->asInteger()
        != 0)
        mostra(F_AdicionaPedidoRomaneioCarregamento, selecao);
    else
        mostra(F_AdicionaPedidoRomaneio, selecao);
}

} // namespace manifests
