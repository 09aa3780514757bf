// The item editor's box and pallet reservations on the demo order 8962 (10 loose alcatras), driven
// through the group's buttons and the selection dialogs.
#include "OrdersFixture.h"

#include "orders/item/ReservasItemPedido.h"
#include "orders/item/TF_DigitacaoPedidoDetalheReservaCaixa.h"
#include "orders/item/TF_DigitacaoPedidoDetalheReservaPallet.h"
#include "platform/ui/DataGrid.h"

#include <QAction>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>

using platform::data::Query;
using platform::ui::Answer;

namespace {

// The demo item under test. Some SQL texts below spell the same number out, so a change here must
// be made there too.
constexpr int kItem = 89621;

// Sets up the reservation group on an open query of the item, without the item editor around it.
// The helpers read the selection dialogs through their grids and the stored reservations through a
// query of their own, so a test can compare what is shown with what was written.
class ReservasTest : public OrdersDemoTest {
protected:
    void SetUp() override
    {
        OrdersDemoTest::SetUp();
        // The query needs the session, so the base set-up has to run before it is built.
        item = std::make_unique<Query>(&fx.session());
        item->setSqlText(
            QStringLiteral("SELECT SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PRODUTO, QUANTIDADE FROM TORVA_VEN.ITEM_PEDIDO "
                           "WHERE SEQUENCIAL_ITEM_PEDIDO = %1")
                .arg(kItem));
        item->open();
        grupo = std::make_unique<ReservasItemPedido>();
        // The group gets a plain pointer while the fixture keeps ownership, so the query must be
        // open before the refresh below and must outlive the group.
        grupo->Item = item.get();
        grupo->AtualizaDadosReserva();
        screentest::activate(*grupo);
    }
    void TearDown() override
    {
        // The group goes first because it points to the item query, and the query goes before the
        // base tear-down because it uses that fixture's session.
        grupo.reset();
        item.reset();
        OrdersDemoTest::TearDown();
    }

    // The rows a selection dialog lists, by one column.
    static QStringList lista(ReservaSelecao& d, const char* campo)
    {
        // Walks the rows as the grid's view has them, so the list shows the order and any search
        // in force.
        QStringList out;
        for (int row = 0; row < d.GridSelecao->rowCountInView(); ++row)
            out << d.GridSelecao->cellText(row, QString::fromLatin1(campo));
        return out;
    }
    // Ticks the rows whose column equals the key. A key that is not listed ticks nothing and
    // reports nothing, so the caller's later expectations must catch it. A failed assertion here
    // leaves this helper, not the test.
    static void marca(ReservaSelecao& d, const QString& chave, const char* campo)
    {
        for (int row = 0; row < d.GridSelecao->rowCountInView(); ++row) {
            if (d.GridSelecao->cellText(row, QString::fromLatin1(campo)) == chave) {
                ASSERT_TRUE(d.GridSelecao->model()->setData(d.GridSelecao->model()->index(row, 0), Qt::Checked,
                                                            Qt::CheckStateRole));
            }
        }
    }
    // Gives the first column of the rows found. The SQL must hold %1, which becomes the item's
    // number. It reads the database afresh, independent of the group's own queries.
    QStringList reservados(const char* sql)
    {
        QStringList out;
        Query q(&fx.session());
        q.setSqlText(QString::fromLatin1(sql).arg(kItem));
        for (q.open(); !q.eof(); q.next())
            out << q.field(0)->asString();
        return out;
    }

    // Declared before the group, so that automatic destruction too would end the group before the
    // query it points to.
    std::unique_ptr<Query> item;
    std::unique_ptr<ReservasItemPedido> grupo;
};

} // namespace

