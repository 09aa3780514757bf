// The 34 banks: name, free field, our-number check digit, slip texts and file support, one row per bank,
// with the expected values worked out by hand from each bank's rules; then the layout switches and the
// published vectors of single banks.
#include "BoletoFixture.h"

#include "boleto/TgbCobranca.h"

#include <functional>

using namespace boleto;
using boleto_test::dia;
using boleto_test::erro;

namespace {

// Adds nothing of its own: whatever set-up the tests below share comes from ComBancos.
class Bancos : public boleto_test::ComBancos {};

// The title every row starts from: agency 12-3, account 45-6, payee 78-9, portfolio 1, our-number 21.
void base(TgbTitulo& t, const QString& banco)
{
    // The values are short and differ from one another, so an expected string shows which field
    // went where and how wide it was padded: agency 12 comes out as 0012, account 45 as 0000045,
    // payee 78 as 0000078. Changing one of them here changes the expected texts of many rows.
    TgbCedente& ced = t.Cedente;
    TgbContaBancaria& conta = ced.ContaBancaria;
    conta.Banco.setCodigo(banco);
    conta.CodigoAgencia = QStringLiteral("12");
    conta.DigitoAgencia = QStringLiteral("3");
    conta.NumeroConta = QStringLiteral("45");
    conta.DigitoConta = QStringLiteral("6");
    conta.PostoAgencia = QStringLiteral("07");
    conta.TipoConta = QStringLiteral("03");
    // The contract's type, number and digit reach the free field of 453: 0012, 11, 0000022, 4,
    // then our-number 0000021, its digit 2 and 000.
    conta.TipoContrato = QStringLiteral("11");
    conta.NumeroContrato = QStringLiteral("22");
    conta.DigitoContrato = QStringLiteral("4");
    // The blanks on both sides tell apart the ways the banks print this text: trimmed (AB), as
    // stored ( AB ), or trimmed and then filled with zeros (00000AB, and 00000000AB for 453).
    conta.UsoBanco = QStringLiteral(" AB ");
    ced.CodigoCedente = QStringLiteral("78");
    ced.DigitoCodigoCedente = QStringLiteral("9");
    ced.CodigoConvenio = QStringLiteral("55");
    ced.CodigoEmpresaBanco = QStringLiteral("88");
    t.Carteira = QStringLiteral("1");
    t.NossoNumero = QStringLiteral("21");
    t.Parcela = QStringLiteral("1");
    t.DataDocumento = dia(10, 2, 2025);
    t.DataVencimento = dia(1, 3, 2025);
    t.ValorDocumento = Currency::fromCents(10000);
}

// What a bank does when asked for files. Recusa and RecusaRetornoRemessa both raise an error for
// either file and differ in the wording expected for a return file; Ignora answers false without
// an error; Layout means the bank's entry holds functions for both files.
enum class Arquivos { Recusa, RecusaRetornoRemessa, Ignora, Layout };

// Rows are filled by position, and nearly all the fields are C strings, so a field added or moved
// in the middle would still compile while shifting every text after it. A new field belongs at the
// end with a default, as bancoNaRecusa has, so that rows may leave it out.
struct Linha {
    const char* banco;
    const char* nome;
    // Runs after base() and so may override what that set. A row without changes must name nada,
    // because calling an empty std::function throws.
    std::function<void(TgbTitulo&)> ajuste;
    // 25 characters, the part of the barcode that each bank lays out by its own rule.
    const char* campoLivre;
    // Text and not a number: 021 has two digits (91), and other banks may answer with a letter
    // such as P.
    const char* digito;
    // The slip texts; "<...>" is what the caller passed and the bank left.
    const char* agenciaCedente;
    const char* nossoNumero;
    const char* carteira;
    const char* especie;
    const char* uso;
    Arquivos arquivos;
    const char* bancoNaRecusa = nullptr; // the code the refusal names, when not the bank's own
};

// For the banks that take Modulo 10 over agency, portfolio and our-number. 0012 001 0000000023,
// weighted 2 and 1 from the right, sums to 6+2+2+2+2 = 14, so the digit is 6. With 21 the sum
// would be 10 and the digit 0.
void nn23(TgbTitulo& t) { t.NossoNumero = QStringLiteral("23"); }
void nada(TgbTitulo&) {}

// The table is built on the first call and lives until the program ends, so the reference stays
// valid for every caller.
const std::vector<Linha>& linhas()
{
    // To read a row, take 001: 0000000002100120000007801 is our-number 00000000021, agency 0012,
    // payee 00000078 and portfolio 01, which is 11+4+8+2 = 25 places.
    static const std::vector<Linha> tabela = {
        {"001", "Banco do Brasil SA", [](TgbTitulo& t) { t.Cedente.ContaBancaria.ImprimirDigitoBoleto = 1; },
         "0000000002100120000007801", "3", "0012-3/00000078-9", "00000000021-3", "01", "DM", "AB", Arquivos::Recusa},
        {"004", "BANCO DO NORDESTE", nada, "0012000004560000021301000", "3", "0012-3/0000078-9", "0000021-3", "01",
         "DM", "AB", Arquivos::Recusa},
        {"021", "BANESTES",
         [](TgbTitulo& t) {
             // The two digits 91: 1 times 2 leaves 2, and 11-2 = 9; then 19 gives 9x2 + 1x3 = 21,
             // which leaves 10, and 11-10 = 1. The free field's closing 68 shows a correction:
             // Modulo 10 gives 5, but the Modulo 11 sum is then 177, which leaves 1, so the 5
             // becomes 6, the sum 179 leaves 3 and the last digit is 8.
             t.NossoNumero = QStringLiteral("1");
             t.Cedente.ContaBancaria.NumeroConta = QStringLiteral("0000123456");
             t.Cedente.ContaBancaria.DigitoConta = QStringLiteral("7");
         },
         "0000000100001234567402168", "91", "0012/00000000078-9", "00000001-91", "01", "DM", "AB", Arquivos::Recusa},
        {"033", "Santander", nada, "9000007800000000002130001", "3", "0012/0000078", "0000021-3", "001", "DM", "AB",
         Arquivos::Recusa},
        {"094", "Banco FINAXIS", [](TgbTitulo& t) { t.Cedente.ContaBancaria.UsoBanco.clear(); },
         "0000000000780000000021013", "8", "0012-3/0000078-9", "0000000021-8", "01", "DM", "<uso>", Arquivos::Ignora},
        {"104", "Caixa Econ. Federal",
         [](TgbTitulo& t) {
             t.Cedente.CodigoCedente = QStringLiteral("123456");
             t.Cedente.DigitoCodigoCedente = QStringLiteral("7");
             // The free field takes the 17 digits apart: after payee 123456 and digit 7 come 000
             // (places 3 to 5), 1 (the first), 000 (places 6 to 8), 4 (the second) and 000000123.
             // The last digit covers those 24 places by Modulo 11: the sum 175 leaves 10, so it is
             // 1.
             t.NossoNumero = QStringLiteral("14000000000000123");
             t.EspecieDocumento = edFatura;
         },
         "1234567000100040000001231", "1", "0012/123456-7", "14000000000000123-1", "1 ", "FAT", "AB", Arquivos::Layout},
        {"133", "CRESOL", nada, "0012010000000002100000450", "7", "0012-3/0000078-9", "01/00000000021-7", "01", "DM",
         " AB ", Arquivos::Ignora},
        {"208", "BTG Pactual",
         [](TgbTitulo& t) { t.Cedente.ContaBancaria.BancoCorrespondente = QStringLiteral("229"); },
         "0012010000000002100000780", "7", "0012-3/0000078-9", "01/00000000021-7", "01", "DM", " AB ",
         Arquivos::Ignora},
        {"212", " Banco Original S/A", nn23, "0012001000005500000000236", "6", "00012/000000789",
         "00123/001/0000000023-6", "001", "DM", "AB", Arquivos::Recusa},
        {"224", "BANCO FIBRA", nn23, "0012001000005500000000236", "6", "0012/0000000789", "0012/001/0000000023-6",
         "001", "DM", " AB ", Arquivos::Ignora},
        {"237", "BRADESCO S.A.", [](TgbTitulo& t) { t.Cedente.ContaBancaria.NossoNumeroRegraPadrao = 1; },
         "0012010000000002100000450", "7", "0012-3/0000078-9", "001/0021/0000021-7", "001", "DM", "00000AB",
         Arquivos::Ignora},
        {"246", "ABC do Brasil", nn23, "0012001000005500000000236", "6", "00012/000000789", "00123/001/0000000023-6",
         "001", "DM", "AB", Arquivos::Recusa},
        {"274", "Banco BMP", nada, "0012010000000002100000450", "7", "0012-3/0000078-9", "01/00000000021-7", "01", "DM",
         " AB ", Arquivos::Ignora},
        {"275", "Banco Real S.A.", nada, "0012000004560000000000021", "6", "0012/0000045-6", "000000000000021-6", "1",
         "", "AB", Arquivos::Recusa, "356"},
        {"329", "QI SCD", nada, "0012010000000002100000450", "7", "0012/0000078-9", "00000000021-7", "001", "DM",
         "00000AB", Arquivos::Ignora},
        {"336", "C6 BANK", [](TgbTitulo& t) { t.TipoImpressaoBoleto = 1; }, "0000000000780000000021014", "8",
         "0012-3/0000078-9", "00100000000218", "001", "DM", " AB ", Arquivos::Ignora},
        {"341", "Banco Itaú S.A.",
         [](TgbTitulo& t) {
             TgbContaBancaria& conta = t.Cedente.ContaBancaria;
             conta.CodigoAgencia = QStringLiteral("0057");
             conta.NumeroConta = QStringLiteral("12345");
             t.Carteira = QStringLiteral("109");
             t.NossoNumero = QStringLiteral("12345678");
             t.Cedente.CodigoCedente = QStringLiteral("12345");
             // The account's own digit is still the 6 from base(), so the 7 expected after 12345
             // in the free field and in the slip text does not come from DigitoConta. The free
             // field reads 109, 12345678, digit 0, 0057, 12345, 7 and 000.
             t.Cedente.DigitoCodigoCedente = QStringLiteral("7");
         },
         "1091234567800057123457000", "0", "0057/12345-7", "109/12345678-0", "109", "DM", "AB", Arquivos::Layout},
        {"347", "SUDAMERIS", nada, "0012000007870000000000021", "6", "0012.0000078.7", "0000000000021", "1 ", "05",
         "AB", Arquivos::RecusaRetornoRemessa},
        {"356", "Banco Real ABN AMRO", nada, "0012000004560000000000021", "6", "0012/0000045-6", "0000021", "01", "DM",
         "AB", Arquivos::Recusa},
        {"399", "HSBC", nada, "0000000021300120004506001", "3", "0012/00045-06", "0000000021-3", "<cart>", "", "AB",
         Arquivos::Recusa},
        {"409", "UNIBANCO", nada, "0425030100123000000002130", "3", "  12-3/000078-9", "1/00000000213/0", "1  ", "DM",
         "AB", Arquivos::Recusa},
        {"422", "Banco Safra", nada, "7000120000004590000002132", "3", "00012/00000078-9", "00000021-3", "01", "DM",
         "AB", Arquivos::Recusa},
        {"453", "BANCO RURAL", nada, "0012110000022400000212000", "2", "0012 03.0000045-6", "0000021-2", "CV", "DM",
         "00000000AB", Arquivos::Recusa},
        {"457", "UY3", nada, "0012010000000002100000450", "7", "0012-3/0000078-9", "01/00000000021-7", "01", "DM",
         " AB ", Arquivos::Ignora},
        {"479", "Bank Boston", nada, "0000000780000000000002138", "3", "12/78", "            21-3", "1  ", "DM", "AB",
         Arquivos::Recusa},
        {"594", "ASA SCD.", nn23, "0012001000005500000000236", "6", "0012/0000078-9", "00000000023-6", "001", "DM",
         "00000AB", Arquivos::Recusa},
        {"604", "BANCO INDUSTRIAL DO BRASIL", nn23, "0012001000005500000000236", "6", "00123/000000789",
         "00123/001/0000000023-6", "001", "DM", "AB", Arquivos::RecusaRetornoRemessa},
        {"637", "Banco Sofisa S.A.", nn23, "0012001000005500000000236", "6", "0012/00000789", "0012/001/0000000023-6",
         "001", "DM", "00000AB", Arquivos::Recusa},
        {"643", "Banco Pine S/A", nn23, "0012001000005500000000236", "6", "0012/0000078", "0012/001/00000000236", "001",
         "DM", " AB ", Arquivos::Recusa},
        {"653", "Banco Indusval S. A. - Voiter", nada, "3000000000021000000880000", "3", "0012/000000078-9", "00000021",
         "001", "DM", "AB", Arquivos::Layout},
        {"707", "DAYCOVAL", nn23, "0012001000005500000000236", "6", "0012-3/0000078-9", "00123/001/0000000023-6", "001",
         "DM", " AB ", Arquivos::Ignora},
        {"745", "CITIBANK", nada, "3001000000055000000000213", "3", "0012/000000055", "0000000021-3", "<cart>", "<esp>",
         "AB", Arquivos::Recusa},
        {"748", "SICREDI", nada, "1100000021700120700078107", "7", "0012.07.00078", "21/000000-7", "001", "DM",
         "00000AB", Arquivos::Ignora},
        {"756", "SICOOB", [](TgbTitulo& t) { t.NossoNumero = QStringLiteral("22"); }, "1001201000078900000227100", "7",
         "0012/0000789", "0000022", "1", "DM", "AB", Arquivos::Ignora},
    };
    return tabela;
}

// The rows hold UTF-8 text, such as the accent in the name of 341, which a Latin-1 conversion
// would turn into two characters.
QString u8(const char* s) { return QString::fromUtf8(s); }

// The starting values are markers that no bank writes. One that is still there afterwards proves
// that the bank left that text alone, which an empty default could not tell from a bank that
// writes an empty text.
struct Textos {
    QString agenciaCedente = QStringLiteral("<ag>");
    QString nossoNumero = QStringLiteral("<nn>");
    QString carteira = QStringLiteral("<cart>");
    QString especie = QStringLiteral("<esp>");
    QString uso = QStringLiteral("<uso>");
};

// Hands the markers to the bank as the caller's texts and returns what came back.
Textos textos(const TgbTitulo& t)
{
    Textos x;
    const auto escritos = despacho::FormatarBoleto(t, {x.agenciaCedente, x.nossoNumero, x.carteira, x.especie, x.uso});
    // An ASSERT cannot be used in a function that returns a value, so the check is followed by an
    // if that keeps an empty result from being read. The test has then failed already, and the
    // markers are returned.
    EXPECT_TRUE(escritos.has_value());
    if (escritos)
        x = {escritos->AgenciaCodigoCedente, escritos->NossoNumero, escritos->Carteira, escritos->EspecieDocumento,
             escritos->UsoBanco};
    return x;
}

} // namespace

