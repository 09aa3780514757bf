// The general slip form: its copies and their places on the page, the boxes a title fills, the bank
// rules of the header, the payee and the values, the instruction lines and the PIX QR code.
#include "ImpressaoFixture.h"

#include "boleto/impressao/TBoleto.h"

using namespace boleto;
using namespace boleto_test;

namespace {

// Adds nothing to its base and gives the suite its own name. The tests share one path:
// tituloCompleto fills a title for a bank code, the test changes the few fields under trial,
// laidOut gives the filled and placed form, and the checks read it by component name. A changed
// title has to be laid out again, which is why many tests keep a second form in g.
class FormularioGeral : public ComBancos {};

// Suffixes that pick a copy's component: none for the payer's receipt, 2 for the registration
// sheet, 3 for the compensation slip, so txtCarteira3 is the slip's portfolio box. The delivery
// receipt uses the suffix Entrega and is not in this list; tests that cover it add it themselves.
const QStringList kCopias = {QStringLiteral(""), QStringLiteral("2"), QStringLiteral("3")};

} // namespace

TEST_F(FormularioGeral, CopiesAndWhereTheyComeOut)
{
    TgbTitulo t;
    tituloCompleto(t, QStringLiteral("341"));
    auto f = laidOut(t);
    ASSERT_EQ(f->nome(), QStringLiteral("TBoleto"));
    const auto& r = f->Relatorio;
    EXPECT_EQ(r.pageCount(), 1);
    // Neither optional copy was asked for, and a band left out has no place at all: placedBand
    // gives null, not an empty rectangle.
    EXPECT_EQ(r.placedBand(QStringLiteral("QRBandComprovanteEntrega")), nullptr);
    EXPECT_EQ(r.placedBand(QStringLiteral("QRFichaRegistro")), nullptr);
    // The bands stack without a gap: the receipt starts at 19 and is 367 high, so the slip starts
    // at 19 + 367 = 386. Changing one band's height moves everything below it.
    EXPECT_EQ(r.placedBand(QStringLiteral("QRSubDetail1"))->rect, QRectF(38, 19, 718, 367));
    EXPECT_EQ(r.placedBand(QStringLiteral("bandDetalhe"))->rect, QRectF(38, 386, 718, 378));
    // A box of the grid lands at its place in its band.
    EXPECT_EQ(r.placed(QStringLiteral("txtNossoNumero3")).front()->rect, QRectF(38 + 510, 386 + 96, 179, 15));

    TgbTitulo todas;
    tituloCompleto(todas, QStringLiteral("341"));
    // The two optional copies have switches of different kinds, aSim for the delivery receipt and
    // tSim for the registration sheet.
    todas.ImprimeComprovanteEntrega = aSim;
    todas.ImprimeFichaRegistro = tSim;
    auto g = laidOut(todas);
    const auto& s = g->Relatorio;
    EXPECT_EQ(s.pageCount(), 2);
    const char* ordem[] = {"QRBandComprovanteEntrega", "QRSubDetail1", "QRFichaRegistro"};
    // Tops in printing order. The delivery receipt takes 206 - 19 = 187 and the payer's receipt
    // its usual 367, which puts the sheet at 206 + 367 = 573.
    const double topos[] = {19, 206, 573};
    for (int i = 0; i < 3; ++i) {
        const auto* b = s.placedBand(QString::fromLatin1(ordem[i]));
        // Has to stop the test here, since the next lines read through the pointer.
        ASSERT_NE(b, nullptr) << ordem[i];
        EXPECT_EQ(b->page, 1);
        EXPECT_EQ(b->rect.top(), topos[i]);
    }
    // What is left under the sheet cannot hold the slip, so it moves whole to the next page and
    // begins at the same top margin, 19, as the first band of page 1.
    EXPECT_EQ(s.placedBand(QStringLiteral("bandDetalhe"))->page, 2);
    EXPECT_EQ(s.placedBand(QStringLiteral("bandDetalhe"))->rect.top(), 19);
}

