#pragma once
// The PIX API's payload location and problem objects, read from and written to its JSON.
#include "boleto/pix/PixJson.h"
#include "boleto/pix/PixTipos.h"

#include <QDateTime>
#include <QList>
#include <QString>

namespace boleto {

struct TACBrPIXViolacao {
    QString razao;
    QString propriedade;
    QString valor;
};

// The problem object of an error answer (RFC 7807 as the PIX API uses it).
struct TACBrPIXProblema {
    QString type_uri;
    QString title;
    int status = 0;
    QString detail;
    QString correlationId;
    QList<TACBrPIXViolacao> violacoes;

    void Clear() { *this = {}; }
    void LerJSON(const platform::net::Json& json);
};

struct TACBrPIXLocationCobSolicitada {
    TACBrPIXTipoCobranca tipoCob = tcoNenhuma;

    void Clear() { *this = {}; }
    QString AsJSON() const; // "{}" when nothing is set
};

struct TACBrPIXLocationCompleta {
    qint64 id = 0;
    QString location;
    TACBrPIXTipoCobranca tipoCob = tcoNenhuma;
    QString txId;
    QDateTime criacao;

    void Clear() { *this = {}; }
    void LerJSON(const platform::net::Json& json);
};

} // namespace boleto
