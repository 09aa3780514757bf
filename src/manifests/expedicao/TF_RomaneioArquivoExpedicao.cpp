/*
 * Walks the orders of one manifest and turns each into a file, stopping or skipping by how the
 * customer is set up. b_GerarClick opens the order list and hands each row to
 * processarPedidoExpedicao, which checks the customer's layout and loads its fields;
 * gerarArquivoExpedicao then reads the scanned data, writes the file and, in e-mail mode, calls
 * enviarArquivoEmail for each address. platform::Abort ends the whole run after a warning, while a
 * plain return passes on to the next order. The radio group decides the mode, and caminhoArquivo
 * or pastaEmail_ must be set to match before a file is written.
 */
#include "manifests/expedicao/TF_RomaneioArquivoExpedicao.h"

#include "base/U_TORVA_Controles.h"
#include "frame/Globals.h"
#include "frame/TempQuery.h"
#include "frame/notifications/NotificationQueue.h"
#include "manifests/RomaneioRegistro.h"
#include "manifests/Statements.h"
#include "manifests/expedicao/ExpedicaoArquivo.h"
#include "platform/Abort.h"
#include "platform/data/Field.h"
#include "platform/data/Query.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EnterKeyRules.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/RadioGroup.h"

#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QTemporaryDir>
#include <QToolButton>
#include <QVBoxLayout>

#include <stdexcept>

platform::ui::FormInstance<TF_RomaneioArquivoExpedicao> F_RomaneioArquivoExpedicao;

namespace {

// NUMERO_PEDIDO comes back twice, and processarPedidoExpedicao reads it through the alias
// NUMERO_DOCUMENTO, so the alias has to stay.
const char* const kPedidos =
    R"(SELECT P.SEQUENCIAL_ROMANEIO, P.SEQUENCIAL_PEDIDO, P.CODIGO_EMPRESA, P.NUMERO_PEDIDO, P.DATA_EMISSAO,
       P.DATA_ENTREGA, P.VALOR, P.CODIGO_CLIENTE, P.CODIGO_MODALIDADE_FRETE, P.DATA_EMBARQUE,
       P.NUMERO_PEDIDO NUMERO_DOCUMENTO, C.ID_ENTIDADE ID_ENTIDADE_DEST, C.RAZAO_SOCIAL NOME_DEST,
       C.ENVIAR_ARQUIVO_EXPEDICAO_EMAIL
  FROM TORVA_VEN.PEDIDO P, TORVA_FIN.CLIENTE C
 WHERE P.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO
   AND C.CODIGO_CLIENTE = P.CODIGO_CLIENTE
 ORDER BY P.SEQUENCIAL_PEDIDO)";

// Looks the customer up by entity for the layout id and the e-mail switch, which decide whether
// its order gets a file.
const char* const kCliente =
    R"(SELECT C.ENVIAR_ARQUIVO_EXPEDICAO_EMAIL, C.ID_LAYOUT_ARQUIVO_EXP_REC, C.CODIGO_CLIENTE, C.RAZAO_SOCIAL
  FROM TORVA_VEN.ENTIDADE E, TORVA_FIN.CLIENTE C
 WHERE E.ID_ENTIDADE = :ID_ENTIDADE
   AND C.ID_ENTIDADE = E.ID_ENTIDADE)";

// Used twice per order: processarPedidoExpedicao tests ATIVO and EXPEDICAO, and
// gerarArquivoExpedicao takes FORMATO, the kind letter that picks the writer and the extension.
const char* const kLayout = R"(SELECT ATIVO, EXPEDICAO, FORMATO
  FROM TORVA_VEN.LAYOUT_ARQUIVO_EXP_REC
 WHERE ID_LAYOUT_ARQUIVO_EXP_REC = :ID_LAYOUT_ARQUIVO_EXP_REC)";

