/*
 * Runs a list screen that filters and sorts by rewriting the SQL of its query. Showing the form
 * keeps the starting SQL, applies the user's rights and opens the table. A filter sends that SQL
 * with the last criterion, extra condition and sort to the filter runner, then reopens the query
 * with the answer. A title click rewrites the sort and stores its field, so the next filter is
 * given it too. A separate filter query has to be assigned before the form is shown.
 */
#include "base/TF_EntryGrid2.h"

#include "base/FiltroRunners.h"
#include "base/OrdenacaoSql.h"
#include "base/ReabreLista.h"
#include "base/Statements.h"
#include "base/U_TORVA_Controles.h"
#include "frame/Globals.h"
#include "frame/U_TORVA.h"
#include "platform/data/Query.h"
#include "platform/data/UpdateSql.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/EnterKeyRules.h"
#include "platform/ui/HandlerGuard.h"

#include <QMenu>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

using platform::data::Query;

const char* const kVisualiza = "&Visualiza";
const char* const kAltera = "&Altera";

// Climbs the dataset's QObject parents to the nearest list screen. Gives null for a null dataset
// or when no ancestor is one.
TF_EntryGrid2* ownerListOf(platform::data::Dataset* dataset)
{
    for (QObject* o = dataset ? dataset->parent() : nullptr; o; o = o->parent())
        if (auto* list = qobject_cast<TF_EntryGrid2*>(o))
            return list;
    return nullptr;
}

// Throws instead of returning null, so callers use the result unchecked. A null column and a
// dataset that is not a Query both end in the exception.
Query* queryOf(platform::data::Field* column)
{
    auto* q = column ? qobject_cast<Query*>(column->dataset()) : nullptr;
    if (!q)
        throw std::runtime_error("A coluna não pertence a uma consulta.");
    return q;
}

// Sorts on the column's field; the last step of every title click.
void ordena(platform::data::Field* Column, const QString& direcao)
{
    platform::ui::HourglassCursor hourglass;
    Query* q = queryOf(Column);
    // Copied out first, because replacing the SQL may discard the query's fields and Column with
    // them.
    const QString campo = Column->fieldName();
    base::reabreLista(*q, [&] {
        QStringList sql = q->sql();
        base::OrdenaSqlEnvolvendo(sql, campo, direcao);
        q->setSql(sql);
    });
    TF_EntryGrid2* list = ownerListOf(q);
    // Only a sort of the filter's own query is remembered, not that of another query on the
    // screen. The field is stored without its direction.
    if (list && list->MainTableFiltro == q)
        list->ULTIMO_ORDER_BY_Filtro = base::campoEntreAspas(campo);
}

// The row of the list's statement with this key.
QStringList umRegistro(const QString& sql, const QString& chave)
{
    // Wrapping leaves the list's own WHERE and parameters as they are. With the key CODIGO_EMPRESA
    // the outer part ends in WHERE CODIGO_EMPRESA = :pChaveUnica.
    return {QStringLiteral("SELECT * FROM ( ") + sql + QStringLiteral(" )"),
            QStringLiteral(" WHERE ") + chave + QStringLiteral(" = :pChaveUnica")};
}

// Posting the refreshed row writes nothing.
const char* const kSemEscrita = "UPDATE DUAL SET DUMMY = DUMMY";

} // namespace

TF_EntryGrid2::TF_EntryGrid2(QWidget* owner) : base::ListScreen(owner)
{
    setObjectName(QStringLiteral("F_EntryGrid2"));
    createComponents();
    createLayout();
}

TF_EntryGrid2::~TF_EntryGrid2()
{
    // Does the work of FormDestroy when destroyed_ is not set, and otherwise leaves the table and
    // the active form name alone.
    if (!destroyed_) {
        if (MainTable)
            MainTable->close();
        vNomeFormAtivo.clear();
    }
}

