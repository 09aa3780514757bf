// The 400-position remittance and return files of banks 341 and 653, which share one layout.
#include "boleto/arquivos/Arquivos.h"
#include "boleto/arquivos/Cnab.h"
#include "boleto/arquivos/Registro.h"
#include "boleto/arquivos/TextosRepetidos.h"

#include "boleto/bancos/Comum.h"

#include <QHash>

namespace boleto::arquivos {

namespace {

// The instruction code for positions 109-110 of a detail record. An occurrence without a code here
// goes to ocorrenciaInvalida, which must not return, since no value follows it.
QString movimento(const TgbTitulo& t)
{
    switch (t.TipoOcorrencia) {
    // The class default, so a title whose TipoOcorrencia was left alone is sent as a registration.
    case toRemessaRegistrar: return QStringLiteral("01");
    case toRemessaBaixar: return QStringLiteral("02");
    case toRemessaConcederAbatimento: return QStringLiteral("04");
    case toRemessaCancelarAbatimento: return QStringLiteral("05");
    case toRemessaAlterarVencimento: return QStringLiteral("06");
    case toRemessaAlterarNumeroControle: return QStringLiteral("08");
    case toRemessaProtestar: return QStringLiteral("09");
    case toRemessaCancelarInstrucaoProtesto: return QStringLiteral("18");
    case toRemessaDispensarJuros: return QStringLiteral("47");
    default: ocorrenciaInvalida(t);
    }
}

// The document kind's code for positions 148-149. Several kinds share a code, and a kind without
// one is written as "99" instead of stopping the file.
QString especie(TEspecieDocumento e)
{
    switch (e) {
    case edDuplicataMercantil:
    case edDuplicataMercantialIndicacao: return QStringLiteral("01");
    case edNotaPromissoria:
    case edNotaPromissoriaRural: return QStringLiteral("02");
    case edNotaSeguro: return QStringLiteral("03");
    case edMensalidadeEscolar: return QStringLiteral("04");
    // Also what a title gets when its kind was never set, because edRecibo is the class default.
    case edRecibo: return QStringLiteral("05");
    case edContrato: return QStringLiteral("06");
    case edCosseguros: return QStringLiteral("07");
    case edDuplicataServico:
    case edDuplicataServicoIndicacao: return QStringLiteral("08");
    case edLetraCambio: return QStringLiteral("09");
    case edNotaDebito: return QStringLiteral("13");
    default: return QStringLiteral("99");
    }
}

// Reads back the codes that especie writes, but not without loss: edNotaPromissoriaRural goes out
// as "02" and returns as edNotaPromissoria. "99" and codes outside the table become edOutros. A
// code added to one of the two functions belongs in the other as well.
TEspecieDocumento especieLida(const QString& codigo)
{
    // Static, so the table is built on the first call and not again for each detail line.
    static const QHash<QString, TEspecieDocumento> especies = {
        {QStringLiteral("01"), edDuplicataMercantil},
        {QStringLiteral("02"), edNotaPromissoria},
        {QStringLiteral("03"), edNotaSeguro},
        {QStringLiteral("04"), edMensalidadeEscolar},
        {QStringLiteral("05"), edRecibo},
        {QStringLiteral("06"), edContrato},
        {QStringLiteral("07"), edCosseguros},
        {QStringLiteral("08"), edDuplicataServico},
        {QStringLiteral("09"), edLetraCambio},
        {QStringLiteral("13"), edNotaDebito},
    };
    return especies.value(codigo, edOutros);
}

// Turns the bank's return code into the engine's occurrence. These numbers are a different set
// from those movimento writes: 09 asks for a protest in a remittance but reports a write-off in a
// return. A code not listed does not stop the reading; it becomes toRetornoOutrasOcorrencias.
TTipoOcorrencia ocorrenciaLida(int codigo)
{
    switch (codigo) {
    case 2: return toRetornoRegistroConfirmado;
    case 3: return toRetornoRegistroRecusado;
    case 16:
    case 17: return toRetornoComandoRecusado;
    // Both codes count as paid, so TipoOcorrencia alone does not tell which of the two the bank
    // sent.
    case 6:
    case 8: return toRetornoLiquidado;
    case 9: return toRetornoBaixado;
    case 11: return toRetornoTituloEmSer;
    case 12: return toRetornoAbatimentoConcedido;
    case 13: return toRetornoAbatimentoCancelado;
    case 14: return toRetornoVencimentoAlterado;
    case 19: return toRetornoRecebimentoInstrucaoProtestar;
    case 32: return toRetornoProtestado;
    case 20: return toRetornoRecebimentoInstrucaoSustarProtesto;
    case 23: return toRetornoEncaminhadoACartorio;
    case 34:
    case 45: return toRetornoDespesasProtesto;
    case 35:
    case 46: return toRetornoDespesasSustacaoProtesto;
    // All of these are reported as one kind of fee debit; a code moved out of this group needs its
    // own return value before the default.
    case 26:
    case 27:
    case 28:
    case 29:
    case 30:
    case 33:
    case 36:
    case 37:
    case 38:
    case 39:
    case 40:
    case 41:
    case 42:
    case 43:
    case 44:
    case 48:
    case 51:
    case 52:
    case 53:
    case 54:
    case 55:
    case 56: return toRetornoDebitoTarifas;
    default: return toRetornoOutrasOcorrencias;
    }
}

} // namespace

// Writes the header, one detail record for each title in list order, and the trailer. True is the
// only value returned, so a failure reaches the caller as an exception.
bool remessa400Itau(const QString& codigo, const QString& nome, TgbCobranca& cobranca, DestinoRemessa remessa)
{
    remessa.limpar();
    // The header carries the first title's account, while each detail record below carries the
    // account of its own title.
    const TgbContaBancaria& contaCedente = primeiroTitulo(cobranca).Cedente.ContaBancaria;
    // The two lists give only this layout's own header fields, 31-46 and 101-400; positions 1-30
    // and 47-100 are left to cabecalho400. The header is record 000001.
    cabecalho400(remessa, cobranca, nome,
                 {
                     {31, 32, u"00"},
                     {33, 37, num(contaCedente.NumeroConta)},
                     {38, 38, esq(contaCedente.DigitoConta)},
                     {39, 46, brancos()},
                 },
                 {
                     {101, 394, brancos()},
                     {395, 400, u"000001"},
                 });

    QString campoNossoNumero; // kept from title to title with their room
    QString campoEndereco;
    const int n = cobranca.Titulos.Count();
    for (int i = 0; i < n; ++i) {
        const TgbTitulo& t = cobranca.Titulos.GetItem(i);
        // Checked title by title inside the loop: a refusal at the third title comes when two
        // detail records have already been passed to registro.
        conferirBanco400(t, codigo, nome);
        const TgbCedente& ced = t.Cedente;
        const TgbContaBancaria& conta = ced.ContaBancaria;
        const TgbPessoa& sacado = t.Sacado;
        const TgbEndereco& endereco = sacado.Endereco;
        // Worked out before registro is called, so an occurrence without a code stops the file
        // before this title's record is begun.
        const QString ocorrencia = movimento(t);
        // Eight characters, for positions 63-70. The result is a reference that may lead into
        // campoNossoNumero, so it has to be used before the next title reuses that buffer.
        const QString& nossoNumero = bancos::nossoNumeroNoCampo(campoNossoNumero, t.NossoNumero, 8, t, codigo);
        // Each entry gives first position, last position and content, counted from 1 with both
        // ends included: 63-70 is eight characters. The entries run in order and cover 1 to 400
        // without gap or overlap, so changing one field's width means moving its neighbour. An
        // unset discount date is written as zeros. The last field numbers the record: the header
        // is 1, so the first title (i = 0) is 2.
        registro(remessa, 400,
                 {
                     {1, 1, u"1"},
                     {2, 3, inscricao400(ced.TipoInscricao)},
                     {4, 17, num(ced.NumeroCPFCGC)},
                     {18, 21, num(conta.CodigoAgencia)},
                     {22, 23, u"00"},
                     {24, 28, num(conta.NumeroConta)},
                     {29, 29, esq(conta.DigitoConta)},
                     {30, 37, brancos()},
                     {38, 62, esq(t.SeuNumero)},
                     {63, 70, nossoNumero},
                     {71, 83, zeros()},
                     {84, 86, num(t.Carteira)},
                     {87, 107, brancos()},
                     {108, 108, u"I"},
                     {109, 110, ocorrencia},
                     {111, 120, esq(t.NumeroDocumento)},
                     {121, 126, ddmmyy(t.DataVencimento)},
                     {127, 139, centavos(t.ValorDocumento)},
                     {140, 142, num(bancoDoTitulo(t))},
                     {143, 147, zeros()},
                     {148, 149, especie(t.EspecieDocumento)},
                     {150, 150, t.AceiteDocumento == adSim ? u"A" : u"N"},
                     {151, 156, ddmmyy(t.DataDocumento)},
                     {157, 160, brancos()},
                     {161, 173, centavos(t.ValorMoraJuros)},
                     {174, 179, t.DataDesconto.isSet() ? ddmmyy(t.DataDesconto) : zeros()},
                     {180, 192, centavos(t.ValorDesconto)},
                     {193, 205, centavos(t.ValorIOF)},
                     {206, 218, centavos(t.ValorAbatimento)},
                     {219, 220, inscricao400(sacado.TipoInscricao)},
                     {221, 234, num(sacado.NumeroCPFCGC)},
                     {235, 264, esq(sacado.Nome)},
                     {265, 274, brancos()},
                     {275, 314, esq(enderecoSacado(t, campoEndereco))},
                     {315, 326, esq(endereco.Bairro)},
                     {327, 334, esqZeros(endereco.CEP)},
                     {335, 349, esq(endereco.Cidade)},
                     {350, 351, dirBrancos(endereco.Estado)},
                     {352, 394, brancos()},
                     {395, 400, inteiro(i + 2)},
                 });
    }

    // Takes the number of titles, not of records: with three titles the details are numbered 2 to
    // 4 and n is 3.
    trailer400(remessa, n);
    return true;
}

// Reads the header from the first line, then has lerDetalhes400 call the function below to fill a
// title from a detail record. As in the remittance, true is the only result and errors come as
// exceptions.
bool retorno400Itau(const QString& codigo, const QString& nome, TgbCobranca& cobranca, const LinhasRetorno& retorno)
{
    iniciarRetorno(cobranca, retorno);
    const LeitorRegistro cabecalho(retorno.first(), 1);
    // Comes before the two assignments below, so a file refused here does not change the
    // collection's DataArquivo or NumeroArquivo.
    conferirCabecalho400(cobranca, cabecalho, QStringLiteral(" não é um arquivo de retorno de cobrança"), codigo, nome);
    cobranca.DataArquivo = cabecalho.ddmmyy(95);
    cobranca.NumeroArquivo = cabecalho.inteiro(109, 113);
    // The function passes the text of anterior along for the beneficiary, account and Carteira
    // fields; those that belong to a single title, such as SeuNumero and NossoNumero, are read
    // without it.
    lerDetalhes400(cobranca, retorno, cabecalho, codigo,
                   [](const LeitorRegistro& r, TgbTitulo& t, const TgbTitulo& anterior) {
                       TgbCedente& ced = t.Cedente;
                       TgbContaBancaria& conta = ced.ContaBancaria;
                       const TgbContaBancaria& contaAnterior = anterior.Cedente.ContaBancaria;
                       // The payer's registration is not read from the record, only the name, so
                       // its type is set to tiOutro.
                       t.Sacado.TipoInscricao = tiOutro;
                       ced.TipoInscricao = inscricaoLida(r, 2, 3);
                       ced.NumeroCPFCGC = r.texto(4, 17, anterior.Cedente.NumeroCPFCGC);
                       conta.CodigoAgencia = r.texto(18, 21, contaAnterior.CodigoAgencia);
                       conta.NumeroConta = r.texto(24, 28, contaAnterior.NumeroConta);
                       // The account number doubles as the beneficiary code, and its digit
                       // likewise below, so each copy has to follow the reading of the account
                       // field.
                       ced.CodigoCedente = conta.NumeroConta;
                       conta.DigitoConta = r.texto(29, 29, contaAnterior.DigitoConta);
                       ced.DigitoCodigoCedente = conta.DigitoConta;
                       t.SeuNumero = r.texto(38, 62);
                       t.NossoNumero = r.texto(63, 70);
                       // Positions differ from the remittance, which has Carteira at 84-86 and the
                       // document kind at 148-149; here they are at 83-85 and 174-175. Do not
                       // carry positions over from one layout to the other.
                       t.Carteira = r.texto(83, 85, anterior.Carteira);
                       t.TipoOcorrencia = ocorrenciaLida(r.inteiro(109, 110));
                       lerValores400(r, t);
                       t.EspecieDocumento = especieLida(r.texto(174, 175));
                       t.DataCredito = r.ddmmyy(296);
                       t.Sacado.Nome = r.texto(325, 354);
                   });
    return true;
}

} // namespace boleto::arquivos
