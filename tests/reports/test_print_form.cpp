// The report-parameter base (guarded buttons, viewer, exports to xlsx, CSV and PDF), the export dialog,
// the query base and the OK/Cancel base, each through a small descendant or on a small table.
#include "ReportsFixture.h"

#include "base/TF_Consult_Form5.h"
#include "base/TF_Preview.h"
#include "base/TF_Print_Form5.h"
#include "base/TF_RelatorioExportar.h"
#include "base/TFilter.h"
#include "frame/ModuleErrors.h"
#include "frame/TF_Erro.h"
#include "platform/data/Query.h"
#include "platform/i18n/Language.h"
#include "platform/report/PagePreview.h"
#include "platform/report/Report.h"
#include "platform/report/ReportItems.h"
#include "platform/report/RowSource.h"
#include "platform/ui/FocusRules.h"

#include <QComboBox>
#include <QDate>
#include <QLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>

using basetest::Script;
using platform::data::Query;
using platform::ui::Answer;
using platform::ui::MsgKind;

namespace {

// Compared character by character, so the space before the line break belongs to the expected
// text.
const QString kExiste = QStringLiteral("O Arquivo informado já existe. \r\nDeseja sobrescrever o arquivo existente?");
const QString kSucesso = QStringLiteral("Relatório exportado com sucesso");

// A parameter screen whose handlers count their runs, click their own button again while running, and
// fail when told to.
class ParametrosTeste : public TF_Print_Form5 {
public:
    // Both handlers go through roda with their own counter and button, so the repeated click comes
    // back to the very handler that is running.
    void B_VisualizaClick() override { roda(visualiza, B_Visualiza); }
    void B_ImprimeClick() override { roda(imprime, B_Imprime); }
    int visualiza = 0;
    int imprime = 0;
    bool falha = false;

private:
    void roda(int& contador, QToolButton* botao)
    {
        // Counted before the click and the throw, so a run that fails is counted too, and a run
        // let in by mistake shows up as an extra one.
        ++contador;
        screentest::click(botao); // a second click while the first still runs
        // Thrown from inside the handler, so it leaves through the code that holds the guard. The
        // guard has to be released on this path as well as on a normal return.
        if (falha)
            throw std::runtime_error("falhou");
    }
};

// One small report of a title and its rows.
struct SmallReport {
    // The names have to agree: the field F_NOME reads the column NOME declared in the rows. The
    // single row keeps the report on one page, which the preview test counts.
    SmallReport()
    {
        rows.setFields({QStringLiteral("NOME")});
        rows.addRow({QStringLiteral("Ana Souza")});
        report.source = &rows;
        auto& title = report.addBand(platform::report::BandType::Title, QStringLiteral("Titulo"), 10);
        title.addLabel(QStringLiteral("L_Titulo"), QRectF(0, 0, 100, 8), QStringLiteral("Relatório de Teste"));
        report.addBand(platform::report::BandType::Detail, QStringLiteral("Detalhe"), 8)
            .addField(QStringLiteral("F_NOME"), QRectF(0, 0, 100, 7), QStringLiteral("NOME"));
    }
    // Declared before the report, which keeps a pointer to it, so the rows are built first and
    // destroyed last.
    platform::report::MemoryRowSource rows;
    platform::report::Report report{QStringLiteral("Teste")};
};

} // namespace

// Adds an export table whose three rows each carry an edge case: a semicolon inside a text, a line
// break inside a text, and nulls in everything but the name. The query sorts by NOME, so exports
// see Ana, Bia and Caio in that order; in a sheet they take rows 2, 3 and 4 below the headings.
class PrintForm : public ReportsTest {
protected:
    void SetUp() override
    {
        ReportsTest::SetUp();
        fx.execScript(QStringLiteral("CREATE TABLE TORVA.TESTE_EXPORTA (NOME VARCHAR2(40), VALOR NUMBER(12,2), "
                                     "VALOR_TOTAL NUMBER(12,2), QTDE NUMBER(6), DATA DATE)"));
        linha(QStringLiteral("Ana; Souza"), 12.5, 25, 2, QDate(2024, 2, 29));
        linha(QStringLiteral("Bia\r\nLima"), 0.75, 3, 4, QDate(2024, 3, 1));
        linha(QStringLiteral("Caio"), QVariant(), QVariant(), QVariant(), QVariant());
        // Opened after the inserts, and left open for the tests, which pass it straight to the
        // exports.
        q = std::make_unique<Query>(&Data_Base());
        q->setSqlText(
            QStringLiteral("SELECT NOME, VALOR, VALOR_TOTAL, QTDE, DATA FROM TORVA.TESTE_EXPORTA ORDER BY NOME"));
        q->open();
    }
    // Inserts one row; an empty QVariant is used for a null column.
    void linha(const QString& nome, const QVariant& valor, const QVariant& total, const QVariant& qtde,
               const QVariant& data)
    {
        fx.insert(QStringLiteral("TORVA.TESTE_EXPORTA"), {{QStringLiteral("NOME"), nome},
                                                          {QStringLiteral("VALOR"), valor},
                                                          {QStringLiteral("VALOR_TOTAL"), total},
                                                          {QStringLiteral("QTDE"), qtde},
                                                          {QStringLiteral("DATA"), data}});
    }
    // A member of the derived fixture, so it is destroyed before the members of the base fixtures.
    std::unique_ptr<Query> q;
};

