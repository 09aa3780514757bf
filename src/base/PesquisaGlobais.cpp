#include "base/PesquisaGlobais.h"

#include "base/TF_PesquisaGlobal.h"
#include "base/TF_PesquisaGlobal2.h"
#include "base/TF_PesquisaGlobal5.h"
#include "base/TF_PesquisaGlobal5Report.h"
#include "frame/Globals.h"

namespace {

template <class T>
void clearThenFree(T*& global)
{
    T* object = global;
    global = nullptr;
    delete object;
}

// The module's library holds every object, so this runs when it is loaded.
[[maybe_unused]] const bool registrado = (Pesquisa_RegistraGlobais(), true);

} // namespace

void Pesquisa_CriaGlobais()
{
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

void Pesquisa_RegistraGlobais()
{
    frame::setSearchDialogHooks(&Pesquisa_CriaGlobais, &Pesquisa_LiberaGlobais);
    if (frame::moduleState() == frame::ModuleState::Running)
        Pesquisa_CriaGlobais();
}
