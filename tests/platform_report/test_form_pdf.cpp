// The PDF output for forms written over and over: it shows what the general PDF output shows, on the
// first file and on later ones that take the parts that did not change from the files before.
#include "ReportFixtures.h"

#include "platform/report/FormPdf.h"
#include "platform/report/PdfContent.h"
#include "platform/report/ReportOutput.h"

#include "support/PdfPictures.h"

#include <QFile>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <iomanip>
#include <random>

#include <gtest/gtest.h>

using namespace platform::report;
using report_test::OrdersReport;

namespace {

QString pdfFonts(const QString& path)
{
    QProcess p;
    p.start(QStringLiteral("pdffonts"), {path});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Where the cross-reference table says each object begins, the object begins; empty when it does.
QString crossReferenceFault(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QStringLiteral("cannot read");
    const QByteArray pdf = f.readAll();
    const qsizetype start = pdf.lastIndexOf("startxref\n");
    if (start < 0)
        return QStringLiteral("no startxref");
    const qsizetype table = pdf.mid(start + 10).split('\n').value(0).toLongLong();
    const QList<QByteArray> lines = pdf.mid(table).split('\n');
    if (lines.size() < 3 || lines[0] != "xref")
        return QStringLiteral("no table at %1").arg(table);
    const int count = lines[1].split(' ').value(1).toInt();
    for (int n = 1; n < count; ++n) {
        const QByteArray& entry = lines.value(2 + n);
        if (entry.size() != 19 || !entry.endsWith(" n "))
            return QStringLiteral("entry %1: %2").arg(n).arg(QString::fromLatin1(entry));
        const qsizetype at = entry.left(10).toLongLong();
        if (!pdf.mid(at).startsWith(QByteArray::number(n) + " 0 obj\n"))
            return QStringLiteral("object %1 is not at %2").arg(n).arg(at);
    }
    return {};
}

// Writes the report both ways and compares what a reader shows of them; every font is embedded.
void expectSamePages(Report& report, const QTemporaryDir& dir, const QString& name)
{
    SCOPED_TRACE(name.toStdString());
    const QString general = dir.filePath(name + QStringLiteral("-geral.pdf"));
    const QString form = dir.filePath(name + QStringLiteral("-form.pdf"));
    writePdf(report, general);
    writeFormPdf(report, form);
    EXPECT_EQ(test_support::pdfViewDifference(general, form), QString());
    EXPECT_EQ(crossReferenceFault(form), QString());
    const QStringList fonts = pdfFonts(form).split(u'\n', Qt::SkipEmptyParts).mid(2);
    EXPECT_FALSE(fonts.isEmpty());
    for (const QString& line : fonts)
        EXPECT_TRUE(
            line.contains(QRegularExpression(QStringLiteral("CID TrueType\\s+Identity-H\\s+yes\\s+yes\\s+yes"))))
            << line.toStdString();
}

// A form with one printable of every kind, and a value that changes from file to file under a box
// that is drawn after it.
struct Form {
    Report report{QStringLiteral("rpForm")};
    Label* value = nullptr;
    ImageItem* bars = nullptr;

    Form()
    {
        report.setUnit(Unit::Pixels96);
        report.setMarginsMm(QMarginsF(10, 5, 10, 0));
        Band& band = report.addBand(BandType::Title, QStringLiteral("bdForm"), 600);
        Label& title =
            band.addLabel(QStringLiteral("lbTitle"), QRectF(10, 5, 300, 30), QStringLiteral("Cobrança Ωmega €"));
        title.font = QFont(QStringLiteral("Arial"), 18, QFont::Bold);
        Label& centred = band.addLabel(QStringLiteral("lbCentred"), QRectF(320, 10, 200, 16), QStringLiteral("Centro"));
        centred.alignment = Qt::AlignHCenter | Qt::AlignVCenter;
        centred.frame = Qt::LeftEdge | Qt::RightEdge;
        Label& right = band.addLabel(QStringLiteral("lbRight"), QRectF(530, 10, 150, 16), QStringLiteral("123.456,78"));
        right.alignment = Qt::AlignRight | Qt::AlignTop;
        right.transparent = false;
        right.background = QColor(230, 230, 230);
        right.frame = Qt::TopEdge | Qt::BottomEdge | Qt::LeftEdge | Qt::RightEdge;
        right.frameWidth = 2;
        // The same text again, placed otherwise.
        Label& low = band.addLabel(QStringLiteral("lbLow"), QRectF(320, 30, 120, 24), QStringLiteral("Centro"));
        low.alignment = Qt::AlignRight | Qt::AlignBottom;
        Label& cut =
            band.addLabel(QStringLiteral("lbCut"), QRectF(10, 40, 60, 14), QStringLiteral("Texto longo demais"));
        cut.font.setPointSize(8);

        Memo& memo = band.add<Memo>(QStringLiteral("mmTerms"), QRectF(10, 60, 330, 60));
        memo.lines = {QStringLiteral("Após o vencimento cobrar multa de 2% e juros de 1% ao mês, sem prejuízo de "
                                     "outras cobranças previstas no contrato, até o pagamento.")};
        memo.justify = true;
        memo.stretch = false;
        memo.font.setPointSize(7);

        LineItem& dotted = band.add<LineItem>(QStringLiteral("lnCut"), QRectF(0, 130, 700, 0));
        dotted.penStyle = Qt::DotLine;
        band.add<LineItem>(QStringLiteral("lnThick"), QRectF(0, 140, 700, 0)).penWidth = 3;
        band.add<LineItem>(QStringLiteral("lnRule"), QRectF(350, 60, 0, 60), Qt::Vertical);
        Shape& ellipse = band.add<Shape>(QStringLiteral("shEllipse"), QRectF(370, 60, 80, 50), ShapeKind::Ellipse);
        ellipse.fill = QColor(200, 30, 30);
        band.add<Shape>(QStringLiteral("shRound"), QRectF(460, 60, 80, 50), ShapeKind::RoundedRectangle).penWidth = 2;

        ImageItem& logo = band.add<ImageItem>(QStringLiteral("imgLogo"), QRectF(560, 60, 120, 40));
        logo.image = QImage(60, 20, QImage::Format_ARGB32);
        logo.image.fill(Qt::transparent);
        {
            QPainter p(&logo.image);
            p.fillRect(QRect(0, 0, 30, 20), QColor(0, 80, 160));
            p.fillRect(QRect(30, 5, 30, 10), QColor(250, 200, 0, 128));
        }
        logo.keepAspect = true;

        value = &band.addLabel(QStringLiteral("lbValue"), QRectF(10, 160, 300, 20), QString());
        value->font.setPointSize(12);
        Label& cover = band.addLabel(QStringLiteral("lbCover"), QRectF(150, 155, 200, 30), QString());
        cover.transparent = false;
        cover.background = Qt::white;
        cover.frame = Qt::TopEdge | Qt::BottomEdge | Qt::LeftEdge | Qt::RightEdge;

        bars = &band.add<ImageItem>(QStringLiteral("imgBars"), QRectF(10, 200, 400, 50));
        bars->sharp = true;
    }

    void fill(int n, int pointSize = 12, double top = 160)
    {
        value->caption = QStringLiteral("Valor %1 escondido em parte").arg(n);
        value->font.setPointSize(pointSize);
        value->geometry.moveTop(top);
        QImage image(101, 1, QImage::Format_Mono);
        image.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, 0, (x * 7 + n) % 3 == 0 ? 1 : 0);
        bars->image = image;
        report.clearPages();
    }
};

// The item drawn straight into `straight` (whether it was) and through the painter into `painted`.
bool drawnBothWays(pdf::ContentDevice& device, QPainter& painter, const PlacedItem& item, double scale, double dpi,
                   pdf::Content& straight, pdf::Content& painted)
{
    device.setTarget(&straight);
    const bool drawn = device.drawPlainText(painter, item, scale);
    device.setTarget(&painted);
    painter.save();
    renderItem(painter, item, scale, dpi, &device);
    painter.restore();
    device.setTarget(nullptr);
    return drawn;
}

void expectSameContent(const pdf::Content& straight, const pdf::Content& painted)
{
    EXPECT_EQ(straight.ops, painted.ops);
    EXPECT_EQ(straight.bounds, painted.bounds);
    EXPECT_EQ(straight.glyphs, painted.glyphs);
    EXPECT_EQ(straight.oneInk, painted.oneInk);
    EXPECT_EQ(straight.ink, painted.ink);
}

} // namespace

