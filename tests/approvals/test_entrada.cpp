// The price-release entry, opened from the order editor for an order item or from the shown list, and typed
// into as a user does.
#include "LiberacaoFixture.h"

#include "base/PesquisaGlobais.h"
#include "base/TF_PesquisaGlobal5.h"
#include "platform/ui/DBCheckBox.h"
#include "platform/ui/DBLabel.h"
#include "platform/ui/DateEdit.h"

#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

using aptest::Script;
using platform::ui::Answer;
using platform::ui::MsgKind;

namespace {

// Edits for representative, client, price table, payment condition, product and quantity, in that
// order. An entry opened from an order must show them filled but disabled, because the order item
// already fixes these values.
const char* const kChaves[] = {"DBEdit3", "DBEdit1", "DBEdit5", "DBEdit6", "DBEdit2", "DBEdit9"};
// Buttons that open a search for one of those keys, for example SpeedButton2 for the
// representative and SpeedButton1 for the product. They must be locked with the edits, or a search
// could still replace a key that cannot be typed.
const char* const kBotoesPesquisa[] = {"SpeedButton2", "SpeedButton8", "SpeedButton3", "SpeedButton4", "SpeedButton1"};

// Reads one value as text. Tests that check a whole row therefore join its columns with '/' inside
// the SQL and compare a single string.
QString linha(const QString& sql, platform::data::Session& s) { return s.selectValue(sql).toString(); }

} // namespace

// Follows the hand-off from end to end: the order and its item fill the fields, the keys are
// locked, the save closes the window, and the stored row is read back through the session.
TEST_F(LiberacaoTest, FromTheOrderEditorANewReleaseIsPrefilledLockedAndSaved)
{
    // The item's 95 is 5% below the table price of 100, so the band up to 10 lets the save
    // through.
    faixa(1, 0, 10);
    // Order 10 uses price table 100 and holds item 555 at a price of 95. These numbers come back
    // in the stored row checked at the end.
    pedido(10, 100, 555, 95);
    Script script;
    // The last number is the release to open. 0 means the item has none yet, so the entry starts a
    // new one; a later test passes 7 to open an existing release.
    abreDoPedido(script, 10, 555, 0, [&](TF_LiberacaoPrecoDetalhe& e) {
        EXPECT_EQ(campo("CODIGO_CLIENTE")->asInteger(), aptest::kCliente);
        EXPECT_EQ(campo("Cliente")->asString(), "BOI GORDO");
        EXPECT_EQ(campo("CODIGO_REPRESENTANTE")->asInteger(), aptest::kRepresentante);
        EXPECT_EQ(campo("SEQUENCIAL_TABELA_PRECO")->asInteger(), 100);
        EXPECT_EQ(campo("Condição Pagamento")->asString(), "28 DIAS");
        EXPECT_EQ(campo("Produto")->asString(), "PICANHA BOVINA");
        EXPECT_EQ(campo("Preço Anterior")->asFloat(), 100); // the table price, not the element's 0
        EXPECT_EQ(campo("PRECO_CUSTO_ANTERIOR")->asFloat(), 70);
        EXPECT_EQ(campo("Data")->asDate(), QDate(2024, 3, 1));
        for (const char* nome : kChaves)
            EXPECT_FALSE(controle<QWidget>(e, nome)->isEnabled()) << nome;
        // The due date is locked with the keys. The price and the sale check box, tested a few
        // lines below, remain open to the user.
        EXPECT_FALSE(controle<QWidget>(e, "AdrockDBDateTimeEdit1")->isEnabled());
        for (const char* nome : kBotoesPesquisa)
            EXPECT_FALSE(controle<QWidget>(e, nome)->isEnabled()) << nome;
        EXPECT_FALSE(e.B_Novo->isEnabled());
        EXPECT_TRUE(e.DBEdit4->isEnabled());
        EXPECT_TRUE(controle<QWidget>(e, "DBChk_VendaLiberada")->isEnabled());
        // The label shows the price with four decimals and a decimal comma, whatever the field
        // itself holds.
        EXPECT_EQ(controle<platform::ui::DBLabel>(e, "DBText4")->text(), "100,0000");
        // The picture has to be taken before the save, which closes the window.
        fotografa(e, QStringLiteral("entrada"));
        clica(e.B_Grava);
        EXPECT_FALSE(e.isVisible());
    });
    // The query has no WHERE because this test stores a single release. NVL would turn a missing
    // minimum quantity into -1, so the 0 after item 555 proves that a real zero was stored. The
    // date brings its own slashes into the text: 01/03/2024 is one value.
    EXPECT_EQ(
        linha(
            QStringLiteral(
                "SELECT CODIGO_CLIENTE || '/' || CODIGO_REPRESENTANTE || '/' || SEQUENCIAL_TABELA_PRECO || '/' || "
                "SEQUENCIAL_CONDICAO_PAGAMENTO || '/' || SEQUENCIAL_PRODUTO || '/' || PRECO_ANTERIOR || '/' || "
                "PRECO_LIBERADO || '/' || TO_CHAR(DATA_VENCIMENTO, 'DD/MM/YYYY') || '/' || SEQUENCIAL_ITEM_PEDIDO || '/' || "
                "NVL(PESO_MINIMO_LIBERACAO, -1) || '/' || USUARIO || '/' || LIBERADO_PRECO_FORA_ALCADA "
                "FROM TORVA_VEN.LIBERACAO_PRECO"),
            fx.session()),
        "501/31/100/1/1/100/95/01/03/2024/555/0/TESTE/0");
}

