// The order editor's delivery fields, driven as a user does: freight modality, charge and value; the
// customer's order number; delivery date and place; export port; remittance customer; return note.
#include "EditorFieldsFixture.h"
#include "ItemEditorScript.h"

#include "platform/ui/DBCheckBox.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBLookupCombo.h"

#include <QCheckBox>
#include <QLabel>
#include <QTabWidget>
#include <QToolButton>

using platform::data::Query;
using platform::ui::Answer;
using platform::ui::MsgKind;

// Drives the delivery side of the order editor and checks the outcome in the bound dataset fields,
// in the state of the controls and in the stored rows. Each test puts its rows in place through fx
// before it opens an editor, because the editor reads customer, category and parameters from
// there. Replies to messages and searches are queued on a Script before the action that raises
// them. The open form sits behind a global pointer, so tests that open several orders release it
// between openings. SetUp switches freight on for the company and the employee.
class EntregaTest : public EditorFieldsTest {
protected:
    void SetUp() override
    {
        // The base fixture has to run first: the UPDATEs below have no WHERE and create nothing,
        // so they count on the parameter and employee rows being there already.
        EditorFieldsTest::SetUp();
        fx.execScript(
            QStringLiteral("INSERT INTO TORVA_FIS.MODALIDADE_FRETE_NFE (CODIGO_MODALIDADE_FRETE, DESCRICAO) VALUES "
                           "(0, 'Emitente'), (1, 'Destinatário'), (2, 'Terceiros'), (3, 'Próprio Remetente'), "
                           "(4, 'Próprio Destinatário'), (9, 'Sem Frete');"
                           "UPDATE TORVA_VEN.PARAMETROS SET UTILIZA_FRETE_PEDIDO = 1, VERSAO_XML_NFE = '4.00';"
                           "UPDATE TORVA_RH.FUNCIONARIO SET VISUALIZA_FRETE_PEDIDO = 1;"));
    }

    // A new order for customer 1 and agent 31.
    TF_DigitacaoPedidoDetalhe& abreNovo()
    {
        // The qualified name is needed, because this overload without arguments hides the one of
        // the base class.
        return EditorFieldsTest::abreNovo(
            1, {{"CODIGO_CLIENTE", 1}, {"CODIGO_REPRESENTANTE", 31}, {"CODIGO_ENTIDADE_CLIENTE", 1}});
    }

    // Counts up over a whole test and is never set back; googletest builds a new fixture object
    // for each test, so each starts at 0.
    int adiciona = 0;
    // Call it once the editor is open, since the button is looked up there. The connection has no
    // context object and lasts as long as the button does.
    void contaAdiciona()
    {
        QObject::connect(c<QToolButton>("B_Adiciona"), &QToolButton::clicked, [this] { ++adiciona; });
    }
};

// ---- freight ----

TEST_F(EntregaTest, ANewOrderTakesTheCustomersFreightModalityAndChargeRule)
{
    basetest::Script script;
    // The box is ticked only when the modality allows a charge and the customer's rule asks for
    // it. With modality 1 the rule of 1 is overridden and the box is locked; with modality 3 and
    // rule 0 it is unticked but still free to tick.
    struct Caso {
        int modalidade, cobrar;
        bool marcado, habilitado;
    } casos[] = {{1, 1, false, false}, {0, 1, true, true}, {3, 0, false, true}, {3, 1, true, true}};
    for (const Caso& caso : casos) {
        // The customer is changed before the order is opened, because a new order copies its
        // modality and charge rule from there.
        fx.execScript(
            QStringLiteral("UPDATE TORVA_FIN.CLIENTE SET CODIGO_MODALIDADE_FRETE = %1, COBRAR_FRETE_VENDA = %2;")
                .arg(caso.modalidade)
                .arg(caso.cobrar));
        TF_DigitacaoPedidoDetalhe& ed = abreNovo();
        // A value of 50 goes in first so that the next call has something to keep or to wipe: it
        // stays 50 where the box ends up ticked and becomes 0 otherwise.
        campo("VALOR_FRETE")->setAsFloat(50);
        ed.CarregaModalidadeFrete();
        EXPECT_EQ(campo("CODIGO_MODALIDADE_FRETE")->asInteger(), caso.modalidade) << caso.modalidade;
        EXPECT_EQ(c<QCheckBox>("chkCobrarFrete")->isChecked(), caso.marcado) << caso.modalidade;
        EXPECT_EQ(c("chkCobrarFrete")->isEnabled(), caso.habilitado) << caso.modalidade;
        // The value follows the tick, not the enabled state: for modality 3 with rule 0 the box
        // can be used, yet the value is locked until it is ticked.
        EXPECT_EQ(c<platform::ui::DBEdit>("edtValorFrete")->isReadOnly(), !caso.marcado) << caso.modalidade;
        EXPECT_EQ(campo("VALOR_FRETE")->asFloat(), caso.marcado ? 50 : 0) << caso.modalidade;
        // The entry text begins with the code, and the codes here have one digit, so the first
        // character is enough to compare.
        EXPECT_EQ(c<platform::ui::DBLookupCombo>("dblkModalidadeFrete")->currentText().left(1),
                  QString::number(caso.modalidade));
        fecha();
    }
    // No reply was queued in the whole loop, and none of the four combinations may raise a
    // message.
    EXPECT_TRUE(script.shown().isEmpty());
}

