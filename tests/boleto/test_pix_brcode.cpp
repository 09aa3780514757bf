// BR Codes, PIX keys and the receiver's texts: the payloads as the central bank's manual writes them.
#include "BoletoFixture.h"
#include "ImpressaoFixture.h"
#include "boleto/impressao/QrCodePix.h"
#include "boleto/pix/BRCode.h"
#include "boleto/pix/PixCDLoc.h"
#include "boleto/pix/PixCDPSPItau.h"

#include <QRegularExpression>

#include <optional>

#include <gtest/gtest.h>

using namespace boleto;
using boleto_test::erro;

TEST(PixBRCode, TheStaticCodeIsTheManualsExample)
{
    TPixCDLoc pixCD;
    pixCD.Recebedor.setNome(QStringLiteral("Fulano de Tal"));
    pixCD.Recebedor.setCidade(QStringLiteral("BRASILIA"));
    EXPECT_EQ(
        pixCD.GerarQRCodeEstatico(QStringLiteral("123e4567-e12b-12d1-a456-426655440000"), 0, {}, QStringLiteral("***")),
        QStringLiteral("00020126580014br.gov.bcb.pix0136123e4567-e12b-12d1-a456-4266554400005204000053039865802BR"
                       "5913Fulano de Tal6008BRASILIA62070503***63041D3D"));

    // The amount, the postcode and a category go into their fields, and the CRC follows them.
    pixCD.Recebedor.setCEP(QStringLiteral("70.040-010"));
    pixCD.Recebedor.setCodCategoriaComerciante(5411);
    const QString comValor = pixCD.GerarQRCodeEstatico(QStringLiteral("fulano@example.com"), 10.5,
                                                       QStringLiteral("Pedido 1"), QStringLiteral("PED1"));
    EXPECT_TRUE(comValor.contains(QStringLiteral("0118fulano@example.com0208Pedido 1")));
    EXPECT_TRUE(comValor.contains(QStringLiteral("520454115303986540510.505802BR")));
    EXPECT_TRUE(comValor.contains(QStringLiteral("610870040010")));
    EXPECT_TRUE(comValor.contains(QStringLiteral("62080504PED16304")));
    EXPECT_EQ(comValor.right(4), CRC16PIX(comValor.chopped(4).toUtf8()));
}

TEST(PixBRCode, TheDynamicCodePointsAtTheLocationAndIsForOneUse)
{
    TPixCDLoc pixCD;
    pixCD.Recebedor.setNome(QStringLiteral("EMPRESA"));
    pixCD.Recebedor.setCidade(QStringLiteral("SAO PAULO"));
    const QString codigo = pixCD.GerarQRCodeDinamico(
        QStringLiteral("https://pix.example.com/qr/93598be0-1bd0-4997-8318-81776a1d8a99"), QStringLiteral("abc123"));
    EXPECT_EQ(codigo, QStringLiteral("00020101021226770014br.gov.bcb.pix2555pix.example.com/qr/93598be0-1bd0-4997-8318-"
                                     "81776a1d8a995204000053039865802BR5907EMPRESA6009SAO PAULO62070503***6304")
                          + codigo.right(4));
    EXPECT_EQ(codigo.right(4), CRC16PIX(codigo.chopped(4).toUtf8()));
    EXPECT_EQ(CRC16PIX("123456789"), QStringLiteral("29B1"));
}

TEST(PixBRCode, MissingReceiverDataAndKeysAreCollectedIntoOneError)
{
    TPixCDLoc pixCD;
    EXPECT_EQ(erro([&] { pixCD.GerarQRCodeDinamico(QStringLiteral("pix.example.com/qr/1")); }),
              QStringLiteral("Nome do Recebedor não informado\nCidade do Recebedor não informada\n"));
    pixCD.Recebedor.setNome(QStringLiteral("Fulano"));
    pixCD.Recebedor.setCidade(QStringLiteral("Cidade"));
    EXPECT_EQ(erro([&] { pixCD.GerarQRCodeEstatico(QString(), 1, {}, {}); }),
              QStringLiteral("Chave Pix não informada\nChave Pix inválida\n"));
    EXPECT_EQ(erro([&] { pixCD.GerarQRCodeEstatico(1); }), QStringLiteral("Componente ACBrPSP não atribuido"));
}

