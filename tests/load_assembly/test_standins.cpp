// The server stand-ins the load assembly calls: attach and detach, by order, by sector and city and as a
// re-delivery, and the loading-order moves and helpers it relies on.
#include "LoadAssemblyFixture.h"

#include <QPushButton>

using platform::data::CallArg;

class StandInsTest : public LoadAssemblyTest {
protected:
    void call(const char* rotina, std::vector<CallArg> args)
    {
        fx.session().call(QStringLiteral("TORVA_VEN.PKG_PEDIDO.") + QString::fromUtf8(rotina), args);
    }
};

TEST_F(StandInsTest, AttachAndDetachOneOrder)
{
    pedidoAberto(1, 1);
    call("ATRIBUI_ROMANEIO", {{"P_SEQUENCIAL_PEDIDO", 1}, {"P_SEQUENCIAL_ROMANEIO", 7}});
    EXPECT_EQ(pedidoCol(1, "SEQUENCIAL_ROMANEIO").toInt(), 7);
    EXPECT_EQ(pedidoCol(1, "ORDEM_CARREGAMENTO").toInt(), 1);
    call("DESFAZ_ATRIBUI_ROMANEIO", {{"P_SEQUENCIAL_PEDIDO", 1}});
    EXPECT_TRUE(pedidoCol(1, "SEQUENCIAL_ROMANEIO").isNull());
    EXPECT_THROW(call("ATRIBUI_ROMANEIO", {{"P_SEQUENCIAL_PEDIDO", 99}, {"P_SEQUENCIAL_ROMANEIO", 7}}), std::exception);
}

TEST_F(StandInsTest, LoadingOrderMovesOneStepAndStopsAtTheEnds)
{
    for (int p : {1, 2, 3}) {
        pedidoAberto(p, 1, {{"SEQUENCIAL_ROMANEIO", 5}, {"ORDEM_CARREGAMENTO", p}});
    }
    const auto ordens = [&] {
        return QString("%1%2%3")
            .arg(pedidoCol(1, "ORDEM_CARREGAMENTO").toInt())
            .arg(pedidoCol(2, "ORDEM_CARREGAMENTO").toInt())
            .arg(pedidoCol(3, "ORDEM_CARREGAMENTO").toInt());
    };
    struct Caso {
        const char* rotina;
        int pedido;
        const char* esperado;
    };
    const Caso casos[] = {{"ADIANTA_ORDEM_CARREGAMENTO", 3, "132"},
                          {"RETARDA_ORDEM_CARREGAMENTO", 3, "123"},
                          {"ADIANTA_ORDEM_CARREGAMENTO", 1, "123"},
                          {"RETARDA_ORDEM_CARREGAMENTO", 3, "123"}};
    for (const Caso& c : casos) {
        call(c.rotina, {{"P_SEQUENCIAL_ROMANEIO", 5}, {"P_SEQUENCIAL_PEDIDO", c.pedido}});
        EXPECT_EQ(ordens(), c.esperado) << c.rotina << " " << c.pedido;
    }
}

TEST_F(StandInsTest, SectorAttachTakesOnlyTheAvailableOrdersOfThatSectorAndCity)
{
    pedidoAberto(1, 1);                               // sector 1, city 10
    pedidoAberto(2, 2);                               // sector 1, city 10
    pedidoAberto(3, 3);                               // sector 2, city 20
    pedidoAberto(4, 1, {{"SEQUENCIAL_ROMANEIO", 9}}); // already on a manifest
    pedidoAberto(5, 1, {{"SITUACAO", "F"}});          // invoiced
    pedidoAberto(6, 1, {{"CODIGO_EMPRESA", 2}});      // other company
    call("ATRIBUI_ROMANEIO_SETOR",
         {{"P_CODIGO_EMPRESA", 1}, {"P_ID_SETOR_ENTREGA", 1}, {"P_ID_CIDADE", 10}, {"P_SEQUENCIAL_ROMANEIO", 7}});
    EXPECT_EQ(valor("SELECT GROUP_CONCAT(SEQUENCIAL_PEDIDO) FROM (SELECT SEQUENCIAL_PEDIDO FROM TORVA_VEN.PEDIDO "
                    "WHERE SEQUENCIAL_ROMANEIO = 7 ORDER BY 1)")
                  .toString(),
              "1,2");
}

