// The order editor's customer credit situation: the figures and their colours, the customer or chain column,
// the replicated limits' refresh and its button, and the manual release of an
// order the taxpayer registry did not clear.
#include "CreditoFixture.h"
#include "EditorFieldsFixture.h"

#include "approvals/TF_Solicita_Alteracao_Limite_Credito.h"
#include "approvals/TF_Solicita_Alteracao_Limite_Credito_Detalhe.h"
#include "base/TF_Login_Confirmacao.h"
#include "base/TF_MotivoSintegra.h"
#include "frame/TDataModule_Library.h"
#include "frame/TF_Erro.h"
#include "platform/Abort.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBLabel.h"
#include "platform/ui/DBMemo.h"

#include <QCheckBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTest>
#include <QToolButton>

using platform::ui::Answer;
using platform::ui::MsgKind;

// Tests drive the editor's real widgets through the inherited helpers: the fixture database is
// changed by SQL, an order is opened, and the outcome is read back from labels, palettes, the
// credit query or the call log.
class CreditoTest : public EditorFieldsTest {
protected:
    // The base set-up comes first because `fx` is used straight after it. Call recording is
    // switched on before any order opens, since `chamadasHistorico` counts rows of the call log.
    void SetUp() override
    {
        EditorFieldsTest::SetUp();
        fx.recordCalls();
        otest::creditoBloqueado(fx);
    }

    double credito(const char* coluna) { return editor().Credito.Q_Credito_Cliente->fieldByName(coluna)->asFloat(); }
    // Reads the label text role only. The observation box is a text edit, so its tests read
    // `QPalette::Text` directly instead of using this helper.
    QColor cor(const char* nome) { return c(nome)->palette().color(QPalette::WindowText); }
    // The count is cumulative within a test: a later expectation of 3 after an earlier 3 means no
    // new call was made.
    int chamadasHistorico()
    {
        return valor(QStringLiteral("SELECT COUNT(*) FROM main.SUITEDB_CALL_LOG "
                                    "WHERE ROUTINE = 'TORVA_VEN.ATUALIZA_HIST_CREDITO_CLIENTE'"))
            .toInt();
    }
    void matriz(double limitePedido) { otest::matriz(fx, limitePedido); }
};

// Works the balance through twice. With a limit of 1000 the 10 % tolerance is 100, and 1000 + 100
// - 300 - 200 leaves 600, shown in navy. The second half lowers the limit until the balance turns
// negative.
TEST_F(CreditoTest, ComputedLimitsShowTheAvailableBalanceInNavyAndNothingLeftInRed)
{
    // The condition and the delivery date below give the due dates checked later: 2 March 2026
    // plus 30 days is 1 April, plus 60 days is 1 May.
    fx.execScript(QStringLiteral("UPDATE TORVA_VEN.CONDICAO_PAGAMENTO SET CODIGO_CONDICAO_PAGAMENTO = '30/60';"));
    pedido(10, {{"DATA_ENTREGA", QDateTime(QDate(2026, 3, 2), QTime(0, 0))}});
    abreEditor(10);
    EXPECT_DOUBLE_EQ(credito("VALOR_TOLERANCIA_CTG"), 100);
    EXPECT_DOUBLE_EQ(credito("VALOR_DISPONIVEL"), 600);
    EXPECT_EQ(c<QLabel>("dbSaldoC")->text(), "600,00");
    EXPECT_EQ(c<QLabel>("dbLimiteCreditoC")->text(), "1.000,00");
    EXPECT_EQ(c<QLabel>("DBText6")->text(), "Normal");
    EXPECT_EQ(c<QLabel>("dbSitVencimento")->text(), "01/04/2026 - 01/05/2026");
    EXPECT_EQ(cor("dbSaldoC"), QColor(0, 0, 128));
    EXPECT_EQ(c("dbObsAtualizacaoLimiteCredito")->palette().color(QPalette::Text), QColor(Qt::black));

    // A limit of 400 carries a tolerance of 40, so 440 - 500 gives -60.
    fx.execScript(QStringLiteral("UPDATE main.SUITEDB_CREDITO_CLIENTE SET LIMITE_CREDITO = 400;"));
    // The row was changed behind the editor's back, so the query and the colours follow only after
    // this explicit refresh.
    editor().Credito.AtualizaCreditoCliente();
    EXPECT_DOUBLE_EQ(credito("VALOR_DISPONIVEL"), -60);
    EXPECT_EQ(cor("dbSaldoC"), QColor(Qt::red));
    EXPECT_EQ(cor("dbSaldoR"), QColor(Qt::red));
}

