#pragma once
// The price-release list created as the order editor creates it, and helpers that open the entry, as new or for
// change, run a body inside the shown entry and read its controls by name: through the shown list's buttons, as a
// person does, or through the hidden list as the order editor does for an order item (no person reaches the entry
// with an order item's hand-off otherwise, and an item's release opened from the list on screen is only viewed).
#include "ApprovalsFixture.h"

#include "approvals/RegrasLiberacaoPreco.h"
#include "approvals/TF_LiberacaoPreco.h"
#include "approvals/TF_LiberacaoPrecoDetalhe.h"
#include "platform/Abort.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBLookupCombo.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"

#include <QApplication>
#include <QToolButton>

#include <functional>

class LiberacaoTest : public ApprovalsTest {
protected:
    void TearDown() override
    {
        F_LiberacaoPreco.free();
        ApprovalsTest::TearDown();
    }

    // The list shown, the company chosen in its box and "Localiza" clicked.
    TF_LiberacaoPreco& lista(int empresa = 1)
    {
        if (!F_LiberacaoPreco)
            F_LiberacaoPreco.create(nullptr);
        TF_LiberacaoPreco& l = *F_LiberacaoPreco;
        screentest::activate(l);
        platform::ui::DBLookupCombo* caixa = l.DBLookupComboBox1;
        if (!platform::ui::sameKey(caixa->keyValue(), empresa))
            screentest::chooseComboEntry(caixa, caixa->findData(empresa));
        EXPECT_TRUE(platform::ui::sameKey(caixa->keyValue(), empresa)) << "no company " << empresa;
        screentest::click(l.B_Localiza);
        return l;
    }

    // Opens the entry with a click on the list's "Novo" (or, the release's row clicked in the grid, on
    // "Altera") and runs the body while it is shown; whatever the body leaves open is closed without saving.
    void abre(aptest::Script& script, int id, const std::function<void(TF_LiberacaoPrecoDetalhe&)>& corpo,
              int empresa = 1)
    {
        TF_LiberacaoPreco& l = lista(empresa);
        duranteAEntrada(script, l, corpo);
        if (id == 0) {
            screentest::click(l.B_Novo);
        } else {
            escolheLinha(l, id);
            if (HasFatalFailure())
                return;
            screentest::click(l.B_Altera);
        }
        aptest::settle();
    }

    // The list as the order editor keeps it, hidden (created first, with the entry whose hand-off the test fills).
    static TF_LiberacaoPreco& listaOculta()
    {
        if (!F_LiberacaoPreco)
            F_LiberacaoPreco.create(nullptr);
        F_LiberacaoPreco->hide();
        return *F_LiberacaoPreco;
    }

    // Opens the entry as the order editor does for an order item whose hand-off the test has filled: the list
    // kept hidden, its box set to the order's company, the search run, then "Altera" on the release located by id
    // or "Novo"; runs the body while the entry is shown, as abre does.
    void abreDoPedido(aptest::Script& script, int id, const std::function<void(TF_LiberacaoPrecoDetalhe&)>& corpo,
                      int empresa = 1)
    {
        TF_LiberacaoPreco& l = listaOculta();
        duranteAEntrada(script, l, corpo);
        l.DBLookupComboBox1->setKeyValue(empresa);
        l.B_LocalizaClick();
        if (id == 0) {
            l.B_NovoClick(l.B_Novo);
        } else {
            ASSERT_TRUE(l.MainTable->locate(QStringLiteral("ID_LIBERACAO_PRECO"), id));
            l.B_NovoClick(l.B_Altera);
        }
        aptest::settle();
    }

    // The body run while the entry is shown; whatever it leaves open is then cancelled, so the entry closes
    // without saving.
    static void duranteAEntrada(aptest::Script& script, TF_LiberacaoPreco& l,
                                const std::function<void(TF_LiberacaoPrecoDetalhe&)>& corpo)
    {
        script.modal([&l, &corpo](QDialog& janela) {
            aptest::settle();
            corpo(*F_LiberacaoPrecoDetalhe);
            if (janela.isVisible() && l.MainTable->isEditing())
                l.MainTable->cancel();
            return 0;
        });
    }

