// The collection's plain-text report: the file's data, then each title with its dates and amounts, its
// payee and its payer.
#include "boleto/TgbCobranca.h"

#include "boleto/Formatos.h"
#include "boleto/Rotinas.h"

#include "platform/data/DateConv.h"
#include "platform/data/FormatFloat.h"

#include <QTime>

namespace boleto {

namespace {

// The report's wording for an occurrence, whether sent to the bank or returned by it. The texts
// are matched by enumerator and not by number, so reordering the enumeration does not disturb
// them.
QString textoOcorrencia(TTipoOcorrencia tipo)
{
    switch (tipo) {
    case toRemessaRegistrar: return QStringLiteral("Registrar o título no banco");
    case toRemessaBaixar: return QStringLiteral("Baixar o título no banco");
    case toRemessaDebitarEmConta: return QStringLiteral("Debitar em conta");
    case toRemessaConcederAbatimento: return QStringLiteral("Conceder abatimento");
    case toRemessaCancelarAbatimento: return QStringLiteral("Cancelar abatimento");
    case toRemessaConcederDesconto: return QStringLiteral("Conceder desconto");
    case toRemessaCancelarDesconto: return QStringLiteral("Cancelar desconto");
    case toRemessaAlterarVencimento: return QStringLiteral("Alterar vencimento");
    case toRemessaProtestar: return QStringLiteral("Protestar o título");
    case toRemessaCancelarInstrucaoProtesto: return QStringLiteral("Cancelar instrução de protesto");
    case toRemessaDispensarJuros: return QStringLiteral("Dispensar juros");
    case toRemessaAlterarNomeEnderecoSacado: return QStringLiteral("Alterar nome e endereço do sacado");
    case toRemessaOutrasOcorrencias: return QStringLiteral("Outras ocorrências de remessa");
    case toRetornoRegistroConfirmado: return QStringLiteral("Registro do título foi confirmado");
    case toRetornoRegistroRecusado: return QStringLiteral("Registro do título foi recusado");
    case toRetornoComandoRecusado: return QStringLiteral("Comando recusado");
    case toRetornoLiquidado: return QStringLiteral("O título foi liquidado");
    case toRetornoBaixado: return QStringLiteral("O título foi baixado");
    case toRetornoRecebimentoInstrucaoBaixar: return QStringLiteral("Recebimento de instrução para baixar título");
    case toRetornoBaixaOuLiquidacaoEstornada: return QStringLiteral("Baixa / liquidação estornada");
    case toRetornoTituloEmSer: return QStringLiteral("Título em ser");
    case toRetornoRecebimentoInstrucaoConcederAbatimento:
        return QStringLiteral("Recebimento de instrução para conceder abatimento");
    case toRetornoAbatimentoConcedido: return QStringLiteral("Abatimento concedido");
    case toRetornoRecebimentoInstrucaoCancelarAbatimento:
        return QStringLiteral("Recebimento de instrução para cancelar abatimento");
    case toRetornoAbatimentoCancelado: return QStringLiteral("Abatimento cancelado");
    case toRetornoRecebimentoInstrucaoConcederDesconto:
        return QStringLiteral("Recebimento de instrução para conceder desconto");
    case toRetornoDescontoConcedido: return QStringLiteral("Desconto concedido");
    case toRetornoRecebimentoInstrucaoCancelarDesconto:
        return QStringLiteral("Recebimento de instrução para cancelar desconto");
    case toRetornoDescontoCancelado: return QStringLiteral("Desconto cancelado");
    case toRetornoRecebimentoInstrucaoAlterarDados:
        return QStringLiteral("Recebimento de instrução para alterar dados");
    case toRetornoDadosAlterados: return QStringLiteral("Dados alterados");
    case toRetornoRecebimentoInstrucaoAlterarVencimento:
        return QStringLiteral("Recebimento de instrução para alterar vencimento");
    case toRetornoVencimentoAlterado: return QStringLiteral("Vencimento alterado");
    case toRetornoRecebimentoInstrucaoProtestar:
        return QStringLiteral("Recebimento de instrução para protestar título");
    case toRetornoProtestado: return QStringLiteral("Título protestado");
    case toRetornoRecebimentoInstrucaoSustarProtesto:
        return QStringLiteral("Recebimento de instrução para sustar protesto");
    case toRetornoProtestoSustado: return QStringLiteral("Protesto sustado");
    case toRetornoDebitoEmConta: return QStringLiteral("Debitado em conta");
    case toRetornoRecebimentoInstrucaoAlterarNomeSacado:
        return QStringLiteral("Recebimento de instrução para alterar nome do sacado");
    case toRetornoNomeSacadoAlterado: return QStringLiteral("Nome do sacado alterado");
    case toRetornoRecebimentoInstrucaoAlterarEnderecoSacado:
        return QStringLiteral("Recebimento instrução para alterar endereço do sacado");
    case toRetornoEnderecoSacadoAlterado: return QStringLiteral("Endereço do sacado alterado");
    case toRetornoEncaminhadoACartorio: return QStringLiteral("Título encaminhado para cartório");
    case toRetornoRetiradoDeCartorio: return QStringLiteral("Título retirado do cartório");
    case toRetornoRecebimentoInstrucaoDispensarJuros:
        return QStringLiteral("Recebimento de instrucão para dispensar juros");
    case toRetornoJurosDispensados: return QStringLiteral("Juros dispensados");
    case toRetornoManutencaoTituloVencido: return QStringLiteral("Manutenção de título vencido");
    case toRetornoRecebimentoInstrucaoAlterarTipoCobranca:
        return QStringLiteral("Recebimento de instrução para alterar tipo de cobrança");
    case toRetornoTipoCobrancaAlterado: return QStringLiteral("Tipo de cobrança alterado");
    case toRetornoDespesasProtesto: return QStringLiteral("Despesas com protesto");
    case toRetornoDespesasSustacaoProtesto: return QStringLiteral("Despesas com sustação de protesto");
    case toRetornoProtestoOuSustacaoEstornado: return QStringLiteral("Protesto ou sustação estornado");
    case toRetornoDebitoTarifas: return QStringLiteral("Débito de tarifas");
    case toRetornoOutrasOcorrencias: return QStringLiteral("Outra ocorrência de retorno");
    // An occurrence without a case of its own still gets a line, so the report never fails over
    // it. Because of this default, compilers do not usually warn about a forgotten enumerator: a
    // new one needs its case added by hand, or it reads as not identified.
    default: return QStringLiteral("Outra ocorrência não identificada");
    }
}

// The default takes in laOutro, which LerRetorno sets just before it raises for a first line of
// neither 240 nor 400 characters. A report made after that failed read says "Outro".
QString textoLayout(TLayoutArquivo layout)
{
    switch (layout) {
    case laCNAB240: return QStringLiteral("CNAB240");
    case laCNAB400: return QStringLiteral("CNAB400");
    default: return QStringLiteral("Outro");
    }
}

// The collection's own operations decide what is seen here: GerarRemessa turns a type that is not
// one of the two remittance types into tmRemessa before writing, and a return file that passes the
// layout checks sets tmRetorno. The default takes in tmOutro.
QString textoMovimento(TTipoMovimento movimento)
{
    switch (movimento) {
    case tmRemessa: return QStringLiteral("Remessa");
    case tmRetorno: return QStringLiteral("Retorno");
    case tmRemessaTeste: return QStringLiteral("Remessa - Teste");
    case tmRetornoTeste: return QStringLiteral("Retorno - Teste");
    default: return QStringLiteral("Outro");
    }
}

// The date, and its time of day when there is one.
QString dataHora(TDateTime valor)
{
    // Date and time are both formatted from this one moment, so they cannot disagree about the
    // day.
    const QDateTime momento = platform::data::fromDays(valor.days());
    QString texto = platform::data::formatDateTime(formatoBoleto().shortDateFormat, momento);
    // Midnight stands for "no time given": a value at exactly 00:00 shows the date alone, even if
    // midnight was meant.
    if (momento.time() != QTime(0, 0))
        texto += u' ' + platform::data::formatDateTime(formatoBoleto().longTimeFormat, momento);
    return texto;
}

// Text of nothing but blanks counts as empty. Callers that join several fields before asking get
// "is at least one of them filled".
bool preenchido(const QString& texto) { return !texto.trimmed().isEmpty(); }

// A template so that a payee is read with its own account, which stands in place of the person's.
template <class Pessoa>
void pessoa(QStringList& r, const Pessoa& p)
{
    // The kind of registration chooses both the label and the mask. A kind that is neither a
    // person nor a company has no known shape, so its number is printed as it is stored.
    switch (p.TipoInscricao) {
    case tiPessoaFisica:
        r << QStringLiteral(" Nome / CPF      : ") + p.Nome + QStringLiteral(" / ")
                 + FormatarMascara(QStringLiteral("!###\\.###\\.###\\.###\\-##;0; "), p.NumeroCPFCGC);
        break;
    case tiPessoaJuridica:
        r << QStringLiteral(" Nome / CNPJ     : ") + p.Nome + QStringLiteral(" / ")
                 + FormatarMascara(QStringLiteral("!##\\.###\\.###\\/####\\-##;0; "), p.NumeroCPFCGC);
        break;
    default: r << QStringLiteral(" Nome / Inscrição: ") + p.Nome + QStringLiteral(" / ") + p.NumeroCPFCGC; break;
    }
    const TgbEndereco& e = p.Endereco;
    // One filled part is enough for the whole line. The separators are fixed, so with only a city
    // given the blanks and dashes around the empty parts are still printed.
    if (preenchido(e.Rua + e.Numero + e.Complemento + e.Bairro + e.Cidade + e.Estado.text() + e.CEP.text()))
        r << QStringLiteral(" Endereço        : ") + e.Rua + u' ' + e.Numero + u' ' + e.Complemento
                 + QStringLiteral(" - ") + e.Bairro + QStringLiteral(" - ") + e.Cidade + QStringLiteral(" - ")
                 + e.Estado.text() + QStringLiteral(" - ") + FormatarMascara(QStringLiteral("#####\\-###;0; "), e.CEP);
    const TgbContaBancaria& c = p.ContaBancaria;
    // The bank code alone decides this line: an agency or account number without a bank is left
    // out. The test also keeps Nome from being asked about an empty code. Nome raises for a bank
    // that is not registered and nothing here catches it, so one such code ends the whole report.
    // The digit is worked out from the code: for "041", 1*2 + 4*3 + 0*4 = 14, remainder 3, 11 - 3
    // = 8, printed as "041-8".
    if (preenchido(c.Banco.Codigo()))
        r << QStringLiteral(" Banco/Ag./Conta : ") + c.Banco.Codigo() + u'-' + c.Banco.Digito() + QStringLiteral(" - ")
                 + c.Banco.Nome() + QStringLiteral(" / ") + c.CodigoAgencia.trimmed() + QStringLiteral(" / ")
                 + c.NumeroConta.trimmed() + u'-' + c.DigitoConta.trimmed();
}

// Appends one title's block to r, in a fixed order. Occurrence type, portfolio and document amount
// are printed for every title; the other data lines appear only when their field holds something,
// so blocks differ in length and a reader must go by the labels, not by line positions.
void titulo(QStringList& r, const TgbTitulo& t)
{
    // The labels are narrow literals with accented letters, hence fromUtf8: read as Latin-1, each
    // accent would become two characters. That would also spoil the columns, since every label is
    // padded to 19 characters to line the values up.
    const auto linha = [&r](const char* rotulo, const QString& valor) { r << QString::fromUtf8(rotulo) + valor; };
    // The test for an unset date sits in here, so the calls below need none of their own.
    const auto data = [&](const char* rotulo, TDateTime valor) {
        if (valor.isSet())
            linha(rotulo, formatarData(valor));
    };
    // Unlike the dates, amounts are not tested here, because the document amount is printed even
    // at zero. Optional amounts are compared with Currency(), that is zero, at each call, so zero
    // and negative ones get no line.
    const auto valor = [&](const char* rotulo, Currency v) { linha(rotulo, formatarValor(v)); };

    r << QString();
    linha("Tipo ocorrência  : ", textoOcorrencia(t.TipoOcorrencia));
    if (preenchido(t.MotivoRejeicaoComando))
        linha("Motivo rejeição  : ", t.MotivoRejeicaoComando);
    if (preenchido(t.SeuNumero))
        linha("Seu número       : ", t.SeuNumero);
    // The check digit is worked out by the title on demand, and only when the payee's account has
    // ImprimirDigitoBoleto equal to 1. With any other setting the number stands alone, without the
    // dash.
    if (preenchido(t.NossoNumero))
        linha("Nosso número     : ",
              t.NossoNumero
                  + (t.Cedente.ContaBancaria.ImprimirDigitoBoleto == 1 ? u'-' + t.CalcularDigitoNossoNumero()
                                                                       : QString()));
    linha("Carteira         : ", t.Carteira);
    if (preenchido(t.NumeroDocumento))
        linha("Número documento : ", t.NumeroDocumento);
    data("Data documento   : ", t.DataDocumento);
    data("Data vencimento  : ", t.DataVencimento);
    data("Data ocorrência  : ", t.DataOcorrencia);
    data("Data crédito     : ", t.DataCredito);
    valor("Valor documento  : ", t.ValorDocumento);
    if (t.ValorDespesaCobranca > Currency())
        valor("Despesa cobrança : ", t.ValorDespesaCobranca);
    // The rebate's date and amount are independent lines: a date shows even when the amount is
    // zero. The discount and interest below differ, as their dates show only together with an
    // amount.
    data("Abatimento até   : ", t.DataAbatimento);
    if (t.ValorAbatimento > Currency())
        valor("Valor abatimento : ", t.ValorAbatimento);
    // One amount field, two readings: with a date set it is labelled as an amount per day and
    // preceded by that date, without one it is a plain discount.
    if (t.ValorDesconto > Currency()) {
        if (t.DataDesconto.isSet()) {
            data("Desconto até     : ", t.DataDesconto);
            valor("Vr. desconto/dia : ", t.ValorDesconto);
        } else {
            valor("Valor desconto   : ", t.ValorDesconto);
        }
    }
    // The same choice as for the discount: the presence of the date decides between the per-day
    // label and the plain one.
    if (t.ValorMoraJuros > Currency()) {
        if (t.DataMoraJuros.isSet()) {
            data("Juros a partir de: ", t.DataMoraJuros);
            valor("Valor juros/dia  : ", t.ValorMoraJuros);
        } else {
            valor("Valor mora/juros : ", t.ValorMoraJuros);
        }
    }
    if (t.ValorOutrosCreditos > Currency())
        valor("Outros acréscimos: ", t.ValorOutrosCreditos);
    if (t.ValorIOF > Currency())
        valor("Valor IOF        : ", t.ValorIOF);
    // This amount is calculated here, not read from the title, and only for a title with a credit
    // date. A document of 100.00 with a 2.50 charge and 1.00 of interest, the rest zero, gives
    // 98.50. ValorOutrasDespesas is taken off too, although it has no line of its own.
    if (t.DataCredito.isSet())
        valor("Valor do crédito : ", t.ValorDocumento - t.ValorDespesaCobranca - t.ValorAbatimento - t.ValorDesconto
                                         + t.ValorMoraJuros + t.ValorOutrosCreditos - t.ValorOutrasDespesas);
    data("Protestar em     : ", t.DataProtesto);
    data("Baixar em        : ", t.DataBaixa);

    r << QStringLiteral("CEDENTE");
    pessoa(r, t.Cedente);
    // Code and digit are tested together, so either one brings the line. The dash is fixed: a code
    // "123" without a digit reads "123-".
    if (preenchido(t.Cedente.CodigoCedente + t.Cedente.DigitoCodigoCedente))
        linha(" Código cedente  : ",
              t.Cedente.CodigoCedente.trimmed() + u'-' + t.Cedente.DigitoCodigoCedente.trimmed());
    r << QStringLiteral("SACADO");
    pessoa(r, t.Sacado);
    // Testing the joined text lets a list of blank instructions count as none, since the line
    // breaks between them are trimmed as well; the heading is then left out too.
    if (preenchido(t.Instrucoes.join(u'\n'))) {
        r << QStringLiteral("<INSTRUÇÕES>     :");
        // All instructions go in as a single entry with line breaks inside, so the number of
        // entries in the list is not the number of printed lines.
        r << t.Instrucoes.join(u'\n');
    }
    r << QString() << QString(80, u'-');
}

} // namespace

// Only reads the collection, so it can be called before or after a file is written or read and
// reflects the fields as they stand then. An exception from a title leaves the caller with no
// partial report.
QStringList TgbCobranca::GerarRelatorio() const
{
    QStringList r;
    // "+" binds tighter than "<<", so each label is joined to its value before it is appended as
    // one entry. These nine entries are the entire report when there are no titles.
    r << QString(80, u'=') << QString() << QStringLiteral("Nome do arquivo  : ") + NomeArquivo
      << QStringLiteral("Número do arquivo: ") + QString::number(NumeroArquivo)
      << QStringLiteral("Data do arquivo  : ") + dataHora(DataArquivo)
      << QStringLiteral("Layout do arquivo: ") + textoLayout(LayoutArquivo)
      << QStringLiteral("Tipo de movimento: ") + textoMovimento(TipoMovimento) << QString() << QString(80, u'=');
    // Titles appear in the order of the list, and each block closes itself with a dashed rule, so
    // nothing has to be added between them or at the end.
    for (int i = 0; i < Titulos.Count(); ++i)
        titulo(r, Titulos.GetItem(i));
    return r;
}

} // namespace boleto
