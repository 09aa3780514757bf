// boleto-demo: the slip of a demo title of any bank, written as PDF and PNG or shown in the preview, so
// that a person can look at a bank's slip. The PDF is drawn as GerarPDF draws the title's file: the same
// form and fill through writePdf. It reads no database and is not part of the module.
#include "TituloDemo.h"
#include "boleto/RegistraBancos.h"
#include "boleto/RegistroBancos.h"
#include "boleto/TgbTitulo.h"
#include "boleto/impressao/FormularioBoleto.h"
#include "boleto/impressao/ImpressaoBoleto.h"
#include "boleto/impressao/PreencherBoleto.h"

#include "platform/report/ReportOutput.h"
#include "platform/ui/Headless.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDate>
#include <QFileInfo>

#include <cstdio>
#include <exception>

namespace {

using namespace boleto;

// The file name for one page of the PNG output. Page 1 keeps the name as given; a later page gets
// its number before the last suffix, so "out/slip.v2.png" becomes "out/slip.v2-3.png" for page 3.
QString paginaN(const QString& arquivo, int pagina)
{
    if (pagina == 1)
        return arquivo;
    const QFileInfo info(arquivo);
    const QString nome = info.completeBaseName() + QStringLiteral("-%1.").arg(pagina) + info.suffix();
    // A name without a folder stays without one: QFileInfo::path() would give "." for it and the
    // printed name would turn into "./...".
    return arquivo.contains(u'/') ? info.path() + u'/' + nome : nome;
}

// The command line as plain values that outlive the parser. The file names are final here, with
// the defaults already filled in.
struct Opcoes {
    QString banco;
    QString pix; // empty: no PIX code
    bool entrega = false;
    bool ficha = false;
    bool semRegistro = false;
    QString pdf;
    QString png;
    double dpi = 96;
    bool previa = false;
};

// Read before any QApplication exists, so that --help and a wrong option work without a display.
Opcoes leOpcoes(int argc, char** argv)
{
    // Lives until this function returns. Qt allows one application object at a time, so it has to
    // be gone before main makes its QApplication.
    QCoreApplication leitura(argc, argv);
    QCommandLineParser opcoes;
    opcoes.setApplicationDescription(
        QStringLiteral("Writes the bank slip of a demo title as PDF and PNG, or shows it."));
    opcoes.addHelpOption();
    opcoes.addPositionalArgument(QStringLiteral("banco"),
                                 QStringLiteral("The bank's three-digit code (341, 104, 021 ...)."));
    const QCommandLineOption pix(QStringLiteral("pix"), QStringLiteral("A PIX payload for the slip's QR code."),
                                 QStringLiteral("texto"));
    const QCommandLineOption entrega(QStringLiteral("entrega"), QStringLiteral("Add the delivery receipt."));
    const QCommandLineOption ficha(QStringLiteral("ficha"), QStringLiteral("Add the registration sheet."));
    const QCommandLineOption semRegistro(QStringLiteral("sem-registro"), QStringLiteral("Unregistered collection."));
    const QCommandLineOption pdf(QStringLiteral("pdf"), QStringLiteral("The PDF file (default boleto-BANCO.pdf)."),
                                 QStringLiteral("arquivo"));
    const QCommandLineOption png(
        QStringLiteral("png"),
        QStringLiteral("The PNG of page 1 (default boleto-BANCO.png; more pages as -2, -3 ...)."),
        QStringLiteral("arquivo"));
    const QCommandLineOption dpi(QStringLiteral("dpi"), QStringLiteral("The PNG's resolution (default 96)."),
                                 QStringLiteral("n"), QStringLiteral("96"));
    const QCommandLineOption previa(QStringLiteral("preview"),
                                    QStringLiteral("Show the preview instead of writing files."));
    opcoes.addOptions({pix, entrega, ficha, semRegistro, pdf, png, dpi, previa});
    // Ends the program itself on --help or an unknown option, so the code below sees only options
    // that were declared.
    opcoes.process(leitura);
    // Exactly one bank code is required. showHelp exits with code 1 and does not return, so
    // front() below has an element to give.
    if (opcoes.positionalArguments().size() != 1)
        opcoes.showHelp(1);
    Opcoes o;
    o.banco = opcoes.positionalArguments().front();
    o.pix = opcoes.value(pix);
    o.entrega = opcoes.isSet(entrega);
    o.ficha = opcoes.isSet(ficha);
    o.semRegistro = opcoes.isSet(semRegistro);
    // isSet decides, not an empty value: bank 341 without --pdf gives boleto-341.pdf, while a name
    // that was given is taken as it is.
    o.pdf = opcoes.isSet(pdf) ? opcoes.value(pdf) : QStringLiteral("boleto-%1.pdf").arg(o.banco);
    o.png = opcoes.isSet(png) ? opcoes.value(png) : QStringLiteral("boleto-%1.png").arg(o.banco);
    bool numero = false;
    // Text that is no number clears the flag, and 0 or -5 fails the range test; both end with code
    // 2, unlike the 1 used for the other failures.
    o.dpi = opcoes.value(dpi).toDouble(&numero);
    if (!numero || o.dpi <= 0) {
        std::fprintf(stderr, "boleto-demo: --dpi takes a positive number\n");
        std::exit(2);
    }
    o.previa = opcoes.isSet(previa);
    return o;
}

} // namespace

