#pragma once
// The order editor on one stored order, opened as the register's list opens it for a change (a hidden register
// holding only that order, origin "CA", the header in edit), and the price release of one of its items asked for
// as a person asks for it: a click on the item's row in the items grid, then on "Liberar Preço de Venda".
#include "frame/U_TORVA.h"
#include "orders/OrigemPedido.h"
#include "orders/editor/TF_DigitacaoPedidoDetalhe.h"
#include "orders/register/TF_DigitacaoPedido.h"
#include "platform/data/Query.h"
#include "platform/ui/DataGrid.h"
#include "support/ScreenTestKit.h"

#include <QDate>
#include <QDateTime>
#include <QToolButton>
#include <QVariant>

namespace test {

// The editor shown on the order of the company issued on that day; fails the test when the register does not
// show the order to the user. Whatever editor and register were open go first.
inline TF_DigitacaoPedidoDetalhe& abreEditorDoPedido(int pedido, const QDate& emissao, int empresa = 1)
{
    F_DigitacaoPedidoDetalhe.free();
    F_DigitacaoPedido.free();
    TF_DigitacaoPedido& registro = *F_DigitacaoPedido.create();
    registro.Cabecalho.origem = orders::OrigemPedido::Cadastro;
    platform::data::Query& q = *registro.Cabecalho.MainTable;
    q.close();
    SubstituiTextoSQL(q, QStringLiteral("/*FILTRO_DATA*/"), QStringLiteral(" AND PEDIDO.DATA_EMISSAO = :DATA "));
    SubstituiTextoSQL(q, QStringLiteral("/*FILTRO_PEDIDO*/"),
                      QStringLiteral(" AND PEDIDO.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO "));
    const QDateTime dia(emissao, QTime(0, 0));
    q.paramByName(QStringLiteral("SOMENTE_AGUARDANDO_LIBERACAO")).setAsInteger(0);
    q.paramByName(QStringLiteral("REGIAO_VENDA")).clear();
    q.paramByName(QStringLiteral("CODIGO_EQUIPE_VENDA")).setAsInteger(0);
    q.paramByName(QStringLiteral("CONSULTA")).setAsInteger(1);
    q.paramByName(QStringLiteral("CODIGO_EMPRESA")).setAsInteger(empresa);
    q.paramByName(QStringLiteral("SEQUENCIAL_PEDIDO")).setAsInteger(pedido);
    q.paramByName(QStringLiteral("DATA")).setAsDateTime(dia);
    q.paramByName(QStringLiteral("DATA_FINAL")).setAsDateTime(dia);
    q.open();
    EXPECT_EQ(q.recordCount(), 1) << "the register does not show order " << pedido;
    TF_DigitacaoPedidoDetalhe& editor = *F_DigitacaoPedidoDetalhe.create(registro.Cabecalho);
    editor.MainTable = &q;
    q.edit();
    screentest::activate(editor);
    return editor;
}

// A click on the item's row in the editor's items grid, then on "Liberar Preço de Venda"; the click returns when
// the release entry it opened is closed. Fails the test when the grid does not show the item.
inline void pedeLiberacaoDoItem(TF_DigitacaoPedidoDetalhe& editor, int item)
{
    platform::data::Query& itens = *editor.Itens.Q_Item_Pedido;
    ASSERT_TRUE(itens.isActive()) << "the editor lists no items";
    const int coluna = itens.fieldByName(QStringLiteral("SEQUENCIAL_ITEM_PEDIDO"))->index();
    int linha = -1;
    for (int row = 0; row < itens.viewRowCount() && linha < 0; ++row)
        if (itens.valueAt(row, coluna).toInt() == item)
            linha = row;
    ASSERT_GE(linha, 0) << "the items grid does not show item " << item;
    platform::ui::DataGrid* grade = screentest::control<platform::ui::DataGrid>(editor, "cxGridItens");
    ASSERT_NE(grade, nullptr);
    screentest::showPageOf(grade);
    screentest::clickRow(grade, linha);
    screentest::settle();
    ASSERT_EQ(itens.fieldByName(QStringLiteral("SEQUENCIAL_ITEM_PEDIDO"))->asInteger(), item);
    screentest::click(screentest::control<QToolButton>(editor, "btnLiberarPrecoVenda"));
    screentest::settle();
}

} // namespace test
