#pragma once
// The default products of the bulk release sheet (global F_LiberacaoPrecoProdutoPadrao): the sheet always
// shows them. A product is added once (the search offers only the others) and removed on confirmation.
#include "base/TF_Single_Form5.h"
#include "platform/ui/FormInstance.h"

class QToolButton;

namespace platform::data {
class Query;
}
namespace platform::ui {
class DataGrid;
}

class TF_LiberacaoPrecoProdutoPadrao : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_LiberacaoPrecoProdutoPadrao(QWidget* owner = nullptr);
    ~TF_LiberacaoPrecoProdutoPadrao() override;

    platform::data::Query* Q_ProdutosPadrao = nullptr;

    // The products that are not default products, as the searches offer them ("Código", "Descrição").
    static QString SqlProdutosNaoPadrao();

    void FormShow() override;
    void B_AdicionaClick();
    void B_ExcluiClick();

private:
    void createComponents();
    void createLayout();

    platform::ui::DataGrid* DBGrid1 = nullptr;
    QToolButton* B_Adiciona = nullptr;
    QToolButton* B_Exclui = nullptr;
};

extern platform::ui::FormInstance<TF_LiberacaoPrecoProdutoPadrao> F_LiberacaoPrecoProdutoPadrao;
