/*
 * Shows the stock rows of one product in a tickable, searchable modal list that a derived dialog
 * uses for its reservations. The derived class hands over its statement through createSelecao and
 * its columns through coluna before calling Executa, which stores the product, opens the list and
 * blocks until the dialog closes. Each opening, first or by search, goes through abre, which
 * rebuilds the statement from the saved one, binds the parameters and restores the display
 * formats. Ticks live in the SELECIONADO column, and MarcaSelecao sets them in bulk for the rows
 * in view.
 */
#include "orders/item/ReservaSelecao.h"

#include "frame/Globals.h"
#include "platform/Lit.h"
#include "platform/data/Query.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EnterKeyRules.h"
#include "platform/ui/HandlerGuard.h"

#include <QAction>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QToolButton>

using platform::lit;

namespace {

// Enter in the search box searches; nothing else of the dialog reacts to Enter.
class EnterPesquisa : public QObject {
public:
    EnterPesquisa(QObject* parent, std::function<void()> pesquisa) : QObject(parent), pesquisa_(std::move(pesquisa)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                platform::ui::guard(pesquisa_, watched);
                // Returning true consumes the key, so the line edit and the dialog never see this
                // Enter.
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> pesquisa_;
};

} // namespace

ReservaSelecao::ReservaSelecao(QWidget* owner, const QString& key, const QString& filtro, const QString& pesquisa)
    : TF_DetailGrid5(owner), key_(key), filtro_(filtro)
{
    B_Novo->setVisible(false);
    B_Grava->setText(QStringLiteral("&Reservar"));
    // Enter only searches, from the search box.
    platform::ui::setEnterRule(this, platform::ui::EnterRule::None);
    Q_Selecao = new platform::data::Query(&Data_Base(), this);
    Q_Selecao->setObjectName(QStringLiteral("Q_Selecao"));
    // Set before any opening, because MarcaSelecao edits and posts rows of this list.
    Q_Selecao->setCachedUpdates(true);

    edtPesquisa = new QLineEdit(this);
    edtPesquisa->setObjectName(QStringLiteral("edtPesquisa"));
    // The filter is a child of the dialog, so it lives as long as the callback's captured pointer
    // is valid.
    edtPesquisa->installEventFilter(new EnterPesquisa(this, [this] { btnPesquisaClick(); }));
    btnPesquisa = new QToolButton(this);
    btnPesquisa->setObjectName(QStringLiteral("btnPesquisa"));
    btnPesquisa->setText(pesquisa);
    GridSelecao = new platform::ui::DataGrid(this);
    GridSelecao->setObjectName(QStringLiteral("GridSelecao"));
    GridSelecao->setDataset(Q_Selecao);
    GridSelecao->setReadOnly(false);
    platform::ui::GridColumn tick(QStringLiteral("SELECIONADO"));
    tick.caption = QStringLiteral(" "); // no title
    tick.tick = true;
    tick.readOnly = false;
    GridSelecao->addColumn(tick);
    GridSelecao->setColumnWidthOf(QStringLiteral("SELECIONADO"), 24);

    auto* menu = new QMenu(GridSelecao);
    SelecionarTodos =
        base::addMenuItem(this, menu, QStringLiteral("SelecionarTodos"), QStringLiteral("Selecionar Todos"));
    DesmarcarTodos = base::addMenuItem(this, menu, QStringLiteral("DesmarcarTodos"), QStringLiteral("Desmarcar Todos"));
    GridSelecao->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(GridSelecao, &QWidget::customContextMenuRequested, menu,
            [this, menu](const QPoint& p) { menu->popup(GridSelecao->viewport()->mapToGlobal(p)); });
    platform::ui::connectGuarded(SelecionarTodos, &QAction::triggered, this, [this] { MarcaSelecao(1); });
    platform::ui::connectGuarded(DesmarcarTodos, &QAction::triggered, this, [this] { MarcaSelecao(0); });
    platform::ui::connectGuarded(btnPesquisa, &QToolButton::clicked, this, [this] { btnPesquisaClick(); });

    auto* busca = new QHBoxLayout;
    busca->setContentsMargins(8, 4, 8, 0);
    busca->addWidget(new QLabel(QStringLiteral("Pesquisa"), this));
    busca->addWidget(edtPesquisa, 1);
    busca->addWidget(btnPesquisa);
    FormLayout->addLayout(busca);
    FormLayout->addWidget(GridSelecao, 1);
    resize(760, 420);
}

void ReservaSelecao::createSelecao(const QString& sql)
{
    Q_Selecao->setSqlText(sql);
    // Keeps the untouched statement as lines. Without this copy a second search would add its
    // condition after the first one's ORDER BY.
    sqlOriginal_ = Q_Selecao->sql();
}

void ReservaSelecao::coluna(const char* campo, const char* titulo, const char* formato)
{
    platform::ui::GridColumn c(lit(campo));
    c.caption = lit(titulo);
    GridSelecao->addColumn(c);
    // Only remembered here: the fields can be formatted once the query is open, which abre does.
    if (formato)
        formatos_.push_back({lit(campo), lit(formato)});
}

void ReservaSelecao::Executa(const QVariant& sequencialProduto)
{
    produto_ = sequencialProduto;
    abre();
    showModal();
}

void ReservaSelecao::btnPesquisaClick() { abre(); }

void ReservaSelecao::abre()
{
    Q_Selecao->close();
    QStringList sql = sqlOriginal_;
    const QString texto = edtPesquisa->text().trimmed();
    // The condition goes in before ORDER BY, and the PESQUISA parameter exists only in this case,
    // hence the same test again before binding it. Typing " 12 " searches for "%12%"; blanks alone
    // bring the full list.
    if (!texto.isEmpty())
        sql << filtro_ + QStringLiteral(":PESQUISA ");
    sql << QStringLiteral(" ORDER BY DATA_PRODUCAO, ENDERECO_DESCRICAO");
    Q_Selecao->setSql(sql);
    if (!texto.isEmpty())
        Q_Selecao->paramByName(QStringLiteral("PESQUISA")).setValue(QStringLiteral("%") + texto + QStringLiteral("%"));
    Q_Selecao->paramByName(QStringLiteral("SEQUENCIAL_PRODUTO")).setValue(produto_.toLongLong());
    Q_Selecao->open();
    // Applied after each opening, since reopening the query may rebuild its fields. A format
    // registered for a column the statement does not return would fail here.
    for (const auto& [campo, formato] : formatos_)
        Q_Selecao->fieldByName(campo)->setDisplayFormat(formato);
}

// Every row the grid shows, found by its own key.
void ReservaSelecao::MarcaSelecao(int Valor)
{
    // The keys are collected before any row is edited, because locating and posting move the
    // dataset the grid is showing.
    QVariantList chaves;
    for (int row = 0; row < GridSelecao->rowCountInView(); ++row)
        chaves << GridSelecao->cellValue(row, key_);
    for (const QVariant& chave : chaves) {
        // A key that is no longer in the dataset is skipped, and the remaining rows are still
        // marked.
        if (!Q_Selecao->locate(key_, chave))
            continue;
        Q_Selecao->edit();
        Q_Selecao->fieldByName(QStringLiteral("SELECIONADO"))->setValue(Valor);
        Q_Selecao->post();
    }
    Q_Selecao->first();
}
