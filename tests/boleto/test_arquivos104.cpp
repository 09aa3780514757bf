// The files of bank 104: the 240-position remittance (headers, segments P and Q, trailers) and the
// 400-position one, their refusals, and the hand-made return files of both layouts read back.
#include "ArquivosFixture.h"

#include "boleto/RegistroBancos.h"
#include "boleto/arquivos/Arquivos.h"

using namespace boleto;
using namespace boleto_test;

namespace {

// gtest builds a new fixture for each test, so the collection and the folder start empty. Within
// one test they carry over, which is why the loops below clear the titles themselves.
class Arquivos104 : public ComArquivos {
protected:
    TgbCobranca cobranca;

    // Appends two titles without clearing the collection. One object is added twice and changed in
    // between; the tests count on Add keeping the values of that moment, as the first title is
    // expected without the discount, interest and dates set for the second.
    void doisTitulos(TLayoutArquivo layout)
    {
        cobranca.NomeArquivo = caminho("remessa.rem");
        cobranca.LayoutArquivo = layout;
        cobranca.NumeroArquivo = 77;
        cobranca.DataArquivo = TDateTime::fromDateTime(QDateTime(QDate(2025, 3, 14), QTime(10, 15, 30)));
        TgbTitulo t;
        preencher(t, QStringLiteral("104"));
        t.Instrucoes = QStringList{QStringLiteral("Linha 1"), QStringLiteral("Linha 2")};
        cobranca.Titulos.Add(t);
        t.TipoOcorrencia = toRemessaConcederDesconto;
        t.EmissaoBoleto = ebBancoEmite;
        t.ValorMoraJuros = Currency::fromCents(33);
        t.ValorDesconto = Currency::fromCents(500);
        t.DataDesconto = dia(5, 4, 2025);
        t.DataProtesto = dia(25, 4, 2025); // 15 days after the due date
        t.DataBaixa = dia(10, 5, 2025);    // 30 days
        cobranca.Titulos.Add(t);
    }

