#pragma once
// The listing of a plain data grid: one printed column per visible grid column, aligned as in the grid.
#include "base/TF_Relatorio_Default.h"
#include "platform/ui/FormInstance.h"

#include <memory>

namespace platform::report {
class DatasetRowSource;
}
namespace platform::ui {
class DataGrid;
}

class TF_Listagem : public TF_Relatorio_Default {
    Q_OBJECT
public:
    TF_Listagem();
    ~TF_Listagem() override;

    platform::report::Band* ColumnHeaderBand1 = nullptr;
    platform::report::Band* DetailBand1 = nullptr;

    void CriaRelatorio(platform::ui::DataGrid* Grid);

private:
    std::unique_ptr<platform::report::DatasetRowSource> linhas_;
};

extern platform::ui::FormInstance<TF_Listagem> F_Listagem;
