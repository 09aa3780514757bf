/*
 * Cancels one order after asking for a reason, undoing its card payment first when there is one to
 * undo. FormShow loads the reasons and selects the blank one. The confirm handler refuses that
 * blank, lets CancelaPagamentoCartao deal with the acquirer, and only then runs the server's
 * cancellation and closes. Failures travel as exceptions, so a step that raises skips all later
 * ones and leaves the form open. The order number must be in pedido before the user confirms.
 */
#include "orders/register/TF_DigitacaoPedidoCancelamento.h"

#include "approvals/CieloCheckout.h"
#include "base/Componentes.h"
#include "frame/Globals.h"
#include "frame/TempQuery.h"
#include "frame/U_TORVA.h"
#include "orders/Statements.h"
#include "platform/Abort.h"
#include "platform/Lit.h"
#include "platform/data/Query.h"
#include "platform/ui/DBLookupCombo.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/HandlerGuard.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>

#include <stdexcept>

namespace {

using platform::lit;

// Reason 1 is the system's own (automatic cancellation): a user never picks it.
const char* const kMotivos = R"(SELECT /*PRG# 0263*/ 0 SEQUENCIAL_MOTIVO_CANCELAMENTO, ' ' DESCRICAO FROM DUAL
UNION ALL
SELECT SEQUENCIAL_MOTIVO_CANCELAMENTO, DESCRICAO
  FROM TORVA_VEN.MOTIVO_CANCELAMENTO
 WHERE SEQUENCIAL_MOTIVO_CANCELAMENTO <> 1
 ORDER BY 1)";

// CancelaPagamentoCartao reads these columns by position, 0 to 3, so their order is part of the
// contract. The LEFT JOIN keeps the row of an order that has no matching charge type; its TIPO is
// then null.
const char* const kCartao = R"(SELECT /*PRG# 0263*/ P.ID_LINK, P.ORDER_NUMBER_LINK, E.TIPO, E.TIPO_INTEGRACAO_API
  FROM TORVA_VEN.PEDIDO P
  LEFT JOIN TORVA_FIN.ESPECIE_COBRANCA E ON E.ID_ESPECIE_COBRANCA = P.ID_ESPECIE_COBRANCA
 WHERE P.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO)";

// The block commits on the server by itself, so no client transaction surrounds the call.
const char* const kCancelar = R"(BEGIN /*PRG# 0263*/
TORVA_VEN.PKG_PEDIDO.CANCELAR(:SEQUENCIAL_PEDIDO, :DATA, :SEQUENCIAL_MOTIVO);
COMMIT;
END;)";

const QString kNaoIntegrada = QStringLiteral("Espécie de Cobrança não configurada para Checkout Cielo, Verifique.");
// The void of a transaction the acquirer already voided: nothing is left authorised.
const QString kJaCancelada = QStringLiteral("A Transação já está cancelado no sistema Cielo, Verifique.");

// Raises the step and the acquirer's message as one text, split by a carriage return. Being
// noreturn, it lets the callers go straight on to the success path after their check.
[[noreturn]] void falhaCartao(const char* etapa, const QString& erro)
{
    throw std::runtime_error((QString::fromUtf8(etapa) + u'\r' + erro).toStdString());
}

} // namespace

TF_DigitacaoPedidoCancelamento::TF_DigitacaoPedidoCancelamento(QWidget* owner) : TF_Single_Form5(owner)
{
    createComponents();
}

void TF_DigitacaoPedidoCancelamento::createComponents()
{
    setObjectName(QStringLiteral("F_DigitacaoPedidoCancelamento"));
    setWindowTitle(QStringLiteral("Motivo Cancelamento Pedido"));
    B_Sair->setToolTip(QStringLiteral("Fechar tela"));
    btnConfirmar = base::addToolButton(Bar, QStringLiteral("btnConfirmar"), QStringLiteral("&Confirmar"),
                                       QStringLiteral("Confirmar o Cancelamento"), 70, 26);
    Q_Motivo = new platform::data::Query(&Data_Base(), this);
    Q_Motivo->setObjectName(QStringLiteral("Q_Motivo"));
    Q_Motivo->setSqlText(lit(kMotivos));
    lblMotivo = new QLabel(QStringLiteral("Motivo"), this);
    cmbMotivo = new platform::ui::DBLookupCombo(this);
    cmbMotivo->setObjectName(QStringLiteral("cmbMotivo"));
    cmbMotivo->setListSource(Q_Motivo, QStringLiteral("SEQUENCIAL_MOTIVO_CANCELAMENTO"), QStringLiteral("DESCRICAO"));
    auto* linha = new QHBoxLayout;
    linha->setContentsMargins(8, 8, 8, 8);
    linha->addWidget(lblMotivo);
    linha->addWidget(cmbMotivo, 1);
    FormLayout->addLayout(linha);
    FormLayout->addStretch(1);
    resize(430, 110);
    platform::ui::connectGuarded(btnConfirmar, &QToolButton::clicked, this, [this] { btnConfirmarClick(); });
}

