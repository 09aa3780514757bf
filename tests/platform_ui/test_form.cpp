// Form events: first and each activation (also after a modal dialog the form opened), close query.
#include "UiTestSupport.h"
#include "platform/Abort.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Form.h"
#include "platform/ui/FormInstance.h"
#include "platform/ui/HandlerGuard.h"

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
    bool activationFails = false;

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
    editor.setModalResult(int(Answer::Ok));
    EXPECT_TRUE(editor.isVisible());
    EXPECT_EQ(editor.closes, 0);

    editor.closeQueryAborts = false;
    editor.allowClose = true;
    EXPECT_TRUE(editor.close());
    EXPECT_FALSE(editor.isVisible());
    EXPECT_EQ(editor.closes, 1);
    EXPECT_EQ(editor.modalResult(), int(Answer::Cancel));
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
        auto release = F_Editor.releaseOnExit();
        EXPECT_THROW(throw platform::Abort(), platform::Abort);
    }
    EXPECT_FALSE(F_Editor);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(form.isNull());
}