// Runs the same order with the customer's ignore flag off and then on. Off shows the chain column
// and hides the customer's own figures; on does the reverse. The customer's debit stays visible in
// both runs.
TEST_F(CreditoTest, ABranchShowsItsChainUnlessItIgnoresTheHeadOfficeLimits)
{
    matriz(5000);
    const QStringList rede{"dbLimitePedidoR", "dbLimiteCreditoR", "dbTolLimiteCreditoR",
                           "dbDebitoR",       "dbSaldoR",         "dbPedPendenteR"};
    const QStringList cliente{"dbLimiteCreditoC", "dbTolLimiteCreditoC", "dbSaldoC", "dbLimitePedidoC",
                              "dbPedPendenteC"};
    pedido(10, {{"DISTRIBUICAO_REDE", 1}});
    for (int ignora : {0, 1}) {
        fx.execScript(
            QStringLiteral("UPDATE TORVA_FIN.CLIENTE SET IGNORAR_LIMITE_CREDITO_MATRIZ = %1 WHERE CODIGO_CLIENTE = 1;")
                .arg(ignora));
        // The flag is written before the editor opens, so each pass displays the limits from its
        // own setting.
        TF_DigitacaoPedidoDetalhe& ed = abreEditor(10);
        for (const QString& nome : rede)
            EXPECT_EQ(!c(nome.toUtf8())->isHidden(), ignora == 0) << nome.toStdString() << ignora;
        for (const QString& nome : cliente)
            EXPECT_EQ(!c(nome.toUtf8())->isHidden(), ignora == 1) << nome.toStdString() << ignora;
        EXPECT_FALSE(c("dbDebitoC")->isHidden());
        EXPECT_EQ(c<QLabel>("dbLimitePedidoR")->text(), "5.000,00");
        // As the customer changes: a branch that ignores its chain cannot distribute to it.
        auto* rede = c<QCheckBox>("ckbDistribuicaoRede");
        // Checked but disabled is a mixed state that is wrong for either flag value, so the call
        // below has to correct one half of it each time: enable the box for 0, clear the check for
        // 1.
        rede->setChecked(true);
        rede->setEnabled(false);
        ed.ExibeLimitesCredito();
        EXPECT_EQ(rede->isChecked(), ignora == 0) << ignora;
        EXPECT_EQ(rede->isEnabled(), ignora == 0) << ignora;
        // Each pass needs a freshly opened editor, so this one is closed before the flag changes
        // again.
        fecha();
    }
}

