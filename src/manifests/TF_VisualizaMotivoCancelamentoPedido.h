#pragma once
// Shows the reason a manifest was cancelled.
#include "base/TF_Single_Form5.h"
#include "platform/ui/FormInstance.h"

class QPlainTextEdit;

class TF_VisualizaMotivoCancelamentoPedido : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_VisualizaMotivoCancelamentoPedido(QWidget* owner = nullptr);

    QPlainTextEdit* MM_Motivo = nullptr;

    // The text as the memo's only line, shown modally.
    void ShowMotivo(const QString& AMotivo);

private:
    void createComponents();
    void createLayout();
};

extern platform::ui::FormInstance<TF_VisualizaMotivoCancelamentoPedido> F_VisualizaMotivoCancelamentoPedido;
