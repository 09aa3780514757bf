/*
 * Turns the digits of Codigo into the typed line and the drawn bars, afresh on each call. The
 * typed line cuts the code by position and closes three fields with Modulo10. Drawing has two
 * steps: PadraoBarras makes a string of narrow and wide elements, and Imagem paints it from left
 * to right. A non-digit becomes "Erro" in both drawing steps, while inside those three fields it
 * makes Modulo10 raise.
 */
#include "boleto/TgbCobCodBar.h"

#include "boleto/Rotinas.h"

#include <QPainter>

namespace boleto {

namespace {

constexpr int kAltura = 50;

// Positions are 1-based, as in the barcode's layout.
QString trecho(const QString& codigo, int de, int ate) { return codigo.mid(de - 1, ate - de + 1); }

// Ten or eleven digits written as five, ".", the rest.
QString comPonto(const QString& campo) { return campo.left(5) + u'.' + campo.mid(5); }

} // namespace

QString TgbCobCodBar::LinhaDigitavel() const
{
    const QString campo1 = trecho(Codigo, 1, 4) + trecho(Codigo, 20, 24);
    const QString campo2 = trecho(Codigo, 25, 34);
    const QString campo3 = trecho(Codigo, 35, 44);
    return comPonto(campo1 + Modulo10(campo1)) + u' ' + comPonto(campo2 + Modulo10(campo2)) + u' '
           + comPonto(campo3 + Modulo10(campo3)) + u' ' + trecho(Codigo, 5, 5) + u' ' + trecho(Codigo, 6, 19);
}

QString TgbCobCodBar::PadraoBarras() const
{
    static const char* const digitos[10] = {"00110", "10001", "01001", "11000", "00101",
                                            "10100", "01100", "00011", "10010", "01010"};
    QString elementos;
    // Digits are drawn in pairs, so an odd count gets a leading zero: "7" goes out as "07".
    if (Codigo.size() % 2 != 0)
        elementos = QString::fromLatin1(digitos[0]);
    for (const QChar c : Codigo) {
        if (c < u'0' || c > u'9')
            return QStringLiteral("Erro");
        elementos += QString::fromLatin1(digitos[c.unicode() - u'0']);
    }
    // Each pair of digits: the first gives the bars, the second the spaces between them.
    QString out = QStringLiteral("0000");
    // For "12", "10001" and "01001" interleave into "1001000011".
    for (int i = 0; i + 10 <= elementos.size(); i += 10) {
        for (int k = 0; k < 5; ++k) {
            out += elementos[i + k];
            out += elementos[i + 5 + k];
        }
    }
    return out + QStringLiteral("100");
}

QImage TgbCobCodBar::Imagem() const
{
    const QString padrao = PadraoBarras();
    if (padrao == QLatin1String("Erro")) {
        QImage erro(120, kAltura, QImage::Format_RGB32);
        erro.fill(Qt::white);
        QPainter p(&erro);
        p.setPen(Qt::black);
        p.drawText(QRect(0, 0, erro.width(), erro.height()), Qt::AlignLeft | Qt::AlignTop, padrao);
        return erro;
    }
    // For 44 digits this gives 405: 4 for the start, 9 a digit, 5 for the stop.
    int largura = 0;
    for (const QChar c : padrao)
        largura += c == u'1' ? 3 : 1;
    QImage img(largura, kAltura, QImage::Format_RGB32);
    int x = 0;
    for (int i = 0; i < padrao.size(); ++i) {
        const int w = padrao[i] == u'1' ? 3 : 1;
        // Start and pairs have even lengths, so bars fall on even positions and the stop begins
        // with one.
        const QRgb cor = i % 2 == 0 ? qRgb(0, 0, 0) : qRgb(255, 255, 255);
        for (int y = 0; y < kAltura; ++y)
            for (int k = 0; k < w; ++k)
                img.setPixel(x + k, y, cor);
        x += w;
    }
    return img;
}

} // namespace boleto
