// The large demo database, made small: the day shape of a meat packer (manifests per working day, orders
// per manifest, items per order), every manifest state and link, re-deliveries gone out and waiting, open
// orders of the last days, price releases and credit-limit requests, every row the order screens join an order
// to, no row pointing at a row that is not there; the demo user logs on to it, and the
// same seed makes the same rows.
#include "RewritingSqliteConnection.h"

#include "suitedb/generator/Calendar.h"
#include "suitedb/generator/Generator.h"
#include "suitedb/suitedb.h"

#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using suitedbtest::RewritingSqliteConnection;

namespace {

// Generated keys lie above the small demo's.
constexpr const char* kGenerated = "SEQUENCIAL_ROMANEIO >= 100000";

// The checks use this in two directions: a state that has to occur wants more than 0, a broken
// link wants exactly 0.
qint64 count(RewritingSqliteConnection& c, const QString& sql) { return c.value(sql).toLongLong(); }

// Boils a database down to one line of text, so that two folders can be compared with a single
// string comparison. It takes counts, sums and maxima over items, receivables, manifests and
// customers, and none of these depends on the order in which rows are read. The slashes keep
// neighbouring figures apart: without them 1 and 23 would read the same as 12 and 3.
QString fingerprint(const QString& folder)
{
    RewritingSqliteConnection c(folder, suitedb::demoUser(), suitedb::demoPassword());
    // The NVL around SEQUENCIAL_ROMANEIO_MESTRE matters: a null there would make the whole term
    // null, and SUM would skip the manifest. With it, a released manifest 100005 without a master
    // adds 100005 * 1 + 0 = 100005.
    return c
        .value(QStringLiteral(
            "SELECT (SELECT COUNT(*) || '/' || SUM(QUANTIDADE * VALOR_UNITARIO) FROM TORVA_VEN.ITEM_PEDIDO) || '/' || "
            "(SELECT SUM(VALOR) || '/' || SUM(NVL(DATA_BAIXA, 0)) FROM TORVA_FIN.TITULO_RECEBER) || '/' || "
            "(SELECT SUM(SEQUENCIAL_ROMANEIO * LIBERADO + NVL(SEQUENCIAL_ROMANEIO_MESTRE, 0)) FROM TORVA_VEN.ROMANEIO) "
            "|| '/' || (SELECT MAX(CGC) || MAX(NOME) FROM TORVA_FIN.CLIENTE) FROM DUAL"))
        .toString();
}

} // namespace

