// The order header's checks on saving, driven through the editor's "&Grava": each refusal shows its message,
// writes nothing and keeps the editor open; a save that passes stores the derived columns. Then the
// register's registry consult against the e-document manager's loopback, and the delivery-date limit.
#include "EditorFieldsFixture.h"

#include "lookups/LookupsFixture.h"
#include "lookups/TF_SEFAZ.h"
#include "orders/editor/TF_DigitacaoPedidoDetalhe.h"
#include "platform/data/Query.h"

#include <QCheckBox>
#include <QToolButton>

using platform::ui::Answer;
using platform::ui::MsgKind;

// Each test starts from order 10 stored with customer order number "A1", and each save tries to
// replace it with "B2". Reading the column back therefore tells the outcome: "A1" means the save
// was refused before anything was written, "B2" that it went through. A refused save must also
// leave "B2" in the open editor, so the user's typing is not lost.
class ChecagensTest : public EditorFieldsTest {
protected:
    void SetUp() override
    {
        EditorFieldsTest::SetUp();
        vinculosDoPedido();
        // "A1" is the value the refusal tests look for afterwards. Freight mode 0 is one of the
        // two modes that allow charging freight, so the order passes that check unless a test
        // changes the mode.
        pedido(10, {{"FECHADO", 0}, {"PEDIDO_CLIENTE", "A1"}, {"CODIGO_MODALIDADE_FRETE", 0}});
    }

    // Opens order 10 from the register's list, changes the customer order number and clicks "&Grava"
    // (answering No to "Fechar o pedido?").
    // The answers after "Fechar o pedido?" are queued by the caller after this one.
    TF_DigitacaoPedidoDetalhe& grava(basetest::Script& script,
                                     const std::function<void(TF_DigitacaoPedidoDetalhe&)>& muda = {})
    {
        // The editor is opened first, then the field is changed, then muda runs, and the click
        // comes last. muda can thus alter both stored rows and header fields without the opening
        // having seen them. The click runs the whole save with its dialogs before returning, so
        // callers queue the answers beforehand.
        TF_DigitacaoPedidoDetalhe& ed = abreEditor(10, "CA");
        campo("PEDIDO_CLIENTE")->setAsString("B2");
        if (muda)
            muda(ed);
        screentest::click(ed.B_Grava);
        return ed;
    }
    // The column name is spliced into the SQL text, so pass only fixed column names. The order is
    // fixed at 10, and a NULL column reads as an empty string.
    QString gravado(const char* coluna)
    {
        return valor(QStringLiteral("SELECT %1 FROM TORVA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 10")
                         .arg(QString::fromUtf8(coluna)))
            .toString();
    }
    int conta(const QString& sql) { return valor(sql).toInt(); }
};