// Follows the replicated refresh through the count of routine calls: 3 on opening, still 3 after a
// plain refresh and after a No, then 4 once both questions are answered Yes.
TEST_F(CreditoTest, ReplicatedLimitsAreRefreshedOnceUntilTheButtonsSecondQuestionIsAnsweredYes)
{
    basetest::Script script;
    // The reply list is used up in order: the three attempts on opening take the zeros, and the
    // fourth call, made by the button, gets the 1 that counts as refreshed.
    fx.execScript(QStringLiteral(
        "UPDATE TORVA_VEN.PARAMETROS SET UTILIZA_LIMITE_CREDITO_RPL = 1 WHERE CODIGO_EMPRESA = 1;"
        "INSERT INTO main.SUITEDB_HIST_CREDITO_RESPOSTA (CODIGO_CLIENTE, RESPOSTAS) VALUES (1, '0,0,0,1');"));
    pedido(10);
    abreEditor(10, "CA");
    // Three attempts, none refreshed: no history yet.
    EXPECT_EQ(chamadasHistorico(), 3);
    EXPECT_EQ(valor(QStringLiteral("SELECT ARGS FROM main.SUITEDB_CALL_LOG WHERE ROUTINE = "
                                   "'TORVA_VEN.ATUALIZA_HIST_CREDITO_CLIENTE'"))
                  .toString()
                  .contains("P_EMPRESA_LOCAL"),
              true);
    EXPECT_EQ(c<QPlainTextEdit>("dbObsAtualizacaoLimiteCredito")->toPlainText(), "LIMITE DESATUALIZADO!!!");
    EXPECT_EQ(c("dbObsAtualizacaoLimiteCredito")->palette().color(QPalette::Text), QColor(Qt::red));
    // Without refreshed limits the available balance reads 0, not the 600 that the same figures
    // give at the end of this test.
    EXPECT_DOUBLE_EQ(credito("VALOR_DISPONIVEL"), 0);
    // A further refresh of the open order rereads the figures but does not start another round of
    // attempts.
    editor().Credito.AtualizaCreditoCliente();
    EXPECT_EQ(chamadasHistorico(), 3);

    // The button: a No to the second question only reads the figures again.
    auto* botao = c<QToolButton>("btnAtualizaLimiteCredito");
    EXPECT_FALSE(botao->isHidden());
    // Answers are queued before the click because the questions are asked while the click is being
    // handled.
    script.answer(Answer::Yes).answer(Answer::No);
    screentest::click(botao);
    // An assertion that stops the test, since the next lines index into the list.
    ASSERT_EQ(script.shown().size(), 2);
    EXPECT_EQ(script.shown()[0].text,
              "Deseja sincronizar os dados do cliente (Informações de Crédito) de acordo com a Matriz?");
    EXPECT_EQ(script.shown()[0].caption, ".:: Atenção ::.");
    EXPECT_EQ(chamadasHistorico(), 3);
    script.answer(Answer::Yes).answer(Answer::Yes);
    screentest::click(botao);
    EXPECT_EQ(
        script.last().text,
        "O cliente deste pedido já atualizou os dados recentemente. Deseja realmente atualizar os dados novamente?");
    EXPECT_EQ(chamadasHistorico(), 4);
    // 1000 + 10 % tolerance - 300 - 200
    EXPECT_DOUBLE_EQ(credito("VALOR_DISPONIVEL"), 600);
    EXPECT_TRUE(c<QPlainTextEdit>("dbObsAtualizacaoLimiteCredito")->toPlainText().startsWith("Limite atualizado em"));
    EXPECT_EQ(c("dbObsAtualizacaoLimiteCredito")->palette().color(QPalette::Text), QColor(Qt::black));
}

// A routine that fails is handled like one that reports nothing refreshed: no message appears, the
// credit query still opens and the box carries the outdated warning.
TEST_F(CreditoTest, AFailingCentralDatabaseIsTriedThreeTimesASecondApartWithoutAWord)
{
    basetest::Script script;
    fx.execScript(
        QStringLiteral("UPDATE TORVA_VEN.PARAMETROS SET UTILIZA_LIMITE_CREDITO_RPL = 1 WHERE CODIGO_EMPRESA = 1;"
                       "INSERT INTO main.SUITEDB_HIST_CREDITO_RESPOSTA (CODIGO_CLIENTE, FALHA) VALUES (1, 1);"));
    pedido(10);
    QElapsedTimer relogio;
    relogio.start();
    abreEditor(10);
    // The bound sits 100 ms under three full seconds. Two one-second pauses would give only about
    // 2000 ms, so the elapsed time has to cover a wait for each of the three attempts.
    EXPECT_GE(relogio.elapsed(), 2900);
    EXPECT_TRUE(script.shown().isEmpty());
    EXPECT_TRUE(editor().Credito.Q_Credito_Cliente->isActive());
    EXPECT_EQ(c<QPlainTextEdit>("dbObsAtualizacaoLimiteCredito")->toPlainText(), "LIMITE DESATUALIZADO!!!");
}

TEST_F(CreditoTest, TheRefreshButtonWithoutACustomerWarnsAndFocusesTheCustomerCode)
{
    basetest::Script script;
    abreNovo();
    // The Yes goes to the synchronisation question, which is asked before the customer is checked;
    // the Ok closes the warning.
    script.answer(Answer::Yes).answer(Answer::Ok);
    screentest::click(c<QToolButton>("btnAtualizaLimiteCredito"));
    EXPECT_EQ(script.last().text, "É necessário informar o cliente para poder atualizar a Situação !!");
    EXPECT_EQ(script.last().caption, ".:: Advertência ::.");
    EXPECT_EQ(script.last().kind, MsgKind::Warning);
    // Focus is read only after the pending events have run, because closing the warning also moves
    // it.
    screentest::settle();
    EXPECT_EQ(QApplication::focusWidget(), c("DBEdit4"));
}

