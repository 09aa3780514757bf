// Banco do Brasil: agreements of seven characters carry a 17-digit our-number, others an 11-digit one
// with the agency and payee code.
#include "boleto/bancos/Bancos.h"
#include "boleto/bancos/Comum.h"

namespace boleto::bancos {

namespace {

QString codigo() { return QStringLiteral("001"); }
QString nome() { return QStringLiteral("Banco do Brasil SA"); }

// The stored agreement's length chooses the layout, blanks included.
bool convenio7(const TgbTitulo& t) { return t.Cedente.CodigoConvenio.size() == 7; }

QString digito(const TgbTitulo& t) { return Modulo11(F(t.NossoNumero, convenio7(t) ? 17 : 11)); }

} // namespace

OperacoesBanco banco001()
{
    OperacoesBanco b;
    b.GetNomeBanco = [] { return nome(); };
    b.GetCampoLivreCodigoBarra = [](const TgbTitulo& t) {
        const TgbContaBancaria& conta = t.Cedente.ContaBancaria;
        if (convenio7(t))
            return QStringLiteral("000000") + nossoNumeroNoCampo(t.NossoNumero, 17, t, codigo()) + F(t.Carteira, 2);
        return nossoNumeroNoCampo(t.NossoNumero, 11, t, codigo()) + F(conta.CodigoAgencia, 4)
               + F(t.Cedente.CodigoCedente, 8) + F(t.Carteira, 2);
    };
    b.CalcularDigitoNossoNumero = digito;
    b.FormatarBoleto = [](const TgbTitulo& t, TextosBoleto s) {
        const TgbContaBancaria& conta = t.Cedente.ContaBancaria;
        QString nossoNumero = F(t.NossoNumero, convenio7(t) ? 17 : 11);
        if (conta.ImprimirDigitoBoleto == 1)
            nossoNumero += u'-' + digito(t);
        return textosDuplicata(std::move(s), agenciaCedente(t.Cedente, 8), nossoNumero, F(t.Carteira, 2),
                               conta.UsoBanco.trimmed());
    };
    recusaArquivos(b, codigo(), nome());
    return b;
}

} // namespace boleto::bancos
