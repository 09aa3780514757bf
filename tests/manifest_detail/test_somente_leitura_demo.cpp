// On the demo database, what a screen makes read-only looks read-only: the dates of an invoiced manifest's
// detail and the locked header fields of the order editor opened from a manifest are painted on the window's
// colour, their calendar and search buttons are off and typing changes nothing; an editable field beside
// them stays white.
#include "DetalheTela.h"

#include "manifests/TF_Romaneio_Detalhe.h"
#include "orders/editor/TF_DigitacaoPedidoDetalhe.h"
#include "platform/ui/DateEdit.h"

#include <QAction>
#include <QCalendarWidget>
#include <QLineEdit>
#include <QToolButton>

using mtest::Script;
using screentest::control;

namespace {

using SomenteLeituraDemo = mtest::RegistroDemoTest;

// The colour the edit's panel is painted in, above its text.
QString corDoFundo(QWidget* edit) { return edit->grab().toImage().pixelColor(edit->width() * 2 / 3, 3).name(); }

QString corDaJanela(QWidget* w) { return w->palette().color(QPalette::Window).name(); }

// Typing into the edit as a person does changes nothing in it.
void digitacaoRecusada(QLineEdit* edit)
{
    const QString antes = edit->text();
    QTest::mouseClick(edit, Qt::LeftButton, {}, edit->rect().center());
    screentest::type(edit, QStringLiteral("12"));
    EXPECT_EQ(edit->text(), antes) << edit->objectName().toStdString();
}

} // namespace

TEST_F(SomenteLeituraDemo, InvoicedManifestsDatesLookReadOnlyWithTheirCalendarOff)
{
    Script script;
    abre(script, 1003, [&](TF_Romaneio_Detalhe& d) {
        screentest::activate(d);
        auto* placa = control<QLineEdit>(d, "DBEdit11");
        ASSERT_FALSE(placa->isReadOnly());
        EXPECT_EQ(corDoFundo(placa), placa->palette().color(QPalette::Base).name());
        for (const char* nome : {"DBDateEdit1", "DBDateEdit2"}) {
            SCOPED_TRACE(nome);
            auto* data = control<platform::ui::DBDateEdit>(d, nome);
            ASSERT_TRUE(data->isReadOnly());
            EXPECT_EQ(corDoFundo(data), corDaJanela(data));
            EXPECT_FALSE(data->findChild<QAction*>(QStringLiteral("DropDown"))->isEnabled());
            digitacaoRecusada(data);
            screentest::press(data, Qt::Key_F4);
            EXPECT_TRUE(!data->calendar() || !data->calendar()->isVisible());
        }
    });
}

TEST_F(SomenteLeituraDemo, OrderEditorFromAManifestShowsItsLockedHeaderFieldsReadOnly)
{
    Script script;
    // Closed: leaving an open order that is on a manifest would close it.
    fx.execScript(QStringLiteral("UPDATE TORVA_VEN.PEDIDO SET FECHADO = 1 WHERE SEQUENCIAL_PEDIDO = 8102;"));
    bool visto = false;
    abre(script, 1001, [&](TF_Romaneio_Detalhe& d) {
        ASSERT_TRUE(d.Q_Pedido->locate(QStringLiteral("SEQUENCIAL_PEDIDO"), 8102));
        mtest::clicaAba(d, "TabSheetCarga");
        script.modal([&](QDialog&) {
            TF_DigitacaoPedidoDetalhe& e = *F_DigitacaoPedidoDetalhe;
            screentest::activate(e);
            const std::pair<const char*, const char*> campos[] = {{"DBEdit3", "B_Categoria"},
                                                                  {"DBEdit5", "B_TabelaPreco"},
                                                                  {"DBEdit6", "B_CondicaoPagamento"},
                                                                  {"DBEdit11", "B_EspeciePagamento"}};
            for (const auto& [nome, nomeBusca] : campos) {
                SCOPED_TRACE(nome);
                auto* campo = control<QLineEdit>(e, nome);
                auto* busca = control<QToolButton>(e, nomeBusca);
                if (!campo || !busca)
                    continue;
                EXPECT_TRUE(campo->isReadOnly());
                EXPECT_EQ(corDoFundo(campo), corDaJanela(campo));
                EXPECT_NE(corDoFundo(campo), campo->palette().color(QPalette::Base).name());
                EXPECT_FALSE(busca->isEnabled());
                digitacaoRecusada(campo);
            }
            visto = true;
            return 0;
        });
        screentest::click(control<QToolButton>(d, "B_DetalhesCarga"));
    });
    EXPECT_TRUE(visto);
}
