// The collection: its owning title list, the dispatch of remittance and return files to the bank, and
// the plain-text report of its titles.
#include "ArquivosFixture.h"

#include "boleto/RegistroBancos.h"

#include "platform/net/CodePage.h"

using namespace boleto;
using namespace boleto_test;

namespace {

class Cobranca : public ComArquivos {
protected:
    TgbCobranca cobranca;
};

// A title of a class of its own, to see the list free what it owns and find titles by class.
struct TituloContado : TgbTitulo {
    static inline int liberados = 0;
    ~TituloContado() override { ++liberados; }
};

TEST(TituloList, OwnsItsTitles)
{
    TgbTituloList lista;
    TgbTitulo meu;
    meu.NossoNumero = QStringLiteral("1");
    EXPECT_EQ(lista.Add(meu), 0);
    meu.NossoNumero = QStringLiteral("2"); // the list keeps its own copy
    EXPECT_EQ(lista[0].NossoNumero, QStringLiteral("1"));
    EXPECT_NE(&lista[0], &meu);

    auto contado = std::make_unique<TituloContado>();
    TgbTitulo* dado = contado.get();
    lista.Insert(0, std::move(contado));
    EXPECT_EQ(&lista.GetItem(0), dado); // taken over, not copied
    EXPECT_EQ(lista.IndexOf(dado), 0);
    EXPECT_EQ(lista.FindInstanceOf<TituloContado>(), 0);
    EXPECT_EQ(lista.FindInstanceOf<TituloContado>(true, 1), -1);
    EXPECT_EQ(lista.FindInstanceOf<TgbTitulo>(), 1);          // exact class only
    EXPECT_EQ(lista.FindInstanceOf<TgbTitulo>(false), 0);     // or derived from it
    EXPECT_EQ(lista.FindInstanceOf<TgbTitulo>(false, 5), -1); // past the end

    TituloContado::liberados = 0;
    lista.SetItem(0, std::make_unique<TituloContado>());
    EXPECT_EQ(TituloContado::liberados, 1); // the replaced title is freed
    EXPECT_EQ(lista.Remove(&lista[0]), 0);
    EXPECT_EQ(TituloContado::liberados, 2);
    EXPECT_EQ(lista.Remove(&meu), -1);
    EXPECT_EQ(lista.Count(), 1);

    EXPECT_EQ(erro([&] { lista.GetItem(1); }), QStringLiteral("Índice da lista de títulos fora dos limites (1)"));
    EXPECT_EQ(erro([&] { lista.Insert(0, nullptr); }), QStringLiteral("A lista de títulos não aceita um título vazio"));
}

// The list's own titles live in shared blocks: a place freed by Remove, a title dropped before it was
// appended and a Clear must each hand their room to exactly one new title, never to one still in the list.
TEST(TituloList, ReusesThePlacesOfItsOwnTitles)
{
    TgbTituloList lista;
    const auto acrescentar = [&](const QString& numero) {
        TgbTituloList::Novo t = lista.NovoTitulo();
        t->NossoNumero = numero;
        lista.Acrescentar(std::move(t));
    };
    const auto numeros = [&] {
        QStringList n;
        for (int i = 0; i < lista.Count(); ++i)
            n << lista[i].NossoNumero;
        return n;
    };
    QStringList esperado;
    for (int i = 0; i < 40; ++i) // more than one block
        acrescentar(esperado.emplace_back(QString::number(i)));
    EXPECT_EQ(lista.Remove(&lista[5]), 5);
    esperado.removeAt(5);
    lista.NovoTitulo()->NossoNumero = QStringLiteral("largado"); // never appended: its place goes back
    acrescentar(esperado.emplace_back(QStringLiteral("a")));
    acrescentar(esperado.emplace_back(QStringLiteral("b")));
    EXPECT_EQ(numeros(), esperado);
    EXPECT_EQ(lista[40].NossoNumero, QStringLiteral("b"));
    EXPECT_EQ(lista[40].LocalPagamento, TgbTitulo().LocalPagamento); // built afresh, not the freed one

    lista.Clear();
    esperado.clear();
    for (int i = 0; i < 45; ++i)
        acrescentar(esperado.emplace_back(QStringLiteral("r%1").arg(i)));
    EXPECT_EQ(numeros(), esperado);

    TgbTituloList outra;
    EXPECT_EQ(erro([&] { lista.Acrescentar(outra.NovoTitulo()); }),
              QStringLiteral("A lista de títulos não aceita um título de outra lista"));
    EXPECT_EQ(erro([&] { lista.Acrescentar(TgbTituloList::Novo()); }),
              QStringLiteral("A lista de títulos não aceita um título vazio"));
    EXPECT_EQ(numeros(), esperado);
}

// A cleared title of the list's own storage is ended by the title built in its place or by the list's end:
// either way exactly once, so each text it held is let go of and none is let go of twice.
TEST(TituloList, EndsClearedTitlesOnce)
{
    const QString texto = QString::fromLatin1("partilhado"); // shared with every title, counted by Qt
    const auto soltos = [&] { return texto.isDetached(); };
    for (const bool reconstruir : {true, false}) {
        SCOPED_TRACE(reconstruir ? "places taken again" : "list's end");
        {
            TgbTituloList lista;
            for (int i = 0; i < 30; ++i) {
                TgbTituloList::Novo t = lista.NovoTitulo();
                t->NossoNumero = texto;
                t->Sacado.Endereco.Rua = texto;
                lista.Acrescentar(std::move(t));
            }
            lista.Clear();
            if (reconstruir) {
                for (int i = 0; i < 30; ++i)
                    lista.Acrescentar(lista.NovoTitulo());
                EXPECT_TRUE(soltos());
                EXPECT_EQ(lista.Count(), 30);
                EXPECT_EQ(lista[29].NossoNumero, QString()); // built afresh
            }
        }
        EXPECT_TRUE(soltos());
    }
}

TEST_F(Cobranca, RemittanceDispatch)
{
    cobranca.NomeArquivo = caminho("remessa.rem");
    gravar(cobranca.NomeArquivo, "antes");
    EXPECT_EQ(erro([&] { cobranca.GerarRemessa(); }),
              QStringLiteral("Não há títulos para gerar arquivo remessa. A coleção de títulos está vazia"));
    EXPECT_EQ(bytes(cobranca.NomeArquivo), QByteArray("antes"));

    // A bank that answers false writes nothing.
    TgbTitulo t;
    preencher(t, QStringLiteral("707"));
    cobranca.Titulos.Add(t);
    QFile::remove(cobranca.NomeArquivo);
    EXPECT_FALSE(cobranca.GerarRemessa());
    EXPECT_FALSE(QFile::exists(cobranca.NomeArquivo));

    // The first title's bank writes the file, which replaces what was there.
    cobranca.Titulos.GetItem(0).Cedente.ContaBancaria.Banco.setCodigo(QStringLiteral("341"));
    cobranca.TipoMovimento = tmRetornoTeste;
    gravar(cobranca.NomeArquivo, "antes");
    EXPECT_TRUE(cobranca.GerarRemessa());
    EXPECT_EQ(cobranca.TipoMovimento, tmRemessa);
    EXPECT_EQ(bytes(cobranca.NomeArquivo).size(), 3 * 402);
    cobranca.TipoMovimento = tmRemessaTeste;
    EXPECT_TRUE(cobranca.GerarRemessa());
    EXPECT_EQ(cobranca.TipoMovimento, tmRemessaTeste);

    // A bank without files refuses with its own message.
    cobranca.Titulos.GetItem(0).Cedente.ContaBancaria.Banco.setCodigo(QStringLiteral("1"));
    EXPECT_EQ(erro([&] { cobranca.GerarRemessa(); }),
              QStringLiteral("Geração de arquivo remessa não está disponível para o banco 001 - Banco do Brasil SA"));
}

TEST_F(Cobranca, ReturnRecognition)
{
    TgbTitulo t;
    cobranca.Titulos.Add(t);
    cobranca.NomeArquivo = caminho("nada.ret");
    EXPECT_EQ(erro([&] { cobranca.LerRetorno(); }),
              QStringLiteral("O arquivo ") + cobranca.NomeArquivo + QStringLiteral(" não foi localizado"));
    EXPECT_EQ(cobranca.Titulos.Count(), 0);

    const QStringList l341 = linhasDe("retorno341.ret");
    cobranca.Titulos.Add(t);
    cobranca.NomeArquivo = caminho("duas.ret");
    gravar(cobranca.NomeArquivo, juntar({l341.first(), l341.last()}));
    EXPECT_FALSE(cobranca.LerRetorno());
    EXPECT_EQ(cobranca.Titulos.Count(), 0);

    struct Caso {
        QString primeira;
        const char* mensagem;
        TLayoutArquivo layout;
    };
    const QString c240 = QString(142, u'0') + u'1' + QString(97, u'0');
    QString l999 = l341.first();
    l999.replace(76, 3, QStringLiteral("999"));
    const Caso casos[] = {
        {c240, " não é um arquivo de retorno de cobrança com layout CNAB240", laCNAB240},
        {QString(300, u'0'), " não é um arquivo de retorno de cobrança com layout CNAB240 ou CNAB400", laOutro},
        {QString(400, u'0'), " não é um arquivo de retorno de cobrança com layout CNAB400", laCNAB400},
    };
    cobranca.NomeArquivo = caminho("ret.txt");
    for (const Caso& c : casos) {
        gravar(cobranca.NomeArquivo, juntar({c.primeira, l341[1], l341.last()}));
        cobranca.LayoutArquivo = c.layout == laOutro ? laCNAB400 : laOutro;
        EXPECT_EQ(erro([&] { cobranca.LerRetorno(); }), cobranca.NomeArquivo + QString::fromUtf8(c.mensagem));
        EXPECT_EQ(cobranca.LayoutArquivo, c.layout);
    }
    gravar(cobranca.NomeArquivo, juntar({l999, l341[1], l341.last()}));
    EXPECT_EQ(erro([&] { cobranca.LerRetorno(); }),
              QStringLiteral("Processamento de arquivos remessa / retorno para o banco 999 não está disponível"));
    // Line ends of LF only read the same.
    gravar(cobranca.NomeArquivo, juntar(l341).replace("\r\n", "\n"));
    EXPECT_TRUE(cobranca.LerRetorno());
    EXPECT_EQ(cobranca.Titulos.Count(), 4);
}

// A return file is read from its bytes, and what a title keeps of them is the code page's text: the same
// titles as from the file's lines given as text, with the bytes that Latin-1 reads otherwise (0x80-0x9F),
// a blank of the code page (0xA0) trimmed off a name, and a repeated field that holds such bytes.
TEST_F(Cobranca, ReturnTextsReadAsTheCodePage)
{
    const char kBytes[] = "\x80\x8A\xA0\xC7\x9F\x81";
    const QString kTexto = QString::fromUtf16(u"\u20AC\u0160\u00A0\u00C7\u0178\u0081");
    for (const char* nome : {"retorno341.ret", "retorno653.ret", "retorno104_400.ret", "retorno104_240.ret"}) {
        SCOPED_TRACE(nome);
        QList<QByteArray> linhas = bytes(retorno(nome)).split('\n');
        const bool l240 = linhas.first().size() == 241;
        QByteArray& cabecalho = linhas.first();
        cabecalho[(l240 ? 73 : 47) + 6] = '\x80';  // the payee's name, trimmed
        cabecalho[(l240 ? 73 : 47) + 18] = '\xA0'; // among the blanks after it
        for (qsizetype i = 1; i < linhas.size(); ++i) {
            QByteArray& l = linhas[i];
            if (!l240 && l.startsWith('1')) {
                l.replace(324, 6, kBytes); // the payer's name
                l[4] = '\x9F';             // the payee's number, the same on every line
            } else if (l240 && l.size() > 14 && l[13] == 'T') {
                l.replace(148, 6, kBytes);
            }
        }
        cobranca.NomeArquivo = caminho("codigos.ret");
        gravar(cobranca.NomeArquivo, linhas.join('\n'));
        ASSERT_TRUE(cobranca.LerRetorno());

        TgbCobranca texto;
        texto.NomeArquivo = cobranca.NomeArquivo;
        const QStringList lidas = platform::net::readAnsiLines(cobranca.NomeArquivo);
        despacho::LerRetorno(l240 ? lidas.first().left(3) : lidas.first().mid(76, 3), texto, lidas);

        ASSERT_GT(cobranca.Titulos.Count(), 0);
        ASSERT_EQ(cobranca.Titulos.Count(), texto.Titulos.Count());
        for (int i = 0; i < cobranca.Titulos.Count(); ++i) {
            const TgbTitulo& a = cobranca.Titulos[i];
            const TgbTitulo& b = texto.Titulos[i];
            EXPECT_EQ(a.Cedente.Nome, b.Cedente.Nome);
            EXPECT_EQ(a.Cedente.NumeroCPFCGC, b.Cedente.NumeroCPFCGC);
            EXPECT_EQ(a.Sacado.Nome, b.Sacado.Nome);
            EXPECT_EQ(a.SeuNumero, b.SeuNumero);
            EXPECT_EQ(a.NossoNumero, b.NossoNumero);
        }
        EXPECT_EQ(cobranca.Relatorio(), texto.Relatorio());
        const TgbTitulo& primeiro = cobranca.Titulos[0];
        EXPECT_EQ(primeiro.Cedente.Nome, QString::fromUtf16(u"EMPRESA\u20ACTESTE LTDA"));
        EXPECT_TRUE(primeiro.Sacado.Nome.startsWith(kTexto)) << primeiro.Sacado.Nome.toStdString();
        if (!l240) {
            EXPECT_TRUE(primeiro.Cedente.NumeroCPFCGC.contains(u'\u0178'));
        }
    }
}

TEST_F(Cobranca, ReportOfAReturnFile)
{
    cobranca.NomeArquivo = retorno("retorno341.ret");
    ASSERT_TRUE(cobranca.LerRetorno());
    const QStringList r = cobranca.Relatorio();
    const QStringList cabecalho{QString(80, u'='),
                                QString(),
                                QStringLiteral("Nome do arquivo  : ") + cobranca.NomeArquivo,
                                QStringLiteral("Número do arquivo: 42"),
                                QStringLiteral("Data do arquivo  : 15/03/2025"),
                                QStringLiteral("Layout do arquivo: CNAB400"),
                                QStringLiteral("Tipo de movimento: Retorno"),
                                QString(),
                                QString(80, u'=')};
    EXPECT_EQ(r.mid(0, 9), cabecalho);
    EXPECT_EQ(r[10], QStringLiteral("Tipo ocorrência  : O título foi liquidado"));
    EXPECT_EQ(r.count(QString(80, u'-')), 4);
}

TEST_F(Cobranca, ReportOfATitle)
{
    cobranca.NomeArquivo = QStringLiteral("remessa.rem");
    cobranca.NumeroArquivo = 5;
    cobranca.DataArquivo = TDateTime::fromDateTime(QDateTime(QDate(2025, 3, 14), QTime(10, 15, 30)));
    TgbTitulo t;
    preencher(t, QStringLiteral("341"));
    t.TipoOcorrencia = toRetornoLiquidado;
    t.DataCredito = dia(17, 4, 2025);
    t.ValorDocumento = Currency::fromCents(10000);
    t.ValorDespesaCobranca = Currency::fromCents(250);
    t.ValorIOF = Currency::fromCents(38);
    t.ValorDesconto = Currency::fromCents(500);
    t.DataDesconto = dia(1, 4, 2025);
    t.ValorMoraJuros = Currency::fromCents(12);
    t.Sacado.Endereco.CEP = QStringLiteral("01001000");
    t.Instrucoes = QStringList{QStringLiteral("Linha 1"), QStringLiteral("Linha 2")};
    cobranca.Titulos.Add(t);
    // The account's print flags are not copied into the list: set on the listed title.
    cobranca.Titulos[0].Cedente.ContaBancaria.ImprimirDigitoBoleto = 1;

    const QStringList esperado{
        QString(80, u'='),
        QString(),
        QStringLiteral("Nome do arquivo  : remessa.rem"),
        QStringLiteral("Número do arquivo: 5"),
        QStringLiteral("Data do arquivo  : 14/03/2025 10:15:30"),
        QStringLiteral("Layout do arquivo: CNAB400"),
        QStringLiteral("Tipo de movimento: Retorno"),
        QString(),
        QString(80, u'='),
        QString(),
        QStringLiteral("Tipo ocorrência  : O título foi liquidado"),
        QStringLiteral("Seu número       : NF-1001"),
        QStringLiteral("Nosso número     : 12345678-0"),
        QStringLiteral("Carteira         : 109"),
        QStringLiteral("Número documento : 1001"),
        QStringLiteral("Data documento   : 10/03/2025"),
        QStringLiteral("Data vencimento  : 10/04/2025"),
        QStringLiteral("Data crédito     : 17/04/2025"),
        QStringLiteral("Valor documento  : 100,00"),
        QStringLiteral("Despesa cobrança : 2,50"),
        QStringLiteral("Desconto até     : 01/04/2025"),
        QStringLiteral("Vr. desconto/dia : 5,00"),
        QStringLiteral("Valor mora/juros : 0,12"),
        QStringLiteral("Valor IOF        : 0,38"),
        QStringLiteral("Valor do crédito : 92,62"),
        QStringLiteral("CEDENTE"),
        QStringLiteral(" Nome / CNPJ     : Frigorífico Açougue São João Ltda / 12.345.678/0001-95"),
        QStringLiteral(" Banco/Ag./Conta : 341-7 - Banco Itaú S.A. / 0057 / 12345-7"),
        QStringLiteral(" Código cedente  : 123456-"),
        QStringLiteral("SACADO"),
        QStringLiteral(" Nome / CPF      : José da Silva /    .123.456.789-09"),
        QStringLiteral(" Endereço        : Rua das Flores 12 ap 3 - Centro - São Paulo - SP - 01001-000"),
        QStringLiteral("<INSTRUÇÕES>     :"),
        QStringLiteral("Linha 1\nLinha 2"),
        QString(),
        QString(80, u'-'),
    };
    EXPECT_EQ(cobranca.GerarRelatorio(), esperado);
}

TEST_F(Cobranca, ReportVariants)
{
    struct Caso {
        std::function<void(TgbTitulo&)> ajuste;
        QStringList presentes;
        QStringList ausentes;
    };
    const auto l = [](const char* s) { return QString::fromUtf8(s); };
    const Caso casos[] = {
        {[](TgbTitulo& t) { t.ValorDesconto = Currency::fromCents(500); },
         {l("Valor desconto   : 5,00")},
         {l("Vr. desconto/dia : 5,00")}},
        {[](TgbTitulo& t) {
             t.ValorDocumento = Currency::fromCents(10000);
             t.ValorDespesaCobranca = Currency::fromCents(250);
             t.ValorIOF = Currency::fromCents(38);
             t.DataCredito = dia(2, 5, 2025);
         },
         {l("Valor do crédito : 97,50")},
         {}},
        {[](TgbTitulo& t) {
             t.TipoOcorrencia = toRetornoLiquidadoParcialmente;
             t.Cedente.Endereco.CEP = QStringLiteral("01001000");
             t.ValorMoraJuros = Currency::fromCents(7);
             t.DataMoraJuros = dia(11, 4, 2025);
             t.DataProtesto = dia(20, 4, 2025);
             t.DataBaixa = dia(30, 4, 2025);
         },
         {l("Tipo ocorrência  : Outra ocorrência não identificada"), l(" Endereço        :    -  -  -  - 01001-000"),
          l("Juros a partir de: 11/04/2025"), l("Valor juros/dia  : 0,07"), l("Protestar em     : 20/04/2025"),
          l("Baixar em        : 30/04/2025")},
         {l("Valor do crédito : 97,50")}},
        {[](TgbTitulo& t) {
             t.Sacado.TipoInscricao = tiOutro;
             t.MotivoRejeicaoComando = QStringLiteral("A1");
             t.ValorOutrosCreditos = Currency::fromCents(123456);
         },
         {l(" Nome / Inscrição: José da Silva / 12345678909"), l("Motivo rejeição  : A1"),
          l("Outros acréscimos: 1.234,56")},
         {l("<INSTRUÇÕES>     :")}},
    };
    for (const Caso& c : casos) {
        TgbTitulo t;
        preencher(t, QStringLiteral("341"));
        c.ajuste(t);
        cobranca.Titulos.Clear();
        cobranca.Titulos.Add(t);
        const QStringList r = cobranca.Relatorio();
        for (const QString& p : c.presentes)
            EXPECT_TRUE(r.contains(p)) << p.toStdString();
        for (const QString& a : c.ausentes)
            EXPECT_FALSE(r.contains(a)) << a.toStdString();
    }

    // A bank the engine does not know cannot name itself.
    cobranca.Titulos.GetItem(0).Cedente.ContaBancaria.Banco.setCodigo(QStringLiteral("999"));
    EXPECT_EQ(erro([&] { cobranca.Relatorio(); }), QStringLiteral("O banco 999 não está disponível"));
}

} // namespace
