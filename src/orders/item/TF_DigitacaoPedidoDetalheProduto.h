#pragma once
// The order item editor (global F_DigitacaoPedidoDetalheProduto, "Detalhe Itens"): one item of the order's
// items record (orders::PedidoItens), edited in place through DSQ_Item_Pedido. It owns no item dataset: the
// order editor's item commands create it, run NovoRegistro / AlteraRegistro / ExcluiRegistro on Q_Item_Pedido
// and free it, so the global is set only while one item command runs. While it lives it tells the record
// what it shows (orders::item::EdicaoItem), and it focuses the control of a field the record refuses.
//
// The source is split by subject: components and layout (TF_DigitacaoPedidoDetalheProduto.cpp), opening
// and product (DigitacaoPedidoDetalheProdutoAbertura.cpp), stock boxes (…Estoque.cpp), price, item price
// table and discount (…Preco.cpp), FIFO campaign (…Campanha.cpp), commission (…Comissao.cpp), quantities,
// weights, billing criterion, re-invoiced items and saving (…Quantidade.cpp), the form's keys (…Teclas.cpp),
// and the shipping criteria, export notes and reservations (…Criterios.cpp).
#include "base/TF_DetailGrid5.h"
#include "platform/ui/FormInstance.h"

#include <QString>
#include <QVariant>

#include <memory>

class QFrame;
class QGroupBox;
class QKeyEvent;
class QLabel;
class QTabWidget;
class QToolButton;
class TF_DigitacaoPedidoDetalhe;

namespace orders {
class PedidoCabecalho;
class PedidoItens;
namespace item {
class EdicaoItem;
}
} // namespace orders
namespace platform::data {
class Dataset;
class Field;
class Query;
} // namespace platform::data
namespace platform::ui {
class DBEdit;
class DBLabel;
class DBLookupCombo;
class DBMemo;
class DBRadioGroup;
} // namespace platform::ui

class TF_DigitacaoPedidoDetalheProduto : public TF_DetailGrid5 {
    Q_OBJECT
public:
    // Owned by the order editor, whose item dataset the controls are bound to.
    explicit TF_DigitacaoPedidoDetalheProduto(TF_DigitacaoPedidoDetalhe& editor);
    ~TF_DigitacaoPedidoDetalheProduto() override;

    TF_DigitacaoPedidoDetalhe& Editor;  // the order editor, whose item list the item belongs to
    orders::PedidoCabecalho& Cabecalho; // the order header record the editor works on
    orders::PedidoItens& Itens;         // the order's items record

    // ---- form state (other screens read the public part) ----
    double sequencial_produto = 0;      // the current product's key
    double vSequencialTabelaPreco = 0;  // the price table the item is priced from
    bool vMultiTabelaAppPedido = false; // the item may choose its own price table
    double Codigo_Almoxarifado = 0;     // the company's default warehouse, 0 when none
    QString Old_produto, New_produto;   // product code on entering and on leaving the product field
    double Old_quantidade = 0, New_quantidade = 0, quantidade_pedido = 0;
    int situacao_alteracao = 0;
    int peso_anterior = 0;
    bool AlteraPreco = false; // the price table's type lets the user change the price
    bool Gravou = false;      // the item was already saved by this form
    double xPeso = 0;         // average weight per piece (or the expedited weight being averaged)
    double MediaPeso = 0;
    int MediaQuantidade = 0;
    double Quantidade = 0;     // the item's quantity when the form opened on an existing item
    double v_preco_tabela = 0; // the table price of the last price look-up
    QString vUnidadeMedida;    // "UN" or "KG": how the quantity was typed
    int vVisualizaCriterioFat = 0;
    double OldComissao = 0;
    double FValorDescontoFIFO = 0;

    // ---- published routines ----
    // Refuses (an error) a quantity below what was already expedited.
    void VerificaExpedicao();
    // The commission right: false (after its message) when the user may not move the commission that way.
    bool ValidaPermissaoUsuario(double Value);
    // The item's own price table checks; a refusal aborts.
    bool validaTabelaPrecoItem(QObject* Sender = nullptr);
    // After a refused save: the product field for a new item, the quantity for a changed one.
    void FocaEditAposMensagem();
    // Refreshes the commercial stock box for the product.
    void Estoque_Vendas(double Codigo_Produto);
    // SEQUENCIAL_PRODUTO of the product with that code, 0 when there is none.
    double RetornaSequencialProduto(double ACod);

    // ---- price, quantities, totals (the other routines of the item) ----
    double BuscaPrecoTabela(const QString& CodigoProduto);
    bool PermiteAlterarPreco(double SequencialTabelaPreco);
    bool CampanhaVigente(const QString& CodigoProduto);
    static double ArredondaPreco(int Casas, double Valor);
    void AtualizaMediaExpedida();
    void Valor_Total();
    void AvancaNovoItem();
    void CalculaValorFaturamento();
    void ControlaEdicaoItem();
    void HabilitaFormaExpedicao();
    bool PermiteAlterarFormaExpedicao();
    double Truncar(double Valor);
    static double Trunca(double Valor);

