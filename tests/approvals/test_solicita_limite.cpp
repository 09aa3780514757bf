// Credit-limit requests: filed from the order editor's path with the customer's credit situation, the
// permission check of the list and of that path, the list's filter and colours, and changing and deleting
// requests through the entry.
#include "ApprovalsFixture.h"

#include "approvals/TF_Solicita_Alteracao_Limite_Credito.h"
#include "approvals/TF_Solicita_Alteracao_Limite_Credito_Detalhe.h"
#include "base/TNumEdit.h"
#include "frame/TF_Erro.h"
#include "platform/data/DateConv.h"
#include "platform/ui/CellStyle.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBLabel.h"
#include "platform/ui/DBMemo.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DateEdit.h"

#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

using aptest::Script;
using platform::ui::Answer;
using screentest::control;

namespace {

// Customers: 1234 a company with its credit figures, 1235 a person, 1236 a branch whose head office is 1237.
const char* const kClientes = R"(
UPDATE TORVA_VEN.PARAMETROS SET ATIVAR_CONTROLE_ANALI_CREDITO = 1 WHERE CODIGO_EMPRESA = 1;
INSERT INTO TORVA_VEN.PERMISSAO_ANALISE_CREDITO (CODIGO_EMPRESA, USUARIO, SOLICITAR_CREDITO) VALUES (1, 'TESTE', 1);
INSERT INTO TORVA_FIN.SITUACAO_CLIENTE (SEQUENCIAL_SITUACAO_CLIENTE, DESCRICAO) VALUES (9, 'CLIENTE LIBERADO');
INSERT INTO TORVA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, NOME_FANTAZIA, TIPO_PESSOA, CGC, CGC_MATRIZ, LIMITE_PEDIDO,
    SEQUENCIAL_SITUACAO_CLIENTE) VALUES
    (1234, 'Frigorífico Serra Azul Ltda', 'SERRA AZUL', 'J', '11222333000181', NULL, 3000, 9),
    (1235, 'João da Silva', 'JOAO', 'F', '12345678909', NULL, NULL, NULL),
    (1236, 'Serra Azul Filial Ltda', 'FILIAL', 'J', '11111111000300', '11111111000101', 500, NULL),
    (1237, 'Serra Azul Matriz Ltda', 'MATRIZ', 'J', '11111111000101', NULL, 8000, NULL);
INSERT INTO SUITEDB_CREDITO_CLIENTE (CODIGO_CLIENTE, LIMITE_CREDITO, VALOR_DEBITO, PEDIDOS_PENDENTES) VALUES
    (1234, 10000, 2500, 1500);
)";

using Entrada = TF_Solicita_Alteracao_Limite_Credito_Detalhe;

} // namespace

// Adds the customers, the company's switch and the user's right to request credit to the common
// fixture, so a test starts with requests allowed and takes rights away where it needs to. The
// list form and the entry form are reached through their global pointers and live from the first
// lista() to TearDown.
class SolicitaLimiteTest : public ApprovalsTest {
protected:
    void SetUp() override
    {
        // Has to run first: the script that follows updates the parameter row of company 1 and
        // adds rows that refer to the base fixture's schema.
        ApprovalsTest::SetUp();
        fx.execScript(QString::fromUtf8(kClientes));
    }
    void TearDown() override
    {
        // The forms go before the base fixture is taken down, the reverse of the order in which
        // they were set up. The refusal test gets here with the form already freed.
        F_Solicita_Alteracao_Limite_Credito.free();
        ApprovalsTest::TearDown();
    }

    // Puts a request straight into the table, bypassing the forms, under a user other than the one
    // logged in. Tests can then see whether a later change through the entry keeps the original
    // user. Ids must be given in rising order: the sequence is set to the id just inserted, so
    // after 4 the next request filed by the program gets 5, while a lower id given last would turn
    // the sequence back.
    void solicitacao(int id, int cliente, const QDateTime& data, const char* situacao, const char* origem,
                     double valor = 1000)
    {
        fx.insert(QStringLiteral("TORVA_FIN.LIMITE_SOLICITACAO"),
                  {{QStringLiteral("ID_LIMITE_SOLICITACAO"), id},
                   {QStringLiteral("CODIGO_CLIENTE"), cliente},
                   {QStringLiteral("DATA"), data},
                   {QStringLiteral("USUARIO"), QStringLiteral("OUTRO")},
                   {QStringLiteral("VALOR_SOLICITADO"), valor},
                   {QStringLiteral("MOTIVO"), QStringLiteral("Compra de safra")},
                   {QStringLiteral("SITUACAO"), QString::fromLatin1(situacao)},
                   {QStringLiteral("ORIGEM"), QString::fromLatin1(origem)}});
        // the tests give ids in rising order: the sequence goes on after the last one
        fx.execScript(QStringLiteral("INSERT OR REPLACE INTO main.SUITEDB_SEQUENCE (SEQUENCE_NAME, LAST_VALUE) "
                                     "VALUES ('TORVA_FIN.SQ_LIMITE_SOLICITACAO', %1);")
                          .arg(id));
    }

