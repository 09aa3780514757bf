// Windows kept inside their screen: a form whose controls scroll on a screen too small for them grows, at each
// show, to what they need as far as the screen allows; a window narrower than its title widens for it.
#include "UiTestSupport.h"
#include "platform/ui/Form.h"
#include "platform/ui/ScreenFit.h"

#include <QLabel>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

using platform::ui::Form;

namespace {

// Taller than the screen; a panel as wide as most of it comes out only when the show handler says so.
class FormaCrescente : public Form {
public:
    FormaCrescente()
    {
        setBodyScrolls(true);
        auto* layout = new QVBoxLayout(this);
        auto* alto = new QWidget(this);
        alto->setMinimumSize(400, 1200);
        layout->addWidget(alto);
        largo = new QWidget(this);
        largo->setMinimumSize(1200, 20);
        layout->addWidget(largo);
        resize(500, 400);
    }
    bool comLargo = false;
    QWidget* largo;

protected:
    void onShow() override { largo->setVisible(comLargo); }
};

} // namespace

TEST(ScreenFit, AScrollingFormGrowsAtEachShowToWhatItsControlsNeed)
{
    FormaCrescente form;
    uitest::activate(form);
    ASSERT_NE(form.bodyScrollArea(), nullptr);
    const QRect tela = form.screen()->availableGeometry();
    EXPECT_EQ(form.height(), platform::ui::clientArea(form).height()) << "as tall as the screen allows";
    form.hide();

    form.comLargo = true;
    uitest::activate(form);
    QScrollArea* area = form.bodyScrollArea();
    EXPECT_GE(area->viewport()->width(), 1200);
    EXPECT_EQ(area->horizontalScrollBar()->maximum(), 0) << "the panel brought out makes no sideways scrolling";
    EXPECT_GT(area->verticalScrollBar()->maximum(), 0) << "what the screen cannot hold still scrolls";
    EXPECT_TRUE(tela.contains(form.frameGeometry()));
}

TEST(ScreenFit, AWindowNarrowerThanItsTitleWidensForIt)
{
    Form form;
    auto* layout = new QVBoxLayout(&form);
    layout->addWidget(new QLabel(QStringLiteral("N"), &form));
    form.setWindowTitle(QStringLiteral("Informe o número do Protocolo Monitoramento "));
    form.resize(200, 80);
    uitest::activate(form);
    EXPECT_EQ(form.width(), platform::ui::titleWidth(form));
    EXPECT_GT(form.width(), 200 + 100);

    form.hide();
    form.setWindowTitle(QString(400, QLatin1Char('W'))); // longer than the screen is wide
    uitest::activate(form);
    EXPECT_TRUE(form.screen()->availableGeometry().contains(form.frameGeometry()));
}
