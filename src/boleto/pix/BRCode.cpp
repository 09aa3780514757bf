#include "boleto/pix/BRCode.h"

#include "boleto/Rotinas.h"
#include "boleto/Tipos.h"
#include "boleto/pix/PixExcecoes.h"

#include <QRegularExpression>
#include <QUrl>

#include <cmath>
#include <optional>

namespace boleto {

namespace {

const QString kGUI = QStringLiteral("br.gov.bcb.pix");

// A field's length has two digits; the manual's own limits are tighter for the txid and the URL.
constexpr int kMaxCampo = 99;
constexpr int kMaxTxId = 25;
constexpr int kMaxUrl = 77;
constexpr int kMaxNome = 25;
constexpr int kMaxCidade = 15;
// The amount's field holds 13 characters: "9999999999.99".
constexpr std::int64_t kMaxCentavos = 999999999999;

bool soDigitos(const QString& texto, int tamanho) { return texto.size() == tamanho && SoDigitos(texto); }

bool cpfValido(const QString& d)
{
    return soDigitos(d, 11) && Modulo11(d.left(9), 10) == d.mid(9, 1) && Modulo11(d.left(10), 11) == d.mid(10, 1);
}

bool cnpjValido(const QString& d)
{
    return soDigitos(d, 14) && Modulo11(d.left(12), 9) == d.mid(12, 1) && Modulo11(d.left(13), 9) == d.mid(13, 1);
}

// One EMV field: id, two-digit length, value. The checks of the callers keep every value within the two
// digits; a longer one would make a code no payer's app can read.
QByteArray campo(const char* id, const QByteArray& valor)
{
    if (valor.size() > kMaxCampo)
        throw EACBrPixException(QStringLiteral("Campo %1 do QRCode com %2 caracteres, máximo %3")
                                    .arg(QLatin1String(id))
                                    .arg(valor.size())
                                    .arg(kMaxCampo));
    return QByteArray(id) + QByteArray::number(valor.size()).rightJustified(2, '0') + valor;
}

QByteArray campo(const char* id, const QString& valor) { return campo(id, valor.toUtf8()); }

// The merchant-account template of a static code: the GUI, the key and the additional info.
QByteArray contaEstatica(const QString& chave, const QString& infoAdicional)
{
    QByteArray conta = campo("00", kGUI) + campo("01", chave);
    const QString info = TextoPix(infoAdicional);
    if (!info.isEmpty())
        conta += campo("02", info);
    return conta;
}

// The payer's app matches the txid against the charge: "***" (none) or letters and digits.
bool txidValido(const QString& txid)
{
    if (txid == QLatin1String("***"))
        return true;
    for (const QChar c : txid)
        if (!(c >= u'0' && c <= u'9') && !(c >= u'A' && c <= u'Z') && !(c >= u'a' && c <= u'z'))
            return false;
    return true;
}

int tamanhoCampo(const QString& valor) { return 4 + int(valor.toUtf8().size()); }

// The location as field 25 takes it, without its scheme; nothing when it is no URL (a space, a
// character that no URL holds). An ASCII URL goes in as given. One with other characters is an IRI,
// which has one URI form, the one a browser asks for; sending it so keeps each field's length counting
// its characters.
std::optional<QString> urlLocation(const QString& location)
{
    static const QRegularExpression esquema(QStringLiteral("^[A-Za-z][A-Za-z0-9+.\\-]*://"));
    QString url = location.trimmed();
    url.remove(esquema);
    const QUrl lida(QStringLiteral("https://") + url, QUrl::StrictMode);
    if (!lida.isValid())
        return std::nullopt;
    for (const QChar c : url)
        if (c.unicode() > 0x7E)
            return QString::fromLatin1(lida.toEncoded(QUrl::RemoveScheme).mid(2)); // "//host/..."
    return url;
}

QString errosRecebedor(const TACBrPIXDadosBRCode& dados)
{
    QString erros;
    if (NomeRecebedorPix(dados.NomeRecebedor).isEmpty())
        erros += QStringLiteral("Nome do Recebedor não informado\n");
    if (CidadeRecebedorPix(dados.CidadeRecebedor).isEmpty())
        erros += QStringLiteral("Cidade do Recebedor não informada\n");
    return erros;
}

// 0 is no amount; any other must round to a whole cent the field holds.
QString errosValor(double valor)
{
    if (valor == 0)
        return {};
    const bool cabe = std::abs(valor) < 1e12; // so that Currency holds it; false for NaN
    const std::int64_t centavos = cabe ? Currency::fromDouble(valor).cents() : 0;
    if (centavos < 1 || centavos > kMaxCentavos)
        return QStringLiteral("Valor inválido: use zero (sem valor) ou de 0,01 a 9.999.999.999,99\n");
    return {};
}

QByteArray montar(const TACBrPIXDadosBRCode& dados, const QByteArray& inicio, const QByteArray& contaRecebedor,
                  const QString& txid)
{
    QByteArray payload = campo("00", QByteArrayLiteral("01")) + inicio + campo("26", contaRecebedor);
    payload += campo("52", QString::number(dados.CodCategoriaComerciante).rightJustified(4, u'0'));
    payload += campo("53", QByteArrayLiteral("986"));
    if (dados.Valor != 0)
        payload += campo("54", FormatarValorPix(dados.Valor));
    payload += campo("58", QByteArrayLiteral("BR"));
    payload += campo("59", NomeRecebedorPix(dados.NomeRecebedor));
    payload += campo("60", CidadeRecebedorPix(dados.CidadeRecebedor));
    if (!dados.CEPRecebedor.isEmpty())
        payload += campo("61", dados.CEPRecebedor);
    payload += campo("62", campo("05", txid.isEmpty() ? QStringLiteral("***") : txid));
    payload += "6304";
    return payload + CRC16PIX(payload).toLatin1();
}

} // namespace

TACBrPIXTipoChave DetectarTipoChave(const QString& chave)
{
    static const QRegularExpression email(QStringLiteral(R"(^[A-Za-z0-9._%+\-]+@[A-Za-z0-9\-]+(\.[A-Za-z0-9\-]+)+$)"));
    static const QRegularExpression celular(QStringLiteral(R"(^\+55[1-9][0-9]\d{8,9}$)"));
    static const QRegularExpression aleatoria(
        QStringLiteral(R"(^[0-9a-fA-F]{8}-[0-9a-fA-F]{4}-[0-9a-fA-F]{4}-[0-9a-fA-F]{4}-[0-9a-fA-F]{12}$)"));
    const QString k = chave.trimmed();
    if (k.isEmpty())
        return tchNenhuma;
    if (cpfValido(k))
        return tchCPF;
    if (cnpjValido(k))
        return tchCNPJ;
    if (k.size() <= 77 && email.match(k).hasMatch())
        return tchEmail;
    if (celular.match(k).hasMatch())
        return tchCelular;
    if (aleatoria.match(k).hasMatch())
        return tchAleatoria;
    return tchNenhuma;
}

QString ValidarUF(const QString& uf)
{
    static const QStringList ufs = {
        QStringLiteral("AC"), QStringLiteral("AL"), QStringLiteral("AM"), QStringLiteral("AP"), QStringLiteral("BA"),
        QStringLiteral("CE"), QStringLiteral("DF"), QStringLiteral("ES"), QStringLiteral("GO"), QStringLiteral("MA"),
        QStringLiteral("MG"), QStringLiteral("MS"), QStringLiteral("MT"), QStringLiteral("PA"), QStringLiteral("PB"),
        QStringLiteral("PE"), QStringLiteral("PI"), QStringLiteral("PR"), QStringLiteral("RJ"), QStringLiteral("RN"),
        QStringLiteral("RO"), QStringLiteral("RR"), QStringLiteral("RS"), QStringLiteral("SC"), QStringLiteral("SE"),
        QStringLiteral("SP"), QStringLiteral("TO")};
    return ufs.contains(uf) ? QString() : QStringLiteral("UF inválida: %1").arg(uf);
}

QString FormatarValorPix(double valor)
{
    const std::int64_t centavos = Currency::fromDouble(valor).cents();
    const std::int64_t absoluto = centavos < 0 ? -centavos : centavos;
    return QStringLiteral("%1%2.%3")
        .arg(centavos < 0 ? QStringLiteral("-") : QString())
        .arg(absoluto / 100)
        .arg(absoluto % 100, 2, 10, QLatin1Char('0'));
}

QString TextoPix(const QString& texto)
{
    QString out;
    out.reserve(texto.size());
    // Composed first, so that a letter typed as letter and accent folds as one character; an accent
    // that composes with nothing is dropped, not turned into a blank.
    for (const char32_t c : texto.normalized(QString::NormalizationForm_C).toUcs4()) {
        if (QChar::category(c) == QChar::Mark_NonSpacing)
            continue;
        const QChar base =
            c < 0x80 ? QChar(char16_t(c)) : QString::fromUcs4(&c, 1).normalized(QString::NormalizationForm_D).at(0);
        out += base.unicode() >= 0x20 && base.unicode() < 0x7F ? base : QChar(u' ');
    }
    // Trimmed once folded, so that a text of symbols alone is no text.
    return out.trimmed();
}

QString NomeRecebedorPix(const QString& nome) { return TextoPix(nome).left(kMaxNome); }

QString CidadeRecebedorPix(const QString& cidade) { return TextoPix(cidade).left(kMaxCidade); }

QString CRC16PIX(const QByteArray& dados)
{
    quint16 crc = 0xFFFF;
    for (const char byte : dados) {
        crc ^= quint16(quint8(byte)) << 8;
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 0x8000) ? quint16((crc << 1) ^ 0x1021) : quint16(crc << 1);
    }
    return QStringLiteral("%1").arg(crc, 4, 16, QLatin1Char('0')).toUpper();
}

