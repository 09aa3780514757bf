// Caixa Econômica Federal: the 17-digit our-number is spread over the free field, which carries its own
// Modulo 11 digit at the end.
#include "boleto/bancos/Bancos.h"
#include "boleto/bancos/Comum.h"

#include "boleto/arquivos/Arquivos.h"

#include <algorithm>
#include <utility>

namespace boleto::bancos {

namespace {

QString codigo() { return QStringLiteral("104"); }
QString nome() { return QStringLiteral("Caixa Econ. Federal"); }

// The our-number's pieces in the free field, in order: where each starts (from 0) and its length.
constexpr std::pair<int, int> kTrechosNossoNumero[] = {{2, 3}, {0, 1}, {5, 3}, {1, 1}, {8, 9}};

QString digito(const TgbTitulo& t) { return Modulo11(F(t.NossoNumero, 17)); }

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
        const QString n = nossoNumeroNoCampo(t.NossoNumero, 17, t, codigo());
        // Written in place, as every slip makes it: the payee code, then characters 3-5, 1, 6-8, 2 and
        // 9-17 of the our-number and the check digit.
        QString campo;
        campo.reserve(25);
        campo.resize(24);
        QChar* p = campo.data();
        if (ced.Cedente7posicoes) {
            FormatarEm(p, ced.CodigoCedente, 7, kDireita, u'0');
        } else {
            FormatarEm(p, ced.CodigoCedente, 6, kDireita, u'0');
            FormatarEm(p + 6, ced.DigitoCodigoCedente, 1, kDireita, u'0');
        }
        p += 7;
        const QChar* c = n.constData();
        for (const auto& [de, quantos] : kTrechosNossoNumero)
            p = std::copy_n(c + de, quantos, p);
        campo += Modulo11(campo);
        return campo;
    };
    b.CalcularDigitoNossoNumero = digito;
    b.FormatarBoleto = [](const TgbTitulo& t, TextosBoleto s) {
        const TgbCedente& ced = t.Cedente;
        const TgbContaBancaria& conta = ced.ContaBancaria;
        // The agency's and the our-number's boxes written in place, as every slip makes them.
        const int largura = ced.Cedente7posicoes ? 7 : 6;
        const QString& digitoCedente = ced.DigitoCodigoCedente;
        s.AgenciaCodigoCedente = QString(4 + 1 + largura + 1 + digitoCedente.size(), Qt::Uninitialized);
        QChar* p = s.AgenciaCodigoCedente.data();
        FormatarEm(p, conta.CodigoAgencia, 4, kDireita, u'0');
        p[4] = u'/';
        FormatarEm(p + 5, ced.CodigoCedente, largura, kDireita, u'0');
        p[5 + largura] = u'-';
        std::copy(digitoCedente.cbegin(), digitoCedente.cend(), p + 6 + largura);
        s.NossoNumero = QString(17 + 2, Qt::Uninitialized);
        p = s.NossoNumero.data();
        FormatarEm(p, t.NossoNumero, 17, kDireita, u'0');
        p[17] = u'-';
        p[18] = Modulo11(QString::fromRawData(p, 17)).front(); // one digit
        s.Carteira = FL(t.Carteira, 2, u' ');
        s.EspecieDocumento = especie(t.EspecieDocumento);
        s.UsoBanco = conta.UsoBanco.trimmed();
        return s;
    };
    b.GerarRemessa = arquivos::remessaCaixa;
    b.LerRetorno = arquivos::retornoCaixa;
    return b;
}

} // namespace boleto::bancos
