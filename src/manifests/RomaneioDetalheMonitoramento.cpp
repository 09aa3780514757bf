// The manifest detail's "Monitoramento" tab: the trip sent to the monitoring provider, recorded by hand or
// cancelled there, and the stored copies exported to files.
#include "frame/Globals.h"
#include "frame/TempQuery.h"
#include "frame/U_TORVA.h"
#include "manifests/IntegracaoMonitoramento.h"
#include "manifests/MonitoramentoXml.h"
#include "manifests/Progresso.h"
#include "manifests/RomaneioDetalheAnexos.h"
#include "manifests/RomaneioRegistro.h"
#include "manifests/Statements.h"
#include "manifests/TF_RomaneioDetalheMonitoramento.h"
#include "manifests/TF_Romaneio_Detalhe.h"
#include "manifests/safetrace/AbaSafeTrace.h"
#include "platform/Abort.h"
#include "platform/data/Query.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBLabel.h"
#include "platform/ui/DataGrid.h"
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

#include <memory>
#include <utility>
#include <vector>

namespace {

using platform::ui::Answer;
using platform::ui::MsgButtons;
using platform::ui::MsgKind;

// Documents of the manifest that keep it from being sent: invoices not yet transmitted, and orders with
// no invoice at all.
const QString kPendentes = QStringLiteral(R"(SELECT /*PRG#0263*/ 'N' TIPO, TO_CHAR(NS.NOTA_SAIDA) DOCUMENTO
  FROM TORVA_MAT.NOTA_SAIDA NS
 WHERE NS.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO
   AND (NS.SITUACAO IS NULL OR NS.SITUACAO = 'G')
UNION ALL
SELECT 'P' TIPO, TO_CHAR(P.SEQUENCIAL_PEDIDO) DOCUMENTO
  FROM TORVA_VEN.PEDIDO P
 WHERE P.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO
   AND (P.SITUACAO IS NULL OR P.SITUACAO IN ('E', 'A', 'F'))
   AND NOT EXISTS (SELECT 1 FROM TORVA_MAT.NOTA_SAIDA N WHERE N.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO))");

const QString kFiltroXML =
    QStringLiteral("Rich Text Files (*.RTF)|*.RTF|Text Files (*.TXT)|*.TXT|EXtensible Markup Language(*.XML)|*.XML");

// Black is for steps in progress, green for success and red for refusals and failures.
const QColor kPreto(Qt::black);
const QColor kVerde(Qt::darkGreen);
const QColor kVermelho(Qt::red);

// Keeps the message short by cutting the joined text at 100 characters, wherever that falls. Ten
// numbers of seven digits take 70 characters plus 27 for nine separators, 97 in all; an eleventh
// would add only its separator and none of its digits.
QString juntaLimitado(const QStringList& itens) { return itens.join(QStringLiteral(" / ")).left(100); }

} // namespace

