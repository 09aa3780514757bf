#pragma once
// The register's tab "Planejamento do Dia": one day's loads planned by delivery sector. On the left the
// sectors with orders waiting for a manifest and the waiting orders of the current sector; on the right the
// manifests of the base day with their weight, value and free capacity, and the orders of the chosen one.
// From here the user creates one manifest per sector, puts orders on a manifest and takes them off, and
// moves an order in the loading order. The tab works for the company chosen in the register, which the
// record it is handed holds.
#include "platform/data/UpdateSql.h"

#include <QDate>
#include <QVariant>

#include <QWidget>

class QCheckBox;
class QGroupBox;
class QLabel;
class QTabWidget;
class QToolButton;
class TNumEdit;

namespace manifests {
class RomaneioRegistro;
}

namespace platform::data {
class Dataset;
class Query;
} // namespace platform::data
namespace platform::ui {
class DataGrid;
class DateEdit;
class RadioGroup;
} // namespace platform::ui

class RomaneioPlanejamento : public QWidget {
    Q_OBJECT
public:
    RomaneioPlanejamento(manifests::RomaneioRegistro& registro, QWidget* parent);

    // Set while a list is being opened or walked, so that its scroll handler does not reload dependent lists.
    bool Selecionando = false;
    // The register's change right: without it the planned manifests' notes are read-only.
    bool NO_Update = false;

    // ---- filters ----
    platform::ui::DateEdit* edtplanDataBase = nullptr;
    QCheckBox* ckbplanDataEntrega = nullptr;
    platform::ui::DateEdit* edtplanDataEntregaInicial = nullptr;
    platform::ui::DateEdit* edtplanDataEntregaFinal = nullptr;
    platform::ui::RadioGroup* rgdplanFiltroSetorEntrega = nullptr;
    platform::ui::RadioGroup* rgdFiltroIdentificarClientes = nullptr;
    QCheckBox* cbJanela = nullptr;
    TNumEdit* edtJanela = nullptr;
    QToolButton* btnJanela = nullptr;
    QLabel* lblJanela = nullptr;

    // ---- lists ----
    platform::data::Query* Q_SetorEntrega = nullptr;
    platform::data::Query* Q_PedidoDisponivel = nullptr;
    platform::data::Query* Q_RomaneioPlanejado = nullptr;
    platform::data::Query* Q_PedidoRomaneioPlanejado = nullptr;
    platform::data::UpdateSql Upd_RomaneioPlanejado;
    platform::data::UpdateSql Upd_Selecao; // writes nothing: the selection column stays on the screen
    platform::ui::DataGrid* cxGridPlanSetorEntrega = nullptr;
    QGroupBox* GroupBoxPedidos = nullptr;
    platform::ui::DataGrid* cxGridPlanPedidos = nullptr;
    QTabWidget* cxPageControl1 = nullptr;
    QWidget* cxTabSheetRomaneios = nullptr;
    QWidget* cxTabSheetPedidos = nullptr;
    platform::ui::DataGrid* cxGridPlanRomaneio = nullptr;
    platform::ui::DataGrid* cxGridPlanPedidosRomaneio = nullptr;
    QLabel* lblRomaneio = nullptr;       // the chosen manifest's number
    QLabel* lblObservacoes = nullptr;    // ... and its notes
    QToolButton* SpeedButton4 = nullptr; // previous manifest
    QToolButton* SpeedButton3 = nullptr; // next manifest
    QToolButton* btnAdiantaOrdemPedido = nullptr;
    QToolButton* btnAtrasaOrdemPedido = nullptr;

    // ---- actions ----
    QToolButton* btnAdicionarRomaneio = nullptr;        // "+"
    QToolButton* btnAdicionarPedidosRomaneio = nullptr; // ">"
    QToolButton* btnRemoverPedidosRomaneio = nullptr;   // "<"
    QToolButton* b_SelecionarTodosSetores = nullptr;
    QToolButton* b_DesmarcarTodosSetores = nullptr;
    QToolButton* b_InverterSelecaoSetores = nullptr;
    QToolButton* b_SelecionarTodosPedidosDisponiveis = nullptr;
    QToolButton* b_DesmarcarTodosPedidosDisponiveis = nullptr;
    QToolButton* b_InverterSelecaoPedidosDisponiveis = nullptr;
    QToolButton* b_SelecionarTodosPedidosRomaneio = nullptr;
    QToolButton* b_DeselecionarTodosPedidosRomaneio = nullptr;
    QToolButton* b_InverterSelecaoPedidosRomaneio = nullptr;

    // ---- methods the register calls ----
    // The tab became the active page of the register.
    void PageControl1Change();
    // The register's "&Localiza" while the tab is active: sectors, planned manifests, waiting orders.
    void Releitura();
    // The register's "&Altera" and "&Cancelar" while the tab is active: the chosen planned manifest and its
    // date, on which the register positions its list; a refusal when none is chosen.
    struct RomaneioPlanejado {
        QVariant romaneio;
        QDate data;
    };
    RomaneioPlanejado RomaneioPlanejadoEscolhido();
    // The register is shown again: the window filter starts unchecked.
    void DesmarcaJanela();

    // ---- lists and filters ----
    void AbreSetoresEntrega();
    void AbrePedidosDisponiveis();
    void AbreRomaneiosPlanejados();
    void AtualizaPedidosRomaneioPlanejado();
    // 0 ticks every row, 1 clears every row, 2 inverts each row.
    void MarcaRegistros(platform::data::Dataset& lista, int modo);

    void edtplanDataBaseExit();
    void ckbplanDataEntregaClick();
    void edtplanDataEntregaFinalExit();
    void rgdplanFiltroSetorEntregaPropertiesChange();
    void rgdFiltroIdentificarClientesClick();
    void cbJanelaClick();
    void btnJanelaClick();
    void edtJanelaExit();
    void Q_SetorEntregaBeforeOpen();
    void Q_SetorEntregaAfterOpen();
    void Q_SetorEntregaAfterScroll();
    void cxGridPlanSetorEntregaDBTVCellClick();
    void Q_PedidoDisponivelAfterOpen();
    void Q_RomaneioPlanejadoAfterOpen();
    void Q_RomaneioPlanejadoAfterPost();
    void Q_PedidoRomaneioPlanejadoAfterOpen();
    void cxPageControl1Change();
    void cxGridPlanRomaneioDBTVCellDblClick();
    void SpeedButton3Click();
    void SpeedButton4Click();

    // ---- manifests and order moves ----
    void btnAdicionarRomaneioClick();
    void btnAdicionarPedidosRomaneioClick();
    void btnRemoverPedidosRomaneioClick();
    void btnAdiantaOrdemPedidoClick();
    void btnAtrasaOrdemPedidoClick();
    void CriaRomaneioSetor(const QString& observacoes, const QVariant& setor);
    void AtribuiPedidoRomaneio(double ordem, const QVariant& pedido, const QVariant& romaneio);
    void RetiraPedidoRomaneio(const QVariant& pedido, const QVariant& romaneio);

private:
    void createComponents();
    void createGridColumns();
    void createLayout();
    void connectHandlers();

    int janela() const; // the chosen delivery window, 0 for all
    void parametrosEntrega(platform::data::Query& q) const;
    void reabre(platform::data::Query& q);
    void mostraCabecalhoRomaneio();
    void moveOrdem(const char* rotina);
    // Refuses a manifest of the routing integration for a user without that right, before anything is written.
    void verificaRomaneioIntegrado(const QVariant& romaneio);

    manifests::RomaneioRegistro& registro_;
};
