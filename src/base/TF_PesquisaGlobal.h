#pragma once
// The older search dialog (global F_PesquisaGlobal): the caller writes its statement, with the parameter
// :wordsearch, into Query, sets ResultField and WordSearch, and reads the chosen row afterwards.
#include "base/PesquisaDialogo.h"

#include <QVariant>
#include <QVariantList>

class QAction;
class QLabel;
class QPushButton;
class QRadioButton;

class TF_PesquisaGlobal : public PesquisaDialogo {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal(QWidget* owner = nullptr);

    int ResultField = 1;
    bool WordSearch = false;
    QVariantList Results; // every column of the row chosen last

    QPushButton* B_Pesquisa = nullptr;
    QLabel* Label1 = nullptr;
    QRadioButton* RadioButton1 = nullptr; // "Conteúdo"
    QRadioButton* RadioButton2 = nullptr; // "Iniciado por"
    QRadioButton* RadioButton3 = nullptr; // "Finalizado por"
    QAction* Pesquisar1 = nullptr;        // F3

    // The value of column ResultField of the chosen row; Null when cancelled.
    QVariant Open();
    // Column index (1-based) of the row chosen last.
    QVariant GetResults(int index) const;

    void B_PesquisaClick();
    void DBGrid1TitleClick(const QString& fieldName);
    void Busca() override { B_PesquisaClick(); }

protected:
    void onShow() override;

private:
    void createComponents();
    void createLayout();
    QString padraoDigitado() const;
};
