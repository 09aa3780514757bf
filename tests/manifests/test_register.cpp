// The manifest register: list filters, row colours and buttons, cancelling, the legend and the expedition
// files of an empty list, its printed listing, and the register as executa_romaneio opens it.
#include "RegisterListingPdf.h"
#include "support/ManifestsFixture.h"

#include "base/PesquisaGlobais.h"
#include "base/TF_PesquisaGlobal5.h"
#include "base/TNumEdit.h"
#include "manifests/TF_InformaMotivoCancelamento.h"
#include "manifests/TF_Romaneio_Detalhe.h"
#include "manifests/TF_Romaneio_Legenda.h"
#include "platform/data/DateConv.h"
#include "platform/ui/CellStyle.h"
#include "platform/ui/DBLookupCombo.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DateEdit.h"
#include "support/PdfWords.h"

#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

using screentest::control;
using mtest::Script;
using platform::ui::Answer;
using platform::ui::MsgKind;

namespace {

// The colours the list paints the manifest's number in on the row.
screentest::CellColours coresDaLinha(TF_Romaneio& f, int linha)
{
    // The column is looked up by its field name, so the sample does not depend on where the grid
    // places it.
    return screentest::cellColours(f.grdRomaneio, linha,
                                   f.grdRomaneio->columnOf(QStringLiteral("SEQUENCIAL_ROMANEIO")));
}

// The row's text colour while another row is chosen (a click on it, beside the number).
QColor corDaLinha(TF_Romaneio& f, int linha)
{
    // A selected row is painted in the selection's colours, which would hide the colour of its
    // state. Row 0 is therefore sampled with row 1 chosen, and any other row with row 0 chosen, so
    // the list needs at least two rows. The call leaves that other row selected.
    screentest::clickRow(f.grdRomaneio, linha == 0 ? 1 : 0, f.grdRomaneio->columnOf(QStringLiteral("PLACA_VEICULO")));
    return coresDaLinha(f, linha).text;
}

} // namespace

// Manifest 1 is the one that passes the opening filters. Each of the others misses them for one
// reason: 2 is from yesterday, 3 is cancelled, 4 is a sub-manifest of 1, and 5 belongs to company
// 2.
TEST_F(ManifestsTest, ListOpensOnTodayAndFollowsPeriodNumberAndState)
{
    romaneio(1);
    romaneio(2, {{QStringLiteral("DATA"), hoje.addDays(-1).addSecs(9 * 3600)}});
    romaneio(3, {{QStringLiteral("SITUACAO"), QStringLiteral("C")}});
    romaneio(4, {{QStringLiteral("TRANSBORDO_CARGA"), 1}, {QStringLiteral("SEQUENCIAL_ROMANEIO_MESTRE"), 1}});
    romaneio(5, {{QStringLiteral("CODIGO_EMPRESA"), 2}});
    Script script;
    TF_Romaneio& f = abreCadastro();
    EXPECT_EQ(f.EmpresaSelecionada(), 1);

    EXPECT_TRUE(f.RB_Ativos->isChecked());
    EXPECT_EQ(listados(), QStringList{"1"});

    // Dates alone do not re-read the list; "&Localiza" does.
    f.AdrockDateTimeEdit1->setDate(hoje.date().addDays(-1));
    EXPECT_EQ(listados(), QStringList{"1"});
    screentest::click(f.B_Localiza);
    // Manifest 2 comes first although its date is the older one: the order here is by descending
    // number, not by date.
    EXPECT_EQ(listados(), (QStringList{"2", "1"}));

    // A number of 0 stands for no number filter. The cases run with the period widened to
    // yesterday and today, which is why manifest 2 can appear in them.
    struct Caso {
        double numero;
        bool cancelados;
        QStringList esperado;
    };
    const Caso casos[] = {
        {0, false, {"2", "1"}}, {2, false, {"2"}}, {3, false, {}}, // cancelled, list of active ones
        {4, false, {}},                                            // a sub-manifest is never listed
        {5, false, {}},                                            // another company
        {3, true, {"3"}},       {0, true, {"3"}},
    };
    for (const Caso& c : casos) {
        // The number is entered before the state button is clicked, so the list compared
        // afterwards reflects both filters.
        f.NumEdit1->setValue(c.numero);
        screentest::click((c.cancelados ? f.RB_Cancelados : f.RB_Ativos));
        EXPECT_EQ(listados(), c.esperado) << "number " << c.numero << (c.cancelados ? " cancelled" : " active");
    }
}

