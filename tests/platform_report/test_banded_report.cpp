// Layout of banded reports, read back by item name: bands per page, groups, totals, events, growth.
#include "ReportFixtures.h"

#include "platform/report/ValueFormat.h"

#include "QStringPrint.h"
#include <QBuffer>

#include <gtest/gtest.h>
#include <stdexcept>

using namespace platform::report;
using report_test::OrdersReport;

namespace {
// Collects the printed texts of one item in the order they were placed. Pages count from 1, so 0
// can stand for all pages.
QStringList texts(const Report& r, const QString& name, int page = 0)
{
    QStringList out;
    for (const PlacedItem* p : r.placed(name))
        if (page == 0 || p->page == page)
            out << p->text;
    return out;
}
} // namespace

TEST(BandedReport, TwoPagesWithHeadersFootersGroupsAndTotals)
{
    OrdersReport f;
    f.report.prepare();
    const Report& r = f.report;
    // Must stop the test on failure, because the second page is indexed further down.
    ASSERT_EQ(r.pageCount(), 2);

    for (int page : {1, 2}) {
        EXPECT_EQ(r.textOf(QStringLiteral("lbTitulo"), page), QStringLiteral("Relação de Pedidos"));
        EXPECT_EQ(r.textOf(QStringLiteral("lbNumero"), page), QStringLiteral("Número"));
        EXPECT_EQ(r.textOf(QStringLiteral("svEmissao"), page), QStringLiteral("05/03/2024 14:30:00"));
    }
    EXPECT_EQ(r.textOf(QStringLiteral("svPagina"), 1), QStringLiteral("1 de 2"));
    EXPECT_EQ(r.textOf(QStringLiteral("svPagina"), 2), QStringLiteral("2 de 2"));

    // The second customer does not fit below the first and is kept together on page 2.
    EXPECT_EQ(texts(r, QStringLiteral("fdCliente"), 1), QStringList{QStringLiteral("ALFA LTDA")});
    EXPECT_EQ(texts(r, QStringLiteral("fdCliente"), 2), QStringList{QStringLiteral("BETA S.A.")});
    EXPECT_EQ(texts(r, QStringLiteral("fdNumero"), 1).size(), 25);
    EXPECT_EQ(texts(r, QStringLiteral("fdNumero"), 2).front(), QStringLiteral("26"));

    // Formats, group footers showing the last row of their group, totals per group and overall.
    EXPECT_EQ(texts(r, QStringLiteral("fdPeso")).front(), QStringLiteral("1.000,50"));
    EXPECT_EQ(texts(r, QStringLiteral("fdData")).front(), QStringLiteral("06/03/2024"));
    EXPECT_EQ(texts(r, QStringLiteral("fdClienteFim")),
              (QStringList{QStringLiteral("ALFA LTDA"), QStringLiteral("BETA S.A.")}));
    // First group: 25 x 1000 + (1 + ... + 25) / 2 = 25000 + 162.5. Second group: 25000 + (26 + ...
    // + 50) / 2 = 25000 + 475. Together they make the 50.637,50 checked below.
    EXPECT_EQ(texts(r, QStringLiteral("fdPesoGrupo")),
              (QStringList{QStringLiteral("25.162,50"), QStringLiteral("25.475,00")}));
    EXPECT_EQ(r.textOf(QStringLiteral("lbTotal"), 2), QStringLiteral("TOTAL"));
    EXPECT_EQ(r.textOf(QStringLiteral("fdPesoTotal"), 2), QStringLiteral("50.637,50"));

    // Geometry: margins of 10 mm, the footer at the bottom margin, the header on top.
    const PlacedItem* title = r.pages()[1].find(QStringLiteral("lbTitulo"));
    // Placed rectangles are measured from the page's corner, not from the band: 10 of margin + 40
    // inside the band. The top is 10 + 2 in the same way.
    EXPECT_DOUBLE_EQ(title->rect.left(), 50.0);
    EXPECT_DOUBLE_EQ(title->rect.top(), 12.0);
    // Page height less bottom margin less footer band gives the top of the band, 277; the label
    // sits 2 below it.
    EXPECT_DOUBLE_EQ(r.pages()[0].find(QStringLiteral("lbPagina"))->rect.top(), 297.0 - 10 - 10 + 2);
    const auto details = r.placed(QStringLiteral("fdNumero"));
    // Rows follow each other at the height of the detail band, with no gap.
    EXPECT_DOUBLE_EQ(details[1]->rect.top() - details[0]->rect.top(), 6.0);

    // Alternating row background: white, grey, white ...
    const auto backgrounds = r.placed(QStringLiteral("bdDetalhe"));
    ASSERT_EQ(backgrounds.size(), 50u);
    EXPECT_EQ(backgrounds[0]->fill, QColor(Qt::white));
    EXPECT_EQ(backgrounds[1]->fill, QColor(0xDB, 0xDB, 0xDB));
    EXPECT_EQ(backgrounds[2]->fill, QColor(Qt::white));
}

