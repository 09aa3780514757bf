/*
 * Turns calls on the location, immediate charge and due-date charge endpoints into HTTP requests
 * through the PSP object. Each operation serialises its request object, clears the old answer, and
 * hands method, id, body and expected status to Enviar. On the expected status the answer is
 * parsed into the result object; on another one the error body goes to Problema and the call
 * returns false. An answer with the right status but unreadable JSON raises EACBrPixException
 * instead. The PSP's request fields are shared state, filled anew for each call, so calls on one
 * PSP must not overlap.
 */
#include "boleto/pix/PixEndPoints.h"

#include "boleto/pix/PixCDLoc.h"
#include "boleto/pix/PixCDPSP.h"

namespace boleto {

namespace {

const char* const kJson = "application/json";

} // namespace

TACBrPixEndPoint::TACBrPixEndPoint(TPixCDPSP* psp, QString endPoint) : psp_(psp), endPoint_(std::move(endPoint))
{
    // The pointer is kept, not owned, and PSP() dereferences it without a test, so null has to be
    // refused here. The PSP must outlive the endpoint.
    if (!psp)
        throw EACBrPixException(QStringLiteral("Componente ACBrPSP não atribuido"));
}

bool TACBrPixEndPoint::Enviar(const QString& metodo, const QString& id, const std::string& corpo, int statusEsperado,
                              std::string& resposta, const QStringList& consulta)
{
    TPixCDPSP& psp = PSP();
    // Must come first: the path, query and body set below belong to the request that this call
    // prepares.
    psp.PrepararHTTP();
    if (!id.isEmpty())
        psp.URLPathParams.append(id);
    // Assigned rather than appended, so a call without a query drops the parameters of the one
    // before.
    psp.URLQueryParams.Linhas = consulta;
    if (!corpo.empty()) {
        // ConfigurarBody works on a copy, and what it leaves there is what gets sent; the caller's
        // text stays as it was.
        std::string body = corpo;
        psp.ConfigurarBody(metodo, endPoint_, body);
        psp.Http.Body = body;
        psp.Http.ContentType = QString::fromLatin1(kJson);
    }
    Problema.Clear();
    int resultCode = 0;
    psp.AcessarEndPoint(metodo, endPoint_, resposta, resultCode);
    // The match is exact: a creation that expects 201 and is answered 200 takes the error path and
    // returns false.
    if (resultCode == statusEsperado)
        return true;
    psp.TratarRetornoComErro(resultCode, resposta, Problema);
    return false;
}

// ---- /loc

TACBrPixEndPointLoc::TACBrPixEndPointLoc(TPixCDPSP* psp) : TACBrPixEndPoint(psp, QStringLiteral("/loc")) {}

void TACBrPixEndPointLoc::Clear()
{
    Problema.Clear();
    LocSolicitada.Clear();
    LocCompleta.Clear();
    CopiaECola.clear();
}

bool TACBrPixEndPointLoc::CriarLocation(const QString& txid)
{
    PSP().LogAcima(1, QStringLiteral("CriarLocation( %1 )").arg(txid));
    // The body is taken before Clear(), which also resets LocSolicitada; in the other order the
    // chosen type would be lost. For the same reason the caller has to set LocSolicitada again
    // before the next call.
    QString corpo = LocSolicitada.AsJSON().trimmed();
    // With no type set the text is "{}"; removing the braces leaves nothing, and the immediate
    // charge type is sent as the default.
    if (QString(corpo).remove(u'{').remove(u'}').trimmed().isEmpty())
        corpo = QStringLiteral(R"({"tipoCob" : "cob"})");
    Clear();
    std::string resposta;
    if (!Enviar(QStringLiteral("POST"), {}, corpo.toStdString(), 201, resposta))
        return false;
    LocCompleta.LerJSON(pixjson::ler(resposta));
    GerarCopiaECola();
    return true;
}

bool TACBrPixEndPointLoc::ConsultarLocation(const QString& idLocation)
{
    // Returns before Clear(), so a blank id leaves the earlier answer and Problema untouched.
    if (idLocation.trimmed().isEmpty())
        return false;
    PSP().LogAcima(1, QStringLiteral("ConsultarLocation( %1 )").arg(idLocation));
    Clear();
    std::string resposta;
    if (!Enviar(QStringLiteral("GET"), idLocation.trimmed(), {}, 200, resposta))
        return false;
    LocCompleta.LerJSON(pixjson::ler(resposta));
    return true;
}

void TACBrPixEndPointLoc::GerarCopiaECola()
{
    TPixCDLoc* cliente = PSP().ACBrPixCD();
    // A payload already present is kept, and without a client or a location address there is
    // nothing to build one from.
    if (!CopiaECola.isEmpty() || !cliente || LocCompleta.location.isEmpty())
        return;
    try {
        CopiaECola = cliente->GerarQRCodeDinamico(LocCompleta.location);
    } catch (const std::exception&) {
        // without a receiver name or city there is no payload; the location itself was created
    }
}

// ---- /cob

TACBrPixEndPointCob::TACBrPixEndPointCob(TPixCDPSP* psp) : TACBrPixEndPoint(psp, QStringLiteral("/cob")) {}

void TACBrPixEndPointCob::Clear()
{
    Problema.Clear();
    CobSolicitada.Clear();
    CobGerada.Clear();
    CobCompleta.Clear();
}

bool TACBrPixEndPointCob::CriarCobrancaImediata(const QString& txid)
{
    PSP().LogAcima(1, QStringLiteral("CriarCobrancaImediata( %1 )").arg(txid));
    const std::string corpo = platform::net::toJsonText(CobSolicitada.AsJSONObject());
    // Only the answer is cleared, not CobSolicitada, so the same charge can be sent again after a
    // failure.
    CobGerada.Clear();
    std::string resposta;
    if (!Enviar(QStringLiteral("PUT"), txid, corpo, 201, resposta))
        return false;
    CobGerada.LerJSON(pixjson::ler(resposta));
    return true;
}

bool TACBrPixEndPointCob::ConsultarCobrancaImediata(const QString& txid, int revisao)
{
    PSP().LogAcima(1, QStringLiteral("ConsultarCobrancaImediata( %1, %2 )").arg(txid).arg(revisao));
    CobCompleta.Clear();
    std::string resposta;
    // The revision is always sent, so 0 goes out as "revisao=0" rather than being left out.
    if (!Enviar(QStringLiteral("GET"), txid, {}, 200, resposta, {QStringLiteral("revisao=%1").arg(revisao)}))
        return false;
    CobCompleta.LerJSON(pixjson::ler(resposta));
    return true;
}

// ---- /cobv

TACBrPixEndPointCobV::TACBrPixEndPointCobV(TPixCDPSP* psp) : TACBrPixEndPoint(psp, QStringLiteral("/cobv")) {}

void TACBrPixEndPointCobV::Clear()
{
    Problema.Clear();
    CobVSolicitada.Clear();
    CobVGerada.Clear();
    CobVRevisada.Clear();
}

bool TACBrPixEndPointCobV::CriarCobranca(const QString& txid)
{
    PSP().LogAcima(1, QStringLiteral("CriarCobranca( %1 )").arg(txid));
    const std::string corpo = platform::net::toJsonText(CobVSolicitada.AsJSONObject());
    CobVGerada.Clear();
    std::string resposta;
    if (!Enviar(QStringLiteral("PUT"), txid, corpo, 201, resposta))
        return false;
    CobVGerada.LerJSON(pixjson::ler(resposta));
    return true;
}

// Sends only what CobVRevisada holds and stores the answer in CobVGerada, replacing the one from
// CriarCobranca. The expected status is 200, not 201, because the charge already exists.
bool TACBrPixEndPointCobV::RevisarCobranca(const QString& txid)
{
    PSP().LogAcima(1, QStringLiteral("RevisarCobranca( %1 )").arg(txid));
    const std::string corpo = platform::net::toJsonText(CobVRevisada.AsJSONObject());
    CobVGerada.Clear();
    std::string resposta;
    if (!Enviar(QStringLiteral("PATCH"), txid, corpo, 200, resposta))
        return false;
    CobVGerada.LerJSON(pixjson::ler(resposta));
    return true;
}

} // namespace boleto