// Alt+G with the cursor still in the control that holds an edit: the release is saved with it. The order
// editor's hand-off locks the date, so a new release of the list holds the date edit.
TEST_F(LiberacaoTest, SaveByAcceleratorStoresThePendingEditOfEachKindOfControl)
{
    // The number case types 96 against a table price of 100. That is 4% lower and inside the band,
    // so the save has no reason to refuse it.
    faixa(1, 0, 10);
    const QDate vencimento = QDate(2024, 3, 20);
    // One case for each kind of control. None of them leaves its control before the save, so the
    // test fails if the save takes only values already handed over by a field exit.
    const struct {
        const char* kind;
        bool doPedido; // opened from the order editor for the order's item, else new from the list
        std::function<void(TF_LiberacaoPrecoDetalhe&)> edit; // leaves the cursor in the control
        // An SQL expression and not just a column name, because it is pasted into the SELECT. The
        // date case uses this to get its value back in a fixed format.
        const char* column;
        QString stored;
    } casos[] = {
        {"number", true, [](TF_LiberacaoPrecoDetalhe& e) { screentest::typeInto(e.DBEdit4, QStringLiteral("96")); },
         "PRECO_LIBERADO", QStringLiteral("96")},
        {"check box", true,
         [](TF_LiberacaoPrecoDetalhe& e) {
             // Space toggles the focused box. The stored 1 expected below therefore also means
             // that the box starts unticked when the entry is opened from an order.
             auto* box = controle<QCheckBox>(e, "DBChk_VendaLiberada");
             box->setFocus(Qt::TabFocusReason);
             screentest::press(box, Qt::Key_Space, QStringLiteral(" "));
         },
         "VENDA_LIBERADA", QStringLiteral("1")},
        {"date", false,
         [&](TF_LiberacaoPrecoDetalhe& e) {
             // A release opened from the list has no order to fill it, so the other fields need
             // valid values first. The date is typed last, because the cursor must still be in it
             // when the accelerator is pressed.
             preencheValida(e);
             // The date goes in as eight digits without separators, 20032024, and is expected in
             // the table as 20/03/2024.
             screentest::typeInto(controle<QWidget>(e, "AdrockDBDateTimeEdit1"),
                                  vencimento.toString(QStringLiteral("ddMMyyyy")));
         },
         "TO_CHAR(DATA_VENCIMENTO, 'DD/MM/YYYY')", vencimento.toString(QStringLiteral("dd/MM/yyyy"))},
    };
    // One order serves all the cases; only the releases are removed between them.
    pedido(10, 100, 555, 95);
    for (const auto& c : casos) {
        SCOPED_TRACE(c.kind);
        // The check at the end of the loop selects without a WHERE, so the release of the previous
        // case must be gone before the next one is saved.
        fx.execScript(QStringLiteral("DELETE FROM TORVA_VEN.LIBERACAO_PRECO;"));
        Script script;
        const auto corpo = [&](TF_LiberacaoPrecoDetalhe& e) {
            // The window has to be active first, or neither the keyboard focus nor the accelerator
            // would reach its controls.
            screentest::activate(e);
            c.edit(e);
            screentest::pressAccelerator('G');
            // An entry that stays open means the save was refused. The last message box then gives
            // the reason in the failure text, and the check for an empty list covers a run that
            // showed no box.
            EXPECT_FALSE(e.isVisible()) << (script.shown().isEmpty() ? std::string() : script.last().text.toStdString());
        };
        if (c.doPedido)
            abreDoPedido(script, 10, 555, 0, corpo);
        else
            abre(script, 0, corpo);
        EXPECT_EQ(linha(QStringLiteral("SELECT %1 FROM TORVA_VEN.LIBERACAO_PRECO").arg(QString::fromUtf8(c.column)),
                        fx.session()),
                  c.stored);
    }
}

