// Display masks with the Brazilian separators, and the date storage.
#include "platform/data/DateConv.h"
#include "platform/data/FormatFloat.h"

#include <gtest/gtest.h>

using namespace platform::data;

TEST(FormatFloat, DelphiMasksWithBrazilianSeparators)
{
    struct Case {
        const char* mask;
        double value;
        const char* text;
    };
    // The comma in a mask switches grouping on by threes wherever it stands, so "###,###0.000"
    // still gives 1.234.567,500, and without one 1234,50 is ungrouped. A "#" shows no digit for
    // zero, which leaves "###,###,###" empty. A second section formats negatives and supplies its
    // own sign, so -12.5 becomes (12,50); a third serves zero. Rounding carries into the grouping:
    // 999.995 gives 1.000,00.
    const Case cases[] = {
        {",0.00", 1234567.891, "1.234.567,89"},
        {",0.00", 0.5, "0,50"},
        {",0.00", -1234.5, "-1.234,50"},
        {",0.000000", 1.5, "1,500000"},
        {"#,###,###,##0.00", 2.675, "2,68"},  // half away from zero on the shown digits
        {"#,###,###,##0.00", -0.004, "0,00"}, // no "-0,00"
        {"###,##0.0000", 12345.6789, "12.345,6789"},
        {"###,###0.000", 1234567.5, "1.234.567,500"},
        {"###,##0.#", 5, "5"},
        {"###,##0.#", 5.25, "5,3"},
        {"###,###,###", 0, ""},
        {"###,###,###", 1234567, "1.234.567"},
        {"##0.00", 1234.5, "1234,50"},
        {"00", 5, "05"},
        {",0", 1500.4, "1.500"},
        {",0.00;(,0.00)", -12.5, "(12,50)"},
        {",0.00;(,0.00)", 12.5, "12,50"},
        {" ,0.000;- ,0.000", -3, "- 3,000"},
        {" ,0.000;- ,0.000", 3, " 3,000"},
        {"0.00;-0.00;'zero'", 0, "zero"},
        {"'R$ ',0.00", 10, "R$ 10,00"},
        {"", 1234.5, "1234,5"},
        {",0.00", 999.995, "1.000,00"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(formatFloat(QString::fromUtf8(c.mask), c.value), QString::fromUtf8(c.text))
            << c.mask << " " << c.value;
}

TEST(FormatDateTime, MasksAndDefault)
{
    const QDateTime dt(QDate(2024, 3, 5), QTime(14, 7, 9));
    EXPECT_EQ(formatDateTime(QStringLiteral("dd/mm/yyyy hh:nn:ss"), dt), QStringLiteral("05/03/2024 14:07:09"));
    // Here "mm" follows the hours and means minutes, giving 07, while the one after "dd/" is the
    // month, 03.
    EXPECT_EQ(formatDateTime(QStringLiteral("dd/mm/yyyy hh:mm"), dt), QStringLiteral("05/03/2024 14:07"));
    EXPECT_EQ(formatDateTime(QStringLiteral("d/m/yy"), dt), QStringLiteral("5/3/24"));
    EXPECT_EQ(formatDateTime(QString(), dt), QStringLiteral("05/03/2024 14:07:09"));
    // An empty mask drops the time when it is exactly midnight.
    EXPECT_EQ(formatDateTime(QString(), QDateTime(QDate(2024, 3, 5), QTime(0, 0))), QStringLiteral("05/03/2024"));
}

TEST(DateConv, DaysSince18991230RoundTrip)
{
    EXPECT_DOUBLE_EQ(toDays(QDate(1899, 12, 30)), 0.0);
    EXPECT_DOUBLE_EQ(toDays(QDate(1900, 1, 1)), 2.0);
    EXPECT_DOUBLE_EQ(toDays(QDateTime(QDate(2000, 1, 1), QTime(18, 0))), 36526.75);
    EXPECT_EQ(fromDays(36526.75), QDateTime(QDate(2000, 1, 1), QTime(18, 0)));
    // The fraction counts forward from the start of its day even below zero: -1.25 is day -1,
    // 29/12/1899, plus a quarter of a day, 06:00.
    EXPECT_EQ(fromDays(-1.25), QDateTime(QDate(1899, 12, 29), QTime(6, 0)));
    // The last millisecond of a day would show a fraction that is cut short or carried into the
    // next day.
    const QDateTime t(QDate(2026, 12, 17), QTime(23, 59, 59, 999));
    EXPECT_EQ(fromDays(toDays(t)), t);
}
