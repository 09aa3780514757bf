#include "base/ReabreLista.h"

#include "platform/data/Params.h"
#include "platform/data/Query.h"

namespace base {

void reabreLista(platform::data::Query& lista, const std::function<void()>& muda)
{
    const QStringList sql = lista.sql();
    const platform::data::Params valores = lista.params();
    const bool aberta = lista.isActive();
    try {
        muda();
        lista.close();
        lista.open();
    } catch (...) {
        lista.close();
        lista.setSql(sql);
        lista.params().assignValues(valores);
        if (aberta)
            lista.open();
        throw;
    }
}

} // namespace base
