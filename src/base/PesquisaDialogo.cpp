/*
 * Common body of the search dialogs. Construction creates the widgets, connects buttons, menu
 * items and keys to the same few handlers, and stacks tool bar, search panel and grid. A
 * descendant then opens its statement with abreConsulta and sets the panel up with preparaPainel,
 * which reads the columns of that open query. Searches and title clicks edit the query's current
 * SQL and reopen it through reabreLista. OK and Cancel just set the modal result, and encerra
 * closes the query afterwards.
 */
#include "base/PesquisaDialogo.h"

#include "base/Componentes.h"
#include "base/ReabreLista.h"
#include "frame/Globals.h"
#include "platform/data/Query.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FocusRules.h"
#include "platform/ui/HandlerGuard.h"

#include <QAction>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using platform::ui::Answer;
using platform::ui::connectGuarded;

PesquisaDialogo::PesquisaDialogo(const QString& formName, const QString& searchName, const QString& searchCaption,
                                 const QString& searchHint, const QStringList& operadores, QWidget* owner)
    : Form(owner)
{
    // Passing the operator list is what turns the column panel on; its widgets must exist before
    // createColumnPanelLayout places them.
    createComponents(formName, searchName, searchCaption, searchHint, &operadores, QStringLiteral("Localizar1"));
    createLayout();
    createColumnPanelLayout();
}

PesquisaDialogo::PesquisaDialogo(const QString& formName, const QString& searchName, const QString& searchCaption,
                                 const QString& searchItemName, QWidget* owner)
    : Form(owner)
{
    // With no operator list, the combo boxes and radio buttons stay null. Such a dialog must not
    // call aplicaCriterio, nor preparaPainel with pgWordSearch, as both use the combo boxes.
    createComponents(formName, searchName, searchCaption, QString(), nullptr, searchItemName);
    createLayout();
}

void PesquisaDialogo::createComponents(const QString& formName, const QString& searchName, const QString& searchCaption,
                                       const QString& searchHint, const QStringList* operadores,
                                       const QString& searchItemName)
{
    setObjectName(formName);
    setWindowTitle(captionPadrao());

    // The session is Data_Base, taken at each opening: the dialogs exist before the data module.
    Query = new platform::data::Query(nullptr, this);
    Query->setObjectName(QStringLiteral("Query"));
    DBGrid1 = new platform::ui::DataGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setDataset(Query);
    DBGrid1->setReadOnly(true);
    // Lets eventFilter see Enter before the grid does.
    DBGrid1->installEventFilter(this);

    Panel_ToolBar = new QFrame(this);
    Panel_ToolBar->setObjectName(QStringLiteral("Panel_ToolBar"));
    B_OK = base::addPushButton(Panel_ToolBar, QStringLiteral("B_OK"), QStringLiteral("&OK"));
    B_Cancela = base::addPushButton(Panel_ToolBar, QStringLiteral("B_Cancela"), QStringLiteral("&Cancela"));
    botaoBusca_ = base::addPushButton(Panel_ToolBar, searchName, searchCaption, searchHint);
    B_Tabela = base::addPushButton(Panel_ToolBar, QStringLiteral("B_Tabela"), QStringLiteral("&Tabela"));
    B_Tabela->setVisible(false);

    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    if (operadores) {
        ComboBox1 = new QComboBox(Panel1);
        ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
        ComboBox2 = new QComboBox(Panel1);
        ComboBox2->setObjectName(QStringLiteral("ComboBox2"));
        ComboBox2->addItems(*operadores);
    }
    // Created between the combo boxes and the radio buttons because Qt's default tab order follows
    // creation: column, operator, value, letter case.
    Word_Search = new QLineEdit(Panel1);
    Word_Search->setObjectName(QStringLiteral("Word_Search"));
    if (operadores) {
        RadioMaiuscula = new QRadioButton(QStringLiteral("&Maiúsculas"), Panel1);
        RadioMaiuscula->setObjectName(QStringLiteral("RadioMaiuscula"));
        RadioMaiuscula->setChecked(true);
        RadioMinuscula = new QRadioButton(QStringLiteral("Mi&núsculas"), Panel1);
        RadioMinuscula->setObjectName(QStringLiteral("RadioMinuscula"));
        RadioIdentico = new QRadioButton(QStringLiteral("&Idêntico"), Panel1);
        RadioIdentico->setObjectName(QStringLiteral("RadioIdentico"));
    }

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Localizar1 = PopupMenu1->addAction(searchCaption);
    Localizar1->setObjectName(searchItemName);
    Localizar1->setShortcut(QKeySequence(Qt::Key_F3));
    Localizar1->setShortcutContext(Qt::WindowShortcut);
    // The popup menu is not attached to the window, so the action is also added to the dialog
    // itself; that is what makes F3 work while the menu is closed.
    addAction(Localizar1);
    Ok1 = PopupMenu1->addAction(QStringLiteral("&OK"));
    Ok1->setObjectName(QStringLiteral("Ok1"));
    Cancela1 = PopupMenu1->addAction(QStringLiteral("&Cancela"));
    Cancela1->setObjectName(QStringLiteral("Cancela1"));
    DBGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    // For a scroll area such as the grid, the position comes in viewport coordinates, so it is the
    // viewport that maps it to the screen.
    connect(DBGrid1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { PopupMenu1->popup(DBGrid1->viewport()->mapToGlobal(pos)); });

    connectGuarded(B_OK, &QPushButton::clicked, this, [this] { B_OKClick(); });
    connectGuarded(Ok1, &QAction::triggered, this, [this] { B_OKClick(); });
    connectGuarded(B_Cancela, &QPushButton::clicked, this, [this] { B_CancelaClick(); });
    connectGuarded(Cancela1, &QAction::triggered, this, [this] { B_CancelaClick(); });
    connectGuarded(botaoBusca_, &QPushButton::clicked, this, [this] { Busca(); });
    connectGuarded(Localizar1, &QAction::triggered, this, [this] { Busca(); });
    // Focus moves to the list only if the search did not throw, so after a failure the user is
    // still in the value box. After a success, a second Enter accepts the current row.
    connectGuarded(Word_Search, &QLineEdit::returnPressed, this, [this] {
        Busca();
        platform::ui::setFocusIfCan(DBGrid1);
    });
    connect(Word_Search, &QLineEdit::textChanged, this, [this] { atualizaBotaoBusca(); });
    connectGuarded(DBGrid1, &QAbstractItemView::doubleClicked, this, [this] { DBGrid1DblClick(); });
}