TEST_F(ManifestsTest, RowColoursAndButtonsFollowTheManifestState)
{
    romaneio(10);                                    // invoiced
    romaneio(11, {{QStringLiteral("LIBERADO"), 1}}); // released
    romaneio(12);                                    // in assembly
    romaneio(13);                                    // invoiced through its sub-manifest
    romaneio(14, {{QStringLiteral("TRANSBORDO_CARGA"), 1}, {QStringLiteral("SEQUENCIAL_ROMANEIO_MESTRE"), 13}});
    // Manifest 10 has an invoice of its own. The other one belongs to 14, the sub-manifest of 13,
    // so 13 can count as invoiced only through the manifest below it.
    fx.execScript(
        QStringLiteral("INSERT INTO TORVA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, SEQUENCIAL_ROMANEIO, "
                       "SITUACAO) VALUES (1, 1, 10, 'I'), (2, 1, 14, 'I');"));
    Script script;
    TF_Romaneio& f = abreCadastro();
    // The row numbers in the cases rest on this order: row 0 is 13, row 1 is 12, row 2 is 11 and
    // row 3 is 10. Manifest 14 is missing because sub-manifests are not listed.
    ASSERT_EQ(listados(), (QStringList{"13", "12", "11", "10"}));

    struct Caso {
        int linha;
        QColor cor;
        const char* botao;
        bool cancelavel;
    };
    // Invoiced manifests are black and can be neither changed nor cancelled, whether the invoice
    // is their own (10) or their sub-manifest's (13). The one in assembly is blue and the released
    // one green, and both can still be changed and cancelled.
    const Caso casos[] = {
        {0, QColor(Qt::black), "&Detalhes", false},
        {1, QColor(Qt::blue), "&Altera", true},
        {2, QColor(0, 128, 0), "&Altera", true},
        {3, QColor(Qt::black), "&Detalhes", false},
    };
    for (const Caso& c : casos) {
        // The row chosen with a click: the buttons follow it.
        screentest::clickRow(f.grdRomaneio, c.linha, f.grdRomaneio->columnOf(QStringLiteral("SEQUENCIAL_ROMANEIO")));
        EXPECT_EQ(f.B_Altera->text(), QString::fromUtf8(c.botao)) << "row " << c.linha;
        EXPECT_EQ(f.B_Exclui->isEnabled(), c.cancelavel) << "row " << c.linha;
        // The colour comes last because corDaLinha moves the selection to another row, and the
        // buttons would then describe that row.
        EXPECT_TRUE(screentest::sameColour(corDaLinha(f, c.linha), c.cor)) << "row " << c.linha;
    }

    // The selected row: white on the selection colour.
    screentest::clickRow(f.grdRomaneio, 1, f.grdRomaneio->columnOf(QStringLiteral("PLACA_VEICULO")));
    // The colours are read directly here, since corDaLinha would first take the selection off the
    // row under test.
    const screentest::CellColours selecionada = coresDaLinha(f, 1);
    EXPECT_TRUE(screentest::sameColour(selecionada.text, Qt::white));
    EXPECT_EQ(selecionada.background, QColor(10, 36, 106));

    // Manifest 15 is both cancelled and released. It must be red like 16, so the cancelled state
    // takes precedence over the green of a released one.
    romaneio(15, {{QStringLiteral("SITUACAO"), QStringLiteral("C")}, {QStringLiteral("LIBERADO"), 1}});
    romaneio(16, {{QStringLiteral("SITUACAO"), QStringLiteral("C")}});
    screentest::click(f.RB_Cancelados);
    ASSERT_EQ(listados(), (QStringList{"16", "15"}));
    for (int linha = 0; linha < 2; ++linha)
        EXPECT_TRUE(screentest::sameColour(corDaLinha(f, linha), Qt::red)) << "row " << linha;
    // The last pass of the loop clicked row 0 to sample row 1, so the buttons now describe
    // manifest 16.
    EXPECT_FALSE(f.B_Exclui->isEnabled());
    EXPECT_EQ(f.B_Altera->text(), QStringLiteral("&Detalhes"));
}

