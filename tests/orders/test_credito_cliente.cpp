// The customer's credit situation on its own, with no screen built: the three limit predicates, the card
// exemption, the head office's limits and the day's other orders.
#include "CreditoFixture.h"
#include "PedidoItensFixture.h"

class CreditoClienteTest : public PedidoItensTest {
protected:
    void SetUp() override
    {
        PedidoItensTest::SetUp();
        otest::creditoBloqueado(fx);
    }

    void matriz(double limitePedido) { otest::matriz(fx, limitePedido); }
};

TEST_F(CreditoClienteTest, TheCreditLimitRefusesOneCentOverTheAvailableBalanceOfABlockedCustomerOnly)
{
    pedido(10);
    pedido(11, {{"ID_ESPECIE_COBRANCA", 2}});
    item(500, 10, 2, 10);
    struct Caso {
        int pedido;
        int bloqueioCliente;
        double pendente;
        bool ultrapassa;
    } casos[] = {
        {10, 1, 600, false},
        {10, 1, 600.01, true},
        {11, 1, 600.01, false},
        {10, 0, 1e9, false},
    };
    for (const Caso& caso : casos) {
        fx.execScript(QStringLiteral("UPDATE TORVA_FIN.CLIENTE SET BLOQUEIO_LIMITE = %1;").arg(caso.bloqueioCliente));
        abre(caso.pedido);
        EXPECT_EQ(credito().UltrapassouLimiteCredito(caso.pendente, false), caso.ultrapassa)
            << caso.pedido << " " << caso.pendente;
        fecha();
    }
    // Computed limits are read again at each test, and the item keeps the balance it was tested against.
    fx.execScript(QStringLiteral("UPDATE TORVA_FIN.CLIENTE SET BLOQUEIO_LIMITE = 1;"));
    abre(10);
    fx.execScript(QStringLiteral("UPDATE main.SUITEDB_CREDITO_CLIENTE SET VALOR_DEBITO = 400;"));
    EXPECT_TRUE(credito().UltrapassouLimiteCredito(500.01, true));
    EXPECT_DOUBLE_EQ(registroItens().Q_Item_Pedido->fieldByName("LIMITE_CREDITO_CLIENTE")->asFloat(), 500);
    registroItens().Q_Item_Pedido->cancel();
}

TEST_F(CreditoClienteTest, TheLimitPerOrderFallsBackOnTheHeadOfficeAndANegativeOneMeansNone)
{
    matriz(5000);
    pedido(10);
    pedido(11, {{"ID_ESPECIE_COBRANCA", 2}});
    struct Caso {
        const char* limite;
        int pedido;
        double valor;
        bool ultrapassa;
    } casos[] = {
        {"0", 10, 5000, false},    {"0", 10, 5000.01, true}, {"-1", 10, 1e9, false},
        {"300", 10, 300.01, true}, {"0", 11, 1e9, false},
    };
    for (const Caso& caso : casos) {
        fx.execScript(QStringLiteral("UPDATE TORVA_FIN.CLIENTE SET LIMITE_PEDIDO = %1 WHERE CODIGO_CLIENTE = 1;")
                          .arg(caso.limite));
        abre(caso.pedido);
        campo("VALOR_TOTAL")->setAsFloat(4000);
        EXPECT_EQ(credito().UltrapassouLimitePedido(caso.valor - 4000), caso.ultrapassa)
            << caso.limite << " " << caso.valor;
        fecha();
    }
}

TEST_F(CreditoClienteTest, TheLimitPerDayCountsTheDaysOtherOrdersAndAUsedUpDayRefusesAnyValue)
{
    fx.execScript(QStringLiteral("UPDATE TORVA_FIN.CLIENTE SET LIMITE_PEDIDO = 1000, TIPO_LIMITE_PEDIDO = 'D';"));
    pedido(10);
    // Other orders of the day: 20 counts; 21 is cancelled, 22 of yesterday.
    pedido(20);
    pedido(21, {{"SITUACAO", "C"}});
    pedido(22, {{"DATA_EMISSAO", hoje.addDays(-1)}});
    for (int p : {21, 22})
        item(600 + p, p, 1, 5000);
    struct Caso {
        double outros;
        double pedido;
        double pendente;
        bool ultrapassa;
    } casos[] = {
        {1000, 0, 0.01, true}, {1000, 0, 0, false}, {400, 500, 0, false}, {400, 500, 100.01, true}, {0, 0, 1000, false},
    };
    for (const Caso& caso : casos) {
        fx.execScript(QStringLiteral("DELETE FROM TORVA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = 20;"));
        if (caso.outros > 0)
            item(620, 20, 1, caso.outros);
        abre(10);
        campo("VALOR_TOTAL")->setAsFloat(caso.pedido);
        EXPECT_EQ(credito().UltrapassouLimiteDia(caso.pendente), caso.ultrapassa)
            << caso.outros << " " << caso.pendente;
        fecha();
    }
    // Without a limit of its own the chain's limit applies to the whole chain's orders of the day.
    matriz(1000);
    fx.execScript(QStringLiteral("UPDATE TORVA_FIN.CLIENTE SET LIMITE_PEDIDO = 0 WHERE CODIGO_CLIENTE = 1;"
                                 "DELETE FROM TORVA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = 20;"));
    pedido(30, {{"CODIGO_CLIENTE", 2}});
    item(630, 30, 1, 900);
    abre(10);
    EXPECT_FALSE(credito().UltrapassouLimiteDia(100));
    EXPECT_TRUE(credito().UltrapassouLimiteDia(100.01));
}

// Releasing an order the registry has not consulted: the user needs the right, and only an order still
// waiting for its consult ("N") is released; a refusal says which.
TEST_F(CreditoClienteTest, TheReleaseWithoutTheRegistryNeedsTheUsersRightAndAnOrderNotConsulted)
{
    pedido(10);
    abre(10);
    const struct {
        int direito;
        const char* situacao;
        const char* recusa; // nullptr: released
    } casos[] = {
        {0, "N", "Usuário sem permissão para Habilitar o Pedido"},
        {1, "C", "Não é possivel Habilitar o pedido por que o pedido esta com a situação: CONSULTADO"},
        {1, "N", nullptr},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.situacao);
        fx.execScript(
            QStringLiteral("UPDATE TORVA_RH.FUNCIONARIO SET LIBERA_PEDIDO_SEM_SINTEGRA = %1;").arg(caso.direito));
        basetest::Script script;
        if (caso.recusa) {
            script.answer(platform::ui::Answer::Ok);
            EXPECT_THROW(credito().VerificaHabilitacao(QStringLiteral("TESTE"), QString::fromLatin1(caso.situacao),
                                                       QStringLiteral("CONSULTADO")),
                         platform::Abort);
            ASSERT_EQ(script.shown().size(), 1u);
            EXPECT_EQ(script.last().text, QString::fromUtf8(caso.recusa));
        } else {
            EXPECT_NO_THROW(credito().VerificaHabilitacao(QStringLiteral("TESTE"), QStringLiteral("N"), QString()));
            EXPECT_TRUE(script.shown().empty());
        }
    }
    // The confirming user's right is read for that user.
    fx.execScript(
        QStringLiteral("UPDATE TORVA_RH.FUNCIONARIO SET LIBERA_PEDIDO_SEM_SINTEGRA = 0 WHERE USERNAME <> 'TESTE';"));
    EXPECT_TRUE(credito().LiberaPedidoSemSintegra(QStringLiteral(" TESTE ")));
    EXPECT_FALSE(credito().LiberaPedidoSemSintegra(QStringLiteral("NINGUEM")));
    fecha();
}