TEST_F(StandInsTest, ReDeliveryAttachAndUndoWithTheSameBulletin)
{
    romaneio(3);
    pedidoAberto(1, 1, {{"SITUACAO", "F"}, {"SEQUENCIAL_ROMANEIO", 3}, {"REENTREGA", 1}});
    fx.insert("TORVA_VEN.BOLETIM_OCORRENCIA_DEV",
              {{"ID_BOLETIM_OCORRENCIA_DEV", 40}, {"SEQUENCIAL_PEDIDO", 1}, {"CODIGO_EMPRESA", 1}, {"OPERACAO", "R"}});
    TF_Romaneio_Detalhe_Pedido_Romaneio& f = abreMontagem();
    f.PageControl2->setCurrentWidget(f.TabReentregas);
    screentest::activate(f);
    EXPECT_EQ(coluna(f.Q_Reentregas, "SEQUENCIAL_PEDIDO"), QStringList{"1"});

    call("ATRIBUI_ROMANEIO_REENTREGA", {{"P_SEQUENCIAL_PEDIDO", 1},
                                        {"P_SEQUENCIAL_ROMANEIO", 1},
                                        {"P_ID_BOLETIM_OCORRENCIA_DEV", 40},
                                        {"P_USUARIO", "FULANO"},
                                        {"P_DATA", hoje}});
    screentest::click(f.b_executa);
    f.Q_Carga->close();
    f.Q_Carga->open();
    EXPECT_TRUE(f.Q_Reentregas->isEmpty());
    EXPECT_EQ(coluna(f.Q_Carga, "ID_BOLETIM_OCORRENCIA_DEV"), QStringList{"40"});
    EXPECT_EQ(pedidoCol(1, "USUARIO_INCLUSAO_ROMANEIO").toString(), "FULANO");

    call("DESFAZ_ROMANEIO_REENTREGA",
         {{"P_SEQUENCIAL_PEDIDO", 1}, {"P_SEQUENCIAL_ROMANEIO", 1}, {"P_ID_BOLETIM_OCORRENCIA_DEV", 40}});
    screentest::click(f.b_executa);
    EXPECT_EQ(coluna(f.Q_Reentregas, "SEQUENCIAL_PEDIDO"), QStringList{"1"});
    EXPECT_EQ(pedidoCol(1, "SEQUENCIAL_ROMANEIO").toInt(), 3);
}

TEST_F(StandInsTest, SoNumeroAndPermissaoEmpresa)
{
    EXPECT_EQ(valor("SELECT TORVA.SO_NUMERO('12.345.678/0001-90') FROM DUAL").toString(), "12345678000190");
    EXPECT_EQ(valor("SELECT TORVA.PERMISSAO_EMPRESA(1) FROM DUAL").toInt(), 1);
}

TEST(DemoDataTest, LoadsWithOrdersToAssemble)
{
    QTemporaryDir dir;
    const QString pasta = dir.path() + QStringLiteral("/db");
    suitedb::install();
    suitedb::createDatabase(pasta);
    ASSERT_NO_THROW(suitedb::loadDemoData(pasta));
    platform::data::Session s(QStringLiteral("Demo"));
    s.setParams({"SERVER NAME=" + pasta, "USER NAME=" + suitedb::demoUser(), "PASSWORD=" + suitedb::demoPassword()});
    s.open();
    platform::data::Query q(&s);
    q.setSqlText(TF_Romaneio_Detalhe_Pedido_Romaneio::sqlDisponivelAbertura());
    q.paramByName("CODIGO_EMPRESA").setAsInteger(1);
    q.paramByName("data_saida")
        .setAsDateTime(QDateTime(platform::data::fromDays(suitedb::serverNow()).date(), QTime(0, 0)));
    q.open();
    QStringList pedidos, feriados;
    for (q.first(); !q.eof(); q.next()) {
        pedidos << q.fieldByName("SEQUENCIAL_PEDIDO")->asString();
        if (q.fieldByName("FERIADO_CIDADE")->asInteger() > 0)
            feriados << q.fieldByName("SEQUENCIAL_PEDIDO")->asString();
    }
    pedidos.sort();
    // The closed orders of the register's add-to-manifest demo are available too (not 8503, which is incomplete),
    // the approved ones of the register list's demo (not 8760, still pending approval) and the closing demo's
    // orders on no manifest (not the cancelled 8874), the item checks' mix and store-chain orders, the item
    // side-data demo's open orders, the distribution demo's, the header checks' and the item stock demo's orders,
    // the item price tables' order, the item editor's re-invoicing order and the item campaign's order.
    EXPECT_EQ(pedidos,
              (QStringList{"8301", "8302", "8303", "8304", "8305", "8501", "8502", "8504", "8505", "8506", "8620",
                           "8755", "8756", "8757", "8758", "8759", "8871", "8872", "8875", "8876", "8878", "8879",
                           "8880", "8881", "8882", "8883", "8884", "8890", "8902", "8912", "8956", "8957", "8962",
                           "8964", "8968", "8969", "8970", "8971", "8978", "8979", "8980"}));
    EXPECT_EQ(feriados, (QStringList{"8303", "8304", "8502", "8504", "8506", "8755", "8757", "8758", "8878",
                                     "8964"})); // all in Dourados
    s.close();
}
