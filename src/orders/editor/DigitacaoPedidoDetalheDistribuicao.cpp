// The order editor's distribution: the two mode boxes, the distribution tab's grid with its fifty
// quantity columns, and the buttons that open the store picker and the deliveries dialog.
#include "orders/editor/TF_DigitacaoPedidoDetalhe.h"

#include "frame/Globals.h"
#include "frame/TempQuery.h"
#include "frame/U_TORVA.h"
#include "orders/Statements.h"
#include "orders/editor/DigitacaoPedidoDetalheDistribuicaoSql.h"
#include "orders/editor/DistribuicaoRede.h"
#include "orders/editor/TF_DigitacaoPedidoDetalheDistribuicaoFilho.h"
#include "orders/editor/TF_DigitacaoPedidoDetalhesRedeLojas.h"
#include "orders/register/PedidoCabecalho.h"
#include "platform/Abort.h"
#include "platform/Lit.h"
#include "platform/data/FormatFloat.h"
#include "platform/data/Query.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FocusRules.h"
#include "platform/ui/Formats.h"
#include "platform/ui/HandlerGuard.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QTabWidget>
#include <QToolButton>

#include <memory>

namespace {

using platform::lit;
using platform::ui::MsgButtons;
using platform::ui::MsgKind;

// Shared by the check on the typed cell and the check before the row is posted, so the user reads
// the same text from both.
const QString kQuantidadeExcedida = QStringLiteral(
    "Operação não permitida! A quantidade total distribuída não pode ultrapassar a quantidade do pedido. Por favor "
    "verifique.");

// The same name serves as dataset field and as grid column: quantidade(7) gives QUANTIDADE_7. The
// numbers run from 1 to kColunas.
QString quantidade(int n) { return QStringLiteral("QUANTIDADE_%1").arg(n); }

// The row's distributed total with column coluna holding the typed value.
double calculaTotalDistribuido(platform::data::Dataset& linha, const QVariant& novoValor, int coluna)
{
    const QString texto = novoValor.toString().trimmed();
    // An emptied cell counts as 0, so deleting a quantity frees it for the other columns.
    const double novo = texto.isEmpty() ? 0 : platform::data::parseFloat(texto);
    if (!linha.isActive() || linha.isEmpty())
        return 0;
    double total = 0;
    // The typed value takes the place of the stored one in its own column. With 4 in column 1 and
    // 3 in column 2, typing 5 in column 2 gives 9; adding the old 3 as well would give 12 and
    // wrongly refuse an item of 10.
    for (int n = 1; n <= orders::distribuicao::kColunas; ++n)
        total += n == coluna ? novo : linha.fieldByName(quantidade(n))->asFloat();
    return total;
}

// The band of the fifty quantity columns (the first band holds the item's columns).
constexpr int kBandaDistribuicao = 1;

} // namespace