// Each button is clicked once from outside and once more from inside its own handler, and the
// count must stay at 1. The failing run then brings visualiza to 2 and the click after it to 3,
// which is possible only if the error cleared the guard.
TEST_F(PrintForm, SecondClickWhileRunningDoesNothingAndAnErrorClearsTheGuard)
{
    ParametrosTeste tela;
    tela.created();
    EXPECT_EQ(tela.windowTitle(), QStringLiteral("Relatorio"));
    // The form is not shown yet, so isVisible() would be false for any button. isVisibleTo asks
    // whether the button would appear once the form does.
    EXPECT_FALSE(tela.B_Exportar->isVisibleTo(&tela));
    EXPECT_FALSE(tela.B_Envia->isVisibleTo(&tela));

    screentest::activate(tela);
    screentest::click(tela.B_Visualiza);
    screentest::click(tela.B_Imprime);
    EXPECT_EQ(tela.visualiza, 1);
    EXPECT_EQ(tela.imprime, 1);

    tela.falha = true;
    // Called directly and not by a click, so the exception reaches EXPECT_THROW without passing
    // through Qt's event delivery, which does not support exceptions leaving a handler.
    EXPECT_THROW(tela.ExecutaVisualizaFilho(), std::runtime_error);
    tela.falha = false;
    screentest::click(tela.B_Visualiza);
    EXPECT_EQ(tela.visualiza, 3);
}

// The form is built anew after each change of language, and its texts are expected right after
// construction, without created(). Some repeat between languages: "&Imprime" and "&Envia" are the
// same in 1 and 2. The ampersand marks the shortcut letter, so "E&xit" answers to X.
TEST_F(PrintForm, TextsFollowTheLanguage)
{
    struct Case {
        int language;
        const char *caption, *visualiza, *visualizaHint, *imprime, *envia, *sair, *sairHint;
    };
    for (const Case& c :
         {Case{1, "Relatorio", "&Visualiza", "Exibir o relatório em vídeo", "&Imprime", "&Envia", "&Sair",
               "Fechar a janela"},
          Case{2, "Reporte", "&Ver", "Vea el informe en video", "&Imprime", "&Envia", "&Salir", "Cierre la ventana"},
          Case{3, "Report", "&View", "View the report on video", "&Print", "&Send", "E&xit", "Close the window"}}) {
        SCOPED_TRACE(c.language);
        platform::i18n::LanguageDispatcher::instance().setLanguage(c.language);
        TF_Print_Form5 tela;
        EXPECT_EQ(tela.windowTitle(), QString::fromUtf8(c.caption));
        EXPECT_EQ(tela.B_Visualiza->text(), QString::fromUtf8(c.visualiza));
        EXPECT_EQ(tela.B_Visualiza->toolTip(), QString::fromUtf8(c.visualizaHint));
        EXPECT_EQ(tela.B_Imprime->text(), QString::fromUtf8(c.imprime));
        EXPECT_EQ(tela.B_Envia->text(), QString::fromUtf8(c.envia));
        EXPECT_EQ(tela.B_Sair->text(), QString::fromUtf8(c.sair));
        EXPECT_EQ(tela.B_Sair->toolTip(), QString::fromUtf8(c.sairHint));
    }
}