TEST_F(Bancos, OneRowPerBank)
{
    // The table and the bank register are counted separately, so a newly registered bank fails
    // here until it has a row and both numbers are raised.
    ASSERT_EQ(linhas().size(), 34u);
    EXPECT_EQ(bancosRegistrados(), 34);
    for (const Linha& l : linhas()) {
        // Adds the bank's code to each failure message; the checks below do not stop the loop, so
        // one run reports every bank that differs.
        SCOPED_TRACE(l.banco);
        const QString codigo = u8(l.banco);
        TgbTitulo t;
        base(t, codigo);
        l.ajuste(t);

        EXPECT_EQ(t.Cedente.ContaBancaria.Banco.Nome(), u8(l.nome));
        const QString campo = despacho::GetCampoLivreCodigoBarra(t);
        EXPECT_EQ(campo, u8(l.campoLivre));
        EXPECT_EQ(campo.size(), 25);
        EXPECT_EQ(t.DigitoNossoNumero(), u8(l.digito));

        // The 44 digits are bank (3), currency 9, check digit (1), due-date factor (4), amount
        // (10) and free field (25). The free field therefore starts at index 3+1+1+4+10 = 19. The
        // check digit, factor and amount are not compared here.
        const TgbCobCodBar barras = t.CodigoBarra();
        EXPECT_EQ(barras.Codigo.size(), 44);
        EXPECT_EQ(barras.Codigo.left(4), codigo + u'9');
        EXPECT_EQ(barras.Codigo.mid(19), campo);

        const Textos x = textos(t);
        EXPECT_EQ(x.agenciaCedente, u8(l.agenciaCedente));
        EXPECT_EQ(x.nossoNumero, u8(l.nossoNumero));
        EXPECT_EQ(x.carteira, u8(l.carteira));
        EXPECT_EQ(x.especie, u8(l.especie));
        EXPECT_EQ(x.uso, u8(l.uso));

        TgbCobranca cobranca;
        QStringList arquivo{QStringLiteral("linha")};
        // The refusal names a code and the bank's name. For 275 the code differs while the name
        // remains its own: 356 - Banco Real S.A.
        const QString naRecusa = (l.bancoNaRecusa ? u8(l.bancoNaRecusa) : codigo) + QStringLiteral(" - ") + u8(l.nome);
        switch (l.arquivos) {
        case Arquivos::Recusa:
        case Arquivos::RecusaRetornoRemessa:
            EXPECT_EQ(erro([&] { despacho::GerarRemessa(codigo, cobranca, arquivo); }),
                      QStringLiteral("Geração de arquivo remessa não está disponível para o banco ") + naRecusa);
            EXPECT_EQ(erro([&] { despacho::LerRetorno(codigo, cobranca, arquivo); }),
                      (l.arquivos == Arquivos::Recusa
                           ? QStringLiteral("Processamento de arquivo retorno não está disponível para o banco ")
                           : QStringLiteral("Processamento de arquivo remessa não está disponível para o banco "))
                          + naRecusa);
            break;
        case Arquivos::Ignora:
            // False without an error is how these banks say that they did nothing; an exception
            // here would fail the test.
            EXPECT_FALSE(despacho::GerarRemessa(codigo, cobranca, arquivo));
            EXPECT_FALSE(despacho::LerRetorno(codigo, cobranca, arquivo));
            break;
        case Arquivos::Layout:
            // Their files have tests of their own.
            EXPECT_TRUE(localizarBanco(codigo)->GerarRemessa && localizarBanco(codigo)->LerRetorno);
            break;
        }
        // The same list went to both calls, so this shows that neither a refusal nor a false
        // answer cleared it or added lines.
        EXPECT_EQ(arquivo, QStringList{QStringLiteral("linha")});
    }
}