TEST_F(LiberacaoTest, FromTheOrderEditorTablesOfTypeUNAndVaryingWithTheQuantity)
{
    // A 'UN' table: the order's condition is not loaded and the condition stays empty and locked.
    pedido(10, 102, 555, 80);
    Script script;
    // No band is set up in this test. The two items are priced at 80 and 52, exactly the previous
    // prices found for them, so the released price does not differ from the table.
    abreDoPedido(script, 10, 555, 0, [&](TF_LiberacaoPrecoDetalhe& e) {
        EXPECT_TRUE(campo("SEQUENCIAL_CONDICAO_PAGAMENTO")->isNull());
        EXPECT_TRUE(campo("CODIGO_CONDICAO_PAGAMENTO")->isNull());
        // The hand-off disables this edit for an ordinary table too, so being disabled would prove
        // nothing here. Read-only is the state that belongs to the 'UN' table.
        EXPECT_TRUE(controle<QLineEdit>(e, "DBEdit6")->isReadOnly());
        EXPECT_EQ(campo("Preço Anterior")->asFloat(), 80);
        clica(e.B_Grava);
    });
    EXPECT_TRUE(fx.session()
                    .selectValue(QStringLiteral("SELECT SEQUENCIAL_CONDICAO_PAGAMENTO FROM TORVA_VEN.LIBERACAO_PRECO"))
                    .isNull());

    // A table varying with the quantity, negotiated by item: the previous price comes from the tier of the
    // item's 300 units.
    fx.execScript(QStringLiteral(
        "UPDATE TORVA_VEN.TABELA_PRECO SET TIPO_QTDE_NEGOCIADA = 'I' WHERE SEQUENCIAL_TABELA_PRECO = 103;"));
    // The item is a second one, 556, so its release can be told apart from the one saved above,
    // which stays in the table.
    pedido(11, 103, 556, 52,
           {{QStringLiteral("QUANTIDADE"), 300}, {QStringLiteral("TIPO_UNIDADE_MEDIDA"), QStringLiteral("U")}});
    abreDoPedido(script, 11, 556, 0, [&](TF_LiberacaoPrecoDetalhe& e) {
        EXPECT_EQ(campo("VARIACAO_UNIDADE_VENDIDA")->asInteger(), 1);
        EXPECT_EQ(campo("Preço Anterior")->asFloat(), 52);
        clica(e.B_Grava);
    });
    // The quantity of 300 is stored as the minimum of the release, next to the price of its tier.
    // The plain table in the first test stored 0 there.
    EXPECT_EQ(
        linha(QStringLiteral("SELECT PESO_MINIMO_LIBERACAO || '/' || PRECO_ANTERIOR FROM TORVA_VEN.LIBERACAO_PRECO "
                             "WHERE SEQUENCIAL_ITEM_PEDIDO = 556"),
              fx.session()),
        "300/52");
}