TEST_F(PrintForm, PreviewShowsTheReportInTheViewerAndReleasesIt)
{
    SmallReport small;
    TF_Print_Form5 tela;
    int paginas = 0;
    Script script;
    // Preview blocks until the viewer closes, so the page count is taken in here, while F_Preview
    // still points to it.
    script.modal([&](QDialog& d) -> int {
        EXPECT_EQ(&d, F_Preview.get());
        paginas = F_Preview->ppViewer1->pageCount();
        return 0;
    });
    tela.Preview(small.report);
    EXPECT_EQ(paginas, 1);
    basetest::settle();
    // Deferred deletes wait for control to return to a suitable event loop, which does not happen
    // inside a test body. They are sent by hand so that F_Preview can be checked as released.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(F_Preview);
}

TEST_F(PrintForm, CsvOfChosenFields)
{
    TF_Print_Form5 tela;
    const QString csv = path(QStringLiteral("campos.csv"));
    q->first();
    // campo names the dataset field and descricao its heading. X is not in the query and is
    // skipped without an error. The expected bytes start with a UTF-8 byte order mark, each value
    // is followed by a semicolon, and decimals use a comma. Characters that would break a line are
    // taken out: "Ana; Souza" becomes "Ana Souza", the line break in Bia's name becomes a space,
    // and Caio's null leaves "Caio;;".
    tela.exportar_csv_filtro_fields(
        *q, csv,
        QStringLiteral(R"([{"campo":"NOME","descricao":"Nome"},{"campo":"X","descricao":"Y"},)"
                       R"({"campo":"VALOR","descricao":"Valor"}])"));
    EXPECT_EQ(QString::fromUtf8(bytes(csv)),
              QString::fromUtf8("\xEF\xBB\xBFNome;Valor;\r\nAna Souza;12,5;\r\nBia Lima;0,75;\r\nCaio;;\r\n"));

    struct Bad {
        const char* json;
    };
    // The first text is cut off in the middle of the JSON; the second is well formed but has no
    // descricao. Both must give the same kind of error: the fixed sentence, a lone carriage
    // return, then the cause.
    for (const Bad& bad : {Bad{R"([{"campo":"NOME","descricao":)"}, Bad{R"([{"campo":"NOME"}])"}}) {
        SCOPED_TRACE(bad.json);
        q->first();
        try {
            tela.exportar_csv_filtro_fields(*q, csv, QString::fromLatin1(bad.json));
            // Reached only when the export returns normally; without it a missing error would pass
            // unnoticed.
            ADD_FAILURE() << "no error";
        } catch (const frame::ErrorWithCause& e) {
            const QString text = QString::fromUtf8(e.what());
            EXPECT_TRUE(text.startsWith(QStringLiteral("Erro ao Gerar Arquivo!\r"))) << e.what();
            EXPECT_FALSE(e.cause().isEmpty());
            EXPECT_EQ(text, QStringLiteral("Erro ao Gerar Arquivo!\r") + e.cause());
        }
    }
}

// VALOR is in the field list and VALOR_TOTAL is not, so choosing fields by part of a name would
// show up as an extra heading. Numbers and dates must arrive as numeric cells, not as texts.
TEST_F(PrintForm, SpreadsheetOfChosenFieldsWithTypedCells)
{
    TF_Print_Form5 tela;
    const QString xlsx = path(QStringLiteral("campos.xlsx"));
    Script script;
    // Declines to open the finished sheet, so the test starts no spreadsheet program.
    script.answer(Answer::No);
    tela.exportar_excel_filtro_fields(*q, QStringLiteral(",NOME,VALOR,QTDE,DATA,"), xlsx);
    ASSERT_EQ(script.shown().size(), 1);
    EXPECT_EQ(script.last().text, QStringLiteral("Exportação concluída! \r\nDeseja visualizar a planilha?"));
    EXPECT_EQ(script.last().caption, QStringLiteral(".:: Processo Concluído ::."));
    EXPECT_EQ(script.last().kind, MsgKind::Question);

    // An xlsx file is a zip package: sheet names and their order are in workbook.xml, texts in
    // sharedStrings.xml, and numbers directly in the cells of sheet1.xml.
    const QString workbook = xlsxPart(xlsx, QStringLiteral("xl/workbook.xml"));
    EXPECT_LT(workbook.indexOf(QStringLiteral("name=\"Relatório\"")),
              workbook.indexOf(QStringLiteral("<sheet name=\"Sheet2\"")));
    const QString strings = xlsxPart(xlsx, QStringLiteral("xl/sharedStrings.xml"));
    for (const char* text : {"NOME", "VALOR", "QTDE", "DATA", "Ana; Souza"})
        EXPECT_TRUE(strings.contains(QString::fromUtf8(text))) << text;
    EXPECT_FALSE(strings.contains(QStringLiteral("VALOR_TOTAL")));
    const QString sheet = xlsxPart(xlsx, QStringLiteral("xl/worksheets/sheet1.xml"));
    // Headings take row 1, so Ana's values are in row 2, with NOME in A, VALOR in B, QTDE in C and
    // DATA in D. The cell stores 12.5 with a point, unlike the comma of the CSV.
    EXPECT_TRUE(sheet.contains(QStringLiteral("<c r=\"B2\"><v>12.5</v></c>"))) << sheet.toStdString();
    EXPECT_TRUE(sheet.contains(QStringLiteral("<c r=\"C2\"><v>2</v></c>")));
    EXPECT_TRUE(sheet.contains(QStringLiteral("<v>45351</v>"))); // 29/02/2024 as a date serial
    EXPECT_FALSE(sheet.contains(QStringLiteral("r=\"B4\"")));    // a null value leaves its cell empty
    // Four chosen fields end at column D, so anything in E1 would be a fifth.
    EXPECT_FALSE(sheet.contains(QStringLiteral("r=\"E1\"")));
}

