#pragma once
// The transshipment sub-manifest editor (global F_Romaneio_Detalhe_Transbordo): a near twin of the manifest
// detail's header, bound to the detail's Q_RomaneioTransbordo, with the sub-manifest's orders and load
// totals. The detail creates it once and reuses it for every sub-manifest, and hands it the manifest
// record, which its load assembly reads.
#include "base/TF_DetailGrid2.h"
#include "platform/ui/FormInstance.h"

#include <QVariant>

class QAction;
class QKeyEvent;
class QLabel;
class QTabWidget;
class QToolButton;
class TF_Romaneio_Detalhe;

namespace manifests {
class RomaneioRegistro;
}

namespace platform::data {
class Dataset;
class Query;
} // namespace platform::data
namespace platform::ui {
class DBEdit;
class DBLabel;
class DBMemo;
class DataGrid;
} // namespace platform::ui

class TF_Romaneio_Detalhe_Transbordo : public TF_DetailGrid2 {
    Q_OBJECT
public:
    TF_Romaneio_Detalhe_Transbordo(manifests::RomaneioRegistro& registro, TF_Romaneio_Detalhe& detalhe,
                                   QWidget* owner = nullptr);
    ~TF_Romaneio_Detalhe_Transbordo() override;

    manifests::RomaneioRegistro& Registro; // the master manifest's record
    TF_Romaneio_Detalhe& Detalhe;          // whose Q_RomaneioTransbordo the editor is bound to

    platform::data::Query* Q_Pedido = nullptr; // the sub-manifest's orders
    platform::data::Dataset* DS_Pedido = nullptr;
    platform::data::Query* Q_Peso = nullptr; // the sub-manifest's load totals (one row)
    platform::data::Dataset* DS_Peso = nullptr;

    void FormShow() override;
    void b_transportadoraClick();
    void DBEditTransportadoraExit();
    void b_veiculoClick();
    void DBEditVeiculoExit();
    void b_motoristaClick();
    void DBEditMotoristaExit();
    void b_entregadorClick();
    void DBEditEntregadorExit();
    void b_entregador2Click();
    void DBE_Entregador2Exit();
    void Q_PedidoAfterOpen();
    void Q_PesoBeforeOpen();
    void Q_PesoAfterOpen();
    void DBGrid1TitleClick(const QString& campo);
    void b_montagemClick();
    void Adiciona1Click();
    void DBGrid1DblClick();

protected:
    bool FormKeyPress(QKeyEvent* Key) override;

private:
    QTabWidget* PageControl1 = nullptr;
    QWidget* TabSheet1 = nullptr; // "G&eral"
    QWidget* TabSheet2 = nullptr; // "&Carga"
    platform::ui::DBLabel* DBTextNumero = nullptr;
    platform::ui::DBEdit* DBEditTransportadora = nullptr;
    QToolButton* b_transportadora = nullptr;
    platform::ui::DBLabel* DBTextTransportadora = nullptr;
    platform::ui::DBEdit* DBEditVeiculo = nullptr;
    QToolButton* b_veiculo = nullptr;
    platform::ui::DBLabel* DBTextVeiculo = nullptr;
    platform::ui::DBEdit* DBEditMotorista = nullptr;
    QToolButton* b_motorista = nullptr;
    platform::ui::DBLabel* DBTextMotorista = nullptr;
    platform::ui::DBEdit* DBEditEntregador = nullptr;
    QToolButton* b_entregador = nullptr;
    platform::ui::DBLabel* DBTextEntregador = nullptr;
    platform::ui::DBEdit* DBE_Entregador2 = nullptr;
    QToolButton* b_entregador2 = nullptr;
    platform::ui::DBLabel* DBTextEntregador2 = nullptr;
    platform::ui::DBEdit* DBEditPlaca = nullptr;
    platform::ui::DBEdit* DBEditUFPlaca = nullptr;
    platform::ui::DBMemo* DBMemoObservacoes = nullptr;
    platform::ui::DBMemo* DBMemoObservacoesNota = nullptr;
    platform::ui::DataGrid* DBGrid1 = nullptr;
    QToolButton* b_montagem = nullptr; // "&Montagem"
    QAction* Adiciona1 = nullptr;      // "&Detalhes" (Enter) on the orders
    QLabel* LabelTotais = nullptr;

    void createComponents();
    void createLayout();
    void wireHandlers();
    void reabrePeso();
};

extern platform::ui::FormInstance<TF_Romaneio_Detalhe_Transbordo> F_Romaneio_Detalhe_Transbordo;

namespace manifests {

// The detail's sub-manifest editor, created on first use and owned by the detail.
TF_Romaneio_Detalhe_Transbordo& EditorTransbordo(TF_Romaneio_Detalhe& detalhe);

// Whether the carrier has a transshipment freight method for the company, and the message when not.
bool PossuiMetodoTransbordo(const QVariant& transportadora, const QVariant& empresa);
QString MensagemMetodoTransbordo();

} // namespace manifests
