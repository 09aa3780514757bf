// The order editor on fixture orders: what it shows and allows when it opens, by route and order state;
// its situation colour; saving and leaving.
#include "EditorFieldsFixture.h"

#include "approvals/TF_LiberacaoPreco.h"
#include "frame/TF_Erro.h"
#include "orders/FechamentoPedido.h"
#include "orders/editor/ControlesEditor.h"
#include "orders/editor/TF_DigitacaoPedidoDetalhe.h"
#include "platform/data/Query.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBLabel.h"
#include "platform/ui/DBLookupCombo.h"
#include "platform/ui/DBMemo.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DateEdit.h"
#include "suitedb/suitedb.h"

#include <QAbstractButton>
#include <QAction>
#include <QFrame>
#include <QGroupBox>
#include <QPointer>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>

using platform::data::Query;
using platform::ui::Answer;
using platform::ui::MsgKind;

namespace {

// Drives the order editor through its own widgets on rows that each test inserts, then checks
// control states, dialogs or the stored columns. A test inserts its orders, opens one with
// abreEditor, with or without an origin code such as CA, BO or CO, and frees
// F_DigitacaoPedidoDetalhe before opening the next. Answers to dialogs are queued on the script
// ahead of the action that raises them. F_DigitacaoPedido, which holds the order's main table,
// outlives the editor, so tests free it as well where a case has to start from a new one.
const char* const kPergunta = "Dados alterados. Deseja gravar o registro?";

} // namespace

// The first two helpers read whatever editor F_DigitacaoPedidoDetalhe holds, so one must be open
// when they are called. The other two only insert rows and belong before the opening that is meant
// to see them.
class EditorTest : public EditorFieldsTest {
protected:
    // A page that is not in the named tab widget has index -1 and reads as hidden. A page outside
    // PageControl1 therefore needs its own tab widget passed in, as the redelivery history does
    // with PgC_LocalEntrega.
    bool abaVisivel(const char* aba, const char* paginas = "PageControl1")
    {
        auto* p = c<QTabWidget>(paginas);
        return p->isTabVisible(p->indexOf(c(aba)));
    }

    // The controls a user can use: editable edits, enabled buttons, boxes, grids, memos and date edits.
    QStringList usaveis()
    {
        QStringList out;
        for (QWidget* w : F_DigitacaoPedidoDetalhe->findChildren<QWidget*>()) {
            const QString nome = w->objectName();
            // The price-release list the editor owns is a window of its own.
            if (nome.isEmpty() || nome.startsWith(QLatin1String("qt_")) || w->window() != F_DigitacaoPedidoDetalhe.get()
                || qobject_cast<QTabBar*>(w->parentWidget()))
                continue;
            // Kinds not tested below, such as labels and panels, stay out of the list. An edit can
            // be enabled and yet read-only, so it must pass both tests. Since isEnabled is also
            // false under a disabled parent, locking a panel removes its controls from the list.
            bool usavel = false;
            if (auto* e = qobject_cast<platform::ui::DBEdit*>(w))
                usavel = !e->isReadOnly() && e->isEnabled();
            else if (qobject_cast<QAbstractButton*>(w) || qobject_cast<QAbstractItemView*>(w)
                     || qobject_cast<platform::ui::DBLookupCombo*>(w) || qobject_cast<platform::ui::DBMemo*>(w)
                     || qobject_cast<platform::ui::DBDateEdit*>(w))
                usavel = w->isEnabled();
            if (usavel)
                out << nome;
        }
        // Sorted because findChildren follows the widget tree; expected lists must be in the same
        // alphabetical order to compare equal.
        out.sort();
        return out;
    }

    // The bulletin id is derived from the order so that several re-invoiced orders can coexist:
    // order 10 gets 710 and order 13 gets 713.
    void refaturado(int pedido)
    {
        fx.insert("TORVA_VEN.BOLETIM_PEDIDO_REFATURADO",
                  {{"ID_BOLETIM_OCORRENCIA_DEV", 700 + pedido}, {"SEQUENCIAL_PEDIDO", pedido}});
    }

    // The one number serves as the invoice's key and as its printed number, so each call in a test
    // needs a new one. Without situacaoNfe the order has an outgoing invoice but no electronic
    // invoice row; with it, the second row is tied to the first by SEQUENCIAL_NOTA.
    void notaSaida(int nota, int pedido, const char* situacaoNfe = nullptr)
    {
        fx.insert("TORVA_MAT.NOTA_SAIDA", {{"SEQUENCIAL_NOTA_SAIDA", nota},
                                           {"CODIGO_EMPRESA", 1},
                                           {"NOTA_SAIDA", nota},
                                           {"SEQUENCIAL_PEDIDO", pedido},
                                           {"DATA_EMISSAO", hoje}});
        if (situacaoNfe)
            fx.insert("TORVA_NFE.NOTA_FISCAL", {{"ID_NOTA_FISCAL", nota},
                                                {"SEQUENCIAL_NOTA", nota},
                                                {"TIPO_DOCUMENTO", 1},
                                                {"SITUACAO", situacaoNfe}});
    }
};

// ---- opening ----

// An opening reads: the stand-ins it calls, an item's price row among them, keep no record of their own in
// the database.
TEST_F(EditorTest, OpeningAnOrderWritesNothingToTheServersOwnTables)
{
    basetest::Script script;
    pedido(10);
    item(1, 10, 5, 20);
    item(2, 10, 3, 15);
    // Taken after the fixture's own inserts, so that only what the opening writes could move the
    // number.
    const quint32 antes = suitedb::mainFileChanges(fx.folder());
    abreEditor(10, "CA");
    // Shows that the items were really read, without which an unchanged count would prove little.
    EXPECT_EQ(itens().recordCount(), 2);
    EXPECT_EQ(suitedb::mainFileChanges(fx.folder()), antes);
}

