// The add-to-manifest dialogs' lists, filters and manifest choice: the opener's selection, own orders and the
// representative's minimum, the "Romaneio" button, the picker, the routing lock, sorting and the date filter.
#include "AddToManifestFixture.h"

#include "base/PesquisaGlobais.h"
#include "base/TF_PesquisaGlobal5.h"
#include "base/TNumEdit.h"
#include "manifests/TF_DigitacaoPedidoSelecionaRomaneio.h"
#include "platform/ui/RadioGroup.h"
#include "support/FieldInput.h"

#include <QCheckBox>

using platform::ui::Answer;
using platform::ui::MsgKind;

// The plain dialog narrows to the register's selection whatever the emission date; without one it lists the
// period; the loading dialog always lists the period, closed or not.
TEST_F(AddToManifestTest, SelectionNarrowsThePlainListOnly)
{
    fechado(1);
    fechado(2, {{"DATA_EMISSAO", hoje.addDays(-5)}});
    fechado(3, {{"FECHADO", 0}});
    fechado(4, {{"SITUACAO_SINTEGRA", "B"}});
    fechado(5, {{"SEQUENCIAL_ROMANEIO", 77}});
    fechado(6, {{"SITUACAO", "C"}});
    struct Caso {
        bool carregamento;
        QList<double> selecao;
        QStringList listados;
    };
    const Caso casos[] = {
        {false, {1, 2, 3, 4}, {"1", "2"}},
        {false, {}, {"1"}},
        {true, {2}, {"1", "3"}},
    };
    for (const Caso& c : casos) {
        if (c.carregamento)
            carregamento();
        F_DigitacaoPedido.free();
        mtest::Script script;
        QStringList listados;
        bool variante = false;
        abre(script, c.selecao, [&](TF_AdicionaPedidoRomaneioBase& f) {
            listados = coluna(f.Q_Pedidos, "SEQUENCIAL_PEDIDO");
            variante = f.carregamento();
        });
        EXPECT_EQ(variante, c.carregamento);
        EXPECT_EQ(listados, c.listados) << c.selecao.size();
        EXPECT_FALSE(F_AdicionaPedidoRomaneio);
    }
}

// A user who sees only his own orders cannot uncheck the box; an order below the representative's minimum
// shows only when its customer has exactly one payment kind.
TEST_F(AddToManifestTest, OwnOrdersAndTheRepresentativesMinimum)
{
    fx.execScript(QStringLiteral(
        "UPDATE TORVA_RH.FUNCIONARIO SET VISUALIZA_PEDIDOS_USUARIO = 1;"
        "INSERT INTO TORVA_FIN.ESPECIE_COBRANCA_REPRES (CODIGO_REPRESENTANTE, ID_ESPECIE_COBRANCA, PEDIDO_MINIMO) VALUES (31, 1, 1500);"));
    fechado(1, {}, 200);                                                    // 2.000,00
    fechado(2, {}, 100);                                                    // 1.000,00: below the minimum
    fechado(3, {{"CODIGO_CLIENTE", 2}, {"CODIGO_REPRESENTANTE", 31}}, 100); // below, one payment kind
    fechado(4, {{"USUARIO_DIGITACAO", "OUTRO"}}, 300);
    fx.execScript(QStringLiteral(
        "INSERT INTO TORVA_FIN.ESPECIE_COBRANCA_CLIENTE (CODIGO_CLIENTE, ID_ESPECIE_COBRANCA) VALUES (2, 1);"));
    mtest::Script script;
    abre(script, {}, [&](TF_AdicionaPedidoRomaneioBase& f) {
        EXPECT_TRUE(f.chkMeusPedidos->isChecked());
        EXPECT_FALSE(f.chkMeusPedidos->isEnabled());
        EXPECT_EQ(coluna(f.Q_Pedidos, "SEQUENCIAL_PEDIDO"), (QStringList{"1", "3"}));
        EXPECT_EQ(f.DBGrid1->cellText(0, QStringLiteral("VALOR_TOTAL")), QStringLiteral("2.000,00"));
    });
}

