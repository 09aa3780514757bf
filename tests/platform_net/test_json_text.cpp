// Lenient reading and exact writing of JSON values of outside messages.
#include "platform/net/JsonText.h"

#include <gtest/gtest.h>

using namespace platform::net;

TEST(JsonText, IntegersFromNumbersOrNumericStrings)
{
    const Json doc = Json::parse(R"({"price":"0","expires_in":3600,"status":" 201 ","f":2.0,"g":2.5,"t":"abc","n":null})");
    EXPECT_EQ(jsonInteger(doc["price"]), 0);
    EXPECT_EQ(jsonInteger(doc["expires_in"]), 3600);
    EXPECT_EQ(jsonInteger(doc["status"]), 201);
    EXPECT_EQ(jsonInteger(doc["f"]), 2);
    EXPECT_FALSE(jsonInteger(doc["g"]));
    EXPECT_FALSE(jsonInteger(doc["t"]));
    EXPECT_FALSE(jsonInteger(doc["n"]));
}

TEST(JsonText, CompactUtf8TextKeepsOrder)
{
    Json link;
    link["$id"] = "1";
    link["productId"] = "";
    link["message"] = "não";
    EXPECT_EQ(toJsonText(link), R"({"$id":"1","productId":"","message":"não"})");
}

TEST(JsonText, IsoDatesAndAscii)
{
    const QDateTime local(QDate(2024, 3, 15), QTime(9, 5, 7, 12));
    EXPECT_EQ(isoWithMillisZ(local), QStringLiteral("2024-03-15T09:05:07.012Z"));
    EXPECT_EQ(parseIsoDateTimeUtc(QStringLiteral("2024-03-15T12:00:00.250-03:00")),
              QDateTime(QDate(2024, 3, 15), QTime(15, 0, 0, 250), Qt::UTC));
    EXPECT_EQ(parseIsoDateTimeUtc(QStringLiteral("2024-03-15T12:00:00Z")),
              QDateTime(QDate(2024, 3, 15), QTime(12, 0), Qt::UTC));
    EXPECT_FALSE(parseIsoDateTimeUtc(QStringLiteral("15/03/2024")).isValid());
    EXPECT_EQ(asciiWithQuestionMarks(QStringLiteral("ação €")), QByteArray("a??o ?"));
}

TEST(JsonText, OutsideMessagesNestAFewLevelsDeep)
{
    const auto aninhado = [](int niveis) { return std::string(size_t(niveis), '[') + std::string(size_t(niveis), ']'); };
    EXPECT_EQ(toJsonText(parseJson(R"({"orders":[{"orderNumber":"ON9"}]})")), R"({"orders":[{"orderNumber":"ON9"}]})");
    EXPECT_NO_THROW(parseJson(aninhado(kMaxJsonDepth)));
    EXPECT_THROW(parseJson(aninhado(kMaxJsonDepth + 2)), JsonTooDeep);
    // Deep enough to exhaust the stack of whoever walks it.
    EXPECT_THROW(parseJson(aninhado(1'000'000)), JsonTooDeep);
    EXPECT_THROW(parseJson("{\"a\":"), Json::parse_error);
}