    // ---- handlers ----
    void FormCreate() override;
    void FormShow() override;
    void FormActivate() override;
    void FormDestroy() override;
    void FormClose(bool& Fecha) override;
    void B_NovoClick() override;
    void B_GravaClick() override;
    void B_SairClick() override;
    void Codigo_ProdutoEnter();
    void Codigo_ProdutoExit();
    bool Codigo_ProdutoKeyDown(QKeyEvent* Key);
    // Enter in a control of the form (after the control's own handler); true when it took the key.
    bool FormKeyDown(QWidget* Controle);
    void B_ProdutoClick();
    void btnAtualizaEstoqueClick();
    void SpeedButton1Click();
    void cmbTabelaPrecoCloseUp();
    void cmbTabelaPrecoExit();
    void B_CampanhaClick();
    void edtI_CamanhaFIFOExit();
    void dbRgTipoUnidadeMedidaClick();
    void dbRgTipoUnidadeMedidaExit();
    void AdrockDBRadioGroup2Click();
    void DBEdit2Enter(); // the quantity fields share it
    void DBEdit2Exit();
    void DBEdit3Exit();
    void DBEdit1Exit();
    void DBEdit5Exit();
    void b_DescFaturamentoClick();
    void DBEdit4Exit(); // billing product
    void btnUnidadeClick();
    void DBEdit6Exit(); // billing unit
    void Q_Estoque_vendaAfterOpen(platform::data::Dataset& DataSet);
    void Q_DisponibilidadeAfterOpen(platform::data::Dataset& DataSet);

    // ---- datasets ----
    platform::data::Query* Q_Estoque_venda = nullptr;   // commercial stock of the product
    platform::data::Query* Q_Disponibilidade = nullptr; // sales quota stock
    platform::data::Query* Q_Verifica = nullptr;        // latest block row of the material
    platform::data::Query* Q_Linha = nullptr;           // the product's line
    platform::data::Query* Q_Parametro_Funcionario = nullptr;
    platform::data::Query* Q_Comissao = nullptr;
    platform::data::Query* Q_TabelaPreco = nullptr; // the tables an item may choose
    platform::data::Query* Q_CodigoProdutoClienteAnterior = nullptr;
    platform::data::Query* Q_Tipo_Unidade_Expedicao = nullptr;

    // ---- components ----
    QTabWidget* PageControl1 = nullptr;
    QWidget* TabSheet1 = nullptr;      // "Geral"
    QWidget* TabSheet2 = nullptr;      // "Critério Expedição"
    QWidget* TabSheet3 = nullptr;      // "Critério Faturamento"
    QWidget* tabObs = nullptr;         // "Observação"
    QWidget* TabSheetExport = nullptr; // "Exportação"
    // product
    platform::ui::DBEdit* Codigo_Produto = nullptr;
    QToolButton* B_Produto = nullptr;
    platform::ui::DBLabel* DBText1 = nullptr; // NOME
    // units, shipping mode, sale type, quantity
    platform::ui::DBRadioGroup* dbRgTipoUnidadeMedida = nullptr;
    platform::ui::DBRadioGroup* AdrockDBRadioGroup2 = nullptr; // "Forma de Expedição"
    QLabel* lblTipoVenda = nullptr;
    platform::ui::DBRadioGroup* rgTipoVenda = nullptr;
    platform::ui::DBEdit* DBEdit2 = nullptr;  // QUANTIDADE
    platform::ui::DBLabel* DBText2 = nullptr; // DESC_UNIDADE
    QFrame* pnlRefaturamento = nullptr;
    platform::ui::DBEdit* edtQtdeExpedido = nullptr; // QUANTIDADE_EXPEDIDO
    // stock
    QGroupBox* gbEstoqueVirtual = nullptr; // "Estoque Comercial"
    QToolButton* btnAtualizaEstoque = nullptr;
    QGroupBox* gbEstoqueDisponibilidade = nullptr; // "Estoque Vendas (Cota)"
    QToolButton* SpeedButton1 = nullptr;
    // values
    platform::ui::DBEdit* DBEdit3 = nullptr; // VALOR_UNITARIO
    QLabel* lblDesconto = nullptr;
    platform::ui::DBEdit* DBEdit5 = nullptr;  // DESCONTO
    QLabel* lblComissao = nullptr;            // "Comissão"
    platform::ui::DBEdit* DBEdit1 = nullptr;  // COMISSAO
    QLabel* lblPercComissao = nullptr;        // "%"
    platform::ui::DBLabel* DBText5 = nullptr; // VALOR_TOTAL
    platform::ui::DBLabel* DBText6 = nullptr; // VALOR_TOTAL_GERAL_PEDIDO
    QLabel* lbDescMedia = nullptr;
    QLabel* lbMedia = nullptr;
    QLabel* lb_descricao_preco = nullptr;
    // auxiliary quantity, FIFO campaign, customer's codes, item's price table
    QFrame* pnlItemPedidoQtdeAuxiliar = nullptr;
    platform::ui::DBEdit* DBEdit10 = nullptr; // QUANTIDADE_AUXILIAR
    QFrame* PnlItemPedidoCampanhaFIFO = nullptr;
    platform::ui::DBEdit* edtI_CamanhaFIFO = nullptr;
    QToolButton* B_Campanha = nullptr;
    QFrame* pnlProdutoCliente = nullptr;
    platform::ui::DBEdit* edtItemPedidoCliente = nullptr;
    platform::ui::DBEdit* edtCodigoProdutoCliente = nullptr;
    QFrame* pnlTabelaPreco = nullptr;
    platform::ui::DBLookupCombo* cmbTabelaPreco = nullptr;
    // billing criterion
    platform::ui::DBEdit* DBEdit4 = nullptr; // CODIGO_PRODUTO_FATURAMENTO
    QToolButton* b_DescFaturamento = nullptr;
    platform::ui::DBEdit* DBEdit6 = nullptr; // UNIDADE_MEDIDA_FATURAMENTO
    QToolButton* btnUnidade = nullptr;
    platform::ui::DBEdit* DBEdit7 = nullptr; // QUANTIDADE_FATURAMENTO
    platform::ui::DBEdit* DBEdit8 = nullptr; // VALOR_UNITARIO_FATURAMENTO
    // observation
    platform::ui::DBMemo* DBMemo1 = nullptr; // OBSERVACAO

