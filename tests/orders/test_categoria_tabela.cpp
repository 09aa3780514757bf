// The order editor's category and price table: the defaults a new customer brings, the checks on leaving
// each field as a user does, the searches, and the currency index of a company of country 5860.
#include "ComercialFixture.h"

#include "platform/Abort.h"
#include "platform/ui/DataGrid.h"

using platform::ui::Answer;
using platform::ui::MsgKind;

namespace {
const char* const kCategoriaRecusada = "Categoria não localizada! Verifique se a Categoria pertence a este Cliente ou "
                                       "Representante, ou se está ativa!";
}

TEST_F(ComercialTest, TheCategoryDefaultFollowsTheCompanysCategoryFilter)
{
    basetest::Script script;
    struct Caso {
        int filtro, cliente;
        int categoria; // 0: none written
        bool notaDevolucao;
    } casos[] = {
        {0, 1, 2, true},  // the agent's default
        {1, 1, 3, false}, // the customer's default, a category that needs a return note
        {2, 1, 2, true},  // both, the agent's first
        {3, 1, 3, false}, // both, the customer's first
        {1, 2, 0, true},  // two candidates, no default: nothing
        {1, 3, 0, true},  // no candidate
        {9, 1, 0, true},  // a filter with no statement
    };
    for (const Caso& caso : casos) {
        parametros(QStringLiteral("FILTRO_CATEGORIA_PEDIDO = %1").arg(caso.filtro));
        TF_DigitacaoPedidoDetalhe& ed = novoPara(caso.cliente);
        ed.CategoriaPadraoCliente();
        EXPECT_EQ(campo("SEQUENCIAL_CATEGORIA_PEDIDO")->asInteger(), caso.categoria)
            << caso.filtro << "/" << caso.cliente;
        EXPECT_EQ(ed.Cabecalho.Categoria_OK, caso.categoria != 0) << caso.filtro << "/" << caso.cliente;
        EXPECT_EQ(ed.Cabecalho.NotaDevolucao_Ok, caso.notaDevolucao) << caso.filtro << "/" << caso.cliente;
        if (caso.categoria) {
            EXPECT_EQ(c("pnlNotaDevolucao")->isVisibleTo(&ed), !caso.notaDevolucao) << caso.filtro;
        }
        fecha();
    }
    EXPECT_TRUE(script.shown().isEmpty());

    // A single candidate with no default is taken too; the default ignores ATIVA, the exit it runs refuses.
    fx.execScript("DELETE FROM TORVA_VEN.CATEGORIA_PEDIDO_REPRESENTANTE WHERE SEQUENCIAL_CATEGORIA_PEDIDO <> 4;");
    parametros("FILTRO_CATEGORIA_PEDIDO = 0");
    TF_DigitacaoPedidoDetalhe& ed = novoPara(1);
    script.answer(Answer::Ok);
    // the refusal ends the customer's exit that runs the default
    EXPECT_THROW(ed.CategoriaPadraoCliente(), platform::Abort);
    EXPECT_EQ(script.last().text, kCategoriaRecusada);
    EXPECT_EQ(campo("SEQUENCIAL_CATEGORIA_PEDIDO")->asInteger(), 4);
    EXPECT_FALSE(ed.Cabecalho.Categoria_OK);
}

