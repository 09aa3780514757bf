// Exit and enter handlers: a refusing exit keeps the focus, the handler may move it itself, window
// switches run nothing, clearActiveControl runs the pending exit, and F3 clicks the search button.
#include "UiTestSupport.h"
#include "platform/Abort.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FocusRules.h"
#include "platform/ui/Form.h"
#include "platform/ui/HandlerGuard.h"
#include <QCoreApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <stdexcept>

using namespace platform::ui;

namespace {
// Checks how focus changes between three edits run the handlers attached to them. The fixture
// activates the form, puts the focus in the first edit and logs what the second edit's handlers
// do, while an error handler collects reported exceptions. A typical test attaches its own exit
// handler to the first edit, moves the focus with a Tab reason, then reads the focus widget, the
// log and the error list.
class ThreeEdits : public Form {
public:
    ThreeEdits()
    {
        auto* layout = new QVBoxLayout(this);
        for (QLineEdit** e : {&a, &b, &c}) {
            *e = new QLineEdit(this);
            layout->addWidget(*e);
        }
        search = new QPushButton(QStringLiteral("..."), this);
        layout->addWidget(search);
    }
    QLineEdit* a;
    QLineEdit* b;
    QLineEdit* c;
    QPushButton* search;
};

struct ExitChecks : ::testing::Test {
    ThreeEdits form;
    uitest::Script script;
    QStringList log;
    QStringList errors;
    void SetUp() override
    {
        // The handler captures the fixture, so TearDown replaces it with an empty one before the
        // fixture is destroyed.
        setErrorHandler([this](QObject*, const std::exception& e) { errors << QString::fromUtf8(e.what()); });
        uitest::activate(form);
        form.a->setFocus(Qt::OtherFocusReason);
        uitest::settle();
        setOnEnter(form.b, [this] { log << QStringLiteral("enter b"); });
        setOnExit(form.b, [this] { log << QStringLiteral("exit b"); });
    }
    void TearDown() override { setErrorHandler({}); }
    void tabTo(QWidget* w)
    {
        w->setFocus(Qt::TabFocusReason);
        uitest::settle();
    }
};
} // namespace

TEST_F(ExitChecks, RefusingExitKeepsTheFocusAndTheTargetRunsNothing)
{
    int exits = 0;
    setOnExit(form.a, [&] {
        ++exits;
        // The first move finds an empty text and aborts; the second finds "ok" and lets the focus
        // go, which makes two exits in total.
        if (form.a->text() != QStringLiteral("ok"))
            throw platform::Abort();
    });
    tabTo(form.b);
    EXPECT_EQ(QApplication::focusWidget(), form.a);
    // Giving the focus back to the first edit must not count as another exit.
    EXPECT_EQ(exits, 1);
    EXPECT_TRUE(log.isEmpty()) << log.join(u',').toStdString(); // b was never entered nor left

    form.a->setText(QStringLiteral("ok"));
    tabTo(form.b);
    EXPECT_EQ(QApplication::focusWidget(), form.b);
    EXPECT_EQ(exits, 2);
    EXPECT_EQ(log, QStringList{QStringLiteral("enter b")});
    // The earlier Abort refused the exit silently: it is not passed to the error handler.
    EXPECT_TRUE(errors.isEmpty());
}

TEST_F(ExitChecks, ExitErrorIsReportedOnceAndMayOpenABox)
{
    setOnExit(form.a, [&] {
        messageBox(QStringLiteral("Motorista inativo."), MsgKind::Error, MsgButtons::Ok);
        throw std::runtime_error("ORA-20001: inativo");
    });
    // The answer is queued first because the box opens inside tabTo, while the exit handler is
    // still running.
    script.answer(Answer::Ok);
    tabTo(form.c);
    EXPECT_EQ(QApplication::focusWidget(), form.a);
    // Comparing the whole list checks the count as well: one refused exit gives one report, unlike
    // an Abort, which gives none.
    EXPECT_EQ(errors, QStringList{QStringLiteral("ORA-20001: inativo")});
    EXPECT_EQ(script.last().text, QStringLiteral("Motorista inativo."));
}

