/*
 * Shows a search grid set up by parametrosPesquisa and returns the chosen texts in a new list.
 * Open prepares the grid and shows the dialog, onShow queues a first Busca, and montaLista reads
 * the result once the dialog ends with Ok. In multi-select mode the column SEL carries the ticks,
 * which the buttons, the double click and montaLista all share. Open resets the parameters when it
 * ends, so the caller must fill them before each call.
 */
#include "base/TF_PesquisaGlobal5Report.h"

#include "platform/Abort.h"
#include "platform/data/Query.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FocusRules.h"
#include "platform/ui/HandlerGuard.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using platform::ui::Answer;
using platform::ui::connectGuarded;

namespace {
// In multi-select mode the statement must return this column first: preparaGrade makes the first
// column the tick column, while the other methods look SEL up by name.
const QString kSel = QStringLiteral("SEL");
constexpr int kColunasDeDados = 9;
} // namespace

QStringList TF_PesquisaGlobal5Report::operadores()
{
    return {QStringLiteral("Iniciado"), QStringLiteral("Finalizado"), QStringLiteral("Contendo"),
            QStringLiteral("="),        QStringLiteral("<"),          QStringLiteral("<="),
            QStringLiteral(">"),        QStringLiteral(">="),         QStringLiteral("<>")};
}

TF_PesquisaGlobal5Report::TF_PesquisaGlobal5Report(QWidget* owner)
    : PesquisaDialogo(QStringLiteral("F_PesquisaGlobal5Report"), QStringLiteral("B_Localiza"),
                      QStringLiteral("&Localizar"), QStringLiteral("Localiza um registro"), operadores(), owner)
{
    createComponents();
    createLayout();
}

void TF_PesquisaGlobal5Report::createComponents()
{
    B_Localiza = botaoBusca_;
    cxGrid1DBTableView1 = DBGrid1;
    // Ticks are posted to the cache only: the query has no update object.
    Query->setCachedUpdates(true);
    cxGrid1DBTableView1->setSelectedColors(QColor(10, 36, 106), Qt::white);
    cxGrid1DBTableView1->onCustomDraw = [this](const platform::ui::CellInfo& cell, platform::ui::CellStyle& style) {
        if (cell.selected)
            return;
        // Reads the painted row through valueAt, since painting covers rows other than the current
        // one. A value whose text is not "1" is drawn red; without an active column, or when the
        // query lacks it, the text is black.
        const platform::data::Field* ativo =
            painelAtivo_ ? Query->findField(parametrosPesquisa.nomeCampoAtivo) : nullptr;
        const bool inativo = ativo && Query->valueAt(cell.row, ativo->index()).toString() != QLatin1String("1");
        style.text = inativo ? QColor(Qt::red) : QColor(Qt::black);
    };

    pnlMultiplasSelecao = new QFrame(this);
    pnlMultiplasSelecao->setObjectName(QStringLiteral("pnlMultiplasSelecao"));
    auto button = [this](const QString& name, const QString& caption) {
        auto* b = new QPushButton(caption, pnlMultiplasSelecao);
        b->setObjectName(name);
        // In a Qt dialog an auto-default button would take the Enter key.
        b->setAutoDefault(false);
        return b;
    };
    btnSelecionarTodos = button(QStringLiteral("btnSelecionarTodos"), QStringLiteral("Selecionar Todos"));
    btnDesmarcarTodos = button(QStringLiteral("btnDesmarcarTodos"), QStringLiteral("Desmarcar Todos"));
    btnInverterSelecao = button(QStringLiteral("btnInverterSelecao"), QStringLiteral("Inverter Seleção"));

    pnlAtivo = new QFrame(this);
    pnlAtivo->setObjectName(QStringLiteral("pnlAtivo"));
    chkAtivos = new QCheckBox(QStringLiteral("Ativos"), pnlAtivo);
    chkAtivos->setObjectName(QStringLiteral("chkAtivos"));
    chkInativos = new QCheckBox(QStringLiteral("Inativos"), pnlAtivo);
    chkInativos->setObjectName(QStringLiteral("chkInativos"));

    connectGuarded(btnSelecionarTodos, &QPushButton::clicked, this, [this] { btnSelecionarTodosClick(); });
    connectGuarded(btnDesmarcarTodos, &QPushButton::clicked, this, [this] { btnDesmarcarTodosClick(); });
    connectGuarded(btnInverterSelecao, &QPushButton::clicked, this, [this] { btnInverterSelecaoClick(); });
    // The clicked signal answers only to the user, so the setChecked calls in onShow start no
    // search.
    connectGuarded(chkAtivos, &QCheckBox::clicked, this, [this] { Busca(); });
    connectGuarded(chkInativos, &QCheckBox::clicked, this, [this] { Busca(); });
}

