// TORVA_VEN.ATUALIZA_HIST_CREDITO_CLIENTE brings a customer's credit figures from the central database into
// TORVA_VEN.HISTORICO_LIMITE_CREDITO_RPL; the stand-in writes a row from main.SUITEDB_CREDITO_CLIENTE and
// answers P_ATUALIZOU 1, unless main.SUITEDB_HIST_CREDITO_RESPOSTA makes it raise or answer otherwise.
#include "suitedb/routines/Routines.h"
#include "suitedb/server/Connection.h"

#include <QStringList>

namespace suitedb::routines {

namespace {

// The answer of this call: the first of the customer's listed answers (consumed, the last one stays).
int resposta(Connection& c, const QVariant& cliente)
{
    const auto linhas = c.rows("SELECT RESPOSTAS, NVL(FALHA, 0) FROM main.SUITEDB_HIST_CREDITO_RESPOSTA "
                               "WHERE CODIGO_CLIENTE = ?",
                               {cliente});
    if (linhas.empty())
        return 1;
    // FALHA is tested before the list is read, so a raising call consumes no answer and the next
    // one raises again while the flag stays 1.
    if (linhas.front()[1].toInt() == 1)
        throw OraError(20001, QStringLiteral("Não foi possível conectar ao banco de dados central."));
    // Empty parts are dropped, so '0,,1' holds two answers; a null or empty list holds none and
    // falls back to 1, as if the customer had no row.
    QStringList respostas = linhas.front()[0].toString().split(QLatin1Char(','), Qt::SkipEmptyParts);
    if (respostas.isEmpty())
        return 1;
    // Spaces around a number are accepted; text that is not a number becomes 0, which writes no
    // history row.
    const int primeira = respostas.front().trimmed().toInt();
    // With '0,1' the first call returns 0 and stores '1'; the second returns 1 and leaves the list
    // alone, so later calls keep returning 1.
    if (respostas.size() > 1) {
        respostas.removeFirst();
        c.exec("UPDATE main.SUITEDB_HIST_CREDITO_RESPOSTA SET RESPOSTAS = ? WHERE CODIGO_CLIENTE = ?",
               {respostas.join(QLatin1Char(',')), cliente});
    }
    return primeira;
}

} // namespace

void registerTorvaVenAtualizaHistCreditoCliente()
{
    registerProcedure(QStringLiteral("TORVA_VEN.ATUALIZA_HIST_CREDITO_CLIENTE"),
                      {{QStringLiteral("P_CODIGO_CLIENTE")},
                       {QStringLiteral("P_EMPRESA_LOCAL")},
                       {QStringLiteral("P_ATUALIZOU"), Mode::InOut}},
                      [](Connection& c, Args& a) {
                          // This comes first because it may raise, and then no history row is
                          // written and P_ATUALIZOU is not set.
                          const int atualizou = resposta(c, a[0]);
                          // The left join from DUAL yields a row even for a customer without
                          // credit figures, with every amount 0. The new id is the highest plus 1,
                          // or 1 in an empty table. A limit of 1000, a debt of 300 and pending
                          // orders of 250 give a total debt of 550 and 450 available.
                          if (atualizou == 1)
                              c.exec("INSERT INTO TORVA_VEN.HISTORICO_LIMITE_CREDITO_RPL (ID_HISTORICO_LIMITE_CREDITO, "
                                     "CODIGO_CLIENTE, DATA_ATUALIZACAO, VALOR_CREDITO_TOTAL, VALOR_DEBITO_FINANCEIRO, "
                                     "VALOR_DEBITO_PEDIDOS_PENDENTES, VALOR_DEBITO_TOTAL, VALOR_DISPONIVEL, "
                                     "OBSERVACAO_ATUALIZACAO, SITUACAO_ATUALIZACAO) "
                                     "SELECT (SELECT NVL(MAX(ID_HISTORICO_LIMITE_CREDITO), 0) + 1 "
                                     "FROM TORVA_VEN.HISTORICO_LIMITE_CREDITO_RPL), ?, ORA_SYSDATE(), "
                                     "NVL(S.LIMITE_CREDITO, 0), NVL(S.VALOR_DEBITO, 0), NVL(S.PEDIDOS_PENDENTES, 0), "
                                     "NVL(S.VALOR_DEBITO, 0) + NVL(S.PEDIDOS_PENDENTES, 0), "
                                     "NVL(S.LIMITE_CREDITO, 0) - NVL(S.VALOR_DEBITO, 0) - NVL(S.PEDIDOS_PENDENTES, 0), "
                                     "'Limite atualizado em ' || TO_CHAR(ORA_SYSDATE(), 'DD/MM/YYYY HH24:MI'), 1 "
                                     "FROM DUAL LEFT JOIN main.SUITEDB_CREDITO_CLIENTE S ON S.CODIGO_CLIENTE = ?",
                                     {a[0], a[0]});
                          a[2] = atualizou;
                      });
}

} // namespace suitedb::routines
