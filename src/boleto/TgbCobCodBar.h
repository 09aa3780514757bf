#pragma once
// A slip's barcode: the 44 digits, the digitable line typed by a payer, and the interleaved 2 of 5 bars.
#include <QImage>
#include <QString>

namespace boleto {

class TgbCobCodBar {
public:
    QString Codigo; // the 44 digits

    // Five fields: bank, currency and the free field's first five digits with their Modulo 10 digit;
    // the next ten and the last ten, each with theirs; the general check digit; factor and amount.
    QString LinhaDigitavel() const;
    // The bars as elements, "0" narrow and "1" wide, bars and spaces alternating from a start "0000" to
    // a stop "100"; "Erro" when the code holds anything but digits.
    QString PadraoBarras() const;
    // The bars 50 pixels high, a narrow element one pixel wide and a wide one three; for a code that is
    // not digits, an image with only the text "Erro" at its top left corner.
    QImage Imagem() const;
};

} // namespace boleto
