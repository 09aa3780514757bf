/*
 * Consults the tax registry for the customers of one manifest's orders and records each outcome on
 * the customer and the order. gerenciaConsultaClienteSefaz is the way in: it counts the orders due
 * and, if there are some, shows the dialog, whose first activation starts ConsultaPedidosRomaneio.
 * That loop asks the one TF_SEFAZ instance about each company customer, writes through the free
 * functions and prints a coloured table. The caller reads bloqueado, sMsg and qtdeNaoConsultado
 * once the dialog has closed. validarPedidosSemConsulta stands apart and decides whether a user
 * may release orders that were not consulted.
 */
#include "lookups/TF_ExpedicaoNovoConsultaClienteSefaz.h"

#include "base/TF_ExpedicaoLogin.h"
#include "frame/Globals.h"
#include "frame/U_TORVA.h"
#include "lookups/Statements.h"
#include "lookups/TF_SEFAZ.h"
#include "platform/Abort.h"
#include "platform/data/Query.h"
#include "platform/data/Session.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/ProgressBox.h"

#include <QLabel>
#include <QProgressBar>
#include <QRegularExpression>
#include <QVBoxLayout>
#include <QtDebug>

#include <memory>

namespace {

// One row per order and customer to check. Type 1 is the order's own customer and type 2 its
// CODIGO_CLIENTE_REMESSA, so order 500 with customers 10 and 20 can give (500, 1, 10) and (500, 2,
// 20). The halves use different category flags: a null CONSULTA_SIT_CLIENTE_SEFAZ counts as 1, a
// null GERAR_NOTA_REMESSA as 0. When the manifest's LOCAL_EXPEDICAO is 'M', only orders marked 'L'
// qualify. The sort keeps both rows of an order together.
const QString kPedidosConsulta =
    QStringLiteral(R"(SELECT /*PRG #9001*/ PD.SEQUENCIAL_PEDIDO, 1 TIPO_CONSULTA, PD.CODIGO_EMPRESA,
       PD.CODIGO_CLIENTE, CL.CGC, CL.UF, RPAD(NVL(CL.NOME_FANTAZIA, ' '), 22) NOME_FANTASIA, CL.TIPO_PESSOA,
       COUNT(*) OVER () TOTAL
  FROM TORVA_VEN.PEDIDO PD, TORVA_VEN.CATEGORIA_PEDIDO CP, TORVA_VEN.ROMANEIO R, TORVA_FIN.CLIENTE CL,
       TORVA_VEN.ENTIDADE E
 WHERE PD.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO
   AND CP.SEQUENCIAL_CATEGORIA_PEDIDO = PD.SEQUENCIAL_CATEGORIA_PEDIDO
   AND R.SEQUENCIAL_ROMANEIO = PD.SEQUENCIAL_ROMANEIO
   AND CL.CODIGO_CLIENTE = PD.CODIGO_CLIENTE
   AND E.ID_ENTIDADE = CL.ID_ENTIDADE
   AND NVL(E.IGNORAR_CONSULTA_SEFAZ, 0) = 0
   AND NVL(CP.CONSULTA_SIT_CLIENTE_SEFAZ, 1) = 1
   AND (NVL(R.LOCAL_EXPEDICAO, 'L') <> 'M' OR PD.LOCAL_EXPEDICAO = 'L')
UNION
SELECT /*PRG #9001*/ PD.SEQUENCIAL_PEDIDO, 2 TIPO_CONSULTA, PD.CODIGO_EMPRESA,
       PD.CODIGO_CLIENTE_REMESSA, CL.CGC, CL.UF, RPAD(NVL(CL.NOME_FANTAZIA, ' '), 22) NOME_FANTASIA, CL.TIPO_PESSOA,
       COUNT(*) OVER () TOTAL
  FROM TORVA_VEN.PEDIDO PD, TORVA_VEN.CATEGORIA_PEDIDO CP, TORVA_VEN.ROMANEIO R, TORVA_FIN.CLIENTE CL,
       TORVA_VEN.ENTIDADE E
 WHERE PD.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO
   AND PD.CODIGO_CLIENTE_REMESSA IS NOT NULL
   AND CP.SEQUENCIAL_CATEGORIA_PEDIDO = PD.SEQUENCIAL_CATEGORIA_PEDIDO
   AND R.SEQUENCIAL_ROMANEIO = PD.SEQUENCIAL_ROMANEIO
   AND CL.CODIGO_CLIENTE = PD.CODIGO_CLIENTE_REMESSA
   AND E.ID_ENTIDADE = CL.ID_ENTIDADE
   AND NVL(E.IGNORAR_CONSULTA_SEFAZ, 0) = 0
   AND NVL(CP.GERAR_NOTA_REMESSA, 0) = 1
   AND (NVL(R.LOCAL_EXPEDICAO, 'L') <> 'M' OR PD.LOCAL_EXPEDICAO = 'L')
 ORDER BY 1, 2)");

// Counts a null category flag as 1, like the first half of the query above, but applies none of
// its customer or location filters. A positive sum can therefore still lead to an empty list.
const QString kPedidosDevidos = QStringLiteral(R"(SELECT SUM(NVL(CP.CONSULTA_SIT_CLIENTE_SEFAZ, 1)) QTDE
  FROM TORVA_VEN.PEDIDO PD, TORVA_VEN.CATEGORIA_PEDIDO CP
 WHERE PD.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO
   AND CP.SEQUENCIAL_CATEGORIA_PEDIDO = PD.SEQUENCIAL_CATEGORIA_PEDIDO)");

// The newest entry decides, and the higher id wins when dates are equal. The sort sits in an inner
// query because Oracle assigns ROWNUM before it sorts.
const QString kSituacaoBloqueio = QStringLiteral(R"(SELECT TIPO
  FROM (SELECT H.TIPO
          FROM TORVA_FIN.HISTORICO_BLOQUEIO_CLIENTE H
         WHERE H.CODIGO_CLIENTE = :CODIGO_CLIENTE
         ORDER BY H.DATA DESC, H.ID_HISTORICO_BLOQUEIO DESC)
 WHERE ROWNUM = 1)");

const QString kGravaOcorrencia = QStringLiteral(R"(INSERT INTO TORVA_FIN.OCORRENCIA_CLIENTE
  (SEQUENCIAL_OCORRENCIA_CLIENTE, CODIGO_CLIENTE, DATA, DATA_CRIACAO, TIPO_CONSULTA, TIPO_OCORRENCIA, HISTORICO,
   USUARIO, NOME_ARQUIVO, ARQUIVO)
VALUES
  (TORVA_FIN.SQ_OCORRENCIA_CLIENTE.NEXTVAL, :CODIGO_CLIENTE, SYSDATE, SYSDATE, :TIPO_CONSULTA, 0, :HISTORICO,
   USER, :NOME_ARQUIVO, :ARQUIVO))");

// The 'B' written here is what situacaoBloqueio later reads back as the customer's state.
const QString kBloqueiaCliente = QStringLiteral(R"(INSERT INTO TORVA_FIN.HISTORICO_BLOQUEIO_CLIENTE
  (ID_HISTORICO_BLOQUEIO, DATA, MOTIVO, TIPO, CODIGO_CLIENTE, USUARIO, TIPO_MOTIVO)
VALUES
  (TORVA_FIN.SQ_HISTORICO_BLOQUEIO_CLIENTE.NEXTVAL, SYSDATE, 'NEGATIVADO - INATIVO NA SEFAZ', 'B', :CODIGO_CLIENTE,
   USER, 7))");

// One statement serves both kinds of consult: the DECODE for the other type writes the column's
// own value back. With TIPO 2 and SITUACAO 'H', only SITUACAO_SEFAZ_REMESSA changes.
const QString kAtualizaSituacao = QStringLiteral(R"(UPDATE /*PRG #9001*/ TORVA_VEN.PEDIDO
   SET SITUACAO_SEFAZ_EXPEDICAO = DECODE(:TIPO, 1, :SITUACAO, SITUACAO_SEFAZ_EXPEDICAO),
       SITUACAO_SEFAZ_REMESSA = DECODE(:TIPO, 2, :SITUACAO, SITUACAO_SEFAZ_REMESSA)
 WHERE SEQUENCIAL_PEDIDO = :PEDIDO)");

const QString kPermissaoLiberar = QStringLiteral(R"(SELECT LIBERA_PEDIDO_SEM_SINTEGRA
  FROM TORVA_RH.FUNCIONARIO
 WHERE USERNAME = :USERNAME)");

const QString kHistoricoConsulta = QStringLiteral("Consulta Automática Sefaz");
const QString kHistoricoSemConexao = QStringLiteral(
    "Não foi possível efetuar a consulta na Sefaz no momento da Expedição por problemas com conexão na Internet.");

const QString kBorda = QStringLiteral("+--------+-------------------------------+-----------------+------------+");
const QString kCabecalho = QStringLiteral("| PEDIDO | CLIENTE                       | SITUAÇÃO SEFAZ  |  BLOQUEADO |");

// These endings complete a row's last two columns; their widths must match the border and heading
// above or the table goes out of line.
const QString kHabilitado = QStringLiteral(" HABILITADO      |     NÃO    |");
const QString kBloqueado = QStringLiteral(" BLOQUEADO       |     SIM    |");
const QString kIsento = QStringLiteral(" ISENTO          |     NÃO    |");
const QString kNaoConsultado = QStringLiteral(" NAO CONSULTADO  |     NÃO    |");
const QString kJaBloqueado = QStringLiteral(" NAO CONSULTADO  |     SIM    |");

// The original's clGreen and clRed.
const QColor kVerde(0, 128, 0);
const QColor kVermelho(255, 0, 0);

platform::data::Params params(std::initializer_list<std::pair<QString, QVariant>> values)
{
    platform::data::Params p;
    for (const auto& [name, value] : values)
        p.add(name).setValue(value);
    return p;
}

// Goes through an integer because QString::number on a double keeps six significant digits:
// 1234567 would print as 1.23457e+06. Any fraction is dropped.
QString numero(double value) { return QString::number(qint64(value)); }

// Returns the type of the customer's latest block entry, or "N" when there is no entry or its type
// is null.
QString situacaoBloqueio(double cliente)
{
    const QVariant tipo =
        Data_Base().selectValue(kSituacaoBloqueio, params({{QStringLiteral("CODIGO_CLIENTE"), cliente}}));
    return tipo.isValid() && !tipo.isNull() ? tipo.toString() : QStringLiteral("N");
}

} // namespace

