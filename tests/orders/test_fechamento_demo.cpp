// Closing and reopening on the demo database, in the editor opened as the register's list opens it.
#include "EditorDemoFixture.h"

#include "frame/TF_Erro.h"

#include <QPlainTextEdit>

// Runs the order editor's closing button and its save button on the demo database's own orders,
// then reads the order's row back from the database to see what was really stored. Each test opens
// an order through abre, acts on the screen, and compares columns read by valor. Dialogs open
// while a click is still running, so their replies are handed to the Script before the click.
class FechamentoDemoTest : public EditorDemoTest {
protected:
    TF_DigitacaoPedidoDetalhe& abre(int seq)
    {
        // The opening takes the issue date at midnight, so an order issued at 14:30 is passed as
        // 00:00 of the same day.
        const QDateTime emissao = valor(seq, "DATA_EMISSAO").toDateTime();
        return abreNoEditor(seq, QDateTime(emissao.date(), QTime(0, 0)), true, true);
    }
    QVariant valor(int seq, const char* coluna)
    {
        platform::data::Query q(&fx.session());
        q.setSqlText(QStringLiteral("SELECT %1 FROM TORVA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = %2")
                         .arg(QLatin1String(coluna))
                         .arg(seq));
        q.open();
        return q.field(0)->value();
    }
    void clicaFechar(TF_DigitacaoPedidoDetalhe& ed)
    {
        screentest::click(ed.findChild<QToolButton*>(QStringLiteral("B_FecharPedido")));
        screentest::settle();
    }
};

TEST_F(FechamentoDemoTest, OneOrderClosesTheServerRefusesAnotherAndADistributedOneReopens)
{
    basetest::Script script;
    TF_DigitacaoPedidoDetalhe* ed = &abre(8871);
    clicaFechar(*ed);
    EXPECT_EQ(valor(8871, "FECHADO").toInt(), 1);
    EXPECT_FALSE(ed->isVisible());

    ed = &abre(8872);
    QString erro;
    // Registered before the click because the error form runs inside it; its text is copied while
    // the form is up, and the returned 1 ends the form.
    script.modal([&](QDialog&) {
        erro = F_Erro->Memo1->toPlainText();
        return 1;
    });
    clicaFechar(*ed);
    EXPECT_EQ(erro, "Pedido 3872: cliente sem limite de crédito disponível para o valor do pedido.");
    EXPECT_EQ(valor(8872, "FECHADO").toInt(), 0);
    EXPECT_TRUE(ed->isVisible());

    ed = &abre(8874);
    clicaFechar(*ed);
    EXPECT_EQ(valor(8874, "SITUACAO").toString(), "A");
    EXPECT_EQ(valor(8874, "FECHADO").toInt(), 0);
    EXPECT_EQ(
        fx.session()
            .selectValue(QStringLiteral("SELECT COUNT(*) FROM TORVA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO_ORIGEM = 8874"))
            .toInt(),
        0);
    // One Script spans all three orders, so this count also shows that closing 8871 and reopening
    // 8874 brought up no dialog.
    EXPECT_EQ(script.shown().size(), 1);
}

// The header's checks on saving, on the demo's customers: the ones that show a refusal, and one that saves.
TEST_F(FechamentoDemoTest, TheDemoCustomersShowTheHeaderChecksOnSaving)
{
    const struct {
        int pedido;
        const char* texto;
    } casos[] = {
        {8968, "Não é possível realizar esta operação com um Cliente Bloqueado!"},
        {8969, "Verifique o cadastro de entidade!\rCEP da entidade do cliente não informado!"},
        {8971, "Esse Cliente não é deste Representante!"},
        {8970, nullptr},
    };
    for (const auto& caso : casos) {
        basetest::Script script;
        TF_DigitacaoPedidoDetalhe& ed = abre(caso.pedido);
        // Gives the save a visible change: the row reads OC-1 if it was written and keeps S/N if
        // it was refused.
        F_DigitacaoPedido->MainTable->fieldByName("PEDIDO_CLIENTE")->setAsString("OC-1");
        script.answer(platform::ui::Answer::No); // "Fechar o pedido?"
        if (caso.texto)
            script.answer(platform::ui::Answer::Ok);
        screentest::click(ed.B_Grava);
        EXPECT_EQ(valor(caso.pedido, "PEDIDO_CLIENTE").toString(), caso.texto ? "S/N" : "OC-1") << caso.pedido;
        if (caso.texto) {
            EXPECT_EQ(script.last().text, caso.texto);
        }
        // A natural person is never consulted: enabled, and no occurrence.
        if (!caso.texto) {
            EXPECT_EQ(valor(caso.pedido, "SITUACAO_SINTEGRA").toString(), "H");
        }
    }
}
