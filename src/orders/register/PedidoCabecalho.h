#pragma once
// The order header record: the header dataset (MainTable) and the order's observations, the companies, the
// user's order rights and the company's commercial parameters they are checked against, the state the
// order register, the order editor and the item editor share, and the header's events: the posting checks
// (ChecagensPedido), the after-post delivery-date limit, the reserved invoice number and the registry
// consult of the customers. It has no widget: the editor tells it what the user sees (a panel shown, the
// price-table button enabled, the delivery-date box ticked) before each save, and a refusal about one
// field names it (platform::FieldAbort), so the editor focuses its control.
#include "base/PesquisaTypes.h"
#include "orders/OrigemPedido.h"
#include "platform/data/UpdateSql.h"

#include <QChar>
#include <QDate>
#include <QObject>
#include <QString>
#include <QVariant>

class TF_SEFAZ;

namespace platform::data {
class Dataset;
class Field;
class Query;
class Session;
} // namespace platform::data

namespace orders {

// The register's caption, which some of the header's messages carry.
inline constexpr const char* kTituloCadastroPedido = "Digitação Pedido Venda";

// The customer's credit limits, worked out on the customer's credit situation (orders::CreditoCliente)
// (true: the value would exceed the limit).
class LimitesCliente {
public:
    virtual ~LimitesCliente() = default;
    virtual bool UltrapassouLimiteCredito(double valorPendente, bool atualizaItem) = 0;
    virtual bool UltrapassouLimitePedido(double valorPendente) = 0;
    virtual bool UltrapassouLimiteDia(double valorPendente) = 0;
};

class PedidoCabecalho : public QObject {
    Q_OBJECT
public:
    explicit PedidoCabecalho(platform::data::Session& sessao, QObject* parent = nullptr);
    ~PedidoCabecalho() override;

    // ---- the header and its observations ----
    platform::data::Query* MainTable = nullptr;
    platform::data::Query* DS_MainTable = nullptr;
    platform::data::UpdateSql UPD_MainTable;
    platform::data::Query* Q_Observacoes = nullptr;
    platform::data::Dataset* DS_Observacoes = nullptr;
    platform::data::UpdateSql UPD_Observacoes;
    // The companies the user may work on (the current row is the register's company), the user's order
    // rights and the company's commercial parameters.
    platform::data::Query* Q_Empresa = nullptr;
    platform::data::Dataset* DsQ_Empresa = nullptr;
    platform::data::Query* Q_VerificaPermissao = nullptr;
    platform::data::Query* Q_Parametros = nullptr;

    // ---- how the header is worked on (the register sets these) ----
    OrigemPedido origem = OrigemPedido::Nenhuma;
    QVariant Empresa;                  // the company chosen in the register
    bool validarGravacaoPedido = true; // false: the posting and after-post checks stand aside
    bool vSelecao = false;             // the list posts a print tick: the checks stand aside
    bool vValidouDuplicidadePedido = false;
    QString vFiltro_digitacao_pedido; // "R" orders by sales region, "E" by sales team
    int vGerarRomaneioPedido = 0;
    QString vCalculoFaturamento;
    double codigo_agente = 0; // the agent of the order last posted
    int ProcessoSimplificadoExpedicaoManual = 0;
    bool vExibirQtdeNegociadaMixProduto = false;
    bool vQtdeNegociadaPorItem = false;
    bool novo = false;
    bool altera = false;

    // ---- the order's state the editor, the item editor and the checks share ----
    bool Agente_OK = false, Cliente_OK = false, Categoria_OK = false, TabelaPreco_OK = false,
         CondicaoPagamento_OK = false, EspeciePagamento_OK = false, Secao_OK = false;
    bool NotaDevolucao_Ok = true, QuantidadePrevista_OK = true, DataEntrega_OK = true;
    bool modifica_item = false, inseriu = false;
    int especie_pagamento_cliente = 0;
    double promocional_ate = 0, especial_ate = 0, financeiro_ate = 0; // the discount ceilings (0: none)
    int vExigeInfPedidoCompraXML = 0;
    int vExigeInfQtdeAuxiliar = 0;
    double vIndiceDolar = 0; // the currency index of the order's price table, in a company of country 5860
    bool vValidarCotaEstoqueComercial = false;
    bool vProducaoSobEncomenda = false;
    double sequencial_linha = 0;                        // the current item's product line (the item editor sets it)
    double old_sequencial_produto = 0;                  // the item's product when the item editor opened
    bool vExecutouAtualizacaoLimiteCredCliente = false; // the customer's credit history brought up to date
    bool vPERMITE_LIBERAR_PRECO_VENDA = false;          // the user may release prices below the table

