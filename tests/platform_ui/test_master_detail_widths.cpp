// The master/detail grid's column widths against what it shows at both levels: the orders' values and the
// items under them whole where the columns share their positions, the titles and the footer's sums whole,
// the free room of a wide grid shared by the text columns, a width given kept as wide as its title, a
// dragged one as dragged, and a long list measured again as it scrolls. Measured in the fonts and rooms the
// style gives, as the gallery's screens are.
#include "UiTestSupport.h"
#include "platform/ui/MasterDetailGrid.h"
#include "support/WholeTexts.h"
#include <QHeaderView>
#include <QScrollBar>
#include <vector>

using platform::data::FieldType;
using platform::data::MemoryDataset;
using platform::ui::GridColumn;
using platform::ui::GridSummary;
using platform::ui::MasterDetailGrid;
using platform::ui::SummaryKind;

namespace {

struct Pedido {
    int numero;
    const char* cliente;
    double valor;
    std::vector<const char*> itens;
};

struct MasterDetailWidths : ::testing::Test {
    MemoryDataset pedidos, itens;
    MasterDetailGrid grid;

    void SetUp() override
    {
        pedidos.addColumn(QStringLiteral("NUMERO"), FieldType::Integer);
        pedidos.addColumn(QStringLiteral("CLIENTE"), FieldType::String, 60);
        pedidos.addColumn(QStringLiteral("VALOR"), FieldType::Float);
        pedidos.createDataset();
        itens.addColumn(QStringLiteral("NUMERO"), FieldType::Integer);
        itens.addColumn(QStringLiteral("DESCRICAO"), FieldType::String, 60);
        itens.addColumn(QStringLiteral("QTDE"), FieldType::Float);
        itens.createDataset();
        // As the order register shares them: the order's number over the item's description.
        const auto coluna = [](const char* campo, const char* titulo) {
            GridColumn c(QString::fromLatin1(campo));
            c.caption = QString::fromUtf8(titulo);
            return c;
        };
        grid.masterDetailModel()->setMaster(
            &pedidos, {coluna("NUMERO", "Nº"), coluna("CLIENTE", "Nome"), coluna("VALOR", "Valor Total")});
        grid.masterDetailModel()->setDetail(&itens, {coluna("DESCRICAO", "Descrição"), coluna("QTDE", "Quantidade")},
                                            QStringLiteral("NUMERO"), QStringLiteral("NUMERO"));
        grid.masterDetailModel()->setDetailTitles(true);
        grid.masterDetailModel()->addDetailSummary(
            {QStringLiteral("QTDE"), SummaryKind::Sum, QStringLiteral(",0.000"), QStringLiteral("QTDE")});
        grid.addSummary({QStringLiteral("VALOR"), SummaryKind::Sum, QStringLiteral(",0.00"), QStringLiteral("VALOR")});
        grid.resize(500, 300);
        uitest::activate(grid);
    }

    // The rows replaced while the controls are off, then the formats, as an open's handlers set them.
    void le(const std::vector<Pedido>& lista)
    {
        pedidos.disableControls();
        itens.disableControls();
        pedidos.emptyDataset();
        itens.emptyDataset();
        for (const Pedido& p : lista) {
            pedidos.append();
            pedidos.fieldByName(QStringLiteral("NUMERO"))->setAsInteger(p.numero);
            pedidos.fieldByName(QStringLiteral("CLIENTE"))->setAsString(QString::fromUtf8(p.cliente));
            pedidos.fieldByName(QStringLiteral("VALOR"))->setAsFloat(p.valor);
            pedidos.post();
            for (const char* item : p.itens) {
                itens.append();
                itens.fieldByName(QStringLiteral("NUMERO"))->setAsInteger(p.numero);
                itens.fieldByName(QStringLiteral("DESCRICAO"))->setAsString(QString::fromUtf8(item));
                itens.fieldByName(QStringLiteral("QTDE"))->setAsFloat(1234.5);
                itens.post();
            }
        }
        pedidos.first();
        pedidos.enableControls();
        itens.enableControls();
        pedidos.fieldByName(QStringLiteral("VALOR"))->setDisplayFormat(QStringLiteral(",0.00"));
        itens.fieldByName(QStringLiteral("QTDE"))->setDisplayFormat(QStringLiteral(",0.000"));
        uitest::settle();
    }