TEST_F(EntregaTest, TheModalityListFollowsTheNfeLayoutAndPutsTheDefaultsFirst)
{
    // Modality 2 is neither the lowest code nor the company's default, so its place at the head of
    // the list can only come from the customer.
    fx.execScript("UPDATE TORVA_FIN.CLIENTE SET CODIGO_MODALIDADE_FRETE = 2, COBRAR_FRETE_VENDA = 0;");
    pedido(10);
    // The global form is looked up at each call, so the same lambda reads the second editor after
    // the first one has been freed.
    const auto codigos = [&] {
        return coluna(*F_DigitacaoPedidoDetalhe->Q_ModalidadePadrao, "CODIGO_MODALIDADE_FRETE");
    };
    abreEditor(10, "CA");
    // the customer's own and the company's default (9) first, the lower code ahead
    EXPECT_EQ(codigos(), QStringList({"2", "9", "0", "1", "3", "4"}));
    // Both forms go, the order list as well as the detail, so that the next opening starts afresh
    // and reads the changed layout version.
    F_DigitacaoPedidoDetalhe.free();
    F_DigitacaoPedido.free();
    fx.execScript("UPDATE TORVA_VEN.PARAMETROS SET VERSAO_XML_NFE = '3.10';");
    abreEditor(10, "CA");
    // Under 3.10 the codes 3 and 4 drop out and the six entries become four; the two defaults keep
    // their places in front.
    EXPECT_EQ(codigos(), QStringList({"2", "9", "0", "1"}));
}

TEST_F(EntregaTest, UntickingTheChargeZeroesTheFreightAndAManifestOrderSavesItsFreightOnLeaving)
{
    basetest::Script script;
    // Open, and on no manifest yet the server knows of (one it does would be closed on leaving).
    pedido(10, {{"CODIGO_MODALIDADE_FRETE", 0}, {"COBRAR_FRETE_VENDA", 1}, {"VALOR_FRETE", 40}, {"FECHADO", 0}});
    // Used only by the last part of the test: its modality 1 is the one that allows no charge.
    pedido(11, {{"CODIGO_MODALIDADE_FRETE", 1}, {"VALOR_FRETE", 0}, {"FECHADO", 0}});

    // From the manifest only the freight may change: the value is typed and saved through the question.
    TF_DigitacaoPedidoDetalhe* ed = &abreEditor(10, "CO");
    EXPECT_TRUE(c("chkCobrarFrete")->isEnabled());
    EXPECT_FALSE(c<platform::ui::DBEdit>("edtValorFrete")->isReadOnly());
    digita("edtValorFrete", "25");
    // The reply has to be queued before the click, since the question is asked while the click is
    // being handled.
    script.answer(Answer::Yes);
    screentest::click(ed->B_Sair);
    EXPECT_EQ(script.last().text, "Dados alterados. Deseja gravar o registro?");
    // Read from the table and not from the dataset, which shows that the answer Yes really stored
    // the typed 25 over the 40.
    EXPECT_EQ(valor("SELECT VALOR_FRETE FROM TORVA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 10").toDouble(), 25);
    F_DigitacaoPedidoDetalhe.free();
    F_DigitacaoPedido.free();

    // Unticking the charge takes the value away and locks it.
    ed = &abreEditor(10, "CO");
    // The order now holds the 25 saved above, so the zero checked below is a real change and not a
    // leftover.
    otest::clica(c<QCheckBox>("chkCobrarFrete"));
    EXPECT_EQ(campo("COBRAR_FRETE_VENDA")->asInteger(), 0);
    EXPECT_EQ(campo("VALOR_FRETE")->asFloat(), 0);
    EXPECT_TRUE(c<platform::ui::DBEdit>("edtValorFrete")->isReadOnly());
    // Unticking has changed the order again, so leaving has a question to answer once more.
    script.answer(Answer::No);
    screentest::click(ed->B_Sair);
    F_DigitacaoPedidoDetalhe.free();
    F_DigitacaoPedido.free();

    // A modality the customer pays cannot be charged.
    abreEditor(11, "CO");
    // The same rule as for a new order with modality 1, here on a stored order: box disabled and
    // value locked.
    EXPECT_FALSE(c("chkCobrarFrete")->isEnabled());
    EXPECT_TRUE(c<platform::ui::DBEdit>("edtValorFrete")->isReadOnly());
}