// The fields of a code as an EMV reader takes them: id, two-digit length, that many bytes, up to the end;
// empty when the text does not read so or holds a byte outside printable ASCII, which the fields take.
QList<std::pair<QByteArray, QByteArray>> campos(const QByteArray& b)
{
    QList<std::pair<QByteArray, QByteArray>> lidos;
    for (const char c : b)
        if (c < 0x20 || c > 0x7E)
            return {};
    qsizetype i = 0;
    while (i + 4 <= b.size()) {
        bool ok = false;
        const int n = b.mid(i + 2, 2).toInt(&ok);
        if (!ok || i + 4 + n > b.size())
            return {};
        lidos.append({b.mid(i, 2), b.mid(i + 4, n)});
        i += 4 + n;
    }
    return i == b.size() ? lidos : decltype(lidos){};
}

QByteArray valor(const QList<std::pair<QByteArray, QByteArray>>& lidos, const char* id)
{
    for (const auto& [chave, v] : lidos)
        if (chave == id)
            return v;
    return {};
}

bool casa(const QByteArray& texto, const char* padrao)
{
    return QRegularExpression(QLatin1String(padrao)).match(QLatin1String(texto)).hasMatch();
}

// Reads in whole: the templates of the account (26) and of the additional data (62) too, and ends in the
// CRC (63) of every byte before it. The fields a payer's app checks keep to their rules: an amount (54)
// of 0.01 up to 13 characters, a point and two decimals; the receiver's name (59) and city (60) up to 25
// and 15 characters, not only blanks; a location (25 of 26) up to 77 characters a URL holds.
bool legivel(const QString& codigo)
{
    const QByteArray b = codigo.toUtf8();
    const auto lidos = campos(b);
    if (lidos.isEmpty() || campos(valor(lidos, "26")).isEmpty() || campos(valor(lidos, "62")).isEmpty()
        || lidos.last().first != "63" || lidos.last().second != CRC16PIX(b.chopped(4)).toLatin1())
        return false;
    const QByteArray quantia = valor(lidos, "54");
    const QByteArray url = valor(campos(valor(lidos, "26")), "25");
    return (quantia.isEmpty() || casa(quantia, R"(^(?!0+\.00$)\d{1,10}\.\d\d$)"))
           && casa(valor(lidos, "59"), R"(^(?! *$).{1,25}$)") && casa(valor(lidos, "60"), R"(^(?! *$).{1,15}$)")
           && (url.isEmpty() || casa(url, R"(^[A-Za-z0-9\-._~:/?#\[\]@!$&'()*+,;=%]{1,77}$)"));
}