TEST_F(ManifestsTest, CancelWithoutPermissionIsRefusedBeforeTheReason)
{
    romaneio(20);
    Script script;
    TF_Romaneio& f = abreCadastro();
    // Answers are queued before the click, because the message box opens and closes inside it.
    script.answer(Answer::Ok);
    screentest::click(f.B_Exclui);
    // One entry means that the permission error was all the user saw. The reason dialog would have
    // added another.
    ASSERT_EQ(script.shown().size(), 1);
    EXPECT_EQ(script.last().text,
              QStringLiteral("Usuário sem premissão para Cancelar Romaneios! Por favor, verifique as "
                             "Permissões nos Parametros Comerciais!"));
    EXPECT_EQ(script.last().kind, MsgKind::Error);
    EXPECT_EQ(
        valor(QStringLiteral("SELECT SITUACAO FROM TORVA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 20")).toString(),
        "A");
}

// Gives the user TESTE permission to cancel in company 1 and adds two reasons to choose from, so
// these tests get past the refusal and reach the reason dialog.
class CancelTest : public ManifestsTest {
protected:
    void SetUp() override
    {
        ManifestsTest::SetUp();
        fx.execScript(QStringLiteral(
            "INSERT INTO TORVA_VEN.PERMISSAO_CANCELAR_ROMANEIO (CODIGO_EMPRESA, USUARIO) VALUES (1, 'TESTE');"
            "INSERT INTO TORVA_VEN.MOTIVO_CANCELAMENTO_ROMANEIO (ID_MOTIVO_CANCELAMENTO, DESCRICAO) VALUES "
            "(1, 'Desistência'), (2, 'Duplicado');"));
    }

    // The reason dialog: OK without a reason first (refused), then the second reason, confirmed with Yes.
    void motivoConfirmado(Script& script)
    {
        // The handler runs while the reason dialog is open, so this has to be queued before the
        // cancel button is clicked.
        script.modal([&script](QDialog& d) {
            auto& dialogo = static_cast<TF_InformaMotivoCancelamento&>(d);
            screentest::click(dialogo.B_OK);
            EXPECT_EQ(script.last().text, QStringLiteral("Por favor, informe o Motivo do Cancelamento!"));
            // A refused OK must leave the dialog open; the same dialog then takes the reason.
            EXPECT_TRUE(dialogo.isVisible());
            dialogo.DBLKMotivo->setKeyValue(2);
            screentest::click(dialogo.B_OK);
            return dialogo.result();
        });
        // The boxes take these answers in the order they appear: Ok closes the complaint about the
        // missing reason, and Yes confirms the cancellation.
        script.answer(Answer::Ok).answer(Answer::Yes);
    }
};

