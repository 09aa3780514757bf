/*
 * Shows the card transaction events of one order in a modal, read-only grid, oldest first. Mostra
 * creates the shared window, hands it the order number and runs it; FormShow then binds that
 * number and opens the query, and the afterOpen hook formats the amount. The number therefore has
 * to be set before the window is shown. The grid is built from a column table whose field names
 * must match the aliases of the SELECT.
 */
#include "approvals/TF_HistoricoTransacaoPagamento.h"
#include "approvals/Statements.h"

#include "frame/Globals.h"
#include "platform/Lit.h"
#include "platform/data/Query.h"
#include "platform/data/Session.h"
#include "platform/ui/DataGrid.h"

#include <QVBoxLayout>

platform::ui::FormInstance<TF_HistoricoTransacaoPagamento> F_HistoricoTransacaoPagamento;

namespace {

// An unknown or missing status shows nothing: the module writes only 1 to 8.
const char* const kHistorico =
    R"(SELECT /*PRG# 4113*/ DECODE(H.OPERACAO, 'A', 'Pré-Autorização Crédito', 'C', 'Cancelamento',
              'P', 'Consulta Pré-Autorização', 'F', 'Consulta Faturamento', 'V', 'Captura de Valor') OPERACAO,
       H.DATA, H.DATA_EVENTO, H.VIGENCIA_AUTORIZACAO, H.VALOR,
       DECODE(H.STATUS, 1, 'Pendente', 2, 'Pago', 3, 'Negado', 4, 'Expirado', 5, 'Cancelado', 6, 'Não Finalizado',
              7, 'Autorizado', 8, 'Chargeback') STATUS,
       M.SIGNIFICADO MOTIVO
  FROM TORVA_VEN.HISTORICO_TRANSACAO_CARTAO H
  LEFT JOIN TORVA_VEN.MOTIVO_AUTORIZACAO_PAGAMENTO M ON M.CODIGO_RESPOSTA = H.MOTIVO
 WHERE H.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO
 ORDER BY H.DATA, H.DATA_EVENTO)";

// The field name is read as Latin-1 and so must stay plain ASCII; the title may carry accents
// because it goes through platform::lit.
struct Coluna {
    const char* campo;
    const char* titulo;
    int largura;
};

// The rows give the columns from left to right. A new column needs its row here and the same alias
// in kHistorico.
constexpr Coluna kColunas[] = {
    {"OPERACAO", "Operação", 170},
    {"DATA", "Data", 130},
    {"DATA_EVENTO", "Data Evento", 130},
    {"VIGENCIA_AUTORIZACAO", "Vigência", 130},
    {"VALOR", "Valor", 90},
    {"STATUS", "Status", 100},
    {"MOTIVO", "Motivo", 220},
};

} // namespace

TF_HistoricoTransacaoPagamento::TF_HistoricoTransacaoPagamento(QWidget* owner) : TF_Single_Form5(owner)
{
    setObjectName(QStringLiteral("F_HistoricoTransacaoPagamento"));
    setWindowTitle(QStringLiteral("Histórico Transação Pagamento"));
    createComponents();
    createLayout();
}

TF_HistoricoTransacaoPagamento::~TF_HistoricoTransacaoPagamento() = default;

void TF_HistoricoTransacaoPagamento::Mostra(QWidget* owner, double ASequencialPedido)
{
    F_HistoricoTransacaoPagamento.create(owner);
    // Kept in a named variable so that the release waits until Mostra returns, after the modal run
    // has ended.
    const auto libera = F_HistoricoTransacaoPagamento.releaseAfterUse();
    F_HistoricoTransacaoPagamento->SetSequencialPedido(ASequencialPedido);
    F_HistoricoTransacaoPagamento->showModal();
}

void TF_HistoricoTransacaoPagamento::createComponents()
{
    Q_HistoricoTransacaoPagamento = new platform::data::Query(&Data_Base(), this);
    Q_HistoricoTransacaoPagamento->setObjectName(QStringLiteral("Q_HistoricoTransacaoPagamento"));
    Q_HistoricoTransacaoPagamento->setSqlText(platform::lit(kHistorico));
    // Hooked up before the first opening, which happens in FormShow, so the first result is
    // already formatted.
    Q_HistoricoTransacaoPagamento->afterOpen.add(
        [this](platform::data::Dataset& d) { Q_HistoricoTransacaoPagamentoAfterOpen(d); });

    cxGridTransacaoDBTV = new platform::ui::DataGrid(this);
    cxGridTransacaoDBTV->setObjectName(QStringLiteral("cxGridTransacaoDBTV"));
    cxGridTransacaoDBTV->setDataset(Q_HistoricoTransacaoPagamento);
    for (const Coluna& c : kColunas) {
        platform::ui::GridColumn coluna(QString::fromLatin1(c.campo));
        coluna.caption = platform::lit(c.titulo);
        if (QLatin1String(c.campo) == QLatin1String("VALOR"))
            coluna.alignment = Qt::AlignRight | Qt::AlignVCenter;
        cxGridTransacaoDBTV->setColumnWidth(cxGridTransacaoDBTV->addColumn(coluna), c.largura);
    }
    cxGridTransacaoDBTV->setReadOnly(true);
    cxGridTransacaoDBTV->setColumnsFitWidth(true);
}

void TF_HistoricoTransacaoPagamento::createLayout()
{
    resize(980, 360);
    auto* corpo = new QVBoxLayout;
    corpo->setContentsMargins(6, 6, 6, 6);
    corpo->addWidget(cxGridTransacaoDBTV, 1);
    FormLayout->addLayout(corpo, 1);
}

void TF_HistoricoTransacaoPagamento::SetSequencialPedido(double ASequencialPedido)
{
    VSequencialPedido = ASequencialPedido;
}

// Closing first lets a window shown again read the history afresh with the new number. If no
// number was handed over, VSequencialPedido is still 0 and the query looks for order 0.
void TF_HistoricoTransacaoPagamento::FormShow()
{
    TF_Single_Form5::FormShow();
    Q_HistoricoTransacaoPagamento->close();
    Q_HistoricoTransacaoPagamento->paramByName(QStringLiteral("SEQUENCIAL_PEDIDO")).setAsFloat(VSequencialPedido);
    Q_HistoricoTransacaoPagamento->open();
}

// Display only: 1234.5 appears with a thousands separator and two decimals, while the field keeps
// its value.
void TF_HistoricoTransacaoPagamento::Q_HistoricoTransacaoPagamentoAfterOpen(platform::data::Dataset& DataSet)
{
    DataSet.fieldByName(QStringLiteral("VALOR"))->setDisplayFormat(QStringLiteral(",0.00"));
}

// Passes the same constant the form runs, so the catalogue's text cannot drift from it.
platform::data::StatementList approvals::catalogue::TF_HistoricoTransacaoPagamento()
{
    return {{"TF_HistoricoTransacaoPagamento.Q_HistoricoTransacaoPagamento", kHistorico,
             platform::data::Runs::EveryOpening}};
}