// All cases share one database, so each one breaks a single thing, checks the refusal and restores
// it before the next. The SUFRAMA undo only turns the category's validation off and leaves the
// expired date on the customer, which is enough for the later saves to pass.
TEST_F(ChecagensTest, EachRefusalShowsItsMessageWritesNothingAndKeepsTheEditorOpen)
{
    // The SUFRAMA case sets the validity to the server's current day minus one, so its message
    // must carry yesterday's date in this format.
    const QString ontem = hoje.addDays(-1).date().toString("dd/MM/yyyy");
    // Each case's rows change once the editor is open (the opening would read some of them), its header fields too.
    const struct Caso {
        // Either script may be empty when a case works through header fields alone. In the block
        // history case the customer is released yesterday (id 1), then released and blocked today
        // (ids 2 and 3): the two rows of today tie on the day, the higher id decides, and the
        // customer counts as blocked.
        QString aplica, desfaz, texto;
        MsgKind tipo;
        // These are set in the open editor and not in the tables, so they need no undo script:
        // closing the editor drops them.
        otest::Valores campos = {};
    } casos[] = {
        {"UPDATE TORVA_VEN.ENTIDADE SET CEP = NULL WHERE ID_ENTIDADE = 101;",
         "UPDATE TORVA_VEN.ENTIDADE SET CEP = '01001-000' WHERE ID_ENTIDADE = 101;",
         "Verifique o cadastro de entidade!\rCEP da entidade do cliente não informado!", MsgKind::Warning},
        {"UPDATE TORVA_FIN.CEP SET CODIGO_CIDADE = NULL WHERE CEP = '01001-000';",
         "UPDATE TORVA_FIN.CEP SET CODIGO_CIDADE = 9001 WHERE CEP = '01001-000';",
         "Verifique o cadastro de CEP!\rCidade não informada para o CEP da entidade do cliente!\rCEP: 01001-000",
         MsgKind::Warning},
        {"UPDATE TORVA_FIN.CIDADE SET CODIGO_MUNICIPIO_IBGE = NULL WHERE ID_CIDADE = 9001;",
         "UPDATE TORVA_FIN.CIDADE SET CODIGO_MUNICIPIO_IBGE = 3550308 WHERE ID_CIDADE = 9001;",
         "Verifique o cadastro de cidade!\rCódigo do município no IBGE não informado!\rCidade: 9001 - São Paulo",
         MsgKind::Warning},
        {"",
         "",
         " Este cliente não tem uma região de venda cadastrada.\r Cadastre uma região para o cliente ou informe uma região "
         "\r na tela de seleção de pedidos.",
         MsgKind::Information,
         {{"SEQUENCIAL_REGIAO_VENDA", QVariant()}}},
        // the latest row of the latest day counts
        {"INSERT INTO TORVA_FIN.HISTORICO_BLOQUEIO_CLIENTE (ID_HISTORICO_BLOQUEIO, DATA, TIPO, CODIGO_CLIENTE) VALUES "
         "(1, ORA_SYSDATE() - 1, 'L', 1), (2, ORA_SYSDATE(), 'L', 1), (3, ORA_SYSDATE(), 'B', 1);",
         "DELETE FROM TORVA_FIN.HISTORICO_BLOQUEIO_CLIENTE;",
         "Não é possível realizar esta operação com um Cliente Bloqueado!", MsgKind::Error},
        {"DELETE FROM TORVA_FIN.CLIENTE_REPRESENTANTE;",
         "INSERT INTO TORVA_FIN.CLIENTE_REPRESENTANTE (CODIGO_CLIENTE, CODIGO_REPRESENTANTE) VALUES (1, 31);",
         "Esse Cliente não é deste Representante!", MsgKind::Error},
        {"INSERT INTO TORVA_VEN.OCORRENCIA_TABELA_PRECO (SEQUENCIAL_OCORRENCIA_TABELA, SEQUENCIAL_TABELA_PRECO, DATA, SITUACAO) "
         "VALUES (1, 1, ORA_SYSDATE() - 1, 'L'), (2, 1, ORA_SYSDATE(), 'B');",
         "DELETE FROM TORVA_VEN.OCORRENCIA_TABELA_PRECO;",
         "Não é possível realizar esta operação com uma Tabela Bloqueada!", MsgKind::Error},
        {"DELETE FROM TORVA_FIN.CONDICAO_SITUACAO;",
         "INSERT INTO TORVA_FIN.CONDICAO_SITUACAO (SEQUENCIAL_SITUACAO_CLIENTE, SEQUENCIAL_CONDICAO_PAGAMENTO) VALUES (1, 1);",
         "Esta Condição de Pagamento não é autorizada para este Cliente!", MsgKind::Error},
        {"DELETE FROM TORVA_VEN.PARCELA_CONDICAO;",
         "INSERT INTO TORVA_VEN.PARCELA_CONDICAO (SEQUENCIAL_PARCELA_CONDICAO, SEQUENCIAL_CONDICAO_PAGAMENTO) VALUES (1, 1);",
         "Esta Condição de Pagamento não possui parcelas cadastradas !", MsgKind::Error},
        {"UPDATE TORVA_VEN.PARAMETROS SET FILTRO_CATEGORIA_PEDIDO = 1;",
         "UPDATE TORVA_VEN.PARAMETROS SET FILTRO_CATEGORIA_PEDIDO = NULL;",
         "Categoria de Pedido inválida para o Cliente ou não permitida para a empresa do  Pedido!",
         MsgKind::Information},
        {"UPDATE TORVA_VEN.CATEGORIA_PEDIDO SET PERMISSAO_EMPRESA = 1;",
         "UPDATE TORVA_VEN.CATEGORIA_PEDIDO SET PERMISSAO_EMPRESA = NULL;",
         "Categoria de Pedido inválida para o Agente ou não permitida para a empresa do  Pedido!",
         MsgKind::Information},
        {"UPDATE TORVA_VEN.PARAMETROS SET FILTRO_CATEGORIA_PEDIDO = 7;",
         "UPDATE TORVA_VEN.PARAMETROS SET FILTRO_CATEGORIA_PEDIDO = NULL;",
         "Parâmetro \"Filtro Categoria Pedido\" inválido nos Parâmetros Comerciais: 7. Por favor, verifique!",
         MsgKind::Error},
        {"UPDATE TORVA_VEN.CATEGORIA_PEDIDO SET VALIDA_SUFRAMA = 1;"
         "UPDATE TORVA_FIN.CLIENTE SET SUFRAMA = '200100123', DATA_VALIDADE_SUFRAMA = TRUNC(ORA_SYSDATE()) - 1;",
         "UPDATE TORVA_VEN.CATEGORIA_PEDIDO SET VALIDA_SUFRAMA = 0;",
         "A data de validade SUFRAMA deste cliente venceu dia " + ontem
             + "!\r\nAtualize o cadastro do Cliente ou escolha "
               "outra Categoria de Pedido que não valide clientes suframa.",
         MsgKind::Error},
        {"UPDATE TORVA_VEN.ENTIDADE SET ATIVA = 0 WHERE ID_ENTIDADE = 201;",
         "UPDATE TORVA_VEN.ENTIDADE SET ATIVA = 1 WHERE ID_ENTIDADE = 201;",
         "Atenção! Esse Agente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! ", MsgKind::Error},
        {"",
         "",
         "Atenção! Só é permitido cobrar frete do cliente caso a modalidade for ZERO ou TRÊS! ",
         MsgKind::Error,
         {{"CODIGO_MODALIDADE_FRETE", 1}, {"COBRAR_FRETE_VENDA", 1}}},
    };
    for (const Caso& caso : casos) {
        // A new script for each case keeps last() from returning a dialog of an earlier case.
        basetest::Script script;
        // Answers are used in the order they are queued. The question about closing the order
        // comes before the refusal, so the two lines cannot be swapped.
        script.answer(Answer::No); // "Fechar o pedido?"
        script.answer(Answer::Ok); // the refusal
        TF_DigitacaoPedidoDetalhe& ed = grava(script, [&](TF_DigitacaoPedidoDetalhe&) {
            if (!caso.aplica.isEmpty())
                fx.execScript(caso.aplica);
            // campo takes a plain character pointer. The temporary byte array from toUtf8 lives
            // until the end of the full expression, so the pointer stays valid during the call.
            for (const auto& [nome, v] : caso.campos)
                campo(nome.toUtf8().constData())->setValue(v);
        });
        // If the save were not refused, the last dialog would be the question about closing the
        // order and this comparison would fail.
        EXPECT_EQ(script.last().text, caso.texto);
        EXPECT_EQ(script.last().kind, caso.tipo) << qPrintable(caso.texto);
        // The stored value is still the old one while the field below still holds the new one: the
        // refusal stops the write without discarding the edit.
        EXPECT_EQ(gravado("PEDIDO_CLIENTE"), "A1") << qPrintable(caso.texto);
        EXPECT_TRUE(ed.isVisible());
        EXPECT_EQ(campo("PEDIDO_CLIENTE")->asString(), "B2");
        // The editor is closed before the rows are restored, and the next case opens it again on
        // the restored data.
        fecha();
        if (!caso.desfaz.isEmpty())
            fx.execScript(caso.desfaz);
    }
    // Every case undone: the save goes through.
    basetest::Script script;
    // One answer is enough because no refusal is expected any more.
    script.answer(Answer::No);
    grava(script);
    EXPECT_EQ(gravado("PEDIDO_CLIENTE"), "B2");
}

