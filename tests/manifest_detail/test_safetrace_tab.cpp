// The detail's "Safe Trace" tab driven as a user does, with the traceability library's stand-in: when it
// shows, generating again, sending order by order with a failure in the middle, the missing library,
// the settings, the export and setting as sent.
#include "DetalheTela.h"
#include "support/SafeTraceFixture.h"

#include "manifests/TF_Romaneio_Detalhe.h"
#include "manifests/safetrace/AbaSafeTrace.h"
#include "manifests/safetrace/SafeTraceEnvio.h"
#include "platform/ui/DBLabel.h"
#include "platform/ui/ProgressBox.h"

#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

using mtest::Script;
using mtest::clica;
using platform::ui::Answer;
using platform::ui::DialogType;

namespace {

class SafeTraceTab : public SafeTraceTest {
protected:
    void SetUp() override
    {
        SafeTraceTest::SetUp();
        ASSERT_TRUE(pasta.isValid());
        manifests::safetrace::definirPastaBibliotecaSafeTrace(pasta.path());
        biblioteca("libfake_safetrace.so");
        log = pasta.filePath(QStringLiteral("envios.log"));
        qputenv("FAKE_SAFETRACE_LOG", log.toLocal8Bit());
        // The refusal test sets these two and TearDown does not clear them, so without this its
        // refusal of 8906 would carry over into the next test run in the same process.
        qunsetenv("FAKE_SAFETRACE_PEDIDO");
        qunsetenv("FAKE_SAFETRACE_FALHA");
        // Three orders of flagged customers: 8900, 8906 and 8907, each with one box on an invoice.
        fx.execScript(QStringLiteral("UPDATE TORVA_FIN.CLIENTE SET ATIVO_SAFE_TRACE = 1 WHERE CODIGO_CLIENTE = 901;"));
        // The numbers tie the rows together: 8906 belongs to customer 901, and its box comes from
        // entry lot 506, which the failing generation test later links to a farm without
        // documents. 8907 belongs to customer 900, so it keeps its flag when a test clears 901's.
        pedidoDe(8906, 901);
        caixa(8906, 506, 50, 3, 300);
        nota(8906, 123461);
        pedidoDe(8907, 900);
        caixa(8907, 507, 50, 4, 300);
        nota(8907, 123462);
    }
    void TearDown() override
    {
        // The detail is freed before the base fixture takes down what it was opened on.
        F_Romaneio_Detalhe.free();
        // The folder setting outlives the fixture while pasta is deleted with it, so it must not
        // keep pointing there.
        manifests::safetrace::definirPastaBibliotecaSafeTrace(QString());
        qunsetenv("FAKE_SAFETRACE_LOG");
        SafeTraceTest::TearDown();
    }

    // The library's stand-in built next to the test, under the library's own file name (empty: none).
    void biblioteca(const char* construida)
    {
        const QString destino = pasta.filePath(manifests::safetrace::arquivoBibliotecaSafeTrace());
        // QFile::copy refuses to overwrite, so the library SetUp placed has to go before a test
        // can swap in another. With an empty name the function ends here and the folder holds no
        // library.
        QFile::remove(destino);
        if (*construida) {
            ASSERT_TRUE(
                QFile::copy(QDir(QCoreApplication::applicationDirPath()).filePath(QLatin1String(construida)), destino));
        }
    }

    void abre(Script& script, const std::function<void(TF_Romaneio_Detalhe&)>& corpo, int numero = 1150)
    {
        // Reuses the register if a test already opened it, else opens one, so a test may call this
        // more than once.
        mtest::abreDetalhe(script, F_Romaneio ? *F_Romaneio : abreCadastro(), numero, corpo);
    }
    static bool abaVisivel(TF_Romaneio_Detalhe& d) { return mtest::abaVisivel(d, "TabSheetSafeTrace"); }
    static manifests::AbaSafeTrace& aba(TF_Romaneio_Detalhe& d) { return *d.abaSafeTrace; }
    static QStringList linhas(TF_Romaneio_Detalhe& d) { return aba(d).richPregressoSafeTrace->lines(); }
    // Gives one colour per progress line, with the same indexes as linhas(), so both lists can be
    // cut with the same mid().
    static QList<QColor> cores(TF_Romaneio_Detalhe& d)
    {
        QList<QColor> out;
        for (int i = 0; i < linhas(d).size(); ++i)
            out << aba(d).richPregressoSafeTrace->lineColor(i);
        return out;
    }
    // Returns the sends in the order they were logged, one entry per CRLF-ended record. A log that
    // cannot be opened gives an empty list, which is how the tests recognise that nothing was
    // sent.
    QStringList envios() const
    {
        QFile f(log);
        if (!f.open(QIODevice::ReadOnly))
            return {};
        QStringList out;
        for (const QString& e : QString::fromLatin1(f.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts))
            out << e;
        return out;
    }
    // The stored status of manifest 1150: P while pending, E once sent. Without a row it comes
    // back as an empty string.
    QString situacao()
    {
        return valor(QStringLiteral("SELECT SITUACAO FROM TORVA_VEN.SAFETRACE WHERE SEQUENCIAL_ROMANEIO = 1150"))
            .toString();
    }
    // Counts the whole table, so a test that makes several sends sees the sum of them.
    int notificacoes() { return valor(QStringLiteral("SELECT COUNT(*) FROM TORVA.NOTIFICACAO")).toInt(); }

