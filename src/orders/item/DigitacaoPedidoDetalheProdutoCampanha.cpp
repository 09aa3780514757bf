// The item's FIFO campaign: the offer after the product check, the search and the campaign field.
#include "orders/item/TF_DigitacaoPedidoDetalheProduto.h"

#include "base/PesquisaGlobais.h"
#include "base/TF_PesquisaGlobal5.h"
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
#include "platform/ui/FocusRules.h"

#include <QFrame>
#include <QToolButton>

namespace {

using platform::lit;
namespace sql = orders::item;

} // namespace

// True when the campaign query finds a row for the order's company and issue date and the given
// product. The campaign id is not a parameter: it is read from the item's ID_CAMPANHA_FIFO, so the
// field must hold the id to be tested before the call.
bool TF_DigitacaoPedidoDetalheProduto::CampanhaVigente(const QString& CodigoProduto)
{
    return frame::hasRows(lit(sql::kCampanhaVigente), {{"ID_CAMPANHA_FIFO", item("ID_CAMPANHA_FIFO")->value()},
                                                       {"CODIGO_EMPRESA", cabecalho("CODIGO_EMPRESA")->value()},
                                                       {"CODIGO_PRODUTO", CodigoProduto},
                                                       {"DATA_EMISSAO", cabecalho("DATA_EMISSAO")->value()}});
}

// A campaign picked in the search takes the same path as a typed one: it is put into the item's
// field and then checked by edtI_CamanhaFIFOExit, called directly.
void TF_DigitacaoPedidoDetalheProduto::B_CampanhaClick()
{
    platform::ui::setFocusIfCan(edtI_CamanhaFIFO);
    F_PesquisaGlobal5->setWindowTitle(QStringLiteral("Pesquisa Campanha FIFO"));
    QVariant campanha;
    // F_PesquisaGlobal5 is shared, so its title goes back to the general one on both paths.
    // Without the catch, an exception from Open would leave the campaign title on the next search
    // that doesn't set its own.
    try {
        campanha = F_PesquisaGlobal5->Open(lit(sql::kPesquisaCampanha), 1, 2, 3, pgWordSearch, QString(),
                                           {{QStringLiteral("CODIGO_PRODUTO"), item("CODIGO_PRODUTO")->value()},
                                            {QStringLiteral("DATA_EMISSAO"), cabecalho("DATA_EMISSAO")->value()},
                                            {QStringLiteral("CODIGO_EMPRESA"), cabecalho("CODIGO_EMPRESA")->value()}});
    } catch (...) {
        F_PesquisaGlobal5->setWindowTitle(QStringLiteral("Pesquisa"));
        throw;
    }
    F_PesquisaGlobal5->setWindowTitle(QStringLiteral("Pesquisa"));
    // A null result means nothing was chosen; the item keeps its campaign, description and price.
    if (campanha.isNull())
        return;
    // The field must be set first, because the exit handler takes the id from it and not from an
    // argument. If the handler aborts, the chosen id stays in the field.
    item("ID_CAMPANHA_FIFO")->setValue(campanha);
    edtI_CamanhaFIFOExit();
}