// ---- customer order number ----

TEST_F(EntregaTest, AChildOrderWithoutAnAuthorizedInvoiceWritesItsCustomerOrderNumberAtOnce)
{
    basetest::Script script;
    pedido(20, {{"DISTRIBUICAO_REDE", 1}});
    // Orders 21 and 22 are alike, both closed, on manifest 500 and children of 20; only the status
    // of their invoices sets them apart.
    pedido(21, {{"SEQUENCIAL_PEDIDO_ORIGEM", 20}, {"FECHADO", 1}, {"SEQUENCIAL_ROMANEIO", 500}});
    pedido(22, {{"SEQUENCIAL_PEDIDO_ORIGEM", 20}, {"FECHADO", 1}, {"SEQUENCIAL_ROMANEIO", 500}});
    // 21's invoice was denied, 22's authorized
    fx.insert("TORVA_MAT.NOTA_SAIDA", {{"SEQUENCIAL_NOTA_SAIDA", 901}, {"SEQUENCIAL_PEDIDO", 21}});
    // The electronic invoice reaches the order in two steps: its SEQUENCIAL_NOTA 901 names the
    // outgoing note, and that note names order 21. The pair for 22 is built the same way with 902.
    fx.insert("TORVA_NFE.NOTA_FISCAL",
              {{"ID_NOTA_FISCAL", 1}, {"SEQUENCIAL_NOTA", 901}, {"TIPO_DOCUMENTO", 1}, {"SITUACAO", "D"}});
    fx.insert("TORVA_MAT.NOTA_SAIDA", {{"SEQUENCIAL_NOTA_SAIDA", 902}, {"SEQUENCIAL_PEDIDO", 22}});
    fx.insert("TORVA_NFE.NOTA_FISCAL",
              {{"ID_NOTA_FISCAL", 2}, {"SEQUENCIAL_NOTA", 902}, {"TIPO_DOCUMENTO", 1}, {"SITUACAO", "A"}});

    abreEditor(21, "CO");
    auto* numero = c<platform::ui::DBEdit>("DBEdit12");
    EXPECT_FALSE(numero->isReadOnly());
    digita("DBEdit12", "PC77");
    // Nothing is saved and the editor is not left between the typing and this query, so the number
    // was written by the edit of the field itself.
    EXPECT_EQ(valor("SELECT PEDIDO_CLIENTE FROM TORVA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 21").toString(), "PC77");
    F_DigitacaoPedidoDetalhe.free();
    F_DigitacaoPedido.free();

    abreEditor(22, "CO");
    // Either form of lock will do, read-only or disabled; what counts is that the number of an
    // order with an authorized invoice cannot be typed over.
    EXPECT_TRUE(c<platform::ui::DBEdit>("DBEdit12")->isReadOnly() || !c("DBEdit12")->isEnabled());
    EXPECT_TRUE(script.shown().isEmpty());
}

