// The item's price from the price table, its own price table and the discount field.
#include "orders/item/TF_DigitacaoPedidoDetalheProduto.h"

#include "base/PesquisaTypes.h"
#include "frame/TempQuery.h"
#include "frame/U_TORVA.h"
#include "orders/Statements.h"
#include "orders/editor/DigitacaoPedidoDetalheCategoriaSql.h"
#include "orders/editor/DigitacaoPedidoDetalheCondicaoSql.h"
#include "orders/editor/TF_DigitacaoPedidoDetalhe.h"
#include "orders/item/DigitacaoPedidoDetalheProdutoSql.h"
#include "orders/item/PrecoTabelaItem.h"
#include "orders/register/PedidoCabecalho.h"
#include "platform/Lit.h"
#include "platform/data/FormatFloat.h"
#include "platform/data/Query.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBLookupCombo.h"
#include "platform/ui/Dialogs.h"

#include <QLabel>
#include <QLocale>

#include <cmath>

namespace {

using platform::lit;
namespace sql = orders::item;

platform::data::Field* doItem(const TF_DigitacaoPedidoDetalheProduto& f, const char* nome)
{
    return f.Itens.Q_Item_Pedido->fieldByName(lit(nome));
}
platform::data::Field* doPedido(const TF_DigitacaoPedidoDetalheProduto& f, const char* nome)
{
    return f.Cabecalho.MainTable->fieldByName(lit(nome));
}

// NUMERO_TABELA of the item's table: the list's row of it, or the table itself when the list lacks it.
QVariant numeroTabelaItem(const TF_DigitacaoPedidoDetalheProduto& f, platform::data::Query& lista)
{
    // An item without a table of its own is priced from the order's table, the same rule
    // abreTabelasPreco() follows when it positions the list.
    QVariant tabela = doItem(f, "SEQUENCIAL_TABELA_PRECO")->value();
    if (tabela.isNull())
        tabela = doPedido(f, "SEQUENCIAL_TABELA_PRECO")->value();
    const QString chave = QStringLiteral("SEQUENCIAL_TABELA_PRECO");
    // A successful locate also moves the list to that row, which matters to code that reads the
    // list's current row afterwards.
    if (lista.isActive() && lista.locate(chave, tabela))
        return lista.fieldByName(QStringLiteral("NUMERO_TABELA"))->value();
    return BuscaValor(QStringLiteral("TORVA_VEN.TABELA_PRECO"), QStringLiteral("NUMERO_TABELA"), chave, QString(),
                      tabela);
}

// Another table chosen in the combo becomes the item's; its product goes, since it was checked against
// the former table. False when the table is the same.
bool trocaTabela(TF_DigitacaoPedidoDetalheProduto& f)
{
    const QVariant escolhida = f.cmbTabelaPreco->keyValue();
    // An empty combo counts as no change, so the item keeps its table and product.
    if (escolhida.isNull() || escolhida.toDouble() == f.vSequencialTabelaPreco)
        return false;
    // Stored before the checks run, so the exit handler that follows a close-up finds the same
    // table and does not validate it again.
    f.vSequencialTabelaPreco = escolhida.toDouble();
    doItem(f, "CODIGO_PRODUTO")->clear();
    doItem(f, "NOME")->clear();
    return true;
}

} // namespace

double TF_DigitacaoPedidoDetalheProduto::ArredondaPreco(int Casas, double Valor)
{
    return orders::item::arredondaPreco(Casas, Valor);
}

