#pragma once
// The card transaction history of one sales order (global F_HistoricoTransacaoPagamento): every
// pre-authorisation, query, capture and cancellation the checkout client recorded, with the meaning of
// the acquirer's answer code. Read-only; the order editor hands over the order before showing it.
#include "base/TF_Single_Form5.h"
#include "platform/ui/FormInstance.h"

namespace platform::data {
class Dataset;
class Query;
} // namespace platform::data
namespace platform::ui {
class DataGrid;
}

class TF_HistoricoTransacaoPagamento : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_HistoricoTransacaoPagamento(QWidget* owner = nullptr);
    ~TF_HistoricoTransacaoPagamento() override;

    // Creates the window with this owner, lists the order's history modally and releases it.
    static void Mostra(QWidget* owner, double ASequencialPedido);

    platform::data::Query* Q_HistoricoTransacaoPagamento = nullptr;

    void SetSequencialPedido(double ASequencialPedido);

    void FormShow() override;
    void Q_HistoricoTransacaoPagamentoAfterOpen(platform::data::Dataset& DataSet);

private:
    void createComponents();
    void createLayout();

    double VSequencialPedido = 0;
    platform::ui::DataGrid* cxGridTransacaoDBTV = nullptr;
};

extern platform::ui::FormInstance<TF_HistoricoTransacaoPagamento> F_HistoricoTransacaoPagamento;
