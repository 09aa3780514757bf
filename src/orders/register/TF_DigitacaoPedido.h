#pragma once
// The order register (global F_DigitacaoPedido): the list of the order header record it owns (Cabecalho:
// the header dataset MainTable, the order's observations, the company list, the user's order rights and
// the company's commercial parameters, with the header's checks), which it hands to the order editor. A
// manifest creates it hidden to open one of its orders; the manifest's load dialogs read its search box and
// call its order checks. New header rows take their number and defaults from the list's search here.
#include "base/TF_EntryGrid5.h"
#include "platform/data/UpdateSql.h"
#include "platform/ui/DatasetModel.h"
#include "platform/ui/FormInstance.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariant>

#include <functional>
#include <vector>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TF_SEFAZ;

namespace orders {
class PedidoCabecalho;
}

namespace platform::data {
class Dataset;
class Field;
class Query;
} // namespace platform::data
namespace platform::ui {
class DBLookupCombo;
class DateEdit;
class MasterDetailGrid;
} // namespace platform::ui

// The routing row of an order; both 0 when it has none.
struct TRetornoPedido {
    int idRoteirizador = 0;
    int idRoteirizadorPedido = 0;
};

class TF_DigitacaoPedido : public TF_EntryGrid5 {
    Q_OBJECT
public:
    explicit TF_DigitacaoPedido(QWidget* owner = nullptr);
    ~TF_DigitacaoPedido() override;

    // The order header record, owned by the register (its MainTable is the base's MainTable).
    orders::PedidoCabecalho& Cabecalho;

    // ---- components ----
    // The items of the listed orders (the grid's second level).
    platform::data::Query* Q_ItemPedido = nullptr;

    // The company (its key is the register's company) and the search period, read by the load dialogs.
    platform::ui::DBLookupCombo* ComboEmpresa = nullptr;
    platform::ui::DateEdit* Data = nullptr;
    platform::ui::DateEdit* DataFinal = nullptr;

    // The taxpayer-registry form of the register's own consults.
    TF_SEFAZ* F_SEFAZ = nullptr;

    // ---- fields other screens read and write ----
    int v_controla_numeracao_pedido = 0;
    double CODIGO_CLIENTE_REFATURAMENTO = 0;
    QString usuarioInclusaoRomaneio;
    QDateTime dataInclusaoRomaneio;
    bool ChamadaTelaDetalhe = false;
    QString SqlItemPedido;
    QString MainTableOriginal;
    QString Log;

    // ---- routines offered to the manifests' load dialogs ----
    // The sales team / sales region typed in the search box when that is the search field, else "0".
    QString EqpVenda() const;
    QString RegVenda() const;
    // False (after a warning) when the manifest's orders have different freight modalities and the
    // company checks that.
    bool ValidaTipoFretePedidoRomaneio(double pSequencialRomaneio);
    // True lets an order of the customer go on a manifest of the company; sets usuarioInclusaoRomaneio
    // and dataInclusaoRomaneio.
    bool validaClienteInadimplenteRomaneio(double codigoCliente, double codigoEmpresa);

    // ---- routines of the header ----
    // Reopens the user's order rights.
    void BuscaPermissaoUsuario();
    // The digits of a text, in order.
    static QString SomenteNumeros(const QString& texto);
    // The company chosen in ComboEmpresa (null when none).
    QVariant Empresa() const;

    // ---- the list ----
    // Runs the search of the search panel and refreshes the button states.
    void B_LocalizaClick() override;
    // The search's statement and parameters, ready to open (steps shared with the first showing).
    void montaBusca();
    // Reopens the header dataset, back on the row that was current when it is still there.
    void AtualizaLista();
    void HabilitaFiltrosPeriodo();
    // Reloads the items of the listed orders.
    void AtualizaItensPedido();
    void ComboCampoCloseUp();
    void Word_SearchExit();
    void cbSituacoesClick();
    void ckbProducaoSobEncomendaClick();
    void view_PedidoFocusedRecordChanged();
    void SalvaPreferencias();
    // The print ticks of the rows the list shows: all set (1), all cleared (0), or each turned over.
    void MarcaTodos(int valor);
    void InverteSelecao();
    int QuantidadeSelecionados() const;
    void setFiltroDigitacaoPedido(const QString& tipo);
    void visualizaPedido(bool ativa) { vVisualizaPedido = ativa; }
    bool vVisualizaPedido = false;

