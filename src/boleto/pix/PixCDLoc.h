#pragma once
// The PIX client: the receiver, the environment, the proxy, the time-out and the log, the link to the
// PSP that talks to the bank, and the BR Codes of the receiver.
#include "boleto/pix/PixRecebedor.h"
#include "boleto/pix/PixTipos.h"
#include "boleto/pix/PixVinculo.h"

#include <QString>

#include <functional>
#include <memory>

namespace boleto {

class TPixCDPSP;

class TPixCDLoc {
public:
    TPixCDLoc() = default;
    ~TPixCDLoc();
    TPixCDLoc(const TPixCDLoc&) = delete;
    TPixCDLoc& operator=(const TPixCDLoc&) = delete;

    QString Name;
    TACBrPixRecebedor Recebedor;
    TACBrPixDadosAutomacao DadosAutomacao;
    TACBrHttpProxy Proxy;
    int TimeOut = 90000; // milliseconds; 0: the HTTP client's own
    TACBrPixCDAmbienteLoc Ambiente = ambTeste;
    QString ArqLOG;   // empty: no log file
    int NivelLog = 1; // 1 to 4
    // Sees every log line first; setting the flag keeps the line out of the file.
    std::function<void(const QString& linha, bool& tratado)> QuandoGravarLog;

    TPixCDPSP* PSP() const { return vinculo_ && vinculo_->cliente == this ? vinculo_->psp : nullptr; }
    // Links both ways; the previous partners are unlinked.
    void setPSP(TPixCDPSP* psp);

    // Written to ArqLOG when NivelLog is at least the level, after "dd/mm/yy hh:nn:ss:zzz - ".
    void RegistrarLog(const QString& linha, int nivel = 1);

    // The static code with the PSP's key; "Componente ACBrPSP não atribuido" without a PSP.
    QString GerarQRCodeEstatico(double valor, const QString& infoAdicional = {}, const QString& txid = {});
    QString GerarQRCodeEstatico(const QString& chave, double valor, const QString& infoAdicional, const QString& txid);
    QString GerarQRCodeDinamico(const QString& location, const QString& txid = {}, double valor = 0);

    // Logs the error as "class: message" and raises it.
    template <class E>
    [[noreturn]] void DispararExcecao(const E& erro)
    {
        RegistrarLog(QString::fromLatin1(erro.ClassName()) + QStringLiteral(": ") + QString::fromUtf8(erro.what()));
        throw erro;
    }

private:
    std::shared_ptr<PixVinculo> vinculo_; // the PSP's link, while this client holds it
};

} // namespace boleto
