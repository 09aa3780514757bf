/*
 * Shows a cancellation reason handed in by the caller in a modal window. The constructor prepares
 * the memo once, and ShowMotivo fills it on each call.
 */
#include "manifests/TF_VisualizaMotivoCancelamentoPedido.h"

#include <QPlainTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

platform::ui::FormInstance<TF_VisualizaMotivoCancelamentoPedido> F_VisualizaMotivoCancelamentoPedido;

TF_VisualizaMotivoCancelamentoPedido::TF_VisualizaMotivoCancelamentoPedido(QWidget* owner) : TF_Single_Form5(owner)
{
    createComponents();
    createLayout();
}

void TF_VisualizaMotivoCancelamentoPedido::createComponents()
{
    setObjectName(QStringLiteral("F_VisualizaMotivoCancelamentoPedido"));
    setWindowTitle(QStringLiteral("Motivo de Cancelamento do Pedido"));
    B_Sair->setText(QStringLiteral("&OK"));
    MM_Motivo = new QPlainTextEdit(this);
    MM_Motivo->setObjectName(QStringLiteral("MM_Motivo"));
    MM_Motivo->setReadOnly(true);
    // Being disabled as well as read-only, the memo takes no focus, so its text cannot be
    // selected.
    MM_Motivo->setEnabled(false);
}

void TF_VisualizaMotivoCancelamentoPedido::createLayout()
{
    resize(420, 180);
    FormLayout->addWidget(MM_Motivo, 1);
}

void TF_VisualizaMotivoCancelamentoPedido::ShowMotivo(const QString& AMotivo)
{
    // Replaces the text of an earlier call, so the same window can be shown again.
    MM_Motivo->setPlainText(AMotivo);
    showModal();
}
