#pragma once
// The newer base report layout: as TF_Relatorio_Default, titled "Visualização", with the product's name
// set off by a blank and the logo also loaded before the page header prints.
#include "base/TF_Relatorio_Default.h"

class TF_Relatorio_Default5 : public TF_Relatorio_Default {
    Q_OBJECT
public:
    TF_Relatorio_Default5();
};
