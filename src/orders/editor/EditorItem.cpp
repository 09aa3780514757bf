// The open item editor (F_DigitacaoPedidoDetalheProduto) as the order editor's item handlers read it.
#include "orders/editor/EditorItem.h"

#include "orders/item/TF_DigitacaoPedidoDetalheProduto.h"
#include "platform/data/Query.h"
#include "platform/ui/FocusRules.h"

#include <QLabel>

namespace orders::editor::item {

namespace {

// Looked up again at each call and never kept, so the functions below see at once that the editor
// has been opened or closed. The pointer is borrowed and null while there is none.
TF_DigitacaoPedidoDetalheProduto* editor() { return F_DigitacaoPedidoDetalheProduto.get(); }

} // namespace

bool existe() { return editor() != nullptr; }

void focaAposMensagem()
{
    if (editor() && editor()->isVisible())
        editor()->FocaEditAposMensagem();
}

void foca(const char* controle)
{
    if (!editor())
        return;
    // The control is found by its object name, so renaming it in the item editor must be matched
    // by the callers. A name that finds nothing leaves the focus where it is.
    if (auto* w = editor()->findChild<QWidget*>(QString::fromLatin1(controle)))
        platform::ui::setFocusIfCan(w);
}

QString textoMedia()
{
    if (!editor() || !editor()->lbMedia)
        return QStringLiteral("0");
    return editor()->lbMedia->text();
}

void mostraMedia(const QString& texto)
{
    if (editor() && editor()->lbMedia)
        editor()->lbMedia->setText(texto);
}

double mediaQuantidade() { return editor() ? editor()->MediaQuantidade : 0; }
double mediaPeso() { return editor() ? editor()->MediaPeso : 0; }
double xPeso() { return editor() ? editor()->xPeso : 0; }
std::optional<double> quantidadeAbertura()
{
    // An empty result means that no editor is open, which a caller can tell from an item opened
    // with quantity 0.
    return editor() ? std::optional<double>(editor()->Quantidade) : std::nullopt;
}
bool criterioFaturamento() { return editor() && editor()->vVisualizaCriterioFat == 1; }
QString unidadeMedida() { return editor() ? editor()->vUnidadeMedida : QString(); }

std::optional<double> disponivel(bool unidade)
{
    // No editor gives an empty result, while an open editor without a stock row gives 0, so
    // "unknown" and "none available" stay apart.
    if (!editor())
        return std::nullopt;
    platform::data::Query* estoque = editor()->Q_Estoque_venda;
    if (!estoque || !estoque->isActive() || estoque->isEmpty())
        return 0.0;
    // Moves the stock query to its first row, so the figure does not depend on the row it stood
    // on.
    estoque->first();
    return estoque->fieldByName(unidade ? QStringLiteral("DISPONIVEL_CAIXA") : QStringLiteral("DISPONIVEL_PESO"))
        ->value()
        .toDouble();
}

void validaTabelaPrecoItem()
{
    if (editor())
        editor()->validaTabelaPrecoItem();
}

void verificaExpedicao()
{
    if (editor())
        editor()->VerificaExpedicao();
}

bool validaPermissaoUsuario(const QVariant& comissao)
{
    return !editor() || editor()->ValidaPermissaoUsuario(comissao.toDouble());
}

} // namespace orders::editor::item
