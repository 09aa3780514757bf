// The page viewer: navigation, zoom and the Page Up / Page Down rule at the page edges.
#include "ReportFixtures.h"

#include "platform/report/PagePreview.h"
#include "platform/report/PreviewWindow.h"
#include "platform/report/ReportOutput.h"
#include "platform/report/TextPagePreview.h"
#include "platform/report/TextPrinter.h"
#include "platform/ui/DialogScript.h"
#include "support/ScreenTestKit.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QPrinter>
#include <QScrollBar>
#include <QSpinBox>
#include <QStyle>
#include <QTemporaryDir>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace platform::report;

// One view goes through all the steps, so each starts from the page, zoom and scroll position the
// step before left behind.
TEST(PagePreview, NavigationZoomAndPageEdges)
{
    report_test::OrdersReport f;
    PagePreview view;
    view.resize(600, 400);
    view.show();
    QString lastStatus;
    // Connected before the pages are set, so the last status text is at hand whenever a later step
    // checks it.
    QObject::connect(&view, &PagePreview::statusChanged, [&](const QString& t) { lastStatus = t; });
    view.setPages(pagePictures(f.report));
    ASSERT_EQ(view.pageCount(), 2);
    EXPECT_EQ(view.currentPage(), 1);
    EXPECT_EQ(view.statusText(), QStringLiteral("Página 1 de 2"));
    // Pages count from 1. A number past the end is refused and the current page stays.
    EXPECT_FALSE(view.gotoPage(3));
    EXPECT_EQ(view.currentPage(), 1);

    // Page width: the page fills the width; at 50% it is half its size on a 96 dpi screen.
    view.setZoomMode(PagePreview::ZoomMode::PageWidth);
    // maximumViewportSize() is the room without scroll bars, so the bar's extent comes off along
    // with 20 pixels of margin. With 600 of room and a bar of 16 the scale is 564 / 794, about
    // 0.71. 794 is the width of an A4 page at 96 dpi.
    EXPECT_NEAR(view.scale(),
                (view.maximumViewportSize().width() - 20 - view.style()->pixelMetric(QStyle::PM_ScrollBarExtent))
                    / 794.0,
                1e-9);
    view.setZoomPercent(50);
    // The percentage follows the screen's resolution: 0.5 at 96 dpi, 0.625 at 120.
    EXPECT_NEAR(view.scale(), 0.5 * view.logicalDpiX() / 96.0, 1e-9);
    view.setZoomMode(PagePreview::ZoomMode::WholePage);
    // 1123 is the A4 height at 96 dpi. The check is an upper bound, since the width may be what
    // limits the scale.
    EXPECT_LE(view.scale() * 1123, view.maximumViewportSize().height());

    // At full size the page is much taller than the 400 pixel window, which gives the paging steps
    // below something to scroll.
    view.setZoomPercent(100);
    view.scrollPageDown(); // ten steps down, same page
    EXPECT_EQ(view.currentPage(), 1);
    EXPECT_EQ(view.verticalPosition(), 200);
    view.scrollToBottom();
    view.scrollPageDown(); // at the bottom: next page from its top
    EXPECT_EQ(view.currentPage(), 2);
    EXPECT_EQ(view.verticalPosition(), 0);
    view.scrollPageUp(); // at the top: prior page from its bottom
    EXPECT_EQ(view.currentPage(), 1);
    EXPECT_EQ(view.verticalPosition(), view.verticalScrollBar()->maximum());
    // Without this, a scroll range of zero would let the check above pass with the view still at
    // the top.
    EXPECT_GT(view.verticalPosition(), 0);
    view.lastPage();
    EXPECT_EQ(lastStatus, QStringLiteral("Página 2 de 2"));

    // Text jobs show in the same viewer.
    TextPrinter p;
    // 33 lines over 5.5 inches are 6 to the inch, or 16 pixels each at 96 dpi: 33 * 16 = 528, the
    // height checked below.
    p.TamanhoQteLinhas = 33;
    p.Abrir();
    p.ImpF(1, 1, QStringLiteral("PEDIDO 1"));
    // Nothing is written after this, yet the empty second page counts as a page of the job.
    p.Novapagina();
    p.Fechar();
    const auto pictures = textPagePictures(p.job());
    ASSERT_EQ(pictures.size(), 2u);
    // The bounds are those of the whole sheet, not of the few letters drawn on it.
    EXPECT_EQ(pictures[0].boundingRect(), QRect(0, 0, 768, 528)); // 8 x 5.5 inches
    view.setPages(pictures);
    EXPECT_EQ(view.pageCount(), 2);
}

