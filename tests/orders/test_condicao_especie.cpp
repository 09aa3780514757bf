// The order editor's payment condition and payment species: the defaults a new customer brings, the
// species a company that derives species gives, the checks on leaving each field as a user does, the
// searches, and the step that opens the first item once the header is complete.
#include "ComercialFixture.h"
#include "ItemEditorScript.h"

#include "platform/ui/DBEdit.h"

#include <QCheckBox>

using platform::ui::Answer;
using platform::ui::MsgKind;

TEST_F(ComercialTest, TheConditionDefaultTakesASingleConditionAndLocksItElseProposesTheMainOne)
{
    basetest::Script script;
    struct Caso {
        int cliente;
        const char* tabela;
        const char* condicao;
        bool travada;
    } casos[] = {
        {2, "10", "30", true},  // its situation allows one
        {1, "10", "30", false}, // several: the situation's main one, left open
        {1, "20", "60", true},  // the table prices only one of them
    };
    for (const Caso& caso : casos) {
        TF_DigitacaoPedidoDetalhe& ed = novoPara(caso.cliente, {{"NUMERO_TABELA", caso.tabela}});
        ed.CondicaoPagamentoPadraoCliente();
        EXPECT_EQ(campo("CODIGO_CONDICAO_PAGAMENTO")->asString(), caso.condicao) << caso.cliente << caso.tabela;
        EXPECT_EQ(campo("SEQUENCIAL_CONDICAO_PAGAMENTO")->asInteger(),
                  QString::fromLatin1(caso.condicao) == u"30" ? 1 : 2);
        EXPECT_FALSE(campo("DESCRICAO_CONDICAO_PAGAMENTO")->isNull());
        EXPECT_EQ(c("DBEdit6")->isEnabled(), !caso.travada) << caso.cliente << caso.tabela;
        EXPECT_EQ(c("B_CondicaoPagamento")->isEnabled(), !caso.travada);
        EXPECT_EQ(ed.Cabecalho.CondicaoPagamento_OK, caso.travada) << caso.cliente << caso.tabela;
        fecha();
    }
    EXPECT_TRUE(script.shown().isEmpty());
}

TEST_F(ComercialTest, LeavingTheConditionChecksTheSituationTheInstalmentsAndThePriceTable)
{
    basetest::Script script;
    fx.execScript(
        "INSERT INTO TORVA_FIN.CONDICAO_SITUACAO (SEQUENCIAL_SITUACAO_CLIENTE, SEQUENCIAL_CONDICAO_PAGAMENTO, "
        "CODIGO_EMPRESA) VALUES (2, 2, 2);");
    const char* const kNaoAutorizada = "Esta Condição de Pagamento não é autorizada para este Cliente!";
    struct Caso {
        int cliente;
        const char* codigo;
        const char* texto; // nullptr: accepted
        MsgKind tipo;
    } casos[] = {
        {1, "77", kNaoAutorizada, MsgKind::Error}, // not registered
        {1, "90", kNaoAutorizada, MsgKind::Error}, // no instalments: the situation check already requires them
        {2, "60", kNaoAutorizada, MsgKind::Error}, // allowed in company 2 only
        {1, "AV", "Esta Condição de Pagamento não está cadastrada para a tabela de preço informada !",
         MsgKind::Warning},
        {1, "60", nullptr, MsgKind::Warning},
    };
    for (const Caso& caso : casos) {
        TF_DigitacaoPedidoDetalhe& ed = novoPara(caso.cliente, {{"NUMERO_TABELA", "20"}});
        const int antes = int(script.shown().size());
        if (caso.texto)
            script.answer(Answer::Ok);
        digita("DBEdit6", QString::fromLatin1(caso.codigo));
        if (caso.texto) {
            EXPECT_EQ(script.last().text, QString::fromUtf8(caso.texto)) << caso.codigo;
            EXPECT_EQ(script.last().kind, caso.tipo) << caso.codigo;
            EXPECT_FALSE(ed.Cabecalho.CondicaoPagamento_OK);
        } else {
            EXPECT_EQ(int(script.shown().size()), antes);
            EXPECT_TRUE(ed.Cabecalho.CondicaoPagamento_OK);
            EXPECT_EQ(campo("DESCRICAO_CONDICAO_PAGAMENTO")->asString(), "60 dias");
            EXPECT_EQ(campo("SEQUENCIAL_CONDICAO_PAGAMENTO")->asInteger(), 2);
        }
        fecha();
    }

    // An unregistered "0" passes without a word; emptied, the field clears its description and key.
    novoPara(1, {{"NUMERO_TABELA", "20"}});
    const int antes = int(script.shown().size());
    digita("DBEdit6", "0");
    EXPECT_EQ(int(script.shown().size()), antes);
    digita("DBEdit6", "60");
    apaga("DBEdit6");
    EXPECT_TRUE(campo("SEQUENCIAL_CONDICAO_PAGAMENTO")->isNull());
    EXPECT_TRUE(campo("DESCRICAO_CONDICAO_PAGAMENTO")->isNull());
}

