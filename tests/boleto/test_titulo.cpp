// Titles: the bank code, the barcode and digitable line, what the barcode refuses, the bank dispatch and
// its messages, and the typed copies.
#include "BoletoFixture.h"

#include "boleto/Formatos.h"
#include "boleto/TgbCobranca.h"

using namespace boleto;
using boleto_test::dia;
using boleto_test::erro;

namespace {

// Builds bank operations with a fixed free field, so a barcode test depends on the title code and
// not on a real bank's layout. The lambda keeps its own copy of campo, because it runs later,
// after the caller's string may be gone. The other members of OperacoesBanco stay as the type
// leaves them.
OperacoesBanco comCampoLivre(const QString& campo)
{
    OperacoesBanco b;
    b.GetNomeBanco = [] { return QStringLiteral("Banco de teste"); };
    b.GetCampoLivreCodigoBarra = [campo](const TgbTitulo&) { return campo; };
    b.CalcularDigitoNossoNumero = [](const TgbTitulo&) { return QStringLiteral("5"); };
    return b;
}

// Sets just the three inputs that a test with a stubbed free field needs: bank, value and due
// date. The defaults are 123,45 and 1 March 2025, which appear in the barcode as 0000012345 and
// 1007. Calling it again on the same title overwrites these three and leaves the other fields
// alone.
void titulo(TgbTitulo& t, const QString& banco, Currency valor = Currency::fromCents(12345),
            boleto::TDateTime vencimento = dia(1, 3, 2025))
{
    t.Cedente.ContaBancaria.Banco.setCodigo(banco);
    t.ValorDocumento = valor;
    t.DataVencimento = vencimento;
}

// Exactly 25 digits, the length of the free field. The refusal cases below add a digit to it or
// change its last one to a letter.
const QString kCampoExemplo = QStringLiteral("1571234567890123456789000");

// GoogleTest does not let TEST and TEST_F share a suite name, so the tests that need the fixture's
// banks run under this name and the others stay under Titulo.
class ComBancosTitulo : public boleto_test::ComBancos {};

} // namespace

TEST(Titulo, BankCodeIsFittedAndHasItsDigit)
{
    TgbBanco banco;
    // A short code is filled with zeros on the left to three digits, so 41 and 041 name the same
    // bank.
    banco.setCodigo(QStringLiteral("41"));
    EXPECT_EQ(banco.Codigo(), QStringLiteral("041"));
    // Zero in any length counts as no bank: the code becomes empty instead of 000, and the digit
    // is empty too.
    for (const char* vazio : {"0", "", "000"}) {
        banco.setCodigo(QString::fromLatin1(vazio));
        EXPECT_EQ(banco.Codigo(), QString());
        EXPECT_EQ(banco.Digito(), QString());
    }
    // The digit is modulus 11 with weights 2, 3, 4 from the right. For 341: 1*2 + 4*3 + 3*4 = 26,
    // remainder 4, digit 11 - 4 = 7. For 104 the sum is 12, remainder 1, and the resulting 10 is
    // written as 0.
    for (const auto& [codigo, digito] : {std::pair{"001", "9"}, {"104", "0"}, {"237", "2"}, {"341", "7"}}) {
        banco.setCodigo(QString::fromLatin1(codigo));
        EXPECT_EQ(banco.Digito(), QString::fromLatin1(digito)) << codigo;
    }
}

TEST(Titulo, NewTitleDefaults)
{
    TgbTitulo t;
    EXPECT_EQ(t.TipoOcorrencia, toRemessaRegistrar);
    EXPECT_EQ(t.LocalPagamento, QStringLiteral("PAGÁVEL EM QUALQUER BANCO ATÉ O VENCIMENTO"));
    EXPECT_EQ(t.AceiteDocumento, adNao);
    EXPECT_EQ(t.ImprimeComprovanteEntrega, aNao);
    EXPECT_EQ(t.ImprimeFichaRegistro, tNao);
    EXPECT_EQ(t.EspecieDocumento, edRecibo);
    EXPECT_EQ(t.EmissaoBoleto, ebClienteEmite);
    EXPECT_EQ(t.TipoIdentificadorBoleto, 4);
    EXPECT_EQ(t.CobrancaRegistrada, 1);
    // The due date starts unset, and CodigoBarra refuses an unset date, so a new title has no
    // barcode until a date is given.
    EXPECT_FALSE(t.DataVencimento.isSet());
    EXPECT_EQ(t.ValorDocumento, Currency());
}

