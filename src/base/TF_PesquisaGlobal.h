#pragma once
// The older search dialog (global F_PesquisaGlobal): the caller writes its statement, with the parameter
// :wordsearch, into Query, sets ResultField and WordSearch, and reads the chosen row afterwards.
#include "platform/ui/Form.h"

#include <QVariant>
#include <QVariantList>

class QAction;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;

namespace platform::data {
class Query;
}
namespace platform::ui {
class DataGrid;
}

class TF_PesquisaGlobal : public platform::ui::Form {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal(QWidget* owner = nullptr);

    int ResultField = 1;
    bool WordSearch = false;
    QVariantList Results;  // every column of the row chosen last

    platform::data::Query* Query = nullptr;
    platform::ui::DataGrid* DBGrid1 = nullptr;
    QFrame* Panel_ToolBar = nullptr;
    QPushButton* B_OK = nullptr;
    QPushButton* B_Cancela = nullptr;
    QPushButton* B_Pesquisa = nullptr;
    QPushButton* B_Tabela = nullptr;
    QFrame* Panel1 = nullptr;
    QLineEdit* Word_Search = nullptr;
    QLabel* Label1 = nullptr;
    QRadioButton* RadioButton1 = nullptr;  // "Conteúdo"
    QRadioButton* RadioButton2 = nullptr;  // "Iniciado por"
    QRadioButton* RadioButton3 = nullptr;  // "Finalizado por"
    QMenu* PopupMenu1 = nullptr;
    QAction* Pesquisar1 = nullptr;  // F3
    QAction* Ok1 = nullptr;
    QAction* Cancela1 = nullptr;

    // The value of column ResultField of the chosen row; Null when cancelled.
    QVariant Open();
    // Column index (1-based) of the row chosen last.
    QVariant GetResults(int index) const;

    void B_OKClick();
    void B_CancelaClick();
    void B_PesquisaClick();
    void DBGrid1TitleClick(const QString& fieldName);

protected:
    void onShow() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createComponents();
    void createLayout();
    QString padraoDigitado() const;
};