    // Deletes the folder, with the library copy and the log, when the fixture is destroyed.
    QTemporaryDir pasta;
    QString log;
};

} // namespace

TEST_F(SafeTraceTab, ShownOnlyWhenTheCompanyIntegratesAndAnOrdersGroupIsFlagged)
{
    // Pairs a statement with the visibility expected after it. SELECT 1 changes nothing and so
    // checks the fixture's own data; the other two switch off the company's integration and the
    // customers' flags, and either is enough to hide the tab.
    mtest::confereAba(fx, "TabSheetSafeTrace",
                      {
                          {"SELECT 1", true},
                          {"UPDATE TORVA_VEN.PARAMETROS SET INTEGRA_SAFE_TRACE = 0 WHERE CODIGO_EMPRESA = 1", false},
                          {"UPDATE TORVA_FIN.CLIENTE SET ATIVO_SAFE_TRACE = 0", false},
                      },
                      [&](Script& script, const auto& corpo) { abre(script, corpo); });
}

// The inserted rows form one chain from 8906's lot 506 back to a farm: table 340, production order
// 240, lot 450, weighing 640, slaughter record 701, slaughter lot 711, cattle order 741, property
// 751 and entity 761, which has only a name. All links must hold, or the message would fail for
// another reason than the missing tax number.
TEST_F(SafeTraceTab, GeneratingAgainStoresEachOrderAndGoesOnAfterAFailure)
{
    // The second order's farm has no tax number of any kind: its message fails, the others are stored.
    fx.execScript(QStringLiteral(
        "INSERT INTO TORVA_PCP.TABELA_PCP (ID_TABELA_PCP, ID_ORDEM_PRODUCAO, ID_FAMILIA) VALUES (340, 240, 10);"
        "INSERT INTO TORVA_PCP.ORDEM_PRODUCAO (ID_ORDEM_PRODUCAO) VALUES (240);"
        "INSERT INTO TORVA_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, CODIGO_SIF) VALUES (450, '1234');"
        "INSERT INTO TORVA_PEC.PESAGEM_DESOSSA (ID_PESAGEM_DESOSSA, ID_LOTE_ENTRADA, ID_ORDEM_PRODUCAO, ID_REGISTRO_ABATE) "
        "VALUES (640, 450, 240, 701);"
        "INSERT INTO TORVA_PCP.QUARTEIO (ID_QUARTEIO, ID_LOTE_ENTRADA, ID_REGISTRO_ABATE, BANDA) VALUES (830, 450, 701, 1);"
        "INSERT INTO TORVA_PEC.REGISTRO_ABATE (ID_REGISTRO_ABATE, ID_LOTE_ABATE, CODIGO_EMPRESA) VALUES (701, 711, 1);"
        "INSERT INTO TORVA_PEC.CARCACA_PESAGEM (ID_CARCACA_PESAGEM, ID_REGISTRO_ABATE, ID_QUALIDADE_CARCACA) VALUES (721, 701, 730);"
        "INSERT INTO TORVA_PEC.LOTE_ABATE (ID_LOTE_ABATE, ID_ORDEM_COMPRA_GADO) VALUES (711, 741);"
        "INSERT INTO TORVA_PEC.ORDEM_COMPRA_GADO (ID_ORDEM_COMPRA_GADO, ID_PROPRIEDADE_RURAL) VALUES (741, 751);"
        "INSERT INTO TORVA_PEC.PROPRIEDADE_RURAL (ID_PROPRIEDADE_RURAL, ID_ENTIDADE, DESCRICAO) VALUES (751, 761, 'Sem CNPJ');"
        "INSERT INTO TORVA_VEN.ENTIDADE (ID_ENTIDADE, NOME) VALUES (761, 'Sem documento');"
        "UPDATE TORVA_PCP.LOTE_ENTRADA SET ID_TABELA_PCP = 340 WHERE ID_LOTE_ENTRADA = 506;"));
    Script script;
    abre(script, [&](TF_Romaneio_Detalhe& d) {
        ASSERT_TRUE(abaVisivel(d));
        mtest::clicaAba(d, "TabSheetSafeTrace");
        // The status before anything was generated.
        EXPECT_EQ(aba(d).txtSituacaoSafeTrace->text(), QStringLiteral("Pendente"));
        // Queued first because the confirmation opens inside the click and is answered from the
        // script.
        script.answer(Answer::Yes);
        clica(aba(d).btnRegrarXMLSafeTrace);
        const QStringList l = linhas(d);
        // Five lines: the one at index 0, the start message at 1 and one result per order at 2 to
        // 4. It is an assertion that stops the body, since the at() calls below need all five.
        ASSERT_EQ(l.size(), 5) << l.join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(l.at(1), QStringLiteral("Iniciando a geração do XML de Integração SafeTrace..."));
        EXPECT_EQ(l.at(2), QStringLiteral("Pedido: 8900 XML de Integração SafeTrace gerado com sucesso!"));
        // Only the fixed beginning is compared; the detail of the error follows it.
        EXPECT_TRUE(l.at(3).startsWith(QStringLiteral("Erro na geração dos dados de Integração Safe Trace: ")));
        EXPECT_EQ(l.at(4), QStringLiteral("Pedido: 8907 XML de Integração SafeTrace gerado com sucesso!"));
        EXPECT_EQ(cores(d).mid(2), (QList<QColor>{QColor(Qt::darkGreen), QColor(Qt::red), QColor(Qt::darkGreen)}));
        // Stored but not sent: still pending.
        EXPECT_EQ(aba(d).txtSituacaoSafeTrace->text(), QStringLiteral("Pendente"));
        // One failed order does not block sending the ones that were stored.
        EXPECT_TRUE(aba(d).btnEnviarXMLSafeTrace->isEnabled());
    });
    // 8906 is absent because its failure stored no row. The inner ORDER BY is there to give the
    // joined text a fixed order.
    EXPECT_EQ(valor(QStringLiteral("SELECT GROUP_CONCAT(SEQUENCIAL_PEDIDO) FROM (SELECT SEQUENCIAL_PEDIDO FROM "
                                   "TORVA_VEN.SAFETRACE_PEDIDO ORDER BY 1)"))
                  .toString(),
              QStringLiteral("8900,8907"));
    EXPECT_EQ(situacao(), QStringLiteral("P"));
}

