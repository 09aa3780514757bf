// The grid over a dataset: tick columns post at once, colours, footer summaries, title clicks,
// column changes, multi-select order, grouping, read-only switching, current record in step.
#include "UiTestSupport.h"
#include "platform/data/FormatFloat.h"
#include "platform/ui/Colors.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/MasterDetailGrid.h"
#include <QAction>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStyleOptionHeader>
#include <QStyledItemDelegate>
#include <QTest>
#include <QToolButton>
#include <tuple>

using namespace platform::ui;
using platform::data::DatasetState;

namespace {
// Drives a flat grid and a master-detail grid over in-memory datasets and checks that view, model
// and records agree. Changes go in from either end: a test edits or moves the dataset and reads
// the grid, or sends clicks and keys to the view and reads the dataset. The fixture covers the
// flat grid on three people, and tests that need their own columns build a second grid on the same
// dataset. Columns and bands are set up before the window is activated, and geometry or pixels are
// mostly read after events have settled.
struct Grid : ::testing::Test {
    std::unique_ptr<platform::data::MemoryDataset> ds = uitest::people();
    DataGrid grid;
    uitest::Script script;
    // Created in SetUp once the grid has its dataset, and declared last so that it is destroyed
    // before the grid whose model it was given. The dataset is declared first and so outlives
    // both.
    std::unique_ptr<uitest::ModelChecker> checker;
    void SetUp() override
    {
        grid.setDataset(ds.get());
        checker = std::make_unique<uitest::ModelChecker>(grid.datasetModel());
        grid.resize(500, 300);
        uitest::activate(grid);
    }
    // The point is in viewport coordinates, which suits both the mouse events and the grabbed
    // image. A cell with left 100 and bottom 19 gives (103, 17).
    QPoint cellPoint(int row, int column) const
    {
        const QRect r = grid.visualRect(grid.model()->index(row, column));
        return QPoint(r.left() + 3, r.bottom() - 2); // a background pixel, away from the text
    }
    QColor pixel(int row, int column)
    {
        // A new grab for each call paints the present state, so a colour read after a change is
        // not a stale one.
        const QImage image = grid.viewport()->grab().toImage();
        return image.pixelColor(cellPoint(row, column));
    }
    // Clicks column 1 of the row by sending the press and the release straight to the viewport.
    // The press reports the left button as held and the release reports none held, as real mouse
    // events do; the modifiers go with both.
    void click(int row, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        const QPoint at = cellPoint(row, 1);
        QMouseEvent press(QEvent::MouseButtonPress, at, grid.viewport()->mapToGlobal(at), Qt::LeftButton,
                          Qt::LeftButton, mods);
        QApplication::sendEvent(grid.viewport(), &press);
        QMouseEvent release(QEvent::MouseButtonRelease, at, grid.viewport()->mapToGlobal(at), Qt::LeftButton,
                            Qt::NoButton, mods);
        QApplication::sendEvent(grid.viewport(), &release);
    }
};
} // namespace

TEST_F(Grid, ShowsEveryVisibleFieldByDefaultAndFollowsTheCurrentRecord)
{
    EXPECT_EQ(grid.model()->columnCount(), 5);
    EXPECT_EQ(grid.model()->rowCount(), 3);
    EXPECT_EQ(grid.model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("NOME"));
    // Both directions are checked: moving the dataset moves the grid's current row, and clicking a
    // row moves the dataset.
    ds->last();
    EXPECT_EQ(grid.currentIndex().row(), 2);
    click(1);
    EXPECT_EQ(ds->currentRow(), 1);
    EXPECT_EQ(ds->fieldByName(QStringLiteral("NOME"))->asString(), QStringLiteral("Bruno"));
}

TEST_F(Grid, TickColumnPostsAtOnceUnlessReadOnly)
{
    // With cached updates a posted change stays pending, so updatesPending below can show that the
    // tick reached the dataset's change list.
    ds->setCachedUpdates(true);
    DataGrid ticks;
    ticks.setDataset(ds.get());
    ticks.addColumn({QStringLiteral("NOME")});
    GridColumn tick{QStringLiteral("ATIVO")};
    tick.tick = true;
    // Editing needs both switches off: the column's own readOnly here and the grid's
    // setReadOnly(false) below.
    tick.readOnly = false;
    const int column = ticks.addColumn(tick);
    ticks.setReadOnly(false);
    uitest::activate(ticks);
    // Row 1 is Bruno, whose ATIVO is "0", so the box starts unchecked and one Space must turn the
    // field into "1".
    ticks.setCurrentIndex(ticks.model()->index(1, column));
    EXPECT_EQ(ticks.model()->data(ticks.currentIndex(), Qt::CheckStateRole).toInt(), Qt::Unchecked);

    uitest::press(&ticks, Qt::Key_Space, QStringLiteral(" "));
    EXPECT_EQ(ds->state(), DatasetState::Browse); // posted
    EXPECT_EQ(ds->currentRow(), 1);
    EXPECT_EQ(ds->fieldByName(QStringLiteral("ATIVO"))->asString(), QStringLiteral("1"));
    EXPECT_TRUE(ds->updatesPending());
    EXPECT_EQ(ticks.model()->data(ticks.currentIndex(), Qt::CheckStateRole).toInt(), Qt::Checked);

    // If the read-only grid still took the key, this second Space would toggle the value back to
    // "0".
    ticks.setReadOnly(true);
    uitest::press(&ticks, Qt::Key_Space, QStringLiteral(" "));
    EXPECT_EQ(ds->fieldByName(QStringLiteral("ATIVO"))->asString(), QStringLiteral("1"));
}

TEST_F(Grid, RowColoursComeFromTheCallbackAndTheSelectedRowHasItsOwn)
{
    grid.onCustomDraw = [this](const CellInfo& cell, CellStyle& style) {
        // The callback leaves selected rows alone, so the first row shows the grid's own selection
        // colour. Bruno's row has ATIVO "0" and turns red; the third row has "1" and does not.
        if (!cell.selected && grid.cellText(cell.row, QStringLiteral("ATIVO")) == QStringLiteral("0"))
            style.background = Qt::red;
    };
    // Makes row 0 the current one, so that the red row is not also the selected row.
    ds->first();
    uitest::settle();
    EXPECT_EQ(pixel(0, 1), selectedRowBackground());
    EXPECT_EQ(pixel(1, 1), QColor(Qt::red));
    EXPECT_NE(pixel(2, 1), QColor(Qt::red));
    EXPECT_EQ(delphiColor(6956042), selectedRowBackground());
}

