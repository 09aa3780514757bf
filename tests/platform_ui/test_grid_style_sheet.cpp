// A grid under an application style sheet: its cells look as the sheet says, pixel for pixel what Qt's own
// view paints of the same rows under the same sheet (colours, padding, borders, fonts, the selection, the
// check boxes' images), and its columns leave every value and title whole in the sheet's padding and font.
#include "UiTestSupport.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/StyleSheet.h"
#include <QBoxLayout>
#include <QHeaderView>
#include <QImage>
#include <QStyleOptionHeader>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTemporaryDir>

using platform::ui::DataGrid;
using platform::ui::GridColumn;

namespace {

// The people's list in a grid, the tick a check box; Qt's own view beside it on the grid's own rows.
struct GridBesideQtsView {
    std::unique_ptr<platform::data::MemoryDataset> ds = uitest::people();
    QWidget window;
    DataGrid* grid = new DataGrid(&window);
    QTableView* qt = new QTableView(&window);

    GridBesideQtsView()
    {
        for (const char* field : {"ID", "NOME", "ATIVO", "VALOR"}) {
            GridColumn c{QString::fromLatin1(field)};
            c.tick = c.fieldName == u"ATIVO";
            grid->addColumn(c);
        }
        grid->setDataset(ds.get());
        qt->setModel(grid->model());
        qt->setItemDelegate(new QStyledItemDelegate(qt));
        qt->verticalHeader()->hide();
        qt->setSelectionBehavior(QAbstractItemView::SelectRows);
        auto* layout = new QHBoxLayout(&window);
        layout->addWidget(grid);
        layout->addWidget(qt);
        window.resize(900, 300);
        uitest::activate(window);
    }

    // The grid's widths and heights on Qt's view, and the same row chosen on both.
    void matchAndChoose(int row)
    {
        uitest::settle();
        for (int c = 0; c < grid->model()->columnCount(); ++c)
            qt->setColumnWidth(c, grid->columnWidth(c));
        for (int r = 0; r < grid->model()->rowCount(); ++r)
            qt->setRowHeight(r, grid->rowHeight(r));
        // The current cell is the last column's: it has the focus frame on Qt's view, and is left out.
        screentest::clickRow(qt, row, 3);
        screentest::clickRow(grid, row, 3);
        uitest::settle();
    }
};

QImage cell(QTableView* view, int row, int column)
{
    const QRect at = view->visualRect(view->model()->index(row, column));
    return view->viewport()->grab(at).toImage().convertToFormat(QImage::Format_RGB32);
}

bool hasColour(const QImage& image, QRgb colour)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((image.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF))
                return true;
    return false;
}

} // namespace

TEST(GridUnderAStyleSheet, PaintsItsCellsAsQtsOwnViewDoes)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString tick = dir.filePath(QStringLiteral("tick.png"));
    QImage magenta(16, 16, QImage::Format_RGB32);
    magenta.fill(QColor(255, 0, 255));
    ASSERT_TRUE(magenta.save(tick));
    const struct {
        QString sheet;
        bool selection; // the sheet colours the selection: the chosen row's cells are Qt's too
        QRgb shows = 0; // a colour the sheet puts into the cells
    } sheets[] = {
        {QString(), false},
        {QStringLiteral("QTableView::item { color: red }"), false, qRgb(255, 0, 0)},
        {QStringLiteral("QTableView::item { padding: 0 14px; background: white; color: #0000ff }"), false,
         qRgb(0, 0, 255)},
        {QStringLiteral("QTableView::item { border: 3px solid #00ff00 }"), false, qRgb(0, 255, 0)},
        {QStringLiteral("QTableView { font: bold 17px }"), false},
        {QStringLiteral("QTableView::item:selected { background: #ffff00; color: #800000 }"), true, qRgb(255, 255, 0)},
        {QStringLiteral("QTableView::indicator { width: 16px; height: 16px }"
                        "QTableView::indicator:checked { image: url(\"%1\") }")
             .arg(tick),
         false, qRgb(255, 0, 255)},
    };
    for (const auto& s : sheets) {
        const uitest::AppSheet sheet(s.sheet);
        GridBesideQtsView views;
        views.matchAndChoose(1);
        bool shown = false;
        for (int row = 0; row < views.grid->model()->rowCount(); ++row)
            for (int column = 0; column < views.grid->model()->columnCount(); ++column) {
                if (row == 1 && (!s.selection || column == 3))
                    continue;
                const QImage grid = cell(views.grid, row, column);
                EXPECT_EQ(grid, cell(views.qt, row, column))
                    << qPrintable(s.sheet) << ": row " << row << ", column " << column;
                shown = shown || (s.shows && hasColour(grid, s.shows));
            }
        EXPECT_EQ(shown, s.shows != 0) << qPrintable(s.sheet);
    }
}

