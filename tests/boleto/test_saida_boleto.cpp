// A title's slip on its devices: the PDF file in the temporary folder and what follows it, the preview and
// the printer of the bank's form, the black-and-white pictures, the PDF printer choice and ModuloHsbc.
#include "ImpressaoFixture.h"
#include "support/PdfPictures.h"
#include "tools/boleto-demo/TituloDemo.h"

#include "boleto/impressao/ImpressaoBoleto.h"
#include "boleto/impressao/TBoleto.h"

#include "platform/report/PreviewWindow.h"
#include "platform/report/ReportOutput.h"
#include "platform/ui/DialogScript.h"

#include <QComboBox>
#include <QFileInfo>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QToolButton>

using namespace boleto;
using namespace boleto_test;

namespace {

// Points the temporary folder at a folder of the test's own and sends prints to files in it.
class SaidaBoleto : public ComBancos {
protected:
    // Two redirections are set up here: TMPDIR leads the slip files into the test's folder, and
    // the print hook turns each print into a PDF there. The tests then look at files instead of a
    // printer.
    void SetUp() override
    {
        ASSERT_TRUE(pasta_.isValid());
        antiga_ = qgetenv("TMPDIR");
        // The canonical path is used because the tests compare the path GerarPDF returns with it,
        // and a symbolic link in the temporary path would make equal folders look different.
        qputenv("TMPDIR", QDir(pasta_.path()).canonicalPath().toUtf8());
        definirPreparoImpressora([this](QPrinter& p) {
            // The name is recorded before the file name is built, so the list's size numbers the
            // prints from 1: the first goes to impresso1.pdf, which impresso(1) finds.
            impressoras_ << p.printerName();
            p.setOutputFormat(QPrinter::PdfFormat);
            p.setOutputFileName(
                QDir(pasta_.path()).filePath(QStringLiteral("impresso%1.pdf").arg(impressoras_.size())));
        });
    }
    void TearDown() override
    {
        // The hook holds a pointer to this fixture, so it must be cleared before the object is
        // destroyed.
        definirPreparoImpressora({});
        qputenv("TMPDIR", antiga_);
    }

    // The default filter leaves out the prints, named impresso1.pdf and so on, and so counts slip
    // files alone.
    QStringList arquivos(const QString& filtro = QStringLiteral("Tit*.pdf")) const
    {
        return QDir(pasta_.path()).entryList({filtro}, QDir::Files, QDir::Name);
    }
    QString impresso(int n) const { return QDir(pasta_.path()).filePath(QStringLiteral("impresso%1.pdf").arg(n)); }

    // The folder and whatever the test wrote in it are deleted when the fixture is destroyed.
    QTemporaryDir pasta_;
    QByteArray antiga_;
    QStringList impressoras_; // the printer name of each print
};

QString textoPdf(const QString& path) { return runTool(QStringLiteral("pdftotext"), {path, QStringLiteral("-")}); }

// Reads the count from the "Pages:" line of pdfinfo. Without such a line the result is -1, which
// no expected page count equals.
int paginasPdf(const QString& path)
{
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(runTool(QStringLiteral("pdfinfo"), {path}));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// Turns a failure reported by the dialog script into a test failure that does not stop the test,
// so the later checks still run.
platform::ui::DialogScript::Failure falha()
{
    return [](const QString& message) { ADD_FAILURE() << message.toStdString(); };
}

} // namespace

TEST_F(SaidaBoleto, PdfInTheTemporaryFolder)
{
    TgbTitulo t;
    tituloCompleto(t, QStringLiteral("341"));
    t.Instrucoes = {QStringLiteral("Não receber após 30 dias")};
    t.GeraObsevacaoPadraoVariaveis = 1;
    t.DataProtesto = dia(10, 3, 2025);
    // The list starts with an old entry to show that GerarPDF replaces the contents instead of
    // adding to them.
    QStringList mensagem = {QStringLiteral("antiga")};
    platform::ui::DialogScript script(falha()); // nothing is previewed

    const QString caminho = t.GerarPDF(QString(), QStringLiteral("A"), mensagem);
    const QString pasta = QDir(pasta_.path()).canonicalPath();
    // The name is "Tit", 12345678, the document number 4711 and fourteen digits of date and time.
    // Those digits depend on the clock, so they are matched by pattern, and the folder is escaped
    // because its path may hold characters with a meaning in a pattern.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^") + QRegularExpression::escape(pasta)
                                   + QStringLiteral("/Tit123456784711\\d{14}\\.pdf$"))
                    .match(caminho)
                    .hasMatch())
        << caminho.toStdString();
    // The protest sentence, built from DataProtesto, comes before the title's own instruction.
    EXPECT_EQ(mensagem,
              (QStringList{QStringLiteral("Protestar em 10/03/2025"), QStringLiteral("Não receber após 30 dias")}));
    EXPECT_EQ(paginasPdf(caminho), 1);
    EXPECT_TRUE(runTool(QStringLiteral("pdfinfo"), {caminho}).contains(QStringLiteral("(A4)")));
    const QString texto = textoPdf(caminho);
    EXPECT_TRUE(texto.contains(t.CodigoBarra().LinhaDigitavel())) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("AÇOUGUE SÃO JOÃO")));
    // Readable by its owner only; nothing printed.
    EXPECT_EQ(
        QFileInfo(caminho).permissions()
            & (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteGroup | QFileDevice::WriteOther),
        QFileDevice::Permissions());
    EXPECT_TRUE(QFileInfo(caminho).permissions() & QFileDevice::ReadOwner);
    EXPECT_TRUE(impressoras_.isEmpty());
    EXPECT_EQ(script.shown().size(), 0);

    // Both optional copies: the compensation slip on page 2.
    t.ImprimeComprovanteEntrega = aSim;
    // The two copies are switched by separate fields with constants of their own, aSim and tSim.
    // Both are needed to push the slip onto a second page.
    t.ImprimeFichaRegistro = tSim;
    EXPECT_EQ(paginasPdf(t.GerarPDF(QStringLiteral("X"), QString(), mensagem)), 2);
}

