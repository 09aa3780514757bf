#pragma once
// What the two add-to-manifest dialogs of the order register share ("&Gerar Romaneio"): the register's
// available orders on the left, the orders of the manifest being assembled on the right, the buttons that
// move orders across, up and down, the delivery-date filter, and the send to expedition. The plain dialog
// (TF_AdicionaPedidoRomaneio) and the loading-order dialog (TF_AdicionaPedidoRomaneioCarregamento) differ
// in the points their Variante lists; both read the register F_DigitacaoPedido while they are open.
#include "base/TF_Single_Form5.h"
#include "manifests/AdicionaPedidoRomaneioSql.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <vector>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace platform::data {
class Dataset;
class Query;
} // namespace platform::data
namespace platform::ui {
class DataGrid;
class DateEdit;
class RadioGroup;
} // namespace platform::ui

class TF_AdicionaPedidoRomaneioBase : public TF_Single_Form5 {
    Q_OBJECT
public:
    ~TF_AdicionaPedidoRomaneioBase() override;

    bool carregamento() const { return variante_.carregamento; }

    // ---- public fields ----
    QString sequencial_romaneio;      // the manifest being assembled; empty = none yet
    bool existe_romaneio = false;     // the manifest was picked or reopened, not created here
    QString vFiltro_digitacao_pedido; // 'R' lists by sales region, else by sales team
    QString clausula_in;              // order keys for an IN list, integers separated by commas
    int ordem_carregamento = 0;
    int count = 0; // keys in sequencialPedidosIncluir
    int ordem = 0;
    std::vector<double> sequencialPedidosIncluir; // the keys handed to the attach routine

    // ---- components ----
    QToolButton* b_Enviar = nullptr;
    QToolButton* b_Romaneio = nullptr;
    QGroupBox* GroupBox1 = nullptr; // available orders
    QGroupBox* GroupBox2 = nullptr; // the manifest's orders
    platform::ui::DataGrid* DBGrid1 = nullptr;
    platform::ui::DataGrid* DBGrid2 = nullptr;
    QCheckBox* CHK_FiltroData = nullptr;
    platform::ui::DateEdit* EDT_DataInicial = nullptr;
    platform::ui::DateEdit* EDT_DataFinal = nullptr;
    QPushButton* B_Filtrar = nullptr;
    QCheckBox* chkMeusPedidos = nullptr; // plain dialog only
    platform::ui::RadioGroup* rdgNomeSocialRazaoSocial = nullptr;
    QWidget* PanelBotoes = nullptr;
    QPushButton* b_Adiciona = nullptr;
    QPushButton* b_Adiciona_Todos = nullptr;
    QPushButton* b_Remove = nullptr;
    QPushButton* b_Remove_Todos = nullptr;
    QWidget* PanelOrdem = nullptr;
    QPushButton* b_Sobe = nullptr;
    QPushButton* b_Desce = nullptr;
    QLabel* Label4 = nullptr; // number of orders on the manifest
    QLabel* Label5 = nullptr; // their weight
    QLabel* LabelObservacoes = nullptr;
    QLineEdit* Edit1 = nullptr; // observations stored with the send

    platform::data::Query* Q_Pedidos = nullptr;
    platform::data::Query* Q_PedidosEquipe = nullptr;
    platform::data::Query* Q_PedidosRegiao = nullptr;
    platform::data::Query* Q_PedidoEquipeFiltroData = nullptr;
    platform::data::Query* Q_PedidoRegiaoFiltroData = nullptr;
    platform::data::Query* Q_Pedido_Romaneio = nullptr;
    platform::data::Query* Q_OrdemCarregamento = nullptr;
    platform::data::Query* Q_Marchant = nullptr;
    platform::data::Query* Q_VerificaRoteirizacao = nullptr;

