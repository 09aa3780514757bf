// Our own parameter parser and the parameter list.
#include "platform/data/DatabaseError.h"
#include "platform/data/Params.h"
#include "platform/data/SqlParams.h"

#include <gtest/gtest.h>

using namespace platform::data;

// Checks the path of a parameter from SQL text to bound value, without a database. parseSqlParams
// turns named parameters into placeholders and lists the names; Params finds the values by name or
// position, and Param converts them to its declared type. That conversion happens in bindValue, so
// setValue accepts a number that only binding refuses.
TEST(SqlParamParser, Table)
{
    struct Case {
        const char* sql;
        QStringList names;
        const char* text; // numbered placeholders
    };
    // A repeated name keeps its first spelling and its number, so Nome, NOME and nome are all ?1.
    // A doubled colon outside quotes and comments stands for a single one, while colons in
    // literals, quoted identifiers and comments stay untouched. Accented letters, _, $ and #
    // belong to a name, and a quoted name may hold spaces.
    const Case cases[] = {
        {"select * from t where a = :A and b = :b", {"A", "b"}, "select * from t where a = ?1 and b = ?2"},
        {"where x = :Nome or y = :NOME or z = :nome", {"Nome"}, "where x = ?1 or y = ?1 or z = ?1"},
        {"select torva.pkg_erro.mensagem_erro(:1) mensagem from dual",
         {"1"},
         "select torva.pkg_erro.mensagem_erro(?1) mensagem from dual"},
        {"BEGIN v ::= 1; END;", {}, "BEGIN v := 1; END;"},
        {"select ':naoparam', \"a:b\" from dual -- :comentario\n where c = :C",
         {"C"},
         "select ':naoparam', \"a:b\" from dual -- :comentario\n where c = ?1"},
        {"/*FILTRO(R) and d = ::D FILTRO(R)*/ where e = :E", {"E"}, "/*FILTRO(R) and d = ::D FILTRO(R)*/ where e = ?1"},
        {"values (:\"Preço Anterior\", :Usuário)", {"Preço Anterior", "Usuário"}, "values (?1, ?2)"},
        {"select 'it''s :x' from dual where a=:a1_$#", {"a1_$#"}, "select 'it''s :x' from dual where a=?1"},
        {"to_char(d, 'HH24:MI:SS') || :x", {"x"}, "to_char(d, 'HH24:MI:SS') || ?1"},
    };
    for (const Case& c : cases) {
        const ParsedSql p = parseSqlParams(QString::fromUtf8(c.sql));
        EXPECT_EQ(p.names, c.names) << c.sql;
        EXPECT_EQ(p.text, QString::fromUtf8(c.text)) << c.sql;
    }
    // A bare ? cannot be shared, so each use gets its own, and occurrences gives the index into
    // names for each: X is 0, Y is 1 and x is 0 again.
    const ParsedSql pos = parseSqlParams(QStringLiteral("a = :X or b = :Y or c = :x"), PlaceholderStyle::Positional);
    EXPECT_EQ(pos.text, QStringLiteral("a = ? or b = ? or c = ?"));
    EXPECT_EQ(pos.occurrences, (std::vector<int>{0, 1, 0}));
}

TEST(SqlParamParser, BlankStatements)
{
    EXPECT_TRUE(isBlankSql(QString()));
    // Comments count as blank, so a statement of nothing else has nothing to run.
    EXPECT_TRUE(isBlankSql(QStringLiteral(" \n /* nada */ -- nada\n ")));
    EXPECT_FALSE(isBlankSql(QStringLiteral("/* x */ delete from t")));
}

TEST(Params, ByNameAndPositionWithTypesAndOracleNulls)
{
    Params p;
    p.add(QStringLiteral("WordSearch"));
    p.add(QStringLiteral("DATA"));
    p.paramByName(QStringLiteral("wordsearch")).setAsString(QString());
    EXPECT_TRUE(p[0].isNull());
    EXPECT_FALSE(p[0].bindValue().isValid()); // '' binds NULL
    EXPECT_FALSE(p[1].isBound());
    EXPECT_FALSE(p[1].bindValue().isValid()); // unassigned binds NULL
    // Added without a type, the parameter takes the type of the setter; a later setter of another
    // kind changes it again, as p[0] shows.
    p[1].setAsDate(QDate(2024, 2, 29));
    EXPECT_EQ(p[1].dataType(), ParamType::Date);
    p[0].setAsString(QStringLiteral("x"));
    p[0].setAsFloat(1.5);
    EXPECT_EQ(p[0].dataType(), ParamType::Float);
    EXPECT_THROW(p.paramByName(QStringLiteral("NADA")), DatabaseError);
    // The list holds two parameters, so 2 is the first index past the end.
    EXPECT_THROW(p[2], DatabaseError);

    Param asText(QStringLiteral("DADOS"), ParamType::String);
    asText.setValue(2.5); // a number bound "as text": the server converts
    EXPECT_EQ(asText.bindValue(), QVariant(QStringLiteral("2,5")));
}

TEST(Params, AWholeNumberParameterBindsANumberItHoldsOrRefusesIt)
{
    Param p(QStringLiteral("QTDE"), ParamType::Integer);
    p.setValue(2.5);
    // Halves round away from zero: 2.5 binds 3 and -2.5 binds -3.
    EXPECT_EQ(p.bindValue(), QVariant(qint64(3)));
    p.setValue(-2.5);
    EXPECT_EQ(p.bindValue(), QVariant(qint64(-3)));
    p.setValue(123456789012345678901234567890123.0);
    try {
        p.bindValue();
        FAIL() << "bound as " << p.bindValue().toString().toStdString();
    } catch (const DatabaseError& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("para o parâmetro 'QTDE'"))) << e.message().toStdString();
    }
    EXPECT_THROW(p.asInteger(), DatabaseError);
}
