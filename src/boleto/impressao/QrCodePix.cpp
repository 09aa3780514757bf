#include "boleto/impressao/QrCodePix.h"

#include "boleto/Tipos.h"

#include <zint.h>

#include <memory>

namespace boleto {

namespace {

struct LiberaSimbolo {
    void operator()(zint_symbol* s) const { ZBarcode_Delete(s); }
};

constexpr int kCorrecaoM = 2; // zint's QR levels: 1 L, 2 M, 3 Q, 4 H

} // namespace

QImage imagemQrCodePix(const QString& texto)
{
    std::unique_ptr<zint_symbol, LiberaSimbolo> simbolo(ZBarcode_Create());
    if (!simbolo)
        raise(QStringLiteral("Não foi possível gerar o QR Code PIX"));
    simbolo->symbology = BARCODE_QRCODE;
    simbolo->input_mode = DATA_MODE; // the bytes as given, with no ECI
    simbolo->option_1 = kCorrecaoM;
    simbolo->whitespace_width = 1; // quiet zone, in modules
    simbolo->whitespace_height = 1;
    simbolo->scale = 0.5f; // zint draws a module as two pixels at scale 1
    simbolo->show_hrt = 0;
    const QByteArray bytes = texto.toUtf8();
    const int erro = ZBarcode_Encode_and_Buffer(
        simbolo.get(), reinterpret_cast<const unsigned char*>(bytes.constData()), int(bytes.size()), 0);
    if (erro >= ZINT_ERROR)
        raise(QStringLiteral("Não foi possível gerar o QR Code PIX: %1").arg(QString::fromLatin1(simbolo->errtxt)));

    // zint's bitmap is RGB, three bytes a pixel; anything not white is a module.
    const int largura = simbolo->bitmap_width;
    const int altura = simbolo->bitmap_height;
    QImage imagem(largura, altura, QImage::Format_Mono);
    imagem.setColor(0, qRgb(255, 255, 255));
    imagem.setColor(1, qRgb(0, 0, 0));
    for (int y = 0; y < altura; ++y) {
        for (int x = 0; x < largura; ++x) {
            const unsigned char* p = simbolo->bitmap + (size_t(y) * size_t(largura) + size_t(x)) * 3;
            imagem.setPixel(x, y, p[0] < 128 ? 1 : 0);
        }
    }
    return imagem;
}

} // namespace boleto
