// The item editor's two stock boxes: the commercial stock and the sales quota.
#include "orders/item/TF_DigitacaoPedidoDetalheProduto.h"

#include "frame/U_TORVA.h"
#include "orders/Statements.h"
#include "orders/editor/TF_DigitacaoPedidoDetalhe.h"
#include "orders/item/DigitacaoPedidoDetalheProdutoSql.h"
#include "orders/register/PedidoCabecalho.h"
#include "platform/Lit.h"
#include "platform/data/Query.h"
#include "platform/ui/DBEdit.h"

#include <QGroupBox>

namespace {

using platform::lit;
namespace sql = orders::item;

// The stock is wanted for the day the order ships: its shipping day, else its delivery day, else today.
QVariant dataEmbarque(platform::data::Field* embarque, platform::data::Field* entrega)
{
    // A stored shipping or delivery value goes out as it is, time included; just the fallback day
    // below is cut to midnight.
    if (!embarque->isNull())
        return embarque->value();
    if (!entrega->isNull())
        return entrega->value();
    return QDateTime(DataHoraServidor().date(), QTime(0, 0));
}

void formata(platform::data::Dataset& ds, std::initializer_list<const char*> campos)
{
    // With this format 1234.5 shows three decimals and a thousands separator. Each name must be a
    // field of the opened query, since the result is used without a test.
    for (const char* nome : campos)
        ds.fieldByName(lit(nome))->setDisplayFormat(QStringLiteral(",0.000"));
    // The boxes read the figures as the query opened, before the formats; they read them again.
    ds.disableControls();
    ds.enableControls();
}

} // namespace

// Inside this method Codigo_Produto is the number passed in and hides the form's edit of the same
// name. The number becomes text with format 'f' and no decimals because the default would turn
// 1234567 into 1.23457e+06; leading zeros do not survive the trip through a double.
void TF_DigitacaoPedidoDetalheProduto::Estoque_Vendas(double Codigo_Produto)
{
    // isHidden() tells whether the box itself was hidden, so a box whose window is not on screen
    // yet still gets its figures.
    if (gbEstoqueVirtual->isHidden())
        return;
    Q_Estoque_venda->close();
    Q_Estoque_venda->paramByName(QStringLiteral("CODIGO_EMPRESA")).setValue(cabecalho("CODIGO_EMPRESA")->value());
    Q_Estoque_venda->paramByName(QStringLiteral("CODIGO_ALMOXARIFADO")).setValue(Codigo_Almoxarifado);
    // Product codes are texts of digits.
    Q_Estoque_venda->paramByName(QStringLiteral("CODIGO_PRODUTO")).setValue(QString::number(Codigo_Produto, 'f', 0));
    Q_Estoque_venda->paramByName(QStringLiteral("DATA_EMBARQUE"))
        .setValue(dataEmbarque(cabecalho("DATA_EMBARQUE"), cabecalho("DATA_ENTREGA")));
    Q_Estoque_venda->open();
}

// Refreshes the stock for the code now in the edit. Estoque_Vendas may leave the query closed
// because the box is hidden, and an empty code skips it altogether; in both cases the query is
// opened with the parameters it already holds.
void TF_DigitacaoPedidoDetalheProduto::btnAtualizaEstoqueClick()
{
    Q_Estoque_venda->close();
    const QString codigo = Codigo_Produto->text().trimmed();
    if (!codigo.isEmpty())
        Estoque_Vendas(codigo.toDouble());
    if (!Q_Estoque_venda->isActive())
        Q_Estoque_venda->open();
}

// Reads the quota again with the parameters last bound by abreDisponibilidade(); a changed order
// or item needs that method instead.
void TF_DigitacaoPedidoDetalheProduto::SpeedButton1Click()
{
    Q_Disponibilidade->close();
    Q_Disponibilidade->open();
}

void TF_DigitacaoPedidoDetalheProduto::Q_Estoque_vendaAfterOpen(platform::data::Dataset& DataSet)
{
    formata(DataSet, {"DISPONIVEL_PESO", "DISPONIVEL_CAIXA"});
}

void TF_DigitacaoPedidoDetalheProduto::Q_DisponibilidadeAfterOpen(platform::data::Dataset& DataSet)
{
    formata(DataSet, {"DISPONIVEL_PESO", "DISPONIVEL"});
}

// The quota of the item's product for the order's company, region, sector, issue day and FIFO campaign.
void TF_DigitacaoPedidoDetalheProduto::abreDisponibilidade()
{
    // Closed first so that the new parameters take effect at the opening below.
    Q_Disponibilidade->close();
    const auto param = [this](const char* nome, const QVariant& valor) {
        Q_Disponibilidade->paramByName(lit(nome)).setValue(valor);
    };
    param("p_codigo_empresa", cabecalho("CODIGO_EMPRESA")->value());
    param("p_sequencial_produto", item("SEQUENCIAL_PRODUTO")->value());
    param("p_sequencial_regiao_venda", cabecalho("SEQUENCIAL_REGIAO_VENDA")->value());
    param("p_sequencial_setor_venda", cabecalho("SEQUENCIAL_SETOR_VENDA")->value());
    const QVariant emissao = cabecalho("DATA_EMISSAO")->value();
    // The issue moment is cut to its day, so an order issued at 14:35 asks with 00:00. A null date
    // is passed on as null, because converting it would give an invalid date instead.
    param("p_data", emissao.isNull() ? emissao : QVariant(QDateTime(emissao.toDateTime().date(), QTime(0, 0))));
    param("p_id_campanha_fifo", item("ID_CAMPANHA_FIFO")->value());
    Q_Disponibilidade->open();
}

platform::data::StatementList orders::catalogue::DigitacaoPedidoDetalheProdutoEstoque()
{
    using platform::data::Runs;
    return {
        {"TF_DigitacaoPedidoDetalheProduto.Q_Estoque_venda", sql::kEstoqueVenda, Runs::EveryOpening},
        {"TF_DigitacaoPedidoDetalheProduto.Q_Disponibilidade", sql::kDisponibilidade, Runs::EveryOpening},
        {"TF_DigitacaoPedidoDetalheProduto.AlmoxarifadoPadrao", sql::kAlmoxarifadoPadrao, Runs::EveryOpening},
        {"TF_DigitacaoPedidoDetalheProduto.ProdutoNaTabela (return note)",
         sql::kProdutoNaTabela,
         Runs::OnDemand,
         {{"/*CONDICAO*/", sql::kProdutoDaNotaDevolucao}}},
        {"TF_DigitacaoPedidoDetalheProduto.PesquisaProduto (return note)",
         sql::kPesquisaProduto,
         Runs::OnDemand,
         {{"/*CONDICAO*/", sql::kProdutoDaNotaDevolucao}}},
        {"TF_DigitacaoPedidoDetalheProduto.Q_CodigoProdutoClienteAnterior", sql::kCodigoProdutoClienteAnterior,
         Runs::OnDemand},
    };
}