TEST_F(ComercialTest, LeavingTheCategoryChecksItAgainstTheFilterAndShowsTheReturnNotePanel)
{
    basetest::Script script;
    parametros("FILTRO_CATEGORIA_PEDIDO = 0");
    TF_DigitacaoPedidoDetalhe& ed = novoPara(1, {{"NOTA_DEVOLUCAO", 5}});
    for (const char* recusada : {"4", "3"}) { // the agent's but inactive; the customer's only
        script.answer(Answer::Ok);
        digita("DBEdit3", QString::fromLatin1(recusada));
        EXPECT_EQ(script.last().text, kCategoriaRecusada) << recusada;
        EXPECT_EQ(script.last().kind, MsgKind::Warning);
        EXPECT_FALSE(ed.Cabecalho.Categoria_OK);
        EXPECT_TRUE(c("DBEdit3")->hasFocus());
        // an inactive category has no description; an active one keeps what was written before the refusal
        EXPECT_EQ(campo("DESCRICAO_CATEGORIA")->asString(), recusada == QStringLiteral("4") ? "" : "Troca");
    }
    const int mensagens = int(script.shown().size());
    digita("DBEdit3", "2");
    EXPECT_EQ(int(script.shown().size()), mensagens);
    EXPECT_TRUE(ed.Cabecalho.Categoria_OK);
    EXPECT_EQ(campo("DESCRICAO_CATEGORIA")->asString(), "Bonificação");
    EXPECT_TRUE(campo("NOTA_DEVOLUCAO")->isNull());
    EXPECT_FALSE(c("pnlNotaDevolucao")->isVisibleTo(&ed));
    EXPECT_TRUE(ed.Cabecalho.NotaDevolucao_Ok);
    fecha();

    // The customer's category that bills missing products asks for its return note.
    parametros("FILTRO_CATEGORIA_PEDIDO = 1");
    TF_DigitacaoPedidoDetalhe& outro = novoPara(1);
    digita("DBEdit3", "3");
    EXPECT_TRUE(outro.Cabecalho.Categoria_OK);
    EXPECT_TRUE(c("pnlNotaDevolucao")->isVisibleTo(&outro));
    EXPECT_FALSE(outro.Cabecalho.NotaDevolucao_Ok);
    // Emptied, the field clears the description and checks nothing.
    apaga("DBEdit3");
    EXPECT_TRUE(campo("DESCRICAO_CATEGORIA")->isNull());
    EXPECT_EQ(int(script.shown().size()), mensagens);
}

TEST_F(ComercialTest, TheCategorySearchOffersTheActiveCategoriesOfTheCompanyAgentFirst)
{
    basetest::Script script;
    parametros("FILTRO_CATEGORIA_PEDIDO = 2");
    novoPara(1);
    QStringList codigos;
    script.modal([&](QDialog&) {
        EXPECT_EQ(F_PesquisaGlobal5->Query->fieldNames(),
                  (QStringList{"Código", "Descrição", "Padrão", "Principal", "TIPO"}));
        codigos = coluna(*F_PesquisaGlobal5->Query, "Código");
        EXPECT_TRUE(F_PesquisaGlobal5->Query->locate(QStringLiteral("Código"), 1));
        return int(Answer::Ok);
    });
    foca(c("DBEdit3"));
    screentest::press(c("DBEdit3"), Qt::Key_F3);
    // the agent's (default first), then the customer's; neither the inactive 4 nor company 2's 5
    EXPECT_EQ(codigos, (QStringList{"2", "1", "3", "1"}));
    EXPECT_EQ(campo("SEQUENCIAL_CATEGORIA_PEDIDO")->asInteger(), 1);
    EXPECT_EQ(campo("DESCRICAO_CATEGORIA")->asString(), "Venda");
    EXPECT_TRUE(F_DigitacaoPedidoDetalhe->Cabecalho.Categoria_OK);
}

