/*
 * Holds the pieces from which a bank's rules are put together, with no state kept between calls.
 * The text functions fit codes and numbers into fields of fixed width and turn remainders and
 * weighted sums into one printable check character. The last three functions fill in the two file
 * operations of an OperacoesBanco, which then run long after the filling call has returned.
 */
#include "boleto/bancos/Comum.h"

#include "boleto/arquivos/Arquivos.h"

#include <QVarLengthArray>

namespace boleto::bancos {

QString nossoNumeroNoCampo(const QString& texto, int n, const TgbTitulo& titulo, const QString& codigoBanco)
{
    QString campo;
    nossoNumeroNoCampo(campo, texto, n, titulo, codigoBanco);
    return campo;
}

const QString& nossoNumeroNoCampo(QString& campo, const QString& texto, int n, const TgbTitulo& titulo,
                                  const QString& codigoBanco)
{
    // Filled wide enough to hold the whole text; what the field leaves out must be fill.
    const int largura = int(texto.size()) * 2 + n;
    // Example: "00123" in a field of 3 gives largura 13, ten leading places that must be "0", and
    // "123" is kept. "1234" puts its "1" at index 7 of the 8 leading places and is refused. An
    // empty text has no leading places, so the field is all fill.
    QVarLengthArray<char, 64> inteiro(largura);
    FormatarEm(inteiro.data(), texto, largura, kDireita, u'0');
    for (int i = 0; i < largura - n; ++i) {
        if (inteiro[i] != '0')
            raise(QStringLiteral("Nosso Número ") + titulo.NossoNumero
                  + QStringLiteral(" excede o tamanho permitido pelo banco ") + codigoBanco);
    }
    // campo is not touched before the check above, and texto is not read after the formatting, so
    // both may be the same string.
    campo.resize(n); // keeps its room
    QChar* out = campo.data();
    for (int i = largura - n; i < largura; ++i)
        *out++ = QLatin1Char(inteiro[i]);
    return campo;
}

QString regraP(const QString& numero)
{
    // Remainders 2 to 10 give the single digits 9 to 1. The two handled apart would give 11 and
    // 10, which do not fit one place.
    const int r = Modulo11(numero, 7, true).toInt();
    if (r == 0)
        return QStringLiteral("0");
    if (r == 1)
        return QStringLiteral("P");
    return QString::number(11 - r);
}

QString regraZeroUm(const QString& numero) { return Modulo11Alternativo(numero, 9, false); }

QString regraPesosFixos(const QString& numero)
{
    // A sum of 3 gives "7"; without the test for 0 the result would be the two-character "10".
    const int s = Modulo10PesosFixos(numero);
    return QString::number(s == 0 ? 0 : 10 - s);
}

QString agenciaCedente(const TgbCedente& cedente, int largura)
{
    const TgbContaBancaria& conta = cedente.ContaBancaria;
    // Agency 123 digit 4 with payee 56789 digit 0 and largura 7 gives "0123-4/0056789-0". The
    // digits go in as stored, so an empty one leaves its dash standing.
    return F(conta.CodigoAgencia, 4) + u'-' + conta.DigitoAgencia + u'/' + F(cedente.CodigoCedente, largura) + u'-'
           + cedente.DigitoCodigoCedente;
}

QString anoDocumento(const TgbTitulo& titulo)
{
    const QDate dia = titulo.DataDocumento.isSet() ? titulo.DataDocumento.date() : QDate::currentDate();
    // The padding matters for years such as 2005, whose remainder 5 must become "05".
    return QString::number(dia.year() % 100).rightJustified(2, u'0');
}

QString usoQuandoInformado(const TgbContaBancaria& conta, int n, const QString& doBoleto)
{
    // A text of blanks counts as not given; any other goes to the fitting untrimmed.
    return conta.UsoBanco.trimmed().isEmpty() ? doBoleto : F(conta.UsoBanco, n);
}

TextosBoleto textosDuplicata(TextosBoleto textos, const QString& agenciaCedente, const QString& nossoNumero,
                             const QString& carteira, const QString& usoBanco)
{
    // textos is the function's own copy, so the caller's texts stay as they were and the fields
    // not set here pass through.
    textos.AgenciaCodigoCedente = agenciaCedente;
    textos.NossoNumero = nossoNumero;
    textos.Carteira = carteira;
    textos.EspecieDocumento = QStringLiteral("DM");
    textos.UsoBanco = usoBanco;
    return textos;
}

void recusaArquivos(OperacoesBanco& banco, const QString& codigo, const QString& nome, TextoRetorno texto)
{
    // The strings are captured by value because the lambda outlives the arguments. The return type
    // is written out since a body without a return would make it void.
    banco.GerarRemessa = [codigo, nome](TgbCobranca&, arquivos::DestinoRemessa) -> bool {
        raise(QStringLiteral("Geração de arquivo remessa não está disponível para o banco %1 - %2").arg(codigo, nome));
    };
    const QString retorno =
        texto == TextoRetorno::Remessa
            ? QStringLiteral("Processamento de arquivo remessa não está disponível para o banco %1 - %2")
            : QStringLiteral("Processamento de arquivo retorno não está disponível para o banco %1 - %2");
    banco.LerRetorno = [retorno, codigo, nome](TgbCobranca&, const arquivos::LinhasRetorno&) -> bool {
        // Both values go in with one arg call, so a "%" sequence inside the code is not taken for
        // the place of the name.
        raise(retorno.arg(codigo, nome));
    };
}

void ignoraArquivos(OperacoesBanco& banco)
{
    banco.GerarRemessa = [](TgbCobranca&, arquivos::DestinoRemessa) { return false; };
    banco.LerRetorno = [](TgbCobranca&, const arquivos::LinhasRetorno&) { return false; };
}

void arquivos400Itau(OperacoesBanco& banco, const QString& codigo, const QString& nome)
{
    banco.GerarRemessa = [codigo, nome](TgbCobranca& c, arquivos::DestinoRemessa r) {
        return arquivos::remessa400Itau(codigo, nome, c, r);
    };
    banco.LerRetorno = [codigo, nome](TgbCobranca& c, const arquivos::LinhasRetorno& r) {
        return arquivos::retorno400Itau(codigo, nome, c, r);
    };
}

} // namespace boleto::bancos
