#pragma once
// The listing of the newer list screens, from a plain data grid (every column, hidden ones too) or a
// table view or a banded view (the columns they show); numbers print right-aligned, texts and dates from
// their start.
#include "base/TF_Relatorio_Default5.h"
#include "platform/ui/FormInstance.h"

#include <memory>

namespace platform::report {
class DatasetRowSource;
}
namespace platform::ui {
class DataGrid;
}

class TF_Listagem5 : public TF_Relatorio_Default5 {
    Q_OBJECT
public:
    TF_Listagem5();
    ~TF_Listagem5() override;

    platform::report::Band* ColumnHeaderBand1 = nullptr;
    platform::report::Band* DetailBand1 = nullptr;

    void CriaRelatorio(platform::ui::DataGrid* Grid);
    void CriaRelatorioTV(platform::ui::DataGrid* cxGridTV);
    void CriaRelatorioBandTV(platform::ui::DataGrid* cxGridBandTV);

private:
    void cria(platform::ui::DataGrid* grade, bool visiveis);
    std::unique_ptr<platform::report::DatasetRowSource> linhas_;
};

extern platform::ui::FormInstance<TF_Listagem5> F_Listagem5;
