#include "orders/OrigemPedido.h"

#include "platform/data/Field.h"

namespace orders {

namespace {

// The stored ORIGEM of an order made by re-invoicing.
constexpr char16_t kRefaturamento[] = u"R";

} // namespace

void gravaOrigem(OrigemPedido origem, platform::data::Field& ORIGEM)
{
    if (origem == OrigemPedido::Boletim)
        ORIGEM.setAsString(QString::fromUtf16(kRefaturamento));
}

bool feitoPorRefaturamento(const platform::data::Field& ORIGEM) { return ORIGEM.asString() == kRefaturamento; }

} // namespace orders