TEST_F(Bancos, PublishedVectors)
{
    // 707: Modulo 10 of 12341210000000123 is 0.
    TgbTitulo t;
    t.Cedente.ContaBancaria.Banco.setCodigo(QStringLiteral("707"));
    t.Cedente.ContaBancaria.CodigoAgencia = QStringLiteral("1234");
    t.Carteira = QStringLiteral("121");
    t.Cedente.CodigoConvenio = QStringLiteral("7654321");
    t.NossoNumero = QStringLiteral("123");
    // The parts are agency 1234, portfolio 121, agreement 7654321, our-number 0000000123 and the
    // digit 0.
    EXPECT_EQ(despacho::GetCampoLivreCodigoBarra(t), QStringLiteral("1234121765432100000001230"));

    // 453: the weight-string input 000102000000340000005 gives 3.
    TgbTitulo rural;
    TgbContaBancaria& conta = rural.Cedente.ContaBancaria;
    conta.Banco.setCodigo(QStringLiteral("453"));
    conta.CodigoAgencia = QStringLiteral("1");
    conta.TipoContrato = QStringLiteral("2");
    conta.NumeroContrato = QStringLiteral("3");
    conta.DigitoContrato = QStringLiteral("4");
    rural.NossoNumero = QStringLiteral("5");
    // The 21 places of the input are agency 0001, contract type 02, contract 0000003, its digit 4
    // and our-number 0000005. The portfolio, which is not set here, takes no part.
    EXPECT_EQ(rural.DigitoNossoNumero(), QStringLiteral("3"));
}