TEST(Titulo, WorkedExampleBarcodeAndDigitableLine)
{
    // The stub has to live as long as the calls to CodigoBarra below, since its destructor gives
    // bank 341 back its own operations.
    BancoTemporario stub(QStringLiteral("341"), comCampoLivre(kCampoExemplo));
    TgbTitulo t;
    titulo(t, QStringLiteral("341"));
    const TgbCobCodBar barras = t.CodigoBarra();
    // Layout: bank 341, currency 9, check digit 8, due date factor 1007, value 0000012345, then
    // the free field. The factor is 1000 on 22 February 2025, and 1 March is seven days later. The
    // weighted sum of the other 43 digits is 850, which leaves 3 when divided by 11, so the check
    // digit is 11 - 3 = 8.
    EXPECT_EQ(barras.Codigo, QStringLiteral("34198100700000123451571234567890123456789000"));
    // The free field is split 5, 10 and 10. The first group is 3419 and 15712 with its own modulus
    // 10 digit 2; the next two are 3456789012 with 3 and 3456789000 with 8. The general digit 8
    // stands alone, and the factor and value close the line.
    EXPECT_EQ(barras.LinhaDigitavel(), QStringLiteral("34191.57122 34567.890123 34567.890008 8 10070000012345"));
    // The 47 digits plus three dots and four spaces.
    EXPECT_EQ(barras.LinhaDigitavel().size(), 54);

    t.ValorDocumento = Currency::fromCents(123456);
    // The value takes ten digits from index 9, after bank, currency, check digit and factor. The
    // barcode is worked out again from the title's current fields on each call, so changing the
    // value is enough.
    EXPECT_EQ(t.CodigoBarra().Codigo.mid(9, 10), QStringLiteral("0000123456"));
    t.ValorDocumento = Currency::fromRaw(1234565); // 123,4565 rounds to 123,46
    EXPECT_EQ(t.CodigoBarra().Codigo.mid(9, 10), QStringLiteral("0000012346"));
    // 99.999.999,99 is the largest value that fills the ten digits. One cent more is the first
    // refused case in BarcodeRefusesWhatItCannotHold.
    t.ValorDocumento = Currency::fromCents(9999999999);
    EXPECT_EQ(t.CodigoBarra().Codigo.mid(9, 10), QStringLiteral("9999999999"));
}

// Remainders 0, 1 and 10 of the 43 digits all give the general check digit 1.
TEST(Titulo, GeneralCheckDigitIsOneForRemaindersZeroOneAndTen)
{
    // The check digit is 11 minus the remainder. Remainders 0 and 1 would give 11 and 10, which do
    // not fit one position and become 1, while remainder 10 gives 1 directly. The trailing numbers
    // in the table are the remainders; the digit itself is at index 4 of codigo.
    struct Case {
        const char* banco;
        const char* campo;
        std::int64_t centavos;
        const char* codigo;
    };
    const Case cases[] = {
        {"341", "1091234567800057123457000", 12345, "34191100700000123451091234567800057123457000"}, // 0
        {"341", "1571234567890123456789030", 12345, "34191100700000123451571234567890123456789030"}, // 1
        {"104", "1234567000100040000001231", 10000, "10491100700000100001234567000100040000001231"}, // 10
    };
    for (const Case& c : cases) {
        // Each pass registers its own stub and removes it at the end of the loop body, so the two
        // cases for 341 do not see each other's free field.
        BancoTemporario stub(QString::fromLatin1(c.banco), comCampoLivre(QString::fromLatin1(c.campo)));
        TgbTitulo t;
        titulo(t, QString::fromLatin1(c.banco), Currency::fromCents(c.centavos));
        EXPECT_EQ(t.CodigoBarra().Codigo, QString::fromLatin1(c.codigo));
    }
}

