// The utility routines on a fixture database.
#include "FrameFixture.h"

#include "frame/ModuleErrors.h"
#include "frame/U_TORVA.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/DateConv.h"
#include "platform/ui/DialogScript.h"

using platform::ui::DialogScript;

// The routines run against a fixture database that each test fills with its own rows through row()
// and exec(). SetUp lets the module adopt the host connection, so the rows written by the fixture
// are those the routines read. Results come back as values, nulls, exceptions or scripted message
// boxes, and the tests pin which of these stands for a missing row, a refused text or a server
// error. The SqlText tests at the end need no database, as they work on strings and on the text of
// an unconnected query.
class UtilTest : public FrameTest {
protected:
    void SetUp() override
    {
        // The base set-up comes before adoptHost, which hands the connection to the module.
        FrameTest::SetUp();
        adoptHost();
    }
    void row(const char* table, const std::vector<std::pair<QString, QVariant>>& values)
    {
        fx.insert(QString::fromLatin1(table), values);
    }
    void exec(const QString& sql) { fx.session().execSql(sql); }
};

// ---- session and server ----

TEST_F(UtilTest, SessionAndServer)
{
    EXPECT_EQ(UsuarioAtual(), test::DbFixture::defaultUser());
    EXPECT_GT(CodigoUsuarioAtual(), 0);
    EXPECT_EQ(EmpresaAtual().toInt(), 1);
    // The current company is read from the data module at each call, so the change shows at once.
    DataModule_Library->SetEmpresa(2);
    EXPECT_EQ(EmpresaAtual().toInt(), 2);
    // Moves the server's clock one day ahead, which proves that DataHoraServidor does not read the
    // local clock.
    suitedb::setClockOffset(1);
    // Times are compared as day numbers, hence + 1 for the offset. The tolerance 1.0 / 24 / 60 is
    // one minute, for the time that passes between the two readings.
    EXPECT_NEAR(platform::data::toDays(DataHoraServidor()), platform::data::toDays(QDateTime::currentDateTime()) + 1,
                1.0 / 24 / 60);
}

TEST_F(UtilTest, ProximoSequencial)
{
    // Blanks around the name are trimmed before the sequence is looked up.
    const double first = ProximoSequencial(QStringLiteral(" TORVA_VEN.SQ_ROMANEIO "));
    // The second value only has to be greater; the step between two values is left open.
    EXPECT_GT(ProximoSequencial(QStringLiteral("TORVA_VEN.SQ_ROMANEIO")), first);

    // An unknown sequence and a name with SQL behind it fail alike, with the same message and a
    // cause.
    for (const char* name : {" TORVA_VEN.SQ_X ", "TORVA_VEN.SQ_X FROM DUAL; --"}) {
        try {
            ProximoSequencial(QString::fromUtf8(name));
            // Reached only when nothing was thrown; an exception of another type would pass the
            // catch and fail the test as well.
            ADD_FAILURE() << name;
        } catch (const frame::ErrorWithCause& e) {
            // The message quotes the trimmed name: " TORVA_VEN.SQ_X " gives "Sequence
            // TORVA_VEN.SQ_X não existe!".
            EXPECT_EQ(QString::fromUtf8(e.what()),
                      QStringLiteral("Sequence %1 não existe!").arg(QString::fromUtf8(name).trimmed()));
            EXPECT_FALSE(e.cause().isEmpty());
        }
    }
}

TEST_F(UtilTest, ValorConfigTorva)
{
    EXPECT_TRUE(ValorConfigTorva(QStringLiteral("CALCULO_FATURAMENTO")).isNull()) << "no row";
    exec(QStringLiteral("INSERT INTO TORVA.CONFIG_TORVA (CALCULO_FATURAMENTO) VALUES ('METODO_J')"));
    EXPECT_EQ(ValorConfigTorva(QStringLiteral("CALCULO_FATURAMENTO")).toString(), QStringLiteral("METODO_J"));
    // A well-formed name that is no column gets as far as the server and fails there, while the
    // next one is refused as text because it is not a name.
    EXPECT_THROW(ValorConfigTorva(QStringLiteral("NAO_EXISTE")), platform::data::DatabaseError);
    EXPECT_THROW(ValorConfigTorva(QStringLiteral("1 FROM DUAL --")), SqlTextError);
}