TEST(BandedReport, FirstPageHeaderAndLastPageFooterOptions)
{
    OrdersReport f;
    f.report.printFirstPageHeader = false;
    f.report.printLastPageFooter = false;
    f.report.prepare();
    ASSERT_EQ(f.report.pageCount(), 2);
    // Each switch affects one page: the header is missing on page 1 but back on page 2, and the
    // footer is missing on the last page while page 1 keeps it.
    EXPECT_EQ(f.report.pages()[0].find(QStringLiteral("lbTitulo")), nullptr);
    EXPECT_NE(f.report.pages()[1].find(QStringLiteral("lbTitulo")), nullptr);
    EXPECT_NE(f.report.pages()[0].find(QStringLiteral("svPagina")), nullptr);
    EXPECT_EQ(f.report.pages()[1].find(QStringLiteral("svPagina")), nullptr);
    // Without the header the column header moves up to the top margin.
    EXPECT_DOUBLE_EQ(f.report.pages()[0].find(QStringLiteral("lbNumero"))->rect.top(), 11.0);
}

TEST(BandedReport, BeforePrintHidesAndFillsItemsAndCanSkipTheBand)
{
    OrdersReport f;
    Report& r = f.report;
    r.itemAs<Label>(QStringLiteral("lbTitulo"))->caption = QStringLiteral("Ordem Carregamento"); // set at run time
    Band* detail = r.band(QStringLiteral("bdDetalhe"));
    // Runs before each row is placed, with the source standing on that row, so the value read
    // belongs to the row about to print. Visibility stays as last set, which is why it is assigned
    // for odd and even rows alike. Setting print to false drops the whole band for that row.
    detail->beforePrint = [&](Band& band, bool& print) {
        const int n = f.rows.value(QStringLiteral("NUMERO")).toInt();
        band.item(QStringLiteral("fdPeso"))->visible = n % 2 == 0;
        print = n != 3;
    };
    // A disabled band leaves nothing on the page, which the missing total label confirms at the
    // end.
    r.band(QStringLiteral("bdResumo"))->enabled = false;
    r.prepare();

    EXPECT_EQ(r.textOf(QStringLiteral("lbTitulo"), 1), QStringLiteral("Ordem Carregamento"));
    const auto numbers = texts(r, QStringLiteral("fdNumero"));
    EXPECT_EQ(numbers.size(), 49);
    EXPECT_FALSE(numbers.contains(QStringLiteral("3")));
    // Row 3, the one skipped, is odd and had its weight hidden already, so all 25 even rows
    // remain.
    EXPECT_EQ(texts(r, QStringLiteral("fdPeso")).size(), 25); // even rows only
    EXPECT_TRUE(r.placed(QStringLiteral("lbTotal")).empty());
}

TEST(BandedReport, EventErrorsPropagate)
{
    OrdersReport f;
    f.report.band(QStringLiteral("bdDetalhe"))->beforePrint = [](Band&, bool&) {
        throw std::runtime_error("ORA-00942");
    };
    EXPECT_THROW(f.report.prepare(), std::runtime_error);
    // An exception from an event leaves no half-finished pages behind.
    EXPECT_TRUE(f.report.pages().empty());

    OrdersReport g;
    g.report.band(QStringLiteral("bdDetalhe"))
        ->addField(QStringLiteral("fdNada"), QRectF(0, 0, 10, 5), QStringLiteral("NAO_EXISTE"));
    // Adding a field with an unknown name is accepted; the error comes when the layout reads the
    // rows.
    EXPECT_THROW(g.report.prepare(), std::runtime_error);
}

