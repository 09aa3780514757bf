#pragma once
// The order's items record: the item list (Q_Item_Pedido) with its update statements, the order's weight and
// the price row of a table, product and condition, and the item events: the posting checks, what follows a
// post or a delete, and a new item's refusals. It has no widget: the item editor, while it is open, tells it
// what it shows (ItemEmEdicao); the order editor hands it the header record, the customer's rows and limits,
// and follows its posts and deletes (itemGravado). A refusal about one of the item editor's fields names it
// (platform::FieldAbort), so the item editor focuses its control.
#include "platform/data/UpdateSql.h"

#include <QHash>
#include <QObject>
#include <QString>
#include <QVariant>

#include <optional>

namespace platform::data {
class Dataset;
class Query;
class Session;
} // namespace platform::data

namespace orders {

class LimitesCliente;
class PedidoCabecalho;

// The item editor as the items' checks read it while it is open. Without one (an item posted on the list
// itself) the figures are neutral and its checks pass.
class ItemEmEdicao {
public:
    virtual ~ItemEmEdicao() = default;
    virtual QString textoMedia() const = 0; // the average label's caption
    virtual void mostraMedia(const QString& texto) = 0;
    virtual double mediaQuantidade() const = 0;                       // average pieces of a weight item
    virtual double mediaPeso() const = 0;                             // weight figure of a unit item
    virtual double pesoPorPeca() const = 0;                           // average weight per piece
    virtual double quantidadeAbertura() const = 0;                    // the item's quantity when the editor opened
    virtual bool criterioFaturamento() const = 0;                     // the invoicing criterion page is shown
    virtual QString unidadeMedida() const = 0;                        // the item's general unit of measure
    virtual std::optional<double> disponivel(bool unidade) const = 0; // what its stock shows (0: no stock row)
    // The focus back where the user typed, before an error goes to the error window.
    virtual void focaAposMensagem() = 0;
    // The item editor's own checks.
    virtual void checaTabelaPrecoItem() = 0;
    virtual void checaExpedicao() = 0;
    virtual bool checaPermissaoUsuario(const QVariant& comissao) = 0;
};

class PedidoItens : public QObject {
    Q_OBJECT
public:
    PedidoItens(platform::data::Session& sessao, PedidoCabecalho& cabecalho, QObject* parent = nullptr);
    ~PedidoItens() override;

    PedidoCabecalho& Cabecalho;

    // ---- the items, the order's weight and the price row ----
    platform::data::Query* Q_Item_Pedido = nullptr;
    platform::data::Dataset* DSQ_Item_Pedido = nullptr;
    platform::data::UpdateSql UpdQ_Item_Pedido;
    platform::data::Query* Q_UpdateItemPedido = nullptr; // the item update that also writes the commission
    platform::data::Query* Q_Peso = nullptr;             // the order's weight
    platform::data::Query* Q_PPL_TABELA_PRECO = nullptr; // the price row of a table, product and condition

    // ---- the company's item limits (LeConfiguracao) ----
    int limite_itens_pedido = 0;
    double v_codigo_pais_empresa = 0, v_total_itens_nota = 0;

    // ---- what the checks read beside the header (the order editor sets these) ----
    platform::data::Query* Q_Cliente = nullptr;         // the order's customer
    platform::data::Query* Q_Credito_Cliente = nullptr; // the customer's credit situation
    platform::data::Query* Q_Categoria = nullptr;       // the order category's flags
    LimitesCliente* Limites = nullptr;
    ItemEmEdicao* Edicao = nullptr;    // the open item editor, if any
    bool NotaDevolucaoExibida = false; // the order editor shows the return note's panel

    bool necessitaAprovacao = false; // the category's answer at the last price-ceiling check

    // ---- routines ----
    // Reads the company's item limits again.
    void LeConfiguracao();
    // The stored items of an order.
    double QuantidadeItensPedido(double seqPedido);
    // Reopens Q_PPL_TABELA_PRECO with the fifteen values of the price row, in this order.
    void AbrePPLTabelaPreco(const QVariant& SeqTabelaPreco, const QVariant& SeqProduto, const QVariant& CodigoEmpresa,
                            const QVariant& CodigoCliente, const QVariant& SeqCondicaoPagamento, const QVariant& Data,
                            const QVariant& SequencialLinha, const QVariant& SequencialRegiaoVenda,
                            const QVariant& CodigoRepresentante, const QVariant& SeqEspecieCobranca,
                            const QVariant& IdSecaoComercial, const QVariant& Peso, const QVariant& QuantidadePrevista,
                            const QVariant& SequencialItemPedido, const QVariant& IdCampanhaFifo);
    bool ValidaTabelaPreco();
    // The minimum price of each item (by its key) at its quantity, or at the mix's planned quantity when the
    // order negotiates a mix; the list comes back to its row.
    QHash<qint64, double> PrecosMinimos(bool mix);
    // Every item repriced at the minimum that the mix's quantity totalItens earns, all or none; the list is
    // read again.
    void RepricaPeloMix(double totalItens);
    // False, with its message, when the item has expedition batches.
    bool PermiteCortarItem(const QString& NomeProduto, double SequencialItemPedido);
    // Returns when the price passes or goes to approval; a refusal aborts.
    void ValidaPrecoMaximo(double ValorUnitario, double PrecoTabela, double PrecoLiberado, double PrecoMaximo);

    // ---- the item events ----
    void Q_Item_PedidoBeforeOpen(platform::data::Dataset& DataSet);
    void Q_Item_PedidoBeforeInsert(platform::data::Dataset& DataSet);
    // A new item's keys and defaults.
    void Q_Item_PedidoAfterInsert(platform::data::Dataset& DataSet);
    void Q_Item_PedidoBeforePost(platform::data::Dataset& DataSet);
    void Q_Item_PedidoAfterPost(platform::data::Dataset& DataSet);
    void Q_Item_PedidoBeforeDelete(platform::data::Dataset& DataSet);
    void Q_Item_PedidoAfterDelete(platform::data::Dataset& DataSet);

Q_SIGNALS:
    // An item written or deleted: the order editor refreshes the payment-condition lock and the credit shown.
    void itemGravado();

private:
    platform::data::Query* novaConsulta(const char* nome);
};

} // namespace orders
