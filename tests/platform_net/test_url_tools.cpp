// Where a redirect leads, and how query texts are encoded.
#include "platform/net/HttpTypes.h"
#include "platform/net/UrlTools.h"

#include <gtest/gtest.h>

using namespace platform::net;

TEST(UrlTools, RelativeToLastSlash)
{
    struct Case {
        const char* base;
        const char* location;
        const char* expected;
    };
    const Case cases[] = {
        {"https://psp.example/api/v2/loc", "123", "https://psp.example/api/v2/123"},
        {"https://psp.example/api/v2/loc?x=1/2", "b;q=1", "https://psp.example/api/v2/b"},
        {"https://psp.example/api/v2/loc", "/raiz", "https://psp.example/raiz"},
        {"https://psp.example", "x", "https://psp.example/x"},
        {"https://psp.example/a", "//outro.example/b", "https://outro.example/b"},
        {"https://psp.example/a", " HTTP://outro.example/b ", "HTTP://outro.example/b"},
        {"https://psp.example/a", "www.outro.example/b", "http://www.outro.example/b"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(resolveRelativeToLastSlash(c.base, c.location), c.expected) << c.location;
}

TEST(UrlTools, OriginAndStandardResolution)
{
    // The host is lowered and the default port written out, so origins compare as plain text.
    EXPECT_EQ(originOf("https://Host.example/a?b"), "https://host.example:443");
    EXPECT_EQ(originOf("http://127.0.0.1:8080/x"), "http://127.0.0.1:8080");
    EXPECT_NE(originOf("http://h:80/"), originOf("https://h/"));
    // The base folder is /a/b/; ".." leads to /a/, and the query of the base is dropped.
    EXPECT_EQ(resolveReference("http://h/a/b/c?q", "../d"), "http://h/a/d");
    EXPECT_EQ(resolveReference("http://h/a/b", "/x?y=1"), "http://h/x?y=1");
}

TEST(UrlTools, QueryEncoding)
{
    // A space becomes %20 and a plus sign %2B, so decoding, which reads "+" as a space, gives the
    // original back.
    EXPECT_EQ(encodeQuery({{"a b", "1+2=3"}, {"c", "ção/?"}}), "a%20b=1%2B2%3D3&c=%C3%A7%C3%A3o%2F%3F");
    EXPECT_EQ(appendQuery("http://h/p", {}), "http://h/p");
    EXPECT_EQ(appendQuery("http://h/p?amount=1", {{"x", "y"}}), "http://h/p?amount=1&x=y");
    // An escape without two hex digits stays as it is and raises no error.
    EXPECT_EQ(percentDecode("a%20b+c%zz"), "a b c%zz");
}

TEST(HttpTypes, HeadersForLogMaskCredentials)
{
    // Names match whatever their case, as "cookie" shows, and the whole value is hidden, including
    // a scheme such as Bearer.
    const std::string log = headersForLog({{"Authorization", "Bearer segredo"},
                                           {"x-correlationID", "abc"},
                                           {"cookie", "s=1"},
                                           {"Set-Cookie", "sessao=segredo; HttpOnly"},
                                           {"Proxy-Authorization", "Basic x"},
                                           {"X-Sandbox-Token", "t"}});
    EXPECT_EQ(log, "Authorization: ***\nx-correlationID: abc\ncookie: ***\nSet-Cookie: ***\n"
                   "Proxy-Authorization: ***\nX-Sandbox-Token: ***\n");
}