// Builds the controls, then lays them out, then connects them. The labels and the protocol box are
// bound to the manifest's dataset, so they follow the record and need no refresh by hand; only the
// button states and colours are set in AtualizaBotoesMonitoramento.
void TF_Romaneio_Detalhe::createMonitoramento()
{
    using namespace platform::ui;
    platform::data::Dataset* ds = Registro.DS_Romaneio;
    const auto texto = [&](const char* nome, const char* campo) {
        auto* l = new DBLabel(TabSheetMonitoramento);
        l->setObjectName(QString::fromUtf8(nome));
        l->setDataSource(ds, QString::fromUtf8(campo));
        return l;
    };
    const auto botao = [&](const char* nome, const char* texto) {
        auto* b = new QPushButton(QString::fromUtf8(texto), TabSheetMonitoramento);
        b->setObjectName(QString::fromUtf8(nome));
        return b;
    };
    txtSituacao = texto("txtSituacao", "SITUACAO_INTEGRACAO");
    edtProtocoloMonitoramento = new DBEdit(TabSheetMonitoramento);
    edtProtocoloMonitoramento->setObjectName(QStringLiteral("edtProtocoloMonitoramento"));
    edtProtocoloMonitoramento->setDataSource(ds, QStringLiteral("PROTOCOLO_ENVIO_MONI"));
    for (QWidget* w : std::initializer_list<QWidget*>{txtSituacao, edtProtocoloMonitoramento}) {
        QFont f = w->font();
        f.setBold(true);
        w->setFont(f);
    }
    txtDataEnvio = texto("txtDataEnvio", "DATA_ENVIO_MONITORAMENTO");
    txtUsuarioEnvio = texto("txtUsuarioEnvio", "USUARIO_ENVIO_MONITORAMENTO");
    txtDataCancelamento = texto("txtDataCancelamento", "DATA_CANCELAMENTO_MONI");
    txtUsuarioCancelamento = texto("txtUsuarioCancelamento", "USUARIO_CANCELAMENTO_MONI");
    btnEnvia = botao("btnEnvia", "Enviar");
    btnMarcarEnviado = botao("btnMarcarEnviado", "Marcar Enviado");
    btnCancelar = botao("btnCancelar", "Cancelar");
    btnExportarXMLEnvio = botao("btnExportarXMLEnvio", "Envio");
    btnExportarXMLRetorno = botao("btnExportarXMLRetorno", "Retorno");
    richProgresso = new ProgressBox(TabSheetMonitoramento);
    richProgresso->setObjectName(QStringLiteral("richProgresso"));
    // Its lines are messages, not tables: a long one wraps at the box's edge.
    richProgresso->setLineWrapMode(QTextEdit::WidgetWidth);
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    // Timer1Timer divides this interval by 1000 in whole numbers, so anything under a second would
    // add zero and the dots would never grow. The timer is not started here; the exports do that.
    Timer1->setInterval(1000);

    auto* dados = new QGridLayout;
    const std::pair<const char*, QWidget*> linhas[] = {{"Status", txtSituacao},
                                                       {"Protocolo", edtProtocoloMonitoramento},
                                                       {"Data Envio", txtDataEnvio},
                                                       {"Usuário Envio", txtUsuarioEnvio},
                                                       {"Data Cancelamento", txtDataCancelamento},
                                                       {"Usuário Cancelamento", txtUsuarioCancelamento}};
    int linha = 0;
    // The array's order is the order on screen. The counter advances only with the second widget,
    // so a label and its value share a row.
    for (const auto& l : linhas) {
        dados->addWidget(new QLabel(QString::fromUtf8(l.first), TabSheetMonitoramento), linha, 0);
        dados->addWidget(l.second, linha++, 1);
    }
    auto* operacoes = new QGroupBox(QStringLiteral("Operações"), TabSheetMonitoramento);
    auto* op = new QHBoxLayout(operacoes);
    op->addWidget(btnEnvia);
    op->addWidget(btnMarcarEnviado);
    op->addWidget(btnCancelar);
    auto* exportar = new QGroupBox(QStringLiteral("Exportar XML"), TabSheetMonitoramento);
    auto* ex = new QHBoxLayout(exportar);
    ex->addWidget(btnExportarXMLEnvio);
    ex->addWidget(btnExportarXMLRetorno);
    auto* progresso = new QGroupBox(QStringLiteral("Progresso"), TabSheetMonitoramento);
    (new QVBoxLayout(progresso))->addWidget(richProgresso);
    auto* esquerda = new QVBoxLayout;
    esquerda->addLayout(dados);
    esquerda->addWidget(operacoes);
    esquerda->addWidget(exportar);
    esquerda->addStretch(1);
    auto* aba = new QHBoxLayout(TabSheetMonitoramento);
    aba->addLayout(esquerda);
    // The stretch gives the progress box the spare width, since its messages can be long.
    aba->addWidget(progresso, 1);

    connectGuarded(btnEnvia, &QPushButton::clicked, this, [this] { btnEnviaClick(); });
    connectGuarded(btnMarcarEnviado, &QPushButton::clicked, this, [this] { btnMarcarEnviadoClick(); });
    connectGuarded(btnCancelar, &QPushButton::clicked, this, [this] { btnCancelarClick(); });
    connectGuarded(btnExportarXMLEnvio, &QPushButton::clicked, this, [this] { btnExportarXMLEnvioClick(); });
    connectGuarded(btnExportarXMLRetorno, &QPushButton::clicked, this, [this] { btnExportarXMLRetornoClick(); });
    connectGuarded(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
    // Runs on each change of tab, so a tab's content is refreshed when it is shown and not when
    // the form is built.
    connectGuarded(PageControl1, &QTabWidget::currentChanged, this, [this](int) { PageControl1Change(); });
}

// Decides whether the tab is shown at all. The company's flag must be 1 and both of the manifest's
// flags 0; one failing condition hides it.
void TF_Romaneio_Detalhe::ExibeAbaMonitoramento()
{
    const auto* r = Registro.Q_Romaneio;
    const bool visivel =
        Registro.Q_Empresa->fieldByName(QStringLiteral("UTILIZA_MONITORAMENTO_VIAGEM"))->asInteger() == 1
        && r->fieldByName(QStringLiteral("TRANSBORDO_CARGA"))->asInteger() == 0
        && r->fieldByName(QStringLiteral("POSSUI_PEDIDO_SEM_FATURAR"))->asInteger() == 0;
    // Found by its widget, so the code does not depend on the order of the tabs.
    const int indice = PageControl1->indexOf(TabSheetMonitoramento);
    PageControl1->setTabEnabled(indice, true);
    PageControl1->setTabVisible(indice, visivel);
    if (visivel)
        AtualizaBotoesMonitoramento();
}

// Turns STATUS_MONITORAMENTO into what the person may do. Empty or P is pending: send or mark as
// sent. A, written after a successful send, and M, written when marked by hand, allow cancelling
// and exporting the reply. C, written after a cancellation, leaves only the two exports, so a
// cancelled trip is not sent again from here.
void TF_Romaneio_Detalhe::AtualizaBotoesMonitoramento()
{
    const QString status = Registro.Q_Romaneio->fieldByName(QStringLiteral("STATUS_MONITORAMENTO"))->asString();
    const bool pendente = status.isEmpty() || status == u"P";
    btnEnvia->setEnabled(pendente);
    btnMarcarEnviado->setEnabled(pendente);
    btnCancelar->setEnabled(!pendente && status != u"C");
    // Available in every state, yet it has to be set, because OperacaoMonitoramento switches off
    // all five buttons beforehand.
    btnExportarXMLEnvio->setEnabled(true);
    btnExportarXMLRetorno->setEnabled(!pendente);
    QPalette p = txtSituacao->palette();
    p.setColor(QPalette::WindowText, pendente         ? QColor(Qt::darkBlue)
                                     : status == u"C" ? QColor(Qt::red)
                                                      : QColor(Qt::darkGreen));
    txtSituacao->setPalette(p);
    // Only a protocol entered by hand can be corrected; one returned by the service, or one
    // already cancelled, stays read-only. The grey background below makes that visible.
    const bool editavel = status == u"M";
    edtProtocoloMonitoramento->setReadOnly(!editavel);
    QPalette e = edtProtocoloMonitoramento->palette();
    e.setColor(QPalette::Base, editavel ? palette().color(QPalette::Base) : palette().color(QPalette::Button));
    edtProtocoloMonitoramento->setPalette(e);
}

void TF_Romaneio_Detalhe::PageControl1Change()
{
    QWidget* atual = PageControl1->currentWidget();
    if (atual == TabSheetMonitoramento) {
        AtualizaBotoesMonitoramento();
        // Messages left from an earlier visit may concern a state that has since changed.
        richProgresso->clear();
    } else if (atual == TabSheetAnexos) {
        // The attachments are opened only when their tab is selected.
        Anexos->Abre();
    } else if (atual == TabSheetSafeTrace) {
        abaSafeTrace->AtualizaSafeTrace();
        abaSafeTrace->richPregressoSafeTrace->clear();
    } else if (atual == TabSheetCarga) {
        grdCarga->setColumnVisible(QStringLiteral("CODIGO_EMPRESA"),
                                   Registro.Q_Empresa->fieldByName(QStringLiteral("FRETE_ROMANEIO_MESTRE"))->asInteger()
                                       == 1);
    }
}

// Common frame for the five buttons of the tab. They are off while the work runs, so a second
// click cannot start another operation. Afterwards they are recomputed from the record's status
// instead of being put back as they were, since the operation may have changed it. An early return
// inside the operation only leaves the lambda, so the refresh still happens.
void TF_Romaneio_Detalhe::OperacaoMonitoramento(const std::function<void()>& operacao)
{
    QPushButton* const botoes[] = {btnEnvia, btnMarcarEnviado, btnCancelar, btnExportarXMLEnvio, btnExportarXMLRetorno};
    for (QPushButton* b : botoes)
        b->setEnabled(false);
    try {
        operacao();
    } catch (...) {
        // The buttons must come back on failure too; the exception then goes on to the guarded
        // slot.
        AtualizaBotoesMonitoramento();
        throw;
    }
    AtualizaBotoesMonitoramento();
}

namespace {

// Saves the record when it is being edited and puts it back in edit.
void gravaEmEdicao(TF_Romaneio_Detalhe& d, platform::data::Dataset& r)
{
    // A record that is only being viewed is left alone: no save, and no switch to edit.
    if (r.isEditing()) {
        d.Grava();
        r.edit();
    }
}

platform::data::Field* campo(manifests::RomaneioRegistro& c, const char* nome)
{
    return c.Q_Romaneio->fieldByName(QString::fromUtf8(nome));
}

// Writes the outcome into the record, saves it and puts it back in edit.
void gravaResultado(TF_Romaneio_Detalhe& d, const std::vector<std::pair<const char*, QVariant>>& valores)
{
    manifests::RomaneioRegistro& c = d.Registro;
    // Fields can be set only while the record is in edit, and callers may arrive in either state.
    if (!c.Q_Romaneio->isEditing())
        c.Q_Romaneio->edit();
    for (const auto& v : valores)
        campo(c, v.first)->setValue(v.second);
    d.Grava();
    // The save ends the edit, so it is opened again to let the person go on changing the header.
    c.Q_Romaneio->edit();
}

bool confirma(TF_Romaneio_Detalhe& d, const QString& pergunta)
{
    // Any answer other than Yes counts as a refusal.
    return platform::ui::messageBox(pergunta, MsgKind::Question, MsgButtons::YesNo, std::nullopt, &d) == Answer::Yes;
}

// The file the person picks for an XML copy, proposed in the company's export folder; empty when they
// cancel.
QString arquivoXML(TF_Romaneio_Detalhe& d, const QString& proposto)
{
    // Without a configured folder the bare name is proposed; with one, the two are joined, so a
    // folder C:/xml and the name A give C:/xml/A. The proposed names carry no extension; xml is
    // passed separately as the default.
    const QString pasta = d.Registro.Q_Empresa->fieldByName(QStringLiteral("CAMINHO_EXPORTACAO_XML"))->asString();
    return platform::ui::saveFileName(QString(), kFiltroXML, QStringLiteral("xml"),
                                      pasta.isEmpty() ? proposto : QDir(pasta).filePath(proposto), &d);
}

// How a step that the person asked for starts: a pending edit saved, the progress emptied.
void iniciaPasso(TF_Romaneio_Detalhe& d)
{
    gravaEmEdicao(d, *d.Registro.Q_Romaneio);
    // An empty text is the signal that clears the box.
    manifests::escreverProgresso(d.richProgresso, QString(), kPreto);
}

} // namespace

// Checks for pending documents, sends the trip, stores both XML copies and only then records the
// outcome. Each refusal leaves through a return inside the lambda, with the status untouched, so
// the button is enabled again for another try.
void TF_Romaneio_Detalhe::btnEnviaClick()
{
    OperacaoMonitoramento([this] {
        manifests::RomaneioRegistro& c = Registro;
        const qint64 romaneio = campo(c, "SEQUENCIAL_ROMANEIO")->asInteger();
        manifests::escreverProgresso(richProgresso, QString(), kPreto);
        manifests::escreverProgresso(richProgresso, QStringLiteral("Iniciando o envio do XML da Viagem..."), kPreto);
        QStringList notas, pedidos;
        // The one parameter serves both halves of the union.
        auto q = frame::openQuery(kPendentes, {{"SEQUENCIAL_ROMANEIO", romaneio}});
        // Sorts the documents by kind: P goes to the orders, everything else to the invoices.
        for (q->first(); !q->eof(); q->next())
            (q->fieldByName(QStringLiteral("TIPO"))->asString() == u"P" ? pedidos : notas)
                << q->fieldByName(QStringLiteral("DOCUMENTO"))->asString();
        // Orders are tested first because they still lack an invoice to transmit. When both kinds
        // are pending, only the orders are listed; the invoices show up on the next try.
        if (!pedidos.isEmpty()) {
            manifests::escreverProgresso(
                richProgresso,
                QStringLiteral(
                    "Erro! Antes de Enviar o Romaneio para o Monitoramento é necessário que todos os pedidos "
                    "estejam faturados e as notas fiscais transmitidas.\r\nPedidos pendentes: ")
                    + juntaLimitado(pedidos),
                kVermelho);
            return;
        }
        if (!notas.isEmpty()) {
            manifests::escreverProgresso(
                richProgresso,
                QStringLiteral("Erro! Antes de Enviar o Romaneio para o Monitoramento é necessário que todas as notas "
                               "fiscais estejam transmitidas.\r\nNotas Fiscais pendentes: ")
                    + juntaLimitado(notas),
                kVermelho);
            return;
        }
        const qint64 empresa = c.Q_Empresa->fieldByName(QStringLiteral("CODIGO_EMPRESA"))->asInteger();
        const manifests::ResultadoMonitoramento r = manifests::enviarViagemMonitoramento(empresa, romaneio, false);
        // Both copies are stored before the result is judged, so a refused sending leaves its
        // request and reply on record as well. The second argument tells them apart: false for
        // what was sent, true for what came back.
        manifests::gravarXMLMonitoramento(r.xmlEnvio, false, romaneio);
        manifests::gravarXMLMonitoramento(r.xmlRetorno, true, romaneio);
        // An identifier below 1 means the service did not accept the trip, and its message says
        // why.
        if (r.id < 1) {
            manifests::escreverProgresso(richProgresso, QStringLiteral("Erro: ") + r.mensagem, kVermelho);
            return;
        }
        manifests::escreverProgresso(richProgresso, QStringLiteral("Envio do XML Concluído!"), kVerde);
        manifests::escreverProgresso(richProgresso, r.mensagem, kVerde);
        // Edits the person had open are saved on their own first; the outcome follows in a second
        // save.
        gravaEmEdicao(*this, *c.Q_Romaneio);
        // The identifier returned is kept as the protocol, which btnCancelarClick later uses to
        // name the trip. Status A turns sending off and cancelling on.
        gravaResultado(*this, {{"SITUACAO_INTEGRACAO", QStringLiteral("Integrado")},
                               {"STATUS_MONITORAMENTO", QStringLiteral("A")},
                               {"DATA_ENVIO_MONITORAMENTO", DataHoraServidor()},
                               {"USUARIO_ENVIO_MONITORAMENTO", UsuarioAtual()},
                               {"PROTOCOLO_ENVIO_MONI", r.id}});
    });
}

void TF_Romaneio_Detalhe::btnMarcarEnviadoClick()
{
    // Asked before the operation begins, so a No neither touches the buttons nor saves anything.
    if (!confirma(*this, QStringLiteral("Deseja marcar como enviado o romaneio?")))
        return;
    OperacaoMonitoramento([this] {
        iniciaPasso(*this);
        // The dialog has the form as its parent, but the unique_ptr destroys it when the lambda
        // ends, so dialogs do not pile up until the form closes. It must outlive the read of
        // numeroProtocolo below.
        auto dialogo = std::make_unique<TF_RomaneioDetalheMonitoramento>(this);
        // Giving up here keeps the status as it was, though edits pending in the header were
        // already saved by iniciaPasso.
        if (dialogo->showModal() != int(Answer::Ok))
            return;
        // No call goes to the service and no XML is stored. Status M also opens the protocol box,
        // so a mistyped number can be corrected later.
        gravaResultado(*this, {{"SITUACAO_INTEGRACAO", QStringLiteral("Enviado Manualmente")},
                               {"STATUS_MONITORAMENTO", QStringLiteral("M")},
                               {"DATA_ENVIO_MONITORAMENTO", DataHoraServidor()},
                               {"USUARIO_ENVIO_MONITORAMENTO", UsuarioAtual()},
                               {"PROTOCOLO_ENVIO_MONI", dialogo->numeroProtocolo}});
        manifests::escreverProgresso(richProgresso, QStringLiteral("Romaneio Integrado!"), kVerde);
    });
}

void TF_Romaneio_Detalhe::btnCancelarClick()
{
    if (!confirma(*this, QStringLiteral("Deseja cancelar a Integração da Viagem?")))
        return;
    OperacaoMonitoramento([this] {
        // Runs before the protocol is read below, so the cancellation starts from a saved record.
        iniciaPasso(*this);
        manifests::RomaneioRegistro& c = Registro;
        manifests::escreverProgresso(richProgresso,
                                     QStringLiteral("Iniciando o cancelamento da Integração da Viagem..."), kPreto);
        // The trip is named by the protocol in the record, whether the service returned it or a
        // person typed it.
        const manifests::ResultadoMonitoramento r = manifests::cancelarViagemMonitoramento(
            int(campo(c, "PROTOCOLO_ENVIO_MONI")->asInteger()), campo(c, "SEQUENCIAL_ROMANEIO")->asString(), QString(),
            c.Q_Empresa->fieldByName(QStringLiteral("CODIGO_EMPRESA"))->asInteger(), false);
        // A refused cancellation leaves the status alone, so the trip still counts as sent and can
        // be cancelled again.
        if (r.id < 1) {
            manifests::escreverProgresso(richProgresso, r.mensagem, kVermelho);
            return;
        }
        // Only the cancellation's own date and user are written; the sending date, its user and
        // the protocol remain as a trace of what was cancelled.
        gravaResultado(*this, {{"SITUACAO_INTEGRACAO", QStringLiteral("Cancelado")},
                               {"STATUS_MONITORAMENTO", QStringLiteral("C")},
                               {"DATA_CANCELAMENTO_MONI", DataHoraServidor()},
                               {"USUARIO_CANCELAMENTO_MONI", UsuarioAtual()}});
        manifests::escreverProgresso(richProgresso, QStringLiteral("Integração Viagem Cancelada! ") + r.mensagem,
                                     kVerde);
    });
}

void TF_Romaneio_Detalhe::Timer1Timer()
{
    // With an interval of 1000 this adds one per tick, so the third tick after a reset writes
    // three dots. Whoever starts the timer has to set the counter to zero first.
    contadorTimer += Timer1->interval() / 1000;
    // The timer serves two tabs, so the dots go to the box of the tab in view.
    platform::ui::ProgressBox* caixa =
        PageControl1->currentWidget() == TabSheetSafeTrace ? abaSafeTrace->richPregressoSafeTrace : richProgresso;
    manifests::escreverProgresso(caixa, QString(contadorTimer, QLatin1Char('.')), kPreto);
}

// Exports the XML of the sending, from the stored copy or newly generated. The file is chosen
// before anything else, and giving up there changes nothing.
void TF_Romaneio_Detalhe::btnExportarXMLEnvioClick()
{
    manifests::RomaneioRegistro& c = Registro;
    const qint64 romaneio = campo(c, "SEQUENCIAL_ROMANEIO")->asInteger();
    const QString arquivo = arquivoXML(*this, QStringLiteral("XMLViagemRavex-Identificador(%1)").arg(romaneio));
    if (arquivo.isEmpty())
        return;
    // Remembered on the form because the reply's export names this file when it finds no reply.
    arquivoXMLMonitoramento = arquivo;
    // Locals can be captured by reference because the operation finishes before this method
    // returns.
    OperacaoMonitoramento([&] {
        manifests::escreverProgresso(richProgresso, QString(), kPreto);
        manifests::escreverProgresso(richProgresso, QStringLiteral("Iniciando a geração XML da Viagem..."), kPreto);
        contadorTimer = 0;
        Timer1->start();
        try {
            const qint64 empresa = c.Q_Empresa->fieldByName(QStringLiteral("CODIGO_EMPRESA"))->asInteger();
            const QString armazenado = manifests::lerXMLMonitoramento(false, romaneio);
            const QString status = campo(c, "STATUS_MONITORAMENTO")->asString();
            // Generates the XML into the chosen file and stores the same text, so file and stored
            // copy agree.
            const auto novaCopia = [&] {
                const QString xml = manifests::exportarXMLViagemMonitoramento(empresa, romaneio, arquivo);
                manifests::gravarXMLMonitoramento(xml, false, romaneio);
            };
            // With nothing stored, the XML has to be generated. Once the trip has left the pending
            // state (A, M or C), the stored copy is written unchanged and no question is asked, so
            // what was kept for that trip is not replaced. While it is empty or P the data may
            // still change, so the person chooses: Yes generates and stores anew, No writes the
            // copy already held.
            if (armazenado.isEmpty())
                novaCopia();
            else if (!status.isEmpty() && status != u"P")
                manifests::salvarTextoArquivo(arquivo, armazenado);
            else if (confirma(*this, QStringLiteral("Deseja regerar o arquivo Viagem XML?")))
                novaCopia();
            else
                manifests::salvarTextoArquivo(arquivo, armazenado); // the line below names a file that exists
            // Stopped before the closing line, so that no more dots follow it.
            Timer1->stop();
            manifests::escreverProgresso(
                richProgresso, QStringLiteral("Arquivo XML da Viagem gerado com sucesso! ") + arquivo, kVerde);
        } catch (const platform::Abort&) {
            // An abort is passed on instead of being reported in the box as a failure, but the
            // timer must not keep running.
            Timer1->stop();
            throw;
        } catch (const std::exception& e) {
            // Other errors end here as a red line in the box; they are not thrown again.
            Timer1->stop();
            manifests::escreverProgresso(richProgresso,
                                         QStringLiteral("Falha na geração do arquivo! ") + QString::fromUtf8(e.what()),
                                         kVermelho);
        }
    });
}

void TF_Romaneio_Detalhe::btnExportarXMLRetornoClick()
{
    manifests::RomaneioRegistro& c = Registro;
    const qint64 romaneio = campo(c, "SEQUENCIAL_ROMANEIO")->asInteger();
    // Read before the file is asked for, so nobody picks a name for a reply that does not exist.
    const QString armazenado = manifests::lerXMLMonitoramento(true, romaneio);
    if (armazenado.isEmpty()) {
        // The path shown is the one chosen in the last export from this form, and nothing follows
        // the message if there was none.
        manifests::escreverProgresso(
            richProgresso, QStringLiteral("Não foi localizado o Arquivo de Retorno! ") + arquivoXMLMonitoramento,
            kVermelho);
        return;
    }
    const QString arquivo = arquivoXML(*this, QStringLiteral("XMLRetornoViagemRavex-Identificador(%1)").arg(romaneio));
    if (arquivo.isEmpty())
        return;
    arquivoXMLMonitoramento = arquivo;
    OperacaoMonitoramento([&] {
        manifests::escreverProgresso(richProgresso, QString(), kPreto);
        manifests::escreverProgresso(richProgresso, QStringLiteral("Iniciando a geração do XML de Retorno Viagem..."),
                                     kPreto);
        contadorTimer = 0;
        Timer1->start();
        try {
            // The reply comes from the service, so it is only copied out of storage; unlike the
            // sending, it offers no regeneration.
            manifests::salvarTextoArquivo(arquivo, armazenado);
            Timer1->stop();
            manifests::escreverProgresso(
                richProgresso, QStringLiteral("Arquivo Retorno XML da Viagem gerado com sucesso! ") + arquivo, kVerde);
        } catch (const std::exception& e) {
            // The same rule as in the other export: the dots stop before the error is written.
            Timer1->stop();
            manifests::escreverProgresso(richProgresso,
                                         QStringLiteral("Falha na geração do arquivo! ") + QString::fromUtf8(e.what()),
                                         kVermelho);
        }
    });
}

platform::data::StatementList manifests::catalogue::RomaneioDetalheMonitoramento()
{
    // This is the same constant btnEnviaClick opens, so a change to the query shows up in both
    // places.
    return {{"TF_Romaneio_Detalhe.btnEnviaClick (pendências)", kPendentes}};
}
