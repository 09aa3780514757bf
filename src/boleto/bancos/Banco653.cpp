// Indusval (Voiter): our-number and the company's code at the bank.
#include "boleto/bancos/Bancos.h"
#include "boleto/bancos/Comum.h"

namespace boleto::bancos {

OperacoesBanco banco653()
{
    OperacoesBanco b;
    b.GetNomeBanco = [] { return QStringLiteral("Banco Indusval S. A. - Voiter"); };
    b.GetCampoLivreCodigoBarra = [](const TgbTitulo& t) {
        return QStringLiteral("30000") + nossoNumeroNoCampo(t.NossoNumero, 8, t, QStringLiteral("653"))
            + F(t.Cedente.CodigoEmpresaBanco, 8) + QStringLiteral("0000");
    };
    b.CalcularDigitoNossoNumero = [](const TgbTitulo& t) { return Modulo11(F(t.NossoNumero, 8)); };
    b.FormatarBoleto = [](const TgbTitulo& t, QString& agCed, QString& nn, QString& cart, QString& esp, QString& uso) {
        const TgbCedente& ced = t.Cedente;
        const TgbContaBancaria& conta = ced.ContaBancaria;
        agCed = F(conta.CodigoAgencia, 4) + u'/' + F(ced.CodigoCedente, 9) + u'-' + ced.DigitoCodigoCedente;
        nn = F(t.NossoNumero, 8);
        cart = F(t.Carteira, 3);
        esp = QStringLiteral("DM");
        uso = conta.UsoBanco.trimmed();
    };
    // Remittance and return files come with the collection's file layouts.
    return b;
}

} // namespace boleto::bancos
