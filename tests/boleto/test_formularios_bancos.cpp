// The forms of bank 104, bank 021 and bank 399's unregistered titles: what each changes of the general
// form, and where their copies come out.
#include "ImpressaoFixture.h"

using namespace boleto;
using namespace boleto_test;

namespace {

// Adds nothing to its base but the suite's name. Each test fills a title, lays it out and first
// makes sure of the form's class by nome(), because the component names and positions checked
// afterwards differ from form to form.
class FormulariosBancos : public ComBancos {};

// The suffixes of the payer's receipt, the registration sheet and the compensation slip, in that
// order. The delivery receipt, Entrega, is added where a rule reaches it.
const QStringList kCopias = {QStringLiteral(""), QStringLiteral("2"), QStringLiteral("3")};

// A complete title with both optional copies switched on, so that the four copies can be checked.
// The caller owns it and changes what the case needs before laying it out.
std::unique_ptr<TgbTitulo> titulo(const char* banco)
{
    auto t = std::make_unique<TgbTitulo>();
    tituloCompleto(*t, QString::fromLatin1(banco));
    t->ImprimeComprovanteEntrega = aSim;
    t->ImprimeFichaRegistro = tSim;
    return t;
}

} // namespace

TEST_F(FormulariosBancos, Caixa)
{
    auto t = titulo("104");
    // The payee declines the digitable line in the payer's receipt, which makes its presence
    // there, checked below, a rule of this bank's form.
    t->Cedente.LinhaDigitavelRecibPagador = QStringLiteral("0");
    t->Cedente.ContaBancaria.BoletoResponsabilidade = QStringLiteral("S");
    auto f = laidOut(*t);
    // Stops the test if another form was chosen, since the checks below name components of this
    // one.
    ASSERT_EQ(f->nome(), QStringLiteral("TBoleto104"));
    // Runs parallel to todas: logos[i] belongs to the copy with suffix todas[i], so both lists
    // must keep the same order and length.
    const char* logos[] = {"imgNomeBancoEntrega", "imgNomeBanco", "imgNomeBanco2", "imgNomeBanco3"};
    const QStringList todas = QStringList{QStringLiteral("Entrega")} + kCopias;
    for (int i = 0; i < 4; ++i) {
        const QString& s = todas[i];
        EXPECT_EQ(printed(*f, QStringLiteral("txtCodigoBanco") + s), QStringLiteral("104-0"));
        // The name label exists here and is empty, while bank 021's form has no such label.
        EXPECT_EQ(f->rotulo(QStringLiteral("txtNomeBanco") + s).caption, QString());
        EXPECT_EQ(printed(*f, QStringLiteral("lblLocalPagamento") + s), QStringLiteral("Local de Pagamento"));
        EXPECT_TRUE(showsPicture(*f, QString::fromLatin1(logos[i]))) << logos[i];
    }
    for (const QString& s : kCopias) {
        // Absent from the form altogether, not just empty, so code that fills it for the general
        // form has to allow for its absence.
        EXPECT_FALSE(f->existe(QStringLiteral("txtCIP") + s));
        EXPECT_EQ(printed(*f, QStringLiteral("txtCodigoBaixa") + s), printed(*f, QStringLiteral("txtNossoNumero") + s));
        EXPECT_EQ(printed(*f, QStringLiteral("txtEspecieMoeda") + s), QStringLiteral("R$"));
        // This form's own width, 2 less than the 502 of the general form without a QR code.
        EXPECT_EQ(f->memo(QStringLiteral("txtInstrucoes") + s).geometry.width(), 500);
    }
    // Each copy has its own wording: the registration sheet's, checked next, has a full stop
    // before the bracket.
    EXPECT_EQ(printed(*f, QStringLiteral("lblInstrucoes")),
              QStringLiteral("Instruções (Texto de Responsabilidade do Sacador/Avalista)"));
    EXPECT_EQ(printed(*f, QStringLiteral("lblInstrucoes2")),
              QStringLiteral("Instruções (Texto de Responsabilidade do Sacador/Avalista.)"));
    EXPECT_EQ(f->rotulo(QStringLiteral("txtDataDocumento")).geometry, QRectF(8, 96, 100, 15));
    EXPECT_EQ(f->imagem(QStringLiteral("imgCodigoBarras3")).geometry, QRectF(21, 316, 413, 50));
    // The digitable line in the payer's receipt whatever the payee asks, and the service numbers under it.
    EXPECT_EQ(printed(*f, QStringLiteral("txtLinhaDigitavel4")), t->CodigoBarra().LinhaDigitavel());
    EXPECT_EQ(printed(*f, QStringLiteral("txtLinhaDigitavel3")), t->CodigoBarra().LinhaDigitavel());
    const QStringList servico = printed(*f, QStringLiteral("QRMemo1")).split(u'\n');
    // Has to hold before the lines are read by index; with fewer than three, the reads below would
    // go past the end.
    ASSERT_EQ(servico.size(), 3);
    EXPECT_EQ(servico[0], QStringLiteral("SAC CAIXA: 0800 726 0101 (informações, reclamações, sugestões e elogios)"));
    EXPECT_EQ(servico[1], QStringLiteral("Para pessoas com deficiência auditiva ou de fala: 0800 726 2492"));
    EXPECT_TRUE(servico[2].startsWith(QStringLiteral("Ouvidoria: 0800 725 7474    www.")));
    EXPECT_FALSE(f->existe(QStringLiteral("lblReciboPagador")));
    EXPECT_EQ(printed(*f, QStringLiteral("lblReciboSacado")), QStringLiteral("Recibo do Pagador"));
}

