// The remittance files of bank 104: 240 positions (file header, one batch with segments P and Q per title,
// batch trailer, file trailer) and 400 positions (header, one detail per title, trailer).
#include "boleto/arquivos/Arquivos.h"
#include "boleto/arquivos/Cnab.h"
#include "boleto/arquivos/Registro.h"

#include "boleto/RegistroBancos.h"
#include "boleto/bancos/Comum.h"

#include <cmath>

namespace boleto::arquivos {

namespace {

// Selects this bank in the title checks, in the number field and in the digit rule lookup. The
// 240-position records write the code as literals of their own, so changing this constant alone
// does not change them.
const QString kCodigo = QStringLiteral("104");
// Text for messages to the user: the bank's name in the file headers is a separate text in each
// layout.
const QString kNome = QStringLiteral("Caixa Econ. Federal");

// The first title is checked before the file header is written, since the headers are built from
// its account. The loop then checks each title again on its turn, so one of another bank further
// on is refused after the records before it have been written.
void conferirBanco240(const TgbTitulo& t)
{
    if (bancoDoTitulo(t) != kCodigo)
        raise(QStringLiteral("O título (Nosso Número: %1) não pertence ao banco %2 (%3)")
                  .arg(t.NossoNumero, kCodigo, kNome));
}

// The check digit of agency(5) and account(12) that the headers and segment P carry.
QString digitoAgenciaConta(const TgbContaBancaria& conta)
{
    // Exactly 5 + 12 characters with no room for a terminator, which is why the length is passed
    // to fromLatin1. Agency 1234 and account 567 give "01234" followed by "000000000567". The
    // array size, the offset 5, the two widths and the length 17 have to change together.
    char agenciaConta[17];
    FormatarEm(agenciaConta, conta.CodigoAgencia, 5, kDireita, u'0');
    FormatarEm(agenciaConta + 5, conta.NumeroConta, 12, kDireita, u'0');
    return Modulo11(QString::fromLatin1(agenciaConta, 17), 9, false);
}

// The same digit for title after title: the titles of a remittance nearly always share the account, so it is
// worked out again only when the account changes.
class DigitoAgenciaConta {
public:
    // The reference is to the member, so it holds only until a call with another account replaces
    // the digit. Segment P uses it within a single registro call, before the next title asks for
    // its own.
    const QString& de(const TgbContaBancaria& conta)
    {
        // The null test is for the first call: the stored agency and number start out empty, so an
        // account with both empty would otherwise count as unchanged and get a digit never worked
        // out.
        if (digito_.isNull() || conta.CodigoAgencia != agencia_ || conta.NumeroConta != numero_) {
            agencia_ = conta.CodigoAgencia;
            numero_ = conta.NumeroConta;
            digito_ = digitoAgenciaConta(conta);
        }
        return digito_;
    }

private:
    // The two values that the digit is worked out from, as of the last calculation. The account's
    // own digits are not compared because digitoAgenciaConta does not read them.
    QString agencia_;
    QString numero_;
    // Null until the first account has been seen.
    QString digito_;
};

// The two-digit movement code, worked out once per title and written in both of its segments. An
// occurrence without a case here is refused instead of being sent under some general code.
QString movimento(const TgbTitulo& t)
{
    switch (t.TipoOcorrencia) {
    case toRemessaRegistrar: return QStringLiteral("01");
    case toRemessaBaixar: return QStringLiteral("02");
    case toRemessaConcederAbatimento: return QStringLiteral("04");
    case toRemessaCancelarAbatimento: return QStringLiteral("05");
    case toRemessaAlterarVencimento: return QStringLiteral("06");
    case toRemessaConcederDesconto: return QStringLiteral("07");
    case toRemessaCancelarDesconto: return QStringLiteral("08");
    case toRemessaProtestar: return QStringLiteral("09");
    case toRemessaCancelarInstrucaoProtesto: return QStringLiteral("10");
    // Both occurrences go out as 31, so the code alone does not tell them apart.
    case toRemessaDispensarJuros:
    case toRemessaAlterarNomeEnderecoSacado: return QStringLiteral("31");
    // ocorrenciaInvalida must not return, because no value is returned after it; the same holds
    // for recusarTitulo in emissao.
    default: ocorrenciaInvalida(t);
    }
}

// Fills positions 61 and 62 of segment P with a single text, so each code has to be exactly two
// characters long.
QString emissao(const TgbTitulo& t)
{
    switch (t.EmissaoBoleto) {
    case ebBancoEmite: return QStringLiteral("11");
    case ebClienteEmite: return QStringLiteral("22");
    case ebBancoReemite: return QStringLiteral("41");
    case ebBancoNaoReemite: return QStringLiteral("52");
    default: recusarTitulo(QStringLiteral("Identificação inválida de emissão de boleto em remessa"), t);
    }
}

// Unlike movimento and emissao, this refuses nothing: a kind of document not listed goes out as
// 99. A new kind therefore needs its own case here, or it is sent under that code without any
// message.
QString especie240(TEspecieDocumento e)
{
    switch (e) {
    case edCheque: return QStringLiteral("01");
    case edDuplicataMercantil: return QStringLiteral("02");
    case edDuplicataMercantialIndicacao: return QStringLiteral("03");
    case edDuplicataServico: return QStringLiteral("04");
    case edDuplicataServicoIndicacao: return QStringLiteral("05");
    case edDuplicataRural: return QStringLiteral("06");
    case edLetraCambio: return QStringLiteral("07");
    case edNotaCreditoComercial: return QStringLiteral("08");
    case edNotaCreditoExportacao: return QStringLiteral("09");
    case edNotaCreditoIndustrial: return QStringLiteral("10");
    case edNotaCreditoRural: return QStringLiteral("11");
    case edNotaPromissoria: return QStringLiteral("12");
    case edNotaPromissoriaRural: return QStringLiteral("13");
    case edTriplicataMercantil: return QStringLiteral("14");
    case edTriplicataServico: return QStringLiteral("15");
    case edNotaSeguro: return QStringLiteral("16");
    case edRecibo: return QStringLiteral("17");
    case edFatura: return QStringLiteral("18");
    case edNotaDebito: return QStringLiteral("19");
    case edApoliceSeguro: return QStringLiteral("20");
    case edMensalidadeEscolar: return QStringLiteral("21");
    case edParcelaConsorcio: return QStringLiteral("22");
    default: return QStringLiteral("99");
    }
}

// A date not set is written as zeros.
Conteudo dataOuZeros(TDateTime data) { return data.isSet() ? ddmmyyyy(data) : zeros(); }

// The whole days from the due date to a later date; 0 when the date is not later. A term longer than the
// field holds is refused, so that it never reaches the bank cut.
int prazo(TDateTime data, const TgbTitulo& t, int maximo, const char* recusa)
{
    // Also covers a date not set, which counts as 0 and so lies before a real due date. The caller
    // then writes the code for no term together with a term of zeros.
    if (!(data.days() > t.DataVencimento.days()))
        return 0;
    // A part of a day is dropped: from day 100 to day 105.75 is 5 days, and a date less than a
    // whole day later gives 0, the same as no term.
    const double dias = std::floor(data.days() - t.DataVencimento.days());
    // Compared while still a double, so that a huge difference is refused before the conversion to
    // int could overflow. Without the limit, 120 days in the two-digit field would be written as
    // 20, since inteiro keeps the last digits.
    if (dias > maximo)
        recusarTitulo(QString::fromUtf8(recusa), t);
    return int(dias);
}

} // namespace

// False means only that the layout is neither of the two, and remessa is then left untouched. The
// two builders return true when they finish; a title they cannot write ends in a refusal, not in
// false.
bool remessaCaixa(TgbCobranca& cobranca, DestinoRemessa remessa)
{
    switch (cobranca.LayoutArquivo) {
    case laCNAB240: return remessa240Caixa(cobranca, remessa);
    case laCNAB400: return remessa400Caixa(cobranca, remessa);
    default: return false;
    }
}

bool remessa240Caixa(TgbCobranca& cobranca, DestinoRemessa remessa)
{
    // Has to come first: both trailers take their counts from remessa.linhas(), so lines left from
    // before would be counted as part of this file. It also means that a collection without titles
    // leaves the destination empty.
    remessa.limpar();
    if (cobranca.Titulos.Count() == 0)
        raise(QStringLiteral("Não há títulos para gerar remessa"));
    // Both headers describe the payee of the first title, while segment P takes the account from
    // each title. The references point into cobranca, which must keep its titles in place until
    // the file is done.
    const TgbTitulo& primeiro = cobranca.Titulos.GetItem(0);
    conferirBanco240(primeiro);
    const TgbCedente& cedente = primeiro.Cedente;
    const TgbContaBancaria& contaCedente = cedente.ContaBancaria;
    const QString dvCedente = digitoAgenciaConta(contaCedente);

    // The fields hold views of their texts, not copies. Temporaries such as the result of
    // inscricaoCedente240 live until the end of this call, which is long enough; a list of fields
    // stored in a variable first would be left pointing at texts already destroyed.
    registro(
        remessa, 240,
        {
            {1, 3, u"104"},
            {4, 7, u"0000"},
            {8, 8, u"0"},
            {9, 17, brancos()},
            {18, 18, inscricaoCedente240(cedente.TipoInscricao)},
            {19, 32, num(cedente.NumeroCPFCGC)},
            {33, 48, num(cedente.CodigoCedente)},
            {49, 52, brancos()},
            {53, 57, num(contaCedente.CodigoAgencia)},
            {58, 58, num(contaCedente.DigitoAgencia)},
            {59, 70, num(contaCedente.NumeroConta)},
            {71, 71, num(contaCedente.DigitoConta)},
            {72, 72, dvCedente},
            {73, 102, esq(cedente.Nome)},
            {103, 132, esq(QStringLiteral("CAIXA ECONOMICA FEDERAL"))},
            {133, 142, brancos()},
            {143, 143, u"1"},
            {144, 151, ddmmyyyy(cobranca.DataArquivo)},
            {152, 157, hhmmss(cobranca.DataArquivo)},
            {158, 163, inteiro(cobranca.NumeroArquivo)},
            {164, 166, u"030"},
            {167, 171, u"00000"},
            {172, 191, brancos()},
            {192, 211, esq(cobranca.TipoMovimento == tmRemessaTeste ? QStringLiteral("REMESSA-TESTE") : QString())},
            {212, 240, brancos()},
        });
    // Not the same positions as the file header: the payee's registration number has 15 positions
    // here against 14 there, so the fields after it sit one further on. The file number has 8
    // digits here and 6 there: 1234567 is written as 01234567 in this record, but as 234567 in the
    // file header.
    registro(remessa, 240,
             {
                 {1, 3, u"104"},
                 {4, 7, u"0001"},
                 {8, 8, u"1"},
                 {9, 9, u"R"},
                 {10, 11, u"01"},
                 {12, 13, u"00"},
                 {14, 16, u"020"},
                 {17, 17, brancos()},
                 {18, 18, inscricaoCedente240(cedente.TipoInscricao)},
                 {19, 33, num(cedente.NumeroCPFCGC)},
                 {34, 49, num(cedente.CodigoCedente)},
                 {50, 53, brancos()},
                 {54, 58, num(contaCedente.CodigoAgencia)},
                 {59, 59, num(contaCedente.DigitoAgencia)},
                 {60, 71, num(contaCedente.NumeroConta)},
                 {72, 72, num(contaCedente.DigitoConta)},
                 {73, 73, dvCedente},
                 {74, 103, esq(cedente.Nome)},
                 {104, 183, brancos()},
                 {184, 191, inteiro(cobranca.NumeroArquivo)},
                 {192, 199, ddmmyyyy(cobranca.DataArquivo)},
                 {200, 240, brancos()},
             });

    // Lives outside the loop, since a new object for each title would work the digit out every
    // time.
    DigitoAgenciaConta digitoConta;
    QString campoNossoNumero; // kept from title to title with their room
    QString campoEndereco;
    const int n = cobranca.Titulos.Count();
    for (int i = 0; i < n; ++i) {
        const TgbTitulo& t = cobranca.Titulos.GetItem(i);
        conferirBanco240(t);
        const TgbContaBancaria& conta = t.Cedente.ContaBancaria;
        const TgbPessoa& sacado = t.Sacado;
        const TgbEndereco& endereco = sacado.Endereco;
        const QString ocorrencia = movimento(t);
        // The width 11 has to match positions 47 to 57: the text goes in as a literal, which is
        // neither filled nor cut, so any other length makes registro fail.
        const QString& nossoNumero = bancos::nossoNumeroNoCampo(campoNossoNumero, t.NossoNumero, 11, t, kCodigo);
        // The limits 99 and 999 are the largest terms that the two-digit and three-digit fields of
        // segment P can hold.
        const int diasProtesto = prazo(t.DataProtesto, t, 99, "Prazo de protesto superior a 99 dias");
        const int diasBaixa = prazo(t.DataBaixa, t, 999, "Prazo de baixa superior a 999 dias");
        // Segments are numbered through the batch, two per title: the first title has 1 and 2, the
        // fifth 9 and 10. For interest and discount the amount decides the whole group: without
        // one, the code says so and date and amount are zeros, even if the title has a date. With
        // an amount but no date, only the date is zeros. The protest and write-off codes follow
        // their day counts in the same way.
        registro(remessa, 240,
                 {
                     {1, 3, u"104"},
                     {4, 7, u"0001"},
                     {8, 8, u"3"},
                     {9, 13, inteiro(2 * i + 1)},
                     {14, 14, u"P"},
                     {15, 15, brancos()},
                     {16, 17, ocorrencia},
                     {18, 22, num(conta.CodigoAgencia)},
                     {23, 23, num(conta.DigitoAgencia)},
                     {24, 35, num(conta.NumeroConta)},
                     {36, 36, num(conta.DigitoConta)},
                     {37, 37, digitoConta.de(conta)},
                     {38, 46, brancos()},
                     {47, 57, nossoNumero},
                     {58, 60, u"111"},
                     {61, 62, emissao(t)},
                     {63, 73, num(t.SeuNumero)},
                     {74, 77, brancos()},
                     {78, 85, ddmmyyyy(t.DataVencimento)},
                     {86, 100, centavos(t.ValorDocumento)},
                     {101, 105, u"00000"},
                     {106, 106, brancos()},
                     {107, 108, especie240(t.EspecieDocumento)},
                     {109, 109, t.AceiteDocumento == adSim ? u"A" : u"N"},
                     {110, 117, ddmmyyyy(t.DataDocumento)},
                     {118, 118, t.ValorMoraJuros > Currency() ? u"1" : u"4"},
                     {119, 126, t.ValorMoraJuros > Currency() ? dataOuZeros(t.DataMoraJuros) : zeros()},
                     {127, 141, t.ValorMoraJuros > Currency() ? centavos(t.ValorMoraJuros) : zeros()},
                     {142, 142, t.ValorDesconto > Currency() ? u"1" : u"0"},
                     {143, 150, t.ValorDesconto > Currency() ? dataOuZeros(t.DataDesconto) : zeros()},
                     {151, 165, t.ValorDesconto > Currency() ? centavos(t.ValorDesconto) : zeros()},
                     {166, 180, centavos(t.ValorIOF)},
                     {181, 195, centavos(t.ValorAbatimento)},
                     {196, 220, esq(t.SeuNumero)},
                     {221, 221, diasProtesto > 0 ? u"1" : u"3"},
                     {222, 223, inteiro(diasProtesto)},
                     {224, 224, diasBaixa > 0 ? u"1" : u"2"},
                     {225, 227, inteiro(diasBaixa)},
                     {228, 229, u"09"},
                     {230, 240, brancos()},
                 });
        // Segment Q carries the payer and directly follows the P of the same title, with the next
        // number and the same movement code. The postcode is filled on the right, so 12345 becomes
        // 12345000.
        registro(remessa, 240,
                 {
                     {1, 3, u"104"},
                     {4, 7, u"0001"},
                     {8, 8, u"3"},
                     {9, 13, inteiro(2 * i + 2)},
                     {14, 14, u"Q"},
                     {15, 15, brancos()},
                     {16, 17, ocorrencia},
                     {18, 18, inscricaoSacado240(sacado.TipoInscricao)},
                     {19, 33, num(sacado.NumeroCPFCGC)},
                     {34, 73, esq(sacado.Nome)},
                     {74, 113, esq(enderecoSacado(t, campoEndereco))},
                     {114, 128, esq(endereco.Bairro)},
                     {129, 136, esqZeros(endereco.CEP)},
                     {137, 151, esq(endereco.Cidade)},
                     {152, 153, dirBrancos(endereco.Estado)},
                     {154, 154, u"0"},
                     {155, 169, zeros()},
                     {170, 240, brancos()},
                 });
    }

    // The batch consists of its header, two segments per title and this trailer. The lines written
    // so far lack this trailer but include the file header, which is outside the batch, so the two
    // cancel out and the count needs no correction. With 3 titles, 8 lines are written and the
    // batch has 8 records.
    registro(remessa, 240,
             {
                 {1, 3, u"104"},
                 {4, 7, u"0001"},
                 {8, 8, u"5"},
                 {9, 17, brancos()},
                 {18, 23, inteiro(remessa.linhas())},
                 {24, 29, zeros()},
                 {30, 46, zeros()},
                 {47, 69, brancos()},
                 {70, 75, zeros()},
                 {76, 92, zeros()},
                 {93, 240, brancos()},
             });
    // Here the whole file is counted, so this record itself has to be added: with 3 titles, 9
    // lines are already written and the total is 10. The 000001 before it is the number of
    // batches, fixed because one batch holds all titles.
    registro(remessa, 240,
             {
                 {1, 3, u"104"},
                 {4, 7, u"9999"},
                 {8, 8, u"9"},
                 {9, 17, brancos()},
                 {18, 23, u"000001"},
                 {24, 29, inteiro(remessa.linhas() + 1)},
                 {30, 240, brancos()},
             });
    return true;
}

bool remessa400Caixa(TgbCobranca& cobranca, DestinoRemessa remessa)
{
    remessa.limpar();
    // Only the header uses this account; each detail record takes the account of its own title.
    const TgbContaBancaria& contaCedente = primeiroTitulo(cobranca).Cedente.ContaBancaria;
    // Only positions 31 to 46 and 101 to 400 are given here; the others are left to cabecalho400.
    // The header is record 000001, which is why the details start at 2.
    cabecalho400(remessa, cobranca, QStringLiteral("C ECON FEDERAL"),
                 {
                     {31, 41, num(contaCedente.NumeroConta)},
                     {42, 42, esq(contaCedente.DigitoConta)},
                     {43, 46, brancos()},
                 },
                 {
                     {101, 389, brancos()},
                     {390, 394, inteiro(cobranca.NumeroArquivo)},
                     {395, 400, u"000001"},
                 });

    // Every title is of this bank (conferirBanco400), so its digit rule is looked up once for the file; the
    // title's own lookup stays for the message of a bank without one.
    const OperacoesBanco* banco = localizarBanco(kCodigo);
    // Both the bank's entry and its digit function can be null, and both are tested before the
    // call. The rule found for this bank is applied to whatever title is passed, so
    // conferirBanco400 has to run on the title first.
    const auto digitoNossoNumero = [banco](const TgbTitulo& t) {
        return banco && banco->CalcularDigitoNossoNumero ? banco->CalcularDigitoNossoNumero(t)
                                                         : t.CalcularDigitoNossoNumero();
    };
    // One buffer for each field: registro reads all fields of the record together through views,
    // so two fields sharing a buffer could both show the text written last.
    QString campoNossoNumero; // kept from title to title with their room
    QString campoEndereco;
    QString campoInstrucoes;
    const int n = cobranca.Titulos.Count();
    for (int i = 0; i < n; ++i) {
        const TgbTitulo& t = cobranca.Titulos.GetItem(i);
        // These two calls work ahead of the loop, on the title two places on and then on the next
        // one; nothing they return is used. The bounds keep them inside the list: with 3 titles,
        // the first turn reaches titles 2 and 1 by index, and the last turn reaches neither.
        if (i + 2 < n)
            trazerCampos(cobranca.Titulos.GetItem(i + 2));
        if (i + 1 < n)
            trazerTextos(cobranca.Titulos.GetItem(i + 1));
        conferirBanco400(t, kCodigo, kNome);
        // The layout writes every title as a new registration: any other instruction would reach the bank
        // as one.
        if (t.TipoOcorrencia != toRemessaRegistrar)
            ocorrenciaInvalida(t);
        const TgbCedente& ced = t.Cedente;
        const TgbContaBancaria& conta = ced.ContaBancaria;
        const TgbPessoa& sacado = t.Sacado;
        const TgbEndereco& endereco = sacado.Endereco;
        // Ten digits here against eleven in the 240 layout; the width has to match positions 63 to
        // 72, and the check digit follows separately at 73.
        const QString& nossoNumero = bancos::nossoNumeroNoCampo(campoNossoNumero, t.NossoNumero, 10, t, kCodigo);
        // The fixed 01 at 109 and 110 is right only because other occurrences were refused above.
        // The agency has 4 positions, so 01234 is written as 1234, its last digits. The record
        // number is i + 2: one because i starts at 0 and one for the header.
        registro(remessa, 400,
                 {
                     {1, 1, u"1"},
                     {2, 3, inscricao400(ced.TipoInscricao)},
                     {4, 17, num(ced.NumeroCPFCGC)},
                     {18, 21, num(conta.CodigoAgencia)},
                     {22, 32, num(conta.NumeroConta)},
                     {33, 33, esq(conta.DigitoConta)},
                     {34, 35, brancos()},
                     {36, 37, u"00"},
                     {38, 62, esq(t.SeuNumero)},
                     {63, 72, nossoNumero},
                     {73, 73, num(digitoNossoNumero(t))},
                     {74, 76, brancos()},
                     {77, 106, esq(linhasJuntas(t.Instrucoes, campoInstrucoes))},
                     {107, 108, num(t.Carteira)},
                     {109, 110, u"01"},
                     {111, 120, esq(t.SeuNumero)},
                     {121, 126, ddmmyy(t.DataVencimento)},
                     {127, 139, centavos(t.ValorDocumento)},
                     {140, 142, num(bancoDoTitulo(t))},
                     {143, 147, zeros()},
                     {148, 149, u"09"},
                     {150, 150, u"N"},
                     {151, 156, ddmmyy(t.DataDocumento)},
                     {157, 160, brancos()},
                     {161, 218, zeros()},
                     {219, 220, inscricao400(sacado.TipoInscricao)},
                     {221, 234, num(sacado.NumeroCPFCGC)},
                     {235, 274, esq(sacado.Nome)},
                     {275, 314, esq(enderecoSacado(t, campoEndereco))},
                     {315, 326, esq(endereco.Bairro)},
                     {327, 334, esqZeros(endereco.CEP)},
                     {335, 349, esq(endereco.Cidade)},
                     {350, 351, dirBrancos(endereco.Estado)},
                     {352, 367, zeros()},
                     {368, 389, brancos()},
                     {390, 393, u"0000"},
                     {394, 394, u"1"},
                     {395, 400, inteiro(i + 2)},
                 });
    }

    // Takes the number of titles, not of lines: the header and n details make n + 1 records so
    // far, so with 3 titles the last detail is number 4.
    trailer400(remessa, n);
    return true;
}

} // namespace boleto::arquivos