// Sets up the query, its update statement and its events before abreDistribuicaoRede first opens
// it, then the grid's columns and the buttons. The events carry a row's quantities from the grid
// to the database: the check and the total before the post, the sending after it.
void TF_DigitacaoPedidoDetalhe::wireDistribuicao()
{
    using platform::data::Dataset;
    Q_ItemDistribuicaoRede->setSqlText(lit(orders::editor::kItemDistribuicaoRede));
    UPD_ItemDistribuicaoRede.setModifySql(lit(orders::editor::kAtualizaQuantidades).split(u'\n'));
    Q_ItemDistribuicaoRede->setUpdateObject(&UPD_ItemDistribuicaoRede);
    Q_ItemDistribuicaoRede->afterOpen.add([this](Dataset& ds) { Q_ItemDistribuicaoRedeAfterOpen(ds); });
    Q_ItemDistribuicaoRede->beforePost.add([this](Dataset& ds) { Q_ItemDistribuicaoRedeBeforePost(ds); });
    Q_ItemDistribuicaoRede->afterPost.add([this](Dataset& ds) { Q_ItemDistribuicaoRedeAfterPost(ds); });
    // The form is the parent of this query and so deletes it; no other code has to.
    Q_Entregas = new platform::data::Query(&Data_Base(), this);
    Q_Entregas->setObjectName(QStringLiteral("Q_Entregas"));
    Q_Entregas->setSqlText(lit(orders::editor::kEntregas));

    cxGridDistribuicaoRede->setReadOnly(false); // the quantity columns follow the edit state
    cxGridDistribuicaoRede->setFixedBand(0);
    cxGridDistribuicaoRede->horizontalHeader()->setFixedHeight(32);
    cxGridDistribuicaoRede->setEnterMovesToNextCell(true);
    for (int n = 1; n <= orders::distribuicao::kColunas; ++n) {
        cxGridDistribuicaoRede->setColumnMinWidthOf(quantidade(n), 100);
        platform::ui::GridColumn& c =
            cxGridDistribuicaoRede->datasetModel()->column(cxGridDistribuicaoRede->columnOf(quantidade(n)));
        c.decimals = 3;
        // The column number is captured by value, so a validator still knows its own column after
        // the loop has ended.
        c.validate = [this, n](const QString& texto, QString& erro, bool& recusa) {
            cxGridDistribuicaoRedeDBBTVQUANTIDADEPropertiesValidate(n, texto, erro, recusa);
        };
    }
    platform::ui::setOnExit(cxGridDistribuicaoRede, [this] { cxGridDistribuicaoRedeExit(); });
    platform::ui::connectGuarded(btnDestinos, &QToolButton::clicked, this, [this] { btnDestinosClick(); });
    platform::ui::connectGuarded(btnEntregas, &QToolButton::clicked, this, [this] { btnEntregasClick(); });
}

void TF_DigitacaoPedidoDetalhe::abreDistribuicaoRede()
{
    // The query is closed first so that it opens with the key of the order now shown and reads its
    // rows afresh.
    Q_ItemDistribuicaoRede->close();
    Q_ItemDistribuicaoRede->paramByName(QStringLiteral("SEQUENCIAL_PEDIDO"))
        .setValue(campo("SEQUENCIAL_PEDIDO")->value());
    Q_ItemDistribuicaoRede->open();
}

// ---- the two mode boxes ----

void TF_DigitacaoPedidoDetalhe::ckbDistribuicaoRedeClick()
{
    if (!ckbDistribuicaoRede->isEnabled())
        return;
    // The two modes exclude each other, as they share one tab and one grid. The abort leaves
    // before marcaDistribuicao, so neither the order's flag nor the tab changes.
    if (ckbDistribuirPedidoFilho->isChecked()) {
        ckbDistribuicaoRede->setChecked(false); // the order keeps its flag; so does the box
        platform::ui::messageBox(
            QStringLiteral("Operação não permitida! Para ativar a Distribuição de Rede o parâmetro "
                           "Dividir em pedidos filhos para o mesmo cliente deverá estar desmarcado. "
                           "Verifique!"),
            MsgKind::Warning, MsgButtons::Ok);
        throw platform::Abort();
    }
    marcaDistribuicao(ckbDistribuicaoRede->isChecked(), "DISTRIBUICAO_REDE", QStringLiteral("Distribuição Rede"));
    ExibeDistribuirPedidoFilho();
}

void TF_DigitacaoPedidoDetalhe::ckbDistribuirPedidoFilhoClick()
{
    // isHidden tells whether the box itself was hidden. A box that is out of sight only because
    // its parent is not shown still counts as available, which isVisible would not give.
    if (ckbDistribuirPedidoFilho->isHidden())
        return;
    if (ckbDistribuicaoRede->isChecked()) {
        ckbDistribuirPedidoFilho->setChecked(false);
        platform::ui::messageBox(
            QStringLiteral("Operação não permitida! Para ativar a Dividir em pedidos filhos para o "
                           "mesmo cliente o parâmetro Distribuição de Rede deverá estar desmarcado. "
                           "Verifique!"),
            MsgKind::Warning, MsgButtons::Ok);
        throw platform::Abort();
    }
    marcaDistribuicao(ckbDistribuirPedidoFilho->isChecked(), "DISTRIBUIR_PEDIDO_FILHO",
                      QStringLiteral("Distribuição Pedido"));
}

