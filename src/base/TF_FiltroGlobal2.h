#pragma once
// The criteria filter of the TF_EntryGrid5 list screens: rows of connector, column, operator and values,
// from which OK writes a WHERE part (every value bound) at the screen statement's marker and reopens it.
#include "base/FiltroDialogo.h"
#include "platform/data/Params.h"

#include <QStringList>
#include <QVariantList>

#include <utility>
#include <vector>

class QFrame;
class QPushButton;

namespace platform::data {
class Dataset;
class MemoryDataset;
class Query;
} // namespace platform::data
namespace platform::ui {
class DataGrid;
}
namespace filtro {
class Operandos;
}

class TF_FiltroGlobal2 : public base::FiltroDialogo {
    Q_OBJECT
public:
    static QStringList operadores();

    explicit TF_FiltroGlobal2(QWidget* owner = nullptr);

    QVariantList ParametersValues;
    QString CampoDefault;
    bool OK = false;

    // The criteria rows: in memory only, never written anywhere.
    platform::data::MemoryDataset* Q_Criterio = nullptr;
    platform::ui::DataGrid* DBCtrlGrid1 = nullptr;
    QFrame* DBNavigator1 = nullptr;
    QPushButton* NavInsere = nullptr;
    QPushButton* NavExclui = nullptr;
    platform::data::Query* QryTeste = nullptr;

    // Shows the dialog over the rows in Q_Criterio; on OK rewrites and reopens MTable.
    void Filtro(platform::data::Query* MTable);

    // The caller keeps the rows between uses: copied in before, and out after a confirmed filter.
    void copiaCriterios(platform::data::Dataset& origem);
    void devolveCriterios(platform::data::Dataset& destino);

    void NavInsereClick();
    void NavExcluiClick();
    // The editing rules of the value boxes for the current row's operator.
    void AplicaRegraValor1();
    void AplicaRegraValor2();

private:
    void aplica() override { filtra(); }
    void createComponents();
    void createLayout();
    void OperadorChange();
    void filtra();
    // One WHERE line per criterion row, every value bound through the operands.
    void escreveCriterios(QStringList& linhas, filtro::Operandos& operandos);

    platform::data::Query* mTable_ = nullptr;
    QStringList linhas_;
    platform::data::Params parametrosTela_;
};