TEST_F(LiberacaoTest, FromTheOrderEditorAnExistingReleaseTakesOnlyTheNewPrice)
{
    // The new price of 97 is 3% below 100 and so stays within this band.
    faixa(1, 0, 10);
    // The item's own release, for the order's expected quantity; the item is now priced at 97.
    liberacao(7, kEmissao, 100, 99,
              {{QStringLiteral("SEQUENCIAL_ITEM_PEDIDO"), 555},
               {QStringLiteral("COMISSAO"), 2},
               {QStringLiteral("PESO_MINIMO_LIBERACAO"), 0}});
    pedido(10, 100, 555, 97);
    Script script;
    // The stored release says 99 but the field already shows 97: opening it from the order puts
    // the item's present price in. That is why the save works without anything being typed.
    abreDoPedido(script, 10, 555, 7, [&](TF_LiberacaoPrecoDetalhe& e) {
        EXPECT_EQ(campo("Preço Liberado")->asFloat(), 97);
        EXPECT_EQ(campo("CODIGO_CLIENTE")->asInteger(), aptest::kCliente);
        EXPECT_EQ(campo("Data")->asDate(), QDate(2024, 3, 1));
        EXPECT_FALSE(controle<QWidget>(e, "DBEdit1")->isEnabled());
        EXPECT_TRUE(e.B_Grava->isEnabled());
        clica(e.B_Grava);
    });
    // Only the released price has moved, from 99 to 97. The previous price is still 100, and the
    // row carries the user who saved.
    EXPECT_EQ(
        linha(QStringLiteral(
                  "SELECT PRECO_LIBERADO || '/' || PRECO_ANTERIOR || '/' || USUARIO FROM TORVA_VEN.LIBERACAO_PRECO"),
              fx.session()),
        "97/100/TESTE");

    // A user whose update right is denied only views it.
    suitedb::setRights(fx.folder(), test::DbFixture::defaultUser(), QStringLiteral("TELA_TESTE"), false, true, false);
    // Makes TELA_TESTE the session's current screen, the one whose rights were just changed. It
    // must run before the entry is opened again, since the buttons are checked as soon as it
    // shows.
    fx.session().selectValue(QStringLiteral("SELECT ORA_SET_SCREEN('TELA_TESTE') FROM DUAL"));
    abreDoPedido(script, 10, 555, 7, [&](TF_LiberacaoPrecoDetalhe& e) {
        EXPECT_FALSE(e.B_Grava->isEnabled());
        EXPECT_FALSE(e.B_Novo->isEnabled());
        EXPECT_TRUE(e.B_Sair->isEnabled());
    });
}