TEST_F(ComercialTest, TheConditionSearchOffersWhatTheSituationTheCompanyAndTheTableAllow)
{
    basetest::Script script;
    TF_DigitacaoPedidoDetalhe& ed = novoPara(1, {{"NUMERO_TABELA", "10"}});
    QStringList codigos;
    script.modal([&](QDialog&) {
        EXPECT_EQ(F_PesquisaGlobal5->Query->fieldNames(), (QStringList{"Descrição", "Código"}));
        codigos = coluna(*F_PesquisaGlobal5->Query, "Código");
        EXPECT_TRUE(F_PesquisaGlobal5->Query->locate(QStringLiteral("Código"), QStringLiteral("AV")));
        return int(Answer::Ok);
    });
    foca(c("DBEdit6"));
    screentest::press(c("DBEdit6"), Qt::Key_F3);
    codigos.sort();
    EXPECT_EQ(codigos, (QStringList{"30", "60", "AV"})); // 90 has no instalments
    EXPECT_EQ(campo("SEQUENCIAL_CONDICAO_PAGAMENTO")->asInteger(), 4);
    EXPECT_TRUE(ed.Cabecalho.CondicaoPagamento_OK);
}

TEST_F(ComercialTest, TheSpeciesDefaultTakesTheCustomersOnlyOrDefaultSpeciesElseTheAgentsOnlyOne)
{
    basetest::Script script;
    struct Caso {
        int cliente;
        bool semPadrao; // the customer's species lose their default flag
        int derivada;   // busca_especie_cobranca_venda
        int especie;    // 0: none written
        bool editavel, ok;
        const char* minimo;
    } casos[] = {
        {2, false, 0, 4, false, true, "Não há"},  // its only species, locked
        {1, false, 0, 2, true, false, "150,00"},  // two, its default proposed
        {1, false, 1, 2, false, false, "150,00"}, // ... and locked when species are derived
        {1, true, 0, 1, true, false, "Não há"},   // two, no default: the agent's only one
        {3, false, 0, 0, true, false, ""},        // none
    };
    for (const Caso& caso : casos) {
        parametros(QStringLiteral("BUSCA_ESPECIE_COBRANCA_VENDA = %1").arg(caso.derivada));
        fx.execScript(
            QStringLiteral("UPDATE TORVA_FIN.ESPECIE_COBRANCA_CLIENTE SET PADRAO = %1 WHERE ID_ESPECIE_COBRANCA = 2;")
                .arg(caso.semPadrao ? 0 : 1));
        TF_DigitacaoPedidoDetalhe& ed = novoPara(caso.cliente, {{"SEQUENCIAL_CONDICAO_PAGAMENTO", 1}});
        ed.EspecieCobrancaPadraoCliente();
        EXPECT_EQ(campo("ID_ESPECIE_COBRANCA")->asInteger(), caso.especie)
            << caso.cliente << caso.semPadrao << caso.derivada;
        EXPECT_EQ(campo("DESCR_VALOR_MIN_PARCELA")->asString(), QString::fromUtf8(caso.minimo)) << caso.cliente;
        EXPECT_EQ(c("DBEdit11")->isEnabled(), caso.editavel) << caso.cliente << caso.semPadrao << caso.derivada;
        EXPECT_EQ(c("B_EspeciePagamento")->isEnabled(), caso.editavel) << caso.cliente;
        EXPECT_EQ(ed.Cabecalho.EspeciePagamento_OK, caso.ok) << caso.cliente;
        EXPECT_EQ(ed.Cabecalho.especie_pagamento_cliente, caso.cliente == 1 ? 2 : caso.cliente == 2 ? 1 : 0);
        fecha();
    }
    EXPECT_TRUE(script.shown().isEmpty());
}

