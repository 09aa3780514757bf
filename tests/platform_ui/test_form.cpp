// Form events: first and each activation (also after a modal dialog the form opened), close query.
#include "UiTestSupport.h"
#include "platform/Abort.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FocusRules.h"
#include "platform/ui/Form.h"
#include "platform/ui/FormInstance.h"
#include "platform/ui/HandlerGuard.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <stdexcept>

using namespace platform::ui;

namespace {
class Editor : public Form {
public:
    int firstActivations = 0;
    int activations = 0;
    int closes = 0;
    bool allowClose = true;
    bool closeQueryAborts = false;
    bool closeQueryFails = false;
    bool activationFails = false;
    int closeQueries = 0;

protected:
    void onFirstActivation() override { ++firstActivations; }
    void onActivation() override
    {
        ++activations;
        if (activationFails)
            throw std::runtime_error("activation failed");
    }
    bool onCloseQuery() override
    {
        ++closeQueries;
        if (closeQueryFails)
            throw std::runtime_error("close query failed");
        if (closeQueryAborts)
            throw platform::Abort();
        return allowClose;
    }
    void onClose() override { ++closes; }
};
} // namespace

TEST(Form, ActivationHooksRunFirstOnceAndAgainAfterAModalDialog)
{
    uitest::Script script;
    Editor editor;
    uitest::activate(editor);
    EXPECT_EQ(editor.firstActivations, 1);
    EXPECT_EQ(editor.activations, 1);

    Form child(&editor);
    script.modal(int(Answer::Ok));
    child.showModal();
    uitest::settle();
    EXPECT_EQ(editor.firstActivations, 1);
    EXPECT_EQ(editor.activations, 2);
}

TEST(Form, AnActivationErrorWindowDoesNotActivateItsFormAgain)
{
    uitest::Script script;
    Editor editor;
    // The error window is a modal form: closing it gives the activation back to the editor.
    int errors = 0;
    setErrorHandler([&](QObject*, const std::exception&) {
        ++errors;
        Form window(&editor);
        script.modal(int(Answer::Ok));
        window.showModal();
    });
    editor.activationFails = true;
    uitest::activate(editor);
    setErrorHandler({});
    EXPECT_EQ(editor.activations, 1);
    EXPECT_EQ(errors, 1);

    // The next activation is checked again.
    editor.activationFails = false;
    Form child(&editor);
    script.modal(int(Answer::Ok));
    child.showModal();
    uitest::settle();
    EXPECT_EQ(editor.activations, 2);
}

TEST(Form, CloseQueryCanKeepTheFormOpen)
{
    uitest::Script script;
    Editor editor;
    uitest::activate(editor);
    editor.allowClose = false;
    EXPECT_FALSE(editor.close());
    EXPECT_TRUE(editor.isVisible());
    editor.reject();
    EXPECT_TRUE(editor.isVisible());
    editor.closeQueryAborts = true;
    EXPECT_THROW(editor.setModalResult(int(Answer::Ok)), platform::Abort);
    EXPECT_TRUE(editor.isVisible());
    EXPECT_EQ(editor.closes, 0);

    editor.closeQueryAborts = false;
    editor.allowClose = true;
    EXPECT_TRUE(editor.close());
    EXPECT_FALSE(editor.isVisible());
    EXPECT_EQ(editor.closes, 1);
    EXPECT_EQ(editor.modalResult(), int(Answer::Cancel));
}

// A leave button that closes its form and then does more: a close the check refuses (it answers no, aborts
// or fails) ends the click there, the refusal shown once; a close it allows goes on.
TEST(Form, ACloseRefusedEndsTheClickThatAskedForIt)
{
    uitest::Script script;
    int errors = 0;
    setErrorHandler([&](QObject*, const std::exception& e) {
        ++errors;
        EXPECT_STREQ(e.what(), "close query failed");
    });
    Editor editor;
    auto* layout = new QVBoxLayout(&editor);
    auto* sair = new QPushButton(QStringLiteral("&Sair"), &editor);
    layout->addWidget(sair);
    int after = 0;
    connectGuarded(sair, &QPushButton::clicked, &editor, [&] {
        editor.Close();
        ++after;
        editor.Close(); // a second close of a closed form asks nothing
    });
    const struct {
        bool allow, aborts, fails;
        bool closed;
        int errors;
    } cases[] = {{false, false, false, false, 0},
                 {true, true, false, false, 0},
                 {true, false, true, false, 1},
                 {true, false, false, true, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.allow) + std::to_string(c.aborts) + std::to_string(c.fails));
        uitest::activate(editor);
        editor.allowClose = c.allow;
        editor.closeQueryAborts = c.aborts;
        editor.closeQueryFails = c.fails;
        after = editor.closeQueries = errors = 0;
        screentest::click(sair);
        EXPECT_EQ(editor.isVisible(), !c.closed);
        EXPECT_EQ(after, c.closed ? 1 : 0);
        EXPECT_EQ(editor.closeQueries, 1);
        EXPECT_EQ(errors, c.errors);
    }
    setErrorHandler({});
}

