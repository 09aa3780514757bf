/*
 * Adapts the shared record editor with bar separators, translated questions and an exit check that
 * comes before a save. The new and save buttons run that check and then the inherited click, and
 * closing runs it while the record is being edited. Deleting and closing take their questions from
 * the translator, which the constructor creates. Viewing reuses the same window modally with the
 * save controls off.
 */
#include "base/TF_DetailGrid5.h"

#include "base/OrdenacaoSql.h"
#include "base/U_TORVA_Controles.h"
#include "platform/data/Query.h"
#include "platform/i18n/FormTranslator.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/FocusRules.h"
#include "platform/ui/HandlerGuard.h"

#include <QAction>
#include <QPointer>
#include <QToolButton>

namespace {

platform::i18n::StringTable textos()
{
    platform::i18n::StringTable t;
    // The button and its menu item get the same texts, so they read alike in each language.
    for (const char* name : {"B_Novo", "Novo1"})
        t.caption(QString::fromLatin1(name), QStringLiteral("&Novo"), QStringLiteral("&Nuevo"), QStringLiteral("&New"));
    for (const char* name : {"B_Sair", "Sair1"})
        t.caption(QString::fromLatin1(name), QStringLiteral("&Sair"), QStringLiteral("&Salir"),
                  QStringLiteral("E&xit"));
    for (const char* name : {"B_Grava", "Grava1"})
        t.caption(QString::fromLatin1(name), QStringLiteral("&Grava"));
    t.caption(QStringLiteral("Adiciona1"), QStringLiteral("&Adiciona"), QStringLiteral("&Añade"),
              QStringLiteral("&Adds"));
    t.caption(QStringLiteral("Exclui1"), QStringLiteral("&Exclui"), QStringLiteral("&Borra"),
              QStringLiteral("&Delete"));
    t.caption(QStringLiteral("Modifica1"), QStringLiteral("&Modifica"));
    // ExcluiRegistro and FormClose look the questions up by these keys, so a renamed key has to
    // change there too.
    t.string(QStringLiteral("IDS_0"), QStringLiteral("Deseja excluir registro?"),
             QStringLiteral("Desea borrar el registro?"), QStringLiteral("Do you delete record?"));
    t.string(QStringLiteral("IDS_1"), QStringLiteral("Dados alterados. Deseja gravar o registro?"),
             QStringLiteral("Desea gravar el registro?"), QStringLiteral("Do you save record?"));
    return t;
}

base::RecordEditor::Textos frame5()
{
    base::RecordEditor::Textos t;
    t.caption = QStringLiteral("F_DetailGrid5");
    t.hintNovo = QStringLiteral("Gravar e inserir um registro");
    t.hintGrava = QStringLiteral("Gravar e fechar a tela");
    t.hintSair = QStringLiteral("Fechar a janela");
    t.width = 525;
    t.height = 347;
    t.separators = true;
    // Plain Enter here, while TF_DetailGrid2 uses Alt+Enter for the same item.
    t.modificaShortcut = QKeySequence(Qt::Key_Return);
    return t;
}

} // namespace

TF_DetailGrid5::TF_DetailGrid5(QWidget* owner) : base::RecordEditor(frame5(), owner)
{
    setObjectName(QStringLiteral("F_DetailGrid5"));
    siLang_F_DetailGrid5 = new platform::i18n::FormTranslator(this, textos());
    siLang_F_DetailGrid5->setObjectName(QStringLiteral("siLang_F_DetailGrid5"));
}

void TF_DetailGrid5::FormCreate()
{
    // Replaces callbacks set earlier, so callers assign theirs after this has run.
    OnCommit = [](int) {};
    OnCancel = [] {};
    // A field chosen earlier wins. Otherwise the control with the focus at creation is taken,
    // which may be none, so FormShow tests it again.
    if (!FirstTabField)
        FirstTabField = focusWidget();
}