// One small database is generated and every check but the last reads it through the same
// connection: first the counts per day, manifest and order, then the states that have to occur,
// then the links that must not be broken. The lower bounds on the keys, such as 100000 for
// manifests and 1000000 for orders, keep the small demo's rows out of the checks that are about
// generated rows alone. Most checks are EXPECTs, so one run reports all that is wrong and not just
// the first failure.
TEST(DemoGenerator, MakesTheDayShapeOfAMeatPackerWithEveryStateAndNoDanglingKeyTheSameForOneSeed)
{
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("large"));
    // The same options object serves the second run at the end, so it must not change in between,
    // or the comparison of the two databases would mean nothing.
    suitedb::generator::Options options;
    options.days = 8;
    options.seed = 7;
    // The result carries the first day, today and the number of working days as the generator saw
    // them; the checks below count from these and not from a clock of their own.
    const auto made = suitedb::generator::generate(folder, options);
    EXPECT_TRUE(suitedb::isCurrent(folder)); // the host takes it as it stands
    RewritingSqliteConnection c(folder, suitedb::demoUser(), suitedb::demoPassword());

    // 100 to 200 manifests per working day (sub-manifests aside), 20 orders each on average, 5 to 10 items.
    QSqlQuery days(c.db());
    // Dates are day numbers with the time as a fraction, so the cast gathers a whole day in one
    // group: 45000.25 and 45000.75 both become 45000. A day without manifests gives no row at all,
    // so the loop cannot notice it; the comparison with the calendar further down does.
    ASSERT_TRUE(days.exec(QStringLiteral("SELECT CAST(DATA AS INTEGER), COUNT(*) FROM TORVA_VEN.ROMANEIO "
                                         "WHERE %1 AND TRANSBORDO_CARGA = 0 GROUP BY CAST(DATA AS INTEGER)")
                              .arg(QLatin1String(kGenerated))));
    int workingDays = 0;
    // The limits are held against each day and not against an average, so one thin or crowded day
    // fails and is named by its day number. Both ends, 100 and 200, are allowed.
    while (days.next()) {
        ++workingDays;
        EXPECT_GE(days.value(1).toInt(), 100) << "day " << days.value(0).toInt();
        EXPECT_LE(days.value(1).toInt(), 200) << "day " << days.value(0).toInt();
    }
    int calendarDays = 0; // every day but Sunday, and today
    // Both ends are included: from 45000 to 45008 the loop looks at nine days. Today is passed
    // along because it counts as a working day even when it falls on a Sunday.
    for (double day = made.firstDay; day <= made.today; ++day)
        calendarDays += suitedb::generator::isWorkingDay(day, made.today) ? 1 : 0;
    // The same number is reached in three ways: from the rows stored, from the calendar, and from
    // what the generator reports. A working day left without manifests, or a manifest dated on a
    // Sunday before today, makes the first two differ.
    EXPECT_EQ(workingDays, calendarDays);
    EXPECT_EQ(made.workingDays, calendarDays);
    // Keeps the equalities above from holding over next to nothing. Eight days in a row contain at
    // most two Sundays, which leaves six.
    EXPECT_GE(workingDays, 6);
    // The inner query counts the orders of each manifest and the outer one averages over
    // manifests, so a day with many manifests weighs more than a quiet one. The join drops orders
    // that are on no manifest yet. Re-deliveries are left out because they come on top of a
    // manifest's own orders and would lift the average; NVL lets an order with a null REENTREGA
    // count as an ordinary one.
    const double perManifest =
        c
            .value(QStringLiteral(
                "SELECT AVG(N) FROM (SELECT COUNT(*) N FROM TORVA_VEN.PEDIDO P JOIN TORVA_VEN.ROMANEIO R "
                "ON R.SEQUENCIAL_ROMANEIO = P.SEQUENCIAL_ROMANEIO WHERE R.TRANSBORDO_CARGA = 0 AND NVL(P.REENTREGA, 0) = 0 "
                "GROUP BY R.SEQUENCIAL_ROMANEIO)"))
            .toDouble();
    // The count varies from manifest to manifest, so any average from 18 to 22 will do.
    EXPECT_NEAR(perManifest, 20, 2);
    // 5 to 10 items an order; a few big ones of 15 to 25.
    EXPECT_EQ(
        c.value(QStringLiteral("SELECT MIN(N) || '-' || MAX(N) FROM (SELECT COUNT(*) N FROM TORVA_VEN.ITEM_PEDIDO "
                               "WHERE SEQUENCIAL_PEDIDO >= 1000000 GROUP BY SEQUENCIAL_PEDIDO)"))
            .toString()
            .toStdString(),
        "5-25");
    // The share of orders with more than 10 items: each order gives 1.0 or 0, and the average of
    // these is the fraction, so 40 big orders in 1000 give 0.04. The range 5-25 checked above
    // would also come out with a single order of 25 items; this shows that big orders are few but
    // not freak cases.
    const double big =
        c.value(QStringLiteral("SELECT AVG(CASE WHEN N > 10 THEN 1.0 ELSE 0 END) FROM (SELECT COUNT(*) N "
                               "FROM TORVA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO >= 1000000 "
                               "GROUP BY SEQUENCIAL_PEDIDO)"))
            .toDouble();
    // Both limits are strict: the share has to lie between 2 and 6 percent, with neither end
    // allowed.
    EXPECT_GT(big, 0.02);
    EXPECT_LT(big, 0.06);

    // Every state, link and side of the history is there.
    const QStringList present{
        QStringLiteral("TORVA_VEN.ROMANEIO WHERE %1 AND SITUACAO = 'C' AND DATA_CANCELAMENTO IS NOT NULL"),
        QStringLiteral("TORVA_VEN.ROMANEIO WHERE %1 AND SITUACAO = 'A' AND LIBERADO = 0 AND TRUNC(DATA) = %2"),
        QStringLiteral("TORVA_VEN.ROMANEIO WHERE %1 AND LIBERADO = 1 AND EXPEDIDO = 0 AND NUMERO_LACRE IS NOT NULL"),
        QStringLiteral(
            "TORVA_VEN.ROMANEIO WHERE %1 AND EXPEDIDO = 1 AND ID_PESAGEM IS NOT NULL AND DATA_BAIXA IS NOT NULL"),
        QStringLiteral(
            "TORVA_VEN.ROMANEIO WHERE %1 AND TRANSBORDO_CARGA = 1 AND SEQUENCIAL_ROMANEIO_MESTRE IS NOT NULL"),
        QStringLiteral(
            "TORVA_VEN.ROMANEIO WHERE %1 AND TRANSBORDO_CARGA = 0 AND SEQUENCIAL_ROMANEIO_MESTRE IS NOT NULL"),
        QStringLiteral("TORVA_VEN.ROMANEIO WHERE %1 AND SEQUENCIAL_ROMANEIO_FRETE IS NOT NULL"),
        QStringLiteral("TORVA_VEN.ROMANEIO WHERE %1 AND CODIGO_EMPRESA = 2 AND TRUNC(DATA) = %2"),
        QStringLiteral("TORVA_VEN.CONTROLE_PEDIDO_ENTREGAS WHERE %1 AND SITUACAO IN ('P', 'F')"),
        QStringLiteral("TORVA_VEN.BOLETIM_OCORRENCIA_DEV B WHERE B.ID_BOLETIM_OCORRENCIA_DEV >= 100000 AND NOT EXISTS "
                       "(SELECT 1 FROM TORVA_VEN.CONTROLE_PEDIDO_ENTREGAS E "
                       "WHERE E.ID_BOLETIM_OCORRENCIA_DEV = B.ID_BOLETIM_OCORRENCIA_DEV)"),
        QStringLiteral("TORVA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO >= 1000000 AND DATA_BAIXA IS NULL"),
        QStringLiteral("TORVA_PEC.FRETE_CTRC WHERE SEQUENCIAL_FRETE >= 100000"),
        QStringLiteral("TORVA_VEN.LIBERACAO_PRECO WHERE ID_LIBERACAO_PRECO >= 100000 AND CODIGO_EMPRESA = 2 "
                       "AND DATA_VENCIMENTO = TRUNC(SYSDATE)"),
        QStringLiteral("TORVA_FIN.LIMITE_SOLICITACAO WHERE ID_LIMITE_SOLICITACAO >= 100000 AND SITUACAO = 'P'"),
        QStringLiteral("TORVA_FIN.LIMITE_SOLICITACAO WHERE ID_LIMITE_SOLICITACAO >= 100000 AND SITUACAO = 'A' "
                       "AND VALOR_APROVADO > 0"),
        QStringLiteral("TORVA_FIN.LIMITE_SOLICITACAO WHERE ID_LIMITE_SOLICITACAO >= 100000 AND SITUACAO = 'C'"),
    };
    // Today is the generator's, which a run across midnight keeps.
    for (const QString& what : present)
        EXPECT_GT(count(c, QStringLiteral("SELECT COUNT(*) FROM ")
                               + QString(what)
                                     .replace(QStringLiteral("%1"), QLatin1String(kGenerated))
                                     .replace(QStringLiteral("%2"), QString::number(made.today))),
                  0)
            << qPrintable(what);
    // The load assembly has a day's work waiting for each company: the orders of the last three working
    // days, a weekend or not between them.
    double firstWaiting = made.today;
    // Goes back one calendar day at a time until three working days are covered, so a Sunday on
    // the way costs a step but is not counted. When today is a Monday, the three days are Friday,
    // Saturday and Monday, and firstWaiting ends on the Friday.
    while (suitedb::generator::workingDaysSince(firstWaiting - 1, made.today) < 3)
        --firstWaiting;
    // Each company is asked about separately, since plenty of orders in company 1 would otherwise
    // hide an empty company 2. Waiting means an open order, SITUACAO 'A', that has no manifest
    // yet.
    for (int company : {1, 2})
        EXPECT_GT(count(c, QStringLiteral("SELECT COUNT(*) FROM TORVA_VEN.PEDIDO WHERE CODIGO_EMPRESA = %1 "
                                          "AND SITUACAO = 'A' AND SEQUENCIAL_ROMANEIO IS NULL "
                                          "AND DATA_EMISSAO >= %2")
                               .arg(company)
                               .arg(firstWaiting)),
                  100)
            << "company " << company;

    // Nothing points at a row that is not there; an invoiced order has its invoice and receivables.
    QStringList dangling{
        QStringLiteral("TORVA_VEN.PEDIDO P WHERE P.SEQUENCIAL_ROMANEIO IS NOT NULL AND NOT EXISTS "
                       "(SELECT 1 FROM TORVA_VEN.ROMANEIO R WHERE R.SEQUENCIAL_ROMANEIO = P.SEQUENCIAL_ROMANEIO)"),
        QStringLiteral("TORVA_VEN.PEDIDO P WHERE NOT EXISTS "
                       "(SELECT 1 FROM TORVA_FIN.CLIENTE C WHERE C.CODIGO_CLIENTE = P.CODIGO_CLIENTE)"),
        QStringLiteral("TORVA_VEN.PEDIDO P WHERE P.SEQUENCIAL_LOCAL_ENTREGA IS NOT NULL AND NOT EXISTS "
                       "(SELECT 1 FROM TORVA_FIN.LOCAL_ENTREGA L WHERE L.SEQUENCIAL_LOCAL_ENTREGA = "
                       "P.SEQUENCIAL_LOCAL_ENTREGA AND L.CODIGO_CLIENTE = P.CODIGO_CLIENTE)"),
        QStringLiteral("TORVA_VEN.PEDIDO P WHERE P.SITUACAO = 'F' AND P.SEQUENCIAL_PEDIDO >= 1000000 AND NOT EXISTS "
                       "(SELECT 1 FROM TORVA_MAT.NOTA_SAIDA N WHERE N.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO)"),
        QStringLiteral(
            "TORVA_VEN.ITEM_PEDIDO I WHERE NOT EXISTS "
            "(SELECT 1 FROM TORVA_VEN.PEDIDO P WHERE P.SEQUENCIAL_PEDIDO = I.SEQUENCIAL_PEDIDO) "
            "OR NOT EXISTS (SELECT 1 FROM TORVA_VEN.PRODUTO R WHERE R.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO)"),
        QStringLiteral("TORVA_VEN.ITEM_PEDIDO_LOTE L WHERE NOT EXISTS (SELECT 1 FROM TORVA_VEN.ITEM_PEDIDO I "
                       "WHERE I.SEQUENCIAL_ITEM_PEDIDO = L.SEQUENCIAL_ITEM_PEDIDO AND I.EXPEDIDO = 1)"),
        QStringLiteral("TORVA_MAT.NOTA_SAIDA N WHERE N.SEQUENCIAL_ROMANEIO IS NOT NULL AND (NOT EXISTS "
                       "(SELECT 1 FROM TORVA_VEN.ROMANEIO R WHERE R.SEQUENCIAL_ROMANEIO = N.SEQUENCIAL_ROMANEIO AND "
                       "R.EXPEDIDO = 1) OR NOT EXISTS (SELECT 1 FROM TORVA_VEN.PEDIDO P "
                       "WHERE P.SEQUENCIAL_PEDIDO = N.SEQUENCIAL_PEDIDO))"),
        QStringLiteral("TORVA_MAT.NOTA_SAIDA N WHERE N.SEQUENCIAL_NOTA_SAIDA >= 1000000 AND NOT EXISTS "
                       "(SELECT 1 FROM TORVA_FIN.RELACIONAMENTO_TITULO_RECEBER T "
                       "WHERE T.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA)"),
        QStringLiteral(
            "TORVA_FIN.RELACIONAMENTO_TITULO_RECEBER T WHERE NOT EXISTS (SELECT 1 FROM TORVA_FIN.TITULO_RECEBER X "
            "WHERE X.SEQUENCIAL_TITULO = T.SEQUENCIAL_TITULO) OR NOT EXISTS (SELECT 1 FROM TORVA_MAT.NOTA_SAIDA N "
            "WHERE N.SEQUENCIAL_NOTA_SAIDA = T.SEQUENCIAL_NOTA_SAIDA)"),
        QStringLiteral(
            "TORVA_VEN.ROMANEIO R WHERE (R.SEQUENCIAL_ROMANEIO_MESTRE IS NOT NULL AND NOT EXISTS "
            "(SELECT 1 FROM TORVA_VEN.ROMANEIO M WHERE M.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO_MESTRE "
            "AND M.SITUACAO = 'A' AND TRUNC(M.DATA) = TRUNC(R.DATA))) OR (R.SEQUENCIAL_ROMANEIO_FRETE IS NOT "
            "NULL AND NOT EXISTS (SELECT 1 FROM TORVA_VEN.ROMANEIO F WHERE F.SEQUENCIAL_ROMANEIO = "
            "R.SEQUENCIAL_ROMANEIO_FRETE))"),
        QStringLiteral(
            "TORVA_VEN.ROMANEIO R WHERE R.ID_PESAGEM IS NOT NULL AND NOT EXISTS "
            "(SELECT 1 FROM TORVA_PEC.PESAGEM W WHERE W.ID_PESAGEM = R.ID_PESAGEM AND W.PLACA = R.PLACA_VEICULO)"),
        QStringLiteral(
            "TORVA_VEN.ROMANEIO R WHERE R.%1 AND (NOT EXISTS (SELECT 1 FROM TORVA_VEN.SETOR_ENTREGA S "
            "WHERE S.ID_SETOR_ENTREGA = R.ID_SETOR_ENTREGA) OR (R.CODIGO_MOTORISTA IS NOT NULL AND NOT EXISTS "
            "(SELECT 1 FROM TORVA_RH.FUNCIONARIO F WHERE F.CODIGO_FUNCIONARIO = R.CODIGO_MOTORISTA)))")
            .arg(QLatin1String(kGenerated)),
        QStringLiteral("TORVA_VEN.CONTROLE_PEDIDO_ENTREGAS E WHERE NOT EXISTS (SELECT 1 FROM TORVA_VEN.PEDIDO P "
                       "WHERE P.SEQUENCIAL_PEDIDO = E.SEQUENCIAL_PEDIDO AND P.SEQUENCIAL_ROMANEIO = "
                       "E.SEQUENCIAL_ROMANEIO_REENTREGA AND P.SEQUENCIAL_ROMANEIO_ANTERIOR = E.SEQUENCIAL_ROMANEIO)"),
        QStringLiteral(
            "TORVA_FIN.CLIENTE C WHERE C.CODIGO_CLIENTE >= 10000 AND (NOT EXISTS (SELECT 1 FROM "
            "TORVA_VEN.SETOR_ENTREGA S WHERE S.ID_SETOR_ENTREGA = C.ID_SETOR_ENTREGA) OR NOT EXISTS (SELECT 1 FROM TORVA_FIN.CIDADE X "
            "WHERE X.ID_CIDADE = C.CODIGO_CIDADE) OR NOT EXISTS (SELECT 1 FROM TORVA_VEN.ENTIDADE E "
            "WHERE E.ID_ENTIDADE = C.ID_ENTIDADE))"),
    };
    // Every generated order has the rows the order screens join it to; a released price names the item's
    // product and customer, at the table's price before.
    dangling << QStringLiteral(
        "TORVA_VEN.PEDIDO P WHERE P.SEQUENCIAL_PEDIDO >= 1000000 AND NOT EXISTS (SELECT 1 "
        "FROM TORVA_FIN.REPRESENTANTE REP JOIN TORVA_VEN.ENTIDADE ER ON ER.ID_ENTIDADE = REP.ID_ENTIDADE "
        "JOIN TORVA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = P.CODIGO_CLIENTE "
        "JOIN TORVA_VEN.ENTIDADE EC ON EC.ID_ENTIDADE = C.ID_ENTIDADE AND EC.CODIGO_ENTIDADE = C.CODIGO_CLIENTE "
        "JOIN TORVA_FIN.SITUACAO_CLIENTE SC ON SC.SEQUENCIAL_SITUACAO_CLIENTE = C.SEQUENCIAL_SITUACAO_CLIENTE "
        "JOIN TORVA_VEN.TABELA_PRECO TP ON TP.SEQUENCIAL_TABELA_PRECO = P.SEQUENCIAL_TABELA_PRECO "
        "AND TP.CODIGO_EMPRESA = P.CODIGO_EMPRESA "
        "JOIN TORVA_VEN.CONDICAO_PAGAMENTO CP ON CP.SEQUENCIAL_CONDICAO_PAGAMENTO = P.SEQUENCIAL_CONDICAO_PAGAMENTO "
        "JOIN TORVA_VEN.CATEGORIA_PEDIDO CAT ON CAT.SEQUENCIAL_CATEGORIA_PEDIDO = P.SEQUENCIAL_CATEGORIA_PEDIDO "
        "JOIN TORVA_FIN.ESPECIE_COBRANCA ES ON ES.ID_ESPECIE_COBRANCA = P.ID_ESPECIE_COBRANCA "
        "JOIN TORVA_FIN.REGIAO_VENDA RV ON RV.SEQUENCIAL_REGIAO_VENDA = P.SEQUENCIAL_REGIAO_VENDA "
        "JOIN TORVA_FIN.CLIENTE_REPRESENTANTE CR ON CR.CODIGO_CLIENTE = C.CODIGO_CLIENTE "
        "AND CR.CODIGO_REPRESENTANTE = REP.CODIGO_REPRESENTANTE "
        "JOIN TORVA_VEN.TABELA_PRECO_REPRESENTANTE TR ON TR.CODIGO_REPRESENTANTE = REP.CODIGO_REPRESENTANTE "
        "AND TR.SEQUENCIAL_TABELA_PRECO = TP.SEQUENCIAL_TABELA_PRECO "
        "WHERE REP.CODIGO_REPRESENTANTE = P.CODIGO_REPRESENTANTE AND P.DATA_CRIACAO >= P.DATA_EMISSAO)")
             << QStringLiteral(
                    "TORVA_VEN.ITEM_PEDIDO I JOIN TORVA_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = I.SEQUENCIAL_PEDIDO "
                    "WHERE P.SEQUENCIAL_PEDIDO >= 1000000 AND NOT EXISTS (SELECT 1 FROM TORVA_VEN.ITEM_PRECO T "
                    "WHERE T.SEQUENCIAL_TABELA_PRECO = P.SEQUENCIAL_TABELA_PRECO "
                    "AND T.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO AND T.PRECO = I.VALOR_UNITARIO_MINIMO)")
             << QStringLiteral(
                    "TORVA_VEN.LIBERACAO_PRECO L WHERE L.ID_LIBERACAO_PRECO >= 100000 AND NOT EXISTS (SELECT 1 "
                    "FROM TORVA_VEN.ITEM_PEDIDO I JOIN TORVA_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = I.SEQUENCIAL_PEDIDO "
                    "JOIN TORVA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO "
                    "WHERE I.SEQUENCIAL_ITEM_PEDIDO = L.SEQUENCIAL_ITEM_PEDIDO "
                    "AND I.SEQUENCIAL_PRODUTO = L.SEQUENCIAL_PRODUTO AND P.CODIGO_CLIENTE = L.CODIGO_CLIENTE "
                    "AND P.CODIGO_EMPRESA = L.CODIGO_EMPRESA AND P.SEQUENCIAL_TABELA_PRECO = L.SEQUENCIAL_TABELA_PRECO "
                    "AND I.VALOR_UNITARIO = L.PRECO_LIBERADO AND I.VALOR_UNITARIO_MINIMO = L.PRECO_ANTERIOR "
                    "AND L.PRECO_LIBERADO < L.PRECO_ANTERIOR)")
             << QStringLiteral("TORVA_FIN.LIMITE_SOLICITACAO S WHERE NOT EXISTS (SELECT 1 FROM TORVA_FIN.CLIENTE C "
                               "WHERE C.CODIGO_CLIENTE = S.CODIGO_CLIENTE)");
    // Each entry is the tail of a count and describes a row that breaks a rule, so the right
    // answer is 0; a new rule has to be worded the same way round, for the bad row. Optional links
    // test IS NOT NULL first: an order with no manifest is fine, while one that names manifest
    // 100500 when there is none counts as 1. Entries without a bound on the key cover the small
    // demo's rows too. The failing entry is printed, and the loop goes on to the rest.
    for (const QString& what : dangling)
        EXPECT_EQ(count(c, QStringLiteral("SELECT COUNT(*) FROM ") + what), 0) << qPrintable(what);

    // The same seed and size make the same rows.
    const QString again = dir.filePath(QStringLiteral("again"));
    // Goes to a folder of its own, so that the first database is still there to be compared with.
    suitedb::generator::generate(again, options);
    // Turned into std::string so that a mismatch prints both lines as readable text, which shows
    // at once which figure moved.
    EXPECT_EQ(fingerprint(again).toStdString(), fingerprint(folder).toStdString());
}

