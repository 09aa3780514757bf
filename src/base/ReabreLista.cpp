#include "base/ReabreLista.h"

#include "platform/data/Params.h"
#include "platform/data/Query.h"

#include <exception>

namespace base {

void reabreLista(platform::data::Query& lista, const std::function<void()>& muda)
{
    const QStringList sql = lista.sql();
    const platform::data::Params valores = lista.params();
    const bool aberta = lista.isActive();
    const auto devolve = [&] {
        lista.setSql(sql);
        lista.params().assignValues(valores);
    };
    try {
        muda();
    } catch (...) {
        // Nothing was read again: the list keeps its rows and the row the user is on.
        devolve();
        throw;
    }
    try {
        lista.close();
        lista.open();
    } catch (...) {
        // The refusal goes on, whatever the open on the statement from before says.
        const std::exception_ptr recusa = std::current_exception();
        lista.close();
        devolve();
        if (aberta) {
            try {
                lista.open();
            } catch (...) {
                lista.close();
            }
        }
        std::rethrow_exception(recusa);
    }
}

} // namespace base