    // Creates the list on first use and hands back the same form afterwards. Tests also call it
    // for its effect alone, before they use the entry's global pointer, even when the list itself
    // is not shown. After a free() the pointer is empty again and the next call builds a new form.
    TF_Solicita_Alteracao_Limite_Credito& lista()
    {
        if (!F_Solicita_Alteracao_Limite_Credito)
            F_Solicita_Alteracao_Limite_Credito.create();
        return *F_Solicita_Alteracao_Limite_Credito;
    }

    // The ids in the order the view shows them, so a comparison covers filter and sorting
    // together. Rows are read by position instead of stepping through the query, which leaves the
    // current record where the test put it.
    static QStringList ids(platform::data::Query& t)
    {
        QStringList out;
        for (int row = 0; row < t.viewRowCount(); ++row)
            out << t.valueAt(row, t.fieldByName(QStringLiteral("ID_LIMITE_SOLICITACAO"))->index()).toString();
        return out;
    }

    static QString texto(const Entrada& e, const char* nome) { return control<QLabel>(e, nome)->text(); }

    // Fills a control the way a user does and leaves it with Tab, because leaving is what sets off
    // the lookup of a customer code. The old text is selected first so that typing replaces it; a
    // control that is not a line edit, such as the memo, keeps its text.
    static void digita(QWidget* campo, const QString& valor)
    {
        campo->setFocus();
        aptest::settle();
        if (auto* linha = qobject_cast<QLineEdit*>(campo))
            linha->selectAll();
        screentest::type(campo, valor);
        screentest::press(campo, Qt::Key_Tab);
        aptest::settle();
    }

    // One value as text. The queries join several columns with slashes, so a single comparison
    // covers the whole stored row.
    QString linha(const QString& sql) { return valor(sql).toString(); }
};