// What the barcode cannot hold is refused with a message, and nothing is built.
TEST(Titulo, BarcodeRefusesWhatItCannotHold)
{
    // One bad input per case, with the others kept valid, so the message can come from one check
    // alone. mensagem is the whole text, including the rejected value as the user reads it.
    struct Case {
        Currency valor;
        boleto::TDateTime vencimento;
        QString campo;
        QString mensagem;
    };
    const QString valorInvalido = QStringLiteral("Valor do documento inválido para o código de barras: ");
    const QString dataInvalida = QStringLiteral("Data de vencimento inválida para o código de barras: ");
    // The limits tested are one cent above the ten digits, a negative value, the day before the
    // factor's base date of 07/10/1997, and an unset date, whose message ends after the colon.
    // Factor 1000 falls on 22 February 2025, so 9000 days later it would be 10000. The free field
    // fails once by length, with 26 digits, and once by content, with 25 characters ending in A.
    const Case cases[] = {
        {Currency::fromCents(10000000000), dia(1, 3, 2025), kCampoExemplo,
         valorInvalido + QStringLiteral("100.000.000,00")},
        {Currency::fromCents(-1), dia(1, 3, 2025), kCampoExemplo, valorInvalido + QStringLiteral("-0,01")},
        {Currency::fromCents(100), dia(6, 10, 1997), kCampoExemplo, dataInvalida + QStringLiteral("06/10/1997")},
        {Currency::fromCents(100), boleto::TDateTime(), kCampoExemplo, dataInvalida},
        // The first day whose factor has five digits, and one whose count of days a 32-bit number cannot hold.
        {Currency::fromCents(100), boleto::TDateTime::fromDate(QDate(2025, 2, 22).addDays(9000)), kCampoExemplo,
         dataInvalida + QDate(2025, 2, 22).addDays(9000).toString(u"dd/MM/yyyy")},
        {Currency::fromCents(100), boleto::TDateTime::fromDays(3e9), kCampoExemplo,
         dataInvalida + formatarData(boleto::TDateTime::fromDays(3e9))},
        {Currency::fromCents(100), dia(1, 3, 2025), kCampoExemplo + u'0',
         QStringLiteral("Campo livre do código de barras inválido para o banco 341: 15712345678901234567890000")},
        {Currency::fromCents(100), dia(1, 3, 2025), QStringLiteral("157123456789012345678900A"),
         QStringLiteral("Campo livre do código de barras inválido para o banco 341: 157123456789012345678900A")},
    };
    for (const Case& c : cases) {
        BancoTemporario stub(QStringLiteral("341"), comCampoLivre(c.campo));
        TgbTitulo t;
        titulo(t, QStringLiteral("341"), c.valor, c.vencimento);
        // A mark left from an earlier use. It must survive the failed call, which shows that the
        // title is not changed before the checks have passed.
        t.ChaveASBACE = QStringLiteral("antes");
        EXPECT_EQ(erro([&] { t.CodigoBarra(); }), c.mensagem);
        EXPECT_EQ(t.ChaveASBACE, QStringLiteral("antes"));
    }
}

TEST_F(ComBancosTitulo, OurNumberThatDoesNotFitTheFreeFieldIsRefused)
{
    TgbTitulo t;
    titulo(t, QStringLiteral("341"));
    // There is no stub here, so bank 341's own operations build the free field: the three digits
    // of Carteira first, then eight for NossoNumero. The nine digits of 123456789 cannot fit, and
    // cutting them would identify another slip.
    t.Carteira = QStringLiteral("109");
    t.NossoNumero = QStringLiteral("123456789");
    EXPECT_EQ(erro([&] { t.CodigoBarra(); }),
              QStringLiteral("Nosso Número 123456789 excede o tamanho permitido pelo banco 341"));
    t.NossoNumero = QStringLiteral("0012345678"); // only leading zeros are left out
    // The free field starts at index 19 and Carteira takes three digits, so the number is read
    // from index 22. 0012345678 has ten characters but fits once its two leading zeros are
    // dropped.
    EXPECT_EQ(t.CodigoBarra().Codigo.mid(22, 8), QStringLiteral("12345678"));
}

