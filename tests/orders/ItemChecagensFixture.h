#pragma once
// The order editor on the register's route with products whose items pass every posting check (the items
// record's fixture's products).
#include "EditorFieldsFixture.h"
#include "PedidoItensFixture.h"

#include "platform/Abort.h"

using platform::ui::Answer;
using platform::ui::MsgKind;

class ItemChecagensTest : public EditorFieldsTest {
protected:
    void SetUp() override
    {
        EditorFieldsTest::SetUp();
        fx.execScript(QLatin1String(otest::kProdutosLiberados));
    }

    void config(const QString& atribuicoes) { fx.execScript("UPDATE TORVA.CONFIG_TORVA SET " + atribuicoes + ";"); }
    int linhas(const QString& sql) { return valor(sql).toInt(); }
    int itensGravados(int pedido)
    {
        return linhas(
            QStringLiteral("SELECT COUNT(*) FROM TORVA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = %1").arg(pedido));
    }
};