// Adds one occurrence to the customer's history, with the registry's answer attached when there is
// one.
void GravaOcorrenciaCliente(const QString& Documento, const QString& Historico, const QString& TipoConsulta,
                            const QStringList& XML, double Cliente)
{
    const QString arquivo = XML.join(QStringLiteral("\r\n"));
    const bool temArquivo = !arquivo.trimmed().isEmpty();
    // The name is the document, the server's day, month and year in eight digits, and ".xml".
    // Without an answer both the name and the content stay empty.
    const QString nome =
        temArquivo ? Documento + DataHoraServidor().toString(QStringLiteral("ddMMyyyy")) + QStringLiteral(".xml")
                   : QString();
    platform::data::Params p;
    p.add(QStringLiteral("CODIGO_CLIENTE")).setValue(Cliente);
    p.add(QStringLiteral("TIPO_CONSULTA")).setValue(TipoConsulta);
    p.add(QStringLiteral("HISTORICO")).setValue(Historico);
    p.add(QStringLiteral("NOME_ARQUIVO")).setValue(nome);
    // Declared as a CLOB because an answer can be longer than an ordinary string parameter can
    // carry.
    p.add(QStringLiteral("ARQUIVO"), platform::data::ParamType::Clob).setAsClob(temArquivo ? arquivo : QString());
    Data_Base().execSql(kGravaOcorrencia, p);
}

