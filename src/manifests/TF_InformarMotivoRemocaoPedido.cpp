#include "manifests/TF_InformarMotivoRemocaoPedido.h"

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

platform::ui::FormInstance<TF_InformarMotivoRemocaoPedido> F_InformarMotivoRemocaoPedido;

namespace {

const char* const kMotivoRemocao = R"(SELECT ID_MOTIVO_REMOCAO_ROM_PEDIDO, DESCRICAO
  FROM TORVA_VEN.MOTIVO_REMOCAO_ROM_PEDIDO)";

const char* const kRoteirizado = R"(SELECT 1
  FROM TORVA_VEN.RETORNO_ROTEIRIZADOR_PEDIDO
 WHERE SEQUENCIAL_PEDIDO IN (SELECT SEQUENCIAL_PEDIDO
                               FROM TORVA_VEN.PEDIDO
                              WHERE SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO))";

} // namespace

using platform::ui::Answer;

TF_InformarMotivoRemocaoPedido::TF_InformarMotivoRemocaoPedido(QWidget* owner) : TF_Single_Form5(owner)
{
    createComponents();
    createLayout();
}

void TF_InformarMotivoRemocaoPedido::createComponents()
{
    using platform::ui::connectGuarded;
    setObjectName(QStringLiteral("F_InformarMotivoRemocaoPedido"));
    setWindowTitle(QStringLiteral("Informe o Motivo da Remoção de Pedidos Romaneio"));
    B_Sair->setVisible(false);
    B_Sair->setEnabled(false);
    B_OK = base::addToolButton(Bar, QStringLiteral("B_OK"), QStringLiteral("&OK"), QString(), 70, 26);
    B_Cancela = base::addToolButton(Bar, QStringLiteral("B_Cancela"), QStringLiteral("&Cancela"),
                                    QStringLiteral("Fechar a tela"), 70, 26);
    Q_MotivoRemocaoPedido = new platform::data::Query(&Data_Base(), this);
    Q_MotivoRemocaoPedido->setObjectName(QStringLiteral("Q_MotivoRemocaoPedido"));
    Q_MotivoRemocaoPedido->setSqlText(QString::fromUtf8(kMotivoRemocao));
    Label1 = new QLabel(QStringLiteral("Motivo"), this);
    DBLKMotivo = new platform::ui::DBLookupCombo(this);
    DBLKMotivo->setObjectName(QStringLiteral("DBLKMotivo"));
    DBLKMotivo->setListSource(Q_MotivoRemocaoPedido, QStringLiteral("ID_MOTIVO_REMOCAO_ROM_PEDIDO"),
                              QStringLiteral("DESCRICAO"));
    RomaneioDosPedidos = [] { return QVariant(); };
    connectGuarded(B_OK, &QToolButton::clicked, this, [this] { B_OKClick(); });
    connectGuarded(B_Cancela, &QToolButton::clicked, this, [this] { B_SairClick(); });
}

void TF_InformarMotivoRemocaoPedido::createLayout()
{
    resize(460, 110);
    auto* linha = new QHBoxLayout;
    linha->setContentsMargins(8, 8, 8, 8);
    linha->addWidget(Label1);
    linha->addWidget(DBLKMotivo, 1);
    FormLayout->addLayout(linha);
    FormLayout->addStretch(1);
}

double TF_InformarMotivoRemocaoPedido::MotivoRemocao()
{
    if (showModal() != int(Answer::Ok))
        return 0;
    return DBLKMotivo->keyValue().toDouble();
}

void TF_InformarMotivoRemocaoPedido::FormCreate()
{
    TF_Single_Form5::FormCreate();
    FRoteirizado = false;
}

void TF_InformarMotivoRemocaoPedido::FormShow()
{
    TF_Single_Form5::FormShow();
    Q_MotivoRemocaoPedido->close();
    Q_MotivoRemocaoPedido->open();
}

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
    const QVariant chave = DBLKMotivo->keyValue();
    if (!chave.isValid() || chave.isNull() || DBLKMotivo->currentText().trimmed().isEmpty()) {
        platform::ui::messageBox(QStringLiteral("Por favor, informe o Motivo do Cancelamento!"),
                                 platform::ui::MsgKind::Error, platform::ui::MsgButtons::Ok, std::nullopt, this);
        return;
    }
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
        FRoteirizado = true;
        setModalResult(int(Answer::Ok));
    } else {
        setModalResult(int(Answer::Cancel));
    }
}

void TF_InformarMotivoRemocaoPedido::B_SairClick()
{
    TF_Single_Form5::B_SairClick();
    setModalResult(int(Answer::Cancel));
}

platform::data::StatementList manifests::catalogue::TF_InformarMotivoRemocaoPedido()
{
    return {
        {"TF_InformarMotivoRemocaoPedido.Q_MotivoRemocaoPedido", kMotivoRemocao, platform::data::Runs::EveryOpening},
        {"TF_InformarMotivoRemocaoPedido.Roteirizado", kRoteirizado, platform::data::Runs::EveryOpening},
    };
}
