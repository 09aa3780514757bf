// What the list does with its orders: new and change in the editor (with the change rights and the
// new-order alerts), cancel, move, load onto a manifest; the audit log and the delete routine.
#include "OrdersFixture.h"

#include "orders/editor/TF_DigitacaoPedidoDetalhe.h"
#include "orders/register/GerarRomaneioLink.h"

using platform::ui::Answer;
using platform::ui::MsgKind;
using screentest::Script;

namespace {

// The editor's question when it is left with its record in edit.
const QString kDescarta = QStringLiteral("Dados alterados. Deseja gravar o registro?");

// Stands in for the add-to-manifest dialogs: keeps the orders it was given.
class TelaGravada : public orders::GerarRomaneioTela {
public:
    // Counts the call and copies the order numbers, so both can still be checked after the click
    // has returned. It opens no window, so a click that gets this far needs no answer queued on a
    // Script.
    void abre(const QList<double>& pedidos) override
    {
        ++aberturas;
        recebidos = pedidos;
    }
    int aberturas = 0;
    QList<double> recebidos;
};

} // namespace

// Works the list's buttons the way a user would. A test plants its rows first, shows the list,
// queues the expected dialogs on a Script and only then clicks, because the click runs its dialogs
// before it returns. What was shown is compared afterwards.
class RegisterActionsTest : public OrdersTest {
protected:
    // gerarRomaneioTela() hands out a reference to a pointer that outlives the test, and a test
    // may have set it to a local object that is gone by now. Putting the earlier pointer back
    // here, which also happens after a failed assertion, keeps later tests from calling through a
    // dangling one.
    void TearDown() override
    {
        orders::gerarRomaneioTela() = anterior_;
        OrdersTest::TearDown();
    }
    // Makes the list visible and active. Tests that change parameters free F_DigitacaoPedido
    // before calling this, so that registro() gives them a new screen opened under the new
    // settings.
    TF_DigitacaoPedido& mostra()
    {
        TF_DigitacaoPedido& r = registro();
        screentest::activate(r);
        return r;
    }
    void clica(const char* botao) { screentest::click(controle<QToolButton>(botao)); }
    // The argument is the body of a SET clause, such as "ALTERAR_PEDIDOS = 0". There is no WHERE,
    // so the employee rows all get the same right and the test need not know which one belongs to
    // its user.
    void direitos(const char* sets)
    {
        fx.execScript(QStringLiteral("UPDATE TORVA_RH.FUNCIONARIO SET %1;").arg(QString::fromUtf8(sets)));
    }
    // Gives the texts in the order shown: a message by its wording, a dialog by its class name.
    // Comparing the whole list therefore checks the order and the number of dialogs as well as
    // what they say.
    QStringList textos(const Script& s)
    {
        QStringList out;
        for (const auto& d : s.shown())
            out << d.text;
        return out;
    }
    // Read while the fixture object is being built, before a test body can install its own screen.
    // GoogleTest builds a new fixture for each test, so this is the pointer as that test found it.
    orders::GerarRomaneioTela* anterior_ = orders::gerarRomaneioTela();
};

TEST_F(RegisterActionsTest, NewOrderOpensTheEditorAndComesBackToTheList)
{
    mostra();
    Script script;
    script.modal(2).answer(Answer::No); // left without saving
    clica("B_Novo");
    // An ASSERT, because first() and last() below must not be reached with an empty list.
    ASSERT_EQ(script.shown().size(), 2);
    EXPECT_EQ(script.shown().first().text, QStringLiteral("TF_DigitacaoPedidoDetalhe"));
    EXPECT_EQ(script.last().text, kDescarta);
    // After the return the header still counts as new, while the flag that marks a call to the
    // editor has to be down again.
    EXPECT_TRUE(registro().Cabecalho.novo);
    EXPECT_FALSE(registro().ChamadaTelaDetalhe);
    // The editor may have been freed or merely hidden; either is accepted. get() comes first so
    // that isHidden() is not asked of a null pointer.
    EXPECT_FALSE(F_DigitacaoPedidoDetalhe.get() && !F_DigitacaoPedidoDetalhe->isHidden());
    EXPECT_TRUE(registro().MainTable->isActive());
}

