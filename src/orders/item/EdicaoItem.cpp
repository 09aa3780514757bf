// The open item editor as the items' checks read it while it posts or deletes an item.
#include "orders/item/EdicaoItem.h"

#include "orders/item/TF_DigitacaoPedidoDetalheProduto.h"
#include "platform/data/Query.h"

#include <QLabel>

namespace orders::item {

EdicaoItem::EdicaoItem(TF_DigitacaoPedidoDetalheProduto& editor) : editor_(editor) {}

QString EdicaoItem::textoMedia() const
{
    if (!editor_.lbMedia)
        return QStringLiteral("0");
    return editor_.lbMedia->text();
}

void EdicaoItem::mostraMedia(const QString& texto)
{
    if (editor_.lbMedia)
        editor_.lbMedia->setText(texto);
}

double EdicaoItem::mediaQuantidade() const { return editor_.MediaQuantidade; }
double EdicaoItem::mediaPeso() const { return editor_.MediaPeso; }
double EdicaoItem::pesoPorPeca() const { return editor_.xPeso; }
double EdicaoItem::quantidadeAbertura() const { return editor_.Quantidade; }
bool EdicaoItem::criterioFaturamento() const { return editor_.vVisualizaCriterioFat == 1; }
QString EdicaoItem::unidadeMedida() const { return editor_.vUnidadeMedida; }

// Picks the stock column, boxes when unidade is true and weight when it is false. A query that is
// not set, closed or without rows gives 0.0 and not an empty optional, so the caller reads "no
// stock found" as a real zero.
std::optional<double> EdicaoItem::disponivel(bool unidade) const
{
    platform::data::Query* estoque = editor_.Q_Estoque_venda;
    if (!estoque || !estoque->isActive() || estoque->isEmpty())
        return 0.0;
    // The editor's own query is moved to its first row, because it may stand on another one; the
    // cursor is not put back afterwards.
    estoque->first();
    return estoque->fieldByName(unidade ? QStringLiteral("DISPONIVEL_CAIXA") : QStringLiteral("DISPONIVEL_PESO"))
        ->value()
        .toDouble();
}

void EdicaoItem::focaAposMensagem()
{
    // With the editor hidden the request is dropped without a sign to the caller.
    if (editor_.isVisible())
        editor_.FocaEditAposMensagem();
}

void EdicaoItem::checaTabelaPrecoItem() { editor_.validaTabelaPrecoItem(); }
void EdicaoItem::checaExpedicao() { editor_.VerificaExpedicao(); }
bool EdicaoItem::checaPermissaoUsuario(const QVariant& comissao)
{
    // A null or non-numeric commission turns into 0 here, so the editor's check cannot tell it
    // from a commission of zero.
    return editor_.ValidaPermissaoUsuario(comissao.toDouble());
}

} // namespace orders::item