// The base form is shown first, then the two buttons are taken out of the toolbar layout and put
// back as Confirm, Exit. The reasons are read again on each showing.
void TF_DigitacaoPedidoCancelamento::FormShow()
{
    TF_Single_Form5::FormShow();
    Bar.buttons->removeWidget(btnConfirmar);
    Bar.buttons->removeWidget(B_Sair);
    Bar.buttons->insertWidget(0, btnConfirmar);
    Bar.buttons->insertWidget(1, B_Sair);
    Q_Motivo->close();
    Q_Motivo->open();
    // Key 0 is the blank row that kMotivos adds in front. It has to be set after the query is
    // open, and it makes the user choose a reason actively.
    cmbMotivo->setKeyValue(0);
}

// A missing key converts to 0 just like the blank row, so both end in the same warning. Abort
// leaves the handler before close(), and the user can still choose a reason.
void TF_DigitacaoPedidoCancelamento::btnConfirmarClick()
{
    const int motivo = cmbMotivo->keyValue().toInt();
    if (motivo == 0) {
        platform::ui::messageBox(QStringLiteral("É Necessário Informar o Motivo de Cancelamento!"),
                                 platform::ui::MsgKind::Warning, platform::ui::MsgButtons::Ok);
        throw platform::Abort();
    }
    // The format 'f' with no decimals keeps every digit of the number: 1234567 gives "1234567",
    // while the default format would give "1.23457e+06". The card step comes first because its
    // exception must stop the cancellation in the database.
    if (CancelaPagamentoCartao(QString::number(pedido, 'f', 0)))
        frame::execQuery(lit(kCancelar),
                         {{"SEQUENCIAL_PEDIDO", pedido}, {"DATA", DataHoraServidor()}, {"SEQUENCIAL_MOTIVO", motivo}});
    close();
}

// Each path either returns true or raises. A type other than CT has nothing to undo; a CT order
// without API integration is refused even if it has no link, because that test comes before the
// link test.
bool TF_DigitacaoPedidoCancelamento::CancelaPagamentoCartao(const QString& sequencialPedido)
{
    const auto q = frame::openQuery(lit(kCartao), {{"SEQUENCIAL_PEDIDO", sequencialPedido.toDouble()}});
    if (q->field(2)->asString() != u"CT")
        return true;
    // Cancelling would leave a payment the acquirer cannot void through us: say so and keep the order.
    if (q->field(3)->asInteger() != 1) {
        platform::ui::messageBox(kNaoIntegrada, platform::ui::MsgKind::Warning, platform::ui::MsgButtons::Ok);
        throw platform::Abort();
    }
    // Without a link there is no payment to look up or void, so the order can be cancelled at
    // once.
    if (q->field(0)->asString().trimmed().isEmpty())
        return true;
    QString orderNumber = q->field(1)->asString().trimmed();
    QString json;
    // The order may not hold the acquirer's order number yet. It is then asked for through the
    // link and taken from the JSON answer; if it is still empty, there is no transaction to void
    // and only the link is removed.
    if (orderNumber.isEmpty()) {
        const QString r = TCieloCheckout().ConsultarPagamentoIDLink(sequencialPedido, json);
        if (r != u"OK")
            falhaCartao("Erro cancelamento Cielo (ConsultarPagamentoIDLink) ", r);
        orderNumber = TCieloCheckout::getCamposJsonString(json, QStringLiteral("orderNumber"));
    }
    // An order is never cancelled while its payment stays authorised at the acquirer.
    if (!orderNumber.isEmpty()) {
        // The outcome comes back as text. The already voided message counts as success, so a
        // second attempt gets past this step. It is compared whole, so kJaCancelada must stay
        // identical to the text TCieloCheckout returns.
        const QString r = TCieloCheckout().CancelarTransacao(sequencialPedido, json);
        if (r != u"OK" && r != kJaCancelada)
            falhaCartao("Erro cancelamento Cielo (CancelarTransacao) ", r);
    }
    // The link is removed whether or not a transaction was found, and a failure here also stops
    // the order's cancellation.
    const QString r = TCieloCheckout().ExcluirLinkPagamento(sequencialPedido, json);
    if (r != u"OK")
        falhaCartao("Erro cancelamento Cielo(ExcluirLinkPagamento) ", r);
    return true;
}

// Lists the same constants the form executes, so the catalogue cannot drift from them. A new
// statement in this form needs its own entry.
platform::data::StatementList orders::catalogue::TF_DigitacaoPedidoCancelamento()
{
    return {
        {"TF_DigitacaoPedidoCancelamento.Q_Motivo", kMotivos, platform::data::Runs::EveryOpening},
        {"TF_DigitacaoPedidoCancelamento.Cartao", kCartao},
        {"TF_DigitacaoPedidoCancelamento.Cancelar", kCancelar},
    };
}
