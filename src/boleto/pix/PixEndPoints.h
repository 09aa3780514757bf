#pragma once
// The endpoints of the PIX API that the PSP reaches: payload locations (/loc), immediate charges (/cob)
// and due-date charges (/cobv). Each call clears the previous answer; a failed one returns false with
// Problema filled.
#include "boleto/pix/PixSchemas.h"
#include "boleto/pix/PixSchemasCob.h"

#include <QString>
#include <QStringList>

#include <string>

namespace boleto {

class TPixCDPSP;

class TACBrPixEndPoint {
public:
    TACBrPixEndPoint(TPixCDPSP* psp, QString endPoint);
    virtual ~TACBrPixEndPoint() = default;
    TACBrPixEndPoint(const TACBrPixEndPoint&) = delete;
    TACBrPixEndPoint& operator=(const TACBrPixEndPoint&) = delete;

    TPixCDPSP& PSP() const { return *psp_; }
    const QString& EndPoint() const { return endPoint_; }
    TACBrPIXProblema Problema;

protected:
    // One request on the endpoint, with an id after it when given and the JSON body when not empty:
    // true for the expected status, else the problem is filled.
    bool Enviar(const QString& metodo, const QString& id, const std::string& corpo, int statusEsperado,
                std::string& resposta, const QStringList& consulta = {});

private:
    TPixCDPSP* psp_;
    QString endPoint_;
};

class TACBrPixEndPointLoc : public TACBrPixEndPoint {
public:
    explicit TACBrPixEndPointLoc(TPixCDPSP* psp);

    TACBrPIXLocationCobSolicitada LocSolicitada;
    TACBrPIXLocationCompleta LocCompleta;
    QString CopiaECola;

    // POST /loc; the txid is only logged.
    bool CriarLocation(const QString& txid);
    // GET /loc/{id}; false at once for an empty id.
    bool ConsultarLocation(const QString& idLocation);
    void Clear();

private:
    void GerarCopiaECola();
};

class TACBrPixEndPointCob : public TACBrPixEndPoint {
public:
    explicit TACBrPixEndPointCob(TPixCDPSP* psp);

    TACBrPIXCobSolicitada CobSolicitada;
    TACBrPIXCobGerada CobGerada;
    TACBrPIXCobCompleta CobCompleta;

    bool CriarCobrancaImediata(const QString& txid);                  // PUT /cob/{txid}
    bool ConsultarCobrancaImediata(const QString& txid, int revisao); // GET /cob/{txid}?revisao=
    void Clear();
};

class TACBrPixEndPointCobV : public TACBrPixEndPoint {
public:
    explicit TACBrPixEndPointCobV(TPixCDPSP* psp);

    TACBrPIXCobVSolicitada CobVSolicitada;
    TACBrPIXCobVGerada CobVGerada;
    TACBrPIXCobVRevisada CobVRevisada;

    bool CriarCobranca(const QString& txid);   // PUT /cobv/{txid}
    bool RevisarCobranca(const QString& txid); // PATCH /cobv/{txid}
    void Clear();
};

} // namespace boleto
