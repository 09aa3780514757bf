// Floating values made whole numbers: the edges of each type, and the refusal's text.
#include "platform/data/DatabaseError.h"
#include "platform/data/Field.h"
#include "platform/data/MemoryDataset.h"
#include "platform/data/WholeNumber.h"
#include "platform/i18n/Language.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

using namespace platform::data;

// Checks wholeNumber directly, then through the fields of a MemoryDataset. Called directly it cuts
// off the fraction and throws a DatabaseError when the result does not fit the type. Fields round
// halves away from zero instead, so 41.5 is stored as 42. The messages follow the current
// language, and the later tests expect Portuguese, which the language test sets again when it
// ends.
TEST(WholeNumber, TakesWhatFitsAndRefusesWhatDoesNot)
{
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    constexpr double inf = std::numeric_limits<double>::infinity();
    struct Case {
        double value;
        bool fitsInt;
        bool fits64;
    };
    // The fraction goes before the range is checked: 2147483647.9 becomes 2147483647 and fits,
    // 2147483648.0 does not. For 64 bits the upper limit 2^63-1 is not a double and rounds up to
    // 2^63, so a plain comparison with it would let 2^63 through.
    const Case cases[] = {
        {0.0, true, true},
        {-0.75, true, true},
        {2147483647.0, true, true},
        {2147483647.9, true, true}, // truncated, as a cast does
        {2147483648.0, false, true},
        {-2147483648.0, true, true},
        {-2147483648.9, true, true},
        {-2147483649.0, false, true},
        {7775155118.0, false, true},
        {9223372036854774784.0, false, true},  // the largest double below 2^63
        {9223372036854775808.0, false, false}, // 2^63
        {-9223372036854775808.0, false, true},
        {-9223372036854777856.0, false, false}, // the next double below -2^63
        {1e23, false, false},
        {nan, false, false},
        {inf, false, false},
        {-inf, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        // The expected value is cast only when it fits, since casting a double outside the type's
        // range is undefined in C++.
        if (c.fitsInt)
            EXPECT_EQ(wholeNumber<int>(c.value, QStringLiteral("Q")), int(c.value));
        else
            EXPECT_THROW(wholeNumber<int>(c.value, QStringLiteral("Q")), DatabaseError);
        if (c.fits64)
            EXPECT_EQ(wholeNumber<qint64>(c.value, QStringLiteral("Q")), qint64(c.value));
        else
            EXPECT_THROW(wholeNumber<qint64>(c.value, QStringLiteral("Q")), DatabaseError);
    }
}

TEST(WholeNumber, TheRefusalNamesTheFieldOrParameterAndTheRangeInTheUsersLanguage)
{
    struct Caso {
        int language;
        const char* field;
        // Starts after the number, whose formatting for -1e33 is not checked; the field text is
        // compared whole.
        const char* parameter;
    };
    const Caso casos[] = {
        {1,
         "7775155118 não é um valor válido para o campo 'Quantidade'. Os valores permitidos vão de -2147483648 a "
         "2147483647",
         " não é um valor válido para o parâmetro 'QTDE'. Os valores permitidos vão de -9223372036854775808 a "
         "9223372036854775807"},
        {2,
         "7775155118 no es un valor válido para el campo 'Quantidade'. Los valores permitidos van de -2147483648 a "
         "2147483647",
         " no es un valor válido para el parámetro 'QTDE'. Los valores permitidos van de -9223372036854775808 a "
         "9223372036854775807"},
        {3, "7775155118 is not a valid value for field 'Quantidade'. The allowed range is -2147483648 to 2147483647",
         " is not a valid value for parameter 'QTDE'. The allowed range is -9223372036854775808 to "
         "9223372036854775807"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.language);
        // The language is shared by the whole process, so it outlasts this test unless set back.
        platform::i18n::LanguageDispatcher::instance().setLanguage(c.language);
        try {
            wholeNumber<int>(7775155118.0, QStringLiteral("Quantidade"));
            // Unlike FAIL, ADD_FAILURE does not return, so the remaining languages are still
            // tried.
            ADD_FAILURE() << "taken";
        } catch (const DatabaseError& e) {
            EXPECT_EQ(e.message(), QString::fromUtf8(c.field));
        }
        try {
            // Without the last argument the message speaks of a field.
            wholeNumber<qint64>(-1e33, QStringLiteral("QTDE"), WholeNumberOf::Parameter);
            ADD_FAILURE() << "taken";
        } catch (const DatabaseError& e) {
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(c.parameter))) << e.message().toStdString();
        }
    }
    platform::i18n::LanguageDispatcher::instance().setLanguage(1);
}