TEST_F(RegisterActionsTest, TheNewOrderAlerts)
{
    // An older open order of the user's own agent entity, on no manifest.
    fx.execScript(
        "INSERT INTO TORVA_FIN.REPRESENTANTE (CODIGO_REPRESENTANTE, RAZAO_SOCIAL, ID_ENTIDADE) VALUES (32, 'Eu', 900);"
        "UPDATE TORVA_VEN.PARAMETROS SET EMITIR_ALERTA_PEDIDO_PENDENTE = 1, DIAS_CANCELAMENTO_PEDIDO = 10;");
    // Typed three days ago and due in two, so this one order fits both alerts: pending from an
    // earlier day, and from an earlier day with a future delivery. The parameters alone decide
    // which alert appears.
    pedido(8750, {{"CODIGO_REPRESENTANTE", 32},
                  {"DATA_EMISSAO", hoje.addDays(-3)},
                  {"DATA_CRIACAO", hoje.addDays(-3)},
                  {"DATA_ENTREGA", hoje.addDays(2)}});
    const QString pendentes = QStringLiteral(
        "Atenção! Existem pedidos pendentes digitados em dias anteriores, verifique para atualizar as infromações.");
    const QString futura =
        QStringLiteral("Atenção! Existem pedidos digitados em dias anteriores com data entrega futura, "
                       "verifique os pedidos para evitar futuros problemas!");
    // parametros is the body of a SET clause; avisos are the messages expected before the editor,
    // in order.
    struct Caso {
        const char* parametros;
        QStringList avisos;
    };
    // The cases build on one another, since each UPDATE touches only the columns it names. The
    // third has to switch the pending alert off to leave the future one alone, and
    // CANCELAR_AUT_PEDIDOS stays at 1 from the second case on, which the last part of this test
    // needs for its day count.
    const Caso casos[] = {
        {"CANCELAR_AUT_PEDIDOS = 0", {pendentes}},
        // Delivery in 2 days + the company's 10 days.
        {"CANCELAR_AUT_PEDIDOS = 1", {pendentes + " Não havendo atualizações o pedido será cancelado em 12 dias!"}},
        {"EMITIR_ALERTA_PEDIDO_PENDENTE = 0, EMITIR_ALERT_PEDIDO_DT_FUTURA = 1", {futura}},
    };
    for (const Caso& c : casos) {
        fx.execScript(QStringLiteral("UPDATE TORVA_VEN.PARAMETROS SET %1;").arg(QString::fromUtf8(c.parametros)));
        // The new parameters are in place before the screen is built again, so each case starts
        // from a list opened under them.
        F_DigitacaoPedido.free();
        mostra();
        Script script;
        // One Ok for each expected alert, then the editor, then No to its question about saving.
        // With one alert that makes three dialogs, the same three that esperado lists.
        for (int i = 0; i < c.avisos.size(); ++i)
            script.answer(Answer::Ok);
        script.modal(2).answer(Answer::No);
        clica("B_Novo");
        QStringList esperado = c.avisos;
        esperado << QStringLiteral("TF_DigitacaoPedidoDetalhe") << kDescarta;
        EXPECT_EQ(textos(script), esperado) << c.parametros;
    }
    // The agent's own days win over the company's.
    fx.execScript(
        "UPDATE TORVA_VEN.PARAMETROS SET EMITIR_ALERTA_PEDIDO_PENDENTE = 1, EMITIR_ALERT_PEDIDO_DT_FUTURA = 0;"
        "INSERT INTO TORVA_VEN.PARAMETROS_EXCECAO_AGENTE_CAN (CODIGO_REPRESENTANTE, CODIGO_EMPRESA, DIAS_CANCELAMENTO) "
        "VALUES (32, 1, 1);");
    F_DigitacaoPedido.free();
    mostra();
    Script script;
    // A single Ok is enough because the future-delivery alert was switched off again just above.
    script.answer(Answer::Ok).modal(2).answer(Answer::No);
    clica("B_Novo");
    // Delivery in 2 days plus the agent's 1 day gives 3; with the company's 10 days it would still
    // read 12.
    EXPECT_EQ(script.shown().first().text, pendentes + " Não havendo atualizações o pedido será cancelado em 3 dias!");
}

