// The order cancellation dialog against the loopback acquirer: the reasons offered, the reason check,
// the void and link removal of a card-paid order before the server's cancellation, and the failures
// that stop it with the order left as it was.
#include "CartaoFixture.h"

#include "frame/TF_Erro.h"
#include "orders/register/TF_DigitacaoPedidoCancelamento.h"
#include "platform/ui/DBLookupCombo.h"
#include "support/ScreenTestKit.h"

#include <QToolButton>

#include <functional>
#include <memory>

using platform::ui::Answer;

class CancelamentoPedidoTest : public CartaoTest {
protected:
    void SetUp() override
    {
        CartaoTest::SetUp();
        fx.execScript(QStringLiteral(
            "INSERT INTO TORVA_VEN.MOTIVO_CANCELAMENTO (SEQUENCIAL_MOTIVO_CANCELAMENTO, DESCRICAO) VALUES "
            "(3, 'Preço'), (1, 'Cancelamento automático'), (2, 'Desistência do cliente');"
            "INSERT INTO TORVA_FIN.ESPECIE_COBRANCA (CODIGO_ESPECIE, ID_ESPECIE_COBRANCA, DESCRICAO, TIPO, "
            "TIPO_INTEGRACAO_API) VALUES (12, 12, 'Cartão (maquininha)', 'CT', NULL);"
            "UPDATE TORVA_VEN.PEDIDO SET ID_ESPECIE_COBRANCA = 12 WHERE SEQUENCIAL_PEDIDO = 5003;"));
        tokenValido();
        adquirente.responde("ExcluirLinkPagamento", 200, "");
        adquirente.responde("CancelarTransacao", 200, R"({"status":3})");
    }

    // Opens the dialog on the order and, in its modal run, picks the reason and confirms: the reasons
    // offered, the one first selected and whether the dialog stayed open are kept. What the dialog shows
    // in turn is scripted by depois.
    void cancela(int sequencial, int motivo, screentest::Script& script,
                 const std::function<void(screentest::Script&)>& depois = {})
    {
        std::unique_ptr<TF_DigitacaoPedidoCancelamento> dialogo(new TF_DigitacaoPedidoCancelamento(nullptr));
        dialogo->pedido = sequencial;
        script.modal([&](QDialog& d) {
            motivos.clear();
            for (int i = 0; i < dialogo->cmbMotivo->count(); ++i)
                motivos << dialogo->cmbMotivo->itemText(i).trimmed();
            inicial = dialogo->cmbMotivo->keyValue().toInt();
            dialogo->cmbMotivo->setKeyValue(motivo);
            screentest::click(dialogo->btnConfirmar);
            aberto = d.isVisible();
            return int(Answer::Cancel);
        });
        if (depois)
            depois(script);
        dialogo->showModal();
    }
    // Takes the text of the error the error window opens on.
    void capturaErro(screentest::Script& script)
    {
        script.modal([&](QDialog&) {
            erro = F_Erro->sMensagemTecnica;
            return 1;
        });
    }
    QString situacao(int sequencial = aptest::kPedido) { return pedido("SITUACAO", sequencial).toString(); }
    // The acquirer's resources reached, in order.
    QStringList recursos()
    {
        QStringList out;
        for (const auto& r : adquirente.pedidos())
            out << QString::fromStdString(aptest::AdquirenteLoopback::recursoDe(r));
        return out;
    }

    QStringList motivos;
    int inicial = -1;
    bool aberto = false;
    QString erro;
};

TEST_F(CancelamentoPedidoTest, TheReasonIsRequiredAndReasonOneIsNeverOffered)
{
    {
        screentest::Script script;
        cancela(5002, 0, script, [](screentest::Script& s) { s.answer(Answer::Ok); });
        EXPECT_EQ(script.shown().last().text, QStringLiteral("É Necessário Informar o Motivo de Cancelamento!"));
    }
    EXPECT_EQ(motivos, (QStringList{"", "Desistência do cliente", "Preço"}));
    EXPECT_EQ(inicial, 0);
    EXPECT_TRUE(aberto);
    EXPECT_EQ(situacao(5002), QStringLiteral("E"));

    // A plain order: cancelled on the server with the reason and the user; the acquirer is not asked.
    screentest::Script script;
    cancela(5002, 2, script);
    EXPECT_FALSE(aberto);
    EXPECT_EQ(
        linhas(QStringLiteral("SELECT SITUACAO, SEQUENCIAL_MOTIVO_CANCELAMENTO, USUARIO_CANCELAMENTO, "
                              "CASE WHEN DATA_CANCELAMENTO IS NULL THEN 0 ELSE 1 END FROM TORVA_VEN.PEDIDO "
                              "WHERE SEQUENCIAL_PEDIDO = 5002")),
        QStringList{QStringLiteral("C|2|") + texto(QStringLiteral("SELECT USER FROM DUAL")) + QStringLiteral("|1")});
    EXPECT_TRUE(adquirente.pedidos().empty());
}

