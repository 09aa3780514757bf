// The delivery-date filter of the add-to-manifest dialog: a date it refuses leaves the list, sorted by a
// title click, open on the rows and order it had, and a good date then filters it.
#include "AddToManifestFixture.h"

#include "frame/TF_Erro.h"

#include <QCheckBox>

TEST_F(AddToManifestTest, ARefusedDeliveryDateKeepsTheSortedListOpen)
{
    fechado(1, {{"DATA_ENTREGA", hoje}, {"CODIGO_CLIENTE", 2}});
    fechado(2, {{"DATA_ENTREGA", hoje.addDays(3)}});
    mtest::Script script;
    abre(script, {}, [&](TF_AdicionaPedidoRomaneioBase& f) {
        screentest::clickColumnTitle(f.DBGrid1, f.DBGrid1->columnOf(QStringLiteral("FANTASIA")));
        const QString ordenado = f.Q_Pedidos->sqlText();
        ASSERT_EQ(coluna(f.Q_Pedidos, "SEQUENCIAL_PEDIDO"), (QStringList{"1", "2"})); // Cliente Dois, Cliente Um
        screentest::click(f.CHK_FiltroData);

        QString erro;
        script.modal([&](QDialog&) {
            erro = F_Erro->sMensagemTecnica;
            return 1;
        });
        screentest::typeInto(f.EDT_DataInicial, QStringLiteral("3102") + QString::number(hoje.date().year()));
        screentest::click(f.B_Filtrar);
        EXPECT_TRUE(erro.contains(QStringLiteral("31/02/"))) << erro.toStdString();
        EXPECT_TRUE(f.Q_Pedidos->isActive());
        EXPECT_EQ(f.Q_Pedidos->sqlText(), ordenado);
        EXPECT_EQ(coluna(f.Q_Pedidos, "SEQUENCIAL_PEDIDO"), (QStringList{"1", "2"}));

        const QString dia = hoje.date().toString(QStringLiteral("ddMMyyyy"));
        screentest::typeInto(f.EDT_DataInicial, dia);
        screentest::typeInto(f.EDT_DataFinal, dia);
        screentest::click(f.B_Filtrar);
        EXPECT_EQ(coluna(f.Q_Pedidos, "SEQUENCIAL_PEDIDO"), QStringList{"1"});
    });
    EXPECT_EQ(script.pending(), 0);
}
