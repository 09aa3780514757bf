/*
 * Runs the print dialog of the order list: the user picks a layout and a page format, and
 * imprime() opens the orders and sends them to the A4 report or to the dot-matrix routine. Both
 * paths use abreItens() to load the items of the current row of Q_Pedidos, so the position of that
 * query decides which items are seen. The form reads the company and the print model from the list
 * form F_DigitacaoPedido, which must exist, and model B fixes the choices. Orders are marked as
 * printed after an A4 print that printReport confirms.
 */
#include "orders/impressao/TF_DigitacaoPedidoParametroRelatorio.h"

#include "base/TF_Preview.h"
#include "frame/Globals.h"
#include "frame/U_TORVA.h"
#include "orders/Statements.h"
#include "orders/impressao/PedidoMatricial.h"
#include "orders/impressao/PedidosImpressaoSql.h"
#include "orders/register/PedidoCabecalho.h"
#include "orders/register/TF_DigitacaoPedido.h"
#include "platform/Lit.h"
#include "platform/data/Field.h"
#include "platform/data/Query.h"
#include "platform/data/TransactionScope.h"
#include "platform/report/PreviewWindow.h"
#include "platform/report/Report.h"
#include "platform/report/ReportOutput.h"
#include "platform/report/TextPagePreview.h"
#include "platform/report/TextPrinter.h"
#include "platform/report/TextSinks.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/RadioGroup.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QPrintDialog>
#include <QPrinter>

#include <exception>

namespace {

using platform::lit;
using orders::impressao::FormatoPagina;
using orders::impressao::LayoutRelatorio;

// Positions in RadioGroup1, not LayoutRelatorio values: distribution is 2 here and 1 there, and
// the dot-matrix entry has no counterpart, so an index must not be cast to that enum.
enum Layout { kVenda = 0, kVendaMatricial = 1, kDistribuicao = 2 };

const QString kTitulo = QStringLiteral("Impressão de Pedidos");

// The dot-matrix job on screen, from where it can be printed on a page printer.
void mostraPaginas(const platform::report::TextJob& job, QWidget* parent)
{
    platform::report::PreviewWindow janela(parent);
    janela.setWindowTitle(job.title);
    janela.resize(1000, 760);
    janela.setPages(platform::report::textPagePictures(job));
    // The action holds references to the job and the window. They stay valid because runModal
    // below returns only when the window closes, with both still in scope.
    janela.setPrintAction([&job, &janela] {
        QPrinter impressora;
        QPrintDialog dialogo(&impressora, &janela);
        if (platform::ui::runModal(&dialogo) == QDialog::Accepted)
            platform::report::printTextJob(job, impressora);
    });
    platform::ui::runModal(&janela);
}

} // namespace

TF_DigitacaoPedidoParametroRelatorio::TF_DigitacaoPedidoParametroRelatorio(QWidget* owner) : TF_Print_Form5(owner)
{
    createComponents();
}

TF_DigitacaoPedidoParametroRelatorio::~TF_DigitacaoPedidoParametroRelatorio() = default;

