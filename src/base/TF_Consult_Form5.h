#pragma once
// The query screen: find, details, print and chart buttons after the exit button (details, print and
// chart do nothing here; descendants give them their action), and the title-click sort of its grids.
#include "base/TF_Single_Form5.h"

class QPrinter;

namespace platform::data {
class Field;
}

class TF_Consult_Form5 : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_Consult_Form5(QWidget* owner = nullptr);
    ~TF_Consult_Form5() override;

    QFrame* ToolButton1 = nullptr;
    QToolButton* B_Localiza = nullptr;
    QToolButton* b_detalhe = nullptr;
    QToolButton* b_imprime = nullptr;
    QToolButton* b_grafico = nullptr;
    QPrinter* PrintDialog1 = nullptr; // the printer the print dialog sets up

    // Clears the active control, so that a pending exit handler runs first; descendants call it first.
    virtual void B_LocalizaClick();
    virtual void b_detalheClick() {}
    virtual void b_imprimeClick() {}
    virtual void b_graficoClick() {}
    // Title click of a grid: sorts the grid's query on the column's field, always ascending.
    virtual void CliqueTitulo(platform::data::Field* Column);

private:
    void createComponents();
    void createLayout();
};