// ORDEM sets the sequence of the fields. The join on CAMPO drops a layout field that
// V_EXP_EXPEDICAO_CAMPOS_DISP does not list.
const char* const kCampos = R"(SELECT A.CAMPO, D.DESCRICAO, A.FORMATO
  FROM TORVA_VEN.V_ARQUIVO_EXPEDICAO A, TORVA_VEN.V_EXP_EXPEDICAO_CAMPOS_DISP D
 WHERE A.ID_LAYOUT_ARQUIVO_EXP_REC = :ID_LAYOUT_ARQUIVO_EXP_REC
   AND D.CAMPO = A.CAMPO
 ORDER BY A.ORDEM)";

// DISTINCT keeps an address registered twice under one entity from being sent the same file twice.
const char* const kEmails = R"(SELECT DISTINCT EMAIL
  FROM TORVA_VEN.ENTIDADE_EMAIL
 WHERE ID_ENTIDADE = :ID_ENTIDADE
   AND TIPO_MAIL = 'FA')";

// Comes back empty unless the company's parameters name an auto text whose notification process is
// 7; enviarArquivoEmail takes an empty result as not configured.
const char* const kAutoTexto = R"(SELECT A.MENSAGEM, A.ASSUNTO, N.REMETENTE_DEFAULT
  FROM TORVA_VEN.PARAMETROS P, TORVA.AUTO_TEXTO A, TORVA.PROCESSO_NOTIFICACAO N
 WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA
   AND A.ID_AUTO_TEXTO = P.ID_AUTO_TEXTO_EXPED_FAT_EMAIL
   AND N.ID_PROCESSO_NOTIFICACAO = A.ID_PROCESSO_NOTIFICACAO
   AND N.ID_PROCESSO_NOTIFICACAO = 7)";

// Goes into each queued message. kAutoTexto carries the same 7 as a literal in its SQL, so the two
// have to change together.
constexpr int kProcessoArquivoExpedicao = 7;

void aviso(const QString& texto)
{
    platform::ui::messageBox(texto, platform::ui::MsgKind::Warning, platform::ui::MsgButtons::Ok);
}

void informacao(const QString& texto)
{
    platform::ui::messageBox(texto, platform::ui::MsgKind::Information, platform::ui::MsgButtons::Ok);
}

QString texto(platform::data::Query& q, const char* campo)
{
    return q.fieldByName(QString::fromUtf8(campo))->asString();
}

double numero(platform::data::Query& q, const char* campo)
{
    return q.fieldByName(QString::fromUtf8(campo))->asFloat();
}

} // namespace

TF_RomaneioArquivoExpedicao::TF_RomaneioArquivoExpedicao(manifests::RomaneioRegistro& registro, QWidget* owner)
    : platform::ui::Form(owner), Registro(registro)
{
    createComponents();
    createLayout();
    // No signal has fired yet, so the handler is called by hand to bring the form in line with
    // item 0: the path is emptied and its label hidden, without opening the folder dialog.
    rgOpcoesPropertiesChange();
}

TF_RomaneioArquivoExpedicao::~TF_RomaneioArquivoExpedicao() = default;