void TF_DigitacaoPedidoParametroRelatorio::createComponents()
{
    setObjectName(QStringLiteral("F_DigitacaoPedidoParametroRelatorio"));
    setWindowTitle(kTitulo);
    auto* corpo = new QWidget(this);
    auto* grade = new QGridLayout(corpo);
    Label1 = new QLabel(QStringLiteral("Empresa"), corpo);
    lblEmpresa = new QLabel(corpo);
    lblEmpresa->setObjectName(QStringLiteral("lblEmpresa"));
    RadioGroup1 = new platform::ui::RadioGroup(QStringLiteral("Layout"), corpo);
    RadioGroup1->setObjectName(QStringLiteral("RadioGroup1"));
    // The sequence must follow the Layout enum, whose values are compared with itemIndex().
    RadioGroup1->setItems(
        {QStringLiteral("Venda"), QStringLiteral("Venda (Matricial)"), QStringLiteral("Distribuição")});
    RadioGroup1->setItemIndex(kVenda);
    RadioGroup2 = new platform::ui::RadioGroup(QStringLiteral("Formato Página"), corpo);
    RadioGroup2->setObjectName(QStringLiteral("RadioGroup2"));
    // These match FormatoPagina value for value, 0 to 2, because MontaRelatorio casts the index
    // straight to it.
    RadioGroup2->setItems(
        {QStringLiteral("Contínuo"), QStringLiteral("Um por Página"), QStringLiteral("Dois por Página")});
    RadioGroup2->setItemIndex(int(FormatoPagina::Continuo));
    CheckBox2 = new QCheckBox(QStringLiteral("Somente Pedidos não Impressos"), corpo);
    CheckBox2->setObjectName(QStringLiteral("CheckBox2"));
    CheckBox2->setEnabled(false);
    grade->addWidget(Label1, 0, 0);
    grade->addWidget(lblEmpresa, 0, 1);
    grade->addWidget(RadioGroup1, 1, 0);
    grade->addWidget(RadioGroup2, 1, 1);
    grade->addWidget(CheckBox2, 2, 0, 1, 2);
    FormLayout->addWidget(corpo, 1);
    setFixedSize(481, 230);

    Q_Pedidos = new platform::data::Query(&Data_Base(), this);
    Q_Pedidos->setObjectName(QStringLiteral("Q_Pedidos"));
    // Only the text is set here. imprime() opens this query, and abreItens() opens Q_ItemPedido
    // once there is a current order to take the key from.
    Q_Pedidos->setSqlText(orders::impressao::pedidosImpressao());
    Q_ItemPedido = new platform::data::Query(&Data_Base(), this);
    Q_ItemPedido->setObjectName(QStringLiteral("Q_ItemPedido"));
    Q_ItemPedido->setSqlText(lit(orders::impressao::kItemPedido));

    // Connected after the starting indexes are set, so building the form runs neither handler.
    platform::ui::connectGuarded(RadioGroup1, &platform::ui::RadioGroup::itemClicked, this,
                                 [this](int) { RadioGroup1Click(); });
    platform::ui::connectGuarded(RadioGroup2, &platform::ui::RadioGroup::itemClicked, this,
                                 [this](int) { RadioGroup2Click(); });
}

bool TF_DigitacaoPedidoParametroRelatorio::modeloB() const
{
    // Looks at the current row of the list. A closed or empty list counts as not model B, and
    // those tests come first so that the field is read only when there is a row.
    platform::data::Query& lista = *F_DigitacaoPedido->MainTable;
    return lista.isActive() && !lista.isEmpty()
           && lista.fieldByName(QStringLiteral("MODELO_IMPRESSAO_PEDIDO"))->asString() == u"B";
}

void TF_DigitacaoPedidoParametroRelatorio::FormShow()
{
    TF_Print_Form5::FormShow();
    TF_DigitacaoPedido& lista = *F_DigitacaoPedido;
    // The label keeps its earlier text when the company query is closed or has no row for the
    // list's company.
    if (lista.Cabecalho.Q_Empresa->isActive()
        && lista.Cabecalho.Q_Empresa->locate(QStringLiteral("CODIGO_EMPRESA"), lista.Empresa()))
        lblEmpresa->setText(lista.Cabecalho.Q_Empresa->fieldByName(QStringLiteral("RAZAO_SOCIAL"))->asString());
    if (modeloB()) {
        // The layout index is for show, as MontaRelatorio asks modeloB() itself. The page format,
        // however, is read from RadioGroup2, so one order per page takes effect only because it is
        // set here.
        RadioGroup1->setItemIndex(kVenda);
        RadioGroup2->setItemIndex(int(FormatoPagina::UmPorPagina));
        RadioGroup1->setEnabled(false);
        RadioGroup2->setEnabled(false);
    }
    CheckBox2->setEnabled(false);
}

void TF_DigitacaoPedidoParametroRelatorio::RadioGroup1Click()
{
    // Only the enabled state changes, so a tick survives a switch to another layout; imprime()
    // therefore tests the layout as well as the box.
    CheckBox2->setEnabled(RadioGroup1->itemIndex() == kDistribuicao);
    // Moves away from the continuous format, which RadioGroup2Click refuses for this layout, and
    // replaces an earlier choice of one per page too.
    if (RadioGroup1->itemIndex() == kVendaMatricial)
        RadioGroup2->setItemIndex(int(FormatoPagina::DoisPorPagina));
}