// The folders in the path do not exist, so writing fails. The failure ends in the error dialog and
// not in an exception: Memo1 shows the fixed sentence, while sMensagemTecnica keeps the actual
// cause, which must be filled in and different.
TEST_F(PrintForm, SpreadsheetErrorKeepsItsTextAndTheCause)
{
    TF_Print_Form5 tela;
    Script script;
    script.modal(0);
    tela.exportar_excel2(*q, path(QStringLiteral("falta/pasta/x.xlsx")));
    ASSERT_EQ(script.shown().size(), 1);
    EXPECT_EQ(script.last().text, QStringLiteral("TF_Erro"));
    EXPECT_EQ(F_Erro->Memo1->toPlainText(),
              QStringLiteral(
                  "Erro ao Gerar Arquivo! Por favor verifique se esta instalado o programa: Office ou OpenOffice."));
    EXPECT_FALSE(F_Erro->sMensagemTecnica.isEmpty());
    EXPECT_NE(F_Erro->sMensagemTecnica, F_Erro->Memo1->toPlainText());
}

TEST_F(PrintForm, SpreadsheetOfTextsAsksBeforeOverwriting)
{
    TF_Print_Form5 tela;
    const QString xlsx = path(QStringLiteral("texto.xlsx"));
    QFile old(xlsx);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("antigo");
    old.close();

    Script script;
    script.answer(Answer::No);
    // The 2 limits the export to the first two fields of the query, NOME and VALOR. Answering No
    // must leave the old file's bytes untouched.
    tela.exportar_excel(*q, xlsx, 2);
    EXPECT_EQ(bytes(xlsx), QByteArray("antigo"));
    EXPECT_EQ(script.last().text, kExiste);
    EXPECT_EQ(script.last().kind, MsgKind::Warning);

    // Two answers for one export: Yes to the overwrite question, then Ok to the success message.
    script.answer(Answer::Yes).answer(Answer::Ok);
    tela.exportar_excel(*q, xlsx, 2);
    EXPECT_EQ(script.last().text, kSucesso);
    const QString sheet = xlsxPart(xlsx, QStringLiteral("xl/worksheets/sheet1.xml"));
    EXPECT_TRUE(sheet.contains(QStringLiteral("<c r=\"B2\"><v>12.5</v></c>"))) << sheet.toStdString();
    EXPECT_FALSE(sheet.contains(QStringLiteral("r=\"C1\""))); // two columns only
    EXPECT_TRUE(xlsxPart(xlsx, QStringLiteral("xl/sharedStrings.xml")).contains(QStringLiteral("VALOR")));
}

TEST_F(PrintForm, PdfAsksBeforeOverwriting)
{
    SmallReport small;
    TF_Print_Form5 tela;
    const QString pdf = path(QStringLiteral("rel.pdf"));
    QFile old(pdf);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("antigo");
    old.close();

    Script script;
    script.answer(Answer::No);
    tela.exportar_pdf(small.report, pdf);
    EXPECT_EQ(bytes(pdf), QByteArray("antigo"));
    // Only the question was shown: after a No there is neither a success nor an error message.
    EXPECT_EQ(script.shown().size(), 1);

    script.answer(Answer::Yes).answer(Answer::Ok);
    tela.exportar_pdf(small.report, pdf);
    EXPECT_EQ(script.last().text, kSucesso);
    EXPECT_EQ(script.last().kind, MsgKind::Information);
    EXPECT_TRUE(pdfText(pdf).contains(QStringLiteral("Relatório de Teste")));
}