// The argument is unnamed and unused: the product priced is the one in sequencial_produto, so
// passing another code changes nothing. The chosen price is returned and not written to the item;
// the table price and the description label are set on the way.
double TF_DigitacaoPedidoDetalheProduto::BuscaPrecoTabela(const QString&)
{
    orders::PedidoCabecalho& reg = Cabecalho;
    lb_descricao_preco->clear();
    bool ok = false;
    // The average is read back from the label as Brazilian text, so "2,500" means 2.5. A label
    // that cannot be read or is not above zero is refreshed once by AtualizaMediaExpedida().
    double fator = QLocale(QLocale::Portuguese, QLocale::Brazil).toDouble(lbMedia->text(), &ok);
    if (!ok || fator <= 0) {
        AtualizaMediaExpedida();
        fator = QLocale(QLocale::Portuguese, QLocale::Brazil).toDouble(lbMedia->text(), &ok);
        // A label such as "0,000" still gives no usable average after the refresh, and a factor of
        // 1 then leaves the quantity as it is.
        if (!ok || fator <= 0)
            fator = 1;
    }
    QVariant peso, prevista;
    // The price query gets either a weight or a planned quantity, with 0 for the other. In this
    // mode the planned quantity is the larger of the item's total and the order's: 120 against 100
    // gives 120.
    if (reg.vExibirQtdeNegociadaMixProduto) {
        peso = 0;
        const double total = Itens.Q_Item_Pedido->fieldByName(QStringLiteral("TOTAL_QUANTIDADE_ITEM"))->asFloat();
        const double headerPrevista = cabecalho("QUANTIDADE_PREVISTA")->asFloat();
        prevista = total > headerPrevista ? total : headerPrevista;
    } else {
        const double quantidade = item("QUANTIDADE")->asFloat();
        // A quantity typed by weight is used as it stands; another one is multiplied by the
        // average, so 10 pieces at 2.5 give 25.
        peso = item("TIPO_UNIDADE_MEDIDA")->asString() != u"P" ? quantidade * fator : quantidade;
        prevista = 0;
    }
    Itens.AbrePPLTabelaPreco(vSequencialTabelaPreco, sequencial_produto,
                          reg.Q_Empresa->fieldByName(QStringLiteral("CODIGO_EMPRESA"))->value(),
                          cabecalho("CODIGO_CLIENTE")->value(), cabecalho("SEQUENCIAL_CONDICAO_PAGAMENTO")->value(),
                          cabecalho("DATA_EMISSAO")->value(), Cabecalho.sequencial_linha,
                          cabecalho("SEQUENCIAL_REGIAO_VENDA")->value(), cabecalho("CODIGO_REPRESENTANTE")->value(),
                          cabecalho("ID_ESPECIE_COBRANCA")->value(), cabecalho("ID_SECAO_COMERCIAL")->value(), peso,
                          prevista, item("SEQUENCIAL_ITEM_PEDIDO")->value(), item("ID_CAMPANHA_FIFO")->value());
    orders::item::LinhaPreco linha;
    platform::data::Query& ppl = *Itens.Q_PPL_TABELA_PRECO;
    // Without a price row linha keeps its initial values, and escolhePreco() still decides the
    // price and the label.
    if (ppl.isActive() && !ppl.isEmpty()) {
        const auto v = [&](const char* nome) { return ppl.fieldByName(lit(nome))->asFloat(); };
        // The values are matched by position, not by name; since they are all numbers, two swapped
        // entries would compile and give a wrong price.
        linha = {v("PRECO_MINIMO"), v("PRECO_TABELA"), v("PRECO_LIBERADO"), v("PRECO_PROMOCAO"), v("PRECO_ACORDO")};
    }
    const orders::item::PrecoEscolhido preco = orders::item::escolhePreco(linha);
    // Kept apart from the returned price, because the choice may fall on another price of the row.
    v_preco_tabela = preco.tabela;
    lb_descricao_preco->setText(preco.rotulo);
    return preco.preco;
}

bool TF_DigitacaoPedidoDetalheProduto::PermiteAlterarPreco(double SequencialTabelaPreco)
{
    const auto tipo =
        frame::openQuery(lit(sql::kPermiteAlterarPreco), {{"SEQUENCIAL_TABELA_PRECO", SequencialTabelaPreco}});
    // A table that the query does not find allows the change; a found one allows it only when its
    // first column is 1.
    return tipo->isEmpty() || tipo->fields().front()->asInteger() == 1;
}

// ---- the item's own price table ----

