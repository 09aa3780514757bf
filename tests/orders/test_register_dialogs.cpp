// The register's stock-quota query (what the list searches decides the rows; its report) and its move dialog, driven from the list's "&Mover" / "Desfazer &Mover": the origin shown, the
// destinations offered, the server's move, and the undo that deletes the copy and reactivates the origin
// in one transaction.
#include "OrdersFixture.h"

#include "orders/register/TF_DigitacaoPedidoConsultaSaldo.h"
#include "orders/register/TF_DigitacaoPedidoMover.h"
#include "platform/report/LaidOutPage.h"
#include "platform/report/Layouter.h"
#include "platform/report/Report.h"
#include "platform/ui/DBLookupCombo.h"
#include "platform/ui/DataGrid.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include <functional>

using platform::ui::Answer;
using screentest::Script;

// Opens the register's dialogs from the list and works on them while they are open. The function
// given to script.modal runs inside the dialog's own loop, so messages raised by a click in there
// take the next answers queued on the same Script.
class RegisterDialogsTest : public OrdersTest {
protected:
    // Adds company 4, with its parameters and the user's access to it, so that a move has a
    // further destination to choose.
    void SetUp() override
    {
        OrdersTest::SetUp();
        fx.execScript("INSERT INTO TORVA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (4, 'Empresa Quatro');"
                      "INSERT INTO TORVA_VEN.PARAMETROS (CODIGO_EMPRESA, FILTRO_DIGITACAO_PEDIDO) VALUES (4, 'R');"
                      "INSERT INTO TORVA.USUARIO_EMPRESA (USERNAME, CODIGO_EMPRESA) VALUES ('TESTE', 4);");
    }
    // Shows the list of a company, on its first order.
    void mostra(int empresa)
    {
        // A new screen for each call, so that rows changed by SQL since the last one are read
        // again.
        F_DigitacaoPedido.free();
        screentest::activate(registro());
        // The list opens on company 1 by itself. Other companies are picked in the box as a user
        // would pick them, looked up by their code because the position in the box is not known
        // here.
        if (empresa != 1) {
            screentest::chooseComboEntry(registro().ComboEmpresa, registro().ComboEmpresa->findData(empresa));
        }
    }
    // Clicks the list's move button (or, with direto, opens the dialog on the list's order as the button
    // does, past the list's own checks); the run works on the open dialog and notes whether it stayed
    // open, what follows it is scripted by depois.
    void mover(Script& script, const std::function<void(TF_DigitacaoPedidoMover&)>& run,
               const std::function<void(Script&)>& depois = {}, bool direto = false)
    {
        // Queued before whatever depois adds, because the dialog appears first and its questions
        // come up while run is still working. The cast is unchecked, so the next dialog the script
        // meets has to be the move dialog.
        script.modal([&](QDialog& d) {
            auto& dialogo = static_cast<TF_DigitacaoPedidoMover&>(d);
            run(dialogo);
            // Read after run has clicked: a completed move closes the dialog, while a refusal or a
            // No leaves it visible. The Cancel returned below then ends a dialog that stayed open.
            aberto = d.isVisible();
            return int(Answer::Cancel);
        });
        if (depois)
            depois(script);
        if (!direto) {
            screentest::click(controle<QToolButton>("B_MoverPedido"));
            return;
        }
        // Built on the list's screen, as its button would build it. vDesfazer is set before
        // showModal because the dialog prepares itself for a move or for an undo when it is shown.
        TF_DigitacaoPedidoMover dialogo(&registro());
        dialogo.vDesfazer = true;
        dialogo.showModal();
    }
    QStringList destinos(TF_DigitacaoPedidoMover& d)
    {
        QStringList out;
        for (int i = 0; i < d.ComboEmpresa->count(); ++i)
            out << d.ComboEmpresa->itemText(i);
        return out;
    }
    // Runs a query on the test's own session and joins the columns of each row with "|". A NULL
    // reads as an empty text, so an order without a reason comes out as "8942|E|".
    QStringList linhas(const char* sql)
    {
        QStringList out;
        platform::data::Query q(&fx.session());
        q.setSqlText(QString::fromUtf8(sql));
        q.open();
        for (; !q.eof(); q.next()) {
            QStringList c;
            for (int i = 0; i < q.fieldCount(); ++i)
                c << q.field(i)->asString();
            out << c.join(u'|');
        }
        return out;
    }
    // Whether the move dialog was still visible when the last run had finished; mover sets it anew
    // each time.
    bool aberto = false;
};

