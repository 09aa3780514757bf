// The item's commission: its controls, its value from the server and the user's right to change it.
#include "orders/item/TF_DigitacaoPedidoDetalheProduto.h"

#include "frame/TempQuery.h"
#include "frame/U_TORVA.h"
#include "orders/Statements.h"
#include "orders/editor/TF_DigitacaoPedidoDetalhe.h"
#include "orders/item/DigitacaoPedidoDetalheProdutoSql.h"
#include "orders/register/PedidoCabecalho.h"
#include "platform/Abort.h"
#include "platform/Lit.h"
#include "platform/data/Query.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/Dialogs.h"

#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QToolButton>

namespace {

using platform::lit;
namespace sql = orders::item;

// Q_Comissao reopened for the order.
void abreComissao(TF_DigitacaoPedidoDetalheProduto& f)
{
    // Closed first, so that each call reads again with the current order's SEQUENCIAL_PEDIDO
    // instead of keeping the row of an earlier opening.
    f.Q_Comissao->close();
    f.Q_Comissao->setSqlText(lit(sql::kComissao));
    f.Q_Comissao->paramByName(QStringLiteral("SEQUENCIAL_PEDIDO"))
        .setValue(f.Cabecalho.MainTable->fieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->value());
    f.Q_Comissao->open();
}

// The company lets an item change its commission and the user sees commissions.
bool comissaoEditavel(const TF_DigitacaoPedidoDetalheProduto& f)
{
    // The order of the tests matters: the field is read only once the query is known to be open
    // and to have a row. A closed or empty query therefore counts as no right, as does any value
    // other than 1.
    const auto um = [](platform::data::Query* q, const char* campo) {
        return q->isActive() && !q->isEmpty() && q->fieldByName(lit(campo))->asInteger() == 1;
    };
    return um(f.Q_Comissao, "ALTERA_COMISSAO_ITEM_PEDIDO")
           && um(f.Q_Parametro_Funcionario, "PERMITE_VISUALIZAR_COMISSAO");
}

// The commission field with its two labels; the grid keeps it below the discount when that is shown.
void mostraComissao(TF_DigitacaoPedidoDetalheProduto& f, bool mostra)
{
    // The casts give the list one element type; the three members are pointers to different
    // classes, from which the compiler couldn't deduce one.
    for (QWidget* w : {static_cast<QWidget*>(f.DBEdit1), static_cast<QWidget*>(f.lblComissao),
                       static_cast<QWidget*>(f.lblPercComissao)})
        w->setVisible(mostra);
}

} // namespace

// Tells whether Value may replace OldComissao, showing the message itself when it may not. With
// OldComissao at 5, mode 0 refuses 4 and accepts 6, mode 1 refuses 6 and accepts 4, and other
// modes accept both. An unchanged value passes in every mode.
bool TF_DigitacaoPedidoDetalheProduto::ValidaPermissaoUsuario(double Value)
{
    // Opened only if no earlier step did so; the query then stays open, and later calls use the
    // same row until abreComissaoAbertura reads it again.
    if (!Q_Parametro_Funcionario->isActive()) {
        Q_Parametro_Funcionario->setSqlText(lit(sql::kParametroFuncionario));
        Q_Parametro_Funcionario->open();
    }
    const auto campo = [this](const char* nome) {
        // With no row each right reads as 0, so the visibility test below returns true and no
        // limit applies.
        return Q_Parametro_Funcionario->isEmpty() ? 0 : Q_Parametro_Funcionario->fieldByName(lit(nome))->asInteger();
    };
    if (campo("PERMITE_VISUALIZAR_COMISSAO") != 1)
        return true;
    // An empty query has already returned above, so a 0 here comes from an existing row and does
    // mean mode 0.
    const int modo = campo("MODO_ALTERACAO_COMISSAO");
    if (modo == 0 && Value < OldComissao) {
        platform::ui::messageBox(QStringLiteral("Usuário não possui permissão para reduzir o percentual de comissão!"),
                                 platform::ui::MsgKind::Information, platform::ui::MsgButtons::Ok);
        return false;
    }
    if (modo == 1 && Value > OldComissao) {
        platform::ui::messageBox(QStringLiteral("Usuário não possui permissão para aumentar o percentual de comissão!"),
                                 platform::ui::MsgKind::Information, platform::ui::MsgButtons::Ok);
        return false;
    }
    return true;
}

