// The list's print button and "Impressão de Pedidos": which orders print, the rules of the layout and page
// choices, the A4 layouts' pages, the dot-matrix pages (golden texts) and the printed flag.
#include "OrdersFixture.h"

#include "orders/impressao/TF_DigitacaoPedidoParametroRelatorio.h"
#include "platform/data/Field.h"
#include "platform/report/LaidOutPage.h"
#include "platform/report/Layouter.h"
#include "platform/report/Report.h"
#include "platform/report/ReportOutput.h"
#include "platform/report/TextSinks.h"
#include "platform/ui/RadioGroup.h"
#include "support/Golden.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

#include <functional>

using platform::ui::Answer;
using screentest::Script;

namespace {

// Picks an entry by clicking its button instead of setting the index, so the choice takes the same
// route as a user's. The index counts the group's radio buttons from 0 in child order, and a
// button must exist there, as at() has no fallback.
void escolhe(platform::ui::RadioGroup* grupo, int indice)
{
    screentest::click(grupo->findChildren<QRadioButton*>().at(indice));
}

} // namespace

// A test inserts its orders, calls mostra() to show a company's list and then imprime() to open
// the dialog from it. What the dialog does is checked inside the function given to imprime().
// Dot-matrix jobs gather in saida and can also be checked after the dialog has closed.
class OrderPrintingTest : public OrdersTest {
protected:
    void SetUp() override
    {
        // The base set-up comes first because most of the statements below are updates. An update
        // that matches no row is no error, so in the other order the prices, taxes and addresses
        // would silently keep other values.
        OrdersTest::SetUp();
        // Product 1 has an ICMS group for the customer's state region (12 %; each customer in its orders' sales region) and a 10 % IPI; product 2 has no
        // group. Company 2 prints with model 'B'.
        fx.execScript(
            "UPDATE TORVA_FIS.EMPRESA SET CGC = '12345678000199', INCIDE_IPI = 1;"
            "UPDATE TORVA.CONFIG_TORVA SET RECUPERA_IPI = 1;"
            "UPDATE TORVA_VEN.PARAMETROS SET MODELO_IMPRESSAO_PEDIDO = 'B' WHERE CODIGO_EMPRESA = 2;"
            "INSERT INTO TORVA_MAT.ESTADO (UF, NOME, CODIGO_REGIAO_UF) VALUES ('SP', 'São Paulo', 'SE');"
            "INSERT INTO TORVA_VEN.ITEM_GRUPO_ICMS (SEQUENCIAL_CATEGORIA_PEDIDO, DESTINO, SEQUENCIAL_GRUPO_ICMS, ALIQUOTA) "
            "VALUES (1, 'SE', 10, 12);"
            "INSERT INTO TORVA_FIS.CLASSIFICACAO_FISCAL (ID_CLASSIFICACAO_FISCAL, CODIGO_NCM, ALIQUOTA_IPI) VALUES (1, '0201', 10);"
            "UPDATE TORVA_VEN.PRODUTO SET SEQUENCIAL_GRUPO_ICMS = 10, ID_CLASSIFICACAO_FISCAL = 1, DESCRICAO = 'Picanha Bovina', "
            "CODIGO_UNIDADE_PESO = 'KG' WHERE SEQUENCIAL_PRODUTO = 1;"
            "UPDATE TORVA_VEN.PRODUTO SET DESCRICAO = 'Caixa de Acém', PESO_BRUTO = 21, TIPO_CLASSIFICACAO = 'CCO' "
            "WHERE SEQUENCIAL_PRODUTO = 2;"
            "UPDATE TORVA_FIN.CLIENTE SET ENDERECO = 'Rua Um', NUMERO = '10', BAIRRO = 'Centro', SEQUENCIAL_REGIAO_VENDA = "
            "NVL((SELECT MIN(P.SEQUENCIAL_REGIAO_VENDA) FROM TORVA_VEN.PEDIDO P WHERE P.CODIGO_CLIENTE = CLIENTE.CODIGO_CLIENTE), 1);"
            "UPDATE TORVA_VEN.ENTIDADE SET CIDADE = 'Campinas', UF = 'SP', FONE = '1933334444' WHERE ID_ENTIDADE = 101;");
    }

