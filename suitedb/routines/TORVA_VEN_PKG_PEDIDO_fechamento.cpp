// TORVA_VEN.PKG_PEDIDO validates an order before it is closed and turns a closed order's chain distribution
// into orders; the stand-in refuses the orders listed in SUITEDB_PEDIDO_RECUSADO with their text, generates
// one order per destination column of an approved distributing order (cancelling the main one) and removes
// those orders again.
#include "suitedb/routines/Routines.h"
#include "suitedb/server/Connection.h"

namespace suitedb::routines {

namespace {

// Destination n of the order's distribution rows: the first customer code given for it, null when unused.
QVariant destino(Connection& c, const QVariant& pedido, int n)
{
    // A column name cannot be a bound argument, so it is put into the text; n comes only from the
    // loop in geraPedidos, and both %1 marks take the same name, such as D.CODIGO_CLIENTE_7.
    const QByteArray sql =
        QStringLiteral("SELECT %1 FROM TORVA_VEN.PEDIDO_DISTRIBUICAO_REDE D "
                       "JOIN TORVA_VEN.ITEM_PEDIDO I ON I.SEQUENCIAL_ITEM_PEDIDO = D.SEQUENCIAL_ITEM_PEDIDO "
                       "WHERE I.SEQUENCIAL_PEDIDO = ? AND %1 IS NOT NULL "
                       "ORDER BY D.ID_PEDIDO_DISTRIBUICAO_REDE LIMIT 1")
            .arg(QStringLiteral("D.CODIGO_CLIENTE_") + QString::number(n))
            .toUtf8();
    return c.value(sql.constData(), {pedido});
}

// The flag is the name of the TORVA_VEN.PEDIDO column that must be 1 for the order to be
// distributed; it goes into the SQL text, so it must stay a fixed name given by the registrations
// below.
void geraPedidos(Connection& c, const QVariant& pedido, const char* flag)
{
    // An order that itself came from a distribution has SEQUENCIAL_PEDIDO_ORIGEM set and is not
    // distributed again. A main order already turned into orders is in situation 'C', so a
    // repeated call generates no duplicates.
    const QByteArray distribui =
        QStringLiteral("SELECT COUNT(*) FROM TORVA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = ? "
                       "AND SITUACAO = 'A' AND NVL(%1, 0) = 1 AND SEQUENCIAL_PEDIDO_ORIGEM IS NULL")
            .arg(QLatin1String(flag))
            .toUtf8();
    // An unknown order also counts 0, so it ends here quietly instead of raising.
    if (c.value(distribui.constData(), {pedido}).toLongLong() == 0)
        return;
    bool gerou = false;
    // The bound must match the numbered columns of PEDIDO_DISTRIBUICAO_REDE, since each n is used
    // to build a column name.
    for (int n = 1; n <= 50; ++n) {
        const QVariant cliente = destino(c, pedido, n);
        // An unused destination is skipped rather than ending the loop: customers in columns 1 and
        // 3 only still give two orders.
        if (cliente.isNull())
            continue;
        // The number is drawn before the insert because the header uses it as both key and
        // NUMERO_PEDIDO, and the items below need it as well.
        const QVariant filho = c.value("SELECT ORA_NEXTVAL('TORVA_VEN.SQ_PEDIDO')");
        // The header is copied from the main order except for the customer.
        // SEQUENCIAL_PEDIDO_ORIGEM keeps the link by which DESFAZ_PEDIDO_DISTRIB_REDE finds these
        // orders later.
        c.exec(
            "INSERT INTO TORVA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, CODIGO_EMPRESA, DATA_EMISSAO, CODIGO_CLIENTE, "
            "CODIGO_REPRESENTANTE, SEQUENCIAL_CATEGORIA_PEDIDO, SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_CONDICAO_PAGAMENTO, "
            "ID_ESPECIE_COBRANCA, SEQUENCIAL_REGIAO_VENDA, USUARIO_DIGITACAO, SITUACAO, FECHADO, SEQUENCIAL_PEDIDO_ORIGEM) "
            "SELECT ?, ?, CODIGO_EMPRESA, DATA_EMISSAO, ?, CODIGO_REPRESENTANTE, SEQUENCIAL_CATEGORIA_PEDIDO, "
            "SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_CONDICAO_PAGAMENTO, ID_ESPECIE_COBRANCA, SEQUENCIAL_REGIAO_VENDA, "
            "USUARIO_DIGITACAO, 'A', 1, SEQUENCIAL_PEDIDO FROM TORVA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = ?",
            {filho, filho, cliente, pedido});
        // Only items with a quantity above 0 for this destination are taken: with 10 of one item
        // and null of another in QUANTIDADE_2, the second order gets just the first item, at the
        // main order's unit price.
        const QByteArray itens =
            QStringLiteral("SELECT I.SEQUENCIAL_PRODUTO, %1, I.VALOR_UNITARIO, I.TIPO_UNIDADE_MEDIDA "
                           "FROM TORVA_VEN.ITEM_PEDIDO I JOIN TORVA_VEN.PEDIDO_DISTRIBUICAO_REDE D "
                           "ON D.SEQUENCIAL_ITEM_PEDIDO = I.SEQUENCIAL_ITEM_PEDIDO "
                           "WHERE I.SEQUENCIAL_PEDIDO = ? AND NVL(%1, 0) > 0 "
                           "ORDER BY I.SEQUENCIAL_ITEM_PEDIDO")
                .arg(QStringLiteral("D.QUANTIDADE_") + QString::number(n))
                .toUtf8();
        for (const auto& item : c.rows(itens.constData(), {pedido}))
            c.exec(
                "INSERT INTO TORVA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, QUANTIDADE, "
                "VALOR_UNITARIO, TIPO_UNIDADE_MEDIDA, EXPEDIDO) VALUES (ORA_NEXTVAL('TORVA_VEN.SQ_ITEM_PEDIDO'), ?, ?, ?, ?, ?, 0)",
                {filho, item[0], item[1], item[2], item[3]});
        gerou = true;
    }
    // Without a destination customer nothing was generated, and the main order stays in situation
    // 'A'.
    if (gerou)
        c.exec(
            "UPDATE TORVA_VEN.PEDIDO SET SITUACAO = 'C', DATA_CANCELAMENTO = ORA_SYSDATE() WHERE SEQUENCIAL_PEDIDO = ?",
            {pedido});
}

} // namespace

void registerTorvaVenPkgPedidoFechamento()
{
    const std::vector<Param> pedido{{QStringLiteral("P_SEQUENCIAL_PEDIDO")}};
    registerFunction(
        QStringLiteral("TORVA_VEN.PKG_PEDIDO.VALIDAR_PEDIDO"), pedido, "VARCHAR2", [](Connection& c, const Args& a) {
            // The text found is the refusal; an order that is not listed has none.
            return c.value("SELECT MENSAGEM FROM SUITEDB_PEDIDO_RECUSADO WHERE SEQUENCIAL_PEDIDO = ?", {a[0]});
        });
    registerProcedure(QStringLiteral("TORVA_VEN.PKG_PEDIDO.GERA_PEDIDO_DISTRIBUICAO_REDE"), pedido,
                      [](Connection& c, Args& a) { geraPedidos(c, a[0], "DISTRIBUICAO_REDE"); });
    registerProcedure(QStringLiteral("TORVA_VEN.PKG_PEDIDO.GERA_PEDIDO_DISTRIBUICAO_FILHO"), pedido,
                      [](Connection& c, Args& a) { geraPedidos(c, a[0], "DISTRIBUIR_PEDIDO_FILHO"); });
    registerProcedure(QStringLiteral("TORVA_VEN.PKG_PEDIDO.DESFAZ_PEDIDO_DISTRIB_REDE"), pedido,
                      [](Connection& c, Args& a) {
                          // The items go first because they are found through their orders'
                          // SEQUENCIAL_PEDIDO_ORIGEM; with the orders deleted first, the subquery
                          // would find nothing and the items would stay behind.
                          c.exec("DELETE FROM TORVA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO IN "
                                 "(SELECT SEQUENCIAL_PEDIDO FROM TORVA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO_ORIGEM = ?)",
                                 {a[0]});
                          c.exec("DELETE FROM TORVA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO_ORIGEM = ?", {a[0]});
                      });
}

} // namespace suitedb::routines
