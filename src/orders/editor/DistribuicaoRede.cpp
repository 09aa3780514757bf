/*
 * Reads and writes the destination columns of an order's distribution rows, finding them by the
 * order's SEQUENCIAL_PEDIDO. Rows are generated first, and a destination is then written to one
 * numbered column on all of them. Column numbers are checked both when read and when written,
 * because the number becomes part of the statement text and cannot be bound as a parameter.
 */
#include "orders/editor/DistribuicaoRede.h"

#include "frame/TempQuery.h"
#include "orders/Statements.h"
#include "orders/editor/DigitacaoPedidoDetalheDistribuicaoSql.h"
#include "platform/Lit.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/Query.h"

namespace orders::distribuicao {

using platform::lit;

int coluna(const QVariant& numero)
{
    bool ok = false;
    const int n = numero.toInt(&ok);
    // The integer is compared with the original value as well, so 7.4 is refused instead of
    // passing as column 7. Both 0 and 51 fall outside the range.
    if (!ok || n < 1 || n > kColunas || numero.toDouble() != n)
        throw platform::data::DatabaseError(
            QStringLiteral("Coluna de distribuição inválida: %1").arg(numero.toString()));
    return n;
}

std::map<int, QVariant> destinos(const QVariant& pedido)
{
    std::map<int, QVariant> out;
    const auto q = frame::openQuery(lit(orders::editor::kLocalizaColuna), {{"SEQUENCIAL_PEDIDO", pedido}});
    for (; !q->eof(); q->next())
        out[coluna(q->fieldByName(QStringLiteral("COLUNA"))->value())] =
            q->fieldByName(QStringLiteral("CODIGO_CLIENTE"))->value();
    return out;
}

void geraLinhas(const QVariant& pedido)
{
    frame::execQuery(lit(orders::editor::kGeraLinhas), {{"SEQUENCIAL_PEDIDO", pedido}});
}

void defineDestino(const QVariant& pedido, int n, const QVariant& codigo, bool limpa)
{
    // Only the column number is put into the text, after coluna() has checked it; the code and the
    // order are bound.
    const QString sql = lit(limpa ? orders::editor::kDefineDestinoLimpo : orders::editor::kDefineDestino);
    frame::execQuery(sql.arg(coluna(n)), {{"CODIGO_CLIENTE", codigo}, {"SEQUENCIAL_PEDIDO", pedido}});
}

void excluiLinhas(const QVariant& pedido)
{
    frame::execQuery(lit(orders::editor::kExcluiDistribuicao), {{"SEQUENCIAL_PEDIDO", pedido}});
}

} // namespace orders::distribuicao

platform::data::StatementList orders::catalogue::DistribuicaoRede()
{
    using namespace orders::editor;
    using platform::data::Runs;
    return {
        {"DistribuicaoRede.Q_LocalizaColuna", kLocalizaColuna},
        {"DistribuicaoRede.GeraLinhas", kGeraLinhas},
        {"DistribuicaoRede.DefineDestino", kDefineDestino, Runs::OnDemand, {{"%1", "7"}}},
        {"DistribuicaoRede.DefineDestinoLimpo", kDefineDestinoLimpo, Runs::OnDemand, {{"%1", "7"}}},
        {"DistribuicaoRede.ExcluiDistribuicao", kExcluiDistribuicao},
    };
}
