/*
 * Builds a title's barcode and copies one title's data onto another. CodigoBarra first refuses a
 * bank, amount or due date it cannot encode, then asks despacho for the bank's free field, joins
 * 43 digits and inserts the check digit as the fifth. It also writes ChaveASBACE, but only after
 * its own checks have passed, so a title refused by them keeps the key it had.
 */
#include "boleto/TgbTitulo.h"

#include "boleto/Formatos.h"
#include "boleto/RegistroBancos.h"
#include "boleto/Rotinas.h"

namespace boleto {

namespace {

// Counted in cents: R$ 99.999.999,99 still fits, one cent more is refused.
constexpr std::int64_t kMaiorValorCentavos = 9'999'999'999; // the barcode's ten-digit amount

} // namespace

TgbCobCodBar TgbTitulo::CodigoBarra()
{
    // The account's own code serves for the bank lookup and the 021 test below; the code derived
    // from it opens the barcode.
    const QString contaBanco = Cedente.ContaBancaria.Banco.Codigo();
    const QString banco = codigoBancoBoleto(contaBanco);
    if (!localizarBanco(contaBanco))
        raise(QStringLiteral("Os boletos para o banco %1 não estão disponíveis").arg(banco));

    // What the fixed-width fields cannot hold is refused before anything is built.
    if (ValorDocumento < Currency() || ValorDocumento.cents() > kMaiorValorCentavos)
        raise(QStringLiteral("Valor do documento inválido para o código de barras: ") + formatarValor(ValorDocumento));
    // The factor has four digits in the barcode, so a value below 0 or above 9999 would break the
    // field. An unset date is refused whatever factor it yields.
    const qint64 fator = FatorVencimento(DataVencimento);
    if (!DataVencimento.isSet() || fator < 0 || fator > 9999)
        raise(QStringLiteral("Data de vencimento inválida para o código de barras: ") + formatarData(DataVencimento));

    const QString campoLivre = despacho::GetCampoLivreCodigoBarra(*this);
    if (campoLivre.size() != 25 || !SoDigitos(campoLivre))
        raise(QStringLiteral("Campo livre do código de barras inválido para o banco %1: %2").arg(banco, campoLivre));

    // Bank 3, currency 1, factor 4, amount 10 and free field 25 make 43 digits. With banco "341",
    // factor 1000 and R$ 123,45 the text starts 3419 1000 0000012345.
    const QString codigo43 = banco + u'9' + QString::number(fator).rightJustified(4, u'0')
                             + QString::number(ValorDocumento.cents()).rightJustified(10, u'0') + campoLivre;
    ChaveASBACE = contaBanco == QLatin1String("021") ? campoLivre : QString();

    // The digit is computed over the 43 digits without itself. The barcode's check digit is never
    // 0, so 0 becomes 1.
    QString digito = Modulo11(codigo43, 9, false);
    if (digito == QLatin1String("0"))
        digito = QStringLiteral("1");
    TgbCobCodBar barras;
    // The digit goes between the currency digit and the due-date factor, which brings the code to
    // 44 digits.
    barras.Codigo = codigo43.left(4) + digito + codigo43.mid(4);
    return barras;
}

QString TgbTitulo::CalcularDigitoNossoNumero() const { return despacho::CalcularDigitoNossoNumero(*this); }

// A field added to the class has to be added here too, or the copies that TgbTituloList::Add
// stores will keep its default.
void TgbTitulo::Assign(const TgbTitulo& source)
{
    OcorrenciaOriginal = source.OcorrenciaOriginal;
    TipoOcorrencia = source.TipoOcorrencia;
    MotivoRejeicaoComando = source.MotivoRejeicaoComando;
    Cedente.Assign(source.Cedente);
    Sacado.Assign(source.Sacado);
    // Testing both sides lets a source without a guarantor still overwrite one held here from
    // before; when neither title has one, nothing is touched.
    if (SacadoAvalista.existe() || source.SacadoAvalista.existe())
        SacadoAvalista->Assign(*source.SacadoAvalista);
    LocalPagamento = source.LocalPagamento;
    SeuNumero = source.SeuNumero;
    NossoNumero = source.NossoNumero;
    NumeroDocumento = source.NumeroDocumento;
    Carteira = source.Carteira;
    AceiteDocumento = source.AceiteDocumento;
    ImprimeComprovanteEntrega = source.ImprimeComprovanteEntrega;
    ImprimeFichaRegistro = source.ImprimeFichaRegistro;
    EspecieDocumento = source.EspecieDocumento;
    DataProcessamento = source.DataProcessamento;
    DataDocumento = source.DataDocumento;
    DataVencimento = source.DataVencimento;
    DataOcorrencia = source.DataOcorrencia;
    DataCredito = source.DataCredito;
    DataAbatimento = source.DataAbatimento;
    DataDesconto = source.DataDesconto;
    DataMoraJuros = source.DataMoraJuros;
    DataProtesto = source.DataProtesto;
    DataBaixa = source.DataBaixa;
    ValorDocumento = source.ValorDocumento;
    ValorDespesaCobranca = source.ValorDespesaCobranca;
    ValorAbatimento = source.ValorAbatimento;
    ValorDesconto = source.ValorDesconto;
    ValorMoraJuros = source.ValorMoraJuros;
    ValorIOF = source.ValorIOF;
    ValorOutrasDespesas = source.ValorOutrasDespesas;
    ValorOutrosCreditos = source.ValorOutrosCreditos;
    Instrucoes = source.Instrucoes;
    EmissaoBoleto = source.EmissaoBoleto;
    DescontoAbatimento = source.DescontoAbatimento;
    ValorCobrado = source.ValorCobrado;
    Parcela = source.Parcela;
    TipoIdentificadorBoleto = source.TipoIdentificadorBoleto;
    CobrancaRegistrada = source.CobrancaRegistrada;
    GeraObsevacaoPadraoVariaveis = source.GeraObsevacaoPadraoVariaveis;
}

} // namespace boleto
