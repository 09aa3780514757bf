// The "Safe Trace" tab on the demo database: shown for the traced manifest 1120 only, and "Regerar XML"
// stores real messages there.
#include "DetalheTela.h"

#include "manifests/TF_Romaneio_Detalhe.h"
#include "manifests/safetrace/AbaSafeTrace.h"
#include "platform/ui/ProgressBox.h"

#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

using mtest::Script;

namespace {

// Checks both sides of the demo data in one run: manifest 1140 must hide the tab, then 1120 is
// taken through a generation whose result is checked on the screen and again in the database. The
// answer is queued before the click because the question comes up inside it.
class SafeTraceDemo : public mtest::RegistroDemoTest {
protected:
    static bool abaVisivel(TF_Romaneio_Detalhe& d) { return mtest::abaVisivel(d, "TabSheetSafeTrace"); }
};

} // namespace

TEST_F(SafeTraceDemo, TheTracedManifestShowsTheTabAndStoresItsMessages)
{
    Script script;
    abre(script, 1140, [&](TF_Romaneio_Detalhe& d) { EXPECT_FALSE(abaVisivel(d)); });
    abre(script, 1120, [&](TF_Romaneio_Detalhe& d) {
        ASSERT_TRUE(abaVisivel(d));
        mtest::clicaAba(d, "TabSheetSafeTrace");
        script.answer(platform::ui::Answer::Yes);
        screentest::click(d.abaSafeTrace->btnRegrarXMLSafeTrace);
        mtest::settle();
        // The first two lines of the box are skipped; the rest must be one success line for 8900
        // and one for 8901, in that order.
        EXPECT_EQ(d.abaSafeTrace->richPregressoSafeTrace->lines().mid(2),
                  (QStringList{QStringLiteral("Pedido: 8900 XML de Integração SafeTrace gerado com sucesso!"),
                               QStringLiteral("Pedido: 8901 XML de Integração SafeTrace gerado com sucesso!")}));
    });
    // Read after the detail has closed, so this sees what was stored and not what the tab still
    // holds.
    const QString xml = fx.session()
                            .selectValue(QStringLiteral("SELECT XML_REMESSA FROM TORVA_VEN.SAFETRACE_PEDIDO "
                                                        "WHERE SEQUENCIAL_PEDIDO = '8900'"))
                            .toString();
    // Counting the tags pins how many boxes and entries order 8900 has in the demo data; changing
    // that data changes these numbers.
    EXPECT_EQ(xml.count(QStringLiteral("<caixa>")), 2);
    EXPECT_EQ(xml.count(QStringLiteral("<entrada>")), 1);
    EXPECT_TRUE(xml.contains(QStringLiteral("<nomePropriedade>Fazenda Santa Rita</nomePropriedade>")));
    EXPECT_TRUE(xml.contains(QStringLiteral("<cnpjDestino>61585865000151</cnpjDestino>")));
}
