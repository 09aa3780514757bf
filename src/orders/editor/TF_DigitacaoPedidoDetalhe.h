#pragma once
// The order editor (global F_DigitacaoPedidoDetalhe): one order of the order header record it is handed
// (orders::PedidoCabecalho, which the order register owns), with its header fields, the customer's
// situation, items, delivery, freight, export, remittance, discounts, chain distribution and commission
// tabs. Its controls are bound to the record's datasets (header and observations); it tells the record what
// it shows before each save, shows the customer's credit situation (orders::CreditoCliente), and
// focuses the control of a field the record refuses. A manifest opens it on one of its orders, read-only
// but for leaving and the few changes that route allows; the register's list opens it to edit the whole
// order.
//
// The source is split by concern: the components and their layout (TF_DigitacaoPedidoDetalhe.cpp), the
// creation, opening and activation (DigitacaoPedidoDetalheAbertura.cpp), the header's display routines
// (DigitacaoPedidoDetalheCabecalho.cpp), the edit state and the situation (DigitacaoPedidoDetalheEstado.cpp),
// saving and leaving (DigitacaoPedidoDetalheGravacao.cpp), closing (DigitacaoPedidoDetalheFechamento.cpp),
// reopening and the hand-offs to price release and card payments (DigitacaoPedidoDetalheReabertura.cpp), and
// the item list, discounts and cuts in files of their own. The chain distribution, the delivery fields and the
// re-invoicing are panels of their own (orders::editor::PainelDistribuicaoRede, PainelEntrega,
// PainelRefaturamento) that create, lay out and handle their widgets; the editor owns them. The items and their
// checks (orders::PedidoItens, which the item editor works on too), the customer's credit situation
// (orders::CreditoCliente) and the order's closing on the server (orders::FechamentoPedido) are records of
// their own, which the editor owns.
#include "base/PesquisaTypes.h"
#include "base/TF_DetailGrid5.h"
#include "orders/CreditoCliente.h"
#include "orders/FechamentoPedido.h"
#include "orders/PedidoItens.h"
#include "orders/register/PedidoCabecalho.h"
#include "platform/data/UpdateSql.h"
#include "platform/ui/FormInstance.h"

#include <QHash>
#include <QPointer>
#include <QString>
#include <QVariant>

#include <functional>

class QAction;
class QCheckBox;
class QFrame;
class QGroupBox;
class QKeyEvent;
class QLabel;
class QMenu;
class QTabWidget;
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
class DataGrid;
} // namespace platform::ui
namespace orders::editor {
class PainelDistribuicaoRede;
class PainelEntrega;
class PainelRefaturamento;
} // namespace orders::editor

class TF_DigitacaoPedidoDetalhe : public TF_DetailGrid5 {
    Q_OBJECT

public:
    explicit TF_DigitacaoPedidoDetalhe(orders::PedidoCabecalho& cabecalho, QWidget* owner = nullptr);
    ~TF_DigitacaoPedidoDetalhe() override;

    // The order header record the editor works on, and the order's items (the editor's own).
    orders::PedidoCabecalho& Cabecalho;
    orders::PedidoItens& Itens;
    orders::CreditoCliente& Credito;      // the customer's credit situation
    orders::FechamentoPedido& Fechamento; // closing, reopening and the card payment link

    // ---- datasets other screens and the editor's dialogs read ----
    platform::data::Query* Q_Cliente = nullptr;   // the order's customer
    platform::data::Query* Q_Entidade = nullptr;  // an entity by its code
    platform::data::Query* Q_Categoria = nullptr; // the order category's flags
    platform::data::Query* Q_ValidaBotaoSolicitaCredito = nullptr;
    platform::data::Query* Q_BuscaSituacao = nullptr;    // the situation texts of the order
    platform::data::Query* Q_ItemComissao = nullptr;     // the commission tab's list
    platform::data::Query* Q_ModalidadePadrao = nullptr; // the freight modalities offered
    platform::data::Query* Q_LogoAnaliseCredito = nullptr;
    platform::data::Query* Q_LiberacaoPreco = nullptr; // the price release of the selected item

    // ---- form state read by the tests' fixtures ----
    bool gravandoPedido() const { return GravandoPedido; }
    bool exibeMensagemAoFechar() const { return exibeMensagem; }
    const QString& ufCliente() const { return vUf_Cliente; }

    // ---- routines of the opening and the header (this editor's) ----
    void AtualizaAbasCategoria();
    void ExibeNumeroNotaReservado();
    void AjustaAlturaCabecalho();
    void BloqueiaPedidoOrdemTransferencia();
    // After the item editor saves an item: the first of the agent, team, agent-and-customer panel and page
    // control that can take the focus takes it.
    void FocaCabecalhoAposItem();
    // Whether the return note's panel is shown (the item editor then keeps its shipping form).
    bool NotaDevolucaoVisivel() const;

