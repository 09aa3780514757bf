#pragma once
// The credit-limit request entry (global F_Solicita_Alteracao_Limite_Credito_Detalhe): the record editor of
// the request list's current row, with the customer's credit situation beside it. A pending request may
// change its limit and reason; an approved one is only viewed. The order editor files a request through
// DadosCliente.
#include "base/TF_DetailGrid5.h"
#include "platform/ui/FormInstance.h"

class QGroupBox;
class QLabel;
class QToolButton;
class TF_Solicita_Alteracao_Limite_Credito;

namespace platform::data {
class Field;
class Query;
} // namespace platform::data
namespace platform::ui {
class DBEdit;
class DBLabel;
class DBMemo;
} // namespace platform::ui

class TF_Solicita_Alteracao_Limite_Credito_Detalhe : public TF_DetailGrid5 {
    Q_OBJECT
public:
    TF_Solicita_Alteracao_Limite_Credito_Detalhe(TF_Solicita_Alteracao_Limite_Credito& lista, QWidget* owner = nullptr);
    ~TF_Solicita_Alteracao_Limite_Credito_Detalhe() override;

    // A new request of the customer with the origin code, shown modally. It runs the list's permission
    // check first and shows nothing when that refuses.
    void DadosCliente(double ACodigoCliente, const QString& AOrigem);

    platform::ui::DBEdit* DBE_Codigo = nullptr;
    QToolButton* B_ProcuraCliente = nullptr;
    QLabel* lblCGC = nullptr;
    QLabel* lblRazaoSocial = nullptr;
    platform::ui::DBEdit* DBE_CGC = nullptr;
    platform::ui::DBEdit* DBE_RazaoSocial = nullptr;
    platform::ui::DBEdit* DBE_Fantasia = nullptr;
    platform::ui::DBEdit* DBE_LimiteSolicitado = nullptr;
    platform::ui::DBMemo* DBM_Motivo = nullptr;
    platform::ui::DBEdit* DBE_Situacao = nullptr;
    platform::ui::DBEdit* DBE_Usuario = nullptr;
    platform::ui::DBEdit* DBE_Data = nullptr;
    platform::ui::DBEdit* DBE_UsuarioAprovacao = nullptr;
    platform::ui::DBEdit* DBE_Origem = nullptr;
    QGroupBox* gbSituacaoCliente = nullptr;
    QLabel* lblRede = nullptr;
    platform::data::Query* Q_Situacao_Cliente = nullptr;

    // ---- handlers ----
    void FormShow() override;
    void FormClose(bool& Fecha) override;
    void B_ProcuraClienteClick();
    void DBE_CodigoExit();
    void B_GravaClick() override;
    void Q_Situacao_ClienteAfterOpen();
    void ConfiguraMascaraValorSolicitado();

private:
    void createComponents();
    void createLayout();
    void rotulosPorTipoPessoa(const QString& tipo);
    void abreSituacaoCliente();
    platform::data::Field* campo(const char* nome) const;

    TF_Solicita_Alteracao_Limite_Credito& Lista;
    // The chain column of the credit situation: shown only for a customer with a head office.
    std::vector<QWidget*> colunaRede_;
};

extern platform::ui::FormInstance<TF_Solicita_Alteracao_Limite_Credito_Detalhe>
    F_Solicita_Alteracao_Limite_Credito_Detalhe;
