#pragma once
// The loading order of one manifest (global F_Romaneio_Detalhe_Ordem_Carregamento): its approved orders
// with their positions, typed and renumbered, and the printed loading list. The screen that opens it sets
// the manifest to order (numero_romaneio) and the detail's configuration values.
#include "base/TF_Single_Form.h"
#include "platform/data/UpdateSql.h"
#include "platform/ui/FormInstance.h"

#include <QImage>
#include <QString>

#include <memory>

class QToolButton;
namespace manifests {
class RomaneioRegistro;
}
namespace platform::data {
class Query;
}
namespace platform::report {
class DatasetRowSource;
class Report;
} // namespace platform::report
namespace platform::ui {
class DataGrid;
struct CellInfo;
struct CellStyle;
} // namespace platform::ui

class TF_Romaneio_Detalhe_Ordem_Carregamento : public TF_Single_Form {
    Q_OBJECT
public:
    explicit TF_Romaneio_Detalhe_Ordem_Carregamento(manifests::RomaneioRegistro& registro, QWidget* owner = nullptr);
    ~TF_Romaneio_Detalhe_Ordem_Carregamento() override;

    manifests::RomaneioRegistro& Registro;
    double numero_romaneio = 0; // the manifest whose loading order is edited
    double v_ordem_carregamento_romaneio = 0;
    double v_obriga_inf_horario_recebimento = 0;

    QToolButton* B_Visualiza = nullptr;
    QToolButton* B_Imprime = nullptr;
    platform::ui::DataGrid* cxgOrdemCarregamento = nullptr;
    platform::data::Query* Q_Pedido_Romaneio = nullptr;
    platform::data::UpdateSql Upd_Pedido_Romaneio;
    platform::data::Query* Q_Relatorio = nullptr;
    std::unique_ptr<platform::report::DatasetRowSource> FonteRelatorio; // the rows of the last list built

    bool InicializandoForm = false;
    QString vNomeCampoOrdenacao;

    void FormShow() override;
    void Q_Pedido_RomaneioAfterPost();
    void cxgOrdemCarregamentoDBTableView1CellClick(int linha);
    void cxgOrdemCarregamentoDBTableView1ColumnHeaderClick(const QString& campo);
    void cxgOrdemCarregamentoDBTableView1Column1CustomDrawCell(const platform::ui::CellInfo& cell,
                                                               platform::ui::CellStyle& style);
    // Builds the loading list on the current settings (the caller shows or prints it).
    std::unique_ptr<platform::report::Report> MontaRelatorio();
    void B_PrintClick(bool visualiza);
    void RelatorioBeforePrint(platform::report::Report& relatorio);

protected:
    bool onCloseQuery() override;

private:
    void createComponents();
    void createLayout();
    bool permiteAlterar() const;
    bool posicoesRepetidas();

    // The company logo, read once per screen.
    QImage logotipo_;
    bool logotipoLido_ = false;
};

extern platform::ui::FormInstance<TF_Romaneio_Detalhe_Ordem_Carregamento> F_Romaneio_Detalhe_Ordem_Carregamento;