// The names of the usable controls are compared as a whole list, so a control left open by mistake
// fails the test just as one locked by mistake does.
TEST_F(EditorTest, AManifestOrderOpensReadOnlyButForLeavingAndWhatItsOwnRulesAllow)
{
    basetest::Script script;
    pedido(10, {{"OBSERVACAO", "Entregar cedo"}});
    // 11 distributes to a chain's stores; 12 is one of its child orders.
    pedido(11, {{"DISTRIBUICAO_REDE", 1}, {"SITUACAO", "C"}});
    pedido(12, {{"SEQUENCIAL_PEDIDO_ORIGEM", 11}});
    // 13 was refused once and goes again.
    pedido(13, {{"REENTREGA", 1}});
    // The delivery row points at bulletin 701 and the bulletin at reason 1; the reason text
    // checked at the end comes through this chain.
    fx.execScript(QStringLiteral(
        "INSERT INTO TORVA_VEN.MOTIVO_DEVOLUCAO_VENDA (CODIGO_MOTIVO_DEVOLUCAO_VENDA, DESCRICAO) VALUES (1, 'Cliente fechado');"
        "INSERT INTO TORVA_VEN.BOLETIM_OCORRENCIA_DEV (ID_BOLETIM_OCORRENCIA_DEV, SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, OPERACAO, "
        "CODIGO_MOTIVO_DEVOLUCAO_VENDA) VALUES (701, 13, 1, 'R', 1);"
        "INSERT INTO TORVA_VEN.CONTROLE_PEDIDO_ENTREGAS (ID_CONTROLE_PEDIDO_ENTREGA, SEQUENCIAL_PEDIDO, SEQUENCIAL_ROMANEIO, "
        "SEQUENCIAL_ROMANEIO_REENTREGA, SITUACAO, ID_BOLETIM_OCORRENCIA_DEV, OBSERVACAO, USUARIO) "
        "VALUES (1, 13, 500, 501, 'R', 701, 'Portão fechado', 'TESTE');"));

    // An open order's freight may still be charged (its modality allows it).
    const QStringList sempre{"B_Sair", "btnSituacaoPagamento", "chkCobrarFrete"};
    // alem names the controls a case adds to the common three, and historico says whether the
    // redelivery history page is offered. Order 12 gains its edit and memos as a child order,
    // order 13 only the history grid.
    struct Caso {
        int pedido;
        QStringList alem;
        bool historico;
    } casos[] = {
        {10, {}, false},
        {12, {"DBEdit12", "DBMemo1", "DBMemo2", "DBMemo3", "DBMemo5"}, false},
        {13, {"cxGridHistoricoReentrega"}, true},
    };
    for (const Caso& caso : casos) {
        TF_DigitacaoPedidoDetalhe& ed = abreEditor(caso.pedido);
        // Appending breaks the alphabetical order, so the joined list is sorted again before it
        // meets the one from usaveis.
        QStringList esperados = sempre + caso.alem;
        esperados.sort();
        EXPECT_EQ(usaveis(), esperados) << caso.pedido;
        for (const char* entrada : {"Novo1", "Grava1", "Adiciona2", "Exclui2"})
            EXPECT_FALSE(ed.findChild<QAction*>(QString::fromLatin1(entrada))->isEnabled()) << entrada;
        EXPECT_EQ(abaVisivel("TbS_HistoricoReentrega", "PgC_LocalEntrega"), caso.historico) << caso.pedido;
        EXPECT_EQ(ed.windowTitle(), "Detalhe Pedido");
        EXPECT_EQ(c<QTabWidget>("PageControl1")->currentWidget(), c("Tab_Produto"));
        F_DigitacaoPedidoDetalhe.free();
    }
    // The loop freed its last editor, so order 13 is opened again to look inside its history
    // query.
    abreEditor(13);
    ASSERT_EQ(F_DigitacaoPedidoDetalhe->findChild<Query*>("Q_HistoricoReentrega")->recordCount(), 1);
    EXPECT_EQ(F_DigitacaoPedidoDetalhe->findChild<Query*>("Q_HistoricoReentrega")
                  ->fieldByName("MOTIVO_OCORRENCIA")
                  ->asString(),
              "1 - Cliente fechado");
    // Of the two manifests in the delivery row, 500 and 501, the history shows the one of the
    // redelivery.
    EXPECT_EQ(F_DigitacaoPedidoDetalhe->findChild<Query*>("Q_HistoricoReentrega")->fieldByName("ROMANEIO")->asInteger(),
              501);
    EXPECT_TRUE(script.shown().isEmpty());
}

// The transfer row is what sets this order apart. It is opened as from the register, where an
// ordinary open order could be edited, and still ends up with no usable DBEdit.
TEST_F(EditorTest, AnOrderOfATransferOrderIsToldOnceAndStaysReadOnlyFromTheRegisterToo)
{
    basetest::Script script;
    pedido(10);
    fx.execScript(QStringLiteral(
        "INSERT INTO TORVA_PCP.ORDEM_TRANSFERENCIA (ID_ORDEM_TRANSFERENCIA, TRANSF_SEQUENCIAL_PEDIDO) VALUES (1, 10);"));
    script.answer(Answer::Ok);
    TF_DigitacaoPedidoDetalhe& ed = abreEditor(10, "CA");
    ASSERT_EQ(script.shown().size(), 1);
    EXPECT_EQ(script.last().text, "Pedido Gerado Automaticamente através do processo de Ordem de Transferência. "
                                  "Somente é permitido visualizar os dados");
    EXPECT_EQ(script.last().kind, MsgKind::Information);
    // Buttons and grids may remain in the list; the check is that none of the usable names belongs
    // to a DBEdit.
    for (const QString& nome : usaveis())
        EXPECT_EQ(qobject_cast<platform::ui::DBEdit*>(ed.findChild<QWidget*>(nome)), nullptr) << qPrintable(nome);
    EXPECT_TRUE(ed.B_Sair->isEnabled());
    // Another activation tells nothing more.
    QWidget outra;
    basetest::activate(outra);
    // No answer is queued for this second activation, and the count staying at one shows that the
    // message was not repeated.
    basetest::activate(ed);
    EXPECT_EQ(script.shown().size(), 1);
}

TEST_F(EditorTest, ObservationBoxesAndTheCategoryTabsFollowTheCompanyCategoryAndCustomer)
{
    basetest::Script script;
    pedido(10);
    // divisor is the number of observation boxes on show: two are permanent, and corpo and
    // faturamento add one each, giving 4 for 1 and 1, 2 for 0 and 0, and 3 for 1 and 0. The export
    // page appears for either of two reasons, tried separately: the sub-operation EXP in the
    // second case and the customer's state EX in the third.
    struct Caso {
        int corpo, faturamento;
        const char* subOperacao;
        const char* uf;
        int remessa;
        int divisor;
        bool exportacao;
    } casos[] = {
        {1, 1, nullptr, "SP", 0, 4, false},
        {0, 0, "EXP", "SP", 1, 2, true},
        {1, 0, nullptr, "EX", 0, 3, true},
    };
    for (const Caso& caso : casos) {
        fx.session().execSql(QStringLiteral("UPDATE TORVA_VEN.PARAMETROS SET PED_EXIBIR_OBS_CORPO = %1, "
                                            "PED_EXIBIR_OBS_FATURAMENTO = %2 WHERE CODIGO_EMPRESA = 1")
                                 .arg(caso.corpo)
                                 .arg(caso.faturamento));
        fx.session().execSql(
            QStringLiteral("UPDATE TORVA_VEN.CATEGORIA_PEDIDO SET SUB_OPERACAO = %1, GERAR_NOTA_REMESSA = %2")
                .arg(caso.subOperacao ? QStringLiteral("'%1'").arg(QLatin1String(caso.subOperacao))
                                      : QStringLiteral("NULL"))
                .arg(caso.remessa));
        fx.session().execSql(QStringLiteral("UPDATE TORVA_FIN.CLIENTE SET UF = '%1'").arg(QLatin1String(caso.uf)));
        // Freed after the settings change, so that the opening builds it anew instead of keeping
        // one made under the previous case.
        F_DigitacaoPedido.free();
        abreEditor(10);
        EXPECT_EQ(F_DigitacaoPedidoDetalhe->width(), 1016);
        // Integer division, as the widths are whole pixels; a remainder is dropped.
        const int largura = c("pnObervacao")->width() / caso.divisor;
        // Guards the comparison below, which would also pass if the panel had collapsed and all
        // widths were zero.
        EXPECT_GT(largura, 100);
        // All four boxes are measured, the hidden ones included, so a hidden box must take the
        // common width too.
        for (const char* caixa :
             {"gbObservacaoPedido", "gbObservacaoExpedicao", "gbObservacaoCorpoNota", "gbObservacaoFaturamento"})
            EXPECT_EQ(c(caixa)->width(), largura) << caixa << " / " << caso.divisor;
        EXPECT_EQ(c("gbObservacaoCorpoNota")->isVisible(), caso.corpo == 1);
        EXPECT_EQ(c("gbObservacaoFaturamento")->isVisible(), caso.faturamento == 1);
        EXPECT_EQ(abaVisivel("Tab_Exp"), caso.exportacao) << caso.divisor;
        EXPECT_EQ(abaVisivel("tabRemessaContaOrdem"), caso.remessa == 1) << caso.divisor;
        auto* paginas = c<QTabWidget>("PageControl1");
        EXPECT_EQ(paginas->tabText(paginas->indexOf(c("Tab_Exp"))), "E&xportação");
        EXPECT_EQ(paginas->tabText(paginas->indexOf(c("tabRemessaContaOrdem"))), "Remessa por Conta e Ordem");
        F_DigitacaoPedidoDetalhe.free();
    }
}