// The names the manifest screens' older search reads (it looks for the typed text in upper case) are stored
// as the suite stores them: in upper case, the small demo's and the generated ones alike; so are the copies
// of those names in the customers, carriers and agents.
TEST(DemoGenerator, StoresTheNamesTheOlderSearchReadsInUpperCase)
{
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("large"));
    suitedb::generator::Options options;
    // One day is enough here: the test needs names in the tables, not a volume of orders, and more
    // than ten rows for each column will do. The seed stays at its default, as the rule has to
    // hold whatever names are drawn.
    options.days = 1;
    suitedb::generator::generate(folder, options);
    RewritingSqliteConnection c(folder, suitedb::demoUser(), suitedb::demoPassword());
    // Pairs of table and column, put into the SQL as text because identifiers cannot be bound as
    // parameters. The copies are listed beside ENTIDADE since each is stored in its own column,
    // and a right name in one table says nothing about its copy in another. Another column that
    // the older search reads belongs in this list.
    const char* const colunas[][2] = {
        {"TORVA_VEN.ENTIDADE", "NOME"},
        {"TORVA_VEN.ENTIDADE", "FANTASIA"},
        {"TORVA_RH.FUNCIONARIO", "NOME"},
        {"TORVA_FIN.REGIAO_VENDA", "NOME"},
        {"TORVA_VEN.SETOR_ENTREGA", "DESCRICAO"},
        {"TORVA_VEN.TRANSPORTADORA", "RAZAO_SOCIAL"},
        {"TORVA_FIN.REPRESENTANTE", "RAZAO_SOCIAL"},
        {"TORVA_FIN.CLIENTE", "NOME"},
        {"TORVA_FIN.CLIENTE", "RAZAO_SOCIAL"},
        {"TORVA_FIN.CLIENTE", "NOME_FANTAZIA"},
    };
    for (const auto& [tabela, coluna] : colunas) {
        // Both statements below share this tail, so they look at the same rows. The null test
        // matters for the count: COUNT(*) counts rows, and without it a column full of nulls would
        // pass as filled.
        const QString de =
            QStringLiteral(" FROM %1 WHERE %2 IS NOT NULL").arg(QLatin1String(tabela), QLatin1String(coluna));
        // Needed for the next check to mean something, as an empty column has no name in the wrong
        // case either.
        EXPECT_GT(count(c, QStringLiteral("SELECT COUNT(*)") + de), 10) << tabela << "." << coluna;
        // Asks for the smallest name that differs from its own upper case. When all are in upper
        // case no row is left, MIN gives null and the text is empty. A stored "Carga" differs from
        // "CARGA", so it comes back and the failure shows the name itself, which a count would
        // not.
        EXPECT_EQ(c.value(QStringLiteral("SELECT MIN(%1)").arg(QLatin1String(coluna)) + de
                          + QStringLiteral(" AND %1 <> UPPER(%1)").arg(QLatin1String(coluna)))
                      .toString()
                      .toStdString(),
                  "")
            << tabela << "." << coluna;
    }
}
