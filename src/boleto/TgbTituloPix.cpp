// The title's PIX methods: they copy the title's settings into the charge routines' records and put
// what comes back into QRCodePix (and EmissaoQrCode.TXID where a query names the charge).
#include "boleto/TgbTitulo.h"
#include "boleto/pix/CobrancaPix.h"
#include "boleto/pix/ConsultaImediata.h"

namespace boleto {

namespace {

TConfiguracaoPix configuracao(const TEmissaoQrCode& e) { return e; }

// The due-date charge takes neither the lifetime nor the amount change of an immediate one.
TCobranca cobranca(const TEmissaoQrCode& e, bool imediata)
{
    TCobranca c;
    static_cast<TCondicoesCobrancaPix&>(c) = e;
    if (!imediata) {
        c.TempoExpiracao = 0;
        c.AlterarValor = false;
    }
    c.QR_TXID = e.TXID;
    c.QR_IDLOCATION = e.idLocation;
    c.QR_LOCATION = e.Location;
    return c;
}

void copiar(const TDadosQrCode& dados, TQrCodePIX& qr)
{
    qr.QrCode = dados.QrCode;
    qr.idLocation = dados.idLocation;
    qr.Location = dados.Location;
    qr.IdTX = dados.IdTX;
}

TQrCodePIX& vazio(TQrCodePIX& qr)
{
    copiar({}, qr);
    return qr;
}

// The stored location id as a number; 0 when none is stored, ConversionError when it is no number.
qint64 numeroLocation(const QString& idLocation)
{
    const QString texto = idLocation.trimmed();
    if (texto.isEmpty())
        return 0;
    bool ok = false;
    const qint64 numero = texto.toLongLong(&ok);
    if (!ok)
        throw ConversionError(idLocation);
    return numero;
}

// Reads the stored location into the title's holder, when one is stored; the txid it names, else "".
QString lerLocation(TEmissaoQrCode& e, TQrCodePIX& qr)
{
    const TCobranca c = cobranca(e, true);
    if (numeroLocation(c.QR_IDLOCATION) <= 0)
        return {};
    e.TXID.clear();
    const TDadosQrCode dados = ConsultarLocationPix(configuracao(e), c);
    copiar(dados, qr);
    return dados.IdTX;
}

} // namespace

TQrCodePIX& TgbTitulo::GerarCobrancaImediataPix()
{
    QRCodePix->Erro.clear();
    if (EmissaoQrCode->Gerar != 1)
        return vazio(*QRCodePix);
    const TConfiguracaoPix config = configuracao(*EmissaoQrCode);
    const TCobranca c = cobranca(*EmissaoQrCode, true);
    QRCodePix->QrCode.clear();
    EmissaoQrCode->TXID.clear();
    copiar(CriarCobrancaImediataPix(config, c), *QRCodePix);
    return *QRCodePix;
}

TQrCodePIX& TgbTitulo::GerarCobrancaPix()
{
    QRCodePix->Erro.clear();
    if (EmissaoQrCode->Gerar != 1)
        return vazio(*QRCodePix);
    const TConfiguracaoPix config = configuracao(*EmissaoQrCode);
    const TCobranca c = cobranca(*EmissaoQrCode, false);
    // A payer the new charge cannot take must not cost the title its current charge.
    DevedorPix(c);
    if (!c.QR_TXID.isEmpty())
        CancelarCobrancaVencimentoPix(config, c);
    EmissaoQrCode->TXID.clear();
    copiar(GerarCobrancaVencimentoPix(config, c), *QRCodePix);
    return *QRCodePix;
}

TQrCodePIX& TgbTitulo::GerarLocationPix()
{
    QRCodePix->Erro.clear();
    if (EmissaoQrCode->Gerar != 1)
        return vazio(*QRCodePix);
    const TConfiguracaoPix config = configuracao(*EmissaoQrCode);
    const TCobranca c = cobranca(*EmissaoQrCode, true);
    QRCodePix->IdTX = EmissaoQrCode->TXID;
    if (!c.QR_IDLOCATION.trimmed().isEmpty()) {
        const TDadosQrCode dados = RefazerQrCodeLocation(config, c);
        QRCodePix->QrCode = dados.QrCode;
        QRCodePix->idLocation = dados.idLocation;
        QRCodePix->Location = dados.Location;
        if (!dados.IdTX.isEmpty())
            QRCodePix->IdTX = dados.IdTX;
        return *QRCodePix;
    }
    EmissaoQrCode->TXID.clear();
    copiar(CriarLocationPix(config, c), *QRCodePix);
    return *QRCodePix;
}

TQrCodePIX& TgbTitulo::ConsultarLocation()
{
    QRCodePix->Erro.clear();
    if (EmissaoQrCode->Gerar != 1)
        return *QRCodePix;
    QRCodePix->QrCode.clear();
    try {
        lerLocation(*EmissaoQrCode, *QRCodePix);
    } catch (const std::exception& e) {
        QRCodePix->Erro = QString::fromUtf8(e.what());
    }
    return *QRCodePix;
}

std::unique_ptr<TConsultaImediata> TgbTitulo::ConsultarCobrancaImediataTXId()
{
    auto resultado = std::make_unique<TConsultaImediata>();
    QRCodePix->Erro.clear();
    if (EmissaoQrCode->Gerar != 1)
        return resultado;
    QRCodePix->QrCode.clear();
    try {
        resultado->ConsultaJson = lerLocation(*EmissaoQrCode, *QRCodePix);
        resultado->QrCodePIX.idLocation = QRCodePix->idLocation;
        resultado->QrCodePIX.Location = QRCodePix->Location;
        resultado->QrCodePIX.QrCode = QRCodePix->QrCode;
        resultado->QrCodePIX.IdTX = QRCodePix->IdTX;
        if (!QRCodePix->IdTX.isEmpty()) {
            TCobranca c = cobranca(*EmissaoQrCode, true);
            c.QR_TXID = QRCodePix->IdTX;
            EmissaoQrCode->TXID = QRCodePix->IdTX;
            resultado->DadosPagamento =
                ConsultarCobrancaImediataPix(configuracao(*EmissaoQrCode), c, resultado->CobCompleta);
            resultado->RetornoJson = resultado->CobCompleta.AsJSON();
        }
    } catch (const std::exception& e) {
        resultado->Erro = QString::fromUtf8(e.what());
    }
    return resultado;
}

} // namespace boleto
