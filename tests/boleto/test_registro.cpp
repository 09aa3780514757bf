// The record writer refuses a layout whose fields do not land on their positions, and an amount that its
// field cannot hold.
#include "BoletoFixture.h"

#include "boleto/arquivos/Registro.h"

using namespace boleto;
using namespace boleto::arquivos;
using boleto_test::erro;

TEST(Registro, FieldsMustLandOnTheirPositions)
{
    EXPECT_EQ(registro(240, {{1, 3, u"104"}, {4, 240, brancos()}}).size(), 240);
    EXPECT_THROW(registro(240, {{1, 3, u"104"}, {5, 240, brancos()}}), std::logic_error);   // a gap
    EXPECT_THROW(registro(240, {{1, 3, u"1040"}, {4, 240, brancos()}}), std::logic_error);  // too long
    EXPECT_THROW(registro(240, {{1, 3, u"104"}, {4, 239, brancos()}}), std::logic_error);   // too short
    EXPECT_THROW(registro(300, {{1, 300, brancos()}}), std::logic_error);
    EXPECT_THROW(registro(240, {{1, 7, ddmmyy(TDateTime())}, {8, 240, brancos()}}), std::logic_error);

    // Fitted fields take the width of their positions; numbers keep their last digits.
    EXPECT_EQ(registro(240, {{1, 5, num(QStringLiteral("12"))}, {6, 8, inteiro(123456)},
                             {9, 12, esq(QStringLiteral("ab"))}, {13, 240, zeros()}})
                  .left(14),
              QStringLiteral("00012456AB  00"));
    EXPECT_EQ(erro([] { registro(240, {{1, 3, centavos(Currency::fromCents(1000))}, {4, 240, brancos()}}); }),
              QStringLiteral("Valor 10,00 não cabe nas posições 1-3 do arquivo remessa"));
    EXPECT_EQ(registro(240, {{1, 3, centavos(Currency::fromCents(999))}, {4, 240, brancos()}}).left(3),
              QStringLiteral("999"));
}