    // A click on the row of the release in the list's grid.
    static void escolheLinha(TF_LiberacaoPreco& l, int id)
    {
        platform::data::Query& t = *l.MainTable;
        const int coluna = t.fieldByName(QStringLiteral("ID_LIBERACAO_PRECO"))->index();
        int linha = -1;
        for (int row = 0; row < t.viewRowCount() && linha < 0; ++row)
            if (t.valueAt(row, coluna).toInt() == id)
                linha = row;
        ASSERT_GE(linha, 0) << "no release " << id << " in the list";
        screentest::clickRow(controle<platform::ui::DataGrid>(l, "DBGrid1"), linha);
        aptest::settle();
        ASSERT_EQ(t.fieldByName(QStringLiteral("ID_LIBERACAO_PRECO"))->asInteger(), id);
    }

    // The order editor's hand-off for a new release of product 1001 for client 1010 through representative
    // 2020 under table "10" and condition "28" (key 1), for order item 555.
    static TLiberacaoTelaPedido pedido(double liberado = 95)
    {
        TLiberacaoTelaPedido r;
        r.CODIGO_CLIENTE = aptest::kEntidadeCliente;
        r.CODIGO_EMPRESA = 1;
        r.CODIGO_REPRESENTANTE = aptest::kEntidadeRepresentante;
        r.SEQUENCIAL_TABELA_PRECO = 100;
        r.NUMERO_TABELA = QStringLiteral("10");
        r.CODIGO_PRODUTO = 1001;
        r.PRECO_LIBERADO = liberado;
        r.DATA = QDate(2024, 3, 1);
        r.SEQUENCIAL_CONDICAO_PAGAMENTO = 1;
        r.CODIGO_CONDICAO_PAGAMENTO = QStringLiteral("28");
        r.SEQUENCIAL_ITEM_PEDIDO = 555;
        return r;
    }

    // A complete release put into the list's row, bypassing the entry's field exits: the focus first goes
    // to a control without an exit check (leaving the empty representative's code changes nothing), so that
    // "Grava", which first runs the focused field's exit, saves the values as they are.
    static void preencheValida(TF_LiberacaoPrecoDetalhe& e)
    {
        screentest::activate(e);
        controle<QWidget>(e, "DBChk_VendaLiberada")->setFocus(Qt::OtherFocusReason);
        aptest::settle();
        platform::data::Query& t = *F_LiberacaoPreco->MainTable;
        const auto set = [&](const char* nome, const QVariant& v) {
            t.fieldByName(QString::fromUtf8(nome))->setValue(v);
        };
        set("CODIGO_ENTIDADE_CLIENTE", aptest::kEntidadeCliente);
        set("CODIGO_CLIENTE", aptest::kCliente);
        set("CODIGO_ENTIDADE_REPRESENTANTE", aptest::kEntidadeRepresentante);
        set("CODIGO_REPRESENTANTE", aptest::kRepresentante);
        set("Número Tabela", QStringLiteral("10"));
        set("SEQUENCIAL_TABELA_PRECO", 100);
        set("SEQUENCIAL_CONDICAO_PAGAMENTO", 1);
        set("CODIGO_CONDICAO_PAGAMENTO", QStringLiteral("28"));
        set("SEQUENCIAL_PRODUTO", 1);
        set("CODIGO_PRODUTO", QStringLiteral("1001"));
        set("Preço Anterior", 100.0);
        set("Preço Liberado", 100.0);
    }

    static platform::data::Field* campo(const char* nome)
    {
        return F_LiberacaoPreco->MainTable->fieldByName(QString::fromUtf8(nome));
    }

    template <class T>
    static T* controle(QWidget& janela, const char* nome)
    {
        T* w = janela.findChild<T*>(QString::fromUtf8(nome));
        EXPECT_TRUE(w) << nome;
        return w;
    }

    // Types into an edit and leaves it for another control, as a user does; the exit may refuse.
    static void digita(QWidget& janela, const char* edit, const QString& texto, const char* proximo)
    {
        auto* e = controle<platform::ui::DBEdit>(janela, edit);
        e->setFocus(Qt::TabFocusReason);
        aptest::settle();
        e->selectAll();
        screentest::press(e, Qt::Key_Backspace);
        screentest::type(e, texto);
        controle<QWidget>(janela, proximo)->setFocus(Qt::TabFocusReason);
        aptest::settle();
    }

    static bool focado(QWidget& janela, const char* nome)
    {
        return QApplication::focusWidget() == janela.findChild<QWidget*>(QString::fromUtf8(nome));
    }

    // The entry's toolbar button, clicked.
    static void clica(QToolButton* botao)
    {
        screentest::click(botao);
        aptest::settle();
    }
};