TEST_F(FormularioGeral, RegisteredItauTitle)
{
    TgbTitulo t;
    tituloCompleto(t, QStringLiteral("341"));
    // Turned on so that the copy with suffix 2 comes out too and the loop can read what is printed
    // in it.
    t.ImprimeFichaRegistro = tSim;
    auto f = laidOut(t);
    for (const QString& s : kCopias) {
        EXPECT_EQ(printed(*f, QStringLiteral("txtCodigoBanco") + s), QStringLiteral("341-7")) << s.toStdString();
        EXPECT_EQ(printed(*f, QStringLiteral("lblLocalPagamento") + s),
                  QStringLiteral("Local de Pagamento (ATÉ O VENCIMENTO PAGUE PREFERENCIALMENTE NO ITAU)"));
        // Branch, account and the account's digit. The same account data gives another text for
        // bank 399, checked further down, so this form of the box belongs to the bank and not to
        // the form.
        EXPECT_EQ(printed(*f, QStringLiteral("txtAgenciaCodigoCedente") + s), QStringLiteral("0057/12345-6"));
        // Portfolio, number and check digit in one text. For this bank the write-off box on the
        // next line repeats it whole.
        EXPECT_EQ(printed(*f, QStringLiteral("txtNossoNumero") + s), QStringLiteral("109/12345678-0"));
        EXPECT_EQ(printed(*f, QStringLiteral("txtCodigoBaixa") + s), QStringLiteral("109/12345678-0"));
        EXPECT_EQ(printed(*f, QStringLiteral("txtCarteira") + s), QStringLiteral("109"));
        EXPECT_EQ(printed(*f, QStringLiteral("txtEspecieDocumento") + s), QStringLiteral("DM"));
        EXPECT_EQ(printed(*f, QStringLiteral("txtEspecieMoeda") + s), QStringLiteral("R$"));
        EXPECT_EQ(printed(*f, QStringLiteral("txtDataVencimento") + s), QStringLiteral("01/03/2025"));
        EXPECT_EQ(printed(*f, QStringLiteral("txtDataDocumento") + s), QStringLiteral("10/02/2025"));
        // The processing date is the day the form is filled, not a date stored in the title, so it
        // can't be written here as a fixed text.
        EXPECT_EQ(printed(*f, QStringLiteral("txtDataProcessamento") + s), today());
        EXPECT_EQ(printed(*f, QStringLiteral("txtValorDocumento") + s), QStringLiteral("123,45"));
        EXPECT_EQ(printed(*f, QStringLiteral("txtLocalPagamento") + s),
                  QStringLiteral("PAGÁVEL EM QUALQUER BANCO ATÉ O VENCIMENTO"));
        EXPECT_EQ(printed(*f, QStringLiteral("txtNomeCedente") + s), QStringLiteral("FRIGORÍFICO EXEMPLO LTDA"));
        // Names are printed in capitals, accents kept. The report title checked after the loop
        // still has the payer's name in its stored case, so the capitals are made for the box
        // alone.
        EXPECT_EQ(printed(*f, QStringLiteral("txtSacadoNome") + s), QStringLiteral("AÇOUGUE SÃO JOÃO"));
        EXPECT_EQ(printed(*f, QStringLiteral("txtSacadoCPFCGC") + s), QStringLiteral("CPF: 123.456.789-09"));
        EXPECT_EQ(printed(*f, QStringLiteral("txtSacadoRuaNumeroComplemento") + s),
                  QStringLiteral("RUA DAS ACÁCIAS, 15   LOJA 2"));
        EXPECT_EQ(printed(*f, QStringLiteral("txtSacadoCEPBairroCidadeEstado") + s),
                  QStringLiteral("78110-000    CENTRO    VÁRZEA GRANDE    MT"));
        EXPECT_EQ(printed(*f, QStringLiteral("txtCIP") + s), QStringLiteral("865"));
        // Shown by its logo, unscaled, in front of the emptied name.
        EXPECT_FALSE(f->imagem(QStringLiteral("imgNomeBancoItau") + s).image.isNull());
        EXPECT_EQ(f->rotulo(QStringLiteral("txtNomeBanco") + s).caption, QString());
    }
    EXPECT_TRUE(
        f->imagem(QStringLiteral("imgNomeBancoSantander3")).image.isNull()); // the other banks' logos are emptied
    // Compared with the line the title's own bar code object gives, so that the slip and the bar
    // code cannot drift apart unnoticed.
    EXPECT_EQ(printed(*f, QStringLiteral("txtLinhaDigitavel3")), t.CodigoBarra().LinhaDigitavel());
    // The bars, repainted in black and white before the slip prints.
    EXPECT_EQ(f->imagem(QStringLiteral("imgCodigoBarras3")).image.format(), QImage::Format_Mono);
    // Compared to the letter, with the leading blank and the two blanks before the bank's name.
    // The form for unregistered titles builds its title in another pattern.
    EXPECT_EQ(f->Relatorio.title, QStringLiteral(" Cobrança - 4711  Banco Itaú S.A. - Sacado: Açougue São João"));
    // Without the digitable-line choice the payer's receipt shows its plain caption.
    EXPECT_FALSE(shows(*f, QStringLiteral("txtLinhaDigitavel")));
    EXPECT_FALSE(shows(*f, QStringLiteral("lblReciboPagador")));
    EXPECT_EQ(printed(*f, QStringLiteral("lblReciboSacado")), QStringLiteral("Recibo do Pagador"));

    // The choice is a text, "1" for yes. It swaps three things together in the payer's receipt:
    // the digitable line and the caption "Recibo Pagador" appear, and the plain caption goes away.
    t.Cedente.LinhaDigitavelRecibPagador = QStringLiteral("1");
    auto g = laidOut(t);
    EXPECT_EQ(printed(*g, QStringLiteral("txtLinhaDigitavel")), t.CodigoBarra().LinhaDigitavel());
    EXPECT_EQ(printed(*g, QStringLiteral("lblReciboPagador")), QStringLiteral("Recibo Pagador"));
    EXPECT_FALSE(shows(*g, QStringLiteral("lblReciboSacado")));
}

