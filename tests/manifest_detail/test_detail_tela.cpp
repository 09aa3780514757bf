// The detail on the tests' 1366x768 screen, opened as a dispatcher does in a day's run: after an open manifest
// the same window shows a cancelled one with its cancellation whole, and every tab shows all of its controls
// without scrolling, the load's totals and buttons under its list.
#include "DetalheTela.h"

#include "manifests/TF_Romaneio_Detalhe.h"
#include "platform/ui/DBLabel.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionFrame>

using mtest::Script;
using screentest::control;

namespace {

// A window manager's title bar (openbox's is about 20 pixels).
constexpr int kTitleBar = 30;

class DetalheTela : public mtest::RegistroDemoTest {
protected:
    void lista(const char* situacao)
    {
        screentest::click(control<QAbstractButton>(*F_Romaneio, situacao));
        screentest::click(control<QAbstractButton>(*F_Romaneio, "B_Localiza"));
    }
};

// The part of the window the user sees of the control: all of it, inside the window and, when the controls
// scroll, inside the part of them in view.
::testing::AssertionResult aVista(TF_Romaneio_Detalhe& d, const char* nome)
{
    auto* w = d.findChild<QWidget*>(QLatin1String(nome));
    if (!w || !w->isVisible())
        return ::testing::AssertionFailure() << nome << " is not shown";
    const QRect em(w->mapTo(&d, QPoint(0, 0)), w->size());
    QRect visivel = d.rect();
    if (QScrollArea* area = d.bodyScrollArea())
        visivel &= QRect(area->viewport()->mapTo(&d, QPoint(0, 0)), area->viewport()->size());
    if (!visivel.contains(em))
        return ::testing::AssertionFailure()
               << nome << " lies at " << em.x() << "," << em.y() << " " << em.width() << "x" << em.height()
               << ", the part in view is " << visivel.width() << "x" << visivel.height();
    return ::testing::AssertionSuccess();
}

// The window with its title bar inside the screen, and nothing to scroll sideways.
void cabeNaTela(TF_Romaneio_Detalhe& d)
{
    const QRect disponivel = d.screen()->availableGeometry();
    ASSERT_EQ(disponivel.size(), QSize(1366, 768));
    EXPECT_TRUE(disponivel.contains(d.frameGeometry().adjusted(0, -kTitleBar, 0, 0)));
    if (QScrollArea* area = d.bodyScrollArea()) {
        EXPECT_EQ(area->horizontalScrollBar()->maximum(), 0) << "a horizontal scroll bar";
    }
}

// The edit has room for a typed time, "00:00", inside its frame.
void horaInteira(QLineEdit* hora)
{
    QStyleOptionFrame opcao;
    opcao.initFrom(hora);
    opcao.lineWidth = hora->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opcao, hora);
    const QRect texto = hora->style()->subElementRect(QStyle::SE_LineEditContents, &opcao, hora);
    EXPECT_GE(texto.width(), hora->fontMetrics().horizontalAdvance(QStringLiteral("00:00")) + 4)
        << hora->objectName().toStdString();
}

} // namespace

TEST_F(DetalheTela, ACancelledManifestAfterAnOpenOneFitsWithItsCancellationWhole)
{
    Script script;
    abre(script, 1001, [&](TF_Romaneio_Detalhe& d) {
        screentest::activate(d);
        cabeNaTela(d);
    });
    lista("RB_Cancelados");
    abre(script, 1004, [&](TF_Romaneio_Detalhe& d) {
        screentest::activate(d);
        cabeNaTela(d);
        auto* caixa = control<QGroupBox>(d, "GBX_CancelamentoRomaneio");
        ASSERT_TRUE(caixa->isVisible());
        const QList<platform::ui::DBLabel*> textos = caixa->findChildren<platform::ui::DBLabel*>();
        ASSERT_EQ(textos.size(), 3);
        for (QLabel* texto : textos) {
            EXPECT_FALSE(texto->text().isEmpty());
            EXPECT_GE(texto->width(), texto->fontMetrics().horizontalAdvance(texto->text()))
                << texto->text().toStdString();
        }
        EXPECT_TRUE(aVista(d, "GBX_CancelamentoRomaneio"));
        EXPECT_TRUE(aVista(d, "LBLMotivo"));
        for (const char* hora : {"Edt_HoraSaida", "Edt_HoraSaidaSimples"}) {
            EXPECT_TRUE(aVista(d, hora));
            horaInteira(control<QLineEdit>(d, hora));
        }
    });
}

TEST_F(DetalheTela, EveryTabShowsItsControlsWithTheLoadsTotalsAndButtonsUnderItsList)
{
    Script script;
    const int manifestos[] = {1001, 1004};
    for (int numero : manifestos) {
        SCOPED_TRACE(numero);
        if (numero == 1004)
            lista("RB_Cancelados");
        abre(script, numero, [&](TF_Romaneio_Detalhe& d) {
            screentest::activate(d);
            cabeNaTela(d);
            mtest::clicaAba(d, "TabSheet1");
            for (const char* nome : {"DBEdit2", "radio_transporte", "DBEdit7", "DBEdit3", "DBMemo1", "DBMemo2",
                                     "cxDBRGLocalExpedicao", "B_EnviarArquivo"})
                EXPECT_TRUE(aVista(d, nome));
            mtest::clicaAba(d, "TabSheetCarga");
            for (const char* nome : {"grdCarga", "B_MontagemCarga", "B_RetardarOrdemCarregamento", "b_SelecionarTodos",
                                     "b_DesmarcarTodos", "b_InverterSelecao", "LabelTotais"})
                EXPECT_TRUE(aVista(d, nome));
            // The list takes the height: the buttons and totals sit right under it.
            const QWidget* grade = control(d, "grdCarga");
            const QWidget* marcar = control(d, "b_SelecionarTodos");
            EXPECT_LE(marcar->mapTo(&d, QPoint(0, 0)).y() - grade->mapTo(&d, QPoint(0, grade->height())).y(), 20);
            EXPECT_GE(grade->height(), d.height() / 2);
        });
    }
}
