// The header record's defaults of a customer on their own, with no screen built: the category, the price
// table (else the agent's only one), what a table brings to the header, the tables the order may use, and
// the payment condition and its checks.
#include "CabecalhoComercialFixture.h"

#include "platform/Abort.h"

using platform::ui::Answer;
using platform::ui::MsgKind;

using CabecalhoPadroesTest = CabecalhoComercialTest;

TEST_F(CabecalhoPadroesTest, TheCustomersDefaultTableElseTheAgentsOnlyOneIsWrittenIntoTheHeader)
{
    struct Caso {
        int cliente;
        bool agenteComUma;
        const char* tabela; // nullptr: none written
        bool editavel;
        bool mix; // the table negotiates per order
        const char* variacao;
    } casos[] = {
        {1, false, "20", true, false, "0"},   // two of its own, its default first
        {2, false, "30", false, false, "1"},  // one of its own
        {3, false, nullptr, true, false, ""}, // none of its own, the agent has two in use
        {3, true, "40", false, true, "1"},    // none of its own, the agent has one
    };
    orders::PedidoCabecalho& c = *cabecalho_;
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.cliente);
        if (caso.agenteComUma)
            fx.execScript("DELETE FROM TORVA_VEN.TABELA_PRECO_REPRESENTANTE WHERE SEQUENCIAL_TABELA_PRECO = 1;");
        for (const char* f : {"NUMERO_TABELA", "DESCRICAO_TABELA_PRECO", "VARIACAO_UNIDADE_VENDIDA"})
            doCabecalho(f)->clear();
        doCabecalho("CODIGO_CLIENTE")->setValue(caso.cliente);
        doCabecalho("CODIGO_REPRESENTANTE")->setValue(31);
        c.TabelaPreco_OK = c.vExibirQtdeNegociadaMixProduto = false;
        const orders::PedidoCabecalho::TabelaPadrao r = c.TabelaPrecoPadraoCliente();
        EXPECT_EQ(r.tomada, caso.tabela != nullptr);
        EXPECT_EQ(r.editavel, caso.editavel);
        EXPECT_EQ(doCabecalho("NUMERO_TABELA")->asString(), caso.tabela ? QString::fromLatin1(caso.tabela) : QString());
        EXPECT_EQ(c.TabelaPreco_OK, caso.tabela != nullptr);
        EXPECT_EQ(c.vExibirQtdeNegociadaMixProduto, caso.mix);
        EXPECT_EQ(doCabecalho("VARIACAO_UNIDADE_VENDIDA")->asString(), caso.variacao);
    }
}

TEST_F(CabecalhoPadroesTest, ATableBringsItsKindAndVariationWithTheFlagsOnThem)
{
    orders::PedidoCabecalho& c = *cabecalho_;
    struct Caso {
        QVariant tipo, variacao;
        bool mix, porItem;
    } casos[] = {
        {"P", 1, true, false},        {"I", 1, false, true},
        {QVariant(), 1, false, true},                                  // no kind counts as per item
        {"P", 0, false, false},       {"P", QVariant(), false, false}, // no variation counts as none
    };
    for (const Caso& caso : casos) {
        c.aplicaTabelaPreco(caso.tipo, caso.variacao);
        EXPECT_EQ(doCabecalho("TIPO_QTDE_NEGOCIADA")->value(), caso.tipo);
        EXPECT_EQ(c.vExibirQtdeNegociadaMixProduto, caso.mix) << caso.tipo.toString().toStdString();
        EXPECT_EQ(c.vQtdeNegociadaPorItem, caso.porItem) << caso.tipo.toString().toStdString();
    }
}

TEST_F(CabecalhoPadroesTest, TheTablesTheOrderMayUseAreTheCustomersElseTheAgents)
{
    orders::PedidoCabecalho& c = *cabecalho_;
    PesquisaParametros valores;
    doCabecalho("CODIGO_REPRESENTANTE")->setValue(31);
    doCabecalho("CODIGO_CLIENTE")->setValue(1);
    c.alimentaSqlTabelaPreco("L", valores);
    EXPECT_EQ(valores, (PesquisaParametros{{"CODIGO_CLIENTE", 1}}));
    doCabecalho("CODIGO_CLIENTE")->setValue(3);
    EXPECT_TRUE(c.alimentaSqlTabelaPreco("P", valores).contains("T.SEQUENCIAL_TABELA_PRECO"));
    EXPECT_EQ(valores, (PesquisaParametros{{"CODIGO_REPRESENTANTE", 31}}));
    // With tables per company the register's company goes with them.
    fx.execScript("UPDATE TORVA_VEN.PARAMETROS SET TABELA_PRECO_DESCENTRALIZADA = 1;");
    c.LeParametros();
    c.alimentaSqlTabelaPreco("L", valores);
    EXPECT_EQ(valores, (PesquisaParametros{{"CODIGO_REPRESENTANTE", 31}, {"CODIGO_EMPRESA", 1}}));
}