TEST_F(RegisterActionsTest, ChangeRights)
{
    fx.execScript(
        "INSERT INTO TORVA_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, ATIVA, NECESSITA_APROVACAO) "
        "VALUES (2, 'Aprovada', 1, 'S');"
        // The customer may pay by the order's species: the editor opens without a warning.
        "INSERT INTO TORVA_FIN.ESPECIE_COBRANCA_CLIENTE (CODIGO_CLIENTE, ID_ESPECIE_COBRANCA) VALUES (1, 1);");
    const QString aprovado = QStringLiteral(
        "ATENÇÃO! Usuário sem permissão para alterar pedido Aprovado! Verifique as permissões do funcionário!");
    const QString expedido = QStringLiteral(
        "ATENÇÃO! Usuário sem permissão para alterar pedido Expedido! Verifique as permissões do funcionário!");
    // direitos is the SET clause for the employee's rights. manual gives the order's item the
    // shipping mode 'B', which leads to the "Expedido" refusal when the right is missing.
    struct Caso {
        const char* nome;
        otest::Valores pedido;
        bool manual;
        const char* direitos;
        QString aviso; // empty: the editor opens
    };
    // The cases come as refusals with their counterparts: the same order with the right granted,
    // or in a category that needs no approval. The third case keeps the right at 0 and still
    // opens, so the right counts only where the category asks for approval.
    const Caso casos[] = {
        {"approved, needs approval",
         {{"SEQUENCIAL_CATEGORIA_PEDIDO", 2}},
         false,
         "ALTERA_PEDIDO_APROVADO = 0",
         aprovado},
        {"approved, with the right", {{"SEQUENCIAL_CATEGORIA_PEDIDO", 2}}, false, "ALTERA_PEDIDO_APROVADO = 1", {}},
        {"approved, category without the need", {}, false, "ALTERA_PEDIDO_APROVADO = 0", {}},
        {"manual shipping item", {}, true, "ALTERAR_PEDIDOS = 0", expedido},
        {"manual shipping item, with the right", {}, true, "ALTERAR_PEDIDOS = 1", {}},
    };
    // Each case gets its own order number. The log check at the end of the loop looks for that
    // number, so a text left over from the case before cannot satisfy it.
    int seq = 8750;
    for (const Caso& c : casos) {
        fx.execScript("DELETE FROM TORVA_VEN.ITEM_PEDIDO; DELETE FROM TORVA_VEN.PEDIDO;");
        pedido(seq, c.pedido);
        // One item makes the order "Aprovado" once closed.
        item(seq, seq, 10, 5, c.manual ? otest::Valores{{"MODO_EMBARQUE", "B"}} : otest::Valores{});
        fx.execScript(QStringLiteral("UPDATE TORVA_VEN.PEDIDO SET FECHADO = 1 WHERE SEQUENCIAL_PEDIDO = %1;").arg(seq));
        direitos(c.direitos);
        F_DigitacaoPedido.free();
        mostra();
        Script script;
        // One dialog is expected on either path. An existing order that is opened and left
        // untouched does not raise the question about saving, unlike the new order in the first
        // test, so the editor stands alone here.
        if (c.aviso.isEmpty())
            script.modal(2);
        else
            script.answer(Answer::Ok);
        clica("B_Altera");
        ASSERT_EQ(script.shown().size(), 1) << c.nome;
        EXPECT_EQ(script.shown().first().text,
                  c.aviso.isEmpty() ? QStringLiteral("TF_DigitacaoPedidoDetalhe") : c.aviso)
            << c.nome;
        if (!c.aviso.isEmpty()) {
            EXPECT_EQ(script.shown().first().kind, MsgKind::Warning) << c.nome;
        }
        // Checked for refused cases too: the log text is prepared whether or not the change is
        // then allowed. Only the beginning is compared, because the text goes on with the date.
        EXPECT_TRUE(
            registro().Log.startsWith(QStringLiteral("(Alteração): Pedido: %1 - Usuário: TESTE; Data: ").arg(seq)))
            << registro().Log.toStdString();
        ++seq;
    }
}

