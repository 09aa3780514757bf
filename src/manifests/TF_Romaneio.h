#pragma once
// The manifest register (global F_Romaneio): the manifests of one company, period and state. It owns the
// manifest record (Registro: the list's current row and the companies), which it hands to every manifest
// screen it opens. From the list the user creates, opens (in the detail, F_Romaneio_Detalhe, which the
// register creates) and cancels manifests, sees the colour legend and prints a listing.
#include "base/TF_EntryGrid2.h"
#include "platform/ui/FormInstance.h"

#include <QColor>
#include <QDate>
#include <QPointer>
#include <QVariant>

class QKeyEvent;
class QLabel;
class QRadioButton;
class QTabWidget;
class RomaneioPlanejamento;
class TF_Romaneio_Detalhe;
class TNumEdit;

namespace manifests {
class RomaneioRegistro;
struct AberturaDetalhe;
} // namespace manifests

namespace platform::data {
class Field;
class Query;
} // namespace platform::data
namespace platform::ui {
class DBLookupCombo;
class DataGrid;
class DateEdit;
struct CellInfo;
struct CellStyle;
} // namespace platform::ui

class TF_Romaneio : public TF_EntryGrid2 {
    Q_OBJECT
public:
    explicit TF_Romaneio(QWidget* owner = nullptr);
    ~TF_Romaneio() override;

    // The manifest record, owned by the register.
    manifests::RomaneioRegistro& Registro;

    // ---- components ----
    QTabWidget* PageControl1 = nullptr;
    QWidget* TabSheetRomaneios = nullptr;
    RomaneioPlanejamento* Planejamento = nullptr; // the tab "Planejamento do Dia"
    QWidget* PanelFiltro = nullptr;
    QLabel* LabelEmpresa = nullptr;
    platform::ui::DBLookupCombo* combo_empresas = nullptr;
    QLabel* LabelPeriodo = nullptr;
    platform::ui::DateEdit* AdrockDateTimeEdit1 = nullptr;
    platform::ui::DateEdit* AdrockDateTimeEdit2 = nullptr;
    QLabel* LabelRomaneio = nullptr;
    TNumEdit* NumEdit1 = nullptr;
    QToolButton* b_Romaneio = nullptr;
    QRadioButton* RB_Ativos = nullptr;
    QRadioButton* RB_Cancelados = nullptr;
    platform::ui::DataGrid* grdRomaneio = nullptr;
    platform::ui::DataGrid* grdRomaneioDBTableView1 = nullptr; // the list view of grdRomaneio
    QToolButton* B_Localiza = nullptr;
    QToolButton* B_Legenda = nullptr;
    QToolButton* B_ArquivoExpedicao = nullptr;

    platform::data::Query* Q_CancelaRomaneio = nullptr;
    QColor cxStyle24; // clInfoBk
    QColor cxStyle25; // clYellow

    // The company chosen in combo_empresas (0 when none).
    int EmpresaSelecionada() const;

    // ---- handlers ----
    void FormCreate() override;
    void FormShow() override;
    void FormDestroy() override;
    void B_NovoClick() override;
    void B_AlteraClick() override;
    void B_ExcluiClick() override;
    void B_PrintClick() override;
    void B_LocalizaClick();
    // The list read again with the filters as they stand.
    void LeRomaneios();
    // The list on a manifest dated `data` (the period widened to it, the list read again), or a refusal.
    void LocalizaRomaneio(const QVariant& romaneio, const QDate& data);
    void PageControl1Change();
    void B_LegendaClick();
    void B_ArquivoExpedicaoClick();
    void combo_empresasCloseUp();
    void b_RomaneioClick();
    bool NumEdit1KeyDown(QKeyEvent* Key);
    void RB_AtivosClick();
    void RB_CanceladosClick();
    void grdRomaneioDBTableView1DblClick();
    void grdRomaneioDBTableView1CustomDrawCell(const platform::ui::CellInfo& cell, platform::ui::CellStyle& style);
    void Q_RomaneioAfterOpen();
    void Q_RomaneioAfterScroll();
    void CancelaRomaneio(double motivo, double romaneio);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createComponents();
    void createLayout();
    void createGridColumns();

    void AjustaColunasEmpresa();
    // The record told the company now chosen.
    void InformaEmpresa();
    // The list on the manifest chosen in the planning tab, or a refusal.
    void LocalizaRomaneioPlanejado();
    bool PermiteCancelarRomaneio();
    bool VerificaPedidosRomaneio(double romaneio);
    // The detail on this register's record, named by F_Romaneio_Detalhe while it is in front.
    void AbreDetalhe(const manifests::AberturaDetalhe& abertura);

    // The detail this register created: another register beside it has its own, on its own record.
    QPointer<TF_Romaneio_Detalhe> Detalhe_;

    // Q_Romaneio's fields read while painting, resolved when it opens.
    const platform::data::Field* campoNotaSaida_ = nullptr;
    const platform::data::Field* campoLiberado_ = nullptr;
    const platform::data::Field* campoSituacao_ = nullptr;
};

extern platform::ui::FormInstance<TF_Romaneio> F_Romaneio;
