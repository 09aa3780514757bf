// The header record's customer on its own, with no screen built: whether the customer is the agent's, by
// region where the company orders by region, the only agent of the customer's region, and the field a new
// order's header still lacks.
#include "CabecalhoComercialFixture.h"

using CabecalhoClienteTest = CabecalhoComercialTest;
using Vinculo = orders::PedidoCabecalho::ClienteRepresentante;

TEST_F(CabecalhoClienteTest, TheCustomerIsTheAgentsAndByRegionOfTheOrdersOrOfTheAgentsRegions)
{
    // Customer 1 is agent 31's in region 1, the agent's; customer 2 is agent 31's in region 2; customer 3 is
    // nobody's.
    fx.execScript(QStringLiteral(
        "UPDATE TORVA_FIN.CLIENTE SET SEQUENCIAL_REGIAO_VENDA = 1 WHERE CODIGO_CLIENTE = 1;"
        "UPDATE TORVA_FIN.CLIENTE SET SEQUENCIAL_REGIAO_VENDA = 2 WHERE CODIGO_CLIENTE = 2;"
        "INSERT INTO TORVA_FIN.CLIENTE_REPRESENTANTE (CODIGO_CLIENTE, CODIGO_REPRESENTANTE) VALUES (2, 31);"));
    struct Caso {
        int cliente;
        bool porRegiao, mesmoCliente;
        int regiao; // the order's
        Vinculo vinculo;
    } casos[] = {
        {1, false, true, 2, Vinculo::Dele},    // no region asked
        {3, false, true, 1, Vinculo::DeOutro}, // not the agent's
        {1, true, true, 1, Vinculo::Dele},     // of the order's region
        {1, true, true, 2, Vinculo::ForaDaRegiao},
        {1, true, false, 2, Vinculo::Dele}, // a new customer: of any of the agent's regions
        {2, true, false, 1, Vinculo::ForaDaRegiao},
        {1, true, true, 0, Vinculo::Dele}, // no region on the order: the agent's regions
        {3, true, false, 1, Vinculo::ForaDaRegiao},
    };
    for (const Caso& caso : casos) {
        doCabecalho("CODIGO_REPRESENTANTE")->setValue(31);
        doCabecalho("CODIGO_ENTIDADE_CLIENTE")->setValue(caso.cliente);
        doCabecalho("SEQUENCIAL_REGIAO_VENDA")->setValue(caso.regiao);
        EXPECT_EQ(cabecalho_->ClienteDoRepresentante(caso.mesmoCliente, caso.porRegiao), caso.vinculo)
            << caso.cliente << "/" << caso.porRegiao << "/" << caso.mesmoCliente << "/" << caso.regiao;
    }
}

TEST_F(CabecalhoClienteTest, TheFirstFieldANewOrderStillLacksInTheOrderTheyAreFilled)
{
    orders::PedidoCabecalho& c = *cabecalho_;
    bool* oks[] = {&c.Cliente_OK,           &c.Secao_OK,
                   &c.Categoria_OK,         &c.TabelaPreco_OK,
                   &c.CondicaoPagamento_OK, &c.EspeciePagamento_OK,
                   &c.NotaDevolucao_Ok,     &c.DataEntrega_OK,
                   &c.QuantidadePrevista_OK};
    const char* campos[] = {"CODIGO_ENTIDADE_CLIENTE",
                            "ID_SECAO_COMERCIAL",
                            "SEQUENCIAL_CATEGORIA_PEDIDO",
                            "NUMERO_TABELA",
                            "CODIGO_CONDICAO_PAGAMENTO",
                            "ID_ESPECIE_COBRANCA",
                            "NOTA_DEVOLUCAO",
                            "DATA_ENTREGA",
                            "QUANTIDADE_PREVISTA"};
    for (bool* ok : oks)
        *ok = false;
    // Each field filled in turn hands over to the next; a later gap never hides an earlier one.
    for (size_t n = 0; n < std::size(oks); ++n) {
        EXPECT_EQ(c.PrimeiroCampoIncompleto(), campos[n]);
        *oks[n] = true;
    }
    EXPECT_TRUE(c.PrimeiroCampoIncompleto().isEmpty());
    c.Categoria_OK = false;
    EXPECT_EQ(c.PrimeiroCampoIncompleto(), "SEQUENCIAL_CATEGORIA_PEDIDO");
}