TEST_F(EntregaTest, ACustomerThatDemandsItsOrderNumberKeepsAnOrderWithItemsOpenUntilItIsGiven)
{
    basetest::Script script;
    fx.execScript("UPDATE TORVA_FIN.CLIENTE SET EXIGE_INF_PEDIDO_COMPRA_XML = 1;");
    const char* const kTexto = "Atenção! É obrigatório informar o Pedido Cliente na aba entrega! Por Favor verifique!";
    // Both "S/N" and an empty text count as no number given. Order 32 has a real number, and order
    // 33 has "S/N" but no items, so these two may be left.
    struct Caso {
        int pedido;
        const char* numero;
        bool itens, recusa;
    } casos[] = {{30, "S/N", true, true}, {31, "", true, true}, {32, "OC-1", true, false}, {33, "S/N", false, false}};
    for (const Caso& caso : casos) {
        // Open and on no manifest, so that leaving does not close it.
        pedido(caso.pedido, {{"PEDIDO_CLIENTE", caso.numero}, {"FECHADO", 0}});
        // Ten times the order number keeps the item keys apart: 300, 310 and 320.
        if (caso.itens)
            item(caso.pedido * 10, caso.pedido, 1, 10);
        TF_DigitacaoPedidoDetalhe& ed = abreEditor(caso.pedido, "CO");
        if (caso.recusa)
            script.answer(Answer::Ok);
        screentest::click(ed.B_Sair);
        // A refusal shows in the editor staying open; the other orders are left with this one
        // click.
        EXPECT_EQ(ed.isVisible(), caso.recusa) << caso.pedido;
        if (caso.recusa) {
            EXPECT_EQ(script.last().text, kTexto);
            EXPECT_EQ(script.last().kind, MsgKind::Error);
        }
        // After a refusal the editor is still open here, so the case has to close it before the
        // next order is opened.
        fecha();
    }
    // Exactly two messages, from orders 30 and 31; this also proves that 32 and 33 were left
    // without one.
    EXPECT_EQ(script.shown().size(), 2);
}

// ---- delivery date and place ----

TEST_F(EntregaTest, TheDeliveryDateAndPlaceAreTickedSearchedAndShown)
{
    basetest::Script script;
    // Both places belong to customer 1 but differ in district and city, so the labels checked
    // later tell which row was taken.
    fx.execScript(QStringLiteral(
        "INSERT INTO TORVA_FIN.LOCAL_ENTREGA (SEQUENCIAL_LOCAL_ENTREGA, CODIGO_CLIENTE, ENDERECO, NUMERO, CIDADE, BAIRRO) "
        "VALUES (71, 1, 'Rua A', '10', 'Campinas', 'Centro'), (72, 1, 'Rua B', '20', 'Sorocaba', 'Vila Nova');"));
    pedido(40, {{"DATA_ENTREGA", hoje.addDays(2)}});
    abreEditor(40, "CA");
    // A stored date ticks the box on opening; taking the tick away must empty the field and
    // disable the date control together.
    EXPECT_TRUE(c<QCheckBox>("CheckBox1")->isChecked());
    otest::clica(c<QCheckBox>("CheckBox1"));
    EXPECT_TRUE(campo("DATA_ENTREGA")->isNull());
    EXPECT_FALSE(c("AdrockDBDateTimeEdit1")->isEnabled());

    // Another place: ticking "Outro" and picking it in the search.
    otest::clica(c<QCheckBox>("check_enderecoprincipal"));
    // The click went to the other box; this one is ticked as a consequence and not by the user.
    EXPECT_TRUE(c<QCheckBox>("check_outro")->isChecked());
    // The handler runs while the search window is open. It moves the query to place 72 and returns
    // Ok, and the editor then takes the row the query stands on.
    script.modal([](QDialog&) {
        // The field names are the captions the user sees, so their wording and their order are
        // both checked.
        EXPECT_EQ(F_PesquisaGlobal5->Query->fieldNames(),
                  (QStringList{"Local", "Endereço", "Número", "Bairro", "Cidade"}));
        EXPECT_EQ(F_PesquisaGlobal5->Query->recordCount(), 2);
        EXPECT_TRUE(F_PesquisaGlobal5->Query->locate(QStringLiteral("Local"), 72));
        return int(Answer::Ok);
    });
    otest::clica(c<QToolButton>("B_Local_Entrega"));
    EXPECT_EQ(campo("SEQUENCIAL_LOCAL_ENTREGA")->asInteger(), 72);
    // The labels come from the chosen row: Vila Nova and Sorocaba belong to place 72, while 71
    // would show Centro and Campinas.
    EXPECT_EQ(c<QLabel>("lb_bairro_local_entrega")->text(), "Bairro: Vila Nova");
    EXPECT_EQ(c<QLabel>("lb_cidade_local_entrega")->text(), "Cidade: Sorocaba");
    // A cancelled search changes nothing.
    script.modal(int(Answer::Cancel));
    otest::clica(c<QToolButton>("B_Local_Entrega"));
    EXPECT_EQ(campo("SEQUENCIAL_LOCAL_ENTREGA")->asInteger(), 72);

    // Without a customer there is nothing to search.
    campo("CODIGO_CLIENTE")->clear();
    // This click ends in a warning instead of the search, so a button reply is queued and no modal
    // handler.
    script.answer(Answer::Ok);
    otest::clica(c<QToolButton>("B_Local_Entrega"));
    EXPECT_EQ(script.last().text, "É necessário informar o Cliente!");
    EXPECT_EQ(script.last().kind, MsgKind::Warning);
}

