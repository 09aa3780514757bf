// Columns sized to their titles and values as a report is laid out: whole when they fit, the long texts
// wrapping within a growing row when they do not, the fonts smaller only down to the readable size, and
// never a column past the band or a text cut; read back from the printed file.
#include "platform/report/ColumnFit.h"
#include "platform/report/Report.h"
#include "platform/report/ReportOutput.h"
#include "platform/report/RowSource.h"
#include "platform/report/TextMeasure.h"

#include "QStringPrint.h"
#include "support/PdfWords.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace platform::report;

namespace {

struct Col {
    const char* field;
    const char* title;
    bool wraps;
};

// A landscape A4 list in millimetres: titles in the column header, one row per record, a total of the
// last column under it with its caption under the one before, and page numbers in the footer.
struct FittedList {
    MemoryRowSource rows;
    Report report{QStringLiteral("Lista")};
    Band* titles;
    Band* detail;
    ColumnFit* fit;
    std::vector<Col> cols;

    FittedList(std::vector<Col> columns, const std::vector<QVariantList>& values, double pointSize = 10)
        : cols(std::move(columns))
    {
        QStringList fields;
        for (const Col& c : cols)
            fields << QString::fromLatin1(c.field);
        rows.setFields(fields);
        for (const QVariantList& v : values)
            rows.addRow(v);
        report.source = &rows;
        report.setOrientation(QPageLayout::Landscape);
        report.twoPass = true;
        titles = &report.addBand(BandType::ColumnHeader, QStringLiteral("Titulos"), 7);
        detail = &report.addBand(BandType::Detail, QStringLiteral("Linha"), 5);
        Band& summary = report.addBand(BandType::Summary, QStringLiteral("Resumo"), 7);
        Band& footer = report.addBand(BandType::PageFooter, QStringLiteral("Rodape"), 8);
        footer.add<SystemVariable>(QStringLiteral("Pagina"), QRectF(200, 2, 77, 5), SysVar::PageNofM);
        fit = &report.addColumnFit();
        fit->gap = 2;
        for (const Col& c : cols) {
            const QString f = QString::fromLatin1(c.field);
            Label& l = titles->addLabel(QStringLiteral("L_") + f, QRectF(0, 1, 20, 5), QString::fromUtf8(c.title));
            DataField& d = detail->addField(QStringLiteral("F_") + f, QRectF(0, 0, 20, 5), f);
            l.font.setPointSizeF(pointSize);
            d.font.setPointSizeF(pointSize);
            fit->addColumn(l, d, c.wraps);
        }
        const int last = int(cols.size()) - 1;
        Label& caption = summary.addLabel(QStringLiteral("Total"), QRectF(0, 1, 10, 5), QStringLiteral("TOTAL GERAL"));
        DataField& total =
            summary.addField(QStringLiteral("SomaPeso"), QRectF(0, 1, 10, 5), QString::fromLatin1(cols.back().field));
        total.aggregate = Aggregate::Sum;
        total.displayFormat = QStringLiteral("###,##0.00");
        caption.font.setPointSizeF(pointSize);
        total.font.setPointSizeF(pointSize);
        fit->addFollower(caption, last - 1);
        fit->addFollower(total, last);
        auto* peso =
            static_cast<DataField*>(detail->item(QStringLiteral("F_") + QString::fromLatin1(cols.back().field)));
        peso->displayFormat = QStringLiteral("###,##0.00");
        peso->alignment = Qt::AlignRight;
    }

