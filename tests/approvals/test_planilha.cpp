// The bulk price-release sheet, opened from the list window's "Planilha de Liberação", and its
// default-product dialog: the header typed as a user does, rows edited in the grid.
#include "LiberacaoFixture.h"

#include "approvals/TF_LiberacaoPrecoProduto.h"
#include "approvals/TF_LiberacaoPrecoProdutoPadrao.h"
#include "base/PesquisaGlobais.h"
#include "base/TF_PesquisaGlobal5.h"
#include "frame/TF_Erro.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DateEdit.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

using aptest::Script;
using platform::ui::Answer;
using platform::ui::MsgKind;

namespace {

// Works the sheet through its widgets, found by object name, so the edit and focus handling of the
// form takes part. The helpers split editing in two: celula confirms one cell, and executa then
// posts the row.
class PlanilhaTest : public LiberacaoTest {
protected:
    void SetUp() override
    {
        // The base comes first, because the inserts below build on the data it prepares.
        LiberacaoTest::SetUp();
        // Product 1001 is a default product; 1002 and 2003 are not.
        fx.execScript(QStringLiteral("INSERT INTO TORVA_VEN.LIBERACAO_PRECO_PRODUTO (ID_LIBERACAO_PRECO_PRODUTO, "
                                     "SEQUENCIAL_PRODUTO) VALUES (100, 1);"));
        // The two bands leave a gap between 5 and 10%. The sheet checks against the range from the
        // lowest to the highest limit, 0 to 15%, so a 7% reduction falls in the gap and still
        // passes.
        faixa(1, 0, 5);
        faixa(2, 10, 15);
    }

    // Opens the sheet from the list window and runs the body while it is shown.
    void abrePlanilha(Script& script, const std::function<void(TF_LiberacaoPrecoProduto&)>& corpo)
    {
        TF_LiberacaoPreco& l = lista();
        // The handler is registered before the click, because the sheet is modal and the click
        // does not return until it closes. For the same reason the handler may hold corpo by
        // reference.
        script.modal([&](QDialog&) {
            // The sheet is reached through its global pointer inside the handler, that is, while
            // the dialog is open.
            screentest::activate(*F_LiberacaoPrecoProduto);
            corpo(*F_LiberacaoPrecoProduto);
            return 0;
        });
        screentest::activate(l);
        screentest::click(controle<QToolButton>(l, "SpeedButton1"));
        aptest::settle();
    }

    // Types into a header box and leaves it.
    static void cabecalho(TF_LiberacaoPrecoProduto& p, const char* caixa, const QString& texto, const char* proximo)
    {
        auto* e = controle<QLineEdit>(p, caixa);
        e->setFocus(Qt::TabFocusReason);
        aptest::settle();
        // Selecting and erasing the old text first keeps the new one from being added to it:
        // typing "12" into a box holding "10" must not give "1012".
        e->selectAll();
        screentest::press(e, Qt::Key_Backspace);
        screentest::type(e, texto);
        // Leaving the box is what makes the sheet check the entry and fill in what depends on it,
        // so proximo has to be a different widget that can take the focus.
        controle<QWidget>(p, proximo)->setFocus(Qt::TabFocusReason);
        aptest::settle();
    }

    // The header of client 1010: its representative 2020 and the representative's table "10", condition "28".
    static void escolheCliente(TF_LiberacaoPrecoProduto& p)
    {
        // Typing the client alone is enough, as the sheet fills in the other three boxes when this
        // one is left.
        cabecalho(p, "NumEdit2", QString::number(aptest::kEntidadeCliente), "CheckBox1");
    }

    static platform::ui::DataGrid& grade(TF_LiberacaoPrecoProduto& p)
    {
        return *controle<platform::ui::DataGrid>(p, "DTVProduto");
    }

    // Returns the view row of a product code, which is also its row in the grid, or -1 when it is
    // not listed. A refresh may move rows, so the tests look the row up again before each use.
    static int linhaDe(TF_LiberacaoPrecoProduto& p, const QString& codigo)
    {
        platform::data::Query& q = *p.Q_Produtos;
        for (int row = 0; row < q.viewRowCount(); ++row)
            if (q.valueAt(row, q.fieldByName(QStringLiteral("CODIGO_PRODUTO"))->index()).toString() == codigo)
                return row;
        return -1;
    }

