// Taking orders off, moving them in the loading order, sending to expedition and closing the add-to-manifest
// dialogs.
#include "AddToManifestFixture.h"

#include "base/PesquisaGlobais.h"
#include "base/TF_PesquisaGlobal5.h"
#include "lookups/TF_ExpedicaoNovoConsultaClienteSefaz.h"

using platform::ui::Answer;
using platform::ui::MsgKind;

namespace {

// Reopens the user's manifest through "Romaneio".
void reabre(mtest::Script& script, TF_AdicionaPedidoRomaneioBase& f, int romaneio)
{
    script.modal([romaneio](QDialog&) {
        escolheNaPesquisa(romaneio);
        return 0;
    });
    screentest::click(f.b_Romaneio);
}

} // namespace

// "<" refuses an invoiced order; otherwise the rest is renumbered without gaps and weighed again; taking off the
// last order deletes the user's manifest and leaves the dialog with none.
TEST_F(AddToManifestTest, RemovingRenumbersAndDeletesTheEmptiedManifest)
{
    romaneioDoUsuario(40, {{11, 1}, {12, 2}, {13, 3}});
    fx.execScript(QStringLiteral("UPDATE TORVA_VEN.PEDIDO SET SITUACAO = 'F' WHERE SEQUENCIAL_PEDIDO = 13;"));
    mtest::Script script;
    abre(script, {}, [&](TF_AdicionaPedidoRomaneioBase& f) {
        reabre(script, f, 40);
        seleciona(f.DBGrid2, {11, 13});
        script.answer(Answer::Ok);
        screentest::click(f.b_Remove);
        EXPECT_EQ(script.last().text, QStringLiteral("Operação não Permitida! O Pedido (13), está Faturado!"));
        EXPECT_EQ(pedidoCol(11, "SEQUENCIAL_ROMANEIO").toInt(), 40);

        fx.execScript(QStringLiteral("UPDATE TORVA_VEN.PEDIDO SET SITUACAO = 'A' WHERE SEQUENCIAL_PEDIDO = 13;"));
        seleciona(f.DBGrid2, {12});
        screentest::click(f.b_Remove);
        EXPECT_EQ(posicoes({11, 12, 13}), (QList<int>{1, 0, 2}));
        EXPECT_TRUE(pedidoCol(12, "SEQUENCIAL_ROMANEIO").isNull());
        EXPECT_EQ(f.Label4->text(), QStringLiteral("2"));
        EXPECT_EQ(f.Label5->text(), QStringLiteral("200,000 KG"));
        EXPECT_TRUE(coluna(f.Q_Pedidos, "SEQUENCIAL_PEDIDO").contains(QStringLiteral("12")));

        seleciona(f.DBGrid2, {11, 13});
        screentest::click(f.b_Remove);
        EXPECT_EQ(valor("SELECT COUNT(*) FROM TORVA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 40").toInt(), 0);
        EXPECT_EQ(f.GroupBox2->title(), QStringLiteral("Romaneio"));
        EXPECT_EQ(f.Label4->text(), QStringLiteral("0"));
        EXPECT_EQ(f.Label5->text(), QStringLiteral("0.000"));
        EXPECT_FALSE(f.b_Romaneio->isVisible());
        EXPECT_TRUE(f.B_Sair->isEnabled());
        EXPECT_FALSE(f.b_Enviar->isEnabled());
        EXPECT_EQ(valor("SELECT COUNT(*) FROM TORVA.CLAUSULA_IN WHERE CHAVE = 0").toInt(), 0);
    });
}

// Up is off on the first position and down on the last; a move keeps the moved order current.
TEST_F(AddToManifestTest, MovesInTheLoadingOrder)
{
    romaneioDoUsuario(40, {{11, 1}, {12, 2}, {13, 3}});
    mtest::Script script;
    abre(script, {}, [&](TF_AdicionaPedidoRomaneioBase& f) {
        reabre(script, f, 40);
        f.Q_Pedido_Romaneio->first();
        EXPECT_FALSE(f.b_Sobe->isEnabled());
        EXPECT_TRUE(f.b_Desce->isEnabled());
        screentest::click(f.b_Desce);
        EXPECT_EQ(posicoes({11, 12, 13}), (QList<int>{2, 1, 3}));
        EXPECT_EQ(f.Q_Pedido_Romaneio->fieldByName("SEQUENCIAL_PEDIDO")->asInteger(), 11);
        screentest::click(f.b_Desce);
        EXPECT_EQ(posicoes({11, 12, 13}), (QList<int>{3, 1, 2}));
        EXPECT_FALSE(f.b_Desce->isEnabled());
        EXPECT_TRUE(f.b_Sobe->isEnabled());
        screentest::click(f.b_Sobe);
        EXPECT_EQ(posicoes({11, 12, 13}), (QList<int>{2, 1, 3}));
        f.Edit1->setText(QStringLiteral("Doca 3"));
        screentest::click(f.b_Enviar);
    });
}