TEST_F(ExitChecks, AWindowShownByTheExitHandlerDoesNotEnterTheTarget)
{
    // A real message box takes the activation and gives it back to the target's window.
    setOnExit(form.a, [&] {
        // A local form, destroyed when the Abort below unwinds the handler.
        Form box;
        uitest::activate(box);
        box.hide();
        uitest::activate(form);
        throw platform::Abort();
    });
    tabTo(form.b);
    EXPECT_EQ(QApplication::focusWidget(), form.a);
    EXPECT_TRUE(log.isEmpty()) << log.join(u',').toStdString();
}

TEST_F(ExitChecks, ExitHandlerThatMovesTheFocusWins)
{
    setOnExit(form.a, [&] {
        form.c->setFocus(Qt::OtherFocusReason);
        // An abort alone would return the focus to a; since the handler has already moved it to c,
        // it stays there.
        throw platform::Abort();
    });
    tabTo(form.b);
    EXPECT_EQ(QApplication::focusWidget(), form.c);
    EXPECT_TRUE(log.isEmpty()) << log.join(u',').toStdString();
}

TEST_F(ExitChecks, WindowSwitchRunsNoExit)
{
    int exits = 0;
    setOnExit(form.a, [&] { ++exits; });
    Form other;
    uitest::activate(other);
    uitest::activate(form);
    EXPECT_EQ(exits, 0);
    EXPECT_EQ(QApplication::focusWidget(), form.a);
}

TEST_F(ExitChecks, ClearActiveControlRunsThePendingExitAndPropagatesItsError)
{
    int exits = 0;
    setOnExit(form.a, [&] {
        ++exits;
        if (form.a->text().isEmpty())
            throw platform::Abort();
    });
    // Called directly, the exit's exception reaches the caller instead of the error handler, and
    // the focus stays where it was.
    EXPECT_THROW(clearActiveControl(&form), platform::Abort);
    EXPECT_EQ(QApplication::focusWidget(), form.a);
    form.a->setText(QStringLiteral("x"));
    clearActiveControl(&form);
    EXPECT_EQ(exits, 2);
    EXPECT_EQ(QApplication::focusWidget(), nullptr);

    // Detached while a save runs it by hand, then attached again (ExecutaOnExit).
    form.a->setFocus(Qt::OtherFocusReason);
    uitest::settle();
    // The handler is removed and handed over, so clearActiveControl finds nothing to run; the
    // count goes from 2 to 3 through the manual call alone.
    ControlHandler taken = takeOnExit(form.a);
    EXPECT_FALSE(hasOnExit(form.a));
    clearActiveControl(&form);
    taken();
    setOnExit(form.a, taken);
    EXPECT_EQ(exits, 3);
    EXPECT_TRUE(setFocusIfCan(form.a));
    form.a->setEnabled(false);
    EXPECT_FALSE(setFocusIfCan(form.a));
}

TEST_F(ExitChecks, F3ClicksTheSearchButtonOnlyWhenEnabled)
{
    int clicks = 0;
    QObject::connect(form.search, &QPushButton::clicked, [&] { ++clicks; });
    bindSearchKey(form.a, form.search);
    uitest::press(form.a, Qt::Key_F3);
    // The second F3 meets a disabled button, so the count stays at 1.
    form.search->setEnabled(false);
    uitest::press(form.a, Qt::Key_F3);
    EXPECT_EQ(clicks, 1);
}

TEST_F(ExitChecks, FocusEventsOfObjectsThatAreNoWidgetsAreLeftAlone)
{
    // A window (QWindow) or any other object may get focus events through the application's filter.
    QObject plain;
    QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QKeyEvent f3(QEvent::KeyPress, Qt::Key_F3, Qt::NoModifier);
    // sendEvent delivers synchronously and takes no ownership, so events on the stack are fine
    // here.
    QCoreApplication::sendEvent(&plain, &in);
    QCoreApplication::sendEvent(&plain, &out);
    QCoreApplication::sendEvent(&plain, &f3);
    EXPECT_TRUE(log.isEmpty());
    EXPECT_TRUE(errors.isEmpty());
}