TEST_F(PrintForm, AbrePlanilhaWarnsWhenNothingOpensTheFile)
{
    TF_Print_Form5 tela;
    Script script;
    script.answer(Answer::Ok);
    // The file was not created in the scratch folder, so there is nothing for any program to open.
    tela.AbrePlanilha(path(QStringLiteral("nao-existe.xlsx")));
    EXPECT_EQ(script.last().text, QStringLiteral("Não foi possível iniciar o Microsoft Excel ou o OpenOffice.\r\n"
                                                 "Verifique se algum destes softwares estão instalado!"));
    EXPECT_EQ(script.last().caption, QStringLiteral(".:: Advertência ::."));
    EXPECT_EQ(script.last().kind, MsgKind::Warning);
}

TEST_F(PrintForm, ExportDialogChecksThePathAndWritesPdfOrExcel)
{
    SmallReport small;
    TF_Print_Form5 tela;
    struct Case {
        const char* format;
        QString typed;
        QString written;
    };
    // A path typed without an extension gets the one of its format, so "a" is written as a.pdf.
    // "b.PDF" already has it, in capitals, and must not become b.PDF.pdf. "c.xls" keeps its name,
    // although its content is read below as an xlsx package.
    const std::vector<Case> cases = {
        {"PDF", path(QStringLiteral("a")), path(QStringLiteral("a.pdf"))},
        {"PDF", path(QStringLiteral("b.PDF")), path(QStringLiteral("b.PDF"))},
        {"Excel", path(QStringLiteral("c.xls")), path(QStringLiteral("c.xls"))},
    };
    Script script;
    // The whole use of the dialog happens in here, while exportar_relatorio is still waiting for
    // it to close.
    script.modal([&](QDialog&) -> int {
        TF_RelatorioExportar& d = *F_RelatorioExportar;
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Exportar"));
        EXPECT_EQ(d.cxComboFormaExportar->currentText(), QStringLiteral("Excel"));
        EXPECT_EQ(d.B_Localiza->text(), QStringLiteral("&Salvar"));
        EXPECT_FALSE(d.b_detalhe->isVisible());
        EXPECT_FALSE(d.b_imprime->isVisible());
        // The print form exists behind the dialog without being shown, and it has to be released
        // together with it at the end.
        EXPECT_TRUE(F_Print_Form5);
        EXPECT_FALSE(F_Print_Form5->isVisible());

        // Nothing has been typed yet, so this click must end in the warning and put the focus on
        // the path field.
        screentest::click(d.B_Localiza);
        EXPECT_EQ(script.last().text,
                  QStringLiteral("Não foi informado o caminho para salvar o arquivo. Por favor, verifique!"));
        EXPECT_TRUE(d.caminho->hasFocus());

        for (const Case& c : cases) {
            d.cxComboFormaExportar->setCurrentText(QString::fromLatin1(c.format));
            d.caminho->setText(c.typed);
            screentest::click(d.B_Localiza);
            EXPECT_EQ(script.last().text, kSucesso) << c.format;
            EXPECT_TRUE(QFile::exists(c.written)) << c.written.toStdString();
        }
        d.caminho->clear();
        screentest::click(d.b_arquivo);
        EXPECT_EQ(d.caminho->text(), path(QStringLiteral("escolhido.xlsx")));
        return 0;
    });
    // Used up from inside the dialog handler, in this order: one Ok for the missing path, three
    // for the successful exports, then the file name for b_arquivo. The check for zero pending
    // answers confirms that no expected message was left out.
    script.answer(Answer::Ok)
        .answer(Answer::Ok)
        .answer(Answer::Ok)
        .answer(Answer::Ok)
        .file(path(QStringLiteral("escolhido.xlsx")));
    tela.exportar_relatorio(q.get(), &small.report, 0);
    EXPECT_EQ(script.pending(), 0);
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("b.PDF.pdf"))));
    // The two formats have different sources: the PDF prints the small report with its own row,
    // while the workbook comes from the query and includes VALOR_TOTAL.
    EXPECT_TRUE(pdfText(path(QStringLiteral("a.pdf"))).contains(QStringLiteral("Ana Souza")));
    EXPECT_TRUE(xlsxPart(path(QStringLiteral("c.xls")), QStringLiteral("xl/sharedStrings.xml"))
                    .contains(QStringLiteral("VALOR_TOTAL")));
    basetest::settle();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(F_RelatorioExportar);
    EXPECT_FALSE(F_Print_Form5);
}

