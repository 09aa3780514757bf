// The header's customer: its sales region and address checks, whether it is the agent's (and of the
// agent's region), and which field a new order's header still lacks once the customer is in.
#include "orders/register/PedidoCabecalho.h"

#include "frame/TempQuery.h"
#include "frame/U_TORVA.h"
#include "orders/editor/DigitacaoPedidoDetalheClienteSql.h"
#include "orders/editor/DigitacaoPedidoDetalheConsulta.h"
#include "platform/Lit.h"
#include "platform/data/Query.h"
#include "platform/ui/Dialogs.h"

#include <utility>
#include <vector>

using frame::openQueryWith;
using platform::lit;
using platform::ui::MsgKind;

namespace {

// Looks up and checks the customer of an order header, with the header's own values as query
// parameters. The region helper writes region code and name into the dataset and also returns the
// code, while the address check only reads and refuses. ClienteDoRepresentante completes one
// statement in steps and, for some region checks, has preencheRegioesRepresentante refill list 2
// before that statement opens. Codes pass through inteiro, so an empty field reaches a query as
// null and not as 0. The last method reads only the header's completion flags.
QVariant inteiro(const platform::data::Field* f) { return f->isNull() ? QVariant() : QVariant(f->asInteger()); }

// The header takes the customer's sales region and its name; a customer without one is refused.
QVariant regiaoDoCliente(platform::data::Dataset& cabecalho)
{
    const QVariant regiao = BuscaValor(QStringLiteral("TORVA_FIN.CLIENTE"), QStringLiteral("SEQUENCIAL_REGIAO_VENDA"),
                                       QStringLiteral("CODIGO_CLIENTE"), QString(),
                                       inteiro(cabecalho.fieldByName(QStringLiteral("CODIGO_CLIENTE"))));
    // The null test stands ahead of both writes, so the header's region fields are touched only
    // after a region was found.
    if (regiao.isNull())
        platform::ui::refuse(
            QStringLiteral(" Este cliente não tem uma região de venda cadastrada.\r Cadastre uma região para "
                           "o cliente ou informe uma região \r na tela de seleção de pedidos."),
            MsgKind::Information);
    // Code and name come from the same regiao value, so the two header fields cannot name
    // different regions.
    cabecalho.fieldByName(QStringLiteral("SEQUENCIAL_REGIAO_VENDA"))->setValue(regiao);
    cabecalho.fieldByName(QStringLiteral("REGIAO_VENDA"))
        ->setValue(BuscaValor(QStringLiteral("TORVA_FIN.REGIAO_VENDA"), QStringLiteral("NOME"),
                              QStringLiteral("SEQUENCIAL_REGIAO_VENDA"), QString(), regiao));
    return regiao;
}

// The three address checks on the last row of the statement: postcode, its city, the city's IBGE code.
void verificaEndereco(const char* sql, const QVariant& cliente, const QString& semCep, const QString& semCidade)
{
    const auto q = openQueryWith(lit(sql), {{QStringLiteral("CODIGO_CLIENTE"), cliente}});
    // No row means nothing to check, and the customer passes without a message. The return also
    // keeps the field reads below off an empty result.
    if (q->isEmpty())
        return;
    // With several rows only this one is tested; a missing postcode in an earlier row goes
    // unreported.
    q->last();
    const auto valor = [&](const char* nome) { return q->fieldByName(lit(nome)); };
    // The three tests run in the order in which the data depend on each other, and each message
    // quotes what the test before it established. A row with a postcode but no city ends in "CEP:
    // " and that postcode; a row with a city but no IBGE code names the city's id and description.
    if (valor("CEP")->isNull())
        platform::ui::refuse(semCep, MsgKind::Warning);
    if (valor("ID_CIDADE")->isNull())
        platform::ui::refuse(semCidade + QStringLiteral("\rCEP: ") + valor("CEP")->asString(), MsgKind::Warning);
    if (valor("CODIGO_MUNICIPIO_IBGE")->isNull())
        platform::ui::refuse(
            QStringLiteral("Verifique o cadastro de cidade!\rCódigo do município no IBGE não informado!\rCidade: ")
                + QString::number(valor("ID_CIDADE")->asInteger()) + QStringLiteral(" - ")
                + valor("DESCRICAO")->asString(),
            MsgKind::Warning);
}

} // namespace

QVariant orders::editor::regiaoVendaDoCliente(platform::data::Dataset& cabecalho) { return regiaoDoCliente(cabecalho); }

