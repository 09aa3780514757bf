#include "boleto/impressao/TBoletoSemRegistro.h"

#include "boleto/impressao/GradeBoleto.h"

namespace boleto {

namespace {

const QString kHsbc = QStringLiteral("399");
const QString kReal = QStringLiteral("356");

// The differences of a full copy; dy is the copy's shift from the compensation slip's grid, nomeX where
// the payee's name starts.
Tabela copiaCompleta(Tabela t, double dy, double nomeX)
{
    // The instalment box takes the left of the due-date box.
    posiciona(t, "lblVencimento#", 608, 37 + dy, 105);
    posiciona(t, "txtDataVencimento#", 615, 46 + dy, 98);
    Componente parcela = caixa("txtParcela#", 519, 46 + dy, 78, 16, 9, Centro, true);
    t.insert(t.end(), {legenda("lblParcela#", 516, 37 + dy, 85, "Parcela"), parcela, linhaV(605, 37 + dy, 22)});
    // The payee's name under a caption across the left column, without an address line.
    posiciona(t, "lblNomeCedente#", 2, 61 + dy, 510);
    posiciona(t, "txtNomeCedente#", nomeX, 70 + dy, 502);
    tira(t, "txtEnderecoCedente#");
    // No CIP box: the bank-use box is wider.
    tira(t, "lblCIP#");
    tira(t, "txtCIP#");
    posiciona(t, "txtUsoBanco#", 8, 120 + dy, 117);
    posiciona(t, "lblUsoBanco#", 2, 109 + dy, 120);
    std::erase_if(t, [](const Componente& c) { return c.peca == Peca::LinhaV && c.x == 96; });
    tira(t, "ImgQRCode#");
    componente(t, "lblInstrucoes#").texto =
        "Instruções (Todas as informações deste bloqueto são de exclusiva responsabilidade do cedente.)";
    return t;
}

// The payer's receipt: no digitable line, the payee's address under row 2 and every row below 30 lower.
Tabela reciboPagador()
{
    Tabela t = copiaCompleta(tabelaReciboPagador(), 0, 8);
    tira(t, "lblReciboSacado");
    tira(t, "txtLinhaDigitavel");
    tira(t, "lblReciboPagador");
    desloca(t, 30, 84);
    t.insert(t.end(), {
                          texto("lblCNR", 225, 14, 285, 19, 12, Dir, "CNR - COBRANÇA NÃO REGISTRADA"),
                          texto("lblReciboSacado", 406, 14, 296, 19, 12, Dir, "Recibo do Sacado"),
                          caixa("txtCedenteRuaNumeroComplementoBairro", 8, 86, 475, 15),
                          caixa("txtCedenteCEPEstado", 8, 100, 475, 15),
                          legenda("lblUsoBancoCedente", 516, 86, 195, "Para Uso do Banco"),
                          linhaH(0, 84, 717),
                      });
    posiciona(t, "lnCorte", 0, 383);
    return t;
}

Tabela fichaRegistro()
{
    Tabela t = tabelaFichaRegistro();
    componente(t, "txtCip2").nome = "txtCIP#"; // taken out with the other copies' CIP box
    return copiaCompleta(std::move(t), -4, 8);
}

} // namespace

TBoletoSemRegistro::TBoletoSemRegistro() : FormularioBoleto(QStringLiteral("TBoletoSemRegistro"), 187, 388, 339, 378)
{
    montar(*QRBandComprovanteEntrega, tabelaComprovanteEntrega(), sufixo(cEntrega));
    montar(*QRSubDetail1, reciboPagador(), sufixo(cRecibo));
    montar(*QRFichaRegistro, fichaRegistro(), sufixo(cFicha));
    montar(*bandDetalhe, copiaCompleta(tabelaFichaCompensacao(), 0, 6), sufixo(cCompensacao));

    const char* hsbc[] = {"imgNomeBancoEntrega", "imgNomeBanco", "imgNomeBanco2", "imgNomeBanco03"};
    const char* real[] = {"imgNomeBancoEntregaReal", "imgNomeBancoReal", "imgNomeBancoReal2", "imgNomeBancoReal3"};
    for (const Copia copia : {cEntrega, cRecibo, cFicha, cCompensacao}) {
        acrescentaLogo(copia, hsbc[copia], kHsbc, lugarLogo(kHsbc, copia), logoEsticado(kHsbc, copia));
        acrescentaLogo(copia, real[copia], kReal, lugarLogo(kReal, copia), logoEsticado(kReal, copia));
    }
}

} // namespace boleto
