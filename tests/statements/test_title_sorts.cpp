// The lists that sort by a click on a column title, found as the gallery opens every screen: the click
// orders the list and leaves it open without an error, and the statement the list opened, a statement of
// the catalogue, holds its ORDER BY in the section the click replaces, or none (a click that first puts the
// whole statement in a view needs neither).
#include "Gallery.h"
#include "Stage.h"
#include "statements/Catalogue.h"
#include "statements/SortSection.h"
#include "statements/SourceSql.h"
#include "support/ScreenTestKit.h"

#include "platform/data/Query.h"
#include "platform/ui/DataGrid.h"

#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

const QString kSecao = QStringLiteral("/* Clausula ORDER BY */");

TEST(SortSection, AnOrderOutsideTheSectionIsFoundWhereverTheTextPutsIt)
{
    const struct {
        const char* sql;
        bool fora;
    } casos[] = {
        {"SELECT A FROM T\n ORDER BY A", true},
        {"SELECT A FROM T\n/* Clausula ORDER BY */\n ORDER BY A", false},
        {"SELECT A FROM T", false},
        {"SELECT * FROM (SELECT A FROM T ORDER BY A) X\n/* Clausula ORDER BY */\nORDER BY \"A\"", false},
        {"SELECT * FROM (SELECT A FROM T ORDER BY A) X", false},
        {"SELECT 'ORDER BY' A FROM T /* ORDER BY A */", false},
        {"SELECT A FROM T ORDER BY A\n/* Clausula ORDER BY */\nORDER BY \"B\"", true},
        // The sort leaves a marker on the first line in place: it is no section.
        {"/* Clausula ORDER BY */ SELECT A FROM T\nORDER BY A", true},
        {"SELECT A FROM T WHERE B IN (SELECT B FROM U ORDER BY B)\norder by A", true},
    };
    for (const auto& c : casos)
        EXPECT_EQ(statements::ordersOutsideSortSection(QString::fromUtf8(c.sql)), c.fora) << c.sql;
}

// The catalogue's name of the statement a list opened: the longest statement the text holds. The dialogs
// that nothing in the module opens show the gallery's own statements, as the suite's callers would: those
// are named by their place in the gallery's sources.
QString catalogueName(const QString& opened)
{
    static const platform::data::StatementList all = [] {
        platform::data::StatementList out = statements::catalogue();
        for (const statements::SourceSql& lit : statements::sqlInFolders({QStringLiteral("tools/screen-gallery")}))
            out.emplace_back(QStringLiteral("%1:%2").arg(lit.file).arg(lit.line), lit.text);
        return out;
    }();
    const QString text = statements::normalized(opened);
    const platform::data::CatalogStatement* best = nullptr;
    for (const platform::data::CatalogStatement& s : all)
        if ((!best || s.sql.size() > best->sql.size()) && statements::occursIn(s.sql, text))
            best = &s;
    return best ? best->name : QString();
}

struct Ordenacao {
    QString onde; // the gallery's screen and the grid
    QString antes, depois;
    bool aberta = false;
};

// Clicks the title of the first column with a field of every grid on a query that the screen shows (its tab
// brought to the front), with a script that fails on any message; what each list's statement became.
std::vector<Ordenacao> clicaTitulos(const gallery::Screen& screen, QWidget& w)
{
    std::vector<Ordenacao> out;
    for (platform::ui::DataGrid* grid : w.findChildren<platform::ui::DataGrid*>()) {
        auto* q = qobject_cast<platform::data::Query*>(grid->dataset());
        if (!q || !q->isActive())
            continue;
        int coluna = -1;
        for (int c = 0; c < grid->model()->columnCount() && coluna < 0; ++c)
            if (grid->datasetModel()->fieldOf(c) && !grid->isColumnHidden(c))
                coluna = c;
        screentest::showPageOf(grid);
        if (coluna < 0 || !grid->isVisible())
            continue;
        Ordenacao o;
        o.onde = screen.name + u' ' + grid->objectName();
        SCOPED_TRACE(o.onde.toStdString());
        o.antes = q->sqlText();
        screentest::Script script; // an error window on the click fails the test
        screentest::clickColumnTitle(grid, coluna);
        screentest::settle();
        o.depois = q->sqlText();
        o.aberta = q->isActive();
        out.push_back(o);
    }
    return out;
}

TEST(TitleSorts, EveryListSortedAtItsSectionOpensAStatementOfTheCatalogueWithItsOrderThere)
{
    QTemporaryDir scratch;
    ASSERT_TRUE(scratch.isValid());
    gallery::Stage stage(scratch.filePath(QStringLiteral("demo")));
    std::vector<Ordenacao> ordenadas;
    for (const gallery::Screen& s : gallery::screens()) {
        const QString why = gallery::open(stage, s, [&](QWidget& w) {
            for (Ordenacao& o : clicaTitulos(s, w))
                if (o.depois != o.antes)
                    ordenadas.push_back(std::move(o));
        });
        EXPECT_TRUE(why.isEmpty()) << s.name.toStdString() << ": " << why.toStdString();
    }
    ASSERT_FALSE(ordenadas.empty()) << "no list of the gallery sorts by its titles";

    QStringList problemas;
    for (const Ordenacao& o : ordenadas) {
        if (!o.depois.contains(kSecao))
            continue; // ordered by a sort of its own (the older search dialog's)
        const QString nome = catalogueName(o.antes);
        const QString onde = o.onde + QStringLiteral(" (") + (nome.isEmpty() ? QStringLiteral("?") : nome) + u')';
        if (nome.isEmpty())
            problemas << onde + QStringLiteral(": opens a statement the catalogue does not hold");
        if (!o.aberta)
            problemas << onde + QStringLiteral(": closed after a title click");
        const bool emVista = o.depois.startsWith(QStringLiteral("SELECT * FROM (") + o.antes + QStringLiteral(") X"));
        if (!emVista && statements::ordersOutsideSortSection(o.antes))
            problemas << onde + QStringLiteral(": orders its rows outside the section \"") + kSecao
                             + QStringLiteral("\":\n") + o.antes;
    }
    EXPECT_TRUE(problemas.isEmpty()) << problemas.join(u'\n').toStdString();
}

} // namespace
