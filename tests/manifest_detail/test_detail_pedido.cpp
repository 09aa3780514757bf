// "Detalhes do Pedido" of the manifest detail on the demo database: the current order of the load opens in
// the order editor on a hidden order register, and both forms go when the editor closes.
#include "DetalheTela.h"

#include "frame/TF_Erro.h"
#include "manifests/TF_Romaneio_Detalhe.h"
#include "orders/editor/TF_DigitacaoPedidoDetalhe.h"
#include "orders/register/PedidoCabecalho.h"
#include "orders/register/TF_DigitacaoPedido.h"

#include <QPlainTextEdit>
#include <QPointer>
#include <QToolButton>

using mtest::Script;
using platform::ui::MsgKind;
using screentest::control;

// Works through the application's own global forms: the tests press the detail's button and then
// look at the global holders of the order register and the order editor, which have to be empty
// again once the click returns.
class DetalhesPedidoTest : public ManifestsDemoTest {
protected:
    // Opens manifest `numero` in the detail, makes `pedido` the current order and runs `corpo` on the
    // detail while it is shown.
    void naCarga(Script& script, int numero, int pedido, const std::function<void(TF_Romaneio_Detalhe&)>& corpo)
    {
        F_Romaneio.assign(new TF_Romaneio());
        F_Romaneio->show();
        mtest::settle();
        // Queued before the click on B_Altera, because the detail runs modally and that click
        // comes back only after it has closed; this handler is the one chance to drive it.
        script.modal([&](QDialog&) {
            TF_Romaneio_Detalhe& d = *F_Romaneio_Detalhe;
            EXPECT_TRUE(d.Q_Pedido->locate(QStringLiteral("SEQUENCIAL_PEDIDO"), pedido));
            mtest::clicaAba(d, "TabSheetCarga");
            corpo(d);
            // Drops an edit the body left open, such as the SITUACAO set to C in the last test,
            // before the detail is closed.
            if (F_Romaneio->Registro.Q_Romaneio->isEditing())
                F_Romaneio->Registro.Q_Romaneio->cancel();
            return 0;
        });
        // A failed assertion here leaves the helper alone, not the calling test, and the queued
        // handler then does not run.
        ASSERT_TRUE(F_Romaneio->Registro.Q_Romaneio->locate(QStringLiteral("SEQUENCIAL_ROMANEIO"), numero));
        screentest::click(F_Romaneio->B_Altera);
        mtest::settle();
    }

    // Asks the database instead of a form's dataset, for checks on what was really stored.
    QVariant valor(const QString& sql) { return fx.session().selectValue(sql); }
};

TEST_F(DetalhesPedidoTest, TheCurrentOrderOpensInTheEditorAndBothFormsGoAfterwards)
{
    Script script;
    // Closed: leaving an open order that is on a manifest would close it.
    fx.execScript(QStringLiteral("UPDATE TORVA_VEN.PEDIDO SET FECHADO = 1 WHERE SEQUENCIAL_PEDIDO = 8102;"));
    // Counted after the UPDATE and compared again at the end: opening the editor must neither add
    // nor remove an order.
    const QVariant pedidos = valor(QStringLiteral("SELECT COUNT(*) FROM TORVA_VEN.PEDIDO"));
    naCarga(script, 1001, 8102, [&](TF_Romaneio_Detalhe& d) {
        // A QPointer turns null when its object is destroyed, so these two show that the forms are
        // really gone and not merely detached from their global holders.
        QPointer<TF_DigitacaoPedido> registro;
        QPointer<TF_DigitacaoPedidoDetalhe> editor;
        script.modal([&](QDialog& dialogo) {
            editor = F_DigitacaoPedidoDetalhe.get();
            registro = F_DigitacaoPedido.get();
            EXPECT_EQ(&dialogo, editor.data());
            EXPECT_FALSE(registro->isVisible());
            EXPECT_EQ(registro->Cabecalho.origem, orders::OrigemPedido::Romaneio);
            platform::data::Query& q = *registro->MainTable;
            // The editor has no query of its own here: it works on the register's MainTable, which
            // holds just the one order.
            EXPECT_EQ(editor->MainTable, &q);
            EXPECT_EQ(q.state(), platform::data::DatasetState::Edit);
            EXPECT_EQ(q.recordCount(), 1);
            EXPECT_EQ(q.fieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->asInteger(), 8102);
            EXPECT_EQ(q.paramByName(QStringLiteral("CODIGO_EMPRESA")).value().toInt(),
                      F_Romaneio->EmpresaSelecionada());
            EXPECT_EQ(q.paramByName(QStringLiteral("REGIAO_VENDA")).value(),
                      d.Q_Pedido->fieldByName(QStringLiteral("SQ_REGIAO_VENDA_PEDIDO"))->value());
            // The issue date may carry a time, while the filter takes whole days: 14:35 becomes
            // 00:00 of that day, and the same midnight serves as both ends.
            const QDateTime dia(d.Q_Pedido->fieldByName(QStringLiteral("DATA_EMISSAO"))->asDateTime().date(),
                                QTime(0, 0));
            EXPECT_EQ(q.paramByName(QStringLiteral("DATA")).asDateTime(), dia);
            EXPECT_EQ(q.paramByName(QStringLiteral("DATA_FINAL")).asDateTime(), dia);
            // Read-only: leaving is all it offers.
            EXPECT_TRUE(editor->B_Sair->isEnabled());
            EXPECT_FALSE(editor->B_Grava->isEnabled());
            return 0;
        });
        auto* botao = control<QToolButton>(d, "B_DetalhesCarga");
        ASSERT_TRUE(botao->isEnabled());
        screentest::click(botao);
        // Proves that the editor's handler ran. Without it the two pointers would be null from the
        // start and the checks below would pass for no reason.
        EXPECT_EQ(script.pending(), 0);
        EXPECT_FALSE(F_DigitacaoPedidoDetalhe);
        EXPECT_FALSE(F_DigitacaoPedido);
        EXPECT_TRUE(editor.isNull());
        EXPECT_TRUE(registro.isNull());
        // The list is not reopened: the order stays current.
        EXPECT_EQ(d.Q_Pedido->fieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->asInteger(), 8102);
    });
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM TORVA_VEN.PEDIDO")), pedidos);
}

