/*
 * Holds the single shared dialog link, returned by reference so it can be replaced.
 */
#include "orders/register/GerarRomaneioLink.h"

namespace orders {

GerarRomaneioTela*& gerarRomaneioTela()
{
    static GerarRomaneioTela* tela = nullptr;
    return tela;
}

} // namespace orders