void PesquisaDialogo::createLayout()
{
    resize(560, 380);
    base::layOutButtonPanel(Panel_ToolBar, {B_OK, B_Cancela, botaoBusca_, B_Tabela});

    corpo_ = new QVBoxLayout(this);
    corpo_->setContentsMargins(0, 0, 0, 0);
    corpo_->addWidget(Panel_ToolBar);
    corpo_->addWidget(Panel1);
    // The stretch gives the grid the spare height; tool bar and panel keep their own.
    corpo_->addWidget(DBGrid1, 1);
}

void PesquisaDialogo::createColumnPanelLayout()
{
    auto* panel = new QGridLayout(Panel1);
    panel->addWidget(new QLabel(QStringLiteral("Campo"), Panel1), 0, 0);
    panel->addWidget(new QLabel(QStringLiteral("Operador"), Panel1), 0, 1);
    panel->addWidget(new QLabel(QStringLiteral("Valor"), Panel1), 0, 2);
    panel->addWidget(ComboBox1, 1, 0);
    panel->addWidget(ComboBox2, 1, 1);
    panel->addWidget(Word_Search, 1, 2);
    auto* cases = new QHBoxLayout;
    cases->addWidget(RadioMaiuscula);
    cases->addWidget(RadioMinuscula);
    cases->addWidget(RadioIdentico);
    cases->addStretch();
    panel->addLayout(cases, 2, 0, 1, 3);
    // Extra width goes to the value box, not to the two combo boxes.
    panel->setColumnStretch(2, 1);
}

pesquisa::Caixa PesquisaDialogo::caixa() const
{
    // The null tests serve dialogs without the column panel, which always get upper case, also the
    // choice checked at creation.
    if (RadioMinuscula && RadioMinuscula->isChecked())
        return pesquisa::Caixa::Minusculas;
    if (RadioIdentico && RadioIdentico->isChecked())
        return pesquisa::Caixa::Identico;
    return pesquisa::Caixa::Maiusculas;
}

// The query is closed before its session and statement change, and the parameters are filled after
// setSql because they belong to the new statement. An error in open passes to the caller.
void PesquisaDialogo::abreConsulta(const QStringList& lines, const PesquisaParametros& parametros)
{
    Query->close();
    Query->setSession(&Data_Base());
    Query->setSql(lines);
    for (const auto& [name, value] : parametros)
        Query->paramByName(name).setValue(value);
    Query->open();
}

