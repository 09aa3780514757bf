#include "boleto/TgbTitulo.h"

#include "boleto/Formatos.h"
#include "boleto/RegistroBancos.h"
#include "boleto/Rotinas.h"

#include <algorithm>

namespace boleto {

namespace {

constexpr std::int64_t kMaiorValorCentavos = 9'999'999'999; // the barcode's ten-digit amount

// The n places at p filled with the value's last n decimal digits, zeros before; past them.
QChar* algarismosEm(QChar* p, std::int64_t valor, int n)
{
    for (int i = n - 1; i >= 0; --i) {
        p[i] = QChar(char16_t(u'0' + valor % 10));
        valor /= 10;
    }
    return p + n;
}

} // namespace

TgbCobCodBar TgbTitulo::CodigoBarra()
{
    const QString& contaBanco = Cedente.ContaBancaria.Banco.Codigo();
    const QString banco = codigoBancoBoleto(contaBanco);
    if (!localizarBanco(contaBanco))
        raise(QStringLiteral("Os boletos para o banco %1 não estão disponíveis").arg(banco));

    // What the fixed-width fields cannot hold is refused before anything is built.
    const std::int64_t centavos = ValorDocumento.cents();
    if (ValorDocumento < Currency() || centavos > kMaiorValorCentavos)
        raise(QStringLiteral("Valor do documento inválido para o código de barras: ") + formatarValor(ValorDocumento));
    const qint64 fator = FatorVencimento(DataVencimento);
    if (!DataVencimento.isSet() || fator < 0 || fator > 9999)
        raise(QStringLiteral("Data de vencimento inválida para o código de barras: ") + formatarData(DataVencimento));

    const QString campoLivre = despacho::GetCampoLivreCodigoBarra(*this);
    if (campoLivre.size() != 25 || !SoDigitos(campoLivre))
        raise(QStringLiteral("Campo livre do código de barras inválido para o banco %1: %2").arg(banco, campoLivre));

    // The 43 digits written in place, then the check digit put in at the fifth place: the code is made
    // for every slip.
    TgbCobCodBar barras;
    QString& codigo = barras.Codigo;
    codigo.reserve(banco.size() + 1 + 4 + 10 + campoLivre.size() + 1);
    codigo.resize(banco.size() + 1 + 4 + 10 + campoLivre.size());
    QChar* p = codigo.data();
    p = std::copy(banco.cbegin(), banco.cend(), p);
    *p++ = u'9';
    p = algarismosEm(p, fator, 4);
    p = algarismosEm(p, centavos, 10);
    std::copy(campoLivre.cbegin(), campoLivre.cend(), p);
    ChaveASBACE = contaBanco == QLatin1String("021") ? campoLivre : QString();

    const QString digito = Modulo11(codigo, 9, false);
    codigo.insert(4, digito == QLatin1String("0") ? QChar(u'1') : digito.front());
    return barras;
}

QString TgbTitulo::CalcularDigitoNossoNumero() const { return despacho::CalcularDigitoNossoNumero(*this); }

void TgbTitulo::Assign(const TgbTitulo& source)
{
    OcorrenciaOriginal = source.OcorrenciaOriginal;
    TipoOcorrencia = source.TipoOcorrencia;
    MotivoRejeicaoComando = source.MotivoRejeicaoComando;
    Cedente.Assign(source.Cedente);
    Sacado.Assign(source.Sacado);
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
