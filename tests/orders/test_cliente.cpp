// The order editor's customer field, typed, searched and left as a user does: the agent (and region) link,
// what the customer brings to the header, the address and active-entity checks, the unchanged and empty
// field, the agent's pick-up from the customer, and the step that opens the first item.
#include "EditorFieldsFixture.h"
#include "ItemEditorScript.h"

#include "platform/Abort.h"
#include "platform/ui/DBEdit.h"

#include <QApplication>
#include <QLabel>
#include <QToolButton>

using platform::ui::Answer;
using platform::ui::MsgKind;

class ClienteTest : public EditorFieldsTest {
protected:
    void SetUp() override
    {
        EditorFieldsTest::SetUp();
        // Customer 1 (region 1) and 2 (region 2) are agent 31's; customer 3's link was removed. Agent 31
        // serves region 1, agent 32 no region. Every address is complete.
        fx.execScript(QStringLiteral(
            "INSERT INTO TORVA_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, NOME, FANTASIA, ATIVA, CEP) VALUES "
            "(102, 2, 'Cliente Dois Ltda', 'Cliente Dois', 1, '79000-001'), "
            "(103, 3, 'Cliente Tres Ltda', 'Cliente Tres', 1, '79000-001'), "
            "(202, 32, 'Agente Trinta e Dois', 'Agente 32', 1, NULL);"
            "UPDATE TORVA_VEN.ENTIDADE SET CEP = '79000-001', ATIVA = 1 WHERE ID_ENTIDADE = 101;"
            "INSERT INTO TORVA_FIN.CLIENTE (CODIGO_CLIENTE, ID_ENTIDADE, RAZAO_SOCIAL, NOME_FANTAZIA, TIPO_PESSOA, UF, "
            "SEQUENCIAL_SITUACAO_CLIENTE, SEQUENCIAL_REGIAO_VENDA, CEP) VALUES "
            "(2, 102, 'Cliente Dois Ltda', 'Cliente Dois', 'J', 'SP', 1, 2, '79000-001'), "
            "(3, 103, 'Cliente Tres Ltda', 'Cliente Tres', 'J', 'SP', 1, 1, '79000-001');"
            "UPDATE TORVA_FIN.CLIENTE SET SEQUENCIAL_REGIAO_VENDA = 1, CEP = '79000-001' WHERE CODIGO_CLIENTE = 1;"
            "INSERT INTO TORVA_FIN.REPRESENTANTE (CODIGO_REPRESENTANTE, RAZAO_SOCIAL, ID_ENTIDADE) VALUES (32, 'Agente 32', 202);"
            "INSERT INTO TORVA_FIN.CLIENTE_REPRESENTANTE (CODIGO_CLIENTE, CODIGO_REPRESENTANTE, DATA_EXCLUSAO, "
            "USUARIO_EXCLUSAO) VALUES (1, 31, NULL, NULL), (2, 31, NULL, NULL), (3, 31, ORA_SYSDATE(), 'TESTE'), "
            "(1, 32, NULL, NULL);"
            "INSERT INTO TORVA_FIN.REGIAO_REPRESENTANTE (CODIGO_REPRESENTANTE, SEQUENCIAL_REGIAO_VENDA) VALUES (31, 1);"
            "INSERT INTO TORVA_FIN.REGIAO_USUARIO (USUARIO, SEQUENCIAL_REGIAO_VENDA) VALUES ('TESTE', 1), ('TESTE', 2);"
            "INSERT INTO TORVA_FIN.CIDADE (ID_CIDADE, CODIGO, DESCRICAO, UF, CODIGO_MUNICIPIO_IBGE) VALUES "
            "(10, 10, 'Campo Grande', 'MS', 5002704);"
            "INSERT INTO TORVA_FIN.CEP (CEP, CODIGO_CIDADE) VALUES ('79000-001', 10);"));
    }

    // A new order of the company with agent 31 already taken (filter "R" in company 1, "E" in company 2).
    TF_DigitacaoPedidoDetalhe& novo(int empresa, const otest::Valores& extra = {})
    {
        fx.session().execSql(QStringLiteral("BEGIN TORVA.PKG_TORVA.SET_EMPRESA(%1); END;").arg(empresa));
        otest::Valores v{
            {"CODIGO_ENTIDADE_REPRESENTANTE", 31}, {"CODIGO_REPRESENTANTE", 31}, {"SEQUENCIAL_REGIAO_VENDA", 1}};
        otest::sobrepoe(v, extra);
        // the opening clears the agent of a user who is none
        TF_DigitacaoPedidoDetalhe& ed = abreNovo(empresa);
        for (const auto& [nome, valor] : v)
            campo(nome.toLatin1().constData())->setValue(valor);
        return ed;
    }
    QString focado() { return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(); }