// The inserted rows each try one reason for leaving stock out: an occurrence not reversed, a box
// or pallet reserved by another item, a box shipped or cancelled, a pallet with situation E, a
// chamber not for sale and another product. LIVRE-12 shares its pallet with a shipped and a
// cancelled box and must still be offered.
TEST_F(ReservasTest, TheBoxDialogOffersOnlyFreeStockForSaleAndSearchesByNumber)
{
    // Each of these takes one box or pallet of the demo stock out of the offer.
    fx.execScript(QStringLiteral(
        "INSERT INTO TORVA_VEN.LOTE_SEPARACAO_OCORRENCIA (ID_LOTE_SEPARACAO_OCORRENCIA, ID_PALLET, DATA_ESTORNO) "
        "VALUES (1, 5902, NULL), (2, 5901, ORA_SYSDATE());"
        "INSERT INTO TORVA_VEN.ITEM_RESERVA_CAIXA (SEQUENCIAL_ITEM_PEDIDO, ID_LOTE_ENTRADA) VALUES (88402, 59013);"
        "INSERT INTO TORVA_PCP.PALLET (ID_PALLET, SITUACAO, ID_ENDERECO_ALMOXARIFADO) VALUES (5905, 'I', 5901), "
        "(5906, 'I', 5901), (5907, 'E', 5901);"
        "INSERT INTO TORVA_VEN.ITEM_RESERVA_PALLET (SEQUENCIAL_ITEM_PEDIDO, ID_PALLET, QUANTIDADE_RESERVADA) VALUES (88402, 5905, 1);"
        "INSERT INTO TORVA_MAT.CAMARA (ID_CAMARA, DESCRICAO, ID_ALMOXARIFADO, NAO_DISPONIVEL_VENDA) VALUES (5903, 'BLOQUEADA', 5901, 1);"
        "INSERT INTO TORVA_MAT.ENDERECO_ALMOXARIFADO (ID_ENDERECO_ALMOXARIFADO, DESCRICAO, ID_CAMARA) VALUES (5904, 'BLOQ', 5903);"
        "INSERT INTO TORVA_PCP.PALLET (ID_PALLET, SITUACAO, ID_ENDERECO_ALMOXARIFADO) VALUES (5908, 'I', 5904);"
        "INSERT INTO TORVA_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, NUMERO_CAIXA, SEQUENCIAL_PRODUTO, ID_PALLET, DATA_PRODUCAO, "
        "QUANTIDADE, EXPEDIDO, CANCELADO) VALUES "
        "(59051, 'RESERVADO', 3, 5905, ORA_SYSDATE() - 3, 1, 0, 0),"
        "(59061, 'EXPEDIDA', 3, 5906, ORA_SYSDATE() - 3, 1, 1, 0),"
        "(59062, 'CANCELADA', 3, 5906, ORA_SYSDATE() - 3, 1, 0, 1),"
        "(59063, 'LIVRE-12', 3, 5906, ORA_SYSDATE() - 3, 1, 0, 0),"
        "(59071, 'EXPEDIDO', 3, 5907, ORA_SYSDATE() - 3, 1, 0, 0),"
        "(59081, 'BLOQUEADA', 3, 5908, ORA_SYSDATE() - 3, 1, 0, 0),"
        "(59082, 'OUTRO PRODUTO', 2, 5901, ORA_SYSDATE() - 3, 1, 0, 0);"));
    basetest::Script script;
    // Filled while the dialog is open and compared after it has closed.
    QStringList todas, busca;
    script.modal([&](QDialog& dialog) {
        // The cast to a reference throws if another dialog opens, so a wrong screen cannot pass
        // unnoticed.
        auto& d = dynamic_cast<TF_DigitacaoPedidoDetalheReservaCaixa&>(dialog);
        EXPECT_EQ(d.windowTitle(), "Detalhe - Seleção de Caixas");
        EXPECT_EQ(d.B_Grava->text(), "&Reservar");
        EXPECT_FALSE(d.B_Novo->isVisibleTo(&d));
        todas = lista(d, "NUMERO_CAIXA");
        // The search matches inside the number: "12" finds both 3-000059012 and LIVRE-12. It runs
        // on Return.
        basetest::type(d.edtPesquisa, "12");
        basetest::press(d.edtPesquisa, Qt::Key_Return);
        busca = lista(d, "NUMERO_CAIXA");
        return 2;
    });
    screentest::click(grupo->B_AdicionaCaixa);
    // Pallet 5901 (its occurrence is reversed) and pallet 5904's older box, by production date.
    EXPECT_EQ(todas, (QStringList{"3-000059011", "3-000059012", "LIVRE-12", "3-000059041"}));
    EXPECT_EQ(busca, (QStringList{"3-000059012", "LIVRE-12"}));
    // The dialog was left without pressing B_Grava, so nothing may be stored for this item. The
    // reservation of item 88402 does not count here.
    EXPECT_TRUE(reservados("SELECT ID_LOTE_ENTRADA FROM TORVA_VEN.ITEM_RESERVA_CAIXA WHERE SEQUENCIAL_ITEM_PEDIDO = %1")
                    .isEmpty());
}

