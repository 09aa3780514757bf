#pragma once
// The bulk price-release sheet (global F_LiberacaoPrecoProduto): for one company, client, representative,
// price table, condition and period, the default products and every product with a matching release, in an
// editable grid. Each row posted is checked against the user's authority bands (one hull per band kind) and
// written at once: the matching releases are updated, or a release is inserted, and the write commits.
#include "base/TF_Single_Form5.h"
#include "platform/data/UpdateSql.h"
#include "platform/ui/FormInstance.h"

class QAction;
class QCheckBox;
class QGroupBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QMenu;
class QToolButton;
class TNumEdit;

namespace platform::data {
class Field;
class Params;
class Query;
} // namespace platform::data
namespace platform::ui {
class DBLookupCombo;
class DataGrid;
class DateEdit;
struct CellInfo;
struct CellStyle;
} // namespace platform::ui

class TF_LiberacaoPrecoProduto : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_LiberacaoPrecoProduto(QWidget* owner = nullptr);
    ~TF_LiberacaoPrecoProduto() override;

    // The sheet's rows (the default products and the products released for the header).
    platform::data::Query* Q_Produtos = nullptr;

    // ---- handlers ----
    void FormCreate() override;
    void FormShow() override;
    bool FormKeyPress(QKeyEvent* Key) override; // the original's FormKeyUp and the grid's F3
    void B_SairClick() override;
    void NumEdit2Exit();
    void NumEdit1Exit();
    void NumEdit3Exit();
    void NumEdit4Exit();
    void SpeedButton8Click();
    void SpeedButton2Click();
    void SpeedButton3Click();
    void SpeedButton4Click();
    void b_executeClick();
    void dblEmpresaClick();
    void AdrockDateTimeEdit2Exit();
    void CheckBox1Click();
    void b_produtosClick();
    void B_AdicionaClick();
    void B_ExcluiClick();
    void Q_ProdutosBeforeOpen();
    void Q_ProdutosAfterOpen();
    void Q_ProdutosAfterScroll();
    void Q_ProdutosAfterInsert();
    void Q_ProdutosBeforePost();
    void DTVProdutoCODIGO_PRODUTOPropertiesButtonClick();
    void DTVProdutoCODIGO_PRODUTOPropertiesValidate();
    void DTVProdutoPESO_MINIMOPropertiesValidate();
    void DTVProdutoFocusedRecordChanged();
    void DTVProdutoFocusedItemChanged();
    void DTVProdutoCustomDrawCell(const platform::ui::CellInfo& cell, platform::ui::CellStyle& style);

private:
    void createComponents();
    void createLayout();
    void createGridColumns();

    void BuscaProdutoLiberacao();
    // The company chosen in the box; 0 is "<Todas>".
    double empresa() const;
    bool podeAdicionar() const;
    void postaSeEditando();
    void atualizaExcluir();
    void explicacao();
    void reabreParametros();
    int liberarPrecoAcordoQtdeNeg() const;
    // The write of one posted row: the matching releases updated, else one inserted; then a commit.
    void gravaLiberacao(double liberadoForaAlcada);
    // The header's values as the statements of a release of the header take them.
    void cabecalhoDaLinha(platform::data::Params& p) const;
    void novaLinhaAposComissao();
    QVariant idEntidade(double codigoEntidade);
    QString fantasia(double codigoEntidade);
    void pesquisa(QLineEdit* caixa, const QString& sql, int resultado, int campoPadrao,
                  const std::vector<std::pair<QString, QVariant>>& parametros,
                  void (TF_LiberacaoPrecoProduto::*saida)());

    double v_codigo_representante = 0;
    double v_codigo_cliente = 0;
    double v_sequencial_tabela_preco = 0;
    double v_sequencial_condicao_pagamento = 0;
    double v_codigo_empresa = 0;
    double v_variacao_unidade_vendida = 0;
    bool validando_ = false;

    platform::data::Query* QEmpresa = nullptr;
    platform::data::Query* Q_Parametros = nullptr;
    platform::data::Query* Q_Entidade = nullptr;
    platform::data::UpdateSql UpdProdutos; // empty: the grid's own changes are never applied

    QLabel* Label1 = nullptr;
    platform::ui::DBLookupCombo* dblEmpresa = nullptr;
    QLabel* Label3 = nullptr;
    TNumEdit* NumEdit2 = nullptr; // client's entity code
    QToolButton* SpeedButton8 = nullptr;
    QLabel* Label5 = nullptr;
    QLabel* Label4 = nullptr;
    TNumEdit* NumEdit1 = nullptr; // representative's entity code
    QToolButton* SpeedButton2 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label7 = nullptr;
    QLineEdit* NumEdit3 = nullptr; // table number
    QToolButton* SpeedButton3 = nullptr;
    QLabel* Label6 = nullptr;
    QLabel* Label8 = nullptr;
    QLineEdit* NumEdit4 = nullptr; // condition code
    QToolButton* SpeedButton4 = nullptr;
    QLabel* Label9 = nullptr;
    QCheckBox* CheckBox1 = nullptr; // "Rede"
    QLabel* Label10 = nullptr;
    platform::ui::DateEdit* AdrockDateTimeEdit1 = nullptr;
    platform::ui::DateEdit* AdrockDateTimeEdit2 = nullptr;
    QToolButton* b_execute = nullptr;
    QAction* Execute1 = nullptr;
    QGroupBox* GroupBox1 = nullptr;
    QToolButton* NovaLinha = nullptr; // "Clique aqui para incluir um novo registro"
    platform::ui::DataGrid* DTVProduto = nullptr;
    QToolButton* B_Adiciona = nullptr;
    QToolButton* B_Exclui = nullptr;
    QToolButton* b_produtos = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QAction* Incluir1 = nullptr;
    QAction* Excluir1 = nullptr;
    QAction* ProdutosPadrao1 = nullptr;
    QLabel* Panel1 = nullptr; // the explanation line
};

extern platform::ui::FormInstance<TF_LiberacaoPrecoProduto> F_LiberacaoPrecoProduto;
