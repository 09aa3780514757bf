/*
 * Runs the SafeTrace tab of a manifest: builds its labels and buttons, shows the state of the XML
 * integration and lets the user generate, send, export or mark it as sent. The handlers store
 * pending edits through salvaRomaneio, run the work inside opera with the buttons disabled, and
 * finish with AtualizaSafeTrace to reload the state shown. The safetrace functions work from the
 * manifest number, while the handlers turn results and most exceptions into coloured progress
 * lines. The current row of detalhe_.Registro.Q_Romaneio is the shared state that tells which
 * manifest is meant.
 */
#include "manifests/safetrace/AbaSafeTrace.h"

#include "frame/Globals.h"
#include "frame/TempQuery.h"
#include "manifests/Progresso.h"
#include "manifests/RomaneioRegistro.h"
#include "manifests/Statements.h"
#include "manifests/TF_Romaneio_Detalhe.h"
#include "manifests/safetrace/SafeTraceEnvio.h"
#include "manifests/safetrace/SafeTraceMensagem.h"
#include "platform/Abort.h"
#include "platform/data/Query.h"
#include "platform/ui/DBLabel.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/ProgressBox.h"

#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace manifests {

namespace {

using platform::ui::Answer;
using platform::ui::MsgButtons;
using platform::ui::MsgKind;

// The manifest's row, or one pending row of nulls when it has none.
const char* const kSafeTrace = R"(SELECT /*PRG#0263*/ ST.ID_SAFETRACE, ST.SEQUENCIAL_ROMANEIO, ST.DATA_GERACAO,
       ST.USUARIO_GERACAO, ST.DATA_ENVIO, ST.USUARIO_ENVIO, NVL(ST.SITUACAO, 'P') SITUACAO, ST.ENVIADO_MANUAL,
       DECODE(ST.SITUACAO, 'E', 'Enviado', 'Pendente') DESCRICAO_SITUACAO
  FROM DUAL
  LEFT JOIN TORVA_VEN.SAFETRACE ST ON ST.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO)";

// Labels and patterns alternate between the bars, so a new file type needs both parts.
const char* const kFiltroXML =
    "Rich Text Files (*.RTF)|*.RTF|Text Files (*.TXT)|*.TXT|EXtensible Markup Language(*.XML)|*.XML";

// Colours of the progress lines: black when an operation starts, green for success, red for the
// text of an exception.
const QColor kPreto(Qt::black);
const QColor kVerde(Qt::darkGreen);
const QColor kVermelho(Qt::red);

// Only an explicit Yes counts; whatever else the box answers is taken as a refusal.
bool pergunta(const QString& texto, QWidget* pai)
{
    return platform::ui::messageBox(texto, MsgKind::Question, MsgButtons::YesNo, std::nullopt, pai) == Answer::Yes;
}

} // namespace

