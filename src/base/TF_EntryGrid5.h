#pragma once
// The list screen with its own main query (cached updates through UPD_MainTable): new, change, delete,
// find, filter, print and exit, enabled by the rights and by whether the list has rows; the criteria
// filter hand-off; title-click sorting; texts in three languages.
#include "base/Componentes.h"
#include "base/ScreenForm.h"
#include "platform/data/Query.h"
#include "platform/data/UpdateSql.h"

class QAction;
class QMenu;
class QToolButton;
class QVBoxLayout;

namespace platform::i18n {
class FormTranslator;
}
namespace platform::ui {
class DataGrid;
}

class TF_EntryGrid5 : public base::ScreenForm {
    Q_OBJECT
public:
    explicit TF_EntryGrid5(QWidget* owner = nullptr);
    ~TF_EntryGrid5() override;

    QWidget* Template_Panel1 = nullptr;
    QFrame* Panel_ToolBar = nullptr;
    QFrame* Bevel_Panel = nullptr;
    QFrame* Panel_TopToolBar = nullptr;
    QWidget* ToolBar1 = nullptr;
    QFrame* Template_Separator1 = nullptr;
    QToolButton* B_Novo = nullptr;
    QToolButton* B_Altera = nullptr;
    QToolButton* B_Exclui = nullptr;
    QFrame* Template_Separator2 = nullptr;
    QToolButton* B_Localiza = nullptr;
    QToolButton* B_Pesquisa_Principal = nullptr;
    QToolButton* B_Filtro = nullptr;
    QToolButton* B_Print = nullptr;
    QFrame* Template_Separator3 = nullptr;
    QToolButton* B_Sair = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QAction* Novo1 = nullptr;
    QAction* Altera1 = nullptr;
    QAction* Exclui1 = nullptr;
    QAction* Filtro1 = nullptr;
    QAction* Imprime1 = nullptr;
    QAction* Sair1 = nullptr;

    platform::data::Query* MainTable = nullptr;
    // The data source of the screen's controls: the main query itself.
    platform::data::Query* DS_MainTable = nullptr;
    platform::data::UpdateSql UPD_MainTable;
    platform::data::Query* Q_Criterio_Filtro2 = nullptr;
    platform::data::UpdateSql Upd_Criterio;
    platform::i18n::FormTranslator* siLang_F_EntryGrid5 = nullptr;

    platform::ui::DataGrid* Grid = nullptr;
    platform::ui::DataGrid* cxGridTV = nullptr;
    platform::ui::DataGrid* cxGridBandTV = nullptr;

    bool NO_Insert = false;
    bool NO_Update = false;
    bool NO_Delete = false;

    // The form sees Enter first (rule: next control, except in a data grid); off by default.
    void setKeyPreview(bool on);

    void FormCreate() override;
    void FormShow() override;
    void FormDestroy() override;
    virtual void FormClose();
    virtual void B_NovoClick() {}
    virtual void B_AlteraClick() {}
    virtual void B_ExcluiClick() {}
    virtual void B_LocalizaClick();
    virtual void B_Pesquisa_PrincipalClick() {}
    virtual void B_FiltroClick();
    virtual void B_PrintClick();
    virtual void B_SairClick();
    virtual void Novo1Click();
    virtual void Altera1Click();
    virtual void Exclui1Click();
    virtual void Filtro1Click();
    virtual void Imprime1Click();
    virtual void Sair1Click();
    virtual void MainTableAfterOpen(platform::data::Dataset& DataSet);
    virtual void MainTableAfterPost(platform::data::Dataset& DataSet);
    virtual void MainTableAfterDelete(platform::data::Dataset& DataSet);
    // Title click of a data grid: always ascending.
    virtual void CliqueTitulo(platform::data::Field* Column);
    // Title click of a table view: descending when the column is sorted ascending, else ascending.
    virtual void CliqueTituloCxGrid(platform::ui::DataGrid* view, int column);

    void Ativa_Desativa_Botoes();

    // Binds a grid's title clicks to CliqueTitulo (data grid) or CliqueTituloCxGrid (table view).
    void bindTitleClick(platform::ui::DataGrid* grid);

protected:
    void onClose() override;
    // The screen lists a record's dataset (with its own update object) instead of a main query of its own:
    // MainTable becomes that dataset, with the list's handlers on it. Called from the screen's constructor.
    void adoptMainTable(platform::data::Query& principal);
    QVBoxLayout* FormLayout = nullptr;
    base::ToolBarFrame Bar;

private:
    void createComponents();
    void createLayout();
};