// A mode box's tick: the order's flag while it is edited, and the tab with this caption shown or hidden.
void TF_DigitacaoPedidoDetalhe::marcaDistribuicao(bool marcado, const char* flag, const QString& titulo)
{
    // The flag is written only while the order can be edited, but the tab follows the box in
    // either case.
    if (editando() || inserindo())
        campo(flag)->setValue(marcado ? 1 : 0);
    const int aba = PageControl1->indexOf(tabDistribuicaoRede);
    if (marcado) {
        // Both modes use this tab, so its caption is set anew to name the mode just chosen.
        PageControl1->setTabText(aba, titulo);
        PageControl1->setTabVisible(aba, true);
        abreDistribuicaoRede();
    } else {
        // The rows are closed with the tab, so btnEntregasClick then reports no distribution, as
        // it first asks whether the query is active.
        Q_ItemDistribuicaoRede->close();
        PageControl1->setTabVisible(aba, false);
    }
}

// ---- the grid ----

void TF_DigitacaoPedidoDetalhe::MontaGradeDistribuicaoRede()
{
    // The item rows must exist before the query is opened, or items without a row yet would be
    // missing from the grid.
    GeraLinhasDistribuicaoRede();
    abreDistribuicaoRede();
    // The columns start out hidden because the grid may still show those of an earlier set of
    // destinations. When the order has no rows the method ends in this state, with the quantity
    // band hidden as well.
    for (int n = 1; n <= orders::distribuicao::kColunas; ++n)
        cxGridDistribuicaoRede->setColumnVisible(quantidade(n), false);
    cxGridDistribuicaoRede->setBandWidth(0, 531);
    cxGridDistribuicaoRede->setBandVisible(kBandaDistribuicao, false);
    if (Q_ItemDistribuicaoRede->isEmpty())
        return;
    const bool filhos = campo("DISTRIBUIR_PEDIDO_FILHO")->asInteger() == 1;
    if (filhos) {
        // With child orders the columns are headed by delivery dates, which come from this second
        // query and are read in step with the columns below.
        Q_Entregas->close();
        Q_Entregas->paramByName(QStringLiteral("SEQUENCIAL_PEDIDO")).setValue(campo("SEQUENCIAL_PEDIDO")->value());
        Q_Entregas->open();
        Q_Entregas->first();
    }
    // The first row alone decides which columns are in use: a column appears when that row has a
    // customer in its CODIGO_CLIENTE_n.
    Q_ItemDistribuicaoRede->first();
    int exibidas = 0;
    QStringList colunas;
    for (int n = 1; n <= orders::distribuicao::kColunas; ++n) {
        if (cxGridDistribuicaoRede->columnOf(quantidade(n)) < 0
            || Q_ItemDistribuicaoRede->fieldByName(QStringLiteral("CODIGO_CLIENTE_%1").arg(n))->isNull())
            continue;
        QString titulo;
        if (filhos) {
            // The deliveries move on only for a column in use, so the dates pair with the shown
            // columns and not with the column numbers. If columns 1 and 3 are in use, the first
            // date heads column 1 and the second heads column 3. Once the dates run out, the
            // caption is empty.
            titulo = Q_Entregas->eof()
                         ? QString()
                         : platform::ui::formatDate(Q_Entregas->fieldByName(QStringLiteral("DATA_ENTREGA"))->asDate());
            Q_Entregas->next();
        } else {
            // The caption has two lines, the customer's code and at most 11 characters of the
            // trade name.
            titulo =
                Q_ItemDistribuicaoRede->fieldByName(QStringLiteral("CODIGO_CLIENTE_%1").arg(n))->asString() + u'\n'
                + Q_ItemDistribuicaoRede->fieldByName(QStringLiteral("NOME_FANTASIA_%1").arg(n))->asString().left(11);
        }
        cxGridDistribuicaoRede->setColumnCaption(quantidade(n), titulo);
        cxGridDistribuicaoRede->setColumnVisible(quantidade(n), true);
        // The names are kept because the visibility set here is lost when the band is shown, and
        // the loop below restores it from this list.
        colunas << quantidade(n);
        ++exibidas;
    }
    if (exibidas > 0) {
        cxGridDistribuicaoRede->setBandVisible(kBandaDistribuicao, true);
        // Showing the band shows all its columns: only those in use stay.
        for (int n = 1; n <= orders::distribuicao::kColunas; ++n)
            cxGridDistribuicaoRede->setColumnVisible(quantidade(n), colunas.contains(quantidade(n)));
        cxGridDistribuicaoRede->setColumnVisible(QStringLiteral("ID_PEDIDO_DISTRIBUICAO_REDE"), false);
        cxGridDistribuicaoRede->setColumnsFitWidth(false);
        // The band grows with the columns in use: three of them give 240.
        cxGridDistribuicaoRede->setBandWidth(kBandaDistribuicao, 80 * exibidas);
    }
}