void TF_DigitacaoPedidoParametroRelatorio::RadioGroup2Click()
{
    if (RadioGroup2->itemIndex() != int(FormatoPagina::Continuo) || RadioGroup1->itemIndex() != kVendaMatricial)
        return;
    platform::ui::messageBox(QStringLiteral("Opção não permitida para \"Venda (Matricial)\""),
                             platform::ui::MsgKind::Information, platform::ui::MsgButtons::Ok, QString(), this);
    RadioGroup2->setItemIndex(int(FormatoPagina::DoisPorPagina));
}

void TF_DigitacaoPedidoParametroRelatorio::B_VisualizaClick()
{
    TF_Print_Form5::B_VisualizaClick();
    imprime(true);
}

void TF_DigitacaoPedidoParametroRelatorio::B_ImprimeClick()
{
    TF_Print_Form5::B_ImprimeClick();
    imprime(false);
}

void TF_DigitacaoPedidoParametroRelatorio::abreItens()
{
    // Closed before the new key is set, so that opening runs the statement for that key. The key
    // comes from the current row of Q_Pedidos, which has to be open and on a row.
    Q_ItemPedido->close();
    Q_ItemPedido->paramByName(QStringLiteral("SEQUENCIAL_PEDIDO"))
        .setValue(Q_Pedidos->fieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->value());
    Q_ItemPedido->open();
}

std::unique_ptr<platform::report::Report> TF_DigitacaoPedidoParametroRelatorio::MontaRelatorio(bool mostraDivergencia)
{
    using namespace orders::impressao;
    LayoutRelatorio layout =
        RadioGroup1->itemIndex() == kDistribuicao ? LayoutRelatorio::Distribuicao : LayoutRelatorio::Venda;
    // Model B overrides whatever the radio group shows.
    if (modeloB())
        layout = LayoutRelatorio::ModeloB;
    if (!logotipoLido_) {
        // Set before the read, so that a company without a logo, or a read that fails, is not
        // tried again at the next print from this form.
        logotipoLido_ = true;
        logotipo_ = LogotipoEmpresa(); // none when the company has no logo or it cannot be read
    }
    DadosRelatorio dados;
    dados.pedidos = Q_Pedidos;
    dados.itens = Q_ItemPedido;
    dados.abreItens = [this] { abreItens(); };
    dados.mostraDivergencia = mostraDivergencia;
    dados.logotipo = logotipo_;
    vQtdePedidos = 1;
    return montaRelatorioPedidos(layout, FormatoPagina(RadioGroup2->itemIndex()), std::move(dados));
}

void TF_DigitacaoPedidoParametroRelatorio::imprime(bool visualiza)
{
    Q_Pedidos->close();
    // Not-yet-printed orders only while the box is ticked, and only for the distribution layout.
    const bool naoImpressos = !modeloB() && RadioGroup1->itemIndex() == kDistribuicao && CheckBox2->isChecked();
    // The filter is cleared as well as set; otherwise a distribution print with the box ticked
    // would leave it on for the next run. The statement turns a null IMPRESSO into 0, so orders
    // that were never marked pass it.
    Q_Pedidos->setFilter(naoImpressos ? QStringLiteral("IMPRESSO = 0") : QString());
    Q_Pedidos->setFiltered(naoImpressos);
    Q_Pedidos->open();
    Q_Pedidos->first();
    if (Q_Pedidos->eof())
        return;

    // Model B is tested first, so it goes to the A4 report whatever the index says.
    if (!modeloB() && RadioGroup1->itemIndex() == kVendaMatricial) {
        ImprimePedidoMatricial(visualiza);
        return;
    }

    // The divergence note is decided once, from the first order's items.
    abreItens();
    bool divergencia = false;
    for (Q_ItemPedido->first(); !Q_ItemPedido->eof(); Q_ItemPedido->next())
        divergencia =
            divergencia || Q_ItemPedido->fieldByName(QStringLiteral("PROBLEMA_CADASTRAL"))->asString() == u"*";

    // The keys are collected now, because laying out the report moves Q_Pedidos. They come from
    // the same opened and filtered rows the report reads, so the orders marked afterwards are the
    // ones it was given.
    QList<QVariant> pedidos;
    for (Q_Pedidos->first(); !Q_Pedidos->eof(); Q_Pedidos->next())
        pedidos << Q_Pedidos->fieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->value();
    Q_Pedidos->first();

    auto rel = MontaRelatorio(divergencia);
    if (visualiza) {
        F_Preview.create(this);
        // Held until the end of the block, so the preview form is released after Execute,
        // including when Execute throws.
        auto libera = F_Preview.releaseAfterUse();
        F_Preview->Execute(*rel);
        return;
    }
    // A preview has already returned above and marks nothing; here the marking waits for
    // printReport to return true.
    if (platform::report::printReport(*rel, *PrintDialog1, true, this))
        marcaImpressos(pedidos);
}