    // ---- category, price table, payment condition and species ----
    // The defaults the customer exit applies, in this order.
    void CategoriaPadraoCliente();
    void TabelaPrecoPadraoCliente();
    void CondicaoPagamentoPadraoCliente();
    void EspecieCobrancaCliente();
    void EspecieCobrancaPadraoCliente();

    // ---- edit state, situation, saving ----
    void AtualizaEstadoEdicao();
    void atualizaSituacao();
    void GravaObservacoesPedido(int Flag);
    void HabilitaObservacoesPedidoFilho();

    // ---- routines whose rules belong to the editor's other fields, items, credit and closing ----
    void CarregaModalidadeFrete();
    void dblkModalidadeFreteCloseUp();
    void cxDBCheckBox1PropertiesChange();
    // True when the check passes or does not apply; a refusal aborts.
    bool ValidaPedidoCliente();
    // The customer's region, and its agent when exactly one agent of that region serves it.
    void BuscaRepresentanteCliente();
    void dbEquipeVendaExit();
    void ExibeLimitesCredito();
    void AjustaPainelSituacaoCliente();
    void Visualiza_Descontos();
    void AtualizaPrecoMinimoItens();
    void AtualizaQuantidadeNegociada();
    // True when the check passes or does not apply; a refusal aborts.
    bool ValidaValorMinimoEspecie();
    void ValidaFecharAutomatico();
    void FecharPedido();
    void ExibeDistribuirPedidoFilho();

    // ---- handlers ----
    void FormCreate() override;
    void FormShow() override;
    void FormActivate() override;
    void FormDestroy() override;
    void FormCloseQuery(bool& CanClose);
    void FormClose(bool& Fecha) override;
    void B_GravaClick() override;
    void B_SairClick() override;
    void PageControl1Change();
    void Q_ClienteAfterOpen(platform::data::Dataset& DataSet);
    void Q_CategoriaAfterOpen(platform::data::Dataset& DataSet);
    void Q_Item_PedidoAfterScroll(platform::data::Dataset& DataSet);
    // category, price table, payment condition and species
    void B_CategoriaClick();
    void DBEdit3Exit();
    void B_TabelaPrecoClick();
    void DBEdit5Exit();
    void B_CondicaoPagamentoClick();
    void DBEdit6Exit();
    void B_EspeciePagamentoClick();
    void DBEdit11Exit();
    // customer
    void B_ClienteClick();
    void DBEdit4Enter();
    void DBEdit4Exit();
    bool DBEdit4KeyDown(QKeyEvent* Key);
    // agent and sales team
    void b_EquipeVendaClick();
    void b_representanteClick();
    void DBEdit1Exit();
    // Files a credit-limit request for the order's customer.
    void B_SolicitaCreditoClick();
    // closing, reopening, price release and the card payment history
    void B_FecharPedidoClick();
    void btnLiberarPrecoVendaClick();
    void btnSituacaoPagamentoClick();

    // ---- the customer's credit situation ----
    // Shows the situation the record just opened.
    void exibeSituacaoCredito(const orders::CreditoCliente::Exibicao& e);
    void btnAtualizaLimiteCreditoClick();
    void btnHabilitaPedidoClick();

    // ---- the negotiated mix ----
    void edtQuantidadePrevistaExit();
    void btnCalcularClick();

    // ---- the item list and its commands ----
    void Q_Item_PedidoAfterOpen(platform::data::Dataset& DataSet);
    void Q_PesoAfterOpen(platform::data::Dataset& DataSet);
    void Q_ItemComissaoAfterOpen(platform::data::Dataset& DataSet);
    void B_AdicionaClick();
    void B_AlteraClick();
    void B_ExcluiClick();
    void B_NovoClick() override;
    // product cuts (DigitacaoPedidoDetalheCortes.cpp)
    void btnCortarProdutoPedidoClick();
    void btnListaCortesProdutosClick();

    // Tells the header what the editor shows, then saves.
    void Grava() override;

protected:
    bool onCloseQuery() override;
    // The header's refusals about the category, team, agent, species, port, return note and delivery date
    // focus their controls.
    void focusRefusedField(const QString& field) override;

private:
    void freeOwnPriceReleases();

    // ---- form state ----
    bool sair = false;           // the user is leaving
    bool GravandoPedido = false; // a save or the leaving checks are under way (each sets it for its run)
    bool FechandoPedido = false; // closing is under way
    bool permiteFechar = true;   // the last leave or save check passed
    bool exibeMensagem = true;   // the pending-changes question may be asked on closing
    bool vRepresentanteDigitando = false;
    double vCodigoRepresentanteConectado = 0;
    QString vTipoRepresentante;
    QString vUf_Cliente;
    double vcodClienteAntigo = 0, vcodClienteNovo = 0;
    QString vUpdateItemPedido;
    int vFiltroCategoriaVenda = 0;
    QString vFiltro_digitacao_pedido;
    QString vCota_Estoque_Segmentar;
    QVariant vUtilizaReplicacaoDados;
    bool v_gerado_automatico_ordem_transferencia = false;
    bool FConsultaRomaneio = false, FEdicaoDoRomaneio = false;