TEST_F(ComercialTest, ThePriceTableDefaultTakesTheCustomersDefaultAndLocksOnlyASingleChoice)
{
    basetest::Script script;
    struct Caso {
        int cliente;
        bool agenteComUma;
        const char* tabela; // nullptr: none written
        bool editavel;
        bool mix;      // the table negotiates per order
        bool unidades; // it varies with the units sold: the grid shows their columns
    } casos[] = {
        {1, false, "20", true, false, false},    // two of its own, its default first
        {2, false, "30", false, false, true},    // one of its own
        {3, false, nullptr, true, false, false}, // none of its own, the agent has two in use
        {3, true, "40", false, true, true},      // none of its own, the agent has one
    };
    for (const Caso& caso : casos) {
        if (caso.agenteComUma)
            fx.execScript("DELETE FROM TORVA_VEN.TABELA_PRECO_REPRESENTANTE WHERE SEQUENCIAL_TABELA_PRECO = 1;");
        TF_DigitacaoPedidoDetalhe& ed = novoPara(caso.cliente);
        ed.TabelaPrecoPadraoCliente();
        EXPECT_EQ(campo("NUMERO_TABELA")->asString(), caso.tabela ? QString::fromLatin1(caso.tabela) : QString())
            << caso.cliente;
        EXPECT_EQ(ed.Cabecalho.TabelaPreco_OK, caso.tabela != nullptr) << caso.cliente;
        EXPECT_EQ(c("DBEdit5")->isEnabled(), caso.editavel) << caso.cliente;
        EXPECT_EQ(c("B_TabelaPreco")->isEnabled(), caso.editavel) << caso.cliente;
        EXPECT_EQ(F_DigitacaoPedido->Cabecalho.vExibirQtdeNegociadaMixProduto, caso.mix) << caso.cliente;
        EXPECT_EQ(c<platform::ui::DataGrid>("cxGridItens")->isColumnVisible("QUANTIDADE_ITEM_FATOR"), caso.unidades)
            << caso.cliente;
        EXPECT_EQ(c<platform::ui::DataGrid>("cxGridItens")->isColumnVisible("PRECO_MINIMO"), caso.unidades)
            << caso.cliente;
        fecha();
    }
    EXPECT_TRUE(script.shown().isEmpty());
}

TEST_F(ComercialTest, LeavingThePriceTableRefusesABlockedTableOrOneNeitherTheCustomersNorTheAgents)
{
    basetest::Script script;
    fx.execScript(QStringLiteral(
        "INSERT INTO TORVA_VEN.OCORRENCIA_TABELA_PRECO (SEQUENCIAL_OCORRENCIA_TABELA, SEQUENCIAL_TABELA_PRECO, DATA, SITUACAO) "
        "VALUES (1, 2, ORA_SYSDATE() - 10, 'B'), (2, 2, ORA_SYSDATE() - 1, 'A'), (3, 1, ORA_SYSDATE() - 10, 'A'), "
        "(4, 1, ORA_SYSDATE() - 1, 'B');"));
    TF_DigitacaoPedidoDetalhe& ed = novoPara(1);
    struct Caso {
        const char* tabela;
        const char* texto;
    } casos[] = {
        {"10", "Não é possível realizar esta operação com uma Tabela Bloqueada!"}, // latest occurrence "B"
        {"40",
         "Essa Tabela de Preço não pertence ao Cliente ou ao Representante!"}, // the agent's, the customer has its own
    };
    for (const Caso& caso : casos) {
        script.answer(Answer::Ok);
        digita("DBEdit5", QString::fromLatin1(caso.tabela));
        EXPECT_EQ(script.last().text, QString::fromUtf8(caso.texto)) << caso.tabela;
        EXPECT_EQ(script.last().kind, MsgKind::Warning);
        EXPECT_TRUE(c("DBEdit5")->hasFocus());
        EXPECT_FALSE(ed.Cabecalho.TabelaPreco_OK);
    }
    // A table blocked once and released since is the customer's: it brings its kind and description.
    const int mensagens = int(script.shown().size());
    script.modal([&](QDialog&) {
        EXPECT_EQ(F_PesquisaGlobal5->Query->fieldNames().mid(0, 2), (QStringList{"Descrição", "Número"}));
        EXPECT_EQ(coluna(*F_PesquisaGlobal5->Query, "Número"), (QStringList{"10", "20"}));
        EXPECT_TRUE(F_PesquisaGlobal5->Query->locate(QStringLiteral("Número"), QStringLiteral("20")));
        return int(Answer::Ok);
    });
    foca(c("DBEdit5"));
    screentest::press(c("DBEdit5"), Qt::Key_F3);
    EXPECT_EQ(int(script.shown().size()), mensagens + 1); // only the search
    EXPECT_EQ(campo("NUMERO_TABELA")->asString(), "20");
    EXPECT_EQ(campo("DESCRICAO_TABELA_PRECO")->asString(), "Tabela Vinte");
    EXPECT_EQ(campo("TIPO_PRECO")->asString(), "CO");
    EXPECT_EQ(campo("TIPO_QTDE_NEGOCIADA")->asString(), "I");
    EXPECT_TRUE(ed.Cabecalho.TabelaPreco_OK);
    fecha();

    // A customer without tables takes the agent's, and the search lists the agent's tables in use.
    TF_DigitacaoPedidoDetalhe& outro = novoPara(3);
    PesquisaParametros valores;
    EXPECT_TRUE(outro.Cabecalho.alimentaSqlTabelaPreco("P", valores).contains("T.SEQUENCIAL_TABELA_PRECO"));
    digita("DBEdit5", "40");
    EXPECT_TRUE(outro.Cabecalho.TabelaPreco_OK);
    EXPECT_TRUE(F_DigitacaoPedido->Cabecalho.vExibirQtdeNegociadaMixProduto);
    EXPECT_EQ(int(script.shown().size()), mensagens + 1);
}

