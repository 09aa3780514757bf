#pragma once
// The manifest detail (global F_Romaneio_Detalhe): the record editor of the manifest record it is handed
// (the register's current manifest). Its header controls are bound to the record's DS_Romaneio, so the
// record's defaults and checks run on every save; it tells the record what the user sees (the release box,
// the transport-bill order field) and focuses the control of a field the record refuses. The tab "&Carga"
// lists the orders on the load with the load totals (Q_Peso), which the load assembly reads too.
#include "base/TF_DetailGrid2.h"
#include "platform/data/UpdateSql.h"
#include "platform/ui/FormInstance.h"

#include <QColor>
#include <QVariant>

#include <functional>
#include <optional>

class QAction;
class QCheckBox;
class QFrame;
class QGroupBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTimer;
class QToolButton;

namespace platform::data {
class Dataset;
class Field;
class Query;
} // namespace platform::data
namespace platform::ui {
class DBCheckBox;
class DBDateEdit;
class DBEdit;
class DBLabel;
class DBLookupCombo;
class DBMemo;
class ProgressBox;
class DBRadioGroup;
class DataGrid;
struct CellInfo;
struct CellStyle;
} // namespace platform::ui

namespace manifests {

class AbaSafeTrace;
class RomaneioRegistro;

// How the register opens the detail. Each optional group is enabled (true) or disabled (false), or left as
// the detail has it (empty):
//  montagemCarga  B_MontagemCarga
//  transbordo     b_incluitransbordo, b_excluitransbordo and the transshipment detail's b_montagem
//  cabecalho      Panel1, TabSheet1 and chk_Transbordo
//  pedidosCarga   B_RemoverPedido, B_DetalhesCarga, B_AdiantarOrdemCarregamento, B_RetardarOrdemCarregamento
//                 and the column of order check boxes (shown when true)
struct AberturaDetalhe {
    bool novo = false;
    std::optional<bool> montagemCarga, transbordo, cabecalho, pedidosCarga;
};

class AnexosRomaneio;
class CertificadosRomaneio;

} // namespace manifests

class TF_Romaneio_Detalhe : public TF_DetailGrid2 {
    Q_OBJECT
public:
    explicit TF_Romaneio_Detalhe(manifests::RomaneioRegistro& registro, QWidget* owner = nullptr);
    ~TF_Romaneio_Detalhe() override;

    manifests::RomaneioRegistro& Registro;
    // How the register opened the detail (the sub-manifest editor follows its transshipment rule).
    const manifests::AberturaDetalhe& abertura() const { return abertura_; }

    // ---- datasets other screens read (the load assembly) ----
    platform::data::Query* Q_Pedido = nullptr; // the orders on the load
    platform::data::Dataset* DS_Pedido = nullptr;
    platform::data::Query* Q_Peso = nullptr; // the load totals (one row)
    platform::data::Dataset* DS_Peso = nullptr;
    platform::data::Query* Q_RomaneioTransbordo = nullptr; // the transshipment sub-manifests (the editor's rows)
    platform::data::Dataset* DS_RomaneioTransbordo = nullptr;

    // The tabs "Ce&rtificado Sanitário Nacional" and "Anexos".
    manifests::CertificadosRomaneio* Certificados = nullptr;
    manifests::AnexosRomaneio* Anexos = nullptr;

    // ---- fields other screens read ----
    double v_ordem_carregamento_romaneio = 0;
    double v_obriga_inf_horario_recebimento = 0;
    double V_HoraSaidaFaturamento = 0;
    bool novo = false;
    int flag = 0; // 1 the detail was last opened for a new manifest (or its "&Novo"), 2 for an existing one

    // ---- what the register asks of its detail ----
    // Shows the detail modally: a new manifest (NovoRegistro) or the current one (AlteraRegistro).
    void Abre(const manifests::AberturaDetalhe& abertura);

    // ---- handlers ----
    void FormShow() override;
    void B_NovoClick() override;
    void B_GravaClick() override;
    void Novo() override;
    void DBCheckBox1Click();
    void DBDateEdit1PropertiesCloseUp(bool diaEscolhido);
    void Edt_HoraSaidaPropertiesValidate();
    void Edt_HoraSaidaSimplesPropertiesValidate();
    void radio_transporteExit();
    void LBLMotivoClick();