// ---- port, remittance customer, return note ----

TEST_F(EntregaTest, PortRemittanceCustomerAndReturnNoteAreSearchedAndChecked)
{
    basetest::Script script;
    // Each row serves one check below. Customer 2 has a live link to agent 31; customer 3 has one
    // to agent 32 and an ended one to 31. Of the return notes only 81 fits: 82 belongs to customer
    // 3, 83 has status F, and 84 is of a category with SOLICITAR_BOLETIM_OCORRENCIA 0.
    fx.execScript(QStringLiteral(
        "INSERT INTO TORVA_VEN.PORTO (SEQUENCIAL_PORTO, DESCRICAO, UF) VALUES (5, 'Santos', 'SP'), (6, 'Paranaguá', 'PR');"
        "INSERT INTO TORVA_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, NOME, FANTASIA, CPF_CNPJ) VALUES "
        "(102, 2, 'Remessa Dois Ltda', 'Remessa Dois', '2'), (103, 3, 'Outro Tres Ltda', 'Outro Tres', '3');"
        "INSERT INTO TORVA_FIN.CLIENTE (CODIGO_CLIENTE, ID_ENTIDADE, NOME, RAZAO_SOCIAL) VALUES "
        "(2, 102, 'Remessa Dois Ltda', 'Remessa Dois Ltda'), (3, 103, 'Outro Tres Ltda', 'Outro Tres Ltda');"
        "INSERT INTO TORVA_FIN.REPRESENTANTE (CODIGO_REPRESENTANTE, RAZAO_SOCIAL, ID_ENTIDADE) VALUES (32, 'Outro', 201);"
        "INSERT INTO TORVA_FIN.CLIENTE_REPRESENTANTE (CODIGO_CLIENTE, CODIGO_REPRESENTANTE, DATA_EXCLUSAO) VALUES "
        "(2, 31, NULL), (3, 32, NULL), (3, 31, ORA_SYSDATE() - 30);"
        "INSERT INTO TORVA_MAT.CATEGORIA_NOTA_ENTRADA (ID_CATEGORIA_NOTA_ENTRADA, DESCRICAO, "
        "SOLICITAR_BOLETIM_OCORRENCIA) VALUES (1, 'Devolução', 1), (2, 'Compra', 0);"
        "INSERT INTO TORVA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, NUMERO_NOTA, SERIE, SITUACAO, "
        "CODIGO_CLIENTE, ID_CATEGORIA_NOTA_ENTRADA) VALUES "
        "(81, 1, 1001, '1', 'A', 1, 1), (82, 1, 1002, '1', 'A', 3, 1), (83, 1, 1003, '1', 'F', 1, 1), "
        "(84, 1, 1004, '1', 'A', 1, 2);"
        "UPDATE TORVA_VEN.CATEGORIA_PEDIDO SET SUB_OPERACAO = 'EXP', GERAR_NOTA_REMESSA = 1;"));
    // the category exports and remits; the order refers to a closed return note
    pedido(50, {{"NOTA_DEVOLUCAO", 83}});
    abreEditor(50, "CA");

    // The port is picked in the search by its code 6; the description checked next must arrive
    // with it, since nobody types it.
    pesquisa(script, "DBEdit14", "Código", 6, {"Código", "Descrição", "UF"});
    EXPECT_EQ(campo("SEQUENCIAL_PORTO")->asInteger(), 6);
    EXPECT_EQ(campo("DESCRICAO_PORTO")->asString(), "Paranaguá");

    // Only the agent's active links are offered (its customers 1 and 2); another's customer is refused when typed.
    script.modal([](QDialog&) {
        EXPECT_EQ(F_PesquisaGlobal5->Query->recordCount(), 2);
        return int(Answer::Cancel);
    });
    otest::clica(c<QToolButton>("SpeedButton4"));
    script.answer(Answer::Ok);
    // Customer 3 exists and is active for another agent, so the refusal is about the link to this
    // order's agent and not about an unknown code.
    digita("DBEdit15", "3");
    EXPECT_EQ(script.last().text, "Cliente não Encontrado");
    EXPECT_TRUE(campo("CODIGO_CLIENTE_REMESSA")->isNull());
    // Once blocked as inactive at the registry: the panel shows it; the registry is not consulted for this
    // category, so the remittance status is cleared.
    fx.execScript(
        "INSERT INTO TORVA_FIN.HISTORICO_BLOQUEIO_CLIENTE (ID_HISTORICO_BLOQUEIO, DATA, TIPO, CODIGO_CLIENTE, "
        "TIPO_MOTIVO) VALUES (1, ORA_SYSDATE() - 10, 'L', 2, 7);");
    // A status is put in by hand first, so that finding it null after the customer is typed shows
    // a real clearing.
    campo("SITUACAO_SEFAZ_REMESSA")->setAsString("H");
    digita("DBEdit15", "2");
    EXPECT_EQ(campo("RAZAO_SOCIAL_CLIENTE_REMESSA")->asString(), "Remessa Dois Ltda");
    // isVisibleTo tells whether the panel would show if the form were shown, so the check does not
    // hang on the form itself being on screen.
    EXPECT_TRUE(c("tabRemessaContaOrdemPanelSituacaoSEFAZ")->isVisibleTo(F_DigitacaoPedidoDetalhe.get()));
    EXPECT_TRUE(campo("SITUACAO_SEFAZ_REMESSA")->isNull());

    // Return notes: open, of a return category and the order's customer.
    for (const char* nota : {"82", "83", "84"}) {
        // Each of the three notes breaks a single condition, in the order customer, status,
        // category, and all get the same message. Note 83 is refused although the order already
        // referred to it.
        script.answer(Answer::Ok);
        digita("DBNotaDevolucao", QString::fromLatin1(nota));
        EXPECT_EQ(script.last().text, "Atenção! Nota de Devolução não está aberta ou não pertence ao cliente informado "
                                      "neste pedido! Por favor Verifique!")
            << nota;
        EXPECT_FALSE(F_DigitacaoPedidoDetalhe->Cabecalho.NotaDevolucao_Ok);
    }
    // Taken after the refusals, so that the last check counts only what the valid note brings up.
    const int mostradas = int(script.shown().size());
    pesquisa(script, "DBNotaDevolucao", "Chave", 81);
    // The description is put together from the note's number and series, here 1001 and 1.
    EXPECT_EQ(campo("DESC_ENTRADA_DEV")->asString(), "Nota: 1001 Série: 1");
    EXPECT_TRUE(F_DigitacaoPedidoDetalhe->Cabecalho.NotaDevolucao_Ok);
    EXPECT_EQ(int(script.shown().size()), mostradas + 1); // the search only
}

