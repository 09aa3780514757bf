/*
 * Takes a filled slip form to a preview window, a printer or a PDF file, and turns a laid-out page
 * into a black and white image. Preview and direct printing both set up their QPrinter through
 * montaImpressora, which applies the form's printer name and then the process-wide step kept in
 * preparoImpressora. The PDF path uses neither: MontarNomeArquivoPDF builds a name ending in
 * ".pdf", and ExportarPDF counts on that ending while it looks for a free name. The pages come
 * from the form's Relatorio, so the form has to be filled first.
 */
#include "boleto/impressao/ImpressaoBoleto.h"

#include "boleto/TgbTitulo.h"
#include "boleto/impressao/FormularioBoleto.h"

#include "platform/report/PageRenderer.h"
#include "platform/report/PreviewWindow.h"
#include "platform/report/ReportOutput.h"
#include "platform/ui/Dialogs.h"

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QPrinter>

namespace boleto {

namespace {

std::function<void(QPrinter&)>& preparoImpressora()
{
    static std::function<void(QPrinter&)> preparo;
    return preparo;
}

void montaImpressora(const FormularioBoleto& form, QPrinter& impressora)
{
    if (!form.Impressora.isEmpty())
        impressora.setPrinterName(form.Impressora);
    // Runs after the printer name is set, so the step can override it. The test is needed because
    // calling an empty std::function throws.
    if (preparoImpressora())
        preparoImpressora()(impressora);
}

// Characters that may not stand in a file name on the systems that open these files.
QString nomeDeArquivo(const QString& texto)
{
    QString limpo = texto;
    for (QChar& c : limpo)
        if (c < u' ' || c == QChar(0x7F) || QStringView(u"/\\<>:\"|?*").contains(c))
            c = u'_';
    return limpo;
}

} // namespace

void visualizarFormulario(FormularioBoleto& form)
{
    platform::report::PreviewWindow janela;
    janela.setReport(form.Relatorio, [&form](QPrinter& impressora) { montaImpressora(form, impressora); });
    janela.resize(500, 500);
    janela.selectZoom(1); // the whole page
    platform::ui::runModal(&janela);
}

QImage imagemMonocromatica(const platform::report::Report& relatorio, int pagina, const QRectF& origem,
                           const QSize& tamanho)
{
    // Text without antialiasing, so that black and white keeps the strokes of small captions.
    platform::report::LaidOutPage folha = relatorio.pages().at(size_t(pagina - 1));
    // folha is a copy of the page, so the changed fonts do not reach the report.
    for (platform::report::PlacedItem& item : folha.items)
        item.font.setStyleStrategy(QFont::NoAntialias);
    // Converts design units to pixels at 96 dpi: with 100 units per inch, a length of 250 becomes
    // 240 pixels.
    const double pixels = 96.0 / folha.unitsPerInch;
    const QRectF inteira(QPointF(0, 0), folha.size * pixels);
    const QRectF parte = origem.isEmpty() ? inteira : QRectF(origem.topLeft() * pixels, origem.size() * pixels);
    QImage imagem(tamanho.isEmpty() ? inteira.size().toSize() : tamanho, QImage::Format_RGB32);
    imagem.fill(Qt::white);
    QPainter painter(&imagem);
    // The part is moved to the origin first and stretched afterwards: a part 200 pixels wide on an
    // image 400 wide doubles, and a point 10 pixels inside it lands at 20.
    painter.scale(imagem.width() / parte.width(), imagem.height() / parte.height());
    painter.translate(-parte.topLeft());
    platform::report::renderPage(painter, folha, 96.0);
    painter.end();
    return imagem.convertToFormat(QImage::Format_Mono, Qt::ThresholdDither);
}

void imprimirFormulario(FormularioBoleto& form)
{
    QPrinter impressora(QPrinter::HighResolution);
    montaImpressora(form, impressora);
    platform::report::printReport(form.Relatorio, impressora);
}

void definirPreparoImpressora(std::function<void(QPrinter&)> preparo) { preparoImpressora() = std::move(preparo); }

QString impressoraPDF(const QStringList& impressoras, const QString& atual)
{
    for (const QString& nome : impressoras)
        if (nome.toUpper().contains(QLatin1String("PDF")))
            return nome;
    return atual;
}

QString MontarNomeArquivoPDF(const TgbTitulo& titulo, const QDateTime& momento)
{
    return QStringLiteral("Tit") + nomeDeArquivo(titulo.NossoNumero) + nomeDeArquivo(titulo.NumeroDocumento)
           + momento.toString(QStringLiteral("ddMMyyyyHHmmss")) + QStringLiteral(".pdf");
}

QString ExportarPDF(FormularioBoleto& form, const QString& pasta, const QString& nome)
{
    // The name must have at least these four characters.
    const QString base = nome.chopped(4); // without ".pdf"
    QFile arquivo;
    for (int n = 1;; ++n) {
        arquivo.setFileName(QDir(pasta).filePath(n == 1 ? nome : QStringLiteral("%1-%2.pdf").arg(base).arg(n)));
        // Created here, and only here, so that no other file is ever written over.
        if (arquivo.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner))
            break;
        // NewOnly also fails when the name is taken, and then the next number is tried. If no such
        // file exists, the failure has another cause, such as a missing folder, and raising ends
        // the loop.
        if (!arquivo.exists())
            raise(QStringLiteral("Não foi possível criar o arquivo PDF \"%1\": %2")
                      .arg(arquivo.fileName(), arquivo.errorString()));
    }
    try {
        platform::report::writePdf(form.Relatorio, arquivo);
    } catch (...) {
        arquivo.remove();
        throw;
    }
    arquivo.close();
    return arquivo.fileName();
}

} // namespace boleto
