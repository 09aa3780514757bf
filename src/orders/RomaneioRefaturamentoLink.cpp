/*
 * Keeps one shared pointer, returned by reference for setting.
 */
#include "orders/RomaneioRefaturamentoLink.h"

namespace orders {

RomaneioRefaturamento*& romaneioRefaturamento()
{
    static RomaneioRefaturamento* rotinas = nullptr;
    return rotinas;
}

} // namespace orders
