#pragma once
// What the search dialogs share: a query on Data_Base, a read-only grid over it, the tool bar, the value
// box and the keys (F3 searches, Enter in the value searches, Enter or a double-click in the list is OK,
// Esc cancels). TF_PesquisaGlobal5, TF_PesquisaGlobal2 and TF_PesquisaGlobal5Report also have the column
// panel (column, operator, value, letter case); TF_PesquisaGlobal lays out its own.
#include "base/PesquisaSql.h"
#include "base/PesquisaTypes.h"
#include "platform/ui/Form.h"

#include <QStringList>

class QAction;
class QComboBox;
class QFrame;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;
class QVBoxLayout;

namespace platform::data {
class Query;
}
namespace platform::ui {
class DataGrid;
}

class PesquisaDialogo : public platform::ui::Form {
    Q_OBJECT
public:
    static QString captionPadrao() { return QStringLiteral("Pesquisa "); }

    platform::data::Query* Query = nullptr;
    platform::ui::DataGrid* DBGrid1 = nullptr;
    QFrame* Panel_ToolBar = nullptr;
    QPushButton* B_OK = nullptr;
    QPushButton* B_Cancela = nullptr;
    QPushButton* B_Tabela = nullptr;
    QFrame* Panel1 = nullptr;
    QComboBox* ComboBox1 = nullptr;
    QComboBox* ComboBox2 = nullptr;
    QLineEdit* Word_Search = nullptr;
    QRadioButton* RadioMaiuscula = nullptr;
    QRadioButton* RadioMinuscula = nullptr;
    QRadioButton* RadioIdentico = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QAction* Localizar1 = nullptr; // F3
    QAction* Ok1 = nullptr;        // Enter in the list
    QAction* Cancela1 = nullptr;   // Esc

    void B_OKClick();
    void B_CancelaClick();
    // A double-click in the list.
    virtual void DBGrid1DblClick() { B_OKClick(); }
    // The search ("&Localizar" or "&Pesquisar").
    virtual void Busca() = 0;
    // Sorting by a column title.
    void CliqueTitulo(const QString& fieldName);

    bool emModoPesquisa() const { return modoPesquisa_; }
    pesquisa::Caixa caixa() const;

protected:
    // With the column panel.
    PesquisaDialogo(const QString& formName, const QString& searchName, const QString& searchCaption,
                    const QString& searchHint, const QStringList& operadores, QWidget* owner);
    // Without it: Panel1 holds only Word_Search, and the descendant lays it out. The search item of the
    // menu is Localizar1 under the name given.
    PesquisaDialogo(const QString& formName, const QString& searchName, const QString& searchCaption,
                    const QString& searchItemName, QWidget* owner);

    // The framed statement with the caller's values, opened.
    void abreConsulta(const QStringList& lines, const PesquisaParametros& parametros);
    // The search panel for a style; the column list from the open query, less the names given.
    void preparaPainel(pgStyle style, int defaultField, int defaultOperator, const QStringList& semColunas = {});
    // Rebuilds the WHERE part from the panel (plus further lines) and reopens the query.
    void aplicaCriterio(const QStringList& linhasExtras = {});
    // The value of a 1-based column of the current row; Null when out of range or closed.
    QVariant valorColuna(int coluna) const;
    // After the query is closed by Open: the caption goes back to its default.
    void encerra() noexcept;

    void onShow() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    QPushButton* botaoBusca_ = nullptr;
    QVBoxLayout* corpo_ = nullptr; // tool bar, search panel, grid; descendants add their panels
    bool modoPesquisa_ = false;
    // Whether the search button follows the value box (enabled only while it is not empty).
    bool botaoSegueValor_ = true;

private:
    void createComponents(const QString& formName, const QString& searchName, const QString& searchCaption,
                          const QString& searchHint, const QStringList* operadores, const QString& searchItemName);
    void createLayout();
    void createColumnPanelLayout();
    void atualizaBotaoBusca();
};
