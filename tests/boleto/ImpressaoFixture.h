#pragma once
// What the slip layout and output tests share: a complete title of any bank, the form laid out from it,
// and readers of the laid-out components, of PDF files and of QR codes.
#include "BoletoFixture.h"

#include "boleto/Formatos.h"
#include "boleto/impressao/FormularioBoleto.h"
#include "boleto/impressao/PreencherBoleto.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>

#include <memory>

namespace boleto_test {

// Agency 0057, account 12345, payee 12345-6, portfolio 109, our-number 12345678, due 01/03/2025, 123,45;
// a payer with CPF 123.456.789-09 and an address.
inline void tituloCompleto(boleto::TgbTitulo& t, const QString& banco)
{
    using namespace boleto;
    TgbCedente& ced = t.Cedente;
    TgbContaBancaria& conta = ced.ContaBancaria;
    conta.Banco.setCodigo(banco);
    conta.CodigoAgencia = QStringLiteral("0057");
    conta.NumeroConta = QStringLiteral("12345");
    conta.DigitoConta = QStringLiteral("1");
    conta.CIP = QStringLiteral("865");
    ced.Nome = QStringLiteral("Frigorífico Exemplo Ltda");
    ced.RazaoSocial = QStringLiteral("FRIGORIFICO EXEMPLO LTDA");
    ced.NumeroCPFCGC = QStringLiteral("12345678000195");
    ced.EnderecoCedente = QStringLiteral("Rua do Frigorífico, 10 - Cuiabá/MT");
    ced.CodigoCedente = QStringLiteral("12345");
    ced.DigitoCodigoCedente = QStringLiteral("6");
    ced.Endereco.Rua = QStringLiteral("Rua do Frigorífico");
    ced.Endereco.Numero = QStringLiteral("10");
    ced.Endereco.CEP = QStringLiteral("78000000");
    ced.Endereco.Bairro = QStringLiteral("Centro");
    ced.Endereco.Cidade = QStringLiteral("Cuiabá");
    ced.Endereco.Estado = QStringLiteral("MT");
    ced.Endereco.Complemento = QStringLiteral("Galpão 2");
    t.Sacado.Nome = QStringLiteral("Açougue São João");
    t.Sacado.TipoInscricao = tiPessoaFisica;
    t.Sacado.NumeroCPFCGC = QStringLiteral("12345678909");
    t.Sacado.Endereco.Rua = QStringLiteral("Rua das Acácias");
    t.Sacado.Endereco.Numero = QStringLiteral("15");
    t.Sacado.Endereco.Complemento = QStringLiteral("Loja 2");
    t.Sacado.Endereco.Bairro = QStringLiteral("Centro");
    t.Sacado.Endereco.Cidade = QStringLiteral("Várzea Grande");
    t.Sacado.Endereco.Estado = QStringLiteral("MT");
    t.Sacado.Endereco.CEP = QStringLiteral("78110000");
    t.Carteira = QStringLiteral("109");
    t.NossoNumero = QStringLiteral("12345678");
    t.NumeroDocumento = QStringLiteral("4711");
    t.DataJuliana = QStringLiteral("0601");
    t.DataDocumento = dia(10, 2, 2025);
    t.DataVencimento = dia(1, 3, 2025);
    t.ValorDocumento = boleto::Currency::fromCents(12345);
}

// That title of bank 341 with both optional copies (delivery receipt and registration form) and a PIX code.
inline void tituloComPix(boleto::TgbTitulo& t, const QString& pix)
{
    tituloCompleto(t, QStringLiteral("341"));
    t.ImprimeComprovanteEntrega = boleto::aSim;
    t.ImprimeFichaRegistro = boleto::tSim;
    t.EmissaoQrCode->Gerar = 1;
    t.QRCodePix->QrCode = pix;
}

// The title's form, filled and laid out.
inline std::unique_ptr<boleto::FormularioBoleto> laidOut(boleto::TgbTitulo& t)
{
    std::unique_ptr<boleto::FormularioBoleto> form = boleto::FormularioDoTitulo(t);
    form->Relatorio.prepare();
    return form;
}

// The laid-out text of a component ("" when it did not print) and whether it printed at all.
inline QString printed(const boleto::FormularioBoleto& f, const QString& name) { return f.Relatorio.textOf(name); }
inline bool shows(const boleto::FormularioBoleto& f, const QString& name) { return !f.Relatorio.placed(name).empty(); }

// A logo image that prints with its picture.
inline bool showsPicture(const boleto::FormularioBoleto& f, const QString& name)
{
    return shows(f, name) && !f.imagem(name).image.isNull();
}

inline QString today() { return boleto::formatarData(boleto::TDateTime::fromDate(QDate::currentDate())); }

inline QString runTool(const QString& program, const QStringList& args)
{
    QProcess p;
    p.start(program, args);
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The codes of one symbology ("qrcode", "i25") zbarimg finds in the picture (one per line), on a white
// margin as a scanner sees them.
inline QString decoded(const QImage& image, const QString& symbology)
{
    QTemporaryDir dir;
    QImage canvas(image.width() + 40, image.height() + 40, QImage::Format_RGB32);
    canvas.fill(Qt::white);
    {
        QPainter p(&canvas);
        p.drawImage(20, 20, image);
    }
    const QString path = dir.filePath(QStringLiteral("qr.png"));
    canvas.save(path);
    return runTool(QStringLiteral("zbarimg"),
                   {QStringLiteral("--raw"), QStringLiteral("-q"), QStringLiteral("-Sdisable"),
                    QStringLiteral("-S%1.enable").arg(symbology), path});
}

inline QString decodedQr(const QImage& image) { return decoded(image, QStringLiteral("qrcode")); }

} // namespace boleto_test
