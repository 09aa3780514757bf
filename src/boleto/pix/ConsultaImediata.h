#pragma once
// What a title's payment query of its immediate charge returns: the location's QR data, the charge as
// the bank gave it and its payment.
#include "boleto/PixDados.h"
#include "boleto/pix/CobrancaPix.h"
#include "boleto/pix/PixSchemasCob.h"

#include <QString>

namespace boleto {

using TPagamentoPix = TDadosPagamento;

class TConsultaImediata {
public:
    TQrCodePIX QrCodePIX;
    TACBrPIXCobCompleta CobCompleta;
    TPagamentoPix DadosPagamento;
    QString ConsultaJson; // the txid the location query returned
    QString RetornoJson;  // the charge as JSON
    QString Erro;         // the error that ended the query early; empty when it ran through
};

} // namespace boleto
