// On the demo database, the departure time typed as a dispatcher types it: from the manifest date, where the
// detail opens, Tab and Tab to the empty time, its four digits, Tab, and Alt+G with the cursor in the next field.
#include "DetalheTela.h"

#include "manifests/TF_Romaneio_Detalhe.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

using mtest::Script;
using screentest::control;

namespace {

class HoraSaidaDemo : public mtest::RegistroDemoTest {
protected:
    QVariant hora(const QString& condicao)
    {
        return fx.session().selectValue(QStringLiteral("SELECT HORARIO_SAIDA FROM TORVA_VEN.ROMANEIO WHERE ")
                                        + condicao);
    }
};

void digitaHora(TF_Romaneio_Detalhe& d)
{
    ASSERT_EQ(QApplication::focusWidget(), control<QWidget>(d, "DBDateEdit1"));
    screentest::pressTab();
    screentest::pressTab();
    auto* hora = control<QLineEdit>(d, "Edt_HoraSaida");
    ASSERT_EQ(QApplication::focusWidget(), hora);
    ASSERT_EQ(hora->displayText(), QStringLiteral("__:__"));
    QTest::keyClicks(hora, QStringLiteral("1400"));
    screentest::pressTab();
    EXPECT_FALSE(hora->hasFocus());
    EXPECT_EQ(hora->displayText(), QStringLiteral("14:00"));
    screentest::pressAccelerator('g');
    EXPECT_FALSE(d.isVisible());
}

} // namespace

TEST_F(HoraSaidaDemo, TheTimeTypedAfterTwoTabsIsSavedOnTheManifestAndOnANewOne)
{
    ASSERT_TRUE(hora(QStringLiteral("SEQUENCIAL_ROMANEIO = 1050")).isNull());
    const QVariant ultimo =
        fx.session().selectValue(QStringLiteral("SELECT MAX(SEQUENCIAL_ROMANEIO) FROM TORVA_VEN.ROMANEIO"));
    Script script;
    abre(script, 1050, [&](TF_Romaneio_Detalhe& d) {
        screentest::activate(d);
        digitaHora(d);
    });
    EXPECT_EQ(hora(QStringLiteral("SEQUENCIAL_ROMANEIO = 1050")).toString(), QStringLiteral("14:00"));

    // "&Novo" from the detail of 1050: the new manifest opens on its date, its time empty.
    abre(script, 1050, [&](TF_Romaneio_Detalhe& d) {
        screentest::activate(d);
        screentest::pressAccelerator('n');
        ASSERT_TRUE(d.isVisible());
        digitaHora(d);
    });
    EXPECT_EQ(hora(QStringLiteral("SEQUENCIAL_ROMANEIO > ") + ultimo.toString()).toString(), QStringLiteral("14:00"));
}