TEST_F(RegisterDialogsTest, MovingAClosedOrderCopiesItToTheChosenCompany)
{
    // Closed, since the list refuses to move an open order. The situation 'E' is there to be
    // followed: the copy has to arrive with it while the origin turns to 'C'.
    pedido(8940, {{"FECHADO", 1}, {"SITUACAO", "E"}});
    item(89401, 8940, 10, 25);
    item(89402, 8940, 5, 30);
    mostra(1);
    // No to the question: nothing moves.
    {
        Script script;
        mover(
            script,
            [&](TF_DigitacaoPedidoMover& d) {
                EXPECT_EQ(d.windowTitle(), QStringLiteral("Mover Pedido"));
                EXPECT_EQ(d.lblEmpresa->text(),
                          "1 - " + registro().Cabecalho.Q_Empresa->fieldByName("RAZAO_SOCIAL")->asString());
                EXPECT_EQ(d.lblPedido->text(), QStringLiteral("8940"));
                EXPECT_EQ(d.lblAgente->text(), QStringLiteral("31 - Agente 31"));
                EXPECT_EQ(d.lblCliente->text(), QStringLiteral("1 - Cliente Um"));
                EXPECT_EQ(d.lblCategoria->text(), QStringLiteral("1 - Venda"));
                // Never the order's own company; the first one chosen.
                EXPECT_EQ(destinos(d).size(), 3);
                // The box offers three companies, and the name of the order's own company must not
                // be among them.
                EXPECT_FALSE(destinos(d).join(u',').contains(QStringLiteral("Empresa Um")));
                EXPECT_EQ(d.ComboEmpresa->keyValue().toInt(), 2);
                EXPECT_TRUE(d.ComboEmpresa->isEnabled());
                // Changes the choice from the preselected company 2 to 4, so the question below
                // proves that the chosen company is used and not the first one offered.
                d.ComboEmpresa->setKeyValue(4);
                screentest::click(d.B_Confirmar);
            },
            [](Script& s) { s.answer(Answer::No); });
        // The move dialog itself is the first entry of shown(), which is why the question is
        // looked for at the end.
        EXPECT_EQ(
            script.shown().last().text,
            QStringLiteral(
                "O Pedido 8940 será cancelado na Empresa 1 e será movido para a Empresa 4. Confirma a operação?"));
        EXPECT_TRUE(aberto);
    }
    // After a No there is still just the one order, so nothing was copied before the question was
    // answered.
    EXPECT_EQ(valor("SELECT COUNT(*) FROM TORVA_VEN.PEDIDO").toInt(), 1);

    Script script;
    mover(
        script,
        [&](TF_DigitacaoPedidoMover& d) {
            d.ComboEmpresa->setKeyValue(4);
            screentest::click(d.B_Confirmar);
        },
        [](Script& s) { s.answer(Answer::Yes); });
    EXPECT_FALSE(aberto);
    // The origin stays in company 1 with its number and becomes 'C'. The copy keeps the number
    // 8940 and the situation 'E' in company 4, and also stores where it came from (1) and the
    // situation there before the move ('E'), which is what an undo needs.
    EXPECT_EQ(linhas("SELECT CODIGO_EMPRESA, NUMERO_PEDIDO, SITUACAO, CODIGO_EMPRESA_MOVIDO, SITUACAO_MOVIDO "
                     "FROM TORVA_VEN.PEDIDO ORDER BY SEQUENCIAL_PEDIDO"),
              (QStringList{"1|8940|C||", "4|8940|E|1|E"}));
    // The copy has a key of its own, so items under another key than 8940 are the copied ones:
    // two, for 89401 and 89402.
    EXPECT_EQ(valor("SELECT COUNT(*) FROM TORVA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO <> 8940").toInt(), 2);
}

