#pragma once
// The order editor on a demo order, opened as the register's list opens it (origin "CA"), with the search
// dialogs' globals.
#include "FechamentoFixture.h"

#include <QDateTime>

class EditorDemoTest : public OrdersDemoTest {
protected:
    void SetUp() override
    {
        OrdersDemoTest::SetUp();
        Pesquisa_CriaGlobais();
    }
    void TearDown() override
    {
        F_DigitacaoPedidoDetalhe.free();
        Pesquisa_LiberaGlobais();
        OrdersDemoTest::TearDown();
    }
    static QDateTime hoje() { return QDateTime(platform::data::fromDays(suitedb::serverNow()).date(), QTime(0, 0)); }
    // Order seq, issued on dia, in a new editor: its header put in edit when editar, its items listed when
    // listarItens.
    TF_DigitacaoPedidoDetalhe& abreNoEditor(int seq, const QDateTime& dia, bool editar, bool listarItens)
    {
        F_DigitacaoPedidoDetalhe.free();
        F_DigitacaoPedido.free();
        F_DigitacaoPedido.create();
        platform::data::Query& q = otest::abreComoManifesto(*F_DigitacaoPedido, seq, 1, 1, dia);
        EXPECT_EQ(q.recordCount(), 1) << seq;
        F_DigitacaoPedido->Cabecalho.origem = orders::OrigemPedido::Cadastro;
        TF_DigitacaoPedidoDetalhe& ed = *F_DigitacaoPedidoDetalhe.create(F_DigitacaoPedido->Cabecalho);
        ed.MainTable = &q;
        if (editar)
            q.edit();
        screentest::activate(ed);
        if (listarItens)
            otest::listaItens(ed, seq);
        return ed;
    }
};