    // Shows the list of a company on its orders, newest first.
    TF_DigitacaoPedido& mostra(int empresa = 1)
    {
        // A test may call this twice, for one company and then another, so the register of the
        // earlier call is dropped first. References taken from that call must not be used
        // afterwards.
        F_DigitacaoPedido.free();
        screentest::activate(registro());
        // Company 1 needs no choice. For another one the combo entry is found by the company's
        // code, not by its position in the list.
        if (empresa != 1) {
            screentest::chooseComboEntry(registro().ComboEmpresa, registro().ComboEmpresa->findData(empresa));
        }
        return registro();
    }

    // The list's print button; `run` works on the open dialog.
    void imprime(Script& script, const std::function<void(TF_DigitacaoPedidoParametroRelatorio&)>& run)
    {
        // The handler is queued before the click at the end, because the dialog is modal and the
        // click returns only once the dialog has closed.
        script.modal([&](QDialog& d) {
            auto& dialogo = static_cast<TF_DigitacaoPedidoParametroRelatorio&>(d);
            // Set before `run`, so a dot-matrix print or preview started there lands in the
            // fixture's sink. A test that wants the preview window puts nullptr here itself.
            dialogo.SaidaMatricial = saida;
            run(dialogo);
            // The dialog is left with Cancel whatever `run` did, so a test has to press the print
            // or preview button and read the dialog's state within `run`.
            return int(Answer::Cancel);
        });
        screentest::click(controle<QToolButton>("B_Print"));
    }

    // The laid-out pages of the dialog's report over its orders, as "&Visualiza" would show them.
    std::vector<platform::report::LaidOutPage> paginas(TF_DigitacaoPedidoParametroRelatorio& d,
                                                       bool divergencia = false)
    {
        // The query is closed first so that it is read again on each call. Tests change the radio
        // groups between calls and expect the pages of the choices then in force.
        d.Q_Pedidos->close();
        d.Q_Pedidos->open();
        auto rel = d.MontaRelatorio(divergencia);
        return platform::report::Layouter(*rel).run();
    }

    // The order numbers per page.
    static QStringList pedidosPorPagina(const std::vector<platform::report::LaidOutPage>& pags)
    {
        // Gives one string per page with the numbers in the order found, such as "8990,8991" for a
        // page shared by two orders. A page without an order number gives an empty string, so the
        // size of the list is still the page count.
        QStringList out;
        for (const auto& p : pags) {
            QStringList numeros;
            for (const auto* item : p.findAll(QStringLiteral("F_NUMERO_PEDIDO")))
                numeros << item->text;
            out << numeros.join(u',');
        }
        return out;
    }

    static QString texto(const platform::report::TextJob& job)
    {
        // The job's text comes as bytes and is decoded as UTF-8, so the accented letters of names
        // and titles compare as characters with the golden file.
        return QString::fromUtf8(platform::report::plainText(job, true));
    }

    // Owned jointly with the dialog, so the jobs stay readable after the dialog is gone.
    // GoogleTest builds a new fixture object for each test, which means the sink starts empty
    // every time.
    std::shared_ptr<platform::report::MemoryTextSink> saida = std::make_shared<platform::report::MemoryTextSink>();
};