TEST_F(ComercialTest, TablesPerCompanyAndTheCurrencyIndexOfACompanyOfCountry5860)
{
    basetest::Script script;
    fx.execScript(QStringLiteral(
        "UPDATE TORVA.CONFIG_TORVA SET CODIGO_PAIS_EMPRESA = 5860;"
        "UPDATE TORVA_VEN.PARAMETROS SET TABELA_PRECO_DESCENTRALIZADA = 1;"
        "INSERT INTO TORVA_FIN.INDICE (CODIGO_INDICE, DESCRICAO) VALUES (2, 'Dólar');"
        "UPDATE TORVA_VEN.TABELA_PRECO SET CODIGO_INDICE = 2 WHERE SEQUENCIAL_TABELA_PRECO = 2;"
        // the same number in company 2, blocked there
        "INSERT INTO TORVA_VEN.TABELA_PRECO (SEQUENCIAL_TABELA_PRECO, NUMERO_TABELA, DESCRICAO, CODIGO_EMPRESA, TIPO_PRECO, "
        "CANCELADO) VALUES (6, '20', 'Vinte da Filial', 2, 'UN', 0);"
        "INSERT INTO TORVA_VEN.OCORRENCIA_TABELA_PRECO (SEQUENCIAL_OCORRENCIA_TABELA, SEQUENCIAL_TABELA_PRECO, DATA, SITUACAO) "
        "VALUES (1, 6, ORA_SYSDATE(), 'B');"));
    TF_DigitacaoPedidoDetalhe& ed = novoPara(1);
    digita("DBEdit5", "20");
    EXPECT_TRUE(script.shown().isEmpty());
    EXPECT_EQ(campo("DESCRICAO_TABELA_PRECO")->asString(), "Tabela Vinte - Dólar");
    EXPECT_EQ(ed.Cabecalho.vIndiceDolar, 2);
    EXPECT_TRUE(ed.Cabecalho.TabelaPreco_OK);

    // A table without an index: no index, and the negotiated-quantity columns are cleared.
    digita("DBEdit5", "10");
    EXPECT_EQ(campo("DESCRICAO_TABELA_PRECO")->asString(), "Tabela Dez");
    EXPECT_EQ(ed.Cabecalho.vIndiceDolar, 0);
    EXPECT_TRUE(campo("TIPO_QTDE_NEGOCIADA")->isNull());
}

TEST_F(ComercialTest, ThePriceTableSettingIsReadFromTheConfiguration)
{
    TF_DigitacaoPedidoDetalhe& ed = novoPara(1);
    EXPECT_FALSE(ed.Itens.ValidaTabelaPreco());
    fx.execScript("UPDATE TORVA.CONFIG_TORVA SET UTILIZA_TABELA_PRECO = 1;");
    EXPECT_TRUE(ed.Itens.ValidaTabelaPreco());
}