TEST_F(FormulariosBancos, Banestes)
{
    // Both choices of the payee are tried: this form obeys them, where bank 104's prints the line
    // regardless.
    for (const char* linhaNoRecibo : {"0", "1"}) {
        auto t = titulo("021");
        t->NossoNumero = QStringLiteral("1");
        t->Cedente.LinhaDigitavelRecibPagador = QString::fromLatin1(linhaNoRecibo);
        // In the general form this correspondent adds its name to every copy. Here the checks
        // below find it in one copy alone.
        t->Cedente.ContaBancaria.BancoCorrespondente = QStringLiteral("707");
        // The title has everything a QR code needs, so its absence below is due to the form and
        // not to missing data.
        t->EmissaoQrCode->Gerar = 1;
        t->QRCodePix->QrCode = QStringLiteral("000201");
        auto f = laidOut(*t);
        ASSERT_EQ(f->nome(), QStringLiteral("TBoleto021"));
        // Makes sure the key is really there first: with an empty one, the labels could match on
        // their prefix alone.
        ASSERT_EQ(t->ChaveASBACE.size(), 25);
        for (int i = 1; i <= 3; ++i)
            EXPECT_EQ(printed(*f, QStringLiteral("txtChaveASBACE%1").arg(i)),
                      QStringLiteral("CHAVE ASBACE: ") + t->ChaveASBACE)
                << linhaNoRecibo;
        // Two truths are compared: the line is in the receipt exactly when the choice is "1". So
        // "0" passes just when the line is not there.
        EXPECT_EQ(printed(*f, QStringLiteral("txtLinhaDigitavel")) == t->CodigoBarra().LinhaDigitavel(),
                  *linhaNoRecibo == '1');
        // One logo per copy and no name label.
        for (const char* logo :
             {"imgNomeBancoEntregaBanestes", "imgNomeBancoBanestes1", "imgNomeBancoBanestes2", "imgNomeBancoBanestes3"})
            EXPECT_TRUE(showsPicture(*f, QString::fromLatin1(logo))) << logo;
        EXPECT_FALSE(f->existe(QStringLiteral("txtNomeBanco3")));
        // The payee's address never in the compensation slip; Daycoval only in the registration sheet.
        EXPECT_TRUE(shows(*f, QStringLiteral("txtEnderecoCedente")));
        EXPECT_FALSE(shows(*f, QStringLiteral("txtEnderecoCedente3")));
        // The place the general form gives the name when there is no address, although this payee
        // has one.
        EXPECT_EQ(f->rotulo(QStringLiteral("txtNomeCedente3")).geometry.topLeft(), QPointF(8, 72));
        for (const QString& s : {QStringLiteral("Entrega"), QString(), QStringLiteral("3")})
            EXPECT_EQ(printed(*f, QStringLiteral("txtNomeCedente") + s), QStringLiteral("FRIGORÍFICO EXEMPLO LTDA"));
        EXPECT_EQ(printed(*f, QStringLiteral("txtNomeCedente2")),
                  QStringLiteral("FRIGORÍFICO EXEMPLO LTDA / BANCO DAYCOVAL S.A"));
        // The designed caption and currency, no QR code.
        EXPECT_EQ(
            printed(*f, QStringLiteral("lblLocalPagamento3")),
            QStringLiteral("Local de Pagamento (Pagável preferencialmente em qualquer agência até o vencimento)"));
        EXPECT_EQ(printed(*f, QStringLiteral("txtEspecieMoedaEntrega")), QStringLiteral("R$"));
        EXPECT_FALSE(f->existe(QStringLiteral("ImgQRCode3")));
        EXPECT_EQ(printed(*f, QStringLiteral("txtCIP3")), QStringLiteral("865"));
    }
}

