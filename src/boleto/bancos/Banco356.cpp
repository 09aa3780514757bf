// Banco Real ABN AMRO: agency, account, a Modulo 10 digit over them with the our-number, and the our-number.
#include "boleto/bancos/Bancos.h"
#include "boleto/bancos/Comum.h"

namespace boleto::bancos {

namespace {

QString codigo() { return QStringLiteral("356"); }
QString nome() { return QStringLiteral("Banco Real ABN AMRO"); }

// Agency and account take 11 positions. With the 13 of the our-number and one digit they fill the
// 25 of the free field.
QString agenciaConta(const TgbTitulo& t)
{
    const TgbContaBancaria& conta = t.Cedente.ContaBancaria;
    return F(conta.CodigoAgencia, 4) + F(conta.NumeroConta, 7);
}

} // namespace

OperacoesBanco banco356()
{
    OperacoesBanco b;
    b.GetNomeBanco = [] { return nome(); };
    b.GetCampoLivreCodigoBarra = [](const TgbTitulo& t) {
        const QString nn = nossoNumeroNoCampo(t.NossoNumero, 13, t, codigo());
        // The same nn is both written and fed to Modulo 10, so the digit covers exactly what the
        // barcode shows. In the base the our-number comes first; in the field it comes last.
        return agenciaConta(t) + Modulo10(nn + agenciaConta(t)) + nn;
    };
    // The our-number enters Modulo 10 at three widths in this bank: 15 here, 13 in the barcode and
    // 7 on the slip, in each case followed by agency and account.
    b.CalcularDigitoNossoNumero = [](const TgbTitulo& t) { return Modulo10(F(t.NossoNumero, 15) + agenciaConta(t)); };
    b.FormatarBoleto = [](const TgbTitulo& t, TextosBoleto s) {
        const TgbContaBancaria& conta = t.Cedente.ContaBancaria;
        // The digit after the hyphen is not the account's own: it is Modulo 10 over the our-number
        // in 7 positions, the agency and the account, so it changes from title to title.
        const QString agencia = F(conta.CodigoAgencia, 4) + u'/' + F(conta.NumeroConta, 7) + u'-'
                                + Modulo10(F(t.NossoNumero, 7) + agenciaConta(t));
        return textosDuplicata(std::move(s), agencia, F(t.NossoNumero, 7), F(t.Carteira, 2), conta.UsoBanco.trimmed());
    };
    recusaArquivos(b, codigo(), nome());
    return b;
}

} // namespace boleto::bancos