TEST_F(RegisterDialogsTest, UndoingAMoveDeletesTheCopyAndReactivatesTheOriginAllOrNothing)
{
    // The origin, cancelled by the move with a reason; its copy in company 2.
    pedido(8941,
           {{"FECHADO", 1}, {"SITUACAO", "C"}, {"SEQUENCIAL_MOTIVO_CANCELAMENTO", 2}, {"DATA_CANCELAMENTO", hoje}});
    // The copy's own situation 'E' differs from SITUACAO_MOVIDO 'A' on purpose. The undo has to
    // give the origin the stored 'A', so using the wrong column would show.
    pedido(8942, {{"NUMERO_PEDIDO", 8941},
                  {"CODIGO_EMPRESA", 2},
                  {"FECHADO", 1},
                  {"SITUACAO", "E"},
                  {"CODIGO_EMPRESA_MOVIDO", 1},
                  {"SITUACAO_MOVIDO", "A"}});
    item(89421, 8942, 10, 25);
    fx.execScript("INSERT INTO TORVA_VEN.PEDIDO_INTEGRACAO (SEQUENCIAL_PEDIDO) VALUES (8942);");
    fx.execScript("INSERT INTO TORVA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA) VALUES (63, 2);"
                  "UPDATE TORVA_VEN.PEDIDO SET SEQUENCIAL_ROMANEIO = 63 WHERE SEQUENCIAL_PEDIDO = 8942;");
    // The undo starts from the company that received the order, so the list shown is that of
    // company 2.
    mostra(2);
    // Confirms an undo. Each time it checks that the dialog came up in undo mode, with the company
    // of origin chosen and the box locked, since an undo has only one place to go back to.
    const auto desfaz = [&](Script& script, const std::function<void(Script&)>& depois, bool direto = false) {
        mover(
            script,
            [&](TF_DigitacaoPedidoMover& d) {
                EXPECT_TRUE(d.vDesfazer);
                EXPECT_EQ(d.ComboEmpresa->keyValue().toInt(), 1);
                EXPECT_FALSE(d.ComboEmpresa->isEnabled());
                screentest::click(d.B_Confirmar);
            },
            depois, direto);
    };
    // Names 8941, the number the two orders share, and not the copy's key 8942.
    const QString pergunta = QStringLiteral(
        "O Pedido 8941 será excluído na Empresa 2 e será reativado para a Empresa 1. Confirma a operação?");
    const char* estado =
        "SELECT SEQUENCIAL_PEDIDO, SITUACAO, SEQUENCIAL_MOTIVO_CANCELAMENTO FROM TORVA_VEN.PEDIDO ORDER BY 1";
    // The state before the undo: the origin cancelled with reason 2, the copy with no reason. Both
    // failed attempts must leave exactly this.
    const QStringList antes{"8941|C|2", "8942|E|"};

    // On a manifest (the list refuses it before; the dialog on its own too): nothing deleted.
    {
        Script script;
        // direto is true because the list's button would refuse an order on a manifest before the
        // dialog opened, and the dialog's own check could not be reached.
        desfaz(
            script, [](Script& s) { s.answer(Answer::Yes).answer(Answer::Ok); }, true);
        // The dialog, the question and the refusal, in that order; at(1) below is the question.
        // The manifest is therefore checked only after the Yes.
        ASSERT_EQ(script.shown().size(), 3);
        EXPECT_EQ(script.shown().at(1).text, pergunta);
        EXPECT_EQ(
            script.shown().last().text,
            QStringLiteral("Atenção! O pedido 8941 está adicionado ao Romaneio 63. Para que seja possível desfazer a "
                           "transferência de empresa, remova o pedido da carga."));
        EXPECT_TRUE(aberto);
    }
    EXPECT_EQ(linhas(estado), antes);

    // A failure on the origin's reactivation undoes the deletions; the dialog stays open.
    fx.execScript("UPDATE TORVA_VEN.PEDIDO SET SEQUENCIAL_ROMANEIO = NULL WHERE SEQUENCIAL_PEDIDO = 8942;"
                  "CREATE TRIGGER TORVA_VEN.T_FALHA_REATIVA BEFORE UPDATE OF SITUACAO ON PEDIDO "
                  "WHEN NEW.SITUACAO = 'A' BEGIN SELECT RAISE(ABORT, 'falha simulada'); END;");
    // The order was taken off its manifest by SQL. The list is opened again so that its own check
    // lets the click through to the dialog this time.
    mostra(2);
    {
        Script script;
        // Yes to the question, then Ok to the message that reports the database error.
        desfaz(script, [](Script& s) { s.answer(Answer::Yes).answer(Answer::Ok); });
        EXPECT_TRUE(script.shown().last().text.contains(QStringLiteral("falha simulada")));
        EXPECT_TRUE(aberto);
    }
    // The trigger stops only the update that sets 'A' on the origin. The copy, its item and its
    // integration row must be there all the same, so the deletions and the reactivation stand or
    // fall together.
    EXPECT_EQ(linhas(estado), antes);
    EXPECT_EQ(valor("SELECT COUNT(*) FROM TORVA_VEN.ITEM_PEDIDO").toInt(), 1);
    EXPECT_EQ(valor("SELECT COUNT(*) FROM TORVA_VEN.PEDIDO_INTEGRACAO").toInt(), 1);

    fx.execScript("DROP TRIGGER TORVA_VEN.T_FALHA_REATIVA;");
    Script script;
    // The same list and the same button again, now without the trigger: the failed attempt must
    // not have left the screen or the session in a state that prevents a second one.
    desfaz(script, [](Script& s) { s.answer(Answer::Yes); });
    EXPECT_FALSE(aberto);
    // Only the origin is left, with situation 'A', no reason and no cancellation date: the
    // trailing 0 is the CASE saying that the date is NULL.
    EXPECT_EQ(linhas("SELECT SEQUENCIAL_PEDIDO, SITUACAO, SEQUENCIAL_MOTIVO_CANCELAMENTO, "
                     "CASE WHEN DATA_CANCELAMENTO IS NULL THEN 0 ELSE 1 END FROM TORVA_VEN.PEDIDO"),
              QStringList{"8941|A||0"});
    EXPECT_EQ(valor("SELECT COUNT(*) FROM TORVA_VEN.ITEM_PEDIDO").toInt(), 0);
    EXPECT_EQ(valor("SELECT COUNT(*) FROM TORVA_VEN.PEDIDO_INTEGRACAO").toInt(), 0);
}

