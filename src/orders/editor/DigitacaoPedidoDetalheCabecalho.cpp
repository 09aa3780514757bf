// What the order editor shows of the order's header when it opens: the customer, the tabs the category
// calls for, the reserved invoice number, the delivery date and place, and the re-delivery history.
#include "orders/editor/TF_DigitacaoPedidoDetalhe.h"

#include "frame/TempQuery.h"
#include "frame/U_TORVA.h"
#include "orders/editor/ControlesEditor.h"
#include "orders/editor/DigitacaoPedidoDetalheSql.h"
#include "orders/editor/PainelEntrega.h"
#include "orders/register/PedidoCabecalho.h"
#include "platform/Lit.h"
#include "platform/data/Query.h"
#include "platform/ui/Colors.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBLookupCombo.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DateEdit.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QTabWidget>
#include <QToolButton>

namespace {

using platform::lit;
using platform::data::Field;
using platform::ui::clMenu;
using platform::ui::clWindow;
using platform::ui::setControlColor;

// Clears a field that holds a value (one already empty is left as it is, so that it counts as no change).
void limpa(Field* f)
{
    if (!f->isNull())
        f->clear();
}

} // namespace

// ---- customer ----

void TF_DigitacaoPedidoDetalhe::Q_ClienteAfterOpen(platform::data::Dataset& DataSet)
{
    // An empty result reads no field: the section count and the purchase-order flag fall back to
    // 0, so nothing from the previous customer survives.
    const bool linha = !DataSet.isEmpty();
    if (editando() || inserindo()) {
        const qint64 secoes = linha ? DataSet.fieldByName(QStringLiteral("TEM_SECAO"))->asInteger() : 0;
        entrega_->Panel_Secao->setVisible(secoes > 0);
        // The price table controls are switched only while inserting. An order opened for editing
        // gets the section panel shown or hidden, but its price table field keeps the state it
        // already had.
        if (inserindo()) {
            // A customer with commercial sections takes its price table from the section.
            const bool tabela = secoes <= 0;
            DBEdit5->setEnabled(tabela);
            B_TabelaPreco->setEnabled(tabela);
            setControlColor(DBEdit5, tabela ? clWindow() : clMenu());
        }
    }
    // Set in every state, browsing included, because it describes the customer and not the edit in
    // progress.
    Cabecalho.vExigeInfPedidoCompraXML =
        linha ? int(DataSet.fieldByName(QStringLiteral("EXIGE_INF_PEDIDO_COMPRA_XML"))->asInteger()) : 0;
}

// ---- category ----

void TF_DigitacaoPedidoDetalhe::AtualizaAbasCategoria()
{
    Q_Categoria->close();
    Q_Categoria->paramByName(QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO"))
        .setValue(campo("SEQUENCIAL_CATEGORIA_PEDIDO")->value());
    // The query must be closed and given the current category before it opens, since the tests
    // below all read its single result.
    Q_Categoria->open();
    const int exp = PageControl1->indexOf(entrega_->Tab_Exp);
    if (Q_Categoria->isEmpty()) {
        PageControl1->setTabVisible(exp, false);
        limpa(campo("SEQUENCIAL_PORTO"));
        return;
    }
    // Either condition is enough: a category with SUB_OPERACAO "EXP" shows the export tab for a
    // domestic customer, and a customer whose state is "EX" shows it under any category found.
    const bool exportacao =
        Q_Categoria->fieldByName(QStringLiteral("SUB_OPERACAO"))->asString() == u"EXP" || vUf_Cliente == u"EX";
    PageControl1->setTabVisible(exp, exportacao);
    if (!exportacao)
        limpa(campo("SEQUENCIAL_PORTO"));
    const int remessa = PageControl1->indexOf(entrega_->tabRemessaContaOrdem);
    // With the value 1 the tab appears and the method ends here, which keeps the remittance
    // customer and its note text. The SEFAZ panel shows only if the query returns a row for that
    // customer.
    if (Q_Categoria->fieldByName(QStringLiteral("GERAR_NOTA_REMESSA"))->asInteger() == 1) {
        PageControl1->setTabVisible(remessa, true);
        entrega_->tabRemessaContaOrdemPanelSituacaoSEFAZ->setVisible(frame::hasRows(
            lit(orders::editor::kRemessaInativaSefaz), {{"CODIGO_CLIENTE", campo("CODIGO_CLIENTE_REMESSA")->value()}}));
        return;
    }
    // Without a remittance note the tab's data is cleared along with hiding it, or the order would
    // keep values that the user can no longer see.
    PageControl1->setTabVisible(remessa, false);
    entrega_->tabRemessaContaOrdemPanelSituacaoSEFAZ->setVisible(false);
    limpa(campo("CODIGO_CLIENTE_REMESSA"));
    Field* observacao = Cabecalho.Q_Observacoes->fieldByName(QStringLiteral("OBSERVACAO_NOTA_REMESSA"));
    // Text made only of spaces counts as empty and is left alone, so it causes no change.
    if (!observacao->asString().trimmed().isEmpty())
        observacao->clear();
}

void TF_DigitacaoPedidoDetalhe::ExibeNumeroNotaReservado()
{
    // For any other country code the method leaves before the lookup, and the panel keeps its
    // present visibility.
    if (ValorConfigTorva(QStringLiteral("codigo_pais_empresa")).toString() != u"5860")
        return;
    const QVariant reservada = BuscaValor(
        QStringLiteral("torva_ven.categoria_pedido"), QStringLiteral("UTILIZA_NUMERACAO_NF_RESERVADA"),
        QStringLiteral("sequencial_categoria_pedido"), QString(), campo("SEQUENCIAL_CATEGORIA_PEDIDO")->value());
    // A lookup that finds nothing converts to 0 and hides the panel.
    pnlNumeroReservado->setVisible(reservada.toInt() == 1);
}
