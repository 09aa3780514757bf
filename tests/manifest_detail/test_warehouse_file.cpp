// The manifest detail's warehouse file: saved, stored in the manifest and e-mailed to the warehouse.
#include "support/Golden.h"
#include "DetalheTela.h"
#include "support/ManifestsFixture.h"
#include "support/SmtpSink.h"

#include "manifests/TF_Romaneio_Detalhe.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QToolButton>

using mtest::Script;
using screentest::control;
using platform::ui::Answer;
using platform::ui::MsgKind;

namespace {

// A file that can't be opened and an empty file both give an empty array, so a test that expects
// an empty file must check that it exists as well.
QByteArray conteudo(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

// Each test starts from manifest 1161, released and ready to save. Tests queue the dialog answers
// in a Script, open the detail through abre, click its buttons, then compare three places: the
// file in pasta, the ARQUIVO_GERADO column and the messages caught by an SmtpSink.
class ArmazemTest : public ManifestsTest {
protected:
    void SetUp() override
    {
        // The base set-up has to come first, because everything below writes through its fx.
        ManifestsTest::SetUp();
        // Released for expedition, from warehouse 1, with a unit item and a weight item (and an order shipping locally).
        fx.execScript(QStringLiteral(
            "INSERT INTO TORVA.CONFIG_TORVA (FORMA_FATURAMENTO, UTILIZA_LIBERACAO_ROMANEIO) VALUES ('N', 1);"
            "UPDATE TORVA_FIS.EMPRESA SET RAMO_ATIVIDADE = 'FRIG', SMTP = '127.0.0.1', PORTA = 25, POP3 = 110, "
            "MAIL_FATURAMENTO_SAIDA = 'faturamento@empresa.example', SENHA_FATURAMENTO = 's3nha', "
            "UTILIZA_AUTENTICACAO_SERVIDOR = 1, POSSUI_CONEXAO_SEGURA_SSL = 0 WHERE CODIGO_EMPRESA = 1;"
            "INSERT INTO TORVA_VEN.ARMAZEM_EXPORTACAO (ID_ARMAZEM_EXPORTACAO, NOME, E_MAIL, FORMA_INTEGRACAO) "
            "VALUES (1, 'Armazém Porto de Santos', 'armazem@porto.example', 'W');"
            "INSERT INTO TORVA_VEN.SETOR_ENTREGA (ID_SETOR_ENTREGA, CODIGO_SETOR_ENTREGA, DESCRICAO) VALUES (1, 10, 'Centro');"
            "INSERT INTO TORVA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, CODIGO_UNIDADE_MEDIDA, TIPO_CLASSIFICACAO) VALUES "
            "(1, '1001', 'KG', 'CCO'), (2, '1002', 'CX', NULL);"));
        // The manifest ships from 'A' and points at warehouse 1, whose address receives the mail.
        // EXPEDIDO = 1 is the release that the last refusal cases take away again.
        romaneio(1161, {{QStringLiteral("LOCAL_EXPEDICAO"), QStringLiteral("A")},
                        {QStringLiteral("ID_ARMAZEM_EXPORTACAO"), 1},
                        {QStringLiteral("EXPEDIDO"), 1},
                        {QStringLiteral("PLACA_VEICULO"), QStringLiteral("ABC 1D23")},
                        {QStringLiteral("UF_PLACA"), QStringLiteral("SP")},
                        {QStringLiteral("ID_SETOR_ENTREGA"), 1}});
        const QDateTime emissao(QDate(2026, 12, 17), QTime(9, 30));
        // Order 8686 shares the manifest's 'A', while 8687 is the local one, 'L'. Both belong to
        // manifest 1161, so only LOCAL_EXPEDICAO tells them apart.
        for (const auto& [pedido, local] : {std::pair{8686, "A"}, std::pair{8687, "L"}})
            fx.insert(QStringLiteral("TORVA_VEN.PEDIDO"),
                      {{QStringLiteral("SEQUENCIAL_PEDIDO"), pedido},
                       {QStringLiteral("CODIGO_EMPRESA"), 1},
                       {QStringLiteral("SEQUENCIAL_ROMANEIO"), 1161},
                       {QStringLiteral("DATA_EMISSAO"), emissao},
                       {QStringLiteral("LOCAL_EXPEDICAO"), QString::fromUtf8(local)}});
        // Item 86861 is product 2, code 1002, counted in units ('U'), and 86862 is product 1,
        // measured by weight ('P'). Both have a stock reservation; item 86871 of the local order
        // has none.
        fx.execScript(QStringLiteral(
            "INSERT INTO TORVA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, QUANTIDADE, "
            "QUANTIDADE_PESO, TIPO_UNIDADE_MEDIDA, PESO_MEDIO_ESTOQUE) VALUES "
            "(86861, 8686, 2, 10, 0, 'U', NULL), (86862, 8686, 1, 120.5, 0, 'P', 12), (86871, 8687, 1, 5, 5, 'P', NULL);"
            "INSERT INTO TORVA_VEN.ESTOQUE_RESERVADO (ID_ESTOQUE_RESERVADO, SEQUENCIAL_ITEM_PEDIDO, QUANTIDADE_RESERVADA, "
            "QUANTIDADE_RESERVADA_PESO) VALUES (1, 86861, 10, 245.5), (2, 86862, 10, 120);"));
    }
    void TearDown() override
    {
        // The detail is held in a global that outlives the test object, so it is released before
        // the base fixture is torn down.
        F_Romaneio_Detalhe.free();
        ManifestsTest::TearDown();
    }

    // Opens the detail on manifest 1161 and runs corpo on it. A register that is already open is
    // reused, so a caller that needs a fresh one must free F_Romaneio first.
    void abre(Script& script, const std::function<void(TF_Romaneio_Detalhe&)>& corpo)
    {
        mtest::abreDetalhe(script, F_Romaneio ? *F_Romaneio : abreCadastro(), 1161, corpo);
    }

    // Reads the column anew on each call. NULL and a zero-length value both come back as an empty
    // array, so this can't tell "never saved" from "saved empty".
    QByteArray armazenado()
    {
        return valor(QStringLiteral("SELECT ARQUIVO_GERADO FROM TORVA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 1161"))
            .toByteArray();
    }

    // Googletest builds a new fixture object for each test, so each gets its own directory,
    // removed with the object.
    QTemporaryDir pasta;
};

TEST_F(ArmazemTest, SavedFileIsStoredAndEmailedFromTheStoredCopy)
{
    testsupport::SmtpSink sink;
    fx.execScript(
        QStringLiteral(
            "UPDATE TORVA_FIS.EMPRESA SET PORTA = %1 WHERE CODIGO_EMPRESA = 1;"
            "UPDATE TORVA_RH.FUNCIONARIO SET ID_ENTIDADE = 77 WHERE USERNAME = 'TESTE';"
            "INSERT INTO TORVA_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, USERNAME, ID_ENTIDADE) "
            "SELECT 77, 'TESTE', 77 WHERE NOT EXISTS (SELECT 1 FROM TORVA_RH.FUNCIONARIO WHERE USERNAME = 'TESTE');"
            "INSERT INTO TORVA_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, EMAIL, TIPO_MAIL) VALUES "
            "(9, 77, 'usuario@empresa.example', 'TA');")
            .arg(sink.port()));
    const QString arquivo = pasta.filePath(QStringLiteral("Romaneio1161.TXT"));
    Script script;
    abre(script, [&](TF_Romaneio_Detalhe& d) {
        EXPECT_TRUE(control<QToolButton>(d, "B_SalvarArquivo")->isEnabled());
        // Answers are queued before the click, in the order the dialogs appear: the file for the
        // save dialog, then Ok for the success message.
        script.file(arquivo).answer(Answer::Ok);
        screentest::click(control<QToolButton>(d, "B_SalvarArquivo"));
        // The success message is the last dialog shown, so the save dialog is the one before it.
        const auto& salvar = script.shown().at(script.shown().size() - 2);
        EXPECT_EQ(salvar.type, platform::ui::DialogType::SaveFile);
        EXPECT_EQ(salvar.fileName, QStringLiteral("Romaneio1161.TXT"));
        EXPECT_EQ(script.last().text, QStringLiteral("Arquivo Gerado com Sucesso! "));
        const QByteArray gerado = conteudo(arquivo);
        // Equal counts mean that no line feed stands without its carriage return.
        EXPECT_EQ(gerado.count("\r\n"), gerado.count('\n')); // Windows line ends, the last line too
        EXPECT_TRUE(gerado.endsWith("\r\n"));
        // Latin-1 turns each byte into exactly one character, so no byte is lost or merged before
        // the comparison.
        testsupport::expectGolden("Romaneio1161.TXT", QString::fromLatin1(gerado));
        EXPECT_EQ(armazenado(), conteudo(arquivo));

        const int antes = int(script.shown().size());
        script.answer(Answer::Yes);
        screentest::click(control<QToolButton>(d, "B_EnviarArquivo"));
        // Exactly one more dialog, the question itself: a successful send shows no message
        // afterwards. A failed ASSERT here leaves only the lambda, and the checks on the sink
        // still run.
        ASSERT_EQ(int(script.shown().size()), antes + 1);
        EXPECT_EQ(script.last().text,
                  QStringLiteral("Deseja enviar o Arquivo referente ao Romaneio 1161 por e-mail ao Armazém?"));
        EXPECT_EQ(script.last().caption, QStringLiteral("Atenção"));
    });
    const auto mensagens = sink.messages();
    ASSERT_EQ(mensagens.size(), 1u);
    const auto& m = mensagens[0];
    // The sender is the user's own address, while the login below is still the company's billing
    // account.
    EXPECT_EQ(m.from, "usuario@empresa.example");
    EXPECT_EQ(m.recipients, std::vector<std::string>{"armazem@porto.example"});
    EXPECT_EQ(m.authUser, "faturamento@empresa.example");
    EXPECT_EQ(m.authPassword, "s3nha");
    EXPECT_NE(m.data.find("Referente ao Romaneio 1161"), std::string::npos);
    EXPECT_NE(m.data.find("Segue e-mail com o arquivo em anexo referente ao Romaneio 1161"), std::string::npos);
    // The attachment's name is in capitals, unlike the Romaneio1161.TXT suggested for saving.
    EXPECT_NE(m.data.find("filename=\"ROMANEIO1161.TXT\""), std::string::npos);
    QByteArray corpo = QByteArray::fromStdString(m.data);
    corpo.replace("\r\n", ""); // base64 comes in lines
    // The attachment is the stored copy plus one more line end. The two must be joined before
    // encoding, since base64 works on groups of three bytes and the extra bytes can change the
    // last group.
    EXPECT_TRUE(corpo.contains((armazenado() + "\r\n").toBase64()));
}

TEST_F(ArmazemTest, RefusalsAndFailuresSaveAndSendNothing)
{
    testsupport::SmtpSink sink;
    // With the recipient refused, even the case that reaches the server must leave the sink
    // without a message.
    sink.rejectRecipients("550 5.1.1 Caixa postal inexistente");
    const QString arquivo = pasta.filePath(QStringLiteral("Romaneio1161.TXT"));
    struct Caso {
        const char* nome;
        const char* preparo; // SQLite script before the click
        bool salvar;         // the save button, else the send (answered Yes)
        const char* erro;    // the error shown (a prefix)
    };
    const QString porta = QString::number(sink.port());
    // The order matters: the cases share one database and each script builds on those before it.
    // The third stores one byte (X'41') so that sending gets past the "save first" refusal, the
    // fourth restores the port and removes the address, and the fifth restores the address. The
    // last has no script because it relies on EXPEDIDO = 0 from the one before.
    const Caso casos[] = {
        {"send before any save", "", false, "Atenção! Salve o Arquivo do Romaneio antes de enviá-lo ao Armazém."},
        {"quantity too large",
         "UPDATE TORVA_VEN.ITEM_PEDIDO SET QUANTIDADE = 123456 WHERE SEQUENCIAL_ITEM_PEDIDO = 86861;", true,
         "Atenção! Quantidade ou peso do produto 1002 do pedido 8686 não cabe no layout do arquivo do Armazém."},
        {"no sender settings",
         "UPDATE TORVA_VEN.ROMANEIO SET ARQUIVO_GERADO = X'41' WHERE SEQUENCIAL_ROMANEIO = 1161;"
         "UPDATE TORVA_FIS.EMPRESA SET PORTA = 0;",
         false,
         "ATENÇÃO! É necessário configurar os dados do E-mail do Remetente no\r\nCadastro de Empresas aba Parâmetros Internet. "
         "Por favor verifique."},
        {"no warehouse address",
         "UPDATE TORVA_FIS.EMPRESA SET PORTA = 25; UPDATE TORVA_VEN.ARMAZEM_EXPORTACAO SET E_MAIL = NULL;", false,
         "ATENÇÃO! É necessário configurar o E-mail do Destinatário no Cadastro do Armazem. Por favor verifique."},
        {"server refuses",
         "UPDATE TORVA_VEN.ARMAZEM_EXPORTACAO SET E_MAIL = 'armazem@porto.example';"
         "UPDATE TORVA_FIS.EMPRESA SET PORTA = #PORTA#;",
         false, "ERRO NO ENVIO DO EMAIL, ERRO : "},
        {"not released: save", "UPDATE TORVA_VEN.ROMANEIO SET EXPEDIDO = 0;", true,
         "Para Salvar o Arquivo é necessário marcar a opção \"Liberar para Expedição\"! Por favor, verifique!"},
        {"not released: send", "", false,
         "Para Enviar o Arquivo é necessário marcar a opção \"Liberar para Expedição\"! Por favor, verifique!"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // The sink's port is known only at run time, so the script carries a marker for it;
        // scripts without the marker pass unchanged.
        fx.execScript(QString::fromUtf8(c.preparo).replace(QStringLiteral("#PORTA#"), porta));
        // Taken after the script has run, so the byte stored by the third case counts as the
        // starting state and not as a change.
        const QByteArray antes = armazenado();
        Script script;
        abre(script, [&](TF_Romaneio_Detalhe& d) {
            // Only the two "not released" messages begin with "Para ", so the expected text also
            // tells which dialogs to prepare for. "Para Salvar o Arquivo..." gives false,
            // "Atenção! Salve..." gives true.
            const bool liberado = !QString::fromUtf8(c.erro).startsWith(QStringLiteral("Para "));
            if (c.salvar) {
                // An unreleased manifest is refused at once, before a file is asked for, so only
                // the Ok for the error is queued.
                if (liberado)
                    script.file(arquivo);
                script.answer(Answer::Ok);
                screentest::click(control<QToolButton>(d, "B_SalvarArquivo"));
            } else {
                // Likewise, the question about sending gets an answer only when the manifest is
                // released.
                if (liberado)
                    script.answer(Answer::Yes);
                script.answer(Answer::Ok);
                screentest::click(control<QToolButton>(d, "B_EnviarArquivo"));
            }
            EXPECT_EQ(script.last().kind, MsgKind::Error);
            // A prefix is enough because the send error goes on with details after "ERRO : ".
            EXPECT_TRUE(script.last().text.startsWith(QString::fromUtf8(c.erro))) << script.last().text.toStdString();
        });
        // Both windows are freed in each pass, so that abre opens a new register and detail on the
        // data the next script has changed.
        F_Romaneio_Detalhe.free();
        F_Romaneio.free();
        // All the cases use the same path, so a file left behind by one would also fail those
        // after it.
        EXPECT_FALSE(QFile::exists(arquivo));
        EXPECT_EQ(armazenado(), antes);
    }
    EXPECT_TRUE(sink.messages().empty());
}

TEST_F(ArmazemTest, EmptyFileOfLocalOrdersIsStoredAndStillSent)
{
    testsupport::SmtpSink sink;
    // With both orders local, no order is left for the warehouse file. Authentication is switched
    // off too, so this send goes without a login.
    fx.execScript(QStringLiteral("UPDATE TORVA_VEN.PEDIDO SET LOCAL_EXPEDICAO = 'L';"
                                 "UPDATE TORVA_FIS.EMPRESA SET PORTA = %1, UTILIZA_AUTENTICACAO_SERVIDOR = 0;")
                      .arg(sink.port()));
    const QString arquivo = pasta.filePath(QStringLiteral("Romaneio1161.TXT"));
    Script script;
    abre(script, [&](TF_Romaneio_Detalhe& d) {
        // The answers for both clicks are queued together: the file and Ok for saving, then Yes
        // for sending.
        script.file(arquivo).answer(Answer::Ok).answer(Answer::Yes);
        screentest::click(control<QToolButton>(d, "B_SalvarArquivo"));
        screentest::click(control<QToolButton>(d, "B_EnviarArquivo"));
    });
    // Needed beside the next check, because conteudo gives an empty array for a missing file too.
    EXPECT_TRUE(QFile::exists(arquivo));
    EXPECT_TRUE(conteudo(arquivo).isEmpty());
    // The query asks for NOT NULL directly, since armazenado would return the same empty array for
    // NULL.
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM TORVA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 1161 "
                                   "AND ARQUIVO_GERADO IS NOT NULL"))
                  .toInt(),
              1);
    const auto mensagens = sink.messages();
    ASSERT_EQ(mensagens.size(), 1u);
    EXPECT_EQ(mensagens[0].from, "faturamento@empresa.example"); // the user has no address of his own
    // An empty stored copy still gets the added line end, so the attachment is those two bytes
    // alone, "DQo=" in base64.
    EXPECT_NE(mensagens[0].data.find(QByteArray("\r\n").toBase64().toStdString()), std::string::npos);
}
