// The protocol dialog of a trip recorded by hand: what it refuses and what it takes, typed and confirmed
// as a user does.
#include "support/ManifestsFixture.h"

#include "manifests/TF_RomaneioDetalheMonitoramento.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QLineEdit>
#include <QScreen>
#include <QTest>
#include <QToolButton>

using platform::ui::Answer;
using platform::ui::MsgKind;

TEST_F(ManifestsTest, TheProtocolDialogTakesOnlyAnIntegerNumber)
{
    struct Caso {
        const char* digitado;
        const char* recusa; // empty: accepted
        MsgKind tipo;
        qint32 numero;
    };
    const Caso casos[] = {
        {"", "Atenção! É necessário informar o número do protocolo.", MsgKind::Error, 0},
        {"12a", "O número do protocolo deverá conter apenas caracteres numéricos.", MsgKind::Information, 0},
        {"2147483648", "O número do protocolo não poderá ser maior que o valor 2147483647.", MsgKind::Warning, 0},
        {"2147483647", "", MsgKind::Information, 2147483647},
        {"-5", "", MsgKind::Information, -5},
    };
    for (const Caso& c : casos) {
        TF_RomaneioDetalheMonitoramento dialogo;
        mtest::Script script;
        if (*c.recusa)
            script.answer(Answer::Ok);
        screentest::activate(dialogo);
        EXPECT_TRUE(dialogo.edtProtocolo->text().isEmpty());
        dialogo.edtProtocolo->setFocus();
        screentest::type(dialogo.edtProtocolo, QString::fromUtf8(c.digitado));
        screentest::click(dialogo.B_Confirmar);
        settle();
        if (*c.recusa) {
            ASSERT_EQ(script.shown().size(), 1) << c.digitado;
            EXPECT_EQ(script.shown().front().text, QString::fromUtf8(c.recusa));
            EXPECT_EQ(script.shown().front().kind, c.tipo) << c.digitado;
            EXPECT_EQ(dialogo.result(), 0) << c.digitado;
        } else {
            EXPECT_TRUE(script.shown().isEmpty()) << c.digitado;
            EXPECT_EQ(dialogo.result(), int(Answer::Ok));
            EXPECT_EQ(dialogo.numeroProtocolo, c.numero);
        }
    }

    TF_RomaneioDetalheMonitoramento cancelado;
    screentest::activate(cancelado);
    screentest::click(cancelado.B_Sair);
    settle();
    EXPECT_EQ(cancelado.result(), int(Answer::Cancel));
}

// The dialog's title is a caption of the window manager: the dialog is wide enough for the title bar to show
// it whole, in the bold title font beside the window's icon and buttons (openbox's take about 80 pixels).
TEST_F(ManifestsTest, TheProtocolDialogIsWideEnoughForItsTitle)
{
    TF_RomaneioDetalheMonitoramento dialogo;
    screentest::activate(dialogo);
    QFont negrito = QFontDatabase::systemFont(QFontDatabase::TitleFont);
    negrito.setBold(true);
    const int titulo = QFontMetrics(negrito).horizontalAdvance(dialogo.windowTitle());
    EXPECT_EQ(dialogo.windowTitle(), QStringLiteral("Informe o número do Protocolo Monitoramento "));
    EXPECT_GE(dialogo.frameGeometry().width(), titulo + 80);
    EXPECT_TRUE(dialogo.screen()->availableGeometry().contains(dialogo.frameGeometry()));
}
