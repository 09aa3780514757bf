#include "orders/Statements.h"

namespace orders::catalogue {

StatementList all()
{
    return platform::data::gather({PedidoRomaneioValidacoes});
}

} // namespace orders::catalogue
