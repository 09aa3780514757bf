// The order editor's distribution: the two mode boxes, the distribution grid (layout, captions, the
// quantity check at the cell and the row written at once), the store picker and the deliveries dialog,
// driven as a user does.
#include "EditorFieldsFixture.h"

#include "orders/editor/TF_DigitacaoPedidoDetalhe.h"
#include "orders/editor/TF_DigitacaoPedidoDetalheDistribuicaoFilho.h"
#include "orders/editor/TF_DigitacaoPedidoDetalhesRedeLojas.h"
#include "platform/data/Query.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Formats.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QTabWidget>
#include <QToolButton>

namespace {

using basetest::Script;
using platform::ui::Answer;
using platform::ui::DataGrid;

const QString kExcede = QStringLiteral(
    "Operação não permitida! A quantidade total distribuída não pode ultrapassar a quantidade do pedido. Por favor "
    "verifique.");

// Types a value into a grid cell and accepts it with Enter.
void celula(DataGrid& g, int row, const QString& campo, const QString& texto)
{
    const QModelIndex cell = g.model()->index(row, g.columnOf(campo));
    g.setFocus();
    g.setCurrentIndex(cell);
    g.edit(cell);
    auto* editor = g.viewport()->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr) << campo.toStdString();
    editor->setText(texto);
    screentest::press(editor, Qt::Key_Return);
    screentest::settle();
}

// Ticks or unticks a row's check box as a click on it does.
void marca(DataGrid& g, int row, bool marcado)
{
    g.model()->setData(g.model()->index(row, g.columnOf(QStringLiteral("SELECIONADO"))),
                       marcado ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
    screentest::settle();
}

} // namespace

class DistribuicaoTest : public EditorFieldsTest {
protected:
    void SetUp() override
    {
        EditorFieldsTest::SetUp();
        // Customer 1 is the chain's head office and a store of it; 2 to 7 its other stores, 7 blocked on its latest history date.
        fx.execScript(QStringLiteral(
            "UPDATE TORVA_FIN.CLIENTE SET CGC = '11.111.111/0001-11', CGC_MATRIZ = '11.111.111/0001-11' WHERE CODIGO_CLIENTE = 1;"
            "INSERT INTO TORVA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, NOME_FANTAZIA, CGC, CGC_MATRIZ, TIPO_PESSOA, UF) VALUES "
            "(2, 'Loja Dois Ltda', 'Supermercado Dois', '11.111.111/0002-02', '11.111.111/0001-11', 'J', 'SP'),"
            "(3, 'Loja Tres Ltda', 'Supermercado Tres', '11.111.111/0003-03', '11.111.111/0001-11', 'J', 'SP'),"
            "(4, 'Loja Quatro Ltda', 'Quatro', '11.111.111/0004-04', '11.111.111/0001-11', 'J', 'SP'),"
            "(5, 'Loja Cinco Ltda', 'Cinco', '11.111.111/0005-05', '11.111.111/0001-11', 'J', 'SP'),"
            "(6, 'Loja Seis Ltda', 'Seis', '11.111.111/0006-06', '11.111.111/0001-11', 'J', 'SP'),"
            "(7, 'Loja Sete Ltda', 'Sete', '11.111.111/0007-07', '11.111.111/0001-11', 'J', 'SP'),"
            "(8, 'Outra Rede', 'Outra', '22.222.222/0001-22', NULL, 'J', 'SP');"
            "INSERT INTO TORVA_FIN.HISTORICO_BLOQUEIO_CLIENTE (ID_HISTORICO_BLOQUEIO, DATA, TIPO, CODIGO_CLIENTE) VALUES "
            "(1, 46000, 'B', 3), (2, 46001, 'D', 3), (3, 46001, 'D', 7), (4, 46001, 'B', 7);"));
    }

    // An order of customer 1 with items 101 (100 kg) and 102 (50 kg); item 101 distributed over stores 2
    // (60) and 3 (40), item 102 without a distribution row.
    void distribuido(int seq, const otest::Valores& extra = {})
    {
        otest::Valores v{{"DISTRIBUICAO_REDE", 1}, {"FECHADO", 0}};
        otest::sobrepoe(v, extra);
        pedido(seq, v);
        item(seq * 10 + 1, seq, 100, 10);
        item(seq * 10 + 2, seq, 50, 10);
        fx.execScript(QStringLiteral("INSERT INTO TORVA_VEN.PEDIDO_DISTRIBUICAO_REDE (ID_PEDIDO_DISTRIBUICAO_REDE, "
                                     "SEQUENCIAL_ITEM_PEDIDO, CODIGO_CLIENTE_1, QUANTIDADE_1, CODIGO_CLIENTE_2, QUANTIDADE_2) "
                                     "VALUES (%1, %2, 2, 60, 3, 40);")
                          .arg(seq)
                          .arg(seq * 10 + 1));
    }