TEST_F(CancelTest, ManifestWithOrdersAsksTheReasonThenRefuses)
{
    romaneio(21);
    pedido(100, 21);
    Script script;
    TF_Romaneio& f = abreCadastro();
    motivoConfirmado(script);
    // This third answer is for the refusal that comes after the confirmation. The orders are
    // checked late, so the user has already given a reason and said Yes.
    script.answer(Answer::Ok);
    screentest::click(f.B_Exclui);
    // The four entries are the reason dialog, the complaint about the missing reason, the
    // confirmation and the final refusal, so index 2 below is the confirmation.
    ASSERT_EQ(script.shown().size(), 4);
    EXPECT_EQ(script.shown()[2].text, QStringLiteral("Confirma o Cancelamento do Romaneio 21?"));
    EXPECT_EQ(script.shown()[2].caption, QStringLiteral("Cancelar Romaneio"));
    EXPECT_EQ(script.last().text,
              QStringLiteral("Operação não permitida! O Romaneio 21 possui Pedidos vinculados a ele!\r"
                             "Por favor, utilize a opção de Remover Pedidos do Romaneio e repita a "
                             "operação!"));
    EXPECT_EQ(script.last().kind, MsgKind::Error);
    EXPECT_EQ(
        valor(QStringLiteral("SELECT SITUACAO FROM TORVA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 21")).toString(),
        "A");
    // The reason form's global must be null again even though the cancellation was refused.
    EXPECT_FALSE(F_InformaMotivoCancelamento);
    EXPECT_EQ(listados(), QStringList{"21"});
}

TEST_F(CancelTest, EmptyManifestIsCancelledWithUserDateAndReason)
{
    romaneio(22);
    romaneio(23);
    Script script;
    TF_Romaneio& f = abreCadastro();
    // The list shows 23 above 22, so the lower row is chosen explicitly. If the routine took the
    // first row instead of the current one, the wrong manifest would disappear.
    ASSERT_TRUE(f.Registro.Q_Romaneio->locate(QStringLiteral("SEQUENCIAL_ROMANEIO"), 22));
    motivoConfirmado(script);
    // The server's time is taken just before the click. The stored date may differ from it by one
    // minute, written below as a fraction of a day: 1 / 24 / 60.
    const double antes = suitedb::serverNow();
    screentest::click(f.B_Exclui);
    // The result is read by a separate query on the table, so it shows what was stored and not
    // what the register's own dataset holds.
    platform::data::Query q(&fx.session());
    q.setSqlText(QStringLiteral("SELECT SITUACAO, USUARIO_CANCELAMENTO, DATA_CANCELAMENTO, ID_MOTIVO_CANCELAMENTO "
                                "FROM TORVA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 22"));
    q.open();
    EXPECT_EQ(q.field(0)->asString(), "C");
    EXPECT_EQ(q.field(1)->asString(), "TESTE");
    EXPECT_NEAR(platform::data::toDays(q.field(2)->asDateTime()), antes, 1.0 / 24 / 60);
    // Reason 2 is the key chosen in motivoConfirmado after the first OK was refused.
    EXPECT_EQ(q.field(3)->asInteger(), 2);
    EXPECT_EQ(listados(), QStringList{"23"});
}

TEST_F(CancelTest, ReasonAnsweredNoChangesNothing)
{
    romaneio(24);
    Script script;
    TF_Romaneio& f = abreCadastro();
    // A reason is chosen straight away here, so no complaint appears and the No queued below goes
    // to the confirmation.
    script.modal([](QDialog& d) {
        auto& dialogo = static_cast<TF_InformaMotivoCancelamento&>(d);
        dialogo.DBLKMotivo->setKeyValue(1);
        screentest::click(dialogo.B_OK);
        return dialogo.result();
    });
    script.answer(Answer::No);
    screentest::click(f.B_Exclui);
    EXPECT_EQ(
        valor(QStringLiteral("SELECT SITUACAO FROM TORVA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 24")).toString(),
        "A");
    EXPECT_EQ(listados(), QStringList{"24"});
}

