#pragma once
// The manifest detail's tab "Ce&rtificado Sanitário Nacional": the national sanitary certificate numbers of
// the load. Each row is written as soon as it is posted or deleted, whatever becomes of the header.
#include "platform/data/UpdateSql.h"

#include <QObject>

class QToolButton;
class QWidget;
class TF_Romaneio_Detalhe;

namespace platform::data {
class Query;
}
namespace platform::ui {
class DataGrid;
}

namespace manifests {

class CertificadosRomaneio : public QObject {
    Q_OBJECT
public:
    // Builds the tab's controls on the page.
    CertificadosRomaneio(TF_Romaneio_Detalhe& detalhe, QWidget* aba);

    platform::data::Query* Q_Certificado = nullptr;
    platform::ui::DataGrid* DBGrid2 = nullptr;
    QToolButton* btn_Adiciona = nullptr;
    QToolButton* btn_excluir = nullptr;

    // The list of the manifest, read again (each showing of the detail).
    void Abre();
    // The detail's "&Grava": an empty new row is dropped, a row being typed is written.
    void Grava();

    // ---- handlers ----
    void btn_AdicionaClick();
    void btn_excluirClick();
    // A key in the grid: false when it goes on to the grid.
    bool DBGrid2KeyDown(int key);
    void Q_CertificadoAfterInsert();
    void Q_CertificadoBeforePost();
    void Q_CertificadoAfterPost();
    void Q_CertificadoAfterDelete();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool numeroVazio() const;

    TF_Romaneio_Detalhe& detalhe_;
    platform::data::UpdateSql Upd_Certificado;
};

} // namespace manifests