TEST_F(ComBancosTitulo, AsbaceKeyIsTheFreeFieldOfBank021Only)
{
    TgbTitulo t;
    titulo(t, QStringLiteral("021"));
    t.NossoNumero = QStringLiteral("1");
    t.Cedente.ContaBancaria.NumeroConta = QStringLiteral("0000123456");
    t.Cedente.ContaBancaria.DigitoConta = QStringLiteral("7");
    const TgbCobCodBar barras = t.CodigoBarra();
    // The key reads as 00000001 for NossoNumero, 00001234567 for the account with its digit, then
    // 4, the bank code 021 and 68. It is set as a side effect of CodigoBarra, so it has to be read
    // after that call.
    EXPECT_EQ(t.ChaveASBACE, QStringLiteral("0000000100001234567402168"));
    EXPECT_EQ(barras.Codigo.mid(19), t.ChaveASBACE);

    TgbTitulo copia;
    // The mark tells a key that Assign leaves alone from one that it clears or copies.
    copia.ChaveASBACE = QStringLiteral("da cópia");
    copia.Assign(t);
    EXPECT_EQ(copia.ChaveASBACE, QStringLiteral("da cópia"));

    // The same title moves to another bank. CodigoBarra must empty the key there, or the one from
    // bank 021 would stay on a slip of bank 341.
    t.Cedente.ContaBancaria.Banco.setCodigo(QStringLiteral("341"));
    t.Carteira = QStringLiteral("109");
    t.CodigoBarra();
    EXPECT_EQ(t.ChaveASBACE, QString());
}

TEST(Titulo, DispatchNamesTheMissingBankOrOperation)
{
    TgbTitulo t;
    // Bank 999 is not registered yet, so the lookup itself fails. Asking for the name and asking
    // for a slip operation give different messages for that.
    titulo(t, QStringLiteral("999"));
    const QString semBoletos = QStringLiteral("Os boletos para o banco 999 não estão disponíveis");
    EXPECT_EQ(erro([&] { t.Cedente.ContaBancaria.Banco.Nome(); }), QStringLiteral("O banco 999 não está disponível"));
    EXPECT_EQ(erro([&] { t.CodigoBarra(); }), semBoletos);
    EXPECT_EQ(erro([&] { t.DigitoNossoNumero(); }), semBoletos);

    // 229 has no bank of its own: its slips are 237's, and so is the message.
    titulo(t, QStringLiteral("229"));
    // This needs bank 237 to be unregistered at this point; with its operations in place, the call
    // would get past the lookup and the message would be another.
    EXPECT_EQ(erro([&] { t.CodigoBarra(); }), QStringLiteral("Os boletos para o banco 237 não estão disponíveis"));
    EXPECT_EQ(erro([&] { t.DigitoNossoNumero(); }),
              QStringLiteral("Os boletos para o banco 237 não estão disponíveis"));

    // A bank without the operations.
    BancoTemporario vazio(QStringLiteral("999"), OperacoesBanco{});
    // Bank 999 is now found but has no functions set, so each message names the operation that is
    // lacking instead of the bank. The title has to be set back from 229 first.
    titulo(t, QStringLiteral("999"));
    EXPECT_EQ(erro([&] { t.Cedente.ContaBancaria.Banco.Nome(); }),
              QStringLiteral("O nome do banco 999 não está disponível"));
    EXPECT_EQ(erro([&] { t.CodigoBarra(); }),
              QStringLiteral("A geração de código de barras para títulos do banco 999 não está disponível"));
    EXPECT_EQ(erro([&] { t.DigitoNossoNumero(); }),
              QStringLiteral("O cálculo do dígito do nosso número para o banco 999 não está disponível"));
    // Formatting is optional: without the operation the dispatch returns false and raises no
    // error, unlike the calls above.
    EXPECT_FALSE(
        despacho::FormatarBoleto(t, {QStringLiteral("ag"), QStringLiteral("nn"), QStringLiteral("1"), {}, {}}));

    // The file operations receive the bank code as an argument and do not read it from a title.
    // 999 is registered without them and gets a message for each operation, while 998 is not
    // registered and gets the message shared by remittance and return.
    TgbCobranca cobranca;
    QStringList linhas;
    EXPECT_EQ(erro([&] { despacho::GerarRemessa(QStringLiteral("999"), cobranca, linhas); }),
              QStringLiteral("A geração de arquivo remessa para o banco 999 não está disponível"));
    EXPECT_EQ(erro([&] { despacho::LerRetorno(QStringLiteral("999"), cobranca, linhas); }),
              QStringLiteral("O processamento de arquivo retorno do banco 999 não está disponível"));
    EXPECT_EQ(erro([&] { despacho::GerarRemessa(QStringLiteral("998"), cobranca, linhas); }),
              QStringLiteral("Processamento de arquivos remessa / retorno para o banco 998 não está disponível"));
    // A return file's code is taken as it stands in the file.
    EXPECT_EQ(erro([&] { despacho::LerRetorno(QStringLiteral("99 "), cobranca, linhas); }),
              QStringLiteral("Processamento de arquivos remessa / retorno para o banco 99  não está disponível"));
}