// Each case combines the company's calculation, its invoicing form, an order state and an origin,
// and expects a state for the add and delete buttons. The change button stays enabled in all
// eight.
TEST_F(EditorTest, ItemButtonsFollowTheInvoicingFormTheOriginAndTheOrderState)
{
    basetest::Script script;
    // Locked orders that are not closed, so that the edit state leaves the item buttons as the opening set them.
    pedido(10, {{"SITUACAO", "F"}}); // invoiced
    notaSaida(900, 10);
    pedido(11, {{"SITUACAO", "C"}}); // cancelled
    // The seal number on this manifest is what separates order 12 from order 10; both are
    // invoiced.
    fx.insert("TORVA_VEN.ROMANEIO", {{"SEQUENCIAL_ROMANEIO", 500}, {"CODIGO_EMPRESA", 1}, {"NUMERO_LACRE", "L-77"}});
    pedido(12, {{"SITUACAO", "F"}, {"SEQUENCIAL_ROMANEIO", 500}}); // invoiced, on a sealed manifest
    notaSaida(901, 12);
    pedido(13); // re-invoiced
    refaturado(13);
    // An invoiced or re-invoiced order's items went out in batches (the item list follows its current item).
    pedido(18, {{"SITUACAO", "F"}});
    notaSaida(902, 18);
    // Item and batch ids come from the order number, so orders 13 and 18 get items 130 and 180
    // without a clash.
    for (int p : {13, 18}) {
        item(p * 10, p, 5, 10, {{"EXPEDIDO", 1}});
        fx.insert("TORVA_VEN.ITEM_PEDIDO_LOTE", {{"ID_ITEM_PEDIDO_LOTE", p}, {"SEQUENCIAL_ITEM_PEDIDO", p * 10}});
    }
    // The cases work in pairs. Under form R the invoiced order 10 keeps both buttons, while order
    // 12, invoiced and sealed, loses both. Cancelled order 11 under form N allows both from CA,
    // but only deletion from BO. Under METODO_C even the invoiced order 10 keeps both, though the
    // invoiced order 18 loses them under METODO_A with the same form.
    struct Caso {
        const char* calculo;
        const char* forma;
        int pedido;
        const char* origem;
        bool adiciona, exclui;
    } casos[] = {
        {"METODO_A", "R", 10, "CA", true, true},   // no seal, register
        {"METODO_A", "R", 12, "CA", false, false}, // sealed and invoiced
        {"METODO_A", "R", 11, "BO", false, true},  // re-invoicing, not invoiced
        {"METODO_A", "N", 18, "CA", false, false}, // invoiced
        {"METODO_A", "N", 13, "CA", false, false}, // re-invoiced, not from its bulletin
        {"METODO_A", "N", 11, "CA", true, true},   {"METODO_A", "N", 11, "BO", false, true},
        {"METODO_C", "N", 10, "CA", true, true}, // the buttons keep their state
    };
    for (const Caso& caso : casos) {
        fx.session().execSql(
            QStringLiteral("UPDATE TORVA.CONFIG_TORVA SET CALCULO_FATURAMENTO = '%1', FORMA_FATURAMENTO = '%2'")
                .arg(QLatin1String(caso.calculo), QLatin1String(caso.forma)));
        // The company settings were just rewritten, so the object left from the previous case goes
        // before the next opening.
        F_DigitacaoPedido.free();
        abreEditor(caso.pedido, caso.origem);
        const QString onde =
            QStringLiteral("%1 %2 %3 %4").arg(caso.calculo, caso.forma).arg(caso.pedido).arg(caso.origem);
        EXPECT_EQ(c("B_Adiciona")->isEnabled(), caso.adiciona) << qPrintable(onde);
        EXPECT_TRUE(c("B_Altera")->isEnabled()) << qPrintable(onde);
        EXPECT_EQ(c("B_Exclui")->isEnabled(), caso.exclui) << qPrintable(onde);
        F_DigitacaoPedidoDetalhe.free();
    }
}

TEST_F(EditorTest, TheCreditRequestIsShownByTheCompanyAndEnabledByTheUsersRightWithAMatchingHint)
{
    basetest::Script script;
    pedido(10);
    // visivel follows ativar alone and habilitado follows solicitar alone. The first case shows
    // that they are independent: with ativar NULL the button is hidden, yet the user's right still
    // enables it.
    struct Caso {
        const char* ativar;
        const char* solicitar; // nullptr: no permission row
        bool visivel, habilitado;
    } casos[] = {
        {"NULL", "1", false, true},
        {"1", nullptr, false, false},
        {"1", "0", true, false},
        {"1", "1", true, true},
    };
    for (const Caso& caso : casos) {
        fx.session().execSql(QStringLiteral("UPDATE TORVA_VEN.PARAMETROS SET ATIVAR_CONTROLE_ANALI_CREDITO = %1")
                                 .arg(QLatin1String(caso.ativar)));
        // Clears the previous case's row, so that a null solicitar really means no permission row
        // and the insert below never adds a second one.
        fx.session().execSql(QStringLiteral("DELETE FROM TORVA_VEN.PERMISSAO_ANALISE_CREDITO"));
        if (caso.solicitar)
            fx.session().execSql(
                QStringLiteral("INSERT INTO TORVA_VEN.PERMISSAO_ANALISE_CREDITO (CODIGO_EMPRESA, USUARIO, "
                               "SOLICITAR_CREDITO) VALUES (1, 'TESTE', %1)")
                    .arg(QLatin1String(caso.solicitar)));
        abreEditor(10);
        auto* b = c("B_SolicitaCredito");
        const QString onde = QStringLiteral("%1 %2").arg(QLatin1String(caso.ativar),
                                                         QLatin1String(caso.solicitar ? caso.solicitar : "-"));
        EXPECT_EQ(b->isVisible(), caso.visivel) << qPrintable(onde);
        EXPECT_EQ(b->isEnabled(), caso.habilitado) << qPrintable(onde);
        // The hint goes with the enabled state, not with visibility, so it is checked for hidden
        // buttons as well.
        EXPECT_EQ(b->toolTip(), caso.habilitado ? "Criar Solicitação de Crédito"
                                                : "Você não possui permissão para Solicitar Crédito!")
            << qPrintable(onde);
        F_DigitacaoPedidoDetalhe.free();
    }
}

