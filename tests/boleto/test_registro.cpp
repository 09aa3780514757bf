// The record writer refuses a layout whose fields do not land on their positions, and an amount that its
// field cannot hold.
#include "BoletoFixture.h"

#include "boleto/arquivos/Registro.h"

#include "platform/net/CodePage.h"

#include <vector>

using namespace boleto;
using namespace boleto::arquivos;
using boleto_test::erro;

TEST(Registro, FieldsMustLandOnTheirPositions)
{
    EXPECT_EQ(registro(240, {{1, 3, u"104"}, {4, 240, brancos()}}).size(), 240);
    EXPECT_THROW(registro(240, {{1, 3, u"104"}, {5, 240, brancos()}}), std::logic_error);  // a gap
    EXPECT_THROW(registro(240, {{1, 3, u"1040"}, {4, 240, brancos()}}), std::logic_error); // too long
    EXPECT_THROW(registro(240, {{1, 3, u"104"}, {4, 239, brancos()}}), std::logic_error);  // too short
    EXPECT_THROW(registro(300, {{1, 300, brancos()}}), std::logic_error);
    EXPECT_THROW(registro(240, {{1, 7, ddmmyy(TDateTime())}, {8, 240, brancos()}}), std::logic_error);

    // Fitted fields take the width of their positions; numbers keep their last digits.
    EXPECT_EQ(registro(240, {{1, 5, num(QStringLiteral("12"))},
                             {6, 8, inteiro(123456)},
                             {9, 12, esq(QStringLiteral("ab"))},
                             {13, 240, zeros()}})
                  .left(14),
              QStringLiteral("00012456AB  00"));
    EXPECT_EQ(erro([] {
                  registro(240, {{1, 3, centavos(Currency::fromCents(1000))}, {4, 240, brancos()}});
              }),
              QStringLiteral("Valor 10,00 não cabe nas posições 1-3 do arquivo remessa"));
    EXPECT_EQ(registro(240, {{1, 3, centavos(Currency::fromCents(999))}, {4, 240, brancos()}}).left(3),
              QStringLiteral("999"));
}

// A written date is the calendar day that the title's day count names, in every century and on the days a
// calendar rule turns (leap days, the ends of months and years), with the time of day dropped and a time that
// rounds to midnight counted as the next day.
TEST(Registro, DatesWrittenAreTheirCalendarDays)
{
    const QDate base(1899, 12, 30);
    const auto escrita = [](double dias) {
        const TDateTime d = TDateTime::fromDays(dias);
        return registro(240, {{1, 8, ddmmyyyy(d)}, {9, 14, ddmmyy(d)}, {15, 240, brancos()}}).left(14);
    };
    const auto esperada = [](const QDate& d) {
        return d.toString(QStringLiteral("ddMMyyyy")) + d.toString(QStringLiteral("ddMMyy"));
    };
    // Every day of four centuries across the base date, then the first and last days the slips may hold.
    for (qint64 n = base.daysTo(QDate(1800, 1, 1)); n <= base.daysTo(QDate(2200, 12, 31)); ++n)
        ASSERT_EQ(escrita(double(n) + (n < 0 ? -0.75 : 0.75)), esperada(base.addDays(n))) << n; // at 18:00
    for (const QDate& d : {QDate(1, 1, 1), QDate(1, 1, 2), QDate(1600, 2, 29), QDate(9999, 12, 31)})
        EXPECT_EQ(escrita(double(base.daysTo(d))), esperada(d)) << d.toString(Qt::ISODate).toStdString();

    struct Caso {
        double dias;
        const char* esperada;
    };
    for (const Caso& c : {Caso{45000.9999999999, "16032023160323"}, // rounds to the next midnight
                          Caso{45000.99, "15032023150323"}, Caso{-0.5, "30121899301299"},
                          Caso{-1.9999999999, "28121899281299"}, Caso{0, "30121899301299"}})
        EXPECT_EQ(escrita(c.dias), QString::fromLatin1(c.esperada)) << c.dias;
}

// Fields of a return line: a whole number is a sign and digits within an int, an amount at most 15 digits,
// a date a real day or zeros or blanks; anything else names the line and the positions.
TEST(Registro, ReturnFieldsConvertOrNameTheirPlace)
{
    using boleto::arquivos::ErroConversao;
    using boleto::arquivos::LeitorRegistro;
    struct Caso {
        const char16_t* campo;
        char tipo;       // i: inteiro, v: valor, t: valor trimmed, d: ddmmyy, D: ddmmyyyy
        qint64 esperado; // cents for amounts, days since 1899-12-30 for dates; -1: refused
    };
    const qint64 dia1 = qint64(QDate(1899, 12, 30).daysTo(QDate(2025, 2, 1)));
    const Caso casos[] = {
        {u"  42  ", 'i', 42},
        {u"-0012", 'i', -12},
        {u"2147483647", 'i', 2147483647},
        {u"-2147483648", 'i', -2147483648LL},
        {u"2147483648", 'i', -1},
        {u"+5", 'i', -1},
        {u"1 2", 'i', -1},
        {u"-", 'i', -1},
        {u"   ", 'i', -1},
        {u"000000012345", 'v', 12345},
        {u" 12", 'v', -1},
        {u"1234567890123456", 'v', -1},
        {u"  12  ", 't', 12},
        {u"      ", 't', -1},
        {u"010225", 'd', dia1},
        {u"000000", 'd', 0},
        {u"      ", 'd', 0},
        {u"310225", 'd', -1},
        {u"01022025", 'D', dia1},
        {u"0102202", 'D', -1},
    };
    for (const Caso& c : casos) {
        const QString linha = QString::fromUtf16(c.campo);
        const LeitorRegistro r(linha, 7);
        const int fim = int(linha.size());
        qint64 lido = -1;
        try {
            switch (c.tipo) {
            case 'i': lido = r.inteiro(1, fim); break;
            case 'v': lido = r.valor(1, fim).cents(); break;
            case 't': lido = r.valor(1, fim, true).cents(); break;
            case 'd': lido = qint64(r.ddmmyy(1).days()); break;
            default: lido = qint64(r.ddmmyyyy(1).days()); break;
            }
        } catch (const ErroConversao& e) {
            EXPECT_NE(std::string(e.what()).find("Linha 7, posições 1-"), std::string::npos) << e.what();
        }
        EXPECT_EQ(lido, c.esperado) << QString::fromUtf16(c.campo).toStdString() << " " << c.tipo;
    }
}

