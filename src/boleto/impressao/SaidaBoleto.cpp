// The title's slip operations: each creates the form of the title's bank, fills it, uses it and frees it.
#include "boleto/Formatos.h"
#include "boleto/TgbTitulo.h"
#include "boleto/impressao/FormularioBoleto.h"
#include "boleto/impressao/ImpressaoBoleto.h"
#include "boleto/impressao/PreencherBoleto.h"
#include "boleto/impressao/TBoleto.h"

#include <QDir>
#include <QPrinterInfo>

namespace boleto {

void TgbTitulo::Visualizar()
{
    const std::unique_ptr<FormularioBoleto> form = FormularioDoTitulo(*this);
    visualizarFormulario(*form);
}

void TgbTitulo::Imprimir()
{
    const std::unique_ptr<FormularioBoleto> form = FormularioDoTitulo(*this);
    imprimirFormulario(*form);
}

QString TgbTitulo::GerarPDF(const QString& Operacao, const QString& OrigemGeracao, QStringList& MensagemInstrucao)
{
    // The PDF is written without a printer, so where the call comes from no longer changes the form's
    // printer: a print after it goes to the form's own printer.
    (void)OrigemGeracao;
    const QString nome = MontarNomeArquivoPDF(*this, QDateTime::currentDateTime());
    const std::unique_ptr<FormularioBoleto> form = FormularioDoTitulo(*this);
    MensagemInstrucao.clear();
    MensagemInstrucao << form->memo(QStringLiteral("txtInstrucoes")).lines;
    const QString caminho = ExportarPDF(*form, QDir::tempPath(), nome);
    if (Operacao.startsWith(u'I'))
        imprimirFormulario(*form);
    else if (Operacao.startsWith(u'V'))
        visualizarFormulario(*form);
    return caminho;
}

QImage TgbTitulo::ImagemBoleto()
{
    TBoleto form;
    PreencherBoleto(*this, form);
    form.Relatorio.prepare();
    return imagemMonocromatica(form.Relatorio, 1);
}

QImage TgbTitulo::ImagemFichaCompensacao()
{
    TBoleto form;
    PreencherBoleto(*this, form);
    form.Relatorio.prepare();
    // The slip is cut out where it came out: below the payer's receipt, or on page 2 when both optional
    // copies push it there; the picture keeps the size callers have always had, the page's width by its
    // height less 719.
    const platform::report::PlacedBand* ficha = form.Relatorio.placedBand(QStringLiteral("bandDetalhe"));
    const platform::report::LaidOutPage& pagina = form.Relatorio.pages()[size_t(ficha->page - 1)];
    const double pixels = 96.0 / pagina.unitsPerInch;
    const QSize inteira(qRound(pagina.size.width() * pixels), qRound(pagina.size.height() * pixels));
    const QRectF recorte(35, ficha->rect.top(), 762 - 35, ficha->rect.height());
    return imagemMonocromatica(form.Relatorio, ficha->page, recorte, QSize(inteira.width(), inteira.height() - 719));
}

QString TgbTitulo::ModuloHsbc(const QString& Valor1, const QString& Valor2, const QString& Valor3) const
{
    const double soma = lerNumero(Valor1) + lerNumero(Valor2) + lerNumero(Valor3);
    return platform::data::formatFloat(QString(), soma, formatoBoleto());
}

void TgbTitulo::SelecionarImpressoraPDF(FormularioBoleto& relatorio) const
{
    relatorio.Impressora = impressoraPDF(QPrinterInfo::availablePrinterNames(), relatorio.Impressora);
}

} // namespace boleto
