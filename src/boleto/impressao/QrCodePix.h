#pragma once
// The PIX QR code of a slip: the payload's UTF-8 bytes as they stand (no byte-order signature, which the
// BR Code's CRC does not cover), error correction M, a quiet zone of one module, one pixel per module,
// black on white. The form stretches the picture into its box.
#include <QImage>
#include <QString>

namespace boleto {

// Raises the encoder's message when the text cannot be encoded.
QImage imagemQrCodePix(const QString& texto);

} // namespace boleto