TEST_F(CabecalhoPadroesTest, TheConditionDefaultTakesASingleConditionElseProposesTheMainOne)
{
    struct Caso {
        int cliente;
        const char* tabela;
        const char* condicao;
        int sequencial;
        bool editavel;
    } casos[] = {
        {2, "10", "30", 1, false}, // its situation allows one
        {1, "10", "30", 1, true},  // several: the situation's main one, left open
        {1, "20", "60", 2, false}, // the table prices only one of them
        {3, "30", "30", 1, true},  // several in the table's list: the main one
    };
    orders::PedidoCabecalho& c = *cabecalho_;
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.cliente);
        for (const char* f :
             {"CODIGO_CONDICAO_PAGAMENTO", "DESCRICAO_CONDICAO_PAGAMENTO", "SEQUENCIAL_CONDICAO_PAGAMENTO"})
            doCabecalho(f)->clear();
        doCabecalho("CODIGO_CLIENTE")->setValue(caso.cliente);
        doCabecalho("NUMERO_TABELA")->setValue(caso.tabela);
        c.CondicaoPagamento_OK = false;
        EXPECT_EQ(c.CondicaoPagamentoPadraoCliente(), caso.editavel) << caso.tabela;
        EXPECT_EQ(doCabecalho("CODIGO_CONDICAO_PAGAMENTO")->asString(),
                  caso.condicao ? QString::fromLatin1(caso.condicao) : QString());
        EXPECT_EQ(doCabecalho("SEQUENCIAL_CONDICAO_PAGAMENTO")->asInteger(), caso.sequencial);
        EXPECT_EQ(doCabecalho("DESCRICAO_CONDICAO_PAGAMENTO")->isNull(), caso.condicao == nullptr);
        EXPECT_EQ(c.CondicaoPagamento_OK, !caso.editavel);
    }
}

TEST_F(CabecalhoPadroesTest, TheCategoryDefaultFollowsTheCompanysCategoryFilter)
{
    struct Caso {
        int filtro, cliente;
        int categoria; // 0: none written
    } casos[] = {
        {0, 1, 2}, // the agent's default
        {1, 1, 3}, // the customer's default
        {2, 1, 2}, // both, the agent's first
        {3, 1, 3}, // both, the customer's first
        {1, 2, 0}, // two candidates, no default: nothing
        {1, 3, 0}, // no candidate
        {9, 1, 0}, // a filter with no statement
    };
    orders::PedidoCabecalho& c = *cabecalho_;
    doCabecalho("CODIGO_REPRESENTANTE")->setValue(31);
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.filtro);
        doCabecalho("SEQUENCIAL_CATEGORIA_PEDIDO")->clear();
        doCabecalho("DESCRICAO_CATEGORIA")->clear();
        doCabecalho("CODIGO_CLIENTE")->setValue(caso.cliente);
        EXPECT_EQ(c.CategoriaPadraoCliente(caso.filtro, false), caso.categoria != 0) << caso.cliente;
        EXPECT_EQ(doCabecalho("SEQUENCIAL_CATEGORIA_PEDIDO")->asInteger(), caso.categoria) << caso.cliente;
        EXPECT_EQ(doCabecalho("DESCRICAO_CATEGORIA")->isNull(), caso.categoria == 0) << caso.cliente;
    }
    // An order's category is replaced only while the order is new.
    doCabecalho("SEQUENCIAL_CATEGORIA_PEDIDO")->setValue(1);
    EXPECT_FALSE(c.CategoriaPadraoCliente(1, false));
    EXPECT_EQ(doCabecalho("SEQUENCIAL_CATEGORIA_PEDIDO")->asInteger(), 1);
    EXPECT_TRUE(c.CategoriaPadraoCliente(1, true));
    EXPECT_EQ(doCabecalho("SEQUENCIAL_CATEGORIA_PEDIDO")->asInteger(), 3);
}

TEST_F(CabecalhoPadroesTest, AConditionIsTheCustomersSituationsAndIsAcceptedByTheTable)
{
    basetest::Script script;
    struct Caso {
        int cliente;
        const char* tabela;
        int sequencial;
        const char* codigo;
        const char* recusa; // nullptr: accepted
        MsgKind tipo;
    } casos[] = {
        {1, "10", 1, "30", nullptr, MsgKind::Warning},
        {2, "10", 2, "60", "Esta Condição de Pagamento não é autorizada para este Cliente!", MsgKind::Error},
        // no instalments: the situation check already requires them
        {1, "10", 3, "90", "Esta Condição de Pagamento não é autorizada para este Cliente!", MsgKind::Error},
        {1, "20", 1, "30", "Esta Condição de Pagamento não está cadastrada para a tabela de preço informada !",
         MsgKind::Warning},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.codigo);
        doCabecalho("CODIGO_CLIENTE")->setValue(caso.cliente);
        doCabecalho("NUMERO_TABELA")->setValue(caso.tabela);
        doCabecalho("CODIGO_CONDICAO_PAGAMENTO")->setValue(caso.codigo);
        const int antes = int(script.shown().size());
        if (!caso.recusa) {
            EXPECT_NO_THROW(cabecalho_->VerificaCondicaoPagamento(caso.sequencial));
            EXPECT_EQ(int(script.shown().size()), antes);
            continue;
        }
        script.answer(Answer::Ok);
        EXPECT_THROW(cabecalho_->VerificaCondicaoPagamento(caso.sequencial), platform::Abort);
        EXPECT_EQ(script.last().text, QString::fromUtf8(caso.recusa));
        EXPECT_EQ(script.last().kind, caso.tipo);
    }
}