TEST_F(EditorTest, ASpeciesNeitherTheCustomersNorTheAgentsIsRefusedAtActivation)
{
    basetest::Script script;
    pedido(10);
    pedido(11, {{"ID_ESPECIE_COBRANCA", 2}}); // the customer has species of its own, and not this one
    fx.execScript(QStringLiteral(
        "INSERT INTO TORVA_FIN.ESPECIE_COBRANCA (CODIGO_ESPECIE, ID_ESPECIE_COBRANCA, DESCRICAO, TIPO) VALUES (2, 2, 'Boleto', 'CO');"
        "INSERT INTO TORVA_FIN.ESPECIE_COBRANCA_REPRES (CODIGO_REPRESENTANTE, ID_ESPECIE_COBRANCA) VALUES (31, 2);"));
    const QString recusa = QStringLiteral("Essa Espécie Cobrança não é autorizada para este Cliente!");
    QWidget outra;

    // The agent's species passes while the customer has none of its own.
    abreEditor(11, "CA");
    // Species 2 is stored for agent 31 and the customer has no list yet, so nothing is refused.
    EXPECT_TRUE(script.shown().isEmpty());
    F_DigitacaoPedidoDetalhe.free();

    fx.execScript(
        QStringLiteral("INSERT INTO TORVA_FIN.ESPECIE_COBRANCA_CLIENTE (CODIGO_CLIENTE, ID_ESPECIE_COBRANCA, PADRAO) "
                       "VALUES (1, 1, 1);"));
    script.answer(Answer::Ok);
    // The customer now has a list holding only species 1. That list takes precedence, and order 11
    // with species 2 is refused although the agent still has it.
    TF_DigitacaoPedidoDetalhe& ed = abreEditor(11, "CA");
    ASSERT_EQ(script.shown().size(), 1);
    EXPECT_EQ(script.last().text, recusa);
    EXPECT_EQ(script.last().kind, MsgKind::Error);
    // After the refusal the species edit must be ready for the correction: enabled, white and
    // holding the focus, with its lookup button usable.
    auto* especie = c<platform::ui::DBEdit>("DBEdit11");
    EXPECT_TRUE(especie->isEnabled());
    EXPECT_EQ(especie->palette().color(QPalette::Base), QColor(Qt::white));
    EXPECT_EQ(QApplication::focusWidget(), especie);
    EXPECT_TRUE(c("B_EspeciePagamento")->isEnabled());
    // From the register the refusal comes at every activation.
    script.answer(Answer::Ok);
    basetest::activate(outra);
    basetest::activate(ed);
    EXPECT_EQ(script.shown().size(), 2);
    F_DigitacaoPedidoDetalhe.free();

    // From a manifest it is told once, and the species stays locked.
    script.answer(Answer::Ok);
    TF_DigitacaoPedidoDetalhe& manifesto = abreEditor(11, "CO");
    // The script's count runs through the whole test: two refusals from the register and now one
    // from the manifest make three. It must still be three after the next activation.
    EXPECT_EQ(script.shown().size(), 3);
    basetest::activate(outra);
    basetest::activate(manifesto);
    EXPECT_EQ(script.shown().size(), 3);
    EXPECT_TRUE(c<platform::ui::DBEdit>("DBEdit11")->isReadOnly());
    EXPECT_FALSE(c("B_EspeciePagamento")->isEnabled());
    F_DigitacaoPedidoDetalhe.free();

    // Empty customer and agent edits are no customer and no agent: one refusal, not an error at each
    // activation that its window gives back.
    F_DigitacaoPedido.free();
    // Order 10 opens without a message, so the refusal that follows is due to the emptied edits
    // and not to the order itself.
    TF_DigitacaoPedidoDetalhe& vazio = abreEditor(10, "CA");
    EXPECT_EQ(script.shown().size(), 3);
    for (const char* nome : {"DBEdit4", "DBEdit1"})
        c<platform::ui::DBEdit>(nome)->setText(QString());
    script.answer(Answer::Ok);
    basetest::activate(outra);
    basetest::activate(vazio);
    ASSERT_EQ(script.shown().size(), 4);
    EXPECT_EQ(script.last().text, recusa);
    F_DigitacaoPedidoDetalhe.free();

    // A company that derives the species itself checks nothing.
    fx.session().execSql(QStringLiteral("UPDATE TORVA_VEN.PARAMETROS SET BUSCA_ESPECIE_COBRANCA_VENDA = 1"));
    // Order 11 would still be refused under the old setting, so the count staying at four shows
    // that the check was skipped.
    F_DigitacaoPedido.free();
    abreEditor(11, "CA");
    EXPECT_EQ(script.shown().size(), 4);
}

