// The original's number and date texts with the Brazilian separators.
#include "UiTestSupport.h"
#include "platform/ui/Formats.h"
#include <QLineEdit>

using namespace platform::ui;

// Compares formatted numbers, dates and document numbers with fixed texts, then checks that an
// edit's input mask yields the same punctuation as the formatter. Masks are written with a comma
// for grouping and a point for decimals, while the results use the opposite signs.
TEST(Formats, MasksAndTextsTable)
{
    // Edge cases include rounding that carries into a new group (999.6 gives 1.000), a second mask
    // section that replaces the minus sign with brackets, and an invalid date that gives an empty
    // text.
    const struct {
        QString actual;
        const char* expected;
    } cases[] = {
        {formatFloat(QStringLiteral(",0.00"), 1234567.891), "1.234.567,89"},
        {formatFloat(QStringLiteral(",0.00"), 0), "0,00"},
        {formatFloat(QStringLiteral("###,##0.0000"), 1234.5), "1.234,5000"},
        {formatFloat(QStringLiteral("###,##0.0000"), 0.00005), "0,0001"},
        {formatFloat(QStringLiteral(",0.00;(,0.00)"), -1234.5), "(1.234,50)"},
        {formatFloat(QStringLiteral(",0.00;(,0.00)"), 1234.5), "1.234,50"},
        {formatFloat(QStringLiteral("###,##0.00"), 987654.321), "987.654,32"},
        {formatFloat(QStringLiteral("###,##0.000"), 12.5), "12,500"},
        {formatFloat(QStringLiteral(",##0"), 1234567), "1.234.567"},
        {formatFloat(QStringLiteral("###,##0"), 999.6), "1.000"},
        {formatFloat(QStringLiteral("Total:,0"), 1234), "Total:1.234"},
        {floatToStr(1234.5), "1234,5"},
        {floatToStr(0.1), "0,1"},
        {floatToStr(-3), "-3"},
        {formatFixed(1234.5, 4), "1234,5000"},
        {formatFixed(2.0, 0), "2"},
        {floatToStrCurrency(1234.5, 4), "R$ 1.234,5000"},
        {floatToStrCurrency(-0.5, 2), "-R$ 0,50"},
        {formatDate(QDate(2026, 3, 7)), "07/03/2026"},
        {formatDate(QDate()), ""},
        {formatDateTimeShort(QDateTime(QDate(2026, 3, 7), QTime(9, 5))), "07/03/2026 09:05"},
        {formatCpf(QStringLiteral("12345678901")), "123.456.789-01"},
        {formatCnpj(QStringLiteral("12345678000195")), "12.345.678/0001-95"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.actual, QString::fromUtf8(c.expected));
    EXPECT_EQ(decimalSeparator(), QChar(u','));

    // The edit receives the eleven bare digits, and the mask supplies the points and the dash.
    QLineEdit cpf;
    cpf.setInputMask(cpfInputMask());
    cpf.setText(QStringLiteral("12345678901"));
    EXPECT_EQ(cpf.text(), QStringLiteral("123.456.789-01"));
}