// Takes effect at once for the running batch, since each later row of the same customer reads the
// block history again.
void BloqueiaClienteInativo(double Cliente)
{
    Data_Base().execSql(kBloqueiaCliente, params({{QStringLiteral("CODIGO_CLIENTE"), Cliente}}));
}

// Sets the order's status for one kind of consult; a TipoConsulta other than 1 or 2 would leave
// both columns as they are.
void AtualizaSituacaoSefazPedido(const QString& Situacao, int TipoConsulta, double Pedido)
{
    Data_Base().execSql(kAtualizaSituacao, params({{QStringLiteral("TIPO"), TipoConsulta},
                                                   {QStringLiteral("SITUACAO"), Situacao},
                                                   {QStringLiteral("PEDIDO"), Pedido}}));
}

// Two conditions have to hold: the current user has the release right, and the login dialog that
// follows reports a connection.
bool validarPedidosSemConsulta()
{
    const QVariant direito =
        Data_Base().selectValue(kPermissaoLiberar, params({{QStringLiteral("USERNAME"), UsuarioAtual().trimmed()}}));
    // A user without an employee row, a null right and any value other than 1 are all treated as
    // no permission.
    if (!direito.isValid() || direito.isNull() || direito.toInt() != 1)
        platform::ui::refuse(QStringLiteral("Usuário sem permissão para Liberar Romaneio"),
                             platform::ui::MsgKind::Warning);
    const std::unique_ptr<TF_ExpedicaoLogin> login = std::make_unique<TF_ExpedicaoLogin>();
    login->showModal();
    return login->Conectou;
}