void TF_DigitacaoPedidoParametroRelatorio::marcaImpressos(const QList<QVariant>& pedidos)
{
    // One transaction covers all the orders. commit() is reached only after the last update, so an
    // exception on the way skips it.
    platform::data::TransactionScope tx(Data_Base());
    platform::data::Query q(&Data_Base());
    q.setSqlText(lit(orders::impressao::kPedidoImpresso));
    for (const QVariant& pedido : pedidos) {
        q.paramByName(QStringLiteral("SEQUENCIAL_PEDIDO")).setValue(pedido);
        q.execSql();
    }
    tx.commit();
}

void TF_DigitacaoPedidoParametroRelatorio::ImprimePedidoMatricial(bool visualiza)
{
    platform::report::TextPrinter rd;
    rd.TamanhoQteLPP = 6;
    rd.FonteTamanhoPadrao = platform::report::Pitch::Cpi10;
    rd.TamanhoQteColunas = 80;
    // The page length and the last argument of ImprimePedidoMatricial below rest on the same test
    // and have to agree: 33 lines for a page with one order, 66 for a page with two blocks.
    rd.TamanhoQteLinhas = RadioGroup2->itemIndex() == int(FormatoPagina::UmPorPagina) ? 33 : 66;
    rd.title = kTitulo;
    rd.transliterate = true;
    // A sink set on the form takes the job directly, with no preview window and no printer dialog,
    // and visualiza then has no effect.
    if (SaidaMatricial) {
        rd.setSink(SaidaMatricial);
    } else {
        // Receives the whole job and decides what becomes of it: shown on screen, or printed once
        // the dialog is accepted. Cancelling the dialog prints nothing.
        rd.setSink(std::make_shared<platform::report::CallbackTextSink>(
            [this, visualiza](const platform::report::TextJob& job) {
                if (visualiza) {
                    mostraPaginas(job, this);
                    return;
                }
                QPrintDialog dialogo(PrintDialog1, this);
                if (platform::ui::runModal(&dialogo) == QDialog::Accepted)
                    platform::report::printTextJob(job, *PrintDialog1);
            }));
    }
    rd.Abrir();
    std::exception_ptr falha;
    try {
        orders::impressao::ImprimePedidoMatricial(
            rd, *Q_Pedidos, *Q_ItemPedido, [this] { abreItens(); },
            RadioGroup2->itemIndex() == int(FormatoPagina::UmPorPagina));
    } catch (...) {
        // Kept instead of being passed on at once, so that the job opened by Abrir() is closed
        // before the caller sees the failure.
        falha = std::current_exception();
    }
    if (falha) {
        // The job is closed without delivering a half-printed one.
        rd.setSink(nullptr);
        // Has to follow the removal of the sink, since closing with the sink still set would hand
        // over the unfinished job.
        rd.Fechar();
        std::rethrow_exception(falha);
    }
    rd.Fechar();
}

platform::data::StatementList orders::catalogue::TF_DigitacaoPedidoParametroRelatorio()
{
    using platform::data::Runs;
    // Lists the statements this form runs under its own name. The order statement comes with its
    // marker replaced by kFiltroChave, that is, limited to the orders under key 2 of the work
    // table.
    return {
        {"TF_DigitacaoPedidoParametroRelatorio.Q_Pedidos",
         orders::impressao::pedidosImpressao(),
         Runs::OnDemand,
         {{"/*FILTRO*/", orders::impressao::kFiltroChave}}},
        {"TF_DigitacaoPedidoParametroRelatorio.Q_ItemPedido", orders::impressao::kItemPedido, Runs::OnDemand},
        {"TF_DigitacaoPedidoParametroRelatorio.Q_Pedido_Impresso", orders::impressao::kPedidoImpresso, Runs::OnDemand},
    };
}
