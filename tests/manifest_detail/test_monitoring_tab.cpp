// The detail's "Monitoramento" tab driven as a user does: when it shows, the buttons of each status, a
// send against the loopback provider, a trip recorded by hand, a cancel, and the exports of the copies.
#include "DetalheTela.h"
#include "support/MonitoringFixture.h"

#include "manifests/TF_RomaneioDetalheMonitoramento.h"
#include "manifests/TF_Romaneio_Detalhe.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBLabel.h"
#include "platform/ui/ProgressBox.h"

#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <QToolButton>

using mtest::Script;
using mtest::clica;
using platform::ui::Answer;
using platform::ui::DialogType;

namespace {

// Each test passes the detail a callback that runs while the form is shown, clicks in the
// monitoring tab and reads the log box and buttons. The stored columns, and the requests that
// reached the provider, show whether a click had an effect beyond the screen.
class MonitoringTab : public MonitoringTest {
protected:
    void SetUp() override
    {
        MonitoringTest::SetUp();
        fx.execScript(QStringLiteral("INSERT INTO TORVA.CONFIG_TORVA (FORMA_FATURAMENTO) VALUES ('N');"));
    }
    void TearDown() override
    {
        // The detail form is a global that outlives the fixture object, so it is freed here,
        // before the base tear-down, and the next test starts without it.
        F_Romaneio_Detalhe.free();
        MonitoringTest::TearDown();
    }

    // Opens the detail of manifest 1140 and runs `corpo` while it is shown.
    void abre(Script& script, const std::function<void(TF_Romaneio_Detalhe&)>& corpo, int numero = 1140)
    {
        // An open F_Romaneio is reused and abreCadastro() is called only when there is none, so a
        // test can open the detail several times over one list.
        mtest::abreDetalhe(script, F_Romaneio ? *F_Romaneio : abreCadastro(), numero, corpo);
    }
    static bool abaVisivel(TF_Romaneio_Detalhe& d) { return mtest::abaVisivel(d, "TabSheetMonitoramento"); }
    static std::vector<bool> botoes(TF_Romaneio_Detalhe& d)
    {
        // The order of the flags is send, mark as sent, cancel, export the sent copy, export the
        // answer. {true, true, false, true, false} is thus a trip that can be sent or marked by
        // hand, with nothing to cancel and no answer to export.
        return {d.btnEnvia->isEnabled(), d.btnMarcarEnviado->isEnabled(), d.btnCancelar->isEnabled(),
                d.btnExportarXMLEnvio->isEnabled(), d.btnExportarXMLRetorno->isEnabled()};
    }
};

} // namespace

TEST_F(MonitoringTab, ShownOnlyForAMonitoredCompanysFullyInvoicedMainManifest)
{
    pedido(8662, 1140);
    // Each row pairs a statement with the visibility expected after it. SELECT 1 changes nothing
    // and so gives the baseline, where the tab shows.
    mtest::confereAba(
        fx, "TabSheetMonitoramento",
        {
            {"SELECT 1", true},
            {"UPDATE TORVA_VEN.PARAMETROS SET UTILIZA_MONITORAMENTO_VIAGEM = 0 WHERE CODIGO_EMPRESA = 1", false},
            {"INSERT INTO TORVA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, ROTULO) VALUES (86621, 8662, 'NORMAL')",
             false},
        },
        [&](Script& script, const auto& corpo) { abre(script, corpo); },
        [&] {
            // Undoes what the rows changed. If the parameter stayed at 0, the third row would find
            // the tab hidden whatever its item did.
            parametrosCompletos();
            fx.execScript(QStringLiteral("DELETE FROM TORVA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = 8662;"));
        });
}

