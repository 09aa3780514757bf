// The 400-position files of banks 341 and 653: the remittance written through the collection, record by
// record, and the hand-made return files read back into titles.
#include "ArquivosFixture.h"

#include "boleto/RegistroBancos.h"

using namespace boleto;
using namespace boleto_test;

namespace {

// Googletest builds a new fixture for each test, so every test starts with its own empty
// collection and can change it without touching the others.
class Arquivos341 : public ComArquivos {
protected:
    TgbCobranca cobranca;

    // Appends two titles that share one local variable: the second keeps whatever preencher gave
    // the first, except for the fields reassigned after the first Add. It appends without
    // clearing, so a caller that runs it again on the same collection must empty Titulos first.
    void doisTitulos(const QString& banco)
    {
        cobranca.NomeArquivo = caminho("remessa.rem");
        cobranca.DataArquivo = dia(14, 3, 2025);
        TgbTitulo t;
        preencher(t, banco);
        cobranca.Titulos.Add(t);
        t.TipoOcorrencia = toRemessaBaixar;
        t.NossoNumero = QStringLiteral("2");
        t.DataDesconto = dia(1, 4, 2025);
        t.ValorDesconto = Currency::fromCents(500);
        t.ValorMoraJuros = Currency::fromCents(12);
        t.AceiteDocumento = adSim;
        t.EspecieDocumento = edWarrant;
        cobranca.Titulos.Add(t);
    }