void TF_RomaneioArquivoExpedicao::createComponents()
{
    using platform::ui::connectGuarded;
    setObjectName(QStringLiteral("F_RomaneioArquivoExpedicao"));
    setWindowTitle(QStringLiteral("Romaneios - Arquivo Expedição"));
    rgOpcoes = new platform::ui::RadioGroup(this);
    rgOpcoes->setObjectName(QStringLiteral("rgOpcoes"));
    rgOpcoes->setItems({QStringLiteral("Enviar por e-mail (e-mail faturamento, conforme cadastro de Entidades)"),
                        QStringLiteral("Salvar em disco")});
    rgOpcoes->setItemIndex(0);
    lblCaminho = new QLabel(this);
    lblCaminho->setObjectName(QStringLiteral("lblCaminho"));
    cxProgresso = new QProgressBar(this);
    cxProgresso->setObjectName(QStringLiteral("cxProgresso"));
    cxProgresso->setRange(0, 0);
    b_Gerar = new QToolButton(this);
    b_Gerar->setObjectName(QStringLiteral("b_Gerar"));
    b_Gerar->setText(QStringLiteral("&Gerar"));
    b_Gerar->setToolTip(QStringLiteral("Gerar o arquivo de expedição"));
    B_Sair = new QToolButton(this);
    B_Sair->setObjectName(QStringLiteral("B_Sair"));
    B_Sair->setText(QStringLiteral("&Sair"));
    B_Sair->setToolTip(QStringLiteral("Fechar a janela"));
    platform::ui::setEnterRule(this, platform::ui::EnterRule::Editor);

    connectGuarded(rgOpcoes, &platform::ui::RadioGroup::itemClicked, this, [this] { rgOpcoesPropertiesChange(); });
    connectGuarded(b_Gerar, &QToolButton::clicked, this, [this] { b_GerarClick(); });
    connectGuarded(B_Sair, &QToolButton::clicked, this, [this] { close(); });
}

void TF_RomaneioArquivoExpedicao::createLayout()
{
    resize(520, 200);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(rgOpcoes);
    layout->addWidget(lblCaminho);
    layout->addWidget(cxProgresso);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch(1);
    botoes->addWidget(b_Gerar);
    botoes->addWidget(B_Sair);
    layout->addLayout(botoes);
}

// Read live from the radio group at every step, so the choice has to stay the same during a run:
// pastaEmail_ is created only when the run starts in e-mail mode, and gerarArquivoExpedicao relies
// on it.
bool TF_RomaneioArquivoExpedicao::modoEmail() const { return rgOpcoes->itemIndex() == 0; }

// Keeps caminhoArquivo in step with the chosen mode: disk mode asks for a folder at once, e-mail
// mode forgets the one chosen before.
void TF_RomaneioArquivoExpedicao::rgOpcoesPropertiesChange()
{
    if (rgOpcoes->itemIndex() == 1) {
        QString pasta = platform::ui::folderName(QStringLiteral("Escolha a pasta em que o arquivo será salvo"));
        // A blank answer falls back to the temporary folder, so disk mode still gets a path to
        // write to.
        if (pasta.trimmed().isEmpty())
            pasta = DiretorioTemporario();
        // gerarArquivoExpedicao appends the file name directly, so the slash is needed: "C:/Saida"
        // becomes "C:/Saida/", while "C:/" stays as it is.
        if (!pasta.endsWith(u'/'))
            pasta += u'/';
        caminhoArquivo = pasta;
        lblCaminho->setText(pasta);
        lblCaminho->setVisible(true);
        return;
    }
    caminhoArquivo.clear();
    lblCaminho->setVisible(false);
    lblCaminho->clear();
    cxProgresso->setValue(0);
}

