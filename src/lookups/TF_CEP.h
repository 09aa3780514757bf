#pragma once
// Postcode lookup: one postcode's address (Consulta), written into the suite's city and postcode
// tables, and the search screen "Pesquisa CEP" by state, city, street and district (Pesquisa).
#include "platform/ui/Form.h"

#include <QString>

namespace platform::data {
class MemoryDataset;
}
namespace platform::ui {
class DataGrid;
}
class QLineEdit;
class QPushButton;
class QSpinBox;
class QLabel;

struct TDadosCEP {
    double IDCidade = 0;
    QString CodigoMunicipio;
    QString CEP; // with the dash
    QString Endereco;
    QString UF;
    QString Municipio;
    QString Bairro;
};

class TF_CEP : public platform::ui::Form {
    Q_OBJECT
public:
    explicit TF_CEP(QWidget* owner = nullptr);
    ~TF_CEP() override;

    // The address of the last successful Consulta.
    TDadosCEP Dados;

    // 0 found, -1 not found or malformed ("99999-999" only), 9 any failure; never raises.
    int Consulta(const QString& pCEP);
    // The search screen, modally: -2 without a choice, else Consulta on the chosen postcode.
    int Pesquisa();
    void SincronizaTabelas();
    void Inicializa();

    QLabel* L_UF = nullptr;
    QLabel* L_Municipio = nullptr;
    QLabel* L_Endereco = nullptr;
    QLabel* L_Bairro = nullptr;
    QLabel* L_Limite = nullptr;
    QLabel* L_Resultados = nullptr;
    QLineEdit* E_UF = nullptr;
    QLineEdit* E_Municipio = nullptr;
    QLineEdit* E_Endereco = nullptr;
    QLineEdit* E_Bairro = nullptr;
    QSpinBox* SE_Limite = nullptr;
    QPushButton* B_Localizar = nullptr;
    QPushButton* B_OK = nullptr;
    QPushButton* B_Cancela = nullptr;
    platform::data::MemoryDataset* CDS_Cep = nullptr;
    platform::ui::DataGrid* DBGrid1 = nullptr;

    void B_LocalizarClick();
    void B_OKClick();
    void B_CancelaClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createComponents();
    void createLayout();
};