TEST_F(FormularioGeral, ValuesOfTheRightColumnAndUnregisteredItau)
{
    TgbTitulo t;
    tituloCompleto(t, QStringLiteral("341"));
    // Amounts are given in cents and printed the Brazilian way, comma for decimals and point for
    // thousands: 150 becomes 1,50 and 1234567 becomes 12.345,67.
    t.DescontoAbatimento = Currency::fromCents(150);
    t.ValorCobrado = Currency::fromCents(1234567);
    t.ValorOutrosCreditos = Currency::fromCents(-5); // not above zero: empty
    auto f = laidOut(t);
    EXPECT_EQ(printed(*f, QStringLiteral("txtValorDescontoAbatimento3")), QStringLiteral("1,50"));
    EXPECT_EQ(printed(*f, QStringLiteral("txtValorCobrado3")), QStringLiteral("12.345,67"));
    EXPECT_EQ(printed(*f, QStringLiteral("txtValorMoraMultaB3")), QString());
    EXPECT_EQ(printed(*f, QStringLiteral("lblOutrasDeducoes3")), QStringLiteral("(-) Outras Deduções"));

    // The discount and the charged amount set above stay in the title, so the empty boxes below
    // come from the missing registration and not from missing values.
    t.CobrancaRegistrada = 0;
    // Now above zero. Left at -5 the box would be empty for its sign, and the check would say
    // nothing about the unregistered rule.
    t.ValorOutrosCreditos = Currency::fromCents(100);
    auto g = laidOut(t);
    // Values and their printed captions go together. The registration sheet is not asked for in
    // this test, so just the two other copies are looked at.
    for (const QString& s : {QString(), QStringLiteral("3")})
        for (const char* nome :
             {"txtCarteira", "txtValorDescontoAbatimento", "txtValorCobrado", "txtValorMoraMultaB", "lblOutrasDeducoes",
              "lblOutrosAcrescimos", "txtValorDescontoAbatimentoB", "txtValorMoraMulta"})
            EXPECT_EQ(g->rotulo(QString::fromLatin1(nome) + s).caption, QString()) << nome << s.toStdString();
}

