// A grid cell's text laid out once and kept, and a check box alone in its cell: each paints what the plain
// style paints, for every kind of cell text and check state, and a kept layout never stands in for another
// text, width or font; a cell a style sheet styles is left to the style. A cell's colours put into its
// option: a colouring kept from the cell before never stands in for another palette or colour group.
#include "UiTestSupport.h"
#include "platform/ui/CellStyle.h"
#include "platform/ui/CellTextCache.h"
#include <QPainter>
#include <QStyle>
#include <QTableView>

using platform::ui::CellTextCache;

namespace {

// Fills in by hand the option a view would pass to its delegate, so both painters get the same
// input. The option keeps a bare pointer to the view, so the view must outlive it.
QStyleOptionViewItem cellOption(const QTableView& view, const QString& text, int width, Qt::Alignment alignment)
{
    QStyleOptionViewItem o;
    o.initFrom(&view);
    o.widget = &view;
    // The cell starts away from the image's corner, so a painter that ignores the cell's position
    // gives a different picture. The widest cell used, 220 px, ends at x = 223, inside the 240 px
    // image.
    o.rect = QRect(3, 2, width, view.fontMetrics().height() + 4);
    o.text = text;
    o.font = view.font();
    o.fontMetrics = QFontMetrics(o.font);
    o.features = QStyleOptionViewItem::HasDisplay;
    o.displayAlignment = alignment;
    o.textElideMode = Qt::ElideRight;
    o.showDecorationSelected = true;
    o.state |= QStyle::State_Enabled;
    o.state &= ~QStyle::State_HasFocus; // the focused cell is left to the style
    return o;
}

// The reference picture. Size, format and white ground match those in byCache, so comparing the
// two images compares them pixel by pixel. The style comes from o.widget, which therefore must be
// set.
QImage byStyle(const QStyleOptionViewItem& o)
{
    QImage image(240, 40, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels; without the fill, the parts no painter touches could
    // differ by chance.
    image.fill(Qt::white);
    QPainter p(&image);
    o.widget->style()->drawControl(QStyle::CE_ItemViewItem, &o, &p, o.widget);
    return image;
}

// Takes the cache from the caller, so what it keeps lasts from one cell to the next. A refused
// paint is reported here, but the caller's comparison still runs.
QImage byCache(const CellTextCache& cache, const QStyleOptionViewItem& o)
{
    QImage image(240, 40, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter p(&image);
    EXPECT_TRUE(cache.paint(&p, o));
    return image;
}

} // namespace

// One cache serves all rows in both passes. Neighbouring rows share most of their traits: the same
// text at 80 and then 220 px, the same amount unselected and then selected. A layout reused by
// mistake then shows up as a wrong picture.
TEST(CellText, PaintsWhatTheStylePaintsAndKeepsNoLayoutForAnotherCell)
{
    const uitest::AppSheet plain{QString()};
    QTableView view;
    view.resize(300, 200);
    uitest::activate(view);
    const CellTextCache cache;
    const struct {
        const char* text;
        int width;
        Qt::Alignment alignment;
        bool selected;
        bool bold;
        int points = 0; // a font larger than the cell, whose glyphs the cell cuts
    } cells[] = {
        {"Ana", 120, Qt::AlignLeft | Qt::AlignVCenter, false, false},
        {"Transportes Rodoviários Ltda", 80, Qt::AlignLeft | Qt::AlignVCenter, false, false},  // cut
        {"Transportes Rodoviários Ltda", 220, Qt::AlignLeft | Qt::AlignVCenter, false, false}, // whole, wider
        {"1.220,75", 120, Qt::AlignRight | Qt::AlignVCenter, false, false},
        {"1.220,75", 120, Qt::AlignRight | Qt::AlignVCenter, true, false},
        {"19/12/2026 10:15:00", 60, Qt::AlignCenter, false, true},
        {"Bruno", 120, Qt::AlignLeft | Qt::AlignVCenter, false, false}, // same width as "Ana"
        {"", 120, Qt::AlignLeft | Qt::AlignVCenter, true, false},
        {"Ágil Transportes", 120, Qt::AlignLeft | Qt::AlignVCenter, false, false, 26},
        {"Ágil", 120, Qt::AlignRight | Qt::AlignVCenter, true, true, 26},
    };
    for (int pass = 0; pass < 2; ++pass) // the second pass paints from the kept layouts
        for (const auto& c : cells) {
            // Each row starts from a fresh option, so a bold or enlarged font or a selection does
            // not leak into the next. The texts hold accented letters in UTF-8, hence fromUtf8.
            QStyleOptionViewItem o = cellOption(view, QString::fromUtf8(c.text), c.width, c.alignment);
            if (c.selected)
                o.state |= QStyle::State_Selected;
            o.font.setBold(c.bold);
            // Zero means the row keeps the view's own size; setPointSize accepts only sizes above
            // zero.
            if (c.points)
                o.font.setPointSize(c.points);
            EXPECT_EQ(byCache(cache, o), byStyle(o)) << c.text << " in " << c.width << " px, pass " << pass;
        }
}

TEST(CellText, PaintsACheckBoxAloneInItsCellAsTheStyleDoes)
{
    const uitest::AppSheet plain{QString()};
    QTableView view;
    view.resize(300, 200);
    uitest::activate(view);
    const CellTextCache cache;
    // The last three rows each change one thing from the second, a ticked box, enabled and
    // unselected at 60 px: first the selection, then the enabled state, then the width.
    const struct {
        Qt::CheckState state;
        bool selected;
        bool enabled;
        int width;
    } cells[] = {
        {Qt::Unchecked, false, true, 60}, {Qt::Checked, false, true, 60},  {Qt::PartiallyChecked, false, true, 60},
        {Qt::Checked, true, true, 60},    {Qt::Checked, false, false, 60}, {Qt::Checked, false, true, 90},
    };
    for (int pass = 0; pass < 2; ++pass) // the second pass paints from the kept boxes
        for (const auto& c : cells) {
            // The text must be empty: a check box beside a text is refused, as the next test
            // shows.
            QStyleOptionViewItem o = cellOption(view, QString(), c.width, Qt::AlignCenter);
            o.features |= QStyleOptionViewItem::HasCheckIndicator;
            o.checkState = c.state;
            if (c.selected)
                o.state |= QStyle::State_Selected;
            if (!c.enabled)
                o.state &= ~QStyle::State_Enabled;
            EXPECT_EQ(byCache(cache, o), byStyle(o))
                << "state " << int(c.state) << (c.selected ? ", selected" : "") << (c.enabled ? "" : ", disabled")
                << ", pass " << pass;
        }
}

TEST(CellText, LeavesToTheStyleWhatItDoesNotLayOut)
{
    const uitest::AppSheet plain{QString()};
    QWidget window;
    // The view is a child of the window, so a sheet set on the window reaches it as an ancestor's
    // sheet.
    auto* view = new QTableView(&window);
    uitest::activate(window);
    const CellTextCache cache;
    QImage image(240, 40, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&image);
    // Starts each time from a plain "Ana" cell and applies one change, so a refusal can be put
    // down to that change. The image is not filled, as its pixels are not compared.
    const auto refused = [&](const std::function<void(QStyleOptionViewItem&)>& change) {
        QStyleOptionViewItem o = cellOption(*view, QStringLiteral("Ana"), 100, Qt::AlignLeft | Qt::AlignVCenter);
        change(o);
        return !cache.paint(&p, o);
    };
    const auto unchanged = [](QStyleOptionViewItem&) {};
    // The unchanged cell must be accepted first, or every refusal expected below would pass
    // without proving anything.
    ASSERT_FALSE(refused(unchanged));
    // A check box beside a text.
    EXPECT_TRUE(refused([](auto& o) { o.features |= QStyleOptionViewItem::HasCheckIndicator; }));
    EXPECT_TRUE(refused([](auto& o) { o.features |= QStyleOptionViewItem::WrapText; }));
    EXPECT_TRUE(refused([](auto& o) { o.state |= QStyle::State_HasFocus; }));
    EXPECT_TRUE(refused([](auto& o) { o.text = QStringLiteral("duas\nlinhas"); }));
    EXPECT_TRUE(refused([](auto& o) { o.direction = Qt::RightToLeft; }));
    // Any cell under a style sheet: the application's, the view's own, an ancestor's.
    {
        // The sheet lasts as long as this block.
        const uitest::AppSheet sheet(QStringLiteral("QTableView::item { color: red }"));
        EXPECT_TRUE(refused(unchanged)) << "the application's sheet";
    }
    // Checks that the plain cell is accepted again, so the refusals in the loop below cannot be
    // left over from the application's sheet.
    ASSERT_FALSE(refused(unchanged));
    for (QWidget* styled : {static_cast<QWidget*>(view), &window}) {
        styled->setStyleSheet(QStringLiteral("QTableView::item { padding: 4px }"));
        EXPECT_TRUE(refused(unchanged)) << (styled == view ? "the view's own sheet" : "its window's sheet");
        // Cleared before the next turn, so the window's sheet is tried on a view without a sheet
        // of its own.
        styled->setStyleSheet(QString());
    }
}

TEST(CellColours, EachCellKeepsItsOwnPaletteAndColourGroup)
{
    QPalette plain;
    plain.setColor(QPalette::Base, Qt::white);
    // Differs from plain in Base alone. If the fifth cell took the colouring kept from the fourth,
    // its Base would be white where yellow is expected.
    QPalette tinted = plain;
    tinted.setColor(QPalette::Base, Qt::yellow);
    const QColor blue(Qt::blue), green(0, 128, 0), navy(0x0A, 0x24, 0x6A);
    const struct {
        const QPalette* palette;
        QPalette::ColorGroup group;
        QColor background;
        QColor text;
    } cells[] = {
        {&plain, QPalette::Active, {}, blue},        {&plain, QPalette::Disabled, {}, blue}, // a read-only cell
        {&plain, QPalette::Active, navy, Qt::white}, {&plain, QPalette::Active, {}, green},
        {&tinted, QPalette::Active, {}, green},      {&plain, QPalette::Inactive, {}, green},
    };
    for (const auto& c : cells) {
        QStyleOptionViewItem o;
        o.palette = *c.palette;
        // Set after the palette is copied, because the copy also brings along the current group of
        // its source.
        o.palette.setCurrentColorGroup(c.group);
        platform::ui::CellStyle style;
        style.background = c.background;
        style.text = c.text;
        platform::ui::applyCellStyle(o, style);
        // The expected palette is built without the code under test. The background goes to
        // Highlight, and an invalid one leaves the palette's own Highlight. setColor without a
        // group sets all three groups, so the loops below check each of them, not just the current
        // one.
        QPalette expected = *c.palette;
        if (c.background.isValid())
            expected.setColor(QPalette::Highlight, c.background);
        expected.setColor(QPalette::Text, c.text);
        expected.setColor(QPalette::HighlightedText, c.text);
        const QString cell = c.text.name() + u' ' + QString::number(int(c.group));
        EXPECT_EQ(o.palette.currentColorGroup(), c.group) << qPrintable(cell);
        for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
            for (QPalette::ColorRole r :
                 {QPalette::Base, QPalette::Text, QPalette::HighlightedText, QPalette::Highlight})
                EXPECT_EQ(o.palette.color(g, r), expected.color(g, r)) << qPrintable(cell) << " role " << int(r);
    }
}
