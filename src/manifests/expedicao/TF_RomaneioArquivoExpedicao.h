#pragma once
// The expedition files of the orders of the record's current manifest, each in its customer's layout:
// written to a folder the user picks, or queued as e-mails to the customers' billing addresses.
#include "platform/ui/Form.h"
#include "platform/ui/FormInstance.h"

#include <QString>

#include <memory>
#include <vector>

class QLabel;
class QProgressBar;
class QTemporaryDir;
class QToolButton;

namespace platform::data {
class Query;
}
namespace platform::ui {
class RadioGroup;
}
namespace manifests {
class RomaneioRegistro;
}
namespace manifests::expedicao {
struct CampoLayout;
}

class TF_RomaneioArquivoExpedicao : public platform::ui::Form {
    Q_OBJECT
public:
    explicit TF_RomaneioArquivoExpedicao(manifests::RomaneioRegistro& registro, QWidget* owner = nullptr);
    ~TF_RomaneioArquivoExpedicao() override;

    manifests::RomaneioRegistro& Registro;

    platform::ui::RadioGroup* rgOpcoes = nullptr;
    QLabel* lblCaminho = nullptr;
    QProgressBar* cxProgresso = nullptr;
    QToolButton* b_Gerar = nullptr;
    QToolButton* B_Sair = nullptr;

    QString caminhoArquivo; // the output folder, ending in "/"; empty in e-mail mode
    bool vExisteAutoTexto = true;

    void b_GerarClick();
    void rgOpcoesPropertiesChange();

private:
    void createComponents();
    void createLayout();
    bool modoEmail() const;
    void processarPedidoExpedicao(platform::data::Query& pedidos);
    void gerarArquivoExpedicao(const std::vector<manifests::expedicao::CampoLayout>& campos,
                               const QString& numeroDocumento, double codigoEmpresa, const QString& nomeDest,
                               double idLayout, double sequencialPedido, double idEntidade);
    void enviarArquivoEmail(const QString& caminho, const QString& email, double codigoEmpresa,
                            const QString& sequencialPedido, const QString& numeroPedido);

    std::unique_ptr<QTemporaryDir> pastaEmail_; // e-mail mode: files live here until queued
};

extern platform::ui::FormInstance<TF_RomaneioArquivoExpedicao> F_RomaneioArquivoExpedicao;