    DataField* field(const Col& c) const
    {
        return static_cast<DataField*>(detail->item(QStringLiteral("F_") + QString::fromLatin1(c.field)));
    }
    Label* title(const Col& c) const
    {
        return static_cast<Label*>(titles->item(QStringLiteral("L_") + QString::fromLatin1(c.field)));
    }
};

const std::vector<Col> kCols{{"PEDIDO", "Pedido", false},
                             {"RAZAO_SOCIAL", "Razão Social", true},
                             {"ENDERECO", "Endereço", true},
                             {"CIDADE", "Cidade", true},
                             {"PESO", "Peso Bruto", false}};

std::vector<QVariantList> linhas(int n, const QString& razao, const QString& endereco, const QString& cidade)
{
    std::vector<QVariantList> out;
    for (int i = 1; i <= n; ++i)
        out.push_back({1000 + i, razao + QStringLiteral(" %1").arg(i), endereco, cidade, 1234.5 * i});
    return out;
}

double widestWord(const QFont& font, const QString& text)
{
    double w = 0;
    for (const QString& word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        w = std::max(w, textWidth(font, word, 25.4));
    return w;
}

// What holds on every page of a fitted list: every column inside the band and clear of the next, every
// text whole in its box (on one line, or wrapped within a box as tall as its lines: at its words unless
// `wordsBroken`), and no row running into the footer.
void expectWholeInsideTheBand(const Report& report, bool wordsBroken = false)
{
    const double left = report.margins().left();
    const double right = report.pageSize().width() - report.margins().right();
    const double footerTop = report.pageSize().height() - report.margins().bottom() - 8;
    for (const LaidOutPage& page : report.pages()) {
        SCOPED_TRACE(page.number);
        std::vector<const PlacedItem*> row;
        for (const PlacedItem& p : page.items) {
            if (p.kind == ItemKind::Shape || p.isSystemVariable)
                continue;
            SCOPED_TRACE(p.name.toStdString() + ": " + p.text.toStdString());
            EXPECT_GE(p.rect.left(), left - 1e-6);
            EXPECT_LE(p.rect.right(), right + 1e-6);
            EXPECT_LE(p.rect.bottom(), footerTop + 1e-6);
            if (p.wordWrap) {
                EXPECT_TRUE(wordsBroken || widestWord(p.font, p.text) <= p.rect.width());
                EXPECT_GE(p.rect.height() + 1e-6, textHeight(p.font, p.text, p.rect.width(), true, 25.4));
            } else {
                EXPECT_LE(textWidth(p.font, p.text, 25.4), p.rect.width());
            }
        }
    }
}

// A millimetre box in the printed file's points.
QRectF inPoints(const QRectF& r)
{
    const double k = 72 / 25.4;
    return QRectF(r.x() * k, r.y() * k, r.width() * k, r.height() * k);
}

// Every word the reader finds on the page lies inside the box of the text it belongs to, in a font of at
// least 7 points.
void expectWordsReadableInTheirBoxes(const test_support::PdfWords& read, const LaidOutPage& page)
{
    for (const test_support::PdfWord& w : read.words) {
        if (w.page != page.number)
            continue;
        SCOPED_TRACE(w.text.toStdString());
        EXPECT_GE(w.size, 7) << "the font's size in points";
        bool inside = false;
        for (const PlacedItem& p : page.items)
            inside = inside || inPoints(p.rect).adjusted(-0.5, -0.5, 0.5, 0.5).contains(w.box);
        EXPECT_TRUE(inside);
    }
}

} // namespace

TEST(ColumnFit, ColumnsTakeTheirTextsWidthsAndLongTextsWrapOnlyWhenShortOfRoom)
{
    const QString razao = QStringLiteral("Churrascaria Fogo de Chão Dourados Ltda");
    const QString endereco =
        QStringLiteral("Avenida Afonso Pena 4909 Sala 12 Bloco B Edifício Pantanal Centro Empresarial");
    struct Case {
        const char* name;
        std::vector<Col> cols;
        std::vector<QVariantList> rows;
        double pointSize;
        bool wraps;               // some long text goes onto a second line
        double smallest, largest; // the size of every text
    };
    // Twelve titles too wide for the page together: only at a smaller size do they fit across it.
    std::vector<Col> many;
    std::vector<QVariantList> manyRows(3);
    static const std::vector<QByteArray> names = [] {
        std::vector<QByteArray> n;
        for (int i = 0; i < 12; ++i)
            n.push_back("C" + QByteArray::number(i));
        return n;
    }();
    for (int i = 0; i < 12; ++i) {
        many.push_back({names[size_t(i)].constData(), i == 11 ? "Peso Bruto" : "Transportadora", i % 2 == 1});
        for (QVariantList& r : manyRows)
            r << (i == 11 ? QVariant(10.5) : QVariant(QStringLiteral("Frigorífico")));
    }
    const std::vector<Case> cases{
        {"short texts, whole on one line", kCols,
         linhas(3, QStringLiteral("Alfa"), QStringLiteral("Rua 1"), QStringLiteral("Campo Grande (MS)")), 10, false, 10,
         10},
        {"long texts wrap at the report's size", kCols,
         linhas(3, razao, endereco + QLatin1Char(' ') + endereco, QStringLiteral("Campo Grande (MS)")), 10, true, 10,
         10},
        {"a design below the readable size is raised to it", kCols,
         linhas(3, QStringLiteral("Alfa"), QStringLiteral("Rua 1"), QStringLiteral("Dourados")), 5, false, 7, 7},
        {"too many titles: smaller, down to the readable size", many, manyRows, 10, false, 7, 9.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FittedList l(c.cols, c.rows, c.pointSize);
        l.report.prepare();
        expectWholeInsideTheBand(l.report);
        bool wrapped = false;
        double right = 0;
        for (const Col& col : l.cols) {
            SCOPED_TRACE(col.field);
            DataField* f = l.field(col);
            Label* t = l.title(col);
            EXPECT_EQ(f->geometry.left(), t->geometry.left());
            EXPECT_EQ(f->geometry.width(), t->geometry.width());
            EXPECT_GE(f->geometry.left(), right);
            right = f->geometry.right() + l.fit->gap;
            EXPECT_GE(f->font.pointSizeF(), c.smallest - 1e-9);
            EXPECT_LE(f->font.pointSizeF(), c.largest + 1e-9);
            EXPECT_EQ(t->font.pointSizeF(), f->font.pointSizeF());
            EXPECT_EQ(f->stretch, col.wraps);
            for (const PlacedItem* p : l.report.placed(f->name()))
                wrapped = wrapped || p->rect.height() > 5 + 1e-6;
        }
        EXPECT_EQ(wrapped, c.wraps);
        // Room to spare goes to the long texts: the columns reach the band's right edge.
        EXPECT_NEAR(right - l.fit->gap, l.report.bandWidth(), 1e-6);
    }
}

// Texts that do not fit across the page at the readable size are printed at it, never smaller: every
// value may wrap at its words (a date and its time of day too), and only a word wider than all the room
// its column can get (a long text's, or every column's when the numbers alone are too wide) is broken
// across lines, the short words beside it staying whole. Read back, every title and value is whole inside
// its box, in fonts of at least 7 points.
TEST(ColumnFit, TextsTooWideForThePageArePrintedAtTheReadableSizeOnlyTheWidestWordsBroken)
{
    const QString palavra = QStringLiteral("Frigorifico").repeated(12);
    static const std::vector<QByteArray> names = [] {
        std::vector<QByteArray> n;
        for (int i = 0; i < 30; ++i)
            n.push_back("N" + QByteArray::number(i));
        return n;
    }();
    const auto numeros = [](int n, const auto& title) {
        std::pair<std::vector<Col>, std::vector<QVariantList>> out{{}, std::vector<QVariantList>(3)};
        for (int i = 0; i < n; ++i) {
            out.first.push_back({names[size_t(i)].constData(), title(i), false});
            for (QVariantList& r : out.second)
                r << QVariant(1234567.5 + i);
        }
        return out;
    };
    // Thirty columns of numbers: wider together than the page even at the readable size.
    const auto trinta = numeros(30, [](int) { return "Quantidade"; });
    // Eighteen designed a little above the readable size: wider than the page at 7.3 points, the next
    // size down from the design, and narrower at 7; the step after 7.3 would be 6.8.
    const auto dezoito = numeros(18, [](int i) { return i % 3 == 2 ? "Peso" : "Quantidade"; });
    // A word wider than the page beside a plate, a name and nine departures with their times of day, which
    // whole would take most of the page.
    std::vector<Col> saida{{"PEDIDO", "Pedido", false}};
    QStringList inteiros{QStringLiteral("PEDIDO"), QStringLiteral("PLACA"), QStringLiteral("NOME"),
                         QStringLiteral("PESO")};
    for (int i = 0; i < 9; ++i) {
        saida.push_back({names[size_t(i)].constData(), "Saída", false});
        inteiros << QString::fromLatin1(names[size_t(i)]);
    }
    saida.insert(saida.end(), {{"PLACA", "Placa", true},
                               {"NOME", "Transportadora", true},
                               {"OBS", "Observação", true},
                               {"PESO", "Peso Bruto", false}});
    std::vector<QVariantList> saidas;
    for (int i = 1; i <= 2; ++i) {
        QVariantList r{1000 + i};
        for (int j = 0; j < 9; ++j)
            r << QStringLiteral("26/12/2026 14:30:00");
        r << QStringLiteral("HQK4F21") << QStringLiteral("Transportes Rápido Pantanal Ltda") << palavra << 1234.5 * i;
        saidas.push_back(r);
    }
    struct Case {
        const char* name;
        std::vector<Col> cols;
        std::vector<QVariantList> rows;
        double pointSize;
        bool broken;       // some word goes on onto a further line
        QStringList whole; // fields whose every word is printed on one line
    };
    const std::vector<Case> cases{
        {"a long text's word", kCols, linhas(2, palavra, palavra, palavra), 10, true, {"PEDIDO", "PESO"}},
        {"every column's numbers", trinta.first, trinta.second, 10, true, {}},
        {"numbers designed just above the readable size", dezoito.first, dezoito.second, 7.8, false, {}},
        {"a long word beside a plate, a name and dates with their times", saida, saidas, 10, true, inteiros},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FittedList l(c.cols, c.rows, c.pointSize);
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("lista.pdf"));
        writePdf(l.report, pdf);
        expectWholeInsideTheBand(l.report, true);
        for (const Col& col : l.cols)
            EXPECT_DOUBLE_EQ(l.field(col)->font.pointSizeF(), 7) << col.field;

        const test_support::PdfWords read = test_support::pdfWords(pdf);
        ASSERT_EQ(read.pages.size(), l.report.pages().size());
        int broken = 0;
        for (const LaidOutPage& page : l.report.pages()) {
            for (const PlacedItem& p : page.items) {
                if (p.kind == ItemKind::Shape)
                    continue;
                const QStringList lines = read.linesIn(page.number, inPoints(p.rect));
                EXPECT_TRUE(test_support::readsWhole(lines, p.text))
                    << p.name.toStdString() << ": " << lines.join(QLatin1Char('|')).toStdString();
                broken += lines.size() > p.text.count(QLatin1Char(' ')) + 1;
                if (c.whole.contains(p.name.mid(2)) && p.name.startsWith(QLatin1String("F_"))) {
                    EXPECT_EQ(lines.join(QLatin1Char(' ')).split(QLatin1Char(' ')), p.text.split(QLatin1Char(' ')))
                        << p.name.toStdString() << ": its words whole";
                }
            }
            expectWordsReadableInTheirBoxes(read, page);
        }
        if (c.broken) {
            EXPECT_GT(broken, 0) << "some word goes on onto a further line";
        }
    }
    // The next layout starts from the design again.
    FittedList l(kCols, linhas(2, palavra, palavra, palavra));
    l.report.prepare();
    l.rows.clear();
    for (const QVariantList& r : linhas(2, QStringLiteral("Alfa"), QStringLiteral("Rua 1"), QStringLiteral("Dourados")))
        l.rows.addRow(r);
    l.report.prepare();
    EXPECT_DOUBLE_EQ(l.field(kCols[1])->font.pointSizeF(), 10);
    EXPECT_DOUBLE_EQ(l.titles->height, 7);
    EXPECT_FALSE(l.field(kCols[0])->wordWrap);
    expectWholeInsideTheBand(l.report);
}

// Two pages of rows whose long texts wrap: as a reader finds them in the file, every title and value is
// whole inside its box, rows never split across pages nor run into the footer, the titles are on every
// page, the total under its column and the page count right; nothing smaller than 7 points.
TEST(ColumnFit, PrintedFileHoldsEveryTitleAndValueWholeInItsBox)
{
    FittedList l(kCols,
                 linhas(45, QStringLiteral("Churrascaria Fogo de Chão Dourados Ltda"),
                        QStringLiteral("Rua Marechal Cândido Mariano Rondon 1432 Fundos Galpão 3 Vila Carvalho Norte"),
                        QStringLiteral("Campo Grande (MS)")));
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("lista.pdf"));
    writePdf(l.report, pdf);
    expectWholeInsideTheBand(l.report);
    ASSERT_GE(l.report.pages().size(), 2u);