TEST_F(ChecagensTest, APassingSaveStoresTheDerivedColumns)
{
    basetest::Script script;
    // Unlike in the refusal test, these rows change before grava opens the editor. Section 5 is
    // stored only so that the save has something to clear; without it the empty column checked
    // below would prove nothing.
    fx.execScript(
        "UPDATE TORVA_VEN.PEDIDO SET CODIGO_MODALIDADE_FRETE = 1, ID_SECAO_COMERCIAL = 5 WHERE SEQUENCIAL_PEDIDO = 10;"
        "UPDATE TORVA_FIN.REGIAO_VENDA SET SEQUENCIAL_SETOR_VENDA = 7 WHERE SEQUENCIAL_REGIAO_VENDA = 1;"
        "INSERT INTO TORVA_VEN.CONDICAO_DESCONTO (ID_CONDICAO_DESCONTO, CODIGO_CLIENTE, DESCONTO_INSTRUCAO, "
        "DESCONTO_INSTRUCAO_ACRESCIDO, DESCONTO_FINANCEIRO, DESCONTO_FINANCEIRO_ACRESCIDO) VALUES (1, 1, 1.5, 0, 2.5, 1);");
    script.answer(Answer::No);
    grava(script);
    // A single dialog shows that no check raised a message on the way.
    EXPECT_EQ(script.shown().size(), 1); // "Fechar o pedido?"
    EXPECT_EQ(gravado("PEDIDO_CLIENTE"), "B2");
    // Derived from freight mode 1, set above.
    EXPECT_EQ(gravado("TIPO_FRETE"), "F");
    EXPECT_EQ(gravado("SITUACAO_SINTEGRA"), "H"); // the company does not consult the registry
    EXPECT_EQ(gravado("ID_SECAO_COMERCIAL"), ""); // the customer has no sections
    // The four discount values are chosen to tell the pairs apart: 2.5 with flag 1 can only come
    // from the financial discount, as the instruction discount holds 1.5 with flag 0.
    EXPECT_EQ(gravado("CONDICAO_DESCONTO_VALOR"), "2.5");
    EXPECT_EQ(gravado("CONDICAO_DESCONTO_ACRESCER"), "1");
    // The sector comes from the customer's region, which was given sector 7 above. It is read from
    // the editor's field and not from the table.
    EXPECT_EQ(campo("SEQUENCIAL_SETOR_VENDA")->asInteger(), 7);
    // The editor locks the price table after the post.
    EXPECT_FALSE(c("B_TabelaPreco")->isEnabled());
    EXPECT_FALSE(c("DBEdit5")->isEnabled());
}

