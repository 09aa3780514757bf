#pragma once
// The started module plus what the register's add-to-manifest dialogs read: the order register F_DigitacaoPedido
// (company 1, the period set to today), the test user's rights, two regions, a sales team, an ordinary and a
// marchant representative, categories with cost objects, and helpers to put closed orders in place and to
// open a dialog as the register's "&Gerar Romaneio" does, driving it while it is shown.
#include "support/ManifestsFixture.h"
#include "support/PedidoCadastros.h"

#include "base/PesquisaGlobais.h"
#include "base/TF_PesquisaGlobal5.h"
#include "manifests/TF_AdicionaPedidoRomaneio.h"
#include "manifests/TF_AdicionaPedidoRomaneioCarregamento.h"
#include "orders/register/TF_DigitacaoPedido.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DateEdit.h"

#include <QComboBox>
#include <QGroupBox>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include <functional>

// In the search dialog now shown: a click on the row of the manifest (its number in the first column), then on
// "OK".
inline void escolheNaPesquisa(int romaneio)
{
    TF_PesquisaGlobal5& pesquisa = *F_PesquisaGlobal5;
    screentest::activate(pesquisa);
    platform::ui::DataGrid* grade = pesquisa.DBGrid1;
    const int coluna = grade->columnOf(pesquisa.Query->field(0)->fieldName());
    const int linha = screentest::rowShowing(grade, coluna, QString::number(romaneio));
    ASSERT_GE(linha, 0) << "the search lists no manifest " << romaneio;
    screentest::clickRow(grade, linha, coluna);
    screentest::click(pesquisa.B_OK);
}

class AddToManifestTest : public ManifestsTest {
protected:
    void SetUp() override
    {
        ManifestsTest::SetUp();
        fx.execScript(QStringLiteral(
            "UPDATE TORVA_VEN.PARAMETROS SET FILTRO_DIGITACAO_PEDIDO = 'R', FRETE_PADRAO = 9, UTILIZA_ORDEM_CARREGAMENTO = 0, "
            "UTILIZA_ORDEM_ENTREGA = 0 WHERE CODIGO_EMPRESA = 1;"
            "INSERT INTO TORVA.USUARIO_EMPRESA (USERNAME, CODIGO_EMPRESA) VALUES ('TESTE', 1);"
            "INSERT INTO TORVA.CONFIG_TORVA (CALCULO_FATURAMENTO, GERAR_ROMANEIO_PEDIDO) VALUES ('METODO_C', 1);"
            "INSERT INTO TORVA_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, NOME, USERNAME, VISUALIZAR_PEDIDOS, VISUALIZA_PEDIDOS_USUARIO, "
            "ALTERAR_PEDIDOS, PERMITE_GERAR_ROM_TELA_PEDIDO) VALUES (1, 'Teste', 'TESTE', 1, 0, 0, 1);"
            "INSERT INTO TORVA_VEN.ENTIDADE (ID_ENTIDADE, NOME, FANTASIA, CPF_CNPJ, ENDERECO, NUMERO, CIDADE, UF) VALUES "
            "(101, 'Cliente Um Ltda', 'Cliente Um', '11.111.111/0001-11', 'Rua A', '10', 'Campinas', 'SP'), "
            "(102, 'Cliente Dois Ltda', 'Cliente Dois', '22.222.222/0001-22', 'Rua B', '20', 'Santos', 'SP'), "
            "(201, 'Agente Trinta e Um', 'Agente 31', NULL, NULL, NULL, NULL, NULL);"
            "INSERT INTO TORVA_FIN.TIPO_COMISSAO (ID_TIPO_COMISSAO, DESCRICAO, COMPOSICAO) VALUES (1, 'Padrão', 'S'), (2, 'Repasse', 'R');"
            "INSERT INTO TORVA_FIN.REPRESENTANTE (CODIGO_REPRESENTANTE, RAZAO_SOCIAL, ID_ENTIDADE, ID_TIPO_COMISSAO) VALUES "
            "(31, 'Agente', 201, 1), (32, 'Marchant', 102, 2);"
            "INSERT INTO TORVA_FIN.CLIENTE (CODIGO_CLIENTE, ID_ENTIDADE, RAZAO_SOCIAL, NOME_FANTAZIA, TIPO_PESSOA, UF) VALUES "
            "(1, 101, 'Cliente Um Ltda', 'Cliente Um', 'J', 'SP'), (2, 102, 'Cliente Dois Ltda', 'Cliente Dois', 'J', 'SP');"
            "INSERT INTO TORVA_VEN.TABELA_PRECO (SEQUENCIAL_TABELA_PRECO, NUMERO_TABELA, DESCRICAO) VALUES (1, '10', 'Tabela');"
            "INSERT INTO TORVA_VEN.CONDICAO_PAGAMENTO (SEQUENCIAL_CONDICAO_PAGAMENTO, CODIGO_CONDICAO_PAGAMENTO, DESCRICAO) "
            "VALUES (1, '30', '30 dias');"
            "INSERT INTO TORVA_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, ATIVA, CODIGO_OBJETO_CUSTO) VALUES "
            "(1, 'Venda', 1, 7), (2, 'Bonificação', 1, 8);"
            "UPDATE TORVA_VEN.CATEGORIA_PEDIDO SET CONSULTA_SIT_CLIENTE_SEFAZ = 0;"
            "INSERT INTO TORVA_FIN.ESPECIE_COBRANCA (CODIGO_ESPECIE, ID_ESPECIE_COBRANCA, DESCRICAO, TIPO) VALUES (1, 1, 'Carteira', 'CO');"
            "INSERT INTO TORVA_FIN.REGIAO_VENDA (SEQUENCIAL_REGIAO_VENDA, NOME) VALUES (1, 'Capital'), (2, 'Interior');"
            "INSERT INTO TORVA_VEN.EQUIPE_VENDA (ID_EQUIPE_VENDA, CODIGO_EQUIPE_VENDA, DESCRICAO) VALUES (1, '10', 'Equipe Dez'), "
            "(2, '20', 'Equipe Vinte');"
            "INSERT INTO TORVA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO_FATURAMENTO, CODIGO_UNIDADE_MEDIDA, "
            "PESO_LIQUIDO, PESO_BRUTO) VALUES (1, 'P1', 'Picanha', 'KG', 1, 1);"));
    }
    void TearDown() override
    {
        F_AdicionaPedidoRomaneio.free();
        F_AdicionaPedidoRomaneioCarregamento.free();
        F_DigitacaoPedido.free();
        ManifestsTest::TearDown();
    }