void TF_DigitacaoPedidoDetalheProduto::abreTabelasPreco()
{
    // Rebuilds the list of tables open to this order and places it on the item's table. The SQL
    // fragment and its parameters are obtained together and must be used together.
    PesquisaParametros parametros;
    const QString tabelas = Editor.Cabecalho.alimentaSqlTabelaPreco(QStringLiteral("P"), parametros);
    // An order without a variation has none.
    const QVariant variacao =
        cabecalho("VARIACAO_UNIDADE_VENDIDA")->isNull() ? QVariant(0) : cabecalho("VARIACAO_UNIDADE_VENDIDA")->value();
    // Variation 1 adds the condition on the negotiated quantity type; any other variation replaces
    // the marker with nothing.
    const bool porTipo = variacao.toInt() == 1;
    Q_TabelaPreco->close();
    Q_TabelaPreco->setSqlText(
        lit(sql::kTabelasPrecoItem)
            .replace(QStringLiteral("/*TABELAS*/"), tabelas)
            .replace(QStringLiteral("/*TIPO_QTDE*/"), porTipo ? lit(sql::kTabelasPrecoItemTipoQtde) : QString()));
    // Parameters are bound after the new text is set, since their names come from that text.
    for (const auto& [nome, valor] : parametros)
        Q_TabelaPreco->paramByName(nome).setValue(valor);
    Q_TabelaPreco->paramByName(QStringLiteral("VARIACAO_UNIDADE_VENDIDA")).setValue(variacao);
    // Bound under the same test that put the condition into the text, so text and parameters stay
    // in step.
    if (porTipo)
        Q_TabelaPreco->paramByName(QStringLiteral("TIPO_QTDE_NEGOCIADA"))
            .setValue(cabecalho("TIPO_QTDE_NEGOCIADA")->value());
    Q_TabelaPreco->open();
    // This local, like doItem further down, hides the helper function of the same name for the
    // rest of its block.
    const QVariant doPedido = cabecalho("SEQUENCIAL_TABELA_PRECO")->value();
    const QString chave = QStringLiteral("SEQUENCIAL_TABELA_PRECO");
    if (inserindo()) {
        cmbTabelaPreco->setEnabled(true);
        // The result is not tested: the item takes the table of whatever row the list stands on,
        // so what is stored comes from the list even when the order's table is not in it. With an
        // empty list the item's field is left alone.
        Q_TabelaPreco->locate(chave, doPedido);
        if (!Q_TabelaPreco->isEmpty())
            item("SEQUENCIAL_TABELA_PRECO")->setValue(Q_TabelaPreco->fieldByName(chave)->value());
    } else {
        // The table can be chosen only while the item is being inserted.
        cmbTabelaPreco->setEnabled(false);
        // The list stands on the item's table; an item stored without one is priced from the order's.
        const QVariant doItem = item("SEQUENCIAL_TABELA_PRECO")->value();
        Q_TabelaPreco->locate(chave, doItem.isNull() ? doPedido : doItem);
    }
}

// Checks the item's table in three steps: the payment condition, the block, then the customer or
// agent. The sender argument is not used, and true is the only value returned, so a refusal is
// told by refuse() and not by the result.
bool TF_DigitacaoPedidoDetalheProduto::validaTabelaPrecoItem(QObject*)
{
    using platform::ui::MsgKind;
    using platform::ui::refuse;
    const QVariant numero = numeroTabelaItem(*this, *Q_TabelaPreco);
    const QVariant empresa = cabecalho("CODIGO_EMPRESA")->value();
    const bool descentralizada =
        Cabecalho.Q_Parametros->fieldByName(QStringLiteral("TABELA_PRECO_DESCENTRALIZADA"))->asInteger() == 1;
    // The company condition goes into the text only when the parameter is 1, while the company's
    // code is passed to the queries in both cases.
    const auto comEmpresa = [descentralizada](const char* texto) {
        return lit(texto).replace(QStringLiteral("/*EMPRESA*/"),
                                  descentralizada ? lit(orders::editor::kCondicaoEmpresaTabela) : QString());
    };

    // One template is nested in another: the marker in the payment condition query is filled with
    // the shared kAceitaTabela text. No row means that the condition does not accept the table.
    const QString condicao = lit(sql::kCondicaoAceitaTabela)
                                 .replace(QStringLiteral("/*ACEITA_TABELA*/"), lit(orders::editor::kAceitaTabela));
    if (frame::openQueryWith(condicao, {{QStringLiteral("SEQUENCIAL_CONDICAO_PAGAMENTO"),
                                         cabecalho("SEQUENCIAL_CONDICAO_PAGAMENTO")->value()},
                                        {QStringLiteral("NUMERO_TABELA"), numero}})
            ->isEmpty())
        refuse(QStringLiteral("Esta Condição de Pagamento informada no Pedido não está cadastrada para a tabela de "
                              "preço informada neste Item !"),
               MsgKind::Warning);

    const auto ocorrencia =
        frame::openQueryWith(comEmpresa(orders::editor::kOcorrenciaTabelaPreco),
                             {{QStringLiteral("NUMERO_TABELA"), numero}, {QStringLiteral("CODIGO_EMPRESA"), empresa}});
    // Only a first column of "B" blocks the table; a table without a row passes this step.
    if (!ocorrencia->isEmpty() && ocorrencia->field(0)->asString() == u"B")
        refuse(QStringLiteral("Não é possível realizar esta operação com uma Tabela Bloqueada!"), MsgKind::Warning);

    // Here the empty result is the refusal: a row must tie the table to this agent or customer.
    if (frame::openQueryWith(comEmpresa(orders::editor::kTabelaPrecoPertence),
                             {{QStringLiteral("NUMERO_TABELA"), numero},
                              {QStringLiteral("REPRESENTANTE"), cabecalho("CODIGO_REPRESENTANTE")->value()},
                              {QStringLiteral("CODIGO_CLIENTE"), cabecalho("CODIGO_CLIENTE")->value()},
                              {QStringLiteral("CODIGO_EMPRESA"), empresa}})
            ->isEmpty())
        refuse(QStringLiteral("Essa Tabela de Preço não pertence ao Cliente ou ao Representante!"), MsgKind::Warning);
    return true;
}

