#pragma once
// What the two record editors share: the frame (new, save and exit, their menu items, the detail-grid
// menu), the entry operations that show the editor modally for one record of a list screen's query,
// the transactional save and delete, and the read-only opening for a user without the change right.
#include "base/Componentes.h"
#include "base/ScreenForm.h"

#include <QPointer>
#include <QString>

#include <functional>
#include <vector>

class QAction;
class QMenu;
class QToolButton;
class QVBoxLayout;

namespace platform::data {
class Query;
}

namespace base {

// One control state put aside by a read-only opening. Entry 0 keeps the form's show handler.
struct TSavedObject {
    QPointer<QObject> SavedObject;
    QString SavedClass;
    bool Enabled = true;
    bool ReadOnly = false;
    bool OnShow = true; // entry 0: whether the form had its show handler
};

class RecordEditor : public ScreenForm {
    Q_OBJECT
public:
    struct Textos {
        QString caption, hintNovo, hintGrava, hintSair;
        int width = 0, height = 0;
        bool separators = false;
        QKeySequence modificaShortcut;
    };
    RecordEditor(const Textos& textos, QWidget* owner);

    QFrame* Panel_ToolBar = nullptr;
    QFrame* Bevel_Panel = nullptr;
    QFrame* Panel_TopToolBar = nullptr;
    QWidget* ToolBar1 = nullptr;
    QFrame* Template_Separator1 = nullptr; // only on TF_DetailGrid5
    QFrame* Template_Separator2 = nullptr;
    QToolButton* B_Novo = nullptr;
    QToolButton* B_Grava = nullptr;
    QToolButton* B_Sair = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QAction* Novo1 = nullptr;
    QAction* Grava1 = nullptr;
    QAction* Sair1 = nullptr;
    QMenu* PopupMenu2 = nullptr;
    QAction* Adiciona1 = nullptr;
    QAction* Modifica1 = nullptr;
    QAction* Exclui1 = nullptr;

    platform::data::Query* MainTable = nullptr;
    int ButtonResult = 0;
    QWidget* FirstTabField = nullptr;
    bool NO_Insert = false;
    bool NO_Update = false;
    bool NO_Delete = false;
    // Called with 0 by Grava and 1 by ExcluiRegistro, after the updates are applied and before the commit.
    std::function<void(int Flag)> OnCommit;
    std::function<void()> OnCancel;

    // A new record / the current record of the query, shown modally; a record left in edit is cancelled.
    void NovoRegistro(platform::data::Query* Query);
    void AlteraRegistro(platform::data::Query* Query);

    virtual void Novo();
    virtual void Grava();
    void Altera();
    void Cancela();
    virtual void ExecutaOnExit() = 0;

    virtual void B_NovoClick();
    virtual void B_GravaClick();
    virtual void B_SairClick();
    virtual void Novo1Click();
    virtual void Grava1Click();
    virtual void Sair1Click();
    virtual void FormActivate();
    // Fecha := false keeps the editor open.
    virtual void FormClose(bool& Fecha) = 0;

    int SavedObjectsCount() const { return int(SavedObjects.size()); }

protected:
    void onActivation() override;
    bool onCloseQuery() override;
    // Whether the form runs its show handler (a read-only opening takes it away for its run).
    void onShow() override;

    // The save's transaction: post, apply, OnCommit(0), commit; on error roll back, edit, raise again.
    // A refusal about one field of the record (platform::FieldAbort) first gives that field's control the
    // focus through focusRefusedField.
    void gravaTransacao();
    // The editor's control of a record's field that a refusal named takes the focus, when it can; the
    // editor maps the field to its control. Nothing by default.
    virtual void focusRefusedField(const QString& field);
    // The delete's transaction: delete, apply, OnCommit(1), commit; on error roll back, cancel, raise again.
    void excluiTransacao(platform::data::Query* Query);
    // The question at closing, with its Yes, No and Cancel.
    void perguntaAoFechar(const QString& pergunta, bool& Fecha);
    void leDireitos();
    void saveObjects();
    void restoreObjects();

    QVBoxLayout* FormLayout = nullptr;
    ToolBarFrame Bar;
    std::vector<TSavedObject> SavedObjects;
    bool SaveObjectsNow = false;
    bool FormShowAttached = true;

private:
    void createComponents(const Textos& textos);
    void createLayout(const Textos& textos);
};

} // namespace base