    // Every title, every cell of the rows in view and every footer sum whole.
    void todosInteiros()
    {
        for (int c = 0; c < grid.model()->columnCount(); ++c)
            EXPECT_TRUE(screentest::titleWhole(*grid.header(), c));
        for (QModelIndex row = grid.indexAt(QPoint(0, 0));
             row.isValid() && grid.visualRect(row).top() < grid.viewport()->height(); row = grid.indexBelow(row))
            for (int c = 0; c < grid.model()->columnCount(); ++c)
                EXPECT_TRUE(screentest::itemTextWhole(grid, row.siblingAtColumn(c)));
        for (int i = 0; i < grid.summaryCount(); ++i)
            EXPECT_TRUE(screentest::textFits(QStringLiteral("footer"), grid.summaryText(i),
                                             screentest::exactWidth(grid.footer()->font(), grid.summaryText(i)),
                                             grid.summaryRect(i).width()));
    }
};

} // namespace

// The register's case: a short order number over a long item description, and a footer sum a digit longer
// than any order's value.
TEST_F(MasterDetailWidths, TheValuesOfBothLevelsTheTitlesAndTheFooterAreWhole)
{
    le({{4760, "Boi Gordo", 99999.99, {"PICANHA BOVINA RESFRIADA EMBALADA", "ALCATRA"}},
        {4759, "Frigorífico Pantanal Indústria e Comércio", 99999.99, {"CUPIM"}}});
    ASSERT_EQ(grid.summaryText(0), QStringLiteral("199.999,98"));
    todosInteiros();
}

// A wide grid's room beyond what its columns show goes to the text columns: the number and the amount keep
// what they need.
TEST_F(MasterDetailWidths, AWideGridSharesItsFreeRoomOverTheTextColumns)
{
    le({{1, "Ana", 10.0, {"Arroz"}}});
    const int numero = grid.columnWidth(0), valor = grid.columnWidth(2);
    grid.resize(1400, 300);
    uitest::settle();
    int total = 0;
    for (int c = 0; c < grid.model()->columnCount(); ++c)
        total += grid.columnWidth(c);
    EXPECT_GE(total, grid.viewport()->width() - 2);
    EXPECT_LE(total, grid.viewport()->width());
    EXPECT_EQ(grid.columnWidth(2), valor);
    EXPECT_GT(grid.columnWidth(0), numero) << "the number's column holds the items' descriptions";
    todosInteiros();
}

// A width a screen gives is kept, as wide as its title and footer; one the user drags stays through a new
// reading.
TEST_F(MasterDetailWidths, AGivenWidthKeepsItsTitleAndADraggedOneStaysAsDragged)
{
    le({{1, "Ana", 123456.78, {"Arroz"}}});
    grid.setColumnWidthOf(QStringLiteral("VALOR"), 10);
    todosInteiros();
    grid.setColumnWidthOf(QStringLiteral("CLIENTE"), 300);
    EXPECT_EQ(grid.columnWidth(1), 300);
    screentest::dragSectionEdge(grid.header(), 0, 40);
    ASSERT_EQ(grid.columnWidth(0), 40);
    le({{1, "Ana", 1.0, {"PICANHA BOVINA RESFRIADA EMBALADA"}}});
    EXPECT_EQ(grid.columnWidth(0), 40);
}

// A long list measures the orders in view and a sample of the rest; an order scrolled into view widens its
// columns before it is seen, and a new reading measures again, narrower too.
TEST_F(MasterDetailWidths, AnOrderScrolledIntoViewWidensItsColumnsAndAReadingMeasuresAgain)
{
    grid.resize(200, 300); // no free room to share: the columns are as wide as what they show
    std::vector<Pedido> lista;
    for (int i = 0; i < 300; ++i)
        lista.push_back({i + 1, "Ana", 1.0, {i == 211 ? "CONTRAFILE BOVINO RESFRIADO EMBALADO" : "Arroz"}});
    le(lista);
    const QModelIndex item = grid.model()->index(1, 0, grid.model()->index(211, 0));
    ASSERT_FALSE(screentest::itemTextWhole(grid, item)) << "the order was measured before it was shown";
    const int curta = grid.columnWidth(0);
    grid.setFocus();
    for (int page = 0; page < 300 && grid.visualRect(item).top() > grid.viewport()->height(); ++page)
        QTest::keyClick(&grid, Qt::Key_PageDown);
    uitest::settle();
    EXPECT_TRUE(screentest::itemTextWhole(grid, item));
    le({{1, "Ana", 1.0, {"Arroz"}}});
    EXPECT_EQ(grid.columnWidth(0), curta);
}
