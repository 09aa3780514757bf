#pragma once
// The PIX API's immediate (cob) and due-date (cobv) charges: what is sent to create or revise one and
// what the bank answers.
#include "boleto/pix/PixSchemas.h"

#include <QDate>

namespace boleto {

struct TACBrPIXDevedor {
    QString nome;
    QString cpf;
    QString cnpj;

    bool vazio() const { return nome.isEmpty() && cpf.isEmpty() && cnpj.isEmpty(); }
    platform::net::Json AsJSONObject() const;
    void LerJSON(const platform::net::Json& json);
};

// One payment received for a charge.
struct TACBrPIXPix {
    QString endToEndId;
    QString txid;
    double valor = 0;
    QDateTime horario; // UTC
    QString infoPagador;
};

struct TACBrPIXCobSolicitada {
    int expiracao = 0; // calendario, seconds
    TACBrPIXDevedor devedor;
    double original = 0;              // valor
    bool modalidadeAlteracao = false; // valor
    QString chave;
    QString solicitacaoPagador;

    void Clear() { *this = {}; }
    platform::net::Json AsJSONObject() const;
};

// An immediate charge as the bank answers for it; pix holds its payments (read, never sent).
struct TACBrPIXCobCompleta {
    QString txid;
    int revisao = 0;
    QDateTime criacao;
    int expiracao = 0;
    TACBrPIXLocationCompleta loc;
    QString location;
    TACBrPIXStatusCobranca status = stcNENHUM;
    TACBrPIXDevedor devedor;
    double original = 0;
    bool modalidadeAlteracao = false;
    QString chave;
    QString solicitacaoPagador;
    QString pixCopiaECola;
    QList<TACBrPIXPix> pix;
    QString json; // the answer as it came

    void Clear() { *this = {}; }
    void LerJSON(const platform::net::Json& json);
    const QString& AsJSON() const { return json; }
};
using TACBrPIXCobGerada = TACBrPIXCobCompleta;

struct TACBrPIXModalidadeValor {
    int modalidade = 0; // 0: not sent
    double valorPerc = 0;
};

struct TACBrPIXDescontoDataFixa {
    QDate data;
    double valorPerc = 0;
};

struct TACBrPIXDesconto : TACBrPIXModalidadeValor {
    QList<TACBrPIXDescontoDataFixa> descontosDataFixa;
};

struct TACBrPIXCobVSolicitada {
    QDate dataDeVencimento;         // calendario
    int validadeAposVencimento = 0; // calendario, days
    TACBrPIXDevedor devedor;
    double original = 0; // valor
    TACBrPIXModalidadeValor multa;
    TACBrPIXModalidadeValor juros;
    TACBrPIXDesconto desconto;
    QString chave;
    QString solicitacaoPagador;

    void Clear() { *this = {}; }
    platform::net::Json AsJSONObject() const;
};

struct TACBrPIXCobVGerada {
    QString txid;
    int revisao = 0;
    TACBrPIXLocationCompleta loc;
    TACBrPIXStatusCobranca status = stcNENHUM;
    QString pixCopiaECola;
    QString json;

    void Clear() { *this = {}; }
    void LerJSON(const platform::net::Json& json);
};

// A revision of a due-date charge; only the status is revised here.
struct TACBrPIXCobVRevisada {
    TACBrPIXStatusCobranca status = stcNENHUM;

    void Clear() { *this = {}; }
    platform::net::Json AsJSONObject() const;
};

} // namespace boleto