    // The product codes in view order, so comparing the list checks the sorting too. A row being
    // added counts as a view row and would appear here with an empty code.
    static QStringList codigos(TF_LiberacaoPrecoProduto& p)
    {
        QStringList out;
        platform::data::Query& q = *p.Q_Produtos;
        for (int row = 0; row < q.viewRowCount(); ++row)
            out << q.valueAt(row, q.fieldByName(QStringLiteral("CODIGO_PRODUTO"))->index()).toString();
        return out;
    }

    // Types a value into a cell of the grid and confirms it with Enter.
    static void celula(TF_LiberacaoPrecoProduto& p, int row, const char* campo, const QString& texto)
    {
        platform::ui::DataGrid& g = grade(p);
        // The column is looked up by field name, so the tests do not depend on the order of the
        // grid's columns.
        const QModelIndex cell = g.model()->index(row, g.columnOf(QString::fromUtf8(campo)));
        g.setFocus();
        g.setCurrentIndex(cell);
        g.edit(cell);
        // An open cell editor is a child of the viewport. Without one the cell could not be
        // edited, and the assertion reports the field; being fatal, it leaves this helper but not
        // the test that called it.
        auto* editor = g.viewport()->findChild<QLineEdit*>();
        ASSERT_NE(editor, nullptr) << campo;
        editor->setText(texto);
        // Enter hands the text over to the field but does not post the row, which stays in edit
        // until executa or another step that posts it.
        screentest::press(editor, Qt::Key_Return);
        aptest::settle();
    }

    // "&Incluir": a new row, its code cell current.
    static void inclui(TF_LiberacaoPrecoProduto& p)
    {
        screentest::click(controle<QToolButton>(p, "B_Adiciona"));
        aptest::settle();
    }

    // Leaves the row being edited by refreshing the sheet, which posts it first.
    static void executa(TF_LiberacaoPrecoProduto& p)
    {
        screentest::click(controle<QToolButton>(p, "b_execute"));
        aptest::settle();
    }

    // Gives one entry per release in key order, separated by spaces: product, released price,
    // previous price, condition, quantity, chain flag, outside-bands flag, and first and last day.
    // A missing condition reads 0 and a missing quantity -1, so a stored quantity of 0 can be told
    // from none. Example: 1:96:100:1:0:0:0:05/03-05/03.
    QString liberacoes(const QString& onde = QStringLiteral("1 = 1"))
    {
        platform::data::Query q(&fx.session());
        q.setSqlText(
            QStringLiteral(
                "SELECT SEQUENCIAL_PRODUTO || ':' || PRECO_LIBERADO || ':' || PRECO_ANTERIOR || ':' || "
                "NVL(SEQUENCIAL_CONDICAO_PAGAMENTO, 0) || ':' || NVL(PESO_MINIMO_LIBERACAO, -1) || ':' || "
                "REDE || ':' || LIBERADO_PRECO_FORA_ALCADA || ':' || TO_CHAR(DATA_VENCIMENTO, 'DD/MM') || '-' || "
                "TO_CHAR(DATA_VENCIMENTO_FINAL, 'DD/MM') FROM TORVA_VEN.LIBERACAO_PRECO WHERE ")
            + onde + QStringLiteral(" ORDER BY ID_LIBERACAO_PRECO"));
        q.open();
        QStringList out;
        for (; !q.eof(); q.next())
            out << q.field(0)->asString();
        return out.join(u' ');
    }

    // Day and month in the same form as the query's DD/MM, so the results can be put straight into
    // the expected strings whatever day the tests run.
    QString dia(int dias) const { return hoje.addDays(dias).toString(QStringLiteral("dd/MM")); }
};

} // namespace