    // Look-ups.
    void b_transportadoraClick();
    void b_veiculoClick();
    void b_motoristaClick();
    void b_entregadorClick();
    void b_entregador2Click();
    void b_regiao_vendaClick();
    void b_setor_entregaClick();
    void btn_pesagemClick();
    void btnPesquisaPedidoCTeClick();
    void B_ArmazemClick();
    void DBEdit2Exit();
    void DBEdit4Exit();
    void DBEdit5Exit();
    void DBEdit6Exit();
    void DBE_Entregador2Exit();
    void DBEdit7Exit();
    void edt_SetorEntregaExit();
    void DBEdit13Exit();
    void edtPedidoCTeExit();
    void DBELocalExpedicaoExit();
    void cxDBRGLocalExpedicaoClick();
    // The warehouse file: saved and stored in the manifest, and e-mailed to the warehouse.
    void B_SalvarArquivoClick();
    void B_EnviarArquivoClick();

    // Master and freight links.
    void b_romaneio_mestreClick();
    void btnRomaneioFreteClick();
    void DBEdit8Exit();
    void edtRomaneioFreteExit();

    // The orders on the load.
    void Q_PedidoBeforeOpen();
    void Q_PedidoAfterOpen();
    void Q_PedidoAfterScroll();
    void Q_PedidoAfterPost();
    void Q_PesoBeforeOpen();
    void Q_PesoAfterOpen();
    void grdCargaDBTableView1CustomDrawCell(const platform::ui::CellInfo& cell, platform::ui::CellStyle& style);
    void B_MontagemCargaClick();
    void B_DetalhesCargaClick();
    void Adiciona1Click();
    void B_AdiantarOrdemCarregamentoClick();
    void B_RetardarOrdemCarregamentoClick();
    void B_RemoverPedidoClick();
    void b_SelecionarTodosClick();
    void b_DesmarcarTodosClick();
    void b_InverterSelecaoClick();
    // Rebuilds IN-list key 1 and reopens the orders and the totals; the second keeps the current order.
    void AtualizaPedidosRomaneio();
    void AtualizaMantendoPedido();

    // Transshipment sub-manifests (RomaneioDetalheTransbordo.cpp).
    void chk_TransbordoClick();
    void b_incluitransbordoClick();
    void b_alteratransbordoClick();
    void b_excluitransbordoClick();
    void Q_RomaneioTransbordoAfterInsert();
    void Q_RomaneioTransbordoBeforePost();
    void Q_RomaneioTransbordoAfterPost();
    void Q_RomaneioTransbordoAfterDelete();

    // Trip monitoring, the "Monitoramento" tab (RomaneioDetalheMonitoramento.cpp).
    void ExibeAbaMonitoramento();
    void AtualizaBotoesMonitoramento();
    void btnEnviaClick();
    void btnMarcarEnviadoClick();
    void btnCancelarClick();
    void btnExportarXMLEnvioClick();
    void btnExportarXMLRetornoClick();
    // Adds a line of one more dot on each tick while an export runs (the traceability tab's too).
    void Timer1Timer();
    void PageControl1Change();
    // Meat traceability, the "Safe Trace" tab (safetrace/AbaSafeTrace.cpp): shown for manifests that take part.
    manifests::AbaSafeTrace* abaSafeTrace = nullptr;
    void ExibeAbaSafeTrace();
    platform::ui::DBLabel* txtSituacao = nullptr;
    platform::ui::DBEdit* edtProtocoloMonitoramento = nullptr;
    platform::ui::DBLabel* txtDataEnvio = nullptr;
    platform::ui::DBLabel* txtUsuarioEnvio = nullptr;
    platform::ui::DBLabel* txtDataCancelamento = nullptr;
    platform::ui::DBLabel* txtUsuarioCancelamento = nullptr;
    QPushButton* btnEnvia = nullptr;
    QPushButton* btnMarcarEnviado = nullptr;
    QPushButton* btnCancelar = nullptr;
    QPushButton* btnExportarXMLEnvio = nullptr;
    QPushButton* btnExportarXMLRetorno = nullptr;
    platform::ui::ProgressBox* richProgresso = nullptr;
    QTimer* Timer1 = nullptr; // 1 s; off but while an export runs
    int contadorTimer = 0;    // seconds since the timer was last started

protected:
    bool FormKeyPress(QKeyEvent* Key) override;
    // The seal and the transport-bill order are the record's fields whose refusals focus their edits.
    void focusRefusedField(const QString& field) override;

private:
    // ---- components: no other screen reads them (tests find them by their design names) ----
    // header
    QFrame* Panel1 = nullptr;
    platform::ui::DBLabel* DBText3 = nullptr; // "Número"
    QLabel* LabelCarregamento = nullptr;
    platform::ui::DBEdit* DBEditCarregamento = nullptr;
    platform::ui::DBDateEdit* DBDateEdit1 = nullptr; // "Data"
    platform::ui::DBDateEdit* DBDateEdit2 = nullptr; // "Data Saída"
    QLineEdit* Edt_HoraSaida = nullptr;
    QLabel* LabelDataRemessa = nullptr;
    platform::ui::DBDateEdit* DBDateEdit3 = nullptr; // "Data Saída (Simples Remessa)"
    QLineEdit* Edt_HoraSaidaSimples = nullptr;
    platform::ui::DBCheckBox* DBCheckBox1 = nullptr; // "Exportação"
    QFrame* Panel2 = nullptr;
    platform::ui::DBCheckBox* DBCheckBox2 = nullptr; // the release box
    platform::ui::DBCheckBox* chk_Transbordo = nullptr;
    QGroupBox* GBX_CancelamentoRomaneio = nullptr;
    QLabel* LBLMotivo = nullptr;

