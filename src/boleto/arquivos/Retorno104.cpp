// The return files of bank 104: 240 positions (file header, batch header, segments T and U per title,
// trailers) and 400 positions (header, one detail per title, trailer).
#include "boleto/arquivos/Arquivos.h"
#include "boleto/arquivos/Cnab.h"
#include "boleto/arquivos/Registro.h"
#include "boleto/arquivos/TextosRepetidos.h"

#include <memory>

namespace boleto::arquivos {

namespace {

// Turns the lines of a bank 104 return file into titles in cobranca.Titulos and sets the layout,
// date and number of the file on cobranca. retornoCaixa picks the reader by the length of the
// first line; each reader checks that length again, so it can also be called directly. The 240
// reader walks the lines itself and joins a segment T with the segment U right after it into one
// title. The 400 reader leaves the walk to lerDetalhes400 and passes it a callback that fills one
// title per detail.
const QString kCodigo = QStringLiteral("104");
const QString kNome = QStringLiteral("Caixa Econ. Federal");

// The two layouts number their occurrences differently, so these tables cannot be merged or
// swapped: 2 is a confirmed registration here and a write-off in ocorrencia400. A code without a
// case becomes toRetornoOutrasOcorrencias instead of an error, so its title is still kept.
TTipoOcorrencia ocorrencia240(int codigo)
{
    switch (codigo) {
    case 2: return toRetornoRegistroConfirmado;
    case 3:
    case 30: return toRetornoRegistroRecusado;
    case 26: return toRetornoComandoRecusado;
    case 6:
    case 17: return toRetornoLiquidado;
    case 9: return toRetornoBaixado;
    case 44: return toRetornoBaixaOuLiquidacaoEstornada;
    case 12: return toRetornoRecebimentoInstrucaoConcederAbatimento;
    case 13: return toRetornoRecebimentoInstrucaoCancelarAbatimento;
    case 36: return toRetornoRecebimentoInstrucaoConcederDesconto;
    case 37: return toRetornoRecebimentoInstrucaoCancelarDesconto;
    case 27: return toRetornoRecebimentoInstrucaoAlterarDados;
    case 45: return toRetornoDadosAlterados;
    case 14: return toRetornoRecebimentoInstrucaoAlterarVencimento;
    case 19: return toRetornoRecebimentoInstrucaoProtestar;
    case 25: return toRetornoProtestado;
    case 20: return toRetornoRecebimentoInstrucaoSustarProtesto;
    case 23: return toRetornoEncaminhadoACartorio;
    case 24: return toRetornoRetiradoDeCartorio;
    case 43: return toRetornoProtestoOuSustacaoEstornado;
    case 28: return toRetornoDebitoTarifas;
    default: return toRetornoOutrasOcorrencias;
    }
}

// Takes the three positions 80-82 of a detail, where 99 is the refused registration. Code 6 means
// changed data here but a payment in ocorrencia240.
TTipoOcorrencia ocorrencia400(int codigo)
{
    switch (codigo) {
    case 1: return toRetornoRegistroConfirmado;
    case 99: return toRetornoRegistroRecusado;
    case 21:
    case 22: return toRetornoLiquidado;
    case 2:
    case 23:
    case 24: return toRetornoBaixado;
    case 33: return toRetornoBaixaOuLiquidacaoEstornada;
    case 20: return toRetornoTituloEmSer;
    case 3: return toRetornoAbatimentoConcedido;
    case 4: return toRetornoAbatimentoCancelado;
    case 6:
    case 7:
    case 8:
    case 9:
    case 10:
    case 11:
    case 12:
    case 30: return toRetornoDadosAlterados;
    case 5: return toRetornoVencimentoAlterado;
    case 25: return toRetornoProtestado;
    case 27: return toRetornoProtestoSustado;
    case 26: return toRetornoEncaminhadoACartorio;
    case 28:
    case 29: return toRetornoProtestoOuSustacaoEstornado;
    case 31:
    case 32: return toRetornoDebitoTarifas;
    default: return toRetornoOutrasOcorrencias;
    }
}

// The line at the index, or an empty one past the end of the file.
LinhaRetorno linha(const LinhasRetorno& retorno, int i) { return i < retorno.size() ? retorno[i] : LinhaRetorno(); }

// anterior: the title read before, whose texts this one shares where the line repeats them.
void lerSegmentoT(const LeitorRegistro& r, TgbTitulo& t, const TgbTitulo& anterior)
{
    // Positions count from 1 and include both ends, so 16, 17 is a field of two characters. The
    // dates take only their start: ddmmyyyy(74) covers 74-81, and the amount follows at 82.
    t.TipoOcorrencia = ocorrencia240(r.inteiro(16, 17));
    t.NossoNumero = r.texto(47, 56);
    t.SeuNumero = r.texto(59, 69);
    t.DataVencimento = r.ddmmyyyy(74);
    t.ValorDocumento = r.valor(82, 96);
    t.Sacado.TipoInscricao = inscricaoLida(r, 133, 133);
    t.Sacado.NumeroCPFCGC = r.texto(134, 148);
    t.Sacado.Nome = r.aparado(149, 188);
    t.ValorDespesaCobranca = r.valor(199, 213);
    t.MotivoRejeicaoComando = r.texto(214, 223, anterior.MotivoRejeicaoComando);
}

// Writes none of the fields that lerSegmentoT sets, so it completes a title begun by a segment T
// without disturbing it. It serves as well for a title that has a segment U alone, which then
// keeps the our-number and occurrence of a new title.
void lerSegmentoU(const LeitorRegistro& r, TgbTitulo& t)
{
    t.ValorMoraJuros = r.valor(18, 32);
    t.ValorDesconto = r.valor(33, 47);
    t.ValorAbatimento = r.valor(48, 62);
    t.ValorIOF = r.valor(63, 77);
    t.ValorOutrasDespesas = r.valor(108, 122, true);
    t.ValorOutrosCreditos = r.valor(123, 137, true);
    t.DataCredito = r.ddmmyyyy(146);
}

} // namespace

// Only the first line decides the layout; the lengths of the other lines are not compared here.
bool retornoCaixa(TgbCobranca& cobranca, const LinhasRetorno& retorno)
{
    iniciarRetorno(cobranca, retorno);
    const qsizetype tamanho = retorno.first().size();
    if (tamanho == 240) {
        cobranca.LayoutArquivo = laCNAB240;
        return retorno240Caixa(cobranca, retorno);
    }
    if (tamanho == 400) {
        cobranca.LayoutArquivo = laCNAB400;
        return retorno400Caixa(cobranca, retorno);
    }
    // Set before raise, so that a caller who catches the error finds the layout marked as laOutro.
    // raise must not return, as no value is returned after it.
    cobranca.LayoutArquivo = laOutro;
    raise(QStringLiteral("Tamanho de registro inválido: %1").arg(tamanho));
}

bool retorno240Caixa(TgbCobranca& cobranca, const LinhasRetorno& retorno)
{
    // Runs a second time when the call comes from retornoCaixa, so iniciarRetorno has to stay
    // repeatable. Callers that come straight to this reader depend on it.
    iniciarRetorno(cobranca, retorno);
    const LinhaRetorno& primeira = retorno.first();
    if (primeira.size() != 240) {
        cobranca.LayoutArquivo = laOutro;
        raise(QStringLiteral("Tamanho de registro diferente de 240 bytes. Tamanho = %1 bytes").arg(primeira.size()));
    }
    cobranca.LayoutArquivo = laCNAB240;

    // The second argument is the number of the line in the file, counted from 1, while the index
    // into retorno counts from 0; hence i + 1 in the loop below.
    const LeitorRegistro cabecalho(primeira, 1);
    // The order of these checks decides the message: a file that fails several of them is reported
    // for the first, the return mark at 143, then the bank code, then the record type at 8.
    if (!cabecalho.igual(143, 143, QLatin1StringView("2")))
        raise(cobranca.NomeArquivo + QStringLiteral(" não é um arquivo de retorno de cobrança com layout CNAB240"));
    if (cabecalho.texto(1, 3) != kCodigo)
        retornoDeOutroBanco(kCodigo, kNome);
    if (!cabecalho.igual(8, 8, QLatin1StringView("0")))
        raise(QStringLiteral(
            "Este não é um registro HEADER válido para arquivo de retorno de cobrança com layout CNAB240"));

    // Every title starts from the payee of the file header, so that a segment missing from a title leaves
    // its fields empty rather than those of the title before. The header's fields alone are copied: a new
    // title holds the payee's other fields empty already, as the header's payee does.
    TgbCedente ced;
    // A reference into ced: whatever is set through conta is part of the payee that the titles
    // copy.
    TgbContaBancaria& conta = ced.ContaBancaria;
    // Every title copies these: held by textoRepetido, the copies count no references.
    ced.TipoInscricao = inscricaoLida(cabecalho, 18, 18);
    ced.NumeroCPFCGC = textoRepetido(cabecalho.texto(19, 32));
    ced.CodigoCedente = textoRepetido(cabecalho.texto(33, 48));
    conta.CodigoAgencia = textoRepetido(cabecalho.texto(53, 57));
    conta.DigitoAgencia = textoRepetido(cabecalho.texto(58, 58));
    conta.NumeroConta = textoRepetido(cabecalho.texto(59, 70));
    conta.DigitoConta = textoRepetido(cabecalho.texto(71, 71));
    ced.Nome = textoRepetido(cabecalho.aparado(73, 102));
    conta.Banco.setCodigo(textoRepetido(kCodigo));
    // A payee field newly read from the header must also be added here, or no title will receive
    // it. The lambda holds references to ced and conta, so it must not outlive this function.
    const auto cedenteDoCabecalho = [&](TgbCedente& c) {
        TgbContaBancaria& cc = c.ContaBancaria;
        c.TipoInscricao = ced.TipoInscricao;
        c.NumeroCPFCGC = ced.NumeroCPFCGC;
        c.CodigoCedente = ced.CodigoCedente;
        cc.CodigoAgencia = conta.CodigoAgencia;
        cc.DigitoAgencia = conta.DigitoAgencia;
        cc.NumeroConta = conta.NumeroConta;
        cc.DigitoConta = conta.DigitoConta;
        c.Nome = ced.Nome;
        cc.Banco.Assign(conta.Banco);
    };

    // Going through linha gives a file of one line an empty record to check here, instead of an
    // index past its end.
    const LeitorRegistro lote(linha(retorno, 1), 2);
    if (!lote.igual(9, 11, QLatin1StringView("T01")))
        raise(QStringLiteral("Este não é um lote de retorno de cobrança"));
    // The date and number come from the batch header in this layout, not from the file header.
    cobranca.DataArquivo = lote.ddmmyyyy(192);
    cobranca.NumeroArquivo = lote.inteiro(184, 191);

    // The details lie between the batch header and the two trailers. A line of another segment is passed
    // over and makes no title.
    const int fimDetalhes = int(retorno.size()) - 2;
    // Stands in for the title before the first one, so anterior is never null. It has to live as
    // long as the loop.
    const TgbTitulo nenhum;
    const TgbTitulo* anterior = &nenhum;
    int i = 2;
    while (i < fimDetalhes) {
        // Both lambdas see i by reference and read the line it points to at the moment of the
        // call. After ++i the same segmento call therefore tests the next line.
        const auto registro = [&] { return LeitorRegistro(retorno[i], i + 1); };
        const auto segmento = [&](const char* s) { return registro().igual(14, 14, QLatin1StringView(s)); };
        if (!segmento("T") && !segmento("U")) {
            ++i;
            continue;
        }
        // From here the line is a T or a U, so at least one of the two branches below advances i
        // and the loop ends.
        TgbTituloList::Novo t = cobranca.Titulos.NovoTitulo();
        cedenteDoCabecalho(t->Cedente);
        if (segmento("T")) {
            lerSegmentoT(registro(), *t, *anterior);
            ++i;
        }
        // The bound is tested again because the T may have been the last detail, with a trailer
        // after it. The U must directly follow its T: the details T, U, U, T give three titles,
        // the first from two lines, the second from the U alone and the third from the T alone.
        if (i < fimDetalhes && segmento("U")) {
            lerSegmentoU(registro(), *t);
            ++i;
        }
        // Taken before the move, which leaves t empty. The pointer is used on the next pass, so
        // the list must keep this same title object alive and in place while more are added.
        anterior = t.get();
        cobranca.Titulos.Acrescentar(std::move(t));
    }
    return true;
}

bool retorno400Caixa(TgbCobranca& cobranca, const LinhasRetorno& retorno)
{
    iniciarRetorno(cobranca, retorno);
    const LinhaRetorno& primeira = retorno.first();
    if (primeira.size() != 400) {
        cobranca.LayoutArquivo = laOutro;
        raise(QStringLiteral("Tamanho de registro diferente de 400 bytes. Tamanho = %1 bytes").arg(primeira.size()));
    }
    cobranca.LayoutArquivo = laCNAB400;

    const LeitorRegistro cabecalho(primeira, 1);
    conferirCabecalho400(cobranca, cabecalho,
                         QStringLiteral(" não é um arquivo de retorno de cobrança com layout CNAB400"), kCodigo, kNome);
    // Here the file header itself holds the date, with a two-digit year, and the number.
    cobranca.DataArquivo = cabecalho.ddmmyy(95);
    cobranca.NumeroArquivo = cabecalho.inteiro(390, 394);
    // The callback only fills the title it is given. Nothing here adds titles to cobranca.Titulos,
    // so that is left to lerDetalhes400.
    lerDetalhes400(cobranca, retorno, cabecalho, kCodigo,
                   [](const LeitorRegistro& r, TgbTitulo& t, const TgbTitulo& anterior) {
                       TgbCedente& ced = t.Cedente;
                       TgbContaBancaria& conta = ced.ContaBancaria;
                       const TgbContaBancaria& contaAnterior = anterior.Cedente.ContaBancaria;
                       // The payee is read from each detail, unlike the 240 layout, where it comes
                       // from the file header. The texts of the title before are passed along for
                       // sharing only.
                       ced.TipoInscricao = inscricaoLida(r, 2, 3);
                       ced.NumeroCPFCGC = r.texto(4, 17, anterior.Cedente.NumeroCPFCGC);
                       conta.CodigoAgencia = r.texto(18, 21, contaAnterior.CodigoAgencia);
                       conta.NumeroConta = r.texto(22, 32, contaAnterior.NumeroConta);
                       conta.DigitoConta = r.texto(33, 33, contaAnterior.DigitoConta);
                       t.SeuNumero = r.texto(38, 62);
                       t.NossoNumero = r.texto(63, 72);
                       t.TipoOcorrencia = ocorrencia400(r.inteiro(80, 82));
                       // Reads the same three positions as the occurrence above, now as text: 021
                       // gives toRetornoLiquidado and also stays here as the code itself.
                       t.MotivoRejeicaoComando = r.texto(80, 82, anterior.MotivoRejeicaoComando);
                       t.Carteira = r.texto(107, 108, anterior.Carteira);
                       lerValores400(r, t);
                       t.DataCredito = r.ddmmyy(294);
                       t.Sacado.Nome = r.texto(325, 354);
                   });
    return true;
}

} // namespace boleto::arquivos