    // The message boxes shown (the search dialogs aside).
    static int mensagens(const basetest::Script& script)
    {
        int n = 0;
        for (const auto& d : script.shown())
            n += d.type == platform::ui::DialogType::Message;
        return n;
    }

    int adiciona = 0;
    void contaAdiciona()
    {
        QObject::connect(c<QToolButton>("B_Adiciona"), &QToolButton::clicked, [this] { ++adiciona; });
    }
};

TEST_F(ClienteTest, TheCustomerMustBeTheAgentsAndOfItsRegions)
{
    basetest::Script script;
    struct Caso {
        int empresa, agente;
        const char* cliente;
        const char* texto;
        bool codigoFica;
    } casos[] = {
        {2, 31, "3", "Este Cliente não é deste Representante!", true}, // link removed
        {1, 31, "2", "Este Cliente não é deste Representante ou o Cliente não pertence a Região de Venda informada!",
         false},
        {1, 32, "1", "Este Cliente não é deste Representante ou o Cliente não pertence a Região de Venda informada!",
         false},
    };
    for (const Caso& caso : casos) {
        novo(caso.empresa);
        // the agent is past its own check (agent 32 serves no region and could not be typed)
        foca(c("DBEdit4"));
        campo("CODIGO_ENTIDADE_REPRESENTANTE")->setAsInteger(caso.agente);
        campo("CODIGO_REPRESENTANTE")->setAsInteger(caso.agente);
        script.answer(Answer::Ok);
        digita("DBEdit4", QString::fromLatin1(caso.cliente));
        EXPECT_EQ(script.last().text, QString::fromUtf8(caso.texto)) << caso.cliente;
        EXPECT_EQ(script.last().kind, MsgKind::Warning);
        EXPECT_EQ(focado(), "DBEdit4") << caso.cliente;
        if (caso.codigoFica)
            EXPECT_EQ(campo("CODIGO_ENTIDADE_CLIENTE")->asInteger(), QString::fromLatin1(caso.cliente).toInt());
        else
            EXPECT_TRUE(campo("CODIGO_ENTIDADE_CLIENTE")->isNull());
        EXPECT_TRUE(campo("CODIGO_CLIENTE")->isNull());
        fecha();
    }
    // An agent without regions leaves only 0 in the region list.
    EXPECT_EQ(valor("SELECT COUNT(*) || '/' || MAX(NUMERO) FROM TORVA.CLAUSULA_IN WHERE CHAVE = 2").toString(), "1/0");

    // The agent's customer of its region is taken with its data and region.
    const int antes = int(script.shown().size());
    TF_DigitacaoPedidoDetalhe& ed = novo(1, {{"SEQUENCIAL_REGIAO_VENDA", QVariant()}});
    digita("DBEdit4", "1");
    EXPECT_EQ(int(script.shown().size()), antes);
    EXPECT_TRUE(ed.Cabecalho.Cliente_OK);
    EXPECT_TRUE(ed.Cabecalho.Secao_OK);
    EXPECT_EQ(campo("CODIGO_CLIENTE")->asInteger(), 1);
    EXPECT_EQ(campo("ID_ENTIDADE_CLIENTE")->asInteger(), 101);
    EXPECT_FALSE(campo("NOME_CLIENTE")->asString().isEmpty());
    EXPECT_EQ(campo("SEQUENCIAL_REGIAO_VENDA")->asInteger(), 1);
    EXPECT_EQ(campo("REGIAO_VENDA")->asString(), "Capital");
    EXPECT_EQ(ed.ufCliente(), "SP");
}

