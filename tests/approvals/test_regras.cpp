// The shared price-release rules on the fixture database, and the stand-ins of the routines the approvals
// subsystem calls.
#include "ApprovalsFixture.h"

#include "approvals/RegrasLiberacaoPreco.h"
#include "platform/Abort.h"
#include "platform/ui/DialogScript.h"

using approvals::Alcada;
using aptest::Script;
using approvals::FormaAlcada;
using platform::ui::Answer;
using platform::ui::MsgKind;

namespace {

// One row of the band check's table: the bands given to the user, whether the user may go beyond
// them, the previous and the released price, and the outcome expected from one form of the check.
// An empty aviso means that no warning text is expected, which holds for the outcomes that let the
// price through or need no check.
struct CasoAlcada {
    const char* nome;
    std::vector<std::tuple<double, double, QString>> faixas; // min, max, kind
    bool permissao;
    double anterior, liberado;
    FormaAlcada forma;
    Alcada esperado;
    QString aviso;
};

} // namespace

// Runs the same function over the table below once for each form. The reduction is previous minus
// released price: a percent band compares it as a share of the previous price, a money band as an
// amount. From 100 to 93 that is 7%, or 7.00 in money. Both ends of a band belong to it, so 95
// fits a 0-5 band as well as a 5-10 band.
TEST_F(ApprovalsTest, BandCheckInItsThreeForms)
{
    // Two different refusals: this one when no reduction could be measured against a band, the
    // next one when there was a measure and it fell outside. The second carries the refused
    // percentage or price at its end.
    const QString semFaixa = QStringLiteral("Usuário não tem permissão para liberação de preço.");
    const QString de = QStringLiteral("Usuário não tem permissão de liberação de preço de ");
    // The gap between 5 and 10 is what tells the forms apart: 7% lies in neither band, yet inside
    // the span from 0 to 15 that the sheet makes of the two.
    const std::vector<std::tuple<double, double, QString>> duas{{0, 5, "P"}, {10, 15, "P"}};
    // Two rows share the bands 0-5 percent and 1-3 in money but differ in form and price. For the
    // list at 96, the reduction of 4% fits the first band and that is enough. For the sheet at the
    // same 96, the money span decides, 4.00 is above 3, and the refusal shows the price instead of
    // the percentage.
    const CasoAlcada casos[] = {
        {"7% between two bands, list", duas, false, 100, 93, FormaAlcada::Lista, Alcada::ForaSemPermissao, de + "7%"},
        {"7% between two bands, entry", duas, false, 100, 93, FormaAlcada::Entrada, Alcada::ForaSemPermissao,
         de + "7%"},
        {"7% with the right", duas, true, 100, 93, FormaAlcada::Lista, Alcada::ForaComPermissao, {}},
        {"7% in the sheet's hull 0-15", duas, false, 100, 93, FormaAlcada::Planilha, Alcada::Dentro, {}},
        {"second band", duas, false, 100, 88, FormaAlcada::Lista, Alcada::Dentro, {}},
        {"at the maximum", duas, false, 100, 95, FormaAlcada::Lista, Alcada::Dentro, {}},
        {"at the minimum", {{5, 10, "P"}}, false, 100, 95, FormaAlcada::Lista, Alcada::Dentro, {}},
        {"empty kind is percent", {{0, 5, ""}}, false, 100, 95, FormaAlcada::Lista, Alcada::Dentro, {}},
        {"decimals in the locale",
         {{0, 5, "P"}},
         false,
         200,
         185,
         FormaAlcada::Lista,
         Alcada::ForaSemPermissao,
         de + "7,5%"},
        {"money band refused shows the price",
         {{0, 2, "V"}},
         false,
         100,
         95,
         FormaAlcada::Lista,
         Alcada::ForaSemPermissao,
         de + "R$ 95,0000"},
        {"money band holds 2.00", {{0, 2, "V"}}, false, 100, 98, FormaAlcada::Lista, Alcada::Dentro, {}},
        {"either kind in the list",
         {{0, 5, "P"}, {1, 3, "V"}},
         false,
         100,
         93,
         FormaAlcada::Lista,
         Alcada::ForaSemPermissao,
         de + "R$ 93,0000"},
        {"percent band in the list",
         {{0, 5, "P"}, {1, 30, "V"}},
         false,
         100,
         96,
         FormaAlcada::Lista,
         Alcada::Dentro,
         {}},
        // In the sheet the hull with the greater minimum (read last) alone decides.
        {"sheet: last hull refuses",
         {{0, 5, "P"}, {1, 3, "V"}},
         false,
         100,
         96,
         FormaAlcada::Planilha,
         Alcada::ForaSemPermissao,
         de + "R$ 96,0000"},
        {"no bands", {}, false, 100, 99, FormaAlcada::Lista, Alcada::ForaSemPermissao, semFaixa},
        {"no bands with the right", {}, true, 100, 99, FormaAlcada::Entrada, Alcada::ForaComPermissao, {}},
        {"at the table price", {}, false, 100, 100, FormaAlcada::Lista, Alcada::NaoVerificada, {}},
        {"above the table price", {}, false, 100, 120, FormaAlcada::Planilha, Alcada::NaoVerificada, {}},
        // Without a positive previous price there is no percentage; a money band still measures it.
        {"no previous price, percent band",
         {{0, 100, "P"}},
         false,
         0,
         -5,
         FormaAlcada::Lista,
         Alcada::ForaSemPermissao,
         semFaixa},
        {"no previous price, money band", {{0, 10, "V"}}, false, 0, -5, FormaAlcada::Lista, Alcada::Dentro, {}},
    };
    // Counts on across the cases, so a band gets a new number even though the tables are emptied
    // between them.
    int id = 0;
    for (const CasoAlcada& c : casos) {
        SCOPED_TRACE(c.nome);
        // Bands left from the previous case would widen what the next one admits, so both the
        // bands and their links to users go first.
        fx.execScript(QStringLiteral(
            "DELETE FROM TORVA_VEN.FAIXA_LIBERACAO_PRECO; DELETE FROM TORVA_VEN.FAIXA_LIBERACAO_PRECO_USER;"));
        for (const auto& [minimo, maximo, tipo] : c.faixas)
            faixa(++id, minimo, maximo, tipo);
        // Its range of 0 to 100 percent would admit the refused reductions above, so a check that
        // stopped filtering by user would show up at once.
        faixa(++id, 0, 100, QStringLiteral("P"), QStringLiteral("OUTRO")); // another user's band plays no part
        // Set in both directions on each pass, because the value from the previous case is still
        // in the database.
        permissao(c.permissao);
        const approvals::ResultadoAlcada r = approvals::VerificaAlcada(c.forma, c.anterior, c.liberado);
        EXPECT_EQ(r.situacao, c.esperado);
        EXPECT_EQ(r.aviso, c.aviso);
    }
}

