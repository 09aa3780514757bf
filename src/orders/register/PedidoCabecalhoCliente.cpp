// The header's customer: whether it is the agent's (and of the agent's region), and which field a new
// order's header still lacks once the customer is in.
#include "orders/register/PedidoCabecalho.h"

#include "frame/TempQuery.h"
#include "frame/U_TORVA.h"
#include "orders/editor/DigitacaoPedidoDetalheClienteSql.h"
#include "orders/editor/DigitacaoPedidoDetalheConsulta.h"
#include "platform/Lit.h"
#include "platform/data/Query.h"

#include <utility>
#include <vector>

using platform::lit;

namespace {

QVariant inteiro(const platform::data::Field* f) { return f->isNull() ? QVariant() : QVariant(f->asInteger()); }

} // namespace

void orders::editor::preencheRegioesRepresentante(const QVariant& representante)
{
    LimpaClausulaIn(2);
    const auto q = frame::openQueryWith(lit(orders::editor::kRegioesRepresentante),
                                        {{QStringLiteral("CODIGO_REPRESENTANTE"), representante}});
    if (q->isEmpty())
        InsereClausulaIn(2, 0);
    for (q->first(); !q->eof(); q->next())
        InsereClausulaIn(2, qint64(q->field(0)->asFloat()));
}

namespace orders {

PedidoCabecalho::ClienteRepresentante PedidoCabecalho::ClienteDoRepresentante(bool mesmoCliente, bool porRegiao)
{
    using namespace orders::editor;
    const auto campo = [this](const char* nome) { return MainTable->fieldByName(lit(nome)); };
    QString sql = comCondicao(lit(kClienteDoRepresentante), "/*REPRESENTANTE*/", kCondicaoVinculoAtivo, true);
    const std::vector<std::pair<QString, QVariant>> valores{
        {QStringLiteral("CODIGO_REPRESENTANTE"), inteiro(campo("CODIGO_REPRESENTANTE"))},
        {QStringLiteral("CODIGO_ENTIDADE_CLIENTE"), inteiro(campo("CODIGO_ENTIDADE_CLIENTE"))},
        {QStringLiteral("SEQUENCIAL_REGIAO_VENDA"), inteiro(campo("SEQUENCIAL_REGIAO_VENDA"))}};
    if (!porRegiao)
        return frame::openQueryWith(comCondicao(sql, "/*REGIAO*/", kCondicaoRegiaoCliente, false), valores)->isEmpty()
                   ? ClienteRepresentante::DeOutro
                   : ClienteRepresentante::Dele;
    // The same customer is checked against the order's region; a new one against every region of the agent,
    // since its own region is derived afterwards.
    const platform::data::Field* regiao = campo("SEQUENCIAL_REGIAO_VENDA");
    if (!regiao->isNull() && regiao->asFloat() != 0 && mesmoCliente) {
        sql = comCondicao(sql, "/*REGIAO*/", kCondicaoRegiaoCliente, true);
    } else {
        preencheRegioesRepresentante(inteiro(campo("CODIGO_REPRESENTANTE")));
        sql = comCondicao(sql, "/*REGIAO*/", kCondicaoRegioesRepresentante, true);
    }
    return frame::openQueryWith(sql, valores)->isEmpty() ? ClienteRepresentante::ForaDaRegiao
                                                         : ClienteRepresentante::Dele;
}

QString PedidoCabecalho::PrimeiroCampoIncompleto() const
{
    const std::pair<bool, const char*> campos[] = {{Cliente_OK, "CODIGO_ENTIDADE_CLIENTE"},
                                                   {Secao_OK, "ID_SECAO_COMERCIAL"},
                                                   {Categoria_OK, "SEQUENCIAL_CATEGORIA_PEDIDO"},
                                                   {TabelaPreco_OK, "NUMERO_TABELA"},
                                                   {CondicaoPagamento_OK, "CODIGO_CONDICAO_PAGAMENTO"},
                                                   {EspeciePagamento_OK, "ID_ESPECIE_COBRANCA"},
                                                   {NotaDevolucao_Ok, "NOTA_DEVOLUCAO"},
                                                   {DataEntrega_OK, "DATA_ENTREGA"},
                                                   {QuantidadePrevista_OK, "QUANTIDADE_PREVISTA"}};
    for (const auto& [ok, nome] : campos)
        if (!ok)
            return lit(nome);
    return QString();
}

} // namespace orders