TEST_F(EditorTest, AtActivationTheAgentsSpeciesAreThoseOfTheAgentCodeNotOfTheEntityCode)
{
    basetest::Script script;
    // Agent 32 is entity 2032 and has species 2; agent 31 (entity 31) has species 1. Customer 1 has none.
    fx.execScript(QStringLiteral(
        "INSERT INTO TORVA_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, NOME, FANTASIA) VALUES (202, 2032, 'Agente 32', 'Agente 32');"
        "INSERT INTO TORVA_FIN.REPRESENTANTE (CODIGO_REPRESENTANTE, RAZAO_SOCIAL, ID_ENTIDADE) VALUES (32, 'Agente 32', 202);"
        "INSERT INTO TORVA_FIN.ESPECIE_COBRANCA (CODIGO_ESPECIE, ID_ESPECIE_COBRANCA, DESCRICAO, TIPO) VALUES (2, 2, 'Boleto', 'CO');"
        "INSERT INTO TORVA_FIN.ESPECIE_COBRANCA_REPRES (CODIGO_REPRESENTANTE, ID_ESPECIE_COBRANCA) VALUES (32, 2);"));
    const QString recusa = QStringLiteral("Essa Espécie Cobrança não é autorizada para este Cliente!");
    QWidget outra;
    // The agent edit takes the entity code while the species are stored under the agent code. In
    // the third case order agent 31 is refused species 2 on opening; typing 2032 means agent 32,
    // who has that species, so the next activation is silent. The fourth case goes the other way:
    // 31 is typed over agent 32 and the refusal appears.
    struct Caso {
        int representante, especie;
        bool recusadaAoAbrir;
        const char* digitado; // typed in the agent edit, not left, before the next activation
        bool recusadaAoVoltar;
    } casos[] = {
        {32, 2, false, nullptr, false}, // the agent's own species
        {32, 1, true, nullptr, false},  // another agent's
        {31, 2, true, "2032", false},   // the typed agent's species
        {32, 2, false, "31", true},
    };
    // Each case inserts an order of its own, 20 to 23, so nothing typed in one case reaches
    // another.
    int seq = 20;
    for (const Caso& caso : casos) {
        const QString onde = QStringLiteral("%1 %2 %3")
                                 .arg(caso.representante)
                                 .arg(caso.especie)
                                 .arg(QLatin1String(caso.digitado ? caso.digitado : "-"));
        pedido(seq, {{"CODIGO_REPRESENTANTE", caso.representante}, {"ID_ESPECIE_COBRANCA", caso.especie}});
        // The script keeps its messages across the cases, so the expected count starts from what
        // was already shown. Over the four cases it goes 0, 1, 2 and finally 3.
        auto esperadas = script.shown().size() + (caso.recusadaAoAbrir ? 1 : 0);
        if (caso.recusadaAoAbrir)
            script.answer(Answer::Ok);
        TF_DigitacaoPedidoDetalhe& ed = abreEditor(seq++, "CA");
        ASSERT_EQ(script.shown().size(), esperadas) << qPrintable(onde);
        if (caso.digitado) {
            // A stored order without items (a cancelled first item leaves it so) lets the agent change.
            auto* agente = c<platform::ui::DBEdit>("DBEdit1");
            // Enabled by hand to reproduce that state without cancelling an item first.
            agente->setEnabled(true);
            foca(agente);
            agente->selectAll();
            screentest::type(agente, QString::fromLatin1(caso.digitado));
            if (caso.recusadaAoVoltar) {
                script.answer(Answer::Ok);
                ++esperadas;
            }
            basetest::activate(outra);
            basetest::activate(ed);
            EXPECT_EQ(script.shown().size(), esperadas) << qPrintable(onde);
        }
        // Only a case with a refusal may look at the last message; in the first case none has been
        // shown at all.
        if (caso.recusadaAoAbrir || caso.recusadaAoVoltar) {
            EXPECT_EQ(script.last().text, recusa) << qPrintable(onde);
        }
        F_DigitacaoPedidoDetalhe.free();
    }
}

// ---- edit state, saving and leaving ----

TEST_F(EditorTest, FromTheRegisterTheOrderStateDecidesWhatMayChange)
{
    basetest::Script script;
    pedido(10, {{"FECHADO", 1}, {"SITUACAO", "E"}}); // closed
    item(101, 10, 5, 10);
    pedido(11, {{"SITUACAO", "F"}, {"FECHADO", 0}}); // invoiced
    notaSaida(900, 11);
    pedido(12, {{"SITUACAO", "C"}});                                 // cancelled
    pedido(13, {{"SITUACAO", "C"}, {"DISTRIBUIR_PEDIDO_FILHO", 1}}); // cancelled, distributes
    pedido(14, {{"FECHADO", 0}});                                    // open, with items
    item(141, 14, 5, 10);
    pedido(15, {{"FECHADO", 0}});                                   // open, without items
    pedido(16, {{"FECHADO", 0}, {"DISTRIBUICAO_REDE", 1}});         // distributes ...
    pedido(17, {{"FECHADO", 0}, {"SEQUENCIAL_PEDIDO_ORIGEM", 16}}); // ... to this open child order

    TF_DigitacaoPedidoDetalhe* ed = &abreEditor(10, "CA");
    auto* fechar = c<QToolButton>("B_FecharPedido");
    EXPECT_EQ(fechar->text(), "&Reabrir");
    // Of the item commands only "Altera" stays; the item list is locked.
    EXPECT_EQ(usaveis(), QStringList({"B_Altera", "B_FecharPedido", "B_Sair", "btnSituacaoPagamento"}));
    // A locked order has nothing to save, so leaving it must not raise the question; the open
    // orders further down expect the opposite.
    EXPECT_FALSE(ed->exibeMensagemAoFechar());
    F_DigitacaoPedidoDetalhe.free();

    // Orders 12 and 13 are both cancelled and differ only in DISTRIBUIR_PEDIDO_FILHO, which is
    // what leaves the close button enabled on 13.
    struct Caso {
        int pedido;
        bool fechar;
    } casos[] = {{11, false}, {12, false}, {13, true}};
    for (const Caso& caso : casos) {
        abreEditor(caso.pedido, "CA");
        EXPECT_EQ(c("B_FecharPedido")->isEnabled(), caso.fechar) << caso.pedido;
        F_DigitacaoPedidoDetalhe.free();
    }

    // The price table and the payment condition change only while the order has no items.
    for (const auto& [pedido, tabela] : {std::pair{14, false}, std::pair{15, true}}) {
        ed = &abreEditor(pedido, "CA");
        EXPECT_EQ(c("DBEdit5")->isEnabled(), tabela) << pedido;
        EXPECT_EQ(c("B_TabelaPreco")->isEnabled(), tabela) << pedido;
        EXPECT_EQ(c<QToolButton>("B_FecharPedido")->text(), "&Fechar");
        EXPECT_EQ(c<platform::ui::DBEdit>("DBEdit6")->isEnabled(), tabela) << pedido;
        EXPECT_EQ(c("B_CondicaoPagamento")->isEnabled(), tabela) << pedido;
        // The lock on the payment condition works through the enabled state alone; the read-only
        // flag stays off even for order 14, which has an item.
        EXPECT_FALSE(c<platform::ui::DBEdit>("DBEdit6")->isReadOnly());
        EXPECT_TRUE(ed->exibeMensagemAoFechar());
        F_DigitacaoPedidoDetalhe.free();
    }

    // A child order cannot be closed on its own or turned into a distribution, but its delivery
    // date and its observation may still change.
    abreEditor(17, "CA");
    EXPECT_FALSE(c("B_FecharPedido")->isEnabled());
    EXPECT_TRUE(c("pnlDataEntrega")->isEnabled());
    EXPECT_TRUE(c("AdrockDBDateTimeEdit1")->isEnabled());
    EXPECT_FALSE(c("ckbDistribuicaoRede")->isEnabled());
    EXPECT_TRUE(c("DBMemo5")->isEnabled());
}

TEST_F(EditorTest, AReInvoicedOrderIsLockedUnlessOpenedByItsBulletin)
{
    basetest::Script script;
    pedido(10, {{"FECHADO", 0}});
    refaturado(10);
    EXPECT_FALSE(abreEditor(10, "CA").exibeMensagemAoFechar());
    F_DigitacaoPedidoDetalhe.free();
    // The same stored order, with only the origin different: from the bulletin it can be edited,
    // so leaving may ask to save.
    EXPECT_TRUE(abreEditor(10, "BO").exibeMensagemAoFechar());
    // isVisibleTo asks whether the box would show inside the editor, so the answer does not depend
    // on the editor window being on screen.
    EXPECT_TRUE(c("gbAdicionaItensBO")->isVisibleTo(F_DigitacaoPedidoDetalhe.get()));
}