TEST_F(OrderPrintingTest, TheTickedOrdersOrElseTheCurrentOnePrint)
{
    for (int seq : {8990, 8991, 8992})
        pedido(seq);
    TF_DigitacaoPedido& lista = mostra();
    ASSERT_EQ(coluna(*lista.MainTable, "SEQUENCIAL_PEDIDO"), (QStringList{"8992", "8991", "8990"}));
    EXPECT_TRUE(controle<QToolButton>("B_Print")->isEnabled());
    // The middle row, 8991, is made current. Falling back on the first or the last row would
    // therefore show up as a wrong order number.
    lista.MainTable->setCurrentRow(1);
    QStringList impressos;
    auto lePedidos = [&](TF_DigitacaoPedidoParametroRelatorio& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Impressão de Pedidos"));
        EXPECT_EQ(d.lblEmpresa->text(), registro().Cabecalho.Q_Empresa->fieldByName("RAZAO_SOCIAL")->asString());
        d.Q_Pedidos->open();
        // Both halves of the test use this function, so the result is overwritten each time and
        // has to be compared before the next print.
        impressos = coluna(*d.Q_Pedidos, "SEQUENCIAL_PEDIDO");
    };
    {
        // The inner block ends this script before the second one is created, so the two do not
        // overlap.
        Script script;
        imprime(script, lePedidos);
        EXPECT_EQ(impressos, QStringList{"8991"});
    }
    // Ticks: only the ticked ones, in key order.
    lista.MainTable->setCurrentRow(0);
    // All three orders are ticked and then 8991 is unticked while it stays the current row. The
    // result shows that ticks win over the current row, and that 8990 comes before 8992 although
    // the list has them the other way round.
    lista.MarcaTodos(1);
    lista.MainTable->setCurrentRow(1);
    lista.MainTable->edit();
    lista.MainTable->fieldByName(QStringLiteral("SELECIONA"))->setAsInteger(0);
    lista.Cabecalho.vSelecao = true;
    lista.MainTable->post();
    Script script;
    imprime(script, lePedidos);
    EXPECT_EQ(impressos, (QStringList{"8990", "8992"}));
}

TEST_F(OrderPrintingTest, LayoutAndPageChoicesFollowTheirRules)
{
    pedido(8990);
    // The second order belongs to company 2, so that the list shown later with print model 'B'
    // also has a current order to print.
    pedido(8991, {{"CODIGO_EMPRESA", 2}});
    mostra();
    {
        Script script;
        imprime(script, [&](TF_DigitacaoPedidoParametroRelatorio& d) {
            EXPECT_EQ(d.RadioGroup1->itemIndex(), 0);
            EXPECT_EQ(d.RadioGroup2->itemIndex(), 0);
            EXPECT_FALSE(d.CheckBox2->isEnabled());
            // CheckBox2 belongs to layout 2 alone: it is off for layout 0 above and goes off again
            // for layout 1 below.
            escolhe(d.RadioGroup1, 2);
            EXPECT_TRUE(d.CheckBox2->isEnabled());
            escolhe(d.RadioGroup1, 1); // dot-matrix: two per page
            EXPECT_FALSE(d.CheckBox2->isEnabled());
            EXPECT_EQ(d.RadioGroup2->itemIndex(), 2);
            // Two per page is only what the switch to dot-matrix selects. One per page can still
            // be chosen and stays.
            escolhe(d.RadioGroup2, 1);
            EXPECT_EQ(d.RadioGroup2->itemIndex(), 1);
            // The answer has to be queued before the click, since the refusal's message opens
            // while the click is being handled. Afterwards the group stands at 2, not at the 1
            // chosen just before: a refusal goes back to the layout's own choice.
            script.answer(Answer::Ok);
            escolhe(d.RadioGroup2, 0); // continuous is refused for the dot-matrix layout
            EXPECT_EQ(d.RadioGroup2->itemIndex(), 2);
        });
        EXPECT_EQ(script.shown().last().text, QStringLiteral("Opção não permitida para \"Venda (Matricial)\""));
    }
    // Print model 'B': fixed and disabled; its own layout whatever was chosen.
    mostra(2);
    Script script;
    imprime(script, [&](TF_DigitacaoPedidoParametroRelatorio& d) {
        EXPECT_EQ(d.RadioGroup1->itemIndex(), 0);
        EXPECT_EQ(d.RadioGroup2->itemIndex(), 1);
        EXPECT_FALSE(d.RadioGroup1->isEnabled());
        EXPECT_FALSE(d.RadioGroup2->isEnabled());
        EXPECT_FALSE(d.CheckBox2->isEnabled());
        d.Q_Pedidos->open();
        // The name of the report settles it: RadioGroup1 reads 0, as it did for company 1, and yet
        // the report built is model B's.
        EXPECT_EQ(d.MontaRelatorio(false)->name(), QStringLiteral("RepModeloB"));
    });
}