// Builds the tab inside aba, which becomes the parent of this object and its widgets, so they are
// destroyed together. detalhe_ is kept as a reference and must outlive the tab's use. The query
// gets its SQL here but is not opened; the labels have data only after AtualizaSafeTrace has run.
AbaSafeTrace::AbaSafeTrace(TF_Romaneio_Detalhe& detalhe, QWidget* aba) : QObject(aba), detalhe_(detalhe)
{
    using namespace platform::ui;
    setObjectName(QStringLiteral("abaSafeTrace"));
    Q_SafeTrace = new platform::data::Query(&Data_Base(), this);
    Q_SafeTrace->setObjectName(QStringLiteral("Q_SafeTrace"));
    Q_SafeTrace->setSqlText(QString::fromUtf8(kSafeTrace));
    // A second name for the same query. It has to be set before the texto lambda is called, since
    // that binds each label to it.
    DS_SafeTrace = Q_SafeTrace;
    const auto texto = [&](const char* nome, const char* campo) {
        auto* l = new DBLabel(aba);
        l->setObjectName(QString::fromLatin1(nome));
        l->setDataSource(DS_SafeTrace, QString::fromLatin1(campo));
        return l;
    };
    const auto botao = [&](const char* nome, const char* rotulo) {
        auto* b = new QPushButton(QString::fromUtf8(rotulo), aba);
        b->setObjectName(QString::fromLatin1(nome));
        return b;
    };
    txtSituacaoSafeTrace = texto("txtSituacaoSafeTrace", "DESCRICAO_SITUACAO");
    QFont negrito = txtSituacaoSafeTrace->font();
    negrito.setBold(true);
    txtSituacaoSafeTrace->setFont(negrito);
    txtDataGeracaoSafeTrace = texto("txtDataGeracaoSafeTrace", "DATA_GERACAO");
    txtUsuarioGeracaoSafeTrace = texto("txtUsuarioGeracaoSafeTrace", "USUARIO_GERACAO");
    txtDataEnvioSafeTrace = texto("txtDataEnvioSafeTrace", "DATA_ENVIO");
    txtUsuarioEnvioSafeTrace = texto("txtUsuarioEnvioSafeTrace", "USUARIO_ENVIO");
    btnRegrarXMLSafeTrace = botao("btnRegrarXMLSafeTrace", "Regerar XML");
    btnEnviarXMLSafeTrace = botao("btnEnviarXMLSafeTrace", "Enviar XML");
    btnExportarXMLSafeTrace = botao("btnExportarXMLSafeTrace", "Exportar XML");
    btnMarcarEnviadoSafeTrace = botao("btnMarcarEnviadoSafeTrace", "Marcar Enviado");
    richPregressoSafeTrace = new ProgressBox(aba);
    richPregressoSafeTrace->setObjectName(QStringLiteral("richPregressoSafeTrace"));

    auto* dados = new QGridLayout;
    // The array order is the row order in the grid: "Situação" lands in row 0 and "Usuário envio
    // XML" in row 4.
    const std::pair<const char*, QWidget*> linhas[] = {{"Situação", txtSituacaoSafeTrace},
                                                       {"Data geração XML", txtDataGeracaoSafeTrace},
                                                       {"Usuário geração XML", txtUsuarioGeracaoSafeTrace},
                                                       {"Data envio XML", txtDataEnvioSafeTrace},
                                                       {"Usuário envio XML", txtUsuarioEnvioSafeTrace}};
    int linha = 0;
    for (const auto& l : linhas) {
        dados->addWidget(new QLabel(QString::fromUtf8(l.first), aba), linha, 0);
        // linha is raised only in this second call, so a caption and its value share one row.
        dados->addWidget(l.second, linha++, 1);
    }
    auto* operacoes = new QGroupBox(QStringLiteral("Operações"), aba);
    auto* op = new QGridLayout(operacoes);
    op->addWidget(btnRegrarXMLSafeTrace, 0, 0);
    op->addWidget(btnEnviarXMLSafeTrace, 0, 1);
    op->addWidget(btnExportarXMLSafeTrace, 1, 0);
    op->addWidget(btnMarcarEnviadoSafeTrace, 1, 1);
    auto* progresso = new QGroupBox(QStringLiteral("Progresso"), aba);
    (new QVBoxLayout(progresso))->addWidget(richPregressoSafeTrace);
    auto* esquerda = new QVBoxLayout;
    esquerda->addLayout(dados);
    esquerda->addWidget(operacoes);
    esquerda->addStretch(1);
    auto* layout = new QHBoxLayout(aba);
    layout->addLayout(esquerda);
    layout->addWidget(progresso, 1);

    connectGuarded(btnRegrarXMLSafeTrace, &QPushButton::clicked, this, [this] { btnRegrarXMLSafeTraceClick(); });
    connectGuarded(btnEnviarXMLSafeTrace, &QPushButton::clicked, this, [this] { btnEnviarXMLSafeTraceClick(); });
    connectGuarded(btnExportarXMLSafeTrace, &QPushButton::clicked, this, [this] { btnExportarXMLSafeTraceClick(); });
    connectGuarded(btnMarcarEnviadoSafeTrace, &QPushButton::clicked, this,
                   [this] { btnMarcarEnviadoSafeTraceClick(); });
}

// Read afresh on each call, so the number follows the current row. Handlers that loop or call
// several functions take one copy first and use it throughout.
qint64 AbaSafeTrace::romaneio() const
{
    return detalhe_.Registro.Q_Romaneio->fieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->asInteger();
}

// Needs both the company's flag at 1 and at least one row from kPedidosParticipantes. The flag is
// tested first, which spares the query for companies without the integration.
bool AbaSafeTrace::PossuiIntegracaoSafeTrace() const
{
    if (detalhe_.Registro.Q_Empresa->fieldByName(QStringLiteral("INTEGRA_SAFE_TRACE"))->asInteger() != 1)
        return false;
    return frame::hasRows(safetrace::kPedidosParticipantes,
                          {{"SEQUENCIAL_ROMANEIO", romaneio()}, {"SEQUENCIAL_PEDIDO", 0}});
}

// The query must be closed and opened again for a new manifest number to take effect. With no
// SAFETRACE row the join on DUAL still gives one row: SITUACAO is null, so NVL turns it into 'P'
// and DECODE, finding no 'E', shows 'Pendente'.
void AbaSafeTrace::AtualizaSafeTrace()
{
    Q_SafeTrace->close();
    Q_SafeTrace->paramByName(QStringLiteral("SEQUENCIAL_ROMANEIO")).setAsInteger(romaneio());
    Q_SafeTrace->open();
}