TEST_F(PlanilhaTest, ListsTheDefaultProductsAndTheReleasedOnesOfTheHeaderAndPeriod)
{
    // Of the three releases only the first fits the header and the period. The second lies a day
    // too early and the third belongs to representative 32, so product 2003 must not appear
    // although it has two releases.
    liberacao(1, hoje, 40, 38, {{QStringLiteral("SEQUENCIAL_PRODUTO"), 2}});
    liberacao(2, hoje.addDays(-1), 50, 49, {{QStringLiteral("SEQUENCIAL_PRODUTO"), 3}}); // before the period
    liberacao(3, hoje, 50, 49,
              {{QStringLiteral("SEQUENCIAL_PRODUTO"), 3}, {QStringLiteral("CODIGO_REPRESENTANTE"), 32}});
    Script script;
    abrePlanilha(script, [&](TF_LiberacaoPrecoProduto& p) {
        EXPECT_EQ(p.windowTitle(), "Planilha de Liberação");
        EXPECT_EQ(codigos(p), QStringList{"1001"}); // nothing chosen yet: the default product alone
        escolheCliente(p);
        // Only the client was typed; representative, table and condition with their labels come
        // from the client's data.
        EXPECT_EQ(controle<QLineEdit>(p, "NumEdit1")->text(), "2020");
        EXPECT_EQ(controle<QLabel>(p, "Label2")->text(), "MARCOS");
        EXPECT_EQ(controle<QLineEdit>(p, "NumEdit3")->text(), "10");
        EXPECT_EQ(controle<QLabel>(p, "Label6")->text(), "TABELA CA");
        EXPECT_EQ(controle<QLineEdit>(p, "NumEdit4")->text(), "28");
        EXPECT_EQ(controle<QLabel>(p, "Label9")->text(), "28 DIAS");
        EXPECT_EQ(codigos(p), (QStringList{"1001", "1002"}));
        const int padrao = linhaDe(p, QStringLiteral("1001"));
        EXPECT_EQ(grade(p).cellText(padrao, QStringLiteral("PRECO_ANTERIOR")), "100,00"); // the minimum price
        // A default product without a release shows 0,00, while 1002 below shows the 38 of its
        // release.
        EXPECT_EQ(grade(p).cellText(padrao, QStringLiteral("PRECO_LIBERADO")), "0,00");
        EXPECT_EQ(grade(p).cellText(linhaDe(p, QStringLiteral("1002")), QStringLiteral("PRECO_LIBERADO")), "38,00");
        EXPECT_EQ(grade(p)
                      .model()
                      ->headerData(grade(p).columnOf(QStringLiteral("PRECO_ANTERIOR")), Qt::Horizontal)
                      .toString(),
                  "Preço Tabela");
        // Deleting is for products of their own, not for default products.
        p.Q_Produtos->setCurrentRow(padrao);
        EXPECT_FALSE(controle<QToolButton>(p, "B_Exclui")->isEnabled());
        // The button follows the current row, so moving from a default product to another one has
        // to enable it again.
        p.Q_Produtos->setCurrentRow(linhaDe(p, QStringLiteral("1002")));
        EXPECT_TRUE(controle<QToolButton>(p, "B_Exclui")->isEnabled());
        // The explanation line follows the focused column.
        grade(p).setCurrentIndex(grade(p).model()->index(0, grade(p).columnOf(QStringLiteral("VENDA_LIBERADA"))));
        EXPECT_TRUE(controle<QLabel>(p, "Panel1")->text().startsWith("* Forçar Venda Liberada:"));
        // The first column has no explanation, so the line must be cleared and not keep the text
        // of the column before.
        grade(p).setCurrentIndex(grade(p).model()->index(0, 0));
        EXPECT_TRUE(controle<QLabel>(p, "Panel1")->text().isEmpty());
        fotografa(p, QStringLiteral("planilha"));
    });
}