TEST_F(OrderPrintingTest, TwoOrdersShareAPageOrEachHasItsOwn)
{
    // Five orders, an odd number, so that with two per page the last page holds only one.
    for (int seq = 8990; seq <= 8994; ++seq) {
        pedido(seq);
        // The item keys come from the order's key, such as 89900 for order 8990, and so stay
        // distinct.
        item(seq * 10, seq, 10, 25);
    }
    TF_DigitacaoPedido& lista = mostra();
    lista.MarcaTodos(1);
    Script script;
    imprime(script, [&](TF_DigitacaoPedidoParametroRelatorio& d) {
        // Layout and page choice, with the order numbers expected on each page. Choice 2 pairs the
        // orders, 1 gives each its own page and 0 lets them run on, where three of these one-item
        // orders fit on the first page.
        const struct {
            int layout, formato;
            QStringList paginas;
        } casos[] = {
            {0, 2, {"8990,8991", "8992,8993", "8994"}},
            {2, 1, {"8990", "8991", "8992", "8993", "8994"}},
            {0, 0, {"8990,8991,8992", "8993,8994"}}, // as many as fit
        };
        for (const auto& c : casos) {
            // A failure shows the case as two digits, for example 21 for layout 2 with page choice
            // 1.
            SCOPED_TRACE(c.layout * 10 + c.formato);
            escolhe(d.RadioGroup1, c.layout);
            escolhe(d.RadioGroup2, c.formato);
            EXPECT_EQ(pedidosPorPagina(paginas(d)), c.paginas);
        }
        // The dot-matrix pages alike: two blocks on a page of 66 lines.
        escolhe(d.RadioGroup1, 1);
        // Choosing the dot-matrix layout has already moved the page choice from 0 to 2, so nothing
        // else is picked here. With the sink set, the preview delivers its job there and opens no
        // window.
        screentest::click(d.B_Visualiza);
        // Without a set output the preview shows them.
        d.SaidaMatricial = nullptr;
        // Without a sink the preview is a modal window, so the call that closes it has to be
        // queued before the click.
        script.modal(1);
        screentest::click(d.B_Visualiza);
        EXPECT_TRUE(script.shown().last().text.contains(QStringLiteral("PreviewWindow")))
            << script.shown().last().text.toStdString();
    });
    // One job only: it comes from the first preview, as the second one went to the window.
    ASSERT_EQ(saida->jobs.size(), 1u);
    const auto& job = saida->jobs.front();
    ASSERT_EQ(job.pages.size(), 3u);
    EXPECT_EQ(job.pages[0].line(2).left(12), QStringLiteral(" PEDIDO 8990"));
    EXPECT_EQ(job.pages[0].line(36).left(12), QStringLiteral(" PEDIDO 8991"));
    EXPECT_EQ(job.pages[2].line(2).left(12), QStringLiteral(" PEDIDO 8994"));
    EXPECT_EQ(job.pages[2].line(36), QString());
}