namespace {

// Quota days: today for company 1 (region 1: two products with a quota and one without; region 2) and
// company 2 (team "T1"); yesterday for region 1.
const char* const kCotas = R"(
INSERT INTO TORVA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO) VALUES
    (11, '1001', 'PICANHA'), (12, '1002', 'ALCATRA'), (13, '1003', 'COSTELA');
INSERT INTO TORVA_VEN.EQUIPE_VENDA (ID_EQUIPE_VENDA, CODIGO_EQUIPE_VENDA, DESCRICAO) VALUES (7, 'T1', 'Equipe Sul');
INSERT INTO TORVA_VEN.DISPONIBILIDADE_VENDA (ID_DISPONIBILIDADE_VENDA, CODIGO_EMPRESA, DATA) VALUES
    (1, 1, TRUNC(ORA_SYSDATE())), (2, 1, TRUNC(ORA_SYSDATE()) - 1), (3, 2, TRUNC(ORA_SYSDATE()));
INSERT INTO TORVA_VEN.DISPONIBILIDADE_PRODUTO (ID_DISPONIBILIDADE_PRODUTO, ID_DISPONIBILIDADE_VENDA, SEQUENCIAL_PRODUTO) VALUES
    (1, 1, 11), (2, 1, 12), (3, 1, 13), (4, 2, 11), (5, 3, 11);
INSERT INTO TORVA_VEN.DISPONIBILIDADE_REGIAO (ID_DISPONIBILIDADE_PRODUTO, SEQUENCIAL_REGIAO_VENDA, QUANTIDADE_INICIAL,
    QUANTIDADE_REALOCADA, VENDIDO) VALUES
    (1, 1, 100, 20, 30), (2, 1, 50, NULL, NULL), (3, 1, 0, 10, 0), (1, 2, 70, 0, 70), (4, 1, 999, 0, 0);
INSERT INTO TORVA_VEN.DISPONIBILIDADE_EQUIPE_VENDA (ID_DISPONIBILIDADE_PRODUTO, ID_EQUIPE_VENDA, QUANTIDADE_INICIAL,
    QUANTIDADE_REALOCADA, VENDIDO) VALUES (5, 7, 40, 5, 12);
)";

} // namespace

// Adds the quota rows to the dialogs fixture and opens the stock query from the list. What the
// dialog held is copied into the two fields, because it can only be read while it is open.
class ConsultaSaldoTest : public RegisterDialogsTest {
protected:
    // The base goes first, since it inserts the parameters of company 4 that are updated here.
    // Changing its filter from 'R' to 'X' gives a company that works by neither region nor team.
    void SetUp() override
    {
        RegisterDialogsTest::SetUp();
        fx.execScript(QString::fromUtf8(kCotas));
        fx.execScript("UPDATE TORVA_VEN.PARAMETROS SET FILTRO_DIGITACAO_PEDIDO = 'X' WHERE CODIGO_EMPRESA = 4;");
    }
    // The list of a company searching one field for a text; "Est&oque" then shows the query, whose
    // rows (product|allocated|sold|left) and report pages are kept.
    void consulta(int empresa, int campo, const QString& texto, Script& script, bool previa)
    {
        mostra(empresa);
        // The cases below use position 0 for the order number, 5 for the sales team and 6 for the
        // region.
        screentest::chooseComboEntry(controle<QComboBox>("ComboCampo"), campo);
        controle<QLineEdit>("Word_Search")->setText(texto);
        script.modal([&](QDialog& d) {
            auto& dialogo = static_cast<TF_DigitacaoPedidoConsultaSaldo&>(d);
            linhasGrade.clear();
            auto* q = dialogo.Q_Saldo;
            // A query that was not opened leaves the list empty, just as one without rows does;
            // the cases below do not tell the two apart.
            if (q->isActive())
                for (q->first(); !q->eof(); q->next())
                    linhasGrade << q->fieldByName("DESCRICAO_PRODUTO")->asString() + "|"
                                       + q->fieldByName("ESTOQUE")->asString() + "|"
                                       + q->fieldByName("VENDIDOS")->asString() + "|"
                                       + q->fieldByName("DISPONIVEL")->asString();
            paginas.clear();
            // MontaRelatorio may give no report, and the pages then stay empty. With a report they
            // are laid out in memory and can be checked without reading the preview window.
            if (auto rel = dialogo.MontaRelatorio())
                paginas = platform::report::Layouter(*rel).run();
            screentest::click(dialogo.SpeedButton1); // the preview, when there is a report
            return int(Answer::Cancel);
        });
        // Queued after the query dialog because the preview opens from inside it. It is added only
        // when a report is expected.
        if (previa)
            script.modal(1);
        screentest::click(controle<QToolButton>("B_Pesquisa_Principal"));
    }
    QStringList linhasGrade;
    std::vector<platform::report::LaidOutPage> paginas;
};

