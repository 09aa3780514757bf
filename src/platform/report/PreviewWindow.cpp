/*
 * A dialog that shows a report's pages with a bar to turn, zoom, print and save them. The page
 * view holds the current page: the buttons and the page box ask it to move, and its signals set
 * the box and the status line in return. setReport fills everything from one report; setPages and
 * the two action setters do the same piece by piece. The print and save actions made by setReport
 * refer to the report without copying it, so it must live for as long as they can be clicked.
 */
#include "platform/report/PreviewWindow.h"

#include "platform/report/Report.h"
#include "platform/report/ReportOutput.h"
#include "platform/ui/Accelerators.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/ScreenFit.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPrinter>
#include <QShowEvent>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

namespace platform::report {

namespace {
QToolButton* button(QWidget* parent, const QString& text, const QString& hint)
{
    auto* b = new QToolButton(parent);
    b->setText(text);
    b->setToolTip(hint);
    return b;
}
} // namespace

PreviewWindow::PreviewWindow(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Visualização"));
    platform::ui::installAccelerators();
    // The widgets must exist before the layout, which places them.
    buildComponents();
    buildLayout();
    resize(500, 500);
}

// The order matters to selectZoom: it knows the first two entries by their index and reads a
// percentage from the text of the others.
QStringList PreviewWindow::zoomEntries()
{
    return QStringList{QStringLiteral("Largura da Página"), QStringLiteral("Página Inteira")}
           + PagePreview::zoomPercentEntries();
}

void PreviewWindow::buildComponents()
{
    view_ = new PagePreview(this);
    B_Primeira = button(this, QStringLiteral("|<"), QStringLiteral("Primeira página"));
    B_Anterior = button(this, QStringLiteral("<"), QStringLiteral("Página anterior"));
    B_Proxima = button(this, QStringLiteral(">"), QStringLiteral("Próxima página"));
    B_Ultima = button(this, QStringLiteral(">|"), QStringLiteral("Última página"));
    B_Imprime = button(this, QStringLiteral("&Imprime"), QStringLiteral("Imprimir"));
    B_Salva = button(this, QStringLiteral("&Salva"), QStringLiteral("Salvar em PDF"));
    B_Sair = button(this, QStringLiteral("Sai&r"), QStringLiteral("Fechar a janela"));
    // Printing and saving stay hidden until an action is set for them.
    B_Imprime->setVisible(false);
    B_Salva->setVisible(false);
    E_Pagina = new QSpinBox(this);
    E_Pagina->setAlignment(Qt::AlignCenter);
    E_Pagina->setRange(0, 0);
    C_Zoom = new QComboBox(this);
    // Filled before its signal is connected below, so the first entry becoming current does not
    // call selectZoom.
    C_Zoom->addItems(zoomEntries());
    L_Status = new QLabel(this);

    connect(B_Primeira, &QToolButton::clicked, view_, &PagePreview::firstPage);
    connect(B_Anterior, &QToolButton::clicked, view_, &PagePreview::priorPage);
    connect(B_Proxima, &QToolButton::clicked, view_, &PagePreview::nextPage);
    connect(B_Ultima, &QToolButton::clicked, view_, &PagePreview::lastPage);
    connect(B_Sair, &QToolButton::clicked, this, &QDialog::accept);
    // The action is looked up at each click, so it can be set or replaced after the connection is
    // made.
    connect(B_Imprime, &QToolButton::clicked, this, [this] {
        if (print_)
            print_();
    });
    connect(B_Salva, &QToolButton::clicked, this, [this] {
        if (save_)
            save_();
    });
    // Sent on Enter or when the box loses the focus, not at each digit, so typing 12 does not go
    // to page 1 on the way.
    connect(E_Pagina, &QSpinBox::editingFinished, this, [this] { view_->gotoPage(E_Pagina->value()); });
    connect(C_Zoom, &QComboBox::currentIndexChanged, this, &PreviewWindow::selectZoom);
    connect(view_, &PagePreview::pageChanged, this, &PreviewWindow::syncPage);
    connect(view_, &PagePreview::statusChanged, L_Status, &QLabel::setText);
}

void PreviewWindow::buildLayout()
{
    auto* bar = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{B_Primeira, B_Anterior, E_Pagina, B_Proxima, B_Ultima, C_Zoom,
                                                      B_Imprime, B_Salva, B_Sair})
        bar->addWidget(w);
    bar->addStretch();
    auto* main = new QVBoxLayout(this);
    main->setContentsMargins(2, 2, 2, 2);
    main->addLayout(bar);
    // The stretch gives the view the height left over by the bar and the status line.
    main->addWidget(view_, 1);
    main->addWidget(L_Status);
}

