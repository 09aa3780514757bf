// The order's items record: its datasets and their statements, and the item events that are not the posting
// checks or what follows a post (PedidoItensChecagens.cpp, PedidoItensGravado.cpp).
#include "orders/PedidoItens.h"

#include "frame/TempQuery.h"
#include "frame/U_TORVA.h"
#include "orders/editor/DigitacaoPedidoDetalheDescontosSql.h"
#include "orders/editor/DigitacaoPedidoDetalheItensSql.h"
#include "orders/editor/DigitacaoPedidoDetalheSql.h"
#include "orders/register/PedidoCabecalho.h"
#include "platform/Lit.h"
#include "platform/data/Query.h"
#include "platform/ui/Dialogs.h"

#include <exception>

using platform::lit;

namespace orders {

// Builds the four queries, gives each its statement and ties the item list's events to this
// object's handlers. Nothing is opened here. Q_Cliente, Q_Credito_Cliente, Q_Categoria and Limites
// stay null until the order editor sets them, and they must be set before an item is inserted or
// posted, because the handlers use them without a test.
PedidoItens::PedidoItens(platform::data::Session& sessao, PedidoCabecalho& cabecalho, QObject* parent)
    : QObject(parent), Cabecalho(cabecalho)
{
    using namespace orders::editor;
    using platform::data::Dataset;
    // The record is the Qt parent of each query, so the queries are destroyed with it and need no
    // delete.
    const auto consulta = [&](const char* nome) {
        auto* q = new platform::data::Query(&sessao, this);
        q->setObjectName(lit(nome));
        return q;
    };
    Q_Item_Pedido = consulta("Q_Item_Pedido");
    Q_Item_Pedido->setCachedUpdates(true);
    Q_Item_Pedido->setUpdateObject(&UpdQ_Item_Pedido);
    DSQ_Item_Pedido = Q_Item_Pedido;
    Q_UpdateItemPedido = consulta("Q_UpdateItemPedido");
    Q_Peso = consulta("Q_Peso");
    Q_PPL_TABELA_PRECO = consulta("Q_PPL_TABELA_PRECO");

    Q_Item_Pedido->setSqlText(lit(kItemPedido));
    // The update object takes its statements as lists of lines, so each text is cut at its line
    // breaks.
    UpdQ_Item_Pedido.setInsertSql(lit(kItemPedidoInsere).split(u'\n'));
    UpdQ_Item_Pedido.setModifySql(lit(kItemPedidoAltera).split(u'\n'));
    UpdQ_Item_Pedido.setDeleteSql(lit(kItemPedidoExclui).split(u'\n'));
    Q_UpdateItemPedido->setSqlText(lit(kItemPedidoAlteraComissao));
    Q_Peso->setSqlText(lit(kPeso));
    Q_PPL_TABELA_PRECO->setSqlText(lit(kPPLTabelaPreco));

    Q_Item_Pedido->beforeOpen.add([this](Dataset& ds) { Q_Item_PedidoBeforeOpen(ds); });
    Q_Item_Pedido->beforeInsert.add([this](Dataset& ds) { Q_Item_PedidoBeforeInsert(ds); });
    Q_Item_Pedido->afterInsert.add([this](Dataset& ds) { Q_Item_PedidoAfterInsert(ds); });
    Q_Item_Pedido->beforePost.add([this](Dataset& ds) { Q_Item_PedidoBeforePost(ds); });
    Q_Item_Pedido->afterPost.add([this](Dataset& ds) { Q_Item_PedidoAfterPost(ds); });
    Q_Item_Pedido->beforeDelete.add([this](Dataset& ds) { Q_Item_PedidoBeforeDelete(ds); });
    Q_Item_Pedido->afterDelete.add([this](Dataset& ds) { Q_Item_PedidoAfterDelete(ds); });
}

PedidoItens::~PedidoItens() = default;

void PedidoItens::LeConfiguracao()
{
    // Text that is not a number reads as 0, and a limit of 0 turns its check off: steps 4 and 33
    // of the posting checks test for a value above zero first.
    limite_itens_pedido = ValorConfigTorva(QStringLiteral("limite_itens_pedido")).toInt();
    v_codigo_pais_empresa = ValorConfigTorva(QStringLiteral("codigo_pais_empresa")).toDouble();
    v_total_itens_nota = ValorConfigTorva(QStringLiteral("total_itens_nota")).toDouble();
}

double PedidoItens::QuantidadeItensPedido(double seqPedido)
{
    const auto q = frame::openQuery(lit(orders::editor::kQuantidadeItensPedido), {{"PEDIDO", seqPedido}});
    return q->isEmpty() ? 0 : q->field(0)->asFloat();
}

bool PedidoItens::ValidaTabelaPreco()
{
    // A setting that cannot be read counts as not using price tables. The error stops here, and
    // the posting checks then skip the last branch of step 15.
    try {
        return ValorConfigTorva(QStringLiteral("UTILIZA_TABELA_PRECO")).toInt() == 1;
    } catch (const std::exception&) {
        return false;
    }
}

void PedidoItens::Q_Item_PedidoBeforeOpen(platform::data::Dataset&)
{
    // The parameter has to be filled before the statement runs, hence in this event. For any other
    // country code the header's own index is zeroed as well, so a later read of it agrees with the
    // null sent here.
    platform::data::Param& indice = Q_Item_Pedido->paramByName(QStringLiteral("V_INDICE_DOLAR"));
    if (ValorConfigTorva(QStringLiteral("CODIGO_PAIS_EMPRESA")).toInt() != 5860) {
        Cabecalho.vIndiceDolar = 0;
        indice.clear();
    } else {
        indice.setAsFloat(Cabecalho.vIndiceDolar);
    }
}

void PedidoItens::Q_Item_PedidoBeforeInsert(platform::data::Dataset&)
{
    const auto campo = [this](const char* nome) { return Cabecalho.campo(nome); };
    if (campo("SITUACAO_SINTEGRA")->asString() == u"B")
        platform::ui::refuse(
            QStringLiteral("Operação não permitida! O Cliente está com a Situação Bloqueado na Sefaz"));
    // With a mix the item is priced at the larger of its quantity and the planned one, so the
    // planned quantity must be there before the first item.
    if (Cabecalho.vExibirQtdeNegociadaMixProduto && campo("QUANTIDADE_PREVISTA")->asFloat() <= 0)
        platform::ui::refuse(
            QStringLiteral("Operação não permitida, foi utilizado Tabela de Preço que possui Quantidade "
                           "Negociada por Pedido (Mix de Produtos) e não foi informado a Quantidade Prevista!"));
}

void PedidoItens::Q_Item_PedidoAfterInsert(platform::data::Dataset& DataSet)
{
    const auto f = [&](const char* nome) { return DataSet.fieldByName(lit(nome)); };
    const auto campo = [this](const char* nome) { return Cabecalho.campo(nome); };
    // The key is taken when the row is created, not when it is posted, because the posting checks
    // already pass it to their statements. A cancelled insert therefore leaves a gap in the
    // numbering.
    f("SEQUENCIAL_ITEM_PEDIDO")->setAsFloat(ProximoSequencial(QStringLiteral("torva_ven.SQ_ITEM_PEDIDO")));
    f("SEQUENCIAL_PEDIDO")->setValue(campo("SEQUENCIAL_PEDIDO")->value());
    f("Tipo_Unidade_Medida")->setAsString(QStringLiteral("U"));
    for (const char* zero : {"desconto", "PRODUTO_ENCOMENDA", "PRECO_CUSTO", "DESATIVAR_CONTRATO"})
        f(zero)->setAsFloat(0);
    // Mode B makes step 22 of the posting checks mark the item as expedited, unless the manual
    // process is on; mode L leaves it waiting for its expedition.
    const bool manual = Cabecalho.ProcessoSimplificadoExpedicaoManual || NotaDevolucaoExibida;
    f("modo_embarque")->setAsString(manual ? QStringLiteral("B") : QStringLiteral("L"));
    f("permite_carregar_producao_dia")
        ->setAsInteger(ValorConfigTorva(QStringLiteral("CALCULO_FATURAMENTO")).toString() == u"METODO_J" ? 1 : 0);
    // Closing first forces a fresh read, so the new item starts from the customer's present credit
    // figures.
    Q_Credito_Cliente->close();
    Q_Credito_Cliente->open();
}

} // namespace orders
