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
// length counts its characters and its bytes alike): trimmed, accents folded to their letter, any other
// character outside printable ASCII a blank.
QString TextoPix(const QString& texto);

// CRC16-CCITT-FALSE (polynomial 1021, start FFFF) as four upper-case hexadecimal digits.
QString CRC16PIX(const QByteArray& dados);

struct TACBrPIXDadosBRCode {
    QString NomeRecebedor;
    QString CidadeRecebedor;
    QString CEPRecebedor;
    int CodCategoriaComerciante = 0; // 0: "0000"
    double Valor = 0;                // 0: no amount
};

// What of the code's texts would not fit its fields, one line each, "" when all fit: the merchant-account
// template (key and additional info, as TextoPix gives it) at most 99 characters, the txid "***" or
// letters and digits, at most 25, the location's URL 77.
QString ErrosQRCodeEstatico(const QString& chave, const QString& infoAdicional, const QString& txid);
QString ErrosQRCodeDinamico(const QString& location);

// A reusable code: the key and, when given, an additional info (as TextoPix gives it); the txid "***" when
// empty. Texts that ErrosQRCodeEstatico refuses raise EACBrPixException with its lines.
QString QRCodeEstatico(const TACBrPIXDadosBRCode& dados, const QString& chave, const QString& infoAdicional,
                       const QString& txid);
// A single-use code pointing at the location (the URL without its scheme); the payer's app reads the
// txid from the location, so the code carries "***".
QString QRCodeDinamico(const TACBrPIXDadosBRCode& dados, const QString& location);

} // namespace boleto
