// The add-to-manifest dialogs on the demo database, opened as the register's load action opens them.
#include "AddToManifestFixture.h"

#include "base/PesquisaGlobais.h"
#include "base/TF_PesquisaGlobal5.h"
#include "frame/U_TORVA.h"
#include "orders/register/GerarRomaneioLink.h"

using platform::ui::Answer;

// Company 1 loads by order: the loading dialog lists the demo's closed orders of both teams and regions (the one
// below its representative's minimum hidden), offers the demo user's unsent manifest, and a send of it with the
// customer blocked at the registry is refused.
TEST_F(AddToManifestDemoTest, LoadingDialogOnTheDemoOrders)
{
    mtest::Script script;
    F_DigitacaoPedido.create();
    const QDate hoje = DataHoraServidor().date();
    F_DigitacaoPedido->Data->setDate(hoje);
    F_DigitacaoPedido->DataFinal->setDate(hoje);
    ASSERT_NE(orders::gerarRomaneioTela(), nullptr);
    script.modal([&](QDialog& d) {
        auto& f = static_cast<TF_AdicionaPedidoRomaneioBase&>(d);
        screentest::activate(f);
        EXPECT_TRUE(f.carregamento());
        QStringList listados = AddToManifestTest::coluna(f.Q_Pedidos, "SEQUENCIAL_PEDIDO");
        for (const char* p : {"8501", "8502", "8504", "8505", "8506"})
            EXPECT_TRUE(listados.contains(QString::fromLatin1(p))) << p;
        EXPECT_FALSE(listados.contains(QStringLiteral("8503")));
        EXPECT_EQ(f.Q_Pedidos->lookup("SEQUENCIAL_PEDIDO", 8502, "QTDE_MARCHANT").toInt(), 1);
        EXPECT_TRUE(f.b_Romaneio->isVisible());

        script.modal([](QDialog&) {
            escolheNaPesquisa(1050);
            return 0;
        });
        screentest::click(f.b_Romaneio);
        EXPECT_EQ(AddToManifestTest::coluna(f.Q_Pedido_Romaneio, "SEQUENCIAL_PEDIDO"), QStringList{"8507"});

        AddToManifestTest::seleciona(f.DBGrid1, {8506});
        screentest::click(f.b_Adiciona);
        EXPECT_EQ(AddToManifestTest::coluna(f.Q_Pedido_Romaneio, "SEQUENCIAL_PEDIDO"), (QStringList{"8507", "8506"}));

        // The blocked customer stops the send before the others are consulted.
        f.Q_Pedido_Romaneio->locate("SEQUENCIAL_PEDIDO", 8506);
        fx.session().execSql(
            QStringLiteral("UPDATE TORVA_VEN.PEDIDO SET SEQUENCIAL_ROMANEIO = NULL, ORDEM_CARREGAMENTO = 0 "
                           "WHERE SEQUENCIAL_PEDIDO = 8507"));
        script.modal([](QDialog& consulta) {
            screentest::activate(static_cast<QWidget&>(consulta));
            return 1;
        });
        script.answer(Answer::Ok);
        screentest::click(f.b_Enviar);
        EXPECT_TRUE(
            script.last().text.startsWith(QStringLiteral("OPERAÇÃO NÃO PERMITIDA! O Romaneio (1050) possui Cliente(s) "
                                                         "Bloqueado(s). \r\n504")));
        screentest::click(f.b_Remove_Todos);
        EXPECT_EQ(
            fx.session()
                .selectValue(QStringLiteral("SELECT COUNT(*) FROM TORVA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 1050"))
                .toInt(),
            0);
        return 1;
    });
    orders::gerarRomaneioTela()->abre({});
    EXPECT_FALSE(F_AdicionaPedidoRomaneioCarregamento);
}