    QTabWidget* PageControl1 = nullptr;
    QWidget* TabSheet1 = nullptr;          // "G&eral"
    QWidget* TabSheetTransbordo = nullptr; // "&Transbordo Carga"
    QWidget* TabSheetCarga = nullptr;      // "&Carga"
    QWidget* TabSheetCertificado = nullptr;
    QWidget* TabSheetAnexos = nullptr;
    QWidget* TabSheetMonitoramento = nullptr;
    QWidget* TabSheetSafeTrace = nullptr;

    // tab "G&eral": look-up fields
    platform::ui::DBEdit* DBEdit2 = nullptr; // carrier
    QToolButton* b_transportadora = nullptr;
    platform::ui::DBLabel* DBTextTransportadora = nullptr;
    platform::ui::DBRadioGroup* radio_transporte = nullptr;
    platform::ui::DBLookupCombo* dblkModalidadeFrete = nullptr;
    QLabel* LabelTipoOperacao = nullptr;
    platform::ui::DBLookupCombo* cmbTipoOperacaoTransportadora = nullptr;
    platform::ui::DBEdit* DBEdit4 = nullptr; // vehicle
    QToolButton* b_veiculo = nullptr;
    platform::ui::DBLabel* DBTextVeiculo = nullptr;
    platform::ui::DBEdit* DBEdit1 = nullptr; // plate
    platform::ui::DBLookupCombo* cmbUF = nullptr;
    platform::ui::DBEdit* DBEdit11 = nullptr;
    platform::ui::DBEdit* DBEdit12 = nullptr;
    platform::ui::DBEdit* DBEdit5 = nullptr; // driver
    QToolButton* b_motorista = nullptr;
    platform::ui::DBLabel* DBTextMotorista = nullptr;
    platform::ui::DBEdit* DBEdit6 = nullptr; // deliverer
    QToolButton* b_entregador = nullptr;
    platform::ui::DBLabel* DBTextEntregador = nullptr;
    platform::ui::DBEdit* DBE_Entregador2 = nullptr;
    QToolButton* b_entregador2 = nullptr;
    platform::ui::DBLabel* DBTextEntregador2 = nullptr;
    platform::ui::DBEdit* DBEdit7 = nullptr; // sales region
    QToolButton* b_regiao_venda = nullptr;
    platform::ui::DBLabel* DBText8 = nullptr;
    platform::ui::DBEdit* edt_SetorEntrega = nullptr;
    QToolButton* b_setor_entrega = nullptr;
    platform::ui::DBLabel* DBTextSetor = nullptr;
    QLabel* Label21 = nullptr; // "Romaneio Mestre"
    platform::ui::DBEdit* DBEdit8 = nullptr;
    QToolButton* b_romaneio_mestre = nullptr;
    platform::ui::DBLabel* DBText10 = nullptr;
    QLabel* lblRomaneioFrete = nullptr;
    platform::ui::DBEdit* edtRomaneioFrete = nullptr;
    QToolButton* btnRomaneioFrete = nullptr;
    platform::ui::DBLabel* txtRomaneioFrete = nullptr;
    platform::ui::DBEdit* DBEdit13 = nullptr; // weighing
    QToolButton* btn_pesagem = nullptr;
    QLabel* lblPedidoCTe = nullptr;
    platform::ui::DBEdit* edtPedidoCTe = nullptr;
    QToolButton* btnPesquisaPedidoCTe = nullptr;
    platform::ui::DBEdit* DBEdit3 = nullptr; // vessel
    QLabel* LabelLacre = nullptr;
    platform::ui::DBEdit* DBEdit9 = nullptr; // seal
    QLabel* LabelSelo = nullptr;
    platform::ui::DBEdit* DBEdit14 = nullptr;
    platform::ui::DBEdit* DBEdit15 = nullptr;
    platform::ui::DBEdit* DBEdit16 = nullptr;
    platform::ui::DBMemo* DBMemo1 = nullptr;
    platform::ui::DBMemo* DBMemo2 = nullptr;
    platform::ui::DBRadioGroup* cxDBRGLocalExpedicao = nullptr;
    platform::ui::DBEdit* DBELocalExpedicao = nullptr;
    QToolButton* B_Armazem = nullptr;
    platform::ui::DBLabel* DBTLocalExpedicao = nullptr;
    QToolButton* B_SalvarArquivo = nullptr;
    QToolButton* B_EnviarArquivo = nullptr;
    QToolButton* B_ControlePallet = nullptr;
    QFrame* Panel5 = nullptr; // weighing panel
    QLabel* LabelPesoBruto = nullptr;
    QLabel* LabelPesoBalancao = nullptr;

