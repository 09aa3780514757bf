// The header's price table: the tables the order may use (the customer's, else the agent's), what a table
// brings to the header, and the default a customer brings.
#include "orders/register/PedidoCabecalho.h"

#include "frame/TempQuery.h"
#include "orders/editor/DigitacaoPedidoDetalheCategoriaSql.h"
#include "platform/Lit.h"
#include "platform/data/Query.h"

using platform::lit;

namespace orders {

QString PedidoCabecalho::comEmpresaTabela(const char* sql, bool empresa)
{
    return lit(sql).replace(QStringLiteral("/*EMPRESA*/"),
                            empresa ? lit(orders::editor::kCondicaoEmpresaTabela) : QString());
}

// Returns the statement and fills parametros to match it, so the two must be used as a pair. A
// pTipo of "L" picks the agent's list statement, and any other value the product one.
QString PedidoCabecalho::alimentaSqlTabelaPreco(const QString& pTipo, PesquisaParametros& parametros)
{
    parametros.clear();
    const QVariant cliente = MainTable->fieldByName(QStringLiteral("CODIGO_CLIENTE"))->value();
    // The same statement serves as test and as result: one row is enough for the customer's own
    // tables to shut out the agent's.
    if (frame::hasRows(lit(orders::editor::kVerificaTabelaPrecoCliente), {{"CODIGO_CLIENTE", cliente}})) {
        parametros.emplace_back(QStringLiteral("CODIGO_CLIENTE"), cliente);
        return lit(orders::editor::kVerificaTabelaPrecoCliente);
    }
    const bool descentralizada = parametro("TABELA_PRECO_DESCENTRALIZADA")->asInteger() == 1;
    parametros.emplace_back(QStringLiteral("CODIGO_REPRESENTANTE"),
                            MainTable->fieldByName(QStringLiteral("CODIGO_REPRESENTANTE"))->value());
    // Added under the same flag that puts the company condition into the text, which keeps
    // parameters and statement in agreement.
    if (descentralizada)
        parametros.emplace_back(QStringLiteral("CODIGO_EMPRESA"),
                                Q_Empresa->fieldByName(QStringLiteral("CODIGO_EMPRESA"))->value());
    return comEmpresaTabela(pTipo == u"L" ? orders::editor::kTabelasRepresentanteLista
                                          : orders::editor::kTabelasRepresentanteProduto,
                            descentralizada);
}

// Stores both values as they came, nulls included, and derives two flags that are never true
// together. Type "P" with variation 1 sets the mix flag, a null type with variation 1 the per-item
// flag, and "I" with variation 2 neither.
void PedidoCabecalho::aplicaTabelaPreco(const QVariant& tipoQtdeNegociada, const QVariant& variacaoUnidadeVendida)
{
    MainTable->fieldByName(QStringLiteral("TIPO_QTDE_NEGOCIADA"))->setValue(tipoQtdeNegociada);
    MainTable->fieldByName(QStringLiteral("VARIACAO_UNIDADE_VENDIDA"))->setValue(variacaoUnidadeVendida);
    // A null type counts as per item, a null variation as none.
    const QString tipo = tipoQtdeNegociada.isNull() ? QStringLiteral("I") : tipoQtdeNegociada.toString();
    const double variacao = variacaoUnidadeVendida.isNull() ? 0 : variacaoUnidadeVendida.toDouble();
    vExibirQtdeNegociadaMixProduto = tipo == u"P" && variacao == 1;
    vQtdeNegociadaPorItem = tipo == u"I" && variacao == 1;
}

// Looks for a default table with the customer first, then the agent. In the result, tomada says
// that a table was written to the header and editavel that the choice stays open. One customer
// table gives tomada without editavel, two give both.
PedidoCabecalho::TabelaPadrao PedidoCabecalho::TabelaPrecoPadraoCliente()
{
    TabelaPadrao r;
    // Copies the query's current row to the header, flags included through aplicaTabelaPreco, so
    // the query must not be empty.
    const auto toma = [&](const platform::data::Query& q) {
        campo("NUMERO_TABELA")->setValue(q.fieldByName(QStringLiteral("NUMERO_TABELA"))->value());
        campo("DESCRICAO_TABELA_PRECO")->setValue(q.fieldByName(QStringLiteral("DESCRICAO"))->value());
        aplicaTabelaPreco(q.fieldByName(QStringLiteral("TIPO_QTDE_NEGOCIADA"))->value(),
                          q.fieldByName(QStringLiteral("VARIACAO_UNIDADE_VENDIDA"))->value());
        TabelaPreco_OK = true;
        r.tomada = true;
    };
    const QVariant empresa = Q_Empresa->fieldByName(QStringLiteral("CODIGO_EMPRESA"))->value();
    const bool descentralizada = parametro("TABELA_PRECO_DESCENTRALIZADA")->asInteger() == 1;
    const auto doCliente = frame::openQueryWith(
        comEmpresaTabela(orders::editor::kTabelaPrecoPadraoCliente, descentralizada),
        {{QStringLiteral("CLIENTE"), campo("CODIGO_CLIENTE")->value()}, {QStringLiteral("CODIGO_EMPRESA"), empresa}});
    if (doCliente->isEmpty()) {
        r.editavel = true;
    } else {
        // The customer's default table comes first; with a choice the edit stays open.
        toma(*doCliente);
        r.editavel = doCliente->recordCount() >= 2;
    }
    // A table number on the header, just taken or there before the call, ends the search; the
    // agent's default never replaces it.
    if (!campo("NUMERO_TABELA")->isNull())
        return r;
    const auto doRepresentante =
        frame::openQueryWith(comEmpresaTabela(orders::editor::kTabelaPrecoPadraoRepresentante, descentralizada),
                             {{QStringLiteral("REPRESENTANTE"), campo("CODIGO_REPRESENTANTE")->value()},
                              {QStringLiteral("CODIGO_EMPRESA"), empresa}});
    if (doRepresentante->isEmpty()) {
        // With a QTDE_TABELA of 3, say, nothing is taken and editavel keeps the value the customer
        // step gave it.
        r.editavel = true;
    } else if (doRepresentante->fieldByName(QStringLiteral("QTDE_TABELA"))->asInteger() == 1) {
        toma(*doRepresentante);
        r.editavel = false;
    }
    return r;
}

} // namespace orders
