// The item's commission driven as a user drives it: read on the product check, the refusal of an agent
// whose commission type needs a figure, the user's right to move it when the item is saved, and leaving
// the commission field.
#include "ItemProdutoFixture.h"

#include "frame/TF_Erro.h"
#include "platform/i18n/Language.h"

#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QToolButton>

// Shared starting data: the user may move the commission both ways and product 1 has a commission
// of 3.5, so a test rewrites just the setting it is about before opening the editor.
class ItemComissaoTest : public ItemProdutoTest {
protected:
    void SetUp() override
    {
        // The base runs first because the UPDATEs below need rows to act on: on empty tables they
        // would change nothing and raise no error.
        ItemProdutoTest::SetUp();
        // The server gives 3.5 % for product 1 in table 1 and nothing for product 2; agent 31 is paid by a commission type.
        fx.execScript(QStringLiteral(
            "UPDATE TORVA_VEN.PARAMETROS SET ALTERA_COMISSAO_ITEM_PEDIDO = 1;"
            "UPDATE TORVA.CONFIG_TORVA SET UTILIZA_COMISSAO_PEDIDO = 0;"
            "UPDATE TORVA_RH.FUNCIONARIO SET PERMITE_VISUALIZAR_COMISSAO = 1, MODO_ALTERACAO_COMISSAO = 2;"
            "INSERT INTO TORVA_VEN.COMISSAO_TABELA_PRODUTO (SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_PRODUTO, PERCENTUAL) "
            "VALUES (1, 1, 3.5);"
            "INSERT INTO TORVA_FIN.TIPO_COMISSAO (ID_TIPO_COMISSAO, DESCRICAO, COMPOSICAO) VALUES (1, 'Percentual', 'P');"
            "UPDATE TORVA_FIN.REPRESENTANTE SET ID_TIPO_COMISSAO = 1;"));
    }
    double comissaoGravada(int item)
    {
        return valor(QStringLiteral("SELECT COMISSAO FROM TORVA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = %1")
                         .arg(item))
            .toDouble();
    }
};

TEST_F(ItemComissaoTest, ANewItemTakesTheServersCommissionAndAMissingOneIsRefusedUnlessTheAgentsTypeAllowsIt)
{
    basetest::Script script;
    abreEditor(10, "CA");
    // The steps are handed over before the click, as they run inside the editor it opens; code
    // after the click sees the state once the editor has closed.
    otest::noItem(script, [&](TF_DigitacaoPedidoDetalheProduto& f) {
        EXPECT_FALSE(ci("DBEdit1")->isVisible());
        // Leaving the product field empty reads no commission, so nothing is refused.
        digitaItem("Codigo_Produto", "");
        EXPECT_FALSE(ci("DBEdit1")->isVisible());
        digitaItem("Codigo_Produto", "1");
        EXPECT_DOUBLE_EQ(doItem("COMISSAO")->asFloat(), 3.5);
        EXPECT_DOUBLE_EQ(f.OldComissao, 3.5);
        EXPECT_TRUE(ci("DBEdit1")->isVisible());
        EXPECT_TRUE(ci("lblComissao")->isVisible());
        itens().cancel();
    });
    screentest::click(c<QToolButton>("B_Adiciona"));

    // 2 has no commission: refused for a type composed otherwise than 'R' while the order does not carry it.
    struct Caso {
        const char* composicao;
        int utilizaComissaoPedido;
        bool recusa;
    } casos[] = {{"P", 0, true}, {"R", 0, false}, {"P", 1, false}};
    // With 'P' and 0 the missing commission is refused. Changing one of the two is enough to let
    // it through: 'R' with 0, or 'P' with 1.
    for (const Caso& caso : casos) {
        fx.execScript(QStringLiteral("UPDATE TORVA_FIN.TIPO_COMISSAO SET COMPOSICAO = '%1';"
                                     "UPDATE TORVA.CONFIG_TORVA SET UTILIZA_COMISSAO_PEDIDO = %2;")
                          .arg(QLatin1String(caso.composicao))
                          .arg(caso.utilizaComissaoPedido));
        otest::noItem(script, [&](TF_DigitacaoPedidoDetalheProduto&) {
            if (caso.recusa)
                script.answer(Answer::Ok);
            // The script lives through all rounds and keeps its earlier messages, so an accepted
            // case is proved by an unchanged count, not by an empty list.
            const int mostrados = int(script.shown().size());
            digitaItem("Codigo_Produto", "2");
            if (caso.recusa) {
                EXPECT_EQ(script.last().text, "Verifique a configuração do Tipo de Comissão do Agente: !");
                EXPECT_EQ(script.last().kind, MsgKind::Warning);
                EXPECT_TRUE(ci("Codigo_Produto")->hasFocus());
            } else {
                EXPECT_EQ(int(script.shown().size()), mostrados) << caso.composicao << caso.utilizaComissaoPedido;
                EXPECT_TRUE(doItem("COMISSAO")->isNull());
            }
            itens().cancel();
        });
        screentest::click(c<QToolButton>("B_Adiciona"));
    }
}