TEST(WholeNumber, AFieldRefusesAWholeNumberItCannotHoldAndNamesItself)
{
    MemoryDataset d;
    d.addColumn(QStringLiteral("CODIGO"), FieldType::LargeInt);
    d.addColumn(QStringLiteral("QUANTIDADE"), FieldType::Float);
    d.createDataset();
    // The fields need a current row to write to.
    d.append();
    Field* codigo = d.fieldByName(QStringLiteral("CODIGO"));
    Field* quantidade = d.fieldByName(QStringLiteral("QUANTIDADE"));
    // A whole-number column rounds when it is written.
    codigo->setValue(41.5);
    EXPECT_EQ(codigo->asInteger(), 42);
    // A Float column keeps -2.5 and rounds to -3 only when read as an integer.
    quantidade->setAsFloat(-2.5);
    EXPECT_EQ(quantidade->asInteger(), -3);

    const auto refused = [](const std::function<void()>& f, const char* field) {
        try {
            f();
            ADD_FAILURE() << "taken for " << field;
        } catch (const DatabaseError& e) {
            EXPECT_TRUE(e.message().contains(QStringLiteral("para o campo '%1'").arg(QLatin1String(field))))
                << e.message().toStdString();
        }
    };
    // The column itself cannot hold the value, so the write is refused; the next line does the
    // same with text.
    refused([&] { codigo->setValue(1e23); }, "CODIGO");
    refused([&] { codigo->setValue(QStringLiteral("99999999999999999999999")); }, "CODIGO");
    // Neither refused write touched the 42 stored before.
    EXPECT_EQ(codigo->asInteger(), 42); // kept
    quantidade->setAsFloat(123456789012345678901234567890123.0);
    // The Float column took the value; only reading it as an integer fails.
    refused([&] { quantidade->asInteger(); }, "QUANTIDADE");
}

TEST(WholeNumber, ANumberTypedPastTheRangeIsShownAsTyped)
{
    MemoryDataset d;
    d.addColumn(QStringLiteral("CODIGO"), FieldType::LargeInt);
    d.addColumn(QStringLiteral("PESO"), FieldType::Float);
    d.createDataset();
    d.append();
    const auto message = [](const std::function<void()>& f) {
        try {
            f();
        } catch (const DatabaseError& e) {
            return e.message();
        }
        // Returned when nothing was thrown; it matches none of the expected beginnings, so the
        // check fails.
        return QStringLiteral("taken");
    };
    Field* codigo = d.fieldByName(QStringLiteral("CODIGO"));
    Field* peso = d.fieldByName(QStringLiteral("PESO"));
    // As typed, not as the double it became ("1e+23", "2,07775155119e+34").
    EXPECT_TRUE(message([&] {
                    codigo->setValue(QStringLiteral("99999999999999999999999"));
                }).startsWith(QStringLiteral("99999999999999999999999 não é um valor válido para o campo 'CODIGO'")));
    // The spaces around the number are not part of what the message shows.
    peso->setAsString(QStringLiteral(" 20777515511900000000000000000000000 "));
    EXPECT_TRUE(
        message([&] {
            peso->asInteger();
        }).startsWith(QStringLiteral("20777515511900000000000000000000000 não é um valor válido para o campo 'PESO'")));
    // The same value bound on: the parameter shows it as typed too.
    EXPECT_TRUE(
        message([&] {
            // Only a double is passed in, which cannot hold all these digits, so the message must
            // get them from text kept elsewhere.
            wholeNumber<qint64>(peso->asFloat(), QStringLiteral("PESO"), WholeNumberOf::Parameter);
        }).startsWith(QStringLiteral("20777515511900000000000000000000000 não é um valor válido para o parâmetro")));
    // A value no text gave is formatted.
    EXPECT_TRUE(message([&] {
                    wholeNumber<int>(7775155118.0, QStringLiteral("Q"));
                }).startsWith(QStringLiteral("7775155118 ")));
}
