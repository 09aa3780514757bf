#pragma once
// The load assembly of a manifest (global F_Romaneio_Detalhe_Pedido_Romaneio): the orders that can still
// go on the manifest, those assembled on other manifests, the re-deliveries waiting for a trip and the
// totals per delivery sector, above the manifest's load. The user narrows the upper list with two
// criteria, adds selected orders or whole sector/city groups to the load (production, overdue-customer and
// re-login checks, inclusion stamp), removes orders from it (renumbering the loading positions), and
// opens the holidays of the delivery window and the items of an order.
#include "base/TF_Single_Form.h"
#include "manifests/MontagemCargaContexto.h"
#include "orders/PedidoRomaneioValidacoes.h"
#include "platform/data/UpdateSql.h"
#include "platform/ui/FormInstance.h"

#include <QDateTime>
#include <QHash>
#include <QStringList>

class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QToolButton;

namespace manifests {
class RomaneioRegistro;
}
namespace platform::data {
struct Bookmark;
class Dataset;
class Field;
class Query;
} // namespace platform::data
namespace platform::ui {
class DataGrid;
struct CellInfo;
struct CellStyle;
} // namespace platform::ui

class TF_Romaneio_Detalhe_Pedido_Romaneio : public TF_Single_Form {
    Q_OBJECT
public:
    TF_Romaneio_Detalhe_Pedido_Romaneio(manifests::RomaneioRegistro& registro,
                                        manifests::MontagemCargaContexto contexto, QWidget* owner = nullptr);
    ~TF_Romaneio_Detalhe_Pedido_Romaneio() override;

    // The manifest record: the manifest assembled (or the master of the sub-manifest) and its company.
    manifests::RomaneioRegistro& Registro;

    // ---- components ----
    QTabWidget* PageControl1 = nullptr; // "Avulso", "Setor Entrega"
    QWidget* TabAvulso = nullptr;
    QWidget* TabSetorEntrega = nullptr;
    QGroupBox* GroupFiltro = nullptr;
    QCheckBox* CheckBox1 = nullptr;
    QComboBox* Criterio1 = nullptr;
    QComboBox* Criterio2 = nullptr;
    QComboBox* LookupValor1 = nullptr;
    QComboBox* LookupValor2 = nullptr;
    QPushButton* b_executa = nullptr;
    QCheckBox* CheckBox2 = nullptr;
    QRadioButton* RadioButton1 = nullptr;
    QRadioButton* RadioButton2 = nullptr;
    QTabWidget* PageControl2 = nullptr; // "Pedidos Disponíveis", "Reentregas", "Pedidos Montados"
    QWidget* TabDisponiveis = nullptr;
    QWidget* TabReentregas = nullptr;
    QWidget* TabMontados = nullptr;
    platform::ui::DataGrid* View_Disponiveis = nullptr;
    platform::ui::DataGrid* View_Reentregas = nullptr;
    platform::ui::DataGrid* View_PedidosMontados = nullptr;
    platform::ui::DataGrid* View_PedidosDisponiveis = nullptr; // the sector totals
    platform::ui::DataGrid* View_Carga = nullptr;
    QPlainTextEdit* MemoObservacao = nullptr;
    QPlainTextEdit* MemoObservacaoNota = nullptr;
    QWidget* PanelBotoes = nullptr;  // add/remove, items, loading order and the colour legend
    QGroupBox* GroupCarga = nullptr; // "Carga"
    QLabel* LabelTotais = nullptr;
    QLabel* LabelRecusados = nullptr; // the last adding's refusals
    QPushButton* b_adiciona = nullptr;
    QPushButton* b_remove = nullptr;
    QPushButton* B_Itens = nullptr;
    QPushButton* b_ordem = nullptr;
    QToolButton* b_Feriados = nullptr;
    QAction* Adiciona1 = nullptr;
    QAction* MenuItem1 = nullptr;
    QAction* Remove1 = nullptr;
    QAction* SelecionaTodos1 = nullptr;
    QAction* SelecionaTodos2 = nullptr;
    QAction* MenuItem2 = nullptr;

    platform::data::Query* Q_Pedido_Disponivel = nullptr;
    platform::data::Query* Q_Reentregas = nullptr;
    platform::data::Query* Q_Carga = nullptr;
    platform::data::Query* Q_Pedido_Setor = nullptr;
    platform::data::Query* Q_Valor1 = nullptr;
    platform::data::Query* Q_Valor2 = nullptr;
    platform::data::Query* Q_VerificaRoteirizacao = nullptr;
    platform::data::Query* Q_Clausula_in = nullptr;
    platform::data::Query* Q_Feriado = nullptr;
    platform::data::Query* Q_Feriado_Carga = nullptr;
    platform::data::UpdateSql UpdateSQL1, UpdateSQL2, Upd_Pedido_Setor, UpdateSQL_Reentregas; // no statements

    // ---- fields ----
    QString sql_pedido_disponivel;
    QString Q_SQL; // the upper list's statement after the criteria, before the preference condition
    QString filtro1, filtro2;
    QVariant chaveFiltro1, chaveFiltro2;
    QString filtroDigitacao;
    bool permitiAdicionarPedido = true;
    QString usuarioInclusaoRomaneio;
    QDateTime dataInclusaoRomaneio;
    // The last adding's refusals, one line per order or group ("pedido: motivo").
    QStringList recusados;