void TF_EntryGrid2::createComponents()
{
    setWindowTitle(QStringLiteral("F_EntryGrid2"));
    criaBarra(this);
    criaNovoAlteraExclui(67);
    base::addSeparator(Bar, QStringLiteral("ToolButton1"));
    criaFiltroImprime(67);
    // FormShow does not touch this button, so it stays off until other code enables it.
    B_Print->setEnabled(false);
    base::addSeparator(Bar, QStringLiteral("ToolButton2"));
    criaSair(67, QStringLiteral("Fechar a tela"));
    PopupMenu1->addSeparator();
    Permisses1 = base::addMenuItem(this, PopupMenu1, QStringLiteral("Permisses1"), QStringLiteral("Permissões"));
    ligaBotoes();
    platform::ui::setEnterRule(this, platform::ui::EnterRule::C);
}

void TF_EntryGrid2::createLayout()
{
    resize(630, 341);
    FormLayout = new QVBoxLayout(this);
    FormLayout->setContentsMargins(0, 0, 0, 0);
    FormLayout->addWidget(Panel_ToolBar);
    setTopBar(Panel_ToolBar);
}

void TF_EntryGrid2::bindTitleClick(platform::ui::DataGrid* grid)
{
    platform::ui::connectGuarded(grid, &platform::ui::DataGrid::titleClicked, this,
                                 [this, grid](int, const QString& fieldName) {
                                     // The dataset is looked up at the click, so it may be
                                     // assigned after binding. A grid without one ignores the
                                     // click.
                                     if (grid->dataset())
                                         OnCliqueTitulo(grid->dataset()->fieldByName(fieldName));
                                 });
}

void TF_EntryGrid2::FormCreate()
{
    vListaCriada = true;
    vFormCriado = true;
}

void TF_EntryGrid2::FormShow()
{
    if (!MainTableFiltro)
        MainTableFiltro = MainTable;
    // Later filters and AtualizaValueFields start from this text, so the screen's SQL has to be
    // complete before the form is shown.
    if (MainTableFiltro)
        SQL_INICIAL_Filtro = MainTableFiltro->sqlText();
    vNomeFormAtivo = objectName();
    platform::ui::processMessages();

    // The rights come first, since the lines below read the NO_ flags.
    leDireitos();
    B_Novo->setEnabled(!NO_Insert);
    // Without the right to update only the caption changes; the button stays usable for viewing.
    B_Altera->setText(QString::fromUtf8(NO_Update ? kVisualiza : kAltera));
    B_Exclui->setEnabled(!NO_Delete);
    // The menu items copy the buttons, so these lines have to follow the ones that set them.
    Novo1->setEnabled(B_Novo->isEnabled());
    Altera1->setEnabled(B_Altera->isEnabled());
    Exclui1->setEnabled(B_Exclui->isEnabled());

    if (MainTable)
        MainTable->open();
}

void TF_EntryGrid2::FormDestroy()
{
    if (MainTable)
        MainTable->close();
    vNomeFormAtivo.clear();
}

// Common path of the filter button, which shows the dialog, and AplicaFiltro, which does not.
void TF_EntryGrid2::filtra(const QString& condicaoExtra, bool mostrar)
{
    if (!MainTableFiltro)
        return;
    const QString antes = MainTableFiltro->sqlText();
    base::FiltroGlobalPedido pedido;
    pedido.query = MainTableFiltro;
    pedido.sqlInicial = SQL_INICIAL_Filtro;
    pedido.criterio = ULTIMO_CRITERIO_Filtro;
    pedido.condicaoExtra = condicaoExtra;
    pedido.orderBy = ULTIMO_ORDER_BY_Filtro;
    pedido.mostrar = mostrar;
    const base::FiltroGlobalResposta resposta = base::runFiltroGlobal(pedido);
    // When the same SQL comes back, the query is not reopened and the stored filter state stays as
    // it was.
    if (resposta.sql.compare(antes, Qt::CaseInsensitive) == 0)
        return;

    ULTIMO_CRITERIO_Filtro = resposta.criterio;
    ULTIMO_ORDER_BY_Filtro = resposta.orderBy;
    // The dialog path was given the stored condition and does not replace it; only AplicaFiltro
    // does.
    if (!mostrar)
        ULTIMA_CONDICAO_EXTRA = resposta.condicaoExtra;
    platform::ui::HourglassCursor hourglass;
    MainTableFiltro->close();
    MainTableFiltro->setSql({resposta.sql});
    // The new SQL has to be set by now, because the parameters are looked up by name in it.
    for (int i = 0; i < resposta.params.count(); ++i) {
        const platform::data::Param& from = resposta.params[i];
        platform::data::Param& to = MainTableFiltro->paramByName(from.name());
        to.setDataType(from.dataType());
        to.setValue(from.value());
    }
    MainTableFiltro->open();
}

