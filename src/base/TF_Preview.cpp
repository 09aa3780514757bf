/*
 * Shows a report page by page in a maximised modal window, with paging, zoom and printing. Execute
 * stores the report and shows the window; FormShow then resets the zoom, whose handler puts the
 * focus in the page box, and that focus makes NumEdit1Enter hand the pages to the viewer. The page
 * box is the centre of keyboard control: an event filter sends its keys to NumEdit1KeyDown, which
 * scrolls or turns pages. The viewer reports page and status changes back to the box and the
 * status label.
 */
#include "base/TF_Preview.h"

#include "base/TNumEdit.h"
#include "platform/report/PagePreview.h"
#include "platform/report/Report.h"
#include "platform/report/ReportOutput.h"
#include "platform/ui/HandlerGuard.h"

#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPrinter>
#include <QStatusBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <limits>

platform::ui::FormInstance<TF_Preview> F_Preview;

namespace {

QToolButton* botao(QWidget* parent, const QString& name, const QString& caption, const QString& hint)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(name);
    b->setText(caption);
    b->setToolTip(hint);
    b->setAutoRaise(true);
    // A click on a button leaves the focus in the page box, so its keys keep working and its exit
    // handler does not run.
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

QAction* item(QWidget* form, QMenu* menu, const QString& name, const QString& caption, const QKeySequence& shortcut)
{
    auto* a = new QAction(caption, form);
    a->setObjectName(name);
    a->setShortcut(shortcut);
    a->setShortcutContext(Qt::WindowShortcut);
    // Added to the form as well as to the menu, so that the shortcut works while the menu is
    // closed.
    form->addAction(a);
    menu->addAction(a);
    return a;
}

// The page box's enter, exit and keys go to the viewer's handlers.
class CaixaDePagina : public QObject {
public:
    // The form is the parent and deletes the filter along with itself.
    explicit CaixaDePagina(TF_Preview* form) : QObject(form), form_(form) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        switch (event->type()) {
        // Returning false here and for FocusOut lets the box do its own focus handling too.
        case QEvent::FocusIn: platform::ui::guard([this] { form_->NumEdit1Enter(); }, form_); return false;
        case QEvent::FocusOut: platform::ui::guard([this] { form_->NumEdit1Exit(); }, form_); return false;
        case QEvent::ShortcutOverride: {
            // The menu's shortcuts win over the box's own editing keys: Ctrl+Z is the zoom list's, not undo.
            const QKeySequence pressed(static_cast<QKeyEvent*>(event)->keyCombination());
            const auto acoes = form_->PopupMenu1->actions();
            // True stops the event before the box can claim the key, which leaves it to the menu
            // action. Other keys go on to the box.
            return std::any_of(acoes.begin(), acoes.end(), [&](const QAction* a) { return a->shortcut() == pressed; });
        }
        case QEvent::KeyPress: {
            auto* key = static_cast<QKeyEvent*>(event);
            bool consumido = false;
            platform::ui::guard([&] { consumido = form_->NumEdit1KeyDown(key->key(), key->modifiers()); }, form_);
            // True keeps the key from the box; for keys the viewer does not use, such as digits,
            // false lets the box edit its number.
            return consumido;
        }
        default: return false;
        }
    }

private:
    TF_Preview* form_;
};

} // namespace

TF_Preview::TF_Preview(QWidget* owner) : base::ScreenForm(owner)
{
    setObjectName(QStringLiteral("F_Preview"));
    createComponents();
    createLayout();
}

// The first three entries must keep their places, because AdrockComboBox1Change recognises them by
// index. The percentages follow from index 3.
QStringList TF_Preview::zoomEntries()
{
    return QStringList{QStringLiteral("Largura da Página"), QStringLiteral("Página Inteira"),
                       QStringLiteral("Tamanho Normal")}
           + platform::report::PagePreview::zoomPercentEntries();
}