// The refusal is placed on the second of three orders so that the test can tell stopping from
// going on: 8900 is logged, 8906 is logged and refused, and 8907 must be absent from the log.
TEST_F(SafeTraceTab, SendingOrderByOrderStopsAtARefusalRecordsItAndQueuesOneNotification)
{
    qputenv("FAKE_SAFETRACE_PEDIDO", "<numeroPedido>8906</numeroPedido>");
    qputenv("FAKE_SAFETRACE_FALHA", "Estrutura recusada: falha no campo GTA");
    Script script;
    abre(script, [&](TF_Romaneio_Detalhe& d) {
        mtest::clicaAba(d, "TabSheetSafeTrace");
        // Nothing stored yet: the user agrees to generate while sending.
        script.answer(Answer::Yes).answer(Answer::Yes);
        // The first Yes confirms the send and the second accepts generating the messages that are
        // not stored yet.
        clica(aba(d).btnEnviarXMLSafeTrace);
        EXPECT_EQ(linhas(d).back(),
                  QStringLiteral("Falha no envio do XML. Erro: Estrutura recusada: falha no campo GTA Pedido: 8906"));
        EXPECT_EQ(cores(d).back(), QColor(Qt::red));
        EXPECT_EQ(aba(d).txtSituacaoSafeTrace->text(), QStringLiteral("Pendente"));
    });
    const QStringList e = envios();
    ASSERT_EQ(e.size(), 2); // the first order, then the refused second; the third is never sent
    // A log record is the address, user, password and message joined by bars, so this also checks
    // that the settings reach the library in that order.
    EXPECT_TRUE(
        e.at(0).startsWith(QStringLiteral("https://st.example/ws|frigorifico|s3nha|<?xml version=\"1.0\"?><pedido>")));
    EXPECT_TRUE(e.at(0).contains(QStringLiteral("<numeroPedido>8900</numeroPedido>")));
    EXPECT_TRUE(e.at(1).contains(QStringLiteral("<numeroPedido>8906</numeroPedido>")));
    // The order that did go out is not enough to mark the manifest as sent.
    EXPECT_EQ(situacao(), QStringLiteral("P"));
    ASSERT_EQ(notificacoes(), 1);
    // The notification points back to the SAFETRACE row by its key, so a refused send must still
    // leave that row behind.
    EXPECT_EQ(
        valor(QStringLiteral("SELECT TABELA || '|' || CHAVE || '|' || DESTINATARIO FROM TORVA.NOTIFICACAO")).toString(),
        QStringLiteral("TORVA_VEN.SAFETRACE|%1|qualidade@example.com")
            .arg(valor(QStringLiteral("SELECT ID_SAFETRACE FROM TORVA_VEN.SAFETRACE")).toString()));
    EXPECT_EQ(valor(QStringLiteral("SELECT MENSAGEM FROM TORVA.NOTIFICACAO")).toString(),
              QStringLiteral("Falha ao enviar o XML de Integração Safe Trace para o romanenio 1150."
                             "Estrutura recusada: falha no campo GTA"));
}