// "Romaneio" shows only with an unsent manifest of the user; choosing one opens it on the right.
TEST_F(AddToManifestTest, RomaneioButtonReopensTheUsersUnsentManifest)
{
    fechado(1);
    mtest::Script script;
    abre(script, {}, [&](TF_AdicionaPedidoRomaneioBase& f) { EXPECT_FALSE(f.b_Romaneio->isVisible()); });

    romaneioDoUsuario(40, {{11, 1}, {12, 2}});
    romaneioDoUsuario(41, {}, {{"EXPEDIDO", 1}});
    QStringList oferecidos;
    abre(script, {}, [&](TF_AdicionaPedidoRomaneioBase& f) {
        EXPECT_TRUE(f.b_Romaneio->isVisible());
        EXPECT_TRUE(f.B_Sair->isEnabled());
        EXPECT_FALSE(f.b_Enviar->isEnabled());
        script.modal([&](QDialog&) {
            platform::data::Query* q = F_PesquisaGlobal5->Query;
            for (q->first(); !q->eof(); q->next())
                oferecidos << q->field(0)->asString();
            escolheNaPesquisa(40);
            return 0;
        });
        screentest::click(f.b_Romaneio);
        EXPECT_EQ(f.GroupBox2->title(), QStringLiteral(" Romaneio Número - 40"));
        EXPECT_EQ(f.Label4->text(), QStringLiteral("2"));
        EXPECT_EQ(f.Label5->text(), QStringLiteral("200,000 KG"));
        EXPECT_FALSE(f.B_Sair->isEnabled());
        EXPECT_TRUE(f.b_Enviar->isEnabled());
        EXPECT_EQ(coluna(f.Q_Pedido_Romaneio, "SEQUENCIAL_PEDIDO"), (QStringList{"11", "12"}));
        // Leaving with orders on it: the plain dialog asks to send; "No" takes them off.
        script.answer(Answer::No);
    });
    EXPECT_EQ(oferecidos, QStringList{"40"});
}

// A routed manifest cannot be reopened by a user without the right; the picker refuses an unknown number and
// one of a region the user does not belong to, and stays open.
TEST_F(AddToManifestTest, RoutingLockAndPickerRefusals)
{
    fx.execScript(
        QStringLiteral("UPDATE TORVA_VEN.PARAMETROS SET LAYOUT_EXPORTACAO_DADOS = 3;"
                       "INSERT INTO TORVA_FIN.REGIAO_USUARIO (USUARIO, SEQUENCIAL_REGIAO_VENDA) VALUES ('TESTE', 1);"
                       "INSERT INTO TORVA_FIN.REGIAO_USUARIO (USUARIO, SEQUENCIAL_REGIAO_VENDA) VALUES ('OUTRO', 2);"));
    romaneioDoUsuario(40, {{11, 1}});
    romaneio(42, {{"USUARIO_VISTO", "OUTRO"}, {"SEQUENCIAL_REGIAO_VENDA", 2}, {"EXPEDIDO", 0}});
    fx.insert("TORVA_VEN.PEDIDO_INTEGRACAO", {{"SEQUENCIAL_PEDIDO", 11}, {"SITUACAO_INTEGRACAO", "E"}});
    const QString travado = QStringLiteral(
        "Atenção! Usuário sem permissão para alterar a carga de um romaneio que já foi integrado no Pathfind! Verifique!");
    mtest::Script script;
    abre(script, {}, [&](TF_AdicionaPedidoRomaneioBase& f) {
        script.modal([&](QDialog&) {
            escolheNaPesquisa(40);
            return 0;
        });
        script.answer(Answer::Ok);
        screentest::click(f.b_Romaneio);
        EXPECT_EQ(script.last().text, travado);
        EXPECT_EQ(script.last().kind, MsgKind::Warning);
        EXPECT_FALSE(f.Q_Pedido_Romaneio->isActive());
        EXPECT_EQ(f.GroupBox2->title(), QStringLiteral("Romaneio"));
    });

    // The picker: a number not found, another region's manifest, then the routed one.
    fx.execScript(QStringLiteral("UPDATE TORVA_RH.FUNCIONARIO SET ALTERAR_PEDIDOS = 1;"));
    F_DigitacaoPedido.free();
    fechado(2);
    abre(script, {}, [&](TF_AdicionaPedidoRomaneioBase& f) {
        seleciona(f.DBGrid1, {2});
        script.answer(Answer::No); // "Deseja gerar um novo romaneio? "
        script.modal([&](QDialog& d) {
            auto& p = static_cast<TF_DigitacaoPedidoSelecionaRomaneio&>(d);
            for (double numero : {99.0, 42.0}) {
                p.NumEdit1->setValue(numero);
                script.answer(Answer::Ok);
                screentest::click(p.B_Sair);
                EXPECT_EQ(script.last().text, QStringLiteral("Atenção! Romaneio não encontrado."));
                EXPECT_TRUE(p.isVisible());
            }
            p.NumEdit1->setValue(40);
            screentest::click(p.B_Sair);
            return 1;
        });
        script.answer(Answer::Ok);
        screentest::click(f.b_Adiciona);
        EXPECT_EQ(script.last().text, travado);
        EXPECT_FALSE(F_DigitacaoPedidoSelecionaRomaneio);
    });
    EXPECT_TRUE(pedidoCol(2, "SEQUENCIAL_ROMANEIO").isNull());
}

