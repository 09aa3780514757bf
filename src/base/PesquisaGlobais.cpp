/*
 * Holds the search dialogs in global pointers that start out null. Creation fills only the globals
 * that are still null and release clears them, so a later creation builds new dialogs.
 */
#include "base/PesquisaGlobais.h"

#include "base/TF_PesquisaGlobal.h"
#include "base/TF_PesquisaGlobal2.h"
#include "base/TF_PesquisaGlobal5.h"
#include "base/TF_PesquisaGlobal5Report.h"
#include "platform/ClearThenFree.h"

using platform::clearThenFree;

TF_PesquisaGlobal* F_PesquisaGlobal = nullptr;
TF_PesquisaGlobal2* F_PesquisaGlobal2 = nullptr;
TF_PesquisaGlobal5* F_PesquisaGlobal5 = nullptr;
TF_PesquisaGlobal5Report* F_PesquisaGlobal5Report = nullptr;

void Pesquisa_CriaGlobais()
{
    // A repeated call keeps the dialog already there, so pointers to it taken earlier stay good.
    if (!F_PesquisaGlobal)
        F_PesquisaGlobal = new TF_PesquisaGlobal();
    if (!F_PesquisaGlobal2)
        F_PesquisaGlobal2 = new TF_PesquisaGlobal2();
    if (!F_PesquisaGlobal5)
        F_PesquisaGlobal5 = new TF_PesquisaGlobal5();
    if (!F_PesquisaGlobal5Report)
        F_PesquisaGlobal5Report = new TF_PesquisaGlobal5Report();
}

void Pesquisa_LiberaGlobais()
{
    clearThenFree(F_PesquisaGlobal);
    clearThenFree(F_PesquisaGlobal2);
    clearThenFree(F_PesquisaGlobal5);
    clearThenFree(F_PesquisaGlobal5Report);
}