TEST_F(Bancos, PRuleAndZeroOneRule)
{
    TgbTitulo t;
    t.Cedente.ContaBancaria.Banco.setCodigo(QStringLiteral("133"));
    // Portfolio and our-number are summed together with weights 2 to 7 from the right, where the 9
    // meets a 7 and gives 63. Our-number 2 adds 4: 67 leaves 1, for which 11-1 = 10 is written as
    // P. Our-number 7 adds 14: 77 leaves 0, and the digit is 0.
    t.Carteira = QStringLiteral("09");
    t.NossoNumero = QStringLiteral("2");
    EXPECT_EQ(t.DigitoNossoNumero(), QStringLiteral("P")); // remainder 1
    t.NossoNumero = QStringLiteral("7");
    EXPECT_EQ(t.DigitoNossoNumero(), QStringLiteral("0")); // remainder 0
    for (const char* banco : {"274", "329", "457", "237"}) {
        t.Cedente.ContaBancaria.Banco.setCodigo(QString::fromLatin1(banco));
        t.NossoNumero = QStringLiteral("2");
        EXPECT_EQ(t.DigitoNossoNumero(), QStringLiteral("P")) << banco;
    }

    // 422 treats the remainder 0 differently: a number of zeros sums to 0 and its digit is 1,
    // where the banks above give 0.
    t.Cedente.ContaBancaria.Banco.setCodigo(QStringLiteral("422"));
    t.NossoNumero = QStringLiteral("00000000");
    EXPECT_EQ(t.DigitoNossoNumero(), QStringLiteral("1"));
}

