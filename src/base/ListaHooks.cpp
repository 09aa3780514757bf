/*
 * Keeps one replaceable runner for each hand-off and forwards calls to it, so the list screens can
 * call a dialog or listing without depending on its code. Installing again replaces the earlier
 * runner, and an empty one counts as none.
 */
#include "base/ListaHooks.h"

#include <stdexcept>

namespace base {

namespace {

// The function-local static is built on first use, so a runner can be installed even during the
// static initialisation of another source file.
FiltroGlobalRunner& filtroGlobal()
{
    static FiltroGlobalRunner r;
    return r;
}
FiltroCriteriosRunner& filtroCriterios()
{
    static FiltroCriteriosRunner r;
    return r;
}
ListagemRunner& listagem()
{
    static ListagemRunner r;
    return r;
}

[[noreturn]] void missing(const char* what)
{
    throw std::runtime_error(std::string(what) + " não está disponível nesta versão do módulo.");
}

} // namespace

void setFiltroGlobalRunner(FiltroGlobalRunner runner) { filtroGlobal() = std::move(runner); }
FiltroGlobalResposta runFiltroGlobal(const FiltroGlobalPedido& pedido)
{
    // Calling an empty std::function would throw bad_function_call; this test gives a message
    // naming what is absent instead.
    if (!filtroGlobal())
        missing("O filtro");
    return filtroGlobal()(pedido);
}

void setFiltroCriteriosRunner(FiltroCriteriosRunner runner) { filtroCriterios() = std::move(runner); }
bool runFiltroCriterios(platform::data::Query& mainTable, platform::data::Dataset& criterios)
{
    if (!filtroCriterios())
        missing("O filtro por critérios");
    return filtroCriterios()(mainTable, criterios);
}

void setListagemRunner(ListagemRunner runner) { listagem() = std::move(runner); }
void runListagem(TipoListagem tipo, platform::ui::DataGrid* grid, const QString& titulo)
{
    if (!listagem())
        missing("A listagem");
    listagem()(tipo, grid, titulo);
}

} // namespace base
