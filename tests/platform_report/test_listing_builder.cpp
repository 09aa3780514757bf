// Listings built from grid columns: left to right with a gap, landscape on overflow, scaled down to the
// landscape page when they overflow that too.
#include "platform/report/ListingBuilder.h"
#include "platform/report/Report.h"
#include "platform/report/RowSource.h"

#include "QStringPrint.h"

#include <gtest/gtest.h>

using namespace platform::report;

namespace {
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

TEST(ListingBuilder, TurnsLandscapeAndScalesColumnsThatFitInNeither)
{
    Listing l;
    ASSERT_DOUBLE_EQ(l.report.bandWidth(), 718);
    ListingBuilder builder(l.report, *l.header, *l.detail);
    int turned = 0;
    builder.onLandscape = [&] {
        ++turned;
        l.footerDate->geometry.translate(328, 0);
    };
    const ListingResult result = builder.build({col(QStringLiteral("A"), 300), col(QStringLiteral("OCULTA"), 50, false),
                                                col(QStringLiteral("B"), 300), col(QStringLiteral("C"), 200),
                                                col(QStringLiteral("D"), 300), col(QStringLiteral("E"), 100)},
                                               true);

    EXPECT_TRUE(result.turnedLandscape);
    EXPECT_EQ(turned, 1);
    EXPECT_EQ(l.report.orientation(), QPageLayout::Landscape);
    EXPECT_DOUBLE_EQ(l.report.bandWidth(), 1047);
    EXPECT_DOUBLE_EQ(l.footerDate->geometry.left(), 828);
    const QStringList fields{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D"),
                             QStringLiteral("E")};
    EXPECT_EQ(result.fields, fields);

    // Unscaled the columns would start at 1, 311, 621, 831 and 1141 and end at 1241: all of it is scaled
    // down to the landscape page, texts too.
    const double scale = 1047.0 / 1241.0;
    EXPECT_DOUBLE_EQ(result.scale, scale);
    const QList<double> lefts{1, 311, 621, 831, 1141};
    const QList<double> widths{300, 300, 200, 300, 100};
    const double textSize = 10; // the items' own size
    for (int i = 0; i < fields.size(); ++i) {
        auto* label = dynamic_cast<Label*>(l.header->item(QStringLiteral("L_") + fields[i]));
        auto* field = dynamic_cast<DataField*>(l.detail->item(QStringLiteral("F_") + fields[i]));
        ASSERT_TRUE(label && field) << fields[i].toStdString();
        EXPECT_DOUBLE_EQ(label->geometry.left(), lefts[i] * scale);
        EXPECT_DOUBLE_EQ(field->geometry.left(), lefts[i] * scale);
        EXPECT_DOUBLE_EQ(field->geometry.width(), widths[i] * scale);
        EXPECT_EQ(field->geometry.width(), label->geometry.width());
        EXPECT_LE(field->geometry.right(), l.report.bandWidth() + 1e-9);
        EXPECT_NEAR(field->font.pointSizeF(), textSize * scale, 0.01);
        EXPECT_TRUE(label->font.bold());
        EXPECT_EQ(label->caption, fields[i].toLower());
        EXPECT_EQ(field->field, fields[i]);
    }
    EXPECT_EQ(l.header->item(QStringLiteral("L_OCULTA")), nullptr);

    // The listing prints its rows.
    MemoryRowSource rows(
        {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D"), QStringLiteral("E")},
        {{QStringLiteral("a1"), QStringLiteral("b1"), QStringLiteral("c1"), QStringLiteral("d1"),
          QStringLiteral("e1")}});
    l.report.source = &rows;
    l.report.prepare();
    EXPECT_EQ(l.report.textOf(QStringLiteral("F_D")), QStringLiteral("d1"));
    EXPECT_EQ(l.report.textOf(QStringLiteral("F_E")), QStringLiteral("e1"));
    EXPECT_EQ(l.report.textOf(QStringLiteral("L_C")), QStringLiteral("c"));
}

TEST(ListingBuilder, AllColumnsIncludingHiddenOnesAndNoTurnWhenTheyFit)
{
    Listing l;
    ListingBuilder builder(l.report, *l.header, *l.detail);
    const ListingResult result =
        builder.build({col(QStringLiteral("A"), 100), col(QStringLiteral("OCULTA"), 50, false)}, false);
    EXPECT_FALSE(result.turnedLandscape);
    EXPECT_EQ(l.report.orientation(), QPageLayout::Portrait);
    EXPECT_EQ(result.fields, (QStringList{QStringLiteral("A"), QStringLiteral("OCULTA")}));
    EXPECT_DOUBLE_EQ(l.detail->item(QStringLiteral("F_OCULTA"))->geometry.left(), 111);
}