// Clearing 901's flag takes out only 8906, while 900 keeps the tab visible. The messages are
// generated before the send, so the send asks one question here and not two.
TEST_F(SafeTraceTab, ACompleteSendMarksTheManifestSentAndAnUnflaggedGroupMemberIsNotSent)
{
    fx.execScript(QStringLiteral(
        "UPDATE TORVA_FIN.CLIENTE SET ATIVO_SAFE_TRACE = 0 WHERE CODIGO_CLIENTE = 901;"
        "INSERT INTO TORVA.PROCESSO_NOTIFICACAO (ID_PROCESSO_NOTIFICACAO, REMETENTE_DEFAULT) VALUES (5, 'st@x');"));
    Script script;
    abre(script, [&](TF_Romaneio_Detalhe& d) {
        mtest::clicaAba(d, "TabSheetSafeTrace");
        script.answer(Answer::Yes);
        clica(aba(d).btnRegrarXMLSafeTrace);
        script.answer(Answer::Yes);
        clica(aba(d).btnEnviarXMLSafeTrace);
        EXPECT_EQ(linhas(d).back(), QStringLiteral("XML de Integração SafeTrace enviado com sucesso!"));
        EXPECT_EQ(aba(d).txtSituacaoSafeTrace->text(), QStringLiteral("Enviado"));
        // Sending fills in the user as well as the status, and the tab shows it without being
        // reopened.
        EXPECT_FALSE(aba(d).txtUsuarioEnvioSafeTrace->text().isEmpty());
    });
    EXPECT_EQ(envios().size(), 2); // 8900 and 8907; 8906's own customer is not flagged
    EXPECT_EQ(situacao(), QStringLiteral("E"));
    EXPECT_EQ(notificacoes(), 0);
}

// Calls the sending routine directly, without the tab, so its error arrives as an exception. The
// two cases are a folder with no library at all and a library that is present but lacks the
// routine to call.
TEST_F(SafeTraceTab, TheLibraryMissingOrWithoutItsRoutineFailsTheSendWithANotification)
{
    struct Caso {
        const char* construida;
        const char* erro;
    };
    const Caso casos[] = {
        {"", "Falha no envio do XML. Erro: DLLSafeTrace não localizada na raiz da aplicação! Por favor verifique."},
        {"libfake_safetrace_sem_envio.so",
         "Falha no envio do XML. Erro: Falha na comunicação com o WebService Safe Trace "},
    };
    for (const Caso& c : casos) {
        // Replaces the copy left by SetUp or by the previous round before the routine looks for
        // it.
        biblioteca(c.construida);
        QString xml;
        try {
            manifests::safetrace::enviarSafeTrace(xml, true, 1150, 1);
            // Reached only if the call returned normally, which would make the catch below pass
            // unnoticed.
            ADD_FAILURE() << "sent without the library";
        } catch (const std::exception& e) {
            EXPECT_TRUE(QString::fromUtf8(e.what()).startsWith(QString::fromUtf8(c.erro))) << e.what();
            // The error text is shown to users and stored, so it must not carry the configured
            // password.
            EXPECT_FALSE(QString::fromUtf8(e.what()).contains(QStringLiteral("s3nha")));
        }
    }
    // One per case, since both rounds write to the same table.
    EXPECT_EQ(notificacoes(), 2);
    EXPECT_EQ(valor(QStringLiteral("SELECT ASSUNTO FROM TORVA.NOTIFICACAO WHERE ROWNUM = 1")).toString(),
              QStringLiteral("Falha envio/estrutura Integração Safe Trace"));
}

