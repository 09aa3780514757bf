// The host's way to a screen at a real display (no script): a step goes on once the form it opens is the
// modal window in front, and only that form.
#include "DemoStageTest.h"
#include "ScreenOpeners.h"
#include "platform/ui/Dialogs.h"

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// A modal form of that name run as the module runs its forms; `onShow` runs once it is shown.
void runForm(QWidget& owner, const char* name, const std::function<void(QDialog&)>& onShow = {})
{
    QDialog form(&owner);
    form.setObjectName(QLatin1String(name));
    if (onShow)
        QTimer::singleShot(0, &form, [&form, onShow] { onShow(form); });
    // A way that never goes on fails its test instead of waiting for ever.
    QTimer::singleShot(10000, &form, &QDialog::reject);
    form.exec();
}

} // namespace

class ScreenPathTest : public DemoStageTest {
protected:
    // Runs a way of one step through `action` to the form "F_Esperado"; what it reached, or why it failed.
    struct Outcome {
        const QWidget* reached = nullptr; // gone by the end: compared, never used
        bool inFront = false;
        QString failure;
    };
    static Outcome way(const std::function<void(QWidget& front)>& action, bool scripted = false)
    {
        Outcome out;
        std::vector<Step> steps{[action](ScreenPath& p, size_t i, QWidget& front) {
            p.throughModal(i, QStringLiteral("F_Esperado"), front, [&] { action(front); });
        }};
        ScreenOpener opener(demo().main(), demo().database(), steps, QString(), scripted);
        opener.reached = [&out](QWidget& w) {
            out.reached = &w;
            out.inFront = w.isVisible() && QApplication::activeModalWidget() == &w;
            static_cast<QDialog&>(w).reject();
        };
        opener.failed = [&out](const QString& reason) { out.failure = reason; };
        opener.open();
        return out;
    }
};

TEST_F(ScreenPathTest, AQuestionTheFormAsksAsItOpensIsWaitedOut)
{
    const QWidget* esperado = nullptr;
    const Outcome o = way([&](QWidget& front) {
        runForm(front, "F_Esperado", [&](QDialog& form) {
            esperado = &form;
            // In front of the form, closed a moment later by its user.
            runForm(form, "F_Pergunta", [](QDialog& pergunta) { pergunta.accept(); });
        });
    });
    EXPECT_TRUE(o.failure.isEmpty()) << o.failure.toStdString();
    ASSERT_TRUE(o.reached);
    EXPECT_EQ(o.reached, esperado);
    EXPECT_TRUE(o.inFront);
}

TEST_F(ScreenPathTest, AnotherFormIsNotTheWay)
{
    const Outcome real = way([](QWidget& front) { runForm(front, "F_Outro", [](QDialog& outro) { outro.reject(); }); });
    EXPECT_FALSE(real.reached);
    EXPECT_EQ(real.failure, QStringLiteral("F_Esperado did not open"));

    // Scripted, the next modal run is the step's, whichever form it is.
    const Outcome scripted = way(
        [](QWidget& front) {
            QDialog outro(&front);
            outro.setObjectName(QStringLiteral("F_Outro"));
            platform::ui::runModal(&outro);
        },
        true);
    EXPECT_FALSE(scripted.reached);
    EXPECT_EQ(scripted.failure, QStringLiteral("F_Esperado did not open"));
}