void PesquisaDialogo::preparaPainel(pgStyle style, int defaultField, int defaultOperator, const QStringList& semColunas)
{
    modoPesquisa_ = style == pgWordSearch;
    Panel1->setVisible(modoPesquisa_);
    botaoBusca_->setVisible(modoPesquisa_);
    Localizar1->setEnabled(modoPesquisa_);
    // In the other styles the combo boxes are left alone; they may not even exist.
    if (!modoPesquisa_)
        return;
    ComboBox1->clear();
    // Only the query's names are upper-cased for the comparison, so semColunas must be given in
    // upper case.
    for (const QString& name : Query->fieldNames())
        if (!semColunas.contains(name.toUpper()))
            ComboBox1->addItem(name);
    // Defaults are 1-based. With 3 columns, 3 selects index 2, while 4 is out of range and gives
    // -1, no selection; 0 also gives -1. The operators follow the same rule.
    ComboBox1->setCurrentIndex(defaultField - 1 < ComboBox1->count() ? defaultField - 1 : -1);
    ComboBox2->setCurrentIndex(defaultOperator - 1 < ComboBox2->count() ? defaultOperator - 1 : -1);
}

void PesquisaDialogo::aplicaCriterio(const QStringList& linhasExtras)
{
    platform::ui::HourglassCursor hourglass;
    // The criterion is worked out from the panel once, before the query is touched.
    const pesquisa::Criterio c =
        pesquisa::criterio(ComboBox1->currentText(), ComboBox2->currentText(), Word_Search->text(), caixa());
    base::reabreLista(*Query, [&] {
        QStringList lines = Query->sql();
        pesquisa::replaceWhere(lines, QStringList{c.linha} + linhasExtras);
        Query->setSql(lines);
        // The typed value travels as a parameter, set after setSql because the new statement is
        // the one that uses it. Further lines follow the criterion's own line in the WHERE part.
        Query->paramByName(pesquisa::kParametroValor).setAsString(c.valor);
    });
}

void PesquisaDialogo::CliqueTitulo(const QString& fieldName)
{
    platform::ui::HourglassCursor hourglass;
    base::reabreLista(*Query, [&] {
        QStringList lines = Query->sql();
        // No direction is added, so SQL's default, ascending, applies, and a second click on the
        // same title does not reverse the order.
        pesquisa::replaceOrderBy(lines, QStringLiteral("ORDER BY ") + pesquisa::quoted(fieldName));
        Query->setSql(lines);
    });
}

QVariant PesquisaDialogo::valorColuna(int coluna) const
{
    // The tests run from left to right, so a closed query is not asked for its fields. With 4
    // fields, 1 to 4 are accepted and 1 reads field 0; 0, 5 or an empty result give an invalid
    // QVariant.
    if (!Query->isActive() || coluna < 1 || coluna > Query->fieldCount() || Query->isEmpty())
        return {};
    return Query->field(coluna - 1)->value();
}

// Being noexcept, this must not let an error from closing escape, which would end the program; it
// is reported to the user instead.
void PesquisaDialogo::encerra() noexcept
{
    setWindowTitle(captionPadrao());
    try {
        Query->close();
    } catch (const std::exception& e) {
        platform::ui::reportError(e, this);
    }
}

// The query stays open here, so the chosen row can still be read with valorColuna until encerra is
// called.
void PesquisaDialogo::B_OKClick() { setModalResult(int(Answer::Ok)); }

void PesquisaDialogo::B_CancelaClick() { setModalResult(int(Answer::Cancel)); }

void PesquisaDialogo::atualizaBotaoBusca()
{
    // With botaoSegueValor_ off, the button's enabled state is left to the descendant.
    if (botaoSegueValor_)
        botaoBusca_->setEnabled(!Word_Search->text().isEmpty());
}

void PesquisaDialogo::onShow()
{
    // Needed at each showing because textChanged has not fired for a box that was empty from the
    // start.
    atualizaBotaoBusca();
    // Selecting the old value lets the next typing replace it. If the box cannot take the focus,
    // the list gets it, as it does outside search mode.
    if (modoPesquisa_ && platform::ui::setFocusIfCan(Word_Search))
        Word_Search->selectAll();
    else
        platform::ui::setFocusIfCan(DBGrid1);
}

bool PesquisaDialogo::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == DBGrid1 && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Handles both the main and the keypad Enter. The call is guarded because an exception
            // must not travel through Qt's event handling, and returning true keeps the key from
            // being handled again by the grid.
            platform::ui::guard([this] { B_OKClick(); }, this);
            return true;
        }
    }
    return Form::eventFilter(watched, event);
}