TEST_F(ClienteTest, TheCustomersRegionAddressAndEntityAreChecked)
{
    basetest::Script script;
    const char* const kCompleto =
        "UPDATE TORVA_FIN.CLIENTE SET SEQUENCIAL_REGIAO_VENDA = 1, CEP = '79000-001' WHERE CODIGO_CLIENTE = 1;"
        "UPDATE TORVA_VEN.ENTIDADE SET CEP = '79000-001', ATIVA = 1 WHERE ID_ENTIDADE = 101;"
        "UPDATE TORVA_FIN.CEP SET CODIGO_CIDADE = 10; UPDATE TORVA_FIN.CIDADE SET CODIGO_MUNICIPIO_IBGE = 5002704;";
    struct Caso {
        const char* dados;
        const char* texto;
        MsgKind tipo;
    } casos[] = {
        {"UPDATE TORVA_FIN.CLIENTE SET SEQUENCIAL_REGIAO_VENDA = NULL WHERE CODIGO_CLIENTE = 1;",
         " Este cliente não tem uma região de venda cadastrada.\r Cadastre uma região para o cliente ou informe uma região "
         "\r na tela de seleção de pedidos.",
         MsgKind::Information},
        {"UPDATE TORVA_VEN.ENTIDADE SET CEP = NULL WHERE ID_ENTIDADE = 101;",
         "Verifique o cadastro de entidade!\rCEP da entidade do cliente não informado!", MsgKind::Warning},
        {"UPDATE TORVA_FIN.CEP SET CODIGO_CIDADE = NULL;",
         "Verifique o cadastro de CEP!\rCidade não informada para o CEP da entidade do cliente!\rCEP: 79000-001",
         MsgKind::Warning},
        {"UPDATE TORVA_FIN.CIDADE SET CODIGO_MUNICIPIO_IBGE = NULL;",
         "Verifique o cadastro de cidade!\rCódigo do município no IBGE não informado!\rCidade: 10 - Campo Grande",
         MsgKind::Warning},
        {"UPDATE TORVA_FIN.CLIENTE SET CEP = '11111-111' WHERE CODIGO_CLIENTE = 1;",
         "Verifique o detalhe do cliente no cadastro de entidade!\rCEP do cliente não informado!", MsgKind::Warning},
        {"UPDATE TORVA_VEN.ENTIDADE SET ATIVA = 0 WHERE ID_ENTIDADE = 101;",
         "Atenção! Esse Cliente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! ", MsgKind::Error},
    };
    for (const Caso& caso : casos) {
        fx.execScript(QString::fromUtf8(caso.dados));
        novo(2, {{"SEQUENCIAL_REGIAO_VENDA", QVariant()}});
        script.answer(Answer::Ok);
        digita("DBEdit4", "1");
        EXPECT_EQ(script.last().text, QString::fromUtf8(caso.texto)) << caso.dados;
        EXPECT_EQ(script.last().kind, caso.tipo) << caso.dados;
        fecha();
        fx.execScript(QString::fromUtf8(kCompleto));
    }
}

TEST_F(ClienteTest, AnUnchangedHeaderRunsNoCheckAndAnEmptyFieldClearsTheCustomer)
{
    basetest::Script script;
    pedido(10);
    TF_DigitacaoPedidoDetalhe& ed = abreEditor(10, "CA");
    // A stored order opens with the field locked; one without items unlocks it once the item editor is
    // left without an item.
    auto* cliente = c<QLineEdit>("DBEdit4");
    EXPECT_FALSE(cliente->isEnabled());
    otest::saiDoItem(script);
    screentest::click(c<QToolButton>("B_Adiciona"));
    ASSERT_TRUE(cliente->isEnabled());
    // Data the checks would refuse: only a changed header would show it.
    fx.execScript("UPDATE TORVA_VEN.ENTIDADE SET CEP = NULL WHERE ID_ENTIDADE = 101;");
    const auto mostrados = script.shown().size();
    contaAdiciona();
    // Through the field and out with Tab, nothing typed.
    foca(cliente);
    screentest::press(cliente, Qt::Key_Tab);
    screentest::settle();
    EXPECT_EQ(script.shown().size(), mostrados);
    EXPECT_FALSE(ed.Cabecalho.Cliente_OK);
    EXPECT_EQ(campo("CODIGO_CLIENTE")->asInteger(), 1);

    // Emptied: the customer's code, name and entity go, and nothing is checked.
    foca(cliente);
    cliente->selectAll();
    screentest::press(cliente, Qt::Key_Backspace);
    screentest::press(cliente, Qt::Key_Tab);
    screentest::settle();
    EXPECT_EQ(script.shown().size(), mostrados);
    EXPECT_TRUE(campo("CODIGO_CLIENTE")->isNull());
    EXPECT_TRUE(campo("NOME_CLIENTE")->isNull());
    EXPECT_EQ(campo("ID_ENTIDADE_CLIENTE")->asInteger(), 0);
    EXPECT_TRUE(ed.ufCliente().isEmpty());
    EXPECT_EQ(adiciona, 0);
}