void orders::editor::verificaEnderecoCliente(const QVariant& codigoCliente)
{
    // The entity's address is checked before the customer's own. The postcode and city messages
    // tell the two apart, but the IBGE message is the same for both.
    verificaEndereco(
        orders::editor::kEnderecoEntidade, codigoCliente,
        QStringLiteral("Verifique o cadastro de entidade!\rCEP da entidade do cliente não informado!"),
        QStringLiteral("Verifique o cadastro de CEP!\rCidade não informada para o CEP da entidade do cliente!"));
    verificaEndereco(
        orders::editor::kEnderecoCliente, codigoCliente,
        QStringLiteral("Verifique o detalhe do cliente no cadastro de entidade!\rCEP do cliente não informado!"),
        QStringLiteral("Verifique o cadastro de CEP!\rCidade não informada para o CEP do cliente!"));
}

void orders::editor::preencheRegioesRepresentante(const QVariant& representante)
{
    // List 2 outlives this call, so it is cleared first; otherwise the regions of a previous agent
    // would mix with this one's.
    LimpaClausulaIn(2);
    const auto q = frame::openQueryWith(lit(orders::editor::kRegioesRepresentante),
                                        {{QStringLiteral("CODIGO_REPRESENTANTE"), representante}});
    // An agent without regions leaves the single entry 0 in the list instead of an empty list, and
    // the loop below then adds nothing.
    if (q->isEmpty())
        InsereClausulaIn(2, 0);
    for (q->first(); !q->eof(); q->next())
        InsereClausulaIn(2, qint64(q->field(0)->asFloat()));
}

namespace orders {

// Without porRegiao the answer is Dele or DeOutro. With it, an empty result is ForaDaRegiao
// whatever the cause, so a customer not linked to the agent at all also comes back as
// ForaDaRegiao, and a caller that must tell the cases apart needs the call without porRegiao as
// well.
PedidoCabecalho::ClienteRepresentante PedidoCabecalho::ClienteDoRepresentante(bool mesmoCliente, bool porRegiao)
{
    using namespace orders::editor;
    // Only the agent marker is filled here. The region marker stays in the text until one of the
    // three branches below fills it.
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
    // A region that is null or 0 counts as not given, even for the same customer. Region 12 with
    // mesmoCliente true is tested directly; region 0, or a changed customer, goes to the agent's
    // list.
    if (!regiao->isNull() && regiao->asFloat() != 0 && mesmoCliente) {
        sql = comCondicao(sql, "/*REGIAO*/", kCondicaoRegiaoCliente, true);
    } else {
        // Must run before the query opens, since the regions go into list 2 and are not among the
        // values passed.
        preencheRegioesRepresentante(inteiro(campo("CODIGO_REPRESENTANTE")));
        sql = comCondicao(sql, "/*REGIAO*/", kCondicaoRegioesRepresentante, true);
    }
    return frame::openQueryWith(sql, valores)->isEmpty() ? ClienteRepresentante::ForaDaRegiao
                                                         : ClienteRepresentante::Dele;
}

PedidoCabecalho::AgenteDoCliente PedidoCabecalho::RepresentanteDoCliente(const QVariant& regiao)
{
    const auto q = openQueryWith(lit(orders::editor::kRepresentantesCliente),
                                 {{QStringLiteral("CODIGO_ENTIDADE"),
                                   inteiro(MainTable->fieldByName(QStringLiteral("CODIGO_ENTIDADE_CLIENTE")))},
                                  {QStringLiteral("REGIAO_VENDA"), regiao}});
    AgenteDoCliente r;
    r.nenhum = q->isEmpty();
    // The test of nenhum comes first so that QTDE_AGENTE is not read from an empty result. No row
    // gives nenhum; a count of 1 gives unico and fills entidade; a count of 3 leaves both false
    // and entidade unset.
    r.unico = !r.nenhum && q->fieldByName(QStringLiteral("QTDE_AGENTE"))->asInteger() == 1;
    if (r.unico)
        r.entidade = q->fieldByName(QStringLiteral("ENTIDADE_REPRESENTANTE"))->value();
    return r;
}

QString PedidoCabecalho::PrimeiroCampoIncompleto() const
{
    // The order of this table decides the answer: with both Secao_OK and TabelaPreco_OK false,
    // ID_SECAO_COMERCIAL is returned. An empty string means that all the flags are set.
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