TEST_F(Grid, FooterSummariesAreFormatted)
{
    // addSummary returns the index by which summaryText finds the figure later.
    const int sum = grid.addSummary(
        {QStringLiteral("VALOR"), SummaryKind::Sum, QStringLiteral("###,##0.00"), QStringLiteral("VALOR")});
    const int count = grid.addSummary({{}, SummaryKind::Count, QStringLiteral("Total:,0"), QStringLiteral("NOME")});
    const int min = grid.addSummary({QStringLiteral("VALOR"), SummaryKind::Min, QStringLiteral(",0.00"), {}});
    EXPECT_EQ(grid.summaryText(sum), QStringLiteral("1.211,50"));
    EXPECT_EQ(grid.summaryText(count), QStringLiteral("Total:3"));
    EXPECT_EQ(grid.summaryText(min), QStringLiteral("0,75"));
    ds->last();
    ds->deleteRecord();
    EXPECT_EQ(grid.summaryText(count), QStringLiteral("Total:2"));
    EXPECT_TRUE(grid.footerVisible());

    // The figures follow the rows: an edited value, a new row, a filter.
    ds->first();
    ds->edit();
    // With the last row deleted, the other remaining value is 1200.25, so 20.5 + 1200.25 gives
    // 1.220,75.
    ds->fieldByName(QStringLiteral("VALOR"))->setAsFloat(20.5);
    ds->post();
    EXPECT_EQ(grid.summaryText(sum), QStringLiteral("1.220,75"));
    ds->append();
    // The new row brings the count back to three and, being smaller than both others, becomes the
    // minimum.
    ds->fieldByName(QStringLiteral("VALOR"))->setAsFloat(0.25);
    ds->post();
    EXPECT_EQ(grid.summaryText(count), QStringLiteral("Total:3"));
    EXPECT_EQ(grid.summaryText(min), QStringLiteral("0,25"));
    // The filter drops the 0.25 row, leaving two rows and the sum it had before that row was
    // added.
    ds->setFilter(QStringLiteral("VALOR > 1"));
    ds->setFiltered(true);
    EXPECT_EQ(grid.summaryText(count), QStringLiteral("Total:2"));
    EXPECT_EQ(grid.summaryText(sum), QStringLiteral("1.220,75"));
}

TEST_F(Grid, CellHintsComeFromTheCallback)
{
    grid.datasetModel()->cellHint = [this](int row, int column) {
        // An empty string means no hint: the model then returns an invalid value for the tooltip
        // role, as the check on column 2 shows.
        return column == 1 ? QStringLiteral("Cliente ") + grid.cellText(row, QStringLiteral("NOME")) : QString();
    };
    EXPECT_EQ(grid.model()->index(1, 1).data(Qt::ToolTipRole).toString(), QStringLiteral("Cliente Bruno"));
    EXPECT_FALSE(grid.model()->index(1, 2).data(Qt::ToolTipRole).isValid());
}