void TF_DigitacaoPedidoDetalheProduto::cmbTabelaPrecoCloseUp()
{
    // The change has cleared the product, so the product's exit handling runs before the new table
    // is validated. Leaving the combo, below, validates the table without that handling.
    if (trocaTabela(*this)) {
        Codigo_ProdutoExit();
        validaTabelaPrecoItem(cmbTabelaPreco);
    }
}

void TF_DigitacaoPedidoDetalheProduto::cmbTabelaPrecoExit()
{
    if (trocaTabela(*this))
        validaTabelaPrecoItem(cmbTabelaPreco);
}

// ---- discount ----

void TF_DigitacaoPedidoDetalheProduto::DBEdit5Exit()
{
    // The total is refreshed first because the discount just typed is part of it.
    Valor_Total();
    if (DBEdit1->isHidden() && item("VALOR_UNITARIO")->asFloat() > 0) {
        // AvancaNovoItem() does nothing while the code is disabled, so it has to be enabled before
        // the call.
        if (!Codigo_Produto->isEnabled())
            Codigo_Produto->setEnabled(true);
        AvancaNovoItem();
    }
}

// The price look-up of the product check.
void TF_DigitacaoPedidoDetalheProduto::precoAoSairProduto()
{
    const QString codigo = item("CODIGO_PRODUTO")->asString();
    platform::data::Field* unitario = item("VALOR_UNITARIO");
    // The price on the item is kept when AlteraPreco is set, unless the order's
    // CONDICAO_DESCONTO_ACRESCER is 1.
    const bool mantemPreco = AlteraPreco && cabecalho("CONDICAO_DESCONTO_ACRESCER")->asInteger() != 1;
    // With quantities negotiated per item the price is looked up each time, even where it would
    // otherwise be kept.
    if (Cabecalho.vQtdeNegociadaPorItem) {
        unitario->setAsFloat(BuscaPrecoTabela(codigo));
    } else if (inserindo()) {
        // The product's unit is set before the look-up, because the average weight that may be
        // worked out there depends on the unit being KG.
        if (Cabecalho.vExigeInfQtdeAuxiliar == 1) {
            const auto produto = frame::openQuery(lit(sql::kProduto), {{"CODIGO_PRODUTO", codigo}});
            if (!produto->isEmpty())
                item("CODIGO_UNIDADE_MEDIDA")->setValue(produto->fieldByName(QStringLiteral("UNIDADE"))->value());
        }
        if (!mantemPreco)
            unitario->setAsFloat(BuscaPrecoTabela(codigo));
    } else {
        platform::data::Field* produto = item("CODIGO_PRODUTO");
        // On a stored item a changed product gets a new price even when prices are kept. With the
        // same product the price is looked up only if it is missing and need not be kept, so a
        // price already stored is not replaced.
        if (produto->oldValue() != produto->value() || (!mantemPreco && unitario->isNull()))
            unitario->setAsFloat(BuscaPrecoTabela(codigo));
    }
}

platform::data::StatementList orders::catalogue::DigitacaoPedidoDetalheProdutoPreco()
{
    using platform::data::Runs;
    // The template of the item's tables is listed once for the agent and once for the customer,
    // the first with the quantity type condition and the second without it; abreTabelasPreco() can
    // build either form of that condition.
    return {
        {"TF_DigitacaoPedidoDetalheProduto.PermiteAlterarPreco", sql::kPermiteAlterarPreco, Runs::EveryOpening},
        {"TF_DigitacaoPedidoDetalheProduto.Q_TabelaPreco (agent's tables)",
         sql::kTabelasPrecoItem,
         Runs::EveryOpening,
         {{"/*TABELAS*/", orders::editor::kTabelasRepresentanteProduto},
          {"/*EMPRESA*/", orders::editor::kCondicaoEmpresaTabela},
          {"/*TIPO_QTDE*/", sql::kTabelasPrecoItemTipoQtde}}},
        {"TF_DigitacaoPedidoDetalheProduto.Q_TabelaPreco (customer's tables)",
         sql::kTabelasPrecoItem,
         Runs::EveryOpening,
         {{"/*TABELAS*/", orders::editor::kVerificaTabelaPrecoCliente}, {"/*TIPO_QTDE*/", ""}}},
        {"TF_DigitacaoPedidoDetalheProduto.validaTabelaPrecoItem (condition)",
         sql::kCondicaoAceitaTabela,
         Runs::OnDemand,
         {{"/*ACEITA_TABELA*/", orders::editor::kAceitaTabela}}},
    };
}
