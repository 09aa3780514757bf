// Every screen of the gallery, opened the way a user reaches it on the tests' 1366 x 768 screen, shows its
// values whole: the text of every shown edit inside the room its edit gives it, every column title and
// footer value of every shown grid inside its column, and the order register's orders and the items under
// them inside theirs, page by page as the list is scrolled, on a 1920-wide screen too. Each text is measured
// in the font it is drawn in, in the room the style gives it, so that the test holds on any machine's fonts.
#include "Gallery.h"
#include "SharedStage.h"
#include "Stage.h"

#include "base/TNumEdit.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/MasterDetailGrid.h"
#include "support/ScreenTestKit.h"
#include "support/WholeTexts.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QScrollBar>
#include <QTableView>
#include <QTreeView>
#include <gtest/gtest.h>

namespace {

QString name(const QWidget& w)
{
    return w.objectName().isEmpty() ? QString::fromLatin1(w.metaObject()->className()) : w.objectName();
}

void add(QStringList& cut, const QString& where, const ::testing::AssertionResult& result)
{
    if (!result)
        cut << where + QStringLiteral(": ") + QString::fromUtf8(result.message());
}

// A number edit that is not focused paints its formatted value itself, in its contents less two pixels a
// side; any other edit as Qt does.
QStringList cutEdits(const QWidget& window)
{
    QStringList cut;
    for (const QLineEdit* edit : window.findChildren<QLineEdit*>()) {
        if (!edit->isVisible())
            continue;
        const auto* number = qobject_cast<const TNumEdit*>(edit);
        if (!number || number->hasFocus()) {
            add(cut, name(*edit), screentest::editTextWhole(*edit));
            continue;
        }
        const QStyleOptionFrame option = screentest::LineEditOption::of(*edit);
        const int has = edit->style()->subElementRect(QStyle::SE_LineEditContents, &option, edit).width() - 4;
        const QString text = number->shownText();
        add(cut, name(*edit),
            screentest::textFits(QStringLiteral("number"), text, screentest::exactWidth(edit->font(), text), has));
    }
    return cut;
}

void cutTitles(const QHeaderView& header, const QString& grid, QStringList& cut)
{
    if (!header.isVisible() || !header.model())
        return;
    for (int section = 0; section < header.count(); ++section)
        if (header.sectionSize(section) > 0)
            add(cut, grid, screentest::titleWhole(header, section));
}

template <class Grid>
void cutFooter(const Grid& grid, QStringList& cut)
{
    for (int i = 0; i < grid.summaryCount(); ++i) {
        const QRect room = grid.summaryRect(i);
        const QString text = grid.summaryText(i);
        if (!room.isEmpty())
            add(cut, name(grid),
                screentest::textFits(QStringLiteral("footer"), text,
                                     screentest::exactWidth(grid.footer()->font(), text), room.width()));
    }
}

// The cells of the orders and of the rows under each (its items, their titles and their sums), page by page
// as the grid is scrolled through, each page as it is shown.
void cutCells(platform::ui::MasterDetailGrid& grid, QStringList& cut)
{
    QScrollBar& bar = *grid.verticalScrollBar();
    const int start = bar.value();
    for (int page = bar.minimum();; page = std::min(page + bar.pageStep(), bar.maximum())) {
        bar.setValue(page);
        screentest::settle();
        for (QModelIndex row = grid.indexAt(QPoint(0, 0));
             row.isValid() && grid.visualRect(row).top() < grid.viewport()->height(); row = grid.indexBelow(row))
            for (int column = 0; column < grid.model()->columnCount(); ++column)
                if (!grid.isColumnHidden(column))
                    add(cut, name(grid) + (row.parent().isValid() ? QStringLiteral(" item") : QStringLiteral(" order")),
                        screentest::itemTextWhole(grid, row.siblingAtColumn(column)));
        if (page == bar.maximum())
            break;
    }
    cut.removeDuplicates();
    bar.setValue(start);
    screentest::settle();
}

QStringList cutGridTexts(QWidget& window)
{
    QStringList cut;
    for (const QTableView* view : window.findChildren<QTableView*>())
        if (view->isVisible())
            cutTitles(*view->horizontalHeader(), name(*view), cut);
    for (const QTreeView* view : window.findChildren<QTreeView*>())
        if (view->isVisible())
            cutTitles(*view->header(), name(*view), cut);
    for (const platform::ui::DataGrid* grid : window.findChildren<platform::ui::DataGrid*>())
        if (grid->isVisible())
            cutFooter(*grid, cut);
    for (platform::ui::MasterDetailGrid* grid : window.findChildren<platform::ui::MasterDetailGrid*>())
        if (grid->isVisible()) {
            cutFooter(*grid, cut);
            cutCells(*grid, cut);
        }
    return cut;
}

class ValuesWhole : public ::testing::TestWithParam<std::string> {};

TEST_P(ValuesWhole, EveryEditTextTitleFooterAndItemShowsWhole)
{
    const gallery::Screen* screen = gallerytest::screen(GetParam());
    ASSERT_NE(screen, nullptr);
    const QString why = gallery::open(gallerytest::stage(), *screen, [&](QWidget& w) {
        screentest::settle();
        const QStringList cut = cutEdits(w) + cutGridTexts(w);
        EXPECT_TRUE(cut.isEmpty()) << screen->name.toStdString() << " at " << w.width() << "x" << w.height() << ":\n"
                                   << cut.join(u'\n').toStdString();
        if (w.findChildren<platform::ui::MasterDetailGrid*>().isEmpty())
            return;
        // The register on a 1920 x 1080 screen: its grid has more room to share.
        const QSize before = w.size();
        w.resize(1900, 1000);
        screentest::settle();
        QStringList wide;
        for (platform::ui::MasterDetailGrid* grid : w.findChildren<platform::ui::MasterDetailGrid*>())
            if (grid->isVisible()) {
                cutFooter(*grid, wide);
                cutCells(*grid, wide);
            }
        EXPECT_TRUE(wide.isEmpty()) << screen->name.toStdString() << " at " << w.width() << "x" << w.height() << ":\n"
                                    << wide.join(u'\n').toStdString();
        w.resize(before);
        screentest::settle();
    });
    EXPECT_TRUE(why.isEmpty()) << why.toStdString();
    gallerytest::stage().restore();
}

INSTANTIATE_TEST_SUITE_P(Gallery, ValuesWhole, ::testing::ValuesIn(gallerytest::screenNames()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                             return gallerytest::testName(info.param);
                         });

} // namespace