// The plain dialog sends with delivery order reversed, in one commit; without parameters it refuses and marks
// nothing.
TEST_F(AddToManifestTest, SendingReversesForDeliveryOrderOrRefusesWithoutParameters)
{
    fx.execScript(QStringLiteral("UPDATE TORVA_VEN.PARAMETROS SET UTILIZA_ORDEM_ENTREGA = 1;"));
    romaneioDoUsuario(40, {{11, 1}, {12, 2}, {13, 3}});
    romaneioDoUsuario(41, {{21, 1}});
    mtest::Script script;
    abre(script, {}, [&](TF_AdicionaPedidoRomaneioBase& f) {
        reabre(script, f, 40);
        f.Edit1->setText(QStringLiteral("Sair às 6h"));
        screentest::click(f.b_Enviar);
        EXPECT_EQ(posicoes({11, 12, 13}), (QList<int>{3, 2, 1}));
        EXPECT_EQ(valor("SELECT EXPEDIDO || '|' || OBSERVACOES FROM TORVA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 40")
                      .toString(),
                  QStringLiteral("1|Sair às 6h"));
        EXPECT_EQ(f.GroupBox2->title(), QStringLiteral("Romaneio"));
        EXPECT_TRUE(f.Edit1->text().isEmpty());
        EXPECT_TRUE(f.b_Romaneio->isVisible()); // 41 is still open
        EXPECT_FALSE(f.existe_romaneio);

        reabre(script, f, 41);
        fx.execScript(QStringLiteral("DELETE FROM TORVA_VEN.PARAMETROS WHERE CODIGO_EMPRESA = 1;"));
        script.answer(Answer::Ok);
        screentest::click(f.b_Enviar);
        EXPECT_EQ(script.last().text,
                  QStringLiteral("É necessário configurar o tipo da ordem do romaneio \r\nno programa de "
                                 "parâmetros de vendas. "));
        EXPECT_EQ(script.last().kind, MsgKind::Warning);
        EXPECT_EQ(valor("SELECT EXPEDIDO FROM TORVA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 41").toInt(), 0);
        EXPECT_FALSE(Data_Base().inTransaction());
        // Closing asks to send; No takes the orders off and deletes the emptied manifest.
        script.answer(Answer::No);
    });
    EXPECT_EQ(script.shown().last().text, QStringLiteral("Deseja enviar o romaneio gerado para expedição ?"));
    EXPECT_EQ(valor("SELECT COUNT(*) FROM TORVA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 41").toInt(), 0);
    EXPECT_TRUE(pedidoCol(21, "SEQUENCIAL_ROMANEIO").isNull());
}

// The loading dialog consults the customers on sending: a blocked one stops the send with the consult's text;
// with orders on the manifest the dialog refuses to close; "<<" leaves orders with items read at expedition.
TEST_F(AddToManifestTest, LoadingDialogBlockedCustomerCloseAndTakeAllOff)
{
    carregamento();
    fx.execScript(QStringLiteral(
        "UPDATE TORVA_VEN.CATEGORIA_PEDIDO SET CONSULTA_SIT_CLIENTE_SEFAZ = 1;"
        "UPDATE TORVA_FIN.CLIENTE SET CGC = '11222333000181' WHERE CODIGO_CLIENTE = 1;"
        "INSERT INTO TORVA_FIN.HISTORICO_BLOQUEIO_CLIENTE (ID_HISTORICO_BLOQUEIO, DATA, TIPO, CODIGO_CLIENTE) "
        "VALUES (1, TRUNC(ORA_SYSDATE()), 'B', 1);"));
    romaneioDoUsuario(40, {{11, 1}, {12, 2}});
    fx.insert("TORVA_VEN.ITEM_PEDIDO_LOTE", {{"ID_ITEM_PEDIDO_LOTE", 1}, {"SEQUENCIAL_ITEM_PEDIDO", 120}});
    mtest::Script script;
    abre(script, {}, [&](TF_AdicionaPedidoRomaneioBase& f) {
        reabre(script, f, 40);
        script.modal([](QDialog& d) {
            screentest::activate(static_cast<QWidget&>(d));
            return 1;
        });
        script.answer(Answer::Ok);
        screentest::click(f.b_Enviar);
        EXPECT_EQ(script.last().text,
                  QStringLiteral("OPERAÇÃO NÃO PERMITIDA! O Romaneio (40) possui Cliente(s) Bloqueado(s). \r\n1\r1"));
        EXPECT_EQ(valor("SELECT EXPEDIDO FROM TORVA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 40").toInt(), 0);

        f.close();
        EXPECT_TRUE(f.isVisible());

        screentest::click(f.b_Remove_Todos);
        EXPECT_TRUE(pedidoCol(11, "SEQUENCIAL_ROMANEIO").isNull());
        EXPECT_EQ(pedidoCol(12, "SEQUENCIAL_ROMANEIO").toInt(), 40);
        EXPECT_EQ(valor("SELECT COUNT(*) FROM TORVA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 40").toInt(), 1);
        EXPECT_FALSE(f.Q_Pedido_Romaneio->isActive());
        EXPECT_EQ(f.GroupBox2->title(), QStringLiteral("Romaneio"));
    });
}