TEST_F(ConsultaSaldoTest, TheRegionsQuotaOfTheListsDayWithItsReport)
{
    Script script;
    consulta(1, 6, QStringLiteral("1"), script, true);
    EXPECT_EQ(script.shown().last().text, QStringLiteral("TF_Preview"));
    // Allocated is the initial quantity plus the reallocated one: 100 + 20 = 120, less 30 sold
    // leaves 90. NULL counts as zero, so ALCATRA has 50, 0 and 50. COSTELA, with 0 initial and 10
    // reallocated, is not listed; nor are yesterday's 999 or region 2. The product code is filled
    // with zeros to six places, 1001 becoming 001001.
    EXPECT_EQ(linhasGrade, (QStringList{"001001-PICANHA|120|30|90", "001002-ALCATRA|50|0|50"}));
    // Must hold before front() is called, which is undefined on an empty vector.
    ASSERT_EQ(paginas.size(), 1u);
    const auto& p = paginas.front();
    ASSERT_TRUE(p.find("FGrupo"));
    EXPECT_EQ(p.find("LGrupo")->text, QStringLiteral("Região de Venda:"));
    // Only the end is compared; whatever the field puts before the region is left open.
    EXPECT_TRUE(p.find("FGrupo")->text.endsWith(QStringLiteral("001 - Capital"))) << qPrintable(p.find("FGrupo")->text);
    EXPECT_EQ(p.find("Sistema")->text, QStringLiteral("Torva - Sistemas Corporativos - RB"));
    EXPECT_EQ(p.find("FUsuario")->text, valor("SELECT USER FROM DUAL").toString());
    // One "Detalhe" band for each product row, the background changing from white to grey from one
    // row to the next.
    QList<QColor> fundos;
    for (const auto& b : p.items)
        if (b.name == QStringLiteral("Detalhe"))
            fundos << b.fill;
    EXPECT_EQ(fundos, (QList<QColor>{Qt::white, QColor(0xDB, 0xDB, 0xDB)}));
}

TEST_F(ConsultaSaldoTest, WhatTheListSearchesDecidesTheRows)
{
    struct Caso {
        const char* nome;
        int empresa;
        int campo;
        const char* texto;
        QStringList linhas;
    };
    // A text such as "1a" is not cut down to region 1, and a search by order number selects no
    // region. Region 2 shows 70 + 0 - 70 = 0, so a product sold out is still listed. The team's
    // text is trimmed before it is compared, and gives 40 + 5 = 45, less 12 sold, 33 left.
    const Caso casos[] = {
        {"order number: region 0", 1, 0, "8940", {}},
        {"a region text that is no number", 1, 6, "1a", {}},
        {"another region", 1, 6, "2", {"001001-PICANHA|70|70|0"}},
        {"sales team", 2, 5, " T1 ", {"001001-PICANHA|45|12|33"}},
        {"neither region nor team", 4, 6, "1", {}},
    };
    for (const Caso& c : casos) {
        // Puts the case's name into failure messages, including those raised inside consulta.
        SCOPED_TRACE(c.nome);
        Script script;
        // Neither: "&Imprime" does nothing.
        consulta(c.empresa, c.campo, QString::fromUtf8(c.texto), script, c.empresa != 4);
        EXPECT_EQ(linhasGrade, c.linhas);
        // Only here must there be no pages at all. The first two cases also find no rows, yet
        // their preview opens.
        if (c.empresa == 4) {
            EXPECT_TRUE(paginas.empty());
        }
    }
}