// The right to go beyond the bands needs an employee row with the flag set. The test walks through
// the fixture's starting state, the flag set, the flag NULL and the row missing; just the set flag
// grants it.
TEST_F(ApprovalsTest, UserWithoutEmployeeRowHasNoRight)
{
    EXPECT_FALSE(approvals::PermiteForaDaAlcada());
    permissao(true);
    EXPECT_TRUE(approvals::PermiteForaDaAlcada());
    fx.execScript(QStringLiteral("UPDATE TORVA_RH.FUNCIONARIO SET PERMITE_PREC_FORA_FX_LIBERACAO = NULL;"));
    EXPECT_FALSE(approvals::PermiteForaDaAlcada());
    // Grants the right again before the row is deleted, so that the refusal which follows comes
    // from the missing row and not from the NULL left by the step before.
    permissao(true);
    fx.execScript(QStringLiteral("DELETE FROM TORVA_RH.FUNCIONARIO;"));
    EXPECT_FALSE(approvals::PermiteForaDaAlcada());
    // The band check reads the same right: without the row, a reduction from 100 to 90 ends as
    // outside and without permission.
    EXPECT_EQ(approvals::VerificaAlcada(FormaAlcada::Lista, 100, 90).situacao, Alcada::ForaSemPermissao);
}