// Follows rows through several posts: skipped at zero, inserted, updated in place, stored as a
// chain release, and stored under a table without a condition. Each step builds on the header and
// rows left by the one before.
TEST_F(PlanilhaTest, PostedRowsAreInsertedThenUpdatedAndNarrowed)
{
    Script script;
    abrePlanilha(script, [&](TF_LiberacaoPrecoProduto& p) {
        escolheCliente(p);
        // A default product posted with 0 writes nothing.
        celula(p, linhaDe(p, QStringLiteral("1001")), "PRECO_LIBERADO", QStringLiteral("0"));
        executa(p);
        EXPECT_EQ(contagem(QStringLiteral("TORVA_VEN.LIBERACAO_PRECO")), 0);
        // 4% lies in the hull 0-15%: inserted with both dates and the condition.
        celula(p, linhaDe(p, QStringLiteral("1001")), "PRECO_LIBERADO", QStringLiteral("96"));
        executa(p);
        // 96 against 100 is 4%. The entry reads product 1, condition 1, quantity 0, no chain, no
        // flag, and today as both first and last day.
        EXPECT_EQ(liberacoes(), QStringLiteral("1:96:100:1:0:0:0:%1-%1").arg(dia(0)));
        // 7% lies between the user's two bands: the sheet's hull accepts it. Posted again: the same release.
        celula(p, linhaDe(p, QStringLiteral("1001")), "PRECO_LIBERADO", QStringLiteral("93"));
        executa(p);
        // A single entry with the new price shows that the second post updated the release; a
        // second insert would have added another entry.
        EXPECT_EQ(liberacoes(), QStringLiteral("1:93:100:1:0:0:0:%1-%1").arg(dia(0)));

        // A chain release stores no quantity.
        screentest::click(controle<QCheckBox>(p, "CheckBox1"));
        inclui(p);
        // Entering the code is enough to look the product up: its description and its table price
        // of 40 are there before the row is posted.
        celula(p, p.Q_Produtos->currentRow(), "CODIGO_PRODUTO", QStringLiteral("1002"));
        EXPECT_EQ(p.Q_Produtos->fieldByName(QStringLiteral("DESCRICAO"))->asString(), "ALCATRA BOVINA");
        EXPECT_EQ(p.Q_Produtos->fieldByName(QStringLiteral("PRECO_ANTERIOR"))->asFloat(), 40);
        celula(p, p.Q_Produtos->currentRow(), "PRECO_LIBERADO", QStringLiteral("39"));
        executa(p);
        // The quantity reads -1, which stands for null, and the chain flag is 1. The price of 39
        // is 2.5% below 40, so the outside-bands flag stays 0.
        EXPECT_EQ(liberacoes(QStringLiteral("SEQUENCIAL_PRODUTO = 2")),
                  QStringLiteral("2:39:40:1:-1:1:0:%1-%1").arg(dia(0)));
        // The box is cleared again, otherwise the releases posted below would be chain releases
        // too.
        screentest::click(controle<QCheckBox>(p, "CheckBox1"));

        // A 'UN' table carries no condition; posting twice keeps one release.
        cabecalho(p, "NumEdit3", QStringLiteral("12"), "CheckBox1");
        EXPECT_FALSE(controle<QWidget>(p, "NumEdit4")->isEnabled());
        // The refresh reads the rows again under table 12 before a price is typed, so the price of
        // 80 applies to them.
        executa(p);
        celula(p, linhaDe(p, QStringLiteral("1001")), "PRECO_LIBERADO", QStringLiteral("79"));
        executa(p);
        celula(p, linhaDe(p, QStringLiteral("1001")), "PRECO_LIBERADO", QStringLiteral("78"));
        executa(p);
        // The condition reads 0 because none is stored. 78 against 80 is 2.5%, and the single
        // entry shows that 78 replaced 79.
        EXPECT_EQ(liberacoes(QStringLiteral("SEQUENCIAL_TABELA_PRECO = 102")),
                  QStringLiteral("1:78:80:0:0:0:0:%1-%1").arg(dia(0)));
    });
}

