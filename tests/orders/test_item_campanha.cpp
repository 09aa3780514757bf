// The item's FIFO campaign driven as a user drives it: the offer after the product, the search and the
// campaign field's three outcomes.
#include "ItemProdutoFixture.h"

#include "base/TF_PesquisaGlobal5.h"

#include <QFrame>
#include <QToolButton>

// Sets up three FIFO campaigns around today's date and works the item editor's campaign field by
// typing, leaving the field and pressing F3. SetUp leaves order 10 open in the order editor. A
// test then queues its steps with noItem and clicks "Adiciona" or "Altera" last, since that click
// opens the item editor in which the steps run. The steps end by cancelling the item, so nothing
// they typed is stored.
class ItemCampanhaTest : public ItemProdutoTest {
protected:
    void SetUp() override
    {
        ItemProdutoTest::SetUp();
        // 7: 1 for agent 31 in table 10, in force; 8: 1 and 2 for the same agent and table, ended;
        // 9: 1 in force but linked to no agent or table (only the search lists it).
        const auto campanha = [&](int id, const char* descricao, int inicio, int fim) {
            // Start and end are given as days from hoje, so the campaigns keep their state
            // whatever day the tests run: 7 began five days ago and ends in five, while 8 ended
            // ten days ago.
            fx.insert(QStringLiteral("TORVA_VEN.CAMPANHA_FIFO"), {{"ID_CAMPANHA_FIFO", id},
                                                                  {"CODIGO_EMPRESA", 1},
                                                                  {"DESCRICAO", descricao},
                                                                  {"DATA_VIGENCIA_INICIAL", hoje.addDays(inicio)},
                                                                  {"DATA_VIGENCIA_FINAL", hoje.addDays(fim)}});
        };
        campanha(7, "Giro FIFO", -5, 5);
        campanha(8, "Giro encerrado", -30, -10);
        campanha(9, "Giro recente", -1, 5);
        fx.execScript(QStringLiteral(
            "INSERT INTO TORVA_VEN.CAMPANHA_FIFO_ITEM (ID_CAMPANHA_FIFO, SEQUENCIAL_PRODUTO) VALUES (7, 1), (8, 1), (8, 2), (9, 1);"
            "INSERT INTO TORVA_VEN.CAMPANHA_FIFO_REPRESENTANTE (ID_CAMPANHA_FIFO, CODIGO_REPRESENTANTE) VALUES (7, 31), (8, 31);"
            "INSERT INTO TORVA_VEN.CAMPANHA_FIFO_TABELA_PRECO (ID_CAMPANHA_FIFO, SEQUENCIAL_TABELA_PRECO) VALUES (7, 1), (8, 1);"));
        // Opened once the campaigns and their links exist, so that the editor starts with them in
        // place.
        abreEditor(10, "CA");
    }

    // Looks the panel up in the item editor, so it has a meaning just inside a noItem step.
    // isVisible also needs the panel's parents to be shown.
    bool painelVisivel() { return ci<QFrame>("PnlItemPedidoCampanhaFIFO")->isVisible(); }
};

TEST_F(ItemCampanhaTest, TheProductOffersACampaignInForceAndAnotherProductHidesItAndClearsTheCampaign)
{
    basetest::Script script;
    otest::noItem(script, [&](TF_DigitacaoPedidoDetalheProduto&) {
        EXPECT_FALSE(painelVisivel());
        digitaItem("Codigo_Produto", "1");
        EXPECT_TRUE(painelVisivel());
        // The offer moves the focus too: after the product, the user lands in the campaign field.
        EXPECT_TRUE(ci("edtI_CamanhaFIFO")->hasFocus());
        // Chosen so that there is something to clear; without it the null check after product 2
        // would prove nothing.
        digitaItem("edtI_CamanhaFIFO", "7");
        EXPECT_EQ(doItem("DESCRICAO_CAMPANHA")->asString(), "Giro FIFO");
        // 2 has only an ended campaign.
        digitaItem("Codigo_Produto", "2");
        EXPECT_FALSE(painelVisivel());
        // A campaign left behind would tie product 2 to one it does not belong to.
        EXPECT_TRUE(doItem("ID_CAMPANHA_FIFO")->isNull());
        itens().cancel();
    });
    screentest::click(c<QToolButton>("B_Adiciona"));
}