// Takes one order through the states that matter to a cancellation: linked to a bulletin,
// invoiced, its invoice cancelled, linked to the router. The general question comes first in each
// of them, and the check that belongs to the state follows only after Yes.
TEST_F(RegisterActionsTest, CancelChecks)
{
    const QString pergunta = QStringLiteral("Deseja cancelar o pedido selecionado ?");
    // A bulletin's order: the warning and nothing more.
    pedido(8750);
    fx.execScript(
        "INSERT INTO TORVA_VEN.BOLETIM_PEDIDO_REFATURADO (ID_BOLETIM_OCORRENCIA_DEV, SEQUENCIAL_PEDIDO) VALUES (44, 8750);");
    mostra();
    {
        // Each step keeps its Script in a block of its own, so shown() holds the dialogs of that
        // one click and no answer carries over to the next.
        Script script;
        script.answer(Answer::Yes).answer(Answer::Ok);
        clica("B_Cancela");
        EXPECT_EQ(
            textos(script),
            (QStringList{pergunta,
                         "Não é possivel Cancelar o Pedido 8750, ele esta vinculado ao Boletim de Ocorrencia 44"}));
    }
    // No to the question ends it.
    {
        Script script;
        script.answer(Answer::No);
        clica("B_Cancela");
        // The bulletin link is still there, yet its warning does not appear: nothing is reported
        // before the question has been answered with Yes.
        EXPECT_EQ(script.shown().size(), 1);
    }
    // Invoiced with an active invoice; then with every invoice cancelled.
    fx.execScript(
        "DELETE FROM TORVA_VEN.BOLETIM_PEDIDO_REFATURADO;"
        "UPDATE TORVA_VEN.PEDIDO SET SITUACAO = 'F' WHERE SEQUENCIAL_PEDIDO = 8750;"
        "INSERT INTO TORVA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, SEQUENCIAL_PEDIDO, SITUACAO) VALUES (7450, 1, 8750, 'I');");
    // The rows were changed by SQL behind the screen's back, so the list has to be read again
    // before its button can act on the new situation.
    registro().AtualizaLista();
    // Makes sure that the order really reached the invoiced state. Otherwise the click below would
    // go through another branch and its message would prove nothing about invoices.
    ASSERT_EQ(registro().MainTable->fieldByName("CONDICAO_PEDIDO")->asString(), QStringLiteral("FATURADO"));
    {
        Script script;
        script.answer(Answer::Yes).answer(Answer::Ok);
        clica("B_Cancela");
        EXPECT_EQ(script.last().text,
                  QStringLiteral("É necessário cancelar a(s) nota(s) referente(s) a este pedido! "));
    }
    // The invoice is the only thing changed, and the test does not refresh the list afterwards.
    // The invoices must therefore be looked up at the time of the click.
    fx.execScript("UPDATE TORVA_MAT.NOTA_SAIDA SET SITUACAO = 'C';");
    {
        Script script;
        // Yes to the general question, Yes to the extra confirmation an invoiced order gets, then
        // the cancellation dialog, which is left without cancelling.
        script.answer(Answer::Yes).answer(Answer::Yes).modal(2);
        clica("B_Cancela");
        EXPECT_EQ(textos(script),
                  (QStringList{pergunta, "Confirma o cancelamento do pedido?", "TF_DigitacaoPedidoCancelamento"}));
    }
    // Linked to the router: No ends silently, Yes opens the dialog.
    fx.execScript("UPDATE TORVA_VEN.PEDIDO SET SITUACAO = 'A'; DELETE FROM TORVA_MAT.NOTA_SAIDA;"
                  "INSERT INTO TORVA_VEN.RETORNO_ROTEIRIZADOR_PEDIDO (SEQUENCIAL_PEDIDO, ID_RETORNO_ROTEIRIZADOR, "
                  "ID_RETORNO_ROTEIRIZADOR_PEDIDO, CODIGO_EMPRESA) VALUES (8750, 77, 1, 1);");
    registro().AtualizaLista();
    const QString roteiro = QStringLiteral(
        "O pedido que está tentando cancelar está vinculado ao roteirizador 77, deseja realmente cancelar o pedido?");
    {
        Script script;
        script.answer(Answer::Yes).answer(Answer::No);
        clica("B_Cancela");
        EXPECT_EQ(textos(script), (QStringList{pergunta, roteiro}));
    }
    {
        Script script;
        script.answer(Answer::Yes).answer(Answer::Yes).modal(2);
        clica("B_Cancela");
        EXPECT_EQ(textos(script), (QStringList{pergunta, roteiro, "TF_DigitacaoPedidoCancelamento"}));
        // The dialog was left without a cancellation, so the order must still be the current one
        // in the list.
        EXPECT_EQ(registro().MainTable->fieldByName("SEQUENCIAL_PEDIDO")->asInteger(), 8750);
    }
}

