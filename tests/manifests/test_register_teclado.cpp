// The manifest register's keys pressed with the cursor in one of its fields: F3 in the number searches, the
// pop-up's shortcuts and the buttons' accelerators open what their buttons open, Alt+F4 closes.
#include "support/ManifestsFixture.h"

#include "base/PesquisaGlobais.h"
#include "base/TNumEdit.h"
#include "manifests/TF_Romaneio.h"
#include "manifests/TF_Romaneio_Detalhe.h"
#include "platform/ui/DateEdit.h"

#include <QAction>
#include <QDialog>
#include <QToolButton>
#include <QTableView>
#include <QTest>

using mtest::Script;

class RegisterTecladoTest : public ManifestsTest {
protected:
    void SetUp() override
    {
        ManifestsTest::SetUp();
        fx.execScript(QStringLiteral("INSERT INTO TORVA.CONFIG_TORVA (FORMA_FATURAMENTO) VALUES ('N');"));
        Pesquisa_CriaGlobais();
    }
    void TearDown() override
    {
        F_Romaneio_Detalhe.free();
        F_Romaneio.free();
        Pesquisa_LiberaGlobais();
        ManifestsTest::TearDown();
    }
};

// Each key is pressed with the cursor in a field: the pop-up's shortcuts and the buttons' accelerators open
// what the buttons open; F3 in the number opens its search.
TEST_F(RegisterTecladoTest, KeysInAFieldOpenWhatTheirButtonsOpen)
{
    const struct {
        const char* name;
        const char* field; // where the cursor is
        int key;           // a shortcut, or 0 for the button's accelerator
        Qt::KeyboardModifiers mods;
        char letter;
        const char* opens; // the window the key opens, by name or class
    } casos[] = {
        {"F3", "NumEdit1", Qt::Key_F3, Qt::NoModifier, 0, "F_PesquisaGlobal5"},
        {"Ins", "AdrockDateTimeEdit1", Qt::Key_Insert, Qt::NoModifier, 0, "F_Romaneio_Detalhe"},
        {"Alt+Enter", "AdrockDateTimeEdit1", Qt::Key_Return, Qt::AltModifier, 0, "F_Romaneio_Detalhe"},
        {"Ctrl+F", "AdrockDateTimeEdit1", Qt::Key_F, Qt::ControlModifier, 0, "F_FiltroGlobal"},
        {"Ctrl+P", "AdrockDateTimeEdit1", Qt::Key_P, Qt::ControlModifier, 0, "platform::report::PreviewWindow"},
        {"Alt+N", "NumEdit1", 0, Qt::NoModifier, 'N', "F_Romaneio_Detalhe"},
        {"Alt+A", "NumEdit1", 0, Qt::NoModifier, 'A', "F_Romaneio_Detalhe"},
        {"Alt+F", "NumEdit1", 0, Qt::NoModifier, 'F', "F_FiltroGlobal"},
        {"Alt+I", "NumEdit1", 0, Qt::NoModifier, 'I', "platform::report::PreviewWindow"},
    };
    romaneio(10);
    for (const auto& c : casos) {
        SCOPED_TRACE(c.name);
        Script script;
        TF_Romaneio& f = abreCadastro();
        screentest::activate(f);
        QWidget* campo = screentest::control(f, c.field);
        QTest::mouseClick(campo, Qt::LeftButton, {}, campo->rect().center());
        screentest::settle();
        ASSERT_TRUE(campo->hasFocus());
        QString aberta;
        script.modal([&](QDialog& janela) {
            aberta = janela.objectName().isEmpty() ? QString::fromLatin1(janela.metaObject()->className())
                                                   : janela.objectName();
            if (f.Registro.Q_Romaneio->isEditing()) // a new manifest left unsaved closes without asking
                f.Registro.Q_Romaneio->cancel();
            return int(QDialog::Rejected);
        });
        if (c.key)
            screentest::press(campo, c.key, {}, c.mods);
        else
            screentest::pressAccelerator(c.letter);
        screentest::settle();
        EXPECT_EQ(aberta, QString::fromLatin1(c.opens));
        F_Romaneio_Detalhe.free();
        F_Romaneio.free();
    }
}

// Alt+F4 with the cursor in a field closes the register.
TEST_F(RegisterTecladoTest, AltF4InAFieldClosesTheRegister)
{
    Script script;
    TF_Romaneio& f = abreCadastro();
    screentest::activate(f);
    QWidget* campo = screentest::control(f, "NumEdit1");
    QTest::mouseClick(campo, Qt::LeftButton, {}, campo->rect().center());
    screentest::settle();
    screentest::press(campo, Qt::Key_F4, {}, Qt::AltModifier);
    screentest::settle();
    EXPECT_FALSE(f.isVisible());
}

// A number typed into "Romaneio" and Alt+L with the cursor still there: "&Localiza" reads the list again for that
// number, though "&Legenda" shares its L.
TEST_F(RegisterTecladoTest, AltLInTheNumberReadsTheListForIt)
{
    romaneio(10);
    romaneio(11);
    Script script;
    TF_Romaneio& f = abreCadastro();
    screentest::activate(f);
    ASSERT_EQ(f.Registro.Q_Romaneio->recordCount(), 2);
    auto* numero = screentest::control<TNumEdit>(f, "NumEdit1");
    screentest::typeInto(numero, QStringLiteral("11"));
    ASSERT_TRUE(numero->hasFocus());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_L, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return f.Registro.Q_Romaneio->recordCount() == 1; }, 2000))
        << "the list holds " << f.Registro.Q_Romaneio->recordCount() << " rows";
    EXPECT_EQ(f.Registro.Q_Romaneio->fieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->asInteger(), 11);
    EXPECT_EQ(screentest::control<QTableView>(f, "grdRomaneio")->model()->rowCount(), 1);
    EXPECT_TRUE(numero->hasFocus());
}
