// The customer's credit situation beside the order (the record orders::CreditoCliente): its display, the
// refresh button, and the manual release of an order the taxpayer registry did not clear.
#include "orders/editor/TF_DigitacaoPedidoDetalhe.h"

#include "base/TF_Login_Confirmacao.h"
#include "base/TF_MotivoSintegra.h"
#include "frame/Globals.h"
#include "frame/U_TORVA.h"
#include "orders/Statements.h"
#include "orders/editor/ControlesEditor.h"
#include "orders/editor/DigitacaoPedidoDetalheLimitesSql.h"
#include "orders/editor/PainelDistribuicaoRede.h"
#include "orders/register/PedidoCabecalho.h"
#include "platform/Abort.h"
#include "platform/Lit.h"
#include "platform/data/Query.h"
#include "platform/data/Session.h"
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
#include <QToolButton>

#include <algorithm>

namespace {

using platform::lit;
using platform::ui::Answer;
using platform::ui::MsgButtons;
using platform::ui::MsgKind;

const QString kAtencao = QStringLiteral(".:: Atenção ::.");
const QString kAdvertencia = QStringLiteral(".:: Advertência ::.");

// Starts from the widget's own palette, so its other colours stay. Both WindowText and Text are
// set because a Qt label draws with the first and an edit field with the second.
void pinta(QWidget* w, const QColor& cor)
{
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, cor);
    p.setColor(QPalette::Text, cor);
    w->setPalette(p);
}

} // namespace

// Called to tie the credit record to the editor. The logo query gets its SQL here once, while
// exibeSituacaoCredito binds the customer and reopens it at each display.
void TF_DigitacaoPedidoDetalhe::wireLimites()
{
    using namespace orders::editor;
    Q_LogoAnaliseCredito->setSqlText(lit(kLogoAnaliseCredito));
    Credito.Q_Cliente = Q_Cliente;
    Credito.Q_Categoria = Q_Categoria;
    // The two signals do different work: atualizando only has the panels measured again, while
    // situacaoAberta brings the flags that decide colours, visibility and the logo.
    connect(&Credito, &orders::CreditoCliente::atualizando, this, [this] { AjustaPainelSituacaoCliente(); });
    connect(&Credito, &orders::CreditoCliente::situacaoAberta, this,
            [this](const orders::CreditoCliente::Exibicao& e) { exibeSituacaoCredito(e); });
    using platform::ui::connectGuarded;
    // Qt does not support an exception leaving a slot, and btnHabilitaPedidoClick ends in
    // platform::Abort when the login is not completed, so the buttons go through connectGuarded
    // and not a bare connect.
    connectGuarded(btnAtualizaLimiteCredito, &QToolButton::clicked, this, [this] { btnAtualizaLimiteCreditoClick(); });
    connectGuarded(btnHabilitaPedido, &QToolButton::clicked, this, [this] { btnHabilitaPedidoClick(); });
}

// ---- refresh ----