    // ---- actions ----
    void B_NovoClick() override;
    void B_AlteraClick() override;
    void B_CancelaClick();
    void Cancela_Pedido(double pedido);
    void B_MoverPedidoClick();
    // "Est&oque": the stock-quota query of the list's region or team.
    void B_Pesquisa_PrincipalClick() override;
    // Prints the ticked orders (or the current one) in "Impressão de Pedidos".
    void B_PrintClick() override;
    void B_CarregamentoClick();
    void verificaPedidoTemRoteirizador(int codigoEmpresa, int pedido, TRetornoPedido& result);
    void verificaPedidoPedentes();
    void verificaPedidoEntregaFutura();
    void Registra_Log_Torva(QString& log, const QString& action, const QString& form);
    void excluiPedidoRoteirizador(int codigoEmpresa, int idRoteirizadorPedido);
    void excluiPedido(int codigoEmpresa, int sequencialPedido);
    void excluiIntegracao(int codigoEmpresa, int sequencialPedido);

    // ---- handlers ----
    void FormCreate() override;
    void FormShow() override;
    void FormDestroy() override;
    void MainTableAfterOpen(platform::data::Dataset& DataSet) override;
    void MainTableAfterScroll(platform::data::Dataset& DataSet);
    void MainTableNewRecord(platform::data::Dataset& DataSet);
    // Numbering and the defaults of a new order from the list's search.
    void MainTableAfterInsert(platform::data::Dataset& DataSet);
    // The list's buttons follow the posts the header's checks let through (Cabecalho.gravado).
    void MainTableAfterPost(platform::data::Dataset& DataSet) override;
    void Q_EmpresaAfterOpen(platform::data::Dataset& DataSet);

private:
    // Search field and text, the names of the typed region and sales team; the action bar.
    QComboBox* ComboCampo = nullptr;
    QLineEdit* Word_Search = nullptr;
    QLabel* lbRegiaoVenda = nullptr;
    QLabel* lblEqpVenda = nullptr;
    QToolButton* B_Carregamento = nullptr;
    QToolButton* B_Cancela = nullptr;
    QToolButton* B_MoverPedido = nullptr;
    QComboBox* ComboOperador = nullptr;
    QComboBox* ComboTipoData = nullptr;
    QComboBox* ComboPeriodo = nullptr;
    QLabel* lbPeriodo = nullptr;
    QLabel* lbA = nullptr;
    QWidget* pnlPeriodo = nullptr;
    QWidget* pnlAguardandoLiberacao = nullptr;
    QCheckBox* cb_somente_aguardando_liberacao = nullptr;
    QGroupBox* gbSituacoes = nullptr;
    QCheckBox* cbSituacoes = nullptr;
    QList<QCheckBox*> situacoes_; // in the order of the situation condition
    QWidget* pnlProducaoEncomenda = nullptr;
    QCheckBox* ckbProducaoSobEncomenda = nullptr;
    QList<QCheckBox*> producao_; // Planejamento, Produzindo, Finalizado, Estoque
    platform::ui::MasterDetailGrid* grd_Pedido = nullptr;
    QPushButton* b_SelecionarTodos = nullptr;
    QPushButton* b_DesmarcarTodos = nullptr;
    QPushButton* b_InverterSelecao = nullptr;
    QPushButton* btnExportaExcel = nullptr;
    QPushButton* b_Expandir = nullptr;
    QPushButton* b_Retrair = nullptr;
    QToolButton* btnPreferencias = nullptr;
    QToolButton* btnPesquisaCliente = nullptr;
    QToolButton* btnPesqEquipeVendas = nullptr;
    QToolButton* btnPesqRegiaoVenda = nullptr;
    QLabel* lbCliente = nullptr;

    void createComponents();
    void createListComponents();
    void createLayout();
    void estadoCancela();
    void formataColunasLista(platform::data::Dataset& DataSet);
    static std::vector<platform::ui::GridColumn> colunasItens();
    static QString sqlItemPedidoOriginal();
    // The picker and name label of the search field.
    void mostraPesquisa();
    // Opens the search dialog on a picker's statement and puts the chosen code into the search box.
    void escolhe(const QString& sql);
    // Enter or Tab in the search box: the search, and a single order found by its number opens.
    void buscaDaCaixa();
    bool eventFilter(QObject* watched, QEvent* event) override;
    void marcaLinhas(const std::function<int(int atual)>& novoValor);
    // The production panel and column follow the chosen company.
    void empresaEscolhida();
    // The header told the company now chosen.
    void InformaEmpresa();
    // Runs the search after an action, with ChamadaTelaDetalhe set while it runs, and goes back to the order.
    void buscaAposAcao(const QVariant& pedido);
    void situacaoClick(QCheckBox* box);
    void producaoClick(QCheckBox* box);

    // Steps of the new-order defaults.
    QString sequenciaPedido() const;
    void preencheEquipeVenda(platform::data::Dataset& DataSet);
    void registraOcorrenciaPedido(double sequencialPedido);

    // Header fields the scroll handler reads, resolved after each opening.
    platform::data::Field* fCondicaoPedido_ = nullptr;
    platform::data::Field* fEmpresaMovido_ = nullptr;
};

extern platform::ui::FormInstance<TF_DigitacaoPedido> F_DigitacaoPedido;