// The safetrace functions receive numbers, not the form's data, so edits still pending on screen
// are stored first. Does nothing when the record is not being edited.
void AbaSafeTrace::salvaRomaneio()
{
    platform::data::Dataset& r = *detalhe_.Registro.Q_Romaneio;
    if (r.isEditing()) {
        detalhe_.Grava();
        // Has to follow Grava: it puts the record back in edit mode so that the user can go on
        // typing.
        r.edit();
    }
}

// Runs an operation with all four buttons disabled, so that a second one cannot be started from
// them meanwhile. A new operation button has to join this array to be covered.
void AbaSafeTrace::opera(const std::function<void()>& operacao)
{
    QPushButton* const botoes[] = {btnRegrarXMLSafeTrace, btnEnviarXMLSafeTrace, btnExportarXMLSafeTrace,
                                   btnMarcarEnviadoSafeTrace};
    for (QPushButton* b : botoes)
        b->setEnabled(false);
    const auto religa = [&] {
        for (QPushButton* b : botoes)
            b->setEnabled(true);
    };
    try {
        operacao();
    } catch (...) {
        // The buttons must come back on the failure path too, or the tab would stay locked; the
        // exception then goes on to the caller unchanged.
        religa();
        throw;
    }
    religa();
}

// Creates and stores the XML order by order. The manifest is saved before the question, so the
// edits stay stored even if the user answers no.
void AbaSafeTrace::btnRegrarXMLSafeTraceClick()
{
    salvaRomaneio();
    if (pergunta(QStringLiteral("Confirma a geração do XML Integração SafeTrace?"), &detalhe_)) {
        opera([this] {
            const qint64 numero = romaneio();
            auto q = frame::openQuery(safetrace::kPedidosParticipantes,
                                      {{"SEQUENCIAL_ROMANEIO", numero}, {"SEQUENCIAL_PEDIDO", 0}});
            escreverProgresso(richPregressoSafeTrace, QString(), kPreto);
            escreverProgresso(richPregressoSafeTrace,
                              QStringLiteral("Iniciando a geração do XML de Integração SafeTrace..."), kPreto);
            for (; !q->eof(); q->next()) {
                const qint64 pedido = q->fieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->asInteger();
                // The try block sits inside the loop, so one order's error does not stop the rest:
                // if the second of three orders fails, the box shows a green, a red and a green
                // line. Abort is the exception and leaves the loop at once.
                try {
                    const auto r = safetrace::criarRomaneioSafeTrace(pedido, numero);
                    safetrace::gravarXMLSafeTrace(*r, numero);
                    escreverProgresso(
                        richPregressoSafeTrace,
                        QStringLiteral("Pedido: %1 XML de Integração SafeTrace gerado com sucesso!").arg(pedido),
                        kVerde);
                } catch (const platform::Abort&) {
                    throw;
                } catch (const std::exception& e) {
                    escreverProgresso(richPregressoSafeTrace, QString::fromUtf8(e.what()), kVermelho);
                }
            }
        });
    }
    // Reached after a refusal as well as after the work, but not after Abort, which leaves the
    // method.
    AtualizaSafeTrace();
}

// Sends the stored XML or, when there is none, offers to generate it as part of the sending.
void AbaSafeTrace::btnEnviarXMLSafeTraceClick()
{
    salvaRomaneio();
    if (pergunta(QStringLiteral("Deseja transmitir o xml gerado?"), &detalhe_)) {
        opera([this] {
            const qint64 numero = romaneio();
            const qint64 empresa =
                detalhe_.Registro.Q_Empresa->fieldByName(QStringLiteral("CODIGO_EMPRESA"))->asInteger();
            escreverProgresso(richPregressoSafeTrace, QString(), kPreto);
            escreverProgresso(richPregressoSafeTrace,
                              QStringLiteral("Iniciando o envio do XML de Integração SafeTrace..."), kPreto);
            try {
                QString xml = safetrace::lerXMLSafeTrace(numero);
                // Becomes true only after enviarSafeTrace has returned, so declining the second
                // question ends without a success line, and an exception leads to the red line
                // instead.
                bool enviou = false;
                if (!xml.isEmpty()) {
                    safetrace::enviarSafeTrace(xml, false, numero, empresa);
                    enviou = true;
                } else if (pergunta(QStringLiteral("Não foi localizado o arquivo XML, deseja regerar?"), &detalhe_)) {
                    // xml is empty on this path; the true tells enviarSafeTrace to regenerate,
                    // where the branch above passes false along with the text it read.
                    safetrace::enviarSafeTrace(xml, true, numero, empresa);
                    enviou = true;
                }
                if (enviou)
                    escreverProgresso(richPregressoSafeTrace,
                                      QStringLiteral("XML de Integração SafeTrace enviado com sucesso!"), kVerde);
            } catch (const platform::Abort&) {
                throw;
            } catch (const std::exception& e) {
                escreverProgresso(richPregressoSafeTrace, QString::fromUtf8(e.what()), kVermelho);
            }
        });
    }
    AtualizaSafeTrace();
}

