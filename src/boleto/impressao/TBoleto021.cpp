/*
 * Builds the form of bank 021 from the same shared tables and band heights as the general form,
 * editing the tables before montar turns them into components. The three full copies go through
 * copiaCompleta, while the delivery receipt only loses its bank name. The logos come last, at
 * fixed places, and the slip's band repaints its bars through beforePrint.
 */
#include "boleto/impressao/TBoleto021.h"

#include "boleto/impressao/GradeBoleto.h"

namespace boleto {

namespace {

const QString kBanestes = QStringLiteral("021");

// A full copy of the general form with the ASBACE line under its instructions (which end above it), one
// logo and no bank name, and no QR code.
Tabela copiaCompleta(Tabela t, const char* chave, double topoChave, double alturaInstrucoes)
{
    // The table is a copy taken by value, so the edits stay within this form. Names still carry
    // the # of the shared tables, as the suffix is only given to montar.
    tira(t, "txtNomeBanco#");
    tira(t, "ImgQRCode#");
    componente(t, "txtInstrucoes#").h = alturaInstrucoes;
    t.push_back(caixa(chave, 5, topoChave, 504, 12, 6, Esq, true));
    return t;
}

} // namespace

TBoleto021::TBoleto021()
    : FormularioBoleto(QStringLiteral("TBoleto021"), kAlturaEntrega, kAlturaRecibo, kAlturaFicha, kAlturaCompensacao)
{
    Tabela entrega = tabelaComprovanteEntrega();
    tira(entrega, "txtNomeBancoEntrega");
    montar(*QRBandComprovanteEntrega, entrega, sufixo(cEntrega));
    montar(*QRSubDetail1, copiaCompleta(tabelaReciboPagador(), "txtChaveASBACE1", 240, 95), sufixo(cRecibo));
    montar(*QRFichaRegistro, copiaCompleta(tabelaFichaRegistro(), "txtChaveASBACE2", 236, 95), sufixo(cFicha));
    montar(*bandDetalhe, copiaCompleta(tabelaFichaCompensacao(), "txtChaveASBACE3", 239, 95), sufixo(cCompensacao));

    acrescentaLogo(cEntrega, "imgNomeBancoEntregaBanestes", kBanestes, QRectF(2, 3, 136, 32), true);
    acrescentaLogo(cRecibo, "imgNomeBancoBanestes1", kBanestes, QRectF(2, 2, 131, 32), true);
    acrescentaLogo(cFicha, "imgNomeBancoBanestes2", kBanestes, QRectF(1, 0, 132, 28), true);
    acrescentaLogo(cCompensacao, "imgNomeBancoBanestes3", kBanestes, QRectF(4, 5, 128, 26), true);
    // Set on the compensation slip's band alone; the other three copies have no such handler here.
    bandDetalhe->beforePrint = [this](platform::report::Band& band, bool& imprime) {
        bandDetalheBeforePrint(band, imprime);
    };
}

void TBoleto021::bandDetalheBeforePrint(platform::report::Band& Sender, bool& PrintBand)
{
    repintaBarras(Sender, PrintBand);
}

} // namespace boleto