TEST_F(OrderPrintingTest, TheSalesLayoutShowsTheOrderItsItemsAndTotals)
{
    pedido(8990,
           {{"SEQUENCIAL_ROMANEIO", 77}, {"OBSERVACAO_PEDIDO", "Entregar cedo"}, {"OBSERVACAO_NOTA", "Nota única"}});
    item(89901, 8990, 10.5, 25.125);                                                     // weighed in kilos: 10,5 kg
    item(89902, 8990, 3, 40, {{"SEQUENCIAL_PRODUTO", 2}, {"TIPO_UNIDADE_MEDIDA", "U"}}); // 3 boxes of 20 kg
    mostra();
    Script script;
    imprime(script, [&](TF_DigitacaoPedidoParametroRelatorio& d) {
        const auto pags = paginas(d, true);
        ASSERT_EQ(pags.size(), 1u);
        const auto& p = pags.front();
        EXPECT_EQ(p.find("Titulo")->text, QStringLiteral("Pedidos de Venda"));
        EXPECT_EQ(p.find("F_RAZAO_SOCIAL_EMPRESA")->text, QStringLiteral("1 - Empresa Um"));
        EXPECT_EQ(p.find("F_CNPJ_EMPRESA")->text, QStringLiteral("12.345.678/0001-99"));
        EXPECT_EQ(p.find("F_RAZAO_SOCIAL_REPRESENTANTE")->text, QStringLiteral("31 - Agente Trinta e Um"));
        EXPECT_EQ(p.find("F_SEQUENCIAL_ROMANEIO")->text, QStringLiteral("77"));
        EXPECT_EQ(p.find("F_DESCRICAO_CATEGORIA")->text, QStringLiteral("1 - Venda"));
        EXPECT_EQ(p.find("F_DESCRICAO_ESPECIE_COBRANCA")->text, QStringLiteral("1 - Carteira"));
        EXPECT_EQ(p.find("F_ENDERECO_CLIENTE")->text, QStringLiteral("Rua Um - 10 - Centro"));
        EXPECT_EQ(p.find("L_DATA_EMISSAO")->text, QStringLiteral("Data Emissão:"));
        // findAll returns the fields of the whole page without grouping them by item. A row is put
        // together again by taking the fields whose top edge equals that of its product code, in
        // the order of the column list.
        QStringList linhas;
        for (const auto* f : p.findAll(QStringLiteral("F_CODIGO_PRODUTO"))) {
            QStringList l{f->text};
            for (const char* c : {"QUANTIDADE", "PESO_LIQUIDO", "VALOR_UNITARIO", "VALOR_TOTAL", "PROBLEMA_CADASTRAL"})
                for (const auto* g : p.findAll(QStringLiteral("F_") + QLatin1String(c)))
                    if (qFuzzyCompare(g->rect.top(), f->rect.top()))
                        l << g->text;
            linhas << l.join(u'|');
        }
        // A price with three places shows four for the whole order; a box shows its net weight.
        EXPECT_EQ(linhas, (QStringList{"P1|10,500|10,500|25,1250|263,81|", "P2|3,000|60,000|40,0000|120,00|*"}));
        // 10,5 × 25,125 is 263,8125 and 3 × 40 is 120, together 383,8125. The weight is the 10,5
        // kg of the first item plus 3 boxes of 20 kg net, not the 21 kg gross of the product.
        EXPECT_EQ(p.find("TOTAL_VALOR_TOTAL")->text, QStringLiteral("383,81"));
        EXPECT_EQ(p.find("TOTAL_PESO_LIQUIDO")->text, QStringLiteral("70,500"));
        EXPECT_TRUE(p.find("LDivergencia"));
        // Both notes share one field, the order's before the invoice's, each behind its own label.
        EXPECT_EQ(p.find("F_OBSERVACOES")->text,
                  QStringLiteral("PEDIDO: Entregar cedo\r\r\r\rFATURAMENTO: Nota única"));
        EXPECT_EQ(p.find("Sistema")->text, QStringLiteral("QUILLORA Software"));
        // Without a divergence the note stays hidden.
        EXPECT_FALSE(paginas(d, false).front().find("LDivergencia"));
    });
}