TEST_F(SafeTraceTab, MissingSettingsAreReportedInOrderAndRecordNothing)
{
    struct Caso {
        const char* coluna;
        const char* mensagem;
    };
    const Caso casos[] = {
        {"URL_SAFE_TRACE", "URL do webservice não está parametrizado!"},
        {"USUARIO_SAFE_TRACE", "O Usuário do webservice não está parametrizado!"},
        {"SENHA_SAFE_TRACE", "A Senha do webservice não está parametrizado!"},
        {"DESTINATARIO_SAFE_TRACE",
         "O email do destinatário de Notificação em caso de falha de envio/estrutura não está parametrizado!"},
    };
    for (const Caso& c : casos) {
        // Fills in all four settings before clearing one, so a round does not inherit the gap of
        // the round before and the message can only come from the column under test.
        fx.execScript(
            QStringLiteral("UPDATE TORVA_VEN.PARAMETROS SET URL_SAFE_TRACE = 'https://st.example/ws', "
                           "USUARIO_SAFE_TRACE = 'u', SENHA_SAFE_TRACE = 'p', DESTINATARIO_SAFE_TRACE = 'd@x';"
                           "UPDATE TORVA_VEN.PARAMETROS SET %1 = NULL;")
                .arg(QLatin1String(c.coluna)));
        QString xml;
        try {
            manifests::safetrace::enviarSafeTrace(xml, true, 1150, 1);
            ADD_FAILURE() << c.coluna;
        } catch (const std::exception& e) {
            EXPECT_EQ(QString::fromUtf8(e.what()), QString::fromUtf8(c.mensagem));
        }
    }
    // The settings are checked before anything is written: no notification, no call to the library
    // and no SAFETRACE row. This differs from a missing library, which does notify.
    EXPECT_EQ(notificacoes(), 0);
    EXPECT_TRUE(envios().isEmpty());
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM TORVA_VEN.SAFETRACE")).toInt(), 0);
    // A company that does not integrate: nothing at all.
    fx.execScript(QStringLiteral("UPDATE TORVA_VEN.PARAMETROS SET INTEGRA_SAFE_TRACE = 0;"));
    QString xml;
    // The last round left the recipient empty, so returning quietly here also shows that the
    // settings are not checked when integration is off.
    EXPECT_NO_THROW(manifests::safetrace::enviarSafeTrace(xml, true, 1150, 1));
    EXPECT_TRUE(envios().isEmpty());
}

TEST_F(SafeTraceTab, AnsweringNoToGeneratingSendsNothing)
{
    Script script;
    abre(script, [&](TF_Romaneio_Detalhe& d) {
        mtest::clicaAba(d, "TabSheetSafeTrace");
        // Yes to sending, No to generating the missing messages.
        script.answer(Answer::Yes).answer(Answer::No);
        clica(aba(d).btnEnviarXMLSafeTrace);
        // Nothing follows the start line: declining is neither a success nor an error.
        EXPECT_EQ(linhas(d),
                  (QStringList{QString(), QStringLiteral("Iniciando o envio do XML de Integração SafeTrace...")}));
    });
    EXPECT_TRUE(envios().isEmpty());
    // Entry 0 is the detail screen itself and entry 1 the send confirmation, so the question about
    // generating is entry 2.
    EXPECT_EQ(script.shown().at(2).text, QStringLiteral("Não foi localizado o arquivo XML, deseja regerar?"));
}

