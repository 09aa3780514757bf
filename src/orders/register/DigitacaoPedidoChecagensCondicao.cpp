// Posting checks of the order's price table, payment condition and payment species.
#include "orders/register/DigitacaoPedidoChecagensComum.h"

namespace orders::pedido {

// Finds the table's key from the number on the order and overwrites the stored key each time, so
// the key always follows NUMERO_TABELA when the later steps query with it.
void ChecagensPedido::tabelaPreco()
{
    const bool descentralizada =
        c_.Q_Parametros->fieldByName(QStringLiteral("TABELA_PRECO_DESCENTRALIZADA"))->asInteger() == 1;
    QString sql = lit(kTabelaPorNumero);
    // The marker becomes either the company filter or nothing. With the parameter at 1 the number
    // is looked up within one company; otherwise it is looked up without regard to company.
    sql.replace(QStringLiteral("/*EMPRESA*/"), descentralizada ? lit(kTabelaDaEmpresa) : QString());
    std::vector<std::pair<QString, QVariant>> valores{
        {QStringLiteral("NUMERO_TABELA"), campo("NUMERO_TABELA")->value()}};
    // This value belongs to the filter inserted above and is bound under the same condition, so
    // that the statement's parameters and the values supplied agree.
    if (descentralizada)
        valores.emplace_back(QStringLiteral("CODIGO_EMPRESA"), empresaRegistro());
    const auto q = frame::openQueryWith(sql, valores);
    // A number that finds no table is stored as 0, not null, and is not refused at this point; the
    // following steps then query with key 0.
    campo("SEQUENCIAL_TABELA_PRECO")->setValue(q->isEmpty() ? QVariant(0) : q->field(0)->value());
}

void ChecagensPedido::tabelaBloqueada()
{
    const auto q = openQuery(lit(kUltimaOcorrenciaTabela),
                             {{"SEQUENCIAL_TABELA_PRECO", campo("SEQUENCIAL_TABELA_PRECO")->value()}});
    // Only the first row counts, and a table with no recorded occurrence is not blocked.
    if (!q->isEmpty() && q->field(0)->asString() == u"B")
        refuse(QStringLiteral("Não é possível realizar esta operação com uma Tabela Bloqueada!"));
}

void ChecagensPedido::tabelaDoRepresentante()
{
    // With this flag off, the link between agent, customer and table is not checked at all.
    if (!c_.TabelaPrecoHabilitada)
        return;
    if (!hasRows(lit(kTabelaDoRepresentante), {{"CODIGO_REPRESENTANTE", campo("CODIGO_REPRESENTANTE")->value()},
                                               {"CODIGO_CLIENTE", campo("CODIGO_CLIENTE")->value()},
                                               {"SEQUENCIAL_TABELA_PRECO", campo("SEQUENCIAL_TABELA_PRECO")->value()}}))
        refuse(QStringLiteral("Essa Tabela de Preço não pertence a este Representante!"), MsgKind::Warning);
}

void ChecagensPedido::condicaoPagamento()
{
    // Translates the condition's code into its key, replacing the stored one. A code that is not
    // found leaves the key null without a message here, so it falls to the checks that follow to
    // react.
    campo("SEQUENCIAL_CONDICAO_PAGAMENTO")
        ->setValue(BuscaValor(
            QStringLiteral("TORVA_VEN.CONDICAO_PAGAMENTO"), QStringLiteral("SEQUENCIAL_CONDICAO_PAGAMENTO"),
            QStringLiteral("CODIGO_CONDICAO_PAGAMENTO"), QString(), campo("CODIGO_CONDICAO_PAGAMENTO")->value()));
}

void ChecagensPedido::condicaoDaSituacao()
{
    // A condition without instalments is refused by the next step, with its own message.
    const QVariant condicao = campo("SEQUENCIAL_CONDICAO_PAGAMENTO")->value();
    if (!hasRows(lit(kParcelasCondicao), {{"SEQUENCIAL_CONDICAO_PAGAMENTO", condicao}}))
        return;
    // Authorisation is looked up for customer, condition and company together, so the same
    // condition may be accepted for one company and refused for another.
    if (!hasRows(lit(kCondicaoDaSituacao), {{"CODIGO_CLIENTE", campo("CODIGO_CLIENTE")->value()},
                                            {"SEQUENCIAL_CONDICAO_PAGAMENTO", condicao},
                                            {"CODIGO_EMPRESA", campo("CODIGO_EMPRESA")->value()}}))
        refuse(QStringLiteral("Esta Condição de Pagamento não é autorizada para este Cliente!"));
}

// condicaoDaSituacao lets a condition without instalments through and counts on this refusal. If
// this step were removed or moved elsewhere, that assumption would have to be revisited.
void ChecagensPedido::parcelasCondicao()
{
    if (!hasRows(lit(kParcelasCondicao),
                 {{"SEQUENCIAL_CONDICAO_PAGAMENTO", campo("SEQUENCIAL_CONDICAO_PAGAMENTO")->value()}}))
        refuse(QStringLiteral("Esta Condição de Pagamento não possui parcelas cadastradas !"));
}

void ChecagensPedido::condicaoDaTabela()
{
    // Both keys were set earlier in the same run, by tabelaPreco and condicaoPagamento, so the
    // pair tested matches the number and code now on the order.
    if (!hasRows(lit(kCondicaoDaTabela),
                 {{"SEQUENCIAL_TABELA_PRECO", campo("SEQUENCIAL_TABELA_PRECO")->value()},
                  {"SEQUENCIAL_CONDICAO_PAGAMENTO", campo("SEQUENCIAL_CONDICAO_PAGAMENTO")->value()}}))
        refuse(QStringLiteral("Esta Condição de Pagamento não está cadastrada para a tabela de preço informada !"),
               MsgKind::Warning);
}

void ChecagensPedido::especieCobranca()
{
    // Any value other than 0 in this parameter turns the whole species check off, for customers
    // and agents alike.
    if (c_.Q_Parametros->fieldByName(QStringLiteral("BUSCA_ESPECIE_COBRANCA_VENDA"))->asInteger() != 0)
        return;
    const QVariant especie = campo("ID_ESPECIE_COBRANCA")->value();
    const QVariant condicao = campo("SEQUENCIAL_CONDICAO_PAGAMENTO")->value();
    // This flag chooses whose species list applies. When it is not 0 only the customer's list
    // decides; the agent's list is not a second chance, because refuseField leaves by exception.
    if (c_.especie_pagamento_cliente != 0) {
        if (hasRows(lit(kEspecieDoCliente), {{"CODIGO_CLIENTE", campo("CODIGO_CLIENTE")->value()},
                                             {"ID_ESPECIE_COBRANCA", especie},
                                             {"SEQUENCIAL_CONDICAO_PAGAMENTO", condicao}}))
            return;
        // The editor opens the species edit for the correction.
        platform::ui::refuseField(
            QStringLiteral("ID_ESPECIE_COBRANCA"),
            QStringLiteral("Essa Espécie Cobrança não é autorizada para este Cliente ou não permitida "
                           "para a Condição de Pagamento!"),
            MsgKind::Error);
    }
    // Reached only when the customer flag is 0. The species must then be linked to the agent and
    // allowed for the payment condition.
    if (!hasRows(lit(kEspecieDoRepresentante), {{"CODIGO_REPRESENTANTE", campo("CODIGO_REPRESENTANTE")->value()},
                                                {"ID_ESPECIE_COBRANCA", especie},
                                                {"SEQUENCIAL_CONDICAO_PAGAMENTO", condicao}}))
        refuse(QStringLiteral(
            "Essa Espécie Cobrança não é desse Representante ou não permitida para a Condição de Pagamento!"));
}

} // namespace orders::pedido
