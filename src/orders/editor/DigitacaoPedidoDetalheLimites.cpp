// The customer's credit situation beside the order: its refresh (computed limits, or the central database's
// replicated ones), its display, the three limit predicates the item, cut and header checks call, the
// refresh button, and the manual release of an order the taxpayer registry did not clear.
#include "orders/editor/TF_DigitacaoPedidoDetalhe.h"

#include "base/TF_Login_Confirmacao.h"
#include "base/TF_MotivoSintegra.h"
#include "frame/Globals.h"
#include "frame/TempQuery.h"
#include "frame/U_TORVA.h"
#include "orders/Statements.h"
#include "orders/editor/DigitacaoPedidoDetalheLimitesSql.h"
#include "orders/register/PedidoCabecalho.h"
#include "platform/Abort.h"
#include "platform/Lit.h"
#include "platform/data/Query.h"
#include "platform/data/Session.h"
#include "platform/data/TransactionScope.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBLabel.h"
#include "platform/ui/DBMemo.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FocusRules.h"
#include "platform/ui/HandlerGuard.h"

#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QThread>
#include <QToolButton>

#include <algorithm>

namespace {

using platform::lit;
using platform::ui::Answer;
using platform::ui::MsgButtons;
using platform::ui::MsgKind;

const QString kAtencao = QStringLiteral(".:: Atenção ::.");
const QString kAdvertencia = QStringLiteral(".:: Advertência ::.");
const QString kSemPermissao = QStringLiteral("Usuário sem permissão para Habilitar o Pedido");

void pinta(QWidget* w, const QColor& cor)
{
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, cor);
    p.setColor(QPalette::Text, cor);
    w->setPalette(p);
}

bool liberaPedidoSemSintegra(const QString& usuario)
{
    const auto q = frame::openQuery(lit(orders::editor::kLiberaPedidoSemSintegra), {{"USUARIO", usuario.trimmed()}});
    return !q->isEmpty() && q->field(0)->asInteger() == 1;
}

} // namespace

void TF_DigitacaoPedidoDetalhe::wireLimites()
{
    using namespace orders::editor;
    Q_CreditoCliente->setSqlText(lit(kCreditoCliente));
    Q_CreditoClienteRPL->setSqlText(lit(kCreditoClienteRPL));
    Q_LogoAnaliseCredito->setSqlText(lit(kLogoAnaliseCredito));
    Q_Pedidos_Dia = new platform::data::Query(&Data_Base(), this);
    Q_Pedidos_Dia->setObjectName(QStringLiteral("Q_Pedidos_Dia"));
    Q_Pedidos_Dia->setSqlText(lit(kPedidosDia));
    Q_Credito_Cliente->afterOpen.add([this](platform::data::Dataset& ds) { Q_Credito_ClienteAfterOpen(ds); });
    using platform::ui::connectGuarded;
    connectGuarded(btnAtualizaLimiteCredito, &QToolButton::clicked, this, [this] { btnAtualizaLimiteCreditoClick(); });
    connectGuarded(btnHabilitaPedido, &QToolButton::clicked, this, [this] { btnHabilitaPedidoClick(); });
}

// ---- refresh ----

