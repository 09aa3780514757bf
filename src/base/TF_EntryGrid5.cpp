/*
 * Runs a list screen that creates its own main query and keeps the buttons in step with its rows.
 * adoptMainTable hooks the query's open, post and delete events, and each of them works out the
 * button states again from the rights and the presence of a record. Showing the form opens the
 * criteria table, reads the rights and opens the main query, in that order. The filter dialog gets
 * both queries, while title clicks take one of two sorting paths by grid style. Closing the window
 * also closes the criteria table.
 */
#include "base/TF_EntryGrid5.h"

#include "base/FiltroRunners.h"
#include "base/OrdenacaoSql.h"
#include "base/Statements.h"
#include "base/U_TORVA_Controles.h"
#include "frame/Globals.h"
#include "platform/i18n/FormTranslator.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/EnterKeyRules.h"
#include "platform/ui/FocusRules.h"
#include "platform/ui/HandlerGuard.h"

#include <QFrame>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

using platform::data::Query;

// Shapes the criteria rows of the filter dialog; never yields a row.
const char* const kCriterioFiltro = R"(select  rpad(' ',2) conector, 
           rpad(' ',30) campo,
           rpad(' ',15) operador,
           rpad(' ',40) valor1,
           rpad(' ',40) valor2
    from dual
where 1 = 0)";

platform::i18n::StringTable textos()
{
    platform::i18n::StringTable t;
    // Each button shares its texts with its menu item, so the pair reads alike in each language.
    for (const char* name : {"B_Novo", "Novo1"})
        t.caption(QString::fromLatin1(name), QStringLiteral("&Novo"), QStringLiteral("&Nuevo"), QStringLiteral("&New"));
    for (const char* name : {"B_Altera", "Altera1"})
        t.caption(QString::fromLatin1(name), QStringLiteral("&Altera"), QStringLiteral("&Edita"),
                  QStringLiteral("&Edit"));
    for (const char* name : {"B_Exclui", "Exclui1"})
        t.caption(QString::fromLatin1(name), QStringLiteral("&Exclui"), QStringLiteral("&Borra"),
                  QStringLiteral("&Delete"));
    for (const char* name : {"B_Filtro", "Filtro1"})
        t.caption(QString::fromLatin1(name), QStringLiteral("&Filtro"), QStringLiteral("&Filtro"),
                  QStringLiteral("&Filter"));
    t.caption(QStringLiteral("B_Localiza"), QStringLiteral("&Localiza"), QStringLiteral("En&contra"),
              QStringLiteral("&Find"));
    for (const char* name : {"B_Print", "Imprime1"})
        t.caption(QString::fromLatin1(name), QStringLiteral("&Imprime"), QStringLiteral("&Imprime"),
                  QStringLiteral("&Print"));
    for (const char* name : {"B_Sair", "Sair1"})
        t.caption(QString::fromLatin1(name), QStringLiteral("&Sair"), QStringLiteral("&Salir"),
                  QStringLiteral("E&xit"));
    t.string(QStringLiteral("IDS_0"), QStringLiteral("Listagem "), QStringLiteral("Listado"), QStringLiteral("Report"));
    return t;
}

} // namespace

TF_EntryGrid5::TF_EntryGrid5(QWidget* owner) : base::ListScreen(owner)
{
    setObjectName(QStringLiteral("F_EntryGrid5"));
    createComponents();
    createLayout();
}

TF_EntryGrid5::~TF_EntryGrid5()
{
    // With destroyed_ set, the table is not touched here; closing it is also what FormDestroy
    // does.
    if (!destroyed_ && MainTable)
        MainTable->close();
}