TEST_F(ReservasTest, BoxesReserveOneEachAndAreRemovedOnYes)
{
    EXPECT_EQ(grupo->lblTotalDoITemValor->text(), "10");
    // Nothing is reserved yet, so all 10 units are still missing.
    EXPECT_EQ(grupo->lblFaltamValor->text(), "10");
    // A box moved by quantity still counts one.
    fx.execScript(QStringLiteral("UPDATE TORVA_VEN.PRODUTO SET FORMA_MOVIMENTACAO = 'L' WHERE SEQUENCIAL_PRODUTO = 3;"
                                 "UPDATE TORVA_PCP.LOTE_ENTRADA SET QUANTIDADE = 3 WHERE ID_LOTE_ENTRADA = 59012;"));
    basetest::Script script;
    script.modal([&](QDialog& dialog) {
        auto& d = dynamic_cast<TF_DigitacaoPedidoDetalheReservaCaixa&>(dialog);
        // Select all ticks the six free boxes. Ticking 59041 again afterwards shows that marking
        // sets the state and does not toggle it.
        screentest::chooseContextMenuItem(d.GridSelecao, d.SelecionarTodos);
        marca(d, "3-000059041", "NUMERO_CAIXA"); // already ticked: stays ticked
        screentest::click(d.B_Grava);
        return 1;
    });
    // Queued after the dialog's step because the question comes second. That is also why it is
    // read at index 1, the dialog being entry 0.
    script.answer(Answer::Yes);
    screentest::click(grupo->B_AdicionaCaixa);
    EXPECT_EQ(script.shown().at(1).text, "Deseja incluir as Caixas selecionados na reserva?");
    // Asking for a user and a date in the query makes a reservation stored without either of them
    // drop out of the list and fail the comparison.
    EXPECT_EQ(reservados("SELECT ID_LOTE_ENTRADA FROM TORVA_VEN.ITEM_RESERVA_CAIXA WHERE SEQUENCIAL_ITEM_PEDIDO = %1 "
                         "AND USUARIO_RESERVA IS NOT NULL AND DATA_RESERVA IS NOT NULL ORDER BY 1"),
              (QStringList{"59011", "59012", "59013", "59021", "59022", "59041"}));
    EXPECT_EQ(grupo->Q_ReservaCaixa->recordCount(), 6);
    // Six boxes from 10 leave 4, shown with two digits. Box 59012 holds a quantity of 3 but takes
    // one off; counting its quantity would leave less.
    EXPECT_EQ(grupo->lblFaltamValor->text(), "04");

    // No keeps the reservation; Yes removes it at once.
    grupo->Q_ReservaCaixa->first();
    script.answer(Answer::No);
    screentest::click(grupo->B_ExcluiCaixa);
    EXPECT_EQ(grupo->Q_ReservaCaixa->recordCount(), 6);
    // One box less gives 5 reservations and raises the missing units from 4 to 5.
    script.answer(Answer::Yes);
    screentest::click(grupo->B_ExcluiCaixa);
    EXPECT_EQ(script.last().text, "Deseja excluir a Caixa da reserva?");
    EXPECT_EQ(grupo->Q_ReservaCaixa->recordCount(), 5);
    EXPECT_EQ(grupo->lblFaltamValor->text(), "05");
}