TEST_F(FormularioGeral, InstructionLines)
{
    // One bank with its correspondent and the full text expected. An empty correspondent stands
    // for none.
    struct Caso {
        const char* banco;
        const char* correspondente;
        QStringList esperado;
    };
    // The standard observations in the order they must come out: protest, abatement, discount,
    // interest. The abatement line names the due date, 01/03/2025. The discount line has no date
    // because the loop below sets a discount without one.
    const QStringList observacoes = {
        QStringLiteral("Protestar em 10/03/2025"),
        QStringLiteral("Conceder abatimento de R$ 2,00 para pagamento até 01/03/2025"),
        QStringLiteral("Conceder desconto de R$ 5,00"),
        QStringLiteral("Cobrar juros de R$ 0,50 por dia de atraso para pagamento a partir de 02/03/2025"),
    };
    const QStringList instrucoes = {QStringLiteral("Não receber após 30 dias")};
    // Added for correspondent 320. Here the payee's name has no accent and the CNPJ and postal
    // code are bare digits, unlike the name in the header boxes, so these lines can't be built
    // from what those boxes print.
    const QStringList fiduciarias = {
        QStringLiteral("Titulo cedido fiduciariamente, não pagar diretamente a FRIGORIFICO EXEMPLO LTDA"),
        QStringLiteral("FRIGORIFICO EXEMPLO LTDA CNPJ: 12345678000195"),
        QStringLiteral("Rua do Frigorífico, 10 - 78000000 Centro Cuiabá MT"),
    };
    // The lists are compared in order, and the order is the point: 341 puts the observations
    // before the title's instructions, 329 after them, and the assignment lines of correspondent
    // 320 close the text.
    const Caso casos[] = {
        {"341", "", observacoes + instrucoes},
        {"329", "", instrucoes + observacoes},
        {"341", "320", observacoes + instrucoes + fiduciarias},
    };
    for (const Caso& c : casos) {
        TgbTitulo t;
        tituloCompleto(t, QString::fromLatin1(c.banco));
        t.Cedente.ContaBancaria.BancoCorrespondente = QString::fromLatin1(c.correspondente);
        // Switch for the standard observations. The amounts and dates set below it supply one line
        // each: 200 cents of abatement, 500 of discount, 50 of interest a day, and the protest
        // date.
        t.GeraObsevacaoPadraoVariaveis = 1;
        t.DataProtesto = dia(10, 3, 2025);
        t.ValorAbatimento = Currency::fromCents(200);
        t.ValorDesconto = Currency::fromCents(500);
        t.ValorMoraJuros = Currency::fromCents(50);
        t.DataMoraJuros = dia(2, 3, 2025);
        t.Instrucoes = instrucoes;
        t.ImprimeFichaRegistro = tSim;
        auto f = laidOut(t);
        for (const QString& s : kCopias)
            EXPECT_EQ(f->memo(QStringLiteral("txtInstrucoes") + s).lines, c.esperado) << c.banco << c.correspondente;
        // The loop above reads the memo's lines; this reads the text that reached the page, so a
        // line lost in printing would show here.
        EXPECT_EQ(printed(*f, QStringLiteral("txtInstrucoes3")), c.esperado.join(u'\n'));
    }

    // Without the standard observations only the title's instructions; a discount with a date names it.
    TgbTitulo t;
    tituloCompleto(t, QStringLiteral("237"));
    t.Instrucoes = instrucoes;
    // Set before the observations are turned on: the first check shows that an amount alone adds
    // no line.
    t.ValorDesconto = Currency::fromCents(123456);
    t.DataDesconto = dia(20, 2, 2025);
    EXPECT_EQ(laidOut(t)->memo(QStringLiteral("txtInstrucoes")).lines, instrucoes);
    // With the switch on, the discount is the one observation that has an amount behind it, so a
    // single line goes in front of the instructions: 123456 cents as 1.234,56, and the date set
    // above as its limit.
    t.GeraObsevacaoPadraoVariaveis = 1;
    EXPECT_EQ(laidOut(t)->memo(QStringLiteral("txtInstrucoes")).lines,
              QStringList{QStringLiteral("Conceder desconto de R$ 1.234,56 para pagamento até 20/02/2025")}
                  + instrucoes);
}

