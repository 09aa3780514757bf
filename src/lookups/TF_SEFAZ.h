#pragma once
// Taxpayer-registry consult ("Consulta Cadastro"): the registration of a document in a state, from the
// one-day cache, the company's e-document manager or the NF-e component; hidden for the batch and the
// order screens (ConsultaCNPJ), or interactive with the postcode check (ConsultaNovoCNPJ).
#include "lookups/XMLCadastro.h"
#include "platform/ui/Form.h"

class TF_CEP;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

enum class TTipoDocumentoConsulta { tdCNPJ, tdIE, tdCPF };

class TF_SEFAZ : public platform::ui::Form {
    Q_OBJECT
public:
    explicit TF_SEFAZ(QWidget* owner = nullptr);
    ~TF_SEFAZ() override;

    // 0 enabled, 1 not enabled, -1 no usable answer, 9 no answer at all (component or manager unreachable).
    // CodigoEmpresa is accepted and not used: the session company's parameters apply.
    int ConsultaCNPJ(double CodigoEmpresa, const QString& CNPJ, const QString& UF);
    // The interactive consult; returns _Resultado.
    int ConsultaNovoCNPJ(double CodigoEmpresa, const QString& CNPJ);
    QString NomeDocumento() const;
    void Inicializa(double CodigoEmpresa);
    void BuscaCadastroSefaz(const QString& Documento, const QString& UF, TXMLCadastro& Cadastro);

    TXMLCadastro XMLCadastro;

    double _CodigoEmpresa = 0;
    TTipoDocumentoConsulta _TipoDocumento = TTipoDocumentoConsulta::tdCNPJ;
    QString _Documento;
    int _Resultado = -1;
    TF_CEP* _F_CEP = nullptr;
    int v_Height = 0;

    QLabel* LTipoDocumento = nullptr;
    QLineEdit* E_Documento = nullptr;
    QLabel* LUF = nullptr;
    QComboBox* CB_UF = nullptr;
    QPushButton* B_Prosseguir = nullptr;
    QLabel* LProgresso = nullptr;
    QFrame* P_Resultado = nullptr;
    QLabel* LNome = nullptr;
    QLabel* L_nome = nullptr;
    QLabel* LEndereco = nullptr;
    QRadioButton* R_endereco1 = nullptr;
    QLabel* LEnderecoCep = nullptr;
    QRadioButton* R_endereco2 = nullptr;
    QLabel* L_cep = nullptr;
    QPushButton* B_Confirmar = nullptr;

    void FormCreate();
    void FormDestroy();
    void B_ProsseguirClick();
    void B_ConfirmarClick();

protected:
    void onShow() override;

private:
    void createComponents();
    void createLayout();
    void progresso(const QString& texto);
    void mostraEndereco();
};