TEST_F(EditorTest, AClosedOrderWithADeniedInvoiceTakesItsObservationAndAsksBeforeLeaving)
{
    basetest::Script script;
    pedido(10, {{"FECHADO", 1}, {"SITUACAO", "F"}, {"OBSERVACAO_PEDIDO", "antes"}});
    // The status D on the electronic invoice is what opens the observation here; orders closed or
    // invoiced without it appear locked in the tests above.
    notaSaida(900, 10, "D");
    TF_DigitacaoPedidoDetalhe& ed = abreEditor(10, "CA");
    EXPECT_TRUE(ed.B_Grava->isEnabled());
    EXPECT_TRUE(c("DBMemo5")->isEnabled());
    EXPECT_TRUE(ed.exibeMensagemAoFechar());

    auto* memo = c<platform::ui::DBMemo>("DBMemo5");
    memo->setFocus();
    memo->selectAll();
    basetest::type(memo, "nova");
    // The focus leaves the memo before the click, unlike the accelerator test further down, where
    // the edit is still in its control when the save starts.
    c("B_Sair")->setFocus();
    // Cancel must keep both the editor and the typed text, because the second click, answered with
    // Yes, has to store that same text.
    script.answer(Answer::Cancel);
    screentest::click(ed.B_Sair);
    EXPECT_EQ(script.last().text, kPergunta);
    EXPECT_TRUE(ed.isVisible());
    script.answer(Answer::Yes);
    screentest::click(ed.B_Sair);
    EXPECT_FALSE(ed.isVisible());
    EXPECT_EQ(valor("SELECT OBSERVACAO_PEDIDO FROM TORVA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 10").toString(), "nova");
}

TEST_F(EditorTest, SavingStoresHeaderAndObservationsTogetherOrNeither)
{
    basetest::Script script;
    pedido(10, {{"FECHADO", 0}, {"PEDIDO_CLIENTE", "A1"}});
    TF_DigitacaoPedidoDetalhe& ed = abreEditor(10, "CA");
    // One value goes to the main table and one to the separate observations query. Both end in the
    // same PEDIDO row, and this test holds them to being saved as a unit.
    F_DigitacaoPedido->MainTable->fieldByName("PEDIDO_CLIENTE")->setAsString("B2");
    F_DigitacaoPedido->Cabecalho.Q_Observacoes->fieldByName("OBSERVACAO_PEDIDO")->setAsString("Ligar antes");
    script.answer(Answer::No); // "Fechar o pedido?"
    screentest::click(ed.B_Grava);
    EXPECT_FALSE(ed.isVisible());
    EXPECT_EQ(
        valor("SELECT PEDIDO_CLIENTE || '/' || OBSERVACAO_PEDIDO FROM TORVA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 10"),
        "B2/Ligar antes");
    F_DigitacaoPedidoDetalhe.free();

    // A refusal of the database while the observations are written undoes the header too.
    fx.execScript(
        QStringLiteral("CREATE TRIGGER TORVA_VEN.T_FALHA_OBS BEFORE UPDATE OF OBSERVACAO_PEDIDO ON PEDIDO "
                       "WHEN NEW.OBSERVACAO_PEDIDO = 'falha' BEGIN SELECT RAISE(ABORT, 'falha simulada'); END;"));
    TF_DigitacaoPedidoDetalhe& outro = abreEditor(10, "CA");
    F_DigitacaoPedido->MainTable->fieldByName("PEDIDO_CLIENTE")->setAsString("C3");
    F_DigitacaoPedido->Cabecalho.Q_Observacoes->fieldByName("OBSERVACAO_PEDIDO")->setAsString("falha");
    // Two dialogs follow the click in this order: the question about closing the order, answered
    // here, and then the error window, handled by the function below.
    script.answer(Answer::No);
    QString erro;
    // The error text is copied inside the handler, while the window is up; the returned 1 closes
    // it.
    script.modal([&](QDialog&) {
        erro = F_Erro->Memo1->toPlainText();
        return 1;
    });
    screentest::click(outro.B_Grava);
    EXPECT_EQ(script.last().text, "TF_Erro");
    EXPECT_TRUE(erro.contains("falha simulada")) << qPrintable(erro);
    EXPECT_TRUE(outro.isVisible());
    // The failed save leaves the table in edit state, so the user's changes are still there to
    // correct and save again.
    EXPECT_EQ(F_DigitacaoPedido->MainTable->state(), platform::data::DatasetState::Edit);
    // The trigger fires only on the observation, so a header written by itself would show here as
    // C3. Finding B2 proves that it was undone.
    EXPECT_EQ(
        valor("SELECT PEDIDO_CLIENTE || '/' || OBSERVACAO_PEDIDO FROM TORVA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 10"),
        "B2/Ligar antes");
}

// Alt+G with the cursor still in the control that holds an edit: the order is saved with it.
TEST_F(EditorTest, SaveByAcceleratorStoresThePendingEditOfEachKindOfControl)
{
    const struct {
        const char* kind;
        const char* control;
        const char* typed;
        const char* column;
    } casos[] = {{"text", "DBEdit12", "PC-77", "PEDIDO_CLIENTE"},
                 {"memo", "DBMemo5", "Ligar antes", "OBSERVACAO_PEDIDO"}};
    basetest::Script script;
    pedido(10, {{"FECHADO", 0}});
    // The loop variable hides the fixture's lookup c, which is why the control is fetched through
    // this->c below.
    for (const auto& c : casos) {
        SCOPED_TRACE(c.kind);
        TF_DigitacaoPedidoDetalhe& ed = abreEditor(10, "CA");
        screentest::activate(ed);
        QWidget* controle = this->c(c.control);
        // A control on a tab page that is not current cannot take the keyboard focus, so its page
        // is brought forward before typing.
        screentest::showPageOf(controle);
        screentest::typeInto(controle, QString::fromUtf8(c.typed));
        script.answer(Answer::No); // "Fechar o pedido?"
        screentest::pressAccelerator('G');
        EXPECT_FALSE(ed.isVisible());
        EXPECT_EQ(valor(QStringLiteral("SELECT %1 FROM TORVA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 10")
                            .arg(QString::fromUtf8(c.column)))
                      .toString(),
                  QString::fromUtf8(c.typed));
        fecha();
    }
}