TEST_F(ChecagensTest, ADuplicateIsAskedOnEverySaveAndNoKeepsTheEditorOpen)
{
    basetest::Script script;
    // The 30-day limit leaves room for a delivery two days ahead, so the delivery-date check does
    // not refuse the save before or instead of the duplicate question.
    fx.execScript("UPDATE TORVA_VEN.PARAMETROS SET VALIDAR_DUPLICIDADE_PEDIDO = 1, DIAS_MAXIMO_ENTREGA = 30;");
    const QDateTime entrega = hoje.addDays(2);
    fx.execScript(QStringLiteral("UPDATE TORVA_VEN.PEDIDO SET DATA_ENTREGA = %1 WHERE SEQUENCIAL_PEDIDO = 10;")
                      .arg(platform::data::toDays(entrega)));
    // Order 11 gets the same delivery date as order 10 and is the one the question reports.
    pedido(11, {{"DATA_ENTREGA", entrega}});
    const QString pergunta = "Esse cliente já possui pedido para a entrega no dia "
                             + entrega.date().toString("dd/MM/yyyy") + ". Este pedido foi digitado em "
                             + hoje.date().toString("dd/MM/yyyy") + "! Deseja continuar?";
    script.answer(Answer::No); // "Fechar o pedido?"
    // The two refusals mean different things: No to the first question only leaves the order open
    // and lets the save go on, while No to this one stops the save.
    script.answer(Answer::No); // the duplicate
    TF_DigitacaoPedidoDetalhe& ed = grava(script);
    EXPECT_EQ(script.last().text, pergunta);
    EXPECT_EQ(gravado("PEDIDO_CLIENTE"), "A1");
    EXPECT_TRUE(ed.isVisible());
    EXPECT_EQ(campo("PEDIDO_CLIENTE")->asString(), "B2");
    // The next save asks again; Yes saves.
    script.answer(Answer::No);
    script.answer(Answer::Yes);
    // The button is clicked directly because the editor is still open with "B2" in the field;
    // grava would open it again.
    screentest::click(ed.B_Grava);
    EXPECT_EQ(script.last().text, pergunta);
    EXPECT_EQ(gravado("PEDIDO_CLIENTE"), "B2");
}