QString ErrosQRCodeEstatico(const TACBrPIXDadosBRCode& dados, const QString& chave, const QString& infoAdicional,
                            const QString& txid)
{
    QString erros = errosRecebedor(dados);
    if (chave.trimmed().isEmpty())
        erros += QStringLiteral("Chave Pix não informada\n");
    if (DetectarTipoChave(chave) == tchNenhuma)
        erros += QStringLiteral("Chave Pix inválida\n");
    erros += errosValor(dados.Valor);
    const QString info = TextoPix(infoAdicional);
    const int semInfo = tamanhoCampo(kGUI) + tamanhoCampo(chave);
    const int conta = semInfo + (info.isEmpty() ? 0 : tamanhoCampo(info));
    if (conta > kMaxCampo)
        erros += QStringLiteral("Informação Adicional muito longa: com esta Chave Pix cabem %1 caracteres\n")
                     .arg(qMax(0, kMaxCampo - semInfo - 4));
    if (txid.size() > kMaxTxId)
        erros += QStringLiteral("TxId com mais de %1 caracteres\n").arg(kMaxTxId);
    if (!txidValido(txid))
        erros += QStringLiteral("TxId inválido: use só letras sem acento e dígitos\n");
    return erros;
}

QString ErrosQRCodeDinamico(const TACBrPIXDadosBRCode& dados, const QString& location)
{
    QString erros = errosRecebedor(dados) + errosValor(dados.Valor);
    const std::optional<QString> url = urlLocation(location);
    if (url && url->isEmpty()) // field 25 would be empty: a code that points nowhere
        erros += QStringLiteral("URL do Location sem endereço: \"%1\"\n").arg(location);
    else if (!url)
        erros += QStringLiteral("URL do Location inválida: tem espaço ou caractere que uma URL não admite\n");
    else if (url->size() > kMaxUrl)
        erros += QStringLiteral("URL do Location com mais de %1 caracteres\n").arg(kMaxUrl);
    return erros;
}

QString QRCodeEstatico(const TACBrPIXDadosBRCode& dados, const QString& chave, const QString& infoAdicional,
                       const QString& txid)
{
    const QString erros = ErrosQRCodeEstatico(dados, chave, infoAdicional, txid);
    if (!erros.isEmpty())
        throw EACBrPixException(erros);
    return QString::fromUtf8(montar(dados, {}, contaEstatica(chave, infoAdicional), txid));
}

QString QRCodeDinamico(const TACBrPIXDadosBRCode& dados, const QString& location)
{
    const QString erros = ErrosQRCodeDinamico(dados, location);
    if (!erros.isEmpty())
        throw EACBrPixException(erros);
    return QString::fromUtf8(montar(dados, campo("01", QByteArrayLiteral("12")),
                                    campo("00", kGUI) + campo("25", *urlLocation(location)), {}));
}

} // namespace boleto