// Follows pallets that together hold more than the item lacks. With 4 of 10 units reserved, 6 are
// missing: pallet 5901 gives its full 5, and 5902 gives 1 of its 5.
TEST_F(ReservasTest, PalletsAreReservedUpToWhatTheItemMisses)
{
    // Pallets of 5 and 5 units; 4 units already reserved on another pallet.
    fx.execScript(QStringLiteral(
        "UPDATE TORVA_VEN.PRODUTO SET FORMA_MOVIMENTACAO = 'L' WHERE SEQUENCIAL_PRODUTO = 3;"
        "UPDATE TORVA_PCP.LOTE_ENTRADA SET QUANTIDADE = 2 WHERE ID_LOTE_ENTRADA IN (59011, 59012, 59022);"
        "UPDATE TORVA_PCP.LOTE_ENTRADA SET QUANTIDADE = 3 WHERE ID_LOTE_ENTRADA = 59021;"
        "INSERT INTO TORVA_VEN.ITEM_RESERVA_PALLET (SEQUENCIAL_ITEM_PEDIDO, ID_PALLET, QUANTIDADE_RESERVADA) VALUES (89621, 5903, 4);"));
    // The reservation was written by SQL behind the group's back, so the group has to be refreshed
    // before its label can show 10 - 4 = 6.
    grupo->AtualizaDadosReserva();
    EXPECT_EQ(grupo->lblFaltamValor->text(), "06");

    basetest::Script script;
    QStringList disponivel;
    script.modal([&](QDialog& dialog) {
        auto& d = dynamic_cast<TF_DigitacaoPedidoDetalheReservaPallet&>(dialog);
        EXPECT_EQ(d.windowTitle(), "Detalhe - Seleção de Pallet");
        disponivel = lista(d, "QUANTIDADE");
        // Pallet 5903 is absent because it already has a reservation.
        EXPECT_EQ(lista(d, "ID_PALLET"), (QStringList{"5901", "5902", "5904"}));
        marca(d, "5901", "ID_PALLET");
        marca(d, "5902", "ID_PALLET");
        screentest::click(d.B_Grava);
        return 1;
    });
    script.answer(Answer::Yes);
    screentest::click(grupo->B_AdicionaPallet);
    EXPECT_EQ(script.shown().at(1).text, "Deseja incluir os Pallet's selecionados na reserva?");
    EXPECT_EQ(disponivel, (QStringList{"5", "5", "1"}));
    // Sorting by the reservation's own key rather than the pallet's puts the earlier row of 5903
    // first, followed by the two new ones.
    EXPECT_EQ(reservados("SELECT ID_PALLET || ':' || QUANTIDADE_RESERVADA FROM TORVA_VEN.ITEM_RESERVA_PALLET "
                         "WHERE SEQUENCIAL_ITEM_PEDIDO = %1 ORDER BY ID_ITEM_RESERVA_PALLET"),
              (QStringList{"5903:4", "5901:5", "5902:1"}));
    // 4 + 5 + 1 covers the 10 units. Zero is shown as a single digit, unlike "06" above.
    EXPECT_EQ(grupo->lblFaltamValor->text(), "0");
    EXPECT_EQ(grupo->Q_ReservaPallet->recordCount(), 3);

    // Fully reserved: a further pallet is not taken; over-reserved still shows "0".
    script.modal([&](QDialog& dialog) {
        auto& d = dynamic_cast<TF_DigitacaoPedidoDetalheReservaPallet&>(dialog);
        screentest::chooseContextMenuItem(d.GridSelecao, d.SelecionarTodos);
        screentest::click(d.B_Grava);
        return 1;
    });
    // The question is answered with Yes here too, so it is the lack of missing units that keeps
    // the count at three and not a refusal by the user.
    script.answer(Answer::Yes);
    screentest::click(grupo->B_AdicionaPallet);
    EXPECT_EQ(
        reservados("SELECT ID_PALLET FROM TORVA_VEN.ITEM_RESERVA_PALLET WHERE SEQUENCIAL_ITEM_PEDIDO = %1").size(), 3);
    // Adds a box to an item already complete: 11 units against 10. The difference of -1 must still
    // read "0".
    fx.execScript(QStringLiteral("INSERT INTO TORVA_VEN.ITEM_RESERVA_CAIXA (SEQUENCIAL_ITEM_PEDIDO, ID_LOTE_ENTRADA) "
                                 "VALUES (89621, 59041);"));
    grupo->AtualizaDadosReserva();
    EXPECT_EQ(grupo->lblFaltamValor->text(), "0");

    grupo->Q_ReservaPallet->first();
    script.answer(Answer::Yes);
    screentest::click(grupo->B_ExcluiPallet);
    EXPECT_EQ(script.last().text, "Deseja excluir o Pallet da reserva?");
    EXPECT_EQ(grupo->Q_ReservaPallet->recordCount(), 2);
    // The first reservation, pallet 5903 with 4 units, is gone. What remains is 5 + 1 on pallets
    // and one box, so 10 - 7 = 3 are missing. The unit reserved in excess still counts, otherwise
    // 4 would be shown.
    EXPECT_EQ(grupo->lblFaltamValor->text(), "03");
}