TEST_F(SaidaBoleto, OperationPrintsOrPreviewsAfterWriting)
{
    TgbTitulo t;
    tituloCompleto(t, QStringLiteral("237"));
    QStringList mensagem;
    {
        platform::ui::DialogScript script(falha());
        QString escrito;
        // The handler must be queued before GerarPDF, since it runs while the preview is open
        // inside that call. Joining all slip names and comparing them with one file name also
        // proves that exactly one file had been written.
        script.modal([&](QDialog& janela) {
            escrito = arquivos().join(u','); // the PDF is there before the preview opens
            EXPECT_NE(dynamic_cast<platform::report::PreviewWindow*>(&janela), nullptr);
            return int(QDialog::Accepted);
        });
        const QString caminho = t.GerarPDF(QStringLiteral("V"), QString(), mensagem);
        EXPECT_EQ(escrito, QFileInfo(caminho).fileName());
        // Nothing pending means the preview really opened; otherwise the checks inside the handler
        // would have been skipped unnoticed.
        EXPECT_EQ(script.pending(), 0);
        EXPECT_TRUE(impressoras_.isEmpty());
    }
    // "I" prints on the form's own printer whatever the origin; "X" and "" only write.
    for (const char* origem : {"", "A"})
        t.GerarPDF(QStringLiteral("Imprimir"), QString::fromLatin1(origem), mensagem);
    // Two prints, each with an empty printer name: the origin "A" changes nothing.
    EXPECT_EQ(impressoras_, (QStringList{QString(), QString()}));
    EXPECT_TRUE(textoPdf(impresso(1)).contains(t.CodigoBarra().LinhaDigitavel()));
    platform::ui::DialogScript nada(falha());
    t.GerarPDF(QStringLiteral("X"), QString(), mensagem);
    t.GerarPDF(QString(), QString(), mensagem);
    // The count is still two, so neither of the last two calls printed.
    EXPECT_EQ(impressoras_.size(), 2);
    EXPECT_EQ(nada.shown().size(), 0);
}