void TF_DigitacaoPedidoDetalhe::AtualizaCreditoCliente()
{
    AjustaPainelSituacaoCliente();
    Q_Credito_Cliente->close();
    abreCliente();
    if (Q_Cliente->isEmpty())
        return;
    const bool replicado = vUtilizaLimiteCreditoRpl.toInt() == 1;
    Q_Credito_Cliente->setSql((replicado ? Q_CreditoClienteRPL : Q_CreditoCliente)->sql());
    const auto abre = [this] {
        const auto param = [this](const char* nome, const QVariant& valor) {
            Q_Credito_Cliente->paramByName(lit(nome)).setValue(valor);
        };
        param("CODIGO_CLIENTE", Q_Cliente->fieldByName(QStringLiteral("CODIGO_CLIENTE"))->value());
        param("SEQUENCIAL_CATEGORIA_PEDIDO", campo("SEQUENCIAL_CATEGORIA_PEDIDO")->value());
        param("DATA_ENTREGA", campo("DATA_ENTREGA")->value());
        param("SEQUENCIAL_CONDICAO_PAGAMENTO", campo("SEQUENCIAL_CONDICAO_PAGAMENTO")->value());
        param("CODIGO_EMPRESA", campo("CODIGO_EMPRESA")->value());
        if (Q_Credito_Cliente->params().findParam(QStringLiteral("SEQUENCIAL_PEDIDO")))
            param("SEQUENCIAL_PEDIDO", campo("SEQUENCIAL_PEDIDO")->asFloat());
        Q_Credito_Cliente->open();
    };
    if (replicado && !Cabecalho.vExecutouAtualizacaoLimiteCredCliente
        && !campo("CODIGO_ENTIDADE_CLIENTE")->asString().trimmed().isEmpty()) {
        try {
            atualizaHistoricoCredito();
        } catch (...) {
            Cabecalho.vExecutouAtualizacaoLimiteCredCliente = true;
            abre();
            throw;
        }
        Cabecalho.vExecutouAtualizacaoLimiteCredCliente = true;
    }
    abre();
}

// Up to three attempts at the central database; its errors never reach the user. Inside a save the
// procedure's work joins that save's transaction, so the save is committed or undone as one.
void TF_DigitacaoPedidoDetalhe::atualizaHistoricoCredito()
{
    const QVariant cliente = Q_Cliente->fieldByName(QStringLiteral("CODIGO_CLIENTE"))->value();
    const QVariant empresa = campo("CODIGO_EMPRESA")->value();
    for (int tentativa = 0; tentativa < 3; ++tentativa) {
        try {
            platform::data::TransactionScope tx(Data_Base());
            const QVariantMap saida =
                Data_Base().call(QStringLiteral("TORVA_VEN.ATUALIZA_HIST_CREDITO_CLIENTE"),
                                 {{QStringLiteral("P_CODIGO_CLIENTE"), cliente},
                                  {QStringLiteral("P_EMPRESA_LOCAL"), empresa},
                                  {QStringLiteral("P_ATUALIZOU"), 0, platform::data::ParamDirection::InOut}});
            tx.commit();
            if (saida.value(QStringLiteral("P_ATUALIZOU")).toInt() == 1)
                return;
        } catch (const std::exception&) {
            QThread::msleep(1000);
        }
    }
}

void TF_DigitacaoPedidoDetalhe::Q_Credito_ClienteAfterOpen(platform::data::Dataset& DataSet)
{
    for (const char* nome :
         {"valor_limite_pedido_rede", "valor_limite_pedido", "valor_debito_total", "valor_credito_total",
          "valor_disponivel", "valor_disponivel_exibicao", "valor_debito_financeiro", "valor_tolerancia_ctg",
          "valor_debito_pedidos_pendentes", "VALOR_DEBITO_PED_EXIBICAO"})
        DataSet.fieldByName(lit(nome))->setDisplayFormat(QStringLiteral("#,###,###,##0.00"));
    // The situation's texts show the figures in these formats.
    DataSet.disableControls();
    DataSet.enableControls();
    pinta(dbObsAtualizacaoLimiteCredito, credito("situacao_atualizacao") != 0 ? QColor(Qt::black) : QColor(Qt::red));
    const QColor saldo = credito("valor_disponivel") <= 0 ? QColor(Qt::red) : QColor(0, 0, 128);
    pinta(dbSaldoC, saldo);
    pinta(dbSaldoR, saldo);
    if (credito("forma_analise_credito") == 2) {
        pnlLogoAnaliseCredito->setVisible(true);
        dbObsAtualizacaoLimiteCredito->setVisible(false);
        btnAtualizaLimiteCredito->setVisible(false);
        B_SolicitaCredito->setVisible(false);
        Q_LogoAnaliseCredito->close();
        Q_LogoAnaliseCredito->paramByName(QStringLiteral("CODIGO_CLIENTE"))
            .setValue(DataSet.fieldByName(QStringLiteral("CODIGO_CLIENTE"))->value());
        Q_LogoAnaliseCredito->open();
        QPixmap logo;
        if (!Q_LogoAnaliseCredito->isEmpty())
            logo.loadFromData(Q_LogoAnaliseCredito->fieldByName(QStringLiteral("SUPPLIER_LOGOTIPO"))->asBytes());
        imgFoto->setPixmap(logo.isNull() ? logo
                                         : logo.scaled(pnlLogoAnaliseCredito->width(), 60, Qt::KeepAspectRatio,
                                                       Qt::SmoothTransformation));
        return;
    }
    pnlLogoAnaliseCredito->setVisible(false);
    imgFoto->clear();
    Q_LogoAnaliseCredito->close();
    if (vUtilizaLimiteCreditoRpl.toInt() == 1) {
        dbObsAtualizacaoLimiteCredito->setVisible(true);
        btnAtualizaLimiteCredito->setVisible(true);
    }
    botaoSolicitaCredito();
}

