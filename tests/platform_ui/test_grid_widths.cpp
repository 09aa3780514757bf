// The grid's column widths against what its cells and titles show: every value and title whole in the
// font's own measures, widths a screen gives kept (as wide as their titles), the user's kept as dragged,
// and the widths measured again when the rows are read again, as rows are posted and scrolled into view.
#include "UiTestSupport.h"
#include "platform/ui/DataGrid.h"
#include "support/WholeTexts.h"
#include <QHeaderView>
#include <QScrollBar>
#include <QStyle>
#include <QTest>
#include <vector>

using platform::data::FieldType;
using platform::data::MemoryDataset;
using platform::ui::DataGrid;
using platform::ui::GridColumn;

namespace {

struct Linha {
    int numero;
    const char* razao;
    double valor;
};

// A list as a screen reads it: the rows replaced while the grid's controls are off, then, as an open's
// handlers do before the event loop runs again, the display format of the amounts.
void le(MemoryDataset& ds, const std::vector<Linha>& linhas)
{
    ds.disableControls();
    ds.emptyDataset();
    for (const Linha& l : linhas) {
        ds.append();
        ds.fieldByName(QStringLiteral("NUMERO"))->setAsInteger(l.numero);
        ds.fieldByName(QStringLiteral("DATA"))->setValue(QDateTime(QDate(2026, 12, 24), QTime(11, 0)));
        ds.fieldByName(QStringLiteral("RAZAO_SOCIAL"))->setAsString(QString::fromUtf8(l.razao));
        ds.fieldByName(QStringLiteral("VALOR"))->setAsFloat(l.valor);
        ds.fieldByName(QStringLiteral("ORDEM"))->setAsInteger(l.numero % 10);
        ds.fieldByName(QStringLiteral("UF"))->setAsString(QStringLiteral("MS"));
        ds.post();
    }
    ds.first();
    ds.enableControls();
    ds.fieldByName(QStringLiteral("VALOR"))->setDisplayFormat(QStringLiteral(",0.00"));
}

struct GridWidths : ::testing::Test {
    MemoryDataset ds;
    DataGrid grid;

    void SetUp() override
    {
        for (const auto& [campo, tipo, tamanho] :
             {std::tuple{"NUMERO", FieldType::Integer, 0}, std::tuple{"DATA", FieldType::DateTime, 0},
              std::tuple{"RAZAO_SOCIAL", FieldType::String, 60}, std::tuple{"VALOR", FieldType::Float, 0},
              std::tuple{"ORDEM", FieldType::Integer, 0}, std::tuple{"UF", FieldType::String, 2},
              std::tuple{"OBS", FieldType::String, 400}})
            ds.addColumn(QString::fromLatin1(campo), tipo, tamanho);
        ds.createDataset();
        for (const auto& [campo, titulo] :
             {std::pair{"NUMERO", "Nº"}, std::pair{"DATA", "Data"}, std::pair{"RAZAO_SOCIAL", "Razão Social"},
              std::pair{"VALOR", "Valor"}, std::pair{"ORDEM", "Ordem Carregamento"}, std::pair{"UF", "UF"},
              std::pair{"OBS", "Observação"}}) {
            GridColumn c{QString::fromLatin1(campo)};
            c.caption = QString::fromUtf8(titulo);
            grid.addColumn(c);
        }
        grid.setDataset(&ds);
        // Widths as a screen gives them: one narrower than its title, one wider than what it shows.
        grid.setColumnWidthOf(QStringLiteral("ORDEM"), 70);
        grid.setColumnWidthOf(QStringLiteral("UF"), 90);
        // Narrower than its columns: no free room hides a column too narrow for its texts.
        grid.resize(300, 300);
        uitest::activate(grid);
    }

    int col(const char* campo) const { return grid.columnOf(QString::fromLatin1(campo)); }