void TF_EntryGrid5::createComponents()
{
    using platform::ui::connectGuarded;
    setWindowTitle(QStringLiteral("EntryGrid5"));
    Template_Panel1 = new QWidget(this);
    Template_Panel1->setObjectName(QStringLiteral("Template_Panel1"));
    criaBarra(Template_Panel1);
    Template_Separator1 = base::addSeparator(Bar, QStringLiteral("Template_Separator1"));
    criaNovoAlteraExclui(70);
    Template_Separator2 = base::addSeparator(Bar, QStringLiteral("Template_Separator2"));
    B_Localiza = base::addToolButton(Bar, QStringLiteral("B_Localiza"), QStringLiteral("&Localiza"),
                                     QStringLiteral("Localiza um registro"), 70, 26);
    B_Pesquisa_Principal = base::addToolButton(Bar, QStringLiteral("B_Pesquisa_Principal"), QStringLiteral("&Pesquisa"),
                                               QStringLiteral("Localiza um registro"), 70, 26);
    // Hidden but still connected below, so a screen with a main search only has to show it.
    B_Pesquisa_Principal->hide();
    criaFiltroImprime(70);
    Template_Separator3 = base::addSeparator(Bar, QStringLiteral("Template_Separator3"));
    criaSair(70, QStringLiteral("Fechar a janela"));

    // This screen is the parent, and by that adoptMainTable later knows it may delete the query
    // when a descendant brings its own.
    auto* propria = new Query(&Data_Base(), this);
    propria->setObjectName(QStringLiteral("MainTable"));
    propria->setCachedUpdates(true);
    // Passed by address, so the query works with the screen's own update object, and statements
    // set on that object later apply to it.
    propria->setUpdateObject(&UPD_MainTable);
    // Takes the same way as a descendant's query, so the events that refresh the buttons are
    // hooked from the start.
    adoptMainTable(*propria);

    Q_Criterio_Filtro2 = new Query(&Data_Base(), this);
    Q_Criterio_Filtro2->setObjectName(QStringLiteral("Q_Criterio_Filtro2"));
    Q_Criterio_Filtro2->setSqlText(QString::fromUtf8(kCriterioFiltro));
    // Each statement is only a comment. Having them lets criteria rows be changed, inserted and
    // deleted in the cache, though the select from dual has no table to write to.
    Upd_Criterio = platform::data::UpdateSql({QStringLiteral("/* inserido para permitir alterar */")},
                                             {QStringLiteral("/* inserido para permitir inserir */")},
                                             {QStringLiteral("/* inserido para permitir excluir */")});
    Q_Criterio_Filtro2->setCachedUpdates(true);
    Q_Criterio_Filtro2->setUpdateObject(&Upd_Criterio);

    ligaBotoes();
    // These two buttons belong to this class, so they are connected here and not by ligaBotoes.
    connectGuarded(B_Localiza, &QToolButton::clicked, this, [this] { B_LocalizaClick(); });
    connectGuarded(B_Pesquisa_Principal, &QToolButton::clicked, this, [this] { B_Pesquisa_PrincipalClick(); });

    siLang_F_EntryGrid5 = new platform::i18n::FormTranslator(this, textos());
    siLang_F_EntryGrid5->setObjectName(QStringLiteral("siLang_F_EntryGrid5"));
}

void TF_EntryGrid5::createLayout()
{
    resize(619, 323);
    auto* top = new QVBoxLayout(Template_Panel1);
    top->setContentsMargins(0, 0, 0, 0);
    top->addWidget(Panel_ToolBar);
    FormLayout = new QVBoxLayout(this);
    FormLayout->setContentsMargins(0, 0, 0, 0);
    FormLayout->addWidget(Template_Panel1);
    // The outer panel is registered, not the bar inside it, because it is the widget placed in the
    // form's layout.
    setTopBar(Template_Panel1);
}

void TF_EntryGrid5::setKeyPreview(bool on)
{
    platform::ui::setEnterRule(this, on ? platform::ui::EnterRule::B : platform::ui::EnterRule::None);
}

void TF_EntryGrid5::bindTitleClick(platform::ui::DataGrid* grid)
{
    platform::ui::connectGuarded(grid, &platform::ui::DataGrid::titleClicked, this,
                                 [this, grid](int column, const QString&) {
                                     // A plain grid needs only the field to sort. Another style
                                     // also needs the column number, because its sort order is
                                     // read from the grid and written back there.
                                     if (grid->gridStyle() == platform::ui::DataGrid::PlainGrid) {
                                         // A column with no field behind it ignores the click.
                                         if (platform::data::Field* f = grid->datasetModel()->fieldOf(column))
                                             CliqueTitulo(f);
                                     } else {
                                         CliqueTituloCxGrid(grid, column);
                                     }
                                 });
}

void TF_EntryGrid5::FormCreate() { vListaCriada = true; }

void TF_EntryGrid5::FormShow()
{
    vNomeFormAtivo = objectName();
    Q_Criterio_Filtro2->open();
    platform::ui::processMessages();
    // Read before the table opens, because opening it runs MainTableAfterOpen, which already uses
    // the rights.
    leDireitos();
    MainTable->open();
    // Called directly as well, so the buttons are right even if the open raised no event.
    Ativa_Desativa_Botoes();
}

void TF_EntryGrid5::onClose()
{
    // The inherited close step runs first, and only then is the criteria table closed.
    base::ScreenForm::onClose();
    FormClose();
}

void TF_EntryGrid5::FormClose() { Q_Criterio_Filtro2->close(); }