// With today as day 0, the sheet's period runs from 0 to 1. Release 1 runs from -5 to 5 and covers
// it whole; release 2 runs from -5 to 0 and covers only its first day. The sheet therefore shows
// and changes release 1.
TEST_F(PlanilhaTest, LongerPeriodsAreNarrowedPartialOnesLeftAlone)
{
    liberacao(1, hoje.addDays(-5), 100, 97, {{QStringLiteral("DATA_VENCIMENTO_FINAL"), hoje.addDays(5)}});
    liberacao(2, hoje.addDays(-5), 100, 98, {{QStringLiteral("DATA_VENCIMENTO_FINAL"), hoje}});
    Script script;
    abrePlanilha(script, [&](TF_LiberacaoPrecoProduto& p) {
        // The end date is set before the client is chosen, so the rows that choice loads are
        // already those of the two-day period.
        controle<platform::ui::DateEdit>(p, "AdrockDateTimeEdit2")->setDate(hoje.addDays(1));
        escolheCliente(p);
        ASSERT_EQ(codigos(p), QStringList{"1001"});
        EXPECT_EQ(grade(p).cellText(0, QStringLiteral("PRECO_LIBERADO")), "97,00"); // the release covering the period
        celula(p, 0, "PRECO_LIBERADO", QStringLiteral("96"));
        executa(p);
        // Release 1 is changed in place: its price becomes 96 and its dates shrink to the sheet's
        // two days. Its quantity stays null, shown as -1.
        EXPECT_EQ(liberacoes(QStringLiteral("ID_LIBERACAO_PRECO = 1")),
                  QStringLiteral("1:96:100:1:-1:0:0:%1-%2").arg(dia(0), dia(1)));
        EXPECT_EQ(liberacoes(QStringLiteral("ID_LIBERACAO_PRECO = 2")),
                  QStringLiteral("1:98:100:1:-1:0:0:%1-%2").arg(dia(-5), dia(0)));
        // Still two releases, so the days cut off on either side of the period do not become
        // releases of their own.
        EXPECT_EQ(contagem(QStringLiteral("TORVA_VEN.LIBERACAO_PRECO")), 2);
    });
}

// Goes from the header to the row: a client without representative, two kinds of wrong condition,
// an unknown product, and a price outside the range. Each refusal is followed by a valid entry, so
// the next check starts from a usable sheet.
TEST_F(PlanilhaTest, RefusalsOfTheHeaderAndOfARow)
{
    // Client 3030 gets no representative. Lowering the second band's maximum to 8 brings the upper
    // end of the range to 8%, so the 10% reduction used below falls outside it.
    fx.execScript(QStringLiteral(
        "INSERT INTO TORVA_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, NOME, FANTASIA, ATIVA) "
        "VALUES (30, 3030, 'Sem Representante', 'SOZINHO', 1);"
        "INSERT INTO TORVA_FIN.CLIENTE (CODIGO_CLIENTE, ID_ENTIDADE) VALUES (503, 30);"
        "UPDATE TORVA_VEN.FAIXA_LIBERACAO_PRECO SET PERCENTUAL_MAXIMO = 8 WHERE ID_FAIXA_LIBERACAO_PRECO = 2;"));
    Script script;
    abrePlanilha(script, [&](TF_LiberacaoPrecoProduto& p) {
        // The box opens as soon as the focus leaves the field, so its answer has to be queued
        // before the typing.
        script.answer(Answer::Ok);
        cabecalho(p, "NumEdit2", QStringLiteral("3030"), "CheckBox1");
        EXPECT_EQ(script.last().text,
                  "Atenção! O cliente informado não está parametrizado em nenhum Representante. Por favor, verifique!");
        EXPECT_EQ(script.last().kind, MsgKind::Error);
        EXPECT_TRUE(focado(p, "NumEdit2"));
        escolheCliente(p);

        script.answer(Answer::Ok);
        // "XX" is not a condition at all, while "AV" below exists but is not admitted by table 10;
        // the two give different messages.
        cabecalho(p, "NumEdit4", QStringLiteral("XX"), "CheckBox1");
        EXPECT_EQ(script.last().text, "Condição não informada ou não cadastrada!");
        EXPECT_EQ(script.last().caption, "Atenção");
        EXPECT_EQ(script.last().kind, MsgKind::Warning);
        script.answer(Answer::Ok);
        cabecalho(p, "NumEdit4", QStringLiteral("AV"), "CheckBox1"); // not a condition of table 10
        EXPECT_EQ(script.last().text, approvals::kCondicaoNaoCadastrada);
        EXPECT_TRUE(focado(p, "NumEdit4"));
        EXPECT_EQ(controle<QLabel>(p, "Label6")->text(), "TABELA CA"); // the table stays chosen
        // No answer is queued here, as condition 28 belongs to the table and is accepted without a
        // box.
        cabecalho(p, "NumEdit4", QStringLiteral("28"), "CheckBox1");

        // An unknown product drops the row.
        inclui(p);
        // Taken while the new row is already open and expected to be the same after it is dropped.
        // This relies on recordCount leaving out a row not yet posted, unlike viewRowCount, which
        // counts it.
        const int linhas = p.Q_Produtos->recordCount();
        script.answer(Answer::Ok);
        celula(p, p.Q_Produtos->currentRow(), "CODIGO_PRODUTO", QStringLiteral("9999"));
        EXPECT_EQ(script.last().text, "Produto não encontrado!");
        EXPECT_EQ(script.last().kind, MsgKind::Error);
        EXPECT_FALSE(p.Q_Produtos->isEditing());
        EXPECT_EQ(p.Q_Produtos->recordCount(), linhas);

        // Outside the hull (0-8%), without the right: the warning, and the row stays in edit.
        celula(p, 0, "PRECO_LIBERADO", QStringLiteral("90"));
        // Queued after the price is typed, because the range is checked when the row is posted and
        // not when the cell is confirmed.
        script.answer(Answer::Ok);
        executa(p);
        EXPECT_EQ(script.last().text, "Usuário não tem permissão de liberação de preço de 10%");
        EXPECT_EQ(p.Q_Produtos->state(), platform::data::DatasetState::Edit);
        EXPECT_EQ(contagem(QStringLiteral("TORVA_VEN.LIBERACAO_PRECO")), 0);
        // With the right it is written, flagged.
        permissao(true);
        // Nothing is typed again: the row kept in edit by the refusal is posted as it stands, and
        // the right counts although it was granted while the sheet was open.
        executa(p);
        EXPECT_EQ(liberacoes(), QStringLiteral("1:90:100:1:0:0:1:%1-%1").arg(dia(0)));
    });
}