// An export order's unknown port, typed and left for the products tab, is refused on save: the export tab
// comes to the front with the cursor in the port, whatever the tabs' order.
TEST_F(EntregaTest, AnUnknownPortIsRefusedWithTheExportTabInFrontAndTheCursorInThePort)
{
    basetest::Script script;
    fx.execScript(
        QStringLiteral("INSERT INTO TORVA_VEN.PORTO (SEQUENCIAL_PORTO, DESCRICAO, UF) VALUES (5, 'Santos', 'SP');"
                       "UPDATE TORVA_VEN.CATEGORIA_PEDIDO SET SUB_OPERACAO = 'EXP', VENDA_EXPORTACAO_INDIRETA = 1;"));
    // The stored port 5 is a valid one, so the refusal can only come from the 99 typed below,
    // which is not in the table.
    pedido(50, {{"FECHADO", 0}, {"SEQUENCIAL_PORTO", 5}});
    item(501, 50, 10, 5);
    TF_DigitacaoPedidoDetalhe& ed = abreEditor(50, "CA");
    screentest::activate(ed);
    QWidget* porto = c("DBEdit14");
    screentest::showPageOf(porto);
    screentest::typeInto(porto, QStringLiteral("99"));
    auto* paginas = c<QTabWidget>("PageControl1");
    // The page is changed in code with the typed port not yet saved, so the save has to find the
    // error on a tab that is no longer in front.
    paginas->setCurrentWidget(c("Tab_Produto"));
    script.answer(Answer::Ok);
    screentest::pressAccelerator('G');
    EXPECT_EQ(script.last().text, QStringLiteral("ATENÇÃO: O campo Porto de Origem na aba Exportação precisa ser "
                                                 "preenchido com um valor válido! Por favor verifique."));
    EXPECT_TRUE(ed.isVisible());
    // Pages are compared as widgets and not by index, so moving the tabs around does not break the
    // test.
    EXPECT_EQ(paginas->currentWidget(), c("Tab_Exp"));
    EXPECT_TRUE(porto->hasFocus());
}