// The order editor opens the entry directly with a customer and an origin code. The test looks at
// the credit figures shown beside the request, files it, and then reads the stored row.
TEST_F(SolicitaLimiteTest, OrderEditorPathFilesAPendingRequestBesideTheCustomersCreditSituation)
{
    Script script;
    // The handler is queued before the entry opens, since DadosCliente runs it as a modal dialog
    // and does not return until it closes. What the handler does is therefore finished when the
    // checks after the call begin.
    script.modal([&](QDialog&) {
        aptest::settle();
        Entrada& e = *F_Solicita_Alteracao_Limite_Credito_Detalhe;
        // The customer comes from the order, so neither the code, the search button nor the button
        // for a new request may be used on this path.
        EXPECT_FALSE(e.B_Novo->isEnabled());
        EXPECT_FALSE(e.DBE_Codigo->isEnabled());
        EXPECT_FALSE(e.B_ProcuraCliente->isEnabled());
        EXPECT_EQ(e.DBE_RazaoSocial->text(), "Frigorífico Serra Azul Ltda");
        EXPECT_EQ(e.DBE_Fantasia->text(), "SERRA AZUL");
        EXPECT_EQ(e.lblCGC->text(), "CNPJ ");
        EXPECT_EQ(e.lblRazaoSocial->text(), "Razão Social ");
        EXPECT_EQ(e.DBE_Situacao->text(), "Pendente");
        // limit 10000, debt 2500, pending orders 1500, order limit 3000, no category: no tolerance
        EXPECT_EQ(texto(e, "lblVALOR_LIMITE_PEDIDO_1"), "3.000,00");
        EXPECT_EQ(texto(e, "lblVALOR_CREDITO_TOTAL_1"), "10.000,00");
        EXPECT_EQ(texto(e, "lblVALOR_TOLERANCIA_CTG_1"), "0,00");
        // 10000 - 2500 - 1500 = 6000, with a tolerance of 0. The order limit of 3000 is shown on
        // its own and plays no part in this figure.
        EXPECT_EQ(texto(e, "lblVALOR_DISPONIVEL_EXIBICAO_1"), "6.000,00");
        EXPECT_EQ(texto(e, "lblDescricaoSituacao"), "CLIENTE LIBERADO");
        EXPECT_FALSE(e.lblRede->isVisibleTo(&e)); // no head office: the customer column only
        ApprovalsTest::fotografa(e, QStringLiteral("solicitacao_credito"));
        digita(e.DBE_LimiteSolicitado, QStringLiteral("15000"));
        // No Tab follows here, unlike in digita: the reason is still being edited when the save
        // button is clicked.
        e.DBM_Motivo->setFocus();
        screentest::type(e.DBM_Motivo, QStringLiteral("Aumento das compras de fim de ano"));
        screentest::click(e.B_Grava);
        aptest::settle();
        EXPECT_FALSE(e.isVisible());
        return 0;
    });
    // The list is created but not shown; the entry works without it being visible.
    lista();
    F_Solicita_Alteracao_Limite_Credito_Detalhe->DadosCliente(1234, QStringLiteral("PD"));
    // Without this check a dialog that did not open would go unnoticed, because the expectations
    // inside the handler would not have run.
    EXPECT_EQ(script.pending(), 0);

    // The 1 comes from the sequence, TESTE is the logged-in user, P is the state a new request
    // starts in, and PD is the origin passed to DadosCliente.
    EXPECT_EQ(linha(QStringLiteral("SELECT ID_LIMITE_SOLICITACAO || '/' || CODIGO_CLIENTE || '/' || USUARIO || '/' || "
                                   "VALOR_SOLICITADO || '/' || MOTIVO || '/' || SITUACAO || '/' || ORIGEM "
                                   "FROM TORVA_FIN.LIMITE_SOLICITACAO")),
              "1/1234/TESTE/15000/Aumento das compras de fim de ano/P/PD");
    EXPECT_EQ(linha(QStringLiteral("SELECT TO_CHAR(DATA, 'YYYY-MM-DD') FROM TORVA_FIN.LIMITE_SOLICITACAO")),
              hoje.toString(QStringLiteral("yyyy-MM-dd")));
    // Saving must end its own transaction, or the next operation on the session would run inside
    // it.
    EXPECT_FALSE(Data_Base().inTransaction());
}

// Alt+G with the cursor still in the control that holds an edit: the request is saved with it.
TEST_F(SolicitaLimiteTest, SaveByAcceleratorStoresThePendingEditOfEachKindOfControl)
{
    // One case for each kind of control, since a number field and a memo hand their text to the
    // record in their own ways. In both, the other control is filled first and so has already lost
    // the focus.
    const struct {
        const char* kind;
        bool memoLast; // the memo is typed last, so it holds the pending edit
        const char* column;
        const char* stored;
    } casos[] = {{"number", false, "VALOR_SOLICITADO", "15000"}, {"memo", true, "MOTIVO", "Safra maior"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.kind);
        // The SELECT at the end has no WHERE, so the request of the previous case must be gone.
        fx.execScript(QStringLiteral("DELETE FROM TORVA_FIN.LIMITE_SOLICITACAO;"));
        Script script;
        script.modal([&](QDialog&) {
            aptest::settle();
            Entrada& e = *F_Solicita_Alteracao_Limite_Credito_Detalhe;
            // Keyboard shortcuts go to the active window, so the entry has to be active before
            // Alt+G is sent.
            screentest::activate(e);
            const auto limite = [&] { screentest::typeInto(e.DBE_LimiteSolicitado, QStringLiteral("15000")); };
            const auto motivo = [&] { screentest::typeInto(e.DBM_Motivo, QStringLiteral("Safra maior")); };
            if (c.memoLast) {
                limite();
                motivo();
            } else {
                motivo();
                limite();
            }
            // Unlike a click on the button, the shortcut does not first move the focus out of the
            // control, so the save itself has to fetch the text still being edited.
            screentest::pressAccelerator('G');
            EXPECT_FALSE(e.isVisible());
            return 0;
        });
        lista();
        F_Solicita_Alteracao_Limite_Credito_Detalhe->DadosCliente(1234, QStringLiteral("PD"));
        // Compares just the column typed last, the one whose edit was pending at the moment of
        // saving.
        EXPECT_EQ(linha(QStringLiteral("SELECT %1 FROM TORVA_FIN.LIMITE_SOLICITACAO").arg(QString::fromUtf8(c.column))),
                  QString::fromUtf8(c.stored));
    }
}