TEST_F(CancelamentoPedidoTest, ACardPaymentIsVoidedAndItsLinkRemovedBeforeTheOrderIsCancelled)
{
    // The order number stored: no payment query.
    link(QStringLiteral("L1"), QStringLiteral("ON9"));
    {
        screentest::Script script;
        cancela(aptest::kPedido, 3, script);
    }
    EXPECT_EQ(recursos(), (QStringList{"CancelarTransacao", "ExcluirLinkPagamento"}));
    EXPECT_EQ(adquirente.pedidos().front().target, "/api/orders/ON9/void");
    EXPECT_EQ(situacao(), QStringLiteral("C"));
    EXPECT_TRUE(pedido("ID_LINK").toString().isEmpty());
    const QStringList c = chamadas();
    EXPECT_EQ(c.last(), QStringLiteral("TORVA_VEN.PKG_PEDIDO.CANCELAR"));

    // Without it, the payment query gives it first.
    fx.execScript(
        QStringLiteral("UPDATE TORVA_VEN.PEDIDO SET SITUACAO = 'E', CARTAO_SITUACAO = 'P', ORDER_NUMBER_LINK = NULL;"));
    link(QStringLiteral("L2"));
    adquirente.responde(
        "ConsultarPagamentoIDLink", 200,
        R"({"orders":[{"orderNumber":"ON7","payment":{"createdDate":"2030-01-02T10:00:00Z","status":"Authorized","price":15000}}]})");
    const size_t antes = adquirente.pedidos().size();
    {
        screentest::Script script;
        cancela(aptest::kPedido, 3, script);
    }
    EXPECT_EQ(recursos().mid(int(antes)),
              (QStringList{"ConsultarPagamentoIDLink", "CancelarTransacao", "ExcluirLinkPagamento"}));
    EXPECT_EQ(adquirente.pedidos()[antes + 1].target, "/api/orders/ON7/void");
    EXPECT_EQ(situacao(), QStringLiteral("C"));

    // A link never paid: nothing to void, the link goes and the order is cancelled.
    fx.execScript(
        QStringLiteral("UPDATE TORVA_VEN.PEDIDO SET SITUACAO = 'E', CARTAO_SITUACAO = 'P', ORDER_NUMBER_LINK = NULL;"));
    link(QStringLiteral("L3"));
    adquirente.responde("ConsultarPagamentoIDLink", 200, R"({"orders":[]})");
    const size_t depois = adquirente.pedidos().size();
    {
        screentest::Script script;
        cancela(aptest::kPedido, 3, script);
    }
    EXPECT_EQ(recursos().mid(int(depois)), (QStringList{"ConsultarPagamentoIDLink", "ExcluirLinkPagamento"}));
    EXPECT_EQ(situacao(), QStringLiteral("C"));
}

TEST_F(CancelamentoPedidoTest, AnAcquirerFailureStopsBeforeTheOrderIsCancelled)
{
    struct Caso {
        const char* nome;
        const char* orderNumber; // "" none stored
        const char* recurso;     // the resource that fails
        const char* prefixo;
    };
    const Caso casos[] = {
        {"payment query", "", "ConsultarPagamentoIDLink", "Erro cancelamento Cielo (ConsultarPagamentoIDLink) "},
        {"void", "ON9", "CancelarTransacao", "Erro cancelamento Cielo (CancelarTransacao) "},
        {"link removal", "ON9", "ExcluirLinkPagamento", "Erro cancelamento Cielo(ExcluirLinkPagamento) "},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        fx.execScript(QStringLiteral("UPDATE TORVA_VEN.PEDIDO SET SITUACAO = 'E', CARTAO_SITUACAO = 'P';"));
        link(QStringLiteral("L1"), QString::fromLatin1(caso.orderNumber));
        adquirente.responde("ExcluirLinkPagamento", 200, "");
        adquirente.responde("CancelarTransacao", 200, R"({"status":3})");
        adquirente.responde(caso.recurso, 500, R"({"message":"indisponível"})");
        erro.clear();
        screentest::Script script;
        cancela(aptest::kPedido, 3, script, [this](screentest::Script& s) { capturaErro(s); });
        EXPECT_TRUE(erro.startsWith(QString::fromUtf8(caso.prefixo) + u'\r')) << qPrintable(erro);
        EXPECT_GT(erro.size(), int(strlen(caso.prefixo)) + 1);
        EXPECT_TRUE(aberto);
        EXPECT_EQ(situacao(), QStringLiteral("E"));
        EXPECT_FALSE(chamadas().contains(QStringLiteral("TORVA_VEN.PKG_PEDIDO.CANCELAR")));
    }

    // A void the acquirer already made counts as done.
    fx.execScript(QStringLiteral("UPDATE TORVA_VEN.PEDIDO SET CARTAO_SITUACAO = 'C';"));
    link(QStringLiteral("L1"), QStringLiteral("ON9"));
    adquirente.responde("ExcluirLinkPagamento", 200, "");
    screentest::Script script;
    cancela(aptest::kPedido, 3, script);
    EXPECT_FALSE(aberto);
    EXPECT_EQ(situacao(), QStringLiteral("C"));
}

TEST_F(CancelamentoPedidoTest, ACardSpeciesOutsideTheCheckoutIsRefusedWithAWarning)
{
    screentest::Script script;
    cancela(5003, 2, script, [](screentest::Script& s) { s.answer(Answer::Ok); });
    EXPECT_EQ(script.shown().last().text,
              QStringLiteral("Espécie de Cobrança não configurada para Checkout Cielo, Verifique."));
    EXPECT_TRUE(aberto);
    EXPECT_EQ(situacao(5003), QStringLiteral("E"));
    EXPECT_TRUE(adquirente.pedidos().empty());
}
