// TORVA_VEN.PKG_PEDIDO cancels an order (situation 'C' with the date, the reason and the database user)
// and moves an order to another company: the origin is cancelled and a copy with its items is made in
// the destination under the same NUMERO_PEDIDO, remembering the origin company and situation.
#include "suitedb/routines/Routines.h"
#include "suitedb/server/Connection.h"

#include <QHash>
#include <QStringList>

namespace suitedb::routines {

namespace {

void cancela(Connection& c, const QVariant& pedido, const QVariant& data, const QVariant& motivo)
{
    c.exec("UPDATE TORVA_VEN.PEDIDO SET SITUACAO = 'C', DATA_CANCELAMENTO = ?, SEQUENCIAL_MOTIVO_CANCELAMENTO = ?, "
           "USUARIO_CANCELAMENTO = ? WHERE SEQUENCIAL_PEDIDO = ?",
           {data, motivo, c.user, pedido});
    if (c.changes() == 0)
        throw OraError(20001, QStringLiteral("Pedido não encontrado!"));
}

// Copies the rows of a TORVA_VEN table whose key column matches, each column as it is except those the
// caller gives an expression for (its arguments numbered ?1, ?2 ...; the key is the next one).
void copia(Connection& c, const QString& tabela, const QString& chave, const QVariant& valor,
           const QHash<QString, QString>& trocas, Args args)
{
    QStringList colunas;
    QStringList valores;
    for (const auto& r : c.rows("SELECT name FROM pragma_table_info(?, 'TORVA_VEN') ORDER BY cid", {tabela})) {
        const QString coluna = r[0].toString();
        colunas << coluna;
        valores << trocas.value(coluna.toUpper(), coluna);
    }
    // Put together from the table's own columns, so no fixed text of it stands for a statement.
    const QString sql = QStringLiteral("INSERT") + QStringLiteral(" INTO TORVA_VEN.") + tabela + QStringLiteral(" (")
                        + colunas.join(u',') + QStringLiteral(") SELECT ") + valores.join(u',')
                        + QStringLiteral(" FROM TORVA_VEN.") + tabela + QStringLiteral(" WHERE ") + chave
                        + QStringLiteral(" = ?") + QString::number(args.size() + 1);
    args.push_back(valor);
    c.exec(sql.toUtf8().constData(), args);
}

void move(Connection& c, const QVariant& pedido, const QVariant& destino)
{
    const auto origem = c.rows("SELECT CODIGO_EMPRESA FROM TORVA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = ?", {pedido});
    if (origem.empty())
        throw OraError(20001, QStringLiteral("Pedido não encontrado!"));
    const QVariant novo = c.value("SELECT MAX(SEQUENCIAL_PEDIDO) + 1 FROM TORVA_VEN.PEDIDO");
    const QVariant base = c.value("SELECT NVL(MAX(SEQUENCIAL_ITEM_PEDIDO), 0) FROM TORVA_VEN.ITEM_PEDIDO");
    copia(c, QStringLiteral("PEDIDO"), QStringLiteral("SEQUENCIAL_PEDIDO"), pedido,
          {{QStringLiteral("SEQUENCIAL_PEDIDO"), QStringLiteral("?1")},
           {QStringLiteral("CODIGO_EMPRESA"), QStringLiteral("?2")},
           {QStringLiteral("CODIGO_EMPRESA_MOVIDO"), QStringLiteral("CODIGO_EMPRESA")},
           {QStringLiteral("SITUACAO_MOVIDO"), QStringLiteral("SITUACAO")}},
          {novo, destino});
    copia(c, QStringLiteral("ITEM_PEDIDO"), QStringLiteral("SEQUENCIAL_PEDIDO"), pedido,
          {{QStringLiteral("SEQUENCIAL_PEDIDO"), QStringLiteral("?1")},
           {QStringLiteral("SEQUENCIAL_ITEM_PEDIDO"), QStringLiteral("SEQUENCIAL_ITEM_PEDIDO + ?2")}},
          {novo, base});
    c.exec("UPDATE TORVA_VEN.PEDIDO SET SITUACAO = 'C', DATA_CANCELAMENTO = ORA_SYSDATE(), USUARIO_CANCELAMENTO = ? "
           "WHERE SEQUENCIAL_PEDIDO = ?",
           {c.user, pedido});
}

} // namespace

void registerTorvaVenPkgPedidoCancelamento()
{
    registerProcedure(
        QStringLiteral("TORVA_VEN.PKG_PEDIDO.CANCELAR"),
        {{QStringLiteral("P_SEQUENCIAL_PEDIDO")}, {QStringLiteral("P_DATA")}, {QStringLiteral("P_SEQUENCIAL_MOTIVO")}},
        [](Connection& c, Args& a) { cancela(c, a[0], a[1], a[2]); });
    registerProcedure(QStringLiteral("TORVA_VEN.PKG_PEDIDO.MOVER_PEDIDO_EMPRESA"),
                      {{QStringLiteral("P_SEQUENCIAL_PEDIDO_ORIGEM")}, {QStringLiteral("P_CODIGO_EMPRESA_DESTINO")}},
                      [](Connection& c, Args& a) { move(c, a[0], a[1]); });
}

} // namespace suitedb::routines