TEST_F(ClienteTest, AnIncompleteHeaderSendsTheFocusToTheFirstMissingField)
{
    basetest::Script script;
    // The customer brings its only category but no price table: the focus goes to the price table.
    TF_DigitacaoPedidoDetalhe* ed = &novo(1);
    contaAdiciona();
    digita("DBEdit1", "31");
    ASSERT_TRUE(ed->Cabecalho.Agente_OK);
    digita("DBEdit4", "1");
    EXPECT_TRUE(ed->Cabecalho.Categoria_OK);
    EXPECT_FALSE(ed->Cabecalho.TabelaPreco_OK);
    EXPECT_EQ(focado(), "DBEdit5");
    fecha();

    // Without a category: the focus goes to the category edit.
    fx.execScript("UPDATE TORVA_VEN.PARAMETROS SET FILTRO_CATEGORIA_PEDIDO = 9;");
    ed = &novo(1);
    digita("DBEdit1", "31");
    digita("DBEdit4", "1");
    EXPECT_FALSE(ed->Cabecalho.Categoria_OK);
    EXPECT_EQ(focado(), "DBEdit3");
    fecha();

    // A customer with commercial sections: the section comes first.
    fx.execScript("INSERT INTO TORVA_VEN.SECAO_COMERCIAL_CLIENTE (ID_SECAO_COMERCIAL, CODIGO_CLIENTE) VALUES (1, 1);");
    ed = &novo(1);
    digita("DBEdit1", "31");
    digita("DBEdit4", "1");
    EXPECT_FALSE(ed->Cabecalho.Secao_OK);
    EXPECT_TRUE(c("Panel_Secao")->isVisible());
    EXPECT_EQ(focado(), "DBEdit9");
    EXPECT_EQ(adiciona, 0);
    EXPECT_EQ(mensagens(script), 0);
}

TEST_F(ClienteTest, TheSearchOffersTheAgentsCustomersAndBringsTheAgentBack)
{
    basetest::Script script;
    const QStringList colunas{"Código", "Fantasia", "Razão Social", "CNPJ"};
    // By region, with agent and region: the agent's active customers of that region, checked at once.
    TF_DigitacaoPedidoDetalhe* ed = &novo(1);
    // Esc goes back to the agent.
    foca(c("DBEdit4"));
    screentest::press(c("DBEdit4"), Qt::Key_Escape);
    EXPECT_EQ(focado(), "DBEdit1");
    script.modal([&](QDialog&) {
        EXPECT_EQ(F_PesquisaGlobal5->Query->fieldNames(), colunas);
        EXPECT_EQ(coluna(*F_PesquisaGlobal5->Query, "Código"), QStringList{"1"});
        return int(Answer::Ok);
    });
    foca(c("DBEdit4"));
    screentest::press(c("DBEdit4"), Qt::Key_F3);
    EXPECT_TRUE(ed->Cabecalho.Cliente_OK);
    EXPECT_EQ(campo("CODIGO_CLIENTE")->asInteger(), 1);
    fecha();

    // Without an agent: every linked customer; the chosen one brings its region and its only agent there.
    ed = &novo(1, {{"CODIGO_ENTIDADE_REPRESENTANTE", QVariant()},
                   {"CODIGO_REPRESENTANTE", QVariant()},
                   {"SEQUENCIAL_REGIAO_VENDA", QVariant()}});
    script.modal([&](QDialog&) {
        EXPECT_EQ(coluna(*F_PesquisaGlobal5->Query, "Código"), (QStringList{"2", "3", "1"}));
        EXPECT_TRUE(F_PesquisaGlobal5->Query->locate(QStringLiteral("Código"), 1));
        return int(Answer::Ok);
    });
    screentest::click(c<QToolButton>("B_Cliente"));
    EXPECT_EQ(campo("SEQUENCIAL_REGIAO_VENDA")->asInteger(), 1);
    EXPECT_EQ(campo("CODIGO_ENTIDADE_REPRESENTANTE")->asInteger(), 31);
    EXPECT_EQ(campo("CODIGO_REPRESENTANTE")->asInteger(), 31);
    EXPECT_TRUE(ed->Cabecalho.Cliente_OK);
    // a cancelled search changes nothing
    script.modal(int(Answer::Cancel));
    screentest::click(c<QToolButton>("B_Cliente"));
    EXPECT_EQ(campo("CODIGO_ENTIDADE_CLIENTE")->asInteger(), 1);
    EXPECT_EQ(mensagens(script), 0);
}

