// The report viewer on a real report of several pages: opening, zoom list, page box and its keys, printing.
#include "ReportsFixture.h"

#include "base/TF_Preview.h"
#include "base/TNumEdit.h"
#include "platform/report/PagePreview.h"
#include "platform/report/Report.h"
#include "platform/report/ReportItems.h"
#include "platform/report/RowSource.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QPrintDialog>
#include <QPrinter>
#include <QScrollBar>
#include <QToolButton>

using basetest::press;
using basetest::Script;
using platform::report::PagePreview;

namespace {

// 150 numbered lines: several A4 pages.
struct LongReport {
    LongReport()
    {
        rows.setFields({QStringLiteral("LINHA")});
        for (int i = 1; i <= 150; ++i)
            rows.addRow({QStringLiteral("Linha número %1").arg(i)});
        report.source = &rows;
        report.addBand(platform::report::BandType::Detail, QStringLiteral("Detalhe"), 8)
            .addField(QStringLiteral("F_LINHA"), QRectF(0, 0, 120, 7), QStringLiteral("LINHA"));
        report.prepare();
    }
    platform::report::MemoryRowSource rows;
    platform::report::Report report{QStringLiteral("Longo")};
};

} // namespace

using Viewer = ReportsTest;

TEST_F(Viewer, OpensMaximisedOnPageWidthAndPagesWithTheKeys)
{
    LongReport longo;
    ASSERT_GE(longo.report.pageCount(), 4);
    F_Preview.create();
    auto liberar = F_Preview.releaseAfterUse();
    TF_Preview& v = *F_Preview;
    PagePreview* view = v.ppViewer1;

    Script script;
    script.modal([&](QDialog&) -> int {
        basetest::settle();
        EXPECT_TRUE(v.windowState() & Qt::WindowMaximized);
        QStringList zoom;
        for (int i = 0; i < v.AdrockComboBox1->count(); ++i)
            zoom << v.AdrockComboBox1->itemText(i);
        EXPECT_EQ(zoom, (QStringList{"Largura da Página", "Página Inteira", "Tamanho Normal", "10%", "25%", "50%",
                                     "75%", "100%", "150%"}));
        EXPECT_EQ(v.AdrockComboBox1->currentIndex(), 0);
        EXPECT_EQ(view->zoomMode(), PagePreview::ZoomMode::PageWidth);
        // The page box took the focus and the report went to the viewer once.
        EXPECT_TRUE(v.Executed);
        EXPECT_EQ(view->pageCount(), longo.report.pageCount());
        EXPECT_EQ(view->currentPage(), 1);
        EXPECT_EQ(v.L_Status->text(), view->statusText());

        TNumEdit* box = v.NumEdit1;
        box->setFocus();
        box->selectAll();
        basetest::type(box, QStringLiteral("3"));
        press(box, Qt::Key_Return);
        EXPECT_EQ(view->currentPage(), 3);
        EXPECT_EQ(box->Value(), 3);

        press(box, Qt::Key_End);
        const int bottom = view->verticalScrollBar()->maximum();
        EXPECT_GT(bottom, 0);
        EXPECT_EQ(view->verticalPosition(), bottom);
        press(box, Qt::Key_PageDown); // at the bottom: the next page, from its top
        EXPECT_EQ(view->currentPage(), 4);
        EXPECT_EQ(view->verticalPosition(), 0);
        EXPECT_EQ(box->Value(), 4);
        press(box, Qt::Key_PageUp); // at the top: the previous page, from its bottom
        EXPECT_EQ(view->currentPage(), 3);
        EXPECT_EQ(view->verticalPosition(), view->verticalScrollBar()->maximum());
        press(box, Qt::Key_PageUp); // not at the top: ten steps up, same page
        EXPECT_EQ(view->currentPage(), 3);
        EXPECT_EQ(view->verticalPosition(),
                  view->verticalScrollBar()->maximum() - 10 * view->verticalScrollBar()->singleStep());
        press(box, Qt::Key_End, {}, Qt::ControlModifier);
        EXPECT_EQ(view->currentPage(), longo.report.pageCount());
        press(box, Qt::Key_Home, {}, Qt::ControlModifier);
        EXPECT_EQ(view->currentPage(), 1);

        screentest::chooseComboEntry(v.AdrockComboBox1, QStringLiteral("Tamanho Normal"));
        EXPECT_EQ(view->zoomMode(), PagePreview::ZoomMode::Percent);
        EXPECT_EQ(view->zoomPercent(), 100);
        screentest::chooseComboEntry(v.AdrockComboBox1, QStringLiteral("50%"));
        EXPECT_EQ(view->zoomPercent(), 50);
        EXPECT_TRUE(box->hasFocus());
        screentest::click(v.B_Proxima);
        EXPECT_EQ(box->Value(), 2);

        screentest::pressShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
        EXPECT_TRUE(v.AdrockComboBox1->hasFocus());
        screentest::pressShortcut(QKeySequence(Qt::CTRL | Qt::Key_G));
        EXPECT_TRUE(box->hasFocus());
        EXPECT_EQ(v.Sair1->shortcut(), QKeySequence(Qt::Key_Escape));
        // "Sair" of the pop-up menu, opened with a right click on the status bar (Esc alone would close any
        // dialog).
        screentest::rightClick(v.L_Status, v.L_Status->rect().center());
        screentest::chooseMenuItem(v.Sair1);
        EXPECT_FALSE(v.isVisible());
        return 0;
    });
    v.Execute(longo.report);
    EXPECT_EQ(script.pending(), 0);
}

TEST_F(Viewer, PrintsThroughThePrintDialog)
{
    LongReport longo;
    const QString pdf = path(QStringLiteral("impresso.pdf"));
    F_Preview.create();
    auto liberar = F_Preview.releaseAfterUse();
    TF_Preview& v = *F_Preview;
    Script script;
    script.modal([&](QDialog&) -> int {
        screentest::click(v.B_Imprime);
        return 0;
    });
    script.modal([&](QDialog& d) -> int {
        static_cast<QPrintDialog&>(d).printer()->setOutputFileName(pdf);
        return int(QDialog::Accepted);
    });
    v.Execute(longo.report);
    EXPECT_EQ(pdfPages(pdf), longo.report.pageCount());
    EXPECT_TRUE(pdfText(pdf).contains(QStringLiteral("Linha número 150")));
}

// A page number too large for the page box is refused key by key, as a letter is; Enter on a page the report
// does not have leaves the viewer where it was.
TEST_F(Viewer, APageNumberTooLargeForThePageBoxIsRefusedKeyByKey)
{
    LongReport longo;
    F_Preview.create();
    auto liberar = F_Preview.releaseAfterUse();
    TF_Preview& v = *F_Preview;
    Script script;
    script.modal([&](QDialog&) -> int {
        basetest::activate(v);
        TNumEdit* box = v.NumEdit1;
        box->setFocus();
        box->selectAll();
        basetest::type(box, QStringLiteral("8226013011614886"));
        EXPECT_EQ(box->text(), QStringLiteral("822601301"));
        EXPECT_EQ(script.beeps(), 7);
        press(box, Qt::Key_Return);
        EXPECT_EQ(v.ppViewer1->currentPage(), 1);
        screentest::pressShortcut(QKeySequence(Qt::Key_Escape));
        EXPECT_FALSE(v.isVisible());
        return 0;
    });
    v.Execute(longo.report);
    EXPECT_EQ(script.pending(), 0);
}
