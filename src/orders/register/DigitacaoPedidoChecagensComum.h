#pragma once
// What the files of the posting checks share: the query and message helpers every step calls, and the
// line break of their messages. Only those files include it.
#include "orders/register/DigitacaoPedidoChecagens.h"

#include "frame/TempQuery.h"
#include "frame/U_TORVA.h"
#include "orders/register/DigitacaoPedidoChecagensSql.h"
#include "orders/register/PedidoCabecalho.h"
#include "platform/Abort.h"
#include "platform/Lit.h"
#include "platform/data/Dataset.h"
#include "platform/data/Query.h"
#include "platform/ui/Dialogs.h"

#include <QChar>

namespace orders::pedido {

using frame::hasRows;
using frame::openQuery;
using platform::lit;
using platform::ui::MsgKind;
using platform::ui::refuse;

inline constexpr QChar CR{u'\r'};

} // namespace orders::pedido