TEST_F(RegisterActionsTest, MoveRefusalsInOrder)
{
    const QString prefixo = QStringLiteral("Atenção! Não é possível mover este pedido pois o mesmo ");
    struct Caso {
        const char* nome;
        otest::Valores pedido;
        QString aviso;
    };
    fx.execScript("INSERT INTO TORVA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA) VALUES (61, 1);");
    // Each case also meets the condition of the next, so the message shown proves the order of the
    // checks. The first order is on a manifest and cancelled, and the manifest is named; the
    // second is cancelled and open, and the cancellation is named; the third is only open.
    const Caso casos[] = {
        {"on a manifest",
         {{"SEQUENCIAL_ROMANEIO", 61}, {"SITUACAO", "C"}},
         prefixo + "já foi adicionado no Romaneio 61! Por favor verifique."},
        {"cancelled", {{"SITUACAO", "C"}, {"FECHADO", 0}}, prefixo + "encontra-se cancelado! Por favor verifique."},
        {"open", {{"FECHADO", 0}}, prefixo + "encontra-se aberto! Por favor verifique."},
    };
    for (const Caso& c : casos) {
        fx.execScript("DELETE FROM TORVA_VEN.PEDIDO;");
        pedido(8750, c.pedido);
        // The order was deleted and planted again under the same number, so the list is rebuilt to
        // show the new row and not the values of the previous case.
        F_DigitacaoPedido.free();
        mostra();
        Script script;
        script.answer(Answer::Ok);
        clica("B_MoverPedido");
        EXPECT_EQ(textos(script), QStringList{c.aviso}) << c.nome;
    }
    // Moved on from another company: the number lives on there with the company it came from.
    fx.execScript("DELETE FROM TORVA_VEN.PEDIDO;");
    pedido(8750, {{"FECHADO", 1}});
    // The copy has its own key, 8751, but carries the number 8750. That number together with
    // CODIGO_EMPRESA_MOVIDO = 1 ties it to the order in company 1, and its own company supplies
    // the 2 in the message.
    pedido(8751, {{"NUMERO_PEDIDO", 8750}, {"CODIGO_EMPRESA", 2}, {"CODIGO_EMPRESA_MOVIDO", 1}, {"FECHADO", 1}});
    F_DigitacaoPedido.free();
    mostra();
    {
        Script script;
        script.answer(Answer::Ok);
        clica("B_MoverPedido");
        EXPECT_EQ(textos(script),
                  QStringList{"Atenção, este pedido foi movido da Empresa 1 para a empresa 2. Desfaça a "
                              "movimentação inicial para que seja possível movê-lo para outra empresa."});
    }
    // Otherwise the dialog opens.
    fx.execScript("DELETE FROM TORVA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 8751;");
    // The copy was deleted without refreshing the list, so the search for a moved copy has to run
    // again on this click for the dialog to open.
    Script script;
    script.modal(2);
    clica("B_MoverPedido");
    EXPECT_EQ(textos(script), QStringList{"TF_DigitacaoPedidoMover"});
}

