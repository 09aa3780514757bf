#include "base/TF_Listagem5.h"

#include "base/ListagemMontagem.h"
#include "platform/report/DatasetRowSource.h"

platform::ui::FormInstance<TF_Listagem5> F_Listagem5;

TF_Listagem5::TF_Listagem5()
{
    setObjectName(QStringLiteral("F_Listagem5"));
    base::Listagem_PreparaBandas(*this, ColumnHeaderBand1, DetailBand1);
}

TF_Listagem5::~TF_Listagem5() = default;

void TF_Listagem5::CriaRelatorio(platform::ui::DataGrid* Grid) { cria(Grid, false, false); }

void TF_Listagem5::CriaRelatorioTV(platform::ui::DataGrid* cxGridTV) { cria(cxGridTV, false, true); }

void TF_Listagem5::CriaRelatorioBandTV(platform::ui::DataGrid* cxGridBandTV) { cria(cxGridBandTV, true, true); }

void TF_Listagem5::cria(platform::ui::DataGrid* grade, bool visiveis, bool daVisao)
{
    base::Listagem_Monta(*this, *ColumnHeaderBand1, *DetailBand1, grade,
                         daVisao ? base::AlinhamentoListagem::PorTipoDaVisao
                                 : base::AlinhamentoListagem::PorTipoDaGrade,
                         visiveis, linhas_);
}