TEST_F(ComercialTest, DerivedSpeciesComeFromTheCustomerItsLastInvoicedOrderOrTheCompany)
{
    basetest::Script script;
    parametros("BUSCA_ESPECIE_COBRANCA_VENDA = 1, ID_ESPECIE_COBRANCA_PADRAO = 4");
    // Customer 3's invoiced orders of category 1 in company 1: the latest paid by card.
    pedido(50,
           {{"CODIGO_CLIENTE", 3}, {"SITUACAO", "F"}, {"ID_ESPECIE_COBRANCA", 2}, {"DATA_CRIACAO", hoje.addDays(-9)}});
    pedido(51,
           {{"CODIGO_CLIENTE", 3}, {"SITUACAO", "F"}, {"ID_ESPECIE_COBRANCA", 3}, {"DATA_CRIACAO", hoje.addDays(-2)}});
    pedido(52, {{"CODIGO_CLIENTE", 3}, {"SITUACAO", "A"}, {"ID_ESPECIE_COBRANCA", 1}, {"DATA_CRIACAO", hoje}});
    TF_DigitacaoPedidoDetalhe& ed = novoPara(3);
    EXPECT_EQ(ed.Cabecalho.buscaEspecieCobrancaPadrao(1, 1, 1, 1), 2); // the customer's default species
    EXPECT_EQ(ed.Cabecalho.buscaEspecieCobrancaPadrao(1, 1, 3, 1), 3); // its last invoiced order's
    EXPECT_EQ(ed.Cabecalho.buscaEspecieCobrancaPadrao(1, 2, 3, 1), 4); // none of that category: the company's
    EXPECT_EQ(ed.Cabecalho.buscaEspecieCobrancaPadrao(1, 1, 3, 2), 4); // nor in that company

    // The look-up a new customer runs takes the derived species with its type, and locks the field.
    campo("SEQUENCIAL_CATEGORIA_PEDIDO")->setAsInteger(1);
    campo("TIPO_ESPECIE_COBRANCA")->setAsString("CO");
    ed.EspecieCobrancaCliente();
    EXPECT_EQ(campo("ID_ESPECIE_COBRANCA")->asInteger(), 3);
    EXPECT_EQ(campo("DESCRICAO_ESPECIE_COBRANCA")->asString(), "Cartão");
    EXPECT_EQ(campo("TIPO_ESPECIE_COBRANCA")->asString(), "CT");
    EXPECT_TRUE(c<platform::ui::DBEdit>("DBEdit11")->isReadOnly());
    EXPECT_FALSE(c("B_EspeciePagamento")->isEnabled());

    // Leaving another category derives again, for that category.
    digita("DBEdit3", "2");
    EXPECT_EQ(campo("ID_ESPECIE_COBRANCA")->asInteger(), 4);
    EXPECT_EQ(campo("TIPO_ESPECIE_COBRANCA")->asString(), "CH");
    EXPECT_EQ(campo("DESCR_VALOR_MIN_PARCELA")->asString(), "Não há");
    EXPECT_TRUE(script.shown().isEmpty());
}

TEST_F(ComercialTest, TheSpeciesLookUpTakesAndChecksTheCustomersOnlySpeciesOrTheAgentsOnlyOne)
{
    basetest::Script script;
    struct Caso {
        int cliente;
        int especie; // 0: none
    } casos[] = {{2, 4}, {3, 1}, {1, 0}};
    for (const Caso& caso : casos) {
        TF_DigitacaoPedidoDetalhe& ed = novoPara(caso.cliente, {{"SEQUENCIAL_CONDICAO_PAGAMENTO", 1}});
        // the count left by another customer: the check still looks in the list the species came from
        ed.Cabecalho.especie_pagamento_cliente = caso.cliente == 2 ? 0 : 2;
        ed.EspecieCobrancaCliente();
        EXPECT_EQ(campo("ID_ESPECIE_COBRANCA")->asInteger(), caso.especie) << caso.cliente;
        EXPECT_EQ(ed.Cabecalho.EspeciePagamento_OK, caso.especie != 0) << caso.cliente; // the species exit ran
        EXPECT_EQ(c<platform::ui::DBEdit>("DBEdit11")->isReadOnly(), caso.especie != 0) << caso.cliente;
        fecha();
    }
    EXPECT_TRUE(script.shown().isEmpty());
}