    // A closed order of company 1 (customer 1, agent 31, category 1, region 1, team 1), issued today, entered by
    // the test user, with one item of `quilos` kilos at 10.00; the given columns on top.
    void fechado(int seq, const mtest::Valores& extra = {}, double quilos = 100)
    {
        mtest::Valores v = test::cadastrosPedido({{"SEQUENCIAL_PEDIDO", seq},
                                                  {"NUMERO_PEDIDO", 1000 + seq},
                                                  {"CODIGO_EMPRESA", 1},
                                                  {"DATA_EMISSAO", hoje},
                                                  {"DATA_CHEGADA", hoje},
                                                  {"DATA_ENTREGA", hoje.addDays(1)},
                                                  {"ID_EQUIPE_VENDA", 1},
                                                  {"SITUACAO", "A"},
                                                  {"FECHADO", 1},
                                                  {"USUARIO_DIGITACAO", "TESTE"},
                                                  {"ORDEM_CARREGAMENTO", 0}});
        fx.insert("TORVA_VEN.PEDIDO", test::overlaid(std::move(v), extra));
        fx.insert("TORVA_VEN.ITEM_PEDIDO", {{"SEQUENCIAL_ITEM_PEDIDO", seq * 10},
                                            {"SEQUENCIAL_PEDIDO", seq},
                                            {"SEQUENCIAL_PRODUTO", 1},
                                            {"QUANTIDADE", quilos},
                                            {"QUANTIDADE_PESO", quilos},
                                            {"VALOR_UNITARIO", 10.0},
                                            {"TIPO_UNIDADE_MEDIDA", "P"}});
    }

