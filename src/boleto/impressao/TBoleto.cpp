/*
 * Lays out the general slip form in its constructor. The base class takes the heights of the four
 * bands, montar places a shared table in each band under that copy's suffix, and the logos of
 * kLogos are then added copy by copy. Nothing here depends on a title: the form starts with the
 * logos of all the listed banks, and the later fill empties logos on it. When the report comes to
 * print the compensation slip, the band calls back into the form, which hands over to
 * repintaBarras.
 */
#include "boleto/impressao/TBoleto.h"

#include "boleto/impressao/GradeBoleto.h"

namespace boleto {

namespace {

// The banks shown by a logo, with their image in each copy (in the order of Copia: delivery receipt,
// payer's receipt, registration sheet, compensation slip; null where the copy has none).
struct LogoGeral {
    const char* banco;
    const char* imagens[4];
};

// The image names are written out whole because they follow no single pattern: the slip's logo is
// imgNomeBanco03 for 399 but imgNomeBancoReal3 for 356, and the receipt's is imgNomeBancoDaycoval1
// for 707. Bank codes are text, which keeps the leading zero of 033 and 094.
const LogoGeral kLogos[] = {
    {"399", {"imgNomeBancoEntrega", "imgNomeBanco", "imgNomeBanco2", "imgNomeBanco03"}},
    {"356", {"imgNomeBancoEntregaReal", "imgNomeBancoReal", "imgNomeBancoReal2", "imgNomeBancoReal3"}},
    {"748", {"imgNomeBancoEntregaSicredi", "imgNomeBancoSicredi", "imgNomeBancoSicredi2", "imgNomeBancoSicredi3"}},
    {"341", {"imgNomeBancoEntregaItau", "imgNomeBancoItau", "imgNomeBancoItau2", "imgNomeBancoItau3"}},
    {"653", {"imgNomeBancoEntregaVoiter", "imgNomeBancoVoiter", "imgNomeBancoVoiter2", "imgNomeBancoVoiter3"}},
    {"033",
     {"imgNomeBancoEntregaSantander", "imgNomeBancoSantander", "imgNomeBancoSantander2", "imgNomeBancoSantander3"}},
    {"246", {"imgNomeBancoEntregaABC", "imgNomeBancoABC", "imgNomeBancoABC2", "imgNomeBancoABC3"}},
    {"756", {"imgNomeBancoEntregaSicoob", "imgNomeBancoSicoob", "imgNomeBancoSicoob2", "imgNomeBancoSicoob3"}},
    {"707", {nullptr, "imgNomeBancoDaycoval1", "imgNomeBancoDaycoval2", "imgNomeBancoDaycoval3"}},
    {"224", {nullptr, "imgNomeBancoFibra1", "imgNomebancoFibra2", "imgNomeBancoFibra3"}},
    {"212", {"imgNomeBancoEntregaOriginal", "imgNomeBancoOriginal", "imgNomeBancoOriginal2", "imgNomeBancoOriginal3"}},
    {"643", {"imgNomeBancoEntregaPine", "imgNomeBancoPine1", "imgNomeBancoPine2", "imgNomeBancoPine3"}},
    {"329", {"imgNomeBancoEntregaQI", "imgNomeBancoQI", "imgNomeBancoQI2", "imgNomeBancoQI3"}},
    {"604",
     {"imgNomeBancoEntregaIndustrial", "imgNomeBancoIndustrial", "imgNomeBancoIndustrial2", "imgNomeBancoIndustrial3"}},
    {"457", {"imgNomeBancoEntregaUY3", "imgNomeBancoUY3", "imgNomeBancoUY32", "imgNomeBancoUY33"}},
    {"094", {"imgNomeBancoEntregaFinaxis", "imgNomeBancoFinaxis", "imgNomeBancoFinaxis2", "imgNomeBancoFinaxis3"}},
    {"274", {"imgNomeBancoEntregaBMP", "imgNomeBancoBMP", "imgNomeBancoBMP2", "imgNomeBancoBMP3"}},
    {"133", {"imgNomeBancoEntregaCresol", "imgNomeBancoCresol", "imgNomeBancoCresol2", "imgNomeBancoCresol3"}},
    {"336", {"imgNomeBancoEntregaC6Bank", "imgNomeBancoC6Bank", "imgNomeBancoC6Bank2", "imgNomeBancoC6Bank3"}},
    {"208", {"imgNomeBancoEntregaBTG", "imgNomeBancoBTG1", "imgNomeBancoBTG2", "imgNomeBancoBTG3"}},
    {"637", {"imgNomeBancoEntregaSofisa", "imgNomeBancoSofisa1", "imgNomeBancoSofisa2", "imgNomeBancoSofisa3"}},
};

} // namespace

TBoleto::TBoleto()
    : FormularioBoleto(QStringLiteral("TBoleto"), kAlturaEntrega, kAlturaRecibo, kAlturaFicha, kAlturaCompensacao)
{
    montar(*QRBandComprovanteEntrega, tabelaComprovanteEntrega(), sufixo(cEntrega));
    montar(*QRSubDetail1, tabelaReciboPagador(), sufixo(cRecibo));
    montar(*QRFichaRegistro, tabelaFichaRegistro(), sufixo(cFicha));
    montar(*bandDetalhe, tabelaFichaCompensacao(), sufixo(cCompensacao));
    // Copia serves as the index into imagens, so its values must stay 0 to 3 in the order of the
    // columns. For 707 the delivery receipt's entry is null and is skipped, which leaves three
    // logos; 399 gets four.
    for (const LogoGeral& logo : kLogos) {
        const QString banco = QString::fromLatin1(logo.banco);
        for (const Copia copia : {cEntrega, cRecibo, cFicha, cCompensacao})
            if (const char* nome = logo.imagens[copia])
                acrescentaLogo(copia, nome, banco, lugarLogo(banco, copia), logoEsticado(banco, copia));
    }
    // The lambda keeps this, so the form must stay at the same address for as long as its band can
    // be printed.
    bandDetalhe->beforePrint = [this](platform::report::Band& band, bool& imprime) {
        bandDetalheBeforePrint(band, imprime);
    };
}

// Runs at print time, not during construction, so repintaBarras works on what the band holds by
// then.
void TBoleto::bandDetalheBeforePrint(platform::report::Band& Sender, bool& PrintBand)
{
    repintaBarras(Sender, PrintBand);
}

} // namespace boleto