TEST_F(CabecalhoClienteTest, TheCustomersAgentIsTheOnlyOneOfItsRegionAmongTheUsersRegions)
{
    orders::PedidoCabecalho& c = *cabecalho_;
    struct Caso {
        int cliente, regiao;
        bool nenhum, unico;
    } casos[] = {
        {1, 1, false, true}, // agent 31 only
        {3, 1, true, false}, // nobody's customer
        {1, 2, true, false}, // agent 31 does not serve region 2
    };
    for (const Caso& caso : casos) {
        doCabecalho("CODIGO_ENTIDADE_CLIENTE")->setValue(caso.cliente);
        const orders::PedidoCabecalho::AgenteDoCliente a = c.RepresentanteDoCliente(caso.regiao);
        EXPECT_EQ(a.nenhum, caso.nenhum) << caso.cliente << "/" << caso.regiao;
        EXPECT_EQ(a.unico, caso.unico) << caso.cliente << "/" << caso.regiao;
        EXPECT_EQ(a.entidade.toInt(), caso.unico ? 31 : 0);
    }
    // A second agent of the customer in region 1: neither none nor the only one.
    fx.execScript(QStringLiteral(
        "INSERT INTO TORVA_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, NOME, FANTASIA, ATIVA) VALUES "
        "(202, 32, 'Agente Trinta e Dois', 'Agente 32', 1);"
        "INSERT INTO TORVA_FIN.REPRESENTANTE (CODIGO_REPRESENTANTE, RAZAO_SOCIAL, ID_ENTIDADE) VALUES (32, 'Agente', 202);"
        "INSERT INTO TORVA_FIN.CLIENTE_REPRESENTANTE (CODIGO_CLIENTE, CODIGO_REPRESENTANTE) VALUES (1, 32);"
        "INSERT INTO TORVA_FIN.REGIAO_REPRESENTANTE (CODIGO_REPRESENTANTE, SEQUENCIAL_REGIAO_VENDA) VALUES (32, 1);"));
    doCabecalho("CODIGO_ENTIDADE_CLIENTE")->setValue(1);
    const orders::PedidoCabecalho::AgenteDoCliente dois = c.RepresentanteDoCliente(1);
    EXPECT_FALSE(dois.nenhum);
    EXPECT_FALSE(dois.unico);
}

TEST_F(CabecalhoClienteTest, AUserWhoIsAnAgentGivesANewOrderItsAgentAndAnotherUserNone)
{
    orders::PedidoCabecalho& c = *cabecalho_;
    doCabecalho("CODIGO_REPRESENTANTE")->setValue(77);
    doCabecalho("NOME_FANTASIA_REPRESENTANTE")->setValue("Outro");
    // A user who is no agent: an order that exists keeps its agent, a new one loses it.
    EXPECT_FALSE(c.RepresentanteDoUsuario(false).digitando);
    EXPECT_EQ(doCabecalho("CODIGO_REPRESENTANTE")->asInteger(), 77);
    EXPECT_FALSE(c.RepresentanteDoUsuario(true).digitando);
    EXPECT_TRUE(doCabecalho("CODIGO_REPRESENTANTE")->isNull());
    EXPECT_TRUE(doCabecalho("NOME_FANTASIA_REPRESENTANTE")->isNull());

    // The user is agent 31; a supervisor may choose another agent, a plain agent not.
    fx.execScript(
        QStringLiteral("UPDATE TORVA_RH.FUNCIONARIO SET ID_ENTIDADE = 201 WHERE USERNAME = 'TESTE';"
                       "UPDATE TORVA_FIN.REPRESENTANTE SET TIPO_AGENTE = 'S' WHERE CODIGO_REPRESENTANTE = 31;"));
    const orders::PedidoCabecalho::RepresentanteUsuario supervisor = c.RepresentanteDoUsuario(true);
    EXPECT_TRUE(supervisor.digitando);
    EXPECT_EQ(supervisor.entidade, 31);
    EXPECT_EQ(supervisor.tipo, "S");
    EXPECT_TRUE(supervisor.escolheOutros);
    EXPECT_EQ(doCabecalho("CODIGO_REPRESENTANTE")->asInteger(), 31);
    EXPECT_EQ(doCabecalho("CODIGO_ENTIDADE_REPRESENTANTE")->asInteger(), 31);
    EXPECT_EQ(doCabecalho("NOME_FANTASIA_REPRESENTANTE")->asString(), "Agente 31");
    fx.execScript(
        QStringLiteral("UPDATE TORVA_FIN.REPRESENTANTE SET TIPO_AGENTE = 'R' WHERE CODIGO_REPRESENTANTE = 31;"));
    doCabecalho("CODIGO_REPRESENTANTE")->setValue(77);
    EXPECT_FALSE(c.RepresentanteDoUsuario(false).escolheOutros);
    EXPECT_EQ(doCabecalho("CODIGO_REPRESENTANTE")->asInteger(), 77);
}

TEST_F(CabecalhoClienteTest, TheAgentMayBeChangedUntilTheOrderIsInvoicedCancelledOrReinvoiced)
{
    struct Caso {
        const char* condicao;
        int refaturado;
        bool alteravel;
    } casos[] = {{"ABERTO", 0, true}, {"FATURADO", 0, false}, {"CANCELADO", 0, false}, {"ABERTO", 1, false}};
    for (const Caso& caso : casos) {
        doCabecalho("CONDICAO_PEDIDO")->setValue(caso.condicao);
        doCabecalho("PEDIDO_REFATURADO")->setValue(caso.refaturado);
        EXPECT_EQ(cabecalho_->RepresentanteAlteravel(), caso.alteravel) << caso.condicao << caso.refaturado;
    }
}