TF_ExpedicaoNovoConsultaClienteSefaz::TF_ExpedicaoNovoConsultaClienteSefaz(QWidget* owner) : TF_Single_Form5(owner)
{
    setObjectName(QStringLiteral("F_ExpedicaoNovoConsultaClienteSefaz"));
    createComponents();
    createLayout();
    created();
}

TF_ExpedicaoNovoConsultaClienteSefaz::~TF_ExpedicaoNovoConsultaClienteSefaz()
{
    // FormDestroy may have deleted it already; it leaves the pointer null, which makes this second
    // delete harmless.
    delete F_SEFAZ;
    F_SEFAZ = nullptr;
}

void TF_ExpedicaoNovoConsultaClienteSefaz::createComponents()
{
    lblConsultandoRomaneio = new QLabel(QStringLiteral("Consultando Romaneio..."), this);
    lblConsultandoRomaneio->setObjectName(QStringLiteral("lblConsultandoRomaneio"));
    barraProgressoConsulta = new QProgressBar(this);
    barraProgressoConsulta->setObjectName(QStringLiteral("barraProgressoConsulta"));
    barraProgressoConsulta->setRange(0, 100);
    redtResultado = new platform::ui::ProgressBox(this);
    redtResultado->setObjectName(QStringLiteral("redtResultado"));
    redtResultado->setReadOnly(true);
    redtResultado->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
}

void TF_ExpedicaoNovoConsultaClienteSefaz::createLayout()
{
    setWindowTitle(QStringLiteral("Consulta Cliente Sefaz"));
    FormLayout->addWidget(lblConsultandoRomaneio);
    FormLayout->addWidget(barraProgressoConsulta);
    FormLayout->addWidget(redtResultado, 1);
    setFixedSize(640, 420);
}

void TF_ExpedicaoNovoConsultaClienteSefaz::FormCreate()
{
    TF_Single_Form5::FormCreate();
    // One instance serves the whole batch, and its XMLCadastro is read after each consult.
    F_SEFAZ = new TF_SEFAZ(this);
}

// Clears what an earlier run displayed and arms the next one; the consult itself waits for
// onActivation.
void TF_ExpedicaoNovoConsultaClienteSefaz::FormShow()
{
    TF_Single_Form5::FormShow();
    barraProgressoConsulta->setValue(0);
    lblConsultandoRomaneio->clear();
    redtResultado->clear();
    // One run per showing: coming back to the dialog from another window does not consult again.
    consultaPendente_ = true;
}

void TF_ExpedicaoNovoConsultaClienteSefaz::FormDestroy()
{
    delete F_SEFAZ;
    F_SEFAZ = nullptr;
    TF_Single_Form5::FormDestroy();
}

void TF_ExpedicaoNovoConsultaClienteSefaz::onActivation()
{
    TF_Single_Form5::onActivation();
    if (!consultaPendente_)
        return;
    // Cleared before the run, so an activation that arrives while the batch is working finds
    // nothing pending and cannot start a second one.
    consultaPendente_ = false;
    ConsultaPedidosRomaneio(romaneioConsulta);
}