TEST_F(OrderPrintingTest, ModelBSharesTheFreightAndAddsItsIpi)
{
    // Company 2 is the one with print model 'B'. The freight of 30 is a value of the order, and
    // the report has to spread it over the two items.
    pedido(8990, {{"CODIGO_EMPRESA", 2}, {"TIPO_FRETE", "C"}, {"VALOR_FRETE", 30}, {"USUARIO_DIGITACAO", "VENDEDOR1"}});
    item(89901, 8990, 10, 20);                             // 200,00 with IPI 10 %
    item(89902, 8990, 2, 50, {{"SEQUENCIAL_PRODUTO", 2}}); // 100,00 without a group: no IPI
    mostra(2);
    Script script;
    imprime(script, [&](TF_DigitacaoPedidoParametroRelatorio& d) {
        // The page is copied, because the vector it comes from is a temporary that ends with this
        // statement. A reference to its front would dangle.
        const auto p = paginas(d).front();
        EXPECT_EQ(p.find("L_ORDEM_CARREGAMENTO")->text, QStringLiteral("Ordem Entrega:"));
        EXPECT_EQ(p.find("L_DESCRICAO_TABELA_PRECO")->text, QStringLiteral("Tabela de Preço:"));
        QStringList itens;
        // Each entry of the result is one column, with the values of the two items joined by a
        // slash, so "01/02" holds the item numbers.
        for (const char* c : {"F_ITEM", "F_ALIQ_ICMS", "F_ALIQ_IPI", "F_VALOR_IPI", "F_TOTAL_ITEM"}) {
            QStringList v;
            for (const auto* g : p.findAll(QLatin1String(c)))
                v << g->text;
            itens << v.join(u'/');
        }
        // Freight 30 shared 20/10 by value; IPI 10 % of 200 plus 10 % of the share 20.
        EXPECT_EQ(itens, (QStringList{"01/02", "12,00/0,00", "10,00/0,00", "22,00/0,00", "242,00/110,00"}));
        // The first item makes 200 + 20 freight + 22 IPI = 242 and the second 100 + 10 freight =
        // 110, which gives 352 for the order.
        EXPECT_EQ(p.find("TOTAL_TOTAL_ITEM")->text, QStringLiteral("352,00"));
        EXPECT_EQ(p.find("FUsuario")->text, QStringLiteral("VENDEDOR1"));
    });
}

TEST_F(OrderPrintingTest, DotMatrixContinuesLongOrdersOnTheNextPage)
{
    // The golden file contains dates, so the server's day is fixed before any order is inserted.
    // Otherwise the text would differ from day to day.
    servidorEm(QDate(2026, 12, 18)); // the orders' date on the pages
    pedido(8990, {{"NUMERO_PEDIDO", 501}});
    // Quantity and price change with the item number, so a lost, doubled or misplaced line alters
    // the golden text. Item 3 has a price with three decimals.
    for (int i = 1; i <= 25; ++i)
        item(89900 + i, 8990, i, i == 3 ? 12.345 : 10 + i);
    pedido(8991, {{"NUMERO_PEDIDO", 502}});
    for (int i = 1; i <= 19; ++i) // the last item on the first closing line pushes the texts over
        item(89950 + i, 8991, 2, 7.5, {{"SEQUENCIAL_PRODUTO", 2}, {"TIPO_UNIDADE_MEDIDA", "U"}});
    TF_DigitacaoPedido& lista = mostra();
    lista.MarcaTodos(1);
    Script script;
    imprime(script, [&](TF_DigitacaoPedidoParametroRelatorio& d) {
        escolhe(d.RadioGroup1, 1);
        // The dot-matrix layout has just selected two per page. One per page gives each order
        // pages of its own with 33 lines, half of the 66 that two orders share.
        escolhe(d.RadioGroup2, 1);
        screentest::click(d.B_Imprime);
    });
    ASSERT_EQ(saida->jobs.size(), 1u);
    const auto& job = saida->jobs.front();
    EXPECT_EQ(job.linesPerPage, 33);
    EXPECT_EQ(job.title, QStringLiteral("Impressão de Pedidos"));
    // Neither order fits on one page of 33 lines: each takes two, which makes four pages.
    ASSERT_EQ(job.pages.size(), 4u);
    // The 68 blanks and the 12 characters of the mark end at column 80, the right edge of the
    // line.
    EXPECT_EQ(job.pages[0].line(30), QStringLiteral("%1**Continua**").arg(QString(68, u' ')));
    testsupport::expectGolden("pedido_matricial.txt", texto(job));
    // Dot-matrix prints leave the printed flag alone.
    EXPECT_EQ(valor("SELECT COUNT(*) FROM TORVA_VEN.PEDIDO WHERE IMPRESSO = 1").toInt(), 0);
}