TEST_F(ComercialTest, TheAgentsOnlySpeciesIsFoundByTheAgentCodeNotTheEntityCodeTheEditShows)
{
    basetest::Script script;
    // Agent 32 is entity 2032; its only species is 4. Customer 3 has no species of its own.
    fx.execScript(QStringLiteral(
        "INSERT INTO TORVA_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, NOME, FANTASIA, ATIVA) VALUES "
        "(202, 2032, 'Agente Trinta e Dois', 'Agente 32', 1);"
        "INSERT INTO TORVA_FIN.REPRESENTANTE (CODIGO_REPRESENTANTE, RAZAO_SOCIAL, ID_ENTIDADE) VALUES (32, 'Agente 32', 202);"
        "INSERT INTO TORVA_FIN.REGIAO_REPRESENTANTE (CODIGO_REPRESENTANTE, SEQUENCIAL_REGIAO_VENDA) VALUES (32, 1);"
        "INSERT INTO TORVA_FIN.ESPECIE_COBRANCA_REPRES (CODIGO_REPRESENTANTE, ID_ESPECIE_COBRANCA) VALUES (32, 4);"));
    struct Caso {
        const char* agente; // as typed in the agent edit
        int representante, especie;
    } casos[] = {{"2032", 32, 4}, {"31", 31, 1}};
    for (const Caso& caso : casos) {
        TF_DigitacaoPedidoDetalhe& ed = novoPara(3, {{"SEQUENCIAL_CONDICAO_PAGAMENTO", 1}});
        digita("DBEdit1", QString::fromLatin1(caso.agente));
        ASSERT_EQ(campo("CODIGO_REPRESENTANTE")->asInteger(), caso.representante) << caso.agente;
        ed.EspecieCobrancaCliente();
        EXPECT_EQ(campo("ID_ESPECIE_COBRANCA")->asInteger(), caso.especie) << caso.agente;
        EXPECT_TRUE(ed.Cabecalho.EspeciePagamento_OK) << caso.agente; // the species exit accepted it as the agent's
        EXPECT_TRUE(c<platform::ui::DBEdit>("DBEdit11")->isReadOnly()) << caso.agente;
        fecha();
    }
    EXPECT_TRUE(script.shown().isEmpty());
}

TEST_F(ComercialTest, LeavingTheSpeciesChecksTheConditionAndWhoseSpeciesItIs)
{
    basetest::Script script;
    struct Caso {
        int cliente, condicao;
        const char* especie;
        const char* texto;
    } casos[] = {
        {2, 2, "4", "Essa Espécie Cobrança não localizada ou não permitida para a Condição de Pagamento!"},
        {1, 1, "1", "Essa Espécie Cobrança não é autorizada para este Cliente!"},
        {3, 1, "2", "Essa Espécie Cobrança não é deste Representante!"},
    };
    for (const Caso& caso : casos) {
        TF_DigitacaoPedidoDetalhe& ed = novoPara(caso.cliente, {{"SEQUENCIAL_CONDICAO_PAGAMENTO", caso.condicao},
                                                                {"DESCRICAO_ESPECIE_COBRANCA", "Anterior"},
                                                                {"DESCR_VALOR_MIN_PARCELA", "Não há"}});
        ed.Cabecalho.especie_pagamento_cliente = caso.cliente == 3 ? 0 : 1;
        script.answer(Answer::Ok);
        digita("DBEdit11", QString::fromLatin1(caso.especie));
        EXPECT_EQ(script.last().text, QString::fromUtf8(caso.texto)) << caso.especie;
        EXPECT_EQ(script.last().kind, MsgKind::Warning);
        EXPECT_FALSE(ed.Cabecalho.EspeciePagamento_OK);
        // refused with the condition, the species shows nothing; refused as another's, it keeps its texts
        const bool condicao = caso.condicao == 2;
        EXPECT_EQ(campo("DESCRICAO_ESPECIE_COBRANCA")->isNull(), condicao) << caso.especie;
        EXPECT_EQ(campo("DESCR_VALOR_MIN_PARCELA")->isNull(), condicao) << caso.especie;
        fecha();
    }

    // The customer's card species: the payment panel and its waiting text; the focus goes on to the delivery date.
    TF_DigitacaoPedidoDetalhe& ed = novoPara(1, {{"SEQUENCIAL_CONDICAO_PAGAMENTO", 1}});
    ed.Cabecalho.especie_pagamento_cliente = 2;
    const int antes = int(script.shown().size());
    digita("DBEdit11", "3");
    EXPECT_EQ(int(script.shown().size()), antes);
    EXPECT_TRUE(ed.Cabecalho.EspeciePagamento_OK);
    EXPECT_EQ(campo("DESCRICAO_ESPECIE_COBRANCA")->asString(), "Cartão");
    EXPECT_EQ(campo("TIPO_ESPECIE_COBRANCA")->asString(), "CT");
    EXPECT_TRUE(c("pnlSituacaoPagamento")->isVisibleTo(&ed));
    EXPECT_EQ(campo("DESCRICAO_CARTAO_SITUACAO")->asString(), "Aguardando geração do link.");
    EXPECT_TRUE(c("CheckBox1")->hasFocus());
    // Without a condition only the ownership is checked: the texts stay as they were.
    campo("SEQUENCIAL_CONDICAO_PAGAMENTO")->clear();
    ed.Cabecalho.EspeciePagamento_OK = false;
    digita("DBEdit11", "2");
    EXPECT_EQ(int(script.shown().size()), antes);
    EXPECT_TRUE(ed.Cabecalho.EspeciePagamento_OK);
    EXPECT_EQ(campo("DESCRICAO_ESPECIE_COBRANCA")->asString(), "Cartão");
    // Emptied, the field clears its texts.
    apaga("DBEdit11");
    for (const char* f : {"DESCRICAO_ESPECIE_COBRANCA", "TIPO_ESPECIE_COBRANCA", "DESCR_VALOR_MIN_PARCELA"})
        EXPECT_TRUE(campo(f)->isNull()) << f;
}

