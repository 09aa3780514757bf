// The order editor's item list: the items with their computed columns and the order's totals, the order's
// weight, the commission tab, which item commands the order allows, the defaults of a new item, and the
// grid's colours and hint.
#include "orders/editor/TF_DigitacaoPedidoDetalhe.h"

#include "base/U_TORVA_Controles.h"
#include "frame/TempQuery.h"
#include "frame/U_TORVA.h"
#include "orders/OrigemPedido.h"
#include "orders/Statements.h"
#include "orders/editor/DigitacaoPedidoDetalheItensSql.h"
#include "orders/register/PedidoCabecalho.h"
#include "platform/Lit.h"
#include "platform/data/FormatFloat.h"
#include "platform/data/Query.h"
#include "platform/ui/Colors.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/HandlerGuard.h"

#include <QFrame>
#include <QToolButton>

#include <cmath>
#include <optional>

using orders::OrigemPedido;

namespace {

using platform::lit;

// A setting that is not a number converts to 0 and so counts as another country.
bool paisComIndice() { return ValorConfigTorva(QStringLiteral("CODIGO_PAIS_EMPRESA")).toInt() == 5860; }

// A number as the grid shows it ("1.234,5600"); nothing when the text is none.
std::optional<double> numeroExibido(const QString& texto)
{
    try {
        // The dots are thousands separators and go first: "1.234,5600" becomes "1234,5600", which
        // is read as 1234.56. Blank text and text that cannot be parsed both give no number, so
        // callers must test the result before comparing.
        QString t = texto.trimmed();
        if (t.isEmpty())
            return std::nullopt;
        t.remove(u'.');
        return platform::data::parseFloat(t);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

} // namespace

void TF_DigitacaoPedidoDetalhe::wireItens()
{
    using namespace orders::editor;
    using platform::data::Dataset;
    Q_ItemComissao->setSqlText(lit(kItemComissao));
    // The handlers hang on afterOpen, so formats and computed values are applied again each time a
    // query is reopened, which happens after the item commands.
    Itens.Q_Item_Pedido->afterOpen.add([this](Dataset& ds) { Q_Item_PedidoAfterOpen(ds); });
    Itens.Q_Peso->afterOpen.add([this](Dataset& ds) { Q_PesoAfterOpen(ds); });
    Q_ItemComissao->afterOpen.add([this](Dataset& ds) { Q_ItemComissaoAfterOpen(ds); });

    using platform::ui::connectGuarded;
    connectGuarded(B_Adiciona, &QToolButton::clicked, this, [this] { B_AdicionaClick(); });
    connectGuarded(B_Altera, &QToolButton::clicked, this, [this] { B_AlteraClick(); });
    connectGuarded(B_Exclui, &QToolButton::clicked, this, [this] { B_ExcluiClick(); });
    // A double click reaches the handler without passing through the button. That is why
    // B_AlteraClick tests for itself whether B_Altera is enabled.
    connectGuarded(cxGridItens, &QAbstractItemView::doubleClicked, this, [this] { B_AlteraClick(); });

    cxGridItens->setSelectedColors(platform::ui::delphiColor(6956042), Qt::white);
    cxGridItens->onCustomDraw = [this](const platform::ui::CellInfo& cell, platform::ui::CellStyle& style) {
        // Reads the row being painted, not the dataset's current row. A field the query lacks
        // gives an empty value, which counts as empty text or 0 in the tests below.
        const auto valor = [&](const char* nome) {
            const platform::data::Field* f = Itens.Q_Item_Pedido->findField(lit(nome));
            return f ? Itens.Q_Item_Pedido->valueAt(cell.row, f->index()) : QVariant();
        };
        // Cancelled wins over the green, which marks an item whose quantity is 0 while a cut
        // quantity is recorded. The price test further down comes last and can turn a black or
        // green row red.
        const bool cancelado = valor("ROTULO").toString() == u"CANCELADO";
        style.text = Qt::black;
        if (cancelado)
            style.text = Qt::red;
        else if (valor("QUANTIDADE").toDouble() == 0 && valor("QUANTIDADE_CORTE").toDouble() > 0)
            style.text = QColor(0, 128, 0);
        // The comparison works on the text the grid shows, and is skipped while an item is being
        // edited. With "10,0000" as minimum and "9,5000" as unit value, 9.5 < 10 turns the text
        // red. If either cell is blank, the colour stays as it was.
        if (Cabecalho.vPERMITE_LIBERAR_PRECO_VENDA && !Itens.Q_Item_Pedido->isEditing()) {
            const auto minimo = numeroExibido(cxGridItens->cellText(cell.row, QStringLiteral("PRECO_MINIMO")));
            const auto unitario = numeroExibido(cxGridItens->cellText(cell.row, QStringLiteral("VALOR_UNITARIO")));
            if (minimo && unitario && *unitario < *minimo) {
                style.text = Qt::red;
                // One painted cell below the minimum is enough to show the panel; this handler
                // does not hide it again.
                pnlMensagemGrid->setVisible(true);
            }
        }
    };
    cxGridItens->datasetModel()->cellHint = [this](int row, int column) {
        const platform::data::Field* f = cxGridItens->datasetModel()->fieldOf(column);
        // Only the QUANTIDADE_ITEM_FATOR column has a hint. Over any other column the remembered
        // row goes back to -1, meaning no row.
        if (!f || f->fieldName().compare(u"QUANTIDADE_ITEM_FATOR", Qt::CaseInsensitive) != 0) {
            vUltimoRegistroHint = -1;
            return QString();
        }
        vUltimoRegistroHint = row;
        return QStringLiteral("Base de calculo para variação de preços por unidade vendida");
    };
}

// ---- opening the list ----

void TF_DigitacaoPedidoDetalhe::abreItensPedido()
{
    // Both queries are closed, given the order's key and opened again, so the list and the weight
    // refer to the same order. Opening them also fires the afterOpen handlers wired above.
    for (platform::data::Query* q : {Itens.Q_Item_Pedido, Itens.Q_Peso}) {
        q->close();
        q->paramByName(QStringLiteral("Sequencial_pedido")).setValue(campo("SEQUENCIAL_PEDIDO")->value());
        q->open();
    }
}

void TF_DigitacaoPedidoDetalhe::Q_Item_PedidoAfterOpen(platform::data::Dataset& DataSet)
{
    // Applies one mask to several fields. The fields are looked up by name, so a column renamed in
    // the statement has to be renamed here too.
    const auto formato = [&](std::initializer_list<const char*> nomes, const char* mascara) {
        for (const char* nome : nomes)
            DataSet.fieldByName(lit(nome))->setDisplayFormat(lit(mascara));
    };
    formato({"Desconto"}, "#,###,###,##0.00");
    formato({"VALOR_UNITARIO", "VALOR_UNITARIO_FATURAMENTO"}, "###,##0.0000");
    formato({"PRECO_CUSTO", "PESO_MINIMO_EXPEDICAO", "VALOR_TOTAL_FATURAMENTO"}, "###,##0.00");
    formato({"QUANTIDADE_FATURAMENTO", "QUANTIDADE_AUXILIAR", "QUANTIDADE_EXPEDIDO", "PESO_ITEM"}, "###,###0.000");
    formato({"QUANTIDADE_ITEM"}, "###,##0.#");
    // Totals in the foreign currency of a company of country 5860 keep their third decimal.
    const bool moedaEstrangeira =
        paisComIndice() && ValorConfigTorva(QStringLiteral("MOEDA_ESTRANGEIRA1")).toDouble() == Cabecalho.vIndiceDolar;
    formato({"Valor_Total"}, moedaEstrangeira ? "###,###0.000" : "#,###,###,##0.00");
    formato({"VALOR_TOTAL_GERAL_PEDIDO"}, moedaEstrangeira ? "###,##0.000" : "###,##0.00");
    // The remaining quantity is written into the header, so this runs only while the header is
    // being edited.
    if (Cabecalho.vExibirQtdeNegociadaMixProduto && MainTable->isEditing()) {
        const double total =
            DataSet.isEmpty() ? 0 : DataSet.fieldByName(QStringLiteral("TOTAL_QUANTIDADE_ITEM"))->asFloat();
        // The remainder is rounded to a whole number and never goes below 0. With 100 planned and
        // 72.4 in items, 27.6 becomes 28; with 120 in items, -20 becomes 0. An empty list counts
        // as 0 items, which leaves the whole planned quantity.
        const double restante = std::nearbyint(campo("QUANTIDADE_PREVISTA")->asFloat() - total);
        campo("RESTANTE_MIX_PRODUTO")->setAsFloat(restante < 0 ? 0 : restante);
    }
    AtualizaPrecoMinimoItens();
}

void TF_DigitacaoPedidoDetalhe::Q_PesoAfterOpen(platform::data::Dataset& DataSet)
{
    DataSet.fieldByName(QStringLiteral("PESO_BRUTO"))->setDisplayFormat(QStringLiteral("#,###,###,##0.000"));
}

// The commission entries of the current item's order (no item: none).
void TF_DigitacaoPedidoDetalhe::abreComissao()
{
    Q_ItemComissao->close();
    // The key comes from the item list, so that list must be open before the commission is read.
    // Otherwise the parameter is null.
    const bool item = Itens.Q_Item_Pedido->isActive() && !Itens.Q_Item_Pedido->isEmpty();
    Q_ItemComissao->paramByName(QStringLiteral("sequencial_pedido"))
        .setValue(item ? Itens.Q_Item_Pedido->fieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->value() : QVariant());
    Q_ItemComissao->open();
}

void TF_DigitacaoPedidoDetalhe::Q_ItemComissaoAfterOpen(platform::data::Dataset& DataSet)
{
    for (const char* nome : {"VALOR_BASE", "ALIQUOTA_COMISSAO", "VALOR_COMISSAO"})
        DataSet.fieldByName(lit(nome))->setDisplayFormat(QStringLiteral("###,###0.00"));
}

// ---- which commands the order allows ----

void TF_DigitacaoPedidoDetalhe::Q_Item_PedidoAfterScroll(platform::data::Dataset&)
{
    const OrigemPedido origem = Cabecalho.origem;
    // True when the current item has been shipped. Since this differs from row to row, the
    // commands must be worked out again on each scroll.
    const bool lotes = Itens.Q_Item_Pedido->isActive() && !Itens.Q_Item_Pedido->isEmpty()
                       && Itens.Q_Item_Pedido->fieldByName(QStringLiteral("EXPEDIDO"))->asFloat() > 0;
    // The two cut commands are always switched together.
    const auto cortes = [this](bool ligados) {
        btnListaCortesProdutos->setEnabled(ligados);
        btnCortarProdutoPedido->setEnabled(ligados);
    };
    const auto painel = [this] {
        HabilitaControles(Panel2, true);
        cxGridItens->setEnabled(true);
    };
    // Re-invoicing changes and deletes the bulletin's items but adds none here.
    const auto boletim = [&] {
        B_Adiciona->setEnabled(false);
        B_Altera->setEnabled(true);
        B_Exclui->setEnabled(true);
        cortes(false);
        cxGridItens->setEnabled(true);
    };
    // A closed order, or one that came from another order, keeps only the alter command. The
    // disabled grid also blocks its double click. Returning here leaves btnCalcular as it was.
    if (campo("FECHADO")->asInteger() == 1 || !campo("SEQUENCIAL_PEDIDO_ORIGEM")->isNull()) {
        B_Adiciona->setEnabled(false);
        B_Exclui->setEnabled(false);
        B_Altera->setEnabled(true);
        cortes(false);
        cxGridItens->setEnabled(false);
        return;
    }
    // Under this calculation method the commands keep whatever state they already had.
    if (ValorConfigTorva(QStringLiteral("CALCULO_FATURAMENTO")).toString() == u"METODO_C")
        return;
    const bool faturado = campo("SITUACAO_PED")->asString() == u"Faturado";
    const bool refaturado = campo("PEDIDO_REFATURADO")->asInteger() == 1;
    if (ValorConfigTorva(QStringLiteral("FORMA_FATURAMENTO")).toString() != u"R") {
        // An invoiced order that was re-invoiced, opened from elsewhere than the bulletin, takes
        // no new items, deletions or cuts. B_Altera is not touched in this branch.
        if (campo("CONDICAO_PEDIDO")->asString() == u"FATURADO" && refaturado && origem != OrigemPedido::Boletim) {
            B_Adiciona->setEnabled(false);
            B_Exclui->setEnabled(false);
            cortes(false);
            cxGridItens->setEnabled(false);
        } else if (origem != OrigemPedido::Boletim) {
            // An item not yet shipped opens the whole panel. A shipped one may still be altered
            // but neither deleted nor cut, and B_Adiciona keeps its state.
            if (!lotes) {
                painel();
            } else {
                B_Altera->setEnabled(true);
                B_Exclui->setEnabled(false);
                cortes(false);
            }
        } else {
            boletim();
        }
    } else {
        // Two ways count as open: a register order without a seal number, or an order with a
        // MODO_EMBARQUE above 0 that is neither invoiced nor re-invoiced. The second way applies
        // whatever the origin and even with a seal number.
        const bool aberto = (campo("NUMERO_LACRE")->isNull() && origem == OrigemPedido::Cadastro)
                            || (campo("MODO_EMBARQUE")->asFloat() > 0 && !faturado && !refaturado);
        if (aberto) {
            B_Adiciona->setEnabled(true);
            if (!lotes) {
                painel();
            } else {
                // Unlike in the branch for the other billing forms, the grid is disabled too, so a
                // shipped item is altered through the button and not by double click.
                B_Altera->setEnabled(true);
                B_Exclui->setEnabled(false);
                cxGridItens->setEnabled(false);
                cortes(false);
            }
        } else if (origem == OrigemPedido::Boletim && !faturado) {
            boletim();
        } else {
            // What is left allows altering and cutting; adding and deleting keep the state they
            // had.
            B_Altera->setEnabled(true);
            cortes(true);
        }
    }
    // Calculating needs at least one item. The early returns above do not reach this line.
    if (Cabecalho.vExibirQtdeNegociadaMixProduto)
        btnCalcular->setEnabled(Itens.Q_Item_Pedido->isActive() && !Itens.Q_Item_Pedido->isEmpty());
}

// ---- a new item ----

// The item list's statements.
platform::data::StatementList orders::catalogue::DigitacaoPedidoDetalheItens()
{
    using namespace orders::editor;
    using platform::data::Runs;
    // Each entry pairs a statement with the name it is known by. A statement added to the item
    // list needs its own entry here to be part of the catalogue.
    return {
        {"TF_DigitacaoPedidoDetalhe.Q_Item_Pedido", kItemPedido, Runs::EveryOpening},
        {"TF_DigitacaoPedidoDetalhe.UpdQ_Item_Pedido (insert)", kItemPedidoInsere},
        {"TF_DigitacaoPedidoDetalhe.UpdQ_Item_Pedido (modify)", kItemPedidoAltera},
        {"TF_DigitacaoPedidoDetalhe.Q_UpdateItemPedido", kItemPedidoAlteraComissao},
        {"TF_DigitacaoPedidoDetalhe.UpdQ_Item_Pedido (delete)", kItemPedidoExclui},
        {"TF_DigitacaoPedidoDetalhe.Q_Peso", kPeso, Runs::EveryOpening},
        {"TF_DigitacaoPedidoDetalhe.Q_ItemComissao", kItemComissao},
        {"TF_DigitacaoPedidoDetalhe.ValidaIndiceDolar", kIndiceDolar, Runs::EveryOpening},
    };
}