// Covers two deletes that are easily confused: the sheet's button removes the releases of a
// product, while the dialog's button removes a product from the default list.
TEST_F(PlanilhaTest, DeletesTheProductsReleasesOfThePeriodAndKeepsTheDefaultProducts)
{
    liberacao(1, hoje, 40, 38, {{QStringLiteral("SEQUENCIAL_PRODUTO"), 2}});
    // This release starts before the period and ends after it. It covers today, so it goes
    // together with release 1, whereas release 3, dated two days ago, stays.
    liberacao(2, hoje.addDays(-2), 40, 37,
              {{QStringLiteral("SEQUENCIAL_PRODUTO"), 2}, {QStringLiteral("DATA_VENCIMENTO_FINAL"), hoje.addDays(2)}});
    liberacao(3, hoje.addDays(-2), 40, 36, {{QStringLiteral("SEQUENCIAL_PRODUTO"), 2}}); // another period
    Script script;
    abrePlanilha(script, [&](TF_LiberacaoPrecoProduto& p) {
        escolheCliente(p);
        p.Q_Produtos->setCurrentRow(linhaDe(p, QStringLiteral("1002")));
        script.answer(Answer::No);
        screentest::click(controle<QToolButton>(p, "B_Exclui"));
        EXPECT_EQ(script.last().text, "Deseja excluir registro?");
        EXPECT_EQ(contagem(QStringLiteral("TORVA_VEN.LIBERACAO_PRECO")), 3);
        script.answer(Answer::Yes);
        screentest::click(controle<QToolButton>(p, "B_Exclui"));
        // One confirmation removes both releases covering the period, which leaves one of the
        // three.
        EXPECT_EQ(contagem(QStringLiteral("TORVA_VEN.LIBERACAO_PRECO")), 1);
        EXPECT_FALSE(Data_Base().inTransaction());
        // Product 1002 was listed only because of its releases, so it disappears with them; 1001
        // stays as a default product.
        EXPECT_EQ(codigos(p), QStringList{"1001"});

        // The default products: 1002 added (the search offers only the others), then 1001 removed.
        script.modal([&](QDialog&) {
            auto& d = *F_LiberacaoPrecoProdutoPadrao;
            screentest::activate(d);
            EXPECT_EQ(d.Q_ProdutosPadrao->recordCount(), 1);
            script.modal([&](QDialog&) {
                // Of the three products one is already a default, so the search offers two.
                EXPECT_EQ(F_PesquisaGlobal5->Query->recordCount(), 2);
                EXPECT_TRUE(F_PesquisaGlobal5->Query->locate(QStringLiteral("Código"), QStringLiteral("1002")));
                return int(Answer::Ok);
            });
            screentest::click(controle<QToolButton>(d, "B_Adiciona"));
            EXPECT_EQ(d.Q_ProdutosPadrao->recordCount(), 2);
            fotografa(d, QStringLiteral("produtos_padrao"));
            // The row is chosen explicitly, because adding a product may have moved the current
            // row away from 1001.
            EXPECT_TRUE(d.Q_ProdutosPadrao->locate(QStringLiteral("CODIGO_PRODUTO"), QStringLiteral("1001")));
            script.answer(Answer::Yes);
            screentest::click(controle<QToolButton>(d, "B_Exclui"));
            EXPECT_EQ(d.Q_ProdutosPadrao->recordCount(), 1);
            EXPECT_FALSE(Data_Base().inTransaction());
            return 0;
        });
        screentest::click(controle<QToolButton>(p, "b_produtos"));
        // The sheet shows the changed default list as soon as the dialog has closed, without a
        // separate refresh. 1002 is back, this time as a default product and not through a
        // release.
        EXPECT_EQ(codigos(p), QStringList{"1002"});
        EXPECT_EQ(valor(QStringLiteral("SELECT SEQUENCIAL_PRODUTO FROM TORVA_VEN.LIBERACAO_PRECO_PRODUTO")).toInt(), 2);
    });
}