TEST_F(ManifestsTest, LegendAndTheExpeditionFilesOfAnEmptyList)
{
    romaneio(20);
    Script script;
    TF_Romaneio& f = abreCadastro();
    EXPECT_TRUE(f.B_ArquivoExpedicao->isEnabled());
    // Manifest 20 is active, so switching to the cancelled ones leaves the list open but without
    // rows.
    f.Registro.Q_Romaneio->close();
    screentest::click(f.RB_Cancelados);
    ASSERT_TRUE(f.Registro.Q_Romaneio->isEmpty());
    // With an empty list the expedition files open nothing (the script has no dialog for it).
    screentest::click(f.B_ArquivoExpedicao);
    EXPECT_TRUE(script.shown().isEmpty());

    QStringList rotulos;
    // The labels are read while the legend is open, and their texts are copied out for the
    // comparison after it has closed.
    script.modal([&rotulos](QDialog& d) {
        auto& legenda = static_cast<TF_Romaneio_Legenda&>(d);
        for (QLabel* l : {legenda.Label1, legenda.Label2, legenda.Label3, legenda.Label4}) {
            EXPECT_LT(legenda.Shape1->y(), legenda.Shape4->y());
            rotulos << l->text();
        }
        return 1;
    });
    screentest::click(f.B_Legenda);
    EXPECT_EQ(rotulos, (QStringList{"Em Montagem", "Liberado para Faturamento", "Faturado", "Cancelado"}));
    EXPECT_EQ(script.last().caption, QStringLiteral("Legenda"));
}