TEST(FormPdf, ShowsWhatTheGeneralPdfShowsOnTheFirstFileAndTheNext)
{
    QTemporaryDir dir;
    Form form;
    // A value the file before did not have, one an earlier file had, the same text in another size, and
    // the value elsewhere and back (the form laid out otherwise than the file before).
    struct Fill {
        int n, pointSize;
        double top;
    };
    const Fill fills[] = {{1, 12, 160}, {2, 12, 160}, {3, 12, 160}, {1, 12, 160},
                          {1, 9, 160},  {1, 12, 160}, {4, 12, 100}, {4, 12, 160}};
    for (size_t k = 0; k < std::size(fills); ++k) {
        form.fill(fills[k].n, fills[k].pointSize, fills[k].top);
        expectSamePages(form.report, dir, QStringLiteral("form%1").arg(k));
    }
    OrdersReport orders;
    expectSamePages(orders.report, dir, QStringLiteral("orders"));
    orders.report.setOrientation(QPageLayout::Landscape);
    orders.report.prepare();
    expectSamePages(orders.report, dir, QStringLiteral("orders-landscape"));
    EXPECT_TRUE(test_support::pdfLayoutText(dir.filePath(QStringLiteral("orders-landscape-form.pdf")))
                    .contains(QStringLiteral("Relação de Pedidos")));
}