void TF_PesquisaGlobal5Report::createLayout()
{
    auto* ativo = new QHBoxLayout(pnlAtivo);
    ativo->addWidget(chkAtivos);
    ativo->addWidget(chkInativos);
    ativo->addStretch();
    auto* multi = new QHBoxLayout(pnlMultiplasSelecao);
    multi->addWidget(btnSelecionarTodos);
    multi->addWidget(btnDesmarcarTodos);
    multi->addWidget(btnInverterSelecao);
    multi->addStretch();
    // Index 2 puts the filter third in the column the base has built.
    corpo_->insertWidget(2, pnlAtivo);
    corpo_->addWidget(pnlMultiplasSelecao);
}

std::unique_ptr<QStringList> TF_PesquisaGlobal5Report::Open()
{
    std::unique_ptr<QStringList> lista;
    // An empty statement has nothing to search: no dialog and no list.
    if (!parametrosPesquisa.Sql.trimmed().isEmpty()) {
        try {
            preparaGrade();
            if (showModal() == int(Answer::Ok))
                lista = montaLista();
        } catch (const platform::Abort&) {
            lista.reset();
        } catch (const std::exception& e) {
            // No half-built list: the caller sees a cancel, the user the error.
            lista.reset();
            platform::ui::reportError(e, this);
        }
    }
    // Reached after success, cancel and error alike. It must follow montaLista, which still needs
    // both the parameters and the open query.
    resetaParametros();
    encerra();
    return lista;
}

void TF_PesquisaGlobal5Report::preparaGrade()
{
    TParametrosPesquisa& p = parametrosPesquisa;
    const bool multi = p.utilizaMultiplasSelecao;
    pnlMultiplasSelecao->setVisible(multi);

    // When no column is named, a statement containing ATIVO in upper or lower case is taken to
    // have a column of that name, and this turns the filter on.
    if (p.nomeCampoAtivo.isEmpty() && p.Sql.toUpper().contains(QLatin1String("ATIVO")))
        p.nomeCampoAtivo = QStringLiteral("ATIVO");
    // Busca and the cell painting read this flag as well, so it is set before the dialog is shown.
    painelAtivo_ = !p.nomeCampoAtivo.isEmpty();
    pnlAtivo->setVisible(painelAtivo_);
    // Hiding the boxes does not switch the filter off: onShow still ticks "Ativos", so Busca goes
    // on asking for active rows only.
    chkAtivos->setVisible(!p.EscondeCheckAtivoInativo);
    chkInativos->setVisible(!p.EscondeCheckAtivoInativo);

    abreConsulta(pesquisa::framedReport(p.Sql), {});
    preparaPainel(pgWordSearch, 0, 0, {p.nomeCampoAtivo.toUpper()});

    // Query column n goes to grid column n in multi-select mode (SEL in the tick column), else to n + 1
    // (the tick column stays out); at most nine data columns.
    std::vector<platform::ui::GridColumn> colunas;
    const QStringList nomes = Query->fieldNames();
    int primeiro = 0;
    if (multi && !nomes.isEmpty()) {
        platform::ui::GridColumn tick(nomes.first());
        tick.caption = QStringLiteral(" ");
        tick.tick = true;
        tick.readOnly = false;
        colunas.push_back(tick);
        primeiro = 1;
    }
    // With SEL and ten data columns, i runs from 1 to 9 and the tenth data column stays out.
    // Without multi-select it runs from 0 to 8.
    for (int i = primeiro; i < nomes.size() && i < primeiro + kColunasDeDados; ++i) {
        platform::ui::GridColumn coluna(nomes[i]);
        coluna.alignment = Qt::AlignLeft | Qt::AlignVCenter;
        colunas.push_back(coluna);
    }
    DBGrid1->datasetModel()->setColumns(std::move(colunas));
    // Only multi-select mode needs an editable grid, for the ticks.
    DBGrid1->setReadOnly(!multi);

    // The count is taken before SEL is removed below, so SEL is one of the three when it is
    // listed.
    DBGrid1->setColumnsFitWidth(ComboBox1->count() <= 3);
    const int sel = ComboBox1->findText(kSel, Qt::MatchFixedString);
    // SEL is no field to search by. It goes before the default is chosen, so that DefaultField
    // counts positions without it.
    if (sel >= 0)
        ComboBox1->removeItem(sel);
    // Both defaults count from 1: a DefaultField of 2 selects index 1. A value that does not
    // convert becomes 0 and then -1, which selects nothing, as does a position beyond the list.
    const int campo = p.DefaultField.toInt() - 1;
    const int operador = p.DefaultOperator.toInt() - 1;
    ComboBox1->setCurrentIndex(campo < ComboBox1->count() ? campo : -1);
    ComboBox2->setCurrentIndex(operador < ComboBox2->count() ? operador : -1);
}

