#include "manifests/TF_InformaMotivoCancelamento.h"

#include "frame/Globals.h"
#include "manifests/Statements.h"
#include "platform/data/Query.h"
#include "platform/ui/DBLookupCombo.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/HandlerGuard.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

platform::ui::FormInstance<TF_InformaMotivoCancelamento> F_InformaMotivoCancelamento;

namespace {

const char* const kMotivo = R"(SELECT ID_MOTIVO_CANCELAMENTO, DESCRICAO
  FROM TORVA_VEN.MOTIVO_CANCELAMENTO_ROMANEIO
 ORDER BY ID_MOTIVO_CANCELAMENTO)";

} // namespace

using platform::ui::Answer;

TF_InformaMotivoCancelamento::TF_InformaMotivoCancelamento(QWidget* owner) : TF_Single_Form5(owner)
{
    createComponents();
    createLayout();
}

void TF_InformaMotivoCancelamento::createComponents()
{
    using platform::ui::connectGuarded;
    setObjectName(QStringLiteral("F_InformaMotivoCancelamento"));
    setWindowTitle(QStringLiteral("Informe o Motivo do Cancelamento"));
    B_Sair->setVisible(false);
    B_Sair->setEnabled(false);
    B_OK = base::addToolButton(Bar, QStringLiteral("B_OK"), QStringLiteral("&OK"), QStringLiteral("Cancelar Romaneio"), 70, 26);
    B_Cancela = base::addToolButton(Bar, QStringLiteral("B_Cancela"), QStringLiteral("&Cancela"),
                                    QStringLiteral("Cancelar Romaneio"), 70, 26);
    Q_Motivo = new platform::data::Query(&Data_Base(), this);
    Q_Motivo->setObjectName(QStringLiteral("Q_Motivo"));
    Q_Motivo->setSqlText(QString::fromUtf8(kMotivo));
    Label1 = new QLabel(QStringLiteral("Motivo"), this);
    DBLKMotivo = new platform::ui::DBLookupCombo(this);
    DBLKMotivo->setObjectName(QStringLiteral("DBLKMotivo"));
    DBLKMotivo->setListSource(Q_Motivo, QStringLiteral("ID_MOTIVO_CANCELAMENTO"), QStringLiteral("DESCRICAO"));
    connectGuarded(B_OK, &QToolButton::clicked, this, [this] { B_OKClick(); });
    connectGuarded(B_Cancela, &QToolButton::clicked, this, [this] { B_CancelaClick(); });
}

void TF_InformaMotivoCancelamento::createLayout()
{
    resize(420, 110);
    auto* linha = new QHBoxLayout;
    linha->setContentsMargins(8, 8, 8, 8);
    linha->addWidget(Label1);
    linha->addWidget(DBLKMotivo, 1);
    FormLayout->addLayout(linha);
    FormLayout->addStretch(1);
}

double TF_InformaMotivoCancelamento::MotivoCancelamento()
{
    if (showModal() != int(Answer::Ok))
        return 0;
    return DBLKMotivo->keyValue().toDouble();
}

void TF_InformaMotivoCancelamento::FormShow()
{
    TF_Single_Form5::FormShow();
    Q_Motivo->close();
    Q_Motivo->open();
}

void TF_InformaMotivoCancelamento::B_OKClick()
{
    const QVariant chave = DBLKMotivo->keyValue();
    if (!chave.isValid() || chave.isNull() || DBLKMotivo->currentText().trimmed().isEmpty()) {
        platform::ui::messageBox(QStringLiteral("Por favor, informe o Motivo do Cancelamento!"),
                                 platform::ui::MsgKind::Error, platform::ui::MsgButtons::Ok, std::nullopt, this);
        return;
    }
    const Answer resposta = platform::ui::messageBox(QStringLiteral("Confirma o Cancelamento do Romaneio ") + NumeroRomaneio
                                                         + QStringLiteral("?"),
                                                     platform::ui::MsgKind::Question, platform::ui::MsgButtons::YesNo,
                                                     QStringLiteral("Cancelar Romaneio"), this);
    setModalResult(int(resposta == Answer::Yes ? Answer::Ok : Answer::Cancel));
}

void TF_InformaMotivoCancelamento::B_CancelaClick() { setModalResult(int(Answer::Cancel)); }

void TF_InformaMotivoCancelamento::B_SairClick() { setModalResult(int(Answer::Cancel)); }

platform::data::StatementList manifests::catalogue::TF_InformaMotivoCancelamento()
{
    return {{"TF_InformaMotivoCancelamento.Q_Motivo", kMotivo, platform::data::Runs::EveryOpening}};
}
