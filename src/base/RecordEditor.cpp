/*
 * Runs a record editor as a modal dialog over one query. NovoRegistro and AlteraRegistro prepare
 * the form, put the query into insert or edit, show the dialog and cancel what is still being
 * edited once it closes. Saving and deleting apply their updates inside a transaction and call
 * commitUpdates only after it has committed. For a user without the update right, AlteraRegistro
 * sets a flag, the next activation disables the controls and keeps their states in SavedObjects,
 * and restoreObjects gives them back after the run.
 */
#include "base/RecordEditor.h"

#include "base/Direitos.h"
#include "base/U_TORVA_Controles.h"
#include "frame/Globals.h"
#include "platform/Abort.h"
#include "platform/data/Query.h"
#include "platform/data/TransactionScope.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EnterKeyRules.h"
#include "platform/ui/HandlerGuard.h"

#include <QAction>
#include <QFrame>
#include <QMenu>
#include <QToolButton>
#include <QVBoxLayout>

namespace base {

using platform::data::TransactionScope;

namespace {

const QString kSpeedButton = QStringLiteral("TSpeedButton");
const QString kMenuItem = QStringLiteral("TMenuItem");
const QString kDBGrid = QStringLiteral("TDBGrid");

} // namespace

RecordEditor::RecordEditor(const Textos& textos, QWidget* owner) : ScreenForm(owner)
{
    createComponents(textos);
    createLayout(textos);
}

void RecordEditor::createComponents(const Textos& t)
{
    using platform::ui::connectGuarded;
    setWindowTitle(t.caption);
    Bar = makeToolBar(this);
    Panel_ToolBar = Bar.Panel_ToolBar;
    Bevel_Panel = Bar.Bevel_Panel;
    Panel_TopToolBar = Bar.Panel_TopToolBar;
    ToolBar1 = Bar.ToolBar1;
    if (t.separators)
        Template_Separator1 = addSeparator(Bar, QStringLiteral("Template_Separator1"));
    B_Novo = addToolButton(Bar, QStringLiteral("B_Novo"), QStringLiteral("&Novo"), t.hintNovo, 70, 26);
    B_Grava = addToolButton(Bar, QStringLiteral("B_Grava"), QStringLiteral("&Grava"), t.hintGrava, 70, 26);
    if (t.separators)
        Template_Separator2 = addSeparator(Bar, QStringLiteral("Template_Separator2"));
    B_Sair = addToolButton(Bar, QStringLiteral("B_Sair"), QStringLiteral("&Sair"), t.hintSair, 70, 26);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Novo1 =
        addMenuItem(this, PopupMenu1, QStringLiteral("Novo1"), QStringLiteral("&Novo"), QKeySequence(Qt::Key_Insert));
    Grava1 = addMenuItem(this, PopupMenu1, QStringLiteral("Grava1"), QStringLiteral("&Grava"),
                         QKeySequence(Qt::CTRL | Qt::Key_S));
    PopupMenu1->addSeparator();
    Sair1 =
        addMenuItem(this, PopupMenu1, QStringLiteral("Sair1"), QStringLiteral("&Sair"), QKeySequence(Qt::Key_Escape));
    // The detail grids' menu: descendants attach it to their grids and give its items their actions.
    PopupMenu2 = new QMenu(this);
    PopupMenu2->setObjectName(QStringLiteral("PopupMenu2"));
    // These actions belong to the menu, itself a child of the form, so the recursive search in
    // saveObjects reaches them. They need their object names, because unnamed actions are skipped
    // there.
    Adiciona1 = new QAction(QStringLiteral("&Adiciona"), PopupMenu2);
    Adiciona1->setObjectName(QStringLiteral("Adiciona1"));
    Adiciona1->setShortcut(QKeySequence(Qt::Key_Insert));
    Modifica1 = new QAction(QStringLiteral("&Modifica"), PopupMenu2);
    Modifica1->setObjectName(QStringLiteral("Modifica1"));
    Modifica1->setShortcut(t.modificaShortcut);
    Exclui1 = new QAction(QStringLiteral("&Exclui"), PopupMenu2);
    Exclui1->setObjectName(QStringLiteral("Exclui1"));
    Exclui1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Delete));
    PopupMenu2->addActions({Adiciona1, Modifica1, Exclui1});

    connectGuarded(B_Novo, &QToolButton::clicked, this, [this] { B_NovoClick(); });
    connectGuarded(B_Grava, &QToolButton::clicked, this, [this] { B_GravaClick(); });
    connectGuarded(B_Sair, &QToolButton::clicked, this, [this] { B_SairClick(); });
    connectGuarded(Novo1, &QAction::triggered, this, [this] { Novo1Click(); });
    connectGuarded(Grava1, &QAction::triggered, this, [this] { Grava1Click(); });
    connectGuarded(Sair1, &QAction::triggered, this, [this] { Sair1Click(); });
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { PopupMenu1->popup(mapToGlobal(at)); });

    // The callbacks start as functions that do nothing, so the save and the delete can call
    // OnCommit without a test; calling an empty std::function would throw.
    OnCommit = [](int) {};
    OnCancel = [] {};
    platform::ui::setEnterRule(this, platform::ui::EnterRule::Editor);
}

