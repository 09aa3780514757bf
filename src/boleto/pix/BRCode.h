#pragma once
// The PIX BR Code (the EMV payload of the central bank's manual): the static code with a key, the
// dynamic code with a payload location, the key-type detection and the state codes.
#include "boleto/pix/PixTipos.h"

#include <QString>

namespace boleto {

// The key's type: a CPF or CNPJ with valid check digits, an e-mail, a "+55" phone or a random key (UUID);
// tchNenhuma for anything else.
TACBrPIXTipoChave DetectarTipoChave(const QString& chave);

// "" for one of the 27 state codes, else the error text.
QString ValidarUF(const QString& uf);

// An amount as the PIX API and the BR Code write it: two decimals, a point ("10.50").
QString FormatarValorPix(double valor);

// The text as a payload may carry it (the code's fields take printable ASCII only, so that each field's
// length counts its characters and its bytes alike): accents folded to their letter, whether typed with it or
// after it, any other character outside printable ASCII a blank (one for each character, also outside the BMP),
// then trimmed.
QString TextoPix(const QString& texto);
// The receiver's name and city as the code's fields take them: as TextoPix gives them, cut to 25 and 15
// characters.
QString NomeRecebedorPix(const QString& nome);
QString CidadeRecebedorPix(const QString& cidade);

// CRC16-CCITT-FALSE (polynomial 1021, start FFFF) as four upper-case hexadecimal digits.
QString CRC16PIX(const QByteArray& dados);

struct TACBrPIXDadosBRCode {
    QString NomeRecebedor;
    QString CidadeRecebedor;
    QString CEPRecebedor;
    int CodCategoriaComerciante = 0; // 0: "0000"
    double Valor = 0;                // 0: no amount
};

// What of the code's data would make a code no payer's app reads, one line each, "" when all is well: a
// name or city that is blank once folded, an amount other than 0 (none) or 0.01 to 9999999999.99; for the
// static code a missing or unknown key, the merchant-account template (key and additional info, as
// TextoPix gives it) over 99 characters, the txid other than "***" or letters and digits, or over 25; for
// the dynamic code the location's URL empty, over 77 characters or holding what no URL holds.
QString ErrosQRCodeEstatico(const TACBrPIXDadosBRCode& dados, const QString& chave, const QString& infoAdicional,
                            const QString& txid);
QString ErrosQRCodeDinamico(const TACBrPIXDadosBRCode& dados, const QString& location);

// A reusable code: the key and, when given, an additional info (as TextoPix gives it); the txid "***" when
// empty. Data that ErrosQRCodeEstatico refuses raise EACBrPixException with its lines.
QString QRCodeEstatico(const TACBrPIXDadosBRCode& dados, const QString& chave, const QString& infoAdicional,
                       const QString& txid);
// A single-use code pointing at the location: the URL without its scheme, any character outside ASCII in
// its URI form (the host in IDNA, other parts' UTF-8 percent-encoded), as a browser asks for it. The
// payer's app reads the txid from the location, so the code carries "***". Data that ErrosQRCodeDinamico
// refuses raise EACBrPixException with its lines.
QString QRCodeDinamico(const TACBrPIXDadosBRCode& dados, const QString& location);

} // namespace boleto