TEST_F(FormularioGeral, BankRulesOfTheHeaderAndTheBoxes)
{
    // Makes a fresh title for each block below, so that no bank's settings reach the next. Both
    // optional copies are on, which puts all four copies on paper, and the correspondent is empty
    // unless given.
    const auto titulo = [](const char* banco, const char* correspondente = "") {
        auto t = std::make_unique<TgbTitulo>();
        tituloCompleto(*t, QString::fromLatin1(banco));
        t->Cedente.ContaBancaria.BancoCorrespondente = QString::fromLatin1(correspondente);
        t->ImprimeComprovanteEntrega = aSim;
        t->ImprimeFichaRegistro = tSim;
        return t;
    };
    // The four copies, the delivery receipt first. Rules that spare that receipt are checked with
    // kCopias and a line of their own.
    const QStringList todas = QStringList{QStringLiteral("Entrega")} + kCopias;

    { // 094: its own digit in the delivery receipt.
        auto t = titulo("094");
        auto f = laidOut(*t);
        EXPECT_EQ(printed(*f, QStringLiteral("txtCodigoBancoEntrega")), QStringLiteral("094-9"));
        for (const QString& s : kCopias)
            EXPECT_EQ(printed(*f, QStringLiteral("txtCodigoBanco") + s), QStringLiteral("094-1"));
    }
    { // 748: its logo, no name, and the caption closing right after "Agência ".
        auto t = titulo("748");
        auto f = laidOut(*t);
        for (const QString& s : todas) {
            // The digit may be a letter, so a bank code with its digit has to stay text.
            EXPECT_EQ(printed(*f, QStringLiteral("txtCodigoBanco") + s), QStringLiteral("748-X"));
            // The caption below takes in the bank's name after "Agência ". With no name to put
            // there, the blank before the closing bracket remains; bank 237 in the next block
            // shows the same caption with a name.
            EXPECT_EQ(f->rotulo(QStringLiteral("txtNomeBanco") + s).caption, QString());
            EXPECT_EQ(printed(*f, QStringLiteral("lblLocalPagamento") + s),
                      QStringLiteral("Local de Pagamento (Pagável preferencialmente em qualquer Agência )"));
        }
        EXPECT_TRUE(showsPicture(*f, QStringLiteral("imgNomeBancoSicredi3")));
        EXPECT_FALSE(f->imagem(QStringLiteral("imgNomeBancoSicredi")).stretch); // unscaled in the payer's receipt
    }
    { // A bank without a logo names itself in the caption.
        auto t = titulo("237");
        auto f = laidOut(*t);
        EXPECT_EQ(printed(*f, QStringLiteral("txtNomeBanco3")), QStringLiteral("BRADESCO S.A."));
        // The usual size of a bank name, to be set against the 19 points of bank 594 below.
        EXPECT_EQ(f->rotulo(QStringLiteral("txtNomeBanco3")).font.pointSizeF(), 10);
        EXPECT_EQ(printed(*f, QStringLiteral("lblLocalPagamento3")),
                  QStringLiteral("Local de Pagamento (Pagável preferencialmente em qualquer Agência BRADESCO S.A.)"));
    }
    { // 594: "ASA" in large type everywhere.
        auto t = titulo("594");
        auto f = laidOut(*t);
        for (const QString& s : todas) {
            EXPECT_EQ(printed(*f, QStringLiteral("txtNomeBanco") + s), QStringLiteral("ASA"));
            EXPECT_EQ(f->rotulo(QStringLiteral("txtNomeBanco") + s).font.pointSizeF(), 19);
        }
    }
    { // 033 with portfolio 101.
        auto t = titulo("033");
        // The rule hangs on bank and portfolio together; the box then shows a short code in place
        // of the number 101.
        t->Carteira = QStringLiteral("101");
        EXPECT_EQ(printed(*laidOut(*t), QStringLiteral("txtCarteira3")), QStringLiteral("RCR"));
    }
    { // Correspondent 707: the payee's name carries Daycoval in every copy.
        // The title's own bank stays 341: it is the correspondent's code that adds to the payee's
        // name.
        auto t = titulo("341", "707");
        auto f = laidOut(*t);
        for (const QString& s : todas)
            EXPECT_EQ(printed(*f, QStringLiteral("txtNomeCedente") + s),
                      QStringLiteral("FRIGORÍFICO EXEMPLO LTDA / BANCO DAYCOVAL S.A"));
    }
    { // Correspondent 637: the payee's CNPJ, but not in the delivery receipt.
        auto t = titulo("341", "637");
        // The CNPJ follows the name after six blanks, as bare digits. Unlike the addition for 707
        // above, this one skips a copy, so the two rules can't share one loop over the copies.
        auto f = laidOut(*t);
        EXPECT_EQ(printed(*f, QStringLiteral("txtNomeCedenteEntrega")), QStringLiteral("FRIGORÍFICO EXEMPLO LTDA"));
        EXPECT_EQ(printed(*f, QStringLiteral("txtNomeCedente3")),
                  QStringLiteral("FRIGORÍFICO EXEMPLO LTDA      CNPJ: 12345678000195"));
    }
    { // Registered 399: HSBC's kind, currency, caption and write-off code.
        auto t = titulo("399");
        auto f = laidOut(*t);
        for (const QString& s : kCopias) {
            EXPECT_EQ(printed(*f, QStringLiteral("txtEspecieDocumento") + s), QStringLiteral("PD"));
            EXPECT_EQ(printed(*f, QStringLiteral("txtEspecieMoeda") + s), QStringLiteral("REAL"));
            EXPECT_EQ(printed(*f, QStringLiteral("lblLocalPagamento") + s),
                      QStringLiteral("Local de Pagamento (Pagar preferencialmente em agência do HSBC)"));
            // Two boxes of the same copy are held against each other, so the rule is checked
            // without fixing the number's format here.
            EXPECT_EQ(printed(*f, QStringLiteral("txtCodigoBaixa") + s),
                      printed(*f, QStringLiteral("txtNossoNumero") + s));
            // Unlike 341 and 748, whose logo replaces the name, this bank keeps both.
            EXPECT_EQ(printed(*f, QStringLiteral("txtNomeBanco") + s), QStringLiteral("HSBC")); // and its logo too
        }
        // The currency rule reaches the delivery receipt as well, which the loop above leaves out.
        EXPECT_EQ(printed(*f, QStringLiteral("txtEspecieMoedaEntrega")), QStringLiteral("REAL"));
        EXPECT_TRUE(showsPicture(*f, QStringLiteral("imgNomeBanco03")));
        // The agency box is what the bank writes.
        EXPECT_EQ(printed(*f, QStringLiteral("txtAgenciaCodigoCedente3")), QStringLiteral("0057/12345-01"));
    }
}

