#pragma once
// The list screen with its own main query (cached updates through UPD_MainTable): new, change, delete,
// find, filter, print and exit, enabled by the rights and by whether the list has rows; the criteria
// filter hand-off; title-click sorting; texts in three languages.
#include "base/ListScreen.h"
#include "platform/data/Query.h"
#include "platform/data/UpdateSql.h"

class QToolButton;

namespace platform::i18n {
class FormTranslator;
}
namespace platform::ui {
class DataGrid;
}

class TF_EntryGrid5 : public base::ListScreen {
    Q_OBJECT
public:
    explicit TF_EntryGrid5(QWidget* owner = nullptr);
    ~TF_EntryGrid5() override;

    QWidget* Template_Panel1 = nullptr;
    QFrame* Template_Separator1 = nullptr;
    QFrame* Template_Separator2 = nullptr;
    QToolButton* B_Localiza = nullptr;
    QToolButton* B_Pesquisa_Principal = nullptr;
    QFrame* Template_Separator3 = nullptr;

    // The data source of the screen's controls: the main query itself.
    platform::data::Query* DS_MainTable = nullptr;
    platform::data::UpdateSql UPD_MainTable;
    platform::data::Query* Q_Criterio_Filtro2 = nullptr;
    platform::data::UpdateSql Upd_Criterio;
    platform::i18n::FormTranslator* siLang_F_EntryGrid5 = nullptr;

    // The form sees Enter first (rule: next control, except in a data grid); off by default.
    void setKeyPreview(bool on);

    void FormCreate() override;
    void FormShow() override;
    void FormDestroy() override;
    virtual void FormClose();
    virtual void B_LocalizaClick();
    virtual void B_Pesquisa_PrincipalClick() {}
    void B_FiltroClick() override;
    void B_PrintClick() override;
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

private:
    void createComponents();
    void createLayout();
};