TEST(PixBRCode, TextsTooLongForTheirFieldsAreRefusedBeforeAnyCodeIsMade)
{
    TPixCDLoc pixCD;
    pixCD.Recebedor.setNome(QStringLiteral("Fulano de Tal"));
    pixCD.Recebedor.setCidade(QStringLiteral("BRASILIA"));
    const QString cpf = QStringLiteral("12345678909");
    const QString aleatoria = QStringLiteral("123e4567-e12b-12d1-a456-426655440000");
    struct Caso {
        QString chave;
        int info, txid; // lengths
        const char* erro;
    };
    const Caso casos[] = {
        {cpf, 62, 0, ""}, // the account template: 99 characters
        {cpf, 63, 0, "Informação Adicional muito longa: com esta Chave Pix cabem 62 caracteres\n"},
        {cpf, 87, 0, "Informação Adicional muito longa: com esta Chave Pix cabem 62 caracteres\n"},
        {aleatoria, 37, 25, ""},
        {aleatoria, 38, 0, "Informação Adicional muito longa: com esta Chave Pix cabem 37 caracteres\n"},
        {cpf, 0, 26, "TxId com mais de 25 caracteres\n"},
        {aleatoria, 40, 29,
         "Informação Adicional muito longa: com esta Chave Pix cabem 37 caracteres\nTxId com mais de 25 caracteres\n"},
    };
    for (const Caso& c : casos) {
        const QString info(c.info, u'i'), txid(c.txid, u'T');
        const QString motivo = erro([&] { pixCD.GerarQRCodeEstatico(c.chave, 1, info, txid); });
        EXPECT_EQ(motivo, QString::fromUtf8(c.erro)) << c.info << " " << c.txid;
        if (motivo.isEmpty()) {
            EXPECT_TRUE(legivel(pixCD.GerarQRCodeEstatico(c.chave, 1, info, txid))) << c.info << " " << c.txid;
        }
    }

    // The location's URL, its scheme left out, up to 77 characters.
    for (const int tamanho : {77, 78}) {
        const QString location = QStringLiteral("https://pix.example.com/") + QString(tamanho - 16, u'u');
        const QString motivo = erro([&] { pixCD.GerarQRCodeDinamico(location); });
        EXPECT_EQ(motivo, tamanho > 77 ? QStringLiteral("URL do Location com mais de 77 caracteres\n") : QString())
            << tamanho;
        if (motivo.isEmpty()) {
            EXPECT_TRUE(legivel(pixCD.GerarQRCodeDinamico(location)));
        }
    }
}

TEST(PixBRCode, KeyTypes)
{
    const std::pair<const char*, TACBrPIXTipoChave> casos[] = {
        {"12345678909", tchCPF},
        {"12345678900", tchNenhuma}, // wrong check digits
        {"11222333000181", tchCNPJ},
        {"fulano@example.com", tchEmail},
        {"+5561988887777", tchCelular},
        {"61988887777", tchNenhuma},
        {"123e4567-e12b-12d1-a456-426655440000", tchAleatoria},
        {"xyz", tchNenhuma},
        {"", tchNenhuma},
    };
    for (const auto& [chave, tipo] : casos)
        EXPECT_EQ(DetectarTipoChave(QString::fromLatin1(chave)), tipo) << chave;

    TPixCDPSPItau psp;
    EXPECT_EQ(erro([&] { psp.setChavePIX(QStringLiteral("xyz")); }), QStringLiteral("Chave Inválida: xyz"));
    psp.setChavePIX(QStringLiteral(" 12345678909 "));
    EXPECT_EQ(psp.ChavePIX(), QStringLiteral("12345678909"));
    EXPECT_EQ(psp.TipoChave(), tchCPF);
}

TEST(PixBRCode, TheReceiverIsFoldedCutAndChecked)
{
    TACBrPixRecebedor recebedor;
    recebedor.setNome(QStringLiteral("  José da Silva Comércio de Carnes"));
    recebedor.setCidade(QStringLiteral("São José dos Campos"));
    recebedor.setCEP(QStringLiteral("12.345-678"));
    EXPECT_EQ(recebedor.Nome(), QStringLiteral("Jose da Silva Comercio de"));
    EXPECT_EQ(recebedor.Cidade(), QStringLiteral("Sao Jose dos Ca"));
    EXPECT_EQ(recebedor.CEP(), QStringLiteral("12345678"));
    recebedor.setNome(QStringLiteral("Açougue\u2122 Ñandú"));
    EXPECT_EQ(recebedor.Nome(), QStringLiteral("Acougue  Nandu"));

    EXPECT_EQ(erro([&] { recebedor.setCodCategoriaComerciante(50); }), QStringLiteral("MCC fora da Faixa, 0100-9999"));
    EXPECT_EQ(erro([&] { recebedor.setCodCategoriaComerciante(10000); }),
              QStringLiteral("MCC fora da Faixa, 0100-9999"));
    recebedor.setCodCategoriaComerciante(100);
    recebedor.setUF(QStringLiteral(" SP "));
    EXPECT_EQ(recebedor.UF(), QStringLiteral("SP"));
    EXPECT_EQ(erro([&] { recebedor.setUF(QStringLiteral("XX")); }), QStringLiteral("UF inválida: XX"));
    EXPECT_EQ(recebedor.UF(), QStringLiteral("SP"));

    // Clearing keeps the state code, as assigning does not copy it.
    recebedor.Clear();
    EXPECT_TRUE(recebedor.Nome().isEmpty());
    EXPECT_EQ(recebedor.CodCategoriaComerciante(), 0);
    EXPECT_EQ(recebedor.UF(), QStringLiteral("SP"));
}