// A second title click replaces the first one's ordering; unchecking the delivery-date box clears the dates and
// keeps the list as the last filter left it.
TEST_F(AddToManifestTest, SortingAndTheDeliveryDateFilter)
{
    fechado(1, {{"DATA_ENTREGA", hoje}, {"CODIGO_CLIENTE", 2}});
    fechado(2, {{"DATA_ENTREGA", hoje.addDays(3)}});
    mtest::Script script;
    abre(script, {}, [&](TF_AdicionaPedidoRomaneioBase& f) {
        screentest::clickColumnTitle(f.DBGrid1, f.DBGrid1->columnOf(QStringLiteral("FANTASIA")));
        EXPECT_TRUE(f.Q_Pedidos->sqlText().endsWith(QStringLiteral("ORDER BY \"FANTASIA\"")));
        EXPECT_EQ(coluna(f.Q_Pedidos, "SEQUENCIAL_PEDIDO"), (QStringList{"1", "2"}));
        screentest::clickColumnTitle(f.DBGrid1, f.DBGrid1->columnOf(QStringLiteral("VALOR_TOTAL")));
        const QString texto = f.Q_Pedidos->sqlText();
        EXPECT_EQ(texto.count(QStringLiteral("/* Clausula ORDER BY */")), 1);
        EXPECT_TRUE(texto.endsWith(QStringLiteral("ORDER BY \"VALOR_TOTAL\"")));

        screentest::click(f.CHK_FiltroData);
        EXPECT_TRUE(f.B_Filtrar->isEnabled());
        EXPECT_EQ(f.EDT_DataInicial->date(), QDate::currentDate());
        f.EDT_DataInicial->setDate(hoje.date());
        f.EDT_DataFinal->setDate(hoje.date());
        screentest::click(f.B_Filtrar);
        EXPECT_EQ(coluna(f.Q_Pedidos, "SEQUENCIAL_PEDIDO"), QStringList{"1"});
        screentest::click(f.CHK_FiltroData);
        EXPECT_FALSE(f.B_Filtrar->isEnabled());
        EXPECT_TRUE(f.EDT_DataInicial->isEmpty());
        EXPECT_TRUE(f.EDT_DataFinal->isEmpty());
        EXPECT_EQ(coluna(f.Q_Pedidos, "SEQUENCIAL_PEDIDO"), QStringList{"1"});

        screentest::clickItem(f.rdgNomeSocialRazaoSocial, QStringLiteral("Razão Social"));
        EXPECT_EQ(f.DBGrid1->cellText(0, QStringLiteral("RAZAO_SOCIAL_CLIENTE")), QStringLiteral("Cliente Dois Ltda"));
        EXPECT_EQ(f.DBGrid1->model()->headerData(5, Qt::Horizontal, Qt::DisplayRole).toString(),
                  QStringLiteral("Razão Social"));
    });
}
