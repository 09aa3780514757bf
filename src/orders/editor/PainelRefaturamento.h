#pragma once
// The order editor's re-invoicing of a return bulletin (origin "BO"): the group of two buttons beside the
// item list. The bulletin's products still to re-invoice become items of the order, which goes onto the
// bulletin's manifest, and an item can be replaced by the products of its composition. The editor owns
// one and hands it the header dataset it shows, the order's items, the customer's credit and the
// customer; saving the order and showing its items again it asks of the screen through Tela.
#include "platform/data/UpdateSql.h"

#include <QObject>

#include <functional>

class QGroupBox;
class QToolButton;
class QVBoxLayout;
class QWidget;

namespace platform::data {
class Dataset;
class Field;
class Query;
} // namespace platform::data
namespace orders {
class CreditoCliente;
class PedidoItens;
} // namespace orders

namespace orders::editor {

class PainelRefaturamento : public QObject {
public:
    struct Tela {
        std::function<void()> grava;     // the screen's save
        std::function<void()> abreItens; // the item list opened again
    };

    // cabecalho and cliente: the screen's header dataset and its customer, which the screen sets later.
    PainelRefaturamento(QWidget& tela, platform::data::Query* const& cabecalho, orders::PedidoItens& itens,
                        orders::CreditoCliente& credito, platform::data::Query* const& cliente, Tela ligacoes);

    // The group and its buttons, created with the item buttons (the focus follows the order of creation),
    // then laid out below them.
    void cria();
    void monta(QVBoxLayout& botoes);

    QGroupBox* gbAdicionaItensBO = nullptr;
    QToolButton* B_AdicionaItens = nullptr;
    QToolButton* b_Composicao = nullptr;

private:
    void B_AdicionaItensClick();
    void b_ComposicaoClick();
    void situacaoSintegra();
    void importaBoletim();
    void incluiItemBoletim(platform::data::Dataset& linha);
    void antesDeIncluir(platform::data::Dataset& item);
    void aposIncluir();
    platform::data::Field* campo(const char* nome) const;

    QWidget& tela_;
    platform::data::Query* const& cabecalho_;
    orders::PedidoItens& itens_;
    orders::CreditoCliente& credito_;
    platform::data::Query* const& cliente_;
    Tela ligacoes_;
    platform::data::Query *Q_boletim_ocorrencia_dev_item = nullptr, *Q_Composicao = nullptr,
                          *Q_IncluirItemRefaturamento = nullptr;
    platform::data::UpdateSql UpdQ_Item_Refaturado;
};

} // namespace orders::editor