TEST(BandedReport, MemoGrowsItsBandAndPushesTheNextRow)
{
    // The middle text is 40 repeats of "palavra ab ", 440 characters with spaces to wrap at; the
    // short rows around it show the normal height and the shift of what follows.
    MemoryRowSource rows(
        {QStringLiteral("TEXTO")},
        {{QStringLiteral("curto")},
         {QString(400, QLatin1Char('x')).replace(QLatin1String("xxxxxxxxxx"), QLatin1String("palavra ab "))},
         {QStringLiteral("fim")}});
    Report r;
    r.source = &rows;
    // The band is 6 high and the memo 5, leaving the gap of 1 that must survive the growth.
    Band& detail = r.addBand(BandType::Detail, QStringLiteral("bdDetalhe"), 6);
    Memo& memo = detail.add<Memo>(QStringLiteral("mmTexto"), QRectF(0, 0, 60, 5));
    memo.field = QStringLiteral("TEXTO");
    r.prepare();

    const auto memos = r.placed(QStringLiteral("mmTexto"));
    ASSERT_EQ(memos.size(), 3u);
    EXPECT_DOUBLE_EQ(memos[0]->rect.height(), 5.0);
    EXPECT_GT(memos[1]->rect.height(), 15.0);                              // several wrapped lines
    // The third row starts where the grown band ends, so the band took on the same extra height as
    // its memo.
    EXPECT_DOUBLE_EQ(memos[2]->rect.top(), memos[1]->rect.bottom() + 1.0); // the gap below the memo kept

    // A fixed-height memo keeps its height and clips.
    memo.stretch = false;
    // Preparing again lays the report out afresh, so index 1 is still the long text and not an
    // item left from the first run.
    r.prepare();
    EXPECT_DOUBLE_EQ(r.placed(QStringLiteral("mmTexto"))[1]->rect.height(), 5.0);
    EXPECT_TRUE(r.placed(QStringLiteral("mmTexto"))[1]->clip);
}