void TF_DigitacaoPedidoDetalhe::GeraLinhasDistribuicaoRede()
{
    const QVariant pedido = campo("SEQUENCIAL_PEDIDO")->value();
    // Rows are generated whatever the order's situation; only the copying of destinations below is
    // skipped for "C".
    orders::distribuicao::geraLinhas(pedido);
    if (campo("SITUACAO")->asString() == u"C")
        return;
    // Items added after the destinations were chosen take the order's destinations.
    for (const auto& [n, codigo] : orders::distribuicao::destinos(pedido))
        orders::distribuicao::defineDestino(pedido, n, codigo);
}

void TF_DigitacaoPedidoDetalhe::cxGridDistribuicaoRedeDBBTVQUANTIDADEPropertiesValidate(int n,
                                                                                        const QString& DisplayValue,
                                                                                        QString& ErrorText, bool& Error)
{
    // The grid still holds the old value while the cell is validated, so the total is worked out
    // with the typed text in place of column n. A total equal to the item's quantity passes: for
    // an item of 10, a total of 10 is accepted and 10.5 is refused.
    const double total = calculaTotalDistribuido(*Q_ItemDistribuicaoRede, DisplayValue, n);
    if (total > Q_ItemDistribuicaoRede->fieldByName(QStringLiteral("QUANTIDADE"))->asFloat()) {
        Error = true;
        ErrorText = kQuantidadeExcedida;
    }
}

// The formats are set after each opening, because abreDistribuicaoRede closes and reopens the
// query. They change only what is displayed, not the stored values.
void TF_DigitacaoPedidoDetalhe::Q_ItemDistribuicaoRedeAfterOpen(platform::data::Dataset& DataSet)
{
    DataSet.fieldByName(QStringLiteral("TOTAL_DISTRIBUIDO"))->setDisplayFormat(QStringLiteral("###,###0.000"));
    DataSet.fieldByName(QStringLiteral("PESO_ITEM"))->setDisplayFormat(QStringLiteral("###,###0.000"));
    DataSet.fieldByName(QStringLiteral("QUANTIDADE_ITEM"))->setDisplayFormat(QStringLiteral("###,##0.#"));
}

void TF_DigitacaoPedidoDetalhe::Q_ItemDistribuicaoRedeBeforePost(platform::data::Dataset& DataSet)
{
    // The validator sees one typed cell at a time; here the row is summed as it is about to be
    // stored. If the sum exceeds the item's quantity, the abort ends the handler before the total
    // is written.
    double soma = 0;
    for (int n = 1; n <= orders::distribuicao::kColunas; ++n)
        soma += DataSet.fieldByName(quantidade(n))->asFloat();
    if (DataSet.fieldByName(QStringLiteral("QUANTIDADE"))->asFloat() < soma) {
        platform::ui::messageBox(kQuantidadeExcedida, MsgKind::Error, MsgButtons::Ok);
        throw platform::Abort();
    }
    // TOTAL_DISTRIBUIDO is derived from the columns at this point, so the stored total agrees with
    // the quantities posted beside it.
    DataSet.fieldByName(QStringLiteral("TOTAL_DISTRIBUIDO"))->setValue(soma);
}

void TF_DigitacaoPedidoDetalhe::Q_ItemDistribuicaoRedeAfterPost(platform::data::Dataset& DataSet)
{
    // A posted row is sent to the database at once and does not wait for the order to be saved.
    // The updates must be applied before they are committed.
    DataSet.applyUpdates();
    DataSet.commitUpdates();
}