// ---- generic look-ups ----

TEST_F(UtilTest, BuscaValorAndBuscaRegistro)
{
    row("TORVA_FIS.EMPRESA",
        {{QStringLiteral("CODIGO_EMPRESA"), 7}, {QStringLiteral("RAZAO_SOCIAL"), QStringLiteral("Sete")}});
    const QString e = QStringLiteral("TORVA_FIS.EMPRESA");
    const QString k = QStringLiteral("CODIGO_EMPRESA");
    // The arguments are table, wanted column, key column, extra condition and key value. An empty
    // condition leaves the key alone to select the row.
    EXPECT_EQ(BuscaValor(e, QStringLiteral("RAZAO_SOCIAL"), k, QString(), 7).toString(), QStringLiteral("Sete"));
    EXPECT_EQ(BuscaValor(e, QStringLiteral("RAZAO_SOCIAL"), k, QStringLiteral("RAZAO_SOCIAL = 'Sete'"), 7).toString(),
              QStringLiteral("Sete"));
    // The condition narrows the key match and does not replace it. Key 7 exists, yet the result is
    // null, just as for the missing key 8 below.
    EXPECT_TRUE(BuscaValor(e, QStringLiteral("RAZAO_SOCIAL"), k, QStringLiteral("RAZAO_SOCIAL <> 'Sete'"), 7).isNull());
    EXPECT_TRUE(BuscaValor(e, QStringLiteral("RAZAO_SOCIAL"), k, QString(), 8).isNull());

    // A missing row is a null pointer here, where BuscaValor gives a null value.
    EXPECT_EQ(BuscaRegistro(e, QStringLiteral("RAZAO_SOCIAL"), k, QString(), 8), nullptr);
    // The column list is split into one parameter per column, in the order of the list.
    const auto found =
        BuscaRegistro(e, QStringLiteral("CODIGO_EMPRESA, RAZAO_SOCIAL, RAMO_ATIVIDADE"), k, QString(), 7);
    ASSERT_NE(found, nullptr);
    ASSERT_EQ(found->count(), 3);
    EXPECT_EQ((*found)[1].name(), QStringLiteral("RAZAO_SOCIAL"));
    EXPECT_EQ((*found)[1].asString(), QStringLiteral("Sete"));
    // RAMO_ATIVIDADE was left out of the insert above, so its column is null.
    EXPECT_EQ((*found)[2].asString(), QString()) << "a null column gives an empty text";
    EXPECT_EQ((*found)[0].direction(), platform::data::ParamDirection::InOut);
}

TEST_F(UtilTest, ProgramTextMustBeNames)
{
    const QString ok = QStringLiteral("TORVA_FIS.EMPRESA");
    // Each row spoils one argument and keeps the others valid, so a refusal points to that
    // argument. The conditions cover a parenthesis closed without being opened, a second
    // statement, a bind variable, an open quote and a comment.
    const struct {
        const char* table;
        const char* field;
        const char* key;
        const char* condition;
    } refused[] = {
        {"TORVA_FIS.EMPRESA; DELETE X", "RAZAO_SOCIAL", "CODIGO_EMPRESA", ""},
        {"TORVA_FIS.EMPRESA", "RAZAO_SOCIAL FROM DUAL --", "CODIGO_EMPRESA", ""},
        {"TORVA_FIS.EMPRESA", "RAZAO_SOCIAL", "1=1 OR CODIGO_EMPRESA", ""},
        {"TORVA_FIS.EMPRESA", "RAZAO_SOCIAL", "CODIGO_EMPRESA", "1=1) --"},
        {"TORVA_FIS.EMPRESA", "RAZAO_SOCIAL", "CODIGO_EMPRESA", "1=1); DELETE TORVA_FIS.EMPRESA; --"},
        {"TORVA_FIS.EMPRESA", "RAZAO_SOCIAL", "CODIGO_EMPRESA", "X = :P"},
        {"TORVA_FIS.EMPRESA", "RAZAO_SOCIAL", "CODIGO_EMPRESA", "X = 'open"},
        {"TORVA_FIS.EMPRESA", "RAZAO_SOCIAL", "CODIGO_EMPRESA", "X /* c */ = 1"},
    };
    for (const auto& r : refused)
        EXPECT_THROW(BuscaValor(QString::fromUtf8(r.table), QString::fromUtf8(r.field), QString::fromUtf8(r.key),
                                QString::fromUtf8(r.condition), 1),
                     SqlTextError)
            << r.table << " | " << r.field << " | " << r.key << " | " << r.condition;
    // The check must still let ordinary SQL through: "*" as the column, a function call with
    // balanced parentheses, and 'it''s', where the doubled quote stays inside one literal.
    EXPECT_NO_THROW(BuscaValor(ok, QStringLiteral("*"), QStringLiteral("CODIGO_EMPRESA"),
                               QStringLiteral("NVL(RAMO_ATIVIDADE, 'x') <> 'it''s' AND CODIGO_EMPRESA >= 0"), 1));
}