void TF_DigitacaoPedidoDetalhe::exibeSituacaoCredito(const orders::CreditoCliente::Exibicao& e)
{
    platform::data::Dataset& DataSet = *Credito.Q_Credito_Cliente;
    // The situation's texts show the figures in the formats the record gave them.
    DataSet.disableControls();
    // No work stands between the two calls. The pair is there for its effect on the bound
    // controls, not to hide a change of the data.
    DataSet.enableControls();
    pinta(dbObsAtualizacaoLimiteCredito, e.atualizada ? QColor(Qt::black) : QColor(Qt::red));
    // One flag colours both balances, since ExibeLimitesCredito leaves just one of them visible.
    // Navy means there is a balance, red that there is none.
    const QColor saldo = e.comSaldo ? QColor(0, 0, 128) : QColor(Qt::red);
    pinta(dbSaldoC, saldo);
    pinta(dbSaldoR, saldo);
    // Under external analysis the logo panel takes the place of the refresh note, the refresh
    // button and the request button. The return further down skips botaoSolicitaCredito, so the
    // request button stays hidden.
    if (e.analiseExterna) {
        pnlLogoAnaliseCredito->setVisible(true);
        dbObsAtualizacaoLimiteCredito->setVisible(false);
        btnAtualizaLimiteCredito->setVisible(false);
        B_SolicitaCredito->setVisible(false);
        // Closed before the new customer code is bound, so that the opening runs the query again
        // for this customer and does not keep the previous one's row.
        Q_LogoAnaliseCredito->close();
        Q_LogoAnaliseCredito->paramByName(QStringLiteral("CODIGO_CLIENTE"))
            .setValue(DataSet.fieldByName(QStringLiteral("CODIGO_CLIENTE"))->value());
        Q_LogoAnaliseCredito->open();
        QPixmap logo;
        // With no row, or with bytes that are not a readable image, the pixmap stays null. Setting
        // a null pixmap empties the label, so the last customer's logo does not remain.
        if (!Q_LogoAnaliseCredito->isEmpty())
            logo.loadFromData(Q_LogoAnaliseCredito->fieldByName(QStringLiteral("SUPPLIER_LOGOTIPO"))->asBytes());
        // The image fits the panel's width and 60 pixels of height, keeping its proportions. In a
        // panel 240 wide, a 300x100 logo is limited by the height and becomes 180x60, while a
        // 400x50 one is limited by the width and becomes 240x30.
        imgFoto->setPixmap(logo.isNull() ? logo
                                         : logo.scaled(pnlLogoAnaliseCredito->width(), 60, Qt::KeepAspectRatio,
                                                       Qt::SmoothTransformation));
        return;
    }
    // Undoes what an earlier customer under external analysis left on the screen, as the same
    // controls serve one customer after another.
    pnlLogoAnaliseCredito->setVisible(false);
    imgFoto->clear();
    Q_LogoAnaliseCredito->close();
    // This step only turns the note and the button on. When the flag is false they keep the
    // visibility they had.
    if (e.limitesReplicados) {
        dbObsAtualizacaoLimiteCredito->setVisible(true);
        btnAtualizaLimiteCredito->setVisible(true);
    }
    botaoSolicitaCredito();
}

// ---- display ----

// The group holds the situation, the refresh note, the card payment's situation and the due dates with the
// request button, each only while shown.
void TF_DigitacaoPedidoDetalhe::AjustaPainelSituacaoCliente()
{
    // The floor of 116 keeps the panel from shrinking when few labels show: a hint of 90 gives
    // 116, a hint of 140 gives 140. The two inner panels are fixed before the group, because the
    // group's own hint is worked out from its contents.
    pnlSituacao->setFixedHeight(std::max(116, pnlSituacao->sizeHint().height()));
    pnlVencimentos->setFixedHeight(pnlVencimentos->sizeHint().height());
    gbSituacaoCliente->setFixedHeight(gbSituacaoCliente->sizeHint().height());
}

// The figures exist in two sets of controls, ending in R and in C, and Credito.limitesDaRede()
// picks the set that shows. A figure added to one set needs its place in the matching list.
void TF_DigitacaoPedidoDetalhe::ExibeLimitesCredito()
{
    const bool rede = Credito.limitesDaRede();
    for (QWidget* w : {dbLimitePedidoR, dbLimiteCreditoR, dbTolLimiteCreditoR, dbDebitoR, dbSaldoR, dbPedPendenteR})
        w->setVisible(rede);
    for (QWidget* w : {dbLimiteCreditoC, dbTolLimiteCreditoC, dbSaldoC, dbLimitePedidoC, dbPedPendenteC})
        w->setVisible(!rede);
    // Left out of the C list on purpose of the display: this debit shows in both cases, and beside
    // dbDebitoR when the limits are the network's.
    dbDebitoC->setVisible(true);
    if (rede) {
        // The distribution box can be changed only on an order that has no order of origin.
        distribuicao_->ckbDistribuicaoRede->setEnabled(campo("SEQUENCIAL_PEDIDO_ORIGEM")->isNull());
        return;
    }
    // Without network limits the box is unticked and then locked. The click handler is handed over
    // with the new state, as the panel's other controls depend on it.
    orders::editor::marca(distribuicao_->ckbDistribuicaoRede, false,
                          [this] { distribuicao_->ckbDistribuicaoRedeClick(); });
    distribuicao_->ckbDistribuicaoRede->setEnabled(false);
}

// ---- limit predicates ----

// ---- commands ----

