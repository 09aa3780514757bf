#pragma once
// The price-release list (global F_LiberacaoPreco): the releases of one company and the dataset in which
// the release entry edits one of them. Its save checks (the client and agent active, product and price
// given, the user's authority bands, the table, the condition and the expected quantity) run on every save
// of a release. The order editor keeps it hidden and opens the entry through it: it sets the company box,
// fills the entry's hand-off record, narrows the list to the item's own release and calls B_LocalizaClick,
// then B_NovoClick with B_Novo (a new release) or B_Altera (the release it located in MainTable).
#include "base/TF_EntryGrid5.h"
#include "platform/ui/FormInstance.h"

#include <QVariant>

#include <optional>

class QFrame;
class QLabel;
class QToolButton;

namespace platform::data {
class Dataset;
class Query;
} // namespace platform::data
namespace platform::ui {
class DBLookupCombo;
class DataGrid;
} // namespace platform::ui

class TF_LiberacaoPreco : public TF_EntryGrid5 {
    Q_OBJECT
public:
    // Creates the list and, with it, the release entry (F_LiberacaoPrecoDetalhe); the order editor passes
    // itself as owner.
    explicit TF_LiberacaoPreco(QWidget* owner = nullptr);
    ~TF_LiberacaoPreco() override;

    // The company of the list: its key selects the company whose releases B_LocalizaClick lists.
    platform::ui::DBLookupCombo* DBLookupComboBox1 = nullptr;
    platform::data::Query* Q_Empresa = nullptr;
    platform::data::Query* Q_Parametros = nullptr;

    // Whether the company read last keeps price tables of its own (tables are then found by number
    // within the company).
    bool TabelaPrecoDescentralizada() const;
    // The company of Q_Empresa's current row (null when there is none).
    QVariant EmpresaDaLista() const;
    // What B_LocalizaClick lists of the company: every release (nullopt, as created), or only the release
    // of the order item the editor hands over (a null key for an item without one), so that the list the
    // entry opens on holds the item's release and not the years of releases behind it.
    void ListaDoItem(const std::optional<QVariant>& liberacao);

    // ---- handlers ----
    void FormCreate() override;
    void FormShow() override;
    void FormDestroy() override;
    void B_LocalizaClick() override;
    // The one handler of "Novo", "Altera", "Exclui" and the grid's double click: the sender says which.
    void B_NovoClick(QObject* Sender);
    void B_NovoClick() override;
    void B_AlteraClick() override;
    void B_ExcluiClick() override;
    void MainTableAfterOpen(platform::data::Dataset& DataSet) override;
    void MainTableAfterInsert();
    void MainTableBeforePost();
    void DBLookupComboBox1CloseUp();
    void SpeedButton1Click();

private:
    void createComponents();
    void createLayout();
    void reabreParametros();
    void copiaUltimaLiberacao();
    void verificaTabelaECondicao();

    QLabel* Label1 = nullptr;
    platform::ui::DataGrid* DBGrid1 = nullptr;
    QFrame* Panel2 = nullptr;
    QToolButton* SpeedButton1 = nullptr;
    std::optional<QVariant> liberacaoDoItem_;
};

extern platform::ui::FormInstance<TF_LiberacaoPreco> F_LiberacaoPreco;