// Enter in the amount moves on, with the amount in the request; in the reason it breaks the line. Alt+G then
// saves both.
TEST_F(SolicitaLimiteTest, EnterMovesOnFromTheAmountAndBreaksTheLineInTheReason)
{
    Script script;
    script.modal([&](QDialog&) {
        aptest::settle();
        Entrada& e = *F_Solicita_Alteracao_Limite_Credito_Detalhe;
        screentest::activate(e);
        screentest::typeInto(e.DBE_LimiteSolicitado, QStringLiteral("15000"));
        screentest::pressEnter();
        EXPECT_FALSE(e.DBE_LimiteSolicitado->hasFocus());
        // Read from the field behind the control, not from its text: this shows that Enter handed
        // the amount to the record and did not merely move the focus.
        EXPECT_EQ(e.DBE_LimiteSolicitado->link().field()->asFloat(), 15000);

        screentest::typeInto(e.DBM_Motivo, QStringLiteral("Safra"));
        screentest::pressEnter();
        // Types into whatever has the focus instead of naming the memo. If Enter had moved on, the
        // word would land in another control and the stored reason would lack its second line.
        screentest::type(screentest::focused(), QStringLiteral("maior"));
        EXPECT_TRUE(e.DBM_Motivo->hasFocus());
        screentest::pressAccelerator('G');
        EXPECT_FALSE(e.isVisible());
        return 0;
    });
    lista();
    F_Solicita_Alteracao_Limite_Credito_Detalhe->DadosCliente(1234, QStringLiteral("PD"));
    EXPECT_EQ(linha(QStringLiteral("SELECT VALOR_SOLICITADO || '/' || MOTIVO FROM TORVA_FIN.LIMITE_SOLICITACAO")),
              "15000/Safra\nmaior");
}

// Three ways to lose access: the company's switch off, no permission row, and a permission row
// with the right at 0. Each is tried by opening the list and by the order editor's path, and
// neither may leave a request behind.
TEST_F(SolicitaLimiteTest, CompanyWithoutCreditAnalysisOrUserWithoutTheRightIsRefusedEverywhere)
{
    const QString semControle = QStringLiteral(
        "Atenção! Só é permitido utilizar esse programa se o Parâmetro de Vendas \"Ativar Controle de Análise de Crédito\" "
        "estiver marcado. Por favor, verifique!");
    const QString semPermissao = QStringLiteral(
        "Atenção! Usuário concectado não possui permissão para Solicitar Crédito! Por favor, verifique em Parâmetros de "
        "Vendas, abas Crédito e Cobrança, Análise de Crédito.");
    // The missing row yields the message about the company's parameter although that parameter is
    // still on; just a row with the right at 0 yields the one about the user.
    const struct {
        const char* ajuste;
        const QString& mensagem;
    } casos[] = {
        {"UPDATE TORVA_VEN.PARAMETROS SET ATIVAR_CONTROLE_ANALI_CREDITO = 0 WHERE CODIGO_EMPRESA = 1", semControle},
        {"DELETE FROM TORVA_VEN.PERMISSAO_ANALISE_CREDITO", semControle}, // no row at all
        {"UPDATE TORVA_VEN.PERMISSAO_ANALISE_CREDITO SET SOLICITAR_CREDITO = 0", semPermissao},
    };
    for (const auto& c : casos) {
        fx.execScript(QString::fromLatin1(c.ajuste) + u';');
        {
            // Each path has its own script in its own block, so an answer left over from the first
            // cannot serve the second.
            Script script;
            script.answer(Answer::Ok);
            TF_Solicita_Alteracao_Limite_Credito& l = lista();
            l.show();
            // The form closes itself after being shown, so pending events have to be processed
            // before its visibility is checked.
            aptest::settle();
            EXPECT_EQ(script.last().text, c.mensagem) << c.ajuste;
            EXPECT_FALSE(l.isVisible()) << c.ajuste; // closed right after showing
        }
        {
            // The order editor's path shows no entry (the script would fail on a modal run).
            Script script;
            script.answer(Answer::Ok);
            F_Solicita_Alteracao_Limite_Credito_Detalhe->DadosCliente(1234, QStringLiteral("PD"));
            EXPECT_EQ(script.last().text, c.mensagem) << c.ajuste;
        }
        EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM TORVA_FIN.LIMITE_SOLICITACAO")).toInt(), 0);
        // The next case starts with newly built forms, opened under its own settings.
        F_Solicita_Alteracao_Limite_Credito.free();
        // Brings back the state from SetUp. The permission row is deleted before it is inserted
        // because one case has removed it and the others have left it in place.
        fx.execScript(QString::fromUtf8(
            "UPDATE TORVA_VEN.PARAMETROS SET ATIVAR_CONTROLE_ANALI_CREDITO = 1 WHERE CODIGO_EMPRESA = 1;"
            "DELETE FROM TORVA_VEN.PERMISSAO_ANALISE_CREDITO;"
            "INSERT INTO TORVA_VEN.PERMISSAO_ANALISE_CREDITO (CODIGO_EMPRESA, USUARIO, SOLICITAR_CREDITO) VALUES (1, 'TESTE', 1);"));
    }
}

