// HSBC: registered titles carry our-number, agency and account; unregistered ones the payee code, the
// our-number without its last three characters and the Julian date.
#include "boleto/bancos/Bancos.h"
#include "boleto/bancos/Comum.h"

namespace boleto::bancos {

namespace {

QString codigo() { return QStringLiteral("399"); }
QString nome() { return QStringLiteral("HSBC"); }

bool registrada(const TgbTitulo& t) { return t.CobrancaRegistrada != 0; }

// Correspondent 637 with a one-digit account digit has a six-digit account.
bool conta637Digito1(const TgbContaBancaria& conta)
{
    return conta.BancoCorrespondente == QLatin1String("637") && conta.DigitoConta.size() == 1;
}

QString digito(const TgbTitulo& t)
{
    if (registrada(t))
        return Modulo11(F(t.NossoNumero, 10), 7);
    return Modulo11(t.NossoNumero);
}

} // namespace

OperacoesBanco banco399()
{
    OperacoesBanco b;
    b.GetNomeBanco = [] { return nome(); };
    b.GetCampoLivreCodigoBarra = [](const TgbTitulo& t) {
        const TgbCedente& ced = t.Cedente;
        const TgbContaBancaria& conta = ced.ContaBancaria;
        if (!registrada(t)) {
            // The last three characters are left out on purpose; what remains must fit.
            const QString semFinal = t.NossoNumero.left(std::max<qsizetype>(0, t.NossoNumero.size() - 3));
            return F(ced.CodigoCedente, 7) + nossoNumeroNoCampo(semFinal, 13, t, codigo()) + F(t.DataJuliana, 4) + u'2';
        }
        QString contaCampo;
        if (conta637Digito1(conta))
            contaCampo = F(conta.NumeroConta, 6) + conta.DigitoConta;
        else if (conta.BancoCorrespondente == QLatin1String("637"))
            contaCampo = F(conta.NumeroConta, 5) + conta.DigitoConta;
        else
            contaCampo = F(conta.NumeroConta, 5) + F(conta.DigitoConta, 2);
        return nossoNumeroNoCampo(t.NossoNumero, 10, t, codigo()) + digito(t) + F(conta.CodigoAgencia, 4) + contaCampo
               + QStringLiteral("001");
    };
    b.CalcularDigitoNossoNumero = digito;
    b.FormatarBoleto = [](const TgbTitulo& t, TextosBoleto s) {
        const TgbContaBancaria& conta = t.Cedente.ContaBancaria;
        s.EspecieDocumento.clear();
        if (t.CobrancaRegistrada != 1)
            return s;
        if (conta637Digito1(conta))
            s.AgenciaCodigoCedente =
                F(conta.CodigoAgencia, 4) + u'/' + F(conta.NumeroConta, 6) + u'-' + conta.DigitoConta;
        else
            s.AgenciaCodigoCedente =
                F(conta.CodigoAgencia, 4) + u'/' + F(conta.NumeroConta, 5) + u'-' + F(conta.DigitoConta, 2);
        s.NossoNumero = F(t.NossoNumero, 10) + u'-' + digito(t);
        s.UsoBanco = conta.UsoBanco.trimmed();
        return s;
    };
    recusaArquivos(b, codigo(), nome());
    return b;
}

} // namespace boleto::bancos
