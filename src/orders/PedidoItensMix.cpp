// What a negotiated product mix earns the items: the minimum price of each item at the mix's quantity, and the
// repricing of every item at that minimum.
#include "orders/PedidoItens.h"

#include "frame/Globals.h"
#include "frame/TempQuery.h"
#include "orders/PedidoItensCampos.h"
#include "orders/editor/DigitacaoPedidoDetalheDescontosSql.h"
#include "orders/register/PedidoCabecalho.h"
#include "platform/Lit.h"
#include "platform/data/Query.h"
#include "platform/data/TransactionScope.h"

#include <algorithm>

using platform::lit;
using orders::itens::num;

namespace orders {

// Runs the price query once per item and returns PRECO_MINIMO keyed by item number, without
// writing anything. An order without items gives an empty map. Q_PPL_TABELA_PRECO is shared and is
// left holding the last item's result.
QHash<qint64, double> PedidoItens::PrecosMinimos(bool mix)
{
    QHash<qint64, double> precos;
    platform::data::Query& itens = *Q_Item_Pedido;
    const auto campo = [this](const char* nome) { return Cabecalho.campo(nome); };
    itens.disableControls();
    const bool vazio = itens.isEmpty();
    const platform::data::Bookmark volta = vazio ? platform::data::Bookmark{} : itens.bookmark();
    try {
        for (itens.first(); !itens.eof(); itens.next()) {
            const auto item = [&itens](const char* nome) { return itens.fieldByName(lit(nome)); };
            // For the mix, the larger of the planned and the item's total quantity counts: planned
            // 100 with a total of 80 prices at 100, with a total of 140 at 140.
            const double quantidade =
                mix ? std::max(campo("QUANTIDADE_PREVISTA")->asFloat(), num(item("TOTAL_QUANTIDADE_ITEM")))
                    : num(item("QUANTIDADE_ITEM_FATOR"));
            // The item's own price table wins; the header's steps in only when the item has none.
            const QVariant tabela = item("SEQUENCIAL_TABELA_PRECO")->isNull()
                                        ? campo("SEQUENCIAL_TABELA_PRECO")->value()
                                        : item("SEQUENCIAL_TABELA_PRECO")->value();
            AbrePPLTabelaPreco(tabela, item("SEQUENCIAL_PRODUTO")->value(), campo("CODIGO_EMPRESA")->value(),
                               campo("CODIGO_CLIENTE")->value(), campo("SEQUENCIAL_CONDICAO_PAGAMENTO")->value(),
                               campo("DATA_EMISSAO")->value(), item("SEQUENCIAL_LINHA")->value(),
                               campo("SEQUENCIAL_REGIAO_VENDA")->value(), campo("CODIGO_REPRESENTANTE")->value(),
                               campo("ID_ESPECIE_COBRANCA")->value(), campo("ID_SECAO_COMERCIAL")->value(), 0,
                               quantidade, item("SEQUENCIAL_ITEM_PEDIDO")->value(), item("ID_CAMPANHA_FIFO")->value());
            // Zero stands for no price row, so callers cannot tell it from a minimum price stored
            // as zero.
            precos.insert(qint64(num(item("SEQUENCIAL_ITEM_PEDIDO"))),
                          Q_PPL_TABELA_PRECO->isEmpty()
                              ? 0.0
                              : Q_PPL_TABELA_PRECO->fieldByName(QStringLiteral("PRECO_MINIMO"))->asFloat());
        }
    } catch (...) {
        itens.enableControls();
        throw;
    }
    // The loop has moved the cursor to the end, so the user's record is restored before the
    // controls wake up and show it.
    if (!vazio && itens.bookmarkValid(volta))
        itens.gotoBookmark(volta);
    itens.enableControls();
    return precos;
}

// Prices each item as if it alone reached totalItens: items of 30, 50 and 20 with a total of 100
// are all priced at 100. Prices are written straight to the database, not through the dataset.
void PedidoItens::RepricaPeloMix(double totalItens)
{
    platform::data::Query& itens = *Q_Item_Pedido;
    const auto campo = [this](const char* nome) { return Cabecalho.campo(nome)->value(); };
    // Unsaved item edits are thrown away here, so anything worth keeping must be applied before
    // the call.
    itens.cancelUpdates();
    itens.disableControls();
    try {
        // All items or none: a failure leaves every item as it was.
        platform::data::TransactionScope transacao(Data_Base());
        for (itens.first(); !itens.eof(); itens.next()) {
            const auto item = [&itens](const char* nome) { return itens.fieldByName(lit(nome))->value(); };
            AbrePPLTabelaPreco(campo("SEQUENCIAL_TABELA_PRECO"), item("SEQUENCIAL_PRODUTO"),
                               Cabecalho.Q_Empresa->fieldByName(QStringLiteral("CODIGO_EMPRESA"))->value(),
                               campo("CODIGO_CLIENTE"), campo("SEQUENCIAL_CONDICAO_PAGAMENTO"), campo("DATA_EMISSAO"),
                               item("SEQUENCIAL_LINHA"), campo("SEQUENCIAL_REGIAO_VENDA"),
                               campo("CODIGO_REPRESENTANTE"), campo("ID_ESPECIE_COBRANCA"), campo("ID_SECAO_COMERCIAL"),
                               0, totalItens, item("SEQUENCIAL_ITEM_PEDIDO"), item("ID_CAMPANHA_FIFO"));
            // Without a price row this yields an empty QVariant, which converts to 0 and fails the
            // test below, so the item keeps its current price.
            const auto preco = [this](const char* nome) {
                return Q_PPL_TABELA_PRECO->isEmpty() ? QVariant() : Q_PPL_TABELA_PRECO->fieldByName(lit(nome))->value();
            };
            if (preco("PRECO_MINIMO").toDouble() > 0)
                frame::execQuery(lit(orders::editor::kRepricaItem),
                                 {{"PRECO_MINIMO", preco("PRECO_MINIMO")},
                                  {"PESO_MINIMO_NEGOCIADO", preco("PESO_MINIMO_NEGOCIADO")},
                                  {"PRECO_MINIMO_TABELA", preco("PRECO_MINIMO_TABELA")},
                                  {"SEQUENCIAL_ITEM_PEDIDO", item("SEQUENCIAL_ITEM_PEDIDO")}});
            itens.cancelUpdates();
        }
        transacao.commit();
    } catch (...) {
        // The transaction scope has already been destroyed by the time this handler runs, so the
        // controls come back after the transaction has ended.
        itens.enableControls();
        throw;
    }
    itens.enableControls();
    // The updates bypassed the dataset, which still holds the old prices until the query runs
    // again. This is reached only after the commit, and the cursor's former position is not
    // restored.
    itens.close();
    itens.paramByName(QStringLiteral("Sequencial_pedido")).setValue(campo("SEQUENCIAL_PEDIDO"));
    itens.open();
}

} // namespace orders