TEST_F(Grid, TitleClicksAndColumnChanges)
{
    QStringList clicked;
    QObject::connect(&grid, &DataGrid::titleClicked, [&](int, const QString& field) {
        clicked << field;
        throw std::runtime_error("sort failed"); // reaches the error handler, not Qt
    });
    QStringList errors;
    setErrorHandler([&](QObject*, const std::exception& e) { errors << QString::fromUtf8(e.what()); });
    screentest::clickColumnTitle(&grid, 1);
    // Removed before the local error list goes out of scope, since the handler holds a reference
    // to it.
    setErrorHandler({});
    EXPECT_EQ(clicked, QStringList{QStringLiteral("NOME")});
    EXPECT_EQ(errors.size(), 1);
    // Setting one column's order leaves the other column's at None.
    grid.setSortOrder(1, DataGrid::SortOrder::Ascending);
    EXPECT_EQ(grid.sortOrder(1), DataGrid::SortOrder::Ascending);
    EXPECT_EQ(grid.sortOrder(0), DataGrid::SortOrder::None);

    grid.setColumnVisible(QStringLiteral("VALOR"), false);
    EXPECT_FALSE(grid.isColumnVisible(QStringLiteral("VALOR")));
    grid.setColumnCaption(QStringLiteral("NOME"), QStringLiteral("Cliente"));
    EXPECT_EQ(grid.model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Cliente"));
    grid.setColumnWidthOf(QStringLiteral("NOME"), 123);
    EXPECT_EQ(grid.columnWidth(1), 123);
    // Only the visual position changes. ID keeps logical index 0 and is now shown third, while
    // ATIVO, logical index 2, is shown second; model indexes and columnWidth go on using the
    // logical numbers.
    grid.moveColumnAfter(QStringLiteral("ID"), QStringLiteral("ATIVO"));
    EXPECT_EQ(grid.horizontalHeader()->visualIndex(0), 2); // NOME, ATIVO, ID, ...
    EXPECT_EQ(grid.horizontalHeader()->visualIndex(2), 1);
}

// One line per row, as high as the font needs: a long text is cut with an ellipsis instead of wrapping.
TEST_F(Grid, RowsAreOneLineHigh)
{
    ds->edit();
    ds->fieldByName(QStringLiteral("NOME"))->setAsString(QStringLiteral("Ana Beatriz Albuquerque Figueiredo"));
    ds->post();
    // At 60 pixels the name cannot fit on one line, so a wrapping grid would need a taller row.
    grid.setColumnWidthOf(QStringLiteral("NOME"), 60);
    uitest::settle();
    EXPECT_FALSE(grid.wordWrap());
    EXPECT_EQ(grid.textElideMode(), Qt::ElideRight);
    // Six pixels are allowed over the font height for padding and the grid line, which is less
    // than a second line of text would take.
    EXPECT_LE(grid.rowHeight(0), grid.fontMetrics().height() + 6);
    EXPECT_EQ(grid.rowHeight(0), grid.rowHeight(1));
    EXPECT_EQ(grid.columnWidth(1), 60);

    // A larger font makes the rows as much higher.
    QFont large = grid.font();
    large.setPointSize(large.pointSize() * 2);
    grid.setFont(large);
    // The two bounds together check that the height follows the new font: the lower one fails if
    // rows keep their old height, the upper one if they grow by more than one line.
    EXPECT_GE(grid.rowHeight(0), QFontMetrics(large).height());
    EXPECT_LE(grid.rowHeight(0), QFontMetrics(large).height() + 6);
}

// A title wider than its column (the user made it narrow) is cut at its end: both ends of the section keep
// the header's own background, as beside a short title, instead of showing the middle of the text.
TEST_F(Grid, ATitleWiderThanItsColumnIsCutAtTheEnd)
{
    grid.setColumnCaption(QStringLiteral("NOME"), QStringLiteral("Ordem Carregamento Ordem Carregamento"));
    // The one-letter title is the reference: its text stays clear of both ends of the section, so
    // the pixels there are plain header background.
    grid.setColumnCaption(QStringLiteral("ID"), QStringLiteral("A"));
    uitest::settle();
    // Both sections get the same width, so that their edge pixels can be compared position by
    // position.
    for (int c : {0, 1})
        screentest::dragColumnEdge(&grid, c, 60);
    ASSERT_EQ(grid.columnWidth(0), 60);
    ASSERT_EQ(grid.columnWidth(1), 60);
    QHeaderView* h = grid.horizontalHeader();
    const QImage image = h->grab().toImage();
    // Collects two vertical strips of a section, 2 and 57 pixels from its left, which lie just
    // inside both ends of a 60 pixel column. The top and bottom two pixels are skipped to keep
    // clear of the border.
    const auto edges = [&](int section) {
        QList<QRgb> column;
        for (int x : {h->sectionViewportPosition(section) + 2, h->sectionViewportPosition(section) + 57})
            for (int y = 2; y < h->height() - 2; ++y)
                column << image.pixel(x, y);
        return column;
    };
    EXPECT_EQ(edges(1), edges(0));
}

TEST_F(Grid, CtrlClicksSelectRowsKeptInSelectionAndGridOrder)
{
    grid.setMultiSelect(true);
    // A plain click starts the selection with row 2; the two Ctrl clicks add rows 0 and 1 to it.
    click(2);
    click(0, Qt::ControlModifier);
    click(1, Qt::ControlModifier);
    // selectedRows answers in grid order, while selectedBookmarks keeps the order of the clicks:
    // 2, 0, 1.
    EXPECT_EQ(grid.selectedRows(), (QList<int>{0, 1, 2}));
    QList<platform::data::Bookmark> expected{ds->bookmarkAt(2), ds->bookmarkAt(0), ds->bookmarkAt(1)};
    EXPECT_EQ(grid.selectedBookmarks(), expected);
    grid.deselectRow(0);
    // Row 0 was clicked second, so its bookmark is at position 1; removing it leaves the bookmarks
    // of rows 2 and 1, in that order.
    expected.removeAt(1);
    EXPECT_EQ(grid.selectedBookmarks(), expected);
    EXPECT_EQ(grid.selectedRows(), (QList<int>{1, 2}));
    grid.selectAll();
    EXPECT_EQ(grid.selectedRows().size(), 3);
    grid.clearSelection();
    EXPECT_TRUE(grid.selectedBookmarks().isEmpty());
}

TEST_F(Grid, GroupingColumnShowsEachGroupOnceInViewOrder)
{
    ds->first();
    ds->edit();
    // The first row is changed to "0" so that two neighbouring rows fall in the same group and the
    // second one has a repeated value to hide.
    ds->fieldByName(QStringLiteral("ATIVO"))->setAsString(QStringLiteral("0"));
    ds->post(); // groups: 0, 0, 1
    grid.datasetModel()->setGroupField(QStringLiteral("ATIVO"));
    const int column = grid.columnOf(QStringLiteral("ATIVO"));
    QStringList shown, values;
    for (int row = 0; row < grid.rowCountInView(); ++row) {
        // The displayed text is blank for a repeated group value, while cellText still gives the
        // real one. Code that needs the value of a row must therefore not read the display role of
        // the grouping column.
        shown << grid.model()->index(row, column).data().toString();
        values << grid.cellText(row, QStringLiteral("ATIVO"));
    }
    EXPECT_EQ(shown, (QStringList{QStringLiteral("0"), QString(), QStringLiteral("1")}));
    EXPECT_EQ(values, (QStringList{QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("1")}));
}

TEST_F(Grid, BandsSpanTheirColumnsAndHideWithThem)
{
    // Taken before there are bands, as the position the titles must move down from.
    const int headerTop = grid.horizontalHeader()->geometry().top();
    const int request = grid.addBand(QStringLiteral("Solicitação"), {QStringLiteral("ID"), QStringLiteral("NOME")});
    const int approval = grid.addBand(QStringLiteral("Aprovação"), {QStringLiteral("ATIVO"), QStringLiteral("VALOR")});
    uitest::settle();
    EXPECT_GT(grid.horizontalHeader()->geometry().top(), headerTop); // the band row sits above the titles
    EXPECT_EQ(grid.bandRect(request).width(), grid.columnWidth(0) + grid.columnWidth(1));
    // Hiding a band hides its columns and empties its rectangle; showing it again brings the
    // columns back.
    grid.setBandVisible(approval, false);
    EXPECT_FALSE(grid.isColumnVisible(QStringLiteral("ATIVO")));
    EXPECT_FALSE(grid.isColumnVisible(QStringLiteral("VALOR")));
    EXPECT_TRUE(grid.bandRect(approval).isEmpty());
    grid.setBandVisible(approval, true);
    EXPECT_TRUE(grid.isColumnVisible(QStringLiteral("VALOR")));
}

TEST_F(Grid, PickListColumnShowsTextsAndPostsTheChosenValue)
{
    DataGrid places;
    places.setDataset(ds.get());
    GridColumn local{QStringLiteral("ATIVO")};
    local.readOnly = false;
    // Each pair is the stored value followed by the text shown for it. Row 1 holds "0" and so
    // reads "Armazem".
    local.picks = {{QStringLiteral("1"), QStringLiteral("Local")}, {QStringLiteral("0"), QStringLiteral("Armazem")}};
    const int column = places.addColumn(local);
    places.setReadOnly(false);
    uitest::activate(places);
    EXPECT_EQ(places.model()->index(1, column).data().toString(), QStringLiteral("Armazem"));

    const QModelIndex cell = places.model()->index(1, column);
    places.setCurrentIndex(cell);
    places.edit(cell);
    // The open editor is a child of the viewport, so it can be found there once edit() has been
    // called.
    auto* combo = places.viewport()->findChild<QComboBox*>();
    ASSERT_NE(combo, nullptr);
    screentest::chooseComboEntry(combo, QStringLiteral("Local"));
    // Choosing the entry is enough to post: no Return key and no change of row is needed. The
    // record receives the value "1", not the text "Local".
    EXPECT_EQ(ds->state(), DatasetState::Browse);
    EXPECT_EQ(ds->currentRow(), 1);
    EXPECT_EQ(ds->fieldByName(QStringLiteral("ATIVO"))->asString(), QStringLiteral("1"));
    EXPECT_EQ(places.model()->index(1, column).data().toString(), QStringLiteral("Local"));
}

// A sheet keeps the row in edit while its cells are typed and posts it when the row is left; a button
// column's editor hands its search button to the grid.
TEST_F(Grid, RowPostedWhenLeftAndButtonColumn)
{
    DataGrid sheet;
    sheet.setDataset(ds.get());
    GridColumn nome{QStringLiteral("NOME")};
    nome.readOnly = false;
    nome.button = true;
    const int column = sheet.addColumn(nome);
    sheet.setReadOnly(false);
    // Without this the edit would be posted cell by cell; turned off, the record stays in Edit
    // state until another row becomes current.
    sheet.datasetModel()->setPostPerCell(false);
    int posts = 0;
    ds->afterPost.add([&](platform::data::Dataset&) { ++posts; });
    QStringList botoes;
    // Each click is recorded as the row number, a space and the field name, so row 0 gives "0
    // NOME".
    QObject::connect(&sheet, &DataGrid::buttonClicked, &sheet,
                     [&](int at, const QString& field) { botoes << QString::number(at) + u' ' + field; });
    uitest::activate(sheet);

    const QModelIndex cell = sheet.model()->index(0, column);
    sheet.setCurrentIndex(cell);
    sheet.edit(cell);
    auto* edit = sheet.viewport()->findChild<QLineEdit*>(QStringLiteral("ButtonEdit"));
    ASSERT_NE(edit, nullptr);
    auto* botao = edit->findChild<QAction*>(QStringLiteral("ButtonEditSearch"));
    ASSERT_NE(botao, nullptr);
    // The action shows as a small button at the edit's end: a click on it.
    QToolButton* icone = nullptr;
    // QLineEdit makes its own tool button for an action placed inside it. The button is recognised
    // by its default action, because the action itself is no widget and cannot be clicked.
    for (QToolButton* b : edit->findChildren<QToolButton*>())
        if (b->defaultAction() == botao)
            icone = b;
    ASSERT_NE(icone, nullptr);
    screentest::click(icone);
    EXPECT_EQ(botoes, QStringList{QStringLiteral("0 NOME")});
    edit->setText(QStringLiteral("Ana Maria"));
    // Return closes the editor and hands the text to the record, but posts nothing yet.
    uitest::press(edit, Qt::Key_Return);
    uitest::settle();
    EXPECT_EQ(ds->state(), DatasetState::Edit); // still being typed
    EXPECT_EQ(posts, 0);
    // Moving to row 1 is what posts row 0, and it does so once.
    sheet.setCurrentIndex(sheet.model()->index(1, column));
    EXPECT_EQ(posts, 1);
    EXPECT_EQ(ds->state(), DatasetState::Browse);
    // The dataset now stands on row 1, so it goes back to the first record before the stored name
    // is read.
    ds->first();
    EXPECT_EQ(ds->fieldByName(QStringLiteral("NOME"))->asString(), QStringLiteral("Ana Maria"));
}

TEST(MasterDetail, DetailRowsSitUnderTheirMasterAndTheCurrentRecordsFollow)
{
    using platform::data::FieldType;
    auto orders = uitest::people();
    platform::data::MemoryDataset items;
    items.addColumn(QStringLiteral("PESSOA"), FieldType::Integer);
    items.addColumn(QStringLiteral("PRODUTO"), FieldType::String, 20);
    items.createDataset();
    // Owner 1 has two items that are not adjacent, owner 3 has one and owner 2 has none, so both
    // the matching by owner and an empty master are covered.
    for (auto [owner, product] : {std::pair{1, "Arroz"}, std::pair{3, "Feijão"}, std::pair{1, "Milho"}}) {
        items.append();
        items.fieldByName(QStringLiteral("PESSOA"))->setAsInteger(owner);
        items.fieldByName(QStringLiteral("PRODUTO"))->setAsString(QString::fromUtf8(product));
        items.post();
    }
    MasterDetailGrid grid;
    uitest::ModelChecker checker(grid.masterDetailModel());
    grid.masterDetailModel()->setMaster(orders.get(),
                                        {GridColumn(QStringLiteral("ID")), GridColumn(QStringLiteral("NOME"))});
    // The last two names link the datasets: an item belongs to the master row whose ID equals its
    // PESSOA.
    grid.masterDetailModel()->setDetail(&items,
                                        {GridColumn(QStringLiteral("PESSOA")), GridColumn(QStringLiteral("PRODUTO"))},
                                        QStringLiteral("ID"), QStringLiteral("PESSOA"));
    auto* model = grid.model();
    ASSERT_EQ(model->rowCount(), 3);
    // Top-level rows are masters and their children are details, so a detail's index needs its
    // master's index as parent.
    const QModelIndex ana = model->index(0, 0);
    ASSERT_EQ(model->rowCount(ana), 2);
    // Milho is the third item record but the second one of Ana, so it appears as her child row 1.
    EXPECT_EQ(model->index(1, 1, ana).data().toString(), QStringLiteral("Milho"));
    EXPECT_EQ(model->rowCount(model->index(1, 0)), 0);
    EXPECT_TRUE(grid.isExpanded(ana)); // expanded after the load

    // Selecting a detail row moves both datasets: the people to Carla at row 2 and the items to
    // her Feijão.
    grid.setCurrentIndex(model->index(0, 1, model->index(2, 0)));
    EXPECT_EQ(orders->currentRow(), 2);
    EXPECT_EQ(items.fieldByName(QStringLiteral("PRODUTO"))->asString(), QStringLiteral("Feijão"));

    // A posted item must show up under its owner without a reload: Bruno goes from no children to
    // one.
    items.append();
    items.fieldByName(QStringLiteral("PESSOA"))->setAsInteger(2);
    items.fieldByName(QStringLiteral("PRODUTO"))->setAsString(QStringLiteral("Trigo"));
    items.post();
    EXPECT_EQ(model->rowCount(model->index(1, 0)), 1);
}

TEST(MasterDetail, AMasterTickPostsItsRowAtOnce)
{
    auto people = uitest::people();
    people->setCachedUpdates(true);
    MasterDetailGrid grid;
    GridColumn tick{QStringLiteral("ATIVO")};
    tick.tick = true;
    tick.readOnly = false;
    grid.masterDetailModel()->setMaster(people.get(), {GridColumn(QStringLiteral("NOME")), tick});
    int antes = 0;
    // The hook receives the dataset with the tick already made and still in Edit state, and
    // posting is then its own job. Without the post() call here the record would not be back in
    // Browse below.
    grid.masterDetailModel()->tickPost = [&](platform::data::Dataset& ds) {
        EXPECT_EQ(ds.state(), DatasetState::Edit);
        ++antes;
        ds.post();
    };
    uitest::activate(grid);
    auto* model = grid.model();
    EXPECT_FALSE(model->flags(model->index(1, 0)) & Qt::ItemIsUserCheckable); // the other columns stay read-only
    grid.setCurrentIndex(model->index(1, 1));
    uitest::press(&grid, Qt::Key_Space, QStringLiteral(" "));
    EXPECT_EQ(antes, 1);
    EXPECT_EQ(people->state(), DatasetState::Browse); // posted
    EXPECT_EQ(people->currentRow(), 1);
    EXPECT_EQ(people->fieldByName(QStringLiteral("ATIVO"))->asString(), QStringLiteral("1"));
    EXPECT_EQ(model->index(1, 1).data(Qt::CheckStateRole).toInt(), Qt::Checked);

    // A read-only dataset takes the check flag away even though the column itself allows editing.
    people->setReadOnly(true);
    EXPECT_FALSE(model->flags(model->index(1, 1)) & Qt::ItemIsUserCheckable);
}

TEST(MasterDetail, FooterSummariesUnderTheMasterColumns)
{
    auto people = uitest::people();
    MasterDetailGrid grid;
    grid.masterDetailModel()->setMaster(people.get(),
                                        {GridColumn(QStringLiteral("NOME")), GridColumn(QStringLiteral("VALOR"))});
    const int total = grid.addSummary(
        {QStringLiteral("VALOR"), platform::ui::SummaryKind::Sum, QStringLiteral(",0.00"), QStringLiteral("VALOR")});
    const int linhas =
        grid.addSummary({QString(), platform::ui::SummaryKind::Count, QStringLiteral(",0"), QStringLiteral("NOME")});
    // The hook may replace a footer text. The row count gets a suffix, or becomes empty when it is
    // zero; the other summary passes through unchanged.
    grid.onSummaryText = [&](int index, double value, const QString& text) {
        return index == linhas && value != 0 ? text + QStringLiteral(" pessoas") : index == linhas ? QString() : text;
    };
    uitest::activate(grid);
    double soma = 0;
    // The expected sum is added up from the dataset's visible rows, so the test does not depend on
    // particular amounts.
    for (int row = 0; row < people->viewRowCount(); ++row)
        soma += people->valueAt(row, people->fieldByName(QStringLiteral("VALOR"))->index()).toDouble();
    EXPECT_DOUBLE_EQ(grid.summaryValue(total), soma);
    EXPECT_EQ(grid.summaryText(linhas), QStringLiteral("%1 pessoas").arg(people->viewRowCount()));
    // Closing the dataset brings the count to zero, which sends the hook down its empty-text
    // branch.
    people->close();
    EXPECT_EQ(grid.summaryText(linhas), QString());
}

namespace {

// People with their items: Ana two, Bruno none, Carla one.
struct ItemsOfPeople {
    // The fixture data owns both datasets, so it must be declared before the grid that shows them
    // and thus be destroyed after it.
    std::unique_ptr<platform::data::MemoryDataset> people = uitest::people();
    platform::data::MemoryDataset items;
    ItemsOfPeople()
    {
        using platform::data::FieldType;
        items.addColumn(QStringLiteral("PESSOA"), FieldType::Integer);
        items.addColumn(QStringLiteral("PRODUTO"), FieldType::String, 20);
        items.addColumn(QStringLiteral("QTDE"), FieldType::Float);
        items.createDataset();
        for (auto [owner, product, qtde] :
             {std::tuple{1, "Arroz", 2.5}, std::tuple{3, "Feijão", 1.0}, std::tuple{1, "Milho", 4.0}}) {
            items.append();
            items.fieldByName(QStringLiteral("PESSOA"))->setAsInteger(owner);
            items.fieldByName(QStringLiteral("PRODUTO"))->setAsString(QString::fromUtf8(product));
            items.fieldByName(QStringLiteral("QTDE"))->setAsFloat(qtde);
            items.post();
        }
    }
    // Connects both datasets to a grid. The caller chooses the master columns, which need not
    // include ID: the link to the items works on the dataset field, shown or not.
    void into(MasterDetailGrid& grid, std::vector<GridColumn> masterColumns)
    {
        GridColumn produto(QStringLiteral("PRODUTO")), qtde(QStringLiteral("QTDE"));
        produto.caption = QStringLiteral("Produto");
        qtde.caption = QStringLiteral("Qtde");
        // The master is set first, then the detail with the two field names that tie it to the
        // master.
        grid.masterDetailModel()->setMaster(people.get(), std::move(masterColumns));
        grid.masterDetailModel()->setDetail(&items, {produto, qtde}, QStringLiteral("ID"), QStringLiteral("PESSOA"));
    }
};

} // namespace

TEST(MasterDetail, DetailRowsOpenWithTheirTitlesAndCloseWithTheirSumsAndTheFocusFollowsTheMaster)
{
    ItemsOfPeople data;
    MasterDetailGrid grid;
    uitest::ModelChecker checker(grid.masterDetailModel());
    data.into(grid, {GridColumn(QStringLiteral("NOME")), GridColumn(QStringLiteral("VALOR"))});
    grid.masterDetailModel()->setDetailTitles(true);
    // Adds a closing row under each group of items, with the sum in the QTDE column formatted to
    // three decimals.
    grid.masterDetailModel()->addDetailSummary(
        {QStringLiteral("QTDE"), SummaryKind::Sum, QStringLiteral(",0.000"), QStringLiteral("QTDE")});
    uitest::activate(grid);
    auto* model = grid.model();
    const QModelIndex ana = model->index(0, 0);
    ASSERT_EQ(model->rowCount(ana), 4); // titles, two items, sums
    EXPECT_EQ(model->index(0, 0, ana).data().toString(), QStringLiteral("Produto"));
    EXPECT_EQ(model->index(0, 1, ana).data().toString(), QStringLiteral("Qtde"));
    EXPECT_EQ(model->index(2, 0, ana).data().toString(), QStringLiteral("Milho"));
    // Ana's quantities are 2.5 and 4.0, so the sums row reads 6,500; its PRODUTO cell has no
    // summary and stays empty.
    EXPECT_EQ(model->index(3, 1, ana).data().toString(), QStringLiteral("6,500"));
    EXPECT_EQ(model->index(3, 0, ana).data().toString(), QString());
    EXPECT_EQ(model->rowCount(model->index(1, 0)), 0); // no items: no titles and no sums either
    // Carla has one item, so her titles are at row 0, Feijão at row 1 and the sums at row 2.
    EXPECT_EQ(model->index(2, 1, model->index(2, 0)).data().toString(), QStringLiteral("1,000"));
    EXPECT_FALSE(model->flags(model->index(0, 0, ana)) & Qt::ItemIsSelectable);

    // The focused row follows the master's current record.
    EXPECT_EQ(grid.currentIndex(), model->index(0, 0));
    // Moving the dataset selects the master row itself, which is why the new current index must
    // have no parent.
    data.people->setCurrentRow(2);
    EXPECT_EQ(grid.currentIndex().row(), 2);
    EXPECT_FALSE(grid.currentIndex().parent().isValid());
    EXPECT_TRUE(grid.selectionModel()->isRowSelected(2, QModelIndex()));

    // Clicking the titles or the sums moves no detail record.
    grid.setCurrentIndex(model->index(1, 0, ana));
    EXPECT_EQ(data.items.fieldByName(QStringLiteral("PRODUTO"))->asString(), QStringLiteral("Arroz"));
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.visualRect(model->index(3, 0, ana)).center());
    EXPECT_EQ(data.items.fieldByName(QStringLiteral("PRODUTO"))->asString(), QStringLiteral("Arroz"));
}

