#pragma once
// The free-criterion filter of the TF_EntryGrid2 list screens: a condition written by hand or with the
// operator buttons, and a sort list; OK validates the new statement and returns it.
#include "base/FiltroDialogo.h"
#include "platform/data/Params.h"

#include <QString>
#include <QVariant>

#include <vector>

class QCheckBox;
class QFrame;
class QGroupBox;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

namespace platform::data {
class Query;
}

class TF_FiltroGlobal : public base::FiltroDialogo {
    Q_OBJECT
public:
    explicit TF_FiltroGlobal(QWidget* owner = nullptr);

    // One parameter of the screen's query.
    struct ParametroValor {
        QVariant valor;
        QString nome;
        platform::data::ParamType tipo = platform::data::ParamType::Unknown;
    };

    QString SQL_MAINTABLE;
    QString CONDICAO_EXTRA;
    platform::data::Query* MTable = nullptr;
    QString StrWhere;
    QString ResultCommand;
    int ParametersCount = 0;
    std::vector<ParametroValor> ParametersValues;

    QTabWidget* PageControl1 = nullptr;
    QWidget* TabCriterio = nullptr;
    QWidget* TabClassificacao = nullptr;
    QListWidget* ListFieldWhere = nullptr;
    QPlainTextEdit* MemoWhere = nullptr;
    QPushButton* B_Limpar = nullptr;
    QPushButton* B_Restaurar = nullptr;
    QGroupBox* GroupOperadores = nullptr;
    QPushButton* B_Igual = nullptr;
    QPushButton* B_Diferente = nullptr;
    QPushButton* B_Menor = nullptr;
    QPushButton* B_Maior = nullptr;
    QPushButton* B_MenorIgual = nullptr;
    QPushButton* B_MaiorIgual = nullptr;
    QPushButton* B_Iniciado = nullptr;
    QPushButton* B_Contendo = nullptr;
    QPushButton* B_Finalizado = nullptr;
    QPushButton* B_Periodo = nullptr;
    QPushButton* B_E = nullptr;
    QPushButton* B_OU = nullptr;
    QPushButton* B_AbreParenteses = nullptr;
    QPushButton* B_FechaParenteses = nullptr;
    QListWidget* ListFieldOrder = nullptr;
    QListWidget* ListFieldOrderSelect = nullptr;
    QPushButton* B_Adiciona = nullptr;
    QPushButton* B_Remove = nullptr;
    QCheckBox* ckDesc = nullptr;
    platform::data::Query* Query1 = nullptr;

    // Shows the dialog (or, with Oculto, runs OK unseen) over the screen's query; the new statement after
    // OK, the query's current statement after Cancel.
    QString Filtro(platform::data::Query* MainTable, bool Oculto);

    // The sort list as comma text, and back.
    QString ordemCommaText() const;
    void setOrdemCommaText(const QString& texto);

    // "=", "<>", "<", ">", "<=", ">=": the value asked in a box titled after the comparison.
    void ComparacaoClick(const QString& operador);
    // "Iniciado por", "Contendo", "Finalizado por".
    void ParecidoClick(const QString& modo);
    void B_PeriodoClick();
    void Acrescenta(const QString& texto); // "E", "OU", "(", ")"
    void B_LimparClick();
    void B_RestaurarClick();
    void B_AdicionaClick();
    void B_RemoveClick();

private:
    void aplica() override { processaOK(); }
    void createComponents();
    void createLayout();
    // The OK processing; a criterion that does not validate ends silently after its message.
    void processaOK();
    QString campoSelecionado() const;
    // The typed value as written into the criterion for the column; aborts on an invalid date.
    QString valorParaCampo(const QString& campo, const QString& valor);
};