// "&Imprime" previews the listing of every column the list shows, saved to a PDF file from the preview.
// The manifests carry long carrier and driver names and notes that hold an invoice's access key, a word
// wider than its column can be: read back, each title and each value of the pages stands whole inside its
// own box and inside the page, wrapped within its row and the key broken across lines, in fonts of at
// least 7 points.
TEST_F(ManifestsTest, ListingPrintsEveryColumnWholeAtAReadableSize)
{
    fx.execScript(QStringLiteral(
        "INSERT INTO TORVA_VEN.TRANSPORTADORA (CODIGO_TRANSPORTADORA, SEQUENCIAL_TRANSPORTADORA, RAZAO_SOCIAL) "
        "VALUES (7, 7, 'Transportadora Frigorífica Rápido Pantanal Sul-Mato-Grossense Ltda');"
        "INSERT INTO TORVA_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, NOME) "
        "VALUES (71, 'José Aparecido dos Santos Ferreira de Albuquerque Cavalcanti');"));
    const QString observacao = QStringLiteral(
        "Chave NF-e 50240612345678000190550010000123451234567890; conferir lacres e temperatura na saída");
    // With 45 rows the listing has to run past one page, which the check for at least two pages
    // relies on. The numbers go from 2001 to 2045, and the freight from 1234.5 to 55552.5, so its
    // figures differ in width.
    const int n = 45;
    for (int i = 1; i <= n; ++i)
        romaneio(2000 + i, {{QStringLiteral("SEQUENCIAL_TRANSPORTADORA"), 7},
                            {QStringLiteral("CODIGO_MOTORISTA"), 71},
                            {QStringLiteral("PLACA_VEICULO"), QStringLiteral("HQK4F22")},
                            {QStringLiteral("EMBARCACAO"), QStringLiteral("Carreta frigorífica três eixos")},
                            {QStringLiteral("FRETE"), 1234.5 * i},
                            {QStringLiteral("OBSERVACOES"), observacao}});
    Script script;
    TF_Romaneio& f = abreCadastro();
    ASSERT_EQ(listados().size(), n);

    const QString pdf = QDir(fx.folder()).filePath(QStringLiteral("romaneios.pdf"));
    // The helper returns the pages as laid out, while the file holds what was really written. The
    // checks below compare the two: the layout says which text belongs in which box, and the words
    // read back say what stands there.
    const std::vector<platform::report::LaidOutPage> paginas = imprimeListagem(script, f, pdf);

    const test_support::PdfWords lido = test_support::pdfWords(pdf);
    ASSERT_GE(paginas.size(), 2u);
    ASSERT_EQ(lido.pages.size(), paginas.size());
    // The layout counts 96 pixels to the inch and the PDF 72 points, so a box 96 pixels wide is 72
    // points wide.
    const double pt = 72.0 / 96.0; // the listing's pixels
    const auto emPontos = [pt](const QRectF& r) {
        return QRectF(r.x() * pt, r.y() * pt, r.width() * pt, r.height() * pt);
    };
    const QStringList titulos{
        QStringLiteral("Número"),       QStringLiteral("Data"),          QStringLiteral("Saída"),
        QStringLiteral("Mestre"),       QStringLiteral("Transbordo"),    QStringLiteral("Transportadora"),
        QStringLiteral("Razão Social"), QStringLiteral("Placa Veículo"), QStringLiteral("Motorista"),
        QStringLiteral("Frete"),        QStringLiteral("Remessa"),       QStringLiteral("Embarcação"),
        QStringLiteral("Observação")};
    QSet<QString> valores;
    for (const platform::report::LaidOutPage& pagina : paginas) {
        SCOPED_TRACE(pagina.number);
        // Pages are numbered from one and the vector from zero.
        const QSizeF folha = lido.pages[size_t(pagina.number - 1)];
        EXPECT_GT(folha.width(), folha.height()) << "landscape";
        QStringList impressos;
        for (const platform::report::PlacedItem& p : pagina.items) {
            // Images, lines and shapes carry no text to look for in the file.
            if (p.kind == platform::report::ItemKind::Image || p.kind == platform::report::ItemKind::Line
                || p.kind == platform::report::ItemKind::Shape)
                continue;
            const QStringList linhas = lido.linesIn(pagina.number, emPontos(p.rect));
            EXPECT_TRUE(test_support::readsWhole(linhas, p.text))
                << p.name.toStdString() << ": " << linhas.join(QLatin1Char('|')).toStdString();
            // The name's prefix tells the titles (L_) from the values (F_). The titles are
            // gathered afresh for each page, so each page must repeat the full set in column
            // order. The values are gathered over the whole listing.
            if (p.name.startsWith(QLatin1String("L_")))
                impressos << p.text;
            if (p.name.startsWith(QLatin1String("F_")))
                valores << p.text;
        }
        EXPECT_EQ(impressos, titulos);
        // The margin is 10 mm, about 28.3 points. The boxes are widened by half a point on each
        // side to absorb rounding.
        const double margem = 10 * 72 / 25.4;
        for (const test_support::PdfWord& w : lido.words) {
            if (w.page != pagina.number)
                continue;
            SCOPED_TRACE(w.text.toStdString());
            EXPECT_GE(w.size, 7) << "the font's size in points";
            EXPECT_TRUE(QRectF(margem, margem, folha.width() - 2 * margem, folha.height() - 2 * margem)
                            .adjusted(-0.5, -0.5, 0.5, 0.5)
                            .contains(w.box))
                << "outside the printable area";
            bool dentro = false;
            // A word may lie in any one of the page's boxes. Whether a box holds the right text
            // has been checked above; this finds words that stick out of their box.
            for (const platform::report::PlacedItem& p : pagina.items)
                dentro = dentro
                         || (p.kind != platform::report::ItemKind::Image
                             && emPontos(p.rect).adjusted(-0.5, -0.5, 0.5, 0.5).contains(w.box));
            EXPECT_TRUE(dentro) << "outside the box of its text";
        }
    }
    // The set holds each distinct text once, however many of the 45 rows repeat it. Finding the
    // long ones here shows that the layout received them uncut; 2045 is the number of the last
    // manifest inserted.
    for (const QString& v : {QStringLiteral("Transportadora Frigorífica Rápido Pantanal Sul-Mato-Grossense Ltda"),
                             QStringLiteral("José Aparecido dos Santos Ferreira de Albuquerque Cavalcanti"), observacao,
                             QStringLiteral("Carreta frigorífica três eixos"), QStringLiteral("2045")})
        EXPECT_TRUE(valores.contains(v)) << v.toStdString();
}

