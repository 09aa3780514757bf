/*
 * Has its two bands prepared at construction and later filled from a grid, with alignment taken
 * from the grid.
 */
#include "base/TF_Listagem.h"

#include "base/ListagemMontagem.h"
#include "platform/report/DatasetRowSource.h"

platform::ui::FormInstance<TF_Listagem> F_Listagem;

TF_Listagem::TF_Listagem()
{
    setObjectName(QStringLiteral("F_Listagem"));
    base::Listagem_PreparaBandas(*this, ColumnHeaderBand1, DetailBand1);
}

// Needs the complete DatasetRowSource, which the header only forward-declares.
TF_Listagem::~TF_Listagem() = default;

void TF_Listagem::CriaRelatorio(platform::ui::DataGrid* Grid)
{
    base::Listagem_Monta(*this, *ColumnHeaderBand1, *DetailBand1, Grid, base::AlinhamentoListagem::DaGrade, true,
                         linhas_);
}