void TF_DigitacaoPedidoDetalheProduto::edtI_CamanhaFIFOExit()
{
    // Reset before any check, so the discount is zero even when one of the branches below aborts.
    FValorDescontoFIFO = 0;
    platform::data::Field* campanha = item("ID_CAMPANHA_FIFO");
    platform::data::Field* descricao = item("DESCRICAO_CAMPANHA");
    const QString produto = item("CODIGO_PRODUTO")->asString();
    // An id of zero counts as no campaign: the else branch empties the description and leaves
    // VALOR_UNITARIO as it is.
    if (campanha->asFloat() != 0) {
        const QString texto = BuscaValor(QStringLiteral("TORVA_VEN.CAMPANHA_FIFO"), QStringLiteral("DESCRICAO"),
                                         QStringLiteral("ID_CAMPANHA_FIFO"), QString(), campanha->value())
                                  .toString();
        if (texto.isEmpty()) {
            // An id without a description stops the user only when the field can be reached to
            // correct it. With the field hidden or disabled, there is no message, id and
            // description stay unchanged, and the method goes on to the availability step.
            if (edtI_CamanhaFIFO->isVisible() && edtI_CamanhaFIFO->isEnabled()) {
                platform::ui::messageBox(QStringLiteral("Não foi localizado Campanha. Por favor verifique."),
                                         platform::ui::MsgKind::Warning, platform::ui::MsgButtons::Ok);
                // Has to come before the throw, as nothing after it runs; otherwise the
                // description of an earlier campaign would stand beside an unknown id.
                descricao->setAsString(QString());
                platform::ui::setFocusIfCan(edtI_CamanhaFIFO);
                throw platform::Abort();
            }
        } else if (!CampanhaVigente(produto)) {
            platform::ui::messageBox(QStringLiteral("Data de vigência da campanha %1 está fora da data de emissão "
                                                    "deste pedido!")
                                         .arg(campanha->asString()),
                                     platform::ui::MsgKind::Warning, platform::ui::MsgButtons::Ok);
            platform::ui::setFocusIfCan(edtI_CamanhaFIFO);
            throw platform::Abort();
        } else {
            descricao->setAsString(texto);
            // Accepting a campaign replaces whatever unit price the item had with the one from
            // BuscaPrecoTabela, a price typed by hand included.
            item("VALOR_UNITARIO")->setAsFloat(BuscaPrecoTabela(produto));
        }
    } else {
        descricao->setAsString(QString());
    }
    // Reached with an accepted campaign or with none, but not after an abort. The code comes from
    // the control's text, trimmed, so " 123 " is looked up as "123", and availability opens only
    // if kProduto finds that product.
    if (!Codigo_Produto->text().trimmed().isEmpty()
        && frame::hasRows(lit(sql::kProduto), {{"CODIGO_PRODUTO", Codigo_Produto->text().trimmed()}}))
        abreDisponibilidade();
}

// After the product check: a campaign in force for the agent, the order's table and the product is offered.
void TF_DigitacaoPedidoDetalheProduto::ofereceCampanha()
{
    // Without a product the panel is only hidden; the campaign id stays, unlike in the branch for
    // a product with no offer.
    if (item("CODIGO_PRODUTO")->isNull()) {
        PnlItemPedidoCampanhaFIFO->hide();
        return;
    }
    // The product is identified here by the member sequencial_produto, not by the item's
    // CODIGO_PRODUTO, so it must already belong to the current product when this runs.
    const bool oferece =
        frame::hasRows(lit(sql::kCampanhaOferta),
                       {{"CODIGO_EMPRESA", cabecalho("CODIGO_EMPRESA")->value()},
                        {"DATA_EMISSAO", cabecalho("DATA_EMISSAO")->value()},
                        {"CODIGO_ENTIDADE_REPRESENTANTE", cabecalho("CODIGO_ENTIDADE_REPRESENTANTE")->value()},
                        {"NUMERO_TABELA", cabecalho("NUMERO_TABELA")->value()},
                        {"SEQUENCIAL_PRODUTO", sequencial_produto}});
    if (oferece) {
        PnlItemPedidoCampanhaFIFO->show();
        platform::ui::setFocusIfCan(edtI_CamanhaFIFO);
    } else {
        PnlItemPedidoCampanhaFIFO->hide();
        // Drops an id left from a previous product, which would otherwise stay in the item while
        // its field is out of sight.
        item("ID_CAMPANHA_FIFO")->clear();
    }
}

platform::data::StatementList orders::catalogue::DigitacaoPedidoDetalheProdutoCampanha()
{
    using platform::data::Runs;
    // Each entry uses the same SQL constant that the methods above run, so a changed statement
    // reaches both places.
    return {
        {"TF_DigitacaoPedidoDetalheProduto.CampanhaOferta", sql::kCampanhaOferta, Runs::OnDemand},
        {"TF_DigitacaoPedidoDetalheProduto.PesquisaCampanha", sql::kPesquisaCampanha, Runs::OnDemand},
        {"TF_DigitacaoPedidoDetalheProduto.CampanhaVigente", sql::kCampanhaVigente, Runs::OnDemand},
    };
}