TEST_F(ChecagensTest, ChainDistributionRemovedInASaveComesBackWhenALaterStepRefuses)
{
    fx.execScript(
        "UPDATE TORVA_VEN.PEDIDO SET DISTRIBUICAO_REDE = 1 WHERE SEQUENCIAL_PEDIDO = 10;"
        "INSERT INTO TORVA_VEN.PEDIDO_DISTRIBUICAO_REDE (ID_PEDIDO_DISTRIBUICAO_REDE, SEQUENCIAL_ITEM_PEDIDO) VALUES (1, 101);");
    item(101, 10, 10, 10);
    const QString linhas = "SELECT COUNT(*) FROM TORVA_VEN.PEDIDO_DISTRIBUICAO_REDE";
    // The order of the passes matters. Mode 1 is refused and must leave the distribution row in
    // place; mode 3 is accepted and removes it, so running it first would leave the refused pass
    // nothing to preserve. Each pass meets one dialog and queues one answer.
    for (const int modalidade : {1, 3}) {
        basetest::Script script;
        // the refusal, else "Fechar o pedido?"
        script.answer(modalidade == 1 ? Answer::Ok : Answer::No);
        grava(script, [&](TF_DigitacaoPedidoDetalhe&) {
            campo("DISTRIBUICAO_REDE")->setValue(0);
            campo("CODIGO_MODALIDADE_FRETE")->setValue(modalidade);
            campo("COBRAR_FRETE_VENDA")->setValue(1);
        });
        if (modalidade == 1) {
            EXPECT_EQ(script.last().text,
                      "Atenção! Só é permitido cobrar frete do cliente caso a modalidade for ZERO ou TRÊS! ");
            // The row is still there although the header already had the distribution switched off
            // when the save was refused.
            EXPECT_EQ(conta(linhas), 1);
            fecha();
        }
    }
    // Both values are those left by the accepted pass with mode 3.
    EXPECT_EQ(gravado("COBRAR_FRETE_VENDA"), "1");
    EXPECT_EQ(conta(linhas), 0);
}

TEST_F(ChecagensTest, TheDeliveryDateStaysWithinTheCompanysLimit)
{
    // Issue date: today; the delivery three days on, or the next working days of the server's calendar (a
    // day is a working day where the due-date routine leaves it).
    const auto util = [&](const QDate& d) {
        // The routine returns the date itself for a working day and a later one otherwise, so the
        // difference is the number of days it was moved. A date pushed two days on gives 2 and is
        // not a working day.
        return valor(QStringLiteral(
                         "SELECT TORVA_FIN.PKG_FINANCEIRO.VENCIMENTO_PRORROGADO(1, TO_DATE('%1', 'DD/MM/YYYY')) "
                         "- TO_DATE('%1', 'DD/MM/YYYY') FROM DUAL")
                         .arg(d.toString("dd/MM/yyyy")))
                   .toInt()
               == 0;
    };
    QDateTime doisUteis = hoje;
    // Steps one day at a time and counts only working days. If today is a Friday and the weekend
    // does not count, Saturday and Sunday add nothing, Monday makes 1 and Tuesday 2, so the loop
    // stops on Tuesday. The result is always a working day itself.
    for (int uteis = 0; uteis < 2;) {
        doisUteis = doisUteis.addDays(1);
        uteis += util(doisUteis.date()) ? 1 : 0;
    }
    const char* const kUteis = "Data de Entrega ultrapassou o limite permitido de 2 dias úteis! Verificar o Parametro "
                               "\"Dias Máximo Entrega\" nos cadastro de Parametro Comercial!";
    // The limit is inclusive: with "C" and 2 days, today plus 2 is accepted and today plus 3
    // refused. With a limit of 0 an empty delivery date is refused with the same message as a late
    // one. "U" counts working days instead, and the day after the second one is already too late.
    const struct {
        const char* tipo;
        int dias;
        QVariant entrega;
        bool aceita;
        // Compared only for refused cases; accepted ones leave it empty.
        const char* texto;
    } casos[] = {
        {"C", 2, hoje.addDays(3), false,
         "Data de Entrega ultrapassou o limite permitido de 2 dias! Verificar o Parametro "
         "\"Dias Máximo Entrega\" nos cadastro de Parametro Comercial!"},
        {"C", 2, hoje.addDays(2), true, ""},
        {"C", 0, hoje.addDays(1), false,
         "Data de Entrega ultrapassou o limite permitido de 0 dias! Verificar o Parametro "
         "\"Dias Máximo Entrega\" nos cadastro de Parametro Comercial!"},
        {"C", 0, QVariant(), false,
         "Data de Entrega ultrapassou o limite permitido de 0 dias! Verificar o Parametro "
         "\"Dias Máximo Entrega\" nos cadastro de Parametro Comercial!"},
        {"U", 2, doisUteis, true, ""},
        {"U", 2, doisUteis.addDays(1), false, kUteis},
    };
    for (const auto& caso : casos) {
        basetest::Script script;
        // The limit is stored before grava opens the editor for this case.
        fx.execScript(
            QStringLiteral("UPDATE TORVA_VEN.PARAMETROS SET TIPO_DIAS_MAXIMO_ENTREGA = '%1', DIAS_MAXIMO_ENTREGA = %2;")
                .arg(QString::fromLatin1(caso.tipo))
                .arg(caso.dias));
        script.answer(Answer::No);
        if (!caso.aceita)
            script.answer(Answer::Ok);
        TF_DigitacaoPedidoDetalhe& ed = grava(script, [&](TF_DigitacaoPedidoDetalhe&) {
            // The box is ticked before the date is set, so the case's own value, even an empty
            // one, is the last written to the field.
            c<QCheckBox>("CheckBox1")->setChecked(true);
            campo("DATA_ENTREGA")->setValue(caso.entrega);
        });
        EXPECT_EQ(gravado("PEDIDO_CLIENTE"), caso.aceita ? "B2" : "A1") << caso.tipo << caso.dias;
        if (!caso.aceita) {
            EXPECT_EQ(script.last().text, caso.texto);
            EXPECT_TRUE(ed.isVisible());
        }
        fecha();
        // An accepted case leaves "B2" in the table. Without this reset the next refused case
        // would read "B2" instead of "A1" and fail.
        fx.execScript("UPDATE TORVA_VEN.PEDIDO SET PEDIDO_CLIENTE = 'A1';");
    }
}