TEST_F(OrderPrintingTest, PrintingMarksExactlyThePrintedOrders)
{
    pedido(8990);
    // This order already carries the flag, so the counts below start at 1. It also has to drop out
    // when only orders not yet printed are asked for.
    pedido(8991, {{"IMPRESSO", 1}});
    pedido(8992);
    pedido(8993);
    TF_DigitacaoPedido& lista = mostra();
    lista.MarcaTodos(1);
    lista.MainTable->setCurrentRow(0); // 8993 stays out
    lista.MainTable->edit();
    lista.MainTable->fieldByName(QStringLiteral("SELECIONA"))->setAsInteger(0);
    lista.Cabecalho.vSelecao = true;
    lista.MainTable->post();
    // The directory is deleted with its files when this object ends, so it is declared at test
    // level, where it outlives the check that the PDF exists.
    QTemporaryDir pasta;
    auto imprimeEm = [&](Script& s, const QString& arquivo, QDialog::DialogCode resposta) {
        // The handler runs only when the print dialog opens, after imprimeEm has returned. The
        // path and the answer are therefore captured by value, as references to the parameters
        // would dangle by then.
        s.modal([arquivo, resposta](QDialog& dialogo) {
            // With an output file name QPrinter writes to that file and needs no real printer. The
            // cast to a reference throws if the dialog that opened is not a print dialog.
            dynamic_cast<QPrintDialog&>(dialogo).printer()->setOutputFileName(arquivo);
            return int(resposta);
        });
    };
    Script script;
    imprime(script, [&](TF_DigitacaoPedidoParametroRelatorio& d) {
        // A preview marks nothing, nor a cancelled print.
        script.modal(1);
        screentest::click(d.B_Visualiza);
        imprimeEm(script, pasta.filePath("cancelado.pdf"), QDialog::Rejected);
        screentest::click(d.B_Imprime);
        // The one flagged order is still 8991, which was inserted that way. Neither the preview
        // nor the rejected print dialog added another.
        EXPECT_EQ(valor("SELECT COUNT(*) FROM TORVA_VEN.PEDIDO WHERE IMPRESSO = 1").toInt(), 1);
        // Distribution of orders not printed yet: 8990 and 8992 print and are marked.
        escolhe(d.RadioGroup1, 2);
        // Ticked only after layout 2 was chosen, as that choice is what enables the box.
        d.CheckBox2->setChecked(true);
        imprimeEm(script, pasta.filePath("distribuicao.pdf"), QDialog::Accepted);
        screentest::click(d.B_Imprime);
        // Four orders are listed: 8993 is not ticked and 8991 was printed before, which leaves
        // these two.
        EXPECT_EQ(coluna(*d.Q_Pedidos, "SEQUENCIAL_PEDIDO"), (QStringList{"8990", "8992"}));
    });
    EXPECT_TRUE(QFile::exists(pasta.filePath("distribuicao.pdf")));
    // Leaving out printed orders concerns the dialog's query alone. The register's list still
    // holds all four.
    EXPECT_EQ(coluna(*lista.MainTable, "SEQUENCIAL_PEDIDO").size(), 4);
    // The flags are read by a query of their own and not from the list, so the result is what the
    // database holds and not what an open dataset remembers.
    platform::data::Query q(&fx.session());
    q.setSqlText(QStringLiteral("SELECT SEQUENCIAL_PEDIDO FROM TORVA_VEN.PEDIDO WHERE IMPRESSO = 1 ORDER BY 1"));
    q.open();
    EXPECT_EQ(coluna(q, "SEQUENCIAL_PEDIDO"), (QStringList{"8990", "8991", "8992"}));
}
