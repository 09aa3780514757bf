/*
 * Keeps a client's half of its link with a PSP, writes the log that both share, and builds the
 * receiver's BR Codes. Client and PSP hold the same PixVinculo, and whichever client is written in
 * its cliente field has the PSP; one pushed out by another may still hold the link but no longer
 * finds itself in it. Generating a code logs the call, runs the checks, raises their text as an
 * exception if there is any, and otherwise logs and returns the code.
 */
#include "boleto/pix/PixCDLoc.h"

#include "boleto/pix/BRCode.h"
#include "boleto/pix/PixCDPSP.h"

#include <QDateTime>
#include <QFile>

namespace boleto {

namespace {

QString valorLog(double valor) { return QString::number(valor, 'f', 2); }

} // namespace

TPixCDLoc::~TPixCDLoc()
{
    // PSP() is null once another client has taken the PSP, so that client's entry in the shared
    // link is left alone.
    if (PSP())
        vinculo_->cliente = nullptr;
}

void TPixCDLoc::setPSP(TPixCDPSP* psp)
{
    if (psp == PSP())
        return;
    RegistrarLog(QStringLiteral("Atribuindo PSP: ") + TPixCDPSP::Descricao(psp));
    if (PSP())
        vinculo_->cliente = nullptr;
    // Also drops a link left over from a PSP that was destroyed or taken by another client, where
    // PSP() is already null.
    vinculo_.reset();
    if (psp) {
        // The PSP's earlier client, if any, finds itself no longer written in.
        vinculo_ = psp->Vinculo();
        vinculo_->cliente = this;
    }
}

void TPixCDLoc::RegistrarLog(const QString& linha, int nivel)
{
    bool tratado = false;
    // Called before the level and the file are looked at, so the handler also gets lines above
    // NivelLog, and gets them with ArqLOG empty.
    if (QuandoGravarLog)
        QuandoGravarLog(linha, tratado);
    if (tratado || ArqLOG.isEmpty() || NivelLog < nivel)
        return;
    // The log holds payer data: the owner's alone, also when an older log was left readable by others.
    constexpr QFileDevice::Permissions kSoDoDono = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    QFile arquivo(ArqLOG);
    if (!arquivo.open(QIODevice::WriteOnly | QIODevice::Append, kSoDoDono))
        return; // the log never stops a payment
    constexpr QFileDevice::Permissions kDeOutros =
        QFileDevice::ExeOwner | QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup
        | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
    // The permissions passed to open apply just when it creates the file, so an existing log is
    // corrected here.
    if (arquivo.permissions() & kDeOutros)
        arquivo.setPermissions(kSoDoDono);
    const QString prefixo = QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yy hh:mm:ss:zzz"));
    arquivo.write((prefixo + QStringLiteral(" - ") + linha + u'\n').toUtf8());
}

QString TPixCDLoc::GerarQRCodeEstatico(double valor, const QString& infoAdicional, const QString& txid)
{
    const TPixCDPSP* psp = PSP();
    if (!psp)
        DispararExcecao(EACBrPixException(QStringLiteral("Componente ACBrPSP não atribuido")));
    return GerarQRCodeEstatico(psp->ChavePIX(), valor, infoAdicional, txid);
}

QString TPixCDLoc::GerarQRCodeEstatico(const QString& chave, double valor, const QString& infoAdicional,
                                       const QString& txid)
{
    RegistrarLog(
        QStringLiteral("GerarQRCodeEstatico( %1, %2, %3, %4 )").arg(valorLog(valor), chave, infoAdicional, txid));
    const TACBrPIXDadosBRCode dados{Recebedor.Nome(), Recebedor.Cidade(), Recebedor.CEP(),
                                    Recebedor.CodCategoriaComerciante(), valor};
    // The check gets the same trimmed key as the code built below; an empty text means no error.
    const QString erros = ErrosQRCodeEstatico(dados, chave.trimmed(), infoAdicional, txid);
    if (!erros.isEmpty())
        DispararExcecao(EACBrPixException(erros));

    const QString codigo = QRCodeEstatico(dados, chave.trimmed(), infoAdicional, txid);
    RegistrarLog(QStringLiteral("   ") + codigo);
    return codigo;
}

QString TPixCDLoc::GerarQRCodeDinamico(const QString& location, const QString& txid, double valor)
{
    QString linha = QStringLiteral("GerarQRCodeDinamico( ") + location;
    if (!txid.isEmpty())
        linha += QStringLiteral(", ") + txid;
    if (valor > 0)
        linha += QStringLiteral(", ") + valorLog(valor);
    RegistrarLog(linha + QStringLiteral(" )"));
    const TACBrPIXDadosBRCode dados{Recebedor.Nome(), Recebedor.Cidade(), Recebedor.CEP(),
                                    Recebedor.CodCategoriaComerciante(), valor};
    const QString erros = ErrosQRCodeDinamico(dados, location);
    if (!erros.isEmpty())
        DispararExcecao(EACBrPixException(erros));

    const QString codigo = QRCodeDinamico(dados, location);
    RegistrarLog(QStringLiteral("   ") + codigo);
    return codigo;
}

} // namespace boleto
