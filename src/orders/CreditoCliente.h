#pragma once
// The customer's credit situation beside an order: its refresh (computed limits, or the central database's
// replicated ones, brought up to date first), its figures, and the three limit predicates the item, cut and
// header checks call (true: adding the value would exceed the limit). It has no widget: the order editor
// hands it the order's customer row and category flags, shows Q_Credito_Cliente, and follows its refreshes
// (atualizando) to lay its panel out.
#include "orders/register/PedidoCabecalho.h"

#include <QObject>
#include <QString>
#include <QVariant>

namespace platform::data {
class Dataset;
class Query;
class Session;
} // namespace platform::data

namespace orders {

class PedidoItens;

class CreditoCliente : public QObject, public LimitesCliente {
    Q_OBJECT
public:
    CreditoCliente(platform::data::Session& sessao, PedidoCabecalho& cabecalho, PedidoItens& itens,
                   QObject* parent = nullptr);
    ~CreditoCliente() override;

    PedidoCabecalho& Cabecalho;
    PedidoItens& Itens;

    platform::data::Query* Q_Credito_Cliente = nullptr; // the customer's credit situation, shown
    platform::data::Dataset* DsQ_Credito_Cliente = nullptr;
    platform::data::Query* Q_CreditoCliente = nullptr;    // its statement with computed limits
    platform::data::Query* Q_CreditoClienteRPL = nullptr; // ... with replicated limits
    platform::data::Query* Q_Pedidos_Dia = nullptr;       // the value of the customer's other orders of the day

    // ---- what the situation reads beside the header (the order editor sets these) ----
    platform::data::Query* Q_Cliente = nullptr;   // the order's customer
    platform::data::Query* Q_Categoria = nullptr; // the order category's flags
    QVariant vUtilizaLimiteCreditoRpl;            // the company reads replicated limits

    // The order's customer row, opened for the header's customer and company.
    void AbreCliente();
    void AtualizaCreditoCliente();
    // A figure of the situation (0 without a row); the limit per order, else the chain's.
    double credito(const char* coluna) const;
    double limitePedido() const;

    // How the situation's panel shows the figures just opened.
    struct Exibicao {
        bool atualizada = false;        // the refresh note reads as up to date (else in red)
        bool comSaldo = false;          // some credit is left (else the balance in red)
        bool analiseExterna = false;    // an analysis company judges the credit: its logo replaces the note
        bool limitesReplicados = false; // the company reads replicated limits: the note and refresh shown
    };
    Exibicao exibicao() const;
    // Whether the customer belongs to a chain whose limits apply to it: the chain's figures are shown.
    bool limitesDaRede() const;

    bool UltrapassouLimiteCredito(double valorPendente, bool atualizaItem) override;
    bool UltrapassouLimitePedido(double valorPendente) override;
    bool UltrapassouLimiteDia(double valorPendente) override;
    void RegistraOcorrenciaCliente(const QVariant& codigoCliente, const QString& historico);
    // Whether the user may release an order the registry has not consulted.
    bool LiberaPedidoSemSintegra(const QString& usuario) const;
    // The release's refusals before the confirming login: the session user's right, then an order not
    // consulted yet (situacaoSintegra "N"; situacaoMostrada is the state the editor shows).
    void VerificaHabilitacao(const QString& usuario, const QString& situacaoSintegra,
                             const QString& situacaoMostrada) const;
    // The confirming user's right.
    void VerificaUsuarioHabilitacao(const QString& usuario) const;

Q_SIGNALS:
    // A refresh begins: the editor lays the situation's panel out.
    void atualizando();
    // The situation was opened: the editor shows it so.
    void situacaoAberta(const orders::CreditoCliente::Exibicao& exibicao);

private:
    void atualizaHistoricoCredito();
    platform::data::Session& sessao_;
};

} // namespace orders
