// Lenient reading and exact writing of JSON values of outside messages.
#include "platform/net/JsonText.h"

#include <gtest/gtest.h>

#include <climits>
#include <limits>

using namespace platform::net;

TEST(JsonText, IntegersFromNumbersOrNumericStrings)
{
    const Json doc = Json::parse(R"({"price":"0","expires_in":3600,"status":" 201 ","f":2.0,"g":2.5,"t":"abc","n":null,
                                     "max":9223372036854775807,"min":-9223372036854775808,"big":-9.2233720368547e18})");
    EXPECT_EQ(jsonInteger(doc["price"], "price"), 0);
    EXPECT_EQ(jsonInteger(doc["expires_in"], "expires_in"), 3600);
    EXPECT_EQ(jsonInteger(doc["status"], "status"), 201);
    EXPECT_EQ(jsonInteger(doc["f"], "f"), 2);
    EXPECT_EQ(jsonInteger(doc["max"], "max"), std::numeric_limits<long long>::max());
    EXPECT_EQ(jsonInteger(doc["min"], "min"), std::numeric_limits<long long>::min());
    // Doubles between 2^62 and 2^63 lie 1024 apart, so this literal is read as
    // -9223372036854700032, which is 74 such steps above -2^63 and converts without further loss.
    EXPECT_EQ(jsonInteger(doc["big"], "big"), -9223372036854700032LL);
    // A fraction, text that is no number and null give a result that tests false; they do not
    // throw, unlike the numbers in the next test.
    EXPECT_FALSE(jsonInteger(doc["g"], "g"));
    EXPECT_FALSE(jsonInteger(doc["t"], "t"));
    EXPECT_FALSE(jsonInteger(doc["n"], "n"));
}

TEST(JsonText, ANumberThatDoesNotFitIsRefusedNamingItsMember)
{
    // 2^63 and beyond: as an unsigned integer, as a double (20 digits), as a float, as text; below -2^63.
    const char* const casos[] = {
        "9223372036854775808",  "18446744073709551615",     "123456789012345678901", "1e300", "-1e19",
        "-9223372036854777856", R"("99999999999999999999")"};
    // -9223372036854777856 is -2^63 - 2048, the first double below the range, because doubles
    // there lie 2048 apart.
    for (const char* caso : casos) {
        SCOPED_TRACE(caso);
        const Json valor = Json::parse(caso);
        try {
            jsonInteger(valor, "expires_in");
            // FAIL returns from the test, so the first number accepted skips the remaining ones
            // and the bounds checks below.
            FAIL() << "taken";
        } catch (const JsonNumberOutOfRange& e) {
            EXPECT_NE(std::string(e.what()).find("\"expires_in\""), std::string::npos) << e.what();
        }
    }
    // The caller's own bounds.
    EXPECT_EQ(jsonInteger(Json(2147483647), "revisao", INT_MIN, INT_MAX), 2147483647);
    // One above INT_MAX here and one below INT_MIN on the next line; the second shows that the
    // bounds also hold for a number given as text.
    EXPECT_THROW(jsonInteger(Json(2147483648LL), "revisao", INT_MIN, INT_MAX), JsonNumberOutOfRange);
    EXPECT_THROW(jsonInteger(Json("-2147483649"), "revisao", INT_MIN, INT_MAX), JsonNumberOutOfRange);
}

TEST(JsonText, CompactUtf8TextKeepsOrder)
{
    Json link;
    link["$id"] = "1";
    link["productId"] = "";
    link["message"] = "não";
    // Sorted members would put message before productId. The empty text stays as a member, and "ã"
    // is written as UTF-8 rather than as an escape.
    EXPECT_EQ(toJsonText(link), R"({"$id":"1","productId":"","message":"não"})");
}

TEST(JsonText, IsoDatesAndAscii)
{
    const QDateTime local(QDate(2024, 3, 15), QTime(9, 5, 7, 12));
    // The clock time is written as it stands with a Z behind it, not shifted to UTC, so the
    // machine's time zone does not change the result. The 12 ms are padded to 012.
    EXPECT_EQ(isoWithMillisZ(local), QStringLiteral("2024-03-15T09:05:07.012Z"));
    // Here the offset does count: 12:00 at three hours behind UTC is 15:00 UTC.
    EXPECT_EQ(parseIsoDateTimeUtc(QStringLiteral("2024-03-15T12:00:00.250-03:00")),
              QDateTime(QDate(2024, 3, 15), QTime(15, 0, 0, 250), Qt::UTC));
    EXPECT_EQ(parseIsoDateTimeUtc(QStringLiteral("2024-03-15T12:00:00Z")),
              QDateTime(QDate(2024, 3, 15), QTime(12, 0), Qt::UTC));
    EXPECT_FALSE(parseIsoDateTimeUtc(QStringLiteral("15/03/2024")).isValid());
    // One question mark stands for one character, not one byte: "€" takes three bytes in UTF-8 but
    // gives a single mark.
    EXPECT_EQ(asciiWithQuestionMarks(QStringLiteral("ação €")), QByteArray("a??o ?"));
}

TEST(JsonText, OutsideMessagesNestAFewLevelsDeep)
{
    // As many closing as opening brackets make valid JSON, so a refusal of this text comes from
    // its depth and not from its syntax.
    const auto aninhado = [](int niveis) {
        return std::string(size_t(niveis), '[') + std::string(size_t(niveis), ']');
    };
    EXPECT_EQ(toJsonText(parseJson(R"({"orders":[{"orderNumber":"ON9"}]})")), R"({"orders":[{"orderNumber":"ON9"}]})");
    EXPECT_NO_THROW(parseJson(aninhado(kMaxJsonDepth)));
    EXPECT_THROW(parseJson(aninhado(kMaxJsonDepth + 2)), JsonTooDeep);
    // Deep enough to exhaust the stack of whoever walks it.
    EXPECT_THROW(parseJson(aninhado(1'000'000)), JsonTooDeep);
    EXPECT_THROW(parseJson("{\"a\":"), Json::parse_error);
    // 1e340 is well-formed but beyond the largest double, about 1.8e308, so the check names the
    // library's base exception and not parse_error.
    EXPECT_THROW(parseJson("{\"price\":1e340}"), Json::exception);
}