TEST(PreviewWindow, ButtonsDriveTheViewAndTheCallersActions)
{
    report_test::OrdersReport f;
    PreviewWindow w;
    w.setPages(pagePictures(f.report));
    // isVisibleTo() tells whether the button would show along with its window, so it can be asked
    // before the window is activated.
    EXPECT_FALSE(w.B_Imprime->isVisibleTo(&w));
    int printed = 0;
    w.setPrintAction([&] { ++printed; });
    EXPECT_TRUE(w.B_Imprime->isVisibleTo(&w));
    screentest::activate(w);

    screentest::click(w.B_Proxima);
    // The view, the page box and the status text must agree after one click, whichever of them a
    // user looks at.
    EXPECT_EQ(w.view()->currentPage(), 2);
    EXPECT_EQ(w.E_Pagina->value(), 2);
    EXPECT_EQ(w.L_Status->text(), QStringLiteral("Página 2 de 2"));
    screentest::click(w.B_Primeira);
    EXPECT_EQ(w.E_Pagina->value(), 1);

    screentest::chooseComboEntry(w.C_Zoom, QStringLiteral("50%"));
    EXPECT_EQ(w.view()->zoomMode(), PagePreview::ZoomMode::Percent);
    EXPECT_EQ(w.view()->zoomPercent(), 50);
    // Chosen by position this time, so the order of the combo's entries matters: the second must
    // be the whole page.
    screentest::chooseComboEntry(w.C_Zoom, 1);
    EXPECT_EQ(w.view()->zoomMode(), PagePreview::ZoomMode::WholePage);

    screentest::click(w.B_Imprime);
    EXPECT_EQ(printed, 1);
}

// A report's preview: its title and pages, print through the print dialog on the caller's printer, save as PDF.
TEST(PreviewWindow, ShowsAReportThatPrintsAndSaves)
{
    // The report, the folder and the counter are declared before the window and so outlive it; the
    // printer callback keeps references to the last two.
    report_test::OrdersReport f;
    f.report.title = QStringLiteral("Pedidos");
    QTemporaryDir dir;
    int setUp = 0;
    PreviewWindow w;
    w.setReport(f.report, [&](QPrinter& printer) {
        ++setUp;
        // A file name ending in .pdf makes QPrinter write a PDF, so the test needs no real
        // printer.
        printer.setOutputFileName(dir.filePath(QStringLiteral("impresso.pdf")));
    });
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Pedidos"));
    EXPECT_EQ(w.view()->pageCount(), 2);

    screentest::Script script;
    screentest::activate(w);
    // Queued before the click, because a modal dialog holds up the test's own code until it is
    // answered.
    script.modal(QDialog::Accepted);
    screentest::click(w.B_Imprime);
    EXPECT_EQ(setUp, 1);
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("impresso.pdf"))));
    script.file(dir.filePath(QStringLiteral("salvo.pdf")));
    screentest::click(w.B_Salva);
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("salvo.pdf"))));
    script.file(QString()); // cancelled: nothing written
    screentest::click(w.B_Salva);
    // All queued answers were used, so the cancelled save did ask for a file name too.
    EXPECT_EQ(script.pending(), 0);
}