    ::testing::AssertionResult inteiro(int row, int column) const
    {
        return screentest::cellTextWhole(&grid, row, column);
    }
    ::testing::AssertionResult tituloInteiro(int column) const
    {
        if (grid.horizontalHeader()->sectionSize(column) >= screentest::titleWidthNeeded(&grid, column))
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "title of column " << column << " cut";
    }

    void todosInteiros(std::initializer_list<const char*> campos) const
    {
        for (const char* campo : campos) {
            EXPECT_TRUE(tituloInteiro(col(campo)));
            for (int row = 0; row < grid.model()->rowCount(); ++row)
                EXPECT_TRUE(inteiro(row, col(campo))) << campo << " row " << row;
        }
    }
};

} // namespace

// The freight list's amounts and the loading order's title: a format set by the open's handlers is measured,
// a title longer than the width its screen gives widens the column, a width wider than its texts stays; a
// long free text stops at a cap.
TEST_F(GridWidths, EveryValueAndTitleIsWholeAndAGivenWidthStaysAsWideAsItsTitle)
{
    const QString longa = QString(QStringLiteral("Carga com paletes de cortes resfriados, ")).repeated(6);
    le(ds, {{3301, "Bom Preço", 8235.0}, {3302, "Transportes Rápido Pantanal Ltda", 1602.5},
            {1234567, "Açougue", -1234567.89}});
    ds.last();
    ds.edit();
    ds.fieldByName(QStringLiteral("OBS"))->setAsString(longa);
    ds.post();
    uitest::settle();
    ASSERT_EQ(grid.model()->index(1, col("VALOR")).data().toString(), QStringLiteral("1.602,50"));
    todosInteiros({"NUMERO", "DATA", "RAZAO_SOCIAL", "VALOR", "ORDEM", "UF"});
    for (const auto& [campo, largura] : {std::pair{"UF", 90}, std::pair{"ORDEM", 70}})
        EXPECT_EQ(grid.columnWidth(col(campo)), std::max(largura, screentest::titleWidthNeeded(&grid, col(campo))))
            << campo;
    const QFontMetrics cells(grid.font());
    EXPECT_LT(grid.columnWidth(col("OBS")), cells.horizontalAdvance(longa)) << "a free text has a cap";
    EXPECT_GE(grid.columnWidth(col("OBS")), cells.horizontalAdvance(longa.left(40))) << "but shows a sentence";
}

// A reading measures again, narrower too; the same rows read again keep their widths; a row posted or
// changed (a new manifest saved) widens its columns at once.
TEST_F(GridWidths, AreMeasuredAgainWhenTheRowsAreReadAgainAndWhenARowIsPosted)
{
    const int razao = col("RAZAO_SOCIAL");
    le(ds, {{1, "Ana", 1.0}});
    uitest::settle();
    const int curta = grid.columnWidth(razao);
    le(ds, {{1, "Ana", 1.0}, {2, "Transportes Rápido Pantanal Ltda", 2.0}});
    uitest::settle();
    todosInteiros({"RAZAO_SOCIAL", "VALOR"});
    std::vector<int> antes;
    for (int c = 0; c < grid.model()->columnCount(); ++c)
        antes.push_back(grid.columnWidth(c));
    le(ds, {{1, "Ana", 1.0}, {2, "Transportes Rápido Pantanal Ltda", 2.0}});
    uitest::settle();
    for (int c = 0; c < grid.model()->columnCount(); ++c)
        EXPECT_EQ(grid.columnWidth(c), antes[size_t(c)]) << "the same rows: column " << c << " stays";
    le(ds, {{1, "Ana", 1.0}});
    uitest::settle();
    EXPECT_EQ(grid.columnWidth(razao), curta);

    ds.append();
    ds.fieldByName(QStringLiteral("RAZAO_SOCIAL"))->setAsString(QStringLiteral("Rodoviário Serra Azul Transportes Ltda"));
    ds.fieldByName(QStringLiteral("VALOR"))->setAsFloat(98765432.1);
    ds.post();
    uitest::settle();
    todosInteiros({"RAZAO_SOCIAL", "VALOR"});

    ds.first();
    ds.edit();
    ds.fieldByName(QStringLiteral("RAZAO_SOCIAL"))
        ->setAsString(QStringLiteral("Frigorífico Pantanal Indústria e Comércio"));
    ds.post();
    uitest::settle();
    EXPECT_TRUE(inteiro(0, razao));
}