TEST_F(Bancos, LayoutSwitches)
{
    // 001: a stored agreement of seven characters, a blank among them, takes the 17-digit our-number.
    TgbTitulo bb;
    base(bb, QStringLiteral("001"));
    // The blank counts towards the length. The free field becomes six zeros, our-number on 17
    // places and portfolio 01, so agency and payee no longer appear in it as they do in the bank's
    // row.
    bb.Cedente.CodigoConvenio = QStringLiteral(" 123456");
    EXPECT_EQ(despacho::GetCampoLivreCodigoBarra(bb), QStringLiteral("0000000000000000000002101"));
    EXPECT_EQ(bb.DigitoNossoNumero(), QStringLiteral("3"));

    // 104: a payee code of seven places takes its digit's place in the free field.
    TgbTitulo caixa;
    base(caixa, QStringLiteral("104"));
    caixa.Cedente.CodigoCedente = QStringLiteral("7654321");
    caixa.Cedente.DigitoCodigoCedente = QStringLiteral("9");
    // With this flag the digit 9 is left to the slip text. The free field's own last digit is 0
    // because its Modulo 11 sum is 231, a multiple of 11.
    caixa.Cedente.Cedente7posicoes = true;
    caixa.NossoNumero = QStringLiteral("14000000000000123");
    EXPECT_EQ(despacho::GetCampoLivreCodigoBarra(caixa), QStringLiteral("7654321000100040000001230"));
    EXPECT_EQ(textos(caixa).agenciaCedente, QStringLiteral("0012/7654321-9"));

    // 033: eight stored characters take the 12-digit layout, whatever their value.
    TgbTitulo santander;
    base(santander, QStringLiteral("033"));
    santander.NossoNumero = QStringLiteral("12345678");
    EXPECT_EQ(despacho::GetCampoLivreCodigoBarra(santander), QStringLiteral("9000007800001234567890001"));
    // The same value 123 is stored with eight characters and then with seven, and only the width
    // changes: twelve places against seven. The digit is 6 both times, since 3x2 + 2x3 + 1x4 = 16
    // leaves 5. Stripping leading zeros before the bank sees them would pick the other layout.
    santander.NossoNumero = QStringLiteral("00000123");
    EXPECT_EQ(textos(santander).nossoNumero, QStringLiteral("000000000123-6"));
    santander.NossoNumero = QStringLiteral("0000123");
    EXPECT_EQ(textos(santander).nossoNumero, QStringLiteral("0000123-6"));

    // 399 without registration leaves the our-number's last three characters out before fitting it.
    TgbTitulo hsbc;
    base(hsbc, QStringLiteral("399"));
    hsbc.CobrancaRegistrada = 0;
    hsbc.NossoNumero = QStringLiteral("1234567890123456");
    // The due date as day of the year plus the year's last digit: 1 March 2025 is day 060, then 5.
    // It follows payee 0000078 and the 13 characters 1234567890123 that remain of the our-number,
    // and a 2 closes the field.
    hsbc.DataJuliana = QStringLiteral("0605");
    EXPECT_EQ(despacho::GetCampoLivreCodigoBarra(hsbc), QStringLiteral("0000078123456789012306052"));
    // One character more leaves 14 after the last three are dropped, and the free field has room
    // for 13.
    hsbc.NossoNumero = QStringLiteral("12345678901234567");
    EXPECT_EQ(erro([&] { hsbc.CodigoBarra(); }),
              QStringLiteral("Nosso Número 12345678901234567 excede o tamanho permitido pelo banco 399"));
    // Without registration the kind is the one text the bank writes, and it writes it empty; the
    // other four stay as the caller gave them.
    Textos x = textos(hsbc);
    EXPECT_EQ(x.especie, QString());
    EXPECT_EQ(x.agenciaCedente + x.nossoNumero + x.carteira + x.uso, QStringLiteral("<ag><nn><cart><uso>"));

    // 399 with the correspondent 637: the account digit is taken as stored.
    TgbTitulo sofisa;
    base(sofisa, QStringLiteral("399"));
    // Account and digit share seven places. In the bank's row the digit is padded to two (00045
    // and 06); here the 6 stays single and the account gets six places, 000045.
    sofisa.Cedente.ContaBancaria.BancoCorrespondente = QStringLiteral("637");
    EXPECT_EQ(despacho::GetCampoLivreCodigoBarra(sofisa), QStringLiteral("0000000021300120000456001"));
    EXPECT_EQ(textos(sofisa).agenciaCedente, QStringLiteral("0012/000045-6"));
    // A digit of two characters cuts the account back to five places, 00045 and 12, so the total
    // is still 25.
    sofisa.Cedente.ContaBancaria.DigitoConta = QStringLiteral("12");
    EXPECT_EQ(despacho::GetCampoLivreCodigoBarra(sofisa), QStringLiteral("0000000021300120004512001"));
    // The account is not cut below five places, so three characters make 26 and the barcode is
    // refused instead of being built with a wrong length.
    sofisa.Cedente.ContaBancaria.DigitoConta = QStringLiteral("123");
    EXPECT_EQ(erro([&] { sofisa.CodigoBarra(); }),
              QStringLiteral("Campo livre do código de barras inválido para o banco 399: 00000000213001200045123001"));
}

