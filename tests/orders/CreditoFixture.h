#pragma once
// The credit situation the credit tests start from, and the chain they add to it.
#include "support/DbFixture.h"

#include <QString>

namespace otest {

// Customer 1 blocked by its limit: 1000 of credit, 300 owed and 200 in pending orders; the category's 10%
// tolerance, blocking by the limit; a card species (2) the agent may use.
inline void creditoBloqueado(test::DbFixture& fx)
{
    fx.execScript(QStringLiteral(
        "UPDATE TORVA_VEN.CATEGORIA_PEDIDO SET TOLERANCIA = 10, BLOQUEIO_POR_LIMITE = 1;"
        "UPDATE TORVA_FIN.CLIENTE SET BLOQUEIO_LIMITE = 1, CGC = '11111111000100';"
        "INSERT INTO main.SUITEDB_CREDITO_CLIENTE (CODIGO_CLIENTE, LIMITE_CREDITO, VALOR_DEBITO, PEDIDOS_PENDENTES) "
        "VALUES (1, 1000, 300, 200);"
        "INSERT INTO TORVA_FIN.ESPECIE_COBRANCA (CODIGO_ESPECIE, ID_ESPECIE_COBRANCA, DESCRICAO, TIPO) VALUES (2, 2, 'Cartão', 'CT');"
        "INSERT INTO TORVA_FIN.ESPECIE_COBRANCA_REPRES (CODIGO_REPRESENTANTE, ID_ESPECIE_COBRANCA, PEDIDO_MINIMO) VALUES (31, 2, 0);"));
}

// A second customer, the head office of a chain whose branch is customer 1.
inline void matriz(test::DbFixture& fx, double limitePedido)
{
    fx.execScript(
        QStringLiteral(
            "INSERT INTO TORVA_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, NOME, FANTASIA) VALUES (102, 2, 'Matriz', 'Matriz');"
            "INSERT INTO TORVA_FIN.CLIENTE (CODIGO_CLIENTE, ID_ENTIDADE, RAZAO_SOCIAL, CGC, LIMITE_PEDIDO) "
            "VALUES (2, 102, 'Matriz Ltda', '22222222000100', %1);"
            "UPDATE TORVA_FIN.CLIENTE SET CGC_MATRIZ = '22222222000100' WHERE CODIGO_CLIENTE = 1;")
            .arg(limitePedido));
}

} // namespace otest