TEST_F(FormularioGeral, PayeeAddressAndGuarantor)
{
    TgbTitulo t;
    tituloCompleto(t, QStringLiteral("341"));
    t.ImprimeFichaRegistro = tSim;
    // Name and number are both given. The name comes out in capitals, and the 14 bare digits gain
    // the CNPJ's prefix and punctuation.
    t.SacadoAvalista->Nome = QStringLiteral("Garantidora S.A.");
    t.SacadoAvalista->NumeroCPFCGC = QStringLiteral("11222333000181");
    auto f = laidOut(t);
    EXPECT_EQ(printed(*f, QStringLiteral("txtEnderecoCedente3")), QStringLiteral("Rua do Frigorífico, 10 - Cuiabá/MT"));
    // With an address to print, the name makes room for it. In the slip it stands at 48, 63; the
    // last part of the test finds it at 8, 72 without the address, 40 to the left and 9 lower.
    EXPECT_EQ(f->rotulo(QStringLiteral("txtNomeCedente3")).geometry.topLeft(), QPointF(48, 63));
    EXPECT_EQ(f->rotulo(QStringLiteral("txtNomeCedente2")).geometry.topLeft(), QPointF(48, 59));
    for (const QString& s : {QString(), QStringLiteral("3")}) {
        EXPECT_EQ(printed(*f, QStringLiteral("txtSacadoAvalistaNome") + s), QStringLiteral("GARANTIDORA S.A."));
        EXPECT_EQ(printed(*f, QStringLiteral("txtSacadoAvalistaCPFCGC") + s),
                  QStringLiteral("CNPJ: 11.222.333/0001-81"));
        EXPECT_EQ(printed(*f, QStringLiteral("lblSacadoAvalista") + s), QStringLiteral("Sacador / Avalista "));
    }

    // The guarantor loses the name and keeps the number, so the missing name is enough to empty
    // the caption as well.
    t.Cedente.EnderecoCedente.clear();
    t.SacadoAvalista->Nome.clear();
    auto g = laidOut(t);
    for (const QString& s : kCopias)
        EXPECT_FALSE(shows(*g, QStringLiteral("txtEnderecoCedente") + s));
    EXPECT_EQ(g->rotulo(QStringLiteral("txtNomeCedente3")).geometry.topLeft(), QPointF(8, 72));
    EXPECT_EQ(g->rotulo(QStringLiteral("txtNomeCedente")).geometry.topLeft(), QPointF(8, 71));
    EXPECT_EQ(g->rotulo(QStringLiteral("lblNomeCedente3")).geometry.top(), 61);
    for (const QString& s : {QString(), QStringLiteral("3")})
        EXPECT_EQ(g->rotulo(QStringLiteral("lblSacadoAvalista") + s).caption, QString());

    // A payer of another kind shows the number as stored; a company its CNPJ.
    t.Sacado.TipoInscricao = tiOutro;
    // The number holds letters, which no CPF or CNPJ mask could take, so it has to pass through
    // untouched and without a prefix.
    t.Sacado.NumeroCPFCGC = QStringLiteral("EX-123");
    EXPECT_EQ(printed(*laidOut(t), QStringLiteral("txtSacadoCPFCGC3")), QStringLiteral("EX-123"));
    // The third kind of payer: the first test covers a person's CPF, the lines above the other
    // kind.
    t.Sacado.TipoInscricao = tiPessoaJuridica;
    t.Sacado.NumeroCPFCGC = QStringLiteral("11222333000181");
    EXPECT_EQ(printed(*laidOut(t), QStringLiteral("txtSacadoCPFCGC3")), QStringLiteral("CNPJ: 11.222.333/0001-81"));
}

