#pragma once
// The item editor opened from the order editor on the register's route, with products 1 and 2 (numeric
// codes, as the suite's are) that pass the product check and the posting checks, and a user's way through
// its fields.
#include "ItemChecagensFixture.h"
#include "ItemEditorScript.h"
#include "ItemSideFixture.h"

class ItemProdutoTest : public ItemChecagensTest {
protected:
    void SetUp() override
    {
        ItemChecagensTest::SetUp();
        fx.execScript(QStringLiteral(
            "UPDATE TORVA_VEN.PRODUTO SET DESCRICAO = DESCRICAO_FATURAMENTO, "
            "TIPO_UNIDADE_EXPEDICAO = 'P', FORMA_EXPEDICAO_PADRAO = 'L', CODIGO_PRODUTO = SEQUENCIAL_PRODUTO;"));
        pedido(10);
    }

    void digitaItem(const char* edit, const QString& texto) { otest::digita(ci(edit), texto); }
};
