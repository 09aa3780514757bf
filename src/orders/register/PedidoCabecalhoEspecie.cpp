// What the header's payment species and agent read: the company's parameters, the agent code of an agent
// entity, a derived species' description, whether a species is the customer's (or the agent's), and whether
// the order came from a transfer order.
#include "orders/register/PedidoCabecalho.h"

#include "frame/TempQuery.h"
#include "frame/U_TORVA.h"
#include "orders/editor/DigitacaoPedidoDetalheCondicaoSql.h"
#include "orders/editor/DigitacaoPedidoDetalheSql.h"
#include "platform/Lit.h"
#include "platform/data/FormatFloat.h"
#include "platform/data/Query.h"

using platform::lit;

namespace orders {

platform::data::Field* PedidoCabecalho::campo(const char* nome) const { return MainTable->fieldByName(lit(nome)); }

platform::data::Field* PedidoCabecalho::parametro(const char* nome) const
{
    return Q_Parametros->fieldByName(lit(nome));
}

// The agent's own tables key on the agent code. The header's, which the agent edit's exit keeps in step,
// serves while the header holds that entity; an entity typed and not yet left is resolved as that exit will.
double PedidoCabecalho::codigoRepresentanteDoAgente(double entidade)
{
    if (entidade == 0)
        return 0;
    const platform::data::Field* representante = MainTable->fieldByName(QStringLiteral("CODIGO_REPRESENTANTE"));
    if (!representante->isNull()
        && MainTable->fieldByName(QStringLiteral("CODIGO_ENTIDADE_REPRESENTANTE"))->asFloat() == entidade)
        return representante->asFloat();
    const auto q = frame::openQuery(lit(orders::editor::kEntidade), {{"CODIGO_ENTIDADE", entidade}});
    if (q->isEmpty())
        return 0;
    const QVariant codigo = codigoRepresentanteDaEntidade(q->fieldByName(QStringLiteral("ID_ENTIDADE"))->value());
    return codigo.isNull() ? 0 : codigo.toDouble();
}

QString PedidoCabecalho::valorMinimoParcela(qint64 valida, double valor)
{
    return valida == 1 ? platform::data::formatFloat(QStringLiteral(",0.00"), valor) : QStringLiteral("Não há");
}

bool PedidoCabecalho::especieDerivada(double especie)
{
    const auto r = BuscaRegistro(QStringLiteral("TORVA_FIN.ESPECIE_COBRANCA"),
                                 QStringLiteral("DESCRICAO, TIPO, VALIDA_MINIMO_PARCELAS, VALOR_MINIMO_PARCELA"),
                                 QStringLiteral("ID_ESPECIE_COBRANCA"), QString(), especie);
    if (!r)
        return false;
    campo("DESCRICAO_ESPECIE_COBRANCA")->setValue(r->paramByName(QStringLiteral("DESCRICAO")).value());
    campo("TIPO_ESPECIE_COBRANCA")->setValue(r->paramByName(QStringLiteral("TIPO")).value());
    campo("DESCR_VALOR_MIN_PARCELA")
        ->setAsString(valorMinimoParcela(r->paramByName(QStringLiteral("VALIDA_MINIMO_PARCELAS")).asInteger(),
                                         r->paramByName(QStringLiteral("VALOR_MINIMO_PARCELA")).asFloat()));
    return true;
}

PedidoCabecalho::EspecieCliente PedidoCabecalho::EspecieCobrancaCliente(double cliente, double categoria,
                                                                        double entidadeAgente)
{
    platform::data::Field* especie = MainTable->fieldByName(QStringLiteral("ID_ESPECIE_COBRANCA"));
    // The check of a single species tests the customer's own list exactly when the species came from it: the
    // count of the customer's species is not taken yet for this customer and would check the wrong list.
    const auto doCliente = frame::openQuery(lit(orders::editor::kEspeciesCodigoCliente), {{"CODIGO_CLIENTE", cliente}});
    if (doCliente->recordCount() == 1) {
        especie->setValue(doCliente->field(0)->value());
        especie_pagamento_cliente = 1;
        return EspecieCliente::Unica;
    }
    if (!doCliente->isEmpty())
        return EspecieCliente::Nenhuma;
    if (parametro("BUSCA_ESPECIE_COBRANCA_VENDA")->asInteger() != 0) {
        const double derivada = buscaEspecieCobrancaPadrao(
            MainTable->fieldByName(QStringLiteral("SEQUENCIAL_CONDICAO_PAGAMENTO"))->asFloat(), categoria, cliente,
            MainTable->fieldByName(QStringLiteral("CODIGO_EMPRESA"))->asFloat());
        especie->setAsFloat(derivada);
        // The derived species' type goes with it, so that no stale card type outlives it.
        especieDerivada(derivada);
        return EspecieCliente::Derivada;
    }
    const auto doRepresentante =
        frame::openQuery(lit(orders::editor::kEspeciesCodigoRepresentante),
                         {{"CODIGO_REPRESENTANTE", codigoRepresentanteDoAgente(entidadeAgente)}});
    if (doRepresentante->recordCount() != 1)
        return EspecieCliente::Nenhuma;
    especie->setValue(doRepresentante->field(0)->value());
    especie_pagamento_cliente = 0;
    return EspecieCliente::Unica;
}

bool PedidoCabecalho::EspecieCobrancaPadraoCliente()
{
    const auto toma = [&](const platform::data::Query& q) {
        campo("ID_ESPECIE_COBRANCA")->setValue(q.fieldByName(QStringLiteral("ID_ESPECIE_COBRANCA"))->value());
        campo("DESCRICAO_ESPECIE_COBRANCA")->setValue(q.fieldByName(QStringLiteral("DESCRICAO"))->value());
        campo("TIPO_ESPECIE_COBRANCA")->setValue(q.fieldByName(QStringLiteral("TIPO"))->value());
        campo("DESCR_VALOR_MIN_PARCELA")
            ->setAsString(valorMinimoParcela(q.fieldByName(QStringLiteral("VALIDA_MINIMO_PARCELAS"))->asInteger(),
                                             q.fieldByName(QStringLiteral("VALOR_MINIMO_PARCELA"))->asFloat()));
    };
    const auto q = frame::openQuery(lit(orders::editor::kEspeciePadraoCliente),
                                    {{"SEQUENCIAL_CONDICAO_PAGAMENTO", campo("SEQUENCIAL_CONDICAO_PAGAMENTO")->value()},
                                     {"CLIENTE", campo("CODIGO_CLIENTE")->value()}});
    const qint64 quantas = q->isEmpty() ? 0 : q->fieldByName(QStringLiteral("ESPECIE_COBRANCA"))->asInteger();
    especie_pagamento_cliente = int(quantas);
    const int padroes = q->isEmpty() ? 0 : int(q->fieldByName(QStringLiteral("TOTAL_PADRAO"))->asInteger());
    if (quantas == 1) {
        toma(*q);
        EspeciePagamento_OK = true;
        return false;
    }
    // Several: the customer's one default species is proposed; derived species stay locked.
    if (padroes == 1)
        toma(*q);
    if (quantas > 1 && padroes == 0) {
        const auto doRepresentante =
            frame::openQuery(lit(orders::editor::kEspeciesRepresentante),
                             {{"CODIGO_REPRESENTANTE", campo("CODIGO_REPRESENTANTE")->value()}});
        if (doRepresentante->recordCount() == 1)
            toma(*doRepresentante);
    }
    return parametro("BUSCA_ESPECIE_COBRANCA_VENDA")->asInteger() == 0;
}

bool PedidoCabecalho::EspecieAutorizada(double especie, double cliente, double representante)
{
    if (!frame::hasRows(lit(orders::editor::kEspeciesDoCliente), {{"CODIGO_CLIENTE", cliente}}))
        return frame::hasRows(lit(orders::editor::kEspecieDoRepresentante),
                              {{"CODIGO_REPRESENTANTE", representante}, {"ID_ESPECIE_COBRANCA", especie}});
    return frame::hasRows(lit(orders::editor::kEspecieDoCliente),
                          {{"CODIGO_CLIENTE", cliente}, {"ID_ESPECIE_COBRANCA", especie}});
}

void PedidoCabecalho::ContaEspeciesCliente()
{
    const auto especies =
        frame::openQuery(lit(orders::editor::kEspeciesCliente),
                         {{"CLIENTE", MainTable->fieldByName(QStringLiteral("CODIGO_CLIENTE"))->value()},
                          {"SEQUENCIAL_CONDICAO_PAGAMENTO",
                           MainTable->fieldByName(QStringLiteral("SEQUENCIAL_CONDICAO_PAGAMENTO"))->value()}});
    especie_pagamento_cliente = especies->isEmpty() ? 0 : int(especies->field(0)->asInteger());
}

bool PedidoCabecalho::NotaDenegada()
{
    return frame::hasRows(
        lit(orders::editor::kNotaDenegada),
        {{"SEQUENCIAL_PEDIDO", MainTable->fieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->value()}});
}

bool PedidoCabecalho::GeradoPorOrdemTransferencia(double sequencialPedido)
{
    return frame::hasRows(lit(orders::editor::kOrdemTransferencia), {{"SEQUENCIAL_PEDIDO", sequencialPedido}});
}

} // namespace orders
