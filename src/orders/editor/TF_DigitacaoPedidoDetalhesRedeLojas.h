#pragma once
// The store picker: the stores of the order customer's chain (customers sharing its head-office CNPJ), the
// ones already destinations of the order ticked; the ticks are written on "&Confirmar", each newly ticked
// store into a free destination column. The editor creates it, shows it modally and releases it.
#include "base/TF_Single_Form5.h"
#include "platform/data/UpdateSql.h"

class QFrame;
class QToolButton;

namespace platform::data {
class Dataset;
class Query;
} // namespace platform::data
namespace platform::ui {
class DataGrid;
struct CellInfo;
struct CellStyle;
} // namespace platform::ui

class TF_DigitacaoPedidoDetalhesRedeLojas : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_DigitacaoPedidoDetalhesRedeLojas(QWidget* owner = nullptr);

    platform::data::Query* Q_RedesLojas = nullptr;
    platform::data::UpdateSql UPD_RedesLojas; // no statements: the ticks live in the dialog
    platform::ui::DataGrid* cxGridRedesLojas = nullptr;
    QToolButton* B_Adicionar = nullptr;
    int qtdeAdicionada = 0; // stores ticked

    void FormShow() override;
    // The tick's change, checked as it is posted: a refusal puts the tick back to 0.
    void cxGridRedesLojasDBTVSELECIONADOPropertiesChange(platform::data::Dataset& DataSet);
    void cxGridRedesLojasDBTVCustomDrawCell(const platform::ui::CellInfo& cell, platform::ui::CellStyle& style);
    void B_AdicionarClick();

private:
    void createComponents();
    void GravaLojasDistribuicao();

    QFrame* separador_ = nullptr;
};