// ---- the query base and the OK/Cancel base ----

TEST_F(PrintForm, ConsultFormSortsByTitleAndRunsThePendingExitOnFind)
{
    TF_Consult_Form5 consulta;
    consulta.created();
    EXPECT_EQ(consulta.windowTitle(), QStringLiteral("F_Consult_Form5"));
    EXPECT_EQ(consulta.B_Localiza->text(), QStringLiteral("&Localizar"));
    EXPECT_FALSE(consulta.b_grafico->isVisibleTo(&consulta));
    EXPECT_TRUE(consulta.b_imprime->isVisibleTo(&consulta));

    auto* edit = new QLineEdit(&consulta);
    auto* other = new QLineEdit(&consulta);
    int saidas = 0;
    platform::ui::setOnExit(edit, [&] { ++saidas; });
    basetest::activate(consulta);
    edit->setFocus();
    basetest::settle();
    // The edit still has the focus when the button is clicked, so its exit handler is pending. It
    // must have run exactly once by the end of the click: 0 would leave the field's exit rules out
    // of the search, 2 would apply them twice.
    screentest::click(consulta.B_Localiza);
    EXPECT_EQ(saidas, 1);
    (void)other;

    Query lista(&Data_Base());
    lista.setSqlText(QStringLiteral("SELECT NOME, VALOR FROM TORVA.TESTE_EXPORTA"));
    lista.open();
    // Sorting by a title rewrites the query's own SQL: two marker comments and an ORDER BY on the
    // quoted field follow the original line, and the query is open again afterwards. Ascending
    // order puts Bia's 0.75 ahead of 12.5 and of Caio's null.
    consulta.CliqueTitulo(lista.fieldByName(QStringLiteral("VALOR")));
    EXPECT_EQ(lista.sql(), (QStringList{"SELECT NOME, VALOR FROM TORVA.TESTE_EXPORTA", "/* Clausula WHERE */",
                                        "/* Clausula ORDER BY */", "ORDER BY \"VALOR\""}));
    EXPECT_TRUE(lista.isActive());
    lista.first();
    EXPECT_EQ(lista.fieldByName(QStringLiteral("VALOR"))->asFloat(), 0.75);
}

// Both passes expect Cancel, the one through B_OK included, so the result of showModal does not
// tell a caller which button closed the dialog.
TEST_F(PrintForm, FilterDialogButtonsCloseWithCancelAndEnterMovesOn)
{
    for (int ok = 0; ok < 2; ++ok) {
        TFilter dialogo;
        // Qt's default tab order follows the order of creation, so Enter in the first edit moves
        // on to the memo.
        auto* edit = new QLineEdit(&dialogo);
        auto* memo = new QPlainTextEdit(&dialogo);
        auto* last = new QLineEdit(&dialogo);
        for (QWidget* w : {static_cast<QWidget*>(edit), static_cast<QWidget*>(memo), static_cast<QWidget*>(last)})
            dialogo.layout()->addWidget(w);
        Script script;
        script.modal([&](QDialog&) -> int {
            edit->setFocus();
            basetest::settle();
            basetest::press(edit, Qt::Key_Return, QStringLiteral("\r"));
            EXPECT_TRUE(memo->hasFocus());
            // In the memo Enter belongs to the text, so the focus must stay there and not move on
            // to the last edit.
            basetest::press(memo, Qt::Key_Return, QStringLiteral("\r"));
            EXPECT_TRUE(memo->hasFocus());
            screentest::click(ok ? dialogo.B_OK : dialogo.B_Cancela);
            EXPECT_FALSE(dialogo.isVisible());
            // The button has already closed the dialog, and the result checked below is Cancel,
            // not this value.
            return -1;
        });
        EXPECT_EQ(dialogo.showModal(), int(Answer::Cancel)) << ok;
        EXPECT_EQ(dialogo.windowTitle(), QStringLiteral("Filter"));
        EXPECT_EQ(dialogo.B_OK->text(), QStringLiteral("&OK"));
        EXPECT_EQ(dialogo.B_Cancela->text(), QStringLiteral("&Cancela"));
    }
}