TEST(BandedReport, SubDetailIsReopenedForEachGroup)
{
    // Both sources are declared before the report that points to them, and so outlive it.
    MemoryRowSource orders({QStringLiteral("PEDIDO")}, {{1}, {2}});
    MemoryRowSource items;
    items.setFields({QStringLiteral("PRODUTO")});
    QStringList reopened;

    Report r;
    r.source = &orders;
    Band& gh = r.addBand(BandType::GroupHeader, QStringLiteral("bdPedido"), 6);
    gh.addField(QStringLiteral("fdPedido"), QRectF(0, 0, 20, 5), QStringLiteral("PEDIDO"));
    // A group can do without a footer band.
    r.addGroup(QStringLiteral("grPedido"), QStringLiteral("PEDIDO"), &gh, nullptr);
    Band& sub = r.addBand(BandType::SubDetail, QStringLiteral("bdItens"), 5);
    sub.source = &items;
    // Ties the sub-detail to the group header, so its rows are printed once for each order.
    sub.master = &gh;
    // Called for each group while the order source stands on that group's row, so the number read
    // is the current order. It fills in one product more than the order number: two for order 1,
    // three for order 2.
    sub.reopen = [&] {
        const int pedido = orders.value(QStringLiteral("PEDIDO")).toInt();
        reopened << QString::number(pedido);
        // Without this, the products of order 1 would be printed again under order 2.
        items.clear();
        for (int i = 1; i <= pedido + 1; ++i)
            items.addRow({QStringLiteral("P%1-%2").arg(pedido).arg(i)});
    };
    sub.addField(QStringLiteral("fdProduto"), QRectF(10, 0, 40, 5), QStringLiteral("PRODUTO"));
    r.prepare();

    EXPECT_EQ(reopened, (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
    EXPECT_EQ(texts(r, QStringLiteral("fdProduto")),
              (QStringList{QStringLiteral("P1-1"), QStringLiteral("P1-2"), QStringLiteral("P2-1"),
                           QStringLiteral("P2-2"), QStringLiteral("P2-3")}));
}

TEST(BandedReport, GroupPageBreakSwitchedByAnEventAndTwoPassPageCount)
{
    MemoryRowSource rows({QStringLiteral("PEDIDO")}, {{1}, {2}, {3}, {4}, {5}});
    Report r;
    r.source = &rows;
    Band& gh = r.addBand(BandType::GroupHeader, QStringLiteral("bdPedido"), 6);
    gh.addField(QStringLiteral("fdPedido"), QRectF(0, 0, 20, 5), QStringLiteral("PEDIDO"));
    Label& total = gh.addLabel(QStringLiteral("lbPaginas"), QRectF(30, 0, 40, 5), {});
    Group& g = r.addGroup(QStringLiteral("grPedido"), QStringLiteral("PEDIDO"), &gh, nullptr);
    // Two orders per page: every second group header switches the break on for the next group.
    int counter = 0;
    // Sets the caption just before the header is placed, so the text shows what the report knew of
    // its page count at that moment.
    gh.beforePrint = [&](Band&, bool&) { total.caption = QString::number(r.pageCount()); };
    // Takes effect on the following group. After header 2 the break goes on and order 3 opens page
    // 2; header 3 turns it off; header 4 turns it on and order 5 opens page 3.
    gh.afterPrint = [&](Band&) { g.newPageBefore = (++counter % 2) == 0; };
    r.prepare();

    ASSERT_EQ(r.pageCount(), 3);
    EXPECT_EQ(texts(r, QStringLiteral("fdPedido"), 1), (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
    EXPECT_EQ(texts(r, QStringLiteral("fdPedido"), 3), QStringList{QStringLiteral("5")});
    EXPECT_EQ(texts(r, QStringLiteral("lbPaginas")).front(), QStringLiteral("0")); // one pass: not known yet

    // Two passes: the events of the second pass know the count of the first.
    r.twoPass = true;
    // Runs at the start of a pass and puts back the state the events changed. A pass leaves the
    // counter at 5; going on from there, the first header would count as the sixth, switch the
    // break on and part order 1 from order 2.
    r.startPass = [&](Report&) {
        counter = 0;
        g.newPageBefore = false;
    };
    r.prepare();
    ASSERT_EQ(r.pageCount(), 3);
    EXPECT_EQ(texts(r, QStringLiteral("fdPedido"), 2), (QStringList{QStringLiteral("3"), QStringLiteral("4")}));
    // Captions of the first pass are replaced, so even the first header shows the final count.
    EXPECT_EQ(texts(r, QStringLiteral("lbPaginas")).front(), QStringLiteral("3"));
}

TEST(BandedReport, EditMaskAndBlobImage)
{
    QImage logo(8, 4, QImage::Format_RGB32);
    logo.fill(Qt::red);
    // The inner block ends the buffer's life before the bytes are used as a field value.
    QByteArray png;
    {
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        logo.save(&buffer, "PNG");
    }
    // The second row is the awkward one: a value shorter than its mask, and bytes that cannot be
    // decoded as an image.
    MemoryRowSource rows(
        {QStringLiteral("CNPJ"), QStringLiteral("LOGO")},
        {{QStringLiteral("12345678000199"), png}, {QStringLiteral("1234"), QByteArray("not a picture")}});
    Report r;
    r.source = &rows;
    Band& d = r.addBand(BandType::Detail, QStringLiteral("bd"), 10);
    // The parts after the mask say that the value comes without the literals (0) and that empty
    // places show "_". So "1234" fills the first four places and gives 12.34_.___/____-__.
    d.addField(QStringLiteral("fdCnpj"), QRectF(0, 0, 50, 5), QStringLiteral("CNPJ")).editMask =
        QStringLiteral("99.999.999/9999-99;0;_");
    ImageItem& img = d.add<ImageItem>(QStringLiteral("imLogo"), QRectF(60, 0, 20, 10));
    img.field = QStringLiteral("LOGO");
    // The design picture is 2 x 2 and the stored one 8 x 4, so the size alone tells which was
    // placed.
    QImage design(2, 2, QImage::Format_RGB32);
    design.fill(Qt::blue);
    img.image = design;
    r.prepare();

    EXPECT_EQ(texts(r, QStringLiteral("fdCnpj")),
              (QStringList{QStringLiteral("12.345.678/0001-99"), QStringLiteral("12.34_.___/____-__")}));
    // Values with the literals in place, and case conversion.
    EXPECT_EQ(formatMaskText(QStringLiteral("(99) 9999-9999;1;_"), QStringLiteral("(11) 2345-6789")),
              QStringLiteral("(11) 2345-6789"));
    // A mask without the extra parts is read as if the value contained its literals.
    EXPECT_EQ(formatMaskText(QStringLiteral("99/99"), QStringLiteral("12/34")), QStringLiteral("12/34"));
    // ">" turns the letters after it into capitals, and the hyphen is inserted because the value
    // lacks it.
    EXPECT_EQ(formatMaskText(QStringLiteral(">LL-000;0; "), QStringLiteral("ab123")), QStringLiteral("AB-123"));

    const auto images = r.placed(QStringLiteral("imLogo"));
    EXPECT_EQ(images[0]->image.size(), QSize(8, 4));
    EXPECT_EQ(images[1]->image.size(), QSize(2, 2)); // a bad picture keeps the design one
}

// "!" puts a short value at the end of the mask, its missing places (and their literals) in front.
TEST(BandedReport, EditMaskWithExclamationFillsFromTheEnd)
{
    struct Case {
        const char* mask;
        const char* value;
        const char* expected;
    };
    // A backslash in the mask makes the next character a literal. "2345678909" has 10 digits for
    // 11 places, so the first place stays blank: " 23.456.789-09". With "_" as the blank, "909"
    // takes the last three places and the literals in front still show: "___.___.__9-09". A value
    // holding its own literals, such as "3/45", is matched from the end too.
    const Case cases[] = {
        {"!000\\.000\\.000\\-00;0; ", "12345678909", "123.456.789-09"},
        {"!000\\.000\\.000\\-00;0; ", "2345678909", " 23.456.789-09"},
        {"!000\\.000\\.000\\-00;0;_", "909", "___.___.__9-09"},
        {"!##\\.###\\.###\\/####\\-##;0; ", "12345678000195", "12.345.678/0001-95"},
        {"!99/99;1;_", "3/45", "_3/45"},
        {"00000-000;0; ", "1001", "1001 -   "}, // without "!" the value starts at the first place
    };
    for (const Case& c : cases)
        EXPECT_EQ(formatMaskText(QString::fromUtf8(c.mask), QString::fromUtf8(c.value)), QString::fromUtf8(c.expected))
            << c.mask << " " << c.value;
}

// Form-style layouts: pixels at 96 dpi, bands in print order, a band that does not fit goes to the next page.
TEST(BandedReport, PixelFormBandThatDoesNotFitMovesToNextPage)
{
    struct Case {
        double copies;
        bool receipt;
        int pages;
    };
    // The page leaves 1123 - 19 = 1104 pixels for bands. Copies of 1004 plus a slip of 100 fill it
    // exactly and stay on one page, as do 1004 + 50 of receipt + 50 of slip. At 1005 one pixel is
    // missing and the slip moves to page 2.
    for (const Case c : {Case{1104 - 100, true, 1}, Case{1104 - 100, false, 1}, Case{1105 - 100, false, 2},
                         Case{1109 - 100, false, 2}}) {
        Report r;
        r.setUnit(Unit::Pixels96);
        r.setMarginsMm(QMarginsF(10, 5, 10, 0));
        // A4 at 96 dpi is 793.7 x 1122.5 pixels and the margins are 37.8 and 18.9; all are rounded
        // to whole pixels. The band width is then 794 - 2 x 38 = 718.
        ASSERT_EQ(r.pageSize(), QSizeF(794, 1123));
        ASSERT_EQ(r.margins(), QMarginsF(38, 19, 38, 0));
        ASSERT_DOUBLE_EQ(r.bandWidth(), 718);
        r.addBand(BandType::Title, QStringLiteral("bandTitulo"), 0);
        r.addBand(BandType::SubDetail, QStringLiteral("bandCopias"), c.copies);
        Band& receipt = r.addBand(BandType::SubDetail, QStringLiteral("bandRecibo"), 50);
        receipt.enabled = c.receipt; // disabled: nothing printed, no room taken
        receipt.addLabel(QStringLiteral("lbRecibo"), QRectF(0, 0, 100, 20), QStringLiteral("Recibo"));
        Band& slip = r.addBand(BandType::Summary, QStringLiteral("bandFicha"), 100);
        // Shrinks the slip to what the copies and the receipt leave free, here 50, so that the
        // page is filled to the last pixel.
        if (c.receipt)
            slip.height = 1104 - c.copies - 50;
        slip.addLabel(QStringLiteral("lbFicha"), QRectF(0, 0, 100, 20), QStringLiteral("Ficha"));
        r.prepare();
        EXPECT_EQ(r.pageCount(), c.pages) << c.copies;
        const PlacedItem* ficha = r.placed(QStringLiteral("lbFicha")).front();
        EXPECT_EQ(ficha->page, c.pages);
        EXPECT_DOUBLE_EQ(ficha->rect.left(), 38);
        EXPECT_EQ(r.placed(QStringLiteral("lbRecibo")).size(), c.receipt ? 1u : 0u);
        // Where the band came out, for callers that cut it out of the page.
        const PlacedBand* band = r.placedBand(QStringLiteral("bandFicha"));
        ASSERT_NE(band, nullptr);
        EXPECT_EQ(band->page, c.pages);
        // On one page the slip ends at the paper's edge, as the bottom margin is 0: it starts at
        // 1073 with the receipt and at 1023 without. After a break it starts at the top margin,
        // 19.
        EXPECT_EQ(band->rect, QRectF(38, c.pages == 1 ? 1123 - slip.height : 19, 718, slip.height)) << c.copies;
        // A disabled band has no placed band either, so callers must be ready for a null pointer.
        EXPECT_EQ(r.placedBand(QStringLiteral("bandRecibo")) != nullptr, c.receipt);
    }
}

TEST(BandedReport, ItemsAreFoundByNameAndOrderedByFrontAndBack)
{
    OrdersReport f;
    Band* header = f.report.band(QStringLiteral("bdCabecalho"));
    ReportItem* line = f.report.item(QStringLiteral("lnCabecalho"));
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(f.report.bandOf(*line), header);
    // The title was added to the header before the line; sending the line to the back reverses
    // that order.
    header->sendToBack(*line);
    f.report.prepare();
    const auto& items = f.report.pages()[0].items;
    // The position in the page's item list stands for the depth: what comes earlier lies further
    // back.
    const auto pos = [&](const QString& n) {
        return std::find_if(items.begin(), items.end(), [&](const PlacedItem& p) { return p.name == n; })
               - items.begin();
    };
    EXPECT_LT(pos(QStringLiteral("lnCabecalho")), pos(QStringLiteral("lbTitulo")));
}

// A report laid out again and again assigns the printables left from its last layout in place: each
// layout must place every printable as a report laid out once does, whatever the one before placed
// (more pages, a band background, a grown memo, a picture, a hidden printable).
TEST(BandedReport, LaidOutAgainAsWhenLaidOutOnce)
{
    // One set of switches for the report. A row count of 10 picks the short source; the states
    // with other counts use the fixture's 50 rows.
    struct Estado {
        const char* nome;
        int rows;
        bool background;
        int memoWords; // the summary's memo grows with its text
        bool picture;
        bool hidden; // the page header's title
        bool twoPass;
    };
    // The order matters: long and short layouts alternate, and the background, memo, picture and
    // title go on and off between neighbours, so that leftovers of one state could show in the
    // next. The state at index 4 is used again at the end of the test.
    const Estado estados[] = {
        {"as built", 50, true, 0, false, false, false},
        {"one page", 10, true, 0, false, false, false},
        {"two pages again, in two passes", 50, false, 60, true, true, true},
        {"memo short", 50, false, 1, true, false, false},
        {"memo long, one page", 10, true, 80, false, true, false},
        {"as built again", 50, true, 0, false, false, false},
    };
    QImage picture(6, 3, QImage::Format_RGB32);
    picture.fill(Qt::red);
    // Gives a report the extra memo and picture that the states switch. It must run once for each
    // report, and the short source has to outlive the report's use of it, because apply hands over
    // its address.
    const auto setUp = [&](OrdersReport& f, MemoryRowSource& few) {
        few.setFields({QStringLiteral("NUMERO"), QStringLiteral("CLIENTE"), QStringLiteral("PESO"),
                       QStringLiteral("DATA"), QStringLiteral("OBS")});
        // One customer gives one group, and ten rows of 6 mm keep the report on a single page.
        for (int i = 1; i <= 10; ++i)
            few.addRow({i, QStringLiteral("ALFA LTDA"), 1.0 * i, QDate(2024, 3, 5).addDays(i), QString()});
        Band& summary = *f.report.band(QStringLiteral("bdResumo"));
        summary.add<Memo>(QStringLiteral("mmObs"), QRectF(0, 8, 60, 5));
        f.report.band(QStringLiteral("bdCabecalho"))->add<ImageItem>(QStringLiteral("imLogo"), QRectF(0, 2, 30, 15));
    };
    // Assigns each setting for on and off alike: an invalid colour, an empty memo and a null
    // picture clear what the state before had set. A new switch in the states must be assigned
    // here in the same way, or the reused report would keep its old value while the fresh one has
    // the default.
    const auto apply = [&](OrdersReport& f, MemoryRowSource& few, const Estado& e) {
        Report& r = f.report;
        r.source = e.rows == 10 ? &few : &f.rows;
        r.band(QStringLiteral("bdDetalhe"))->background = e.background ? QColor(Qt::white) : QColor();
        QStringList words;
        for (int i = 0; i < e.memoWords; ++i)
            words << QStringLiteral("palavra");
        r.itemAs<Memo>(QStringLiteral("mmObs"))->lines = QStringList{words.join(u' ')};
        r.itemAs<ImageItem>(QStringLiteral("imLogo"))->image = e.picture ? picture : QImage();
        r.item(QStringLiteral("lbTitulo"))->visible = !e.hidden;
        r.twoPass = e.twoPass;
    };
    // Turns the whole layout into lines of text, so that a mismatch shows which page, band or item
    // differs. A property absent from this list is not compared, so a new one on placed items has
    // to be added here. Pictures are compared by size, not by content.
    const auto describe = [](const Report& r) {
        QStringList out;
        // An invalid colour becomes an empty text, which keeps "no colour" apart from opaque
        // black.
        const auto color = [](const QColor& c) { return c.isValid() ? QString::number(c.rgba(), 16) : QString(); };
        const auto rect = [](const QRectF& q) {
            return QStringLiteral("%1,%2,%3,%4").arg(q.x()).arg(q.y()).arg(q.width()).arg(q.height());
        };
        for (const LaidOutPage& page : r.pages()) {
            out << QStringLiteral("page %1 %2x%3 %4")
                       .arg(page.number)
                       .arg(page.size.width())
                       .arg(page.size.height())
                       .arg(page.unitsPerInch);
            for (const PlacedBand& b : page.bands)
                out << QStringLiteral("band %1 %2 %3").arg(b.name).arg(b.page).arg(rect(b.rect));
            for (const PlacedItem& p : page.items)
                out << QStringList{p.name,
                                   QString::number(int(p.kind)),
                                   QString::number(p.page),
                                   p.text,
                                   rect(p.rect),
                                   p.font.key(),
                                   color(p.color),
                                   QString::number(int(p.alignment)),
                                   QString::number(p.wordWrap),
                                   QString::number(p.justify),
                                   QString::number(p.clip),
                                   color(p.background),
                                   QString::number(int(p.frame)),
                                   QString::number(p.frameWidth),
                                   QString::number(int(p.orientation)),
                                   QString::number(p.penWidth),
                                   QString::number(int(p.penStyle)),
                                   color(p.penColor),
                                   color(p.fill),
                                   QString::number(int(p.shape)),
                                   QStringLiteral("%1x%2").arg(p.image.width()).arg(p.image.height()),
                                   QString::number(p.stretch),
                                   QString::number(p.keepAspect),
                                   QString::number(p.sharp),
                                   QString::number(p.isSystemVariable),
                                   QString::number(int(p.sysVar)),
                                   p.sysVarPrefix}
                           .join(u'|');
        }
        return out;
    };

    // This report lives through all the states, while the one it is compared with is built anew
    // for each.
    OrdersReport again;
    MemoryRowSource againFew;
    setUp(again, againFew);
    for (const Estado& e : estados) {
        SCOPED_TRACE(e.nome);
        OrdersReport once;
        MemoryRowSource onceFew;
        setUp(once, onceFew);
        // Both reports get the same state through the same function, so a difference in the result
        // can come only from what the reused one went through before.
        apply(once, onceFew, e);
        once.report.prepare();
        apply(again, againFew, e);
        again.report.prepare();
        EXPECT_EQ(describe(again.report), describe(once.report));
    }
    // The states differ where it matters: page counts, and a memo that grew.
    OrdersReport f;
    MemoryRowSource few;
    setUp(f, few);
    // Checks that the long memo really grows beyond its design height of 5 and that this state
    // fits on one page; otherwise the comparison above could pass without testing growth or a drop
    // in pages.
    apply(f, few, estados[4]);
    f.report.prepare();
    EXPECT_EQ(f.report.pageCount(), 1);
    EXPECT_GT(f.report.placed(QStringLiteral("mmObs")).front()->rect.height(), 5.0);
}