void RecordEditor::createLayout(const Textos& t)
{
    resize(t.width, t.height);
    FormLayout = new QVBoxLayout(this);
    FormLayout->setContentsMargins(0, 0, 0, 0);
    FormLayout->addWidget(Panel_ToolBar);
    setTopBar(Panel_ToolBar);
}

void RecordEditor::leDireitos()
{
    const Direitos d = LeDireitos(Data_Base());
    NO_Insert = d.NO_Insert;
    NO_Update = d.NO_Update;
    NO_Delete = d.NO_Delete;
}

void RecordEditor::NovoRegistro(platform::data::Query* Query)
{
    created();
    leDireitos();
    // An earlier read-only opening that ended in an exception did not reach its own
    // restoreObjects, so its disabled controls and its flag are put right before a new record
    // begins.
    restoreObjects();
    MainTable = Query;
    Novo();
    showModal();
    if (MainTable && MainTable->isEditing())
        MainTable->cancel();
}

void RecordEditor::AlteraRegistro(platform::data::Query* Query)
{
    created();
    MainTable = Query;
    leDireitos();
    // States left over from an interrupted run mean the show handler is still detached; entry 0
    // tells whether the form had it.
    if (!FormShowAttached && !SavedObjects.empty())
        FormShowAttached = SavedObjects.front().OnShow;
    // This only asks for the read-only state. FormActivate acts on it, and saveObjects clears it
    // so that later activations of the same run change nothing.
    SaveObjectsNow = NO_Update;
    Altera();
    showModal();
    if (MainTable && MainTable->isEditing())
        MainTable->cancel();
    // Every run gives the controls back, so repeated read-only openings never leave them disabled.
    restoreObjects();
}

// An editor opened without a record (a selection over a query of its own) has nothing to insert, edit,
// cancel or save.
void RecordEditor::Novo()
{
    if (MainTable)
        MainTable->insert();
}

void RecordEditor::Altera()
{
    // The test matters after a failed save: the record is still in edit when the post was refused,
    // but no longer when the failure came after the post.
    if (MainTable && !MainTable->isEditing())
        MainTable->edit();
}

void RecordEditor::Cancela()
{
    if (MainTable)
        MainTable->cancelUpdates();
}

void RecordEditor::Grava() { gravaTransacao(); }

// The editors' save ends whatever transaction is open, a caller's too, as the suite's editors always have.
void RecordEditor::gravaTransacao()
{
    if (!MainTable)
        return;
    try {
        TransactionScope tx(*MainTable->session(), TransactionScope::Nested::TakeOver);
        // A record that is already posted goes straight to applyUpdates, which an earlier attempt
        // may not have completed.
        if (MainTable->isEditing())
            MainTable->post();
        MainTable->applyUpdates();
        OnCommit(0);
        tx.commit();
    } catch (const platform::FieldAbort& recusa) {
        // Unwinding has destroyed tx before this handler runs, so the transaction is over by now.
        // The record returns to edit before the field's control gets the focus.
        Altera();
        focusRefusedField(recusa.field());
        throw;
    } catch (...) {
        Altera();
        throw;
    }
    // Reached only after a successful commit; a failed save leaves the updates pending, so the
    // user can correct the record and save again.
    MainTable->commitUpdates();
}

void RecordEditor::focusRefusedField(const QString&) {}

void RecordEditor::excluiTransacao(platform::data::Query* Query)
{
    // Query must not be null: it is used at once, whereas gravaTransacao returns quietly without a
    // table. MainTable stays on this query afterwards.
    MainTable = Query;
    try {
        TransactionScope tx(*MainTable->session(), TransactionScope::Nested::TakeOver);
        MainTable->deleteRecord();
        MainTable->applyUpdates();
        OnCommit(1);
        tx.commit();
    } catch (...) {
        Cancela();
        throw;
    }
    MainTable->commitUpdates();
}