TEST_F(LiberacaoTest, FieldExitsRefuseUnknownCodesAndKeepTheFocus)
{
    // A case types a text into one edit, moves on to the next control and expects a given warning.
    struct Caso {
        const char* edit;
        const char* proximo;
        const char* texto;
        QString mensagem;
    };
    // The payment condition is not among these cases because its refusal also clears fields; the
    // next test covers it.
    const Caso casos[] = {
        {"DBEdit3", "DBEdit1", "9999", QStringLiteral("Representante não cadastrado!")},
        {"DBEdit1", "DBEdit5", "9999", QStringLiteral("Cliente não cadastrado!")},
        {"DBEdit5", "DBEdit6", "99", QStringLiteral("Tabela de preço não cadastrada!")},
        {"DBEdit2", "DBEdit9", "9999", QStringLiteral("Produto não cadastrado!")},
    };
    Script script;
    abre(script, 0, [&](TF_LiberacaoPrecoDetalhe& e) {
        screentest::activate(e);
        for (const Caso& c : casos) {
            SCOPED_TRACE(c.edit);
            // The answer is queued before the typing, because the message box opens during the
            // field exit and waits for it.
            script.answer(Answer::Ok);
            digita(e, c.edit, QString::fromUtf8(c.texto), c.proximo);
            EXPECT_EQ(script.last().text, c.mensagem);
            EXPECT_EQ(script.last().kind, MsgKind::Warning);
            // A refused code pulls the cursor back to its own edit, although the user had moved to
            // the next control.
            EXPECT_TRUE(focado(e, c.edit));
            // Emptied again, the exit lets the user go on.
            digita(e, c.edit, QString(), c.proximo);
            EXPECT_TRUE(focado(e, c.proximo));
        }
        // An inactive client is refused with its error box.
        script.answer(Answer::Ok);
        digita(e, "DBEdit1", QString::number(aptest::kEntidadeClienteInativo), "DBEdit5");
        // The client exists but is inactive, so the text and the kind both differ from the unknown
        // code above: an error and not a warning.
        EXPECT_EQ(script.last().text, approvals::kClienteInativo);
        EXPECT_EQ(script.last().kind, MsgKind::Error);
    });
}

TEST_F(LiberacaoTest, TypingTheKeysResolvesAndSuggests)
{
    Script script;
    abre(script, 0, [&](TF_LiberacaoPrecoDetalhe& e) {
        screentest::activate(e);
        // The user types the entity code, while the release stores the representative's own
        // number. The exit translates one into the other and fetches the name.
        digita(e, "DBEdit3", QString::number(aptest::kEntidadeRepresentante), "DBEdit1");
        EXPECT_EQ(campo("CODIGO_REPRESENTANTE")->asInteger(), aptest::kRepresentante);
        EXPECT_EQ(campo("Representante")->asString(), "MARCOS");
        digita(e, "DBEdit1", QString::number(aptest::kEntidadeCliente), "DBEdit5");
        // The client's default table and the only admissible condition of that table.
        EXPECT_EQ(campo("Número Tabela")->asString(), "10");
        EXPECT_EQ(campo("SEQUENCIAL_CONDICAO_PAGAMENTO")->asInteger(), 1);
        EXPECT_EQ(campo("CODIGO_CONDICAO_PAGAMENTO")->asString(), "28");

        // An inadmissible condition clears the three condition fields.
        digita(e, "DBEdit5", QStringLiteral("11"), "DBEdit6");
        script.answer(Answer::Ok);
        // Code 28 was accepted for table 10 a moment ago. It is refused here because table 11 does
        // not admit it, whereas AV, typed next, is admitted.
        digita(e, "DBEdit6", QStringLiteral("28"), "DBEdit2");
        EXPECT_EQ(script.last().text, approvals::kCondicaoNaoCadastrada);
        EXPECT_TRUE(campo("CODIGO_CONDICAO_PAGAMENTO")->isNull());
        EXPECT_TRUE(campo("SEQUENCIAL_CONDICAO_PAGAMENTO")->isNull());
        EXPECT_TRUE(campo("Condição Pagamento")->isNull());
        digita(e, "DBEdit6", QStringLiteral("AV"), "DBEdit2");
        EXPECT_EQ(campo("Condição Pagamento")->asString(), "A VISTA");

        // A 'UN' table empties and locks the condition.
        digita(e, "DBEdit5", QStringLiteral("12"), "DBEdit2");
        EXPECT_TRUE(controle<QLineEdit>(e, "DBEdit6")->isReadOnly());
        // The search button is locked as well, so a condition cannot be brought in by that way
        // either.
        EXPECT_FALSE(controle<QWidget>(e, "SpeedButton4")->isEnabled());
        EXPECT_TRUE(campo("SEQUENCIAL_CONDICAO_PAGAMENTO")->isNull());

        // A table varying with the quantity: the typed quantity gives the previous price of its tier.
        digita(e, "DBEdit5", QStringLiteral("13"), "DBEdit2");
        EXPECT_EQ(campo("VARIACAO_UNIDADE_VENDIDA")->asInteger(), 1);
        digita(e, "DBEdit2", QStringLiteral("1001"), "DBEdit9");
        EXPECT_EQ(campo("Preço Anterior")->asFloat(), 55);
        // Before a quantity is given, the product shows 55. Leaving the quantity with 300 looks
        // the price up again and finds the 52 of that tier.
        digita(e, "DBEdit9", QStringLiteral("300"), "DBChk_VendaLiberada");
        EXPECT_EQ(campo("Preço Anterior")->asFloat(), 52);
        // Back to a plain table: the quantity goes.
        digita(e, "DBEdit5", QStringLiteral("10"), "DBEdit6");
        EXPECT_EQ(campo("VARIACAO_UNIDADE_VENDIDA")->asInteger(), 0);
        EXPECT_TRUE(campo("PESO_MINIMO_LIBERACAO")->isNull());
    });
}