void TF_DigitacaoPedidoDetalhe::cxGridDistribuicaoRedeExit()
{
    // A row still being edited when the focus leaves the grid is posted here, which runs the
    // check, the total and the sending. In other states there is nothing to post.
    if (Q_ItemDistribuicaoRede->state() == platform::data::DatasetState::Edit)
        Q_ItemDistribuicaoRede->post();
}

// ---- the dialogs ----

void TF_DigitacaoPedidoDetalhe::gravaAntesDosDestinos()
{
    if (!editando() && !inserindo())
        return;
    // The dialogs work on the order by its key, so it has to be saved before they open. Saving
    // ends the edit, so it is started again and the user can go on with the order, even one that
    // was being inserted.
    Grava();
    MainTable->edit();
}

void TF_DigitacaoPedidoDetalhe::btnDestinosClick()
{
    gravaAntesDosDestinos();
    // The destructor rebuilds the grid however the dialog ends, by closing or by an exception. The
    // guard is needed because an exception that leaves a destructor during unwinding ends the
    // program. Since remonta is declared before dialogo, it is destroyed after it: the dialog is
    // already gone when the grid is rebuilt. A failed save above throws before remonta exists, and
    // then nothing is rebuilt.
    struct Remonta {
        TF_DigitacaoPedidoDetalhe* ed;
        ~Remonta()
        {
            platform::ui::guard([this] { ed->MontaGradeDistribuicaoRede(); }, ed);
        }
    } remonta{this};
    auto dialogo = std::make_unique<TF_DigitacaoPedidoDetalhesRedeLojas>(this);
    dialogo->showModal();
}

void TF_DigitacaoPedidoDetalhe::btnEntregasClick()
{
    gravaAntesDosDestinos();
    // Works as in btnDestinosClick: the declaration must stay ahead of the dialog's so that the
    // grid is rebuilt last.
    struct Remonta {
        TF_DigitacaoPedidoDetalhe* ed;
        ~Remonta()
        {
            platform::ui::guard([this] { ed->MontaGradeDistribuicaoRede(); }, ed);
        }
    } remonta{this};
    QDate emissao = campo("DATA_EMISSAO")->asDate();
    // An order without an issue date takes the server's date, which does not depend on the clock
    // of the user's machine.
    if (campo("DATA_EMISSAO")->isNull())
        emissao = DataHoraServidor().date();
    auto dialogo = std::make_unique<TF_DigitacaoPedidoDetalheDistribuicaoFilho>(this);
    dialogo->setSequencialPedidoOrigem(campo("SEQUENCIAL_PEDIDO")->asFloat());
    dialogo->setCodigoClienteOrigem(campo("CODIGO_CLIENTE")->asFloat());
    dialogo->setNomeClienteOrigem(campo("NOME_CLIENTE")->asString());
    dialogo->setDataEmissaoPedidoOrigem(emissao);
    // The total is read only from an open query that has a row. A closed or empty one, or a total
    // of 0, tells the dialog that nothing is distributed yet.
    dialogo->setPossuiDistribuicao(
        Q_ItemDistribuicaoRede->isActive() && !Q_ItemDistribuicaoRede->isEmpty()
        && Q_ItemDistribuicaoRede->fieldByName(QStringLiteral("TOTAL_DISTRIBUIDO_GERAL"))->asFloat() > 0);
    dialogo->showModal();
}

platform::data::StatementList orders::catalogue::DigitacaoPedidoDetalheDistribuicao()
{
    using namespace orders::editor;
    using platform::data::Runs;
    // The entries name the same constants that wireDistribuicao gives to the queries, so a change
    // to a statement reaches both.
    return {
        {"TF_DigitacaoPedidoDetalhe.Q_ItemDistribuicaoRede", kItemDistribuicaoRede, Runs::EveryOpening},
        {"TF_DigitacaoPedidoDetalhe.UPD_ItemDistribuicaoRede (modify)", kAtualizaQuantidades},
        {"TF_DigitacaoPedidoDetalhe.Q_Entregas", kEntregas},
    };
}