// The reserved invoice number of a company of country 5860 is typed in its edit and saved with the
// order, with its reservation row; emptied by the user, the reservation goes.
TEST_F(EditorTest, TheReservedInvoiceNumberIsTypedAndSavedWithItsReservation)
{
    basetest::Script script;
    // The company's country and the order category's flag are set together before the opening; the
    // panel with the number and its series is expected to show under both.
    fx.execScript(QStringLiteral("UPDATE TORVA.CONFIG_TORVA SET CODIGO_PAIS_EMPRESA = 5860;"
                                 "UPDATE TORVA_VEN.CATEGORIA_PEDIDO SET UTILIZA_NUMERACAO_NF_RESERVADA = 1;"));
    pedido(10, {{"FECHADO", 0}});
    // Packs the reservation into one text: the row count, then series, first and last number. One
    // reservation of number 123 in series 1 reads 1:1/123-123; with no row MAX has nothing to give
    // and 0: remains.
    const auto reservas = [&] {
        return valor("SELECT COUNT(*) || ':' || MAX(SERIE || '/' || NUMERO_INICIAL || '-' || NUMERO_FINAL) "
                     "FROM TORVA_MAT.INUTILIZACAO_NFE WHERE SEQUENCIAL_PEDIDO = 10")
            .toString();
    };
    TF_DigitacaoPedidoDetalhe& ed = abreEditor(10, "CA");
    ASSERT_TRUE(c("pnlNumeroReservado")->isVisible());

    digita("dbtnumres", "12a3"); // a whole number: the letter is not taken
    EXPECT_EQ(c<QLineEdit>("dbtnumres")->text(), "123");
    EXPECT_EQ(campo("NUMERO_RESERVADO_NOTA")->asInteger(), 123);
    // Without its series the number is refused on saving.
    script.answer(Answer::No); // "Fechar o pedido?"
    // Second in the queue: the question about closing comes first, and only then the refusal for
    // the empty series.
    script.answer(Answer::Ok);
    screentest::click(ed.B_Grava);
    EXPECT_EQ(script.last().text,
              "O Campo Número Nota  Fiscal Reservado foi preenchido e o campo série está vazio! Por Favor Verifique!");
    EXPECT_TRUE(ed.isVisible());

    digita("dbEdtSerieRes", "1");
    script.answer(Answer::No); // "Fechar o pedido?"
    screentest::click(ed.B_Grava);
    EXPECT_FALSE(ed.isVisible());
    EXPECT_EQ(valor("SELECT NUMERO_RESERVADO_NOTA FROM TORVA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 10").toInt(), 123);
    // A single number is reserved as a range that starts and ends on itself.
    EXPECT_EQ(reservas(), "1:1/123-123");
    fecha();

    TF_DigitacaoPedidoDetalhe& outro = abreEditor(10, "CA");
    auto* numero = c<QLineEdit>("dbtnumres");
    EXPECT_EQ(numero->text(), "123");
    // Emptied by key presses as a user would do it; Tab then leaves the edit before the save.
    foca(numero);
    numero->selectAll();
    screentest::press(numero, Qt::Key_Backspace);
    screentest::press(numero, Qt::Key_Tab);
    screentest::settle();
    script.answer(Answer::No);
    screentest::click(outro.B_Grava);
    EXPECT_FALSE(outro.isVisible());
    // An emptied number must be stored as null and not as zero.
    EXPECT_TRUE(valor("SELECT NUMERO_RESERVADO_NOTA FROM TORVA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 10").isNull());
    EXPECT_EQ(reservas(), "0:");
}

TEST_F(EditorTest, TheSituationTextTakesItsColourAndIsRefreshedFromTheOrder)
{
    basetest::Script script;
    pedido(10, {{"FECHADO", 0}});
    TF_DigitacaoPedidoDetalhe& ed = abreEditor(10, "CA");
    auto* rotulo = c<platform::ui::DBLabel>("txtSituacaoPedido");
    // Read from the palette at each call, so the check sees the colour set last.
    const auto cor = [&] { return rotulo->palette().color(QPalette::WindowText); };
    const std::pair<const char*, QColor> cores[] = {
        {"Pendente", QColor(30, 144, 255)},     {"Incompleto", QColor(255, 0, 0)},
        {"Em Expedição", QColor(60, 179, 113)}, {"Expedido", QColor(0, 128, 0)},
        {"Aprovado", QColor(0, 0, 255)},        {"Cancelado", QColor(140, 0, 140)},
        {"Faturado", QColor(128, 128, 128)},    {"Reprovado", QColor(255, 111, 40)},
    };
    platform::data::Field* situacao = F_DigitacaoPedido->MainTable->fieldByName("SITUACAO_PED");
    // The text is set straight on the field and the colouring function is called directly, so the
    // eight colours are tested without bringing an order into each state.
    for (const auto& [texto, esperada] : cores) {
        situacao->setAsString(QString::fromUtf8(texto));
        orders::editor::corSituacaoPedido(rotulo, situacao->asString());
        EXPECT_EQ(cor(), esperada) << texto;
    }
    // A text outside the table falls back to the colour of Reprovado.
    situacao->setAsString("Outra");
    orders::editor::corSituacaoPedido(rotulo, situacao->asString());
    EXPECT_EQ(cor(), QColor(255, 111, 40));

    // Closed with an item worth more than the agent's minimum: pending, and still open for loading.
    item(101, 10, 5, 10);
    // Changed directly in the database, behind the open table's back, so the new text can appear
    // only if atualizaSituacao reads the order again.
    fx.session().execSql(
        QStringLiteral("UPDATE TORVA_VEN.PEDIDO SET FECHADO = 1, SITUACAO = 'E' WHERE SEQUENCIAL_PEDIDO = 10"));
    ed.atualizaSituacao();
    EXPECT_EQ(situacao->asString(), "Pendente");
    // The order is closed in its FECHADO column, yet its condition still reads ABERTO, so the two
    // must not be taken for the same thing.
    EXPECT_EQ(F_DigitacaoPedido->MainTable->fieldByName("CONDICAO_PEDIDO")->asString(), "ABERTO");
    EXPECT_EQ(cor(), QColor(30, 144, 255));
}

TEST_F(EditorTest, LeavingAManifestOrderWritesOnlyWhatTheUserChangedAndAgreedToSave)
{
    basetest::Script script;
    pedido(10, {{"FECHADO", 1},
                {"SITUACAO", "A"},
                {"SEQUENCIAL_ROMANEIO", 500},
                {"VALOR_FRETE", 10},
                {"COBRAR_FRETE_VENDA", 1}});
    item(101, 10, 5, 10);
    // One text covers all that leaving could touch: the closed flag, the freight, the change date
    // and the number of items. A stamped change date alone would already make it differ.
    const QString estado = QStringLiteral(
        "SELECT P.FECHADO || '/' || P.VALOR_FRETE || '/' || NVL(TO_CHAR(P.DATA_ALTERACAO), '-') || '/' || "
        "(SELECT COUNT(*) FROM TORVA_VEN.ITEM_PEDIDO I WHERE I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO) "
        "FROM TORVA_VEN.PEDIDO P WHERE P.SEQUENCIAL_PEDIDO = 10");
    const QVariant antes = valor(estado);

    // Nothing changed: nothing asked, nothing written.
    TF_DigitacaoPedidoDetalhe* ed = &abreEditor(10);
    screentest::click(ed->B_Sair);
    EXPECT_FALSE(ed->isVisible());
    EXPECT_TRUE(script.shown().isEmpty());
    EXPECT_EQ(valor(estado), antes);
    F_DigitacaoPedidoDetalhe.free();

    // aberto says whether the editor is still there after the answer, and frete what the database
    // then holds. Of the three answers only Yes turns the stored 10 into 25, and only Cancel keeps
    // the editor open.
    struct Caso {
        Answer resposta;
        bool aberto;
        double frete;
    } casos[] = {{Answer::No, false, 10}, {Answer::Cancel, true, 10}, {Answer::Yes, false, 25}};
    for (const Caso& caso : casos) {
        // Drops the table along with any unsaved 25 from the previous case, so each case starts
        // from the stored freight.
        F_DigitacaoPedido.free();
        ed = &abreEditor(10);
        F_DigitacaoPedido->MainTable->fieldByName("VALOR_FRETE")->setAsFloat(25);
        script.answer(caso.resposta);
        screentest::click(ed->B_Sair);
        EXPECT_EQ(script.last().text, kPergunta);
        EXPECT_EQ(ed->isVisible(), caso.aberto);
        // Saving the freight must not reopen the order: FECHADO stays 1 and the item is still
        // there after each answer.
        EXPECT_EQ(valor("SELECT FECHADO FROM TORVA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 10").toInt(), 1);
        EXPECT_EQ(valor("SELECT VALOR_FRETE FROM TORVA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 10").toDouble(),
                  caso.frete);
        EXPECT_EQ(valor("SELECT COUNT(*) FROM TORVA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = 10").toInt(), 1);
        // After Cancel the change is still pending, so leaving again brings the question back and
        // needs its own answer before the editor can be freed.
        if (caso.aberto) {
            script.answer(Answer::No);
            screentest::click(ed->B_Sair);
        }
        F_DigitacaoPedidoDetalhe.free();
    }
}