TEST(PixBRCode, AccentedTextsGoIntoTheCodeAsPlainLettersAndTheCodeReadsBack)
{
    TPixCDLoc pixCD;
    pixCD.Recebedor.setNome(QStringLiteral("Frigorífico São Tomé"));
    pixCD.Recebedor.setCidade(QStringLiteral("Cuiabá"));
    const struct {
        const char* info;
        const char* escrito; // field 02 of the account template
    } casos[] = {
        {"Açougue São João", "Acougue Sao Joao"},
        {"  Pedido nº 12 – Ñandú  ", "Pedido n  12   Nandu"},
        {"ÀÉÎÕÜ çã", "AEIOU ca"},
        {"", ""},
    };
    for (const auto& c : casos) {
        const QString codigo =
            pixCD.GerarQRCodeEstatico(QStringLiteral("12345678909"), 1.0, QString::fromUtf8(c.info), QString());
        ASSERT_TRUE(legivel(codigo)) << codigo.toStdString();
        const auto lidos = campos(codigo.toUtf8());
        EXPECT_EQ(valor(campos(valor(lidos, "26")), "02"), QByteArray(c.escrito)) << c.info;
        EXPECT_EQ(valor(lidos, "59"), QByteArray("Frigorifico Sao Tome"));
        EXPECT_EQ(valor(lidos, "60"), QByteArray("Cuiaba"));
        // A payer's camera reads the printed code back as the same text.
        EXPECT_EQ(boleto_test::decodedQr(imagemQrCodePix(codigo)), codigo + u'\n') << c.info;
    }

    // The fold counts before the account template's length: 62 accented letters still fit with a CPF key.
    const QString longa(62, u'ã');
    EXPECT_EQ(erro([&] { pixCD.GerarQRCodeEstatico(QStringLiteral("12345678909"), 1, longa, {}); }), QString());
    EXPECT_TRUE(legivel(pixCD.GerarQRCodeEstatico(QStringLiteral("12345678909"), 1, longa, {})));
}

TEST(PixBRCode, ATxIdOfOtherThanLettersAndDigitsIsRefusedBeforeAnyCodeIsMade)
{
    TPixCDLoc pixCD;
    pixCD.Recebedor.setNome(QStringLiteral("Fulano de Tal"));
    pixCD.Recebedor.setCidade(QStringLiteral("BRASILIA"));
    const QString invalido = QStringLiteral("TxId inválido: use só letras sem acento e dígitos\n");
    const QString longo = QStringLiteral("TxId com mais de 25 caracteres\n");
    const struct {
        QString txid;
        QString erro;
        const char* escrito; // field 05 of the additional data
    } casos[] = {
        {QString(), QString(), "***"},
        {QStringLiteral("***"), QString(), "***"},
        {QStringLiteral("Pedido123"), QString(), "Pedido123"},
        {QString(25, u'Z'), QString(), "ZZZZZZZZZZZZZZZZZZZZZZZZZ"},
        {QStringLiteral("PEDIDOÇ1"), invalido, ""},
        {QStringLiteral("PED-1"), invalido, ""},
        {QStringLiteral("PED 1"), invalido, ""},
        {QStringLiteral("**"), invalido, ""},
        {QString(26, u'Z'), longo, ""},
        {QString(25, u'Z') + QStringLiteral("é"), longo + invalido, ""},
    };
    for (const auto& c : casos) {
        QString codigo;
        const QString motivo = erro([&] {
            codigo = pixCD.GerarQRCodeEstatico(QStringLiteral("12345678909"), 1, QStringLiteral("Pedido"), c.txid);
        });
        EXPECT_EQ(motivo, c.erro) << c.txid.toStdString();
        if (motivo.isEmpty()) {
            ASSERT_TRUE(legivel(codigo)) << codigo.toStdString();
            EXPECT_EQ(valor(campos(valor(campos(codigo.toUtf8()), "62")), "05"), QByteArray(c.escrito));
        } else {
            EXPECT_TRUE(codigo.isEmpty());
        }
    }

    // The payload builder refuses it on its own too, for a caller that did not ask first.
    TACBrPIXDadosBRCode dados;
    dados.NomeRecebedor = QStringLiteral("F");
    dados.CidadeRecebedor = QStringLiteral("C");
    EXPECT_EQ(erro([&] { QRCodeEstatico(dados, QStringLiteral("12345678909"), {}, QStringLiteral("PEDIDOÇ1")); }),
              invalido);
}