TEST(MasterDetail, BandsOverTheirColumnsAndFixedBandsStayWhileTheOthersScroll)
{
    ItemsOfPeople data;
    std::vector<GridColumn> columns;
    for (const char* field : {"ID", "NOME", "VALOR", "DATA", "ATIVO"})
        columns.emplace_back(QString::fromLatin1(field));
    MasterDetailGrid grid;
    data.into(grid, columns);
    // This band gets index 0, which the bandRect(0) check after scrolling relies on.
    grid.addBand(QString(), {QStringLiteral("ID")}, BandFix::Left);
    const int meio = grid.addBand(QStringLiteral("Pessoa"),
                                  {QStringLiteral("NOME"), QStringLiteral("VALOR"), QStringLiteral("DATA")});
    grid.addBand(QString(), {QStringLiteral("ATIVO")}, BandFix::Right);
    grid.setOddRowColor(QColor(0xF4, 0xF4, 0xF4));
    // Five columns of 150 make 750 pixels in a grid 400 wide, so the middle band has to scroll
    // while the two fixed ones take 150 each.
    for (int c = 0; c < 5; ++c)
        grid.setColumnWidth(c, 150);
    grid.resize(400, 300);
    uitest::activate(grid);

    QTreeView* esquerda = grid.fixedView(BandFix::Left);
    QTreeView* direita = grid.fixedView(BandFix::Right);
    ASSERT_TRUE(esquerda->isVisible());
    ASSERT_TRUE(direita->isVisible());
    // A fixed view covers the same columns as the grid but hides those outside its band: the left
    // one shows column 0, the right one column 4.
    EXPECT_FALSE(esquerda->isColumnHidden(0));
    EXPECT_TRUE(esquerda->isColumnHidden(1));
    EXPECT_TRUE(direita->isColumnHidden(0));
    EXPECT_FALSE(direita->isColumnHidden(4));
    const QRect viewport = grid.viewport()->geometry();
    EXPECT_EQ(esquerda->geometry().left(), viewport.left());
    EXPECT_EQ(esquerda->width(), 150);
    EXPECT_EQ(direita->geometry().right(), viewport.right());
    // The scrolling band starts after the fixed one and ends where the right one begins.
    EXPECT_EQ(grid.bandRect(meio).left(), esquerda->geometry().right() + 1);
    EXPECT_LE(grid.bandRect(meio).right(), direita->geometry().left());

    grid.horizontalScrollBar()->setValue(grid.horizontalScrollBar()->maximum());
    EXPECT_EQ(esquerda->geometry().left(), viewport.left()); // fixed columns stay put
    EXPECT_EQ(direita->geometry().right(), viewport.right());
    EXPECT_EQ(grid.bandRect(0).left(), viewport.left());

    // A column hidden in the grid leaves its fixed view too; the fixed views follow the rows.
    grid.setColumnVisible(QStringLiteral("ATIVO"), false);
    EXPECT_FALSE(direita->isVisible());
    // Expanding and collapsing in the grid must be repeated in the fixed view, or its rows would
    // no longer line up with the grid's.
    grid.collapseAll();
    EXPECT_FALSE(esquerda->isExpanded(grid.model()->index(0, 0)));
    grid.expandAll();
    EXPECT_TRUE(esquerda->isExpanded(grid.model()->index(0, 0)));

    // A click in the fixed view moves the grid's record; the odd rows are shaded.
    QTest::mouseClick(esquerda->viewport(), Qt::LeftButton, {},
                      esquerda->visualRect(grid.model()->index(2, 0)).center());
    EXPECT_EQ(data.people->currentRow(), 2);
    const QImage image = grid.viewport()->grab().toImage();
    // Row 1 is an odd row and not the current one, so its background is the shade and not the
    // selection colour.
    const QRect bruno = grid.visualRect(grid.model()->index(1, 2));
    EXPECT_EQ(image.pixelColor(bruno.left() + 3, bruno.bottom() - 1), QColor(0xF4, 0xF4, 0xF4));
}

