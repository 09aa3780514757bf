// The order editor's chain distribution panel: the two mode boxes, the distribution tab's grid with its
// fifty quantity columns, and the buttons that open the store picker and the deliveries dialog.
#include "orders/editor/PainelDistribuicaoRede.h"

#include "frame/Globals.h"
#include "frame/U_TORVA.h"
#include "orders/Statements.h"
#include "orders/editor/DigitacaoPedidoDetalheDistribuicaoSql.h"
#include "orders/editor/DistribuicaoRede.h"
#include "orders/editor/TF_DigitacaoPedidoDetalheDistribuicaoFilho.h"
#include "orders/editor/TF_DigitacaoPedidoDetalhesRedeLojas.h"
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
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>

namespace {

using platform::lit;
using platform::ui::MsgButtons;
using platform::ui::MsgKind;

const QString kQuantidadeExcedida = QStringLiteral(
    "Operação não permitida! A quantidade total distribuída não pode ultrapassar a quantidade do pedido. Por favor "
    "verifique.");

// The same name serves the dataset field and the grid column, so one number from 1 to 50 leads to
// both.
QString quantidade(int n) { return QStringLiteral("QUANTIDADE_%1").arg(n); }

// The row's distributed total with column coluna holding the typed value.
double calculaTotalDistribuido(platform::data::Dataset& linha, const QVariant& novoValor, int coluna)
{
    // A blank cell counts as 0, so emptying it frees its quantity. Text that is not a number
    // raises an error in parseFloat.
    const QString texto = novoValor.toString().trimmed();
    const double novo = texto.isEmpty() ? 0 : platform::data::parseFloat(texto);
    if (!linha.isActive() || linha.isEmpty())
        return 0;
    double total = 0;
    // The typed value is not in the row yet, so it replaces the stored one in the sum. With 10 in
    // column 1 and 5 in column 2, typing 8 in column 2 gives 18, not 15 or 23.
    for (int n = 1; n <= orders::distribuicao::kColunas; ++n)
        total += n == coluna ? novo : linha.fieldByName(quantidade(n))->asFloat();
    return total;
}

// The band of the fifty quantity columns (the first band holds the item's columns).
constexpr int kBandaDistribuicao = 1;

} // namespace