// The register's consult of a customer, against the e-document manager's loopback.
TEST_F(ChecagensTest, TheRegistryConsultRecordsEachAnswerAndBlocksAnInactiveCustomer)
{
    using namespace lookupstest;
    fx.execScript("UPDATE TORVA_FIN.CLIENTE SET CGC = '11222333000181' WHERE CODIGO_CLIENTE = 1;"
                  "UPDATE TORVA_FIS.EMPRESA SET CGC = '99.888.777/0001-66', UF = 'SP' WHERE CODIGO_EMPRESA = 1;");
    // The handler holds this string by reference, so assigning it before a consult changes what
    // the manager answers without registering the route again.
    std::string resposta;
    testsupport::LoopbackHttpServer manager;
    manager.on("GET", "/ManagerAPIWeb/nfe/conscad", [&](const httplib::Request&, httplib::Response& res) {
        res.set_content(resposta, "text/xml; charset=utf-8");
    });
    // The server is started before the parameters row is inserted, because that row stores the
    // port it listens on.
    manager.start();
    fx.insert(QStringLiteral("TORVA_NFE.PARAMETROS"), {{QStringLiteral("CODIGO_EMPRESA"), 1},
                                                       {QStringLiteral("EDOC_HOST"), QStringLiteral("127.0.0.1")},
                                                       {QStringLiteral("EDOC_PORTA"), QString::number(manager.port())},
                                                       {QStringLiteral("EDOC_GRUPO"), QStringLiteral("G")},
                                                       {QStringLiteral("MENSAGEIRO"), QStringLiteral("M")}});
    TF_DigitacaoPedido& r = registro();
    // Counts only the rows that match on type, text and stored answer at once, so a consult
    // recorded with any of them wrong shows up as a missing row.
    const QString ocorrencias =
        "SELECT COUNT(*) FROM TORVA_FIN.OCORRENCIA_CLIENTE WHERE TIPO_CONSULTA = 'Z' AND TIPO_OCORRENCIA = 0 "
        "AND HISTORICO = 'Consulta Automática Sefaz' AND ARQUIVO LIKE '<retConsCad%'";
    const QString bloqueios =
        "SELECT COUNT(*) FROM TORVA_FIN.HISTORICO_BLOQUEIO_CLIENTE WHERE TIPO = 'B' AND TIPO_MOTIVO = 7 "
        "AND MOTIVO = 'NEGATIVADO - INATIVO NA SEFAZ'";
    // The counts are running totals, as nothing deletes the rows between cases. The active
    // customer gives 1 occurrence and no block, the inactive one raises both to 2 and 1, and the
    // rejected consult adds a third occurrence but no block and still yields 'H'.
    const struct {
        std::string resposta;
        QChar situacao;
        int ocorrencias, bloqueios;
    } casos[] = {
        {retConsCad("111", {infCad("1", "1")}), u'H', 1, 0},
        {retConsCad("111", {infCad("1", "0")}), u'B', 2, 1},
        {retConsCad("259", {}, "Rejeicao"), u'H', 3, 1},
    };
    for (const auto& caso : casos) {
        resposta = caso.resposta;
        // The cache is emptied so that each consult has to reach the manager and cannot repeat the
        // previous case's answer.
        fx.execScript("DELETE FROM TORVA.CACHE_CADASTRO;");
        EXPECT_EQ(r.Cabecalho.ConsultaSefazCliente(1, 1), caso.situacao);
        EXPECT_EQ(conta(ocorrencias), caso.ocorrencias);
        EXPECT_EQ(conta(bloqueios), caso.bloqueios);
    }
    // The file name is the customer's CGC followed by the day as ddMMyyyy, so the consults of one
    // day share it.
    EXPECT_EQ(valor("SELECT MAX(NOME_ARQUIVO) FROM TORVA_FIN.OCORRENCIA_CLIENTE").toString(),
              "11222333000181" + QDate::currentDate().toString("ddMMyyyy") + ".xml");
    // No manager: not consulted, nothing written.
    manager.stop();
    // With an answer left in the cache, the stopped manager might go unnoticed.
    fx.execScript("DELETE FROM TORVA.CACHE_CADASTRO;");
    EXPECT_EQ(r.Cabecalho.ConsultaSefazCliente(1, 1), u'N');
    EXPECT_EQ(conta(ocorrencias), 3);
    // A natural person is not consulted.
    fx.execScript("UPDATE TORVA_FIN.CLIENTE SET TIPO_PESSOA = 'F' WHERE CODIGO_CLIENTE = 1;");
    // The manager is still stopped, which gave 'N' just above. Getting 'H' here shows that the
    // person type is decided before any attempt to reach it.
    EXPECT_EQ(r.Cabecalho.ConsultaSefazCliente(1, 1), u'H');
    EXPECT_EQ(conta(ocorrencias), 3);
}

