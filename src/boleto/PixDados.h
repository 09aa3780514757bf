#pragma once
// A title's PIX charge settings and its last PIX result, kept as plain data by the title.
#include "boleto/Tipos.h"

#include <QString>

namespace boleto {

// The receiver and the way to its bank, which the title keeps and each charge routine is given.
struct TConfiguracaoPix {
    QString ChavePIX;
    QString RecebedorNome;
    QString RecebedorCEP;
    QString RecebedorCidade;
    QString RecebedorUF;
    int Ambiente = 0; // 0 test, 1 production, 2 pre-production
    int TimeOut = 0;  // milliseconds
    double CodigoBanco = 0;
    QString ClientID;
    QString ClientSecret;
    QString ArqChavePrivada;
    QString ArqCertificado;
};

// The payer, due date, amount and terms of a charge, as the title keeps them and a routine is given them.
struct TCondicoesCobrancaPix {
    QString CompradorDocumento;
    QString CompradorNome;
    TDateTime Vencimento;
    int DiasPagarAposVenc = 0;
    double ValorOriginal = 0;
    int MultaModaliade = 0;
    double MultaValorPerc = 0;
    int JurosModaliade = 0;
    double JurosValorPerc = 0;
    int DescontoModaliade = 0;
    double DescontoValorPerc = 0;
    int TempoExpiracao = 0; // seconds
    bool AlterarValor = false;
};

class TEmissaoQrCode : public TConfiguracaoPix, public TCondicoesCobrancaPix {
public:
    TEmissaoQrCode() = default;
    TEmissaoQrCode(const TEmissaoQrCode&) = delete;
    TEmissaoQrCode& operator=(const TEmissaoQrCode&) = delete;

    int Gerar = 0; // 1: the title has a PIX charge
    double ValorAbatimento = 0;
    QString TXID;
    QString idLocation;
    QString Location;
    QString QrCode; // not streamed
};

class TQrCodePIX {
public:
    TQrCodePIX() = default;
    TQrCodePIX(const TQrCodePIX&) = delete;
    TQrCodePIX& operator=(const TQrCodePIX&) = delete;

    QString idLocation;
    QString Location;
    QString QrCode; // the copy-and-paste payload
    QString IdTX;
    QString Erro; // the error a query swallowed; emptied by each of the title's PIX methods
};

} // namespace boleto