    manifests::MontagemCargaContexto& contexto() { return contexto_; }

    // ---- handlers ----
    void FormCreate() override;
    void FormShow() override;
    void FormDestroy() override;
    void CheckBox1Click();
    void Criterio1Click();
    void Criterio2Click();
    void LookupValor1CloseUp();
    void LookupValor2CloseUp();
    void b_executaClick();
    void CheckBox2Click();
    void RadioButton1Click();
    void RadioButton2Click();
    void PageControl1Change();
    void PageControl2Change();
    virtual void b_adicionaClick();
    virtual void b_removeClick();
    void SelecionaTodos1Click();
    void SelecionaTodos2Click();
    void MenuItem2Click();
    void B_ItensClick();
    void b_ordemClick();
    void View_CargaDblClick();
    void View_DisponiveisDblClick();
    void View_ReentregasDblClick();
    virtual void b_FeriadosClick();
    void Q_Pedido_DisponivelAfterOpen();
    void Q_Pedido_DisponivelAfterScroll();
    void Q_ReentregasAfterScroll();
    void Q_CargaAfterOpen();
    void Q_Pedido_SetorAfterOpen();
    void Q_ReentregasAfterOpen();
    virtual void Q_CargaBeforeOpen();
    void Q_ReentregasBeforeOpen();
    void View_CustomDrawCell(platform::ui::DataGrid* grid, bool azul, const platform::ui::CellInfo& cell,
                             platform::ui::CellStyle& style);

    bool validaClienteInadimplenteRomaneio(double codigoCliente, double codigoEmpresa);

    // The per-order view that every order list selects from, and the sector totals (a delivery told
    // apart by production situation when given kEntregaProducao).
    static QString sqlPedidosBase();
    static QString sqlPedidoSetor(const char* entregaProducao);
    // The manifest's orders on the load ('F' without items only under 'METODO_D'), with the column that
    // sorts by loading order when asked.
    static QString sqlCargaPedidos(bool ordemCarregamento);
    // The two statements of the upper list.
    static QString sqlDisponivelAbertura();
    static QString sqlDisponivelPagina();
    static QString sqlMontados();

protected:
    void onClose() override;

    // Steps of the showing that both assembly screens run: filter, preference, upper list and load.
    void MostraListas();
    // The manifest whose load and "Pedidos Montados" the screen works on.
    QVariant romaneioCarga() const;
    virtual QString ordemMontados() const;
    virtual void AtualizaBotoes();
    virtual void AtualizaTitulo();
    void LeRoteirizacao();
    bool PermiteAlterarCarga();
    void ValidaAlteracaoCarga();
    // The holiday lists around the upper list in use and the load.
    void MontaFeriados(const platform::data::Query* lista);
    // Asks before orders expedited (or in expedition) leave the load; Abort on No.
    void ConfirmaRemocaoExpedidos(const QList<QVariant>& pedidos, bool excluiReentregas);
    void adicionaPedidos(platform::ui::DataGrid* grid, bool reentrega, bool verificaProducao = true);
    void adicionaSetores();
    // The rows just put on the load leave the upper list (on the screen only), and the load is read again,
    // on the last order put on it when there is one.
    void mostraIncluidos(platform::data::Dataset& lista, const QList<platform::data::Bookmark>& incluidos,
                         const QVariant& ultimo);
    void mostraTotais();
    void abreItens(const QVariant& pedido);
    // Reads the sector totals again, for the company chosen in the register.
    void AbreSetores();
    QVariant manifesto() const;
    QVariant empresa() const;
    QVariant dataSaida() const;

    manifests::MontagemCargaContexto contexto_;

private:
    void createComponents();
    void createLayout();
    void createGridColumns();
    void MostraObservacoes(platform::data::Dataset* ds);
    void ResolveCamposCor(platform::data::Dataset* ds);
    void criterioClick(QComboBox* criterio, QComboBox* valor, platform::data::Query* lista, QString& filtro);
    void valorCloseUp(int numero, QComboBox* criterio, QComboBox* valor, platform::data::Query* lista, QString& filtro,
                      QVariant& chave);
    QStringList criterios() const;
    int posicaoNenhum() const;
    void abreLista(platform::data::Query* q);

    double romaneioRoteirizacao_ = -1;
    QString roteirizador_;
    QString descricaoRoteirizacao_;
    bool possuiRoteirizacao_ = false;
    struct CamposCor {
        const platform::data::Field* feriado = nullptr;
        const platform::data::Field* preferencia = nullptr;
        const platform::data::Field* antecipado = nullptr;
    };
    QHash<const platform::data::Dataset*, CamposCor> camposCor_; // per list, for painting
};

extern platform::ui::FormInstance<TF_Romaneio_Detalhe_Pedido_Romaneio> F_Romaneio_Detalhe_Pedido_Romaneio;

class TF_Romaneio_Detalhe;

namespace manifests {
// What the assembly reads of the manifest detail that opens it.
MontagemCargaContexto MontagemCarga_ContextoDetalhe(TF_Romaneio_Detalhe& detalhe);
// Shows the load assembly for the record's current manifest (the detail has saved its header): the
// screen, created once into its global, is shown modally with both page controls on their first pages.
void MontagemCarga_Abre(RomaneioRegistro& registro, const MontagemCargaContexto& contexto, bool permitiAdicionarPedido,
                        QWidget* owner = nullptr);
} // namespace manifests