    // ---- the header record ----
    void wireCabecalho();
    // What the header's checks read of what the editor shows.
    void informaCabecalho();
    void cabecalhoGravado();
    QPointer<orders::PedidoCabecalho> cabecalhoVivo_; // the destructor lets go of a header still there

    // The panels are created and laid out one at a time, each by its own builder or its own class.
    struct Montagem;
    void createComponents();
    void createLayout();
    void wireHandlers();
    orders::editor::PainelEntrega* entrega_ = nullptr; // delivery, section, return note, port and remittance
    void wireRepresentante();
    void wireCategoria();
    void wireCondicao();
    // What a price table brings: the negotiated-quantity flags and the item grid's unit columns.
    void aplicaTabelaPreco(const QVariant& tipoQtdeNegociada, const QVariant& variacaoUnidadeVendida);
    void wireLimites();
    void wireItens();
    orders::editor::PainelRefaturamento* refaturamento_ = nullptr; // a return bulletin's re-invoicing
    void wireItemChecagens();
    QHash<qint64, double> precoMinimo_;                              // the minimum-price column, by item
    orders::editor::PainelDistribuicaoRede* distribuicao_ = nullptr; // the chain distribution panel
    void wireCortes();
    void aposCortes(const std::function<void()>& dialogo);

    // The item editor's run for one command, once that editor exists.
    enum class EdicaoItem { Novo, Altera, Exclui };
    void editaItem(EdicaoItem edicao);
    void habilitaRepresentanteClientePorItens();
    int vUltimoRegistroHint = -1;
    void wireCliente();
    void wireFechamento();
    // "Fechar o pedido?" of the save and new-order commands for an order on no manifest.
    void perguntaFecharPedido();

    // A new order whose header fields (all but the section) are complete opens its first item.
    void adicionaSeCabecalhoCompleto();
    // Part of the customer exit: what the customer brings.
    void aplicaCliente(bool mesmoCliente);

    // Parts of the opening.
    void abreObservacoes();
    void habilitaBotoesItens();
    void representanteDoUsuario();
    void habilitaRepresentanteCliente();
    void controlesRefaturamento();
    void abreDistribuicao();
    void botaoSolicitaCredito();
    // The item list and the order's weight, opened for the order.
    void abreItensPedido();
    // The commission tab's list, opened for the current item's order.
    void abreComissao();

    // The header field (the register's MainTable).
    platform::data::Field* campo(const char* nome) const;
    bool inserindo() const;
    bool editando() const;

