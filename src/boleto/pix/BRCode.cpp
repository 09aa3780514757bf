#include "boleto/pix/BRCode.h"

#include "boleto/Rotinas.h"
#include "boleto/Tipos.h"
#include "boleto/pix/PixExcecoes.h"

#include <QRegularExpression>

namespace boleto {

namespace {

const QString kGUI = QStringLiteral("br.gov.bcb.pix");

// A field's length has two digits; the manual's own limits are tighter for the txid and the URL.
constexpr int kMaxCampo = 99;
constexpr int kMaxTxId = 25;
constexpr int kMaxUrl = 77;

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

QString semEsquema(const QString& location)
{
    static const QRegularExpression esquema(QStringLiteral("^[A-Za-z][A-Za-z0-9+.\\-]*://"));
    QString url = location.trimmed();
    url.remove(esquema);
    return url;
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
    payload += campo("59", dados.NomeRecebedor);
    payload += campo("60", dados.CidadeRecebedor);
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
    QString out = texto.trimmed();
    for (QChar& c : out) {
        if (c.unicode() >= 0x20 && c.unicode() < 0x7F)
            continue;
        const QChar base = QString(c).normalized(QString::NormalizationForm_D).at(0);
        c = base.unicode() >= 0x20 && base.unicode() < 0x7F ? base : QChar(u' ');
    }
    return out;
}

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

QString ErrosQRCodeEstatico(const QString& chave, const QString& infoAdicional, const QString& txid)
{
    QString erros;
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

QString ErrosQRCodeDinamico(const QString& location)
{
    if (semEsquema(location).toUtf8().size() > kMaxUrl)
        return QStringLiteral("URL do Location com mais de %1 caracteres\n").arg(kMaxUrl);
    return {};
}

QString QRCodeEstatico(const TACBrPIXDadosBRCode& dados, const QString& chave, const QString& infoAdicional,
                       const QString& txid)
{
    const QString erros = ErrosQRCodeEstatico(chave, infoAdicional, txid);
    if (!erros.isEmpty())
        throw EACBrPixException(erros);
    return QString::fromUtf8(montar(dados, {}, contaEstatica(chave, infoAdicional), txid));
}

QString QRCodeDinamico(const TACBrPIXDadosBRCode& dados, const QString& location)
{
    return QString::fromUtf8(
        montar(dados, campo("01", QByteArrayLiteral("12")), campo("00", kGUI) + campo("25", semEsquema(location)), {}));
}

} // namespace boleto