// ---- company and business look-ups ----

TEST_F(UtilTest, CompanyLookUps)
{
    row("TORVA_FIS.EMPRESA", {{QStringLiteral("CODIGO_EMPRESA"), 1},
                              {QStringLiteral("RAZAO_SOCIAL"), QStringLiteral("Frigorífico Um")},
                              {QStringLiteral("RAMO_ATIVIDADE"), QStringLiteral("FRIGORIFICO")}});
    // The name comes back in upper case, accented letters included: "Frigorífico Um" becomes
    // "FRIGORÍFICO UM".
    EXPECT_EQ(NomeEmpresa(1), QStringLiteral("FRIGORÍFICO UM"));
    // An unknown company gives an empty text and no error.
    EXPECT_EQ(NomeEmpresa(9), QString());
    EXPECT_EQ(RamoAtividadeEmpresa(1), QStringLiteral("FRIGORIFICO"));
    EXPECT_TRUE(LogotipoEmpresa().isNull());

    DataModule_Library->Database1.close(); // no query for "all companies"
    // Zero and negative codes both stand for all companies.
    EXPECT_EQ(NomeEmpresa(0), QStringLiteral("<Todas>"));
    EXPECT_EQ(NomeEmpresa(-3), QStringLiteral("<Todas>"));
}

