// The manifest small dialogs: the re-login, the removal reason with its routed-manifest question, and the
// cancellation reason viewer.
#include "support/ManifestsFixture.h"

#include "manifests/TF_InformarMotivoRemocaoPedido.h"
#include "manifests/TF_Login_Romaneio.h"
#include "manifests/TF_VisualizaMotivoCancelamentoPedido.h"
#include "platform/ui/DBLookupCombo.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolButton>

using mtest::Script;
using platform::ui::Answer;

// Each attempt gets a fresh dialog. The three passwords are a wrong word, the right word in
// capitals and the exact word. Only the last may connect, so a check that ignores case would fail
// on "TESTE123".
TEST_F(ManifestsTest, ReloginChecksThePasswordAsTyped)
{
    struct Caso {
        const char* senha;
        bool conecta;
    };
    for (const Caso c : {Caso{"errada", false}, Caso{"TESTE123", false}, Caso{"teste123", true}}) {
        SCOPED_TRACE(c.senha);
        Script script;
        F_Login_Romaneio.create(nullptr);
        TF_Login_Romaneio& login = *F_Login_Romaneio;
        script.modal([&](QDialog&) {
            EXPECT_EQ(login.EDT_Usuario->text(), test::DbFixture::defaultUser());
            EXPECT_FALSE(login.EDT_Usuario->isEnabled());
            login.EDT_Senha->setText(QString::fromUtf8(c.senha));
            // The reply is queued before the click, because a refused login shows its message box
            // while the click on B_OK is still running.
            if (!c.conecta)
                script.answer(Answer::Ok);
            screentest::click(login.B_OK);
            return login.result();
        });
        const int resultado = login.showModal();
        EXPECT_EQ(login.Connected, c.conecta);
        EXPECT_EQ(resultado == int(Answer::Ok), c.conecta);  // a refusal keeps the dialog open
        EXPECT_EQ(login.Database_Login.isOpen(), c.conecta); // open until the dialog is freed
        if (!c.conecta) {
            EXPECT_EQ(script.last().text, QStringLiteral("Usuário e senha não combinam!"));
        }
        // The checks above read through the reference login, so the form is freed after them. The
        // next pass then creates its own.
        F_Login_Romaneio.free();
    }
}

TEST_F(ManifestsTest, RemovalReasonOfARoutedManifestAsksForAllOrders)
{
    // Order 201 has a row in RETORNO_ROTEIRIZADOR_PEDIDO and order 211 has none. That row is what
    // makes manifest 20 routed and manifest 21 plain.
    fx.execScript(QStringLiteral(
        "INSERT INTO TORVA_VEN.MOTIVO_REMOCAO_ROM_PEDIDO (ID_MOTIVO_REMOCAO_ROM_PEDIDO, DESCRICAO) VALUES (1, 'Falta'), (2, 'Cliente');"
        "INSERT INTO TORVA_VEN.RETORNO_ROTEIRIZADOR_PEDIDO (SEQUENCIAL_PEDIDO) VALUES (201);"));
    romaneio(20);
    pedido(201, 20);
    romaneio(21);
    pedido(211, 21);
    struct Caso {
        int romaneio;
        bool escolhe;
        Answer resposta;
        double motivo;
        bool roteirizado;
    };
    // Answer::None means that no question is expected. On routed manifest 20, Yes keeps reason 2
    // and sets FRoteirizado, while No drops the choice and gives 0, the same result as cancelling.
    const Caso casos[] = {
        {21, true, Answer::None, 2, false},
        {20, true, Answer::Yes, 2, true},
        {20, true, Answer::No, 0, false},
        {21, false, Answer::None, 0, false}, // no reason: refused, then cancelled
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(testing::Message() << c.romaneio << " " << int(c.resposta));
        Script script;
        F_InformarMotivoRemocaoPedido.create(nullptr);
        TF_InformarMotivoRemocaoPedido& d = *F_InformarMotivoRemocaoPedido;
        d.RomaneioDosPedidos = [&c] { return QVariant(c.romaneio); };
        // The handler is only registered here. It runs later, inside the MotivoRemocao() call that
        // shows the dialog, which is why FRoteirizado is checked after that call.
        script.modal([&](QDialog&) {
            if (!c.escolhe) {
                // With no reason chosen, OK raises the message and leaves the dialog open, so the
                // test still has to click B_Cancela to end it.
                script.answer(Answer::Ok);
                screentest::click(d.B_OK);
                EXPECT_EQ(script.last().text, QStringLiteral("Por favor, informe o Motivo do Cancelamento!"));
                screentest::click(d.B_Cancela);
                return d.result();
            }
            d.DBLKMotivo->setKeyValue(2);
            if (c.resposta != Answer::None)
                script.answer(c.resposta);
            screentest::click(d.B_OK);
            return d.result();
        });
        EXPECT_EQ(d.MotivoRemocao(), c.motivo);
        EXPECT_EQ(d.FRoteirizado, c.roteirizado);
        if (c.resposta != Answer::None) {
            EXPECT_TRUE(script.last().text.startsWith(QStringLiteral("Não é permitido remover individualmente")));
        }
        F_InformarMotivoRemocaoPedido.free();
    }
}

TEST_F(ManifestsTest, ReasonViewerShowsTheReason)
{
    Script script;
    F_VisualizaMotivoCancelamentoPedido.create(nullptr);
    QString visto;
    // The memo is copied into visto while the dialog is on screen, and the comparison waits until
    // ShowMotivo() has returned.
    script.modal([&visto](QDialog& d) {
        auto& v = static_cast<TF_VisualizaMotivoCancelamentoPedido&>(d);
        visto = v.MM_Motivo->toPlainText();
        EXPECT_TRUE(v.MM_Motivo->isReadOnly());
        EXPECT_EQ(v.B_Sair->text(), QStringLiteral("&OK"));
        screentest::click(v.B_Sair);
        return v.result();
    });
    F_VisualizaMotivoCancelamentoPedido->ShowMotivo(QStringLiteral("Motivo: Duplicado"));
    EXPECT_EQ(visto, QStringLiteral("Motivo: Duplicado"));
    F_VisualizaMotivoCancelamentoPedido.free();
}
