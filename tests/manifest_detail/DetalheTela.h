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

// Brings the tab page of that name to the front with a click on its tab.
inline void clicaAba(TF_Romaneio_Detalhe& d, const char* aba)
{
    screentest::showPageOf(d.findChild<QWidget*>(QLatin1String(aba)));
}

// A mouse click on the button, and what it started settled; a hidden or disabled button fails the test.
inline void clica(QAbstractButton* b) { screentest::click(b); }

} // namespace mtest