// The four requests sit around the edges of a period that ends yesterday. The test goes from
// filtering to colours, to the customer lookup and finally to a manual request that must appear in
// the list by itself.
TEST_F(SolicitaLimiteTest, ListFiltersByCustomerAndPeriodDrawsPendingRedAndFilesManualRequests)
{
    const QDate ultimo = hoje.addDays(-1);
    solicitacao(1, 1234, hoje.addDays(-3).startOfDay().addSecs(9 * 3600), "P", "PD");
    // 23:59 on the last day still counts: the end date covers the whole day, not just its first
    // moment.
    solicitacao(2, 1235, ultimo.startOfDay().addSecs(23 * 3600 + 59 * 60), "A", "TE");
    solicitacao(3, 1234, hoje.startOfDay(), "C", "MA");              // 00:00 of the day after the period
    solicitacao(4, 1236, hoje.addDays(-10).startOfDay(), "E", "FC"); // before the period

    Script script;
    TF_Solicita_Alteracao_Limite_Credito& l = lista();
    l.show();
    aptest::settle();
    l.edtDataInicio->setDate(hoje.addDays(-5));
    l.edtDataFinal->setDate(ultimo);
    screentest::click(l.B_Localiza);
    aptest::settle();
    EXPECT_EQ(ids(*l.MainTable), (QStringList{"1", "2"}));
    EXPECT_EQ(l.lblCliente->text(), "< Todos >");
    // The list shows the origin code PD as a readable text through a separate field.
    EXPECT_EQ(l.MainTable->fieldByName(QStringLiteral("ORIGEM_SOLICITACAO"))->asString(), "Pedido Desktop");
    EXPECT_EQ(l.MainTable->fieldByName(QStringLiteral("VALOR_SOLICITADO"))->displayText(), "1.000,00");

    // Pending rows red, others as the grid draws them (black); a selected row white on the selection colour. Each
    // row looked at as the grid paints it, another row clicked first unless it is the selected one.
    const auto cor = [&](int row, bool selecionada) {
        auto* grade = l.gridManutencaoCredito;
        // Picking the other row as 1 - row works because the list holds exactly two rows here, 0
        // and 1.
        screentest::clickRow(grade, selecionada ? row : 1 - row, 1);
        return screentest::cellColours(grade, row, 0);
    };
    EXPECT_TRUE(screentest::sameColour(cor(0, false).text, Qt::red));
    EXPECT_TRUE(screentest::sameColour(cor(1, false).text, Qt::black));
    // Row 0 is the pending one, so this also shows that the selection colours win over the red.
    const screentest::CellColours selecionada = cor(0, true);
    EXPECT_TRUE(screentest::sameColour(selecionada.text, Qt::white));
    EXPECT_EQ(selecionada.background, QColor(10, 36, 106));

    digita(l.edtCliente, QStringLiteral("1235"));
    EXPECT_EQ(l.lblCliente->text(), "João da Silva");
    screentest::click(l.B_Localiza);
    aptest::settle();
    EXPECT_EQ(ids(*l.MainTable), QStringList{"2"});

    // The box appears while digita is still running, when Tab leaves the field, so its answer must
    // be queued beforehand.
    script.answer(Answer::Ok);
    l.edtCliente->clear();
    digita(l.edtCliente, QStringLiteral("999"));
    EXPECT_EQ(script.last().text, "Cliente não Cadastrado no Sistema!");
    // After an unknown code the field goes back to 0 and keeps the focus, so the search below runs
    // without a customer filter.
    EXPECT_EQ(l.edtCliente->Value(), 0);
    EXPECT_EQ(QApplication::focusWidget(), l.edtCliente);

    // "Novo": a manual request, listed again afterwards.
    l.edtDataFinal->setDate(hoje);
    // The period now reaches today, otherwise the request filed here would be stored but missing
    // from the list.
    script.modal([&](QDialog&) {
        aptest::settle();
        Entrada& e = *F_Solicita_Alteracao_Limite_Credito_Detalhe;
        // On the manual path the customer is chosen in the entry, so the code is open, in contrast
        // to the order editor's path.
        EXPECT_TRUE(e.DBE_Codigo->isEnabled());
        digita(e.DBE_Codigo, QStringLiteral("1235"));
        EXPECT_EQ(e.DBE_RazaoSocial->text(), "João da Silva");
        EXPECT_EQ(e.lblCGC->text(), "CPF ");
        EXPECT_EQ(e.lblRazaoSocial->text(), "Nome ");
        // The mask is read from the list's own query: the entry edits the record of that query,
        // and the mask follows the type of customer, here a person.
        EXPECT_EQ(l.MainTable->fieldByName(QStringLiteral("CGC"))->editMask(), "999.999.999-99;0;_");
        // The reason is left empty on this request, and it is saved nevertheless.
        digita(e.DBE_LimiteSolicitado, QStringLiteral("2000"));
        screentest::click(e.B_Grava);
        aptest::settle();
        return 0;
    });
    screentest::click(l.B_Novo);
    aptest::settle();
    // Request 1 was in the list before the entry opened; it must be unchanged, which shows that a
    // new record was added and not an existing one overwritten.
    EXPECT_EQ(linha(QStringLiteral(
                  "SELECT CODIGO_CLIENTE || '/' || SITUACAO || '/' || ORIGEM FROM TORVA_FIN.LIMITE_SOLICITACAO "
                  "WHERE ID_LIMITE_SOLICITACAO = 1")),
              "1234/P/PD");
    // The helper left the sequence at 4, so the new request is the one above it. MA is the origin
    // given to requests filed from the list.
    EXPECT_EQ(
        linha(QStringLiteral("SELECT CODIGO_CLIENTE || '/' || SITUACAO || '/' || ORIGEM || '/' || VALOR_SOLICITADO "
                             "FROM TORVA_FIN.LIMITE_SOLICITACAO WHERE ID_LIMITE_SOLICITACAO > 4")),
        "1235/P/MA/2000");
    // Request 3, dated today at 00:00, enters with the new end date, while request 4 is still
    // before the start.
    EXPECT_EQ(ids(*l.MainTable), (QStringList{"1", "2", "3", "5"})); // searched again: today's too
}

