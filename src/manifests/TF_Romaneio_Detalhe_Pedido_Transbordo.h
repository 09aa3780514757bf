#pragma once
// The load assembly of a transshipment sub-manifest (global F_Romaneio_Detalhe_Pedido_Transbordo), opened
// from the sub-manifest editor. In order mode it is the manifest's assembly working on the sub-manifest:
// the same lists, filter, checks and dialogs, with its own grids, colours, statements and button rules.
// When the record's manifest may move its invoiced load (ALTERA_TRANSBORDO above 0) it opens in invoice
// mode instead: authorised invoices move with their orders between the manifest and the sub-manifest.
#include "manifests/TF_Romaneio_Detalhe_Pedido_Romaneio.h"

class TF_Romaneio_Detalhe_Transbordo;

class TF_Romaneio_Detalhe_Pedido_Transbordo : public TF_Romaneio_Detalhe_Pedido_Romaneio {
    Q_OBJECT
public:
    TF_Romaneio_Detalhe_Pedido_Transbordo(manifests::RomaneioRegistro& registro,
                                          manifests::MontagemCargaContexto contexto, QWidget* owner = nullptr);
    ~TF_Romaneio_Detalhe_Pedido_Transbordo() override;

    // ---- components ----
    // The order grids under their names on this screen (the same grids as the manifest's assembly).
    platform::ui::DataGrid* DBGrid1 = nullptr; // available orders
    platform::ui::DataGrid* DBGrid2 = nullptr; // the load
    platform::ui::DataGrid* DBGrid3 = nullptr; // sector totals
    platform::ui::DataGrid* DBGrid4 = nullptr; // assembled elsewhere
    QGroupBox* PanelRomaneio = nullptr;        // "Romaneio": the sub-manifest's number
    QLabel* LabelRomaneio = nullptr;
    QWidget* TabNotas = nullptr; // "Notas Fiscais Autorizadas"
    QGroupBox* GroupNotasFiscaisAutorizadas = nullptr;
    QGroupBox* GroupNovoRomaneio = nullptr;
    platform::ui::DataGrid* view_NotasFiscaisAutorizadas = nullptr;
    platform::ui::DataGrid* view_NovoRomaneio = nullptr;
    QPushButton* B_AdicionaNovoRomaneio = nullptr;
    QPushButton* B_RemoveNovoRomaneio = nullptr;
    QToolButton* b_SelecionarTodosNotasFiscaisAutorizadas = nullptr;
    QToolButton* b_DesmarcarTodosNotasFiscaisAutorizadas = nullptr;
    QToolButton* b_InverterSelecaoNotasFiscaisAutorizadas = nullptr;
    QToolButton* b_SelecionarTodosNovoRomaneio = nullptr;
    QToolButton* b_DesmarcarTodosNovoRomaneio = nullptr;
    QToolButton* b_InverterSelecaoNovoRomaneio = nullptr;

    platform::data::Query* Q_NotasFiscaisAutorizadas = nullptr;            // invoices still on the manifest
    platform::data::Query* Q_NovoRomaneio = nullptr;                       // invoices moved to the sub-manifest
    platform::data::UpdateSql UP_NotasFiscaisAutorizadas, UP_NovoRomaneio; // no statements

    // ---- handlers ----
    void FormCreate() override;
    void FormShow() override;
    void FormDestroy() override;
    void Q_CargaBeforeOpen() override;
    void b_adicionaClick() override;
    void b_removeClick() override;
    void b_FeriadosClick() override;
    void DBGrid1TitleClick(const QString& campo);
    void DBGrid2TitleClick(const QString& campo);
    void DBGrid3TitleClick(const QString& campo);
    void DBGrid4TitleClick(const QString& campo);
    void Q_NotasFiscaisAutorizadasBeforeOpen();
    void Q_NovoRomaneioBeforeOpen();
    void B_AdicionaNovoRomaneioClick();
    void B_RemoveNovoRomaneioClick();
    void b_SelecionarTodosNotasFiscaisAutorizadasClick();
    void b_DesmarcarTodosNotasFiscaisAutorizadasClick();
    void b_InverterSelecaoNotasFiscaisAutorizadasClick();
    void b_SelecionarTodosNovoRomaneioClick();
    void b_DesmarcarTodosNovoRomaneioClick();
    void b_InverterSelecaoNovoRomaneioClick();

    // Invoice mode: the record's manifest has authorised invoices that may move (ALTERA_TRANSBORDO).
    bool ModoNotas() const;
    static QString sqlCarga();
    static QString sqlNotas();

protected:
    void onClose() override;
    QString ordemMontados() const override;
    void AtualizaBotoes() override;
    void AtualizaTitulo() override {} // the caption stays as the showing set it

private:
    enum class Marca { Todos, Nenhum, Inverte };

    void createInvoicePage();
    void createInvoiceLayout();
    void MostraModoNotas(bool notas);
    void AbreNotas();
    void Marcar(platform::data::Query* notas, Marca marca);
    void TransfereNotas(platform::data::Query* notas, const QVariant& romaneio, const QString& semSelecao);
    void tituloClick(platform::ui::DataGrid* grid, const QString& campo);
};

extern platform::ui::FormInstance<TF_Romaneio_Detalhe_Pedido_Transbordo> F_Romaneio_Detalhe_Pedido_Transbordo;

namespace manifests {
// What the assembly reads of the sub-manifest editor that opens it.
MontagemCargaContexto MontagemCarga_ContextoTransbordo(TF_Romaneio_Detalhe_Transbordo& editor);
// Shows the assembly of the detail's current sub-manifest (the editor has saved it); the screen is created
// once into its global, owned by the editor.
void MontagemCarga_AbreTransbordo(TF_Romaneio_Detalhe_Transbordo& editor);
} // namespace manifests