TEST_F(SaidaBoleto, PreviewAndPrintUseTheFormOfTheBank)
{
    TgbTitulo t;
    tituloCompleto(t, QStringLiteral("104"));
    // Imprimir goes straight to the printer hook. The text "SAC CAIXA" in the result tells bank
    // 104's own form from the general one.
    t.Imprimir();
    ASSERT_EQ(impressoras_.size(), 1);
    EXPECT_TRUE(textoPdf(impresso(1)).contains(QStringLiteral("SAC CAIXA")));

    // The preview's save button writes the slip it shows.
    const QString salvo = QDir(pasta_.path()).filePath(QStringLiteral("salvo.pdf"));
    platform::ui::DialogScript script(falha());
    script.modal([&](QDialog& janela) {
        // The cast to a reference throws when another kind of dialog opens, so the lines below can
        // rely on the window's members.
        auto& previa = dynamic_cast<platform::report::PreviewWindow&>(janela);
        EXPECT_EQ(previa.windowTitle(),
                  QStringLiteral(" Cobrança - 4711  Caixa Econ. Federal - Sacado: Açougue São João"));
        EXPECT_EQ(previa.C_Zoom->currentIndex(), 1);
        screentest::activate(previa);
        screentest::click(previa.B_Salva);
        return int(QDialog::Accepted);
    });
    // Answers the file dialog that the save button opens. Like the handler above, it must be
    // queued before Visualizar, which does not return until the preview closes.
    script.file(salvo);
    t.Visualizar();
    // Zero covers both queued answers, the preview and the file name.
    EXPECT_EQ(script.pending(), 0);
    EXPECT_TRUE(textoPdf(salvo).contains(QStringLiteral("SAC CAIXA")));
}

TEST_F(SaidaBoleto, FileNamesAndFailures)
{
    TgbTitulo t;
    tituloCompleto(t, QStringLiteral("341"));
    // The slash would otherwise split the name into a folder and a file. It becomes "_", and the
    // check on absolutePath below shows that the file stays directly in the temporary folder.
    t.NumeroDocumento = QStringLiteral("123/1");
    QStringList mensagem;
    const QString caminho = t.GerarPDF(QString(), QString(), mensagem);
    EXPECT_TRUE(QFileInfo(caminho).fileName().startsWith(QStringLiteral("Tit12345678123_1"))) << caminho.toStdString();
    EXPECT_EQ(QFileInfo(caminho).absolutePath(), QDir(pasta_.path()).canonicalPath());

    // A name already taken gets a number; what is there is never written over.
    TBoleto form;
    // One filled form is exported several times. Filling and writing are separate steps, so the
    // same name can be forced twice, which GerarPDF with its time stamp would hardly do.
    PreencherBoleto(t, form);
    const QString nome = QStringLiteral("Tit1mesmo01012025101010.pdf");
    const QString primeiro = ExportarPDF(form, pasta_.path(), nome);
    const QString segundo = ExportarPDF(form, pasta_.path(), nome);
    EXPECT_EQ(QFileInfo(primeiro).fileName(), nome);
    EXPECT_EQ(QFileInfo(segundo).fileName(), QStringLiteral("Tit1mesmo01012025101010-2.pdf"));
    // The folder with or without slashes after it: the path is the one QDir gives.
    for (const QString& fim : {QString(), QStringLiteral("/"), QStringLiteral("//")}) {
        const QString pasta = pasta_.path() + fim;
        // The number of slashes goes into the name (0, 1 or 2), so each round gets a free name and
        // no "-2" can blur the comparison of paths.
        const QString nomeNaPasta = QStringLiteral("Tit2barra%1.pdf").arg(fim.size());
        EXPECT_EQ(ExportarPDF(form, pasta, nomeNaPasta), QDir(pasta).filePath(nomeNaPasta));
    }
    // The document number 123/1 gives "123_1", followed directly by day, month, year, hour, minute
    // and second: 05032025 and 090807.
    EXPECT_EQ(MontarNomeArquivoPDF(t, QDateTime(QDate(2025, 3, 5), QTime(9, 8, 7))),
              QStringLiteral("Tit12345678123_105032025090807.pdf"));
    t.NumeroDocumento = QStringLiteral("../a\\b:c\n");
    // Slash, backslash, colon and line end each become one "_", while the dots stay. Without a
    // separator the ".." can no longer lead to the folder above.
    EXPECT_EQ(MontarNomeArquivoPDF(t, QDateTime(QDate(2025, 3, 5), QTime(9, 8, 7))),
              QStringLiteral("Tit12345678.._a_b_c_05032025090807.pdf"));
    // The same moment on another clock is named by that clock's time, whatever came before it.
    const QDateTime local(QDate(2025, 3, 5), QTime(9, 8, 7));
    // The offset grows by 3600 seconds, so the same instant reads 10:08:07 and the name carries
    // 100807 instead of 090807.
    EXPECT_EQ(MontarNomeArquivoPDF(t, local.toOffsetFromUtc(local.offsetFromUtc() + 3600)),
              QStringLiteral("Tit12345678.._a_b_c_05032025100807.pdf"));
    EXPECT_EQ(MontarNomeArquivoPDF(t, local.addSecs(1)), QStringLiteral("Tit12345678.._a_b_c_05032025090808.pdf"));

    // Failures of the fill write nothing.
    const int antes = arquivos().size();
    t.NossoNumero.clear();
    EXPECT_EQ(erro([&] { t.GerarPDF(QString(), QString(), mensagem); }),
              QStringLiteral("Nosso Número em branco ou Inválido ()!"));
    TgbTitulo t229;
    // This title is complete, so the refusal comes from the bank alone and not from a missing
    // field.
    tituloCompleto(t229, QStringLiteral("229"));
    EXPECT_EQ(erro([&] { t229.GerarPDF(QString(), QString(), mensagem); }),
              QStringLiteral("O banco 229 não está disponível"));
    EXPECT_EQ(arquivos().size(), antes);
    EXPECT_TRUE(mensagem.isEmpty());
}

