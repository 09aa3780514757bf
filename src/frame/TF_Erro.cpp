/*
 * Builds a fixed-size, frameless message window and decides what an exception becomes on screen.
 * Translate takes the raw text first: a posting error leaves for the inconsistency list, other
 * errors are translated by a query on Data_Base and shown modally. sMensagemTecnica carries the
 * technical text from there to the copy action, which joins it with what Memo1 shows. The
 * constructor must create the components before the layout runs, because the layout works through
 * their pointers.
 */
#include "frame/TF_Erro.h"

#include "frame/Globals.h"
#include "frame/ModuleErrors.h"
#include "frame/ModuleLinks.h"
#include "frame/Statements.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/Query.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/HandlerGuard.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>

#include <stdexcept>

namespace {

const char* const kMensagemErro = R"(select torva.pkg_erro.mensagem_erro(:1) mensagem from dual)";

// The adjacent literals join without line breaks, so the two spaces that open the second one keep
// BEGIN apart from the package name.
const char* const kGravaInconsistencia = "BEGIN"
                                         "  TORVA_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia;"
                                         "END;";
// The DELETE has no condition: it empties the whole table after the package's own reset.
const char* const kZeraInconsistencia = "BEGIN"
                                        "  TORVA_FIS.PKG_INCONSISTENCIA_CONTABIL.zera_inconsistencia;"
                                        "  DELETE TORVA_FIS.INCONSISTENCIA_CONTABILIZACAO;"
                                        "END;";

void runBlock(const char* block)
{
    platform::data::Query q(&Data_Base());
    q.setSqlText(QString::fromLatin1(block));
    q.execSql();
}

} // namespace

TF_Erro::TF_Erro(QWidget* owner) : Form(owner, Qt::Dialog | Qt::FramelessWindowHint)
{
    createComponents();
    createLayout();
}

void TF_Erro::createComponents()
{
    setObjectName(QStringLiteral("F_Erro"));
    setWindowTitle(QStringLiteral("Mensagem"));

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setFrameShape(QFrame::Box);

    Image2 = new QLabel(this);
    Image2->setObjectName(QStringLiteral("Image2"));
    Image2->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxCritical).pixmap(48, 48));

    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    Memo1->setFrameShape(QFrame::NoFrame);
    // With the custom policy the editor asks for a menu by signal instead of opening its standard
    // one, and the handler below pops up PopupMenu1.
    Memo1->setContextMenuPolicy(Qt::CustomContextMenu);

    SpeedButton1 = new QPushButton(QStringLiteral("&OK"), this);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setDefault(true);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Copiarinformaestcnicas1 = PopupMenu1->addAction(QStringLiteral("Copiar informações técnicas"));
    Copiarinformaestcnicas1->setObjectName(QStringLiteral("Copiarinformaestcnicas1"));
    Fechar1 = PopupMenu1->addAction(QStringLiteral("Fechar"));
    Fechar1->setObjectName(QStringLiteral("Fechar1"));
    // Fechar1 is added to Memo1 as well as to the menu, so Return and Enter close the window while
    // the read-only memo has the focus.
    Fechar1->setShortcuts({QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)});
    Fechar1->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    Memo1->addAction(Fechar1);

    using platform::ui::connectGuarded;
    connectGuarded(SpeedButton1, &QPushButton::clicked, this, [this] { SpeedButton1Click(); });
    connectGuarded(Fechar1, &QAction::triggered, this, [this] { SpeedButton1Click(); });
    connectGuarded(Copiarinformaestcnicas1, &QAction::triggered, this, [this] { Copiarinformaestcnicas1Click(); });
    connect(Memo1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { PopupMenu1->popup(Memo1->mapToGlobal(pos)); });
}