TEST_F(Grid, ANumberColumnsHookRefusesATypedValueWithItsErrorText)
{
    DataGrid sheet;
    sheet.setDataset(ds.get());
    GridColumn valor{QStringLiteral("VALOR")};
    valor.readOnly = false;
    valor.decimals = 3;
    QStringList vistos;
    // The hook sees the text as the editor holds it, fills in the error text and sets the flag
    // that refuses the value. An empty text is not refused, and the limit itself is allowed, as
    // the test is "greater than 100".
    valor.validate = [&](const QString& texto, QString& erro, bool& recusa) {
        vistos << texto;
        recusa = !texto.isEmpty() && platform::data::parseFloat(texto) > 100;
        erro = QStringLiteral("Maior que cem");
    };
    const int column = sheet.addColumn(valor);
    sheet.setReadOnly(false);
    uitest::activate(sheet);
    // Opens the editor on row 0, types the text and commits it with Return. Real key presses are
    // used because QLineEdit does not apply a validator to text set from code.
    const auto digita = [&](const QString& texto) {
        const QModelIndex cell = sheet.model()->index(0, column);
        sheet.setCurrentIndex(cell);
        sheet.edit(cell);
        auto* edit = sheet.viewport()->findChild<QLineEdit*>();
        // An ASSERT leaves the lambda, not the test, which is why the lambda returns nothing.
        ASSERT_NE(edit, nullptr);
        edit->clear();
        QTest::keyClicks(edit, texto);
        uitest::press(edit, Qt::Key_Return);
        uitest::settle();
    };
    // Queued for the error box that the second entry brings up; the first entry shows none.
    script.answer(platform::ui::Answer::Ok);
    // The last digit is dropped, so the hook sees 100,000, which is not greater than 100, and the
    // value is stored.
    digita(QStringLiteral("100,0005")); // the editor takes three decimals: 100,000
    EXPECT_DOUBLE_EQ(ds->fieldByName(QStringLiteral("VALOR"))->asFloat(), 100);
    digita(QStringLiteral("100,5"));
    ASSERT_EQ(script.shown().size(), 1);
    EXPECT_EQ(script.shown()[0].text, QStringLiteral("Maior que cem"));
    EXPECT_EQ(script.shown()[0].kind, platform::ui::MsgKind::Error);
    // 100,5 was refused, so the field still holds the 100 of the first entry.
    EXPECT_DOUBLE_EQ(ds->fieldByName(QStringLiteral("VALOR"))->asFloat(), 100);
    // Two entries give two calls: the hook runs on the committed text, not on each key.
    EXPECT_EQ(vistos, QStringList({QStringLiteral("100,000"), QStringLiteral("100,5")}));
}

