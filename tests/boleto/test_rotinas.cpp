// The engine's field, mask, check-digit and due-date routines, its money type and its fixed formats.
#include "BoletoFixture.h"

#include "boleto/Formatos.h"
#include "boleto/Rotinas.h"

using namespace boleto;
using boleto_test::dia;
using boleto_test::erro;

// Each case runs one text through Formatar and compares the whole result, so cleaning, alignment,
// cutting and filling are checked together. The width is a hard limit both ways: a left-aligned
// text keeps its first characters ("abcdef" in 3 gives "ABC"), a right-aligned one its last
// ("12345" in 3 gives "345"). Width 0 gives an empty text.
TEST(Rotinas, FormatarCleansAndFits)
{
    struct Case {
        QString texto;
        int largura;
        bool esquerda;
        QChar fill;
        QString expected;
    };
    // Accents fold to their plain letters, while § and ° become blanks, so neither shifts the
    // characters after it. Blanks, tabs and line ends around the text go before the fill is added,
    // which is why " \tx \n" in 3 gives "X00".
    const Case cases[] = {
        {QStringLiteral("Ação"), 6, kEsquerda, u' ', QStringLiteral("ACAO  ")},
        {QStringLiteral("1"), 3, kDireita, u'0', QStringLiteral("001")},
        {QStringLiteral("ab"), 4, kEsquerda, u'*', QStringLiteral("AB  ")}, // a sign is no fill
        {QStringLiteral("1"), 3, kDireita, u'x', QStringLiteral("XX1")},    // a letter is, upper-cased
        {QStringLiteral("12345"), 3, kDireita, u'0', QStringLiteral("345")},
        {QStringLiteral("abcdef"), 3, kEsquerda, u' ', QStringLiteral("ABC")},
        {QStringLiteral(" \tx \n"), 3, kEsquerda, u'0', QStringLiteral("X00")},
        {QStringLiteral("çÉíÕüñàÂ"), 8, kEsquerda, u' ', QStringLiteral("CEIOUNAA")},
        {QStringLiteral("a§b°c"), 5, kEsquerda, u' ', QStringLiteral("A B C")},
        {QStringLiteral("`~'\"!@#$%^&*()_-+=|/\\{}[]:;,.<>"), 31, kEsquerda, u' ',
         QStringLiteral("`~'\"!@#$%^&*()_-+=|/\\{}[]:;,.<>")},
        {QStringLiteral("x"), 0, kEsquerda, u' ', QString()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Formatar(c.texto, c.largura, c.esquerda, c.fill), c.expected) << c.texto.toStdString();
}

TEST(Rotinas, FormatarFoldsEachLatin1CharacterAsAnyText)
{
    // A character beyond Latin-1 among those kept sends the text the general way (the whole text
    // upper-cased); next to it, every Latin-1 character must come out as it does alone.
    const QChar longe(0x0100);
    for (char16_t u = 0; u < 0x100; ++u) {
        const QString c(QChar{u});
        // The far character stands on the side away from the one under test, so left(1) takes out
        // just what u became. The next line mirrors this for right alignment, with the far
        // character in front and right(1).
        EXPECT_EQ(Formatar(c, 1, kEsquerda), Formatar(c + longe, 2, kEsquerda).left(1)) << int(u);
        EXPECT_EQ(Formatar(c, 1, kDireita), Formatar(longe + c, 2, kDireita).right(1)) << int(u);
    }
    // Only the characters kept count: one outside them changes nothing.
    EXPECT_EQ(Formatar(QStringLiteral("ação ΩΩ"), 4), QStringLiteral("ACAO"));
    // Right alignment keeps the last four characters, "ação", so here the characters beyond
    // Latin-1 are cut from the front instead of the end.
    EXPECT_EQ(Formatar(QStringLiteral("ΩΩ ação"), 4, kDireita), QStringLiteral("ACAO"));
}

// The files' fields are fitted into bytes, several characters at a time where all of them are plain: any
// character at any place of a longer text comes out as the text's own fit does.
TEST(Rotinas, FormatarEmWritesTheBytesOfFormatar)
{
    // The base has 21 characters, so place 20 is its last one. Places 7, 8 and 15 lie at the edges
    // of groups of eight, where a routine that works on several characters at a time could go
    // wrong.
    const QString base = QStringLiteral("Rua das Flores, 123 b");
    for (char16_t u = 1; u < 0x180; ++u)
        for (const qsizetype lugar : {0, 3, 7, 8, 9, 15, 20}) {
            // A fresh copy for each place keeps exactly one character different from the base.
            QString texto = base;
            texto[lugar] = QChar(u);
            for (const int largura : {24, 21, 12})
                for (const bool esquerda : {kEsquerda, kDireita}) {
                    // The array is exactly as long as the widest field, so at width 24 there is no
                    // room for a terminating zero. The length is therefore passed to fromLatin1.
                    // Width 24 fills three places, 21 fits the base exactly and 12 cuts it.
                    char bytes[24];
                    FormatarEm(bytes, texto, largura, esquerda, u'0');
                    ASSERT_EQ(QString::fromLatin1(bytes, largura), Formatar(texto, largura, esquerda, u'0'))
                        << int(u) << " at " << lugar << ", " << largura << (esquerda ? " left" : " right");
                }
        }
}

TEST(Rotinas, FormatarMascaraWithTheSlipsMasks)
{
    struct Case {
        const char* mascara;
        const char* valor;
        const char* expected;
    };
    // Ten digits in the eleven-place mask leave the gap in front, as a blank: the digits settle
    // from the right. The same fourteen digits come out in threes or as 12.345.678/0001-95,
    // depending only on the mask.
    const Case cases[] = {
        {"!000\\.000\\.000\\-00;0; ", "12345678909", "123.456.789-09"},
        {"!000\\.000\\.000\\-00;0; ", "2345678909", " 23.456.789-09"},
        {"!00\\.000\\.000\\/0000\\-00;0; ", "12345678000195", "12.345.678/0001-95"},
        {"00000-000;0; ", "01001000", "01001-000"},
        {"!###\\.###\\.###\\.###\\-##;0; ", "12345678000195", "123.456.780.001-95"},
        {"!##\\.###\\.###\\/####\\-##;0; ", "12345678000195", "12.345.678/0001-95"},
        {"#####\\-##;0; ", "1234567", "12345-67"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatarMascara(QString::fromUtf8(c.mascara), QString::fromUtf8(c.valor)),
                  QString::fromUtf8(c.expected))
            << c.mascara;
}

TEST(Rotinas, RemoverZerosEsquerda)
{
    EXPECT_EQ(RemoverZerosEsquerda(QStringLiteral("000123")), QStringLiteral("123"));
    EXPECT_EQ(RemoverZerosEsquerda(QStringLiteral("00-05")), QStringLiteral("-05"));
    // A letter behind the leading zeros goes with them, whereas the minus sign above ends the
    // removal and keeps the zero after it.
    EXPECT_EQ(RemoverZerosEsquerda(QStringLiteral("0a10")), QStringLiteral("10"));
    // Nothing but zeros leaves an empty text, not "0", so a caller that needs a digit has to put
    // one back.
    EXPECT_EQ(RemoverZerosEsquerda(QStringLiteral("000")), QString());
}

TEST(Rotinas, CheckDigits)
{
    // The first field of a digitable line and the bank codes' digits.
    EXPECT_EQ(Modulo10(QStringLiteral("341915712")), QStringLiteral("2"));
    // Doubling every second digit from the right and adding the digits of each product gives 30. A
    // sum that is a multiple of ten gives "0", never "10".
    EXPECT_EQ(Modulo10(QStringLiteral("12341210000000123")), QStringLiteral("0"));
    EXPECT_EQ(Modulo10(QStringLiteral("005712345")), QStringLiteral("7"));
    // Weights run 2, 3, 4 and so on from the right: 1 × 2 = 2, and 11 - 2 = 9. For "104" the sum
    // is 8 + 4 = 12, remainder 1, and the resulting 10 is written as "0".
    EXPECT_EQ(Modulo11(QStringLiteral("001")), QStringLiteral("9"));
    EXPECT_EQ(Modulo11(QStringLiteral("104")), QStringLiteral("0")); // remainder 1
    // With the last argument true the remainder itself comes back: 1 × 2 + 2 × 3 = 8.
    // Modulo11Padrao below takes the same digits to 11 - 8 = 3.
    EXPECT_EQ(Modulo11(QStringLiteral("0000000021"), 9, true), QStringLiteral("8"));
    // 9 × 2 + 1 × 3 = 21 leaves remainder 10, so the digit is 11 - 10 = 1.
    EXPECT_EQ(Modulo11(QStringLiteral("000000019"), 10), QStringLiteral("1")); // base 10: remainder 10
    EXPECT_EQ(Modulo11Padrao(QStringLiteral("0000000021")), QStringLiteral("3"));
    EXPECT_EQ(Modulo11Alternativo(QStringLiteral("00000000")), QStringLiteral("1")); // remainder 0
    EXPECT_EQ(Modulo11Alternativo(QStringLiteral("6")), QStringLiteral("0"));        // remainder 1
    EXPECT_EQ(Modulo11Alternativo(QStringLiteral("6"), 9, true), QStringLiteral("1"));
    EXPECT_EQ(Modulo11Alternativo(QStringLiteral("00000021")), QStringLiteral("3"));
    EXPECT_EQ(Modulo10PesosFixos(QStringLiteral("000102000000340000005")), 7);
}

TEST(Rotinas, NonDigitsInACheckDigitInputAreAConversionError)
{
    const QString texto = QStringLiteral("12A");
    // The bad character stands last, in the middle, and behind 24 good digits, so a check that
    // covers just the start of a long code would be caught.
    for (const auto& call : std::initializer_list<std::function<void()>>{
             [&] { Modulo10(texto); }, [&] { Modulo11(texto); }, [&] { Modulo11Alternativo(texto); },
             [&] { Modulo10PesosFixos(texto); }, [&] { Modulo11(QStringLiteral("1 2")); },
             [] { Modulo10(QStringLiteral("123456789012345678901234:")); },
             [] { Modulo11(QStringLiteral("1234567890A234567")); }}) {
        EXPECT_THROW(call(), ConversionError);
    }
    EXPECT_EQ(erro([&] { Modulo10(texto); }), QStringLiteral("'12A' não é um valor inteiro válido"));
    // These are all digits, but 22 of them, one more than the 21 accepted in the test above. Only
    // the presence of a message is checked, not its wording.
    EXPECT_FALSE(erro([] { Modulo10PesosFixos(QStringLiteral("0197319731973197319731")); }).isEmpty());
}

// Codes of many lengths with one character that is not a digit at each place: next to the digits, a
// blank, and beyond Latin-1 (digits of other scripts, one whose low byte is a digit).
TEST(Rotinas, SoDigitosFindsANonDigitAnywhere)
{
    // Lengths 0 to 19 take in codes shorter than, equal to and longer than 8 and 16 characters.
    // The empty code counts as digits only, so callers must check for emptiness themselves.
    for (int tamanho = 0; tamanho <= 19; ++tamanho) {
        const QString digitos = QStringLiteral("0123456789012345678").left(tamanho);
        EXPECT_TRUE(SoDigitos(digitos)) << tamanho;
        for (int onde = 0; onde < tamanho; ++onde)
            for (const char16_t outro : {u'/', u':', u' ', u'\u0130', u'\u0660', u'\uFF10'}) {
                QString texto = digitos;
                texto[onde] = QChar(outro);
                EXPECT_FALSE(SoDigitos(texto)) << tamanho << " " << onde << " " << int(outro);
            }
    }
}

TEST(Rotinas, DueDateFactor)
{
    struct Case {
        boleto::TDateTime data;
        const char* fator;
    };
    // The factor counts days from 7 October 1997. After 9999 it starts again at 1000, not at 0: 22
    // February 2025 gives 1000 and 1 March, seven days later, 1007. The time of day does not
    // count, even at 23:59, and the day before the base gives -1.
    const Case cases[] = {
        {dia(7, 10, 1997), "0"},
        {dia(3, 7, 2000), "1000"},
        {dia(21, 2, 2025), "9999"},
        {dia(22, 2, 2025), "1000"},
        {dia(1, 3, 2025), "1007"},
        {boleto::TDateTime::fromDateTime(QDateTime(QDate(2025, 2, 22), QTime(23, 59))), "1000"},
        {boleto::TDateTime::fromDateTime(QDateTime(QDate(2025, 2, 21), QTime(12, 0))), "9999"},
        {dia(6, 10, 1997), "-1"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CalcularFatorVencimento(c.data), QString::fromLatin1(c.fator)) << c.fator;
}

TEST(Rotinas, CurrencyRoundsCentsHalfAwayFromZero)
{
    // The raw value counts ten-thousandths, so 1.23456 is 12345.6 of them and rounds to 12346.
    // Going on to cents rounds again: 12349 gives 123 and 12350 gives 124, with negative amounts
    // mirrored.
    EXPECT_EQ(Currency::fromDouble(1.23456).raw(), 12346);
    EXPECT_EQ(Currency::fromDouble(-1.03125).raw(), -10313); // exactly -10312.5 ten-thousandths
    EXPECT_EQ(Currency::fromRaw(12349).cents(), 123);
    EXPECT_EQ(Currency::fromRaw(12350).cents(), 124);
    EXPECT_EQ(Currency::fromRaw(-12350).cents(), -124);
    EXPECT_EQ(Currency::fromRaw(-12349).cents(), -123);
    EXPECT_EQ(Currency::fromCents(999999999999).raw(), 99999999999900);
}

TEST(Rotinas, EngineFormatsIgnoreTheProcessSettings)
{
    // This is a reference to settings the whole process shares, so the copy taken next must be put
    // back before the test ends. The checks in between use EXPECT, which carries on after a
    // failure and so still reaches the restoring line.
    platform::data::FormatSettings& processo = platform::data::formatSettings();
    const platform::data::FormatSettings antes = processo;
    processo.decimalSeparator = u'.';
    processo.thousandSeparator = u',';
    EXPECT_EQ(formatarValor(Currency::fromCents(123456)), QStringLiteral("1.234,56"));
    EXPECT_EQ(formatarValor(Currency::fromCents(123456), QString::fromLatin1(kMascaraMoeda)),
              QStringLiteral("R$ 1.234,56"));
    EXPECT_EQ(formatarValor(Currency::fromCents(-1)), QStringLiteral("-0,01"));
    EXPECT_EQ(platform::data::formatFloat(QString(), 2.5, formatoBoleto()), QStringLiteral("2,5"));
    processo = antes;
    EXPECT_EQ(formatarData(dia(1, 3, 2025)), QStringLiteral("01/03/2025"));
    EXPECT_EQ(formatarData(boleto::TDateTime()), QString());
}