// With the correspondent 422 the document's year goes into the numbers, so a reprint keeps them.
TEST_F(Bancos, Correspondent422TakesTheDocumentYear)
{
    for (const char* banco : {"237", "208"}) {
        TgbTitulo t;
        base(t, QString::fromLatin1(banco));
        // This also changes what fills the end of the field for 208: account 0000045 here, payee
        // 0000078 in its row with the correspondent 229.
        t.Cedente.ContaBancaria.BancoCorrespondente = QStringLiteral("422");
        t.DataDocumento = dia(10, 2, 2023);
        // Agency 0012, portfolio 01, year 23, our-number 00000021, the digit 3 that 422 gives it,
        // account 0000045 and a closing 0.
        EXPECT_EQ(despacho::GetCampoLivreCodigoBarra(t), QStringLiteral("0012012300000021300000450")) << banco;
        // The digit covers portfolio, year, our-number and the inner 3: 01 23 00000021 3 sums to
        // 51 with weights 2 to 7, which leaves 7, and 11-7 = 4.
        EXPECT_EQ(t.DigitoNossoNumero(), QStringLiteral("4")) << banco;

        // An empty document date falls back to the current year, so the expected value has to be
        // worked out at run time. The padding keeps two places for a year such as 2105.
        t.DataDocumento = boleto::TDateTime();
        const QString ano = QString::number(QDate::currentDate().year() % 100).rightJustified(2, u'0');
        EXPECT_EQ(despacho::GetCampoLivreCodigoBarra(t).mid(6, 2), ano) << banco;
    }

    TgbTitulo t;
    base(t, QStringLiteral("237"));
    t.Cedente.ContaBancaria.BancoCorrespondente = QStringLiteral("422");
    t.DataDocumento = dia(10, 2, 2023);
    Textos x = textos(t);
    EXPECT_EQ(x.nossoNumero, QStringLiteral("01/23000000213-4"));
    EXPECT_EQ(x.carteira, QStringLiteral("01"));
    EXPECT_EQ(x.uso, QStringLiteral("AB"));
    // A text of blanks counts as empty and is replaced by CIP130, while a filled one is trimmed to
    // AB, without the zeros this bank puts in front when there is no correspondent.
    t.Cedente.ContaBancaria.UsoBanco = QStringLiteral("  ");
    EXPECT_EQ(textos(t).uso, QStringLiteral("CIP130"));
}

