/*
 * Asks for the reason for cancelling a manifest, then for a yes to the cancellation itself. The
 * base dialog lists the reasons read by kMotivo, and B_OKClick turns the user's answer into the
 * modal result that MotivoCancelamento depends on. No statement here changes the manifest; the
 * caller only receives the reason's key, or 0.
 */
#include "manifests/TF_InformaMotivoCancelamento.h"

#include "manifests/Statements.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/HandlerGuard.h"

#include <QToolButton>

platform::ui::FormInstance<TF_InformaMotivoCancelamento> F_InformaMotivoCancelamento;

namespace {

// The first column must keep its name, because the constructor passes that name to the base as the
// key field.
const char* const kMotivo = R"(SELECT ID_MOTIVO_CANCELAMENTO, DESCRICAO
  FROM TORVA_VEN.MOTIVO_CANCELAMENTO_ROMANEIO
 ORDER BY ID_MOTIVO_CANCELAMENTO)";

} // namespace

using platform::ui::Answer;

TF_InformaMotivoCancelamento::TF_InformaMotivoCancelamento(QWidget* owner)
    : MotivoDialogo(owner, {"F_InformaMotivoCancelamento", "Informe o Motivo do Cancelamento", "Q_Motivo", kMotivo,
                            "ID_MOTIVO_CANCELAMENTO", "Cancelar Romaneio", "Cancelar Romaneio", 420})
{
    platform::ui::connectGuarded(B_Cancela, &QToolButton::clicked, this, [this] { B_CancelaClick(); });
}

double TF_InformaMotivoCancelamento::MotivoCancelamento() { return motivoEscolhido(); }

void TF_InformaMotivoCancelamento::B_OKClick()
{
    // Without a reason no modal result is set, so the question below is never asked.
    if (!temMotivo())
        return;
    const Answer resposta = platform::ui::messageBox(
        QStringLiteral("Confirma o Cancelamento do Romaneio ") + NumeroRomaneio + QStringLiteral("?"),
        platform::ui::MsgKind::Question, platform::ui::MsgButtons::YesNo, QStringLiteral("Cancelar Romaneio"), this);
    // A No ends the dialog as cancelled instead of going back to the list, so the caller gets 0
    // even though a reason was selected.
    setModalResult(int(resposta == Answer::Yes ? Answer::Ok : Answer::Cancel));
}

void TF_InformaMotivoCancelamento::B_CancelaClick() { setModalResult(int(Answer::Cancel)); }

void TF_InformaMotivoCancelamento::B_SairClick() { setModalResult(int(Answer::Cancel)); }

platform::data::StatementList manifests::catalogue::TF_InformaMotivoCancelamento()
{
    return {{"TF_InformaMotivoCancelamento.Q_Motivo", kMotivo, platform::data::Runs::EveryOpening}};
}
