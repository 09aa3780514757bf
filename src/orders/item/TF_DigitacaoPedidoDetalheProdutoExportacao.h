#pragma once
// The entry of one purchase entry note an order item is exported against (indirect export): the
// export registration, the note and the quantity exported against it.
#include "base/TF_DetailGrid5.h"

class QToolButton;

namespace platform::data {
class Dataset;
}
namespace platform::ui {
class DBEdit;
}

class TF_DigitacaoPedidoDetalheProdutoExportacao : public TF_DetailGrid5 {
    Q_OBJECT
public:
    // notas: the item's note rows; item: the item row (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PRODUTO).
    TF_DigitacaoPedidoDetalheProdutoExportacao(platform::data::Dataset* notas, platform::data::Dataset* item,
                                               QWidget* owner = nullptr);

    platform::ui::DBEdit* edtNumeroRE = nullptr;
    platform::ui::DBEdit* edtNotaEntrada = nullptr;
    QToolButton* btnNE = nullptr;
    platform::ui::DBEdit* edtQuantidadeExportada = nullptr;
    platform::ui::DBEdit* edtDocumento = nullptr;
    platform::ui::DBEdit* edtSerie = nullptr;
    platform::ui::DBEdit* edtDataEntrada = nullptr;
    platform::ui::DBEdit* edtFornecedor = nullptr;

    void btnNEClick();
    void edtNotaEntradaExit();

private:
    platform::data::Dataset* notas_;
    platform::data::Dataset* item_;
};
