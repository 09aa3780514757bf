#pragma once
// The order editor on the register's route with an item that passes every posting check: product 1 (by
// weight) and 2 (by unit) on the agent's line, with their materials, released in table 1 at 10.00 and 50.00.
// An item is posted on the editor's item list, as the item editor's save posts it.
#include "EditorFieldsFixture.h"

#include "platform/Abort.h"

using platform::ui::Answer;
using platform::ui::MsgKind;

class ItemChecagensTest : public EditorFieldsTest {
protected:
    void SetUp() override
    {
        EditorFieldsTest::SetUp();
        fx.execScript(QStringLiteral(
            "INSERT INTO TORVA_MAT.MATERIAL (CODIGO_MATERIAL, TIPO_MATERIAL) VALUES (1, 'P'), (2, 'P');"
            "UPDATE TORVA_VEN.PRODUTO SET CODIGO_MATERIAL = SEQUENCIAL_PRODUTO, SEQUENCIAL_LINHA = 7;"
            "INSERT INTO TORVA_VEN.LINHA_REPRESENTANTE (SEQUENCIAL_LINHA, CODIGO_REPRESENTANTE) VALUES (7, 31);"
            "INSERT INTO TORVA_VEN.ITEM_PRECO (SEQUENCIAL_ITEM_PRECO, SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_PRODUTO, PRECO, "
            "VENDA_LIBERADA) VALUES (1, 1, 1, 10, 1), (2, 1, 2, 50, 1);"));
    }

    TF_DigitacaoPedidoDetalhe& editor() { return *F_DigitacaoPedidoDetalhe; }
    platform::data::Query& itens() { return *editor().Q_Item_Pedido; }
    void config(const QString& atribuicoes) { fx.execScript("UPDATE TORVA.CONFIG_TORVA SET " + atribuicoes + ";"); }
    int linhas(const QString& sql) { return valor(sql).toInt(); }
    int itensGravados(int pedido)
    {
        return linhas(
            QStringLiteral("SELECT COUNT(*) FROM TORVA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = %1").arg(pedido));
    }

    // A new item typed as the item editor leaves it: product, quantity, unit price and value.
    void novoItem(const QString& produto, double quantidade, double unitario, const char* unidade = "KG")
    {
        itens().append();
        itens().fieldByName("CODIGO_PRODUTO")->setAsString(produto);
        itens().fieldByName("SEQUENCIAL_PRODUTO")->setAsFloat(produto == u"P2" ? 2 : 1);
        itens().fieldByName("TIPO_UNIDADE_MEDIDA")->setAsString(QString::fromLatin1(unidade));
        itens().fieldByName("QUANTIDADE")->setAsFloat(quantidade);
        itens().fieldByName("VALOR_UNITARIO")->setAsFloat(unitario);
        itens().fieldByName("VALOR_TOTAL")->setAsFloat(quantidade * unitario);
    }
    // Posts the item; false when a check refused it (the item stays in insert or edit).
    bool posta()
    {
        try {
            itens().post();
            return true;
        } catch (const platform::Abort&) {
            return false;
        }
    }
};
