// The edit-mask formatting of a value, as a masked edit shows it.
#include "platform/data/EditMask.h"

#include <gtest/gtest.h>

using platform::data::formatMaskText;

TEST(EditMask, FormatsValuesByMask)
{
    struct Case {
        const char* mask;
        const char* value;
        const char* expected;
    };
    const Case cases[] = {
        {"99999", "123", "123  "},                           // a short value leaves blanks
        {"99999", "1234567", "12345"},                       // a long one is cut at the mask
        {"999.999.999-99", "12345678901", "123.456.789-01"}, // literals are inserted
        {"99/99/9999", "18/12/2026", "18/12/2026"},          // a value that holds the literals keeps them
        {"\\A-999", "42", "A-42 "},                          // an escaped mask character is a literal
        {">LL-999", "ab123", "AB-123"},                      // case switch
        {"<>LL<L", "aBc", "aBc"},
        {"!9999", "12", "12  "},
        {"999_999", "123456", "123 456"},
        {"(99) 9999-9999;0;_", "6733334444", "(67) 3333-4444"}, // later sections do not count
        {"", "abc", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(formatMaskText(QString::fromUtf8(c.mask), QString::fromUtf8(c.value)), QString::fromUtf8(c.expected))
            << c.mask << " / " << c.value;
    EXPECT_EQ(formatMaskText(QStringLiteral("9999"), QStringLiteral("1"), u'_'), QStringLiteral("1___"));
}
