#pragma once
// The order's closing and reopening on the server, and its card payment link: the closing's checks of the
// items, the server's validation and closing block, the reopening's refusals and the server's reopening, and
// creating or removing the link at the acquirer. It has no widget: the order editor tells it what it shows
// (the remittance tab, the bulletin's items panel) and saves the order for it (GravaPedido).
#include <QObject>
#include <QString>
#include <QVariant>

#include <functional>

namespace platform::data {
class Query;
class Session;
} // namespace platform::data

namespace orders {

class PedidoCabecalho;
class PedidoItens;

class FechamentoPedido : public QObject {
    Q_OBJECT
public:
    FechamentoPedido(platform::data::Session& sessao, PedidoCabecalho& cabecalho, PedidoItens& itens,
                     QObject* parent = nullptr);
    ~FechamentoPedido() override;

    PedidoCabecalho& Cabecalho;
    PedidoItens& Itens;

    platform::data::Query* Q_EspecieCobranca = nullptr; // the payment species' type and card integration

    // Saves the order and puts its header back in edit (the order editor's save).
    std::function<void()> GravaPedido;

    // The payment species' minimum order value against the order's items.
    struct MinimoEspecie {
        bool aplica = false; // false: the customer's own species, or nothing to compare
        double minimo = 0;
        bool abaixo = false; // the items' value is below the minimum and none was expedited unweighed
    };
    MinimoEspecie VerificaMinimoEspecie();
    // Q_EspecieCobranca opened for the order's payment species.
    void AbreEspecieCobranca();
    // Whether the order has child orders of its distribution.
    bool PossuiPedidosFilhos();
    // Creates the order's card payment link (removing one still awaiting payment first); always false.
    bool GeraSuperLinkCartao();
    // Removes the order's card payment link; always false.
    bool ExcluiSuperLinkCartao();
    // The closing of an order in edit: saved, checked, closed on the server and saved again, FECHADO set.
    // exibindoRemessa: the remittance tab is shown.
    void FechaPedido(bool exibindoRemessa);
    // The reopening's refusals, then the order reopened on the server with FECHADO cleared; true when its
    // child orders were undone. exibindoBoletim: the bulletin's items panel is shown.
    bool ReabrePedido(bool exibindoBoletim);
    // The latest return bulletin of a re-invoiced order with bulletin items waits for re-invoicing again.
    void MarcaPendenteRefaturamento();
    // Whether an order is closed as its save or item work ends: the server holds it open and on a manifest.
    bool FechaAutomaticamente();
    // An order below its species' minimum that the user leaves unsaved: one of the register's own list that
    // no manifest carries loses its re-invoiced items.
    void AbandonaAbaixoDoMinimo();
    // Whether header changes may be saved before item work: never for a manifest order, a child order, a
    // closed, invoiced or sealed one.
    bool alterarPedido();

private:
    platform::data::Session& sessao_;
};

} // namespace orders
