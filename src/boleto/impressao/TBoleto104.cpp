/*
 * Builds the form of bank 104 by editing copies of the shared tables, then mounting them in bands
 * with heights of its own. Changes common to the full copies are in copiaCompleta; the receipt,
 * registration sheet and slip functions call it and add what is particular to them. The service
 * lines and logos are added to the mounted form.
 */
#include "boleto/impressao/TBoleto104.h"

#include "boleto/impressao/GradeBoleto.h"

namespace boleto {

namespace {

const QString kCaixa = QStringLiteral("104");

// The differences of a full copy; dy is the copy's shift from the compensation slip's grid.
Tabela copiaCompleta(Tabela t, double dy)
{
    // The bank name is placed without dy, so it has the same position in the three full copies,
    // unlike the rows below.
    posiciona(t, "txtNomeBanco#", 0, 10, 136, 19);
    componente(t, "lblLocalPagamento#").texto = "Local de Pagamento";
    // No CIP box; rows 3 and 4 keep their left boxes narrower.
    tira(t, "lblCIP#");
    tira(t, "txtCIP#");
    posiciona(t, "lblDataDocumento#", 2, 85 + dy, 106);
    posiciona(t, "txtDataDocumento#", 8, 96 + dy, 100);
    posiciona(t, "lblNumeroDocumento#", 117, 85 + dy, 110);
    posiciona(t, "txtNumeroDocumento#", 113, 96 + dy, 103);
    posiciona(t, "lblCarteira#", 117, 109 + dy, 50);
    posiciona(t, "txtCarteira#", 113, 120 + dy, 53);
    posiciona(t, "lblEspecieMoeda#", 174, 109 + dy, 52);
    posiciona(t, "txtEspecieMoeda#", 172, 120 + dy, 55);
    componente(t, "txtInstrucoes#").w = 500;
    // The x values are compared exactly and must match those of the shared grid: if a line moves
    // there, it stays here beside its replacement.
    std::erase_if(
        t, [](const Componente& c) { return c.peca == Peca::LinhaV && (c.x == 96 || c.x == 125 || c.x == 180); });
    // With dy 0 the first line runs from 85 to 133, through rows 3 and 4, and the second from 109
    // to 133, in row 4 only. In the registration sheet, dy is -4 and they start at 81 and 105.
    t.insert(t.end(), {linhaV(110, 85 + dy, 48), linhaV(169, 109 + dy, 24)});
    return t;
}

Tabela reciboPagador()
{
    Tabela t = copiaCompleta(tabelaReciboPagador(), 0);
    tira(t, "txtLinhaDigitavel");
    tira(t, "lblReciboPagador");
    posiciona(t, "lblReciboSacado", 581, 1, 125, 19);
    componente(t, "lblReciboSacado").pontos = 9;
    // The memo spans 343 to 379, just above the cut line moved to 380 below.
    Componente servico = memo("QRMemo1", 43, 343, 633, 36, 7);
    servico.alinha = Centro;
    t.insert(t.end(), {caixa("txtLinhaDigitavel4", 224, 16, 481, 19, 12, Centro), servico});
    posiciona(t, "lnCorte", 0, 380);
    return t;
}

Tabela fichaRegistro()
{
    // The rename must precede copiaCompleta, which looks the box up as txtCIP#.
    Tabela t = tabelaFichaRegistro();
    componente(t, "txtCip2").nome = "txtCIP#"; // taken out with the other copies' CIP box
    return copiaCompleta(std::move(t), -4);
}

Tabela fichaCompensacao()
{
    Tabela t = copiaCompleta(tabelaFichaCompensacao(), 0);
    posiciona(t, "imgCodigoBarras3", 21, 316, 413, 50);
    return t;
}

} // namespace

// Heights go in the order delivery receipt, payer's receipt, registration sheet, slip. The
// receipt's 390 has to hold the cut line at 380.
TBoleto104::TBoleto104() : FormularioBoleto(QStringLiteral("TBoleto104"), 187, 390, 339, 380)
{
    Tabela entrega = tabelaComprovanteEntrega();
    posiciona(entrega, "txtNomeBancoEntrega", 3, 15, 137, 16);
    montar(*QRBandComprovanteEntrega, entrega, sufixo(cEntrega));
    montar(*QRSubDetail1, reciboPagador(), sufixo(cRecibo));
    montar(*QRFichaRegistro, fichaRegistro(), sufixo(cFicha));
    montar(*bandDetalhe, fichaCompensacao(), sufixo(cCompensacao));
    // Looked up by name in the form, so this has to follow the mounting of the receipt that brings
    // QRMemo1.
    memo(QStringLiteral("QRMemo1")).lines = {
        QStringLiteral("SAC CAIXA: 0800 726 0101 (informações, reclamações, sugestões e elogios)"),
        QStringLiteral("Para pessoas com deficiência auditiva ou de fala: 0800 726 2492"),
        QStringLiteral("Ouvidoria: 0800 725 7474    www.caixa.gov.br"),
    };

    acrescentaLogo(cEntrega, "imgNomeBancoEntrega", kCaixa, QRectF(3, 3, 136, 32), true);
    acrescentaLogo(cRecibo, "imgNomeBanco", kCaixa, QRectF(1, 2, 134, 32), true);
    acrescentaLogo(cFicha, "imgNomeBanco2", kCaixa, QRectF(1, -1, 132, 32), true);
    acrescentaLogo(cCompensacao, "imgNomeBanco3", kCaixa, QRectF(1, 2, 132, 32), true);
    bandDetalhe->beforePrint = [this](platform::report::Band& band, bool& imprime) {
        bandDetalheBeforePrint(band, imprime);
    };
}

void TBoleto104::bandDetalheBeforePrint(platform::report::Band& Sender, bool& PrintBand)
{
    repintaBarras(Sender, PrintBand);
}

} // namespace boleto
