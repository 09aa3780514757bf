// Posting the order header: the checks before, and after it the company's limit on the delivery date.
#include "orders/register/PedidoCabecalho.h"

#include "frame/TempQuery.h"
#include "orders/register/DigitacaoPedidoChecagens.h"
#include "orders/register/DigitacaoPedidoChecagensSql.h"
#include "platform/Lit.h"
#include "platform/data/Dataset.h"
#include "platform/data/Query.h"
#include "platform/ui/Dialogs.h"

namespace orders {

using platform::lit;
using platform::data::Dataset;

void PedidoCabecalho::MainTableBeforePost(Dataset&)
{
    // The list posting a print tick, and the callers that switch the checks off, post as they are.
    if (vSelecao || !validarGravacaoPedido)
        return;
    pedido::ChecagensPedido(*this).executa();
}

QDate PedidoCabecalho::DataLimiteDiasUteis(int dias, const QDate& data)
{
    QDate limite = data;
    const QVariant empresa = MainTable->fieldByName(QStringLiteral("CODIGO_EMPRESA"))->value();
    for (int i = 0; i < dias; ++i) {
        const auto q =
            frame::openQuery(lit(pedido::kVencimentoProrrogado),
                             {{"codigo_empresa", empresa}, {"data", QDateTime(limite.addDays(1), QTime(0, 0))}});
        limite = q->field(0)->asDate();
    }
    return limite;
}

// The editor locks the price table after the post and, unless the delivery date is ticked, moves the
// focus on; a ticked delivery date is held to the company's limit.
void PedidoCabecalho::MainTableAfterPost(Dataset&)
{
    if (!vSelecao) {
        if (!validarGravacaoPedido)
            return;
        Q_EMIT gravado();
        if (EditorAberto && DataEntregaMarcada)
            verificaLimiteDataEntrega();
    }
    vSelecao = false;
    vValidouDuplicidadePedido = false;
}

void PedidoCabecalho::verificaLimiteDataEntrega()
{
    const int dias = int(Q_Parametros->fieldByName(QStringLiteral("DIAS_MAXIMO_ENTREGA"))->asInteger());
    const bool uteis = Q_Parametros->fieldByName(QStringLiteral("TIPO_DIAS_MAXIMO_ENTREGA"))->asString() == u"U";
    const QDate emissao = MainTable->fieldByName(QStringLiteral("DATA_EMISSAO"))->asDate();
    const QDate limite = uteis ? DataLimiteDiasUteis(dias, emissao) : emissao.addDays(dias);
    // An empty delivery date reads as the earliest date, before any issue date.
    const platform::data::Field* entrega = MainTable->fieldByName(QStringLiteral("DATA_ENTREGA"));
    const QDate dataEntrega = entrega->isNull() ? QDate(1899, 12, 30) : entrega->asDate();
    if (dataEntrega <= limite && emissao <= dataEntrega)
        return;
    platform::ui::refuse(
        QStringLiteral("Data de Entrega ultrapassou o limite permitido de ") + QString::number(dias)
        + QStringLiteral(" dias") + (uteis ? QStringLiteral(" úteis") : QString())
        + QStringLiteral("! Verificar o Parametro \"Dias Máximo Entrega\" nos cadastro de Parametro Comercial!"));
}

} // namespace orders