namespace orders::editor {

using platform::ui::DataGrid;
using platform::ui::GridColumn;

PainelDistribuicaoRede::PainelDistribuicaoRede(QWidget& tela, platform::data::Query* const& cabecalho, Tela ligacoes)
    : QObject(&tela), tela_(tela), cabecalho_(cabecalho), ligacoes_(std::move(ligacoes))
{
    // Created here, before the grid that criaAba() ties to it, while its SQL and handlers follow
    // in liga(). With cached updates a posted row stays in memory until the afterPost handler
    // applies it.
    Q_ItemDistribuicaoRede = new platform::data::Query(&Data_Base(), this);
    Q_ItemDistribuicaoRede->setObjectName(QStringLiteral("Q_ItemDistribuicaoRede"));
    Q_ItemDistribuicaoRede->setCachedUpdates(true);
}

platform::data::Field* PainelDistribuicaoRede::campo(const char* nome) const
{
    return cabecalho_->fieldByName(lit(nome));
}

bool PainelDistribuicaoRede::emEdicao() const
{
    // Header fields may only be written in these two states, so both the flag and the save before
    // a dialog ask here first.
    const platform::data::DatasetState estado = cabecalho_->state();
    return estado == platform::data::DatasetState::Edit || estado == platform::data::DatasetState::Insert;
}

// ---- components ----

void PainelDistribuicaoRede::criaModos()
{
    ckbDistribuicaoRede = new QCheckBox(QStringLiteral("Distribuição Rede"), &tela_);
    ckbDistribuicaoRede->setObjectName(QStringLiteral("ckbDistribuicaoRede"));
    pnlDistribuirPedidoFilho = new QFrame(&tela_);
    pnlDistribuirPedidoFilho->setObjectName(QStringLiteral("pnlDistribuirPedidoFilho"));
    ckbDistribuirPedidoFilho = new QCheckBox(QStringLiteral("Dividir em pedidos filhos para o mesmo cliente"), &tela_);
    ckbDistribuirPedidoFilho->setObjectName(QStringLiteral("ckbDistribuirPedidoFilho"));
}

void PainelDistribuicaoRede::criaAba()
{
    // Must run before montaAba(), which lays out these widgets and then connects them in liga().
    // The mode boxes from criaModos() are connected there too, so they have to exist by then as
    // well.
    tabDistribuicaoRede = new QWidget(&tela_);
    tabDistribuicaoRede->setObjectName(QStringLiteral("tabDistribuicaoRede"));
    const auto botao = [this](const char* nome, const char* legenda) {
        auto* b = new QToolButton(&tela_);
        b->setObjectName(lit(nome));
        b->setText(lit(legenda));
        b->setToolTip(QStringLiteral("Adicionar Clientes Distribuição"));
        return b;
    };
    btnDestinos = botao("btnDestinos", "Destinos");
    btnEntregas = botao("btnEntregas", "Entregas");
    cxGridDistribuicaoRede = new DataGrid(&tela_);
    cxGridDistribuicaoRede->setObjectName(QStringLiteral("cxGridDistribuicaoRede"));
    cxGridDistribuicaoRede->setDataset(Q_ItemDistribuicaoRede);
    // Each accepted quantity is posted at once, so the post check, the row total and the write to
    // the database follow cell by cell.
    cxGridDistribuicaoRede->datasetModel()->setPostPerCell(true);
    const auto coluna = [](const char* nome, const char* titulo, Qt::Alignment alinhamento) {
        GridColumn c(lit(nome));
        c.caption = lit(titulo);
        c.alignment = alinhamento;
        return c;
    };
    const Qt::Alignment esquerda = Qt::AlignLeft | Qt::AlignVCenter, direita = Qt::AlignRight | Qt::AlignVCenter;
    QStringList fixas, distribuicao{QStringLiteral("ID_PEDIDO_DISTRIBUICAO_REDE")};
    // These columns fill the first band, and their field names are collected in the order they are
    // added so that the band lists them the same way.
    for (GridColumn c : {coluna("CODIGO_PRODUTO", "Produto", esquerda), coluna("DESCRICAO", "Descrição", esquerda),
                         coluna("QUANTIDADE_ITEM", "Qtde", direita), coluna("PESO_ITEM", "Peso", direita),
                         coluna("TIPO_UNIDADE_MEDIDA", "Und.", esquerda),
                         coluna("TOTAL_DISTRIBUIDO", "Total   Distribuido", direita)}) {
        fixas << c.fieldName;
        cxGridDistribuicaoRede->addColumn(c);
    }
    cxGridDistribuicaoRede->addColumn(coluna("ID_PEDIDO_DISTRIBUICAO_REDE", "", esquerda));
    cxGridDistribuicaoRede->setColumnVisible(QStringLiteral("ID_PEDIDO_DISTRIBUICAO_REDE"), false);
    // All fifty columns are created now and kept hidden; montaGrade() later shows those that have
    // a destination. They are the columns opened for typing here.
    for (int n = 1; n <= orders::distribuicao::kColunas; ++n) {
        GridColumn c(quantidade(n));
        c.alignment = Qt::AlignCenter;
        c.readOnly = false;
        distribuicao << c.fieldName;
        cxGridDistribuicaoRede->addColumn(c);
        cxGridDistribuicaoRede->setColumnWidthOf(c.fieldName, 100);
        cxGridDistribuicaoRede->setColumnVisible(c.fieldName, false);
    }
    // The order of the two addBand calls matters: the item band becomes band 0 and the
    // distribution band becomes band 1, the index kBandaDistribuicao holds.
    cxGridDistribuicaoRede->addBand(QString(), fixas);
    cxGridDistribuicaoRede->setBandVisible(
        cxGridDistribuicaoRede->addBand(QStringLiteral("Distribuição"), distribuicao), false);
}

void PainelDistribuicaoRede::montaModos(QHBoxLayout& linha)
{
    linha.addWidget(ckbDistribuicaoRede);
    auto* filho = new QHBoxLayout(pnlDistribuirPedidoFilho);
    filho->setContentsMargins(0, 0, 0, 0);
    filho->addWidget(ckbDistribuirPedidoFilho);
    pnlDistribuirPedidoFilho->setVisible(false);
    linha.addWidget(pnlDistribuirPedidoFilho);
}

void PainelDistribuicaoRede::montaAba(QTabWidget& abas)
{
    // The tab widget is kept because marcaDistribuicao() looks the tab up in it to rename, show or
    // hide it. liga() runs last, when every widget it connects has been created.
    abas_ = &abas;
    auto* botoes = new QHBoxLayout;
    botoes->addWidget(btnDestinos);
    botoes->addWidget(btnEntregas);
    botoes->addStretch(1);
    auto* r = new QVBoxLayout(tabDistribuicaoRede);
    r->setContentsMargins(2, 2, 2, 2);
    r->addLayout(botoes);
    r->addWidget(cxGridDistribuicaoRede);
    abas.addTab(tabDistribuicaoRede, QStringLiteral("Distribuição Rede"));
    liga();
}

void PainelDistribuicaoRede::liga()
{
    using platform::data::Dataset;
    using platform::ui::connectGuarded;
    Q_ItemDistribuicaoRede->setSqlText(lit(orders::editor::kItemDistribuicaoRede));
    // The update object takes its statement as a list of lines, so the text is split at the line
    // breaks.
    UPD_ItemDistribuicaoRede.setModifySql(lit(orders::editor::kAtualizaQuantidades).split(u'\n'));
    Q_ItemDistribuicaoRede->setUpdateObject(&UPD_ItemDistribuicaoRede);
    // The formats belong to the fields of the open dataset, so they are given at each opening.
    Q_ItemDistribuicaoRede->afterOpen.add([](Dataset& ds) {
        ds.fieldByName(QStringLiteral("TOTAL_DISTRIBUIDO"))->setDisplayFormat(QStringLiteral("###,###0.000"));
        ds.fieldByName(QStringLiteral("PESO_ITEM"))->setDisplayFormat(QStringLiteral("###,###0.000"));
        ds.fieldByName(QStringLiteral("QUANTIDADE_ITEM"))->setDisplayFormat(QStringLiteral("###,##0.#"));
    });
    // The check runs before the post and can stop it by throwing; only a row that passes reaches
    // afterPost. There it is applied and its cached change dropped, so quantities are stored
    // without waiting for the order to be saved.
    Q_ItemDistribuicaoRede->beforePost.add([this](Dataset& ds) { antesDeGravar(ds); });
    Q_ItemDistribuicaoRede->afterPost.add([](Dataset& ds) {
        ds.applyUpdates();
        ds.commitUpdates();
    });
    Q_Entregas = new platform::data::Query(&Data_Base(), this);
    Q_Entregas->setObjectName(QStringLiteral("Q_Entregas"));
    Q_Entregas->setSqlText(lit(orders::editor::kEntregas));

    cxGridDistribuicaoRede->setReadOnly(false); // the quantity columns follow the edit state
    cxGridDistribuicaoRede->setFixedBand(0);
    cxGridDistribuicaoRede->horizontalHeader()->setFixedHeight(32);
    cxGridDistribuicaoRede->setEnterMovesToNextCell(true);
    // Each column's check captures its own n by value, so it knows which stored quantity the typed
    // text replaces. The columns must already be in the grid, as criaAba() leaves them.
    for (int n = 1; n <= orders::distribuicao::kColunas; ++n) {
        cxGridDistribuicaoRede->setColumnMinWidthOf(quantidade(n), 100);
        platform::ui::GridColumn& c =
            cxGridDistribuicaoRede->datasetModel()->column(cxGridDistribuicaoRede->columnOf(quantidade(n)));
        c.decimals = 3;
        c.validate = [this, n](const QString& texto, QString& erro, bool& recusa) {
            validaQuantidade(n, texto, erro, recusa);
        };
    }
    // Leaving the grid posts a row still in edit, so a quantity is not left pending when the focus
    // moves to another control.
    platform::ui::setOnExit(cxGridDistribuicaoRede, [this] { gravaPendente(); });
    // clicked is sent for the user's clicks and not for setChecked(), so the handlers can untick a
    // box without running themselves again.
    connectGuarded(ckbDistribuicaoRede, &QCheckBox::clicked, this, [this] { ckbDistribuicaoRedeClick(); });
    connectGuarded(ckbDistribuirPedidoFilho, &QCheckBox::clicked, this, [this] { ckbDistribuirPedidoFilhoClick(); });
    connectGuarded(btnDestinos, &QToolButton::clicked, this, [this] { btnDestinosClick(); });
    connectGuarded(btnEntregas, &QToolButton::clicked, this, [this] { btnEntregasClick(); });
}

void PainelDistribuicaoRede::abre()
{
    // Closed and opened again even for the same order, so rows and destinations written by
    // separate statements are read back.
    Q_ItemDistribuicaoRede->close();
    Q_ItemDistribuicaoRede->paramByName(QStringLiteral("SEQUENCIAL_PEDIDO"))
        .setValue(campo("SEQUENCIAL_PEDIDO")->value());
    Q_ItemDistribuicaoRede->open();
}

// ---- the two mode boxes ----

void PainelDistribuicaoRede::ckbDistribuicaoRedeClick()
{
    if (!ckbDistribuicaoRede->isEnabled())
        return;
    // The two modes exclude each other. The click has already ticked the box, so it is unticked
    // before the message shows, and the abort keeps the flag and the tab from changing.
    if (ckbDistribuirPedidoFilho->isChecked()) {
        ckbDistribuicaoRede->setChecked(false); // the order keeps its flag; so does the box
        platform::ui::messageBox(
            QStringLiteral("Operação não permitida! Para ativar a Distribuição de Rede o parâmetro "
                           "Dividir em pedidos filhos para o mesmo cliente deverá estar desmarcado. "
                           "Verifique!"),
            MsgKind::Warning, MsgButtons::Ok);
        throw platform::Abort();
    }
    // The flag is written before the screen decides whether to show the child-order box, so that
    // decision can rely on the new value.
    marcaDistribuicao(ckbDistribuicaoRede->isChecked(), "DISTRIBUICAO_REDE", QStringLiteral("Distribuição Rede"));
    ligacoes_.exibeDistribuirPedidoFilho();
}

void PainelDistribuicaoRede::ckbDistribuirPedidoFilhoClick()
{
    if (ckbDistribuirPedidoFilho->isHidden())
        return;
    // The mirror of the check in ckbDistribuicaoRedeClick(): with chain distribution ticked, this
    // box is unticked again and the order's flag is not reached.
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
void PainelDistribuicaoRede::marcaDistribuicao(bool marcado, const char* flag, const QString& titulo)
{
    // Outside edit the order's flag stays as it is, though the tab still follows the box. Both
    // modes share this one tab, which is why its caption is set on every tick.
    if (emEdicao())
        campo(flag)->setValue(marcado ? 1 : 0);
    const int aba = abas_->indexOf(tabDistribuicaoRede);
    if (marcado) {
        abas_->setTabText(aba, titulo);
        abas_->setTabVisible(aba, true);
        abre();
    } else {
        // Unticking closes the rows and hides the tab but deletes nothing here, so the quantities
        // already stored remain.
        Q_ItemDistribuicaoRede->close();
        abas_->setTabVisible(aba, false);
    }
}

// ---- the grid ----

void PainelDistribuicaoRede::abaExibida()
{
    // The order's flag decides and not the box. An order split into child orders gets the
    // deliveries button, any other the destinations button, and the grid is then laid out for that
    // mode.
    const bool filhos = campo("DISTRIBUIR_PEDIDO_FILHO")->asInteger() == 1;
    btnEntregas->setVisible(filhos);
    btnDestinos->setVisible(!filhos);
    montaGrade();
}

// One quantity column per destination.
void PainelDistribuicaoRede::montaGrade()
{
    // Missing rows are created and given their destinations before the query opens; the other way
    // round, newly added items would not show in the grid.
    geraLinhas();
    abre();
    // Everything is hidden first, so columns of an earlier layout do not linger, even when an
    // order without rows returns just below.
    for (int n = 1; n <= orders::distribuicao::kColunas; ++n)
        cxGridDistribuicaoRede->setColumnVisible(quantidade(n), false);
    cxGridDistribuicaoRede->setBandWidth(0, 531);
    cxGridDistribuicaoRede->setBandVisible(kBandaDistribuicao, false);
    if (Q_ItemDistribuicaoRede->isEmpty())
        return;
    const bool filhos = campo("DISTRIBUIR_PEDIDO_FILHO")->asInteger() == 1;
    if (filhos) {
        Q_Entregas->close();
        Q_Entregas->paramByName(QStringLiteral("SEQUENCIAL_PEDIDO")).setValue(campo("SEQUENCIAL_PEDIDO")->value());
        Q_Entregas->open();
        Q_Entregas->first();
    }
    // The destinations are read from the first row alone. That is enough because defineDestino()
    // writes a destination to all rows of the order.
    Q_ItemDistribuicaoRede->first();
    int exibidas = 0;
    QStringList colunas;
    for (int n = 1; n <= orders::distribuicao::kColunas; ++n) {
        // Columns without a destination are skipped but not renumbered: with destinations in 1 and
        // 3, QUANTIDADE_1 and QUANTIDADE_3 are shown and exibidas ends at 2.
        if (cxGridDistribuicaoRede->columnOf(quantidade(n)) < 0
            || Q_ItemDistribuicaoRede->fieldByName(QStringLiteral("CODIGO_CLIENTE_%1").arg(n))->isNull())
            continue;
        QString titulo;
        if (filhos) {
            // Deliveries have no column number here and are matched by position, one step for each
            // column in use. With three columns and two deliveries, the third column gets an empty
            // caption.
            titulo = Q_Entregas->eof()
                         ? QString()
                         : platform::ui::formatDate(Q_Entregas->fieldByName(QStringLiteral("DATA_ENTREGA"))->asDate());
            Q_Entregas->next();
        } else {
            // Two lines, the code above the first 11 characters of the trade name: code 120 with
            // SUPERMERCADO CENTRAL shows 120 over SUPERMERCAD. The header height set in liga() is
            // fixed, so a longer caption would not make it grow.
            titulo =
                Q_ItemDistribuicaoRede->fieldByName(QStringLiteral("CODIGO_CLIENTE_%1").arg(n))->asString() + u'\n'
                + Q_ItemDistribuicaoRede->fieldByName(QStringLiteral("NOME_FANTASIA_%1").arg(n))->asString().left(11);
        }
        cxGridDistribuicaoRede->setColumnCaption(quantidade(n), titulo);
        cxGridDistribuicaoRede->setColumnVisible(quantidade(n), true);
        colunas << quantidade(n);
        ++exibidas;
    }
    if (exibidas > 0) {
        cxGridDistribuicaoRede->setBandVisible(kBandaDistribuicao, true);
        // Showing the band shows all its columns: only those in use stay.
        for (int n = 1; n <= orders::distribuicao::kColunas; ++n)
            cxGridDistribuicaoRede->setColumnVisible(quantidade(n), colunas.contains(quantidade(n)));
        // The key column belongs to the same band, so showing the band brings it up too and it has
        // to be hidden again.
        cxGridDistribuicaoRede->setColumnVisible(QStringLiteral("ID_PEDIDO_DISTRIBUICAO_REDE"), false);
        cxGridDistribuicaoRede->setColumnsFitWidth(false);
        // The band's width grows with the destinations in use: three of them give 240.
        cxGridDistribuicaoRede->setBandWidth(kBandaDistribuicao, 80 * exibidas);
    }
}

void PainelDistribuicaoRede::geraLinhas()
{
    const QVariant pedido = campo("SEQUENCIAL_PEDIDO")->value();
    orders::distribuicao::geraLinhas(pedido);
    // In situation C the missing rows are still created, but the loop that writes destinations is
    // not run.
    if (campo("SITUACAO")->asString() == u"C")
        return;
    // Items added after the destinations were chosen take the order's destinations.
    for (const auto& [n, codigo] : orders::distribuicao::destinos(pedido))
        orders::distribuicao::defineDestino(pedido, n, codigo);
}

void PainelDistribuicaoRede::validaQuantidade(int n, const QString& texto, QString& erro, bool& recusa)
{
    // Checked before the text enters the row, and an exact match is allowed. For an item of 100
    // with 60 in another column, typing 40 passes and 41 is refused with the message.
    const double total = calculaTotalDistribuido(*Q_ItemDistribuicaoRede, texto, n);
    if (total > Q_ItemDistribuicaoRede->fieldByName(QStringLiteral("QUANTIDADE"))->asFloat()) {
        recusa = true;
        erro = kQuantidadeExcedida;
    }
}

void PainelDistribuicaoRede::antesDeGravar(platform::data::Dataset& linha)
{
    // The same limit is checked again on the whole row as it is about to be stored, which also
    // covers values that did not come through a cell's own check. The abort stops the post, so
    // nothing is applied.
    double soma = 0;
    for (int n = 1; n <= orders::distribuicao::kColunas; ++n)
        soma += linha.fieldByName(quantidade(n))->asFloat();
    if (linha.fieldByName(QStringLiteral("QUANTIDADE"))->asFloat() < soma) {
        platform::ui::messageBox(kQuantidadeExcedida, MsgKind::Error, MsgButtons::Ok);
        throw platform::Abort();
    }
    // Written while the row is still being posted, so the total goes with the quantities it sums
    // and needs no second post.
    linha.fieldByName(QStringLiteral("TOTAL_DISTRIBUIDO"))->setValue(soma);
}

void PainelDistribuicaoRede::gravaPendente()
{
    // Only a row being edited is posted; a closed or merely browsed dataset is left alone.
    if (Q_ItemDistribuicaoRede->state() == platform::data::DatasetState::Edit)
        Q_ItemDistribuicaoRede->post();
}

// ---- the dialogs ----

// The order saved, and back in edit, before a distribution dialog.
void PainelDistribuicaoRede::gravaAntesDosDestinos()
{
    if (!emEdicao())
        return;
    // Saving takes the header out of edit, so it is put back to let the user go on with the order.
    // If the save throws, the dialog is not opened.
    ligacoes_.grava();
    cabecalho_->edit();
}

// The destinations or deliveries just edited: the grid is laid out again once the dialog closes, whatever
// happened in it.
PainelDistribuicaoRede::Remonta::~Remonta()
{
    // The guard matters because this is a destructor: an error from montaGrade() that escaped it
    // would end the program.
    platform::ui::guard([this] { painel->montaGrade(); }, &painel->tela_);
}

void PainelDistribuicaoRede::btnDestinosClick()
{
    gravaAntesDosDestinos();
    // Declared before the dialog, so it is destroyed after it: the dialog is already gone when the
    // grid is laid out. It comes after the save, so a failed save does not rebuild the grid.
    const Remonta remonta{this};
    auto dialogo = std::make_unique<TF_DigitacaoPedidoDetalhesRedeLojas>(&tela_);
    dialogo->showModal();
}

void PainelDistribuicaoRede::btnEntregasClick()
{
    gravaAntesDosDestinos();
    const Remonta remonta{this};
    QDate emissao = campo("DATA_EMISSAO")->asDate();
    // An order without an issue date gives the dialog the server's date, not that of the local
    // clock.
    if (campo("DATA_EMISSAO")->isNull())
        emissao = DataHoraServidor().date();
    auto dialogo = std::make_unique<TF_DigitacaoPedidoDetalheDistribuicaoFilho>(&tela_);
    dialogo->setSequencialPedidoOrigem(campo("SEQUENCIAL_PEDIDO")->asFloat());
    dialogo->setCodigoClienteOrigem(campo("CODIGO_CLIENTE")->asFloat());
    dialogo->setNomeClienteOrigem(campo("NOME_CLIENTE")->asString());
    dialogo->setDataEmissaoPedidoOrigem(emissao);
    // The order of the tests matters: the total is read only from an open query that has a row. It
    // is read before the dialog opens and tells it whether a quantity has already been
    // distributed.
    dialogo->setPossuiDistribuicao(
        Q_ItemDistribuicaoRede->isActive() && !Q_ItemDistribuicaoRede->isEmpty()
        && Q_ItemDistribuicaoRede->fieldByName(QStringLiteral("TOTAL_DISTRIBUIDO_GERAL"))->asFloat() > 0);
    dialogo->showModal();
}

} // namespace orders::editor

platform::data::StatementList orders::catalogue::DigitacaoPedidoDetalheDistribuicao()
{
    using namespace orders::editor;
    using platform::data::Runs;
    // The modify statement has an entry of its own because it runs through the update object, when
    // a changed row is applied, and not when a query opens.
    return {
        {"TF_DigitacaoPedidoDetalhe.Q_ItemDistribuicaoRede", kItemDistribuicaoRede, Runs::EveryOpening},
        {"TF_DigitacaoPedidoDetalhe.UPD_ItemDistribuicaoRede (modify)", kAtualizaQuantidades},
        {"TF_DigitacaoPedidoDetalhe.Q_Entregas", kEntregas},
    };
}