void TF_PesquisaGlobal5Report::onShow()
{
    platform::ui::setFocusIfCan(Word_Search);
    // Set here because the queued Busca reads both boxes.
    chkAtivos->setChecked(true);
    chkInativos->setChecked(false);
    // Run from the event loop, so that a single matching row can close the dialog once it is running.
    QMetaObject::invokeMethod(
        this, [this] { platform::ui::guard([this] { Busca(); }, this); }, Qt::QueuedConnection);
}

void TF_PesquisaGlobal5Report::Busca()
{
    QStringList extras;
    if (painelAtivo_) {
        const bool ativos = chkAtivos->isChecked();
        const bool inativos = chkInativos->isChecked();
        if (!ativos && !inativos) {
            platform::ui::messageBox(QStringLiteral("Informe uma das situações, \"Ativo\" ou \"Inativo\" !"),
                                     platform::ui::MsgKind::Information, platform::ui::MsgButtons::Ok, std::nullopt,
                                     this);
            // The rows of the last search stay in the grid until one of the boxes is ticked.
            return;
        }
        const QString coluna = pesquisa::quoted(parametrosPesquisa.nomeCampoAtivo);
        // With both boxes ticked no condition is added, so rows whose column is null or holds
        // something other than 0 and 1 appear only then.
        if (ativos && !inativos)
            extras << QStringLiteral("AND %1 = 1").arg(coluna);
        else if (inativos && !ativos)
            extras << QStringLiteral("AND %1 = 0").arg(coluna);
    }
    aplicaCriterio(extras);
    // A single match is accepted at once, also in multi-select mode, where montaLista then needs
    // no tick.
    if (Query->recordCount() == 1)
        B_OKClick();
    else if (Query->recordCount() > 1)
        Query->first();
}

void TF_PesquisaGlobal5Report::DBGrid1DblClick()
{
    if (Query->isEmpty())
        return;
    // The row is ticked before the dialog closes, because montaLista collects ticked rows only.
    // Rows ticked earlier are returned along with it.
    if (parametrosPesquisa.utilizaMultiplasSelecao) {
        Query->edit();
        Query->fieldByName(kSel)->setAsInteger(1);
        Query->post();
    }
    B_OKClick();
}

// Visits each row of the query and replaces its SEL value with what novoValor makes of the old
// one. A plain function pointer is enough because the callers' lambdas capture nothing.
void TF_PesquisaGlobal5Report::marcaLinhas(int (*novoValor)(int atual))
{
    if (!Query->isActive())
        Query->open();
    if (Query->isEmpty())
        return;
    const platform::data::Bookmark atual = Query->bookmark();
    Query->disableControls();
    // Turns the controls back on even if an edit or post throws. On the normal path this happens
    // after the return to the bookmark, so the grid does not follow the walk through the rows.
    struct Reabilita {
        platform::data::Query* q;
        ~Reabilita() { q->enableControls(); }
    } reabilita{Query};
    for (Query->first(); !Query->eof(); Query->next()) {
        platform::data::Field* sel = Query->fieldByName(kSel);
        const int valor = novoValor(int(sel->asInteger()));
        Query->edit();
        sel->setAsInteger(valor);
        Query->post();
    }
    Query->gotoBookmark(atual);
}

void TF_PesquisaGlobal5Report::btnSelecionarTodosClick()
{
    marcaLinhas([](int) { return 1; });
}

void TF_PesquisaGlobal5Report::btnDesmarcarTodosClick()
{
    marcaLinhas([](int) { return 0; });
}

void TF_PesquisaGlobal5Report::btnInverterSelecaoClick()
{
    // Any value other than 1 counts as not ticked and becomes 1.
    marcaLinhas([](int atual) { return atual == 1 ? 0 : 1; });
}

// Builds the list from the rows now in the query. When nothing is found or ticked the list is
// empty but not null, which tells an Ok from a cancel.
std::unique_ptr<QStringList> TF_PesquisaGlobal5Report::montaLista()
{
    auto lista = std::make_unique<QStringList>();
    auto linhaInteira = [&] {
        for (const platform::data::Field* f : Query->fields())
            *lista << f->asString();
    };
    // In single mode, or when only one row is left, the whole current row is returned, one text
    // per column, and ResultField is not used. In multi-select mode this includes SEL: a row with
    // 0, 7 and X gives "0", "7", "X".
    if (!parametrosPesquisa.utilizaMultiplasSelecao || Query->recordCount() == 1) {
        if (!Query->isEmpty())
            linhaInteira();
        return lista;
    }
    // Passed to field() as it is, unlike DefaultField, which is lowered by 1 first.
    const int coluna = parametrosPesquisa.ResultField.toInt();
    for (Query->first(); !Query->eof(); Query->next())
        if (Query->fieldByName(kSel)->asInteger() == 1)
            *lista << Query->field(coluna)->asString();
    return lista;
}
