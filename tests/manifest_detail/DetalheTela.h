#pragma once
// Driving the manifest detail from the shown register as a user does: open a manifest, look at its tabs,
// click its buttons.
#include "support/ManifestsFixture.h"

#include "manifests/TF_Romaneio_Detalhe.h"

#include <QAbstractButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include <functional>
#include <initializer_list>

namespace mtest {

// Opens manifest `numero` of the shown register in the detail and runs `corpo` while the detail is shown; an
// edit the body left open is cancelled, so the detail closes without asking.
inline void abreDetalhe(Script& script, TF_Romaneio& cadastro, int numero,
                        const std::function<void(TF_Romaneio_Detalhe&)>& corpo)
{
    script.modal([&](QDialog&) {
        corpo(*F_Romaneio_Detalhe);
        if (cadastro.Registro.Q_Romaneio->isEditing())
            cadastro.Registro.Q_Romaneio->cancel();
        return 0;
    });
    ASSERT_TRUE(cadastro.Registro.Q_Romaneio->locate(QStringLiteral("SEQUENCIAL_ROMANEIO"), numero));
    screentest::click(cadastro.B_Altera);
    settle();
}

// Whether the detail shows the tab page of that name.
inline bool abaVisivel(TF_Romaneio_Detalhe& d, const char* aba)
{
    auto* abas = d.findChild<QTabWidget*>(QStringLiteral("PageControl1"));
    return abas->isTabVisible(abas->indexOf(d.findChild<QWidget*>(QLatin1String(aba))));
}

// A case of a tab's visibility: the SQL that sets it up, and whether the tab then shows.
struct CasoAba {
    const char* ajuste;
    bool visivel;
};

// For each case: its SQL run, the detail opened by `abre` and the tab of that name looked at, the screens
// closed; `depois` then puts back what the case changed.
inline void confereAba(test::DbFixture& fx, const char* aba, std::initializer_list<CasoAba> casos,
                       const std::function<void(Script&, const std::function<void(TF_Romaneio_Detalhe&)>&)>& abre,
                       const std::function<void()>& depois = {})
{
    for (const CasoAba& c : casos) {
        fx.session().execSql(QString::fromUtf8(c.ajuste));
        Script script;
        abre(script, [&](TF_Romaneio_Detalhe& d) { EXPECT_EQ(abaVisivel(d, aba), c.visivel) << c.ajuste; });
        F_Romaneio_Detalhe.free();
        F_Romaneio.free();
        if (depois)
            depois();
    }
}

// The demo database with the register shown, from which its manifests open in the detail.
class RegistroDemoTest : public ManifestsDemoTest {
protected:
    void SetUp() override
    {
        ManifestsDemoTest::SetUp();
        F_Romaneio.assign(new TF_Romaneio());
        F_Romaneio->show();
        settle();
    }
    void abre(Script& script, int numero, const std::function<void(TF_Romaneio_Detalhe&)>& corpo)
    {
        abreDetalhe(script, *F_Romaneio, numero, corpo);
    }
};

// Brings the tab page of that name to the front with a click on its tab.
inline void clicaAba(TF_Romaneio_Detalhe& d, const char* aba)
{
    screentest::showPageOf(d.findChild<QWidget*>(QLatin1String(aba)));
}

// A mouse click on the button, and what it started settled; a hidden or disabled button fails the test.
inline void clica(QAbstractButton* b) { screentest::click(b); }

} // namespace mtest
