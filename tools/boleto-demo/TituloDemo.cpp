/*
 * Fills the caller's title with one fixed set of assignor, account, payer, amounts and
 * instructions; just the bank code and the dates vary from run to run. It writes straight into the
 * title it is given, and a field it does not set keeps what the caller had there. Options such as
 * the PIX code or the delivery receipt are therefore the caller's to set. Nothing is checked or
 * drawn here.
 */
#include "TituloDemo.h"

#include "boleto/TgbTitulo.h"

#include <QDate>

namespace boleto {

void tituloDemo(TgbTitulo& t, const QString& banco)
{
    // References into t, so what is assigned through them lands in the title itself; copies would
    // lose it.
    TgbCedente& ced = t.Cedente;
    TgbContaBancaria& conta = ced.ContaBancaria;
    conta.Banco.setCodigo(banco);
    conta.CodigoAgencia = QStringLiteral("0057");
    conta.DigitoAgencia = QStringLiteral("1");
    conta.NumeroConta = QStringLiteral("12345");
    conta.DigitoConta = QStringLiteral("6");
    conta.CIP = QStringLiteral("865");
    conta.ImprimirDigitoBoleto = 1;
    ced.Nome = QStringLiteral("Frigorífico Quillora Alimentos Ltda");
    ced.RazaoSocial = QStringLiteral("FRIGORIFICO QUILLORA ALIMENTOS LTDA");
    ced.TipoInscricao = tiPessoaJuridica;
    ced.NumeroCPFCGC = QStringLiteral("12345678000195");
    ced.EnderecoCedente = QStringLiteral("Rodovia BR-163, km 12 - Distrito Industrial - Rondonópolis/MT - 78700-000");
    ced.Endereco.Rua = QStringLiteral("Rodovia BR-163, km 12");
    ced.Endereco.Complemento = QStringLiteral("Distrito Industrial - Rondonópolis/MT");
    ced.CodigoCedente = QStringLiteral("12345");
    ced.DigitoCodigoCedente = QStringLiteral("6");
    ced.LinhaDigitavelRecibPagador = QStringLiteral("1");

    TgbPessoa& sacado = t.Sacado;
    sacado.Nome = QStringLiteral("Açougue e Mercearia São João Ltda");
    sacado.TipoInscricao = tiPessoaJuridica;
    sacado.NumeroCPFCGC = QStringLiteral("11222333000181");
    sacado.Endereco.Rua = QStringLiteral("Rua das Acácias");
    sacado.Endereco.Numero = QStringLiteral("1500");
    sacado.Endereco.Complemento = QStringLiteral("Loja 2");
    sacado.Endereco.Bairro = QStringLiteral("Centro");
    sacado.Endereco.Cidade = QStringLiteral("Cuiabá");
    sacado.Endereco.Estado = QStringLiteral("MT");
    sacado.Endereco.CEP = QStringLiteral("78005000");

    // Read once, so that the dates keep their distance even in a run across midnight: on 1 March
    // the title falls due on 11 March and the interest date is 12 March.
    const QDate hoje = QDate::currentDate();
    t.NossoNumero = QStringLiteral("1234567"); // fits every bank's field
    t.NumeroDocumento = QStringLiteral("NF 4711/1");
    t.Carteira = QStringLiteral("109");
    t.Parcela = QStringLiteral("1");
    t.DataJuliana = QStringLiteral("1234");
    t.DataDocumento = TDateTime::fromDate(hoje);
    t.DataVencimento = TDateTime::fromDate(hoje.addDays(10));
    t.DataMoraJuros = TDateTime::fromDate(hoje.addDays(11));
    // Given in whole cents, so no binary fraction is rounded: 123456 is 1234.56 and 41 is 0.41.
    t.ValorDocumento = Currency::fromCents(123456);
    t.ValorDesconto = Currency::fromCents(2500);
    t.ValorMoraJuros = Currency::fromCents(41);
    t.GeraObsevacaoPadraoVariaveis = 1;
    t.Instrucoes = {QStringLiteral("Não receber após 30 dias do vencimento."),
                    QStringLiteral("Título de demonstração: não pague.")};
}

} // namespace boleto