TEST_F(SaidaBoleto, PicturesOfTheSlip)
{
    TgbTitulo t;
    tituloCompleto(t, QStringLiteral("341"));
    const QImage boleto = t.ImagemBoleto();
    // An A4 page at 96 dots per inch: 210 mm is 793.7 dots and 297 mm is 1122.5, both rounded up.
    // A depth of 1 means one bit per dot.
    EXPECT_EQ(boleto.size(), QSize(794, 1123));
    EXPECT_EQ(boleto.depth(), 1);

    // Bank 104 on the general form, not its own.
    TgbTitulo caixa;
    tituloCompleto(caixa, QStringLiteral("104"));
    TBoleto geral;
    PreencherBoleto(caixa, geral);
    // The report has to be prepared before a picture can be made of it. Comparing whole pictures
    // then shows that ImagemBoleto gives bank 104 the same slip as the general form.
    geral.Relatorio.prepare();
    EXPECT_EQ(caixa.ImagemBoleto(), imagemMonocromatica(geral.Relatorio, 1));

    // The compensation slip, bars included, cut out where it lies; with both optional copies, on page 2.
    for (const bool todas : {false, true}) {
        // Both fields are set in each round, because the title is reused and must not keep the
        // values of the round before.
        t.ImprimeComprovanteEntrega = todas ? aSim : aNao;
        t.ImprimeFichaRegistro = todas ? tSim : tNao;
        const QImage ficha = t.ImagemFichaCompensacao();
        // The cut runs from row 719 to the bottom of the page, 404 rows at full width. The size
        // must be the same whether the slip lies on page 1 or page 2.
        EXPECT_EQ(ficha.size(), QSize(794, 1123 - 719));
        EXPECT_EQ(ficha.depth(), 1);
        // The reader ends each code it finds with a line end, hence the one added to the expected
        // text. An extra or missing code would also make the comparison fail.
        EXPECT_EQ(decoded(ficha, QStringLiteral("i25")), t.CodigoBarra().Codigo + u'\n') << todas;
    }
}