    // ==== shipping criteria, export notes and reservations ====
    // Their bodies are in DigitacaoPedidoDetalheProdutoCriterios.cpp. The controls below are named by the
    // opening and the product check; the form creates them (parented to TabSheet2 / TabSheetExport, not laid
    // out) before calling montaAbasCriterioExportacao, which places them with the rest of the two tabs.
    QFrame* pnlCriterioExpedicao = nullptr; // enabled only while nothing of the item is expedited
    QFrame* pnlDesativarValidacaoOrdemVenda = nullptr;
    QLabel* Label28 = nullptr; // "Mercado Destino"
    platform::ui::DBEdit* dbedtDestinoAbate = nullptr;
    QToolButton* btnDestinoAbate = nullptr;
    platform::ui::DBLabel* DBText15 = nullptr;
    QGroupBox* gbNotaReferenciada = nullptr; // "Nota Entrada Referenciada (Exportação Indireta)"
    QFrame* Panel5expindireta = nullptr;     // the export-note buttons

    // Reopens the item's shipping criteria.
    void AtualizaCriterios();
    // The date radio buttons follow the item's criteria.
    void AjustaCriterioFifo();
    // Shows or hides the export tab and its note group.
    void ConfiguraExportacao();
    // Refuses (aborts) an exported quantity that differs from the item's.
    void validaQuantidadeExpIndireta();
    // Reopens the reservations and their totals.
    void AtualizaDadosReserva();
    // Builds the criteria/reservation part of TabSheet2 and TabSheetExport; called once by the constructor.
    void montaAbasCriterioExportacao();
    // The tabs' contents: Q_CriterioExpedicao and Q_Peso with the criterion dialog; Q_ItemPedidoExportacao
    // with the export dialog; the " Reservas " group with Q_ReservaCaixa, Q_ReservaPallet and Q_Reserva.
    class CriteriosExpedicaoItem* Criterios = nullptr;
    class ExportacaoItem* Exportacao = nullptr;
    class ReservasItemPedido* Reservas = nullptr;
    // Saves an item in insert or edit with the base's save (the posting checks run) and edits it again.
    void gravaItemEmEdicao();
    // ==== end of shipping criteria, export notes and reservations ====

private:
    void createComponents();
    void createLayout();
    void wireHandlers();
    void instalaTeclas();

    // The order editor's item field, the order header's field, the order company's parameter.
    platform::data::Field* item(const char* nome) const;
    platform::data::Field* cabecalho(const char* nome) const;
    QVariant parametro(const char* nome) const;
    bool inserindo() const;
    bool editando() const;
    bool exportacaoVisivel() const;
    bool notaReferenciadaVisivel() const;
    QString produtoFaturamento() const;
    bool pedidoRefaturado() const;
    // Parts of the opening and the product check.
    void abreDisponibilidade();
    void abreTabelasPreco();
    void habilitaEdicaoAbertura();
    void aplicaPadroesProduto(const QString& codigo);
    bool linhaLiberadaAgente(const QString& codigo);
    void verificaMaterialBloqueado(const QString& codigo);
    void precoAoSairProduto();
    void comissaoAoSairProduto();
    void ofereceCampanha();
    void abreComissaoAbertura();

protected:
    // The items record's refusals about an item field focus its control; one that names none puts the
    // focus back where the user typed.
    void focusRefusedField(const QString& field) override;

private:
    std::unique_ptr<orders::item::EdicaoItem> edicao_;
};

extern platform::ui::FormInstance<TF_DigitacaoPedidoDetalheProduto> F_DigitacaoPedidoDetalheProduto;