TEST_F(FormulariosBancos, UnregisteredHsbc)
{
    auto t = titulo("399");
    // This flag, together with bank 399, leads to the form for unregistered titles; the end of the
    // test sets it back and gets the general form.
    t->CobrancaRegistrada = 0;
    t->Parcela = QStringLiteral("2/3");
    t->NossoNumero = QStringLiteral("1234567890123");
    // Even with this on, the number has to come out exactly as stored, with no digit or portfolio
    // added.
    t->Cedente.ContaBancaria.ImprimirDigitoBoleto = 1;
    auto f = laidOut(*t);
    ASSERT_EQ(f->nome(), QStringLiteral("TBoletoSemRegistro"));
    for (const QString& s : kCopias) {
        EXPECT_EQ(printed(*f, QStringLiteral("txtNossoNumero") + s), QStringLiteral("1234567890123"));
        // The account alone. Registered, the same bank prints 0057/12345-01 in this box.
        EXPECT_EQ(printed(*f, QStringLiteral("txtAgenciaCodigoCedente") + s), QStringLiteral("12345"));
        // These boxes stay blank in the three copies of the loop. The delivery receipt differs:
        // its processing date is checked below and holds today's date.
        for (const char* vazio : {"txtEspecieDocumento", "txtAceite", "txtDataProcessamento", "txtCodigoBaixa"})
            EXPECT_EQ(f->rotulo(QString::fromLatin1(vazio) + s).caption, QString()) << vazio;
        EXPECT_EQ(printed(*f, QStringLiteral("txtEspecieMoeda") + s), QStringLiteral("REAL"));
        EXPECT_EQ(printed(*f, QStringLiteral("txtParcela") + s), QStringLiteral("2/3"));
        EXPECT_EQ(printed(*f, QStringLiteral("txtNomeCedente") + s),
                  QStringLiteral("FRIGORÍFICO EXEMPLO LTDA      CNPJ: 12345678000195"));
        EXPECT_EQ(printed(*f, QStringLiteral("lblLocalPagamento") + s),
                  QStringLiteral("Local de Pagamento (Pagar preferencialmente em agência do HSBC)"));
        EXPECT_EQ(printed(*f, QStringLiteral("txtNomeBanco") + s), QStringLiteral("HSBC"));
    }
    EXPECT_EQ(printed(*f, QStringLiteral("txtDataProcessamentoEntrega")), today());
    EXPECT_EQ(printed(*f, QStringLiteral("txtEspecieMoedaEntrega")), QStringLiteral("REAL"));
    EXPECT_EQ(printed(*f, QStringLiteral("txtNossoNumeroEntrega")), QStringLiteral("1234567890123"));
    // The CNPJ that follows the name in the other copies is left out here, as the general form
    // does for correspondent 637.
    EXPECT_EQ(printed(*f, QStringLiteral("txtNomeCedenteEntrega")), QStringLiteral("FRIGORÍFICO EXEMPLO LTDA"));
    EXPECT_EQ(printed(*f, QStringLiteral("txtCedenteRuaNumeroComplementoBairro")),
              QStringLiteral("Rua do Frigorífico"));
    EXPECT_EQ(printed(*f, QStringLiteral("txtCedenteCEPEstado")), QStringLiteral("Galpão 2"));
    EXPECT_FALSE(shows(*f, QStringLiteral("txtLinhaDigitavel")));
    EXPECT_EQ(printed(*f, QStringLiteral("txtLinhaDigitavel3")), t->CodigoBarra().LinhaDigitavel());
    EXPECT_TRUE(showsPicture(*f, QStringLiteral("imgNomeBanco03")));
    EXPECT_FALSE(showsPicture(*f, QStringLiteral("imgNomeBancoReal3")));
    EXPECT_EQ(f->Relatorio.title, QStringLiteral("Cobrança - 4711 - HSBC - Sacado: Açougue São João"));

    // With no number the whole addition goes, blanks and "CNPJ:" included, and the bare name
    // remains.
    t->Cedente.NumeroCPFCGC.clear();
    EXPECT_EQ(printed(*laidOut(*t), QStringLiteral("txtNomeCedente3")), QStringLiteral("FRIGORÍFICO EXEMPLO LTDA"));
    // The same title registered goes to the general form.
    t->CobrancaRegistrada = 1;
    t->NossoNumero = QStringLiteral("12345678");
    EXPECT_EQ(laidOut(*t)->nome(), QStringLiteral("TBoleto"));
}

TEST_F(FormulariosBancos, RegistrationSheetWithoutDeliveryReceiptFillsThePage)
{
    // The last field, despite its name, is the page of bandDetalhe, the compensation slip. The
    // sheet itself is expected on page 1 in each case.
    struct Caso {
        const char* banco;
        int cobrancaRegistrada;
        const char* formulario;
        int paginaDaFicha;
    };
    // For 104 and unregistered 399 the sheet leaves no room below it and the slip goes to page 2.
    // For 341 and 021 the receipt, the sheet and the slip share page 1, which for 341 works just
    // without the delivery receipt: with it, the general form's test finds the slip on page 2.
    for (const Caso& c : {Caso{"104", 1, "TBoleto104", 2}, Caso{"399", 0, "TBoletoSemRegistro", 2},
                          Caso{"341", 1, "TBoleto", 1}, Caso{"021", 1, "TBoleto021", 1}}) {
        auto t = titulo(c.banco);
        // titulo() turns the delivery receipt on, so it has to be switched off again before the
        // layout.
        t->ImprimeComprovanteEntrega = aNao;
        t->CobrancaRegistrada = c.cobrancaRegistrada;
        auto f = laidOut(*t);
        EXPECT_EQ(f->nome(), QString::fromLatin1(c.formulario));
        EXPECT_EQ(f->Relatorio.placedBand(QStringLiteral("QRFichaRegistro"))->page, 1) << c.formulario;
        EXPECT_EQ(f->Relatorio.placedBand(QStringLiteral("bandDetalhe"))->page, c.paginaDaFicha) << c.formulario;
    }
}