TEST_F(ManifestsTest, OpeningAnInvoicedManifestUnderInvoicingModeRKeepsTheLoadClosed)
{
    // Manifest 30 gets an invoice in state 'P', not 'I'. It counts as invoiced, but it does not
    // open the transshipment actions.
    fx.execScript(
        QStringLiteral("INSERT INTO TORVA.CONFIG_TORVA (FORMA_FATURAMENTO) VALUES ('R');"
                       "INSERT INTO TORVA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, SEQUENCIAL_ROMANEIO, "
                       "SITUACAO) VALUES (1, 1, 30, 'P');"));
    romaneio(30);
    romaneio(31);
    // What the detail shows of each opening: header editable, load assembly, order actions and ticks.
    struct Aberto {
        bool novo, cabecalho, montagem, ordens, marcas, transbordo;
    };
    std::vector<Aberto> aberturas;
    // One handler serves the three openings and adds one record for each, so the position in
    // aberturas is the order of opening: new, then 30, then 31.
    const auto registra = [&](QDialog&) {
        TF_Romaneio_Detalhe& d = *F_Romaneio_Detalhe;
        // The values are matched to the struct by position, so they must keep its order of
        // members. The last one is true only if both transshipment buttons are enabled.
        aberturas.push_back({d.novo, control<QWidget>(d, "TabSheet1")->isEnabled(),
                             control<QToolButton>(d, "B_MontagemCarga")->isEnabled(),
                             control<QToolButton>(d, "B_AdiantarOrdemCarregamento")->isEnabled(),
                             control<platform::ui::DataGrid>(d, "grdCarga")->isColumnVisible(QStringLiteral("MARCAR")),
                             control<QToolButton>(d, "b_incluitransbordo")->isEnabled()
                                 && control<QToolButton>(d, "b_excluitransbordo")->isEnabled()});
        // An edit still open when the detail closes is cancelled, so that the row changes between
        // openings start from a dataset in browse state.
        if (F_Romaneio->Registro.Q_Romaneio->isEditing())
            F_Romaneio->Registro.Q_Romaneio->cancel();
        return 0;
    };
    Script script;
    TF_Romaneio& f = abreCadastro();
    ASSERT_EQ(listados(), (QStringList{"31", "30"}));
    // A queued handler serves one dialog, so it is queued again before each opening.
    script.modal(registra);
    screentest::click(f.B_Novo);
    EXPECT_EQ(F_Romaneio_Detalhe->flag, 1);
    f.Registro.Q_Romaneio->setCurrentRow(1); // 30: invoiced, no invoice issued ('I') to allow transshipment
    script.modal(registra);
    screentest::click(f.B_Altera);
    // The flag is 2 for a manifest opened from the list, even when its load is closed. What is
    // locked shows in the controls and not in the flag.
    EXPECT_EQ(F_Romaneio_Detalhe->flag, 2);
    f.Registro.Q_Romaneio->setCurrentRow(0); // 31: nothing invoiced
    script.modal(registra);
    screentest::click(f.B_Altera);
    // The records are indexed below, so the test stops here if an opening is missing.
    ASSERT_EQ(aberturas.size(), 3u);
    EXPECT_TRUE(aberturas[0].novo);
    EXPECT_TRUE(aberturas[0].cabecalho);
    EXPECT_TRUE(aberturas[0].montagem);
    EXPECT_FALSE(aberturas[1].novo);
    EXPECT_FALSE(aberturas[1].cabecalho);
    EXPECT_FALSE(aberturas[1].montagem);
    EXPECT_FALSE(aberturas[1].ordens);
    EXPECT_FALSE(aberturas[1].marcas);
    EXPECT_FALSE(aberturas[1].transbordo);
    // Manifest 31 is opened under the same invoicing mode and has everything enabled, so what
    // closes 30 is its invoice and not the mode alone.
    EXPECT_TRUE(aberturas[2].cabecalho);
    EXPECT_TRUE(aberturas[2].montagem);
    EXPECT_TRUE(aberturas[2].ordens);
    EXPECT_TRUE(aberturas[2].marcas);
    EXPECT_TRUE(aberturas[2].transbordo);
}