TEST(Titulo, TemporaryBankRestoresWhatWasRegistered)
{
    RegistraBancos();
    const int bancos = bancosRegistrados();
    EXPECT_EQ(bancos, 34);
    {
        // Two cases of undoing: 341 replaces a registered bank and must get its own operations
        // back, while 999 is new and must disappear. The count after the block catches an entry
        // left behind.
        BancoTemporario stub(QStringLiteral("341"), comCampoLivre(kCampoExemplo));
        BancoTemporario novo(QStringLiteral("999"), comCampoLivre(kCampoExemplo));
        EXPECT_EQ(despacho::GetNomeBanco(QStringLiteral("341")), QStringLiteral("Banco de teste"));
    }
    EXPECT_EQ(despacho::GetNomeBanco(QStringLiteral("341")), QStringLiteral("Banco Itaú S.A."));
    EXPECT_EQ(localizarBanco(QStringLiteral("999")), nullptr);
    EXPECT_EQ(bancosRegistrados(), bancos);

    // A bank found just before it goes is not found after.
    {
        // The successful lookup comes first on purpose: a lookup that remembered its last result
        // would return an entry that no longer exists.
        BancoTemporario novo(QStringLiteral("999"), comCampoLivre(kCampoExemplo));
        EXPECT_NE(localizarBanco(QStringLiteral("999")), nullptr);
    }
    EXPECT_EQ(localizarBanco(QStringLiteral("999")), nullptr);
}