// A long list measures the rows in view and a sample of the rest; a row scrolled into view by the keyboard
// widens its column before it is seen.
TEST_F(GridWidths, ARowScrolledIntoViewWidensItsColumn)
{
    std::vector<Linha> linhas;
    for (int i = 0; i < 2000; ++i)
        linhas.push_back({i + 1, i == 1501 ? "Cooperativa Agroindustrial do Pantanal" : "Ana", 1.0});
    le(ds, linhas);
    uitest::settle();
    const int razao = col("RAZAO_SOCIAL");
    ASSERT_FALSE(inteiro(1501, razao)) << "the row was measured before it was shown: the test shows nothing";
    grid.setFocus();
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.visualRect(grid.model()->index(0, razao)).center());
    while (grid.rowAt(grid.viewport()->height() - 1) < 1501 && grid.rowAt(grid.viewport()->height() - 1) >= 0)
        QTest::keyClick(&grid, Qt::Key_PageDown);
    uitest::settle();
    EXPECT_TRUE(inteiro(1501, razao));
}

// A column the user drags narrower stays so through a new reading with longer texts.
TEST_F(GridWidths, AWidthTheUserDragsStaysThroughAReading)
{
    le(ds, {{1, "Ana", 1.0}});
    uitest::settle();
    const int razao = col("RAZAO_SOCIAL");
    screentest::dragColumnEdge(&grid, razao, 40);
    ASSERT_EQ(grid.columnWidth(razao), 40);
    le(ds, {{1, "Transportes Rápido Pantanal Ltda", 1.0}});
    uitest::settle();
    EXPECT_EQ(grid.columnWidth(razao), 40);
}

// Columns that fill the grid (the order editor's items) share its width by what they show: the description
// is whole beside an empty date instead of every column taking the same share; in a grid too narrow, the
// widest gives up room first.
TEST_F(GridWidths, ColumnsThatFillTheGridShowTheirTextsWhole)
{
    grid.setColumnsFitWidth(true);
    grid.setColumnVisible(QStringLiteral("OBS"), false);
    grid.resize(900, 200);
    le(ds, {{1001, "PICANHA BOVINA RESFRIADA EMBALADA A VACUO", 747.5}});
    uitest::settle();
    todosInteiros({"NUMERO", "DATA", "RAZAO_SOCIAL", "VALOR", "ORDEM", "UF"});
    int total = 0;
    for (int c = 0; c < grid.model()->columnCount(); ++c)
        total += grid.isColumnHidden(c) ? 0 : grid.columnWidth(c);
    EXPECT_GE(total, grid.viewport()->width() - 2);
    EXPECT_LE(total, grid.viewport()->width());
    EXPECT_EQ(grid.horizontalHeader()->sectionResizeMode(0), QHeaderView::Fixed) << "the user does not resize them";

    // Narrower than what they show: the widest gives up room, the short ones (a date, an amount) stay whole.
    const int antes = grid.columnWidth(col("RAZAO_SOCIAL"));
    grid.resize(grid.width() - antes / 2, 200);
    uitest::settle();
    todosInteiros({"NUMERO", "DATA", "VALOR"});
    EXPECT_LT(grid.columnWidth(col("RAZAO_SOCIAL")), antes);
    total = 0;
    for (int c = 0; c < grid.model()->columnCount(); ++c)
        total += grid.isColumnHidden(c) ? 0 : grid.columnWidth(c);
    EXPECT_LE(total, grid.viewport()->width()) << "no scrolling sideways";
}