// A line of the file's bytes converts its fields as the same line read as text does: the same values, the
// same refusals. The amounts go eight digits at a time, so every position of a long field gets a character
// that is not a digit, among them those next to the digits (":", "/") and bytes from the top of the range.
TEST(Registro, ReturnFieldsOfTheFilesBytesReadAsTheirText)
{
    using boleto::arquivos::LeitorRegistro;
    using boleto::arquivos::LinhaRetorno;
    std::vector<QByteArray> campos = {"000000012345",
                                      "123456789012345",
                                      "1234567890123456",
                                      "00000000",
                                      "  12  ",
                                      "-0012",
                                      "2147483648",
                                      "010225",
                                      "01022025",
                                      "000000",
                                      "      ",
                                      "310225",
                                      "\xA0"
                                      "12\xA0",
                                      "9999999999999",
                                      "Cliente 7         \t        ",
                                      "                    ",
                                      " \xA0                "};
    for (const QByteArray& base :
         {QByteArray("123456789012345"), QByteArray("1234567890123"), QByteArray("123456789"), QByteArray("12345678")})
        for (qsizetype i = 0; i < base.size(); ++i)
            for (const char c : {' ', ':', '/', '\xFA', '\xFF', '\x80'}) {
                QByteArray campo = base;
                campo[i] = c;
                campos.push_back(campo);
            }
    const auto lido = [](const LeitorRegistro& r, char tipo, int fim) -> qint64 {
        try {
            switch (tipo) {
            case 'i': return r.inteiro(1, fim);
            case 'v': return r.valor(1, fim).cents();
            case 't': return r.valor(1, fim, true).cents();
            case 'd': return qint64(r.ddmmyy(1).days());
            default: return qint64(r.ddmmyyyy(1).days());
            }
        } catch (const boleto::arquivos::ErroConversao& e) {
            return -1 - qint64(std::string(e.what()).size()); // a refusal, told apart by its message
        }
    };
    for (const QByteArray& campo : campos) {
        const QString texto = platform::net::fromWindows1252Bytes(campo.constData(), campo.size());
        const LeitorRegistro deTexto(texto, 3);
        const LeitorRegistro deBytes(LinhaRetorno(campo.constData(), campo.size()), 3);
        for (const char tipo : {'i', 'v', 't', 'd', 'D'})
            EXPECT_EQ(lido(deBytes, tipo, int(campo.size())), lido(deTexto, tipo, int(campo.size())))
                << campo.toHex().toStdString() << " " << tipo;
        EXPECT_EQ(deBytes.texto(1, int(campo.size())), texto);
        EXPECT_EQ(deBytes.aparado(1, int(campo.size())), texto.trimmed());
    }
}

// A field that differs from the title before's is one text that later titles share: it must stay right once
// the file's bytes are gone, never be written through by a title that changes its copy, and stay right
// beyond the number of texts kept for sharing.
TEST(Registro, RepeatedReturnFieldsStayTheirOwnTexts)
{
    using boleto::arquivos::LeitorRegistro;
    using boleto::arquivos::LinhaRetorno;
    const auto lerRepetido = [](QByteArray bytes, const QString& anterior) {
        const QString lido =
            LeitorRegistro(LinhaRetorno(bytes.constData(), bytes.size()), 2).texto(1, int(bytes.size()), anterior);
        bytes.fill('#'); // the file's bytes gone
        return lido;
    };

    QString anterior;
    for (int i = 0; i < 3000; ++i) {
        const QByteArray campo = "AG\x80" + QByteArray::number(i % 1500).rightJustified(5, '0');
        const QString esperado = platform::net::fromWindows1252Bytes(campo.constData(), campo.size());
        const QString lido = lerRepetido(campo, anterior);
        ASSERT_EQ(lido, esperado) << i;
        anterior = lido;
    }

    QString mudado = lerRepetido("CARTEIRA", QString());
    mudado[0] = u'X';
    mudado.append(u'!');
    EXPECT_EQ(mudado, QStringLiteral("XARTEIRA!"));
    EXPECT_EQ(lerRepetido("CARTEIRA", QString()), QStringLiteral("CARTEIRA"));
    EXPECT_EQ(lerRepetido("CARTEIRA", QStringLiteral("CARTEIRA")), QStringLiteral("CARTEIRA"));
}