void TF_DigitacaoPedidoDetalhe::btnAtualizaLimiteCreditoClick()
{
    // Any answer but Yes ends here, before the customer is looked at and before the recent-update
    // flag can change.
    if (platform::ui::messageBox(
            QStringLiteral("Deseja sincronizar os dados do cliente (Informações de Crédito) de acordo com a Matriz?"),
            MsgKind::Warning, MsgButtons::YesNo, kAtencao)
        != Answer::Yes)
        return;
    // The code is trimmed, so one made of blanks counts as no customer. The focus goes to the
    // customer field or, when that cannot take it, to the panel.
    if (campo("CODIGO_CLIENTE")->asString().trimmed().isEmpty()) {
        platform::ui::messageBox(QStringLiteral("É necessário informar o cliente para poder atualizar a Situação !!"),
                                 MsgKind::Warning, MsgButtons::Ok, kAdvertencia);
        if (!platform::ui::setFocusIfCan(DBEdit4))
            platform::ui::setFocusIfCan(Panel_AgenteCliente);
        return;
    }
    // The second question appears only when the flag says this customer was already updated. Yes
    // clears the flag. Any other answer leaves it set and still goes on to the call below, so the
    // flag is the only thing the answer changes.
    if (Cabecalho.vExecutouAtualizacaoLimiteCredCliente
        && platform::ui::messageBox(QStringLiteral("O cliente deste pedido já atualizou os dados recentemente. "
                                                   "Deseja realmente atualizar os dados novamente?"),
                                    MsgKind::Warning, MsgButtons::YesNo, kAtencao)
               == Answer::Yes)
        Cabecalho.vExecutouAtualizacaoLimiteCredCliente = false;
    Credito.AtualizaCreditoCliente();
}

// The release needs the right of the session's user and of the user who confirms it, and a reason. A failed
// step reaches the error window: the release is then not shown as done.
void TF_DigitacaoPedidoDetalhe::btnHabilitaPedidoClick()
{
    // The session user is checked before any window opens. No result is read here, so a refusal
    // can stop the release only by throwing.
    Credito.VerificaHabilitacao(UsuarioAtual(), campo("SITUACAO_SINTEGRA")->asString(),
                                txtSituacaoConsultaSefaz->text());
    F_Login_Confirmacao.create(this);
    // The destructor frees the global login form on each way out, the Abort and a refused user
    // included. The form lives until the method ends, so current_user can still be read after the
    // dialog closes.
    struct Libera {
        ~Libera() { F_Login_Confirmacao.free(); }
    } liberaLogin;
    F_Login_Confirmacao->showModal();
    if (!F_Login_Confirmacao->conectou)
        throw platform::Abort();
    // The person who confirmed may differ from the session's user and is checked separately. This
    // comes before the reason form is created, so a refusal here leaves no form behind and saves
    // nothing.
    Credito.VerificaUsuarioHabilitacao(F_Login_Confirmacao->current_user);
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
        // Closing the form without confirming changes neither the status nor the text, but the
        // header is saved all the same at the end.
        if (F_MotivoSintegra->ok) {
            txtSituacaoConsultaSefaz->setText(QStringLiteral("HABILITADO PELO USUÁRIO"));
            if (!MainTable->isEditing())
                MainTable->edit();
            // F is the code that textoSituacaoSefaz turns into the same words set above, so a
            // later consultation that answers F shows the same text.
            campo("SITUACAO_SINTEGRA")->setAsString(QStringLiteral("F"));
            // The reason is read while the form still exists, since gravaCabecalho frees it.
            Credito.RegistraOcorrenciaCliente(campo("CODIGO_CLIENTE")->value(), F_MotivoSintegra->Memo1->toPlainText());
            btnHabilitaPedido->setEnabled(false);
        }
    } catch (...) {
        gravaCabecalho();
        throw;
    }
    gravaCabecalho();
}

// The credit situation's statements.
platform::data::StatementList orders::catalogue::DigitacaoPedidoDetalheLimites()
{
    using namespace orders::editor;
    using platform::data::Runs;
    // The entries use the same constants that the running code uses, as with kLogoAnaliseCredito
    // in wireLimites, so a change to a statement reaches both.
    return {
        {"TF_DigitacaoPedidoDetalhe.Q_CreditoCliente", kCreditoCliente, Runs::EveryOpening},
        {"TF_DigitacaoPedidoDetalhe.Q_CreditoClienteRPL", kCreditoClienteRPL},
        {"TF_DigitacaoPedidoDetalhe.Q_Pedidos_Dia", kPedidosDia},
        {"TF_DigitacaoPedidoDetalhe.Q_LogoAnaliseCredito", kLogoAnaliseCredito},
        {"TF_DigitacaoPedidoDetalhe.LiberaPedidoSemSintegra", kLiberaPedidoSemSintegra},
        {"TF_DigitacaoPedidoDetalhe.RegistraOcorrenciaCliente", kRegistraOcorrenciaCliente},
    };
}
