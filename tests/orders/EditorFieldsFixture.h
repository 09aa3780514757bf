#pragma once
// The order editor opened on a fixture order, and a user's way through its header fields: bring the field's
// tab to the front, type, leave with Tab, or press F3 and let the scripted search pick a row.
#include "OrdersFixture.h"

#include "base/PesquisaGlobais.h"
#include "base/TF_PesquisaGlobal5.h"
#include "orders/editor/TF_DigitacaoPedidoDetalhe.h"
#include "orders/item/TF_DigitacaoPedidoDetalheProduto.h"
#include "platform/data/Query.h"

#include <QDialog>
#include <QLineEdit>
#include <QStackedWidget>
#include <QTabWidget>

class EditorFieldsTest : public OrdersTest {
protected:
    void SetUp() override
    {
        OrdersTest::SetUp();
        // The module's search dialogs, as its start-up makes them.
        Pesquisa_CriaGlobais();
        // The fixture's species is the agent's.
        fx.execScript(QStringLiteral("INSERT INTO TORVA_FIN.ESPECIE_COBRANCA_REPRES (CODIGO_REPRESENTANTE, "
                                     "ID_ESPECIE_COBRANCA, PEDIDO_MINIMO) VALUES (31, 1, 0);"));
    }
    void TearDown() override
    {
        F_DigitacaoPedidoDetalhe.free();
        Pesquisa_LiberaGlobais();
        OrdersTest::TearDown();
    }

    // The order editor the test opened, its items, and a control of the item editor opened from it.
    TF_DigitacaoPedidoDetalhe& editor() { return *F_DigitacaoPedidoDetalhe; }
    platform::data::Query& itens() { return *editor().Itens.Q_Item_Pedido; }
    platform::data::Field* doItem(const char* nome) { return itens().fieldByName(nome); }
    template <class T = QWidget>
    T* ci(const char* nome)
    {
        return screentest::control<T>(*F_DigitacaoPedidoDetalheProduto, nome);
    }

    // The stored order, opened as the manifest detail does, with this origin and its header in edit.
    TF_DigitacaoPedidoDetalhe& abreEditor(int seq, const char* origem = "CO", int empresa = 1)
    {
        vinculosDoPedido();
        platform::data::Query& q = abrePedido(seq, hoje, empresa);
        EXPECT_EQ(q.recordCount(), 1);
        registro().Cabecalho.origem = otest::origem(origem);
        TF_DigitacaoPedidoDetalhe& ed = *F_DigitacaoPedidoDetalhe.create(F_DigitacaoPedido->Cabecalho);
        ed.MainTable = &q;
        q.edit();
        screentest::activate(ed);
        return ed;
    }
    // A new order of the register's list, its header in insert, as the list's new-order command leaves it.
    TF_DigitacaoPedidoDetalhe& abreNovo(int empresa = 1, const otest::Valores& valores = {})
    {
        platform::data::Query& q = abreLista(empresa);
        q.append();
        for (const auto& [nome, valor] : valores)
            q.fieldByName(nome)->setValue(valor);
        registro().Cabecalho.origem = orders::OrigemPedido::Cadastro;
        TF_DigitacaoPedidoDetalhe& ed = *F_DigitacaoPedidoDetalhe.create(F_DigitacaoPedido->Cabecalho);
        ed.MainTable = &q;
        screentest::activate(ed);
        return ed;
    }
    void fecha()
    {
        F_DigitacaoPedidoDetalhe.free();
        F_DigitacaoPedido.free();
    }

    template <class T = QWidget>
    T* c(const char* nome)
    {
        return screentest::control<T>(*F_DigitacaoPedidoDetalhe, nome);
    }
    platform::data::Field* campo(const char* nome) { return F_DigitacaoPedido->MainTable->fieldByName(nome); }

    // Brings the tab that holds the control to the front and focuses it.
    void foca(QWidget* controle)
    {
        for (QWidget* w = controle; w && w->parentWidget(); w = w->parentWidget())
            if (auto* pilha = qobject_cast<QStackedWidget*>(w->parentWidget()))
                if (auto* abas = qobject_cast<QTabWidget*>(pilha->parentWidget()))
                    abas->setCurrentWidget(w);
        controle->setFocus(Qt::TabFocusReason);
        screentest::settle();
    }
    void digita(const char* edit, const QString& texto)
    {
        auto* e = c<QLineEdit>(edit);
        foca(e);
        e->selectAll();
        screentest::type(e, texto);
        screentest::press(e, Qt::Key_Tab);
        screentest::settle();
    }
    // F3 in the edit, the search answered by picking the row whose column holds the value.
    void pesquisa(basetest::Script& script, const char* edit, const char* coluna, const QVariant& valor,
                  const QStringList& colunas = {})
    {
        script.modal([=](QDialog&) {
            if (!colunas.isEmpty()) {
                EXPECT_EQ(F_PesquisaGlobal5->Query->fieldNames(), colunas);
            }
            EXPECT_TRUE(F_PesquisaGlobal5->Query->locate(QString::fromUtf8(coluna), valor)) << coluna;
            return int(platform::ui::Answer::Ok);
        });
        foca(c(edit));
        screentest::press(c(edit), Qt::Key_F3);
        screentest::settle();
    }
};