// A form whose show sets no focus opens with the cursor in its first field, not on a button or a page tab
// before it; a focus the show set stays.
TEST(Form, AFormOpensWithTheCursorInItsFirstField)
{
    struct Screen : Form {
        QWidget* focusOnShow = nullptr;
        void onShow() override
        {
            if (focusOnShow)
                focusOnShow->setFocus();
        }
    };
    for (const bool showSetsFocus : {false, true}) {
        Screen form;
        auto* layout = new QVBoxLayout(&form);
        layout->addWidget(new QPushButton(QStringLiteral("&OK"), &form));
        auto* tool = new QToolButton(&form);
        tool->setFocusPolicy(Qt::TabFocus);
        layout->addWidget(tool);
        auto* pages = new QTabWidget(&form);
        auto* page = new QWidget;
        auto* pageLayout = new QVBoxLayout(page);
        auto* campo = new QLineEdit(page);
        pageLayout->addWidget(campo);
        auto* marca = new QCheckBox(QStringLiteral("Marca"), page);
        pageLayout->addWidget(marca);
        pages->addTab(page, QStringLiteral("Geral"));
        layout->addWidget(pages);
        if (showSetsFocus)
            form.focusOnShow = marca;
        uitest::activate(form);
        EXPECT_EQ(QApplication::focusWidget(), showSetsFocus ? static_cast<QWidget*>(marca) : campo);
        if (!showSetsFocus) {
            uitest::type(QApplication::focusWidget(), QStringLiteral("abc"));
            EXPECT_EQ(campo->text(), "abc");
        }
    }
}

TEST(Form, GlobalInstanceIsClearedBeforeTheFormGoes)
{
    FormInstance<Editor> F_Editor;
    Editor* seenAtDestruction = reinterpret_cast<Editor*>(1);
    F_Editor.create();
    QObject::connect(F_Editor.get(), &QObject::destroyed, [&] { seenAtDestruction = F_Editor.get(); });
    F_Editor.free();
    EXPECT_EQ(seenAtDestruction, nullptr);
    EXPECT_FALSE(F_Editor);

    F_Editor.create();
    QPointer<Editor> form = F_Editor.get();
    {
        auto release = F_Editor.releaseAfterUse();
        EXPECT_THROW(throw platform::Abort(), platform::Abort);
    }
    EXPECT_FALSE(F_Editor);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(form.isNull());
}

// A form taller and wider than the screen opens inside its available area with room for a title bar above
// it; one that lets its body scroll keeps its top bar in view and scrolls a control that Tab reaches into
// view.
TEST(Form, ATallFormOpensInsideTheScreenAndScrollsToTheControlTabReaches)
{
    // Its show handler puts the cursor in its last field, as a screen's show puts it in the field it names.
    struct Tall : Form {
        QWidget* firstField = nullptr;
        void onShow() override { EXPECT_TRUE(setFocusIfCan(firstField)) << "the show sees its controls shown"; }
    } form;
    form.setBodyScrolls(true);
    auto* layout = new QVBoxLayout(&form);
    auto* bar = new QLabel(QStringLiteral("Barra"), &form);
    layout->addWidget(bar);
    form.setTopBar(bar);
    auto* first = new QLineEdit(&form);
    layout->addWidget(first);
    auto* filler = new QWidget(&form);
    filler->setMinimumSize(1500, 1200); // more than the screen holds
    layout->addWidget(filler);
    auto* last = new QLineEdit(&form);
    layout->addWidget(last);
    form.firstField = last;
    form.resize(1600, 1400);
    uitest::activate(form);
    EXPECT_EQ(QApplication::focusWidget(), last);

    const QRect screen = form.screen()->availableGeometry();
    const QRect frame = form.frameGeometry();
    EXPECT_TRUE(screen.contains(frame.adjusted(0, -30, 0, 0)))
        << frame.width() << "x" << frame.height() << " at " << frame.x() << "," << frame.y();
    ASSERT_NE(form.bodyScrollArea(), nullptr);
    EXPECT_FALSE(form.bodyScrollArea()->isAncestorOf(bar)) << "the top bar stays above what scrolls";
    EXPECT_TRUE(form.bodyScrollArea()->isAncestorOf(last));

    first->setFocus(Qt::TabFocusReason);
    uitest::settle();
    uitest::press(first, Qt::Key_Tab);
    uitest::settle();
    ASSERT_TRUE(last->hasFocus());
    const QRect shown = form.bodyScrollArea()->viewport()->rect();
    const QRect at(last->mapTo(form.bodyScrollArea()->viewport(), QPoint(0, 0)), last->size());
    // (as wide as the body, which is wider than the screen: its height is what must be in view)
    EXPECT_TRUE(at.top() >= shown.top() && at.bottom() <= shown.bottom())
        << "the control with the focus is scrolled into view: " << at.top() << " to " << at.bottom() << " in "
        << shown.height();
}

// A form that its show makes taller than the screen moves its controls into the scroll area after the show:
// the field the show put the cursor in keeps it.
TEST(Form, AFormThatGrowsInItsShowKeepsTheCursorWhereItsShowPutIt)
{
    struct Growing : Form {
        QLineEdit* field = nullptr;
        QWidget* filler = nullptr;
        void onShow() override
        {
            filler->setMinimumSize(1500, 1200);
            field->setFocus();
        }
    } form;
    form.setBodyScrolls(true);
    auto* layout = new QVBoxLayout(&form);
    layout->addWidget(new QLineEdit(&form));
    form.filler = new QWidget(&form);
    layout->addWidget(form.filler);
    form.field = new QLineEdit(&form);
    layout->addWidget(form.field);
    uitest::activate(form);
    ASSERT_NE(form.bodyScrollArea(), nullptr);
    EXPECT_EQ(QApplication::focusWidget(), form.field);
}

TEST(Form, AFormThatFitsKeepsItsSizeAndItsControlsWhereTheyAre)
{
    Form form;
    form.setBodyScrolls(true);
    auto* layout = new QVBoxLayout(&form);
    auto* edit = new QLineEdit(&form);
    layout->addWidget(edit);
    form.resize(400, 200);
    uitest::activate(form);
    EXPECT_EQ(form.size(), QSize(400, 200));
    EXPECT_EQ(form.bodyScrollArea(), nullptr);
    EXPECT_EQ(edit->parentWidget(), &form);
}