void PreviewWindow::setPages(std::vector<QPicture> pages)
{
    // The range is set before the view gets the pages, so that a page it reports is not clamped to
    // the range of the pages before. The size must also be read before the list is moved away.
    // Without pages the box stays at 0.
    E_Pagina->setRange(pages.empty() ? 0 : 1, int(pages.size()));
    view_->setPages(std::move(pages));
}

void PreviewWindow::setReport(Report& report, std::function<void(QPrinter&)> setUpPrinter)
{
    setWindowTitle(report.title.isEmpty() ? QStringLiteral("Visualização") : report.title);
    setPages(pagePictures(report));
    // The set-up function is kept in the action and runs on a new printer at each click, before
    // the report is printed; it may be empty.
    setPrintAction([this, &report, setUpPrinter = std::move(setUpPrinter)] {
        ui::guard(
            [&] {
                QPrinter printer(QPrinter::HighResolution);
                if (setUpPrinter)
                    setUpPrinter(printer);
                printReport(report, printer, true, this);
            },
            this);
    });
    setSaveAction([this, &report] {
        ui::guard(
            [&] {
                const QString file =
                    ui::saveFileName(QStringLiteral("Salvar como"), QStringLiteral("Arquivo PDF|*.pdf"),
                                     QStringLiteral("pdf"), QString(), this);
                // An empty name writes nothing.
                if (!file.isEmpty())
                    writePdf(report, file);
            },
            this);
    });
}

void PreviewWindow::setPrintAction(std::function<void()> action)
{
    print_ = std::move(action);
    // Tests the member, as the argument has been moved from. An empty function hides the button
    // again.
    B_Imprime->setVisible(bool(print_));
}

void PreviewWindow::setSaveAction(std::function<void()> action)
{
    save_ = std::move(action);
    B_Salva->setVisible(bool(save_));
}

// Serves both the box's signal and direct calls. A call with another index only moves the box,
// whose signal calls again with the index now current, so the zoom is applied once. From the third
// entry on, the last character is cut off and the rest read as a number: "75%" gives 75. An index
// of -1 leaves the zoom alone.
void PreviewWindow::selectZoom(int index)
{
    if (C_Zoom->currentIndex() != index)
        C_Zoom->setCurrentIndex(index); // comes back here through the signal
    else if (index == 0)
        view_->setZoomMode(PagePreview::ZoomMode::PageWidth);
    else if (index == 1)
        view_->setZoomMode(PagePreview::ZoomMode::WholePage);
    else if (index > 1)
        view_->setZoomPercent(C_Zoom->itemText(index).chopped(1).toInt());
}

void PreviewWindow::syncPage(int page)
{
    // The view has already moved, so the box takes the new number without signalling a change of
    // its own.
    const QSignalBlocker block(E_Pagina);
    E_Pagina->setValue(page);
}

// Kept inside the screen it opens on, as the forms are.
void PreviewWindow::showEvent(QShowEvent* event)
{
    // The base class comes first, as QDialog may place the window while showing it; the fitting
    // then works on that position.
    QDialog::showEvent(event);
    platform::ui::fitToScreen(*this);
}

} // namespace platform::report
