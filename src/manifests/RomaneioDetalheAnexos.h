#pragma once
// The manifest detail's tab "Anexos": files of any kind attached to the manifest, stored whole in the
// database, added several at a time, deleted, and opened with the desktop's application from a copy in
// the temporary folder. Each row is written at once, whatever becomes of the header.
#include "platform/data/Session.h"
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

class AnexosRomaneio : public QObject {
    Q_OBJECT
public:
    // Builds the tab's controls on the page.
    AnexosRomaneio(TF_Romaneio_Detalhe& detalhe, QWidget* aba);

    platform::data::Query* Q_Anexos = nullptr;
    platform::ui::DataGrid* cxGridAnexos = nullptr;
    QToolButton* SpeedButton1 = nullptr; // add
    QToolButton* SpeedButton2 = nullptr; // delete
    // Reads one attachment's contents. Its parameters hold the password: never logged or shown.
    platform::data::Session DB_Anexos{QStringLiteral("Data_Anexos")};

    // The list of the manifest, read again (each time the tab becomes the active page).
    void Abre();

    // ---- handlers ----
    void SpeedButton1Click();
    void SpeedButton2Click();
    void cxGridAnexosDBTVNOME_ARQUIVOPropertiesStartClick();
    void Q_AnexosAfterPost();
    void Q_AnexosAfterDelete();

private:
    void AbreAnexo();
    void anexa(const QStringList& arquivos, const QString& descricao);
    void conectaAnexos(int limiteBlobKb);

    TF_Romaneio_Detalhe& detalhe_;
    platform::data::UpdateSql Upd_Anexos;
};

} // namespace manifests
