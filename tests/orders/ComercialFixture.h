#pragma once
// The commercial header fields' fixture: categories linked to agent 31 and to the customers, price
// tables of the three kinds, payment conditions with and without instalments, and payment species.
//
//   customer 1 (situation 1): categories 3 (its default) and 1; tables 10 and 20 (its default);
//                             species 2 (its default, minimum 150) and 3 (card)
//   customer 2 (situation 2): categories 1 and 2, no default; table 30 only; species 4 only
//   customer 3 (situation 1): no category, table or species of its own
//   agent 31: categories 1, 2 (its default), 4 (inactive), 5 (company 2 only); tables 40 and 10; species 1
//   conditions: 30 (key 1, main), 60 (2), 90 (3, no instalments), AV (4); situation 2 allows only 30;
//               table 30 ("CA") lists 30 and 60, table 20 ("CO") prices 60 only, tables 10 and 40 take any
//   species 4 is not allowed with condition 60; agent 31 serves region 1, the user's and the order's
#include "EditorFieldsFixture.h"

#include <QToolButton>

class ComercialTest : public EditorFieldsTest {
protected:
    void SetUp() override
    {
        EditorFieldsTest::SetUp();
        fx.execScript(QStringLiteral(
            "INSERT INTO TORVA_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, NOME, FANTASIA, ATIVA) VALUES "
            "(102, 2, 'Cliente Dois Ltda', 'Cliente Dois', 1), (103, 3, 'Cliente Tres Ltda', 'Cliente Tres', 1);"
            "INSERT INTO TORVA_FIN.SITUACAO_CLIENTE (SEQUENCIAL_SITUACAO_CLIENTE, DESCRICAO) VALUES (2, 'Restrito');"
            // agent 31 serves region 1, the user's
            "UPDATE TORVA_VEN.ENTIDADE SET ATIVA = 1;"
            "INSERT INTO TORVA_FIN.REGIAO_REPRESENTANTE (CODIGO_REPRESENTANTE, SEQUENCIAL_REGIAO_VENDA) VALUES (31, 1);"
            "INSERT INTO TORVA_FIN.REGIAO_USUARIO (USUARIO, SEQUENCIAL_REGIAO_VENDA) VALUES ('TESTE', 1);"
            "INSERT INTO TORVA_FIN.CLIENTE (CODIGO_CLIENTE, ID_ENTIDADE, RAZAO_SOCIAL, TIPO_PESSOA, UF, "
            "SEQUENCIAL_SITUACAO_CLIENTE) VALUES (2, 102, 'Cliente Dois Ltda', 'J', 'SP', 2), (3, 103, 'Cliente Tres Ltda', 'J', 'SP', 1);"
            // categories
            "UPDATE TORVA_VEN.CATEGORIA_PEDIDO SET PERMISSAO_EMPRESA = 0;"
            "INSERT INTO TORVA_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, ATIVA, PERMISSAO_EMPRESA, "
            "FATURAMENTO_PRODUTO_FALTA) VALUES (2, 'Bonificação', 1, 0, 0), (3, 'Troca', 1, 0, 1), (4, 'Antiga', 0, 0, 0), "
            "(5, 'Filial', 1, 1, 0);"
            "INSERT INTO TORVA_VEN.CATEGORIA_PEDIDO_EMPRESA (SEQUENCIAL_CATEGORIA_PEDIDO, CODIGO_EMPRESA) VALUES (5, 2);"
            "INSERT INTO TORVA_VEN.CATEGORIA_PEDIDO_REPRESENTANTE (SEQUENCIAL_CATEGORIA_PEDIDO, CODIGO_REPRESENTANTE, \"DEFAULT\") "
            "VALUES (2, 31, 1), (4, 31, 0), (5, 31, 0);"
            "INSERT INTO TORVA_VEN.CATEGORIA_PEDIDO_CLIENTE (SEQUENCIAL_CATEGORIA_PEDIDO, CODIGO_CLIENTE, \"DEFAULT\") VALUES "
            "(3, 1, 1), (1, 1, 0), (1, 2, 0), (2, 2, 0);"
            // price tables
            "UPDATE TORVA_VEN.TABELA_PRECO SET CODIGO_EMPRESA = 1, CANCELADO = 0;"
            "INSERT INTO TORVA_VEN.TABELA_PRECO (SEQUENCIAL_TABELA_PRECO, NUMERO_TABELA, DESCRICAO, CODIGO_EMPRESA, TIPO_PRECO, "
            "CANCELADO, TIPO_QTDE_NEGOCIADA, VARIACAO_UNIDADE_VENDIDA) VALUES "
            "(2, '20', 'Tabela Vinte', 1, 'CO', 0, NULL, 0), (3, '30', 'Tabela Trinta', 1, 'CA', 0, 'I', 1), "
            "(4, '40', 'Tabela Quarenta', 1, 'UN', 0, 'P', 1), (5, '50', 'Tabela Cancelada', 1, 'UN', 1, NULL, 0);"
            "INSERT INTO TORVA_FIN.CLIENTE_TABELA_PRECO (CODIGO_CLIENTE, SEQUENCIAL_TABELA_PRECO, PADRAO) VALUES "
            "(1, 1, 0), (1, 2, 1), (2, 3, 0);"
            "INSERT INTO TORVA_VEN.TABELA_PRECO_REPRESENTANTE (CODIGO_REPRESENTANTE, SEQUENCIAL_TABELA_PRECO) VALUES "
            "(31, 4), (31, 1), (31, 5);"
            // payment conditions
            "INSERT INTO TORVA_VEN.CONDICAO_PAGAMENTO (SEQUENCIAL_CONDICAO_PAGAMENTO, CODIGO_CONDICAO_PAGAMENTO, DESCRICAO) VALUES "
            "(2, '60', '60 dias'), (3, '90', '90 dias'), (4, 'AV', 'À vista');"
            "INSERT INTO TORVA_VEN.PARCELA_CONDICAO (SEQUENCIAL_PARCELA_CONDICAO, SEQUENCIAL_CONDICAO_PAGAMENTO, NUMERO_PARCELA, "
            "DIAS) VALUES (1, 1, 1, 30), (2, 2, 1, 30), (3, 2, 2, 60), (4, 4, 1, 0);"
            "INSERT INTO TORVA_FIN.CONDICAO_SITUACAO (SEQUENCIAL_SITUACAO_CLIENTE, SEQUENCIAL_CONDICAO_PAGAMENTO, PRINCIPAL) VALUES "
            "(1, 1, 1), (1, 2, 0), (1, 3, 0), (1, 4, 0), (2, 1, 0);"
            "INSERT INTO TORVA_VEN.TABELA_PRECO_CONDICAO (SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_CONDICAO_PAGAMENTO) VALUES (3, 1), (3, 2);"
            "INSERT INTO TORVA_VEN.ITEM_PRECO (SEQUENCIAL_ITEM_PRECO, SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_PRODUTO, "
            "SEQUENCIAL_CONDICAO_PAGAMENTO, PRECO) VALUES (1, 2, 1, 2, 50);"
            // payment species
            "INSERT INTO TORVA_FIN.ESPECIE_COBRANCA (CODIGO_ESPECIE, ID_ESPECIE_COBRANCA, DESCRICAO, TIPO, VALIDA_MINIMO_PARCELAS, "
            "VALOR_MINIMO_PARCELA) VALUES (2, 2, 'Boleto', 'CO', 1, 150), (3, 3, 'Cartão', 'CT', 0, NULL), (4, 4, 'Cheque', 'CH', 0, NULL);"
            "INSERT INTO TORVA_FIN.ESPECIE_COBRANCA_CLIENTE (CODIGO_CLIENTE, ID_ESPECIE_COBRANCA, PADRAO) VALUES "
            "(1, 2, 1), (1, 3, 0), (2, 4, 0);"
            "INSERT INTO SUITEDB_ESPECIE_RECUSADA (ID_ESPECIE_COBRANCA, SEQUENCIAL_CONDICAO_PAGAMENTO) VALUES (4, 2);"));
    }