// An existing item opens with its own 5 as both field and reference. Checking product 1 again
// reads the server's 3.5 into OldComissao and leaves the field at 5, so the two differ from then
// on.
TEST_F(ItemComissaoTest, AChangedItemKeepsItsCommissionAndTheProductCheckOnlyMovesWhatTheRightIsMeasuredAgainst)
{
    basetest::Script script;
    item(501, 10, 5, 10, {{"COMISSAO", 5}, {"MODO_EMBARQUE", "L"}});
    abreEditor(10, "CA");
    otest::noItem(script, [&](TF_DigitacaoPedidoDetalheProduto& f) {
        EXPECT_TRUE(ci("DBEdit1")->isVisible());
        EXPECT_DOUBLE_EQ(f.OldComissao, 5);
        EXPECT_FALSE(ci("Codigo_Produto")->isEnabled());
        // Leaving the commission gives the product field back; checking the product again reads 3.5.
        digitaItem("DBEdit1", "5");
        // ASSERT, as the next step types into this field. A failure leaves the lambda, not the
        // test.
        ASSERT_TRUE(ci("Codigo_Produto")->isEnabled());
        digitaItem("Codigo_Produto", "1");
        EXPECT_DOUBLE_EQ(doItem("COMISSAO")->asFloat(), 5);
        EXPECT_DOUBLE_EQ(f.OldComissao, 3.5);
        itens().cancel();
    });
    screentest::click(c<QToolButton>("B_Altera"));
}