TEST(PixBRCode, CodesThatPayersAppsWouldRefuseAreRefusedOrWrittenSoTheyRead)
{
    const char* const foraDoValor = "Valor inválido: use zero (sem valor) ou de 0,01 a 9.999.999.999,99\n";
    const char* const urlInvalida = "URL do Location inválida: tem espaço ou caractere que uma URL não admite\n";
    const char* const semNome = "Nome do Recebedor não informado\n";
    const char* const longa = "pix.example.com/uuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuu"; // 71
    // "🐂" is outside the BMP: two UTF-16 units, one character.
    const struct {
        const char* nome;
        const char* cidade;
        std::optional<QString> location; // none for a static code with a CPF key
        double valor;
        const char* erro;
        const char* campo; // "59", or "26.25" for a field of a template
        const char* escrito;
    } casos[] = {
        // An IRI's characters go in as the URI a browser asks for: the path's UTF-8 bytes
        // percent-encoded, the host in IDNA; the field's 77 count the encoded form.
        {"EMPRESA", "SAO PAULO", QString::fromUtf8("https://pix.example.com/cobrança/ação"), 0, "", "26.25",
         "pix.example.com/cobran%C3%A7a/a%C3%A7%C3%A3o"},
        {"EMPRESA", "SAO PAULO", QString::fromUtf8("pix.exámple.com/qr/1"), 0, "", "26.25",
         "pix.xn--exmple-qta.com/qr/1"},
        {"EMPRESA", "SAO PAULO", QString::fromUtf8("pix.example.com/a%20b/🐂"), 0, "", "26.25",
         "pix.example.com/a%20b/%F0%9F%90%82"},
        {"EMPRESA", "SAO PAULO", QString::fromUtf8(longa) + QString::fromUtf8("ç"), 0, "", "26.25", ""}, // 77 encoded
        {"EMPRESA", "SAO PAULO", QString::fromUtf8(longa) + QString::fromUtf8("uç"), 0,
         "URL do Location com mais de 77 caracteres\n", "", ""},
        // What no URL holds
        {"EMPRESA", "SAO PAULO", QStringLiteral("pix.example.com/qr/ 1"), 0, urlInvalida, "", ""},
        {"EMPRESA", "SAO PAULO", QStringLiteral("pix.example.com/qr/<1>"), 0, urlInvalida, "", ""},
        // A location with no address would make an empty field 25
        {"EMPRESA", "SAO PAULO", QString(), 0, "URL do Location sem endereço: \"\"\n", "", ""},
        {"EMPRESA", "SAO PAULO", QStringLiteral("https://"), 0, "URL do Location sem endereço: \"https://\"\n", "", ""},
        {"EMPRESA", "SAO PAULO", QStringLiteral("   "), 0, "URL do Location sem endereço: \"   \"\n", "", ""},
        // The amount's field: 0.01 up to 13 characters, or none for 0
        {"EMPRESA", "SAO PAULO", {}, 9999999999.99, "", "54", "9999999999.99"},
        {"EMPRESA", "SAO PAULO", {}, 10000000000.00, foraDoValor, "", ""},
        {"EMPRESA", "SAO PAULO", {}, 1e300, foraDoValor, "", ""},
        {"EMPRESA", "SAO PAULO", {}, -5, foraDoValor, "", ""},
        {"EMPRESA", "SAO PAULO", {}, 0.004, foraDoValor, "", ""},
        {"EMPRESA", "SAO PAULO", {}, 0.005, "", "54", "0.01"},
        {"EMPRESA", "SAO PAULO", QStringLiteral("pix.example.com/qr/1"), 10000000000.00, foraDoValor, "", ""},
        {"EMPRESA", "SAO PAULO", QStringLiteral("pix.example.com/qr/1"), -5, foraDoValor, "", ""},
        {"EMPRESA", "SAO PAULO", QStringLiteral("pix.example.com/qr/1"), 12.5, "", "54", "12.50"},
        // A character outside the BMP folds to one blank, and a name of blanks is no name
        {"🐂🐂", "SAO PAULO", {}, 1, semNome, "", ""},
        {"🐂🐂", "🐂", QStringLiteral("pix.example.com/qr/1"), 0,
         "Nome do Recebedor não informado\nCidade do Recebedor não informada\n", "", ""},
        {"Boi 🐂 Gordo", "SAO PAULO", {}, 1, "", "59", "Boi   Gordo"},
        {"EMPRESA", "🐂Cuiabá", QStringLiteral("pix.example.com/qr/1"), 0, "", "60", "Cuiaba"},
        // Letters typed as letter and accent fold as the composed ones do, and count as one each
        {"Ac\u0327ougue Sa\u0303o Joa\u0303o", "SAO PAULO", {}, 1, "", "59", "Acougue Sao Joao"},
        {"EMPRESA", "Sa\u0303o Jose\u0301 dos Campos", QStringLiteral("pix.example.com/qr/1"), 0, "", "60",
         "Sao Jose dos Ca"},
    };
    for (const auto& c : casos) {
        const QString nome = QString::fromUtf8(c.nome), cidade = QString::fromUtf8(c.cidade);
        const QString esperado = QString::fromUtf8(c.erro);
        const std::string caso =
            (nome + u' ' + cidade + u' ' + c.location.value_or(QString()) + u' ' + QString::number(c.valor))
                .toStdString();
        TPixCDLoc pixCD;
        pixCD.Recebedor.setNome(nome);
        pixCD.Recebedor.setCidade(cidade);
        const TACBrPIXDadosBRCode dados{nome, cidade, {}, 0, c.valor};
        const QString cpf = QStringLiteral("12345678909");
        QString codigo, doMontador;
        EXPECT_EQ(erro([&] {
                      codigo = !c.location ? pixCD.GerarQRCodeEstatico(cpf, c.valor, {}, {})
                                           : pixCD.GerarQRCodeDinamico(*c.location, {}, c.valor);
                  }),
                  esperado)
            << caso;
        // The payload builder on its own refuses it too, and folds the receiver's texts it is given.
        EXPECT_EQ(erro([&] {
                      doMontador =
                          !c.location ? QRCodeEstatico(dados, cpf, {}, {}) : QRCodeDinamico(dados, *c.location);
                  }),
                  esperado)
            << caso;
        if (!esperado.isEmpty()) {
            EXPECT_TRUE(codigo.isEmpty() && doMontador.isEmpty()) << caso;
            continue;
        }
        const bool leu = legivel(codigo);
        EXPECT_TRUE(leu) << caso << " " << codigo.toStdString();
        if (!leu)
            continue;
        EXPECT_EQ(doMontador, codigo) << caso;
        const QList<QByteArray> caminho = QByteArray(c.campo).split('.');
        auto lidos = campos(codigo.toUtf8());
        for (qsizetype i = 0; i + 1 < caminho.size(); ++i)
            lidos = campos(valor(lidos, caminho[i].constData()));
        if (*c.escrito) {
            EXPECT_EQ(valor(lidos, caminho.last().constData()), QByteArray(c.escrito)) << caso;
        }
        // A payer's camera reads the printed code back as the same text.
        EXPECT_EQ(boleto_test::decodedQr(imagemQrCodePix(codigo)), codigo + u'\n') << caso;
    }
}
