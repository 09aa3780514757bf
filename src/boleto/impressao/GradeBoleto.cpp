/*
 * Supplies the component tables of the four slip copies and the place and scaling of the bank
 * logos. Three copies start from one common grid, which each function receives as a fresh table,
 * edits and extends; the delivery receipt has a layout of its own. The tables are only data until
 * montar creates them in a band. Names with "#" take the copy's suffix there, while names added
 * for a single copy are written out in full, so both kinds end up following the same pattern.
 */
#include "boleto/impressao/GradeBoleto.h"

namespace boleto {

namespace {

// This helper and the next two take a component by value and return the changed copy, so they can
// be nested around a shorthand inside a table's initialiser list.
Componente negrito(Componente c)
{
    c.negrito = true;
    return c;
}

Componente comReguas(Componente c)
{
    c.reguas = true;
    return c;
}

Componente oculto(Componente c)
{
    c.visivel = false;
    return c;
}

} // namespace

Componente memo(const char* nome, double x, double y, double w, double h, double pontos)
{
    // caixa makes a label, so the kind is changed afterwards; montar goes by the kind when it
    // chooses the item to create.
    Componente c = caixa(nome, x, y, w, h, pontos);
    c.peca = Peca::Memo;
    return c;
}

Componente imagem(const char* nome, double x, double y, double w, double h)
{
    Componente c = caixa(nome, x, y, w, h);
    c.peca = Peca::Imagem;
    return c;
}

Componente texto(const char* nome, double x, double y, double w, double h, double pontos, Alinhamento alinha,
                 const char* conteudo)
{
    Componente c = caixa(nome, x, y, w, h, pontos, alinha);
    c.texto = conteudo;
    return c;
}

// The grid is 717 wide, with its rows parted by horizontal rules at 36, 59, 84, 108, 132, 252 and
// 309. The rule at 512 parts the right column, whose value boxes all end at 689 when aligned
// right. A new table is returned on each call, so a copy can be edited without touching the
// others.
Tabela gradeCopiaCompleta()
{
    // Vertical rules are tied to the row tops. Those at 125, 229 and 381 run from 85 to 133
    // through rows 3 and 4, the one at 309 ends after row 3, and those at 96 and 180 start at 109
    // with row 4. Moving a row therefore means moving or lengthening them as well, which desloca
    // with a starting top does. The QR code starts out hidden because it lies at 381 to 504,
    // inside the instructions' 8 to 510; showing it covers the right end of that text.
    return {
        // Header: the bank's name (when it has no logo) and the bank-code box.
        negrito(caixa("txtNomeBanco#", -1, 6, 136, 31, 10, Centro)),
        comReguas(negrito(caixa("txtCodigoBanco#", 136, 6, 84, 30, 18, Centro))),
        // Row 1.
        legenda("lblLocalPagamento#", 2, 37, 510,
                "Local de Pagamento (Pagável preferencialmente em qualquer agência até o vencimento)"),
        caixa("txtLocalPagamento#", 8, 47, 502, 15),
        legenda("lblVencimento#", 516, 37, 195, "Vencimento"),
        negrito(caixa("txtDataVencimento#", 510, 46, 179, 16, 9, Dir)),
        // Row 2.
        legenda("lblNomeCedente#", 2, 65, 43, "Beneficiário"),
        caixa("txtNomeCedente#", 48, 63, 457, 15),
        caixa("txtEnderecoCedente#", 2, 76, 503, 8, 5),
        legenda("lblAgenciaCodigoCedente#", 516, 61, 195, "Agência/Código Beneficiário"),
        caixa("txtAgenciaCodigoCedente#", 510, 72, 179, 15, 8, Dir),
        // Row 3.
        legenda("lblDataDocumento#", 2, 85, 122, "Data do Documento"),
        caixa("txtDataDocumento#", 8, 96, 117, 15, 8, Centro),
        legenda("lblNumeroDocumento#", 132, 85, 96, "Número do Documento"),
        caixa("txtNumeroDocumento#", 128, 96, 103, 15, 8, Centro),
        legenda("lblEspecieDocumento#", 234, 85, 74, "Espécie Doc."),
        caixa("txtEspecieDocumento#", 230, 96, 79, 15, 8, Centro),
        legenda("lblAceite#", 314, 85, 66, "Aceite"),
        caixa("txtAceite#", 310, 96, 71, 15, 8, Centro),
        legenda("lblDataProcessamento#", 386, 85, 124, "Data do Processamento"),
        caixa("txtDataProcessamento#", 381, 96, 128, 15, 8, Centro),
        legenda("lblNossoNumero#", 516, 85, 195, "Nosso Número"),
        caixa("txtNossoNumero#", 510, 96, 179, 15, 8, Dir),
        // Row 4.
        legenda("lblUsoBanco#", 2, 109, 93, "Uso do Banco"),
        caixa("txtUsoBanco#", 2, 120, 91, 15, 8, Centro),
        legenda("lblCIP#", 99, 109, 25, "CIP"),
        caixa("txtCIP#", 99, 120, 25, 15, 8, Centro),
        legenda("lblCarteira#", 132, 109, 46, "Carteira"),
        caixa("txtCarteira#", 128, 120, 53, 15, 8, Centro),
        legenda("lblEspecieMoeda#", 184, 109, 44, "Espécie"),
        caixa("txtEspecieMoeda#", 179, 120, 52, 15, 8, Centro),
        legenda("lblQuantidadeMoeda#", 234, 109, 146, "Quantidade"),
        caixa("txtQuantidadeMoeda#", 230, 120, 153, 15, 8, Centro),
        legenda("lblValorMoeda#", 386, 109, 124, "Valor"),
        caixa("txtValorMoeda#", 381, 120, 128, 15, 8, Centro),
        legenda("lblValorDocumento#", 516, 109, 195, "(=) Valor do Documento"),
        negrito(caixa("txtValorDocumento#", 510, 119, 179, 16, 9, Dir)),
        // Row 5: instructions, the PIX QR code over their right end, and the right column's values.
        legenda("lblInstrucoes#", 2, 134, 510,
                "Instruções (Todas as informações deste bloqueto são de exclusiva responsabilidade do beneficiário.)"),
        memo("txtInstrucoes#", 8, 145, 502, 105, 7),
        oculto(imagem("ImgQRCode#", 381, 140, 123, 97)),
        legenda("lblDescontoAbatimento#", 516, 133, 195, "(-) Desconto/Abatimento"),
        caixa("txtValorDescontoAbatimento#", 510, 144, 179, 15, 8, Dir),
        legenda("lblOutrasDeducoes#", 516, 159, 195, "(-) Outras Deduções"),
        caixa("txtValorDescontoAbatimentoB#", 510, 168, 179, 15, 8, Dir),
        legenda("lblMoraMulta#", 516, 181, 195, "(+) Mora/Multa"),
        caixa("txtValorMoraMulta#", 510, 191, 179, 15, 8, Dir),
        legenda("lblOutrosAcrescimos#", 516, 206, 195, "(+) Outros Acréscimos"),
        caixa("txtValorMoraMultaB#", 510, 216, 179, 15, 8, Dir),
        legenda("lblValorCobrado#", 516, 229, 195, "(=) Valor Cobrado"),
        caixa("txtValorCobrado#", 510, 240, 179, 15, 8, Dir),
        // Row 6: the payer and the guarantor.
        legenda("lblSacado#", 1, 258, 30, "Pagador"),
        caixa("txtSacadoNome#", 32, 256, 475, 15),
        caixa("txtSacadoRuaNumeroComplemento#", 32, 270, 475, 15),
        caixa("txtSacadoCEPBairroCidadeEstado#", 32, 284, 475, 15),
        legenda("lblSacadoCPFCGC#", 516, 253, 195, "CPF/CNPJ do Pagador"),
        caixa("txtSacadoCPFCGC#", 528, 264, 181, 25),
        legenda("lblCodigoBaixa#", 516, 282, 195, "Código de Baixa"),
        caixa("txtCodigoBaixa#", 528, 294, 181, 16),
        legenda("lblSacadoAvalista#", 2, 298, 510, "Sacador / Avalista "),
        negrito(caixa("txtSacadoAvalistaNome#", 70, 298, 306, 11, 6)),
        negrito(caixa("txtSacadoAvalistaCPFCGC#", 381, 298, 121, 11, 6)),
        // Rules.
        linhaH(0, 36, 717),
        linhaH(0, 59, 717),
        linhaH(0, 84, 717),
        linhaH(0, 108, 717),
        linhaH(0, 132, 717),
        linhaH(0, 252, 717),
        linhaH(0, 309, 717),
        linhaH(512, 156, 205),
        linhaH(512, 180, 205),
        linhaH(512, 204, 205),
        linhaH(512, 228, 205),
        linhaV(0, 37, 273),
        linhaV(716, 37, 273),
        linhaV(512, 37, 216),
        linhaV(125, 85, 48),
        linhaV(229, 85, 48),
        linhaV(381, 85, 48),
        linhaV(309, 85, 24),
        linhaV(96, 109, 24),
        linhaV(180, 109, 24),
    };
}

Tabela tabelaFichaCompensacao()
{
    // The names added below end in "3", so the table belongs in the band that montar fills with
    // the suffix "3".
    Tabela t = gradeCopiaCompleta();
    // Starts 5 right of the bank-code box, which ends at 220, and ends at 35, just above the
    // header's rule at 36.
    t.push_back(caixa("txtLinhaDigitavel3", 225, 16, 481, 19, 12, Centro));
    t.push_back(legenda("lblAutenticacao3", 516, 311, 200, "Autenticação mecânica - Ficha de Compensação"));
    // FormularioBoleto::repintaBarras looks for exactly this name; under another one the bars
    // would not be repainted. The image lies below the grid's last rule, from 316 to 365.
    t.push_back(imagem("imgCodigoBarras3", 0, 316, 415, 49));
    return t;
}

Tabela tabelaReciboPagador()
{
    Tabela t = gradeCopiaCompleta();
    // No size is given, so the box keeps its 117 by 15 and only moves from 8 to 1 on the left.
    posiciona(t, "txtDataDocumento#", 1, 96);
    // The name now spans 5 to 133 instead of -1 to 135, which keeps it inside the space left of
    // the bank-code box at 136. The height of 31 stays.
    posiciona(t, "txtNomeBanco#", 5, 6, 128);
    // The title at 12 and the digit line at 17 share the header's right side, and the other title
    // has its top at -6, above the band's upper edge. The three cheque lines follow each other
    // every 9 units from 310 and end at 337, clear of the cut line at 343.
    t.insert(t.end(), {
                          texto("lblReciboSacado", 225, 12, 481, 19, 11, Dir, "Recibo do Pagador"),
                          caixa("txtLinhaDigitavel", 224, 17, 481, 18, 11, Dir),
                          texto("lblReciboPagador", 226, -6, 481, 19, 10, Dir, "Recibo do Pagador"),
                          texto("lblCheque1", 8, 310, 233, 9, 6, Esq,
                                "Recebimento através do cheque núm.                             do banco"),
                          texto("lblCheque2", 8, 319, 233, 9, 6, Esq,
                                "Esta quitação só terá validade após o pagamento do cheque pelo"),
                          texto("lblCheque3", 8, 328, 233, 9, 6, Esq, "banco pagador."),
                          legenda("lblAutenticacao", 516, 311, 200, "Autenticação mecânica"),
                          linhaCorte("lnCorte", 343),
                      });
    return t;
}

Tabela tabelaFichaRegistro()
{
    Tabela t = gradeCopiaCompleta();
    // The whole grid goes up by 4, its top rule from 36 to 32. This comes before the additions
    // below, whose tops are already final: the authentication caption stands at 307 here against
    // 311 in the other copies. lugarLogo lifts this copy's logos by the same 4.
    desloca(t, -4);
    // The suffix would have made this "txtCIP2"; the written-out name has no "#" left, so montar
    // uses it unchanged. From here on the table no longer finds it as "txtCIP#". The reference is
    // used at once because the removals below shift the vector's elements.
    componente(t, "txtCIP#").nome = "txtCip2";
    // This copy has no guarantor line. Once built, it has no such labels either, so
    // FormularioBoleto::rotulo throws for them, and existe tells beforehand.
    tira(t, "lblSacadoAvalista#");
    tira(t, "txtSacadoAvalistaNome#");
    tira(t, "txtSacadoAvalistaCPFCGC#");
    t.insert(t.end(), {
                          texto("lblFichaCaixa", 224, 13, 481, 19, 12, Dir, "Ficha de Registro"),
                          legenda("lblAutenticacao2", 516, 307, 200, "Autenticação mecânica"),
                          linhaCorte("lnCorte2", 333),
                      });
    return t;
}

// The names end in "Entrega" and contain no "#", so montar takes them as they are. They still
// match what sufixo returns for this copy, which lets a fill address it like the others.
Tabela tabelaComprovanteEntrega()
{
    const auto dado = [](const char* nome, double x, double y, double w, double h) {
        return caixa(nome, x, y, w, h, 7);
    };
    // The nine reasons in three columns, small enough for the longest to fit.
    const auto motivo = [](const char* nome, double x, double y, const char* texto) {
        // The width follows from the column's left edge: 446 gets 95 and ends at 541, 543 gets 69
        // and ends at 612, 614 gets 99 and ends at 713. Each thus stops short of the next column
        // or of the border at 716. A column moved across 540 or 610 would change its width too.
        Componente c = legenda(nome, x, y, x < 540 ? 95 : x < 610 ? 69 : 99, texto);
        c.pontos = 5;
        return c;
    };
    // Down to 135 the sheet is split by the rule at 441: slip data on the left, the reasons on the
    // right. That is why the rules at 62, 86 and 111 are only 441 wide, while those at 37, 135 and
    // 163 cross the whole sheet. The short vertical rules each belong to one row: 84 and 203 run
    // from 86 to 111, the next three from 111 to 135, and 616 from 135 to 163. The cut line
    // follows 10 below the frame.
    return {
        negrito(caixa("txtNomeBancoEntrega", 3, 10, 137, 31, 10, Centro)),
        comReguas(negrito(caixa("txtCodigoBancoEntrega", 141, 7, 84, 30, 16, Centro))),
        texto("lblComprovanteEntrega", 229, 14, 481, 19, 11, Dir, "Comprovante de Entrega"),
        legenda("lblNomeCedenteEntrega", 3, 39, 294, "Beneficiário"),
        dado("txtNomeCedenteEntrega", 3, 49, 294, 13),
        legenda("lblAgenciaCodigoCedenteEntrega", 304, 39, 135, "Agência/Código Beneficiário"),
        dado("txtAgenciaCodigoCedenteEntrega", 304, 49, 135, 14),
        legenda("lblSacadoEntrega", 3, 63, 291, "Pagador"),
        dado("txtSacadoNomeEntrega", 3, 71, 291, 15),
        legenda("lblNossoNumeroEntrega", 304, 63, 135, "Nosso Número"),
        dado("txtNossoNumeroEntrega", 304, 73, 137, 14),
        legenda("lblDataVencimentoEntrega", 3, 87, 80, "Vencimento"),
        dado("txtDataVencimentoEntrega", 3, 98, 80, 13),
        legenda("lblNumeroDocumentoEntrega", 87, 87, 113, "N. do Documento"),
        dado("txtNumeroDocumentoEntrega", 87, 98, 113, 13),
        legenda("lblEspecieMoedaEntrega", 206, 87, 90, "Espécie Moeda"),
        caixa("txtEspecieMoedaEntrega", 206, 98, 63, 14, 7, Centro),
        legenda("lblValorDocumentoEntrega", 304, 87, 135, "Valor do Documento"),
        dado("txtValorDocumentoEntrega", 304, 98, 134, 14),
        legenda("lblRecebiEntrega", 3, 113, 110, "Recebi(emos) o bloqueto"),
        legenda("lblData1Entrega", 118, 113, 60, "Data"),
        legenda("lblAssinaturaEntrega", 183, 113, 110, "Assinatura"),
        legenda("lblData2Entrega", 304, 113, 50, "Data"),
        legenda("lblEntregadorEntrega", 358, 113, 80, "Entregador"),
        legenda("lblLocalPagamentoEntrega", 3, 137, 613, "Local de Pagamento"),
        dado("txtLocalPagamentoEntrega", 3, 148, 613, 13),
        legenda("lblDataProcessamentoEntrega", 619, 136, 95, "Data Processamento"),
        dado("txtDataProcessamentoEntrega", 619, 148, 90, 15),
        // Reasons for not delivering, for the delivery firm.
        texto("lblMotivosEntrega", 443, 39, 270, 11, 6, Centro,
              "Motivos de não entrega(para uso da empresa entregadora)"),
        motivo("lblMudouseEntrega", 446, 58, "(  ) Mudou-se"),
        motivo("lblRecusadoEntrega", 543, 58, "(  ) Recusado"),
        motivo("lblDesconhecidoEntrega", 614, 58, "(  ) Desconhecido"),
        motivo("lblAusenteEntrega", 446, 80, "(  ) Ausente"),
        motivo("lblNaoProcuradoEntrega", 543, 80, "(  ) Não Procurado"),
        motivo("lblEnderecoInsuficienteEntrega", 614, 80, "(  ) Endereço insuficiente"),
        motivo("lblNaoExisteEntrega", 446, 102, "(  ) Não existe n. indicado"),
        motivo("lblFalecidoEntrega", 543, 102, "(  ) Falecido"),
        motivo("lblOutrosEntrega", 614, 102, "(  ) Outros(anotar no verso)"),
        // Rules.
        linhaH(0, 37, 717),
        linhaH(0, 62, 441),
        linhaH(0, 86, 441),
        linhaH(0, 111, 441),
        linhaH(0, 135, 717),
        linhaH(0, 163, 717),
        linhaV(0, 37, 126),
        linhaV(716, 37, 126),
        linhaV(441, 37, 98),
        linhaV(300, 37, 98),
        linhaV(84, 86, 25),
        linhaV(203, 86, 25),
        linhaV(115, 111, 24),
        linhaV(180, 111, 24),
        linhaV(355, 111, 24),
        linhaV(616, 135, 28),
        linhaCorte("lnCorteEntrega", 173),
    };
}

QRectF lugarLogo(const QString& banco, Copia copia)
{
    // HSBC's picture keeps its own size of 108 by 27; the others fill the header's left corner. The
    // registration sheet sits 4 units higher.
    const double acima = copia == cFicha ? -4 : 0;
    // This test comes first so that code 399 keeps its 108 by 27 in every copy. In the
    // registration sheet its top is 6 - 4 = 2.
    if (banco == QLatin1String("399"))
        return copia == cEntrega ? QRectF(17, 7, 108, 27) : QRectF(17, 6 + acima, 108, 27);
    // In the delivery receipt the logo sits above the header's rule at 37 (the name's box reaches below it).
    if (copia == cEntrega)
        return QRectF(3, 4, 137, 31);
    // Real keeps its name under the logo, which covers the name's whole box.
    if (banco == QLatin1String("356"))
        return QRectF(-1, 2 + acima, 136, 33);
    // Ends at 133, before the bank-code box at 136, and at 34, above the header's rule at 36. In
    // the registration sheet the top becomes -2, slightly above the band's edge.
    return QRectF(1, 2 + acima, 132, 32);
}

// The answer has the form of the esticada argument of FormularioBoleto::acrescentaLogo. Code 341
// is unscaled although lugarLogo gives it the common box, so there the box does not set the
// picture's size.
bool logoEsticado(const QString& banco, Copia copia)
{
    // Itaú's and HSBC's pictures are drawn at their own size, and Sicredi's in the payer's receipt.
    if (banco == QLatin1String("399") || banco == QLatin1String("341"))
        return false;
    // Code 748 is the one whose answer depends on the copy: false for cRecibo, true for the other
    // three. Codes not named here are stretched in every copy.
    return !(banco == QLatin1String("748") && copia == cRecibo);
}

} // namespace boleto
