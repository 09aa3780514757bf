/*
 * Asks the user for a reason, chosen from a list, in a small modal dialog. The caller's Definicao
 * supplies the title, hints, width, query and key column, so one class serves several kinds of
 * reason. The constructor builds the query and the fields, each showing reads the list again, and
 * motivoEscolhido() runs the dialog and hands back the chosen key as a number. temMotivo() tells
 * whether a reason is chosen and shows a message when it is not.
 */
#include "manifests/MotivoDialogo.h"

#include "frame/Globals.h"
#include "platform/data/Query.h"
#include "platform/ui/DBLookupCombo.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/HandlerGuard.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace manifests {

using platform::ui::Answer;

// The components come first, since the layout places the label and the combo box they create.
MotivoDialogo::MotivoDialogo(QWidget* owner, const Definicao& definicao) : TF_Single_Form5(owner)
{
    createComponents(definicao);
    createLayout(definicao.largura);
}

void MotivoDialogo::createComponents(const Definicao& definicao)
{
    setObjectName(QString::fromUtf8(definicao.nome));
    setWindowTitle(QString::fromUtf8(definicao.titulo));
    B_Sair->setVisible(false);
    B_Sair->setEnabled(false);
    B_OK = base::addToolButton(Bar, QStringLiteral("B_OK"), QStringLiteral("&OK"),
                               definicao.dicaOK ? QString::fromUtf8(definicao.dicaOK) : QString(), 70, 26);
    B_Cancela = base::addToolButton(Bar, QStringLiteral("B_Cancela"), QStringLiteral("&Cancela"),
                                    QString::fromUtf8(definicao.dicaCancela), 70, 26);
    motivos_ = new platform::data::Query(&Data_Base(), this);
    motivos_->setObjectName(QString::fromUtf8(definicao.consulta));
    motivos_->setSqlText(QString::fromUtf8(definicao.sql));
    Label1 = new QLabel(QStringLiteral("Motivo"), this);
    DBLKMotivo = new platform::ui::DBLookupCombo(this);
    DBLKMotivo->setObjectName(QStringLiteral("DBLKMotivo"));
    // The key column varies with the definition but the text column is fixed, so each definition's
    // SQL must return DESCRICAO as well as its key.
    DBLKMotivo->setListSource(motivos_, QString::fromUtf8(definicao.chave), QStringLiteral("DESCRICAO"));
    platform::ui::connectGuarded(B_OK, &QToolButton::clicked, this, [this] { B_OKClick(); });
}

void MotivoDialogo::createLayout(int largura)
{
    resize(largura, 110);
    auto* linha = new QHBoxLayout;
    linha->setContentsMargins(8, 8, 8, 8);
    linha->addWidget(Label1);
    linha->addWidget(DBLKMotivo, 1);
    FormLayout->addLayout(linha);
    FormLayout->addStretch(1);
}

void MotivoDialogo::FormShow()
{
    TF_Single_Form5::FormShow();
    motivos_->close();
    motivos_->open();
}

// 0 stands for no reason: any answer but OK gives it, and so does a null key. A reason whose key
// is 0 could not be told apart.
double MotivoDialogo::motivoEscolhido()
{
    if (showModal() != int(Answer::Ok))
        return 0;
    return DBLKMotivo->keyValue().toDouble();
}

// Both key and text are required: a reason whose description is blank counts as none.
bool MotivoDialogo::temMotivo()
{
    const QVariant chave = DBLKMotivo->keyValue();
    if (chave.isValid() && !chave.isNull() && !DBLKMotivo->currentText().trimmed().isEmpty())
        return true;
    platform::ui::messageBox(QStringLiteral("Por favor, informe o Motivo do Cancelamento!"),
                             platform::ui::MsgKind::Error, platform::ui::MsgButtons::Ok, std::nullopt, this);
    return false;
}

} // namespace manifests