TEST_F(MonitoringTab, AnOrderWithoutInvoiceBlocksTheSend)
{
    pedido(8662, 1140);
    // The item is labelled CANCELADO, not NORMAL as in the test above, so the tab stays visible
    // and the send can be clicked, while the order in status A still counts as pending.
    fx.execScript(
        QStringLiteral("UPDATE TORVA_VEN.PEDIDO SET SITUACAO = 'A' WHERE SEQUENCIAL_PEDIDO = 8662;"
                       "INSERT INTO TORVA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, ROTULO) "
                       "VALUES (86621, 8662, 'CANCELADO');"));
    Script script;
    abre(script, [&](TF_Romaneio_Detalhe& d) {
        ASSERT_TRUE(abaVisivel(d));
        mtest::clicaAba(d, "TabSheetMonitoramento");
        EXPECT_EQ(botoes(d), (std::vector<bool>{true, true, false, true, false}));
        clica(d.btnEnvia);
        const QStringList linhas = d.richProgresso->lines();
        ASSERT_EQ(linhas.size(), 3);
        // The box keeps the two-line message as one entry: its CR LF becomes U+2028, which breaks
        // the line without starting a new text block. That is why three entries are expected, with
        // the whole error at index 2.
        EXPECT_EQ(linhas.at(2), QStringLiteral("Erro! Antes de Enviar o Romaneio para o Monitoramento é necessário que "
                                               "todos os pedidos estejam faturados e as notas fiscais transmitidas.\r\n"
                                               "Pedidos pendentes: 8662")
                                    .split(QStringLiteral("\r\n"))
                                    .join(QChar(0x2028)));
        EXPECT_EQ(d.richProgresso->lineColor(2), QColor(Qt::red));
        // The long line wraps inside the box: all of it in view, nothing to scroll sideways.
        settle();
        // Block 2 is the error entry, and its layout holds one text line per wrapped row, each of
        // which must fit the viewport.
        const QTextLayout* linha = d.richProgresso->document()->findBlockByNumber(2).layout();
        const int largura = d.richProgresso->viewport()->width();
        for (int i = 0; i < linha->lineCount(); ++i)
            EXPECT_LE(linha->lineAt(i).naturalTextWidth(), largura) << i;
        EXPECT_EQ(d.richProgresso->horizontalScrollBar()->maximum(), 0);
    });
    EXPECT_TRUE(provider.requests().empty());
}

TEST_F(MonitoringTab, ASendThenACancelMoveTheStatusAndTheButtons)
{
    provider.answerRetorno(1234, "OK");
    Script script;
    abre(script, [&](TF_Romaneio_Detalhe& d) {
        mtest::clicaAba(d, "TabSheetMonitoramento");
        // Scripted before the click because the question opens while the click is still being
        // handled. The blocked and the refused send script no answer.
        script.answer(Answer::Yes);
        clica(d.btnEnvia);
        EXPECT_EQ(d.richProgresso->lines(),
                  (QStringList{QString(), QStringLiteral("Iniciando o envio do XML da Viagem..."),
                               QStringLiteral("Envio do XML Concluído!"), QStringLiteral("1234 - OK")}));
        EXPECT_EQ(d.richProgresso->lineColor(3), QColor(Qt::darkGreen));
        EXPECT_TRUE(d.richProgresso->lineBold(3));
        EXPECT_EQ(d.txtSituacao->text(), QStringLiteral("Integrado"));
        EXPECT_EQ(botoes(d), (std::vector<bool>{false, false, true, true, true}));
        // Read while the detail is still open and with no save pressed, so the click itself must
        // have stored these values.
        EXPECT_EQ(coluna("STATUS_MONITORAMENTO"), QStringLiteral("A"));
        EXPECT_EQ(coluna("PROTOCOLO_ENVIO_MONI"), QStringLiteral("1234"));
        EXPECT_FALSE(coluna("XML_ENVIO_MONITORAMENTO").isEmpty());
        EXPECT_FALSE(coluna("XML_RETORNO_MONITORAMENTO").isEmpty());

        // Replaces the first answer, so the 77 in the log can only come from the cancel request,
        // not from the send's 1234.
        provider.answerRetorno(77, "Cancelada");
        clica(d.btnCancelar);
        EXPECT_EQ(d.richProgresso->lines().back(), QStringLiteral("Integração Viagem Cancelada! 77 - Cancelada"));
        EXPECT_EQ(coluna("STATUS_MONITORAMENTO"), QStringLiteral("C"));
        EXPECT_EQ(coluna("USUARIO_CANCELAMENTO_MONI"), test::DbFixture::defaultUser());
        // A cancelled trip can be neither sent, marked nor cancelled again, but both copies can
        // still be exported.
        EXPECT_EQ(botoes(d), (std::vector<bool>{false, false, false, true, true}));
    });
    EXPECT_EQ(provider.requests().size(), 2u);
}