// Makes the given query the main one and hooks its events. A query whose parent is not this screen
// stays the property of its owner.
void TF_EntryGrid5::adoptMainTable(Query& principal)
{
    // The old query is deleted only if it is a different object and a child of this screen.
    // Passing the current one again must not free the query about to be used.
    if (MainTable && MainTable != &principal && MainTable->parent() == this)
        delete MainTable;
    MainTable = &principal;
    DS_MainTable = MainTable;
    // Each call adds the handlers once more, so a query should be adopted only once.
    MainTable->afterOpen.add([this](platform::data::Dataset& ds) { MainTableAfterOpen(ds); });
    MainTable->afterPost.add([this](platform::data::Dataset& ds) { MainTableAfterPost(ds); });
    MainTable->afterDelete.add([this](platform::data::Dataset& ds) { MainTableAfterDelete(ds); });
}

void TF_EntryGrid5::FormDestroy() { MainTable->close(); }

void TF_EntryGrid5::Ativa_Desativa_Botoes()
{
    B_Novo->setEnabled(!NO_Insert);
    // isActive is asked first, so a closed table counts as having no record. With rows and
    // NO_Delete set, change and print are on and delete is off; with no rows all three are off.
    const bool temRegistro = MainTable->isActive() && !MainTable->isEmpty();
    // isHidden tells whether the button itself was hidden. isVisible would also be false while the
    // window is not yet on screen, and the button would be skipped.
    if (!B_Altera->isHidden())
        B_Altera->setEnabled(temRegistro);
    if (!B_Print->isHidden())
        B_Print->setEnabled(temRegistro);
    if (!B_Exclui->isHidden())
        B_Exclui->setEnabled(temRegistro && !NO_Delete);
    // Runs last, since the menu items copy the buttons. The item of a hidden button gets whatever
    // state that button was left in.
    Novo1->setEnabled(B_Novo->isEnabled());
    Altera1->setEnabled(B_Altera->isEnabled());
    Exclui1->setEnabled(B_Exclui->isEnabled());
    Imprime1->setEnabled(B_Print->isEnabled());
}

void TF_EntryGrid5::MainTableAfterOpen(platform::data::Dataset&) { Ativa_Desativa_Botoes(); }
void TF_EntryGrid5::MainTableAfterPost(platform::data::Dataset&) { Ativa_Desativa_Botoes(); }
void TF_EntryGrid5::MainTableAfterDelete(platform::data::Dataset&) { Ativa_Desativa_Botoes(); }

// Only takes the focus off the active control; the search itself is left to an override.
void TF_EntryGrid5::B_LocalizaClick() { platform::ui::clearActiveControl(this); }

void TF_EntryGrid5::B_FiltroClick()
{
    // The dialog works on the rows it is given and hands them back only when confirmed.
    base::runFiltroCriterios(*MainTable, *Q_Criterio_Filtro2);
}

void TF_EntryGrid5::B_PrintClick()
{
    imprimeListagem(base::TipoListagem::Listagem5DataGrid,
                    siLang_F_EntryGrid5->str(QStringLiteral("IDS_0")) + windowTitle());
}

void TF_EntryGrid5::CliqueTitulo(platform::data::Field* Column)
{
    // Column is used unchecked. bindTitleClick filters out null, and other callers have to do the
    // same.
    base::OrdenaConsultaPorMarcador(Column->dataset(), Column->fieldName(), QString(), true);
}

void TF_EntryGrid5::CliqueTituloCxGrid(platform::ui::DataGrid* view, int column)
{
    using SortOrder = platform::ui::DataGrid::SortOrder;
    platform::data::Field* f = view->datasetModel()->fieldOf(column);
    if (!f)
        return;
    // Only a column marked ascending turns to descending; an unsorted or descending one becomes
    // ascending. Repeated clicks on a fresh column therefore give ASC, DESC, ASC.
    const bool desc = view->sortOrder(column) == SortOrder::Ascending;
    const QString sufixo = desc ? QStringLiteral(" DESC") : QStringLiteral(" ASC");
    base::OrdenaConsultaPorMarcador(view->dataset(), f->fieldName(), sufixo, true);
    // Marked after the sort, so a sort that throws leaves the old mark. The next click reads this
    // mark to choose its direction.
    view->setSortOrder(column, desc ? SortOrder::Descending : SortOrder::Ascending);
}

platform::data::StatementList base::catalogue::TF_EntryGrid5()
{
    // Only the select is listed, as the statements of Upd_Criterio hold nothing but comments.
    return {{"TF_EntryGrid5.Q_Criterio", kCriterioFiltro}};
}