    QStringList gravadas()
    {
        // The closing line break leaves an empty text after the split. Taking it off also checks
        // that the file ends in CRLF. Latin-1 gives one character per byte, so the sizes compared
        // later are byte counts.
        QStringList linhas = QString::fromLatin1(bytes(cobranca.NomeArquivo)).split(QStringLiteral("\r\n"));
        EXPECT_EQ(linhas.takeLast(), QString());
        return linhas;
    }
};

TEST_F(Arquivos104, Remittance240ByteForByte)
{
    doisTitulos(laCNAB240);
    ASSERT_TRUE(cobranca.GerarRemessa());
    const QStringList l = gravadas();
    // File header, batch header, segments P and Q for each title, batch trailer and file trailer:
    // 1 + 1 + 2 * 2 + 1 + 1 = 8.
    ASSERT_EQ(l.size(), 8);
    for (const QString& linha : l)
        EXPECT_EQ(linha.size(), 240);

    // Position 72 of the file header, 73 of the batch header and 37 of segment P: Modulo 11 of
    // 00057 000000012345, which is 5.
    EXPECT_EQ(l[0], posicionado(240, {{1, "10400000"},
                                      {18, "212345678000195"},
                                      {33, "0000000000123456"},
                                      {53, "000573000000012345"
                                           "75FRIGORIFICO ACOUGUE SAO JOAO L"},
                                      {103, "CAIXA ECONOMICA FEDERAL"},
                                      {143, "114032025101530000077"},
                                      {164, "03000000"}}));
    // The file number 77 takes eight digits here, followed by the date, while the file header
    // writes it in six after the date and time. In both, the payee's name loses its accents and is
    // cut at 30 characters, "LTDA" leaving an "L".
    EXPECT_EQ(l[1], posicionado(240, {{1, "10400011R0100020"},
                                      {18, "2012345678000195"},
                                      {34, "0000000000123456"},
                                      {54, "000573000000012345"
                                           "75FRIGORIFICO ACOUGUE SAO JOAO L"},
                                      {184, "0000007714032025"}}));
    // The first title has no interest, discount, protest or write-off, so this line fixes what
    // stands for their absence: 4 and zeros at 118, zeros from 142, then 3 with 00 days and 2 with
    // 000 days at 221.
    EXPECT_EQ(l[2], posicionado(240, {{1, "1040001300001P 01000573000000012345"
                                          "75"},
                                      {47, "0001234567811122"},
                                      {63, "0000NF-1001"},
                                      {78, "10042025000000000123456"
                                           "00000"},
                                      {107, "02N10032025"
                                            "4"
                                            "00000000000000000000000"
                                            "0"
                                            "00000000000000000000000"
                                            "000000000000000"
                                            "000000000000000"
                                            "NF-1001"},
                                      {221, "300"
                                            "2000"
                                            "09"}}));
    EXPECT_EQ(l[3], posicionado(240, {{1, "1040001300002Q 011000012345678909JOSE DA SILVA"},
                                      {74, "RUA DAS FLORES 12 AP 3"},
                                      {114, "CENTRO"},
                                      {129, "01001000SAO PAULO"},
                                      {152, "SP0000000000000000"}}));
    // The second title: discount instruction, bank-issued slip, interest without a date, discount with
    // one, protest in 15 days, write-off in 30.
    EXPECT_EQ(l[4].mid(8, 9), QStringLiteral("00003P 07"));
    // mid counts from 0 and the layout from 1, so this is position 61. The first title has 22
    // there; the slip issued by the bank makes it 11.
    EXPECT_EQ(l[4].mid(60, 2), QStringLiteral("11"));
    // Two groups of 24: a code, a date of eight digits and an amount of fifteen. The interest is
    // 33 cents with a zero date, the discount 500 cents with 5 April.
    EXPECT_EQ(l[4].mid(117, 48), QStringLiteral("100000000000000000000033"
                                                "105042025000000000000500"));
    // Reads as 1 and 15 days, then 1 and 030 days. Both terms are counted from the due date, 10
    // April: the 25th is 15 days on and 10 May is 30.
    EXPECT_EQ(l[4].mid(220, 7), QStringLiteral("1151030"));
    EXPECT_EQ(l[5].mid(8, 9), QStringLiteral("00004Q 07"));
    // The batch counts its own lines: its header, four segments and this trailer make 6.
    EXPECT_EQ(l[6], posicionado(240, {{1, "10400015"},
                                      {18, "000006"
                                           "00000000000000000000000"},
                                      {70, "00000000000000000000000"}}));
    // One batch, and eight lines with the file's own header and trailer.
    EXPECT_EQ(l[7], posicionado(240, {{1, "10499999"}, {18, "000001000008"}}));

    // The same path is written again, so this also checks that the earlier file is replaced; its
    // header had blanks at position 192.
    cobranca.TipoMovimento = tmRemessaTeste;
    ASSERT_TRUE(cobranca.GerarRemessa());
    EXPECT_EQ(gravadas()[0].mid(191, 20), QStringLiteral("REMESSA-TESTE       "));
}

TEST_F(Arquivos104, SegmentPCarriesTheDigitOfItsTitlesAccount)
{
    doisTitulos(laCNAB240);
    // Changes one account alone, so a digit worked out once for the whole file would show up in
    // the second title's segment P.
    cobranca.Titulos[1].Cedente.ContaBancaria.NumeroConta = QStringLiteral("54321");
    ASSERT_TRUE(cobranca.GerarRemessa());
    const QStringList l = gravadas();
    // Agency, its digit, account, its digit, and Modulo 11 of agency(5) + account(12): 5 for 12345, 7 for 54321.
    EXPECT_EQ(l[2].mid(17, 20), QStringLiteral("00057"
                                               "3"
                                               "000000012345"
                                               "7"
                                               "5"));
    // With weights 2 to 9 repeating from the right, account 54321 gives 2 + 6 + 12 + 20 + 30 and
    // agency 57 gives 42 + 35, in all 147. The remainder by 11 is 4, and 11 - 4 = 7. Account 12345
    // gives 127, remainder 6, digit 5.
    EXPECT_EQ(l[4].mid(17, 20), QStringLiteral("00057"
                                               "3"
                                               "000000054321"
                                               "7"
                                               "7"));
}

TEST_F(Arquivos104, Remittance240Refusals)
{
    QStringList linhas;
    // Calls the writer directly while the collection is still empty.
    EXPECT_EQ(erro([&] { arquivos::remessa240Caixa(cobranca, linhas); }),
              QStringLiteral("Não há títulos para gerar remessa"));

    // Each case spoils the second title, so a check that looked at the first title alone would let
    // it pass.
    struct Caso {
        std::function<void(TgbTitulo&)> ajuste;
        const char* mensagem;
    };
    // The terms sit one day past what their fields hold: 19 July is 100 days after the due date
    // for two digits, and 5 January 2028 is 1000 days after it for three.
    const Caso casos[] = {
        {[](TgbTitulo& t) { t.Cedente.ContaBancaria.Banco.setCodigo(QStringLiteral("341")); },
         "O título (Nosso Número: 12345678) não pertence ao banco 104 (Caixa Econ. Federal)"},
        {[](TgbTitulo& t) { t.TipoOcorrencia = toRemessaAlterarNumeroControle; },
         "Ocorrência inválida em remessa - Nosso número: 12345678 / Seu número: NF-1001"},
        {[](TgbTitulo& t) { t.DataProtesto = dia(19, 7, 2025); }, // 100 days
         "Prazo de protesto superior a 99 dias - Nosso número: 12345678 / Seu número: NF-1001"},
        {[](TgbTitulo& t) { t.DataBaixa = dia(5, 1, 2028); },
         "Prazo de baixa superior a 999 dias - Nosso número: 12345678 / Seu número: NF-1001"},
    };
    for (const Caso& c : casos) {
        // Starts each case from fresh titles, or the change of the case before would still be
        // there and could be refused first.
        cobranca.Titulos.Clear();
        doisTitulos(laCNAB240);
        // Takes off the dates doisTitulos sets, so the date under test is the one the case puts
        // in.
        cobranca.Titulos[1].DataProtesto = TDateTime();
        cobranca.Titulos[1].DataBaixa = TDateTime();
        c.ajuste(cobranca.Titulos[1]);
        EXPECT_EQ(erro([&] { cobranca.GerarRemessa(); }), QString::fromUtf8(c.mensagem));
        // A refusal must leave no file behind, even though the first title was good.
        EXPECT_FALSE(QFile::exists(cobranca.NomeArquivo));
    }
    // 99 days is the longest protest term the field holds.
    cobranca.Titulos[1].DataBaixa = TDateTime();
    // The title still comes from the last case, whose write-off date had to be cleared first. 18
    // July is 99 days after the due date.
    cobranca.Titulos[1].DataProtesto = dia(18, 7, 2025);
    ASSERT_TRUE(cobranca.GerarRemessa());
    // Code 1 followed by the two digits of 99.
    EXPECT_EQ(gravadas()[4].mid(220, 3), QStringLiteral("199"));

    // Removes the file just accepted; otherwise the last check would find it there.
    QFile::remove(cobranca.NomeArquivo);
    cobranca.LayoutArquivo = laOutro;
    // A layout that is neither 240 nor 400 gives false instead of an error.
    EXPECT_FALSE(cobranca.GerarRemessa());
    EXPECT_FALSE(QFile::exists(cobranca.NomeArquivo));
}

// Titles whose address and our-number are shorter than the title's before, then longer again: each line
// carries its own title's texts and nothing of the one before.
TEST_F(Arquivos104, EachTitleWritesItsOwnAddressAndOurNumber)
{
    struct Caso {
        TLayoutArquivo layout;
        int primeira;     // the first line of the first title
        int linhasTitulo; // lines per title
        int linhaEndereco;
        int enderecoEm;
        int nossoNumeroEm;
        int larguraNossoNumero;
    };
    // The 400 width of 10 stops before the check digit, which follows the our-number at position
    // 73.
    for (const Caso& c : {Caso{laCNAB240, 2, 2, 1, 73, 46, 11}, Caso{laCNAB400, 1, 1, 0, 274, 62, 10}}) {
        SCOPED_TRACE(c.layout == laCNAB240 ? "240" : "400");
        cobranca.Titulos.Clear();
        cobranca.NomeArquivo = caminho("remessa.rem");
        cobranca.LayoutArquivo = c.layout;
        // One object is refilled for the three titles, so a text left over from the title before
        // would show in the next line.
        TgbTitulo t;
        preencher(t, QStringLiteral("104"));
        // The middle title has the shortest texts and an empty complement. Its address must end at
        // "RUA B 7", without the "AP 31" of the title before.
        const struct {
            const char* rua;
            const char* numero;
            const char* complemento;
            const char* nossoNumero;
            const char* endereco;
        } titulos[] = {
            {"Rua das Flores", "1200", "ap 31", "12345678", "RUA DAS FLORES 1200 AP 31"},
            {"Rua B", "7", "", "9", "RUA B 7"},
            {"Avenida Paulista", "1578", "conj 4", "4567", "AVENIDA PAULISTA 1578 CONJ 4"},
        };
        for (const auto& d : titulos) {
            t.Sacado.Endereco.Rua = QString::fromUtf8(d.rua);
            t.Sacado.Endereco.Numero = QString::fromUtf8(d.numero);
            t.Sacado.Endereco.Complemento = QString::fromUtf8(d.complemento);
            t.NossoNumero = QString::fromUtf8(d.nossoNumero);
            cobranca.Titulos.Add(t);
        }
        ASSERT_TRUE(cobranca.GerarRemessa());
        const QStringList l = gravadas();
        for (int i = 0; i < 3; ++i) {
            const int primeira = c.primeira + i * c.linhasTitulo;
            // Compares all 40 positions, so characters left behind after a shorter address fail
            // here.
            EXPECT_EQ(l[primeira + c.linhaEndereco].mid(c.enderecoEm, 40),
                      QString::fromUtf8(titulos[i].endereco).leftJustified(40));
            // For the our-number 9 this expects ten zeros and a 9 in the 240 layout, nine zeros
            // and a 9 in the 400 one.
            EXPECT_EQ(l[primeira].mid(c.nossoNumeroEm, c.larguraNossoNumero),
                      QString::fromUtf8(titulos[i].nossoNumero).rightJustified(c.larguraNossoNumero, u'0'));
        }
    }
}

// The our-number's digit with weights 2 to 9 from the right: 12345678 gives 16 + 21 + 24 + 25 + 24
// + 21 + 16 + 9 = 156. The remainder by 11 is 2, and 11 - 2 = 9.
TEST_F(Arquivos104, Remittance400)
{
    doisTitulos(laCNAB400);
    // doisTitulos gives the second title a discount instruction, which this layout refuses.
    cobranca.Titulos[1].TipoOcorrencia = toRemessaRegistrar;
    ASSERT_TRUE(cobranca.GerarRemessa());
    const QStringList l = gravadas();
    // Header, one line per title and trailer; there is no batch level here.
    ASSERT_EQ(l.size(), 4);
    // From position 27 come the agency in 4 digits, the account in 11 and its digit. The last
    // eleven positions are the file number in 5 digits and the record's own number in 6, which
    // goes up by one from line to line.
    EXPECT_EQ(l[0], posicionado(400, {{1, "01REMESSA01COBRANCA"},
                                      {27, "0057000000123457"},
                                      {47, "FRIGORIFICO ACOUGUE SAO JOAO L104C ECON FEDERAL 140325"},
                                      {390, "00077000001"}}));
    // The our-number's check digit of 00000000012345678 is 9.
    EXPECT_EQ(l[1], posicionado(400, {{1, "1021234567800019500570000001234"
                                          "57"},
                                      {36, "00NF-1001"},
                                      {63, "00123456789"},
                                      {77, "LINHA 1  LINHA 2"},
                                      {107, "0901NF-1001"},
                                      {121, "1004250000000123456104000000"
                                            "9N100325"},
                                      {161, "0000000000000000000000000000000000000000000000000000000000"},
                                      {219, "0100012345678909JOSE DA SILVA"},
                                      {275, "RUA DAS FLORES 12 AP 3"},
                                      {315, "CENTRO"},
                                      {327, "01001000SAO PAULO"},
                                      {350, "SP0000000000000000"},
                                      {390, "00001000002"}}));
    EXPECT_EQ(l[2].right(6), QStringLiteral("000003"));
    EXPECT_EQ(l[3], posicionado(400, {{1, "9"}, {395, "000004"}}));

    // Any instruction but a registration is refused: the layout would send it as a new title.
    QFile::remove(cobranca.NomeArquivo);
    cobranca.Titulos[1].TipoOcorrencia = toRemessaBaixar;
    EXPECT_EQ(erro([&] { cobranca.GerarRemessa(); }),
              QStringLiteral("Ocorrência inválida em remessa - Nosso número: 12345678 / Seu número: NF-1001"));
    // Puts the instruction right again, so the bank is the one thing wrong in the next refusal.
    cobranca.Titulos[1].TipoOcorrencia = toRemessaRegistrar;
    cobranca.Titulos[1].Cedente.ContaBancaria.Banco.setCodigo(QStringLiteral("341"));
    EXPECT_EQ(erro([&] { cobranca.GerarRemessa(); }),
              QStringLiteral("Titulo não pertence ao banco 104 - Caixa Econ. Federal"));
    // The accepted file was removed before the two refusals, so a file here could come only from
    // one of them.
    EXPECT_FALSE(QFile::exists(cobranca.NomeArquivo));
}

TEST_F(Arquivos104, Return240ReadsTitlesWithThePayeeOfTheHeader)
{
    // Only the name is given: the layout, date and number checked below have to come out of the
    // file.
    cobranca.NomeArquivo = retorno("retorno104_240.ret");
    ASSERT_TRUE(cobranca.LerRetorno());
    EXPECT_EQ(cobranca.LayoutArquivo, laCNAB240);
    EXPECT_EQ(cobranca.DataArquivo, dia(16, 3, 2025));
    EXPECT_EQ(cobranca.NumeroArquivo, 77);
    ASSERT_EQ(cobranca.Titulos.Count(), 2);

    // The payee is expected in full on both titles. Code, agency and account keep their leading
    // zeros, since they are read as texts of fixed width.
    for (int i = 0; i < 2; ++i) {
        const TgbCedente& ced = cobranca.Titulos[i].Cedente;
        EXPECT_EQ(ced.TipoInscricao, tiPessoaJuridica);
        EXPECT_EQ(ced.NumeroCPFCGC, QStringLiteral("12345678000195"));
        EXPECT_EQ(ced.CodigoCedente, QStringLiteral("0000000000123456"));
        EXPECT_EQ(ced.ContaBancaria.CodigoAgencia, QStringLiteral("01234"));
        EXPECT_EQ(ced.ContaBancaria.DigitoAgencia, QStringLiteral("5"));
        EXPECT_EQ(ced.ContaBancaria.NumeroConta, QStringLiteral("000000001234"));
        EXPECT_EQ(ced.ContaBancaria.DigitoConta, QStringLiteral("6"));
        EXPECT_EQ(ced.Nome, QStringLiteral("EMPRESA TESTE LTDA"));
        EXPECT_EQ(ced.ContaBancaria.Banco.Codigo(), QStringLiteral("104"));
    }
    const TgbTitulo& t = cobranca.Titulos[0];
    EXPECT_EQ(t.TipoOcorrencia, toRetornoLiquidado);
    EXPECT_EQ(t.NossoNumero, QStringLiteral("0000012345"));
    // The trailing blanks are part of the value, here and in the rejection reason, while the
    // payer's name comes back trimmed.
    EXPECT_EQ(t.SeuNumero, QStringLiteral("DOC-0001   "));
    EXPECT_EQ(t.DataVencimento, dia(10, 3, 2025));
    EXPECT_EQ(t.ValorDocumento, Currency::fromCents(12345));
    EXPECT_EQ(t.Sacado.TipoInscricao, tiPessoaFisica);
    // Fifteen digits, as wide as the field: a CPF of 11 keeps four zeros in front.
    EXPECT_EQ(t.Sacado.NumeroCPFCGC, QStringLiteral("000012345678909"));
    EXPECT_EQ(t.Sacado.Nome, QStringLiteral("MARIA DE SOUZA"));
    EXPECT_EQ(t.ValorDespesaCobranca, Currency::fromCents(250));
    EXPECT_EQ(t.MotivoRejeicaoComando, QStringLiteral("AB12      "));
    EXPECT_EQ(t.ValorMoraJuros, Currency::fromCents(50));
    EXPECT_EQ(t.ValorDesconto, Currency::fromCents(100));
    EXPECT_EQ(t.ValorAbatimento, Currency());
    EXPECT_EQ(t.ValorIOF, Currency::fromCents(38));
    EXPECT_EQ(t.ValorOutrasDespesas, Currency::fromCents(7));
    EXPECT_EQ(t.ValorOutrosCreditos, Currency::fromCents(120));
    EXPECT_EQ(t.DataCredito, dia(17, 3, 2025));
    const TgbTitulo& u = cobranca.Titulos[1];
    EXPECT_EQ(u.TipoOcorrencia, toRetornoRegistroConfirmado);
    EXPECT_EQ(u.Sacado.TipoInscricao, tiPessoaJuridica);
    EXPECT_EQ(u.ValorAbatimento, Currency::fromCents(1000));
    // A title without a credit date leaves the field unset rather than holding some default day.
    EXPECT_FALSE(u.DataCredito.isSet());
}

// A title's texts are its own: the file's text they were read from is gone once the file is read, and the
// next file of the same size takes its place in memory.
TEST_F(Arquivos104, ReturnTitlesKeepTheirTextsOnceTheFileIsRead)
{
    for (const char* nome : {"retorno104_240.ret", "retorno104_400.ret"}) {
        SCOPED_TRACE(nome);
        cobranca.NomeArquivo = retorno(nome);
        ASSERT_TRUE(cobranca.LerRetorno());
        TgbCobranca outra;
        outra.NomeArquivo = caminho("outro.ret");
        // Each replacement is as long as what it replaces (ten digits, seven letters), which keeps
        // the size equal. A title that merely pointed into the file's text could then show the
        // second file's values.
        gravar(outra.NomeArquivo,
               juntar(linhasDe(nome)).replace("0000012345", "0000054321").replace("EMPRESA", "FIRMA  "));
        ASSERT_TRUE(outra.LerRetorno());
        // Makes sure the second file really reads differently; without that the checks below would
        // prove nothing.
        ASSERT_EQ(outra.Titulos[0].NossoNumero, QStringLiteral("0000054321"));

        const TgbTitulo& t = cobranca.Titulos[0];
        EXPECT_EQ(t.NossoNumero, QStringLiteral("0000012345"));
        EXPECT_EQ(t.Cedente.Nome, QStringLiteral("EMPRESA TESTE LTDA"));
    }
}

TEST_F(Arquivos104, Return240SegmentsAlone)
{
    // T, U, Y, T: the Y makes no title; the last T has no U, whose fields stay empty.
    cobranca.NomeArquivo = retorno("retorno104_240_tuyt.ret");
    ASSERT_TRUE(cobranca.LerRetorno());
    ASSERT_EQ(cobranca.Titulos.Count(), 2);
    EXPECT_EQ(cobranca.Titulos[0].ValorMoraJuros, Currency::fromCents(50));
    const TgbTitulo& t = cobranca.Titulos[1];
    EXPECT_EQ(t.NossoNumero, QStringLiteral("0000054321"));
    EXPECT_EQ(t.ValorDocumento, Currency::fromCents(100000));
    EXPECT_EQ(t.ValorMoraJuros, Currency());
    EXPECT_EQ(t.ValorIOF, Currency());
    EXPECT_EQ(t.ValorOutrosCreditos, Currency());
    EXPECT_FALSE(t.DataCredito.isSet());

    // A U without its T starts from the header's payee too.
    QStringList l = linhasDe("retorno104_240.ret");
    l.removeAt(2);
    ASSERT_TRUE(arquivos::retorno240Caixa(cobranca, l));
    // One title from the lone U and one from the T and U after it. A count of 2 also shows that
    // the titles of the earlier read were dropped, or there would be 4.
    ASSERT_EQ(cobranca.Titulos.Count(), 2);
    // The our-number comes from the missing T and stays empty, while the interest comes from the
    // U.
    EXPECT_EQ(cobranca.Titulos[0].NossoNumero, QString());
    EXPECT_EQ(cobranca.Titulos[0].ValorMoraJuros, Currency::fromCents(50));
    EXPECT_EQ(cobranca.Titulos[0].Cedente.Nome, QStringLiteral("EMPRESA TESTE LTDA"));
}

TEST_F(Arquivos104, Return240Refusals)
{
    // The line counts from 0, the position from 1 as in the layout.
    struct Caso {
        int linha;
        int posicao;
        const char* texto;
        const char* mensagem;
    };
    const Caso casos[] = {
        {0, 8, "1", "Este não é um registro HEADER válido para arquivo de retorno de cobrança com layout CNAB240"},
        {0, 1, "237", "Este não é um retorno de cobrança do banco 104 - Caixa Econ. Federal"},
        {0, 143, "1", "ret.txt não é um arquivo de retorno de cobrança com layout CNAB240"},
        {1, 9, "R01", "Este não é um lote de retorno de cobrança"},
    };
    // No such file is needed: the lines are handed over directly and the name appears only in a
    // message.
    cobranca.NomeArquivo = QStringLiteral("ret.txt");
    for (const Caso& c : casos) {
        QStringList l = linhasDe("retorno104_240.ret");
        // Overwrites as many characters as it puts in, so the line keeps its 240 and is not
        // refused for its size.
        l[c.linha].replace(c.posicao - 1, int(strlen(c.texto)), QString::fromUtf8(c.texto));
        // Starts from the other layout, so the check after the refusal can tell that the reader
        // set it.
        cobranca.LayoutArquivo = laCNAB400;
        EXPECT_EQ(erro([&] { despacho::LerRetorno(QStringLiteral("104"), cobranca, l); }),
                  QString::fromUtf8(c.mensagem));
        EXPECT_EQ(cobranca.LayoutArquivo, laCNAB240); // set before the file is refused
    }
    QStringList l = linhasDe("retorno104_240.ret");
    // One character too many, 241. The reader and the dispatcher each refuse it with a text of
    // their own, which tells the two checks apart.
    l[0] += u'X';
    EXPECT_EQ(erro([&] { arquivos::retorno240Caixa(cobranca, l); }),
              QStringLiteral("Tamanho de registro diferente de 240 bytes. Tamanho = 241 bytes"));
    // The loop left laCNAB240 here, so a wrong size has to reset the layout as well.
    EXPECT_EQ(cobranca.LayoutArquivo, laOutro);
    EXPECT_EQ(erro([&] { despacho::LerRetorno(QStringLiteral("104"), cobranca, l); }),
              QStringLiteral("Tamanho de registro inválido: 241"));
    l = QStringList{QString(300, u'0')};
    EXPECT_EQ(erro([&] { despacho::LerRetorno(QStringLiteral("104"), cobranca, l); }),
              QStringLiteral("Tamanho de registro inválido: 300"));
    EXPECT_EQ(erro([&] { arquivos::retorno400Caixa(cobranca, l); }),
              QStringLiteral("Tamanho de registro diferente de 400 bytes. Tamanho = 300 bytes"));

    // Through the collection the first line's position 143 is checked before the bank is reached.
    gravar(caminho("ret.txt"), juntar(linhasDe("retorno104_240.ret")).replace(142, 1, "1"));
    // This time the name must be a real file, since LerRetorno opens it; the message then carries
    // the whole path.
    cobranca.NomeArquivo = caminho("ret.txt");
    EXPECT_EQ(erro([&] { cobranca.LerRetorno(); }),
              cobranca.NomeArquivo + QStringLiteral(" não é um arquivo de retorno de cobrança com layout CNAB240"));
}

TEST_F(Arquivos104, Return400)
{
    cobranca.NomeArquivo = retorno("retorno104_400.ret");
    ASSERT_TRUE(cobranca.LerRetorno());
    EXPECT_EQ(cobranca.LayoutArquivo, laCNAB400);
    EXPECT_EQ(cobranca.NumeroArquivo, 15);
    EXPECT_EQ(cobranca.DataArquivo, dia(16, 3, 2025));
    ASSERT_EQ(cobranca.Titulos.Count(), 2);
    const TgbTitulo& t = cobranca.Titulos[0];
    EXPECT_EQ(t.TipoOcorrencia, toRetornoDadosAlterados);
    EXPECT_EQ(t.MotivoRejeicaoComando, QStringLiteral("007"));
    EXPECT_EQ(t.Cedente.Nome, QStringLiteral("EMPRESA TESTE LTDA"));
    EXPECT_EQ(t.Cedente.ContaBancaria.Banco.Codigo(), QStringLiteral("104"));
    EXPECT_EQ(t.Cedente.TipoInscricao, tiPessoaJuridica);
    // Four digits here against five in the 240 layout, and the account has 11 instead of 12: the
    // texts follow the width of each layout's field.
    EXPECT_EQ(t.Cedente.ContaBancaria.CodigoAgencia, QStringLiteral("0123"));
    EXPECT_EQ(t.Cedente.ContaBancaria.NumeroConta, QStringLiteral("00000001234"));
    EXPECT_EQ(t.Cedente.ContaBancaria.DigitoConta, QStringLiteral("6"));
    EXPECT_EQ(t.NossoNumero, QStringLiteral("0000012345"));
    EXPECT_EQ(t.Carteira, QStringLiteral("01"));
    EXPECT_EQ(t.ValorDocumento, Currency::fromCents(12345));
    EXPECT_EQ(t.ValorOutrosCreditos, Currency::fromCents(120));
    EXPECT_FALSE(t.DataCredito.isSet());
    EXPECT_EQ(cobranca.Titulos[1].TipoOcorrencia, toRetornoLiquidado);
    EXPECT_EQ(cobranca.Titulos[1].DataCredito, dia(17, 3, 2025));

    // Titles that share their payee's texts still read their own where a line differs from the one before.
    QStringList outra = linhasDe("retorno104_400.ret");
    // Replaces 30 characters from position 4: 14 of the payee's registration, 4 of the agency, 11
    // of the account and 1 digit.
    outra[2].replace(3, 30,
                     QStringLiteral("00000000000099"
                                    "9990"
                                    "00000000077"
                                    "X"));
    // Positions 80 to 82 hold the rejection reason and 107 to 108 the portfolio.
    outra[2].replace(79, 3, QStringLiteral("021")).replace(106, 2, QStringLiteral("02"));
    // Copies the changed line in before the trailer. The three titles are then the original, a
    // different one and a repeat of that one, which covers both a change of payee and a payee
    // shared after a change.
    outra.insert(3, outra[2]);
    arquivos::retorno400Caixa(cobranca, outra);
    ASSERT_EQ(cobranca.Titulos.Count(), 3);
    QStringList lidos;
    for (int i = 0; i < 3; ++i) {
        const TgbTitulo& x = cobranca.Titulos[i];
        const TgbContaBancaria& c = x.Cedente.ContaBancaria;
        lidos << (QStringList{x.Cedente.NumeroCPFCGC, c.CodigoAgencia, c.NumeroConta, c.DigitoConta,
                              x.MotivoRejeicaoComando, x.Carteira})
                     .join(u'|');
    }
    // Section 1 onwards leaves out the registration number, the first of the joined texts.
    EXPECT_EQ(lidos[0].section(u'|', 1), QStringLiteral("0123|00000001234|6|007|01"));
    EXPECT_EQ(lidos[1], QStringLiteral("00000000000099|9990|00000000077|X|021|02"));
    // The repeated line must give the second title's texts; values kept from the first title would
    // differ in each of the six.
    EXPECT_EQ(lidos[2], lidos[1]);

    QStringList l = linhasDe("retorno104_400.ret");
    // "01" is how the remittance header written in Remittance400 begins, so a file sent to the
    // bank is not taken for one that came back.
    l[0].replace(0, 2, QStringLiteral("01"));
    cobranca.NomeArquivo = QStringLiteral("ret.txt");
    EXPECT_EQ(erro([&] { arquivos::retorno400Caixa(cobranca, l); }),
              QStringLiteral("ret.txt não é um arquivo de retorno de cobrança com layout CNAB400"));
}

} // namespace