TEST_F(PlanilhaTest, QuantityOfAVaryingTableAndANewRowAfterTheCommission)
{
    // Set in every PARAMETROS row, so it holds whichever company the sheet is opened for.
    fx.execScript(QStringLiteral("UPDATE TORVA_VEN.PARAMETROS SET LIBERAR_PRECO_ACORDO_QTDE_NEG = 1;"));
    Script script;
    abrePlanilha(script, [&](TF_LiberacaoPrecoProduto& p) {
        escolheCliente(p);
        platform::ui::DataGrid& g = grade(p);
        const int quantidade = g.columnOf(QStringLiteral("PESO_MINIMO_LIBERACAO"));
        EXPECT_EQ(g.model()->headerData(quantidade, Qt::Horizontal).toString(), "Peso Mínimo");
        EXPECT_TRUE(g.model()->flags(g.model()->index(0, quantidade)) & Qt::ItemIsEditable);
        // A chain release takes no quantity.
        screentest::click(controle<QCheckBox>(p, "CheckBox1"));
        // The model's flags are asked again after the click, as the cell's editability follows the
        // chain box at once. The box is then cleared so that a quantity can be typed below.
        EXPECT_FALSE(g.model()->flags(g.model()->index(0, quantidade)) & Qt::ItemIsEditable);
        screentest::click(controle<QCheckBox>(p, "CheckBox1"));

        // A table varying with the quantity: the column asks for it and a typed quantity gives its tier's price.
        cabecalho(p, "NumEdit3", QStringLiteral("13"), "CheckBox1");
        // The refresh loads the rows under table 13; the column title and the price of 50, which
        // applies without a quantity, are checked after it.
        executa(p);
        EXPECT_EQ(g.model()->headerData(quantidade, Qt::Horizontal).toString(), "Qtde Prevista");
        EXPECT_EQ(g.cellText(0, QStringLiteral("PRECO_ANTERIOR")), "50,00");
        celula(p, 0, "PESO_MINIMO_LIBERACAO", QStringLiteral("300"));
        // The price moves from 50 to 52 when the cell is confirmed, before the row is posted.
        EXPECT_EQ(p.Q_Produtos->fieldByName(QStringLiteral("PRECO_ANTERIOR"))->asFloat(), 52);
        EXPECT_EQ(p.Q_Produtos->fieldByName(QStringLiteral("PESO_MINIMO_LIBERACAO"))->displayText(), "300");

        // Tab on the commission of a row being added posts it and begins another.
        inclui(p);
        celula(p, p.Q_Produtos->currentRow(), "CODIGO_PRODUTO", QStringLiteral("1002"));
        EXPECT_EQ(p.Q_Produtos->state(), platform::data::DatasetState::Insert);
        g.setCurrentIndex(g.model()->index(p.Q_Produtos->currentRow(), g.columnOf(QStringLiteral("COMISSAO"))));
        // Tab goes to the grid itself with the commission cell current and no editor open, so the
        // grid's own key handling is what is tested.
        screentest::press(&g, Qt::Key_Tab);
        aptest::settle();
        // The state is Insert before and after the key, so it cannot show the change by itself.
        // The empty code shows that this is another row, and finding 1002 among the rows shows
        // that the first one was kept.
        EXPECT_EQ(p.Q_Produtos->state(), platform::data::DatasetState::Insert);
        EXPECT_TRUE(p.Q_Produtos->fieldByName(QStringLiteral("CODIGO_PRODUTO"))->isNull());
        EXPECT_EQ(g.currentIndex().column(), 0);
        EXPECT_EQ(linhaDe(p, QStringLiteral("1002")) >= 0, true);
        // F3 on its code searches the products that are not default products.
        script.modal([&](QDialog&) {
            // Both products that are not defaults are offered, 1002 included, although it already
            // has a row in the sheet.
            EXPECT_EQ(F_PesquisaGlobal5->Query->recordCount(), 2);
            EXPECT_TRUE(F_PesquisaGlobal5->Query->locate(QStringLiteral("Código"), QStringLiteral("2003")));
            return int(Answer::Ok);
        });
        screentest::press(&g, Qt::Key_F3);
        EXPECT_EQ(p.Q_Produtos->fieldByName(QStringLiteral("DESCRICAO"))->asString(), "COSTELA BOVINA");
    });
}

