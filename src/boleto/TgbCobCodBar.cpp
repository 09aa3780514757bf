#include "boleto/TgbCobCodBar.h"

#include "boleto/Rotinas.h"

#include <QPainter>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

namespace boleto {

namespace {

constexpr int kAltura = 50;

// Each digit as five elements, "1" wide; every digit has two wide ones.
constexpr const char* kDigitos[10] = {"00110", "10001", "01001", "11000", "00101",
                                      "10100", "01100", "00011", "10010", "01010"};

// The 18 pixels of each pair of digits (first * 10 + second), black as 1 and the leftmost in the highest
// bit: the first digit's five bars with the second's five spaces between them, narrow 1 wide, wide 3.
constexpr std::array<std::uint32_t, 100> kPares = [] {
    std::array<std::uint32_t, 100> pares{};
    for (int a = 0; a < 10; ++a)
        for (int b = 0; b < 10; ++b) {
            std::uint32_t bits = 0;
            for (int k = 0; k < 5; ++k) {
                const int barra = kDigitos[a][k] == '1' ? 3 : 1;
                bits = (bits << barra) | ((1u << barra) - 1);
                bits <<= kDigitos[b][k] == '1' ? 3 : 1;
            }
            pares[size_t(a * 10 + b)] = bits;
        }
    return pares;
}();

// Positions are 1-based, as in the barcode's layout.
QString trecho(const QString& codigo, int de, int ate) { return codigo.mid(de - 1, ate - de + 1); }

// Ten or eleven digits written as five, ".", the rest.
QString comPonto(const QString& campo) { return campo.left(5) + u'.' + campo.mid(5); }

// The elements of a code of digits in turn, bars and spaces alternating from the start "0000" to the
// stop "100": elemento(largo) for each. An odd code is read with a 0 in front.
template <class F>
void elementos(const QString& codigo, F elemento)
{
    for (int k = 0; k < 4; ++k)
        elemento(false);
    const bool impar = codigo.size() % 2 != 0;
    const qsizetype pares = (codigo.size() + 1) / 2;
    // Each pair of digits: the first gives the bars, the second the spaces between them.
    for (qsizetype i = 0; i < pares; ++i) {
        const qsizetype primeiro = 2 * i - (impar ? 1 : 0);
        const char* barras = kDigitos[primeiro < 0 ? 0 : codigo.at(primeiro).unicode() - u'0'];
        const char* espacos = kDigitos[codigo.at(primeiro + 1).unicode() - u'0'];
        for (int k = 0; k < 5; ++k) {
            elemento(barras[k] == '1');
            elemento(espacos[k] == '1');
        }
    }
    elemento(true);
    elemento(false);
    elemento(false);
}

// Pixels across: a narrow element one, a wide one three; start and stop take nine.
int largura(const QString& codigo) { return 9 + int((codigo.size() + 1) / 2) * 18; }

// The line of a code that is not 44 digits, field by field as the layout has it.
QString linhaDe(const QString& Codigo)
{
    const QString campo1 = trecho(Codigo, 1, 4) + trecho(Codigo, 20, 24);
    const QString campo2 = trecho(Codigo, 25, 34);
    const QString campo3 = trecho(Codigo, 35, 44);
    return comPonto(campo1 + Modulo10(campo1)) + u' ' + comPonto(campo2 + Modulo10(campo2)) + u' '
           + comPonto(campo3 + Modulo10(campo3)) + u' ' + trecho(Codigo, 5, 5) + u' ' + trecho(Codigo, 6, 19);
}

} // namespace

QString TgbCobCodBar::LinhaDigitavel() const
{
    if (Codigo.size() != 44 || !SoDigitos(Codigo))
        return linhaDe(Codigo);
    // Written in place: the line is made for every slip.
    const QChar* c = Codigo.constData();
    QString linha(54, Qt::Uninitialized);
    QChar* p = linha.data();
    const auto campo = [&p](const QChar* digitos, int n) {
        const QString digito = Modulo10(QString::fromRawData(digitos, n));
        for (int i = 0; i < n; ++i) {
            if (i == 5)
                *p++ = u'.';
            *p++ = digitos[i];
        }
        *p++ = digito.front();
        *p++ = u' ';
    };
    QChar primeiro[9];
    std::copy_n(c, 4, primeiro);
    std::copy_n(c + 19, 5, primeiro + 4);
    campo(primeiro, 9);
    campo(c + 24, 10);
    campo(c + 34, 10);
    *p++ = c[4];
    *p++ = u' ';
    std::copy_n(c + 5, 14, p);
    return linha;
}

QString TgbCobCodBar::PadraoBarras() const
{
    if (!SoDigitos(Codigo))
        return QStringLiteral("Erro");
    QString out(4 + (Codigo.size() + 1) / 2 * 10 + 3, Qt::Uninitialized);
    char16_t* p = reinterpret_cast<char16_t*>(out.data());
    elementos(Codigo, [&p](bool largo) { *p++ = largo ? u'1' : u'0'; });
    return out;
}

QImage TgbCobCodBar::Imagem() const
{
    if (!SoDigitos(Codigo)) {
        QImage erro(120, kAltura, QImage::Format_RGB32);
        erro.fill(Qt::white);
        QPainter p(&erro);
        p.setPen(Qt::black);
        p.drawText(QRect(0, 0, erro.width(), erro.height()), Qt::AlignLeft | Qt::AlignTop, QStringLiteral("Erro"));
        return erro;
    }
    // One row drawn bar by bar, then copied down: every row of the bars is the same.
    const int w = largura(Codigo);
    QImage img(w, kAltura, QImage::Format_RGB32);
    auto* linha = reinterpret_cast<QRgb*>(img.scanLine(0));
    bool barra = true;
    elementos(Codigo, [&](bool largo) {
        linha = std::fill_n(linha, largo ? 3 : 1, barra ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
        barra = !barra;
    });
    for (int y = 1; y < kAltura; ++y)
        std::memcpy(img.scanLine(y), img.constScanLine(0), size_t(w) * sizeof(QRgb));
    return img;
}

QImage TgbCobCodBar::ImagemPretoEBranco() const
{
    if (!SoDigitos(Codigo))
        return Imagem().convertToFormat(QImage::Format_Mono, Qt::ThresholdDither);
    // Bit 1 is black, as the threshold conversion's colour table has it; the bits run from the most
    // significant one. One row is made, then copied down.
    QImage img(largura(Codigo), kAltura, QImage::Format_Mono);
    static const QList<QRgb> cores{qRgb(255, 255, 255), qRgb(0, 0, 0)};
    img.setColorTable(cores);
    uchar* linha = img.scanLine(0);
    std::memset(linha, 0, size_t(img.bytesPerLine()));
    // The row's bits go through a word, four bytes out as they fill: the start "1010", each pair of
    // digits' 18, the stop "11101".
    uchar* byte = linha;
    std::uint64_t bits = 0;
    int guardados = 0; // fewer than 32 between two
    const auto poe = [&](std::uint32_t mais, int quantos) {
        bits = (bits << quantos) | mais;
        guardados += quantos;
        if (guardados >= 32) {
            guardados -= 32;
            const auto quatro = std::uint32_t(bits >> guardados);
            byte[0] = uchar(quatro >> 24);
            byte[1] = uchar(quatro >> 16);
            byte[2] = uchar(quatro >> 8);
            byte[3] = uchar(quatro);
            byte += 4;
        }
    };
    poe(0b1010, 4);
    const bool impar = Codigo.size() % 2 != 0;
    const char16_t* d = reinterpret_cast<const char16_t*>(Codigo.constData());
    const qsizetype pares = (Codigo.size() + 1) / 2;
    for (qsizetype i = 0; i < pares; ++i) {
        const qsizetype primeiro = 2 * i - (impar ? 1 : 0); // an odd code is read with a 0 in front
        const int barras = primeiro < 0 ? 0 : d[primeiro] - u'0';
        poe(kPares[size_t(barras * 10 + (d[primeiro + 1] - u'0'))], 18);
    }
    poe(0b11101, 5);
    for (; guardados >= 8; guardados -= 8)
        *byte++ = uchar(bits >> (guardados - 8));
    if (guardados > 0)
        *byte = uchar(bits << (8 - guardados));
    // The rows made so far copied after them, doubling each time: scanLine() would check the picture's
    // sharing for every row.
    const size_t bytes = size_t(img.bytesPerLine());
    for (int feitas = 1; feitas < kAltura;) {
        const int copiadas = std::min(feitas, kAltura - feitas);
        std::memcpy(linha + size_t(feitas) * bytes, linha, size_t(copiadas) * bytes);
        feitas += copiadas;
    }
    return img;
}

} // namespace boleto