// Mode 0 refuses a lower commission, mode 1 a higher one and mode 2 neither, all measured from a
// stored 5. The round without a commission changes the quantity under mode 1 and must save, since
// an untouched commission is neither raised nor lowered.
TEST_F(ItemComissaoTest, SavingAChangedItemChecksTheUsersRightToLowerOrRaiseItsCommission)
{
    basetest::Script script;
    const char* reduzir = "Usuário não possui permissão para reduzir o percentual de comissão!";
    const char* aumentar = "Usuário não possui permissão para aumentar o percentual de comissão!";
    struct Caso {
        int modo;
        const char* comissao; // nullptr: the commission is left as it is and the quantity changes
        const char* mensagem; // nullptr: saved
        double gravada;
    } casos[] = {
        {0, "3", reduzir, 5},     {0, "6", nullptr, 6}, {1, "6", aumentar, 5}, {1, "3", nullptr, 3},
        {1, nullptr, nullptr, 5}, {2, "3", nullptr, 3}, {2, "6", nullptr, 6},
    };
    for (const Caso& caso : casos) {
        // The item is deleted and written again, or a saved 3 or 6 would be the next round's
        // starting point instead of 5.
        fx.execScript(QStringLiteral("DELETE FROM TORVA_VEN.ITEM_PEDIDO;"
                                     "UPDATE TORVA_RH.FUNCIONARIO SET MODO_ALTERACAO_COMISSAO = %1;")
                          .arg(caso.modo));
        item(501, 10, 5, 10, {{"COMISSAO", 5}, {"MODO_EMBARQUE", "L"}});
        abreEditor(10, "CA");
        const QString rotulo = QStringLiteral("modo %1 comissão %2").arg(caso.modo).arg(QLatin1String(caso.comissao));
        otest::noItem(script, [&](TF_DigitacaoPedidoDetalheProduto& f) {
            if (caso.comissao)
                digitaItem("DBEdit1", QString::fromLatin1(caso.comissao));
            else
                digitaItem("DBEdit2", "6");
            if (caso.mensagem)
                script.answer(Answer::Ok);
            screentest::click(ci<QToolButton>("B_Grava"));
            if (caso.mensagem) {
                EXPECT_EQ(script.last().text, QString::fromUtf8(caso.mensagem)) << rotulo.toStdString();
                EXPECT_EQ(script.last().kind, MsgKind::Information);
                EXPECT_TRUE(f.isVisible());
                // A refused save leaves the editor open with the change pending; cancelling drops
                // it, so 501 keeps its 5.
                itens().cancel();
            } else {
                EXPECT_FALSE(f.isVisible()) << rotulo.toStdString();
            }
        });
        screentest::click(c<QToolButton>("B_Altera"));
        EXPECT_DOUBLE_EQ(comissaoGravada(501), caso.gravada) << rotulo.toStdString();
        fecha();
    }
}

// The limits here come from the database column: too many digits bring ORA-01438 in the language
// in use, while extra decimals are rounded without a message. 1,23456 is stored as 1.2346 and
// 0,000001 as 0.
TEST_F(ItemComissaoTest, ACommissionPastItsColumnIsRefusedInTheUsersLanguageAndATinyOneIsStoredRounded)
{
    basetest::Script script;
    fx.execScript("UPDATE TORVA_RH.FUNCIONARIO SET MODO_ALTERACAO_COMISSAO = 2;");
    item(501, 10, 5, 10, {{"COMISSAO", 5}, {"MODO_EMBARQUE", "L"}});
    auto& idioma = platform::i18n::LanguageDispatcher::instance();
    // The dispatcher is one shared instance, so a language left on Spanish or English would reach
    // the tests that follow in the same process. The guard puts Portuguese back however the test
    // is left.
    const auto volta = qScopeGuard([&] { idioma.setLanguage(platform::i18n::Portuguese); });
    struct Caso {
        int idioma;
        const char* digitado;
        const char* erro; // nullptr: saved
        double gravada;
    } casos[] = {
        {1, "100000000000000000000000", "ORA-01438: valor maior que a precisão especificada permitida para esta coluna",
         5},
        {2, "100000000000000000000000",
         "ORA-01438: valor mayor que el que permite la precisión especificada para esta columna", 5},
        {3, "100000000000000000000000", "ORA-01438: value larger than specified precision allowed for this column", 5},
        {1, "0,000001", nullptr, 0},
        {1, "1,23456", nullptr, 1.2346},
    };
    // Item 501 isn't rebuilt between rounds. The refused rounds come first and expect the starting
    // 5; the saved ones then store 0 and 1.2346, so a refused case added after them would have to
    // expect another value.
    for (const Caso& caso : casos) {
        idioma.setLanguage(caso.idioma);
        abreEditor(10, "CA");
        const QString rotulo = QStringLiteral("%1 (%2)").arg(QLatin1String(caso.digitado)).arg(caso.idioma);
        QString erro;
        otest::noItem(script, [&](TF_DigitacaoPedidoDetalheProduto& f) {
            digitaItem("DBEdit1", QString::fromLatin1(caso.digitado));
            // Saving opens the error form as a modal dialog, so its run is queued first. The text
            // is copied into erro while the form is up, and compared once the editor has closed.
            if (caso.erro)
                script.modal([&](QDialog&) {
                    erro = F_Erro->Memo1->toPlainText();
                    return 1;
                });
            screentest::click(ci<QToolButton>("B_Grava"));
            if (caso.erro) {
                EXPECT_EQ(script.last().text, "TF_Erro") << rotulo.toStdString();
                EXPECT_TRUE(f.isVisible()) << rotulo.toStdString();
                // Leaving the editor, the user drops the refused change.
                script.answer(Answer::No);
            } else {
                EXPECT_FALSE(f.isVisible()) << rotulo.toStdString();
            }
        });
        screentest::click(c<QToolButton>("B_Altera"));
        if (caso.erro) {
            EXPECT_EQ(erro.toStdString(), caso.erro);
        }
        EXPECT_DOUBLE_EQ(comissaoGravada(501), caso.gravada) << rotulo.toStdString();
        fecha();
    }
}

