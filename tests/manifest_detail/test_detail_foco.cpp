// The manifest detail opened from the register's "&Altera" puts the cursor in the manifest's "Data": what the
// user types lands there, so Ctrl+A, Backspace and Alt+G empty the date and the save refuses it.
#include "DetalheTela.h"

#include "manifests/TF_Romaneio.h"
#include "manifests/TF_Romaneio_Detalhe.h"
#include "platform/ui/DateEdit.h"

#include <QApplication>

using mtest::Script;
using platform::ui::Answer;
using screentest::control;

namespace {

class DetalheFocoTest : public ManifestsTest {
protected:
    void SetUp() override
    {
        ManifestsTest::SetUp();
        romaneio(10);
    }
    void TearDown() override
    {
        F_Romaneio_Detalhe.free();
        ManifestsTest::TearDown();
    }
    QVariant dataGravada()
    {
        return valor(QStringLiteral("SELECT DATA FROM TORVA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 10"));
    }
};

} // namespace

TEST_F(DetalheFocoTest, OpensWithTheCursorInTheDateWhereTypingLands)
{
    const QVariant antes = dataGravada();
    TF_Romaneio& cadastro = abreCadastro();
    Script script;
    // Twice: the detail lives as long as the register and is shown again for each manifest.
    for (int vez = 0; vez < 2; ++vez) {
        SCOPED_TRACE(vez);
        mtest::abreDetalhe(script, cadastro, 10, [&](TF_Romaneio_Detalhe& d) {
            screentest::activate(d);
            auto* data = control<platform::ui::DBDateEdit>(d, "DBDateEdit1");
            ASSERT_EQ(QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(),
                      data->objectName());
            ASSERT_FALSE(data->isEmpty());
            screentest::press(screentest::focused(), Qt::Key_A, QStringLiteral("a"), Qt::ControlModifier);
            screentest::press(screentest::focused(), Qt::Key_Backspace);
            EXPECT_TRUE(data->isEmpty());
            script.answer(Answer::Ok);
            screentest::pressAccelerator('G');
            EXPECT_EQ(script.last().text, QStringLiteral("Atenção! Data não informada, verifique!"));
            EXPECT_TRUE(d.isVisible());
        });
        EXPECT_EQ(dataGravada(), antes);
    }
}
