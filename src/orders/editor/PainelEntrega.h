#pragma once
// The order editor's delivery fields: the commercial section, the return note and the delivery date of the
// header; the delivery tab (the customer's main address or another place, the customer's order number and
// branch, the re-delivery history); the export port and the remittance customer's tabs. The editor owns
// one and hands it the order header record, the header dataset it shows and the customer's credit; what
// only the screen does (saving, the header-complete step, the customer's focus) it asks through Tela.
#include <QObject>

#include <functional>

class QCheckBox;
class QFrame;
class QGridLayout;
class QLabel;
class QTabWidget;
class QToolButton;
class QWidget;

namespace platform::data {
class Dataset;
class Field;
class Query;
} // namespace platform::data
namespace platform::ui {
class DBDateEdit;
class DBEdit;
class DBLabel;
class DBLookupCombo;
class DBMemo;
class DataGrid;
} // namespace platform::ui
namespace orders {
class CreditoCliente;
class PedidoCabecalho;
} // namespace orders

namespace orders::editor {

class PainelEntrega : public QObject {
public:
    struct Tela {
        std::function<void()> grava;                // the screen's save
        std::function<void()> cabecalhoCompleto;    // a new order whose header is complete opens its first item
        std::function<bool()> fechamentoHabilitado; // the close command is enabled
        std::function<void()> focaCliente;          // the customer edit, or its panel, takes the focus
    };

    // dados: the screen's header dataset, which the screen sets after this is built.
    PainelEntrega(QWidget& tela, orders::PedidoCabecalho& cabecalho, platform::data::Query* const& dados,
                  orders::CreditoCliente& credito, Tela ligacoes);

    // The widgets are created where the screen's focus order has them, then laid out.
    void criaSecao();
    void criaNotaEData();
    void criaAbaEntrega();
    void criaExportacaoRemessa();
    void montaSecao();
    void montaNotaEData();
    void montaAbaEntrega();
    void montaExportacaoRemessa();
    // The handlers of the widgets, once all exist.
    void liga();

    // The routines of the opening and the header.
    void CheckBox1Click();
    void HabilitaDataEntrega();
    void abreLocalEntrega();
    void historicoReentrega();

    platform::data::Query* Q_LocalEntrega = nullptr; // the customer's main address and delivery places
    platform::data::Query* Q_HistoricoReentrega = nullptr;
    // section
    QFrame* Panel_Secao = nullptr;
    platform::ui::DBEdit* DBEdit9 = nullptr;
    QToolButton* b_secao = nullptr;
    platform::ui::DBLabel* DBText30 = nullptr;
    // return note and delivery date
    QFrame* pnlNotaDevolucao = nullptr;
    platform::ui::DBEdit* DBNotaDevolucao = nullptr;
    QToolButton* b_nota_dev = nullptr;
    platform::ui::DBLabel* DBtDev = nullptr;
    QFrame* pnlDataEntrega = nullptr;
    QCheckBox* CheckBox1 = nullptr;
    platform::ui::DBDateEdit* AdrockDBDateTimeEdit1 = nullptr;
    // delivery tab
    QWidget* Tab_LocalEntrega = nullptr;
    QTabWidget* PgC_LocalEntrega = nullptr;
    QWidget* TbS_Local = nullptr;
    QCheckBox* check_enderecoprincipal = nullptr;
    platform::ui::DBLabel *DBTextEnderecoCliente = nullptr, *DBTextBairroCliente = nullptr,
                          *DBTextCidadeCliente = nullptr, *DBTextCepCliente = nullptr, *DBTextUfCliente = nullptr;
    QCheckBox* check_outro = nullptr;
    platform::ui::DBLookupCombo* DBLookupComboBox2 = nullptr;
    QToolButton* B_Local_Entrega = nullptr;
    QLabel *lb_bairro_local_entrega = nullptr, *lb_cidade_local_entrega = nullptr, *lb_cep_local_entrega = nullptr,
           *lb_uf_local_entrega = nullptr;
    platform::ui::DBEdit* DBEdit12 = nullptr;
    platform::ui::DBEdit* DBEdit16 = nullptr;
    QWidget* TbS_HistoricoReentrega = nullptr;
    platform::ui::DataGrid* cxGridHistoricoReentrega = nullptr;
    // export and remittance tabs
    QWidget* Tab_Exp = nullptr;
    platform::ui::DBEdit* DBEdit14 = nullptr;
    QToolButton* b_porto = nullptr;
    platform::ui::DBLabel* DBText7 = nullptr;
    QWidget* tabRemessaContaOrdem = nullptr;
    platform::ui::DBEdit* DBEdit15 = nullptr;
    QToolButton* SpeedButton4 = nullptr;
    platform::ui::DBLabel* DBText8 = nullptr;
    platform::ui::DBMemo* DBMemo6 = nullptr;
    QFrame* tabRemessaContaOrdemPanelSituacaoSEFAZ = nullptr;

private:
    void AdrockDBDateTimeEdit1Enter();
    void AdrockDBDateTimeEdit1Exit();
    void AdrockDBDateTimeEdit1PropertiesChange();
    void exibeLocalEntrega();
    void check_enderecoprincipalClick();
    void check_outroClick();
    void DBLookupComboBox2CloseUp();
    void B_Local_EntregaClick();
    void b_secaoClick();
    void DBEdit9Exit();
    void DBEdit12Exit();
    void b_portoClick();
    void DBEdit14Exit();
    void SpeedButton4Click();
    void DBEdit15Exit();
    void b_nota_devClick();
    void DBNotaDevolucaoExit();
    platform::data::Field* campo(const char* nome) const;

    QWidget& tela_;
    orders::PedidoCabecalho& cabecalho_;
    platform::data::Query* const& dados_;
    orders::CreditoCliente& credito_;
    Tela ligacoes_;
};

} // namespace orders::editor