TEST_F(Grid, AFixedBandStaysOnTheLeftAndBandWidthsAreSharedOverTheirColumns)
{
    grid.addBand(QString(), {QStringLiteral("ID"), QStringLiteral("NOME")});
    const int resto = grid.addBand(QStringLiteral("Resto"),
                                   {QStringLiteral("ATIVO"), QStringLiteral("VALOR"), QStringLiteral("DATA")});
    grid.setColumnWidth(0, 50);
    grid.setColumnWidth(1, 100);
    // The 301 pixels are shared in the ratio 50 to 100: ID gets 301 * 50 / 150, cut to 100, and
    // NOME takes the remaining 201, so no pixel is lost to rounding.
    grid.setBandWidth(0, 301);
    EXPECT_EQ(grid.bandWidth(0), 301);
    EXPECT_EQ(grid.columnWidth(0), 100); // by their widths, the rest to the last
    // Wider than the 500 pixel grid, so that there is something to scroll beside the fixed band.
    grid.setBandWidth(resto, 900);
    grid.setFixedBand(0);
    uitest::settle();
    // The fixed band is a second table view laid over the grid, found by its object name. It shows
    // columns 0 and 1 and hides the others.
    auto* fixa = grid.findChild<QTableView*>(QStringLiteral("FixedBand"));
    ASSERT_NE(fixa, nullptr);
    ASSERT_TRUE(fixa->isVisible());
    EXPECT_FALSE(fixa->isColumnHidden(1));
    EXPECT_TRUE(fixa->isColumnHidden(2));
    EXPECT_EQ(fixa->width(), 301);
    grid.horizontalScrollBar()->setValue(grid.horizontalScrollBar()->maximum());
    uitest::settle();
    EXPECT_EQ(fixa->geometry().left(), grid.viewport()->geometry().left());
    EXPECT_LT(grid.bandRect(resto).left(), 301); // the other band scrolls under it
    grid.setCurrentIndex(grid.model()->index(2, 3));
    // The selection is shared with the fixed view, so a row is highlighted across its full width.
    EXPECT_TRUE(fixa->selectionModel()->isRowSelected(2, {}));
    // A cell that becomes current is not left under the fixed band.
    grid.horizontalScrollBar()->setValue(grid.horizontalScrollBar()->maximum());
    // Column 2 is the first of the scrolling band and is hidden to the left at this point. Making
    // its cell current must scroll it clear of the 301 pixels the fixed band covers, not just to
    // the viewport's edge.
    grid.setCurrentIndex(grid.model()->index(1, 2));
    uitest::settle();
    EXPECT_GE(grid.visualRect(grid.model()->index(1, 2)).left(), 301);
}

