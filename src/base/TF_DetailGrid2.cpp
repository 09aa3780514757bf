/*
 * Adapts the shared record editor with its own size, hints and captions, and its own rules for
 * saving, viewing, deleting and closing. A save first runs the exit handler of the edit in focus
 * and then the transaction. Closing asks about saving only when the record has changes. MainTable
 * links these paths: the view sets it and the close check reads it.
 */
#include "base/TF_DetailGrid2.h"

#include "base/U_TORVA_Controles.h"
#include "platform/data/Query.h"
#include "platform/i18n/FormTranslator.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DataAware.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FocusRules.h"

#include <QAction>
#include <QToolButton>

namespace {

platform::i18n::StringTable textos()
{
    platform::i18n::StringTable t;
    t.caption(QStringLiteral("Novo1"), QStringLiteral("&Novo"), QStringLiteral("&Nuevo"), QStringLiteral("&New"));
    t.caption(QStringLiteral("Sair1"), QStringLiteral("&Sair"), QStringLiteral("&Salir"), QStringLiteral("E&xit"));
    t.caption(QStringLiteral("Adiciona1"), QStringLiteral("&Adiciona"), QStringLiteral("&Añade"),
              QStringLiteral("&Adds"));
    t.caption(QStringLiteral("Exclui1"), QStringLiteral("&Exclui"), QStringLiteral("&Borra"),
              QStringLiteral("&Delete"));
    t.caption(QStringLiteral("Grava1"), QStringLiteral("&Grava"));
    t.caption(QStringLiteral("Modifica1"), QStringLiteral("&Modifica"));
    return t;
}

base::RecordEditor::Textos frame2()
{
    base::RecordEditor::Textos t;
    t.caption = QStringLiteral("F_DetailGrid2");
    t.hintNovo = QStringLiteral("Grava e insere um novo registro");
    t.hintGrava = QStringLiteral("Grava e fecha a tela");
    t.hintSair = QStringLiteral("Fechar a tela");
    t.width = 535;
    t.height = 245;
    t.modificaShortcut = QKeySequence(Qt::ALT | Qt::Key_Return);
    return t;
}

} // namespace

TF_DetailGrid2::TF_DetailGrid2(QWidget* owner) : base::RecordEditor(frame2(), owner)
{
    setObjectName(QStringLiteral("F_DetailGrid2"));
    siLang_F_DetailGrid2 = new platform::i18n::FormTranslator(this, textos());
    siLang_F_DetailGrid2->setObjectName(QStringLiteral("siLang_F_DetailGrid2"));
}

void TF_DetailGrid2::FormCreate()
{
    // Callbacks set before this point are replaced by ones that do nothing, so callers assign
    // theirs after this has run.
    OnCommit = [](int) {};
    OnCancel = [] {};
    SavedObjects.clear();
}

void TF_DetailGrid2::FormShow()
{
    if (FirstTabField && FirstTabField->isEnabled())
        platform::ui::setFocusIfCan(FirstTabField);
}

void TF_DetailGrid2::Novo() { base::RecordEditor::Novo(); }

void TF_DetailGrid2::Grava()
{
    // Has to come before the transaction: if the exit handler throws, nothing is saved.
    ExecutaOnExit();
    gravaTransacao();
}

void TF_DetailGrid2::ExecutaOnExit()
{
    // With no focus, or the focus on another kind of control, nothing happens and the focus stays
    // put.
    auto* edit = qobject_cast<platform::ui::DBEdit*>(focusWidget());
    if (!edit)
        return;
    // The handler is taken off before the focus moves, so clearing the focus does not run it in
    // addition to the call below.
    platform::ui::ControlHandler handler = platform::ui::takeOnExit(edit);
    // Works through its destructor, so the edit gets its handler and the focus back even when the
    // handler throws.
    struct PutBack {
        platform::ui::DBEdit* edit;
        platform::ui::ControlHandler& handler;
        ~PutBack()
        {
            platform::ui::setOnExit(edit, handler);
            platform::ui::setFocusIfCan(edit);
        }
    } putBack{edit, handler};
    platform::ui::clearActiveControl(this);
    if (handler)
        handler();
}

void TF_DetailGrid2::ExcluiRegistro(platform::data::Query* Query)
{
    if (platform::ui::messageBox(QStringLiteral("Deseja excluir registro?"), platform::ui::MsgKind::Confirmation,
                                 platform::ui::MsgButtons::YesNo)
        != platform::ui::Answer::Yes)
        return;
    excluiTransacao(Query);
}

void TF_DetailGrid2::ConsultaRegistro(platform::data::Query* Query)
{
    created();
    MainTable = Query;
    B_Grava->setEnabled(false);
    B_Novo->setEnabled(false);
    Grava1->setEnabled(false);
    Novo1->setEnabled(false);
    // Blocks until the window closes, so the four controls stay off for the whole viewing.
    showModal();
    B_Grava->setEnabled(true);
    B_Novo->setEnabled(true);
    Grava1->setEnabled(true);
    Novo1->setEnabled(true);
}

void TF_DetailGrid2::FormClose(bool& Fecha)
{
    // Without a table, without the right to update or without cached updates, the window closes
    // with no question and Fecha keeps its value.
    if (!MainTable || NO_Update || !MainTable->cachedUpdates())
        return;
    // What is being typed counts as a change, so closing never drops it without asking.
    if (auto* control = dynamic_cast<platform::ui::DataAwareControl*>(focusWidget()))
        control->updateRecord();
    // One of the two is enough to ask: updates waiting in the cache or a changed current record.
    // The answer goes back through Fecha.
    if (MainTable->updatesPending() || RegistroAlterado(MainTable))
        perguntaAoFechar(QStringLiteral("Dados alterados. Deseja gravar o registro?"), Fecha);
}