    TF_DigitacaoPedidoDetalhe& editor(int seq)
    {
        TF_DigitacaoPedidoDetalhe& ed = abreEditor(seq, "CA");
        return ed;
    }
    // Brings the distribution tab to the front, which lays out its grid.
    DataGrid& grade()
    {
        auto* abas = c<QTabWidget>("PageControl1");
        abas->setCurrentWidget(c("tabDistribuicaoRede"));
        screentest::settle();
        return *c<DataGrid>("cxGridDistribuicaoRede");
    }
    QStringList colunasVisiveis(DataGrid& g)
    {
        QStringList out;
        for (int n = 1; n <= 50; ++n)
            if (g.isColumnVisible(QStringLiteral("QUANTIDADE_%1").arg(n)))
                out << QStringLiteral("QUANTIDADE_%1").arg(n);
        return out;
    }
    QVariant distribuicao(int item, const QString& coluna)
    {
        return valor(QStringLiteral("SELECT %1 FROM TORVA_VEN.PEDIDO_DISTRIBUICAO_REDE WHERE SEQUENCIAL_ITEM_PEDIDO = %2")
                         .arg(coluna)
                         .arg(item));
    }
    int linhas(int seq)
    {
        return valor(QStringLiteral("SELECT COUNT(*) FROM TORVA_VEN.PEDIDO_DISTRIBUICAO_REDE D JOIN TORVA_VEN.ITEM_PEDIDO I "
                                    "ON I.SEQUENCIAL_ITEM_PEDIDO = D.SEQUENCIAL_ITEM_PEDIDO WHERE I.SEQUENCIAL_PEDIDO = %1")
                         .arg(seq))
            .toInt();
    }
};

TEST_F(DistribuicaoTest, TheModeBoxesExcludeEachOtherAndShowOrHideTheTab)
{
    Script script;
    pedido(10, {{"DISTRIBUIR_PEDIDO_FILHO", 1}});
    item(101, 10, 100, 10);
    TF_DigitacaoPedidoDetalhe& ed = editor(10);
    auto* abas = c<QTabWidget>("PageControl1");
    const int aba = abas->indexOf(c("tabDistribuicaoRede"));
    EXPECT_TRUE(abas->isTabVisible(aba));
    EXPECT_EQ(abas->tabText(aba), "Distribuição Pedido");

    script.answer(Answer::Ok);
    c<QCheckBox>("ckbDistribuicaoRede")->click();
    ASSERT_EQ(script.shown().size(), 1);
    EXPECT_EQ(script.shown()[0].text,
              "Operação não permitida! Para ativar a Distribuição de Rede o parâmetro Dividir em pedidos filhos para o "
              "mesmo cliente deverá estar desmarcado. Verifique!");
    EXPECT_EQ(campo("DISTRIBUICAO_REDE")->asInteger(), 0);
    EXPECT_FALSE(c<QCheckBox>("ckbDistribuicaoRede")->isChecked());

    // Unticking the child-order box: the flag off, the tab hidden and its list closed.
    c<QCheckBox>("ckbDistribuirPedidoFilho")->click();
    EXPECT_EQ(campo("DISTRIBUIR_PEDIDO_FILHO")->asInteger(), 0);
    EXPECT_FALSE(abas->isTabVisible(aba));
    EXPECT_FALSE(ed.Q_ItemDistribuicaoRede->isActive());

    c<QCheckBox>("ckbDistribuicaoRede")->click();
    EXPECT_EQ(campo("DISTRIBUICAO_REDE")->asInteger(), 1);
    EXPECT_TRUE(abas->isTabVisible(aba));
    EXPECT_EQ(abas->tabText(aba), "Distribuição Rede");
    EXPECT_TRUE(ed.Q_ItemDistribuicaoRede->isActive());

    script.answer(Answer::Ok);
    c<QCheckBox>("ckbDistribuirPedidoFilho")->click();
    ASSERT_EQ(script.shown().size(), 2);
    EXPECT_EQ(script.shown()[1].text,
              "Operação não permitida! Para ativar a Dividir em pedidos filhos para o mesmo cliente o parâmetro "
              "Distribuição de Rede deverá estar desmarcado. Verifique!");
    EXPECT_EQ(campo("DISTRIBUIR_PEDIDO_FILHO")->asInteger(), 0);
}