// Texts that differ from file to file, many of them in one font (numbers, and a pair of letters the font
// sets closer): the last shows them as the general PDF output does.
TEST(FormPdf, ManyTextsInOneFontShowAsTheGeneralPdfShowsThem)
{
    QTemporaryDir dir;
    Report report(QStringLiteral("rpNumbers"));
    report.setUnit(Unit::Pixels96);
    Band& band = report.addBand(BandType::Title, QStringLiteral("bdNumbers"), 300);
    Label& number = band.addLabel(QStringLiteral("lbNumber"), QRectF(10, 10, 700, 80), QString());
    number.font = QFont(QStringLiteral("Arial"), 40);
    for (int n = 1; n <= 40; ++n) {
        number.caption = QStringLiteral("1%1.7 AV 11-%1").arg(n * 37);
        report.clearPages();
        writeFormPdf(report, dir.filePath(QStringLiteral("numbers.pdf")));
    }
    expectSamePages(report, dir, QStringLiteral("numbers"));
}

// A text item of one line drawn straight into the page content gives the operators, box, ink and glyphs
// that drawing it through the painter gives; items it does not take are drawn by the painter alone.
TEST(FormPdf, PlainTextDrawnStraightAsThroughThePainter)
{
    constexpr double kDpi = 1200, kScale = kDpi / 96;
    pdf::ImageIds images;
    pdf::ShapedTexts texts;
    pdf::ContentDevice device(QSizeF(9921, 14031), kDpi, images, texts);
    QPainter painter(&device);
    setPageHints(painter);
    const Qt::Alignment left = Qt::AlignLeft | Qt::AlignTop;
    struct Case {
        QRectF rect;
        Qt::Alignment alignment;
        const char* text;
        bool clip = false;
        Qt::Edges frame = {};
        bool justify = false;
        bool straight = true; // whether it is drawn straight
    };
    const Case cases[] = {
        {{10, 20, 200, 16}, left, "00000000010000183-1"},
        {{10.3, 20.7, 150.25, 14.5}, Qt::AlignRight | Qt::AlignVCenter, "Açougue São João"},
        {{33.1, 400.9, 481, 19}, Qt::AlignHCenter | Qt::AlignVCenter, "10491.23456 60000.000004 01000.018331 9"},
        {{5, 7, 190, 30}, Qt::AlignRight | Qt::AlignBottom, "(=) Valor do Documento"},
        {{5.5, 7.25, 300, 16}, left, "Vencimento", true},
        {{5, 7, 12, 12}, left, "Texto longo demais para o lugar", false, {}, false, false},
        {{5, 7, 12, 12}, left, "Texto longo demais", true, {}, false, false},
        {{5, 7, 120, 12}, left, "Com moldura", false, Qt::TopEdge, false, false},
        {{5, 7, 220, 12}, left, "Linha justificada ao lado", false, {}, true, false},
        {{5, 7, 0, 12}, left, "Sem largura", false, {}, false, false},
        {{5, 7, 100, 12}, left, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        PlacedItem item(QFont(QStringLiteral("Arial"), 9));
        item.text = QString::fromUtf8(c.text);
        item.rect = c.rect;
        item.alignment = c.alignment;
        item.clip = c.clip;
        item.frame = c.frame;
        item.justify = c.justify;
        item.color = QColor(20, 40, 160);
        pdf::Content straight, painted;
        ASSERT_EQ(drawnBothWays(device, painter, item, kScale, kDpi, straight, painted), c.straight);
        if (!c.straight) {
            EXPECT_TRUE(straight.ops.isEmpty());
            continue;
        }
        expectSameContent(straight, painted);
    }
}

// Once a font's texts are known to put together glyph by glyph, texts are written straight from its
// characters: they give the operators, box, ink and glyphs that drawing them through the painter gives, and
// so do the texts that are not put together (a kerned pair, a character past Latin-1, a space at an end).
TEST(FormPdf, TextsPutTogetherDrawnStraightAsThroughThePainter)
{
    constexpr double kDpi = 1200, kScale = kDpi / 96;
    pdf::ImageIds images;
    pdf::ShapedTexts texts;
    pdf::ContentDevice device(QSizeF(9921, 14031), kDpi, images, texts);
    QPainter painter(&device);
    setPageHints(painter);
    PlacedItem item(QFont(QStringLiteral("Arial"), 9));
    item.rect = QRectF(10, 20, 300, 16);
    item.alignment = Qt::AlignLeft | Qt::AlignTop;
    // The numbers of many files before.
    for (int n = 1; n <= 64; ++n) {
        pdf::Content content;
        item.text = QString::number(n * 7919);
        device.setTarget(&content);
        ASSERT_TRUE(device.drawPlainText(painter, item, kScale));
    }
    struct Case {
        const char* text;
        QRectF rect;
        Qt::Alignment alignment;
        QColor color;
    };
    const Case cases[] = {
        {"00000000010000183-1", {10, 20, 200, 16}, Qt::AlignLeft | Qt::AlignTop, QColor(20, 40, 160)},
        {"Açougue São João", {10.3, 20.7, 150.25, 14.5}, Qt::AlignRight | Qt::AlignVCenter, QColor(20, 40, 160)},
        {"R$ 1.234,56", {33.1, 400.9, 481, 19}, Qt::AlignHCenter | Qt::AlignVCenter, QColor(200, 0, 0)},
        {"10491.23456 60000.000004", {5, 7, 190, 30}, Qt::AlignRight | Qt::AlignBottom, QColor(20, 40, 160)},
        {"AVATAR WAVE", {5, 7, 190, 30}, Qt::AlignLeft | Qt::AlignTop, QColor()},
        {"Preço 5 €", {5, 7, 190, 30}, Qt::AlignLeft | Qt::AlignTop, QColor()},
        {" 12", {5, 7, 190, 30}, Qt::AlignRight | Qt::AlignTop, QColor()},
        {"7", {5, 7, 190, 30}, Qt::AlignLeft | Qt::AlignTop, QColor()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        item.text = QString::fromUtf8(c.text);
        item.rect = c.rect;
        item.alignment = c.alignment;
        item.color = c.color;
        pdf::Content straight, painted;
        ASSERT_TRUE(drawnBothWays(device, painter, item, kScale, kDpi, straight, painted));
        expectSameContent(straight, painted);
    }
}

// A value whose font and letters only it uses, after many files of numbers: the file shows it as the
// general PDF output does, in its own font, and a reader takes its text out of it.
TEST(FormPdf, GlyphsOnlyTheValueUsesAreInTheFile)
{
    QTemporaryDir dir;
    Report report(QStringLiteral("rpValue"));
    report.setUnit(Unit::Pixels96);
    Band& band = report.addBand(BandType::Title, QStringLiteral("bdValue"), 200);
    band.addLabel(QStringLiteral("lbCaption"), QRectF(10, 10, 200, 20), QStringLiteral("Total")).font =
        QFont(QStringLiteral("Arial"), 12, QFont::Bold);
    Label& value = band.addLabel(QStringLiteral("lbValue"), QRectF(10, 40, 400, 20), QString());
    value.font = QFont(QStringLiteral("Arial"), 11);
    for (int n = 1; n <= 40; ++n) {
        value.caption = QString::number(n * 104729);
        report.clearPages();
        writeFormPdf(report, dir.filePath(QStringLiteral("value.pdf")));
    }
    value.caption = QStringLiteral("QUIJUBY kq 9");
    report.clearPages();
    expectSamePages(report, dir, QStringLiteral("value"));
    const QString text = test_support::pdfLayoutText(dir.filePath(QStringLiteral("value-form.pdf")));
    EXPECT_TRUE(text.contains(QStringLiteral("QUIJUBY kq 9"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Total"))) << text.toStdString();
}

// Into a file already open, from where it stands: what the file held before stays first, and what is
// written after goes after the PDF, for the first files and for one that takes objects from them.
TEST(FormPdf, WritesIntoAnOpenFileFromWhereItStands)
{
    QTemporaryDir dir;
    Form form;
    for (int k = 1; k <= 3; ++k) {
        SCOPED_TRACE(k);
        form.fill(1);
        QFile file(dir.filePath(QStringLiteral("open.bin")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write("before\n");
        writeFormPdf(form.report, file);
        const qint64 end = file.pos();
        file.write("after\n");
        file.close();
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        EXPECT_TRUE(bytes.startsWith("before\n%PDF-"));
        EXPECT_EQ(end, bytes.size() - 6);
        EXPECT_TRUE(bytes.endsWith("%%EOF\nafter\n"));
    }
}

TEST(FormPdf, AFileThatCannotBeWrittenThrows)
{
    OrdersReport f;
    EXPECT_THROW(writeFormPdf(f.report, QStringLiteral("/nonexistent-folder/x/relatorio.pdf")), std::runtime_error);
}

// Numbers of the page content are written as QByteArray::number writes them to three places, trailing
// zeros dropped: halves of a thousandth included, which the 64ths of glyph positions often are.
TEST(FormPdf, NumbersAsQtWritesThem)
{
    const auto qt = [](double v) {
        if (std::abs(v) < 0.0005)
            return QByteArray("0");
        QByteArray n = QByteArray::number(v, 'f', 3);
        while (n.endsWith('0'))
            n.chop(1);
        if (n.endsWith('.'))
            n.chop(1);
        return n;
    };
    std::vector<double> values = {0,   0.0004, 0.0005, -0.0005, 0.0625,    -0.0625, 0.1875, 1.0005,
                                  2.5, 12.05,  100,    -3.1416, 9999.9995, 1e14,    3e15,   -7e16};
    for (int n = -4096; n <= 4096; ++n)
        values.push_back(n / 64.0 + 37);
    std::mt19937_64 random(65);
    std::uniform_real_distribution<double> any(-20000, 20000);
    for (int i = 0; i < 20000; ++i)
        values.push_back(any(random));
    for (const double v : values) {
        QByteArray ours;
        pdf::appendNumber(ours, v);
        ASSERT_EQ(ours, qt(v)) << std::setprecision(17) << v;
    }
}