TEST_F(UtilTest, CategoriaPedidoAtiva)
{
    row("TORVA_VEN.CATEGORIA_PEDIDO",
        {{QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO"), 1}, {QStringLiteral("ATIVA"), 1}});
    row("TORVA_VEN.CATEGORIA_PEDIDO",
        {{QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO"), 2}, {QStringLiteral("ATIVA"), 0}});
    // Category 0 means none was chosen and passes without a look-up result. An inactive category
    // and a missing one both give false, but differ in message and in kind of box.
    const struct {
        double categoria;
        bool result;
        const char* message; // nullptr: no box
        platform::ui::MsgKind kind;
    } cases[] = {
        {0, true, nullptr, {}},
        {1, true, nullptr, {}},
        {2, false, "Atenção! Esta categoria está desativada!", platform::ui::MsgKind::Error},
        {3, false, "Categoria não cadastrada!", platform::ui::MsgKind::Warning},
    };
    for (const auto& c : cases) {
        // A new script per case keeps the count of boxes to this one call. The answer is queued
        // beforehand because the box waits for it inside the call.
        DialogScript script;
        if (c.message)
            script.answer(platform::ui::Answer::Ok);
        EXPECT_EQ(CategoriaPedidoAtiva(c.categoria), c.result) << c.categoria;
        if (!c.message) {
            EXPECT_TRUE(script.shown().isEmpty());
            continue;
        }
        ASSERT_EQ(script.shown().size(), 1);
        EXPECT_EQ(script.last().text, QString::fromUtf8(c.message));
        EXPECT_EQ(script.last().caption, QStringLiteral("Atenção"));
        EXPECT_EQ(script.last().kind, c.kind);
    }
}

TEST_F(UtilTest, EntidadeAtiva)
{
    row("TORVA_VEN.ENTIDADE", {{QStringLiteral("ID_ENTIDADE"), 5}, {QStringLiteral("ATIVA"), 2}});
    // The stored number itself is returned, not a yes or no: 2 stays 2. An unknown entity gives 0,
    // the same as a stored 0 would.
    EXPECT_EQ(EntidadeAtiva(5), 2);
    EXPECT_EQ(EntidadeAtiva(6), 0);
}

TEST_F(UtilTest, DeveConsultarSefaz)
{
    // This list and words run in parallel: the word at an index is governed by the switch at the
    // same index, for example FATSAIDA by CONSULTAR_SEFAZ_FAT_SAIDA. A new entry has to go into
    // both at the same place, and into the UPDATE below.
    const QStringList switches{
        QStringLiteral("CONSULTAR_SEFAZ_CADASTRO"),      QStringLiteral("CONSULTAR_SEFAZ_PEDIDO"),
        QStringLiteral("CONSULTAR_SEFAZ_ROMANEIO"),      QStringLiteral("CONSULTAR_SEFAZ_EXPEDICAO"),
        QStringLiteral("CONSULTAR_SEFAZ_FAT_SAIDA"),     QStringLiteral("CONSULTAR_SEFAZ_OC_ORIGINACAO"),
        QStringLiteral("CONSULTAR_SEFAZ_FAT_ORIGINACAO")};
    const QStringList words{QStringLiteral("ENTIDADE"),     QStringLiteral("PEDIDO"),   QStringLiteral("ROMANEIO"),
                            QStringLiteral("EXPEDICAO"),    QStringLiteral("FATSAIDA"), QStringLiteral("OCORIGINACAO"),
                            QStringLiteral("FATORIGINACAO")};
    row("TORVA_VEN.PARAMETROS", {{QStringLiteral("CODIGO_EMPRESA"), 1}});
    for (int on = 0; on < switches.size(); ++on) {
        // All switches go off before one goes on, so each of the 7 x 7 pairs shows that a word
        // follows its own switch and no other. The last argument 0 means that no entity is
        // involved.
        exec(QStringLiteral("UPDATE TORVA_VEN.PARAMETROS SET %1 = 0, %2 = 0, %3 = 0, %4 = 0, %5 = 0, %6 = 0, %7 = 0")
                 .arg(switches[0], switches[1], switches[2], switches[3], switches[4], switches[5], switches[6]));
        exec(QStringLiteral("UPDATE TORVA_VEN.PARAMETROS SET %1 = 1").arg(switches[on]));
        for (int w = 0; w < words.size(); ++w)
            EXPECT_EQ(DeveConsultarSefaz(words[w], 1, 0), w == on)
                << switches[on].toStdString() << " / " << words[w].toStdString();
        EXPECT_EQ(DeveConsultarSefaz(words[on], 0, 0), true) << "company 0 is the session company";
        // Words are matched by case, and an unmatched word means no consultation, as with OUTRO
        // below.
        EXPECT_FALSE(DeveConsultarSefaz(words[on].toLower(), 1, 0));
        EXPECT_FALSE(DeveConsultarSefaz(words[on], 2, 0)) << "no parameter row";
    }
    EXPECT_FALSE(DeveConsultarSefaz(QStringLiteral("OUTRO"), 1, 0));

    row("TORVA_VEN.ENTIDADE", {{QStringLiteral("ID_ENTIDADE"), 5}, {QStringLiteral("IGNORAR_CONSULTA_SEFAZ"), 1}});
    row("TORVA_VEN.ENTIDADE", {{QStringLiteral("ID_ENTIDADE"), 6}, {QStringLiteral("IGNORAR_CONSULTA_SEFAZ"), 0}});
    // The loop ended with the last switch on, so this word is enabled and only the entity can
    // change the result. Entity 5 opts out; 6 does not, and the unknown 77 counts as not opting
    // out.
    const QString last = words.last();
    EXPECT_FALSE(DeveConsultarSefaz(last, 1, 5));
    EXPECT_TRUE(DeveConsultarSefaz(last, 1, 6));
    EXPECT_TRUE(DeveConsultarSefaz(last, 1, 77)) << "unknown entity";
}

TEST_F(UtilTest, PermiteAlterarRomaneioIntegrado)
{
    // Order 10 belongs to manifest 1 and order 20 to manifest 2. Only order 10 has come back from
    // the routing, so only manifest 1 is locked.
    row("TORVA_VEN.PEDIDO", {{QStringLiteral("SEQUENCIAL_PEDIDO"), 10}, {QStringLiteral("SEQUENCIAL_ROMANEIO"), 1}});
    row("TORVA_VEN.PEDIDO", {{QStringLiteral("SEQUENCIAL_PEDIDO"), 20}, {QStringLiteral("SEQUENCIAL_ROMANEIO"), 2}});
    row("TORVA_VEN.RETORNO_ROTEIRIZADOR_PEDIDO", {{QStringLiteral("SEQUENCIAL_PEDIDO"), 10}});

    // No employee row: the routing check decides.
    EXPECT_FALSE(PermiteAlterarRomaneioIntegrado(1));
    EXPECT_TRUE(PermiteAlterarRomaneioIntegrado(2));

    // The permission of the logged-in user outweighs the routing check, so the employee row must
    // carry that user's name.
    row("TORVA_RH.FUNCIONARIO", {{QStringLiteral("CODIGO_FUNCIONARIO"), 1},
                                 {QStringLiteral("USERNAME"), test::DbFixture::defaultUser()},
                                 {QStringLiteral("PERMITE_ALTERAR_ROM_INTEGRADO"), 1}});
    EXPECT_TRUE(PermiteAlterarRomaneioIntegrado(1));
    // With the permission at 0 the routing check decides again, as it did without an employee row.
    exec(QStringLiteral("UPDATE TORVA_RH.FUNCIONARIO SET PERMITE_ALTERAR_ROM_INTEGRADO = 0"));
    EXPECT_FALSE(PermiteAlterarRomaneioIntegrado(1));
}

TEST_F(UtilTest, ValidaPesagemRomaneio)
{
    // The weighing's age counts on the server's clock.
    const QDateTime now = DataHoraServidor();
    // Ages are set from midnight so that the boundary does not depend on the hour at which the
    // test runs.
    const QDateTime today = QDateTime(now.date(), QTime(0, 0));
    row("TORVA_VEN.PARAMETROS", {{QStringLiteral("CODIGO_EMPRESA"), 1},
                                 {QStringLiteral("PERMITE_PESAGEM_MULT_ROMANEIO"), 0},
                                 {QStringLiteral("DESABILITAR_PESAGEM_BALANCAO"), 0}});
    row("TORVA_PEC.CATEGORIA_PESAGEM",
        {{QStringLiteral("ID_CATEGORIA_PESAGEM"), 1}, {QStringLiteral("CONFERE_FATURAMENTO"), 1}});
    row("TORVA_PEC.CATEGORIA_PESAGEM",
        {{QStringLiteral("ID_CATEGORIA_PESAGEM"), 2}, {QStringLiteral("CONFERE_FATURAMENTO"), 0}});
    // Each call varies only what the rules look at: creation date, tare, cancelled flag and
    // category.
    const auto pesagem = [&](int id, const QDateTime& created, double tara, int cancelado, int categoria) {
        row("TORVA_PEC.PESAGEM", {{QStringLiteral("ID_PESAGEM"), id},
                                  {QStringLiteral("ID_CATEGORIA_PESAGEM"), categoria},
                                  {QStringLiteral("CODIGO_EMPRESA"), 1},
                                  {QStringLiteral("DATA_CRIACAO"), created},
                                  {QStringLiteral("TARA"), tara},
                                  {QStringLiteral("CANCELADO"), cancelado}});
    };
    const auto romaneio = [&](int seq, int pesagemId, const QVariant& mestre) {
        row("TORVA_VEN.ROMANEIO", {{QStringLiteral("SEQUENCIAL_ROMANEIO"), seq},
                                   {QStringLiteral("ID_PESAGEM"), pesagemId},
                                   {QStringLiteral("SEQUENCIAL_ROMANEIO_MESTRE"), mestre}});
    };
    pesagem(10, now, 100, 0, 1);
    // Weighing 11 is four days back and too old; weighing 16 below, at exactly three days, is the
    // oldest still accepted.
    pesagem(11, today.addDays(-4), 100, 0, 1);
    pesagem(12, now, 0, 1, 1);
    // Weighings 12 and 13 are alike, cancelled and without tare. Only 13 is tied to a manifest,
    // which shows how that changes the messages.
    pesagem(13, now, 0, 1, 1);
    pesagem(14, now, 100, 0, 2);
    pesagem(15, now, 100, 0, 1);
    pesagem(16, today.addDays(-3), 100, 0, 1);
    romaneio(500, 13, {});
    romaneio(700, 15, {});
    // Manifest 701 names 700 as its master, so the two may share weighing 15.
    romaneio(701, 15, 700);

    const QString crlf = QStringLiteral("\r\n");
    const QString cancelada = QStringLiteral("Esta Pesagem está cancelada!") + crlf;
    // Messages add up in a fixed order, each closed by a line break except the one about the
    // category. Weighing 13 with manifest 600 reports the cancellation and the tie to 500, but not
    // the missing tare. With manifest 500 itself the tie is no conflict, so the tare is reported
    // instead.
    const struct {
        double pesagem;
        double romaneio;
        QString expected;
    } cases[] = {
        {10, 600, QString()},
        {16, 600, QString()}, // three days back, at midnight: still inside
        {0, 600, QString()},  // a cleared weighing field: nothing to check
        {99, 600, QStringLiteral("A Pesagem informada não está cadastrada!") + crlf},
        {11, 600,
         QStringLiteral(
             "A Pesagem informada foi criada a mais de 3 dias e não pode ser utilizada! Efetue uma nova pesagem!")
             + crlf},
        {12, 600, cancelada + QStringLiteral("Esta Pesagem não possui a tara informada!") + crlf},
        {13, 600,
         cancelada + QStringLiteral("A Pesagem informada já está relacionada ao Romaneio: 500. Verifique!") + crlf},
        {13, 500, cancelada + QStringLiteral("Esta Pesagem não possui a tara informada!") + crlf},
        {14, 600,
         QStringLiteral(
             "A categoria desta Pesagem não está configurada para estar disponível no Fechamento de Expedição! Verifique!")},
        {15, 701, QString()}, // master and sub-manifest share it
        {15, 600, QStringLiteral("A Pesagem informada já está relacionada ao Romaneio: 700. Verifique!") + crlf},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ValidaPesagemRomaneio(c.pesagem, c.romaneio), c.expected) << c.pesagem << " / " << c.romaneio;

    // The same pair, 15 and 600, was refused above because of manifest 700; the parameter lifts
    // just that rule.
    exec(QStringLiteral("UPDATE TORVA_VEN.PARAMETROS SET PERMITE_PESAGEM_MULT_ROMANEIO = 1"));
    EXPECT_EQ(ValidaPesagemRomaneio(15, 600), QString());
}

// ---- IN-list work table and SQL text ----

TEST_F(UtilTest, ClausulaIn)
{
    // The type of the value chooses the column it is stored in. The number 12.5 reads back as
    // "12,5" because the text form uses a decimal comma.
    const struct {
        QVariant value;
        const char* column;
        QString stored;
    } cases[] = {
        {QVariant(42), "NUMERO", QStringLiteral("42")},
        {QVariant(qint64(7)), "NUMERO", QStringLiteral("7")},
        {QVariant(12.5), "NUMERO", QStringLiteral("12,5")},
        {QVariant(QDate(2026, 3, 9)), "DATA", QStringLiteral("09/03/2026")},
        {QVariant(QStringLiteral("ABC")), "CARACTER", QStringLiteral("ABC")},
    };
    // Each case gets its own key, from 10 to 14, so the rows of earlier cases stay and do not mix
    // with the current one.
    int key = 10;
    for (const auto& c : cases) {
        LimpaClausulaIn(key);
        InsereClausulaIn(key, c.value);
        platform::data::Query q(&Data_Base());
        q.setSqlText(QStringLiteral("select NUMERO, DATA, CARACTER from TORVA.CLAUSULA_IN where CHAVE = :K"));
        q.paramByName(QStringLiteral("K")).setAsInteger(key);
        q.open();
        ASSERT_EQ(q.recordCount(), 1) << c.column;
        // Exactly one column may be filled; a value in either of the others would be a wrong
        // match.
        for (const char* col : {"NUMERO", "DATA", "CARACTER"}) {
            const platform::data::Field* f = q.fieldByName(QLatin1String(col));
            if (qstrcmp(col, c.column) != 0) {
                EXPECT_TRUE(f->isNull()) << col;
            } else if (qstrcmp(col, "DATA") == 0) {
                // The date is compared by its day number, so the check does not depend on a text
                // format.
                EXPECT_EQ(platform::data::dateFromDays(f->asFloat()), c.value.toDate());
            } else {
                EXPECT_EQ(f->asString(), c.stored) << col;
            }
        }
        ++key;
    }

    const QString count = QStringLiteral("select count(*) from TORVA.CLAUSULA_IN");
    // Counted after the five inserts, so that a refused value can be shown to leave no row behind.
    const int before = DataModule_Library->Database1.selectValue(count).toInt();
    try {
        InsereClausulaIn(1, QVariant(true));
        ADD_FAILURE();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Tipo de dado inválido!");
    }
    // A null value has no type to choose a column by and is refused like the boolean.
    EXPECT_THROW(InsereClausulaIn(1, QVariant()), std::runtime_error);
    EXPECT_EQ(DataModule_Library->Database1.selectValue(count).toInt(), before);

    LimpaClausulaIn(10);
    // Key 10 held one row, so the total falls by one and the rows of the other keys remain.
    EXPECT_EQ(DataModule_Library->Database1.selectValue(count).toInt(), before - 1);
}

TEST(SqlText, SubstituiTexto)
{
    // In the second case each "a" of "aa" becomes "aa", giving "aaaa"; scanning the result again
    // would never end. An empty search text changes nothing.
    const struct {
        const char* text;
        const char* from;
        const char* to;
        const char* result;
    } cases[] = {
        {"a = :X and b = :X", ":X", ":Y", "a = :Y and b = :Y"},
        {"aa", "a", "aa", "aaaa"}, // replaced text is not scanned again
        {"abc", "", "x", "abc"},
        {"ABC", "b", "x", "ABC"}, // case-sensitive
    };
    for (const auto& c : cases)
        EXPECT_EQ(SubstituiTexto(QString::fromUtf8(c.text), QString::fromUtf8(c.from), QString::fromUtf8(c.to)),
                  QString::fromUtf8(c.result));

    platform::data::Query q;
    // The first marker is split over two lines and stays, because each line is searched by itself.
    // The one that lies whole in the second line is replaced.
    q.setSql({QStringLiteral("select * from t where a = /*MAR"), QStringLiteral("CA*/ 1 /*MARCA*/")});
    SubstituiTextoSQL(q, QStringLiteral("/*MARCA*/"), QStringLiteral("AND b = 2"));
    EXPECT_EQ(q.sql(),
              (QStringList{QStringLiteral("select * from t where a = /*MAR"), QStringLiteral("CA*/ 1 AND b = 2")}));
}

TEST(SqlText, AtivaBlocoSQL)
{
    // Block X covers two separate lines and Y one, so a switch must reach each line of the named
    // block and leave the other block alone.
    const QStringList original{QStringLiteral("select * from t"), QStringLiteral("where 1 = 1"),
                               QStringLiteral("/*X(I)*/ and codigo = :CODIGO /*X(F)*/"),
                               QStringLiteral("/*Y(I)*/ and nome = :NOME /*Y(F)*/"),
                               QStringLiteral("/*X(I)*/ and outro = :CODIGO /*X(F)*/")};
    platform::data::Query q;
    q.setSql(original);

    // Switching off joins the two marker comments into one that encloses the condition. The colon
    // is doubled, :CODIGO to ::CODIGO, so that the text in the comment is not taken for a
    // parameter.
    AtivaBlocoSQL(q, {QStringLiteral("X")}, false);
    EXPECT_EQ(q.sql(), (QStringList{QStringLiteral("select * from t"), QStringLiteral("where 1 = 1"),
                                    QStringLiteral("/*X(R) and codigo = ::CODIGO X(R)*/"),
                                    QStringLiteral("/*Y(I)*/ and nome = :NOME /*Y(F)*/"),
                                    QStringLiteral("/*X(R) and outro = ::CODIGO X(R)*/")}));

    const QStringList off = q.sql();
    // A second switch-off must change nothing; doubling the colons again would keep the block from
    // being restored.
    AtivaBlocoSQL(q, {QStringLiteral("X")}, false);
    EXPECT_EQ(q.sql(), off) << "already off";

    // X returns to its exact first form, with single colons, and Y, which was on all along, is
    // left as it was.
    AtivaBlocoSQL(q, {QStringLiteral("X"), QStringLiteral("Y")}, true);
    EXPECT_EQ(q.sql(), original);
}