// executa_romaneio opens the register modally only when the server's clock is within 3 hours.
TEST_F(ManifestsTest, ModalRegisterFollowsTheClockCheck)
{
    romaneio(50);
    struct Caso {
        double horas;
        bool abre;
    };
    // The cases lie close to both sides of the limit: 2.9 hours still opens the register and 3.1
    // does not. The -3.1 shows that a difference in the other direction is refused as well.
    for (const Caso c : {Caso{0, true}, Caso{2.9, true}, Caso{-3.1, false}, Caso{3.1, false}}) {
        // The offset is given in days, so 2.9 hours is passed as about 0.121.
        suitedb::setClockOffset(c.horas / 24.0);
        Script script;
        if (c.abre)
            script.modal([](QDialog& d) {
                EXPECT_EQ(d.windowTitle(), QStringLiteral("Romaneios"));
                return 2;
            });
        else
            script.answer(Answer::Ok);
        frame::executa_romaneio(true);
        if (c.abre) {
            // The script records a modal form under its class name. Finding it as the last entry
            // shows that the register opened and that no warning followed.
            EXPECT_EQ(script.last().text, QStringLiteral("TF_Romaneio")) << c.horas;
        } else {
            EXPECT_EQ(script.last().text,
                      QStringLiteral("Data/hora do servidor é muito diferente do computador local."))
                << c.horas;
            EXPECT_EQ(script.last().kind, MsgKind::Warning);
        }
        EXPECT_FALSE(F_Romaneio) << c.horas; // freed after the modal run or the refusal
    }
}

// The number search lists the company's manifests of the period; its company and dates are bound values.
TEST_F(ManifestsTest, NumberSearchListsTheCompanyAndPeriodAndFillsTheNumber)
{
    // The four manifests separate the filters. 1 and 4 fall within the company and the period, 2
    // is three days too old, and 3 belongs to company 2. 4 is cancelled and still expected, so the
    // search does not filter by state. The note of 1 holds a quote and SQL text, which must pass
    // through as plain data.
    romaneio(1, {{QStringLiteral("OBSERVACOES"), QStringLiteral("carga ' OR 1=1 --")}});
    romaneio(2, {{QStringLiteral("DATA"), hoje.addDays(-3)}});
    romaneio(3, {{QStringLiteral("CODIGO_EMPRESA"), 2}});
    romaneio(4, {{QStringLiteral("SITUACAO"), QStringLiteral("C")}});
    Script script;
    TF_Romaneio& f = abreCadastro();
    QStringList codigos;
    script.modal([&codigos](QDialog&) {
        platform::data::Query* q = F_PesquisaGlobal5->Query;
        // The rows are collected from the search's own query before one is chosen. The walk leaves
        // the query at its end, and the click below makes a row current again.
        for (q->first(); !q->eof(); q->next())
            codigos << q->field(0)->asString();
        // The number's row clicked, then "OK".
        TF_PesquisaGlobal5& pesquisa = *F_PesquisaGlobal5;
        screentest::activate(pesquisa);
        const int coluna = pesquisa.DBGrid1->columnOf(q->field(0)->fieldName());
        // The row is found by the number it shows, so the test does not depend on how the search
        // sorts its result.
        const int linha = screentest::rowShowing(pesquisa.DBGrid1, coluna, QStringLiteral("4"));
        EXPECT_GE(linha, 0);
        screentest::clickRow(pesquisa.DBGrid1, linha, coluna);
        screentest::click(pesquisa.B_OK);
        return 0;
    });
    screentest::click(f.b_Romaneio);
    // Sorting takes the query's order out of the comparison.
    codigos.sort();
    EXPECT_EQ(codigos, (QStringList{"1", "4"}));
    EXPECT_EQ(f.NumEdit1->Value(), 4);

    script.modal(2); // cancelled: the number stays
    screentest::click(f.b_Romaneio);
    EXPECT_EQ(f.NumEdit1->Value(), 4);
}