    void parametros(const QString& atribuicoes)
    {
        fx.execScript(QStringLiteral("UPDATE TORVA_VEN.PARAMETROS SET %1 WHERE CODIGO_EMPRESA = 1;").arg(atribuicoes));
    }

    // A new order of company 1 for the customer and agent 31 (typed after the opening, which clears the
    // agent of a user who is none), with these header values on top.
    TF_DigitacaoPedidoDetalhe& novoPara(int cliente, const otest::Valores& extra = {})
    {
        TF_DigitacaoPedidoDetalhe& ed = abreNovo(1);
        otest::Valores v{{"CODIGO_CLIENTE", cliente},
                         {"CODIGO_ENTIDADE_CLIENTE", cliente},
                         {"CODIGO_REPRESENTANTE", 31},
                         {"CODIGO_ENTIDADE_REPRESENTANTE", 31},
                         {"SEQUENCIAL_REGIAO_VENDA", 1}};
        otest::sobrepoe(v, extra);
        for (const auto& [nome, valor] : v)
            campo(nome.toUtf8().constData())->setValue(valor);
        return ed;
    }

    // Empties the edit and leaves it with Tab.
    void apaga(const char* edit)
    {
        auto* e = c<QLineEdit>(edit);
        foca(e);
        e->selectAll();
        screentest::press(e, Qt::Key_Delete);
        screentest::press(e, Qt::Key_Tab);
        screentest::settle();
    }

    int adiciona = 0;
    void contaAdiciona()
    {
        QObject::connect(c<QToolButton>("B_Adiciona"), &QToolButton::clicked, [this] { ++adiciona; });
    }
    // Every completion flag set but the ones the test leaves to its field.
    static void completa(TF_DigitacaoPedidoDetalhe& ed)
    {
        ed.Cabecalho.Agente_OK = ed.Cabecalho.Cliente_OK = ed.Cabecalho.Categoria_OK = ed.Cabecalho.TabelaPreco_OK =
            ed.Cabecalho.CondicaoPagamento_OK = true;
        ed.Cabecalho.EspeciePagamento_OK = ed.Cabecalho.NotaDevolucao_Ok = ed.Cabecalho.DataEntrega_OK =
            ed.Cabecalho.QuantidadePrevista_OK = true;
    }
};