TEST_F(RegisterActionsTest, LoadHandsTheListedOrdersOver)
{
    // A local object whose address goes into the shared pointer on the next line; TearDown takes
    // it out again.
    TelaGravada tela;
    orders::gerarRomaneioTela() = &tela;
    fx.execScript("UPDATE TORVA.CONFIG_TORVA SET GERAR_ROMANEIO_PEDIDO = 1;");
    pedido(8750);
    pedido(8751);
    mostra();
    {
        Script script;
        script.answer(Answer::Ok);
        clica("B_Carregamento");
        EXPECT_EQ(textos(script), QStringList{"Atenção! Usuário sem permissão para gerar romaneio! Verifique!"});
        EXPECT_EQ(tela.aberturas, 0);
    }
    // Granted without rebuilding or refreshing the screen, so the right has to be read when the
    // button is clicked.
    direitos("PERMITE_GERAR_ROM_TELA_PEDIDO = 1");
    clica("B_Carregamento");
    EXPECT_EQ(tela.aberturas, 1);
    // The numbers arrive in the order of the list, newest first, although 8750 was planted first.
    EXPECT_EQ(tela.recebidos, (QList<double>{8751, 8750}));
    EXPECT_FALSE(registro().ChamadaTelaDetalhe);
}

TEST_F(RegisterActionsTest, AuditLogWritesOnlyWhenTheSwitchIsZero)
{
    TF_DigitacaoPedido& r = registro();
    // The switch works the other way round from its name: NULL and 1 write nothing, 0 writes.
    // Because "0" comes last, the table is still empty when the first two are counted, and the
    // expected total is 1 at the end.
    for (const char* ativa : {"NULL", "1", "0"}) {
        fx.execScript(
            QStringLiteral("UPDATE TORVA.CONFIG_TORVA SET ATIVA_LOG_AUDITORIA = %1;").arg(QString::fromUtf8(ativa)));
        // A named variable, because Registra_Log_Torva changes it: the text is emptied once it has
        // been written and stays as it was otherwise. A new one is made for each value so that an
        // emptied text is not reused.
        QString log = QStringLiteral("(Alteração): Pedido: 1");
        r.Registra_Log_Torva(log, QStringLiteral("Alteração"), QStringLiteral("F_DigitacaoPedido"));
        // Wrapped in QByteArray to compare the characters; == between two const char* would
        // compare addresses.
        const bool escreve = QByteArray(ativa) == "0";
        EXPECT_EQ(log.isEmpty(), escreve) << ativa;
        EXPECT_EQ(valor("SELECT COUNT(*) FROM TORVA.LOG_TORVA").toInt(), escreve ? 1 : 0) << ativa;
    }
    // The user's name is not among the arguments of the call, so TESTE must come from the session.
    EXPECT_EQ(
        valor("SELECT OBSERVACAO || '|' || FORM || '|' || ACTION || '|' || USUARIO FROM TORVA.LOG_TORVA").toString(),
        QStringLiteral("(Alteração): Pedido: 1|F_DigitacaoPedido|Alteração|TESTE"));
}

TEST_F(RegisterActionsTest, DeletingAnOrderIsAllOrNothing)
{
    pedido(8750);
    item(1, 8750, 1, 1);
    fx.execScript(
        "INSERT INTO TORVA_VEN.PEDIDO_INTEGRACAO (SEQUENCIAL_PEDIDO) VALUES (8750);"
        // The header cannot go: the whole deletion is undone.
        "CREATE TRIGGER TORVA_VEN.TR_TESTE BEFORE DELETE ON PEDIDO BEGIN SELECT RAISE(ABORT, 'travado'); END;");
    // The failure has to reach the caller as an exception and must not be swallowed, and the
    // counts below show that the item and the integration row survived it.
    EXPECT_ANY_THROW(registro().excluiPedido(1, 8750));
    EXPECT_EQ(valor("SELECT COUNT(*) FROM TORVA_VEN.ITEM_PEDIDO").toInt(), 1);
    EXPECT_EQ(valor("SELECT COUNT(*) FROM TORVA_VEN.PEDIDO_INTEGRACAO").toInt(), 1);
    fx.execScript("DROP TRIGGER TORVA_VEN.TR_TESTE;");
    // The same call with the trigger gone. It also shows that the failed attempt left nothing
    // behind that blocks a second one.
    registro().excluiPedido(1, 8750);
    EXPECT_EQ(valor("SELECT COUNT(*) FROM TORVA_VEN.PEDIDO").toInt(), 0);
    EXPECT_EQ(valor("SELECT COUNT(*) FROM TORVA_VEN.ITEM_PEDIDO").toInt(), 0);
}