TEST_F(ChecagensTest, ACompanyWorkingByTeamNeedsOneOfTheUsersTeams)
{
    // Both teams exist, but the user belongs only to T1. T2 therefore exercises the missing
    // permission, not an unknown team, though the message covers both.
    fx.execScript(
        "INSERT INTO TORVA_VEN.EQUIPE_VENDA (ID_EQUIPE_VENDA, CODIGO_EQUIPE_VENDA, DESCRICAO) VALUES (1, 'T1', 'Equipe Um'), "
        "(2, 'T2', 'Equipe Dois');"
        "INSERT INTO TORVA_VEN.EQUIPE_VENDA_USUARIO (ID_EQUIPE_VENDA, USERNAME) VALUES (1, 'TESTE');"
        "INSERT INTO TORVA_VEN.EQUIPE_VENDA_MEMBRO (ID_EQUIPE_VENDA, CODIGO_REPRESENTANTE) VALUES (1, 31);");
    pedido(20, {{"CODIGO_EMPRESA", 2}, {"FECHADO", 0}, {"PEDIDO_CLIENTE", "A1"}});
    // A null text marks the case that must be saved. It stands last because it changes the stored
    // order, and nothing sets the order back to "A1" between cases.
    const struct {
        const char* equipe;
        const char* texto;
    } casos[] = {
        {"", "Atenção! É Obrigatório informar a Equipe de Venda. Por favor verifique."},
        {"T2",
         "O usuário \"TESTE\" não possui permissão de cadastro de pedidos\rna Equipe de Venda informada ou a equipe de "
         "venda não existe.\r\rInforme uma Equipe de Venda válida!"},
        {"T1", nullptr},
    };
    for (const auto& caso : casos) {
        basetest::Script script;
        TF_DigitacaoPedidoDetalhe& ed = abreEditor(20, "CA", 2);
        F_DigitacaoPedido->setFiltroDigitacaoPedido(QStringLiteral("E")); // the register on company 2
        campo("PEDIDO_CLIENTE")->setAsString("B2");
        campo("CODIGO_EQUIPE_VENDA")->setAsString(QString::fromLatin1(caso.equipe));
        script.answer(Answer::No); // "Fechar o pedido?"
        if (caso.texto)
            script.answer(Answer::Ok);
        screentest::click(ed.B_Grava);
        // Number and team are read as one string, with a missing team shown as 0. A refusal leaves
        // "A1/0", while the save gives "B2/1", where 1 is the id found for the typed code T1. This
        // local hides the helper of the same name, which reads only order 10.
        const QString gravado = valor("SELECT PEDIDO_CLIENTE || '/' || NVL(ID_EQUIPE_VENDA, 0) FROM TORVA_VEN.PEDIDO "
                                      "WHERE SEQUENCIAL_PEDIDO = 20")
                                    .toString();
        if (caso.texto) {
            EXPECT_EQ(script.last().text, caso.texto);
            EXPECT_EQ(script.last().kind, MsgKind::Information);
            EXPECT_EQ(gravado, "A1/0");
            fecha();
        } else {
            EXPECT_EQ(gravado, "B2/1");
        }
    }
}