// Prepares order 10 with situation N and a second user who can confirm a release. Neither user is
// granted the release right here; each test grants what it needs through `direito`.
class HabilitaPedidoTest : public CreditoTest {
protected:
    void SetUp() override
    {
        CreditoTest::SetUp();
        // The library module holds a database object of its own, which has to point at the same
        // test database as the fixture.
        DataModule_Library->Database1.setParams(fx.params());
        fx.addUser("OUTRO", "Segredo1");
        // `direito` updates rows by user name, so without this employee row granting the right to
        // OUTRO would silently match nothing.
        fx.execScript(QStringLiteral(
            "INSERT INTO TORVA_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, NOME, USERNAME) VALUES (2, 'Outro', 'OUTRO');"));
        pedido(10, {{"SITUACAO_SINTEGRA", "N"}});
        // The registry consult of orders is on, or the editor keeps the release button's group hidden.
        fx.execScript(QStringLiteral("UPDATE TORVA_VEN.PARAMETROS SET CONSULTAR_SEFAZ_PEDIDO = 1;"));
    }
    // The parameter hides the fixture's `valor` query helper inside this method. The right takes
    // effect on an editor that is already open, as the first release test shows by granting it
    // between two clicks.
    void direito(const char* usuario, int valor)
    {
        fx.execScript(
            QStringLiteral("UPDATE TORVA_RH.FUNCIONARIO SET LIBERA_PEDIDO_SEM_SINTEGRA = %1 WHERE USERNAME = '%2';")
                .arg(valor)
                .arg(QString::fromLatin1(usuario)));
    }
    // The credential dialog answered by OUTRO, then the reason dialog.
    void confirma(basetest::Script& script, const char* motivo)
    {
        script.modal([](QDialog&) {
            F_Login_Confirmacao->Usuario->setText("OUTRO");
            F_Login_Confirmacao->Senha->setText("Segredo1");
            screentest::press(F_Login_Confirmacao->Senha, Qt::Key_Return);
            return 0;
        });
        if (motivo)
            script.modal([=](QDialog& dialog) {
                EXPECT_EQ(dialog.windowTitle(), "Motivo para Liberação do Pedido");
                F_MotivoSintegra->Memo1->setPlainText(QString::fromUtf8(motivo));
                screentest::click(F_MotivoSintegra->B_Sair);
                return 0;
            });
    }
    int ocorrencias() { return valor(QStringLiteral("SELECT COUNT(*) FROM TORVA_FIN.OCORRENCIA_CLIENTE")).toInt(); }
    QString situacao()
    {
        return valor(QStringLiteral("SELECT SITUACAO_SINTEGRA FROM TORVA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 10"))
            .toString();
    }
};

// The first click is refused on the session user alone, with one message and no credential dialog.
// After TESTE is granted the right, the dialog opens, and OUTRO, still without it, brings the same
// refusal.
TEST_F(HabilitaPedidoTest, BothTheSessionUserAndTheConfirmingUserNeedTheRight)
{
    basetest::Script script;
    abreEditor(10, "CA");
    auto* botao = c<QToolButton>("btnHabilitaPedido");
    ASSERT_TRUE(botao->isEnabled());
    script.answer(Answer::Ok);
    screentest::click(botao);
    EXPECT_EQ(script.last().text, "Usuário sem permissão para Habilitar o Pedido");
    EXPECT_EQ(script.last().kind, MsgKind::Warning);
    EXPECT_EQ(script.shown().size(), 1);

    direito("TESTE", 1);
    // Null, because the refusal of the confirming user comes before a reason is asked for.
    confirma(script, nullptr);
    script.answer(Answer::Ok);
    screentest::click(botao);
    EXPECT_EQ(script.last().text, "Usuário sem permissão para Habilitar o Pedido");
    EXPECT_EQ(ocorrencias(), 0);
    EXPECT_EQ(situacao(), "N");
    EXPECT_TRUE(botao->isEnabled());
}

