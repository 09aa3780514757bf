// Adding orders in the add-to-manifest dialogs: the manifest the first add creates, the loading positions of
// each dialog, the marchant rules, the cost-object check, the orders the checks skip, and the totals.
#include "AddToManifestFixture.h"

#include "base/TNumEdit.h"
#include "manifests/TF_DigitacaoPedidoSelecionaRomaneio.h"

#include <cmath>

using platform::ui::Answer;
using platform::ui::MsgKind;

// The first add of a user who may not change orders creates the manifest without asking, from the current row.
TEST_F(AddToManifestTest, FirstAddCreatesTheManifestFromTheCurrentRow)
{
    fechado(1, {{"SEQUENCIAL_REGIAO_VENDA", 2}, {"DATA_EMISSAO", hoje.addSecs(3600)}});
    fechado(2, {{"CODIGO_MODALIDADE_FRETE", 1}});
    fx.execScript(QStringLiteral("UPDATE TORVA_VEN.PARAMETROS SET FRETE_PADRAO = 2 WHERE CODIGO_EMPRESA = 1;"));
    mtest::Script script;
    abre(script, {}, [&](TF_AdicionaPedidoRomaneioBase& f) {
        seleciona(f.DBGrid1, {1});
        screentest::click(f.b_Adiciona);
        EXPECT_EQ(f.GroupBox2->title(), QStringLiteral(" Romaneio Número - ") + f.sequencial_romaneio);
        EXPECT_FALSE(f.B_Sair->isEnabled());
        EXPECT_TRUE(f.b_Enviar->isEnabled());
        EXPECT_EQ(f.Label4->text(), QStringLiteral("1"));
        EXPECT_EQ(f.Label5->text(), QStringLiteral("100,000 KG"));
        EXPECT_EQ(coluna(f.Q_Pedidos, "SEQUENCIAL_PEDIDO"), QStringList{"2"});
        screentest::click(f.b_Enviar);
    });
    EXPECT_EQ(valor("SELECT COUNT(*) FROM TORVA_VEN.ROMANEIO").toInt(), 1);
    EXPECT_EQ(valor("SELECT CODIGO_EMPRESA || '|' || SEQUENCIAL_REGIAO_VENDA || '|' || USUARIO_VISTO || '|' || "
                    "CODIGO_OBJETO_CUSTO || '|' || CODIGO_MODALIDADE_FRETE || '|' || EXPEDIDO FROM TORVA_VEN.ROMANEIO")
                  .toString(),
              QStringLiteral("1|2|TESTE|7|2|1"));
    EXPECT_EQ(valor("SELECT DATA_SAIDA FROM TORVA_VEN.ROMANEIO").toDouble(),
              valor("SELECT DATA_EMISSAO FROM TORVA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 1").toDouble());
    EXPECT_LT(std::abs(valor("SELECT DATA - SYSDATE FROM TORVA_VEN.ROMANEIO").toDouble()), 0.01);
    EXPECT_EQ(pedidoCol(1, "SEQUENCIAL_ROMANEIO"), valor("SELECT SEQUENCIAL_ROMANEIO FROM TORVA_VEN.ROMANEIO"));
    EXPECT_EQ(pedidoCol(1, "USUARIO_INCLUSAO_ROMANEIO").toString(), QStringLiteral("TESTE"));
    EXPECT_EQ(pedidoCol(1, "ORDEM_CARREGAMENTO").toInt(), 1);
}

