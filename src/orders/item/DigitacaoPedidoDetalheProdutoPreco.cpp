// The item's price from the price table, its own price table and the discount field.
#include "orders/item/TF_DigitacaoPedidoDetalheProduto.h"

#include "frame/TempQuery.h"
#include "frame/U_TORVA.h"
#include "orders/Statements.h"
#include "orders/editor/TF_DigitacaoPedidoDetalhe.h"
#include "orders/item/DigitacaoPedidoDetalheProdutoSql.h"
#include "orders/item/PrecoTabelaItem.h"
#include "orders/register/TF_DigitacaoPedido.h"
#include "platform/Lit.h"
#include "platform/ui/DBEdit.h"
#include "platform/data/FormatFloat.h"
#include "platform/data/Query.h"
#include "platform/ui/Dialogs.h"

#include <QLabel>
#include <QLocale>

#include <cmath>

namespace {

using platform::lit;
namespace sql = orders::item;

} // namespace

double TF_DigitacaoPedidoDetalheProduto::ArredondaPreco(int Casas, double Valor)
{
    return orders::item::arredondaPreco(Casas, Valor);
}

double TF_DigitacaoPedidoDetalheProduto::BuscaPrecoTabela(const QString&)
{
    TF_DigitacaoPedidoDetalhe& ed = *F_DigitacaoPedidoDetalhe;
    TF_DigitacaoPedido& reg = *F_DigitacaoPedido;
    lb_descricao_preco->clear();
    bool ok = false;
    double fator = QLocale(QLocale::Portuguese, QLocale::Brazil).toDouble(lbMedia->text(), &ok);
    if (!ok || fator <= 0) {
        AtualizaMediaExpedida();
        fator = QLocale(QLocale::Portuguese, QLocale::Brazil).toDouble(lbMedia->text(), &ok);
        if (!ok || fator <= 0)
            fator = 1;
    }
    QVariant peso, prevista;
    if (reg.vExibirQtdeNegociadaMixProduto) {
        peso = 0;
        const double total = ed.Q_Item_Pedido->fieldByName(QStringLiteral("TOTAL_QUANTIDADE_ITEM"))->asFloat();
        const double headerPrevista = cabecalho("QUANTIDADE_PREVISTA")->asFloat();
        prevista = total > headerPrevista ? total : headerPrevista;
    } else {
        const double quantidade = item("QUANTIDADE")->asFloat();
        peso = item("TIPO_UNIDADE_MEDIDA")->asString() != u"P" ? quantidade * fator : quantidade;
        prevista = 0;
    }
    ed.AbrePPLTabelaPreco(vSequencialTabelaPreco, sequencial_produto,
                          reg.Q_Empresa->fieldByName(QStringLiteral("CODIGO_EMPRESA"))->value(),
                          cabecalho("CODIGO_CLIENTE")->value(), cabecalho("SEQUENCIAL_CONDICAO_PAGAMENTO")->value(),
                          cabecalho("DATA_EMISSAO")->value(), ed.sequencial_linha,
                          cabecalho("SEQUENCIAL_REGIAO_VENDA")->value(), cabecalho("CODIGO_REPRESENTANTE")->value(),
                          cabecalho("ID_ESPECIE_COBRANCA")->value(), cabecalho("ID_SECAO_COMERCIAL")->value(), peso,
                          prevista, item("SEQUENCIAL_ITEM_PEDIDO")->value(), item("ID_CAMPANHA_FIFO")->value());
    orders::item::LinhaPreco linha;
    platform::data::Query& ppl = *ed.Q_PPL_TABELA_PRECO;
    if (ppl.isActive() && !ppl.isEmpty()) {
        const auto v = [&](const char* nome) { return ppl.fieldByName(lit(nome))->asFloat(); };
        linha = {v("PRECO_MINIMO"), v("PRECO_TABELA"), v("PRECO_LIBERADO"), v("PRECO_PROMOCAO"), v("PRECO_ACORDO")};
    }
    const orders::item::PrecoEscolhido preco = orders::item::escolhePreco(linha);
    v_preco_tabela = preco.tabela;
    lb_descricao_preco->setText(preco.rotulo);
    return preco.preco;
}

bool TF_DigitacaoPedidoDetalheProduto::PermiteAlterarPreco(double SequencialTabelaPreco)
{
    const auto tipo = frame::openQuery(lit(sql::kPermiteAlterarPreco), {{"SEQUENCIAL_TABELA_PRECO", SequencialTabelaPreco}});
    return tipo->isEmpty() || tipo->fields().front()->asInteger() == 1;
}

bool TF_DigitacaoPedidoDetalheProduto::validaTabelaPrecoItem(QObject*) { return true; }

void TF_DigitacaoPedidoDetalheProduto::cmbTabelaPrecoCloseUp() {}
void TF_DigitacaoPedidoDetalheProduto::cmbTabelaPrecoExit() {}
void TF_DigitacaoPedidoDetalheProduto::DBEdit5Exit() {}
void TF_DigitacaoPedidoDetalheProduto::abreTabelasPreco() {}

// The price look-up of the product check.
void TF_DigitacaoPedidoDetalheProduto::precoAoSairProduto()
{
    TF_DigitacaoPedidoDetalhe& ed = *F_DigitacaoPedidoDetalhe;
    const QString codigo = item("CODIGO_PRODUTO")->asString();
    platform::data::Field* unitario = item("VALOR_UNITARIO");
    const bool mantemPreco = AlteraPreco && cabecalho("CONDICAO_DESCONTO_ACRESCER")->asInteger() != 1;
    if (F_DigitacaoPedido->vQtdeNegociadaPorItem) {
        unitario->setAsFloat(BuscaPrecoTabela(codigo));
    } else if (inserindo()) {
        if (ed.vExigeInfQtdeAuxiliar == 1) {
            const auto produto = frame::openQuery(lit(sql::kProduto), {{"CODIGO_PRODUTO", codigo}});
            if (!produto->isEmpty())
                item("CODIGO_UNIDADE_MEDIDA")->setValue(produto->fieldByName(QStringLiteral("UNIDADE"))->value());
        }
        if (!mantemPreco)
            unitario->setAsFloat(BuscaPrecoTabela(codigo));
    } else {
        platform::data::Field* produto = item("CODIGO_PRODUTO");
        if (produto->oldValue() != produto->value() || (!mantemPreco && unitario->isNull()))
            unitario->setAsFloat(BuscaPrecoTabela(codigo));
    }
}

platform::data::StatementList orders::catalogue::DigitacaoPedidoDetalheProdutoPreco()
{
    using platform::data::Runs;
    return {
        {"TF_DigitacaoPedidoDetalheProduto.PermiteAlterarPreco", sql::kPermiteAlterarPreco, Runs::EveryOpening},
    };
}