double TF_DigitacaoPedidoDetalhe::credito(const char* coluna) const
{
    if (!Q_Credito_Cliente->isActive() || Q_Credito_Cliente->isEmpty())
        return 0;
    return Q_Credito_Cliente->fieldByName(lit(coluna))->asFloat();
}

// ---- display ----

// The group holds the situation, the refresh note, the card payment's situation and the due dates with the
// request button, each only while shown.
void TF_DigitacaoPedidoDetalhe::AjustaPainelSituacaoCliente()
{
    pnlSituacao->setFixedHeight(std::max(116, pnlSituacao->sizeHint().height()));
    pnlVencimentos->setFixedHeight(pnlVencimentos->sizeHint().height());
    gbSituacaoCliente->setFixedHeight(gbSituacaoCliente->sizeHint().height());
}

void TF_DigitacaoPedidoDetalhe::ExibeLimitesCredito()
{
    const bool cliente = Q_Cliente->isActive() && !Q_Cliente->isEmpty();
    const bool rede = cliente && !Q_Cliente->fieldByName(QStringLiteral("CGC_MATRIZ"))->isNull()
                      && Q_Cliente->fieldByName(QStringLiteral("IGNORAR_LIMITE_CREDITO_MATRIZ"))->asInteger() != 1;
    for (QWidget* w : {dbLimitePedidoR, dbLimiteCreditoR, dbTolLimiteCreditoR, dbDebitoR, dbSaldoR, dbPedPendenteR})
        w->setVisible(rede);
    for (QWidget* w : {dbLimiteCreditoC, dbTolLimiteCreditoC, dbSaldoC, dbLimitePedidoC, dbPedPendenteC})
        w->setVisible(!rede);
    dbDebitoC->setVisible(true);
    if (rede) {
        ckbDistribuicaoRede->setEnabled(campo("SEQUENCIAL_PEDIDO_ORIGEM")->isNull());
        return;
    }
    marca(ckbDistribuicaoRede, false, [this] { ckbDistribuicaoRedeClick(); });
    ckbDistribuicaoRede->setEnabled(false);
}

// ---- limit predicates ----

