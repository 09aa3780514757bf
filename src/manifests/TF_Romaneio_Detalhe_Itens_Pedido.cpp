/*
 * Lists one order's items read-only, with the ordered quantities and values beside those to be
 * invoiced and the difference cut. abre() puts the order in the query and opens it; the afterOpen
 * event then sets the number formats, and the grid draws from the same query, asking
 * DBGrid1DrawColumnCell for the text colour. The statement is shared with the catalogue function
 * at the end, and both fill its item value marker with the same expression.
 */
#include "manifests/TF_Romaneio_Detalhe_Itens_Pedido.h"

#include "base/TF_EntryGrid2.h"
#include "frame/Globals.h"
#include "manifests/MontagemCargaSql.h"
#include "manifests/Statements.h"
#include "platform/data/Query.h"
#include "platform/ui/Colors.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/HandlerGuard.h"

#include <QVBoxLayout>

#include <tuple>

platform::ui::FormInstance<TF_Romaneio_Detalhe_Itens_Pedido> F_Romaneio_Detalhe_Itens_Pedido;

namespace {

// The second half of the union yields one row, made from the order's note, when the order has no
// items and the configuration holds METODO_D; its equal quantities and zero values make the cut
// zero. For an item, 8 to invoice at 10.00 with 5 percent discount gives 8 * (10 - 0.5) = 76.00,
// and 10 ordered leaves a cut of 2. A null QUANTIDADE_FATURAR gives a null quantity cut, while its
// value counts as 0.
const char* const kItens = R"(SELECT /*PRG #4712*/ X.*, X.QUANTIDADE - X.QUANTIDADE_FATURAR QUANTIDADE_CORTE,
       X.VALOR_TOTAL - X.VALOR_TOTAL_FATURAR VALOR_TOTAL_CORTE
  FROM (SELECT PR.CODIGO_PRODUTO, PR.DESCRICAO_FATURAMENTO DESCRICAO,
               NVL(PR.CODIGO_UNIDADE_PESO, PR.CODIGO_UNIDADE_MEDIDA) CODIGO_UNIDADE_MEDIDA, I.QUANTIDADE,
               NVL(/*VALOR_ITEM*/, 0) VALOR_TOTAL,
               I.QUANTIDADE_FATURAR,
               ROUND(NVL(I.QUANTIDADE_FATURAR, 0) * (NVL(I.VALOR_UNITARIO, 0) - NVL(I.VALOR_UNITARIO, 0) * NVL(I.DESCONTO, 0) / 100), 2) VALOR_TOTAL_FATURAR
          FROM TORVA_VEN.ITEM_PEDIDO I
          JOIN TORVA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO
         WHERE I.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO
        UNION ALL
        SELECT NULL, SUBSTR(P.OBSERVACAO, 1, 50), NULL, 1, 0, 1, 0
          FROM TORVA_VEN.PEDIDO P
         WHERE P.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO
           AND EXISTS (SELECT 1 FROM TORVA.CONFIG_TORVA CT WHERE CT.CALCULO_FATURAMENTO = 'METODO_D')
           AND NOT EXISTS (SELECT 1 FROM TORVA_VEN.ITEM_PEDIDO I WHERE I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO)) X
 ORDER BY X.CODIGO_PRODUTO)";

} // namespace

TF_Romaneio_Detalhe_Itens_Pedido::TF_Romaneio_Detalhe_Itens_Pedido(QWidget* owner) : TF_Single_Form(owner)
{
    createComponents();
    createLayout();
}

