// The protocol dialog of a trip recorded by hand: what it refuses and what it takes, typed and confirmed
// as a user does.
#include "support/ManifestsFixture.h"

#include "manifests/TF_RomaneioDetalheMonitoramento.h"

#include <QLineEdit>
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
