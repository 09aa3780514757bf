#pragma once
// "Consulta Cliente Sefaz": the registry consult of a manifest's customers when it is released or sent.
// Each company customer is consulted, every answer is kept as a customer occurrence, inactive customers
// are blocked, and each order gets its registry status; the results are shown as a text table.
#include "base/TF_Single_Form5.h"

#include <QStringList>

class QLabel;
class QProgressBar;
class TF_SEFAZ;
namespace platform::ui {
class ProgressBox;
}

class TF_ExpedicaoNovoConsultaClienteSefaz : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_ExpedicaoNovoConsultaClienteSefaz(QWidget* owner = nullptr);
    ~TF_ExpedicaoNovoConsultaClienteSefaz() override;

    double romaneioConsulta = 0;
    bool bloqueado = false;
    QString sMsg;
    double qtdeNaoConsultado = 0;

    QLabel* lblConsultandoRomaneio = nullptr;
    QProgressBar* barraProgressoConsulta = nullptr;
    platform::ui::ProgressBox* redtResultado = nullptr;
    // This dialog's own registry consult form.
    TF_SEFAZ* F_SEFAZ = nullptr;

    // Shows the dialog and runs the batch when the manifest has orders due for the consult; otherwise
    // clears bloqueado and qtdeNaoConsultado without showing anything.
    void gerenciaConsultaClienteSefaz(double romaneio);
    void ConsultaPedidosRomaneio(double romaneio);

    void FormCreate() override;
    void FormShow() override;
    void FormDestroy() override;

protected:
    void onActivation() override;

private:
    void createComponents();
    void createLayout();

    bool consultaPendente_ = false;
};

// The user may release a manifest whose customers could not be consulted: the right, then the re-login.
// Without the right: a warning and a silent abort.
bool validarPedidosSemConsulta();

// One statement each, values bound, on the module's session, no transaction of their own.
void GravaOcorrenciaCliente(const QString& Documento, const QString& Historico, const QString& TipoConsulta,
                            const QStringList& XML, double Cliente);
void BloqueiaClienteInativo(double Cliente);
void AtualizaSituacaoSefazPedido(const QString& Situacao, int TipoConsulta, double Pedido);