void TF_Preview::createComponents()
{
    using platform::ui::connectGuarded;
    setWindowTitle(QStringLiteral("Visualização"));
    ToolBar1 = new QWidget(this);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    B_Sair = botao(ToolBar1, QStringLiteral("B_Sair"), QStringLiteral("&Sair"), QStringLiteral("Fechar a janela"));
    B_Imprime = botao(ToolBar1, QStringLiteral("B_Imprime"), QStringLiteral("&Imprime"),
                      QStringLiteral("Imprimir o relatório"));
    B_Primeira = botao(ToolBar1, QStringLiteral("B_Primeira"), QStringLiteral("|<"), QStringLiteral("Primeira página"));
    B_Anterior = botao(ToolBar1, QStringLiteral("B_Anterior"), QStringLiteral("<"), QStringLiteral("Página anterior"));
    B_Proxima = botao(ToolBar1, QStringLiteral("B_Proxima"), QStringLiteral(">"), QStringLiteral("Próxima página"));
    B_Ultima = botao(ToolBar1, QStringLiteral("B_Ultima"), QStringLiteral(">|"), QStringLiteral("Última página"));
    Label1 = new QLabel(QStringLiteral("Paginação"), ToolBar1);
    NumEdit1 = new TNumEdit(ToolBar1);
    NumEdit1->setObjectName(QStringLiteral("NumEdit1"));
    NumEdit1->setDecimals(0);
    NumEdit1->setAlignment(Qt::AlignCenter);
    NumEdit1->setShowSeparator(true);
    NumEdit1->setValue(1);
    NumEdit1->setLargest(std::numeric_limits<int>::max());
    NumEdit1->setToolTip(QStringLiteral("Ir para a página ..."));
    NumEdit1->installEventFilter(new CaixaDePagina(this));
    Label2 = new QLabel(QStringLiteral("Zoom"), ToolBar1);
    AdrockComboBox1 = new QComboBox(ToolBar1);
    AdrockComboBox1->setObjectName(QStringLiteral("AdrockComboBox1"));
    // Filled before the change signal is connected: the first item added to an empty combo box
    // changes the index, and the handler would then use ppViewer1 before it exists.
    AdrockComboBox1->addItems(zoomEntries());

    ppViewer1 = new platform::report::PagePreview(this);
    ppViewer1->setObjectName(QStringLiteral("ppViewer1"));
    // The viewer takes no focus; the page box holds it and passes the scrolling keys on.
    ppViewer1->setFocusPolicy(Qt::NoFocus);

    StatusBar1 = new QStatusBar(this);
    L_Status = new QLabel(StatusBar1);
    L_Status->setObjectName(QStringLiteral("L_Status"));
    StatusBar1->addWidget(L_Status, 1);

    PopupMenu1 = new QMenu(this);
    Imprime1 = item(this, PopupMenu1, QStringLiteral("Imprime1"), QStringLiteral("Imprime"),
                    QKeySequence(Qt::CTRL | Qt::Key_P));
    IrParaPagina1 = item(this, PopupMenu1, QStringLiteral("IrParaPagina1"), QStringLiteral("Ir para página ..."),
                         QKeySequence(Qt::CTRL | Qt::Key_G));
    Zoom1 = item(this, PopupMenu1, QStringLiteral("Zoom1"), QStringLiteral("Zoom"), QKeySequence(Qt::CTRL | Qt::Key_Z));
    Sair1 = item(this, PopupMenu1, QStringLiteral("Sair1"), QStringLiteral("Sair"), QKeySequence(Qt::Key_Escape));
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { PopupMenu1->popup(mapToGlobal(at)); });

    connectGuarded(B_Sair, &QToolButton::clicked, this, [this] { B_SairClick(); });
    connectGuarded(B_Imprime, &QToolButton::clicked, this, [this] { B_ImprimeClick(); });
    connectGuarded(B_Primeira, &QToolButton::clicked, this, [this] { ppViewer1->firstPage(); });
    connectGuarded(B_Anterior, &QToolButton::clicked, this, [this] { ppViewer1->priorPage(); });
    connectGuarded(B_Proxima, &QToolButton::clicked, this, [this] { ppViewer1->nextPage(); });
    connectGuarded(B_Ultima, &QToolButton::clicked, this, [this] { ppViewer1->lastPage(); });
    connectGuarded(AdrockComboBox1, &QComboBox::currentIndexChanged, this, [this] { AdrockComboBox1Change(); });
    // This entry and "Sair" go through the button's click(), which does nothing while the button
    // is disabled, so menu and toolbar behave alike.
    connectGuarded(Imprime1, &QAction::triggered, this, [this] { B_Imprime->click(); });
    // Moving the focus is the whole action: the user types the number, and Enter or leaving the
    // box goes to the page.
    connectGuarded(IrParaPagina1, &QAction::triggered, this, [this] { NumEdit1->setFocus(); });
    connectGuarded(Zoom1, &QAction::triggered, this, [this] { AdrockComboBox1->setFocus(); });
    connectGuarded(Sair1, &QAction::triggered, this, [this] { B_Sair->click(); });
    connect(ppViewer1, &platform::report::PagePreview::pageChanged, this, &TF_Preview::ppViewer1PageChange);
    connect(ppViewer1, &platform::report::PagePreview::statusChanged, this, &TF_Preview::ppViewer1StatusChange);
}

void TF_Preview::createLayout()
{
    auto* barra = new QHBoxLayout(ToolBar1);
    barra->setContentsMargins(2, 2, 2, 2);
    for (QWidget* w :
         {static_cast<QWidget*>(B_Sair), static_cast<QWidget*>(B_Imprime), static_cast<QWidget*>(B_Primeira),
          static_cast<QWidget*>(B_Anterior), static_cast<QWidget*>(B_Proxima), static_cast<QWidget*>(B_Ultima)})
        barra->addWidget(w);
    auto* paginacao = new QVBoxLayout;
    paginacao->addWidget(Label1);
    paginacao->addWidget(NumEdit1);
    NumEdit1->setFixedWidth(70);
    barra->addLayout(paginacao);
    auto* zoom = new QVBoxLayout;
    zoom->addWidget(Label2);
    zoom->addWidget(AdrockComboBox1);
    barra->addLayout(zoom);
    barra->addStretch(1);

    auto* principal = new QVBoxLayout(this);
    principal->setContentsMargins(0, 0, 0, 0);
    principal->setSpacing(0);
    principal->addWidget(ToolBar1);
    principal->addWidget(ppViewer1, 1);
    principal->addWidget(StatusBar1);
    // The size the window takes when the user restores it from the maximised state set below.
    resize(800, 600);
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint
                   | Qt::WindowCloseButtonHint);
    setWindowState(Qt::WindowMaximized);
}

