#pragma once
// The manifest detail's "Safe Trace" tab: the manifest's traceability status, the four operations
// (generate again, send, export, set as sent) and their progress box.
#include <QObject>

#include <functional>

class QGroupBox;
class QPushButton;
class QWidget;
class TF_Romaneio_Detalhe;

namespace platform::data {
class Dataset;
class Query;
} // namespace platform::data
namespace platform::ui {
class DBLabel;
class ProgressBox;
} // namespace platform::ui

namespace manifests {

class AbaSafeTrace : public QObject {
public:
    // Builds the tab's controls into the page.
    AbaSafeTrace(TF_Romaneio_Detalhe& detalhe, QWidget* aba);

    platform::data::Query* Q_SafeTrace = nullptr;
    platform::data::Dataset* DS_SafeTrace = nullptr;
    platform::ui::DBLabel* txtSituacaoSafeTrace = nullptr;
    platform::ui::DBLabel* txtDataGeracaoSafeTrace = nullptr;
    platform::ui::DBLabel* txtUsuarioGeracaoSafeTrace = nullptr;
    platform::ui::DBLabel* txtDataEnvioSafeTrace = nullptr;
    platform::ui::DBLabel* txtUsuarioEnvioSafeTrace = nullptr;
    QPushButton* btnRegrarXMLSafeTrace = nullptr;
    QPushButton* btnEnviarXMLSafeTrace = nullptr;
    QPushButton* btnExportarXMLSafeTrace = nullptr;
    QPushButton* btnMarcarEnviadoSafeTrace = nullptr;
    platform::ui::ProgressBox* richPregressoSafeTrace = nullptr;

    // The company integrates and an order of the manifest takes part.
    bool PossuiIntegracaoSafeTrace() const;
    void AtualizaSafeTrace();

    void btnRegrarXMLSafeTraceClick();
    void btnEnviarXMLSafeTraceClick();
    void btnMarcarEnviadoSafeTraceClick();
    void btnExportarXMLSafeTraceClick();

private:
    TF_Romaneio_Detalhe& detalhe_;
    qint64 romaneio() const;
    void salvaRomaneio();
    // Runs an operation with the four buttons off, so that nothing runs twice.
    void opera(const std::function<void()>& operacao);
};

} // namespace manifests