TEST_F(DistribuicaoTest, TheGridShowsOneColumnPerDestinationAndCopiesThemToNewItemsUnlessCancelled)
{
    Script script;
    distribuido(10);
    distribuido(11, {{"SITUACAO", "C"}});
    for (const int seq : {10, 11}) {
        editor(seq);
        DataGrid& g = grade();
        EXPECT_EQ(colunasVisiveis(g), QStringList({"QUANTIDADE_1", "QUANTIDADE_2"}));
        EXPECT_EQ(g.model()->headerData(g.columnOf(QStringLiteral("QUANTIDADE_1")), Qt::Horizontal).toString(),
                  "2\nSupermercad");
        EXPECT_EQ(g.bandWidth(0), 531);
        EXPECT_EQ(g.bandWidth(1), 160);
        EXPECT_TRUE(g.isBandVisible(1));
        EXPECT_EQ(g.rowCountInView(), 2);
        // The new item's row: inserted in both, the destinations copied only when the order is not cancelled.
        EXPECT_EQ(linhas(seq), 2);
        const QVariant copiado = distribuicao(seq * 10 + 2, QStringLiteral("CODIGO_CLIENTE_2"));
        if (seq == 10) {
            EXPECT_EQ(copiado.toInt(), 3);
        } else {
            EXPECT_TRUE(copiado.isNull());
        }
        fecha();
    }
    EXPECT_TRUE(script.shown().isEmpty());
}

TEST_F(DistribuicaoTest, ACellThatWouldDistributeMoreThanTheItemIsRefusedAndEachAcceptedCellIsWrittenAtOnce)
{
    Script script;
    distribuido(10);
    editor(10);
    DataGrid& g = grade();
    const struct {
        const char* coluna;
        const char* texto;
        bool recusa;
        QVariant gravado;
    } casos[] = {
        {"QUANTIDADE_2", "40,001", true, 40.0},  // 60 + 40.001 > 100
        {"QUANTIDADE_1", "59,5", false, 59.5},
        {"QUANTIDADE_2", "40,5", false, 40.5},   // exactly 100
        {"QUANTIDADE_1", "", false, QVariant()}, // emptied: counts 0
        {"QUANTIDADE_2", "100", false, 100.0},
    };
    for (const auto& caso : casos) {
        const qsizetype antes = script.shown().size();
        if (caso.recusa)
            script.answer(Answer::Ok);
        celula(g, 0, QString::fromLatin1(caso.coluna), QString::fromLatin1(caso.texto));
        ASSERT_EQ(script.shown().size(), antes + (caso.recusa ? 1 : 0)) << caso.texto;
        if (caso.recusa) {
            EXPECT_EQ(script.shown().back().text, kExcede);
        }
        const QVariant gravado = distribuicao(101, QString::fromLatin1(caso.coluna));
        EXPECT_EQ(gravado.isNull(), caso.gravado.isNull()) << caso.texto;
        EXPECT_DOUBLE_EQ(gravado.toDouble(), caso.gravado.toDouble()) << caso.texto;
    }
}

TEST_F(DistribuicaoTest, InChildOrderModeTheColumnsCarryTheDeliveryDatesInDateOrder)
{
    Script script;
    pedido(12, {{"DISTRIBUIR_PEDIDO_FILHO", 1}});
    item(121, 12, 100, 10);
    fx.execScript(QStringLiteral("INSERT INTO TORVA_VEN.PEDIDO_DISTRIBUICAO_REDE (ID_PEDIDO_DISTRIBUICAO_REDE, "
                                 "SEQUENCIAL_ITEM_PEDIDO, CODIGO_CLIENTE_1, CODIGO_CLIENTE_2) VALUES (12, 121, 1, 1);"));
    const QDate d = hoje.date();
    fx.insert("TORVA_VEN.PEDIDO_DISTRIB_REDE_ENTREGA",
              {{"ID_PEDIDO_DISTR_REDE_ENTREGA", 1}, {"SEQUENCIAL_PEDIDO", 12}, {"DATA_ENTREGA", d.addDays(5)}});
    fx.insert("TORVA_VEN.PEDIDO_DISTRIB_REDE_ENTREGA",
              {{"ID_PEDIDO_DISTR_REDE_ENTREGA", 2}, {"SEQUENCIAL_PEDIDO", 12}, {"DATA_ENTREGA", d.addDays(2)}});
    editor(12);
    DataGrid& g = grade();
    EXPECT_TRUE(c<QToolButton>("btnEntregas")->isVisible());
    EXPECT_FALSE(c<QToolButton>("btnDestinos")->isVisible());
    const auto titulo = [&g](int n) {
        return g.model()->headerData(g.columnOf(QStringLiteral("QUANTIDADE_%1").arg(n)), Qt::Horizontal).toString();
    };
    EXPECT_EQ(titulo(1), platform::ui::formatDate(d.addDays(2)));
    EXPECT_EQ(titulo(2), platform::ui::formatDate(d.addDays(5)));
}
