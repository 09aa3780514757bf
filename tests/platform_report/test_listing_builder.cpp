// Listings built from grid columns: left to right with a gap, landscape on overflow, and sized to their
// texts as they are laid out.
#include "platform/report/ListingBuilder.h"
#include "platform/report/Report.h"
#include "platform/report/RowSource.h"

#include "QStringPrint.h"

#include <gtest/gtest.h>

using namespace platform::report;

namespace {
// A portrait report with the header and detail bands a builder fills, plus a page footer label the
// builder is not handed. The pointers refer to objects made through `report`, so a copied Listing
// would still point at the bands of the first one.
struct Listing {
    Report report;
    Band* header;
    Band* detail;
    Label* footerDate;
    Listing()
    {
        report.setUnit(Unit::Pixels96);
        report.setMarginsMm(QMarginsF(10, 10, 10, 10));
        header = &report.addBand(BandType::ColumnHeader, QStringLiteral("ColumnHeaderBand1"), 20);
        detail = &report.addBand(BandType::Detail, QStringLiteral("DetailBand1"), 18);
        Band& footer = report.addBand(BandType::PageFooter, QStringLiteral("PageFooterBand1"), 20);
        footerDate = &footer.addLabel(QStringLiteral("QRLabel5"), QRectF(500, 2, 60, 16), QStringLiteral("Emissão:"));
    }
};

// The title is the field in lower case, so a test can tell a caption ("a") from the field name in
// the item names ("L_A", "F_A").
ListingColumn col(const QString& field, double width, bool visible = true)
{
    ListingColumn c;
    c.title = field.toLower();
    c.field = field;
    c.width = width;
    c.visible = visible;
    c.alignment = Qt::AlignRight;
    return c;
}
} // namespace

TEST(ListingBuilder, TurnsLandscapeAndFitsColumnsThatFitInNeitherToTheirTexts)
{
    Listing l;
    ASSERT_DOUBLE_EQ(l.report.bandWidth(), 718);
    ListingBuilder builder(l.report, *l.header, *l.detail);
    int turned = 0;
    // Set before build(), which calls it on turning the page. The footer label is moved here by
    // the caller, from 500 to 828; a second call would push it further and fail the check below.
    builder.onLandscape = [&] {
        ++turned;
        l.footerDate->geometry.translate(328, 0);
    };
    // Visible widths add up to 1200; with four gaps of 10 and the start at 1 that makes 1241, more
    // than the 718 of portrait and the 1047 of landscape.
    std::vector<ListingColumn> columns{col(QStringLiteral("A"), 300), col(QStringLiteral("OCULTA"), 50, false),
                                       col(QStringLiteral("B"), 300), col(QStringLiteral("C"), 200),
                                       col(QStringLiteral("D"), 300), col(QStringLiteral("E"), 100)};
    // The hidden column still takes index 1 in this list, so C is at 3.
    columns[3].wraps = true; // C
    // With true the hidden column is left out of both the result and the bands; the next test
    // passes false and gets it.
    const ListingResult result = builder.build(columns, true);

    EXPECT_TRUE(result.turnedLandscape);
    EXPECT_EQ(turned, 1);
    EXPECT_EQ(l.report.orientation(), QPageLayout::Landscape);
    EXPECT_DOUBLE_EQ(l.report.bandWidth(), 1047);
    EXPECT_DOUBLE_EQ(l.footerDate->geometry.left(), 828);
    const QStringList fields{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D"),
                             QStringLiteral("E")};
    EXPECT_EQ(result.fields, fields);
    EXPECT_EQ(l.header->item(QStringLiteral("L_OCULTA")), nullptr);

    // Laid out, the grid's 1241 pixels become the texts' widths, from 1 with the gap between them, the
    // wrapping column taking the room to spare; the texts keep their size.
    MemoryRowSource rows(
        {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D"), QStringLiteral("E")},
        {{QStringLiteral("a1"), QStringLiteral("b1"), QStringLiteral("c1"), QStringLiteral("d1"),
          QStringLiteral("e1")}});
    // The report is given only the address of `rows`, which has to live through prepare(). The
    // fitted widths are checked after that call.
    l.report.source = &rows;
    l.report.prepare();
    double left = 1;
    for (const QString& f : fields) {
        auto* label = dynamic_cast<Label*>(l.header->item(QStringLiteral("L_") + f));
        auto* field = dynamic_cast<DataField*>(l.detail->item(QStringLiteral("F_") + f));
        // A missing item or one of another type casts to null, so this stops the test before the
        // pointers are used.
        ASSERT_TRUE(label && field) << f.toStdString();
        EXPECT_DOUBLE_EQ(field->geometry.left(), left) << f.toStdString();
        EXPECT_EQ(field->geometry.left(), label->geometry.left());
        EXPECT_EQ(field->geometry.width(), label->geometry.width());
        EXPECT_EQ(field->stretch, f == QLatin1String("C"));
        EXPECT_DOUBLE_EQ(field->font.pointSizeF(), 10);
        EXPECT_TRUE(label->font.bold());
        EXPECT_EQ(label->caption, f.toLower());
        // The next column must begin one gap after this one ends. After the last column this
        // leaves `left` 10 too far, hence the subtraction below.
        left = field->geometry.right() + 10;
    }
    EXPECT_NEAR(left - 10, 1047, 1e-6);
    // Down from 300: a column that does not wrap shrinks to its text, and C takes what is left.
    EXPECT_LT(l.detail->item(QStringLiteral("F_A"))->geometry.width(), 40);
    EXPECT_EQ(l.report.textOf(QStringLiteral("F_D")), QStringLiteral("d1"));
    EXPECT_EQ(l.report.textOf(QStringLiteral("F_E")), QStringLiteral("e1"));
    EXPECT_EQ(l.report.textOf(QStringLiteral("L_C")), QStringLiteral("c"));
}

TEST(ListingBuilder, AllColumnsIncludingHiddenOnesAndNoTurnWhenTheyFit)
{
    Listing l;
    ListingBuilder builder(l.report, *l.header, *l.detail);
    // 1 + 100 + 10 + 50 = 161, well within 718, so the page stays upright. The second column
    // starts at 1 + 100 + 10 = 111.
    const ListingResult result =
        builder.build({col(QStringLiteral("A"), 100), col(QStringLiteral("OCULTA"), 50, false)}, false);
    EXPECT_FALSE(result.turnedLandscape);
    EXPECT_EQ(l.report.orientation(), QPageLayout::Portrait);
    EXPECT_EQ(result.fields, (QStringList{QStringLiteral("A"), QStringLiteral("OCULTA")}));
    EXPECT_DOUBLE_EQ(l.detail->item(QStringLiteral("F_OCULTA"))->geometry.left(), 111);
}