void TF_EntryGrid2::B_FiltroClick() { filtra(ULTIMA_CONDICAO_EXTRA, true); }

void TF_EntryGrid2::AplicaFiltro(const QString& Condicao) { filtra(Condicao, false); }

void TF_EntryGrid2::B_PrintClick()
{
    imprimeListagem(base::TipoListagem::Listagem, QStringLiteral("Listagem ") + windowTitle());
}

void TF_EntryGrid2::OnCliqueTitulo(platform::data::Field* Column)
{
    const QString crescente = QStringLiteral(" ASC /* ORDER ASC */");
    const QString jaCrescente = QStringLiteral("ORDER BY ") + base::campoEntreAspas(Column->fieldName()) + crescente;
    // The search needs the same case and spacing as the sort writes. The first click on
    // RAZAO_SOCIAL finds no match and sorts ascending, the second finds it and sorts descending,
    // and the third is ascending again.
    const bool inverte = queryOf(Column)->sqlText().contains(jaCrescente);
    ordena(Column, inverte ? QStringLiteral(" DESC /* ORDER DESC */") : crescente);
}

// The grid is not needed: ordena finds the list screen through the query's parents and skips the
// remembered sort if there is none.
void CliqueTituloGrid(platform::ui::DataGrid*, platform::data::Field* Column) { ordena(Column, QString()); }

// Fetches the row by key with a separate query, copies it into the current record and posts it
// with a modify statement that changes nothing.
void TF_EntryGrid2::AtualizaValueFields(const QString& pChaveUnica)
{
    if (!MainTable)
        return;
    const QString chave = frame::sqlName(pChaveUnica);
    platform::data::UpdateSql* upd = MainTable->updateObject();
    const QStringList modifyKept = upd ? upd->modifySql() : QStringList();
    Query q(&Data_Base());
    // Gives the update object its real modify statement back on each way out, be it the early
    // return for a missing row or an exception.
    struct Restore {
        platform::data::UpdateSql* upd;
        const QStringList& kept;
        ~Restore()
        {
            if (upd)
                upd->setModifySql(kept);
        }
    } restore{upd, modifyKept};

    q.setSql(umRegistro(SQL_INICIAL_Filtro, chave));
    for (int i = 0; i < q.paramCount(); ++i) {
        platform::data::Param& p = q.params()[i];
        if (p.name().compare(QStringLiteral("pChaveUnica"), Qt::CaseInsensitive) == 0) {
            // The key value comes from the current record, so MainTable must be open on the row to
            // refresh.
            p.setValue(MainTable->fieldByName(chave)->value());
        } else if (i < MainTable->paramCount()) {
            // The other parameters are paired by position. The key stands last in the wrapped
            // text, so with two list parameters, indexes 0 and 1 are copied and 2 is the key.
            p.setDataType(MainTable->params()[i].dataType());
            p.setValue(MainTable->params()[i].value());
        }
    }
    q.open();
    // The row is no longer there, so the current record is left as it is.
    if (q.isEmpty())
        return;
    if (upd)
        upd->setModifySql({QString::fromUtf8(kSemEscrita)});
    MainTable->edit();
    // Fields are paired by position up to the shorter list, so both statements need the same
    // column order.
    for (int i = 0; i < q.fieldCount() && i < MainTable->fieldCount(); ++i)
        MainTable->field(i)->setValue(q.field(i)->value());
    MainTable->post();
    // Applied and committed at once, so the refresh does not stay in the cache as a pending
    // change.
    MainTable->applyUpdates();
    MainTable->commitUpdates();
}

platform::data::StatementList base::catalogue::TF_EntryGrid2()
{
    // Built by the same umRegistro the method uses, so the listed text follows when the wrapper
    // changes.
    return {
        {"TF_EntryGrid2.AtualizaValueFields (around a list's statement)",
         umRegistro(QString::fromUtf8(kAmostra), QStringLiteral("CODIGO_EMPRESA")).join(u'\n')},
        {"TF_EntryGrid2.AtualizaValueFields (modify)", kSemEscrita},
    };
}