TEST_F(LiberacaoTest, SearchesPutTheChosenCodeAndRunTheExit)
{
    Script script;
    abre(script, 0, [&](TF_LiberacaoPrecoDetalhe& e) {
        screentest::activate(e);
        // The handler is queued before the click, because the search is modal and the click
        // returns only once it has closed. The handler moves the query to a row, and returning Ok
        // takes that row's code into the entry.
        script.modal([&](QDialog&) {
            EXPECT_EQ(F_PesquisaGlobal5->Query->fieldNames(), (QStringList{"Código", "Nome Fantasia"}));
            EXPECT_TRUE(F_PesquisaGlobal5->Query->locate(QStringLiteral("Código"), aptest::kEntidadeRepresentante));
            return int(Answer::Ok);
        });
        screentest::click(controle<QToolButton>(e, "SpeedButton2"));
        EXPECT_EQ(campo("Representante")->asString(), "MARCOS");
        // F3 in the client's code opens its search, over the representative's clients.
        script.modal([&](QDialog&) {
            // The list has two clients because the representative was chosen first. Swapping the
            // two searches would change what is offered here.
            EXPECT_EQ(F_PesquisaGlobal5->Query->recordCount(), 2);
            EXPECT_TRUE(F_PesquisaGlobal5->Query->locate(QStringLiteral("Código"), aptest::kEntidadeCliente));
            return int(Answer::Ok);
        });
        auto* cliente = controle<QWidget>(e, "DBEdit1");
        // F3 acts on the control that has the cursor, so the focus must have settled before the
        // key is pressed.
        cliente->setFocus(Qt::TabFocusReason);
        aptest::settle();
        screentest::press(cliente, Qt::Key_F3);
        EXPECT_EQ(campo("CODIGO_CLIENTE")->asInteger(), aptest::kCliente);
        // The condition search lists the admissible conditions, and a cancelled search changes nothing.
        script.modal([&](QDialog&) {
            EXPECT_EQ(F_PesquisaGlobal5->Query->fieldNames(), (QStringList{"Descrição", "Código"}));
            EXPECT_EQ(F_PesquisaGlobal5->Query->recordCount(), 1);
            return int(Answer::Cancel);
        });
        screentest::click(controle<QToolButton>(e, "SpeedButton4"));
        // The 28 came with the client's default table and is still there after the cancelled
        // search.
        EXPECT_EQ(campo("CODIGO_CONDICAO_PAGAMENTO")->asString(), "28");
        script.modal([&](QDialog&) {
            EXPECT_EQ(F_PesquisaGlobal5->Query->recordCount(), 2); // the products of table 10
            EXPECT_TRUE(F_PesquisaGlobal5->Query->locate(QStringLiteral("Código"), QStringLiteral("1002")));
            return int(Answer::Ok);
        });
        screentest::click(controle<QToolButton>(e, "SpeedButton1"));
        EXPECT_EQ(campo("Produto")->asString(), "ALCATRA BOVINA");
        EXPECT_EQ(campo("Preço Anterior")->asFloat(), 40);
        // A release started from the list has the sale box ticked without the user touching it.
        EXPECT_EQ(campo("VENDA_LIBERADA")->asInteger(), 1);
    });
}

