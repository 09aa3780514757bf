#include "base/ReabreLista.h"

#include "platform/data/Params.h"
#include "platform/data/Query.h"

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
        lista.close();
        devolve();
        if (aberta)
            lista.open();
        throw;
    }
}

} // namespace base
