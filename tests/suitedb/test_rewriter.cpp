// The statement rewriter alone: what it changes, what it leaves alone, what it refuses.
#include "platform/data/dialect/OracleSqlite.h"

#include <gtest/gtest.h>

using platform::data::DialectError;
using platform::data::dialect::rewriteBlockForSqlite;
using platform::data::dialect::rewriteForSqlite;
using platform::data::dialect::SqliteCatalog;

namespace {

// Routine and private-table names are held flattened, with schema, package and routine joined by
// double underscores in capitals. The cases spell them in mixed case, so
// torva.pkg_erro.mensagem_erro has to be found as TORVA__PKG_ERRO__MENSAGEM_ERRO.
SqliteCatalog catalog()
{
    SqliteCatalog c;
    // A dotted name found here becomes a call even without parentheses:
    // TORVA.PKG_TORVA.Get_Empresa gains an empty pair. TORVA_VEN.PEDIDO.B is not listed and must
    // stay a plain column reference, while TORVA.PKG_NAO_EXISTE.FUNCAO(1) is expected to be
    // refused.
    c.functions = {QStringLiteral("TORVA__PKG_TORVA__GET_EMPRESA"), QStringLiteral("TORVA__SO_NUMERO"),
                   QStringLiteral("TORVA__PKG_ERRO__MENSAGEM_ERRO"), QStringLiteral("NVL")};
    // References to this table move to SQLite's temp schema. After FROM the table also gets its
    // bare name as an alias, so columns qualified with clausula_in would still resolve.
    c.privateTables = {QStringLiteral("TORVA__CLAUSULA_IN")};
    c.schemas = {QStringLiteral("TORVA"), QStringLiteral("TORVA_VEN")};
    return c;
}

// The comparison is exact text, so blanks and keyword case count too: "delete torva.torva_session"
// must give "delete FROM", and a dropped FOR UPDATE leaves the blank that stood before it.
struct Case {
    const char* oracle;
    const char* sqlite;
};

// Oracle sorts nulls last going up and first going down, SQLite the reverse, hence the added NULLS
// clauses. Oracle also reads '' as null. It gives || the same rank as + and -, so A * B || C + D
// adds D to the concatenated text, while SQLite would bind || tighter.
TEST(Rewriter, TranslatesOracleConstructs)
{
    // A ROWNUM test becomes 1 = 1, which keeps the surrounding AND valid, and its bound moves to a
    // LIMIT: < 2 gives 1, <= 10 gives 10. SQLite applies a LIMIT to a whole compound select, hence
    // the wrapped members. COUNT(DISTINCT) OVER is rebuilt from ranks: for 1, 1, 2 and null, a row
    // holding 1 ranks 2 both ways, and 2 + 2 - 1 - 1 for the null gives 2.
    const Case cases[] = {
        {"SELECT SYSDATE \"Data\" FROM DUAL", "SELECT ORA_SYSDATE() \"Data\" FROM DUAL"},
        {"select user \"USER\", uid from dual", "select ORA_USER() \"USER\", ORA_UID() from dual"},
        {"SELECT TORVA.PKG_TORVA.Get_Empresa EMPRESA from dual",
         "SELECT TORVA__PKG_TORVA__GET_EMPRESA() EMPRESA from dual"},
        {"select torva.pkg_erro.mensagem_erro(:1) mensagem from dual",
         "select TORVA__PKG_ERRO__MENSAGEM_ERRO(:1) mensagem from dual"},
        {"SELECT * FROM TABLE(TORVA.PKG_TORVA.GET_EMPRESA(:A, (1))) T WHERE T.X = 1",
         "SELECT * FROM TORVA__PKG_TORVA__GET_EMPRESA(:A, (1)) T WHERE T.X = 1"},
        {"SELECT Torva_Ven.SQ_Romaneio.NEXTVAL SEQUENCIAL FROM DUAL",
         "SELECT ORA_NEXTVAL('Torva_Ven.SQ_Romaneio') SEQUENCIAL FROM DUAL"},
        {"INSERT INTO T (ID) VALUES (SQ_X.CURRVAL)", "INSERT INTO T (ID) VALUES (ORA_CURRVAL('SQ_X'))"},
        {"DELETE TORVA.CLAUSULA_IN WHERE CHAVE = :Chave", "DELETE FROM temp.TORVA__CLAUSULA_IN WHERE CHAVE = :Chave"},
        {"select numero from torva.clausula_in where chave = 0",
         "select numero from temp.TORVA__CLAUSULA_IN AS clausula_in where chave = 0"},
        {"DELETE FROM TORVA.CLAUSULA_IN WHERE CHAVE = 1",
         "DELETE FROM temp.TORVA__CLAUSULA_IN AS CLAUSULA_IN WHERE CHAVE = 1"},
        {"DELETE TORVA_VEN.PEDIDO P WHERE P.K = 1", "DELETE FROM TORVA_VEN.PEDIDO AS P WHERE P.K = 1"},
        {"UPDATE TORVA_VEN.PEDIDO P SET P.A = 1, B = (SELECT X.B FROM X WHERE X.K = P.K), P.C = :C WHERE P.K = 2",
         "UPDATE TORVA_VEN.PEDIDO AS P SET A = 1, B = (SELECT X.B FROM X WHERE X.K = P.K), C = :C WHERE P.K = 2"},
        {"delete torva.torva_session where name like '*BDE*%'",
         "delete FROM torva.torva_session where name like '*BDE*%'"},
        {"SET ROLE TORVA_USER IDENTIFIED BY segredo", "SELECT 1 WHERE 0"},
        {"  set role TORVA_USER identified by \"se'gredo", "SELECT 1 WHERE 0"},
        {"SELECT A FROM T WHERE ROWNUM = 1", "SELECT A FROM T WHERE 1 = 1 LIMIT 1"},
        {"SELECT A FROM T WHERE B = :B AND ROWNUM <= 10 ORDER BY A",
         "SELECT A FROM T WHERE B = :B AND 1 = 1 ORDER BY A NULLS LAST LIMIT 10"},
        {"SELECT (SELECT X FROM T WHERE ROWNUM < 2) FROM DUAL",
         "SELECT (SELECT X FROM T WHERE 1 = 1 LIMIT 1) FROM DUAL"},
        // Each member of a compound select keeps its own first row.
        {"SELECT A, 1 N FROM T WHERE B = 1 AND ROWNUM = 1 UNION ALL SELECT A, 2 N FROM T WHERE ROWNUM = 1",
         "SELECT * FROM (SELECT A, 1 N FROM T WHERE B = 1 AND 1 = 1 LIMIT 1) UNION ALL SELECT * FROM (SELECT A, 2 N "
         "FROM T WHERE 1 = 1 LIMIT 1)"},
        {"SELECT X FROM (SELECT A X FROM T WHERE ROWNUM = 1 UNION ALL SELECT B FROM U) V",
         "SELECT X FROM (SELECT * FROM (SELECT A X FROM T WHERE 1 = 1 LIMIT 1) UNION ALL SELECT B FROM U) V"},
        {"SELECT ROWNUM POSICAO, A FROM T", "SELECT ROW_NUMBER() OVER () POSICAO, A FROM T"},
        {"SELECT A FROM T ORDER BY A DESC, B", "SELECT A FROM T ORDER BY A DESC NULLS FIRST, B NULLS LAST"},
        {"SELECT A FROM T ORDER BY NVL(A, 0) ASC, B NULLS FIRST",
         "SELECT A FROM T ORDER BY NVL(A, 0) ASC NULLS LAST, B NULLS FIRST"},
        {"SELECT COUNT(DISTINCT A) OVER () N FROM T",
         "SELECT (DENSE_RANK() OVER (ORDER BY A) + DENSE_RANK() OVER (ORDER BY A DESC) - 1 - MAX(CASE WHEN (A) IS "
         "NULL THEN 1 ELSE 0 END) OVER ()) N FROM T"},
        {"SELECT NVL(A, '') FROM T", "SELECT NVL(A, NULL) FROM T"},
        {"SELECT A FROM T MINUS SELECT A FROM U", "SELECT A FROM T EXCEPT SELECT A FROM U"},
        {"SELECT A FROM T WHERE K = 1 FOR UPDATE NOWAIT", "SELECT A FROM T WHERE K = 1 "},
        {"SELECT '(' || TO_CHAR(E.C, '09') || ') ' || E.NOME FROM T E",
         "SELECT ORA_CONCAT('(' , TO_CHAR(E.C, '09') , ') ' , E.NOME) FROM T E"},
        {"SELECT A * B || C + D FROM T", "SELECT ORA_CONCAT(A * B , C) + D FROM T"},
        {"SELECT X FROM T WHERE T.A || NVL(B, 'x') = :P", "SELECT X FROM T WHERE ORA_CONCAT(T.A , NVL(B, 'x')) = :P"},
        {"SELECT CASE WHEN A = 1 THEN 'x' END || -B || (C || D) FROM T",
         "SELECT ORA_CONCAT(CASE WHEN A = 1 THEN 'x' END , -B , (ORA_CONCAT(C , D))) FROM T"},
        // Left exactly as they are: literals, quoted names, comments, parameters and escaped colons.
        {"SELECT 'SYSDATE', \"USER\" FROM T /*FILTRO*/ WHERE X = :user -- ROWNUM = 1",
         "SELECT 'SYSDATE', \"USER\" FROM T /*FILTRO*/ WHERE X = :user -- ROWNUM = 1"},
        {"SELECT T.A, TORVA_VEN.PEDIDO.B FROM TORVA_VEN.PEDIDO T WHERE A = 'x::y' AND B ::= 1",
         "SELECT T.A, TORVA_VEN.PEDIDO.B FROM TORVA_VEN.PEDIDO T WHERE A = 'x::y' AND B ::= 1"},
    };
    // The Oracle text goes into the failure message because the loop carries on after a mismatch,
    // and it tells which pair failed.
    for (const Case& c : cases)
        EXPECT_EQ(rewriteForSqlite(QString::fromUtf8(c.oracle), catalog()).toStdString(), c.sqlite) << c.oracle;
}

// A refusal has to be a DialectError raised while rewriting, so that an untranslatable statement
// never comes back as SQL with another meaning.
TEST(Rewriter, RefusesWhatItCannotTranslateWithTheStatementInTheMessage)
{
    // A LIMIT can stand in for ROWNUM only as a constant upper bound joined by AND. With COUNT(*)
    // it would cut the single result row instead of the ten rows counted, and in a union with a
    // final ORDER BY the sort belongs to the whole while the bound belongs to one member.
    const char* const refused[] = {
        "SELECT A FROM T, U WHERE T.K = U.K(+)",
        "SELECT A FROM TORVA_PEC.PESAGEM@UNIDADE2",
        "SELECT A FROM T WHERE ROWNUM > 1",
        "SELECT A FROM T WHERE A = 1 OR ROWNUM = 1",
        "SELECT COUNT(*) FROM T WHERE ROWNUM <= 10",
        "SELECT A FROM T WHERE ROWNUM = :N",
        "SELECT A FROM T UNION ALL SELECT A FROM U WHERE ROWNUM = 1 ORDER BY A",
        "SELECT A FROM T UNION ALL SELECT MAX(A) FROM U WHERE ROWNUM = 1",
        "UPDATE T SET A = 1 WHERE ROWNUM = 1",
        "SELECT TORVA.PKG_NAO_EXISTE.FUNCAO(1) FROM DUAL",
        "SELECT COUNT(DISTINCT A) OVER (ORDER BY B) FROM T",
        "SELECT 'unterminated FROM DUAL",
        // Malformed text must never reach past the tokens (this one once corrupted the heap).
        "SELECT 1 FROM DUAL FOR UPDATE (;)",
        "FOR UPDATE(;)",
        "SELECT 1 FROM DUAL FOR UPDATE OF (A);",
    };
    // An exception of another type is not caught here, so it ends the loop and fails the test.
    for (const char* sql : refused) {
        try {
            rewriteForSqlite(QString::fromUtf8(sql), catalog());
            ADD_FAILURE() << "not refused: " << sql;
        } catch (const DialectError& e) {
            // The whole statement must appear unchanged inside the message; what surrounds it is
            // free.
            EXPECT_NE(std::string(e.what()).find(sql), std::string::npos) << e.what();
        }
    }
}

// BEGIN and END fall away and each remaining statement becomes one entry, in block order.
// Procedure calls turn into a SELECT of ORA_CALLP with the name as a capitalised string, and SQL
// statements are rewritten like any other.
TEST(Rewriter, SplitsSimpleBlocks)
{
    EXPECT_EQ(rewriteBlockForSqlite(QStringLiteral("BEGIN TORVA.SET_NLS_PARAMETERS; END;"), catalog()),
              QStringList{QStringLiteral("SELECT ORA_CALLP('TORVA.SET_NLS_PARAMETERS')")});
    // Arguments follow the routine's name unchanged, so the :empresa placeholder is still there to
    // be bound by the same name.
    EXPECT_EQ(rewriteBlockForSqlite(QStringLiteral("BEGIN TORVA.PKG_TORVA.SET_EMPRESA(:empresa); END;"), catalog()),
              QStringList{QStringLiteral("SELECT ORA_CALLP('TORVA.PKG_TORVA.SET_EMPRESA', :empresa)")});
    // Joined with no separator, as the error window builds it.
    EXPECT_EQ(
        rewriteBlockForSqlite(QStringLiteral("BEGIN  TORVA_FIS.PKG_INCONSISTENCIA_CONTABIL.zera_inconsistencia;"
                                             "  DELETE TORVA_FIS.INCONSISTENCIA_CONTABILIZACAO;END;"),
                              catalog()),
        (QStringList{QStringLiteral("SELECT ORA_CALLP('TORVA_FIS.PKG_INCONSISTENCIA_CONTABIL.ZERA_INCONSISTENCIA')"),
                     QStringLiteral("DELETE FROM TORVA_FIS.INCONSISTENCIA_CONTABILIZACAO")}));
    // Four statements give three entries, because null; does nothing and is dropped. The comma
    // inside nvl(:P, 0) must not split the argument, and COMMIT stays an entry of its own for the
    // caller to run.
    EXPECT_EQ(rewriteBlockForSqlite(QStringLiteral("begin\n delete torva.clausula_in where chave = 1;\n"
                                                   " TORVA_VEN.PKG_PEDIDO.ADIANTA_ORDEM_CARREGAMENTO(:R, nvl(:P, 0));\n"
                                                   " null;\n COMMIT;\nend;"),
                                    catalog()),
              (QStringList{
                  QStringLiteral("delete FROM temp.TORVA__CLAUSULA_IN where chave = 1"),
                  QStringLiteral("SELECT ORA_CALLP('TORVA_VEN.PKG_PEDIDO.ADIANTA_ORDEM_CARREGAMENTO', :R, nvl(:P, 0))"),
                  QStringLiteral("COMMIT")}));
    // Text that does not start a block comes back as a list of one rewritten statement, so a
    // caller can pass either kind.
    EXPECT_EQ(rewriteBlockForSqlite(QStringLiteral("SELECT SYSDATE FROM DUAL"), catalog()),
              QStringList{QStringLiteral("SELECT ORA_SYSDATE() FROM DUAL")});
}

// A flat list of statements cannot carry variables, branches, loops or exception handlers, so such
// blocks must be refused whole rather than run in part.
TEST(Rewriter, RefusesBlocksWithLogic)
{
    // P(P_A => 1) is refused although it is a single call: the ORA_CALLP form seen above passes
    // its arguments by position only.
    const char* const refused[] = {
        "DECLARE X NUMBER; BEGIN NULL; END;",
        "BEGIN UPDATE T SET A = 1; IF SQL%NOTFOUND THEN INSERT INTO T VALUES (1); END IF; END;",
        "BEGIN X ::= 1; END;",
        "BEGIN FOR R IN (SELECT 1 FROM DUAL) LOOP NULL; END LOOP; END;",
        "BEGIN P(P_A => 1); END;",
        "BEGIN BEGIN NULL; EXCEPTION WHEN OTHERS THEN NULL; END; END;",
    };
    // Only the exception type is checked here, not that the message quotes the block.
    for (const char* sql : refused)
        EXPECT_THROW(rewriteBlockForSqlite(QString::fromUtf8(sql), catalog()), DialectError) << sql;
}

} // namespace