TEST_F(SafeTraceTab, ExportWritesOneFilePerStoredOrderBesideTheChosenName)
{
    QTemporaryDir destino;
    // Deliberately different from the proposed name, which has ROM1150, so the files must follow
    // the chosen name. The order goes in before the extension: ROM15.xml becomes
    // ROM15_PED8900.xml.
    const QString arquivo = destino.filePath(QStringLiteral("XMLIntegracaoSafeTrace_ROM15.xml"));
    Script script;
    abre(script, [&](TF_Romaneio_Detalhe& d) {
        mtest::clicaAba(d, "TabSheetSafeTrace");
        // Nothing stored: the warning and no file.
        script.file(arquivo).answer(Answer::Ok);
        // The file name is asked for before the stored messages are looked up, hence a file and an
        // Ok in the queue.
        clica(aba(d).btnExportarXMLSafeTrace);
        EXPECT_EQ(script.last().text, QStringLiteral("Atenção! O XML de Integração Safe Trace ainda não foi gerado! "));

        script.answer(Answer::Yes);
        clica(aba(d).btnRegrarXMLSafeTrace);
        script.file(arquivo);
        clica(aba(d).btnExportarXMLSafeTrace);
        const QString p1 = destino.filePath(QStringLiteral("XMLIntegracaoSafeTrace_ROM15_PED8900.xml"));
        const QString p2 = destino.filePath(QStringLiteral("XMLIntegracaoSafeTrace_ROM15_PED8906.xml"));
        const QString p3 = destino.filePath(QStringLiteral("XMLIntegracaoSafeTrace_ROM15_PED8907.xml"));
        // The box keeps the whole message as one line and shows its breaks as U+2028. The text has
        // four CRLFs, so split gives five parts, the last one empty, and join puts back four
        // separators, one of them at the very end.
        EXPECT_EQ(linhas(d).back(),
                  (QStringLiteral("Arquivo XML de Integração Safe Trace gerado com sucesso! \r\n") + p1
                   + QStringLiteral("\r\n") + p2 + QStringLiteral("\r\n") + p3 + QStringLiteral("\r\n"))
                      .split(QStringLiteral("\r\n"))
                      .join(QChar(0x2028)));
        QFile f(p1);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray texto = f.readAll();
        EXPECT_TRUE(texto.startsWith("<?xml version=\"1.0\"?><pedido>"));
        // The closing line break is part of the exported file.
        EXPECT_TRUE(texto.endsWith("</pedido>\r\n"));
        // In UTF-8 the accented letter would be the two bytes C3 A9, and this single byte would
        // not match.
        EXPECT_TRUE(texto.contains("Contrafil\xe9")); // Windows-1252
    });
    const auto& shown = script.shown();
    // Entry 0 is the detail, so 1 is the dialog of the first export, the one that ended in the
    // warning.
    EXPECT_EQ(shown.at(1).type, DialogType::SaveFile);
    EXPECT_EQ(shown.at(1).fileName, QStringLiteral("XMLIntegracaoSafeTrace_ROM1150"));
    EXPECT_FALSE(QFile::exists(destino.filePath(QStringLiteral("XMLIntegracaoSafeTrace_ROM15_PED8905.xml"))));
}

// Three attempts in turn: with no row yet, where a Yes leaves the status pending; with a row but
// answered No, which changes nothing; and with a row and a Yes, which marks it.
TEST_F(SafeTraceTab, SettingAsSentStampsTheRowAndLeavesAManifestWithoutOneAlone)
{
    Script script;
    abre(script, [&](TF_Romaneio_Detalhe& d) {
        mtest::clicaAba(d, "TabSheetSafeTrace");
        script.answer(Answer::Yes);
        clica(aba(d).btnMarcarEnviadoSafeTrace);
        EXPECT_EQ(aba(d).txtSituacaoSafeTrace->text(), QStringLiteral("Pendente"));
        script.answer(Answer::Yes);
        clica(aba(d).btnRegrarXMLSafeTrace);
        script.answer(Answer::No);
        clica(aba(d).btnMarcarEnviadoSafeTrace);
        EXPECT_EQ(aba(d).txtSituacaoSafeTrace->text(), QStringLiteral("Pendente"));
        script.answer(Answer::Yes);
        clica(aba(d).btnMarcarEnviadoSafeTrace);
        EXPECT_EQ(aba(d).txtSituacaoSafeTrace->text(), QStringLiteral("Enviado"));
    });
    EXPECT_EQ(situacao(), QStringLiteral("E"));
    EXPECT_FALSE(valor(QStringLiteral("SELECT USUARIO_ENVIO FROM TORVA_VEN.SAFETRACE")).toString().isEmpty());
    // Generating made the one row, and marking added no second one.
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM TORVA_VEN.SAFETRACE")).toInt(), 1);
}