// Leaving the commission field acts as the save button for a new item. Quantity is typed before
// commission for that reason: typed after it, the quantity would go to the next item.
TEST_F(ItemComissaoTest, LeavingTheCommissionOfANewItemSavesItAndStartsTheNextOne)
{
    basetest::Script script;
    // The table's type does not let the user change the price, so the product is priced from the table.
    fx.execScript("INSERT INTO TORVA_VEN.TIPO_TABELA (ID_TIPO_TABELA, PERMITIR_ALTERAR_PRECO) VALUES (1, 0);"
                  "UPDATE TORVA_VEN.TABELA_PRECO SET ID_TIPO_TABELA = 1 WHERE SEQUENCIAL_TABELA_PRECO = 1;");
    abreEditor(10, "CA");
    otest::noItem(script, [&](TF_DigitacaoPedidoDetalheProduto&) {
        digitaItem("Codigo_Produto", "1");
        digitaItem("DBEdit2", "4");
        digitaItem("DBEdit1", "4");
        EXPECT_EQ(itensGravados(10), 1);
        EXPECT_DOUBLE_EQ(
            comissaoGravada(
                valor("SELECT SEQUENCIAL_ITEM_PEDIDO FROM TORVA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = 10").toInt()),
            4);
        // The first item is already stored and the dataset stands on a second, blank one; the
        // cancel below drops that one and leaves the stored row.
        EXPECT_EQ(itens().state(), platform::data::DatasetState::Insert);
        EXPECT_TRUE(doItem("CODIGO_PRODUTO")->isNull());
        itens().cancel();
    });
    screentest::click(c<QToolButton>("B_Adiciona"));
}

TEST_F(ItemComissaoTest, TheServersCommissionComesFromTheTableAndProductElseFromTheAgentsDefault)
{
    // Calls the package function directly, without the editor. The table goes into the SQL as text
    // so that NULL can be passed as a keyword.
    const auto comissao = [&](const char* tabela, int produto) {
        return valor(QStringLiteral("SELECT TORVA_VEN.PKG_PEDIDO.COMISSAO(10, %1, %2) FROM DUAL")
                         .arg(produto)
                         .arg(QLatin1String(tabela)));
    };
    // The item's table, or the order's when the item has none.
    EXPECT_DOUBLE_EQ(comissao("1", 1).toDouble(), 3.5);
    EXPECT_DOUBLE_EQ(comissao("NULL", 1).toDouble(), 3.5);
    EXPECT_TRUE(comissao("1", 2).isNull());
    // A row with an agent but no table or product acts as the default. It fills the gap for
    // product 2, which goes from NULL to 2, while product 1 keeps the 3.5 of its own row.
    fx.execScript("INSERT INTO TORVA_VEN.COMISSAO_TABELA_PRODUTO (CODIGO_REPRESENTANTE, PERCENTUAL) VALUES (31, 2);");
    EXPECT_DOUBLE_EQ(comissao("1", 2).toDouble(), 2);
    EXPECT_DOUBLE_EQ(comissao("1", 1).toDouble(), 3.5);
}