    // ---- what the order editor shows, told by it before each save ----
    bool EditorAberto = false;                        // the editor works on the header: the steps on its fields run
    bool ExibindoNumeroReservado = false;             // the reserved invoice number's panel
    bool TabelaPrecoHabilitada = false;               // the price-table button
    bool ExibindoAbaExportacao = false;               // the export tab
    bool ExibindoNotaDevolucao = false;               // the return note's panel
    bool DataEntregaMarcada = false;                  // the delivery-date box
    platform::data::Dataset* Itens = nullptr;         // the order's items the editor lists
    platform::data::Dataset* LocaisEntrega = nullptr; // the customer's delivery places, the current one chosen
    LimitesCliente* Limites = nullptr;
    // The register's taxpayer-registry consult form (none: a consult reports the customer not consulted).
    TF_SEFAZ* F_SEFAZ = nullptr;

    // ---- routines ----
    // Reads the user's order rights again.
    void BuscaPermissaoUsuario();
    // The company's commercial parameters read for the current company row.
    void LeParametros();
    // Whether the order's customer is consulted at the taxpayer registry for this category.
    bool ativaConsultaSEFAZ(double categoriaPedido);
    // The registry status of a customer ('H', 'B' or 'N'), consulting the registry for a legal person.
    QChar ConsultaSefazCliente(double codigoCliente, double codigoEmpresa);
    void ConsultaClienteNotaRemessaSituacaoSEFAZ();
    // Rewrites the invoice-number reservation of the current order (inside the caller's save).
    void geraRegistroNumeroReservado();
    void AtribuiOrigemPedido(platform::data::Dataset& DataSet);
    // Posts a print tick of the register's list: a tick is no change of the order, so the checks stand aside.
    void PostaMarcacao(platform::data::Dataset& DataSet);
    QDate DataLimiteDiasUteis(int dias, const QDate& data);
    // The code of the user's only team that has the agent (0: any agent); empty for none or several.
    QString BuscaEquipeRepresentante(double codigoRepresentante);
    QVariant codigoRepresentanteDaEntidade(const QVariant& idEntidade);
    // The species an order of that customer gets when the company derives species.
    double buscaEspecieCobrancaPadrao(double sequencialCondicaoPagamento, double codigoCategoria, double codigoCliente,
                                      double codigoEmpresa);
    // Whether the order's agent may still be changed: the order is not invoiced, cancelled or re-invoiced.
    bool RepresentanteAlteravel() const;
    // The user as an agent; a new order takes the user's agent, or, for a user who is none, loses any.
    struct RepresentanteUsuario {
        bool digitando = false;     // the user is an agent
        double entidade = 0;        // its entity code
        QString tipo;               // its kind
        bool escolheOutros = false; // a supervisor or manager may choose another agent
    };
    RepresentanteUsuario RepresentanteDoUsuario(bool inserindo);
    // The customer's default category for the company's category filter (a single candidate, or the default
    // one sorted first) written into the header of a new order, or one without a category; true: written.
    bool CategoriaPadraoCliente(int filtro, bool inserindo);
    // The checks of the payment condition chosen: authorized for the customer in the company, with
    // instalments, and accepted by the order's price table; a refusal aborts.
    void VerificaCondicaoPagamento(const QVariant& sequencial);
    // The customer's payment condition written into the header: its only one (then CondicaoPagamento_OK and
    // false: the edit locks), else its situation's main one (true: the edit stays open).
    bool CondicaoPagamentoPadraoCliente();
    // The dollar index of the order's price table, in a country whose prices carry one.
    void ValidaIndiceDolar();
    // Whether the customer order number stays editable: a child order whose invoice is not authorized.
    bool PermiteAlterarPedidoCliente();
    // Whether the order is the child of a distributing order.
    bool PedidoFilhoDistribuicao();
    // A field of the header (MainTable), and a commercial parameter of the current company.
    platform::data::Field* campo(const char* nome) const;
    platform::data::Field* parametro(const char* nome) const;
    // The agent code of an agent entity the user typed (0: none, or no agent's).
    double codigoRepresentanteDoAgente(double entidade);
    // A species' minimum instalment as the header shows it.
    static QString valorMinimoParcela(qint64 valida, double valor);
    // A derived species' description, type and minimum instalment written into the header; false: no such
    // species, and the header keeps what it had.
    bool especieDerivada(double especie);
    // The species a customer brings to the header: its only one (or, for a customer without any, the agent's
    // only one), which the editor checks as typed; the derived one where the company derives species; or
    // none. categoria and entidadeAgente: what the editor's fields hold.
    enum class EspecieCliente { Nenhuma, Unica, Derivada };
    EspecieCliente EspecieCobrancaCliente(double cliente, double categoria, double entidadeAgente);
    // The customer's payment species written into the header: its only one (then EspeciePagamento_OK, and
    // false: the edit locks), else its one default one or the agent's only one; true: the edit stays open
    // (unless the company derives species).
    bool EspecieCobrancaPadraoCliente();
    // Whether the species is one of the customer's, or, for a customer with none of its own, the agent's.
    bool EspecieAutorizada(double especie, double cliente, double representante);
    // especie_pagamento_cliente: how many of the customer's species the order's condition allows.
    void ContaEspeciesCliente();
    // Whether the order's invoice was denied.
    bool NotaDenegada();
    // Whether the order was generated by a transfer order: it may only be viewed.
    bool GeradoPorOrdemTransferencia(double sequencialPedido);
    // Whether the header's customer is its agent's: in a company that orders by sales region, of the order's
    // region (the same customer as before) or of any of the agent's regions (a new one).
    enum class ClienteRepresentante { Dele, DeOutro, ForaDaRegiao };
    ClienteRepresentante ClienteDoRepresentante(bool mesmoCliente, bool porRegiao);
    // The price tables the order may use, for the list (pTipo "L") or a product's prices ("P"): the
    // customer's, else the agent's; its parameters go to parametros.
    QString alimentaSqlTabelaPreco(const QString& pTipo, PesquisaParametros& parametros);
    // A price table's statement with the company condition or without it (tables per company).
    static QString comEmpresaTabela(const char* sql, bool empresa);
    // What a price table brings: its negotiated-quantity kind and unit variation, and the flags on them.
    void aplicaTabelaPreco(const QVariant& tipoQtdeNegociada, const QVariant& variacaoUnidadeVendida);
    // The customer's default price table, else the agent's only one, written into the header.
    struct TabelaPadrao {
        bool tomada = false;  // a table was written
        bool editavel = true; // the price-table edit stays open
    };
    TabelaPadrao TabelaPrecoPadraoCliente();
    // The agents of the customer's region (the order's) among the user's regions: none, or the only one.
    struct AgenteDoCliente {
        bool nenhum = false;
        bool unico = false;
        QVariant entidade; // the only one's entity code
    };
    AgenteDoCliente RepresentanteDoCliente(const QVariant& regiao);
    // The first field a new order's header still lacks, in the order the user fills them; empty: complete.
    QString PrimeiroCampoIncompleto() const;

    // ---- the header's events ----
    void MainTableAfterOpen(platform::data::Dataset& DataSet);
    void MainTableBeforeEdit(platform::data::Dataset& DataSet);
    void MainTableAfterCancel(platform::data::Dataset& DataSet);
    void MainTableBeforeDelete(platform::data::Dataset& DataSet);
    // The header's posting checks, and after the post the delivery-date limit.
    void MainTableBeforePost(platform::data::Dataset& DataSet);
    void MainTableAfterPost(platform::data::Dataset& DataSet);
    void Q_ObservacoesAfterPost(platform::data::Dataset& DataSet);
    void Q_EmpresaAfterScroll(platform::data::Dataset& DataSet);

Q_SIGNALS:
    // A post the checks let through: the register's buttons and the editor's locks follow it.
    void gravado();
    // The registry status of the order's customer, just consulted ('H', 'B', 'N' or 'F').
    void situacaoSefazConsultada(const QString& codigo);
    // Whether the remittance customer is inactive at the registry, after its consult.
    void remessaInativaSefaz(bool inativa);

private:
    void verificaLimiteDataEntrega();
};

} // namespace orders