TEST_F(LiberacaoTest, AgreementBoxCommissionAndAdvisoryBandCheck)
{
    // A narrow band: the price of 10 typed later is 20% below 12.5 and falls outside it.
    faixa(1, 0, 5);
    // Client 502 gets a very different discount, 50 against 3, so an agreement read for the wrong
    // client would show at once. The price of 12.5 makes the discounted value end exactly on a
    // half.
    fx.execScript(QStringLiteral(
        "INSERT INTO TORVA_VEN.CONDICAO_DESCONTO (ID_CONDICAO_DESCONTO, CODIGO_CLIENTE, DESCONTO_INSTRUCAO, "
        "DESCONTO_INSTRUCAO_ACRESCIDO) VALUES (1, 501, 3, 1);"
        "INSERT INTO TORVA_VEN.CONDICAO_DESCONTO (ID_CONDICAO_DESCONTO, CODIGO_CLIENTE, DESCONTO_INSTRUCAO, "
        "DESCONTO_INSTRUCAO_ACRESCIDO) VALUES (2, 502, 50, 1);"
        "UPDATE TORVA_VEN.ITEM_PRECO SET PRECO = 12.5 WHERE SEQUENCIAL_ITEM_PRECO = 1;"));
    pedido(10, 100, 555, 12.5);
    Script script;
    abreDoPedido(script, 10, 555, 0, [&](TF_LiberacaoPrecoDetalhe& e) {
        screentest::activate(e);
        auto* grupo = controle<QGroupBox>(e, "gbAcordoComercial");
        EXPECT_TRUE(grupo->isVisible());
        EXPECT_EQ(controle<QLabel>(e, "lblDescontoFixoValor")->text(), "3,00");
        EXPECT_TRUE(controle<QCheckBox>(e, "chkDescontoAcrescido")->isChecked());
        // 12.5 x 0.97 = 12.125: half to even.
        EXPECT_EQ(controle<QLabel>(e, "lblValorTabelaValor")->text(), "12,1200");

        // "Altera Comissão": ticked opens the commission, unticked closes it and zeroes it.
        auto* altera = controle<QCheckBox>(e, "AdrockDBCheckBox1");
        auto* comissao = controle<QWidget>(e, "DBEdit7");
        EXPECT_FALSE(comissao->isEnabled());
        screentest::click(altera);
        EXPECT_TRUE(comissao->isEnabled());
        // Sets a commission other than zero, without which the reset to 0 on unticking could not
        // be seen.
        campo("COMISSAO")->setValue(3.0);
        screentest::click(altera);
        EXPECT_FALSE(comissao->isEnabled());
        EXPECT_EQ(campo("COMISSAO")->asFloat(), 0);

        // A price outside the bands only warns when typed; the save then refuses it.
        script.answer(Answer::Ok);
        // (12.5 - 10) / 12.5 gives the 20% named in the message.
        digita(e, "DBEdit4", QStringLiteral("10"), "DBChk_VendaLiberada");
        EXPECT_EQ(script.last().text, "Usuário não tem permissão de liberação de preço de 20%");
        EXPECT_EQ(script.last().kind, MsgKind::Warning);
        // Unlike an unknown code, a price outside the band lets the cursor move on and keeps the
        // typed value.
        EXPECT_TRUE(focado(e, "DBChk_VendaLiberada"));
        EXPECT_EQ(campo("Preço Liberado")->asFloat(), 10);
        // The save makes its own check and opens a second box, which needs its own answer.
        script.answer(Answer::Ok);
        clica(e.B_Grava);
        EXPECT_EQ(script.last().text, "Usuário não tem permissão de liberação de preço de 20%");
        EXPECT_TRUE(e.isVisible());
    });
    // The refused save has left no row behind.
    EXPECT_EQ(contagem(QStringLiteral("TORVA_VEN.LIBERACAO_PRECO")), 0);
}