TEST_F(EditorTest, AnErrorWhileSettingTheEditStateLeavesTheOrderLockedAndReachesTheErrorWindow)
{
    basetest::Script script;
    // Invoiced but not closed: nothing is disabled before the invoice's NF-e is read.
    pedido(10, {{"FECHADO", 0}, {"SITUACAO", "F"}});
    notaSaida(900, 10);
    // Without the table the query for the electronic invoice fails while the edit state is being
    // worked out, which is the error this test needs.
    fx.execScript(QStringLiteral("DROP TABLE TORVA_NFE.NOTA_FISCAL;"));
    QString erro;
    // Queued before the opening, because the error window comes up while abreEditor is still
    // running.
    script.modal([&](QDialog&) {
        erro = F_Erro->Memo1->toPlainText();
        return 1;
    });
    abreEditor(10, "CA");
    EXPECT_EQ(script.last().text, "TF_Erro");
    EXPECT_TRUE(erro.contains("NOTA_FISCAL")) << qPrintable(erro);
    // Shorter than the list of a closed order opened from the register, which keeps B_Altera and
    // B_FecharPedido: after the error only leaving and the payment situation remain.
    EXPECT_EQ(usaveis(), QStringList({"B_Sair", "btnSituacaoPagamento"}));
}

TEST_F(EditorTest, ThePriceReleaseListLivesAsLongAsTheEditor)
{
    basetest::Script script;
    pedido(10);
    abreEditor(10);
    ASSERT_TRUE(F_LiberacaoPreco);
    // As a child of the editor, the list is deleted with it by Qt's parent ownership.
    EXPECT_EQ(F_LiberacaoPreco->parent(), F_DigitacaoPedidoDetalhe.get());
    // A QPointer turns null when its object is destroyed, so it shows that the list itself is gone
    // and not merely that the global holder was emptied.
    QPointer<TF_LiberacaoPreco> lista = F_LiberacaoPreco.get();
    F_DigitacaoPedidoDetalhe.free();
    EXPECT_FALSE(F_LiberacaoPreco);
    EXPECT_TRUE(lista.isNull());
}

// The register releases an editor (freed once control is back in the event loop); the next one may be open
// by then, and the released one must leave the newer one's price-release list alone.
TEST_F(EditorTest, AReleasedEditorLeavesTheNewerEditorsPriceReleaseList)
{
    basetest::Script script;
    pedido(10);
    abreEditor(10);
    QPointer<TF_DigitacaoPedidoDetalhe> antigo = F_DigitacaoPedidoDetalhe.get();
    // release only lets go of the editor; the object lives on until its deferred delete is
    // handled, so for a while two editors exist.
    F_DigitacaoPedidoDetalhe.release();
    abreEditor(10);
    ASSERT_TRUE(F_LiberacaoPreco);
    QPointer<TF_LiberacaoPreco> lista = F_LiberacaoPreco.get();
    // The test does not go back to the event loop, so the pending deferred deletes are carried out
    // here, with the newer editor already open.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(antigo.isNull());
    // Both checks matter: the new list must still exist, and the global holder must not have been
    // cleared by the old editor's end.
    EXPECT_FALSE(lista.isNull());
    ASSERT_TRUE(F_LiberacaoPreco);
    EXPECT_EQ(F_LiberacaoPreco->parent(), F_DigitacaoPedidoDetalhe.get());
}

TEST_F(EditorTest, HeaderChangesMaySaveBeforeItemWorkOnlyForAnOpenUnsealedOrderOfTheRegister)
{
    basetest::Script script;
    fx.execScript(
        "INSERT INTO TORVA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, NUMERO_LACRE) VALUES (600, 1, 'L-1');");
    pedido(10, {{"FECHADO", 0}});
    pedido(11, {{"FECHADO", 1}});
    pedido(12, {{"FECHADO", 0}, {"SEQUENCIAL_PEDIDO_ORIGEM", 10}});
    pedido(13, {{"FECHADO", 0}});
    // The invoice row alone marks this order as invoiced; unlike in other tests, SITUACAO is not
    // given here.
    notaSaida(913, 13); // invoiced
    pedido(14, {{"FECHADO", 0}});
    refaturado(14);
    pedido(15, {{"FECHADO", 0}, {"SITUACAO", "C"}});                           // cancelled
    pedido(16, {{"FECHADO", 0}, {"SITUACAO", "C"}, {"DISTRIBUICAO_REDE", 1}}); // ... with a child order
    pedido(17, {{"FECHADO", 0}, {"SEQUENCIAL_PEDIDO_ORIGEM", 16}});
    pedido(18, {{"FECHADO", 0}, {"SEQUENCIAL_ROMANEIO", 600}}); // sealed on its manifest
    // altera is the expected answer right after opening. The origin decides for orders 10 and 14:
    // 10 may save from the register or a bulletin but not from CO, while the re-invoiced 14 may
    // only from its bulletin. Orders 15 and 16 are both cancelled, and it is the distribution to
    // child order 17 that lets 16 save.
    struct Caso {
        int pedido;
        const char* origem;
        bool altera;
    } casos[] = {{10, "CA", true},  {10, "BO", true},  {10, "CO", false}, {11, "CA", false},
                 {12, "CA", false}, {13, "CA", false}, {14, "CA", false}, {14, "BO", true},
                 {15, "CA", false}, {16, "CA", true},  {18, "CA", false}};
    for (const Caso& caso : casos) {
        TF_DigitacaoPedidoDetalhe& ed = abreEditor(caso.pedido, caso.origem);
        EXPECT_EQ(ed.Fechamento.alterarPedido(), caso.altera) << caso.pedido << caso.origem;
        F_DigitacaoPedidoDetalhe.free();
        F_DigitacaoPedido.free();
    }
}