// Three orders added together: to a picked manifest whose last position is 4 the loading dialog gives them all
// 7 and the plain one 5, 6, 7; to a new manifest the loading dialog numbers them 1, 2, 3 by order number.
TEST_F(AddToManifestTest, PositionsOfOrdersAddedTogether)
{
    fx.execScript(
        QStringLiteral("INSERT INTO TORVA_FIN.REGIAO_USUARIO (USUARIO, SEQUENCIAL_REGIAO_VENDA) VALUES ('TESTE', 1);"));
    struct Caso {
        bool carregamento;
        bool escolhe;
        QList<int> esperadas;
    };
    const Caso casos[] = {
        {true, true, {7, 7, 7}},
        {true, false, {1, 2, 3}},
        {false, true, {5, 6, 7}},
    };
    int n = 0;
    for (const Caso& c : casos) {
        ++n;
        const int rom = 40 + n;
        const int p = n * 10;
        fx.execScript(QStringLiteral("UPDATE TORVA_VEN.PARAMETROS SET UTILIZA_ORDEM_CARREGAMENTO = %1;"
                                     "UPDATE TORVA_RH.FUNCIONARIO SET ALTERAR_PEDIDOS = %2;"
                                     "UPDATE TORVA_VEN.PEDIDO SET SITUACAO = 'C' WHERE SEQUENCIAL_ROMANEIO IS NULL;")
                          .arg(c.carregamento ? 1 : 0)
                          .arg(c.escolhe ? 1 : 0));
        romaneioDoUsuario(rom, {{p + 9, 4}});
        fechado(p + 3, {{"NUMERO_PEDIDO", 3}});
        fechado(p + 1, {{"NUMERO_PEDIDO", 1}});
        fechado(p + 2, {{"NUMERO_PEDIDO", 2}});
        F_DigitacaoPedido.free();
        mtest::Script script;
        abre(script, {}, [&](TF_AdicionaPedidoRomaneioBase& f) {
            seleciona(f.DBGrid1, {p + 3, p + 1, p + 2});
            if (c.escolhe) {
                script.answer(Answer::No);
                script.modal([&](QDialog& d) {
                    auto& seletor = static_cast<TF_DigitacaoPedidoSelecionaRomaneio&>(d);
                    // The number typed, then Enter, which confirms.
                    screentest::typeInto(seletor.NumEdit1, QString::number(rom));
                    EXPECT_EQ(seletor.NumEdit1->Value(), rom);
                    screentest::pressEnter();
                    return 1;
                });
            }
            screentest::click(f.b_Adiciona);
            EXPECT_EQ(f.existe_romaneio, c.escolhe);
            // The manifest goes on: sent, the dialog closes.
            screentest::click(f.b_Enviar);
        });
        EXPECT_EQ(posicoes({p + 1, p + 2, p + 3}), c.esperadas) << n;
        if (c.escolhe) {
            EXPECT_EQ(pedidoCol(p + 1, "SEQUENCIAL_ROMANEIO").toInt(), rom) << n;
        }
    }
}

// Marchant orders travel alone: the loading dialog refuses a mixed add, the plain one leaves them out and says so.
TEST_F(AddToManifestTest, MarchantOrdersTravelAlone)
{
    fechado(1);
    fechado(2, {{"CODIGO_CLIENTE", 2}, {"CODIGO_REPRESENTANTE", 32}}); // the customer's own entity, composition 'R'
    fechado(3);
    for (bool carrega : {true, false}) {
        fx.execScript(
            QStringLiteral("UPDATE TORVA_VEN.PARAMETROS SET UTILIZA_ORDEM_CARREGAMENTO = %1;").arg(carrega ? 1 : 0));
        F_DigitacaoPedido.free();
        mtest::Script script;
        abre(script, {}, [&](TF_AdicionaPedidoRomaneioBase& f) {
            EXPECT_EQ(f.Q_Pedidos->lookup("SEQUENCIAL_PEDIDO", 2, "QTDE_MARCHANT").toInt(), 1);
            seleciona(f.DBGrid1, {1, 2, 3});
            script.answer(Answer::Ok);
            screentest::click(f.b_Adiciona);
            if (carrega) {
                EXPECT_EQ(script.last().text,
                          QStringLiteral(
                              " É necessário criar um Romaneio para cada Pedido de Representante do tipo Marchant ! "));
                EXPECT_EQ(script.last().kind, MsgKind::Error);
                EXPECT_FALSE(f.Q_Pedido_Romaneio->isActive());
            } else {
                EXPECT_EQ(script.last().text,
                          QStringLiteral(
                              " É necessário criar um Romaneio para cada Pedido de Representante do tipo Marchant! Os "
                              "pedidos: 2, não serão incluidos no romaneio!"));
                EXPECT_EQ(script.last().kind, MsgKind::Information);
                EXPECT_EQ(coluna(f.Q_Pedido_Romaneio, "SEQUENCIAL_PEDIDO"), (QStringList{"1", "3"}));
                screentest::click(f.b_Enviar);
            }
        });
        EXPECT_EQ(valor("SELECT COUNT(*) FROM TORVA_VEN.ROMANEIO").toInt(), carrega ? 0 : 1);
    }
    EXPECT_TRUE(pedidoCol(2, "SEQUENCIAL_ROMANEIO").isNull());
}