int main(int argc, char** argv)
{
    // The order matters: the options say whether a display is needed, and that must be settled
    // before the QApplication, because Qt loads its platform plugin while constructing it.
    const Opcoes opcoes = leOpcoes(argc, argv);
    // Files are drawn without a display; only the preview needs one.
    if (!opcoes.previa)
        platform::ui::drawOffscreen();
    else if (!platform::ui::hasDisplay()) {
        std::fprintf(stderr, "boleto-demo: --preview needs a display; without one, write the PDF and PNG files\n");
        return 1;
    }
    QApplication app(argc, argv);

    // Whatever throws from here on, be it registering the banks, building the form or writing a
    // file, ends as one line on stderr and exit code 1.
    try {
        RegistraBancos();
        TgbTitulo titulo;
        tituloDemo(titulo, opcoes.banco);
        // Set after tituloDemo, which leaves the PIX fields alone; without a payload they stay as
        // the title was constructed.
        if (!opcoes.pix.isEmpty()) {
            titulo.EmissaoQrCode->Gerar = 1;
            titulo.QRCodePix->QrCode = opcoes.pix;
        }
        // Each switch is written in both states, so the slip follows the command line and not a
        // default of the title.
        titulo.ImprimeComprovanteEntrega = opcoes.entrega ? aSim : aNao;
        titulo.ImprimeFichaRegistro = opcoes.ficha ? tSim : tNao;
        titulo.CobrancaRegistrada = opcoes.semRegistro ? 0 : 1;

        const std::unique_ptr<FormularioBoleto> form = FormularioDoTitulo(titulo);
        if (opcoes.previa) {
            // The plugin Qt really loaded is known only now. Under an offscreen one the preview
            // would open where nobody can see or close it.
            if (QGuiApplication::platformName() == QLatin1String("offscreen"))
                throw std::runtime_error("--preview needs a display; without one, write the PDF and PNG files");
            visualizarFormulario(*form);
            return 0;
        }
        // The PDF takes the whole form in one file, while the PNGs below are one file per page.
        platform::report::writePdf(form->Relatorio, opcoes.pdf);
        std::printf("%s (%s)\n", qPrintable(opcoes.pdf), qPrintable(form->nome()));
        // Pages count from 1, as paginaN expects: three pages on boleto-341.png give
        // boleto-341.png, boleto-341-2.png and boleto-341-3.png. If one fails, those before it
        // stay on disk.
        for (int pagina = 1; pagina <= form->Relatorio.pageCount(); ++pagina) {
            const QString arquivo = paginaN(opcoes.png, pagina);
            // QImage::save reports failure by its return value, not by an exception, so it is
            // turned into one to reach the common error exit.
            if (!platform::report::pageImage(form->Relatorio, pagina, opcoes.dpi).save(arquivo))
                throw std::runtime_error(QStringLiteral("Não foi possível gravar \"%1\"").arg(arquivo).toStdString());
            std::printf("%s\n", qPrintable(arquivo));
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "boleto-demo: %s\n", e.what());
        return 1;
    }
    return 0;
}