// Runs the whole manifest in one pass. An error that reaches this method ends the run, but files
// already saved in the chosen folder for earlier orders stay there.
void TF_RomaneioArquivoExpedicao::b_GerarClick()
{
    platform::data::Query pedidos(&Data_Base());
    pedidos.setSqlText(QString::fromUtf8(kPedidos));
    pedidos.paramByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))
        .setAsFloat(Registro.Q_Romaneio->fieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->asFloat());
    pedidos.open();
    if (pedidos.isEmpty()) {
        informacao(QStringLiteral("Não foram encontrados pedidos nesse romaneio para geração do arquivo de expedição"));
        return;
    }
    // With 3 orders the range is 0 to 3 and each order adds one step, including those that were
    // skipped.
    cxProgresso->setRange(0, pedidos.recordCount());
    cxProgresso->setValue(0);
    // One temporary folder serves all the orders of the run. QTemporaryDir deletes the folder and
    // its contents when destroyed, which is why each way out below resets the pointer.
    if (modoEmail())
        pastaEmail_ = std::make_unique<QTemporaryDir>();
    try {
        for (pedidos.first(); !pedidos.eof(); pedidos.next()) {
            processarPedidoExpedicao(pedidos);
            cxProgresso->setValue(cxProgresso->value() + 1);
        }
    } catch (const platform::Abort&) {
        pastaEmail_.reset();
        return; // the warning that stopped the run was shown
    } catch (const std::exception& e) {
        // Reached by errors raised outside gerarArquivoExpedicao's own try block, such as a layout
        // field whose column the data view lacks. The remaining orders are not processed.
        pastaEmail_.reset();
        aviso(QString::fromUtf8(e.what()));
        return;
    }
    pastaEmail_.reset();
    cxProgresso->setValue(cxProgresso->maximum());
    if (modoEmail())
        informacao(QStringLiteral(
            "Arquivos enviados para fila de disparo de e-mail, Aguarde processamento do Quillora Notify."));
    else
        informacao(QStringLiteral("Arquivos gerados com sucesso em ") + caminhoArquivo);
}

// Decides what becomes of one order. A missing, inactive or non-expedition layout warns and aborts
// the run, whereas a customer not set up for e-mail, or a layout with no fields, just ends this
// order without a message.
void TF_RomaneioArquivoExpedicao::processarPedidoExpedicao(platform::data::Query& pedidos)
{
    const double idEntidade = numero(pedidos, "ID_ENTIDADE_DEST");
    auto cliente = frame::openQuery(QString::fromUtf8(kCliente), {{"ID_ENTIDADE", idEntidade}});
    // The layout tests come before the e-mail switch, so a customer with no layout stops an e-mail
    // run even when its switch is off.
    if (cliente->fieldByName(QStringLiteral("ID_LAYOUT_ARQUIVO_EXP_REC"))->isNull()) {
        aviso(QStringLiteral("Arquivo Expedição não gerado porque o Cliente ") + texto(*cliente, "CODIGO_CLIENTE")
              + QStringLiteral(" - ") + texto(*cliente, "RAZAO_SOCIAL") + QStringLiteral(" não tem Layout definido."));
        throw platform::Abort();
    }
    const double idLayout = numero(*cliente, "ID_LAYOUT_ARQUIVO_EXP_REC");
    auto layout = frame::openQuery(QString::fromUtf8(kLayout), {{"ID_LAYOUT_ARQUIVO_EXP_REC", idLayout}});
    if (!layout->isEmpty()) {
        const QString inicio = QStringLiteral("Arquivo Expedição não gerado porque o Layout ")
                               + texto(*cliente, "ID_LAYOUT_ARQUIVO_EXP_REC")
                               + QStringLiteral(" parametrizado nas Preferências do Cliente ")
                               + frame::valueText(idEntidade);
        if (numero(*layout, "ATIVO") == 0) {
            aviso(inicio + QStringLiteral(" não está Ativo."));
            throw platform::Abort();
        }
        if (numero(*layout, "EXPEDICAO") == 0) {
            aviso(inicio + QStringLiteral(" não é do tipo Expedição."));
            throw platform::Abort();
        }
    }
    // The switch counts in e-mail mode only; when saving to disk the file is written whatever its
    // value.
    if (modoEmail() && numero(*cliente, "ENVIAR_ARQUIVO_EXPEDICAO_EMAIL") != 1)
        return;

    auto q = frame::openQuery(QString::fromUtf8(kCampos), {{"ID_LAYOUT_ARQUIVO_EXP_REC", idLayout}});
    std::vector<manifests::expedicao::CampoLayout> campos;
    for (q->first(); !q->eof(); q->next())
        campos.push_back({texto(*q, "CAMPO"), texto(*q, "DESCRICAO"), texto(*q, "FORMATO")});
    if (campos.empty())
        return;
    gerarArquivoExpedicao(campos, texto(pedidos, "NUMERO_DOCUMENTO"), numero(pedidos, "CODIGO_EMPRESA"),
                          texto(pedidos, "NOME_DEST"), idLayout, numero(pedidos, "SEQUENCIAL_PEDIDO"), idEntidade);
}