TEST_F(FormularioGeral, EmptyOrZeroOurNumberIsRefusedBeforeAnythingIsFilled)
{
    // Empty, zero, several zeros, and a zero between blanks: the test for zero looks past blanks
    // and repeated digits. The message still quotes the number as it was typed, blanks included.
    for (const char* nn : {"", "0", "000", " 0 "}) {
        TgbTitulo t;
        tituloCompleto(t, QStringLiteral("341"));
        t.NossoNumero = QString::fromLatin1(nn);
        // Made here and filled directly, not through laidOut, because the form has to be looked at
        // after the refusal.
        TBoleto form;
        EXPECT_EQ(erro([&] { PreencherBoleto(t, form); }),
                  QStringLiteral("Nosso Número em branco ou Inválido (%1)!").arg(QString::fromLatin1(nn)));
        // Both are still empty: the number is checked before the first value is written, so a
        // refused title leaves no half-filled form behind.
        EXPECT_EQ(form.Relatorio.title, QString());
        EXPECT_EQ(form.rotulo(QStringLiteral("txtNossoNumero3")).caption, QString());
    }
    TgbTitulo t;
    tituloCompleto(t, QStringLiteral("341"));
    // A letter among the digits is refused too. The wording of that error is left open; it just
    // has to be there.
    t.NossoNumero = QStringLiteral("12A");
    EXPECT_NE(erro([&] { laidOut(t); }), QString());
    // Leading zeros and blanks around a number are no fault of it.
    for (const char* nn : {"00012", " 12 "}) {
        // The same title is used again, which shows that the earlier refusal left nothing in it
        // that blocks a good number.
        t.NossoNumero = QString::fromLatin1(nn);
        EXPECT_EQ(erro([&] { laidOut(t); }), QString()) << nn;
    }
}