TEST_F(Bancos, DocumentKinds)
{
    TgbTitulo caixa;
    base(caixa, QStringLiteral("104"));
    caixa.EspecieDocumento = edDuplicataMercantialIndicacao;
    EXPECT_EQ(textos(caixa).especie, QStringLiteral("DMI"));
    // For a kind that has no abbreviation at this bank the text is cleared, not left as the
    // caller's marker.
    caixa.EspecieDocumento = edWarrant;
    EXPECT_EQ(textos(caixa).especie, QString());

    TgbTitulo citi;
    base(citi, QStringLiteral("745"));
    // base() sets no kind, and in its row 745 leaves the marker in place; once one of these kinds
    // is set, the bank writes its abbreviation.
    citi.EspecieDocumento = edDuplicataMercantil;
    EXPECT_EQ(textos(citi).especie, QStringLiteral("DM"));
    citi.EspecieDocumento = edDuplicataMercantialIndicacao;
    EXPECT_EQ(textos(citi).especie, QStringLiteral("DMI"));

    TgbTitulo sudameris;
    base(sudameris, QStringLiteral("347"));
    // 347 prints number codes instead of letters, and an empty text for a kind without a code.
    // Only the first entry has to spell out std::pair: it fixes the element type to which the
    // braces after it are converted.
    for (const auto& [especie, texto] : {std::pair{edDuplicataServicoIndicacao, "08"},
                                         {edNotaSeguro, "03"},
                                         {edDuplicataMercantil, "01"},
                                         {edCheque, ""}}) {
        sudameris.EspecieDocumento = especie;
        EXPECT_EQ(textos(sudameris).especie, QString::fromLatin1(texto));
    }
}
