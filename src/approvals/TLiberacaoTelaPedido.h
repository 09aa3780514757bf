#pragma once
// The record through which the order editor hands one price release to the release entry: the order's
// client and representative by their entity codes, its table, condition, date and expected quantity, the
// item's product and price; the rest 0.
#include <QDate>
#include <QString>

#include <vector>

struct TLiberacaoTelaPedido {
    double CODIGO_CLIENTE = 0; // entity code
    double CODIGO_EMPRESA = 0;
    double CODIGO_REPRESENTANTE = 0; // entity code
    double SEQUENCIAL_TABELA_PRECO = 0;
    QString NUMERO_TABELA;
    double CODIGO_PRODUTO = 0;
    double PRECO_ANTERIOR = 0;
    double PRECO_LIBERADO = 0;
    QDate DATA;
    double COMISSAO = 0;
    double ALTERA_COMISSAO = 0;
    double PRECO_CUSTO_ANTERIOR = 0;
    double PRECO_CUSTO_LIBERADO = 0;
    double ALTERA_PRECO_CUSTO = 0;
    double VENDA_LIBERADA = 0;
    double LIBERADO_PRECO_FORA_ALCADA = 0;
    double PESO_MINIMO_LIBERACAO = 0;
    double SEQUENCIAL_CONDICAO_PAGAMENTO = 0;
    QString CODIGO_CONDICAO_PAGAMENTO;
    double SEQUENCIAL_ITEM_PEDIDO = 0;
};

using TLiberacaoTelaPedidoArray = std::vector<TLiberacaoTelaPedido>;