namespace {

// Whether the cell shows its value whole as the style lays it out: its room at least the size the style
// asks for it, its text uncut in the text rectangle the style gives it there, its check box inside it.
::testing::AssertionResult wholeByStyle(const QTableView& view, int row, int column)
{
    const QModelIndex index = view.model()->index(row, column);
    QStyleOptionViewItem o;
    o.initFrom(&view);
    o.widget = &view;
    o.rect = view.visualRect(index);
    o.font = view.font();
    o.fontMetrics = QFontMetrics(o.font);
    const QSize asked = view.itemDelegateForIndex(index)->sizeHint(o, index);
    const QString text = index.data().toString();
    o.text = text;
    o.features = text.isEmpty() ? QStyleOptionViewItem::None : QStyleOptionViewItem::HasDisplay;
    if (index.data(Qt::CheckStateRole).isValid()) {
        o.features |= QStyleOptionViewItem::HasCheckIndicator;
        o.checkState = index.data(Qt::CheckStateRole).value<Qt::CheckState>();
    }
    o.displayAlignment = Qt::Alignment(index.data(Qt::TextAlignmentRole).toInt());
    const QRect room = view.style()->subElementRect(QStyle::SE_ItemViewItemText, &o, &view);
    const QRect box = o.features & QStyleOptionViewItem::HasCheckIndicator
                          ? view.style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &o, &view)
                          : QRect();
    if (asked.width() <= o.rect.width() && o.fontMetrics.elidedText(text, Qt::ElideRight, room.width()) == text
        && (box.isNull() || (box.left() >= o.rect.left() && box.right() <= o.rect.right())))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << '"' << text.toStdString() << "\" in a cell " << o.rect.width()
                                         << " wide, the style asks " << asked.width() << ", text room " << room.width()
                                         << ", check box " << box.width();
}

// Whether the column's title shows whole, in bold (as while its column takes part in the selection), in
// the label rectangle the style gives it in its section.
::testing::AssertionResult titleWholeByStyle(const QTableView& view, int column)
{
    const QHeaderView* header = view.horizontalHeader();
    QStyleOptionHeader o;
    o.initFrom(header);
    o.rect = QRect(header->sectionViewportPosition(column), 0, header->sectionSize(column), header->height());
    o.section = column;
    o.text = view.model()->headerData(column, Qt::Horizontal).toString();
    o.textAlignment = header->defaultAlignment();
    QFont bold = header->font();
    bold.setBold(true);
    const QRect room = header->style()->subElementRect(QStyle::SE_HeaderLabel, &o, header);
    if (QFontMetrics(bold).horizontalAdvance(o.text) <= room.width())
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "title \"" << o.text.toStdString() << "\" in a label " << room.width()
                                         << " wide";
}

} // namespace

TEST(GridUnderAStyleSheet, LeavesEveryValueWholeInTheSheetsPaddingFontAndBoxes)
{
    for (const char* sheet : {"QTableView::item { padding: 0 14px; background: white }",
                              "QTableView::item { border: 4px solid #00ff00; margin: 0 3px }",
                              "QTableView { font: 19px }", "QTableView::indicator { width: 50px; height: 12px }",
                              "QHeaderView::section { padding: 0 20px; border: 2px solid #ff0000; font: 15px }"}) {
        const uitest::AppSheet applied(QString::fromLatin1(sheet));
        auto ds = uitest::people();
        DataGrid grid;
        for (const char* field : {"ID", "NOME", "ATIVO", "VALOR", "DATA"}) {
            GridColumn c{QString::fromLatin1(field)};
            c.tick = c.fieldName == u"ATIVO";
            grid.addColumn(c);
        }
        grid.setDataset(ds.get());
        grid.resize(200, 200); // narrower than its columns: none takes room beyond its values
        uitest::activate(grid);
        for (int column = 0; column < grid.model()->columnCount(); ++column) {
            EXPECT_TRUE(titleWholeByStyle(grid, column)) << sheet;
            for (int row = 0; row < grid.model()->rowCount(); ++row)
                EXPECT_TRUE(wholeByStyle(grid, row, column)) << sheet << ": row " << row << ", column " << column;
        }
    }
}

// The sheet is told from the widgets Qt's sheet style polishes, not from the style's class: the grid and
// its titles are styled by the application's sheet and by a window's (also one with no rule for them), set
// before the window is shown or while it is, and not once that sheet is gone.
TEST(GridUnderAStyleSheet, KnowsWhereASheetStylesIt)
{
    const uitest::AppSheet none{QString()};
    const struct {
        const char* where;
        QString app;
        QString window;
    } cases[] = {
        {"no sheet", QString(), QString()},
        {"the application's", QStringLiteral("QTableView::item { padding: 0 4px }"), QString()},
        {"the window's", QString(), QStringLiteral("QTableView::item { color: red }")},
        {"the window's, for buttons", QString(), QStringLiteral("QPushButton { color: red }")},
    };
    for (const auto& c : cases)
        for (const bool whileShown : {false, true}) {
            const std::string where = std::string(c.where) + (whileShown ? ", set while shown" : ", set before");
            QWidget window;
            auto* grid = new DataGrid(&window);
            const auto set = [&](bool on) {
                if (!c.app.isEmpty())
                    qApp->setStyleSheet(on ? c.app : QString());
                if (!c.window.isEmpty())
                    window.setStyleSheet(on ? c.window : QString());
                uitest::settle();
            };
            if (!whileShown)
                set(true);
            uitest::activate(window);
            if (whileShown)
                set(true);
            const bool styled = !c.app.isEmpty() || !c.window.isEmpty();
            EXPECT_EQ(platform::ui::styledBySheet(grid), styled) << where;
            EXPECT_EQ(platform::ui::styledBySheet(grid->horizontalHeader()), styled) << where;
            set(false);
            EXPECT_FALSE(platform::ui::styledBySheet(grid)) << where << ", removed";
            EXPECT_FALSE(platform::ui::styledBySheet(grid->horizontalHeader())) << where << ", removed";
        }
}