void RecordEditor::B_NovoClick()
{
    // A refused save throws, so Novo is not reached and the user stays on the record being edited.
    // After a good save FormShow runs again for the new record, unless the opening is read-only.
    Grava();
    Novo();
    if (FormShowAttached)
        FormShow();
}

void RecordEditor::B_GravaClick()
{
    // An exception from the save skips Close, which keeps the editor open on the refused record.
    Grava();
    Close();
}

void RecordEditor::B_SairClick() { Close(); }
// The menu items go through their buttons, and click() does nothing on a disabled button, so a
// shortcut cannot do what the button refuses.
void RecordEditor::Novo1Click() { B_Novo->click(); }
void RecordEditor::Grava1Click() { B_Grava->click(); }
void RecordEditor::Sair1Click() { B_Sair->click(); }

void RecordEditor::onShow()
{
    created();
    if (FormShowAttached)
        FormShow();
}

void RecordEditor::onActivation() { FormActivate(); }

void RecordEditor::FormActivate()
{
    if (SaveObjectsNow)
        saveObjects();
}

bool RecordEditor::onCloseQuery()
{
    bool fecha = true;
    FormClose(fecha);
    return fecha;
}

void RecordEditor::perguntaAoFechar(const QString& pergunta, bool& Fecha)
{
    using platform::ui::Answer;
    switch (platform::ui::messageBox(pergunta, platform::ui::MsgKind::Confirmation,
                                     platform::ui::MsgButtons::YesNoCancel)) {
    case Answer::Yes: Grava(); break;
    case Answer::No: Cancela(); break;
    // Cancel, or any answer other than Yes and No, keeps the editor open; the other two leave
    // Fecha as the caller set it.
    default: Fecha = false; break;
    }
}

void RecordEditor::saveObjects()
{
    // Cleared first, so that an activation arriving during setVisible does not start this a second
    // time.
    SaveObjectsNow = false;
    if (!SavedObjects.empty())
        return; // already put aside and not yet given back
    setVisible(true);
    TSavedObject form;
    form.SavedObject = this;
    form.OnShow = FormShowAttached;
    // The form must be entry 0, because restoreObjects reads the show handler from that position
    // and treats the later entries as controls.
    SavedObjects.push_back(form);
    FormShowAttached = false;
    for (QObject* o : findChildren<QObject*>()) {
        TSavedObject s;
        s.SavedObject = o;
        // The exact class is compared, so classes derived from QToolButton are left alone. B_Sair
        // and Sair1 stay enabled to give the user a way out.
        if (o->metaObject() == &QToolButton::staticMetaObject && o != B_Sair) {
            auto* b = static_cast<QToolButton*>(o);
            s.SavedClass = kSpeedButton;
            s.Enabled = b->isEnabled();
            b->setEnabled(false);
        } else if (auto* a = qobject_cast<QAction*>(o); a && a != Sair1 && !a->objectName().isEmpty()) {
            s.SavedClass = kMenuItem;
            s.Enabled = a->isEnabled();
            a->setEnabled(false);
        } else if (auto* g = qobject_cast<platform::ui::DataGrid*>(o)) {
            s.SavedClass = kDBGrid;
            s.ReadOnly = g->isReadOnly();
            g->setReadOnly(true);
        } else {
            continue;
        }
        SavedObjects.push_back(s);
    }
}

void RecordEditor::restoreObjects()
{
    for (size_t i = 0; i < SavedObjects.size(); ++i) {
        const TSavedObject& s = SavedObjects[i];
        if (i == 0) {
            FormShowAttached = s.OnShow;
            continue;
        }
        // The QPointer turns null when its control has been destroyed since the states were saved.
        if (!s.SavedObject)
            continue;
        // SavedClass was set only after the matching type test in saveObjects, which is what makes
        // these static casts valid.
        if (s.SavedClass == kSpeedButton)
            static_cast<QToolButton*>(s.SavedObject.data())->setEnabled(s.Enabled);
        else if (s.SavedClass == kMenuItem)
            static_cast<QAction*>(s.SavedObject.data())->setEnabled(s.Enabled);
        else if (s.SavedClass == kDBGrid)
            static_cast<platform::ui::DataGrid*>(s.SavedObject.data())->setReadOnly(s.ReadOnly);
    }
    // The empty list is what lets the next read-only opening save states again.
    SavedObjects.clear();
    SaveObjectsNow = false;
}

} // namespace base