    // Splits the written file into records. The final CR LF leaves an empty element after the last
    // record, which removeLast drops; without that ending it would drop a real record, hence the
    // check before it. The check is EXPECT because googletest's ASSERT macros cannot be used in a
    // function that returns a value. Latin-1 gives one character per byte, so string indexes match
    // file columns.
    QStringList linhasGravadas() const
    {
        const QByteArray b = bytes(cobranca.NomeArquivo);
        EXPECT_TRUE(b.endsWith("\r\n"));
        QStringList linhas = QString::fromLatin1(b).split(QStringLiteral("\r\n"));
        linhas.removeLast();
        return linhas;
    }
};

TEST_F(Arquivos341, RemittanceOfTwoTitlesByteForByte)
{
    doisTitulos(QStringLiteral("341"));
    ASSERT_TRUE(cobranca.GerarRemessa());
    const QStringList linhas = linhasGravadas();
    // Header, one detail per title and trailer. ASSERT stops the test here, because the indexing
    // below would run past a shorter list.
    ASSERT_EQ(linhas.size(), 4);
    for (const QString& l : linhas)
        EXPECT_EQ(l.size(), 400);

    // The positions given to posicionado count from 1, as in the record layout, while mid and
    // replace count from 0. The company name is cut to 30 characters, columns 47-76, so the bank
    // code starts right after it at 77. The bank name takes 15 columns and the file date closes
    // the run at 95-100.
    EXPECT_EQ(linhas[0], posicionado(400, {{1, "01REMESSA01COBRANCA"},
                                           {27, "0057"},
                                           {31, "0012345"},
                                           {38, "7"},
                                           {47, "FRIGORIFICO ACOUGUE SAO JOAO L"},
                                           {77, "341BANCO ITAU S.A.140325"},
                                           {395, "000001"}}));
    // The run at 121 joins several fields: 100425 is a date, 0000000123456 is the amount in cents
    // at 127-139 (1234.56), 341 is the bank, 01 at 148-149 the kind, N the acceptance, and 100325
    // another date. The 58 zeros at 161-218 are the amounts and the discount date that this title
    // does not have.
    EXPECT_EQ(linhas[1], posicionado(400, {{1, "10212345678000195005700123457"},
                                           {38, "NF-1001"},
                                           {63, "12345678"},
                                           {71, "0000000000000109"},
                                           {108, "I01"},
                                           {111, "1001"},
                                           {121, "10042500000001234563410000001N100325"},
                                           {161, "0000000000000000000000000000000000000000000000000000000000"},
                                           {219, "0100012345678909JOSE DA SILVA"},
                                           {275, "RUA DAS FLORES 12 AP 3"},
                                           {315, "CENTRO"},
                                           {327, "01001000SAO PAULO"},
                                           {350, "SP"},
                                           {395, "000002"}}));
    // The second title: write-off, discount with its date, interest, acceptance, another kind.
    EXPECT_EQ(linhas[2].mid(62, 8), QStringLiteral("00000002"));
    // Columns 109-110 hold the occurrence: 02 for the write-off, where the first title has 01.
    EXPECT_EQ(linhas[2].mid(108, 2), QStringLiteral("02"));
    // Columns 148-150: 99 is the kind written for edWarrant, and A is adSim.
    EXPECT_EQ(linhas[2].mid(147, 3), QStringLiteral("99A"));
    // Columns 161-192 split as 13 + 6 + 13: interest of 12 cents, discount date 010425, discount
    // of 500 cents.
    EXPECT_EQ(linhas[2].mid(160, 32), QStringLiteral("00000000000120104250000000000500"));
    EXPECT_EQ(linhas[2].right(6), QStringLiteral("000003"));
    EXPECT_EQ(linhas[3], posicionado(400, {{1, "9"}, {395, "000004"}}));
    EXPECT_EQ(cobranca.TipoMovimento, tmRemessa);
}

TEST_F(Arquivos341, Bank653WritesTheSameFileWithItsName)
{
    doisTitulos(QStringLiteral("653"));
    ASSERT_TRUE(cobranca.GerarRemessa());
    const QStringList linhas = linhasGravadas();
    ASSERT_EQ(linhas.size(), 4);
    // The shorter name is padded with a blank to its 15 columns, so the date after it keeps its
    // place.
    EXPECT_EQ(linhas[0].mid(76, 18), QStringLiteral("653BANCO INDUSVAL "));
    EXPECT_EQ(linhas[1].mid(139, 3), QStringLiteral("653"));
}

TEST_F(Arquivos341, RefusalsLeaveNoFile)
{
    struct Caso {
        std::function<void(TgbTitulo&)> ajuste;
        const char* mensagem;
    };
    // Each case spoils one field of a title that is otherwise accepted, so the message can come
    // only from that field. The nine-digit number, for instance, does not fit the eight columns
    // 63-70.
    const Caso casos[] = {
        {[](TgbTitulo& t) { t.Cedente.ContaBancaria.Banco.setCodigo(QStringLiteral("104")); },
         "Titulo não pertence ao banco 341 - Banco Itaú S.A."},
        {[](TgbTitulo& t) { t.TipoOcorrencia = toRemessaConcederDesconto; },
         "Ocorrência inválida em remessa - Nosso número: 2 / Seu número: NF-1001"},
        {[](TgbTitulo& t) { t.NossoNumero = QStringLiteral("123456789"); },
         "Nosso Número 123456789 excede o tamanho permitido pelo banco 341"},
        {[](TgbTitulo& t) { t.ValorDocumento = Currency::fromCents(-1); },
         "Valor -0,01 não cabe nas posições 127-139 do arquivo remessa"},
    };
    for (const Caso& c : casos) {
        // The collection is shared by the cases. Without this the titles would pile up and index 1
        // would still be the one spoiled by an earlier case.
        cobranca.Titulos.Clear();
        doisTitulos(QStringLiteral("341"));
        // The second title is the spoiled one, so the refusal has to hold even when a good title
        // comes before it.
        c.ajuste(cobranca.Titulos[1]);
        EXPECT_EQ(erro([&] { cobranca.GerarRemessa(); }), QString::fromUtf8(c.mensagem));
        EXPECT_FALSE(QFile::exists(cobranca.NomeArquivo));
    }
}

TEST_F(Arquivos341, ReturnReadsEveryDetailBetweenHeaderAndTrailer)
{
    cobranca.NomeArquivo = retorno("retorno341.ret");
    ASSERT_TRUE(cobranca.LerRetorno());
    EXPECT_EQ(cobranca.LayoutArquivo, laCNAB400);
    EXPECT_EQ(cobranca.TipoMovimento, tmRetorno);
    EXPECT_EQ(cobranca.NumeroArquivo, 42);
    EXPECT_EQ(cobranca.DataArquivo, dia(15, 3, 2025));
    ASSERT_EQ(cobranca.Titulos.Count(), 4); // the line beginning "4" is no title

    const TgbTitulo& t = cobranca.Titulos[0];
    EXPECT_EQ(t.Cedente.ContaBancaria.Banco.Codigo(), QStringLiteral("341"));
    EXPECT_EQ(t.Cedente.Nome, QStringLiteral("EMPRESA TESTE LTDA"));
    EXPECT_EQ(t.Cedente.TipoInscricao, tiPessoaJuridica);
    EXPECT_EQ(t.Cedente.NumeroCPFCGC, QStringLiteral("12345678000195"));
    EXPECT_EQ(t.Cedente.ContaBancaria.CodigoAgencia, QStringLiteral("0057"));
    EXPECT_EQ(t.Cedente.ContaBancaria.NumeroConta, QStringLiteral("12345"));
    EXPECT_EQ(t.Cedente.CodigoCedente, QStringLiteral("12345"));
    EXPECT_EQ(t.Cedente.ContaBancaria.DigitoConta, QStringLiteral("7"));
    EXPECT_EQ(t.Cedente.DigitoCodigoCedente, QStringLiteral("7"));
    // This field keeps the blanks that fill its 25 columns, as does the payer's name with its 30,
    // while the assignor's name above comes back trimmed.
    EXPECT_EQ(t.SeuNumero, QStringLiteral("SEU-0001").leftJustified(25));
    EXPECT_EQ(t.NossoNumero, QStringLiteral("12345678"));
    EXPECT_EQ(t.Carteira, QStringLiteral("109"));
    EXPECT_EQ(t.TipoOcorrencia, toRetornoLiquidado);
    EXPECT_EQ(t.OcorrenciaOriginal, QString());
    EXPECT_EQ(t.ValorDocumento, Currency::fromCents(12345));
    EXPECT_EQ(t.EspecieDocumento, edDuplicataMercantil);
    EXPECT_EQ(t.ValorDespesaCobranca, Currency::fromCents(250));
    EXPECT_EQ(t.ValorIOF, Currency::fromCents(38));
    EXPECT_EQ(t.ValorAbatimento, Currency());
    EXPECT_EQ(t.ValorDesconto, Currency::fromCents(100));
    EXPECT_EQ(t.ValorMoraJuros, Currency::fromCents(50));
    EXPECT_EQ(t.ValorOutrosCreditos, Currency::fromCents(120));
    EXPECT_EQ(t.DataCredito, dia(17, 3, 2025));
    EXPECT_EQ(t.Sacado.Nome, QStringLiteral("JOSE DA SILVA").leftJustified(30));
    EXPECT_EQ(t.Sacado.TipoInscricao, tiOutro);

    EXPECT_EQ(cobranca.Titulos[1].TipoOcorrencia, toRetornoOutrasOcorrencias); // 99
    EXPECT_EQ(cobranca.Titulos[1].EspecieDocumento, edOutros);
    // Dates in the file have two-digit years. This one and the 1970 date below sit on either side
    // of the turn: 69 reads as 2069 and 70 as 1970.
    EXPECT_EQ(cobranca.Titulos[1].DataCredito, dia(31, 12, 2069));
    EXPECT_EQ(cobranca.Titulos[2].TipoOcorrencia, toRetornoRegistroConfirmado);
    EXPECT_EQ(cobranca.Titulos[2].EspecieDocumento, edDuplicataServico);
    EXPECT_EQ(cobranca.Titulos[2].DataCredito, dia(1, 1, 1970));
    EXPECT_EQ(cobranca.Titulos[3].TipoOcorrencia, toRetornoBaixado);
    // Six zeros mean no date and are accepted, unlike an impossible date such as 310225, which
    // raises an error.
    EXPECT_FALSE(cobranca.Titulos[3].DataCredito.isSet()); // "000000"
}

TEST_F(Arquivos341, ReaderCalledDirectly)
{
    QStringList linhas = linhasDe("retorno341.ret");
    // The lines are handed over directly, so this name matters here only for the error text that
    // quotes it.
    cobranca.NomeArquivo = QStringLiteral("ret.txt");

    // Header and trailer only: no title, but the file's date and number.
    QStringList duas{linhas.first(), linhas.last()};
    EXPECT_TRUE(despacho::LerRetorno(QStringLiteral("341"), cobranca, duas));
    EXPECT_EQ(cobranca.Titulos.Count(), 0);
    EXPECT_EQ(cobranca.NumeroArquivo, 42);
    EXPECT_EQ(cobranca.DataArquivo, dia(15, 3, 2025));

    QStringList nenhuma;
    EXPECT_EQ(erro([&] { despacho::LerRetorno(QStringLiteral("341"), cobranca, nenhuma); }),
              QStringLiteral("O retorno está vazio. Não há dados para processar"));
    QStringList errada = linhas;
    // REMESSA has the same seven letters as the word it replaces, so the later columns do not
    // shift and only the file type is wrong.
    errada[0].replace(2, 7, QStringLiteral("REMESSA"));
    EXPECT_EQ(erro([&] { despacho::LerRetorno(QStringLiteral("341"), cobranca, errada); }),
              QStringLiteral("ret.txt não é um arquivo de retorno de cobrança"));
    QStringList de653 = linhasDe("retorno653.ret");
    EXPECT_EQ(erro([&] { despacho::LerRetorno(QStringLiteral("341"), cobranca, de653); }),
              QStringLiteral("Este não é um retorno de cobrança do banco 341 - Banco Itaú S.A."));
    // The same lines that bank 341 refused are accepted once the matching bank code is given.
    EXPECT_TRUE(despacho::LerRetorno(QStringLiteral("653"), cobranca, de653));
    ASSERT_EQ(cobranca.Titulos.Count(), 1);
    EXPECT_EQ(cobranca.DataArquivo, dia(1, 1, 1970));
    EXPECT_EQ(cobranca.Titulos[0].Cedente.ContaBancaria.Banco.Codigo(), QStringLiteral("653"));
    EXPECT_EQ(cobranca.Titulos[0].ValorDocumento, Currency::fromCents(50000));
}

TEST_F(Arquivos341, AFieldThatDoesNotConvertNamesItsLine)
{
    QStringList linhas = linhasDe("retorno341.ret");
    linhas[4].replace(152, 13, QStringLiteral("00000000001A5")); // line 5, amount 153-165
    EXPECT_EQ(erro([&] { despacho::LerRetorno(QStringLiteral("341"), cobranca, linhas); }),
              QStringLiteral("Linha 5, posições 153-165: '00000000001A5' não é um valor válido"));
    EXPECT_EQ(cobranca.Titulos.Count(), 2); // what was read before stays

    // The lines are loaded again before each change, or the earlier damage would still be there
    // and could be reported instead.
    linhas = linhasDe("retorno341.ret");
    linhas[1].replace(295, 6, QStringLiteral("310225")); // 31/02
    EXPECT_EQ(erro([&] { despacho::LerRetorno(QStringLiteral("341"), cobranca, linhas); }),
              QStringLiteral("Linha 2, posições 296-301: '310225' não é uma data válida"));
    linhas = linhasDe("retorno341.ret");
    // QStringLiteral takes its length from the literal, so the text keeps its six characters
    // despite the NUL and fills the date field exactly.
    linhas[1].replace(295, 6, QStringLiteral("31\0\t25")); // control characters show, a NUL does not end it
    EXPECT_EQ(erro([&] { despacho::LerRetorno(QStringLiteral("341"), cobranca, linhas); }),
              QStringLiteral("Linha 2, posições 296-301: '31\\x00\\x0925' não é uma data válida"));
    linhas = linhasDe("retorno341.ret");
    // The blanks around the dash appear in the message as they are, so the field is quoted
    // untrimmed.
    linhas[0].replace(108, 5, QStringLiteral("  -  "));
    EXPECT_EQ(erro([&] { despacho::LerRetorno(QStringLiteral("341"), cobranca, linhas); }),
              QStringLiteral("Linha 1, posições 109-113: '  -  ' não é um número inteiro válido"));
    // A detail cut short: what lies past its end is empty, never read from beyond it.
    linhas = linhasDe("retorno341.ret");
    // With 160 characters kept, columns 176-188 lie wholly past the end. They read as an empty
    // string, which is refused as an amount and not taken as zero.
    linhas[1].truncate(160);
    EXPECT_EQ(erro([&] { despacho::LerRetorno(QStringLiteral("341"), cobranca, linhas); }),
              QStringLiteral("Linha 2, posições 176-188: '' não é um valor válido"));
}

} // namespace