void TF_DigitacaoPedidoDetalheProduto::abreComissaoAbertura()
{
    // Hidden first, so a new item starts without the commission controls; comissaoAoSairProduto
    // shows them once a product is known.
    mostraComissao(*this, false);
    // Read again before the editing test because new items need it too: comissaoEditavel answers
    // false while this query is closed.
    Q_Parametro_Funcionario->close();
    Q_Parametro_Funcionario->setSqlText(lit(sql::kParametroFuncionario));
    Q_Parametro_Funcionario->open();
    if (!editando())
        return;
    // The stored commission is what the user's right is measured against until a product check reads it
    // again; without it, any commission of an item counted as raised from zero.
    OldComissao = item("COMISSAO")->asFloat();
    // Must precede comissaoEditavel, which looks at the row of Q_Comissao.
    abreComissao(*this);
    if (comissaoEditavel(*this))
        mostraComissao(*this, true);
}

void TF_DigitacaoPedidoDetalheProduto::comissaoAoSairProduto()
{
    abreComissao(*this);
    const QString produto = item("CODIGO_PRODUTO")->asString();
    // Without a product there is no commission to read.
    if (!comissaoEditavel(*this) || produto.isEmpty())
        return;
    // The price table comes from the item, so SEQUENCIAL_TABELA_PRECO has to be filled before this
    // method is called.
    const auto lida = frame::openQuery(lit(sql::kComissaoProduto),
                                       {{"sequencial_pedido", cabecalho("SEQUENCIAL_PEDIDO")->value()},
                                        {"sequencial_tabela_preco", item("SEQUENCIAL_TABELA_PRECO")->value()},
                                        {"CODIGO_PRODUTO", produto}});
    // No row and a null first column both end as a null commission; a commission of 0 is a value
    // and doesn't count as missing.
    const QVariant comissao = lida->isEmpty() ? QVariant() : lida->fields().front()->value();
    const auto q = [this](const char* nome) { return Q_Comissao->fieldByName(lit(nome)); };
    // A missing commission stops the item only if all the other conditions hold too; if one fails,
    // the null is carried on to the code below.
    if (comissao.isNull() && q("UTILIZA_COMISSAO_PEDIDO")->asInteger() == 0 && !q("ID_TIPO_COMISSAO")->isNull()
        && q("COMPOSICAO")->asString() != u"R") {
        platform::ui::messageBox(QStringLiteral("Verifique a configuração do Tipo de Comissão do Agente: !"),
                                 platform::ui::MsgKind::Warning, platform::ui::MsgButtons::Ok);
        // Thrown before the item is put into editing, so neither its COMISSAO nor OldComissao has
        // changed.
        throw platform::Abort();
    }
    platform::data::Query& itens = *Itens.Q_Item_Pedido;
    if (!itens.isEditing())
        itens.edit();
    platform::data::Field* campo = item("COMISSAO");
    // A new item always takes the commission read, even a null one, while an existing item keeps
    // the one it has. With 3 stored and 5 read, the field stays at 3.
    if (inserindo() || campo->isNull())
        campo->setValue(comissao);
    // The limit follows the commission read, not the one kept in the field: in the case of 3
    // stored and 5 read, mode 0 then refuses 4. A null becomes 0, so mode 1 refuses anything above
    // zero.
    OldComissao = comissao.toDouble();
    mostraComissao(*this, true);
}

void TF_DigitacaoPedidoDetalheProduto::DBEdit1Exit()
{
    // The total is worked out while this item is still the current one, before AvancaNovoItem;
    // Codigo_Produto is enabled again in between, so that call finds it usable.
    Valor_Total();
    if (!Codigo_Produto->isEnabled())
        Codigo_Produto->setEnabled(true);
    AvancaNovoItem();
}

platform::data::StatementList orders::catalogue::DigitacaoPedidoDetalheProdutoComissao()
{
    using platform::data::Runs;
    // kComissao is run by abreComissao, both when an existing item opens and at each product
    // check; kComissaoProduto runs only in the product check, once the right and the product are
    // there.
    return {
        {"TF_DigitacaoPedidoDetalheProduto.Q_Comissao", sql::kComissao, Runs::EveryOpening},
        {"TF_DigitacaoPedidoDetalheProduto.ComissaoProduto", sql::kComissaoProduto, Runs::OnDemand},
    };
}