TEST_F(ClienteTest, TheCustomersAgentIsTakenOnlyWhenItIsTheOnlyOneOfItsRegion)
{
    basetest::Script script;
    // Agent 32 serves region 1 too: customer 1 has two agents there and keeps the typed one.
    fx.execScript(
        "INSERT INTO TORVA_FIN.REGIAO_REPRESENTANTE (CODIGO_REPRESENTANTE, SEQUENCIAL_REGIAO_VENDA) VALUES (32, 1);");
    TF_DigitacaoPedidoDetalhe& ed = novo(1);
    campo("CODIGO_ENTIDADE_CLIENTE")->setAsInteger(1);
    ed.BuscaRepresentanteCliente();
    EXPECT_EQ(campo("CODIGO_ENTIDADE_REPRESENTANTE")->asInteger(), 31);
    EXPECT_EQ(campo("CODIGO_CLIENTE")->asInteger(), 1);
    EXPECT_TRUE(script.shown().isEmpty());
    fecha();

    // Customer 2's region (2) has no agent of its own.
    novo(1);
    foca(c("DBEdit4"));
    campo("CODIGO_ENTIDADE_CLIENTE")->setAsInteger(2);
    script.answer(Answer::Ok);
    EXPECT_THROW(F_DigitacaoPedidoDetalhe->BuscaRepresentanteCliente(), platform::Abort);
    EXPECT_EQ(script.last().text, "Não existe Representante relacionado com este cliente!");
    EXPECT_EQ(campo("SEQUENCIAL_REGIAO_VENDA")->asInteger(), 2);
    EXPECT_EQ(campo("REGIAO_VENDA")->asString(), "Interior");
}

TEST_F(ClienteTest, TheAgentSearchByRegionOffersTheUsersAgentsOfTheCustomer)
{
    basetest::Script script;
    fx.execScript(
        "INSERT INTO TORVA_FIN.REGIAO_REPRESENTANTE (CODIGO_REPRESENTANTE, SEQUENCIAL_REGIAO_VENDA) VALUES (32, 2);"
        "UPDATE TORVA_RH.FUNCIONARIO SET VISUALIZAR_PEDIDOS = 0;"
        "DELETE FROM TORVA_FIN.REGIAO_USUARIO WHERE SEQUENCIAL_REGIAO_VENDA = 2;");
    struct Caso {
        QVariant regiao, cliente;
        QStringList agentes;
    } casos[] = {
        {QVariant(), QVariant(), {"31"}}, // the user's region 1 only
        {1, 1, {"31"}},
        {2, QVariant(), {}},
    };
    for (const Caso& caso : casos) {
        novo(1, {{"CODIGO_ENTIDADE_REPRESENTANTE", QVariant()},
                 {"CODIGO_REPRESENTANTE", QVariant()},
                 {"SEQUENCIAL_REGIAO_VENDA", caso.regiao},
                 {"CODIGO_ENTIDADE_CLIENTE", caso.cliente}});
        script.modal([&](QDialog&) {
            EXPECT_EQ(F_PesquisaGlobal5->Query->fieldNames(), (QStringList{"Código", "Nome Fantasia"}));
            EXPECT_EQ(coluna(*F_PesquisaGlobal5->Query, "Código"), caso.agentes) << qPrintable(caso.regiao.toString());
            return int(Answer::Cancel);
        });
        screentest::click(c<QToolButton>("b_representante"));
        EXPECT_TRUE(campo("CODIGO_ENTIDADE_REPRESENTANTE")->isNull());
        fecha();
    }
    // Region 1 and customer 1: the chosen agent is checked and the customer with it.
    TF_DigitacaoPedidoDetalhe& ed = novo(1, {{"CODIGO_ENTIDADE_REPRESENTANTE", QVariant()},
                                             {"CODIGO_REPRESENTANTE", QVariant()},
                                             {"CODIGO_ENTIDADE_CLIENTE", 1}});
    script.modal([&](QDialog&) {
        EXPECT_TRUE(F_PesquisaGlobal5->Query->locate(QStringLiteral("Código"), 31));
        return int(Answer::Ok);
    });
    screentest::click(c<QToolButton>("b_representante"));
    EXPECT_TRUE(ed.Cabecalho.Agente_OK);
    EXPECT_TRUE(ed.Cabecalho.Cliente_OK);
    EXPECT_EQ(campo("CODIGO_CLIENTE")->asInteger(), 1);
    EXPECT_EQ(mensagens(script), 0);
}