void TF_DetailGrid5::FormShow()
{
    if (FirstTabField)
        platform::ui::setFocusIfCan(FirstTabField);
}

void TF_DetailGrid5::ExecutaOnExit()
{
    // Guarded pointers, because moving the focus or running the handler may delete these widgets;
    // each pointer then turns null.
    QPointer<QWidget> active = focusWidget();
    // Null when the focus is on no control or on one of another kind. The focus is then only
    // cleared and given back.
    QPointer<platform::ui::DBEdit> edit = qobject_cast<platform::ui::DBEdit*>(active.data());
    // Declared before putBack, which refers to it: locals are destroyed in reverse order, so the
    // handler still exists when the destructor puts it back.
    platform::ui::ControlHandler handler;
    if (edit)
        handler = platform::ui::takeOnExit(edit);
    struct PutBack {
        QPointer<QWidget>& active;
        QPointer<platform::ui::DBEdit>& edit;
        platform::ui::ControlHandler& handler;
        ~PutBack()
        {
            if (edit)
                platform::ui::setOnExit(edit, handler);
            if (active)
                platform::ui::setFocusIfCan(active);
        }
    } putBack{active, edit, handler};
    // The edit's handler is already off, so losing the focus here does not run it a second time.
    platform::ui::clearActiveControl(this);
    // Tested again, since clearing the focus may have deleted the edit.
    if (edit && handler)
        handler();
}

void TF_DetailGrid5::B_NovoClick()
{
    // If the exit handler throws, the inherited click is not reached. The save button follows the
    // same order.
    ExecutaOnExit();
    base::RecordEditor::B_NovoClick();
}

void TF_DetailGrid5::B_GravaClick()
{
    ExecutaOnExit();
    base::RecordEditor::B_GravaClick();
}

void TF_DetailGrid5::ExcluiRegistro(platform::data::Query* Query, bool Pergunta, platform::ui::Answer Retorno)
{
    // With Pergunta false and Retorno left at its default Yes, the record is deleted without a
    // question; with Retorno No, nothing happens.
    const platform::ui::Answer resposta =
        Pergunta ? platform::ui::messageBox(siLang_F_DetailGrid5->str(QStringLiteral("IDS_0")),
                                            platform::ui::MsgKind::Confirmation, platform::ui::MsgButtons::YesNo)
                 : Retorno;
    if (resposta != platform::ui::Answer::Yes)
        return;
    excluiTransacao(Query);
}

void TF_DetailGrid5::ConsultaRegistro(platform::data::Query* Query)
{
    created();
    MainTable = Query;
    // The states are kept because a control may be off already, and switching all four on
    // afterwards would enable it.
    const bool grava = B_Grava->isEnabled(), novo = B_Novo->isEnabled();
    const bool grava1 = Grava1->isEnabled(), novo1 = Novo1->isEnabled();
    B_Grava->setEnabled(false);
    B_Novo->setEnabled(false);
    Grava1->setEnabled(false);
    Novo1->setEnabled(false);
    showModal();
    B_Grava->setEnabled(grava);
    B_Novo->setEnabled(novo);
    Grava1->setEnabled(grava1);
    Novo1->setEnabled(novo1);
}

void TF_DetailGrid5::FormClose(bool& Fecha)
{
    if (!MainTable || NO_Update)
        return;
    // Comes before the test for changes, so a value altered by the exit handler is counted.
    if (MainTable->isEditing())
        ExecutaOnExit();
    // A table without cached updates closes without a question, though the exit check above has
    // run.
    if (MainTable->cachedUpdates() && (MainTable->updatesPending() || RegistroAlterado(MainTable)))
        perguntaAoFechar(siLang_F_DetailGrid5->str(QStringLiteral("IDS_1")), Fecha);
}

void TF_DetailGrid5::CliqueTitulo(platform::data::Field* Column)
{
    base::OrdenaConsultaPorMarcador(Column->dataset(), Column->fieldName(), QString(), false);
}
