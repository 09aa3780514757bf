#pragma once
// The entry of one shipping criterion of an order item: a date window, or a batch number, and the
// quantity shipped under it. The item editor runs it on its criteria dataset.
#include "base/TF_DetailGrid5.h"

class QFrame;

namespace platform::data {
class Dataset;
}
namespace platform::ui {
class DBDateEdit;
class DBEdit;
} // namespace platform::ui

class TF_DigitacaoPedidoDetalheProdutoCriterioExpedicao : public TF_DetailGrid5 {
    Q_OBJECT
public:
    TF_DigitacaoPedidoDetalheProdutoCriterioExpedicao(platform::data::Dataset* criterios, QWidget* owner = nullptr);

    // Whether the item editor asks for a date criterion (either date option chosen).
    bool PorData = false;

    QFrame* pnlData = nullptr;
    platform::ui::DBDateEdit* edtDataInicial = nullptr;
    platform::ui::DBDateEdit* edtDataFinal = nullptr;
    QFrame* pnlNumeroLote = nullptr;
    platform::ui::DBEdit* edtNumeroLote = nullptr;
    platform::ui::DBEdit* edtQuantidade = nullptr;

    void FormShow() override;
    void B_GravaClick() override;
};
