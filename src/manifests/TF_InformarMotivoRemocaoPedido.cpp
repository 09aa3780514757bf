/*
 * Asks for the reason for removing orders from a manifest and settles whether all of its orders
 * must go together. After a reason is chosen, B_OKClick looks for routing records of the
 * manifest's orders; if there are any, the user has to agree to a full removal. The result is the
 * reason's key together with FRoteirizado, which is meaningful only after an OK, since the
 * cancelling paths leave it as it was.
 */
#include "manifests/TF_InformarMotivoRemocaoPedido.h"

#include "frame/Globals.h"
#include "manifests/Statements.h"
#include "platform/data/Query.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/HandlerGuard.h"

#include <QToolButton>

platform::ui::FormInstance<TF_InformarMotivoRemocaoPedido> F_InformarMotivoRemocaoPedido;

namespace {

const char* const kMotivoRemocao = R"(SELECT ID_MOTIVO_REMOCAO_ROM_PEDIDO, DESCRICAO
  FROM TORVA_VEN.MOTIVO_REMOCAO_ROM_PEDIDO)";

// One order with a routing record is enough to return a row, so a manifest of ten orders with a
// single routed one counts as routed as a whole.
const char* const kRoteirizado = R"(SELECT 1
  FROM TORVA_VEN.RETORNO_ROTEIRIZADOR_PEDIDO
 WHERE SEQUENCIAL_PEDIDO IN (SELECT SEQUENCIAL_PEDIDO
                               FROM TORVA_VEN.PEDIDO
                              WHERE SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO))";

} // namespace

using platform::ui::Answer;

TF_InformarMotivoRemocaoPedido::TF_InformarMotivoRemocaoPedido(QWidget* owner)
    : MotivoDialogo(owner, {"F_InformarMotivoRemocaoPedido", "Informe o Motivo da Remoção de Pedidos Romaneio",
                            "Q_MotivoRemocaoPedido", kMotivoRemocao, "ID_MOTIVO_REMOCAO_ROM_PEDIDO", nullptr,
                            "Fechar a tela", 460})
{
    platform::ui::connectGuarded(B_Cancela, &QToolButton::clicked, this, [this] { B_SairClick(); });
}

double TF_InformarMotivoRemocaoPedido::MotivoRemocao() { return motivoEscolhido(); }

void TF_InformarMotivoRemocaoPedido::FormCreate()
{
    MotivoDialogo::FormCreate();
    // Starts from false, so that a dialog cancelled on its first use does not ask for a full
    // removal.
    FRoteirizado = false;
}

// Only the presence of a row matters; the selected 1 is never read.
bool TF_InformarMotivoRemocaoPedido::RomaneioRoteirizado(double romaneio)
{
    platform::data::Query q(&Data_Base());
    q.setSqlText(QString::fromUtf8(kRoteirizado));
    q.paramByName(QStringLiteral("SEQUENCIAL_ROMANEIO")).setAsFloat(romaneio);
    q.open();
    return !q.isEmpty();
}

void TF_InformarMotivoRemocaoPedido::B_OKClick()
{
    if (!temMotivo())
        return;
    // For a manifest that was not routed, the reason alone is enough: OK without a further
    // question, and the flag is cleared in case an earlier use set it.
    if (!RomaneioRoteirizado(RomaneioDosPedidos().toDouble())) {
        FRoteirizado = false;
        setModalResult(int(Answer::Ok));
        return;
    }
    const Answer resposta = platform::ui::messageBox(
        QStringLiteral("Não é permitido remover individualmente os pedidos desse Romaneio porque ele foi roteirizado "
                       "automaticamente. Será necessário remover TODOS os pedidos de uma só vez. Confirma a operação?"),
        platform::ui::MsgKind::Confirmation, platform::ui::MsgButtons::YesNo, std::nullopt, this);
    if (resposta == Answer::Yes) {
        // Set together with OK, this tells the caller that the user agreed to remove all the
        // orders, not just the selected ones.
        FRoteirizado = true;
        setModalResult(int(Answer::Ok));
    } else {
        // A No drops the whole removal, because removing single orders from a routed manifest is
        // not offered.
        setModalResult(int(Answer::Cancel));
    }
}

void TF_InformarMotivoRemocaoPedido::B_SairClick()
{
    MotivoDialogo::B_SairClick();
    // Set after the base handler, so that Cancel is the result that stands; B_Cancela takes this
    // same path.
    setModalResult(int(Answer::Cancel));
}

platform::data::StatementList manifests::catalogue::TF_InformarMotivoRemocaoPedido()
{
    return {
        {"TF_InformarMotivoRemocaoPedido.Q_MotivoRemocaoPedido", kMotivoRemocao, platform::data::Runs::EveryOpening},
        {"TF_InformarMotivoRemocaoPedido.Roteirizado", kRoteirizado, platform::data::Runs::EveryOpening},
    };
}