    // ---- components: no other screen reads them (tests find them by their design names) ----
    QToolButton* B_FecharPedido = nullptr;
    QTabWidget* PageControl1 = nullptr;
    // header
    QFrame* Panel_Abaixo_DbEdits = nullptr;
    QFrame* Panel7 = nullptr;
    platform::ui::DBLabel* txtSituacaoPedido = nullptr;
    QFrame* pnlOrdem = nullptr;
    platform::ui::DBEdit* DBEdit10 = nullptr;
    QFrame* pnlNumeroReservado = nullptr;
    platform::ui::DBEdit* dbtnumres = nullptr;
    platform::ui::DBEdit* dbEdtSerieRes = nullptr;
    QFrame* Panel_Agente_Cliente = nullptr;
    QFrame* Panel_EquipeVenda = nullptr;
    platform::ui::DBEdit* dbEquipeVenda = nullptr;
    QToolButton* b_EquipeVenda = nullptr;
    QFrame* Panel_AgenteCliente = nullptr;
    platform::ui::DBEdit* DBEdit1 = nullptr;
    QToolButton* b_representante = nullptr;
    platform::ui::DBEdit* DBEdit4 = nullptr;
    QToolButton* B_Cliente = nullptr;
    platform::ui::DBLabel* DBText2 = nullptr;
    QFrame* Panel_Categoria_Tabela_Condi_Esp = nullptr;
    QFrame* Panel4 = nullptr;
    platform::ui::DBEdit* DBEdit3 = nullptr;
    QToolButton* B_Categoria = nullptr;
    platform::ui::DBLabel* DBText1 = nullptr;
    platform::ui::DBEdit* DBEdit5 = nullptr;
    QToolButton* B_TabelaPreco = nullptr;
    platform::ui::DBLabel* DBText3 = nullptr;
    platform::ui::DBEdit* DBEdit6 = nullptr;
    QToolButton* B_CondicaoPagamento = nullptr;
    platform::ui::DBLabel* DBText4 = nullptr;
    platform::ui::DBEdit* DBEdit11 = nullptr;
    QToolButton* B_EspeciePagamento = nullptr;
    platform::ui::DBLabel* DBText5 = nullptr;
    // the customer's situation
    QGroupBox* gbSituacaoCliente = nullptr;
    QFrame* pnlSituacao = nullptr;
    QLabel* Label20 = nullptr;
    platform::ui::DBLabel *dbLimiteCreditoC = nullptr, *dbLimiteCreditoR = nullptr, *dbDebitoC = nullptr,
                          *dbDebitoR = nullptr, *dbSaldoC = nullptr, *dbSaldoR = nullptr, *dbLimitePedidoC = nullptr,
                          *dbLimitePedidoR = nullptr, *dbPedPendenteC = nullptr, *dbPedPendenteR = nullptr,
                          *dbTolLimiteCreditoC = nullptr, *dbTolLimiteCreditoR = nullptr, *DBText6 = nullptr;
    QFrame* pnlVencimentos = nullptr;
    platform::ui::DBLabel* dbSitVencimento = nullptr;
    platform::ui::DBLabel* dbtValorMinimoParcela = nullptr;
    platform::ui::DBMemo* dbObsAtualizacaoLimiteCredito = nullptr;
    QToolButton* btnAtualizaLimiteCredito = nullptr;
    QToolButton* B_SolicitaCredito = nullptr;
    QFrame* pnlLogoAnaliseCredito = nullptr;
    QLabel* imgFoto = nullptr;
    QFrame* pnlSituacaoPagamento = nullptr;
    platform::ui::DBLabel* DBTextCartaoSituacao = nullptr;
    QToolButton* btnSituacaoPagamento = nullptr;
    QGroupBox* gbConsultaSefaz = nullptr;
    QLabel* txtSituacaoConsultaSefaz = nullptr;
    QToolButton* btnHabilitaPedido = nullptr;
    // items tab
    QWidget* Tab_Produto = nullptr;
    QGroupBox* gbQtdeNegociadaMixProduto = nullptr;
    platform::ui::DBEdit* edtQuantidadePrevista = nullptr;
    platform::ui::DBLabel* DBText9 = nullptr;
    QToolButton* btnCalcular = nullptr;
    platform::ui::DataGrid* cxGridItens = nullptr;
    QFrame* pnlMensagemGrid = nullptr;
    QFrame* Panel2 = nullptr;
    QToolButton *B_Adiciona = nullptr, *B_Altera = nullptr, *B_Exclui = nullptr, *btnLiberarPrecoVenda = nullptr,
                *btnCortarProdutoPedido = nullptr, *btnListaCortesProdutos = nullptr;
    QMenu* PopupMenu5 = nullptr;
    QAction *Adiciona2 = nullptr, *Modifica2 = nullptr, *Exclui2 = nullptr, *ListadeCortesdeProdutos1 = nullptr,
            *CortarProduto1 = nullptr, *IncluirProdutodoBoletimOcorrncia1 = nullptr, *IncluirProdutoComposio1 = nullptr;
    // freight tab
    QWidget* TabFretes = nullptr;
    platform::ui::DBLookupCombo* dblkModalidadeFrete = nullptr;
    platform::ui::DBCheckBox* chkCobrarFrete = nullptr;
    QLabel* lblValorFrete = nullptr;
    platform::ui::DBEdit* edtValorFrete = nullptr;
    // discounts tab
    QWidget* TabSheet1 = nullptr;
    QLabel *LabelDescontoPromocional = nullptr, *LabelDescontoEspecial = nullptr, *LabelDescontoFinanceiro = nullptr;
    platform::ui::DBEdit *DBEdit2 = nullptr, *DBEdit7 = nullptr, *DBEdit8 = nullptr;
    QLabel *Label19 = nullptr, *Label21 = nullptr, *Label22 = nullptr, *Label34 = nullptr;
    // the commission tab
    QWidget* tabComissao = nullptr;
    platform::ui::DataGrid* cxGridComissao = nullptr;
    // observations
    QFrame* pnObervacao = nullptr;
    QGroupBox *gbObservacaoPedido = nullptr, *gbObservacaoExpedicao = nullptr, *gbObservacaoCorpoNota = nullptr,
              *gbObservacaoFaturamento = nullptr;
    platform::ui::DBMemo *DBMemo1 = nullptr, *DBMemo2 = nullptr, *DBMemo3 = nullptr, *DBMemo5 = nullptr;

    // The activation check refused once on this opening (a manifest order shows it once); the activation
    // that its own message box gives back is not checked again.
    bool especieRecusada_ = false;
    bool ignoraAtivacao_ = false;
};

extern platform::ui::FormInstance<TF_DigitacaoPedidoDetalhe> F_DigitacaoPedidoDetalhe;