void TF_Romaneio_Detalhe_Itens_Pedido::createComponents()
{
    setObjectName(QStringLiteral("F_Romaneio_Detalhe_Itens_Pedido"));
    setWindowTitle(QStringLiteral("Itens Pedido"));
    Q_Itens_Pedido = new platform::data::Query(&Data_Base(), this);
    Q_Itens_Pedido->setObjectName(QStringLiteral("Q_Itens_Pedido"));
    // The marker stands where NVL needs its first argument, so the statement is not valid SQL
    // until it is replaced.
    Q_Itens_Pedido->setSqlText(QString::fromUtf8(kItens).replace(QStringLiteral("/*VALOR_ITEM*/"),
                                                                 QString::fromUtf8(manifests::montagem::kValorItem)));
    Q_Itens_Pedido->afterOpen.add([this](platform::data::Dataset&) { Q_Itens_PedidoAfterOpen(); });
    DBGrid1 = new platform::ui::DataGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setDataset(Q_Itens_Pedido);
    for (const auto& [campo, titulo, largura] :
         {std::tuple{"CODIGO_PRODUTO", "Código", 60}, std::tuple{"DESCRICAO", "Produto", 345},
          std::tuple{"CODIGO_UNIDADE_MEDIDA", "UN", 25}, std::tuple{"QUANTIDADE", "Quantidade", 73},
          std::tuple{"QUANTIDADE_FATURAR", "Qtde. Faturar", 73}, std::tuple{"QUANTIDADE_CORTE", "Qtde. Corte", 73},
          std::tuple{"VALOR_TOTAL", "Valor", 80}, std::tuple{"VALOR_TOTAL_FATURAR", "Valor Faturar", 80},
          std::tuple{"VALOR_TOTAL_CORTE", "Valor Corte", 80}}) {
        platform::ui::GridColumn c{QString::fromUtf8(campo)};
        c.caption = QString::fromUtf8(titulo);
        if (c.fieldName == u"QUANTIDADE_FATURAR")
            c.background = platform::ui::clInfoBk();
        else if (c.fieldName == u"VALOR_TOTAL_FATURAR")
            c.background = platform::ui::clMoneyGreen();
        DBGrid1->addColumn(c);
        DBGrid1->setColumnWidthOf(c.fieldName, largura);
    }
    DBGrid1->setReadOnly(true);
    platform::ui::connectGuarded(DBGrid1, &platform::ui::DataGrid::titleClicked, this,
                                 [this](int, const QString& campo) { DBGrid1TitleClick(campo); });
    DBGrid1->onCustomDraw = [this](const platform::ui::CellInfo& c, platform::ui::CellStyle& s) {
        DBGrid1DrawColumnCell(c, s);
    };
}

void TF_Romaneio_Detalhe_Itens_Pedido::createLayout()
{
    FormLayout->addWidget(DBGrid1, 1);
    resize(940, 360);
}

void TF_Romaneio_Detalhe_Itens_Pedido::abre(const QVariant& sequencialPedido)
{
    // Closing first lets the same form serve one order after another: the new value takes effect
    // at the open that follows.
    Q_Itens_Pedido->close();
    Q_Itens_Pedido->paramByName(QStringLiteral("SEQUENCIAL_PEDIDO")).setValue(sequencialPedido);
    Q_Itens_Pedido->open();
}

void TF_Romaneio_Detalhe_Itens_Pedido::Q_Itens_PedidoAfterOpen()
{
    // Tied to afterOpen, so the formats are set again each time abre() reopens the query.
    for (const char* f : {"QUANTIDADE", "QUANTIDADE_FATURAR", "QUANTIDADE_CORTE"})
        Q_Itens_Pedido->fieldByName(QString::fromUtf8(f))->setDisplayFormat(QStringLiteral(",0.000"));
    for (const char* f : {"VALOR_TOTAL", "VALOR_TOTAL_FATURAR", "VALOR_TOTAL_CORTE"})
        Q_Itens_Pedido->fieldByName(QString::fromUtf8(f))->setDisplayFormat(QStringLiteral(",0.00"));
}

void TF_Romaneio_Detalhe_Itens_Pedido::DBGrid1TitleClick(const QString& campo)
{
    // Header clicks before abre() has opened the query are ignored.
    if (Q_Itens_Pedido->isActive())
        CliqueTituloGrid(DBGrid1, Q_Itens_Pedido->fieldByName(campo));
}

void TF_Romaneio_Detalhe_Itens_Pedido::DBGrid1DrawColumnCell(const platform::ui::CellInfo& cell,
                                                             platform::ui::CellStyle& style)
{
    // White text is for a selected cell while the grid has the focus; without the focus the red or
    // black rule below applies to it too.
    if (cell.selected && DBGrid1->hasFocus()) {
        style.text = Qt::white;
        return;
    }
    const auto valor = [&](const char* campo) {
        return Q_Itens_Pedido->valueAt(cell.row, Q_Itens_Pedido->fieldByName(QString::fromUtf8(campo))->index())
            .toDouble();
    };
    style.text = valor("QUANTIDADE_FATURAR") != valor("QUANTIDADE") ? QColor(Qt::red) : QColor(Qt::black);
}

platform::data::StatementList manifests::catalogue::TF_Romaneio_Detalhe_Itens_Pedido()
{
    // Keep the replacement equal to the one in createComponents(), or the catalogue describes a
    // statement the form does not run.
    return {{"TF_Romaneio_Detalhe_Itens_Pedido.Q_Itens_Pedido",
             kItens,
             platform::data::Runs::EveryOpening,
             {{QStringLiteral("/*VALOR_ITEM*/"), QString::fromUtf8(manifests::montagem::kValorItem)}}}};
}