TEST_F(MonitoringTab, ARefusedSendKeepsThePendingStatusButStoresBothCopies)
{
    // An answer with Id 0 counts as a refusal, unlike 1234 and 77 above, and its text is shown
    // after "Erro: 0 - ".
    provider.answerRetorno(0, "Placa não cadastrada");
    Script script;
    abre(script, [&](TF_Romaneio_Detalhe& d) {
        mtest::clicaAba(d, "TabSheetMonitoramento");
        clica(d.btnEnvia);
        EXPECT_EQ(d.richProgresso->lines().back(), QStringLiteral("Erro: 0 - Placa não cadastrada"));
        EXPECT_EQ(d.richProgresso->lineColor(2), QColor(Qt::red));
        // The same buttons as before a send, so the user can try again. The answer's export stays
        // off although its copy is stored, as checked below.
        EXPECT_EQ(botoes(d), (std::vector<bool>{true, true, false, true, false}));
    });
    // Pending is stored as an empty status, not as a letter of its own.
    EXPECT_TRUE(coluna("STATUS_MONITORAMENTO").isEmpty());
    EXPECT_FALSE(coluna("XML_ENVIO_MONITORAMENTO").isEmpty());
    EXPECT_TRUE(coluna("XML_RETORNO_MONITORAMENTO").contains(QStringLiteral("<Id>0</Id>")));
}

TEST_F(MonitoringTab, ATripRecordedByHandTakesTheTypedProtocol)
{
    Script script;
    abre(script, [&](TF_Romaneio_Detalhe& d) {
        mtest::clicaAba(d, "TabSheetMonitoramento");
        // The order matters: Yes goes to the question, then the callback handles the protocol
        // dialog. The cast to a reference throws if another dialog opens in its place.
        script.answer(Answer::Yes).modal([](QDialog& dialogo) {
            auto& p = dynamic_cast<TF_RomaneioDetalheMonitoramento&>(dialogo);
            p.edtProtocolo->setText(QStringLiteral("-5"));
            screentest::click(p.B_Confirmar);
            return p.result();
        });
        clica(d.btnMarcarEnviado);
        EXPECT_EQ(d.richProgresso->lines().back(), QStringLiteral("Romaneio Integrado!"));
        EXPECT_EQ(coluna("STATUS_MONITORAMENTO"), QStringLiteral("M"));
        EXPECT_EQ(coluna("PROTOCOLO_ENVIO_MONI"), QStringLiteral("-5"));
        EXPECT_FALSE(d.edtProtocoloMonitoramento->isReadOnly());
        EXPECT_EQ(botoes(d), (std::vector<bool>{false, false, true, true, true}));
    });
    // Marking by hand changes only the stored trip; the provider receives nothing.
    EXPECT_TRUE(provider.requests().empty());
}

TEST_F(MonitoringTab, TheCopiesAreExportedUnderTheProposedNames)
{
    QTemporaryDir dir;
    const QString envio = dir.filePath(QStringLiteral("envio.xml"));
    // Recorded by hand: never sent, so no answer copy.
    fx.execScript(
        QStringLiteral("UPDATE TORVA_VEN.ROMANEIO SET STATUS_MONITORAMENTO = 'M' WHERE SEQUENCIAL_ROMANEIO = 1140;"));
    // The status is set before the detail opens, so the form loads it as M, which enables both
    // export buttons.
    Script script;
    abre(script, [&](TF_Romaneio_Detalhe& d) {
        mtest::clicaAba(d, "TabSheetMonitoramento");
        // Scripted ahead of both exports, but the first finds no answer copy and opens no save
        // dialog, so the path is left for the second. The count of two dialogs below confirms it.
        script.file(envio);
        clica(d.btnExportarXMLRetorno);
        // Stops the test here if the log is empty, since back() on an empty list is undefined.
        ASSERT_FALSE(d.richProgresso->lines().isEmpty());
        EXPECT_EQ(d.richProgresso->lines().back(), QStringLiteral("Não foi localizado o Arquivo de Retorno! "));
        EXPECT_EQ(d.richProgresso->lineColor(int(d.richProgresso->lines().size()) - 1), QColor(Qt::red));

        clica(d.btnExportarXMLEnvio);
        EXPECT_EQ(d.richProgresso->lines().back(),
                  QStringLiteral("Arquivo XML da Viagem gerado com sucesso! ") + envio);
    });
    const auto& shown = script.shown();
    ASSERT_EQ(shown.size(), 2); // the detail, then the save dialog
    EXPECT_EQ(shown.back().type, DialogType::SaveFile);
    EXPECT_EQ(shown.back().fileName, QStringLiteral("XMLViagemRavex-Identificador(1140)"));
    QFile f(envio);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray copia = f.readAll();
    EXPECT_TRUE(copia.contains("<Login xmlns=\"\">conta</Login>"));
    EXPECT_FALSE(copia.contains("segredo"));
    // The file is read as raw bytes, so carriage returns and outer blanks are dropped before
    // comparing. As the texts must then match, the checks above hold for the stored copy too.
    EXPECT_EQ(QString::fromUtf8(copia).trimmed().remove(QLatin1Char('\r')),
              coluna("XML_ENVIO_MONITORAMENTO").trimmed());
}