    const test_support::PdfWords read = test_support::pdfWords(pdf);
    ASSERT_EQ(read.pages.size(), l.report.pages().size());
    int valores = 0;
    for (const LaidOutPage& page : l.report.pages()) {
        SCOPED_TRACE(page.number);
        EXPECT_NE(page.find(QStringLiteral("L_RAZAO_SOCIAL")), nullptr) << "the titles on every page";
        for (const PlacedItem& p : page.items) {
            if (p.kind == ItemKind::Shape)
                continue;
            ++valores;
            EXPECT_EQ(read.textIn(page.number, inPoints(p.rect)), p.text.simplified()) << p.name.toStdString();
        }
        expectWordsReadableInTheirBoxes(read, page);
        EXPECT_EQ(page.find(QStringLiteral("Pagina"))->text,
                  QStringLiteral("%1 de %2").arg(page.number).arg(l.report.pages().size()));
    }
    EXPECT_GT(valores, 45 * 5);
    const PlacedItem* total = l.report.placed(QStringLiteral("SomaPeso")).front();
    const PlacedItem* peso = l.report.placed(QStringLiteral("F_PESO")).front();
    EXPECT_EQ(total->rect.left(), peso->rect.left());
    EXPECT_EQ(total->text, QStringLiteral("1.277.707,50"));
}