TEST_F(DetalhesPedidoTest, AnErrorOnTheWayStillFreesTheRegister)
{
    Script script;
    // The dropped table makes the opening fail, and the error form takes the place of the order
    // editor.
    fx.execScript(QStringLiteral("DROP TABLE TORVA_VEN.BOLETIM_PEDIDO_REFATURADO;"));
    naCarga(script, 1001, 8101, [&](TF_Romaneio_Detalhe& d) {
        script.modal([&](QDialog&) {
            EXPECT_NE(F_Erro->Memo1->toPlainText(), QString());
            return 1;
        });
        screentest::click(control<QToolButton>(d, "B_DetalhesCarga"));
        EXPECT_EQ(script.last().text, "TF_Erro");
        EXPECT_FALSE(F_DigitacaoPedido);
        EXPECT_FALSE(F_DigitacaoPedidoDetalhe);
    });
}

TEST_F(DetalhesPedidoTest, AnOrderTheUserMayNotSeeOrACancelledManifestOpensNothing)
{
    Script script;
    fx.session().execSql(QStringLiteral("UPDATE TORVA_RH.FUNCIONARIO SET VISUALIZA_PEDIDOS_USUARIO = NULL"));
    const QVariant pedidos = valor(QStringLiteral("SELECT COUNT(*) FROM TORVA_VEN.PEDIDO"));
    naCarga(script, 1001, 8101, [&](TF_Romaneio_Detalhe& d) {
        script.answer(platform::ui::Answer::Ok);
        screentest::click(control<QToolButton>(d, "B_DetalhesCarga"));
        EXPECT_EQ(script.last().text, "Não existem pedidos para serem visualizados!");
        EXPECT_EQ(script.last().kind, MsgKind::Information);
        EXPECT_FALSE(F_DigitacaoPedido);

        // A cancelled manifest allows no change of its load.
        F_Romaneio->Registro.Q_Romaneio->fieldByName(QStringLiteral("SITUACAO"))->setAsString(QStringLiteral("C"));
        // VISUALIZA_PEDIDOS_USUARIO is still NULL, so getting the other message shows that the
        // cancelled state is tested before the visible orders. The C stays in the dataset's
        // buffer; naCarga cancels it.
        script.answer(platform::ui::Answer::Ok);
        screentest::click(control<QToolButton>(d, "B_DetalhesCarga"));
        EXPECT_EQ(script.last().text, "Não é possível fazer alterações de carga em Romaneios cancelados!");
        EXPECT_EQ(script.last().kind, MsgKind::Error);
        EXPECT_FALSE(F_DigitacaoPedido);
    });
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM TORVA_VEN.PEDIDO")), pedidos);
}