TEST_F(FormularioGeral, PixQrCode)
{
    // The two literals join into a single text. Its content matters here just as something to be
    // read back character by character.
    const QString pix = QStringLiteral(
        "00020101021226870014br.gov.bcb.pix2565qrpix.exemplo.com.br/qr/v2/cobv/9d36b84fc70b478fb95c12729b90ca255204000053039865802BR"
        "5924FRIGORIFICO EXEMPLO LTDA6006CUIABA62070503***6304ABCD");
    TgbTitulo t;
    tituloComPix(t, pix);
    auto f = laidOut(t);
    for (const QString& s : kCopias) {
        const auto& qr = f->imagem(QStringLiteral("ImgQRCode") + s);
        EXPECT_TRUE(shows(*f, QStringLiteral("ImgQRCode") + s));
        // The registration sheet's picture sits 4 higher than in the other copies, 136 against
        // 140.
        EXPECT_EQ(qr.geometry, QRectF(381, s == QLatin1String("2") ? 136 : 140, 123, 97));
        const auto& memo = f->memo(QStringLiteral("txtInstrucoes") + s);
        // The instructions give way to the picture: 368 wide and 6 points here, against 502 and 7
        // when there is no code, as the end of the test shows.
        EXPECT_EQ(memo.geometry.width(), 368);
        EXPECT_EQ(memo.font.pointSizeF(), 6);
    }
    // Asks whether the form has such a component at all, which is stronger than its being hidden.
    EXPECT_FALSE(f->existe(QStringLiteral("ImgQRCodeEntrega")));
    // One pixel per module with a quiet zone of one; the code reads back as the text itself.
    const QImage& qr = f->imagem(QStringLiteral("ImgQRCode3")).image;
    EXPECT_EQ(qr.format(), QImage::Format_Mono);
    EXPECT_EQ(qr.width(), qr.height());
    // Pixel 0, 0 lies in the quiet zone; 1, 1 is the first module of the corner's finder pattern,
    // which is dark in a QR code. Together they fix the margin at exactly one pixel.
    EXPECT_EQ(QColor(qr.pixel(0, 0)), QColor(Qt::white));
    EXPECT_EQ(QColor(qr.pixel(1, 1)), QColor(Qt::black));
    // The reader ends each code it finds with a line break. One picture therefore gives the text
    // and one break, and the page image below, with two codes on it, gives the text twice.
    EXPECT_EQ(decodedQr(qr), pix + u'\n');
    // As printed on the page too, stretched into its box: the payer's receipt's and the slip's.
    EXPECT_EQ(decodedQr(t.ImagemBoleto()), pix + u'\n' + pix + u'\n');

    // Clearing the code's text is enough to bring the plain layout back: no picture, and the
    // instructions at full width and size.
    t.QRCodePix->QrCode.clear();
    auto g = laidOut(t);
    for (const QString& s : kCopias) {
        EXPECT_FALSE(shows(*g, QStringLiteral("ImgQRCode") + s));
        EXPECT_EQ(g->memo(QStringLiteral("txtInstrucoes") + s).geometry.width(), 502);
        EXPECT_EQ(g->memo(QStringLiteral("txtInstrucoes") + s).font.pointSizeF(), 7);
    }
}