bool TF_DigitacaoPedidoDetalhe::UltrapassouLimiteCredito(double valorPendente, bool atualizaItem)
{
    // Card payments are never limited.
    if (campo("TIPO_ESPECIE_COBRANCA")->asString() == u"CT")
        return false;
    // Computed limits are recomputed at every test; replicated ones are read once.
    if (!Q_Credito_Cliente->isActive() || vUtilizaLimiteCreditoRpl.toInt() == 0)
        AtualizaCreditoCliente();
    const double disponivel = credito("VALOR_DISPONIVEL");
    if (atualizaItem) {
        if (!Itens.Q_Item_Pedido->isEditing())
            Itens.Q_Item_Pedido->edit();
        Itens.Q_Item_Pedido->fieldByName(QStringLiteral("LIMITE_CREDITO_CLIENTE"))->setAsFloat(disponivel);
    }
    Q_Categoria->close();
    Q_Categoria->paramByName(QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO"))
        .setValue(campo("SEQUENCIAL_CATEGORIA_PEDIDO")->value());
    Q_Categoria->open();
    const bool categoriaBloqueia =
        !Q_Categoria->isEmpty() && Q_Categoria->fieldByName(QStringLiteral("BLOQUEIO_POR_LIMITE"))->asInteger() == 1;
    return categoriaBloqueia && credito("bloqueio_limite_cliente") == 1 && valorPendente > disponivel;
}

// The customer's limit per order (or per day); at 0 the head office's; negative means none.
double TF_DigitacaoPedidoDetalhe::limitePedido() const
{
    try {
        const double proprio = credito("valor_limite_pedido");
        if (proprio > 0)
            return proprio;
        if (proprio < 0)
            return 0;
        const double rede = credito("valor_limite_pedido_rede");
        return rede > 0 ? rede : 0;
    } catch (const std::exception&) {
        return 0;
    }
}

bool TF_DigitacaoPedidoDetalhe::UltrapassouLimitePedido(double valorPendente)
{
    if (campo("TIPO_ESPECIE_COBRANCA")->asString() == u"CT")
        return false;
    if (!Q_Credito_Cliente->isActive())
        AtualizaCreditoCliente();
    const double limite = limitePedido();
    return limite > 0 && limite < campo("VALOR_TOTAL")->asFloat() + valorPendente;
}

// No card exemption here. A limit of 0 never refuses; a day whose other orders already used the limit
// refuses any further value.
bool TF_DigitacaoPedidoDetalhe::UltrapassouLimiteDia(double valorPendente)
{
    if (!Q_Credito_Cliente->isActive())
        AtualizaCreditoCliente();
    Q_Pedidos_Dia->close();
    const bool cliente = Q_Cliente->isActive() && !Q_Cliente->isEmpty();
    Q_Pedidos_Dia->paramByName(QStringLiteral("P_CODIGO_CLIENTE"))
        .setValue(cliente ? Q_Cliente->fieldByName(QStringLiteral("CODIGO_CLIENTE"))->value() : QVariant());
    Q_Pedidos_Dia->paramByName(QStringLiteral("P_SEQUENCIAL_PEDIDO")).setValue(campo("SEQUENCIAL_PEDIDO")->value());
    Q_Pedidos_Dia->paramByName(QStringLiteral("P_DATA_EMISSAO"))
        .setValue(QDateTime(campo("DATA_EMISSAO")->asDateTime().date(), QTime(0, 0)));
    Q_Pedidos_Dia->paramByName(QStringLiteral("LIMITE_REDE")).setValue(credito("valor_limite_pedido_rede"));
    Q_Pedidos_Dia->open();
    const double limite = limitePedido();
    if (limite <= 0)
        return false;
    const double doDia = Q_Pedidos_Dia->fieldByName(QStringLiteral("VALOR_TOTAL"))->asFloat();
    return doDia + campo("VALOR_TOTAL")->asFloat() + valorPendente > limite;
}

// ---- commands ----

void TF_DigitacaoPedidoDetalhe::btnAtualizaLimiteCreditoClick()
{
    if (platform::ui::messageBox(
            QStringLiteral("Deseja sincronizar os dados do cliente (Informações de Crédito) de acordo com a Matriz?"),
            MsgKind::Warning, MsgButtons::YesNo, kAtencao)
        != Answer::Yes)
        return;
    if (campo("CODIGO_CLIENTE")->asString().trimmed().isEmpty()) {
        platform::ui::messageBox(QStringLiteral("É necessário informar o cliente para poder atualizar a Situação !!"),
                                 MsgKind::Warning, MsgButtons::Ok, kAdvertencia);
        if (!platform::ui::setFocusIfCan(DBEdit4))
            platform::ui::setFocusIfCan(Panel_AgenteCliente);
        return;
    }
    if (Cabecalho.vExecutouAtualizacaoLimiteCredCliente
        && platform::ui::messageBox(QStringLiteral("O cliente deste pedido já atualizou os dados recentemente. "
                                                   "Deseja realmente atualizar os dados novamente?"),
                                    MsgKind::Warning, MsgButtons::YesNo, kAtencao)
               == Answer::Yes)
        Cabecalho.vExecutouAtualizacaoLimiteCredCliente = false;
    AtualizaCreditoCliente();
}

// The release needs the right of the session's user and of the user who confirms it, and a reason. A failed
// step reaches the error window: the release is then not shown as done.
void TF_DigitacaoPedidoDetalhe::btnHabilitaPedidoClick()
{
    if (!liberaPedidoSemSintegra(UsuarioAtual()))
        platform::ui::refuse(kSemPermissao, MsgKind::Warning);
    // Only an order not consulted can be released.
    if (campo("SITUACAO_SINTEGRA")->asString() != u"N")
        platform::ui::refuse(QStringLiteral("Não é possivel Habilitar o pedido por que o pedido esta com a situação: ")
                                 + txtSituacaoConsultaSefaz->text(),
                             MsgKind::Warning);
    F_Login_Confirmacao.create(this);
    struct Libera {
        ~Libera() { F_Login_Confirmacao.free(); }
    } liberaLogin;
    F_Login_Confirmacao->showModal();
    if (!F_Login_Confirmacao->conectou)
        throw platform::Abort();
    if (!liberaPedidoSemSintegra(F_Login_Confirmacao->current_user))
        platform::ui::refuse(kSemPermissao, MsgKind::Warning);
    F_MotivoSintegra.create(nullptr);
    // The reason form goes and the header is saved whatever happened in between.
    const auto gravaCabecalho = [this] {
        F_MotivoSintegra.free();
        Grava();
        if (!MainTable->isEditing())
            MainTable->edit();
    };
    try {
        F_MotivoSintegra->setWindowTitle(QStringLiteral("Motivo para Liberação do Pedido"));
        F_MotivoSintegra->showModal();
        if (F_MotivoSintegra->ok) {
            txtSituacaoConsultaSefaz->setText(QStringLiteral("HABILITADO PELO USUÁRIO"));
            if (!MainTable->isEditing())
                MainTable->edit();
            campo("SITUACAO_SINTEGRA")->setAsString(QStringLiteral("F"));
            RegistraOcorrenciaCliente(campo("CODIGO_CLIENTE")->value(), F_MotivoSintegra->Memo1->toPlainText());
            btnHabilitaPedido->setEnabled(false);
        }
    } catch (...) {
        gravaCabecalho();
        throw;
    }
    gravaCabecalho();
}

void TF_DigitacaoPedidoDetalhe::RegistraOcorrenciaCliente(const QVariant& codigoCliente, const QString& historico)
{
    frame::execQuery(lit(orders::editor::kRegistraOcorrenciaCliente),
                     {{"CODIGO_CLIENTE", codigoCliente}, {"HISTORICO", historico}});
}

// The credit situation's statements.
platform::data::StatementList orders::catalogue::DigitacaoPedidoDetalheLimites()
{
    using namespace orders::editor;
    using platform::data::Runs;
    return {
        {"TF_DigitacaoPedidoDetalhe.Q_CreditoCliente", kCreditoCliente, Runs::EveryOpening},
        {"TF_DigitacaoPedidoDetalhe.Q_CreditoClienteRPL", kCreditoClienteRPL},
        {"TF_DigitacaoPedidoDetalhe.Q_Pedidos_Dia", kPedidosDia},
        {"TF_DigitacaoPedidoDetalhe.Q_LogoAnaliseCredito", kLogoAnaliseCredito},
        {"TF_DigitacaoPedidoDetalhe.LiberaPedidoSemSintegra", kLiberaPedidoSemSintegra},
        {"TF_DigitacaoPedidoDetalhe.RegistraOcorrenciaCliente", kRegistraOcorrenciaCliente},
    };
}