// A start date the refresh refuses ends it before the grid closes: the grid keeps its rows and "&Incluir"
// still adds one.
TEST_F(PlanilhaTest, ARefusedDateKeepsTheGridOpenOnItsRows)
{
    // This release adds 1002 to the list, so there are two rows whose survival can be checked.
    liberacao(1, hoje, 40, 38, {{QStringLiteral("SEQUENCIAL_PRODUTO"), 2}});
    Script script;
    abrePlanilha(script, [&](TF_LiberacaoPrecoProduto& p) {
        escolheCliente(p);
        ASSERT_EQ(codigos(p), (QStringList{"1001", "1002"}));
        QString erro;
        script.modal([&](QDialog&) {
            // The message is copied while the error window is open and checked after the refresh
            // has returned.
            erro = F_Erro->sMensagemTecnica;
            return 1;
        });
        // The digits give 31 February of the current year, a date that exists in no year, so the
        // refusal does not depend on when the test runs.
        screentest::typeInto(controle<platform::ui::DateEdit>(p, "AdrockDateTimeEdit1"),
                             QStringLiteral("3102") + QString::number(hoje.year()));
        executa(p);
        EXPECT_TRUE(erro.contains(QStringLiteral("31/02/"))) << erro.toStdString();
        EXPECT_TRUE(p.Q_Produtos->isActive());
        EXPECT_EQ(codigos(p), (QStringList{"1001", "1002"}));
        inclui(p);
        EXPECT_EQ(p.Q_Produtos->state(), platform::data::DatasetState::Insert);
        // The two rows kept from before and the one being added, which viewRowCount includes.
        EXPECT_EQ(p.Q_Produtos->viewRowCount(), 3);
    });
    // Checked after the sheet has closed: nothing scripted is left over, so the error window
    // really appeared and used up its handler.
    EXPECT_EQ(script.pending(), 0);
}