TEST_F(SaidaBoleto, PdfPrinterAndModuloHsbc)
{
    const QString atual = QStringLiteral("Laser");
    // The first name with "pdf" in it wins, in small letters too, even though "Outro PDF" follows.
    // With no such printer, or no printers at all, the current one is returned.
    EXPECT_EQ(impressoraPDF({QStringLiteral("Laser"), QStringLiteral("cups-pdf"), QStringLiteral("Outro PDF")}, atual),
              QStringLiteral("cups-pdf"));
    EXPECT_EQ(impressoraPDF({QStringLiteral("Laser"), QStringLiteral("Jato")}, atual), atual);
    EXPECT_EQ(impressoraPDF({}, QString()), QString());

    TgbTitulo t;
    // The three texts are added as numbers: 1 + 2 + 3 = 6. Input and result use the decimal comma,
    // so "1,5" + 2 + 0 gives "3,5".
    EXPECT_EQ(t.ModuloHsbc(QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")), QStringLiteral("6"));
    EXPECT_EQ(t.ModuloHsbc(QStringLiteral("1,5"), QStringLiteral("2"), QStringLiteral("0")), QStringLiteral("3,5"));
    EXPECT_EQ(erro([&] { t.ModuloHsbc(QStringLiteral("x"), QStringLiteral("2"), QStringLiteral("0")); }),
              QStringLiteral("'x' não é um valor numérico válido"));
}

// The slip file as other software reads it: qpdf finds no fault in its structure, and the bar code and
// every PIX code read back from poppler's pictures of the pages. Both optional copies put the
// compensation slip and its bars on page 2.
TEST_F(SaidaBoleto, PdfFileReadByIndependentReaders)
{
    const QString pix =
        QStringLiteral("00020101021226580014br.gov.bcb.pix0136chave-de-teste-0123456789abcdef5204000053039865802BR"
                       "5924FRIGORIFICO EXEMPLO LTDA6006CUIABA62070503***6304ABCD");
    TgbTitulo t;
    tituloComPix(t, pix);
    QStringList mensagem;
    const QString caminho = t.GerarPDF(QString(), QStringLiteral("A"), mensagem);

    QProcess qpdf;
    qpdf.start(QStringLiteral("qpdf"), {QStringLiteral("--check"), caminho});
    // This must stop the test: if qpdf could not start or ran out of time, its exit code and
    // output would mean nothing.
    ASSERT_TRUE(qpdf.waitForFinished(30000)) << "qpdf did not run: " << qpdf.errorString().toStdString();
    // Both streams are joined, so the report shown on a failure holds warnings and errors wherever
    // qpdf wrote them.
    const QString relato = QString::fromUtf8(qpdf.readAllStandardOutput() + qpdf.readAllStandardError());
    EXPECT_EQ(qpdf.exitCode(), 0) << relato.toStdString(); // 2: errors, 3: warnings
    EXPECT_TRUE(relato.contains(QStringLiteral("No syntax or stream encoding errors"))) << relato.toStdString();

    // A fatal check, because page 2 is drawn and read below.
    ASSERT_EQ(test_support::pdfPageCount(caminho), 2);
    const QImage recibo = test_support::pdfPagePicture(caminho, 1, 300);
    const QImage ficha = test_support::pdfPagePicture(caminho, 2, 300);
    ASSERT_FALSE(recibo.isNull());
    ASSERT_FALSE(ficha.isNull());
    EXPECT_EQ(decoded(ficha, QStringLiteral("i25")), t.CodigoBarra().Codigo + u'\n');
    // Page 1 carries the PIX code twice and page 2 once. Each reading ends in a line end, so the
    // joined text fixes the number of codes as well as their content.
    EXPECT_EQ(decodedQr(recibo), pix + u'\n' + pix + u'\n');
    EXPECT_EQ(decodedQr(ficha), pix + u'\n');
}

// The slip demo writes the file GerarPDF writes for the same title: the same pages, text where it stands
// and pictures.
TEST_F(SaidaBoleto, DemoWritesWhatGerarPdfWrites)
{
    for (const char* banco : {"341", "104"}) {
        SCOPED_TRACE(banco);
        const QString demo = QDir(pasta_.path()).filePath(QStringLiteral("demo%1.pdf").arg(banco));
        QProcess processo;
        // The options here and the fields set on the title below have to describe the same slip:
        // the delivery copy, a PIX code and its text "000201". A change on one side alone makes
        // the files differ.
        processo.start(QStringLiteral(BOLETO_DEMO),
                       {QStringLiteral("--entrega"), QStringLiteral("--pix"), QStringLiteral("000201"),
                        QStringLiteral("--pdf"), demo, QStringLiteral("--png"),
                        QDir(pasta_.path()).filePath(QStringLiteral("demo.png")), QString::fromLatin1(banco)});
        ASSERT_TRUE(processo.waitForFinished(60000)) << processo.errorString().toStdString();
        // The program's exit code is checked before its file is used, and its error output is
        // shown when it fails.
        ASSERT_EQ(processo.exitCode(), 0) << processo.readAllStandardError().toStdString();

        TgbTitulo t;
        tituloDemo(t, QString::fromLatin1(banco));
        t.ImprimeComprovanteEntrega = aSim;
        t.EmissaoQrCode->Gerar = 1;
        t.QRCodePix->QrCode = QStringLiteral("000201");
        QStringList mensagem;
        const QString escrito = t.GerarPDF(QString(), QStringLiteral("A"), mensagem);
        // An empty text means no difference. Otherwise the text returned appears in the failure
        // message, under the bank number given by SCOPED_TRACE.
        EXPECT_EQ(test_support::pdfViewDifference(demo, escrito), QString());
    }
}