// A refusal of the header about one of its fields gives that field's control the focus, as the editor
// opens it for the correction.
TEST_F(ChecagensTest, TheEditorFocusesTheControlOfTheFieldTheHeaderRefuses)
{
    const struct Caso {
        const char* nome;
        QString parametro; // the company's parameters, read when the register is made
        // Handed to grava, so it runs with the editor already open. One case sets a member of the
        // header directly, the other empties a field through the fixture, hence the captured this.
        std::function<void(TF_DigitacaoPedidoDetalhe&)> muda;
        QString texto;
        const char* controle;
    } casos[] = {
        {"a species not the customer's", "",
         [](TF_DigitacaoPedidoDetalhe& ed) { ed.Cabecalho.especie_pagamento_cliente = 1; },
         "Essa Espécie Cobrança não é autorizada para este Cliente ou não permitida para a Condição de Pagamento!",
         "DBEdit11"},
        {"no delivery date", "UPDATE TORVA_VEN.PARAMETROS SET LAYOUT_EXPORTACAO_DADOS = 3;",
         [this](TF_DigitacaoPedidoDetalhe&) { campo("DATA_ENTREGA")->setValue(QVariant()); },
         "É necessário informar a data de entrega!", "AdrockDBDateTimeEdit1"},
    };
    for (const Caso& caso : casos) {
        // Adds the case name to every failure reported in this pass, including those raised inside
        // grava.
        SCOPED_TRACE(caso.nome);
        if (!caso.parametro.isEmpty())
            fx.execScript(caso.parametro);
        basetest::Script script;
        script.answer(Answer::No); // "Fechar o pedido?"
        script.answer(Answer::Ok); // the refusal
        TF_DigitacaoPedidoDetalhe& ed = grava(script, caso.muda);
        EXPECT_EQ(script.last().text, caso.texto);
        EXPECT_EQ(gravado("PEDIDO_CLIENTE"), "A1");
        EXPECT_TRUE(ed.isVisible());
        QWidget* controle = c(caso.controle);
        // Qt gives no keyboard focus to a disabled widget, so a failure here explains a failure of
        // the focus check that follows.
        EXPECT_TRUE(controle->isEnabled());
        EXPECT_EQ(QApplication::focusWidget(), controle);
        // For the delivery date, focusing the control is not enough: the check box that goes with
        // it must be ticked as well.
        if (QString::fromLatin1(caso.controle) == u"AdrockDBDateTimeEdit1") {
            EXPECT_TRUE(c<QCheckBox>("CheckBox1")->isChecked());
        }
        fecha();
        fx.execScript("UPDATE TORVA_VEN.PARAMETROS SET LAYOUT_EXPORTACAO_DADOS = NULL;");
    }
}