// The state of a request decides what the entry allows: an approved one opens with everything
// locked, a pending one lets the limit and the reason change but not the customer. Both visits use
// the same entry form, so what the first one disables must be enabled again for the second.
TEST_F(SolicitaLimiteTest, ApprovedRequestsAreOnlyViewedPendingOnesChangeLimitAndReasonAndRequestsAreDeleted)
{
    solicitacao(1, 1234, hoje.startOfDay().addSecs(3600), "A", "MA", 5000);
    solicitacao(2, 1236, hoje.startOfDay().addSecs(7200), "P", "MA", 700);
    Script script;
    TF_Solicita_Alteracao_Limite_Credito& l = lista();
    l.show();
    aptest::settle();
    ASSERT_EQ(ids(*l.MainTable), (QStringList{"1", "2"}));

    script.modal([&](QDialog&) {
        aptest::settle();
        Entrada& e = *F_Solicita_Alteracao_Limite_Credito_Detalhe;
        // The list's element type is spelled out because the controls are of different classes and
        // share just their QWidget base.
        for (QWidget* w : std::initializer_list<QWidget*>{e.DBE_Codigo, e.B_ProcuraCliente, e.B_Novo,
                                                          e.DBE_LimiteSolicitado, e.DBM_Motivo, e.B_Grava})
            EXPECT_FALSE(w->isEnabled()) << qPrintable(w->objectName());
        EXPECT_EQ(e.DBE_Situacao->text(), "Aprovada");
        EXPECT_EQ(e.DBE_Situacao->palette().color(QPalette::Text), QColor(0, 0, 128));
        return 0;
    });
    // Selects the record through the grid, as a user would; the second visit below moves the query
    // itself with locate. The change button acts on the current record either way.
    l.gridManutencaoCredito->setCurrentIndex(l.gridManutencaoCredito->model()->index(0, 0));
    screentest::click(l.B_Altera);
    aptest::settle();

    ASSERT_TRUE(l.MainTable->locate(QStringLiteral("ID_LIMITE_SOLICITACAO"), 2));
    script.modal([&](QDialog&) {
        aptest::settle();
        Entrada& e = *F_Solicita_Alteracao_Limite_Credito_Detalhe;
        EXPECT_FALSE(e.DBE_Codigo->isEnabled());
        EXPECT_TRUE(e.DBE_LimiteSolicitado->isEnabled());
        EXPECT_TRUE(e.B_Grava->isEnabled());
        EXPECT_EQ(e.DBE_Situacao->palette().color(QPalette::Text), QColor(Qt::red));
        // A head office: the chain column shows its order limit.
        EXPECT_TRUE(e.lblRede->isVisibleTo(&e));
        // Customer 1236 names 11111111000101 as its head office, the number of customer 1237. The
        // 8000 is therefore the head office's order limit, while the customer's own column shows
        // 500.
        EXPECT_EQ(texto(e, "lblVALOR_LIMITE_PEDIDO_REDE_2"), "8.000,00");
        EXPECT_EQ(texto(e, "lblVALOR_LIMITE_PEDIDO_1"), "500,00");
        digita(e.DBE_LimiteSolicitado, QStringLiteral("900"));
        screentest::click(e.B_Grava);
        aptest::settle();
        return 0;
    });
    screentest::click(l.B_Altera);
    aptest::settle();
    // The amount goes from 700 to 900, but the request still belongs to the user who filed it and
    // is still pending.
    EXPECT_EQ(
        linha(QStringLiteral("SELECT CODIGO_CLIENTE || '/' || VALOR_SOLICITADO || '/' || USUARIO || '/' || SITUACAO "
                             "FROM TORVA_FIN.LIMITE_SOLICITACAO WHERE ID_LIMITE_SOLICITACAO = 2")),
        "1236/900/OUTRO/P");

    // Every control is back for the next opening.
    Entrada& e = *F_Solicita_Alteracao_Limite_Credito_Detalhe;
    EXPECT_TRUE(e.DBE_Codigo->isEnabled());
    EXPECT_TRUE(e.B_Grava->isEnabled());

    // This is the approved request: being locked for changes does not keep it from being deleted.
    ASSERT_TRUE(l.MainTable->locate(QStringLiteral("ID_LIMITE_SOLICITACAO"), 1));
    script.answer(Answer::Yes);
    screentest::click(l.B_Exclui);
    aptest::settle();
    EXPECT_EQ(script.last().text, "Deseja excluir registro?");
    // The one left is request 2.
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM TORVA_FIN.LIMITE_SOLICITACAO")).toInt(), 1);
    EXPECT_FALSE(Data_Base().inTransaction());
}

