#pragma once
// The checks the order header goes through before it is posted, in their fixed order: customer data,
// region, team, duplicates, blocks, agent, price table, payment condition and species, category rights,
// limits, discounts, section, fiscal and registry steps, agreement, delivery and active entities. They run
// inside the editor's save transaction: the rows a step writes go with the save when a later step refuses.
// They read the header record and what the editor told it, never a widget: a refusal about a field the
// editor shows names it (platform::FieldAbort), and the editor gives that field's control the focus.
#include <QString>
#include <QVariant>

namespace platform::data {
class Dataset;
class Field;
} // namespace platform::data

namespace orders {
class PedidoCabecalho;
}

namespace orders::pedido {

class ChecagensPedido {
public:
    explicit ChecagensPedido(PedidoCabecalho& cabecalho);
    // Every step in order; a refusal shows its message and ends with Abort.
    void executa();

private:
    PedidoCabecalho& c_;
    platform::data::Dataset& d_;
    bool retornoBenefTerceiro_ = false;

    platform::data::Field* campo(const char* nome) const;
    bool novo() const;
    // A new order, or a field whose value differs from the one read.
    bool mudou(const char* nome) const;
    bool editando() const;
    QVariant empresaRegistro() const;
    int permissao(const char* coluna) const;
    // The customer's and agent's entity codes (equal to their own codes when the row was not read).
    QVariant entidadeCliente() const;
    QVariant entidadeRepresentante() const;

    // customer data and region
    void categoriaAtiva();
    void tipoFrete();
    void gruposIcmsItens();
    void enderecoCliente();
    void situacaoSefazSemConsulta();
    void regiaoVenda();
    void numeroReservado();
    void regiaoDoUsuario();
    void equipeVenda();
    void agenteDoPedido();
    void pedidoDuplicado();
    // blocks and agent
    void clienteBloqueado();
    void remessaInativaSefaz();
    void clienteDoRepresentante();
    // price table, condition and species
    void tabelaPreco();
    void tabelaBloqueada();
    void tabelaDoRepresentante();
    void condicaoPagamento();
    void condicaoDaSituacao();
    void parcelasCondicao();
    void condicaoDaTabela();
    void especieCobranca();
    void regrasDaRegiao();
    // category, limits and discounts
    void categoriaPermitida();
    void clienteDoAgente();
    void categoriaEmExpedicao();
    void limiteCredito();
    void limitePedido();
    void descontosMaximos();
    // delivery, section, fiscal and registry
    void localEntrega();
    void secaoComercial();
    void suframa();
    void pedidoAgrupado();
    void pedidoFaturado();
    void portoExportacao();
    void situacaoSefazCliente();
    void situacaoSefazRemessa();
    void origemPedido();
    void equipeRefaturamento();
    void acordoComercial();
    void notaDevolucao();
    void setorVenda();
    void distribuicaoDesfeita();
    void dataEntregaObrigatoria();
    void clienteAtivo();
    void agenteAtivo();
    void freteCobrado();
};

} // namespace orders::pedido