// In the loading dialog a category of another cost object stops the add: nothing attached, and the manifest the
// add created is gone again.
TEST_F(AddToManifestTest, CostObjectMismatchLeavesNoManifest)
{
    carregamento();
    fechado(1);
    fechado(2, {{"SEQUENCIAL_CATEGORIA_PEDIDO", 2}});
    mtest::Script script;
    abre(script, {}, [&](TF_AdicionaPedidoRomaneioBase& f) {
        seleciona(f.DBGrid1, {2, 1});
        f.DBGrid1->selectionModel()->setCurrentIndex(
            f.DBGrid1->model()->index(0, 0),
            QItemSelectionModel::NoUpdate); // order 1 (cost object 7) is current
        script.answer(Answer::Ok);
        screentest::click(f.b_Adiciona);
        EXPECT_EQ(script.last().text,
                  QStringLiteral("A categoria do pedido (2) não possui o mesmo objeto de custo do romaneio!"));
        EXPECT_FALSE(f.Q_Pedido_Romaneio->isActive());
        EXPECT_FALSE(f.b_Romaneio->isVisible());
    });
    EXPECT_EQ(valor("SELECT COUNT(*) FROM TORVA_VEN.ROMANEIO").toInt(), 0);
    EXPECT_EQ(valor("SELECT COUNT(*) FROM TORVA_VEN.PEDIDO WHERE SEQUENCIAL_ROMANEIO IS NOT NULL").toInt(), 0);
}

// An order in production and one another user attached meanwhile are skipped with their message; the others go
// on with the inclusion stamp, the skipped ones keep no position.
TEST_F(AddToManifestTest, SkippedOrdersAndTheWeight)
{
    fx.execScript(
        QStringLiteral("INSERT INTO TORVA_PCP.PARAMETROS (CODIGO_EMPRESA, UTILIZA_PRODUCAO_ENCOMENDA) VALUES (1, 1);"));
    fechado(1, {}, 1000);
    fechado(2, {{"SITUACAO_PRODUCAO", "PR"}});
    fechado(3, {}, 234.5);
    fechado(4);
    mtest::Script script;
    abre(script, {}, [&](TF_AdicionaPedidoRomaneioBase& f) {
        seleciona(f.DBGrid1, {1, 2, 3, 4});
        fx.execScript(
            QStringLiteral("UPDATE TORVA_VEN.PEDIDO SET SEQUENCIAL_ROMANEIO = 99 WHERE SEQUENCIAL_PEDIDO = 4;"));
        script.answer(Answer::Ok).answer(Answer::Ok);
        screentest::click(f.b_Adiciona);
        const auto& shown = script.shown();
        ASSERT_GE(shown.size(), 2);
        EXPECT_EQ(
            shown[shown.size() - 2].text,
            QStringLiteral("Atenção! Pedido 2 está em produção! É necessário fazer a Liberação para Expedição antes de "
                           "incluir no Romaneio."));
        EXPECT_EQ(shown.last().text,
                  QStringLiteral("Atenção! Pedido 4 já foi incluído em outro Romaneio e não será adicionado."));
        EXPECT_EQ(coluna(f.Q_Pedido_Romaneio, "SEQUENCIAL_PEDIDO"), (QStringList{"1", "3"}));
        EXPECT_EQ(f.Label5->text(), QStringLiteral("1.234,500 KG"));
        screentest::click(f.b_Enviar);
    });
    EXPECT_EQ(posicoes({1, 2, 3}), (QList<int>{1, 0, 2}));
    EXPECT_EQ(pedidoCol(4, "SEQUENCIAL_ROMANEIO").toInt(), 99);
    EXPECT_EQ(pedidoCol(3, "USUARIO_INCLUSAO_ROMANEIO").toString(), QStringLiteral("TESTE"));
    EXPECT_FALSE(pedidoCol(3, "DATA_INCLUSAO_ROMANEIO").isNull());
}