TEST_F(Grid, AColumnKeepsItsMinimumWidthAndABandNarrowerThanItsColumnsKeepsTheWidthItWasGiven)
{
    const int band = grid.addBand(QStringLiteral("Resto"), {QStringLiteral("ATIVO"), QStringLiteral("VALOR")});
    for (const char* campo : {"ATIVO", "VALOR"})
        grid.setColumnMinWidthOf(QLatin1String(campo), 100);
    grid.setColumnWidthOf(QStringLiteral("ATIVO"), 100); // a text column would share the grid's free room
    const int valor = grid.columnOf(QStringLiteral("VALOR"));
    // A width below the minimum is raised to it, so asking for 40 gives 100.
    grid.setColumnWidthOf(QStringLiteral("VALOR"), 40);
    EXPECT_EQ(grid.columnWidth(valor), 100);

    // Two columns with a minimum of 100 cannot shrink to 160. The band still reports the 160 it
    // was given, but its columns and its caption take 200.
    grid.setBandWidth(band, 160);
    EXPECT_EQ(grid.bandWidth(band), 160);
    EXPECT_EQ(grid.columnWidth(valor), 100);
    EXPECT_EQ(grid.bandRect(band).width(), 200); // the caption spans the columns
    // Now there is room, and two equal columns get 150 each.
    grid.setBandWidth(band, 300);
    EXPECT_EQ(grid.columnWidth(valor), 150);

    // Hidden and shown again, a column keeps its width; resized by the user, the band follows its columns.
    grid.setBandVisible(band, false);
    grid.setBandVisible(band, true);
    EXPECT_EQ(grid.bandWidth(band), 300);
    // The section is held at its minimum of 100 instead of 60, and the band then reports what its
    // columns take: 150 + 100 = 250.
    grid.horizontalHeader()->resizeSection(valor, 60);
    EXPECT_EQ(grid.columnWidth(valor), 100);
    EXPECT_EQ(grid.bandWidth(band), 250);
}

// A list read again keeps the scroll range of its rows; one that comes back shorter or longer gets its own.
TEST(GridGeometry, AListReadAgainHasTheScrollRangeOfItsRows)
{
    using platform::data::FieldType;
    platform::data::MemoryDataset ds;
    ds.addColumn(QStringLiteral("ID"), FieldType::Integer);
    ds.addColumn(QStringLiteral("NOME"), FieldType::String, 30);
    ds.createDataset();
    for (int id = 1; id <= 60; ++id) {
        ds.append();
        ds.fieldByName(QStringLiteral("ID"))->setAsInteger(id);
        ds.fieldByName(QStringLiteral("NOME"))->setAsString(QStringLiteral("Nome %1").arg(id));
        ds.post();
    }
    ds.first();
    DataGrid grid;
    grid.setDataset(&ds);
    grid.setColumnWidthOf(QStringLiteral("NOME"), 150);
    grid.resize(120, 200); // both scroll bars shown
    uitest::activate(grid);
    uitest::settle();
    ASSERT_GT(grid.horizontalScrollBar()->maximum(), 0);
    // The scroll range for all sixty rows, against which the later reads are compared.
    const int fullRange = grid.verticalScrollBar()->maximum();
    ASSERT_GT(fullRange, 0);

    // This filter keeps every row, so the list is read again with the same contents and the range
    // must come out the same.
    ds.setFilter(QStringLiteral("ID > 0"));
    ds.setFiltered(true);
    uitest::settle();
    EXPECT_EQ(grid.model()->rowCount(), 60);
    EXPECT_EQ(grid.verticalScrollBar()->maximum(), fullRange);

    // Filtering is already on, so a new expression takes effect at once. Three rows fit in the
    // view, which leaves no vertical range.
    ds.setFilter(QStringLiteral("ID <= 3"));
    uitest::settle();
    EXPECT_EQ(grid.model()->rowCount(), 3);
    EXPECT_EQ(grid.verticalScrollBar()->maximum(), 0);
    // With the filter off all sixty rows return, and the full range must return with them.
    ds.setFiltered(false);
    uitest::settle();
    EXPECT_EQ(grid.verticalScrollBar()->maximum(), fullRange);
}

// The lines between the cells are the very pixels the view strokes itself: with rows and columns hidden, the
// grid scrolled both ways, and only parts of it painted.
TEST(GridLines, AreThePixelsTheViewDraws)
{
    using platform::data::FieldType;
    platform::data::MemoryDataset ds;
    ds.addColumn(QStringLiteral("ID"), FieldType::Integer);
    ds.addColumn(QStringLiteral("NOME"), FieldType::String, 30);
    ds.addColumn(QStringLiteral("CIDADE"), FieldType::String, 30);
    ds.createDataset();
    for (int id = 1; id <= 40; ++id) {
        ds.append();
        ds.fieldByName(QStringLiteral("ID"))->setAsInteger(id);
        ds.post();
    }
    ds.first();
    // Paints no cell contents, so that what remains in the images is the lines alone.
    struct Blank : QStyledItemDelegate {
        void paint(QPainter*, const QStyleOptionViewItem&, const QModelIndex&) const override {}
    };
    Blank blankOfGrid, blankOfView; // a view does not own its delegate: these outlive both views
    DataGrid grid;
    grid.setDataset(&ds);
    grid.setItemDelegate(&blankOfGrid);
    QTableView view; // the view's own lines, on the same rows
    view.setModel(grid.model());
    view.setItemDelegate(&blankOfView);
    view.verticalHeader()->hide();
    // Row sizes are copied from the grid, since any difference in height would shift the plain
    // view's lines.
    view.verticalHeader()->setMinimumSectionSize(grid.verticalHeader()->minimumSectionSize());
    view.verticalHeader()->setDefaultSectionSize(grid.verticalHeader()->defaultSectionSize());
    // The widths the plain view has, given to the grid too (it would size its columns to their texts).
    for (const auto& [column, width] : {std::pair{0, 100}, std::pair{1, 150}, std::pair{2, 100}}) {
        grid.setColumnWidth(column, width);
        view.setColumnWidth(column, width);
    }
    for (QTableView* v : {static_cast<QTableView*>(&grid), &view}) {
        v->resize(260, 220);
        uitest::activate(*v);
    }
    // Renders both viewports into images and compares them, once whole and once clipped to a few
    // parts. It runs for the current state of the two views, so any hiding or scrolling must have
    // been done to both beforehand.
    const auto same = [&](const char* what) {
        uitest::settle();
        grid.selectionModel()->clear(); // the current row's highlight is the view's, not a line
        const QSize size = grid.viewport()->size();
        // Images of different sizes could not be compared usefully; a mismatch ends this lambda
        // but not the test.
        ASSERT_EQ(size, view.viewport()->size());
        const QRegion whole(QRect(QPoint(0, 0), size));
        // Three separate rectangles; the second runs past the right edge and the third past the
        // bottom, so clipping at the viewport's border is covered too.
        const QRegion parts = QRegion(5, 3, 90, 40) + QRegion(120, 60, 200, 17) + QRegion(0, 150, 40, 300);
        for (const QRegion& region : {whole, parts}) {
            QImage ours(size, QImage::Format_ARGB32_Premultiplied), theirs(size, QImage::Format_ARGB32_Premultiplied);
            // The same loud colour lies under both images, so a pixel that one view paints and the
            // other leaves out shows up as a difference.
            ours.fill(Qt::magenta);
            theirs.fill(Qt::magenta);
            grid.viewport()->render(&ours, QPoint(), region);
            view.viewport()->render(&theirs, QPoint(), region);
            EXPECT_EQ(ours, theirs) << what << (region == whole ? ", whole" : ", in parts");
        }
    };
    same("plain");
    // Hidden sections stay hidden for the scrolled comparison as well, so that last run checks
    // both conditions together.
    for (QTableView* v : {static_cast<QTableView*>(&grid), &view}) {
        v->setColumnHidden(0, true);
        v->setRowHidden(2, true);
    }
    same("a row and a column hidden");
    for (QTableView* v : {static_cast<QTableView*>(&grid), &view}) {
        v->horizontalScrollBar()->setValue(v->horizontalScrollBar()->maximum());
        v->verticalScrollBar()->setValue(5);
    }
    same("scrolled");
}