// Assign copies what a stored copy of a party or title needs and leaves the rest as it is.
TEST(Titulo, AssignCopiesItsListAndLeavesTheRest)
{
    TgbTitulo origem;
    TgbCedente& ced = origem.Cedente;
    TgbContaBancaria& conta = ced.ContaBancaria;
    conta.Banco.setCodigo(QStringLiteral("341"));
    conta.CodigoAgencia = QStringLiteral("0057");
    conta.NumeroContrato = QStringLiteral("77");
    conta.BancoCorrespondente = QStringLiteral("422");
    conta.CodigoAgenciaCorrespondente = QStringLiteral("1");
    conta.DigitoAgenciaCorrespondente = QStringLiteral("2");
    conta.NumeroContaCorrespondente = QStringLiteral("3");
    conta.DigitoContaCorrespondente = QStringLiteral("4");
    conta.CIP = QStringLiteral("130");
    ced.Nome = QStringLiteral("Frigorífico");
    ced.Endereco.Estado = QStringLiteral("SPX");
    ced.Endereco.CEP = QStringLiteral("010010001");
    ced.CodigoCedente = QStringLiteral("12345");
    ced.Cedente7posicoes = true;
    ced.IdentificacaoEmpresa = QStringLiteral("ID");
    ced.CodigoEmpresaBanco = QStringLiteral("88");
    origem.Sacado.Nome = QStringLiteral("Cliente");
    // A new title already holds the objects behind SacadoAvalista, ContaBancaria, EmissaoQrCode
    // and QRCodePix, so they can be filled without creating them.
    origem.SacadoAvalista->ContaBancaria->NumeroConta = QStringLiteral("9");
    origem.NossoNumero = QStringLiteral("12345678");
    origem.DataVencimento = dia(1, 3, 2025);
    origem.ValorOutrosCreditos = Currency::fromCents(5);
    origem.Instrucoes = QStringList{QStringLiteral("linha 1"), QStringLiteral("linha 2")};
    origem.GeraObsevacaoPadraoVariaveis = 1;
    origem.DataJuliana = QStringLiteral("0605");
    origem.ChaveASBACE = QStringLiteral("chave");
    origem.TipoImpressaoBoleto = 1;
    origem.EmissaoQrCode->Gerar = 1;
    origem.EmissaoQrCode->TXID = QStringLiteral("tx");
    origem.QRCodePix->QrCode = QStringLiteral("qr");

    TgbTitulo copia;
    // Fields outside the list get a value of their own in the copy, so the checks can tell left
    // alone from cleared. The remaining ones are expected to keep their defaults.
    copia.Cedente.ContaBancaria.BancoCorrespondente = QStringLiteral("237");
    copia.Cedente.ContaBancaria.CIP = QStringLiteral("da cópia");
    copia.Cedente.IdentificacaoEmpresa = QStringLiteral("da cópia");
    copia.Assign(origem);

    EXPECT_EQ(copia.Cedente.ContaBancaria.Banco.Codigo(), QStringLiteral("341"));
    EXPECT_EQ(copia.Cedente.ContaBancaria.CodigoAgencia, QStringLiteral("0057"));
    EXPECT_EQ(copia.Cedente.ContaBancaria.NumeroContrato, QStringLiteral("77"));
    EXPECT_EQ(copia.Cedente.Nome, QStringLiteral("Frigorífico"));
    // These fields have a fixed width: SPX is cut to two characters and the nine digits of the CEP
    // to eight.
    EXPECT_EQ(QString(copia.Cedente.Endereco.Estado), QStringLiteral("SP"));
    EXPECT_EQ(QString(copia.Cedente.Endereco.CEP), QStringLiteral("01001000"));
    EXPECT_EQ(copia.Cedente.CodigoCedente, QStringLiteral("12345"));
    EXPECT_TRUE(copia.Cedente.Cedente7posicoes);
    EXPECT_EQ(copia.Sacado.Nome, QStringLiteral("Cliente"));
    EXPECT_EQ(copia.SacadoAvalista->ContaBancaria->NumeroConta, QStringLiteral("9"));
    EXPECT_EQ(copia.NossoNumero, QStringLiteral("12345678"));
    EXPECT_EQ(copia.DataVencimento, dia(1, 3, 2025));
    EXPECT_EQ(copia.ValorOutrosCreditos, Currency::fromCents(5));
    EXPECT_EQ(copia.Instrucoes, origem.Instrucoes);
    EXPECT_EQ(copia.GeraObsevacaoPadraoVariaveis, 1);

    const TgbContaBancaria& contaCopia = copia.Cedente.ContaBancaria;
    EXPECT_EQ(contaCopia.BancoCorrespondente, QStringLiteral("237"));
    // The four texts are joined because the result is empty only if each of them is empty.
    EXPECT_EQ(contaCopia.CodigoAgenciaCorrespondente + contaCopia.DigitoAgenciaCorrespondente
                  + contaCopia.NumeroContaCorrespondente + contaCopia.DigitoContaCorrespondente,
              QString());
    EXPECT_EQ(contaCopia.CIP, QStringLiteral("da cópia"));
    EXPECT_EQ(copia.Cedente.IdentificacaoEmpresa, QStringLiteral("da cópia"));
    EXPECT_EQ(copia.Cedente.CodigoEmpresaBanco, QString());
    EXPECT_EQ(copia.DataJuliana, QString());
    EXPECT_EQ(copia.ChaveASBACE, QString());
    EXPECT_EQ(copia.TipoImpressaoBoleto, 0);
    EXPECT_EQ(copia.EmissaoQrCode->Gerar, 0);
    EXPECT_EQ(copia.EmissaoQrCode->TXID, QString());
    EXPECT_EQ(copia.QRCodePix->QrCode, QString());
}