// Checks the price worked out from table, product, payment condition and quantity. Each case
// adjusts the fixture's rows, computes and undoes its changes, so the cases do not depend on their
// order.
TEST_F(ApprovalsTest, TablePrice)
{
    struct Caso {
        const char* nome;
        const char* preparo; // SQLite statements on top of the fixture
        int tabela, produto, condicao;
        double quantidade;
        // Empty when the table has no row for the product, which is a different result from a
        // price of zero.
        std::optional<double> preco;
    };
    // In table 103 the base price is 50 and the quantity picks an amount added to it: 5 up to 100
    // units, then 2. The 10% discount is taken on the base and not on the raised price, giving 50
    // + 5 - 5 = 50. With precision 0 a surcharge of 2.5 on 100 becomes 3, hence 103; rounding half
    // to even would give 102.
    const Caso casos[] = {
        {"plain price", "", 100, 1, 1, 0, 100},
        {"no condition row counts as 0, 0, 0", "", 100, 1, 2, 0, 100},
        {"no discount without variation",
         "UPDATE TORVA_VEN.ITEM_PRECO SET PERMITE_DESCONTO = 1, DESCONTO = 10 WHERE SEQUENCIAL_ITEM_PRECO = 1;", 100, 1,
         1, 0, 100},
        {"first tier", "", 103, 1, 0, 50, 55},
        {"bound belongs to its tier", "", 103, 1, 0, 100, 55},
        {"second tier", "", 103, 1, 0, 300, 52},
        {"empty next bound stops the search", "", 103, 1, 0, 900, 52},
        {"last tier when every bound is passed",
         "UPDATE TORVA_VEN.TABELA_PRECO_VARIACAO SET FAIXA3 = 600, FAIXA4 = 700, FAIXA5 = 800, FAIXA6 = 850, "
         "VLR_DESCONTO_FAIXA5 = 0.5, VLR_DESCONTO_FAIXA6 = 0.25;",
         103, 1, 0, 900, 50.25},
        {"discount in a varying table",
         "UPDATE TORVA_VEN.ITEM_PRECO SET PERMITE_DESCONTO = 1, DESCONTO = 10 WHERE SEQUENCIAL_ITEM_PRECO = 5;", 103, 1,
         0, 50, 50},
        {"no variation row leaves the tiers empty", "DELETE FROM TORVA_VEN.TABELA_PRECO_VARIACAO;", 103, 1, 0, 300, 50},
        // 6.5 x 5% = 0.325 and 6.5 x 3% = 0.195: the database rounds half away from zero.
        {"surcharge and limit rounded by the database",
         "UPDATE TORVA_VEN.ITEM_PRECO SET PRECO = 6.5 WHERE SEQUENCIAL_ITEM_PRECO = 1;"
         "UPDATE TORVA_VEN.TABELA_PRECO_CONDICAO SET ACRESCIMO = 5, LIMITE_DESCONTO = 3, PRECISAO = 2;",
         100, 1, 1, 0, 6.5 + 0.33 - 0.2},
        {"precision 0", "UPDATE TORVA_VEN.TABELA_PRECO_CONDICAO SET ACRESCIMO = 2.5, PRECISAO = 0;", 100, 1, 1, 0, 103},
        {"no row for the product", "", 102, 2, 0, 0, std::nullopt},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Every case on the fixture's rows: its changes are rolled back afterwards.
        platform::data::Session& db = Data_Base();
        // The changes stay uncommitted while the price is computed, so the calculation has to read
        // through this same session to see them.
        db.startTransaction();
        // The statements are run one by one, so a semicolon may not appear inside a literal of
        // preparo. Skipping empty parts makes an empty preparo run nothing and drops the piece
        // after a closing semicolon.
        for (const QString& comando : QString::fromUtf8(c.preparo).split(u';', Qt::SkipEmptyParts))
            db.execSql(comando);
        // A condition of 0 in the table stands for no condition and is passed as a null QVariant,
        // not as the number 0.
        const auto preco = approvals::CalculaPrecoTabela(c.tabela, c.produto,
                                                         c.condicao ? QVariant(c.condicao) : QVariant(), c.quantidade);
        // Comes before the assertions on purpose: a failing ASSERT leaves the test function
        // immediately, and the transaction would stay open behind it.
        db.rollback();
        ASSERT_EQ(preco.has_value(), c.preco.has_value());
        if (preco) {
            EXPECT_NEAR(preco->preco, *c.preco, 1e-9);
        }
    }
}