// Failures inside the try block are reported here and the run goes on to the next order; errors
// from the queries before it travel up to b_GerarClick and end the run.
void TF_RomaneioArquivoExpedicao::gerarArquivoExpedicao(const std::vector<manifests::expedicao::CampoLayout>& campos,
                                                        const QString& numeroDocumento, double codigoEmpresa,
                                                        const QString& /*nomeDest*/, double idLayout,
                                                        double sequencialPedido, double idEntidade)
{
    using namespace manifests::expedicao;
    auto q = frame::openQuery(QString::fromUtf8(kEmails), {{"ID_ENTIDADE", idEntidade}});
    QStringList emails;
    for (q->first(); !q->eof(); q->next())
        emails << texto(*q, "EMAIL");

    const DadosExpedicao dados = lerDadosExpedicao(Data_Base(), campos, sequencialPedido);
    // An order with no scanned rows gets a warning and no file, and the run carries on.
    if (dados.linhas.empty()) {
        aviso(
            QStringLiteral("Arquivo Layout Da Expedição não foi gerado, pois não existe dados de Expedição por Leitora "
                           "para geração do Arquivo e/ou envio por E-mail!"));
        return;
    }
    auto layout = frame::openQuery(QString::fromUtf8(kLayout), {{"ID_LAYOUT_ARQUIVO_EXP_REC", idLayout}});
    const QString formato = layout->isEmpty() ? QString() : texto(*layout, "FORMATO");
    // In e-mail mode the file only passes through a private folder of this run.
    const QString pasta = modoEmail() ? pastaEmail_->path() + u'/' : caminhoArquivo;
    // The cast to qint64 gives plain digits: QString::number on the double 1234567 would give
    // "1.23457e+06", which would end up in the file name and the message key.
    const QString sequencial = QString::number(qint64(sequencialPedido));
    const QString caminho = pasta + QStringLiteral("EXPEDICAO_PEDIDO_") + sequencial + extensaoArquivo(formato);

    // Declared outside the try block so that the handler can name the field gravarArquivoExpedicao
    // was formatting when it threw.
    QString campoAtual;
    try {
        // The name depends only on the order and the kind, so an earlier run into the same folder
        // leaves a file in the way. If it cannot be removed, nothing is written.
        if (QFile::exists(caminho) && !QFile::remove(caminho))
            throw std::runtime_error(
                QStringLiteral("Não foi possível substituir o arquivo %1.").arg(caminho).toStdString());
        gravarArquivoExpedicao(Data_Base(), formato, dados, caminho, campoAtual);
        if (!modoEmail())
            return;
        // Each address gets its own message with its own copy of the attachment. The file can go
        // right after the loop, because enviarArquivoEmail has read its bytes by then.
        for (const QString& email : emails)
            enviarArquivoEmail(caminho, email, codigoEmpresa, sequencial, numeroDocumento);
        QFile::remove(caminho);
        if (emails.isEmpty())
            aviso(
                QStringLiteral(
                    "Este cliente não possui email parametrizado no cadastro de entidade, para o recebimento do romaneio ")
                + numeroDocumento + u'!');
    } catch (const platform::Abort&) {
        throw;
    } catch (const std::exception& e) {
        // Clears away a partly written file so that an incomplete one is not left behind.
        // QFile::remove merely returns false when there is none.
        QFile::remove(caminho);
        aviso(
            QStringLiteral(
                "Este cliente está configurado para gerar arquivo da Expedição e o Layout configurado possui o campo ")
            + campoAtual + QStringLiteral(" com problema de formato.")
            + QStringLiteral(" Por favor, verifique o Cadastro de Layout de Arquivo Expedição/Recepção! ")
            + QString::fromUtf8(e.what()));
    }
}