// Columns no screen gives a width start as wide as their title and their texts (a date with its time, a
// plate, an amount) in the grid's own fonts; a width given stays (widened to its title); the room the grid has beyond them goes to
// its text columns, and comes back from them when the grid narrows.
TEST(GridColumns, StartWideEnoughForTitleAndTextsAndShareTheFreeRoomWithTheTextColumns)
{
    platform::data::MemoryDataset carga;
    carga.addColumn(QStringLiteral("DATA"), platform::data::FieldType::DateTime, 0);
    carga.addColumn(QStringLiteral("PLACA"), platform::data::FieldType::String, 8);
    carga.addColumn(QStringLiteral("CNPJ"), platform::data::FieldType::String, 18);
    carga.addColumn(QStringLiteral("RAZAO_SOCIAL"), platform::data::FieldType::String, 60);
    carga.addColumn(QStringLiteral("VALOR"), platform::data::FieldType::Float, 0);
    carga.addColumn(QStringLiteral("CODIGO"), platform::data::FieldType::Integer, 0);
    carga.createDataset();
    // The texts that are measured are the formatted ones: 1234567.89 takes the room of
    // 1.234.567,89.
    carga.fieldByName(QStringLiteral("VALOR"))->setDisplayFormat(QStringLiteral(",0.00"));
    const QList<std::tuple<QDateTime, const char*, const char*, const char*, double>> linhas{
        {QDateTime(QDate(2026, 12, 24), QTime(11, 0)), "MNO3C45", "12.345.678/0001-90",
         "Frigorífico Pantanal Indústria e Comércio de Carnes Ltda", 1234567.89},
        {QDateTime(QDate(2026, 12, 25), QTime(8, 30)), "HQK4F21", "98.765.432/0001-10", "Transportes Ltda", 12.5}};
    for (const auto& [data, placa, cnpj, razao, valor] : linhas) {
        carga.append();
        carga.fieldByName(QStringLiteral("DATA"))->setValue(data);
        carga.fieldByName(QStringLiteral("PLACA"))->setAsString(QString::fromUtf8(placa));
        carga.fieldByName(QStringLiteral("CNPJ"))->setAsString(QString::fromUtf8(cnpj));
        carga.fieldByName(QStringLiteral("RAZAO_SOCIAL"))->setAsString(QString::fromUtf8(razao));
        carga.fieldByName(QStringLiteral("VALOR"))->setValue(valor);
        // A one-digit value under a long title: here it is the title that decides the width,
        // whereas in RAZAO_SOCIAL the long company name exceeds its title.
        carga.fieldByName(QStringLiteral("CODIGO"))->setValue(7);
        carga.post();
    }
    DataGrid grid;
    for (const char* field : {"DATA", "PLACA", "CNPJ", "RAZAO_SOCIAL", "VALOR", "CODIGO"})
        grid.addColumn(GridColumn(QString::fromLatin1(field)));
    grid.setColumnCaption(QStringLiteral("RAZAO_SOCIAL"), QStringLiteral("Razão Social"));
    grid.setColumnCaption(QStringLiteral("CODIGO"), QStringLiteral("Código da Transportadora"));
    grid.setDataset(&carga);
    // Narrower than the title, to show that a given width is raised as far as the title needs and
    // no further.
    grid.setColumnWidthOf(QStringLiteral("PLACA"), 40); // a width the screen gives
    grid.resize(1400, 200);
    uitest::activate(grid);

    const QFontMetrics cells(grid.font());
    // Titles are measured in bold, which takes more room than the normal weight of the same font.
    QFont bold = grid.horizontalHeader()->font();
    bold.setBold(true);
    const QFontMetrics titles(bold);
    // Checks that a column is strictly wider than its title and than each of its texts, so that
    // none is cut.
    const auto wholeIn = [&](int column) {
        SCOPED_TRACE(grid.model()->headerData(column, Qt::Horizontal).toString().toStdString());
        const int width = grid.columnWidth(column);
        EXPECT_LT(titles.horizontalAdvance(grid.model()->headerData(column, Qt::Horizontal).toString()), width);
        for (int row = 0; row < grid.model()->rowCount(); ++row) {
            const QString text = grid.model()->index(row, column).data().toString();
            EXPECT_LT(cells.horizontalAdvance(text), width) << text.toStdString();
        }
    };
    // Column 1 is left out because its width was given and is checked separately below.
    for (int c : {0, 2, 3, 4, 5})
        wholeIn(c);
    EXPECT_EQ(grid.model()->index(0, 0).data().toString(), QStringLiteral("24/12/2026 11:00:00"));
    QStyleOptionHeader header;
    header.initFrom(grid.horizontalHeader());
    const int titleMargins = 2 * grid.style()->pixelMetric(QStyle::PM_HeaderMargin, &header, grid.horizontalHeader());
    // The title's width plus a margin on both sides competes with the 40 pixels given, and the
    // larger one wins.
    EXPECT_EQ(grid.columnWidth(1), std::max(40, titles.horizontalAdvance(QStringLiteral("PLACA")) + titleMargins))
        << "a width given stays, as wide as its title needs";

    // The grid's room is taken whole, by the text columns.
    int total = 0;
    for (int c = 0; c < grid.model()->columnCount(); ++c)
        total += grid.columnWidth(c);
    // The columns must fill the viewport to within two pixels without exceeding it, or a
    // horizontal scroll bar would be needed.
    EXPECT_GE(total, grid.viewport()->width() - 2);
    EXPECT_LE(total, grid.viewport()->width());
    const int data = grid.columnWidth(0), valor = grid.columnWidth(4), razao = grid.columnWidth(3);
    // With 400 pixels less, the date and amount columns keep their widths and RAZAO_SOCIAL gives
    // up room, though not so much that its longest text is cut.
    grid.resize(1000, 200);
    uitest::settle();
    EXPECT_EQ(grid.columnWidth(0), data);
    EXPECT_EQ(grid.columnWidth(4), valor);
    EXPECT_LT(grid.columnWidth(3), razao);
    wholeIn(3);
}
