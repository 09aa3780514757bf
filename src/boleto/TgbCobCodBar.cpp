#include "boleto/TgbCobCodBar.h"

#include "boleto/Rotinas.h"

#include <QPainter>

#include <algorithm>
#include <cstring>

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
    // An odd code is read with a 0 in front.
    const bool impar = Codigo.size() % 2 != 0;
    const qsizetype pares = (Codigo.size() + 1) / 2;
    QString out(4 + pares * 10 + 3, Qt::Uninitialized);
    char16_t* p = reinterpret_cast<char16_t*>(out.data());
    for (int k = 0; k < 4; ++k)
        *p++ = u'0';
    // Each pair of digits: the first gives the bars, the second the spaces between them.
    for (qsizetype i = 0; i < pares; ++i) {
        const qsizetype primeiro = 2 * i - (impar ? 1 : 0);
        const QChar a = primeiro < 0 ? QChar(u'0') : Codigo.at(primeiro);
        const QChar b = Codigo.at(primeiro + 1);
        if (a < u'0' || a > u'9' || b < u'0' || b > u'9')
            return QStringLiteral("Erro");
        const char* barras = digitos[a.unicode() - u'0'];
        const char* espacos = digitos[b.unicode() - u'0'];
        for (int k = 0; k < 5; ++k) {
            *p++ = char16_t(barras[k]);
            *p++ = char16_t(espacos[k]);
        }
    }
    *p++ = u'1';
    *p++ = u'0';
    *p++ = u'0';
    return out;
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
    int largura = 0;
    for (const QChar c : padrao)
        largura += c == u'1' ? 3 : 1;
    // One row drawn bar by bar, then copied down: every row of the bars is the same.
    QImage img(largura, kAltura, QImage::Format_RGB32);
    auto* linha = reinterpret_cast<QRgb*>(img.scanLine(0));
    int x = 0;
    for (int i = 0; i < padrao.size(); ++i) {
        const int w = padrao[i] == u'1' ? 3 : 1;
        std::fill_n(linha + x, w, i % 2 == 0 ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
        x += w;
    }
    for (int y = 1; y < kAltura; ++y)
        std::memcpy(img.scanLine(y), linha, size_t(largura) * sizeof(QRgb));
    return img;
}

QImage TgbCobCodBar::ImagemPretoEBranco() const
{
    const QString padrao = PadraoBarras();
    if (padrao == QLatin1String("Erro"))
        return Imagem().convertToFormat(QImage::Format_Mono, Qt::ThresholdDither);
    int largura = 0;
    for (const QChar c : padrao)
        largura += c == u'1' ? 3 : 1;
    // Bit 1 is black, as the threshold conversion's colour table has it; the bits run from the most
    // significant one. One row is made, then copied down.
    QImage img(largura, kAltura, QImage::Format_Mono);
    img.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
    uchar* linha = img.scanLine(0);
    std::memset(linha, 0, size_t(img.bytesPerLine()));
    int x = 0;
    for (int i = 0; i < padrao.size(); ++i) {
        const int w = padrao[i] == u'1' ? 3 : 1;
        if (i % 2 == 0)
            for (int k = x; k < x + w; ++k)
                linha[k >> 3] |= uchar(0x80 >> (k & 7));
        x += w;
    }
    for (int y = 1; y < kAltura; ++y)
        std::memcpy(img.scanLine(y), linha, size_t(img.bytesPerLine()));
    return img;
}

} // namespace boleto
