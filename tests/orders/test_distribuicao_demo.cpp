// The distribution on the demo database, in the editor opened as the register's list opens it.
#include "EditorDemoFixture.h"

#include "orders/editor/TF_DigitacaoPedidoDetalhesRedeLojas.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Formats.h"

// Opens two orders of the demo database in the editor and checks what its distribution page shows
// for each. The helper abre opens an order, checks that the page is offered, brings it to the
// front and hands back its grid; titulo turns a quantity number into the header text of that band.
// The chain order is checked first, along with the dialog that lists its stores, and then a child
// order with its delivery dates.
class DistribuicaoDemoTest : public EditorDemoTest {
protected:
    platform::ui::DataGrid& abre(int seq)
    {
        TF_DigitacaoPedidoDetalhe& ed = abreNoEditor(seq, hoje(), true, false);
        auto* abas = ed.findChild<QTabWidget*>(QStringLiteral("PageControl1"));
        EXPECT_TRUE(abas->isTabVisible(abas->indexOf(ed.findChild<QWidget*>(QStringLiteral("tabDistribuicaoRede")))));
        abas->setCurrentWidget(ed.findChild<QWidget*>(QStringLiteral("tabDistribuicaoRede")));
        screentest::settle();
        return *ed.findChild<platform::ui::DataGrid*>(QStringLiteral("cxGridDistribuicaoRede"));
    }
    static QString titulo(platform::ui::DataGrid& g, int n)
    {
        return g.model()->headerData(g.columnOf(QStringLiteral("QUANTIDADE_%1").arg(n)), Qt::Horizontal).toString();
    }
};

TEST_F(DistribuicaoDemoTest, TheChainOrderShowsItsStoresAndTheChildOrderItsDeliveries)
{
    basetest::Script script;
    platform::ui::DataGrid& rede = abre(8978);
    EXPECT_EQ(rede.bandWidth(1), 240);
    EXPECT_EQ(titulo(rede, 1), "598\nBOM SABOR C");
    EXPECT_EQ(titulo(rede, 3), "697\nBOM SABOR J");
    EXPECT_EQ(rede.cellText(0, QStringLiteral("TOTAL_DISTRIBUIDO")), "300,000");
    QStringList lojas;
    // Queued before the click because the dialog runs modally inside it; the rows are copied while
    // the dialog exists, and Cancel closes it.
    script.modal([&](QDialog& d) {
        auto& p = static_cast<TF_DigitacaoPedidoDetalhesRedeLojas&>(d);
        for (int r = 0; r < p.Q_RedesLojas->viewRowCount(); ++r)
            lojas << p.cxGridRedesLojas->cellText(r, QStringLiteral("CODIGO_CLIENTE")) + u' '
                         + p.cxGridRedesLojas->cellText(r, QStringLiteral("DESCRICAO_SIT_CLIENTE"));
        return int(platform::ui::Answer::Cancel);
    });
    screentest::click(F_DigitacaoPedidoDetalhe->findChild<QToolButton*>(QStringLiteral("btnDestinos")));
    screentest::settle();
    ASSERT_EQ(lojas.size(), 6);
    EXPECT_EQ(lojas.mid(0, 3), QStringList({"598 Desbloqueado", "599 Desbloqueado", "697 Desbloqueado"}));
    EXPECT_TRUE(lojas.contains("699 Bloqueado"));

    platform::ui::DataGrid& filhos = abre(8979);
    // Counted from the database server's clock, so the expected dates, two and five days ahead,
    // move with the day of the run.
    const QDate hoje = platform::data::fromDays(suitedb::serverNow()).date();
    EXPECT_EQ(titulo(filhos, 1), platform::ui::formatDate(hoje.addDays(2)));
    EXPECT_EQ(titulo(filhos, 2), platform::ui::formatDate(hoje.addDays(5)));
    EXPECT_TRUE(F_DigitacaoPedidoDetalhe->findChild<QToolButton*>(QStringLiteral("btnEntregas"))->isVisible());
}