    // A manifest of company 1 created by the test user, not sent, with orders at the given positions.
    void romaneioDoUsuario(int numero, const QList<std::pair<int, int>>& pedidosPosicoes = {},
                           const mtest::Valores& extra = {})
    {
        mtest::Valores v{
            {"USUARIO_VISTO", "TESTE"}, {"EXPEDIDO", 0}, {"SEQUENCIAL_REGIAO_VENDA", 1}, {"CODIGO_OBJETO_CUSTO", 7}};
        v.insert(v.end(), extra.begin(), extra.end());
        romaneio(numero, v);
        for (const auto& pp : pedidosPosicoes)
            fechado(pp.first, {{"SEQUENCIAL_ROMANEIO", numero}, {"ORDEM_CARREGAMENTO", pp.second}});
    }

    // The register as the load action leaves it: company 1, the period today, the search field and text.
    TF_DigitacaoPedido& registro(int campo = 0, const QString& busca = {})
    {
        if (!F_DigitacaoPedido) {
            F_DigitacaoPedido.create();
            F_DigitacaoPedido->Data->setDate(hoje.date());
            F_DigitacaoPedido->DataFinal->setDate(hoje.date());
        }
        F_DigitacaoPedido->findChild<QComboBox*>(QStringLiteral("ComboCampo"))->setCurrentIndex(campo);
        F_DigitacaoPedido->findChild<QLineEdit*>(QStringLiteral("Word_Search"))->setText(busca);
        return *F_DigitacaoPedido;
    }

    // Opens the dialog as "&Gerar Romaneio" does, with these orders selected, and runs `durante` while it is
    // shown (the dialog, then whatever the test scripts); the dialog is released afterwards.
    void abre(mtest::Script& script, const QList<double>& selecionados,
              const std::function<void(TF_AdicionaPedidoRomaneioBase&)>& durante)
    {
        registro();
        script.modal([&durante](QDialog& d) {
            auto& f = static_cast<TF_AdicionaPedidoRomaneioBase&>(d);
            screentest::activate(f);
            durante(f);
            return 1;
        });
        manifests::AbreAdicionaPedidoRomaneio(selecionados);
        settle();
    }

public:
    using ManifestsTest::coluna;
    static void seleciona(platform::ui::DataGrid* grid, const QList<int>& pedidos)
    {
        grid->clearSelection();
        for (int pedido : pedidos) {
            const int row = int(coluna(grid->dataset(), "SEQUENCIAL_PEDIDO").indexOf(QString::number(pedido)));
            ASSERT_GE(row, 0) << pedido << " in "
                              << coluna(grid->dataset(), "SEQUENCIAL_PEDIDO").join(u',').toStdString();
            // Ctrl + click: the row joins the selection and becomes the current one.
            grid->selectionModel()->select(grid->model()->index(row, 0),
                                           QItemSelectionModel::Select | QItemSelectionModel::Rows);
            grid->selectionModel()->setCurrentIndex(grid->model()->index(row, 0), QItemSelectionModel::NoUpdate);
        }
    }

protected:
    QVariant pedidoCol(int pedido, const char* campo)
    {
        return valor(QStringLiteral("SELECT %1 FROM TORVA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = %2")
                         .arg(QString::fromUtf8(campo))
                         .arg(pedido));
    }
    // The positions of the orders, in the order given.
    QList<int> posicoes(const QList<int>& pedidos)
    {
        QList<int> out;
        for (int p : pedidos)
            out << pedidoCol(p, "ORDEM_CARREGAMENTO").toInt();
        return out;
    }
    void carregamento()
    {
        fx.execScript(QStringLiteral("UPDATE TORVA_VEN.PARAMETROS SET UTILIZA_ORDEM_CARREGAMENTO = 1;"));
    }
};

// The started module on the demo database, the host logged on as the demo user on company 1.
class AddToManifestDemoTest : public ::testing::Test {
protected:
    void SetUp() override { mtest::iniciaDemo(fx, host); }
    void TearDown() override
    {
        F_AdicionaPedidoRomaneio.free();
        F_AdicionaPedidoRomaneioCarregamento.free();
        F_DigitacaoPedido.free();
        module::libExit();
    }

    test::DbFixture fx;
    QSqlDatabase host;
};