// A footer's sum is a digit longer than any of its rows' values: its column is as wide as the sum, also
// when a posted row makes it longer; a width a screen gives is kept as wide as its title and its sum.
TEST_F(GridWidths, AColumnIsAsWideAsItsFooter)
{
    grid.addSummary(
        {QStringLiteral("VALOR"), platform::ui::SummaryKind::Sum, QStringLiteral(",0.00"), QStringLiteral("VALOR")});
    grid.addSummary(
        {QStringLiteral("ORDEM"), platform::ui::SummaryKind::Sum, QStringLiteral("Total:,0"), QStringLiteral("ORDEM")});
    const auto rodapeInteiro = [this](int i) {
        const QString texto = grid.summaryText(i);
        return screentest::textFits(QStringLiteral("footer"), texto,
                                    screentest::exactWidth(grid.footer()->font(), texto), grid.summaryRect(i).width());
    };
    le(ds, {{9, "Ana", 99999.99}, {9, "Bia", 99999.99}});
    uitest::settle();
    ASSERT_EQ(grid.summaryText(0), QStringLiteral("199.999,98"));
    EXPECT_TRUE(rodapeInteiro(0));
    EXPECT_TRUE(rodapeInteiro(1)) << "a width given";
    ds.append();
    ds.fieldByName(QStringLiteral("VALOR"))->setAsFloat(9999999.0);
    ds.fieldByName(QStringLiteral("ORDEM"))->setAsInteger(999999);
    ds.post();
    uitest::settle();
    EXPECT_TRUE(rodapeInteiro(0));
    EXPECT_TRUE(rodapeInteiro(1));
}

// A band's width is shared over its columns, none narrower than its title (each line of a title of two
// lines) and its values: the distribution grid's destination columns and its quantities.
TEST_F(GridWidths, ABandsShareKeepsItsColumnsTitlesAndValuesWhole)
{
    grid.setColumnCaption(QStringLiteral("ORDEM"), QStringLiteral("598\nBom Sabor C"));
    const int band = grid.addBand(QString(), {QStringLiteral("NUMERO"), QStringLiteral("RAZAO_SOCIAL"),
                                              QStringLiteral("VALOR"), QStringLiteral("ORDEM")});
    grid.horizontalHeader()->setFixedHeight(32);
    le(ds, {{3301, "Transportes Rápido Pantanal Ltda", 300000.0}});
    uitest::settle();
    grid.setBandWidth(band, 120);
    EXPECT_EQ(grid.bandWidth(band), 120);
    for (const char* campo : {"NUMERO", "RAZAO_SOCIAL", "VALOR", "ORDEM"}) {
        EXPECT_TRUE(screentest::titleWhole(*grid.horizontalHeader(), col(campo))) << campo;
        EXPECT_TRUE(inteiro(0, col(campo))) << campo;
    }
}

// The rows measured follow the rows as they come and go; rows removed past the ones known take along the
// known ones among them, so that the rows moving into their place are measured when they are shown.
TEST(MeasuredRows, FollowTheRowsAddedAndRemoved)
{
    platform::ui::MeasuredRows rows;
    rows.reset(5);
    for (int r = 0; r < 5; ++r)
        ASSERT_TRUE(rows.take(r));
    rows.removed(3, 7);
    EXPECT_EQ(rows.size(), 3);
    rows.resize(6);
    for (int r = 3; r < 6; ++r)
        EXPECT_FALSE(rows.isMeasured(r)) << "row " << r << " moved into a removed row's place";
    EXPECT_TRUE(rows.isMeasured(2));
    rows.removed(0, 0);
    rows.inserted(1, 2);
    EXPECT_EQ(rows.size(), 7);
    EXPECT_TRUE(rows.isMeasured(0));
    EXPECT_FALSE(rows.isMeasured(1));
    EXPECT_FALSE(rows.isMeasured(2));
    EXPECT_TRUE(rows.isMeasured(3));
    EXPECT_FALSE(rows.take(3)) << "measured once";
}
