// TORVA_FIN.PKG_CLIENTE computes a customer's credit figures (limit, open debt, pending orders) from its
// receivables and orders, and gives its name and delivery address as documents print them; the stand-in
// reads the figures from main.SUITEDB_CREDITO_CLIENTE (0 for a customer without a row), the name by the
// company's TIPO_NOME_CLIENTE ('R' legal name, else trade name) and the address from the place's row (the
// customer's own address for place 0 or one it does not have).
#include "suitedb/routines/Routines.h"
#include "suitedb/server/Connection.h"

#include <QStringList>

namespace suitedb::routines {

namespace {

QVariant figura(Connection& c, const char* sql, const QVariant& cliente)
{
    const QVariant v = c.value(sql, {cliente});
    return v.isNull() ? QVariant(0.0) : v;
}

// "Rua X, 10 - Centro - Campo Grande/MS", leaving out the parts that are empty.
QVariant endereco(const std::vector<QVariant>& linha)
{
    const auto parte = [&](size_t i) { return i < linha.size() ? linha[i].toString().trimmed() : QString(); };
    QString rua = parte(0);
    if (!parte(1).isEmpty())
        rua += (rua.isEmpty() ? QString() : QStringLiteral(", ")) + parte(1);
    QString cidade = parte(3);
    if (!parte(4).isEmpty())
        cidade += (cidade.isEmpty() ? QString() : QStringLiteral("/")) + parte(4);
    QStringList partes;
    for (const QString& p : {rua, parte(2), cidade})
        if (!p.isEmpty())
            partes << p;
    return partes.isEmpty() ? QVariant() : QVariant(partes.join(QStringLiteral(" - ")));
}

} // namespace

void registerTorvaFinPkgCliente()
{
    const std::vector<Param> cliente{{QStringLiteral("P_CODIGO_CLIENTE")}};
    registerFunction(
        QStringLiteral("TORVA_FIN.PKG_CLIENTE.LIMITE_CREDITO"), cliente, "NUMBER", [](Connection& c, const Args& a) {
            return figura(c, "SELECT LIMITE_CREDITO FROM main.SUITEDB_CREDITO_CLIENTE WHERE CODIGO_CLIENTE = ?", a[0]);
        });
    registerFunction(
        QStringLiteral("TORVA_FIN.PKG_CLIENTE.VALOR_DEBITO"), cliente, "NUMBER", [](Connection& c, const Args& a) {
            return figura(c, "SELECT VALOR_DEBITO FROM main.SUITEDB_CREDITO_CLIENTE WHERE CODIGO_CLIENTE = ?", a[0]);
        });
    // The two further arguments narrow the orders in the suite (0, 0: all of them); the stand-in ignores them.
    registerFunction(QStringLiteral("TORVA_FIN.PKG_CLIENTE.PEDIDOS_PENDENTES"),
                     {{QStringLiteral("P_CODIGO_CLIENTE")},
                      {QStringLiteral("P_SEQUENCIAL_PEDIDO"), Mode::In, true},
                      {QStringLiteral("P_CODIGO_EMPRESA"), Mode::In, true}},
                     "NUMBER", [](Connection& c, const Args& a) {
                         return figura(
                             c, "SELECT PEDIDOS_PENDENTES FROM main.SUITEDB_CREDITO_CLIENTE WHERE CODIGO_CLIENTE = ?",
                             a[0]);
                     });
    registerFunction(QStringLiteral("TORVA_FIN.PKG_CLIENTE.RETORNA_NOME_CLIENTE"),
                     {{QStringLiteral("P_CODIGO_CLIENTE")}, {QStringLiteral("P_CODIGO_EMPRESA")}}, "VARCHAR2",
                     [](Connection& c, const Args& a) {
                         return c.value(
                             "SELECT CASE WHEN (SELECT PA.TIPO_NOME_CLIENTE FROM TORVA_VEN.PARAMETROS PA "
                             "WHERE PA.CODIGO_EMPRESA = ?) = 'R' THEN C.RAZAO_SOCIAL ELSE C.NOME_FANTAZIA END "
                             "FROM TORVA_FIN.CLIENTE C WHERE C.CODIGO_CLIENTE = ?",
                             {a[1], a[0]});
                     });
    registerFunction(QStringLiteral("TORVA_FIN.PKG_CLIENTE.RETORNA_LOCAL_ENTREGA"),
                     {{QStringLiteral("P_CODIGO_CLIENTE")}, {QStringLiteral("P_SEQUENCIAL_LOCAL_ENTREGA")}}, "VARCHAR2",
                     [](Connection& c, const Args& a) {
                         auto linhas =
                             c.rows("SELECT ENDERECO, NUMERO, BAIRRO, CIDADE, UF FROM TORVA_FIN.LOCAL_ENTREGA "
                                    "WHERE CODIGO_CLIENTE = ? AND SEQUENCIAL_LOCAL_ENTREGA = ?",
                                    {a[0], a[1]});
                         if (linhas.empty())
                             linhas = c.rows("SELECT ENDERECO, NUMERO, BAIRRO, CIDADE, UF FROM TORVA_FIN.CLIENTE "
                                             "WHERE CODIGO_CLIENTE = ?",
                                             {a[0]});
                         return linhas.empty() ? QVariant() : endereco(linhas.front());
                     });
}

} // namespace suitedb::routines