TEST_F(ComercialTest, TheSpeciesSearchListsTheCustomersOrTheAgentsSpeciesAllowedWithTheCondition)
{
    basetest::Script script;
    TF_DigitacaoPedidoDetalhe& ed = novoPara(1, {{"SEQUENCIAL_CONDICAO_PAGAMENTO", 1}});
    ed.Cabecalho.especie_pagamento_cliente = 2;
    script.modal([&](QDialog&) {
        EXPECT_EQ(F_PesquisaGlobal5->Query->fieldNames(), (QStringList{"Descrição", "Código", "Tipo"}));
        EXPECT_TRUE(F_PesquisaGlobal5->Query->locate(QStringLiteral("Tipo"), QStringLiteral("Cartão de Crédito")));
        return int(Answer::Ok);
    });
    foca(c("DBEdit11"));
    screentest::press(c("DBEdit11"), Qt::Key_F3);
    EXPECT_EQ(campo("ID_ESPECIE_COBRANCA")->asInteger(), 3);
    fecha();

    // None of customer 2's species goes with condition 60.
    TF_DigitacaoPedidoDetalhe& outro = novoPara(2, {{"SEQUENCIAL_CONDICAO_PAGAMENTO", 2}});
    outro.Cabecalho.especie_pagamento_cliente = 1;
    script.answer(Answer::Ok);
    screentest::click(c<QToolButton>("B_EspeciePagamento"));
    EXPECT_EQ(script.last().text,
              "As Espécies de Cobrança permitidas neste Cliente não estão cadastradas na Condição, verifique!");
    EXPECT_TRUE(campo("ID_ESPECIE_COBRANCA")->isNull());
}

TEST_F(ComercialTest, AFieldThatCompletesTheHeaderOfANewOrderOpensItsFirstItem)
{
    basetest::Script script;
    TF_DigitacaoPedidoDetalhe& ed = novoPara(1, {{"NUMERO_TABELA", "20"}, {"SEQUENCIAL_CONDICAO_PAGAMENTO", 1}});
    // The header here is only as complete as the flags say: the posting checks stay off.
    F_DigitacaoPedido->Cabecalho.validarGravacaoPedido = false;
    contaAdiciona();
    completa(ed);
    ed.Cabecalho.Secao_OK = false; // not needed by the other fields' step
    ed.Cabecalho.especie_pagamento_cliente = 2;
    ed.Cabecalho.EspeciePagamento_OK = false;
    otest::saiDoItem(script);
    digita("DBEdit11", "2");
    EXPECT_EQ(adiciona, 1);
    // The first item stores the header, so the rest runs on another new order.
    fecha();
    // Its species is the customer's: the editor checks it again when the item editor gives the focus back.
    TF_DigitacaoPedidoDetalhe& outro =
        novoPara(1, {{"NUMERO_TABELA", "20"}, {"SEQUENCIAL_CONDICAO_PAGAMENTO", 1}, {"ID_ESPECIE_COBRANCA", 2}});
    F_DigitacaoPedido->Cabecalho.validarGravacaoPedido = false;
    contaAdiciona();
    completa(outro);
    outro.Cabecalho.Secao_OK = false;
    // Still incomplete: no item, and no focus move.
    outro.Cabecalho.CondicaoPagamento_OK = false;
    outro.Cabecalho.TabelaPreco_OK = false;
    digita("DBEdit6", "60");
    EXPECT_EQ(adiciona, 1);
    EXPECT_TRUE(outro.Cabecalho.CondicaoPagamento_OK);
    otest::saiDoItem(script);
    digita("DBEdit5", "20");
    EXPECT_EQ(adiciona, 2);
    // Only the item editor was shown, once for each order.
    EXPECT_EQ(script.shown().size(), 2);
    EXPECT_EQ(otest::itensMostrados(script), 2);
}