// The type of the price table decides which payment conditions it takes, so the same condition is
// tried against tables of different types. Condition 2 is refused by table 100 but accepted by 101
// and 102.
TEST_F(ApprovalsTest, AdmissibleConditions)
{
    struct Caso {
        int tabela, condicao;
        bool admissivel;
    };
    const Caso casos[] = {
        {100, 1, true},                   // 'CA' with a condition row
        {100, 2, false},                  // 'CA' without one
        {101, 2, true},                   // 'CO' with a product row for the condition
        {101, 1, false}, {102, 1, true},  // 'UN' takes every condition of the situation
        {102, 2, true},  {102, 3, false}, // ... but none outside it
        {100, 3, false},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(approvals::CondicaoAdmissivel(aptest::kCliente, c.tabela, c.condicao), c.admissivel)
            << c.tabela << " / " << c.condicao;
    // The suggestions list them with code and description, the principal ones apart.
    const auto todas = approvals::CondicoesAdmissiveis(aptest::kCliente, 102, false);
    // Conditions 1 and 2, in line with the single checks above; condition 3 is left out here too.
    // The size is asserted before front() is used further down, since front() on an empty
    // container is undefined.
    ASSERT_EQ(todas.size(), 2u);
    const auto principais = approvals::CondicoesAdmissiveis(aptest::kCliente, 102, true);
    ASSERT_EQ(principais.size(), 1u);
    EXPECT_EQ(principais.front().codigo, "28");
    EXPECT_EQ(principais.front().descricao, "28 DIAS");
    EXPECT_EQ(approvals::kCondicaoNaoCadastrada,
              "Esta Condição de Pagamento não está cadastrada para a tabela de preço informada !");
}

// A refusal has two parts, an error box and then a platform::Abort that stops the caller. The test
// checks both, the box through the script and the exception through the helper.
TEST_F(ApprovalsTest, InactiveClientAndAgentAreRefusedWithErrorBoxes)
{
    Script script;
    // Turns the abort into a bool. Another kind of exception is not caught here and fails the
    // test.
    const auto recusada = [](const QVariant& codigo, approvals::TipoEntidade tipo) {
        try {
            approvals::VerificaEntidadeAtiva(codigo, tipo);
        } catch (const platform::Abort&) {
            return true;
        }
        return false;
    };
    EXPECT_FALSE(recusada(aptest::kEntidadeCliente, approvals::TipoEntidade::Cliente));
    // A code of 0 and a null code both count as no entity given and pass without a box.
    EXPECT_FALSE(recusada(0, approvals::TipoEntidade::Cliente));
    EXPECT_FALSE(recusada(QVariant(), approvals::TipoEntidade::Agente));
    // Queued ahead of the calls, one answer for each of the two boxes that follow.
    script.answer(Answer::Ok).answer(Answer::Ok);
    EXPECT_TRUE(recusada(aptest::kEntidadeClienteInativo, approvals::TipoEntidade::Cliente));
    EXPECT_EQ(script.last().text,
              "Atenção! Esse Cliente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! ");
    EXPECT_EQ(script.last().kind, MsgKind::Error);
    EXPECT_TRUE(recusada(aptest::kEntidadeAgenteInativo, approvals::TipoEntidade::Agente));
    EXPECT_EQ(script.last().text,
              "Atenção! Esse Agente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! ");
    EXPECT_EQ(script.last().kind, MsgKind::Error);
}

// The number alone does not identify a table: number 10 is table 104 in company 2 and table 100 in
// company 1. Number 11 is not found for company 2, and an unknown number gives an empty result
// instead of an exception.
TEST_F(ApprovalsTest, TableByNumberWithinTheCompanyWhenTablesBelongToIt)
{
    EXPECT_EQ(approvals::TabelaPorNumero(QStringLiteral("12"), std::nullopt)->tipoPreco, "UN");
    EXPECT_EQ(approvals::TabelaPorNumero(QStringLiteral("13"), std::nullopt)->variacaoUnidadeVendida, 1);
    EXPECT_EQ(approvals::TabelaPorNumero(QStringLiteral("10"), 2.0)->sequencial, 104);
    EXPECT_EQ(approvals::TabelaPorNumero(QStringLiteral("10"), 1.0)->sequencial, 100);
    EXPECT_FALSE(approvals::TabelaPorNumero(QStringLiteral("11"), 2.0));
    EXPECT_FALSE(approvals::TabelaPorNumero(QStringLiteral("99"), std::nullopt));
}

TEST_F(ApprovalsTest, StandInsOfTheSubsystemsRoutines)
{
    // The figures are chosen so that each result below can be traced: order 77 is worth 10 x 25.5
    // + 2 x 100 = 455, and table 101 gets a price of 85 for product 1 under condition 1.
    fx.execScript(QStringLiteral(
        "INSERT INTO main.SUITEDB_CREDITO_CLIENTE (CODIGO_CLIENTE, LIMITE_CREDITO, VALOR_DEBITO, PEDIDOS_PENDENTES) "
        "VALUES (501, 50000, 1200.5, 3400);"
        "INSERT INTO TORVA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA) VALUES (77, 1);"
        "INSERT INTO TORVA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, QUANTIDADE, VALOR_UNITARIO) "
        "VALUES (1, 77, 10, 25.5), (2, 77, 2, 100);"
        "INSERT INTO TORVA_VEN.ITEM_PRECO (SEQUENCIAL_ITEM_PRECO, SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_PRODUTO, "
        "SEQUENCIAL_CONDICAO_PAGAMENTO, PRECO) VALUES (9, 101, 1, 1, 85);"));
    // Spliced into the statements as an SQL expression through arg(), not bound as a parameter.
    const QString data = QStringLiteral("TO_DATE('01/03/2024', 'DD/MM/YYYY')");
    // The minimum price: of the condition (or without one), else of any; 8 or 9 arguments.
    EXPECT_EQ(
        valor(QStringLiteral("SELECT torva_ven.pkg_tabela_preco.preco_minimo(101, 1, 1, 501, 1, %1, 3, 7) FROM DUAL")
                  .arg(data))
            .toDouble(),
        85);
    // The condition changes from 1 to 3 and the result is still 85, which is the fallback to the
    // price of another condition.
    EXPECT_EQ(valor(QStringLiteral(
                        "SELECT torva_ven.pkg_tabela_preco.preco_minimo(101, 1, 1, 501, 3, %1, 3, 7, 31) FROM DUAL")
                        .arg(data))
                  .toDouble(),
              85);
    EXPECT_EQ(valor(QStringLiteral(
                        "SELECT torva_ven.pkg_tabela_preco.preco_minimo(100, 1, 1, 501, 1, %1, 3, 7, 31) FROM DUAL")
                        .arg(data))
                  .toDouble(),
              100);
    // A product without a price in the table yields NULL, so callers can tell it from a price of
    // 0.
    EXPECT_TRUE(
        valor(QStringLiteral("SELECT torva_ven.pkg_tabela_preco.preco_minimo(100, 3, 1, 501, 1, %1, 3, 7) FROM DUAL")
                  .arg(data))
            .isNull());

    EXPECT_EQ(valor(QStringLiteral("SELECT TORVA_FIN.PKG_CLIENTE.LIMITE_CREDITO(501) FROM DUAL")).toDouble(), 50000);
    EXPECT_EQ(valor(QStringLiteral("SELECT TORVA_FIN.PKG_CLIENTE.VALOR_DEBITO(501) FROM DUAL")).toDouble(), 1200.5);
    EXPECT_EQ(valor(QStringLiteral("SELECT TORVA_FIN.PKG_CLIENTE.PEDIDOS_PENDENTES(501, 0, 0) FROM DUAL")).toDouble(),
              3400);
    // Customer 502 has no credit row, and the routine answers 0 where the minimum price answers
    // NULL.
    EXPECT_EQ(valor(QStringLiteral("SELECT TORVA_FIN.PKG_CLIENTE.PEDIDOS_PENDENTES(502, 0, 0) FROM DUAL")).toDouble(),
              0);
    EXPECT_EQ(valor(QStringLiteral("SELECT NVL(TORVA_VEN.PKG_PEDIDO.BUSCA_VALOR_PRE_AUTORIZACAO(77), 0) FROM DUAL"))
                  .toDouble(),
              455);

    // The log compared below holds just the four procedure calls made from here on.
    fx.recordCalls();
    fx.session().execSql(QStringLiteral("BEGIN torva_ven.pkg_pedido.atualiza_perc_pre_autorizacao(77); COMMIT; END;"));
    fx.session().execSql(QStringLiteral("BEGIN TORVA.PKG_RPL.ENABLE_REPLICATION_MODE; "
                                        "TORVA_VEN.PKG_PEDIDO.INSERIR_NOTIFICACAO_LINK_PGTO(77); "
                                        "TORVA.PKG_RPL.DISABLE_REPLICATION_MODE; COMMIT; END;"));
    platform::data::Query log(&fx.session());
    log.setSqlText(QStringLiteral("SELECT ROUTINE, ARGS FROM SUITEDB_CALL_LOG ORDER BY ID"));
    log.open();
    QStringList chamadas;
    for (; !log.eof(); log.next())
        chamadas << log.field(0)->asString() + u' ' + log.field(1)->asString();
    // Order matters: the notification has to fall between switching the replication mode on and
    // off. The arguments are logged under their parameter names although the calls pass them by
    // position, and a call without arguments logs an empty object.
    EXPECT_EQ(chamadas, (QStringList{"TORVA_VEN.PKG_PEDIDO.ATUALIZA_PERC_PRE_AUTORIZACAO {\"P_SEQUENCIAL_PEDIDO\":77}",
                                     "TORVA.PKG_RPL.ENABLE_REPLICATION_MODE {}",
                                     "TORVA_VEN.PKG_PEDIDO.INSERIR_NOTIFICACAO_LINK_PGTO {\"P_SEQUENCIAL_PEDIDO\":77}",
                                     "TORVA.PKG_RPL.DISABLE_REPLICATION_MODE {}"}));
    // This procedure does more than log its call: it also leaves one notification row for the
    // order under the session's user.
    EXPECT_EQ(
        contagem(QStringLiteral("TORVA.NOTIFICACAO"), QStringLiteral("SEQUENCIAL_PEDIDO = 77 AND USUARIO = 'TESTE'")),
        1);
}