TEST_F(HabilitaPedidoTest, AReleaseSetsTheOrderEnabledByTheUserWritesTheOccurrenceAndSaves)
{
    basetest::Script script;
    direito("TESTE", 1);
    direito("OUTRO", 1);
    abreEditor(10, "CA");
    auto* botao = c<QToolButton>("btnHabilitaPedido");
    confirma(script, "Cliente confirmou a inscrição por telefone");
    screentest::click(botao);
    // Read from the database right after the click, with no separate save, which shows that the
    // release itself stored the order.
    EXPECT_EQ(situacao(), "F");
    EXPECT_EQ(ocorrencias(), 1);
    // The occurrence is written under the session user TESTE, although OUTRO gave the credentials.
    // The count of 1 above makes the query without a condition unambiguous.
    EXPECT_EQ(
        valor(QStringLiteral("SELECT TIPO_CONSULTA || '|' || HISTORICO || '|' || CODIGO_CLIENTE || '|' || USUARIO "
                             "FROM TORVA_FIN.OCORRENCIA_CLIENTE"))
            .toString(),
        "O|Cliente confirmou a inscrição por telefone|1|TESTE");
    EXPECT_EQ(c<QLabel>("txtSituacaoConsultaSefaz")->text(), "HABILITADO PELO USUÁRIO");
    EXPECT_FALSE(botao->isEnabled());
    EXPECT_TRUE(F_DigitacaoPedido->MainTable->isEditing());
    // Both dialog pointers must be empty again, so that a later release starts with new dialogs.
    EXPECT_FALSE(F_MotivoSintegra);
    EXPECT_FALSE(F_Login_Confirmacao);
}

TEST_F(HabilitaPedidoTest, AnOrderAlreadyConsultedIsNotReleased)
{
    basetest::Script script;
    // The session user's right is enough here: the refusal on the situation comes before the
    // credential dialog, so OUTRO needs none.
    direito("TESTE", 1);
    fx.execScript(QStringLiteral("UPDATE TORVA_VEN.PEDIDO SET SITUACAO_SINTEGRA = 'H';"));
    abreEditor(10, "CA");
    script.answer(Answer::Ok);
    // The registry consult can change the situation after opening, so the command refuses on its own.
    screentest::click(c<QToolButton>("btnHabilitaPedido"));
    EXPECT_EQ(script.last().text, "Não é possivel Habilitar o pedido por que o pedido esta com a situação: "
                                      + c<QLabel>("txtSituacaoConsultaSefaz")->text());
    EXPECT_EQ(script.shown().size(), 1);
    EXPECT_EQ(ocorrencias(), 0);
}

// The insert is made to fail after both users and the reason have been accepted. The database's
// message must show in the error window, no occurrence may remain, both dialogs must be gone and
// the order must still be in edit.
TEST_F(HabilitaPedidoTest, AFailingOccurrenceReachesTheErrorWindow)
{
    basetest::Script script;
    direito("TESTE", 1);
    direito("OUTRO", 1);
    // SQLite takes the schema on the trigger name and expects the table unqualified, as it is
    // sought in the trigger's own database.
    fx.execScript(QStringLiteral("CREATE TRIGGER TORVA_FIN.T_FALHA_OCORRENCIA BEFORE INSERT ON OCORRENCIA_CLIENTE "
                                 "BEGIN SELECT RAISE(ABORT, 'falha simulada'); END;"));
    abreEditor(10, "CA");
    confirma(script, "Cliente confirmou a inscrição por telefone");
    QString erro;
    script.modal([&](QDialog&) {
        // The text is copied while the error window is running, because the test reads it after
        // the click has returned.
        erro = F_Erro->Memo1->toPlainText();
        return 1;
    });
    screentest::click(c<QToolButton>("btnHabilitaPedido"));
    EXPECT_EQ(script.last().text, "TF_Erro");
    EXPECT_TRUE(erro.contains("falha simulada")) << qPrintable(erro);
    EXPECT_EQ(ocorrencias(), 0);
    EXPECT_FALSE(F_MotivoSintegra);
    EXPECT_FALSE(F_Login_Confirmacao);
    EXPECT_TRUE(F_DigitacaoPedido->MainTable->isEditing());
}