// A click on a column title orders the list by it (the next reverses it) and keeps it open: "&Novo" files a
// request and the list, searched again, keeps the order. A start date the search refuses leaves the list
// open on the rows it shows, and "&Novo" still works.
TEST_F(SolicitaLimiteTest, TitleClicksSortTheListAndARefusedDateKeepsItOpenForNovo)
{
    // Dates and names are arranged to give different orders: by date 1, 2, 3, by company name 2,
    // 3, 1. A click that did nothing could not pass for a sort.
    solicitacao(1, 1236, hoje.addDays(-2).startOfDay().addSecs(9 * 3600), "P", "MA"); // Serra Azul Filial
    solicitacao(2, 1234, hoje.addDays(-1).startOfDay().addSecs(9 * 3600), "P", "MA"); // Frigorífico Serra Azul
    solicitacao(3, 1235, hoje.startOfDay().addSecs(8 * 3600), "A", "TE");             // João da Silva
    Script script;
    TF_Solicita_Alteracao_Limite_Credito& l = lista();
    l.show();
    screentest::activate(l);
    screentest::typeInto(l.edtDataInicio, hoje.addDays(-5).toString(QStringLiteral("ddMMyyyy")));
    screentest::click(l.B_Localiza);
    ASSERT_EQ(ids(*l.MainTable), (QStringList{"1", "2", "3"})); // by date

    platform::ui::DataGrid* grade = l.gridManutencaoCredito;
    // Looked up by field name, so the test does not depend on where the column stands in the grid.
    const int razao = grade->columnOf(QStringLiteral("RAZAO_SOCIAL"));
    screentest::clickColumnTitle(grade, razao);
    aptest::settle();
    EXPECT_EQ(ids(*l.MainTable), (QStringList{"2", "3", "1"}));
    screentest::clickColumnTitle(grade, razao);
    aptest::settle();
    EXPECT_EQ(ids(*l.MainTable), (QStringList{"1", "3", "2"}));
    ASSERT_TRUE(l.MainTable->isActive());

    // Files a request through the entry for the given customer. The handler is queued first and
    // runs inside the click on the button; the check at the end makes sure that the entry did
    // open.
    const auto novo = [&](const char* cliente) {
        script.modal([&, cliente](QDialog&) {
            aptest::settle();
            Entrada& e = *F_Solicita_Alteracao_Limite_Credito_Detalhe;
            screentest::activate(e);
            digita(e.DBE_Codigo, QString::fromLatin1(cliente));
            digita(e.DBE_LimiteSolicitado, QStringLiteral("2000"));
            screentest::click(e.B_Grava);
            return 0;
        });
        screentest::click(l.B_Novo);
        aptest::settle();
        EXPECT_EQ(script.pending(), 0);
    };
    novo("1237"); // Serra Azul Matriz, first of the descending order
    // The new request is number 4, and its customer's name sorts after that of request 1, so it
    // leads in descending order. At the end of the list it would mean that the sorting was lost in
    // the new search.
    EXPECT_EQ(ids(*l.MainTable), (QStringList{"4", "1", "3", "2"}));

    // Row 2 of 4, 1, 3, 2 is request 3. It is made current so that the refused search can be shown
    // to leave the position alone as well as the rows.
    screentest::clickRow(grade, 2);
    ASSERT_EQ(l.MainTable->fieldByName(QStringLiteral("ID_LIMITE_SOLICITACAO"))->asInteger(), 3);
    QString erro;
    script.modal([&](QDialog&) {
        // The technical message is copied while the error window is open, for the checks after it
        // has closed.
        erro = F_Erro->sMensagemTecnica;
        return 1;
    });
    // The 31st of February does not exist in any year, so the current year can be appended without
    // making the date valid.
    screentest::typeInto(l.edtDataInicio, QStringLiteral("3102") + QString::number(hoje.year()));
    screentest::click(l.B_Localiza);
    aptest::settle();
    EXPECT_EQ(script.pending(), 0) << "the refused date reaches the error window";
    EXPECT_TRUE(erro.contains(QStringLiteral("31/02/"))) << erro.toStdString();
    EXPECT_TRUE(l.MainTable->isActive());
    EXPECT_EQ(ids(*l.MainTable), (QStringList{"4", "1", "3", "2"}));
    EXPECT_EQ(l.MainTable->fieldByName(QStringLiteral("ID_LIMITE_SOLICITACAO"))->asInteger(), 3); // still current

    // Filing a request searches the list again, so a valid start date has to be back in the field
    // first.
    screentest::typeInto(l.edtDataInicio, hoje.addDays(-5).toString(QStringLiteral("ddMMyyyy")));
    novo("1235");
    // Requests 3 and 5 now belong to the same customer and tie on the sorted name. Their order
    // among themselves is not fixed, so the test checks the number of rows and the presence of the
    // new one instead of the full sequence.
    const QStringList depois = ids(*l.MainTable);
    EXPECT_EQ(depois.size(), 5);
    EXPECT_TRUE(depois.contains(QStringLiteral("5"))) << depois.join(u' ').toStdString();
}
