// Caixa Econômica Federal: the 17-digit our-number is spread over the free field, which carries its own
// Modulo 11 digit at the end.
#include "boleto/bancos/Bancos.h"
#include "boleto/bancos/Comum.h"

#include "boleto/arquivos/Arquivos.h"

namespace boleto::bancos {

namespace {

// Supplies bank 104's barcode free field, check digit, slip texts and file functions. The
// our-number is used at 17 positions throughout, but in two orders: as it stands for digito and
// the slip, rearranged for the barcode.
QString codigo() { return QStringLiteral("104"); }
QString nome() { return QStringLiteral("Caixa Econ. Federal"); }

QString digito(const TgbTitulo& t) { return Modulo11(F(t.NossoNumero, 17)); }

// The short form of the document kind printed on the slip. A kind without a case gives an empty
// text, not an error.
QString especie(TEspecieDocumento e)
{
    switch (e) {
    case edApoliceSeguro: return QStringLiteral("AP");
    case edCheque: return QStringLiteral("CH");
    case edDuplicataMercantil: return QStringLiteral("DM");
    case edDuplicataMercantialIndicacao: return QStringLiteral("DMI");
    case edDuplicataRural: return QStringLiteral("DR");
    case edDuplicataServico: return QStringLiteral("DS");
    case edDuplicataServicoIndicacao: return QStringLiteral("DSI");
    case edFatura: return QStringLiteral("FAT");
    case edLetraCambio: return QStringLiteral("LC");
    case edMensalidadeEscolar: return QStringLiteral("ME");
    case edNotaCreditoComercial: return QStringLiteral("NCC");
    case edNotaCreditoExportacao: return QStringLiteral("NCE");
    case edNotaCreditoIndustrial: return QStringLiteral("NCI");
    case edNotaCreditoRural: return QStringLiteral("NCR");
    case edNotaDebito: return QStringLiteral("ND");
    case edNotaPromissoria: return QStringLiteral("NP");
    case edNotaPromissoriaRural: return QStringLiteral("NPR");
    case edNotaSeguro: return QStringLiteral("NS");
    case edParcelaConsorcio: return QStringLiteral("PC");
    case edRecibo: return QStringLiteral("RC");
    case edTriplicataMercantil: return QStringLiteral("TM");
    case edTriplicataServico: return QStringLiteral("TS");
    default: return {};
    }
}

} // namespace

OperacoesBanco banco104()
{
    OperacoesBanco b;
    b.GetNomeBanco = [] { return nome(); };
    b.GetCampoLivreCodigoBarra = [](const TgbTitulo& t) {
        const TgbCedente& ced = t.Cedente;
        // Brought to 17 positions first, since the cuts below go by fixed offsets counted from 0.
        // For 12345678901234567 they give 345, 1, 678, 2 and 901234567, each character used once.
        const QString n = nossoNumeroNoCampo(t.NossoNumero, 17, t, codigo());
        // Both forms fill seven positions: the code alone, or six of it and its digit.
        const QString cedente =
            ced.Cedente7posicoes ? F(ced.CodigoCedente, 7) : F(ced.CodigoCedente, 6) + F(ced.DigitoCodigoCedente, 1);
        // Characters 3-5, 1, 6-8, 2 and 9-17 of the our-number, in this order.
        const QString campo = cedente + n.mid(2, 3) + n.mid(0, 1) + n.mid(5, 3) + n.mid(1, 1) + n.mid(8, 9);
        // This digit covers the payee and the rearranged number, so it is not the one from digito.
        // 7 + 17 + 1 makes the 25 positions of the free field.
        return campo + Modulo11(campo);
    };
    b.CalcularDigitoNossoNumero = digito;
    b.FormatarBoleto = [](const TgbTitulo& t, TextosBoleto s) {
        const TgbCedente& ced = t.Cedente;
        const TgbContaBancaria& conta = ced.ContaBancaria;
        // The payee's digit is printed in both forms, even with a seven-position code, whose
        // barcode leaves it out.
        s.AgenciaCodigoCedente = F(conta.CodigoAgencia, 4) + u'/' + F(ced.CodigoCedente, ced.Cedente7posicoes ? 7 : 6)
                                 + u'-' + ced.DigitoCodigoCedente;
        s.NossoNumero = F(t.NossoNumero, 17) + u'-' + digito(t);
        s.Carteira = FL(t.Carteira, 2, u' ');
        s.EspecieDocumento = especie(t.EspecieDocumento);
        s.UsoBanco = conta.UsoBanco.trimmed();
        return s;
    };
    // Both kinds of file are handled for this bank; retornoCaixa tells the 240 and 400 layouts
    // apart by itself.
    b.GerarRemessa = arquivos::remessaCaixa;
    b.LerRetorno = arquivos::retornoCaixa;
    return b;
}

} // namespace boleto::bancos