// The credit-limit request opened a second time before the first one's list is gone: that release comes due
// while the second request is open (the event loop gets to it under the second modal run). The second request
// keeps its entry to the end: a bad limit reaches the error window on Enter and again on "Sair", which keeps
// the request open until the limit is mended.
TEST_F(CreditoTest, ACreditRequestOpenedAgainKeepsItsEntryWhileTheFirstListIsReleased)
{
    using Entrada = TF_Solicita_Alteracao_Limite_Credito_Detalhe;
    fx.execScript(
        QStringLiteral("UPDATE TORVA_VEN.PARAMETROS SET ATIVAR_CONTROLE_ANALI_CREDITO = 1;"
                       "INSERT INTO TORVA_VEN.PERMISSAO_ANALISE_CREDITO (CODIGO_EMPRESA, USUARIO, SOLICITAR_CREDITO) "
                       "VALUES (1, 'TESTE', 1);"));
    pedido(10);
    abreEditor(10);
    auto* botao = c<QToolButton>("B_SolicitaCredito");
    foca(botao);
    basetest::Script script;
    // Queues the No before clicking, as the question comes up inside the click. The form is passed
    // by reference, so it must still exist at the call.
    const auto sai = [&](Entrada& e) {
        script.answer(Answer::No); // "Dados alterados?"
        screentest::click(e.B_Sair);
        return int(Answer::Cancel);
    };
    // The first request is opened and left at once; its only purpose is to leave a list waiting to
    // be released.
    script.modal([&](QDialog&) { return sai(*F_Solicita_Alteracao_Limite_Credito_Detalhe); });
    screentest::click(botao);

    QStringList erros;
    // Each call serves exactly one error window and must come just before the action that raises
    // it.
    const auto erro = [&] {
        script.modal([&](QDialog&) {
            erros << F_Erro->Memo1->toPlainText();
            return int(Answer::Ok);
        });
    };
    bool fechou = false;
    script.modal([&](QDialog&) {
        // Delivers the deletions that are due while the second request is open. Deferred deletes
        // do not run by themselves at this point, so the overlap is forced here.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // A guarded pointer turns null if the release takes the form with it, where a raw one
        // would dangle.
        const QPointer<Entrada> e = F_Solicita_Alteracao_Limite_Credito_Detalhe.get();
        // Leaving early keeps `fechou` false, so a lost request shows up as a failed expectation
        // below and not as a crash.
        if (!e)
            return int(Answer::Cancel);
        screentest::activate(*e);
        auto* limite = e->DBE_LimiteSolicitado;
        limite->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(limite, QStringLiteral("10/2/1172"));
        erro();
        QTest::keyClick(limite, Qt::Key_Return);
        screentest::settle();
        erro();
        screentest::click(e->B_Sair);
        screentest::settle();
        // The request must have survived "Sair" with the bad limit. If it closed, the steps below
        // would touch a form that is hidden or gone.
        if (!e || !e->isVisible())
            return int(Answer::Cancel);
        // Emptying the field is enough to mend the entry, so this time leaving reaches the
        // question about changed data.
        limite->selectAll();
        QTest::keyClick(limite, Qt::Key_Backspace);
        sai(*e);
        // Requires the form to exist and be hidden: closed by its own button, not destroyed
        // underneath the handler.
        fechou = e && !e->isVisible();
        return int(Answer::Cancel);
    });
    screentest::click(botao);
    screentest::settle();
    EXPECT_TRUE(fechou);
    ASSERT_EQ(erros.size(), 2);
    for (const QString& texto : erros)
        EXPECT_TRUE(texto.contains(QStringLiteral("'10/2/1172'"))) << qPrintable(texto);
    // Nothing left in the queue means that both error windows and both questions really appeared.
    EXPECT_EQ(script.pending(), 0);
    // The second request's own deferred deletion has to run before the global pointers can be
    // expected to be empty.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(F_Solicita_Alteracao_Limite_Credito);
    EXPECT_FALSE(F_Solicita_Alteracao_Limite_Credito_Detalhe);
    // Both requests were left with No, so neither may have stored a row.
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM TORVA_FIN.LIMITE_SOLICITACAO")).toInt(), 0);
}