    // ---- handlers ----
    void FormCreate() override;
    void FormShow() override;
    void FormCanResize();
    void Q_PedidosBeforeOpen(platform::data::Dataset& DataSet);
    void Q_PedidosAfterOpen(platform::data::Dataset& DataSet);
    void Q_Pedido_RomaneioAfterOpen(platform::data::Dataset& DataSet);
    void Q_Pedido_RomaneioAfterScroll(platform::data::Dataset& DataSet);
    void CHK_FiltroDataClick();
    void B_FiltrarClick();
    void chkMeusPedidosClick();
    void rdgNomeSocialRazaoSocialPropertiesChange();
    void CliqueTitulo(platform::ui::DataGrid* grid, const QString& fieldName);
    void b_RomaneioClick();
    void b_AdicionaClick();
    void b_Adiciona_TodosClick();
    void b_RemoveClick();
    void b_Remove_TodosClick();
    void b_SobeClick();
    void b_DesceClick();
    void b_EnviarClick();

    // ---- routines ----
    void VerificaRomaneioAberto();
    void AtribuiParametrosPedidos();
    void AjustaLayout();
    void HabilitaBotoesRoteirizacao(double romaneio);
    void ValidaRomaneioRoteirizado(double romaneio);
    void ReposicionaRegistro();
    // Attaches the orders to the manifest, each after its checks and only while it is on no manifest,
    // with its loading position (0 leaves the position); the loading dialog first checks the cost objects.
    // Returns how many it attached.
    int IncluiPedidosRomaneio(const QString& romaneio, const QString& clausula, const std::vector<double>& pedidos,
                              const std::vector<int>& posicoes);
    void ValidaObjetoCustoRomaneio(const QString& clausula, const QString& romaneio);
    QVariant ObjetoCustoPedido(double pedido);
    void AtualizaOrdemCarregamento(double pedido, int posicao);

protected:
    TF_AdicionaPedidoRomaneioBase(const manifests::adiciona::Variante& variante, QWidget* owner);
    bool onCloseQuery() override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void createComponents();
    void createLayout();
    void criaColunas(platform::ui::DataGrid* grid, const std::vector<manifests::adiciona::Coluna>& colunas);

    // Lists.
    void abrePedidos(platform::data::Query* texto); // takes that list text (the last filter's when null)
    void reabrePedidos();
    void abreRomaneio(const QVariant& romaneio);
    void reabreRomaneio();
    bool romaneioMostrado() const;
    void mostraQuantidade();
    void mostraTotais();
    void semRomaneio();
    void romaneioAberto(const QString& romaneio);
    double empresa() const;
    QVariant valorPedido(const char* campo) const; // of the available list's current row

    // Adding.
    struct Divisao {
        std::vector<double> marchant, comuns;
        std::vector<int> linhasComuns, linhasMarchant; // view rows, list order
    };
    Divisao divide(const QList<int>& linhas) const;
    void adiciona(const QList<int>& linhas, bool todos);
    std::vector<double> regraMarchant(const Divisao& d, bool todos);
    bool escolheRomaneio(); // true: a manifest was created; a cancel or a refusal aborts
    int maiorOrdem(const QString& romaneio);
    void renumeraPorPosicao();
    void adicionaUmAUm(const std::vector<double>& pedidos, int base);
    bool passaVerificacoes(double pedido);
    void fimAdicao();

    // Removing and sending.
    void retiraPedidos(const std::vector<double>& pedidos, const QStringList& situacoes);
    void excluiRomaneioVazio();
    void renumeraRestantes();
    void moveOrdem(const char* rotina);
    bool enviaRomaneio(); // false when the send stopped
    bool retiraTodos();   // false when it stopped

    manifests::adiciona::Variante variante_;
    QString FSQLRomaneio;
    bool FIsRegiao = false;
    bool FIsEquipe = false;
    platform::data::Query* textoFiltro_ = nullptr;
    bool bloqueioRoteirizacao_ =
        false; // the manifest was routed and the user may not change it  // the delivery-date text the list last took
    QStringList textoInicial_[2]; // the design texts of the grids' datasets (index 0 left, 1 right)
};

namespace manifests {

// The register's "&Gerar Romaneio" once its right was checked: the selected orders go under key 2 of
// TORVA.CLAUSULA_IN, the dialog the company's parameters choose is created into its global, narrowed to
// that selection (plain dialog), shown modally and released.
void AbreAdicionaPedidoRomaneio(const QList<double>& pedidosSelecionados);

// On sending with delivery order: the manifest's orders numbered 1, 2, 3 ... from the last loading position
// to the first, so that the loading order becomes the reverse of the delivery order. Runs in the caller's
// transaction.
void InverteOrdemCarregamento(double romaneio);

} // namespace manifests