// Only the address of the report is kept, so the report must live until the window is closed.
void TF_Preview::Execute(platform::report::Report& Report)
{
    report_ = &Report;
    showModal();
}

void TF_Preview::FormShow()
{
    // Cleared before the zoom is set, because the zoom handler moves the focus to the page box,
    // and NumEdit1Enter loads the pages only while this is false.
    Executed = false;
    // setCurrentIndex signals only a real change. When the list already stands at the first entry
    // the handler is called directly, so that each showing starts at page width with the focus in
    // the page box.
    if (AdrockComboBox1->currentIndex() != 0)
        AdrockComboBox1->setCurrentIndex(0); // the change handler runs
    else
        AdrockComboBox1Change();
}

void TF_Preview::B_SairClick() { Close(); }

void TF_Preview::B_ImprimeClick()
{
    // Without a report from Execute there is nothing to print.
    if (!report_)
        return;
    // At the resolution the report measures its texts in, so that they wrap on paper where they were laid out.
    QPrinter printer(QPrinter::HighResolution);
    platform::report::printReport(*report_, printer, true, this);
}

// Turns the list position into a zoom: 0 fits the width, 1 the whole page, 2 is 100 percent, and
// later entries carry their number in the text. An index of -1 changes no zoom.
void TF_Preview::AdrockComboBox1Change()
{
    using Mode = platform::report::PagePreview::ZoomMode;
    const int index = AdrockComboBox1->currentIndex();
    if (index == 0)
        ppViewer1->setZoomMode(Mode::PageWidth);
    else if (index == 1)
        ppViewer1->setZoomMode(Mode::WholePage);
    else if (index == 2)
        ppViewer1->setZoomPercent(100);
    else if (index > 2)
        ppViewer1->setZoomPercent(AdrockComboBox1->itemText(index).chopped(1).toInt());
    // Gives the paging and scrolling keys back to the page box after a choice in the list; during
    // FormShow it also sets off the loading of the pages.
    NumEdit1->setFocus();
}

void TF_Preview::NumEdit1Enter()
{
    // The report goes to the viewer once per showing, when the page box first takes the focus.
    if (Executed || !report_)
        return;
    // Set before the pages are made, so a failure there is not repeated each time the box gets the
    // focus during this showing.
    Executed = true;
    ppViewer1->setPages(platform::report::pagePictures(*report_));
}

// A number typed without Enter still takes effect when the focus leaves the box.
void TF_Preview::NumEdit1Exit() { vaiParaPaginaDaCaixa(); }

void TF_Preview::vaiParaPaginaDaCaixa() { ppViewer1->gotoPage(NumEdit1->intValue()); }

// Returns true for the keys it has used, which the event filter then withholds from the box.
bool TF_Preview::NumEdit1KeyDown(int Key, Qt::KeyboardModifiers Shift)
{
    // Keys of the numeric pad carry their own modifier, which is masked out so that Ctrl+Home
    // works there too. Ctrl+Shift+Home does not count as Ctrl alone and scrolls to the top of the
    // page.
    const bool soCtrl = (Shift & ~Qt::KeypadModifier) == Qt::ControlModifier;
    switch (Key) {
    case Qt::Key_Return:
    // Qt reports the main Enter key as Key_Return and the one on the numeric pad as Key_Enter.
    case Qt::Key_Enter: vaiParaPaginaDaCaixa(); return true;
    case Qt::Key_PageUp: ppViewer1->scrollPageUp(); return true;
    case Qt::Key_PageDown: ppViewer1->scrollPageDown(); return true;
    case Qt::Key_Home:
        if (soCtrl)
            ppViewer1->firstPage();
        else
            ppViewer1->scrollToTop();
        return true;
    case Qt::Key_End:
        if (soCtrl)
            ppViewer1->lastPage();
        else
            ppViewer1->scrollToBottom();
        return true;
    // The first argument moves sideways and the second up or down, with negative steps for left
    // and up.
    case Qt::Key_Up: ppViewer1->scrollSteps(0, -1); return true;
    case Qt::Key_Down: ppViewer1->scrollSteps(0, 1); return true;
    case Qt::Key_Left: ppViewer1->scrollSteps(-1, 0); return true;
    case Qt::Key_Right: ppViewer1->scrollSteps(1, 0); return true;
    default: return false;
    }
}

// Keeps the box in step with pages turned by the buttons or keys. Otherwise leaving the box would
// jump back to the number it held before.
void TF_Preview::ppViewer1PageChange(int page) { NumEdit1->setValue(page); }

void TF_Preview::ppViewer1StatusChange(const QString& status) { L_Status->setText(status); }