TEST_F(ItemCampanhaTest, LeavingTheCampaignFieldRefusesAnEndedOrUnknownCampaignAndPricesOneInForce)
{
    basetest::Script script;
    struct Caso {
        const char* campanha;
        const char* mensagem; // nullptr: accepted
        // The description expected after leaving the field; a refusal must leave it empty.
        const char* descricao;
    } casos[] = {
        {"8", "Data de vigência da campanha 8 está fora da data de emissão deste pedido!", ""},
        {"99", "Não foi localizado Campanha. Por favor verifique.", ""},
        {"7", nullptr, "Giro FIFO"},
    };
    otest::noItem(script, [&](TF_DigitacaoPedidoDetalheProduto&) {
        digitaItem("Codigo_Produto", "1");
        for (const Caso& caso : casos) {
            // A price the table does not hold, so the two outcomes can be told apart: a refusal
            // leaves 99 alone, an accepted campaign looks the price up again and gives 10.
            doItem("VALOR_UNITARIO")->setAsFloat(99);
            // The message appears while the field is being left, inside digitaItem, so its answer
            // must already be waiting.
            if (caso.mensagem)
                script.answer(Answer::Ok);
            // Taken before the field is left; the accepted campaign must not add a message to this
            // count.
            const int mostrados = int(script.shown().size());
            digitaItem("edtI_CamanhaFIFO", QString::fromLatin1(caso.campanha));
            if (caso.mensagem) {
                EXPECT_EQ(script.last().text, QString::fromUtf8(caso.mensagem));
                EXPECT_EQ(script.last().kind, MsgKind::Warning);
                // The focus stays in the field after a refusal, so the next case can type over the
                // number.
                EXPECT_TRUE(ci("edtI_CamanhaFIFO")->hasFocus()) << caso.campanha;
                EXPECT_DOUBLE_EQ(doItem("VALOR_UNITARIO")->asFloat(), 99) << caso.campanha;
            } else {
                EXPECT_EQ(int(script.shown().size()), mostrados);
                EXPECT_DOUBLE_EQ(doItem("VALOR_UNITARIO")->asFloat(), 10); // looked up again in the table
            }
            EXPECT_EQ(doItem("DESCRICAO_CAMPANHA")->asString(), QString::fromUtf8(caso.descricao)) << caso.campanha;
        }
        itens().cancel();
    });
    screentest::click(c<QToolButton>("B_Adiciona"));
}

TEST_F(ItemCampanhaTest, F3ListsTheProductsCampaignsInForceUnderItsOwnCaptionAndTheChosenOneIsChecked)
{
    basetest::Script script;
    otest::noItem(script, [&](TF_DigitacaoPedidoDetalheProduto&) {
        digitaItem("Codigo_Produto", "1");
        // Queued ahead of the key press because the search runs modally inside it.
        script.modal([&](QDialog&) {
            EXPECT_EQ(F_PesquisaGlobal5->windowTitle(), "Pesquisa Campanha FIFO");
            EXPECT_EQ(F_PesquisaGlobal5->Query->fieldNames(),
                      (QStringList{"Código", "Descrição", "Vigência Inicial", "Vigência Final"}));
            // 9 began yesterday and 7 five days ago, hence this order; 8 has ended and is not
            // listed.
            EXPECT_EQ(coluna(*F_PesquisaGlobal5->Query, "Código"), (QStringList{"9", "7"})); // latest start first
            // Moves off the first row, so the test shows that the current row is taken on Ok and
            // not simply the top one.
            EXPECT_TRUE(F_PesquisaGlobal5->Query->locate(QStringLiteral("Código"), 7));
            return int(Answer::Ok);
        });
        foca(ci("edtI_CamanhaFIFO"));
        screentest::press(ci("edtI_CamanhaFIFO"), Qt::Key_F3);
        screentest::settle();
        // The search form is shared, so the campaign's caption must be gone afterwards or the next
        // search would open under it.
        EXPECT_EQ(F_PesquisaGlobal5->windowTitle(), "Pesquisa");
        EXPECT_DOUBLE_EQ(doItem("ID_CAMPANHA_FIFO")->asFloat(), 7);
        EXPECT_EQ(doItem("DESCRICAO_CAMPANHA")->asString(), "Giro FIFO");
        itens().cancel();
    });
    screentest::click(c<QToolButton>("B_Adiciona"));
}

TEST_F(ItemCampanhaTest, AnItemInACampaignOpensWithItsCampaignShownAndItsCampaignAndPriceLocked)
{
    basetest::Script script;
    item(501, 10, 5, 10, {{"ID_CAMPANHA_FIFO", 7}, {"MODO_EMBARQUE", "L"}});
    // SetUp opened the editor before item 501 existed. It is freed and opened again so that the
    // item is loaded and "Altera" has a row to work on.
    F_DigitacaoPedidoDetalhe.free();
    abreEditor(10, "CA");
    otest::noItem(script, [&](TF_DigitacaoPedidoDetalheProduto&) {
        EXPECT_TRUE(painelVisivel());
        EXPECT_EQ(doItem("DESCRICAO_CAMPANHA")->asString(), "Giro FIFO");
        for (const char* nome : {"edtI_CamanhaFIFO", "B_Campanha", "DBEdit3"})
            EXPECT_FALSE(ci(nome)->isEnabled()) << nome;
        // The lock covers the three controls above and not the whole editor.
        EXPECT_TRUE(ci("DBEdit2")->isEnabled());
        itens().cancel();
    });
    screentest::click(c<QToolButton>("B_Altera"));
}
