#pragma once
// The credit-limit change requests (global F_Solicita_Alteracao_Limite_Credito): the requests of a customer
// or of all, in a period, with their approval. Its creation creates the request entry, which edits this
// list's dataset; the order editor keeps the list hidden and files a request through the entry's
// DadosCliente. Shown, the list refuses a company without credit analysis or a user without the right.
#include "base/TF_EntryGrid5.h"
#include "platform/ui/FormInstance.h"

class QAction;
class QLabel;
class QToolButton;
class TNumEdit;

namespace platform::data {
class Dataset;
class Query;
} // namespace platform::data
namespace platform::ui {
class DataGrid;
class DateEdit;
struct CellInfo;
struct CellStyle;
} // namespace platform::ui

class TF_Solicita_Alteracao_Limite_Credito : public TF_EntryGrid5 {
    Q_OBJECT
public:
    explicit TF_Solicita_Alteracao_Limite_Credito(QWidget* owner = nullptr);
    ~TF_Solicita_Alteracao_Limite_Credito() override;

    TNumEdit* edtCliente = nullptr;
    QToolButton* B_ClienteSolicitaLimite = nullptr;
    QLabel* lblCliente = nullptr;
    platform::ui::DateEdit* edtDataInicio = nullptr;
    platform::ui::DateEdit* edtDataFinal = nullptr;
    QAction* Localiza1 = nullptr;
    platform::ui::DataGrid* gridManutencaoCredito = nullptr;
    platform::data::Query* Q_ValidaUsuario = nullptr;

    // Whether the company uses credit analysis and the user may request credit; otherwise the error box
    // with its reason, and false.
    bool PermiteSolicitarCredito();

    // ---- handlers ----
    void FormCreate() override;
    void FormShow() override;
    void FormClose() override;
    void FormDestroy() override;
    void B_NovoClick() override;
    void B_AlteraClick() override;
    void B_ExcluiClick() override;
    void B_LocalizaClick() override;
    void Localiza1Click();
    void B_ClienteSolicitaLimiteClick();
    void edtClienteExit();
    void MainTableAfterInsert();
    void MainTableAfterOpen(platform::data::Dataset& DataSet) override;
    void gridManutencaoCreditoDBBandedTableView1CellDblClick();
    void gridManutencaoCreditoDBBandedTableView1CustomDrawCell(const platform::ui::CellInfo& cell,
                                                               platform::ui::CellStyle& style);

private:
    void createComponents();
    void createLayout();
    void reabre();
};

extern platform::ui::FormInstance<TF_Solicita_Alteracao_Limite_Credito> F_Solicita_Alteracao_Limite_Credito;
