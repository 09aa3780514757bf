#pragma once
// The price-release list created as the order editor creates it, and helpers that open the entry, as new or for
// change, run a body inside the shown entry and read its controls by name: through the shown list's buttons, as a
// person does, or for an order item through the order editor (the fixture's orders, the item's row clicked in the
// editor's items grid and "Liberar Preço de Venda" clicked), which opens it through its hidden list.
#include "ApprovalsFixture.h"

#include "approvals/RegrasLiberacaoPreco.h"
#include "approvals/TF_LiberacaoPreco.h"
#include "approvals/TF_LiberacaoPrecoDetalhe.h"
#include "platform/Abort.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBLookupCombo.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "support/FixtureRow.h"
#include "support/LiberacaoDoPedido.h"
#include "support/PedidoCadastros.h"

#include <QApplication>
#include <QDate>
#include <QToolButton>

#include <functional>

class LiberacaoTest : public ApprovalsTest {
protected:
    // The issue date of the fixture's orders, which their items' releases take.
    static inline const QDate kEmissao{2024, 3, 1};

    void TearDown() override
    {
        fechaEditor();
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

    // The release entry as the order editor opens it for an order item: the editor on the order issued on
    // kEmissao, the item's row clicked in its items grid and "Liberar Preço de Venda" clicked; the entry must
    // open on the release of that id, or on a new one for 0. Runs the body while the entry is shown, as abre
    // does; the editor is closed afterwards.
    void abreDoPedido(aptest::Script& script, int pedido, int item, int id,
                      const std::function<void(TF_LiberacaoPrecoDetalhe&)>& corpo)
    {
        TF_DigitacaoPedidoDetalhe& editor = test::abreEditorDoPedido(pedido, kEmissao);
        ASSERT_TRUE(F_LiberacaoPreco) << "the editor made no price-release list";
        // Kept until the entry has run it: the script holds it by reference.
        const std::function<void(TF_LiberacaoPrecoDetalhe&)> naEntrada = [id, &corpo](TF_LiberacaoPrecoDetalhe& e) {
            platform::data::Query& t = *F_LiberacaoPreco->MainTable;
            if (id == 0)
                EXPECT_EQ(t.state(), platform::data::DatasetState::Insert) << "not a new release";
            else
                EXPECT_EQ(t.fieldByName(QStringLiteral("ID_LIBERACAO_PRECO"))->asInteger(), id);
            corpo(e);
        };
        duranteAEntrada(script, *F_LiberacaoPreco, naEntrada);
        test::pedeLiberacaoDoItem(editor, item);
        fechaEditor();
    }

    static void fechaEditor()
    {
        F_DigitacaoPedidoDetalhe.free();
        F_DigitacaoPedido.free();
    }

    // What the register and the order editor read of an order of client 501 through representative 31 (the
    // client's situation, category 1, the representative's species 1, region 1, the configuration row), and the
    // test user's rights to see every order and to release an item's price; written with the first order.
    void cadastrosDoPedido()
    {
        if (cadastrosDoPedido_)
            return;
        cadastrosDoPedido_ = true;
        fx.execScript(QStringLiteral(
            "INSERT INTO TORVA.USUARIO_EMPRESA (USERNAME, CODIGO_EMPRESA) VALUES ('TESTE', 1);"
            "INSERT INTO TORVA.CONFIG_TORVA (CODIGO_PAIS_EMPRESA, GERAR_ROMANEIO_PEDIDO) VALUES (1058, 0);"
            "UPDATE TORVA_RH.FUNCIONARIO SET VISUALIZAR_PEDIDOS = 1, VISUALIZA_PEDIDOS_USUARIO = 0, "
            "PERMITE_LIBERAR_PRECO_VENDA = 1 WHERE USERNAME = 'TESTE';"
            "INSERT INTO TORVA_FIN.SITUACAO_CLIENTE (SEQUENCIAL_SITUACAO_CLIENTE, DESCRICAO) VALUES (1, 'Normal');"
            "INSERT INTO TORVA_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, ATIVA) VALUES (1, 'Venda', 1);"
            "INSERT INTO TORVA_FIN.ESPECIE_COBRANCA (CODIGO_ESPECIE, ID_ESPECIE_COBRANCA, DESCRICAO, TIPO) "
            "VALUES (1, 1, 'Carteira', 'CO');"
            "INSERT INTO TORVA_FIN.ESPECIE_COBRANCA_REPRES (CODIGO_REPRESENTANTE, ID_ESPECIE_COBRANCA, PEDIDO_MINIMO) "
            "VALUES (31, 1, 0);"
            "INSERT INTO TORVA_FIN.REGIAO_VENDA (SEQUENCIAL_REGIAO_VENDA, NOME) VALUES (1, 'Capital');"));
    }

    // An open order of company 1 issued on kEmissao, of client 501 through representative 31 under the table
    // (its key) and condition "28", and its item of product 1001 sold by weight at the unit price, with the
    // item's columns given over them.
    void pedido(int seq, int tabela, int item, double preco, const test::Row& doItem = {})
    {
        cadastrosDoPedido();
        const test::Row cabecalho =
            test::cadastrosPedido({{QStringLiteral("SEQUENCIAL_PEDIDO"), seq},
                                   {QStringLiteral("NUMERO_PEDIDO"), seq},
                                   {QStringLiteral("CODIGO_EMPRESA"), 1},
                                   {QStringLiteral("DATA_EMISSAO"), kEmissao},
                                   {QStringLiteral("SITUACAO"), QStringLiteral("A")},
                                   {QStringLiteral("FECHADO"), 0},
                                   {QStringLiteral("QUANTIDADE_PREVISTA"), 0},
                                   {QStringLiteral("USUARIO_DIGITACAO"), QStringLiteral("TESTE")}});
        fx.insert(QStringLiteral("TORVA_VEN.PEDIDO"),
                  test::overlaid(cabecalho, {{QStringLiteral("CODIGO_CLIENTE"), aptest::kCliente},
                                             {QStringLiteral("CODIGO_REPRESENTANTE"), aptest::kRepresentante},
                                             {QStringLiteral("SEQUENCIAL_TABELA_PRECO"), tabela}}));
        fx.insert(QStringLiteral("TORVA_VEN.ITEM_PEDIDO"),
                  test::overlaid({{QStringLiteral("SEQUENCIAL_ITEM_PEDIDO"), item},
                                  {QStringLiteral("SEQUENCIAL_PEDIDO"), seq},
                                  {QStringLiteral("SEQUENCIAL_PRODUTO"), 1},
                                  {QStringLiteral("QUANTIDADE"), 10},
                                  {QStringLiteral("VALOR_UNITARIO"), preco},
                                  {QStringLiteral("TIPO_UNIDADE_MEDIDA"), QStringLiteral("P")},
                                  {QStringLiteral("EXPEDIDO"), 0}},
                                 doItem));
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

private:
    bool cadastrosDoPedido_ = false;
};
