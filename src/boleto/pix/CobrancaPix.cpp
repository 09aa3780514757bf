/*
 * Carries out each PIX operation of a title as one self-contained run against the bank. A routine
 * creates its client and PSP as locals, has ConfigurarPixCD fill them from the settings, fills the
 * request object of the endpoint it needs, makes the call and copies the answer into plain
 * structs. Configuration has to come first, since the key in the request is read back from the
 * PSP. An endpoint that answers false leads to falhou, unless the routine gives status 404 a
 * meaning of its own. No state outlives a call: what links one call to the next is the txid and
 * location in the title.
 */
#include "boleto/pix/CobrancaPix.h"

#include "boleto/pix/PixCDLoc.h"
#include "boleto/pix/PixCDPSPItau.h"

#include <QUuid>

namespace boleto {

namespace {

constexpr double kBancoItau = 341;

// Takes the endpoint that made the failed call, as the problem text is read from that object.
// Being noreturn, it can stand as the last statement of a function that returns a value.
[[noreturn]] void falhou(const TACBrPixEndPoint& endPoint)
{
    throw EACBrPixHttpException(TextoProblema(endPoint.Problema));
}

// A created charge: its location, and the copy-and-paste payload the bank gave or, when it gave none,
// the dynamic code of the location.
TDadosQrCode cobrancaCriada(TPixCDLoc& pixCD, const TACBrPIXLocationCompleta& loc, const QString& pixCopiaECola,
                            const QString& txid)
{
    // A payload of blanks only counts as none, so the code is then built from the location. That
    // needs the receiver already set in pixCD, which ConfigurarPixCD does.
    const QString payload = pixCopiaECola.trimmed();
    return {QString::number(loc.id), loc.location,
            payload.isEmpty() ? pixCD.GerarQRCodeDinamico(loc.location) : payload, txid};
}

// Leaves out the state, which TACBrPIXDadosBRCode has no field for; ConfigurarPixCD adds it on its
// own.
void receberDe(TACBrPixRecebedor& recebedor, const TConfiguracaoPix& config)
{
    recebedor.setNome(config.RecebedorNome);
    recebedor.setCEP(config.RecebedorCEP);
    recebedor.setCidade(config.RecebedorCidade);
}

} // namespace

QString TextoProblema(const TACBrPIXProblema& problema)
{
    QString texto = QStringLiteral("%1 (HTTP %2)").arg(problema.title).arg(problema.status);
    if (!problema.detail.isEmpty())
        texto += QStringLiteral(": ") + problema.detail;
    // Each violation brings its own leading line break, so a problem without any stays on one
    // line: title "Not Found" with status 404 and no detail gives "Not Found (HTTP 404)".
    for (const auto& v : problema.violacoes)
        texto += QStringLiteral("\n%1: %2").arg(v.propriedade, v.razao);
    return texto;
}

TACBrPIXDevedor DevedorPix(const TCobranca& cobranca)
{
    TACBrPIXDevedor devedor;
    // A blank name ends it here with an empty payer, even when the title has a document.
    const QString nome = cobranca.CompradorNome.trimmed();
    if (nome.isEmpty())
        return devedor;
    devedor.nome = nome;
    QString documento;
    // Keeps ASCII digits only, so punctuation may stay in the title: "123.456.789-09" leaves 11
    // digits and goes to cpf, "12.345.678/0001-95" leaves 14 and goes to cnpj. Check digits are
    // not verified here.
    for (const QChar c : cobranca.CompradorDocumento)
        if (c >= u'0' && c <= u'9')
            documento += c;
    if (documento.isEmpty())
        raise(QStringLiteral("Caso o Nome do Devedor seja Informado, é necessário informar CPF ou CNPJ"));
    (documento.size() < 12 ? devedor.cpf : devedor.cnpj) = documento;
    return devedor;
}

// Id128 writes the GUID without braces or hyphens, which leaves only letters and digits, as a txid
// requires.
QString NovoTxId() { return QUuid::createUuid().toString(QUuid::Id128); }

// Returns whether the bank is 341. Callers test this before any request, because otherwise pixCD
// has no PSP and psp no credentials.
bool ConfigurarPixCD(const TConfiguracaoPix& config, TPixCDLoc& pixCD, TPixCDPSPItau& psp)
{
    receberDe(pixCD.Recebedor, config);
    pixCD.Recebedor.setUF(config.RecebedorUF);
    const bool itau = config.CodigoBanco == kBancoItau;
    if (itau) {
        // Only the address is handed over: psp remains the caller's object and must exist for as
        // long as pixCD makes use of it.
        pixCD.setPSP(&psp);
        psp.setChavePIX(config.ChavePIX);
        psp.setClientID(config.ClientID);
        psp.setClientSecret(config.ClientSecret);
        psp.setArquivoChavePrivada(config.ArqChavePrivada);
        psp.setArquivoCertificado(config.ArqCertificado);
    }
    pixCD.Ambiente = TACBrPixCDAmbienteLoc(config.Ambiente);
    pixCD.TimeOut = config.TimeOut;
    return itau;
}

// An empty QrCode is the sign of failure, not an empty struct: when building the code throws, the
// id, location and txid are still filled in.
TDadosQrCode RefazerQrCodeCobranca(const TConfiguracaoPix& config, const TCobranca& cobranca)
{
    TPixCDLoc pixCD;
    TPixCDPSPItau psp;
    if (!ConfigurarPixCD(config, pixCD, psp) || cobranca.QR_TXID.isEmpty() || cobranca.QR_LOCATION.isEmpty())
        return {};
    TDadosQrCode dados{cobranca.QR_IDLOCATION, cobranca.QR_LOCATION, {}, cobranca.QR_TXID};
    try {
        dados.QrCode = pixCD.GerarQRCodeDinamico(cobranca.QR_LOCATION, cobranca.QR_TXID);
    } catch (const std::exception&) {
        // no code: the caller creates a new charge, whose payload the bank gives
    }
    return dados;
}

// Works for any bank, since it neither checks CodigoBanco nor sets a PSP. Unlike
// RefazerQrCodeCobranca, it lets an exception from building the code reach the caller.
TDadosQrCode RefazerQrCodeLocation(const TConfiguracaoPix& config, const TCobranca& cobranca)
{
    if (cobranca.QR_IDLOCATION.trimmed().isEmpty() || cobranca.QR_LOCATION.isEmpty())
        return {};
    TPixCDLoc pixCD;
    receberDe(pixCD.Recebedor, config);
    return {cobranca.QR_IDLOCATION, cobranca.QR_LOCATION,
            pixCD.GerarQRCodeDinamico(cobranca.QR_LOCATION, cobranca.QR_TXID), cobranca.QR_TXID};
}

TDadosQrCode CriarCobrancaImediataPix(const TConfiguracaoPix& config, const TCobranca& cobranca)
{
    TPixCDLoc pixCD;
    TPixCDPSPItau psp;
    if (!ConfigurarPixCD(config, pixCD, psp))
        return {};
    // A reference to the endpoint's own request, not a copy: CriarCobrancaImediata is later given
    // the txid alone. Filling it before the query also means that a payer without a document
    // raises before the bank is contacted.
    TACBrPIXCobSolicitada& pedido = psp.epCob.CobSolicitada;
    pedido.Clear();
    pedido.chave = psp.ChavePIX();
    pedido.expiracao = cobranca.TempoExpiracao;
    pedido.devedor = DevedorPix(cobranca);
    pedido.original = cobranca.ValorOriginal;
    pedido.modalidadeAlteracao = cobranca.AlterarValor;

    // A charge still active at the bank is kept: its code is rebuilt from what the title stored. When the
    // stored charge cannot be read (other than "no such charge"), nothing new is created: the old one may
    // still be payable, and a title must never carry two.
    if (!cobranca.QR_TXID.isEmpty()) {
        // Three outcomes go on to a new charge below: status 404, a charge found in a state other
        // than stcATIVA, and an active one whose code could not be rebuilt.
        if (!psp.epCob.ConsultarCobrancaImediata(cobranca.QR_TXID, 0)) {
            if (psp.Http.Resposta.status != 404)
                falhou(psp.epCob);
        } else if (psp.epCob.CobCompleta.status == stcATIVA) {
            const TDadosQrCode refeito = RefazerQrCodeCobranca(config, cobranca);
            if (!refeito.QrCode.isEmpty())
                return refeito;
        }
    }

    // The stored txid is not used again; a new charge gets a new one, and the caller receives it
    // in IdTX.
    const QString txid = NovoTxId();
    if (!psp.epCob.CriarCobrancaImediata(txid))
        falhou(psp.epCob);
    return cobrancaCriada(pixCD, psp.epCob.CobGerada.loc, psp.epCob.CobGerada.pixCopiaECola, txid);
}

// Does not look at a txid already stored in the title, so each successful call creates another
// charge.
TDadosQrCode GerarCobrancaVencimentoPix(const TConfiguracaoPix& config, const TCobranca& cobranca)
{
    TPixCDLoc pixCD;
    TPixCDPSPItau psp;
    if (!ConfigurarPixCD(config, pixCD, psp))
        return {};
    TACBrPIXCobVSolicitada& pedido = psp.epCobV.CobVSolicitada;
    pedido.Clear();
    pedido.chave = psp.ChavePIX();
    pedido.dataDeVencimento = cobranca.Vencimento.date();
    pedido.validadeAposVencimento = cobranca.DiasPagarAposVenc;
    pedido.devedor = DevedorPix(cobranca);
    pedido.original = cobranca.ValorOriginal;
    pedido.multa = {cobranca.MultaModaliade, cobranca.MultaValorPerc};
    pedido.juros = {cobranca.JurosModaliade, cobranca.JurosValorPerc};
    // With modality 2 and value 5 the list gets one entry of 5 on the due date and valorPerc stays
    // as Clear left it; with modality 3 the list stays empty and valorPerc becomes 5.
    pedido.desconto.modalidade = cobranca.DescontoModaliade;
    // Fixed value or percentage up to a date: one entry on the due date; the other modalities per day.
    if (cobranca.DescontoModaliade == 1 || cobranca.DescontoModaliade == 2)
        pedido.desconto.descontosDataFixa.append({cobranca.Vencimento.date(), cobranca.DescontoValorPerc});
    else
        pedido.desconto.valorPerc = cobranca.DescontoValorPerc;

    const QString txid = NovoTxId();
    if (!psp.epCobV.CriarCobranca(txid))
        falhou(psp.epCobV);
    return cobrancaCriada(pixCD, psp.epCobV.CobVGerada.loc, psp.epCobV.CobVGerada.pixCopiaECola, txid);
}

bool CancelarCobrancaVencimentoPix(const TConfiguracaoPix& config, const TCobranca& cobranca)
{
    TPixCDLoc pixCD;
    TPixCDPSPItau psp;
    if (!ConfigurarPixCD(config, pixCD, psp))
        return false;
    // Cleared first so that the revision holds the new status and no other change.
    psp.epCobV.CobVRevisada.Clear();
    psp.epCobV.CobVRevisada.status = stcREMOVIDA_PELO_USUARIO_RECEBEDOR;
    if (psp.epCobV.RevisarCobranca(cobranca.QR_TXID))
        return true;
    if (psp.Http.Resposta.status == 404)
        return false;
    falhou(psp.epCobV);
}

TDadosQrCode CriarLocationPix(const TConfiguracaoPix& config, const TCobranca&)
{
    TPixCDLoc pixCD;
    TPixCDPSPItau psp;
    if (!ConfigurarPixCD(config, pixCD, psp))
        return {};
    psp.epLoc.LocSolicitada.Clear();
    if (!psp.epLoc.CriarLocation(NovoTxId()))
        falhou(psp.epLoc);
    const TACBrPIXLocationCompleta& loc = psp.epLoc.LocCompleta;
    // IdTX comes from the bank's answer, not from the txid generated for the request.
    return cobrancaCriada(pixCD, loc, psp.epLoc.CopiaECola, loc.txId);
}

TDadosQrCode ConsultarLocationPix(const TConfiguracaoPix& config, const TCobranca& cobranca)
{
    TPixCDLoc pixCD;
    TPixCDPSPItau psp;
    if (!ConfigurarPixCD(config, pixCD, psp))
        return {};
    psp.epLoc.LocSolicitada.Clear();
    if (!psp.epLoc.ConsultarLocation(cobranca.QR_IDLOCATION))
        falhou(psp.epLoc);
    const TACBrPIXLocationCompleta& loc = psp.epLoc.LocCompleta;
    // The code is built from the location the bank returned, not from the one stored in the title.
    return {QString::number(loc.id), loc.location, pixCD.GerarQRCodeDinamico(loc.location), loc.txId};
}

TDadosPagamento ConsultarCobrancaImediataPix(const TConfiguracaoPix& config, const TCobranca& cobranca,
                                             TACBrPIXCobCompleta& cobCompleta)
{
    TPixCDLoc pixCD;
    TPixCDPSPItau psp;
    if (!ConfigurarPixCD(config, pixCD, psp))
        return {};
    if (!psp.epCob.ConsultarCobrancaImediata(cobranca.QR_TXID, 0))
        falhou(psp.epCob);
    const TACBrPIXCobCompleta& cob = psp.epCob.CobCompleta;
    TDadosPagamento pagamento;
    pagamento.Status = cob.status;
    pagamento.Retorno = cob.AsJSON().toUtf8();
    // The list must be tested before first(), which is undefined on an empty one. Of payments of
    // 10.00 and 5.00 only the 10.00 is reported in pagamento; the charge handed back still holds
    // both.
    if (cob.status == stcCONCLUIDA && !cob.pix.isEmpty()) {
        pagamento.Valor = cob.pix.first().valor;
        pagamento.endToEndId = cob.pix.first().endToEndId;
        pagamento.DataHora = cob.pix.first().horario;
    }
    // Copied because cob refers to a member of the local psp. It is assigned last, so for another
    // bank or a failed query the caller's object stays untouched.
    cobCompleta = cob;
    return pagamento;
}

} // namespace boleto