void TF_Erro::createLayout()
{
    setFixedSize(479, 208);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    pal.setColor(QPalette::Base, Qt::white);
    setPalette(pal);

    Image1->setGeometry(0, 0, 479, 208);
    Image2->setGeometry(16, 16, 48, 48);
    // The memo and the button share the right edge 463 (80 + 383 and 383 + 80), which leaves a
    // margin of 16 in the width of 479.
    Memo1->setGeometry(80, 16, 383, 140);
    SpeedButton1->setGeometry(383, 168, 80, 28);

    // The window is centred by subtracting its own middle: with the screen's centre at (960, 520)
    // and the window's at (239, 103) it moves to (721, 417). Without a screen it stays where it
    // is.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

QString TF_Erro::rawText(const std::exception& E)
{
    // A database error gives its own message; for other exceptions what() is read as UTF-8.
    if (const auto* db = dynamic_cast<const platform::data::DatabaseError*>(&E))
        return db->message();
    return QString::fromUtf8(E.what());
}

// The query can itself fail, for instance when the connection is the cause of the error, so the
// caller must be ready for an exception.
QString TF_Erro::mensagemErro(const QString& raw) const
{
    platform::data::Query q(&Data_Base());
    q.setSqlText(QString::fromLatin1(kMensagemErro));
    q.paramByName(QStringLiteral("1")).setAsString(raw);
    q.open();
    return q.fieldByName(QStringLiteral("mensagem"))->asString();
}

void TF_Erro::Translate(QObject* Sender, const std::exception& E)
{
    const QString raw = rawText(E);
    // This test comes before any member is touched, so a posting error leaves the last technical
    // text and the memo as they were. An exception from the inconsistency path leaves Translate.
    if (raw.contains(QLatin1String("CTB_ONLINE"))) {
        contabilizacaoComInconsistencia();
        return;
    }
    const auto* withCause = dynamic_cast<const frame::ErrorWithCause*>(&E);
    // An error that wraps another keeps the wrapped cause for the copy action, while the
    // translation below still works on the outer raw text.
    sMensagemTecnica = withCause ? withCause->cause() : raw;
    QString shown;
    try {
        shown = mensagemErro(raw);
    } catch (const std::exception&) {
        // Without the server's translation the user still sees what went wrong.
        shown = raw;
    }
    Memo1->setPlainText(shown);
    SpeedButton1->setFocus();
    showModal();
}

// The order is record, show, clear. If recording fails nothing is cleared; once it has succeeded,
// the clearing block is run whether the list closes normally or throws.
void TF_Erro::contabilizacaoComInconsistencia()
{
    runBlock(kGravaInconsistencia);
    try {
        // The missing link is raised inside the try so that the recorded inconsistencies are still
        // cleared.
        if (!frame::links().inconsistencyScreen)
            throw std::logic_error("A lista de inconsistências contábeis não foi ligada na partida do módulo.");
        frame::links().inconsistencyScreen->showIfAny();
    } catch (...) {
        // If this clearing fails too, its error replaces the one being handled and the rethrow is
        // not reached.
        runBlock(kZeraInconsistencia);
        throw;
    }
    runBlock(kZeraInconsistencia);
}

void TF_Erro::SpeedButton1Click() { setModalResult(int(platform::ui::Answer::Ok)); }

void TF_Erro::Copiarinformaestcnicas1Click()
{
    // The empty entry gives a blank line between the two sections. Each entry gets a line feed,
    // the last one included.
    const QStringList lines{QStringLiteral("****** Mensagem Exibida ******"), Memo1->toPlainText(), QString(),
                            QStringLiteral("****** Mensagem Técnica ******"), sMensagemTecnica};
    QString text;
    for (const QString& line : lines)
        text += line + u'\n';
    QGuiApplication::clipboard()->setText(text);
}

// The list uses the same constants that the methods run, so a changed statement changes here too.
platform::data::StatementList frame::catalogue::TF_Erro()
{
    return {
        {"TF_Erro.Translate (message)", kMensagemErro},
        {"TF_Erro.GravaInconsistencia", kGravaInconsistencia},
        {"TF_Erro.ZeraInconsistencia", kZeraInconsistencia},
    };
}
