#pragma once
// The price-release entry (global F_LiberacaoPrecoDetalhe): the record editor of the list's current release.
// Its controls are bound to the list's dataset, so the list's save checks run on every save. Opened from
// the order editor, it loads the hand-off record (vLiberacaoTelaPedido, one element), runs the field rules
// as if the values had been typed and locks all but the released price and a few options.
#include "approvals/TLiberacaoTelaPedido.h"
#include "base/TF_DetailGrid5.h"
#include "platform/ui/FormInstance.h"

class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QToolButton;
class TF_LiberacaoPreco;

namespace platform::data {
class Field;
class Query;
} // namespace platform::data
namespace platform::ui {
class DBCheckBox;
class DBDateEdit;
class DBEdit;
class DBLabel;
} // namespace platform::ui

class TF_LiberacaoPrecoDetalhe : public TF_DetailGrid5 {
    Q_OBJECT
public:
    TF_LiberacaoPrecoDetalhe(TF_LiberacaoPreco& lista, QWidget* owner = nullptr);
    ~TF_LiberacaoPrecoDetalhe() override;

    // The order editor's hand-off: one element while it opens a release, empty otherwise.
    TLiberacaoTelaPedidoArray vLiberacaoTelaPedido;
    // True while the entry is shown; the two check boxes act only then.
    bool Ativo = false;

    // The list's save checks put the focus on these when the product or the price is missing.
    platform::ui::DBEdit* DBEdit2 = nullptr; // "Produto"
    platform::ui::DBEdit* DBEdit4 = nullptr; // "Preço Liberado"

    // ---- handlers ----
    void FormShow() override;
    void FormClose(bool& Fecha) override;
    void DBEdit3Exit();
    void DBEdit1Exit();
    void DBEdit5Exit();
    void DBEdit6Exit();
    void DBEdit2Exit();
    void AdrockDBDateTimeEdit1Exit();
    void DBEdit9Exit();
    void DBEdit4Exit();
    void SpeedButton2Click();
    void SpeedButton8Click();
    void SpeedButton3Click();
    void SpeedButton4Click();
    void SpeedButton1Click();
    void AdrockDBCheckBox1Click();
    void cxDBCheckBox1Click();

private:
    void createComponents();
    void createLayout();

    void CarregaLiberacaoTelaPedido();
    void SugereTabelaCondicao();
    void SugereTabelaPreco();
    void SugereCondicaoPagamento();
    void AtivaCondicaoPagamento(bool ativa);
    void AtivaQuantidadePrevista(bool ativa);
    void CarregaAcordoComercial();
    void ExibeValorTabela(int descontoAcrescido, double descontoFixo, double precoAnterior);

    platform::data::Field* campo(const char* nome) const;
    bool emEdicaoOuInclusao() const;
    // Resolves a typed entity code to its client or representative (the two exits share it).
    void resolveEntidade(const char* campoCodigo, const char* campoNome, const char* tabela, const char* chave,
                         const QString& naoCadastrado, platform::ui::DBEdit* edit, bool agente);
    // Locks or opens the keys of the release: the six edits, the date and the five search buttons.
    void travaChaves(bool editavel, bool habilitado);
    // An edit of a value the user may change only with its check box ticked.
    void ativaPorMarcacao(platform::ui::DBEdit* edit, bool marcado, const char* campoZerado);
    void pesquisa(platform::ui::DBEdit* edit, const QString& sql, int resultado, int campoPadrao, int operador,
                  const std::vector<std::pair<QString, QVariant>>& parametros,
                  void (TF_LiberacaoPrecoDetalhe::*saida)());

    TF_LiberacaoPreco& Lista;
    platform::data::Query* Q_Entidade = nullptr;
    platform::data::Query* qryAcordoComercial = nullptr;
    bool CondicaoAtiva = false; // the last state given to AtivaCondicaoPagamento

    QFrame* Panel1 = nullptr; // header
    QFrame* Panel2 = nullptr; // quantity
    QFrame* Panel3 = nullptr; // prices
    QLabel* Label1 = nullptr;
    platform::ui::DBEdit* DBEdit3 = nullptr; // representative's entity code
    QToolButton* SpeedButton2 = nullptr;
    platform::ui::DBLabel* DBText3 = nullptr;
    QLabel* Label2 = nullptr;
    platform::ui::DBEdit* DBEdit1 = nullptr; // client's entity code
    QToolButton* SpeedButton8 = nullptr;
    platform::ui::DBLabel* DBText1 = nullptr;
    platform::ui::DBCheckBox* ckhLiberarRede = nullptr;
    QLabel* Label3 = nullptr;
    platform::ui::DBEdit* DBEdit5 = nullptr; // table number
    QToolButton* SpeedButton3 = nullptr;
    platform::ui::DBLabel* DBText5 = nullptr;
    QLabel* Label4 = nullptr;
    platform::ui::DBEdit* DBEdit6 = nullptr; // condition code
    QToolButton* SpeedButton4 = nullptr;
    platform::ui::DBLabel* DBText6 = nullptr;
    QLabel* Label5 = nullptr;
    QToolButton* SpeedButton1 = nullptr;
    platform::ui::DBLabel* DBText2 = nullptr;
    QLabel* Label6 = nullptr;
    platform::ui::DBDateEdit* AdrockDBDateTimeEdit1 = nullptr;
    QGroupBox* gbAcordoComercial = nullptr;
    QLabel* lblDescontoFixo = nullptr;
    QLabel* lblDescontoFixoValor = nullptr;
    QLabel* lblPercentual = nullptr;
    QLabel* lblValorTabela = nullptr;
    QLabel* lblValorTabelaValor = nullptr;
    QCheckBox* chkDescontoAcrescido = nullptr;
    QLabel* Label7 = nullptr;
    platform::ui::DBEdit* DBEdit9 = nullptr; // expected quantity
    QLabel* Label8 = nullptr;
    platform::ui::DBLabel* DBText4 = nullptr; // previous price
    QLabel* Label9 = nullptr;
    platform::ui::DBCheckBox* DBChk_VendaLiberada = nullptr;
    QLabel* Label10 = nullptr;
    platform::ui::DBLabel* DBText8 = nullptr; // previous cost price
    QLabel* Label11 = nullptr;
    platform::ui::DBEdit* DBEdit8 = nullptr; // released cost price
    platform::ui::DBCheckBox* cxDBCheckBox1 = nullptr;
    QLabel* Label12 = nullptr;
    platform::ui::DBEdit* DBEdit7 = nullptr; // commission
    platform::ui::DBCheckBox* AdrockDBCheckBox1 = nullptr;
    QLabel* Label13 = nullptr;
    platform::ui::DBLabel* DBText7 = nullptr; // releasing user
};

extern platform::ui::FormInstance<TF_LiberacaoPrecoDetalhe> F_LiberacaoPrecoDetalhe;
