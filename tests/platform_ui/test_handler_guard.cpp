// The handler guard: an abort ends a handler silently, any other error reaches the error handler once,
// and the hourglass never survives an error.
#include "UiTestSupport.h"
#include "platform/Abort.h"
#include "platform/ui/HandlerGuard.h"
#include <QCursor>
#include <QPushButton>
#include <stdexcept>

using namespace platform::ui;

namespace {
struct ErrorLog {
    QStringList texts;
    ErrorLog()
    {
        setErrorHandler([this](QObject*, const std::exception& e) { texts << QString::fromUtf8(e.what()); });
    }
    ~ErrorLog() { setErrorHandler({}); }
};
} // namespace

TEST(HandlerGuard, AbortIsSilentAndOtherErrorsReachTheHandlerOnce)
{
    ErrorLog log;
    uitest::Script script; // no dialog may appear
    EXPECT_FALSE(guard([] { throw platform::Abort(); }));
    EXPECT_TRUE(log.texts.isEmpty());
    EXPECT_FALSE(guard([] { throw std::runtime_error("ORA-20001: Pedido bloqueado"); }));
    EXPECT_EQ(log.texts, QStringList{QStringLiteral("ORA-20001: Pedido bloqueado")});
    EXPECT_TRUE(guard([] {}));
}

TEST(HandlerGuard, CursorIsRestoredOnErrorAndAbort)
{
    ErrorLog log;
    for (bool abort : {true, false}) {
        guard([abort] {
            HourglassCursor wait;
            QApplication::setOverrideCursor(Qt::WaitCursor); // a nested one, never restored by the handler
            if (abort)
                throw platform::Abort();
            throw std::runtime_error("falhou");
        });
        EXPECT_EQ(QApplication::overrideCursor(), nullptr) << abort;
    }
}

TEST(HandlerGuard, WithoutAnErrorHandlerAnErrorBoxIsShown)
{
    uitest::Script script;
    script.answer(Answer::Ok);
    guard([] { throw std::runtime_error("Falha geral"); });
    ASSERT_EQ(script.shown().size(), 1);
    EXPECT_EQ(script.last().text, QStringLiteral("Falha geral"));
    EXPECT_EQ(script.last().kind, MsgKind::Error);
}

TEST(HandlerGuard, AFailingErrorHandlerFallsBackToAPlainBox)
{
    setErrorHandler(
        [](QObject*, const std::exception&) { throw std::runtime_error("ORA-00942: table or view does not exist"); });
    uitest::Script script;
    script.answer(Answer::Ok);
    guard([] { throw std::runtime_error("primeiro"); });
    setErrorHandler({});
    EXPECT_EQ(script.last().text, QStringLiteral("ORA-00942: table or view does not exist"));
}

TEST(HandlerGuard, GuardedConnectionsKeepErrorsOutOfQt)
{
    ErrorLog log;
    QPushButton button;
    int clicks = 0;
    connectGuarded(&button, &QPushButton::clicked, &button, [&] {
        ++clicks;
        throw std::runtime_error("no clique");
    });
    connectGuarded(&button, &QPushButton::clicked, &button, [&](bool checked) {
        EXPECT_FALSE(checked);
        throw platform::Abort();
    });
    // A click on the shown button: its signal is what the guarded slots hang on.
    uitest::activate(button);
    screentest::click(&button);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(log.texts, QStringList{QStringLiteral("no clique")});
}