// Builds one message from the company's auto text and queues it. Without an auto text it warns and
// returns, so the caller still goes on to the next address.
void TF_RomaneioArquivoExpedicao::enviarArquivoEmail(const QString& caminho, const QString& email, double codigoEmpresa,
                                                     const QString& sequencialPedido, const QString& numeroPedido)
{
    auto autoTexto = frame::openQuery(QString::fromUtf8(kAutoTexto), {{"CODIGO_EMPRESA", codigoEmpresa}});
    vExisteAutoTexto = !autoTexto->isEmpty();
    if (!vExisteAutoTexto) {
        aviso(QStringLiteral(
            "Não foi possível enviar o arquivo da Expedição por E-mail, porque o Auto Texto não foi configurado! "
            "Por favor, verifique os Parâmetros Comerciais, aba Faturamento / Arquivo Expedição!"));
        return;
    }
    // Errors are handled here because gerarArquivoExpedicao would report them as a field format
    // problem and delete the file before the other addresses were served.
    try {
        QFile arquivo(caminho);
        if (!arquivo.open(QIODevice::ReadOnly))
            throw std::runtime_error(
                QStringLiteral("Não foi possível ler o arquivo %1.").arg(QFileInfo(caminho).fileName()).toStdString());
        frame::notifications::QueuedEmail mensagem;
        mensagem.processo = kProcessoArquivoExpedicao;
        mensagem.remetente = texto(*autoTexto, "REMETENTE_DEFAULT");
        mensagem.destinatario = email;
        // The text carries the order's NUMERO_PEDIDO, whereas chave below holds SEQUENCIAL_PEDIDO,
        // which ties the message to its row in TORVA_VEN.PEDIDO; the two must not be swapped.
        const QString campo = QStringLiteral("NUMERO_PEDIDO");
        mensagem.assunto = frame::notifications::fillPlaceholder(texto(*autoTexto, "ASSUNTO"), campo, numeroPedido);
        mensagem.mensagem = frame::notifications::fillPlaceholder(texto(*autoTexto, "MENSAGEM"), campo, numeroPedido);
        mensagem.tabela = QStringLiteral("TORVA_VEN.PEDIDO");
        mensagem.chave = sequencialPedido;
        mensagem.codigoEmpresa = codigoEmpresa;
        // The attachment holds the bytes and the bare file name, not the path, so the message does
        // not depend on the run's temporary folder.
        mensagem.anexos.push_back({QFileInfo(caminho).fileName(), arquivo.readAll()});
        frame::notifications::queueEmail(Data_Base(), mensagem);
    } catch (const platform::Abort&) {
        throw;
    } catch (const std::exception& e) {
        // toStdString yields UTF-8, so the text thrown above has to be read back with fromUtf8 to
        // keep its accents.
        platform::ui::messageBox(
            QStringLiteral("ocorreu um erro e não foi possível gerar na Notificação o Layout da Expedição Verifique: ")
                + QString::fromUtf8(e.what()),
            platform::ui::MsgKind::Error, platform::ui::MsgButtons::Ok);
    }
}

// Lists the form's SQL texts under the names of their constants, which have internal linkage and
// so cannot be named from other units. A new statement has to be added here by hand.
platform::data::StatementList manifests::catalogue::TF_RomaneioArquivoExpedicao()
{
    return {
        {"TF_RomaneioArquivoExpedicao.kPedidos", kPedidos}, {"TF_RomaneioArquivoExpedicao.kCliente", kCliente},
        {"TF_RomaneioArquivoExpedicao.kLayout", kLayout},   {"TF_RomaneioArquivoExpedicao.kCampos", kCampos},
        {"TF_RomaneioArquivoExpedicao.kEmails", kEmails},   {"TF_RomaneioArquivoExpedicao.kAutoTexto", kAutoTexto},
    };
}
