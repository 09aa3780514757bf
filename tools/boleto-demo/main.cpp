// boleto-demo: the slip of a demo title of any bank, written as PDF and PNG or shown in the preview, so
// that a person can look at a bank's slip. It reads no database and is not part of the module.
#include "boleto/RegistraBancos.h"
#include "boleto/RegistroBancos.h"
#include "boleto/TgbTitulo.h"
#include "boleto/impressao/FormularioBoleto.h"
#include "boleto/impressao/ImpressaoBoleto.h"
#include "boleto/impressao/PreencherBoleto.h"

#include "platform/report/ReportOutput.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDate>
#include <QFileInfo>

#include <cstdio>
#include <exception>

namespace {

using namespace boleto;

void tituloDemo(TgbTitulo& t, const QString& banco)
{
    TgbCedente& ced = t.Cedente;
    TgbContaBancaria& conta = ced.ContaBancaria;
    conta.Banco.setCodigo(banco);
    conta.CodigoAgencia = QStringLiteral("0057");
    conta.DigitoAgencia = QStringLiteral("1");
    conta.NumeroConta = QStringLiteral("12345");
    conta.DigitoConta = QStringLiteral("6");
    conta.CIP = QStringLiteral("865");
    conta.ImprimirDigitoBoleto = 1;
    ced.Nome = QStringLiteral("Frigorífico Quillora Alimentos Ltda");
    ced.RazaoSocial = QStringLiteral("FRIGORIFICO QUILLORA ALIMENTOS LTDA");
    ced.TipoInscricao = tiPessoaJuridica;
    ced.NumeroCPFCGC = QStringLiteral("12345678000195");
    ced.EnderecoCedente = QStringLiteral("Rodovia BR-163, km 12 - Distrito Industrial - Rondonópolis/MT - 78700-000");
    ced.Endereco.Rua = QStringLiteral("Rodovia BR-163, km 12");
    ced.Endereco.Complemento = QStringLiteral("Distrito Industrial - Rondonópolis/MT");
    ced.CodigoCedente = QStringLiteral("12345");
    ced.DigitoCodigoCedente = QStringLiteral("6");
    ced.LinhaDigitavelRecibPagador = QStringLiteral("1");

    TgbPessoa& sacado = t.Sacado;
    sacado.Nome = QStringLiteral("Açougue e Mercearia São João Ltda");
    sacado.TipoInscricao = tiPessoaJuridica;
    sacado.NumeroCPFCGC = QStringLiteral("11222333000181");
    sacado.Endereco.Rua = QStringLiteral("Rua das Acácias");
    sacado.Endereco.Numero = QStringLiteral("1500");
    sacado.Endereco.Complemento = QStringLiteral("Loja 2");
    sacado.Endereco.Bairro = QStringLiteral("Centro");
    sacado.Endereco.Cidade = QStringLiteral("Cuiabá");
    sacado.Endereco.Estado = QStringLiteral("MT");
    sacado.Endereco.CEP = QStringLiteral("78005000");

    const QDate hoje = QDate::currentDate();
    t.NossoNumero = QStringLiteral("1234567");  // fits every bank's field
    t.NumeroDocumento = QStringLiteral("NF 4711/1");
    t.Carteira = QStringLiteral("109");
    t.Parcela = QStringLiteral("1");
    t.DataJuliana = QStringLiteral("1234");
    t.DataDocumento = TDateTime::fromDate(hoje);
    t.DataVencimento = TDateTime::fromDate(hoje.addDays(10));
    t.DataMoraJuros = TDateTime::fromDate(hoje.addDays(11));
    t.ValorDocumento = Currency::fromCents(123456);
    t.ValorDesconto = Currency::fromCents(2500);
    t.ValorMoraJuros = Currency::fromCents(41);
    t.GeraObsevacaoPadraoVariaveis = 1;
    t.Instrucoes = {QStringLiteral("Não receber após 30 dias do vencimento."),
                    QStringLiteral("Título de demonstração: não pague.")};
}

QString paginaN(const QString& arquivo, int pagina)
{
    if (pagina == 1)
        return arquivo;
    const QFileInfo info(arquivo);
    const QString nome = info.completeBaseName() + QStringLiteral("-%1.").arg(pagina) + info.suffix();
    return arquivo.contains(u'/') ? info.path() + u'/' + nome : nome;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QCommandLineParser opcoes;
    opcoes.setApplicationDescription(QStringLiteral("Writes the bank slip of a demo title as PDF and PNG, or shows it."));
    opcoes.addHelpOption();
    opcoes.addPositionalArgument(QStringLiteral("banco"), QStringLiteral("The bank's three-digit code (341, 104, 021 ...)."));
    const QCommandLineOption pix(QStringLiteral("pix"), QStringLiteral("A PIX payload for the slip's QR code."), QStringLiteral("texto"));
    const QCommandLineOption entrega(QStringLiteral("entrega"), QStringLiteral("Add the delivery receipt."));
    const QCommandLineOption ficha(QStringLiteral("ficha"), QStringLiteral("Add the registration sheet."));
    const QCommandLineOption semRegistro(QStringLiteral("sem-registro"), QStringLiteral("Unregistered collection."));
    const QCommandLineOption pdf(QStringLiteral("pdf"), QStringLiteral("The PDF file (default boleto-BANCO.pdf)."), QStringLiteral("arquivo"));
    const QCommandLineOption png(QStringLiteral("png"), QStringLiteral("The PNG of page 1 (default boleto-BANCO.png; more pages as -2, -3 ...)."),
                                 QStringLiteral("arquivo"));
    const QCommandLineOption dpi(QStringLiteral("dpi"), QStringLiteral("The PNG's resolution (default 96)."), QStringLiteral("n"),
                                 QStringLiteral("96"));
    const QCommandLineOption previa(QStringLiteral("preview"), QStringLiteral("Show the preview instead of writing files."));
    opcoes.addOptions({pix, entrega, ficha, semRegistro, pdf, png, dpi, previa});
    opcoes.process(app);
    if (opcoes.positionalArguments().size() != 1)
        opcoes.showHelp(1);

    try {
        RegistraBancos();
        const QString banco = opcoes.positionalArguments().front();
        TgbTitulo titulo;
        tituloDemo(titulo, banco);
        if (opcoes.isSet(pix)) {
            titulo.EmissaoQrCode.Gerar = 1;
            titulo.QRCodePix.QrCode = opcoes.value(pix);
        }
        titulo.ImprimeComprovanteEntrega = opcoes.isSet(entrega) ? aSim : aNao;
        titulo.ImprimeFichaRegistro = opcoes.isSet(ficha) ? tSim : tNao;
        titulo.CobrancaRegistrada = opcoes.isSet(semRegistro) ? 0 : 1;

        const std::unique_ptr<FormularioBoleto> form = FormularioDoTitulo(titulo);
        if (opcoes.isSet(previa)) {
            if (QGuiApplication::platformName() == QLatin1String("offscreen"))
                throw std::runtime_error("--preview needs a display; without one, write the PDF and PNG files");
            visualizarFormulario(*form);
            return 0;
        }
        const QString arquivoPdf = opcoes.isSet(pdf) ? opcoes.value(pdf) : QStringLiteral("boleto-%1.pdf").arg(banco);
        const QString arquivoPng = opcoes.isSet(png) ? opcoes.value(png) : QStringLiteral("boleto-%1.png").arg(banco);
        platform::report::writePdf(form->Relatorio, arquivoPdf);
        std::printf("%s (%s)\n", qPrintable(arquivoPdf), qPrintable(form->nome()));
        for (int pagina = 1; pagina <= form->Relatorio.pageCount(); ++pagina) {
            const QString arquivo = paginaN(arquivoPng, pagina);
            if (!platform::report::pageImage(form->Relatorio, pagina, opcoes.value(dpi).toDouble()).save(arquivo))
                throw std::runtime_error(QStringLiteral("Não foi possível gravar \"%1\"").arg(arquivo).toStdString());
            std::printf("%s\n", qPrintable(arquivo));
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "boleto-demo: %s\n", e.what());
        return 1;
    }
    return 0;
}
