#pragma once
// The charge routines behind a title's PIX methods: each configures its own client and PSP of bank 341
// from the title's settings, does one thing at the bank and hands back plain data. For any other bank
// nothing is sent and the result is empty. A bank call that fails raises EACBrPixHttpException with
// the bank's problem.
#include "boleto/PixDados.h"
#include "boleto/Tipos.h"
#include "boleto/pix/PixSchemasCob.h"
#include "boleto/pix/PixTipos.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

namespace boleto {

class TPixCDLoc;
class TPixCDPSPItau;
struct TACBrPIXProblema;

struct TCobranca : TCondicoesCobrancaPix {
    QString QR_TXID;
    QString QR_IDLOCATION;
    QString QR_LOCATION;
};

struct TDadosQrCode {
    QString idLocation;
    QString Location;
    QString QrCode;
    QString IdTX;
};

// What a payment query found: the first payment of a concluded charge, the status and the charge's JSON.
struct TDadosPagamento {
    QString endToEndId;
    double Valor = 0;
    QDateTime DataHora; // UTC
    TACBrPIXStatusCobranca Status = stcNENHUM;
    QByteArray Retorno;
};

// The payer of a charge: none without a name; with one, the document's digits as cpf (up to 11) or cnpj.
// A name without a document raises.
TACBrPIXDevedor DevedorPix(const TCobranca& cobranca);

// A fresh txid: the 32 hexadecimal digits of a new GUID.
QString NovoTxId();

// Receiver, environment and time-out always; the PSP with its key and credentials only for bank 341.
bool ConfigurarPixCD(const TConfiguracaoPix& config, TPixCDLoc& pixCD, TPixCDPSPItau& psp);

TDadosQrCode CriarCobrancaImediataPix(const TConfiguracaoPix& config, const TCobranca& cobranca);
TDadosQrCode GerarCobrancaVencimentoPix(const TConfiguracaoPix& config, const TCobranca& cobranca);
TDadosQrCode CriarLocationPix(const TConfiguracaoPix& config, const TCobranca& cobranca);
TDadosQrCode ConsultarLocationPix(const TConfiguracaoPix& config, const TCobranca& cobranca);
TDadosPagamento ConsultarCobrancaImediataPix(const TConfiguracaoPix& config, const TCobranca& cobranca,
                                             TACBrPIXCobCompleta& cobCompleta);
// Removes the due-date charge of QR_TXID: true when removed, false for another bank or when the bank
// has no such charge (404); any other failure raises.
bool CancelarCobrancaVencimentoPix(const TConfiguracaoPix& config, const TCobranca& cobranca);
// The dynamic code of the stored location and txid, rebuilt without a request.
TDadosQrCode RefazerQrCodeCobranca(const TConfiguracaoPix& config, const TCobranca& cobranca);
TDadosQrCode RefazerQrCodeLocation(const TConfiguracaoPix& config, const TCobranca& cobranca);

// "title (HTTP status): detail" and the violations, for the error a failed call raises.
QString TextoProblema(const TACBrPIXProblema& problema);

} // namespace boleto