    // tab "&Carga"
    platform::ui::DataGrid* grdCarga = nullptr;
    QAction* Adiciona1 = nullptr;           // the grid's "&Detalhes" (Enter): the load assembly
    QToolButton* B_MontagemCarga = nullptr; // opens the load assembly
    QToolButton* B_DetalhesCarga = nullptr;
    QToolButton* B_RemoverPedido = nullptr;
    QToolButton* B_AdiantarOrdemCarregamento = nullptr;
    QToolButton* B_RetardarOrdemCarregamento = nullptr;
    QToolButton* b_SelecionarTodos = nullptr;
    QToolButton* b_DesmarcarTodos = nullptr;
    QToolButton* b_InverterSelecao = nullptr;
    QLabel* LabelTotais = nullptr;

    // tab "&Transbordo Carga"
    platform::ui::DataGrid* Grd_Transbordo = nullptr;
    QToolButton* b_incluitransbordo = nullptr;
    QToolButton* b_excluitransbordo = nullptr;
    QToolButton* b_alteratransbordo = nullptr;

    // datasets
    platform::data::UpdateSql Upd_Pedido;
    platform::data::UpdateSql Upd_RomaneioTransbordo;
    platform::data::Query* Q_UF = nullptr;
    platform::data::Query* Q_ModalidadePadrao = nullptr;
    platform::data::Query* Q_TipoOperacaoTransportadora = nullptr;
    platform::data::Query* Q_Pesagem = nullptr;

    void createComponents();
    void nomeiaComponentes();
    void createLayout();
    void createGridColumns();
    void wireLookups();

    void ExibeTipoOperacaoTransportadora();
    void ExibePedidoCTe(bool visivel);
    void FretePadrao();
    void RegraCheckBoxes();
    void BloqueioNota();
    void PainelPesagem();
    void PainelLiberacao();
    void ParametrosEmpresa();
    void PosicaoSeloFiscal(bool visivel);
    void HorariosSaida();
    void ExibeLinksRomaneio();
    void AbreModalidades();
    void AplicaAbertura();
    void MarcaPedidos(int valor);
    void InverteSelecaoPedidos();
    void createMonitoramento();
    // Runs one of the tab's operations with its five buttons off, so that none runs twice.
    void OperacaoMonitoramento(const std::function<void()>& operacao);
    QString arquivoXMLMonitoramento; // the save dialog's last file name
    void HabilitaBotoesCarga();
    // Transshipment (RomaneioDetalheTransbordo.cpp).
    void createTransbordo();
    void layoutTransbordo();
    void MostraTransbordo();
    void RegraTransbordo();
    void ExibeTransbordo(bool exibe);
    // Removing orders (RomaneioDetalheRemocao.cpp).
    bool PermiteRemoverPedidoRomaneio();
    void RemovePedidoRomaneio(double motivo);
    void RemoveTodosPedidosRomaneio(double motivo);
    void MoveOrdemCarregamento(const QString& rotina);
    void HoraSaidaValidate(QLineEdit* edit, const char* campo);
    void VerificaLinkRomaneio(bool frete);
    void PesquisaLinkRomaneio(bool frete);

    manifests::AberturaDetalhe abertura_;
    QVariant parametro(const char* coluna) const;
    const platform::data::Field* campoReentrega_ = nullptr; // Q_Pedido's REENTREGA_PEDIDO, for painting
};

extern platform::ui::FormInstance<TF_Romaneio_Detalhe> F_Romaneio_Detalhe;
