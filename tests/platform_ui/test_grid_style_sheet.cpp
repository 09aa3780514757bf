// A grid under an application style sheet: its cells look as the sheet says, pixel for pixel what Qt's own
// view paints of the same rows under the same sheet (colours, padding, borders, fonts, the selection, the
// check boxes' images), and its columns leave every value whole in the sheet's padding and font.
#include "UiTestSupport.h"
#include "platform/ui/DataGrid.h"
#include <QBoxLayout>
#include <QHeaderView>
#include <QImage>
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
                        "QTableView::indicator:checked { image: url(%1) }")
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
