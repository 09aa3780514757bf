/*
 * Prints a grid as a listing. The constructor has both bands prepared, which cria then
 * dereferences; the three public entries differ only in the visible-columns flag they hand to
 * cria.
 */
#include "base/TF_Listagem5.h"

#include "base/ListagemMontagem.h"
#include "platform/report/DatasetRowSource.h"

platform::ui::FormInstance<TF_Listagem5> F_Listagem5;

TF_Listagem5::TF_Listagem5()
{
    setObjectName(QStringLiteral("F_Listagem5"));
    base::Listagem_PreparaBandas(*this, ColumnHeaderBand1, DetailBand1);
}

// Defined here, where DatasetRowSource is complete, because linhas_ deletes it.
TF_Listagem5::~TF_Listagem5() = default;

void TF_Listagem5::CriaRelatorio(platform::ui::DataGrid* Grid) { cria(Grid, false); }

// A view's listing prints the columns the view shows: its hidden ones are the screen's own flags.
void TF_Listagem5::CriaRelatorioTV(platform::ui::DataGrid* cxGridTV) { cria(cxGridTV, true); }

void TF_Listagem5::CriaRelatorioBandTV(platform::ui::DataGrid* cxGridBandTV) { cria(cxGridBandTV, true); }

void TF_Listagem5::cria(platform::ui::DataGrid* grade, bool visiveis)
{
    base::Listagem_Monta(*this, *ColumnHeaderBand1, *DetailBand1, grade, base::AlinhamentoListagem::PorTipo,
                         visiveis, linhas_);
}