// Changes the status without sending anything. Unlike the other handlers it asks before saving, so
// a refusal leaves pending edits unsaved. An error is not written to the progress box but passes
// through opera to the click handler's guard, and the reload is skipped.
void AbaSafeTrace::btnMarcarEnviadoSafeTraceClick()
{
    if (!pergunta(
            QStringLiteral("Atenção! Com esta operação a situação da integração será alterada para Enviado. Confirma?"),
            &detalhe_))
        return;
    opera([this] {
        salvaRomaneio();
        // "E" is the value that kSafeTrace translates to 'Enviado'; with another letter the label
        // would read 'Pendente'.
        safetrace::gravarSituacaoSafeTrace(QStringLiteral("E"), romaneio());
    });
    AtualizaSafeTrace();
}

// Writes the stored XML to a file the user names. It does not generate anything: without stored
// XML the user only gets a warning.
void AbaSafeTrace::btnExportarXMLSafeTraceClick()
{
    salvaRomaneio();
    manifests::RomaneioRegistro& c = detalhe_.Registro;
    const QString pasta = c.Q_Empresa->fieldByName(QStringLiteral("CAMINHO_EXPORTACAO_XML"))->asString();
    const QString proposto = QStringLiteral("XMLIntegracaoSafeTrace_ROM%1").arg(romaneio());
    // For manifest 1234 and the folder "D:/XML" the proposal is
    // "D:/XML/XMLIntegracaoSafeTrace_ROM1234"; when the company has no export folder it is the
    // bare name. An empty answer skips the export.
    const QString arquivo =
        platform::ui::saveFileName(QString(), QString::fromUtf8(kFiltroXML), QStringLiteral("xml"),
                                   pasta.isEmpty() ? proposto : QDir(pasta).filePath(proposto), &detalhe_);
    if (!arquivo.isEmpty()) {
        opera([&] {
            escreverProgresso(richPregressoSafeTrace, QString(), kPreto);
            escreverProgresso(richPregressoSafeTrace,
                              QStringLiteral("Iniciando a geração XML de Integração Safe Trace..."), kPreto);
            // The counter is reset before the timer starts, so each export counts from 0. Timer1
            // belongs to the detail form and would run on after the export, so each way out of the
            // try block has to stop it.
            detalhe_.contadorTimer = 0;
            detalhe_.Timer1->start();
            try {
                if (safetrace::possuiXMLPedidoSafeTrace(romaneio())) {
                    // The returned text is appended to the success line, so the user sees what the
                    // export reported back.
                    const QString arquivos = safetrace::exportarXMLSafeTrace(arquivo, romaneio());
                    escreverProgresso(richPregressoSafeTrace,
                                      QStringLiteral("Arquivo XML de Integração Safe Trace gerado com sucesso! \r\n")
                                          + arquivos,
                                      kVerde);
                } else {
                    platform::ui::messageBox(
                        QStringLiteral("Atenção! O XML de Integração Safe Trace ainda não foi gerado! "),
                        MsgKind::Warning, MsgButtons::Ok, std::nullopt, &detalhe_);
                }
                detalhe_.Timer1->stop();
            } catch (const platform::Abort&) {
                // Abort is caught only to stop the timer and then passed on, without a red line.
                detalhe_.Timer1->stop();
                throw;
            } catch (const std::exception& e) {
                detalhe_.Timer1->stop();
                escreverProgresso(richPregressoSafeTrace,
                                  QStringLiteral("Falha na geração do arquivo! ") + QString::fromUtf8(e.what()),
                                  kVermelho);
            }
        });
    }
    AtualizaSafeTrace();
}

} // namespace manifests

// kSafeTrace lies in an unnamed namespace, so other units cannot name it and get the statement
// through this list.
platform::data::StatementList manifests::catalogue::RomaneioDetalheSafeTrace()
{
    return {{"TF_Romaneio_Detalhe.Q_SafeTrace", manifests::kSafeTrace, platform::data::Runs::EveryOpening}};
}

// Shows the tab only when the current manifest takes part in the integration. abaSafeTrace must
// already exist, and the call has to be repeated when the manifest or company changes, since
// nothing here tracks them.
void TF_Romaneio_Detalhe::ExibeAbaSafeTrace()
{
    PageControl1->setTabVisible(PageControl1->indexOf(TabSheetSafeTrace), abaSafeTrace->PossuiIntegracaoSafeTrace());
}
