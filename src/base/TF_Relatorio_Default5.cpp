/*
 * Selects the newer layout of the base report, adding nothing else.
 */
#include "base/TF_Relatorio_Default5.h"

TF_Relatorio_Default5::TF_Relatorio_Default5() : TF_Relatorio_Default(true) {}