void TF_ExpedicaoNovoConsultaClienteSefaz::gerenciaConsultaClienteSefaz(double romaneio)
{
    // Must be set before showModal, because the activation that happens inside it reads this
    // field.
    romaneioConsulta = romaneio;
    const QVariant devidos =
        Data_Base().selectValue(kPedidosDevidos, params({{QStringLiteral("SEQUENCIAL_ROMANEIO"), romaneio}}));
    // The sum is null when the manifest has no orders, which counts as nothing due.
    if (devidos.isValid() && !devidos.isNull() && devidos.toDouble() > 0) {
        showModal();
        return;
    }
    // Nothing was consulted, so the caller gets an outcome that neither blocks nor reports orders
    // left open.
    bloqueado = false;
    qtdeNaoConsultado = 0;
}

// Walks the manifest's orders and handles each row in one of three ways: the customer is already
// blocked, is not a company, or has to be consulted. An ordinary error in a consult costs that row
// alone, and the loop continues.
void TF_ExpedicaoNovoConsultaClienteSefaz::ConsultaPedidosRomaneio(double romaneio)
{
    // The results are reset before the query, so an empty list also leaves a clean outcome.
    bloqueado = false;
    qtdeNaoConsultado = 0;
    sMsg.clear();

    platform::data::Query q(&Data_Base());
    q.setSqlText(kPedidosConsulta);
    q.paramByName(QStringLiteral("SEQUENCIAL_ROMANEIO")).setValue(romaneio);
    q.open();
    if (q.eof()) {
        redtResultado->setPlainText(QStringLiteral("NÃO EXISTEM PEDIDOS PARA CONSULTAR"));
        return;
    }

    // The rows actually walked: TOTAL counts one half of the statement only.
    barraProgressoConsulta->setRange(0, q.recordCount());
    barraProgressoConsulta->setValue(0);
    lblConsultandoRomaneio->setText(QStringLiteral("Consultando o Romaneio... ") + numero(romaneio));
    redtResultado->appendLine(kBorda);
    redtResultado->appendLine(kCabecalho);
    redtResultado->appendLine(kBorda);

    // Collects the blocked customers in sMsg with a carriage return between them: 15 and then 27
    // give "15\r27". A customer is added once per row, so one with several orders appears several
    // times.
    auto marcaBloqueado = [this](double cliente) {
        bloqueado = true;
        sMsg += (sMsg.isEmpty() ? QString() : QStringLiteral("\r")) + numero(cliente);
    };

    const auto campo = [&q](const char* nome) -> const platform::data::Field* {
        return q.fieldByName(QLatin1String(nome));
    };
    // The fields are looked up by name once; their values are read again on each row as the query
    // moves.
    const platform::data::Field *fPedido = campo("SEQUENCIAL_PEDIDO"), *fTipo = campo("TIPO_CONSULTA"),
                                *fEmpresa = campo("CODIGO_EMPRESA"), *fCliente = campo("CODIGO_CLIENTE"),
                                *fCgc = campo("CGC"), *fUf = campo("UF"), *fFantasia = campo("NOME_FANTASIA"),
                                *fPessoa = campo("TIPO_PESSOA");
    for (; !q.eof(); q.next()) {
        barraProgressoConsulta->setValue(qMin(barraProgressoConsulta->value() + 1, barraProgressoConsulta->maximum()));
        const double pedido = fPedido->asFloat();
        const int tipo = int(fTipo->asInteger());
        const double empresa = fEmpresa->asFloat();
        const double cliente = fCliente->asFloat();
        const QString cgc = fCgc->asString();
        const QString uf = fUf->asString();
        // Padded or cut to exactly 22 characters to fit the column.
        const QString fantasia = fFantasia->asString().leftJustified(22, u' ', true);
        // The start of a row takes 1+8+1+8+1+22+1 = 42 characters. A number of more than eight
        // digits is not cut and pushes the rest to the right.
        const QString linha =
            u'|' + numero(pedido).rightJustified(8) + u'|' + numero(cliente).rightJustified(8) + u'-' + fantasia + u'|';

        // Read anew for each row because an earlier row may just have blocked this customer. Such
        // a row is listed and reported, but the order's status is not written.
        if (situacaoBloqueio(cliente) == QLatin1String("B")) {
            redtResultado->appendLine(linha + kJaBloqueado, kVermelho);
            marcaBloqueado(cliente);
            continue;
        }
        // Types other than "J" count as enabled without asking the registry, and no occurrence is
        // stored for them.
        if (fPessoa->asString() != QLatin1String("J")) {
            AtualizaSituacaoSefazPedido(QStringLiteral("H"), tipo, pedido);
            redtResultado->appendLine(linha + kHabilitado, kVerde);
            continue;
        }
        try {
            const int resultado = F_SEFAZ->ConsultaCNPJ(empresa, cgc, uf);
            // Split at any kind of line end so that GravaOcorrenciaCliente can join the lines
            // again with CRLF. The pattern tries \r\n first, otherwise each pair would produce an
            // extra empty line.
            const QStringList xml =
                F_SEFAZ->XMLCadastro.XML.isEmpty()
                    ? QStringList()
                    : F_SEFAZ->XMLCadastro.XML.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")));
            switch (resultado) {
            case 0:
                GravaOcorrenciaCliente(cgc, kHistoricoConsulta, QStringLiteral("Z"), xml, cliente);
                AtualizaSituacaoSefazPedido(QStringLiteral("H"), tipo, pedido);
                redtResultado->appendLine(linha + kHabilitado, kVerde);
                break;
            // An inactive customer: the block goes into the customer's history, the order gets
            // "B", and the caller learns of it through bloqueado and sMsg.
            case 1:
                GravaOcorrenciaCliente(cgc, kHistoricoConsulta, QStringLiteral("Z"), xml, cliente);
                BloqueiaClienteInativo(cliente);
                AtualizaSituacaoSefazPedido(QStringLiteral("B"), tipo, pedido);
                redtResultado->appendLine(linha + kBloqueado, kVermelho);
                marcaBloqueado(cliente);
                break;
            // Stored as "H", the same status as an enabled customer; the difference shows in the
            // printed line alone.
            case -1:
                GravaOcorrenciaCliente(cgc, kHistoricoConsulta, QStringLiteral("Z"), xml, cliente);
                AtualizaSituacaoSefazPedido(QStringLiteral("H"), tipo, pedido);
                redtResultado->appendLine(linha + kIsento, kVerde);
                break;
            // The registry could not be reached. The order gets "N" and is counted, but the
            // customer is not blocked.
            case 9:
                GravaOcorrenciaCliente(cgc, kHistoricoSemConexao, QStringLiteral("Z"), xml, cliente);
                AtualizaSituacaoSefazPedido(QStringLiteral("N"), tipo, pedido);
                redtResultado->appendLine(linha + kNaoConsultado, Qt::black);
                qtdeNaoConsultado += 1;
                break;
            default: break;
            }
        } catch (const platform::Abort&) {
            // An abort ends the whole batch instead of being printed as a failed row.
            throw;
        } catch (const std::exception& e) {
            qWarning("Consulta Cliente Sefaz, pedido %s: %s", qPrintable(numero(pedido)), e.what());
            redtResultado->appendLine(QStringLiteral("***ERRO NA CONSULTA A SEFAZ***"), kVermelho);
        }
    }
    redtResultado->appendLine(kBorda);
}

// Q_Pedidos is the one statement here opened through a Query; the others run through selectValue
// or execSql.
platform::data::StatementList lookups::catalogue::TF_ExpedicaoNovoConsultaClienteSefaz()
{
    using platform::data::Runs;
    return {
        {"TF_ExpedicaoNovoConsultaClienteSefaz.Q_Pedidos", kPedidosConsulta, Runs::EveryOpening},
        {"TF_ExpedicaoNovoConsultaClienteSefaz.PedidosDevidos", kPedidosDevidos},
        {"TF_ExpedicaoNovoConsultaClienteSefaz.SituacaoBloqueio", kSituacaoBloqueio},
        {"TF_ExpedicaoNovoConsultaClienteSefaz.GravaOcorrenciaCliente", kGravaOcorrencia},
        {"TF_ExpedicaoNovoConsultaClienteSefaz.BloqueiaCliente", kBloqueiaCliente},
        {"TF_ExpedicaoNovoConsultaClienteSefaz.AtualizaSituacao", kAtualizaSituacao},
        {"TF_ExpedicaoNovoConsultaClienteSefaz.PermissaoLiberar", kPermissaoLiberar},
    };
}