TEST_F(EntregaTest, ANewOrderOpensItsFirstItemWhenTheLastHeaderFieldCompletesIt)
{
    basetest::Script script;
    // Note 81 meets the three conditions of a return note: open, of the order's customer 1 and of
    // a category that asks for a bulletin.
    fx.execScript(QStringLiteral(
        "INSERT INTO TORVA_MAT.CATEGORIA_NOTA_ENTRADA (ID_CATEGORIA_NOTA_ENTRADA, SOLICITAR_BOLETIM_OCORRENCIA) "
        "VALUES (1, 1);"
        "INSERT INTO TORVA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, NUMERO_NOTA, SERIE, SITUACAO, "
        "CODIGO_CLIENTE, ID_CATEGORIA_NOTA_ENTRADA) VALUES (81, 1, 1001, '1', 'A', 1, 1);"));
    // The species is not what this test is about: the company derives it, so the editor does not check it
    // again when the item editor gives the focus back.
    fx.execScript(QStringLiteral("UPDATE TORVA_VEN.PARAMETROS SET BUSCA_ESPECIE_COBRANCA_VENDA = 1;"));
    TF_DigitacaoPedidoDetalhe& ed = abreNovo();
    // The header here is only as complete as the flags say: the posting checks stay off.
    F_DigitacaoPedido->Cabecalho.validarGravacaoPedido = false;
    contaAdiciona();
    // Shown by hand instead of through the order's data; Qt gives no keyboard focus to a control
    // inside a hidden parent.
    c("pnlNotaDevolucao")->setVisible(true);
    // In the first pass the species flag is still missing, so a valid note must not open an item.
    // In the second the note is the last thing lacking, and completing it does.
    for (bool todos : {false, true}) {
        ed.Cabecalho.Agente_OK = ed.Cabecalho.Cliente_OK = ed.Cabecalho.Categoria_OK = ed.Cabecalho.TabelaPreco_OK =
            ed.Cabecalho.CondicaoPagamento_OK = true;
        ed.Cabecalho.EspeciePagamento_OK = todos;
        // Flag and field are both set back, so that typing 81 in the second pass is a change again
        // and has to be checked anew.
        ed.Cabecalho.NotaDevolucao_Ok = false;
        campo("NOTA_DEVOLUCAO")->clear();
        // The item editor opens while the note is being entered, so the way out of it must be
        // queued beforehand, and only in the pass that opens it.
        if (todos)
            otest::saiDoItem(script);
        digita("DBNotaDevolucao", "81");
        EXPECT_TRUE(ed.Cabecalho.NotaDevolucao_Ok);
        // The counter runs across both passes: still 0 after the first and 1 after the second, so
        // the button was pressed just once.
        EXPECT_EQ(adiciona, todos ? 1 : 0);
    }
}
