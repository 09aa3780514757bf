#pragma once
// The colour legend of the manifest register: what the colours of its rows mean.
#include "base/TF_Single_Form.h"
#include "platform/ui/FormInstance.h"

class QLabel;

class TF_Romaneio_Legenda : public TF_Single_Form {
    Q_OBJECT
public:
    explicit TF_Romaneio_Legenda(QWidget* owner = nullptr);

    // The four coloured squares and their labels, top to bottom.
    QLabel* Shape1 = nullptr;
    QLabel* Shape2 = nullptr;
    QLabel* Shape3 = nullptr;
    QLabel* Shape4 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label4 = nullptr;

private:
    void createComponents();
    void createLayout();
};

extern platform::ui::FormInstance<TF_Romaneio_Legenda> F_Romaneio_Legenda;
