// The price-release list as the order editor uses it: the company's releases, the defaults of a new one,
// the save checks in their order and the row they store, and the delete.
#include "LiberacaoFixture.h"

#include "platform/ui/DBLookupCombo.h"
#include "platform/ui/DataGrid.h"

using aptest::Script;
using platform::ui::Answer;
using platform::ui::MsgKind;

namespace {

// Collects the row keys as text in view order, so one list comparison checks both which releases
// are shown and how they are sorted.
QStringList ids(platform::data::Query& t)
{
    QStringList out;
    for (int row = 0; row < t.viewRowCount(); ++row)
        out << t.valueAt(row, t.fieldByName(QStringLiteral("ID_LIBERACAO_PRECO"))->index()).toString();
    return out;
}

} // namespace

// Two things are checked on one list: its filter and order, then the delete with both answers.
// Release 4 has the latest date but belongs to company 2, so its absence from the first list comes
// from the company filter and not from the sorting.
TEST_F(LiberacaoTest, ListsTheCompanysReleasesNewestFirstAndDeletesOnConfirmation)
{
    liberacao(1, QDate(2024, 3, 1), 100, 95);
    // Releases 2 and 3 share a date, so the order among them comes from the key: the higher one,
    // 3, is expected first.
    liberacao(2, QDate(2024, 3, 5), 100, 96);
    liberacao(3, QDate(2024, 3, 5), 100, 97);
    liberacao(4, QDate(2024, 3, 9), 100, 98, {{QStringLiteral("CODIGO_EMPRESA"), 2}});
    TF_LiberacaoPreco& l = lista(1);
    EXPECT_EQ(ids(*l.MainTable), (QStringList{"3", "2", "1"}));
    // The text is read from the current row, which after loading is the first one listed, release
    // 3 with 97. The display form has a decimal comma and four places.
    EXPECT_EQ(l.MainTable->fieldByName(QStringLiteral("Preço Liberado"))->displayText(), "97,0000");
    // The same window is loaded again for another company; l still refers to it, so the next check
    // reads the new rows through the old reference.
    lista(2);
    EXPECT_EQ(ids(*l.MainTable), QStringList{"4"});

    // The grid as the list window shows it.
    auto* grade = controle<platform::ui::DataGrid>(l, "DBGrid1");
    EXPECT_EQ(grade->model()->headerData(3, Qt::Horizontal).toString(), "Anterior");
    EXPECT_EQ(grade->columnWidth(2), 247);
    // Back to company 1, because the delete below works on its rows and release 2 has to be in the
    // list to be located.
    lista(1);
    l.show();
    aptest::settle();
    fotografa(l, QStringLiteral("lista"));

    Script script;
    // The answer is queued before the click because the question opens while the click is being
    // handled.
    script.answer(Answer::No);
    screentest::click(l.B_Exclui);
    EXPECT_EQ(script.last().text, "Deseja excluir registro?");
    // The count covers the whole table, company 2's release included, so 4 means that answering No
    // removed nothing.
    EXPECT_EQ(contagem(QStringLiteral("TORVA_VEN.LIBERACAO_PRECO")), 4);
    // Release 2 is the middle row. Moving to it shows that the delete takes the current row and
    // not simply the first; if it cannot be found, the test stops before deleting something else.
    ASSERT_TRUE(l.MainTable->locate(QStringLiteral("ID_LIBERACAO_PRECO"), 2));
    script.answer(Answer::Yes);
    screentest::click(l.B_Exclui);
    l.hide();
    // Three rows left and none with key 2 together mean that exactly the chosen release is gone.
    EXPECT_EQ(contagem(QStringLiteral("TORVA_VEN.LIBERACAO_PRECO")), 3);
    EXPECT_EQ(contagem(QStringLiteral("TORVA_VEN.LIBERACAO_PRECO"), QStringLiteral("ID_LIBERACAO_PRECO = 2")), 0);
    EXPECT_FALSE(Data_Base().inTransaction());
}

// Opens a new release twice: first without a configuration row, where plain defaults apply, then
// with METODO_C, where the header is copied from an earlier release. The rows added in between are
// laid out so that just one of them qualifies as the latest.
TEST_F(LiberacaoTest, NewReleaseDefaultsAndTheLatestReleaseUnderMetodoC)
{
    Script script;
    // Key 0 opens a new release; a stored key, as in the update of release 10 further down, opens
    // that one. The body runs while the dialog is shown.
    abre(script, 0, [&](TF_LiberacaoPrecoDetalhe&) {
        EXPECT_EQ(campo("ID_LIBERACAO_PRECO")->asInteger(), 1);
        EXPECT_EQ(campo("CODIGO_EMPRESA")->asInteger(), 1);
        // The default date is today at midnight, so it carries no time of day.
        EXPECT_EQ(campo("Data")->asDateTime(), hoje.startOfDay());
        for (const char* flag : {"ALTERA_COMISSAO", "ALTERA_PRECO_CUSTO", "VENDA_LIBERADA", "REDE"})
            EXPECT_EQ(campo(flag)->value().toInt(), 0) << flag;
        EXPECT_EQ(campo("Usuário Liberação")->asString(), "TESTE");
        EXPECT_TRUE(campo("CODIGO_CLIENTE")->isNull()); // no configuration row: only the defaults
    });

    fx.execScript(QStringLiteral(
        "INSERT INTO TORVA.CONFIG_TORVA (CALCULO_FATURAMENTO) VALUES ('METODO_C');"
        "INSERT INTO TORVA_VEN.TABELA_PRECO (SEQUENCIAL_TABELA_PRECO, NUMERO_TABELA, DESCRICAO, CODIGO_EMPRESA, TIPO_PRECO, "
        "CANCELADO) VALUES (105, '15', 'CANCELADA', 1, 'UN', 1);"));
    // Release 1 is the one to be copied. Release 2 has a higher key but an older date, release 3
    // is newer but uses the cancelled table 105, and release 4 is the newest but belongs to
    // company 2. Table 101 and condition 2 are given to release 1 alone, so finding them in the
    // new row identifies the source.
    liberacao(1, QDate(2024, 3, 1), 100, 95,
              {{QStringLiteral("SEQUENCIAL_TABELA_PRECO"), 101}, {QStringLiteral("SEQUENCIAL_CONDICAO_PAGAMENTO"), 2}});
    liberacao(2, QDate(2024, 2, 1), 100, 95);
    liberacao(3, QDate(2024, 4, 1), 100, 95, {{QStringLiteral("SEQUENCIAL_TABELA_PRECO"), 105}}); // cancelled table
    liberacao(4, QDate(2024, 5, 1), 100, 95, {{QStringLiteral("CODIGO_EMPRESA"), 2}});
    abre(script, 0, [&](TF_LiberacaoPrecoDetalhe&) {
        // The new key is 2 although releases 1 to 4 are stored by now: the first opening took 1
        // without saving, and the next number follows from that and not from the highest key in
        // the table.
        EXPECT_EQ(campo("ID_LIBERACAO_PRECO")->asInteger(), 2);
        EXPECT_EQ(campo("CODIGO_CLIENTE")->asInteger(), aptest::kCliente);
        EXPECT_EQ(campo("CODIGO_ENTIDADE_CLIENTE")->asInteger(), aptest::kEntidadeCliente);
        EXPECT_EQ(campo("Cliente")->asString(), "BOI GORDO");
        EXPECT_EQ(campo("CODIGO_REPRESENTANTE")->asInteger(), aptest::kRepresentante);
        EXPECT_EQ(campo("Representante")->asString(), "MARCOS");
        EXPECT_EQ(campo("SEQUENCIAL_TABELA_PRECO")->asInteger(), 101);
        EXPECT_EQ(campo("Número Tabela")->asString(), "11");
        EXPECT_EQ(campo("SEQUENCIAL_CONDICAO_PAGAMENTO")->asInteger(), 2);
        EXPECT_EQ(campo("CODIGO_CONDICAO_PAGAMENTO")->asString(), "AV");
        EXPECT_EQ(campo("Condição Pagamento")->asString(), "A VISTA");
        // Product and price stay empty: the copy covers client, representative, table and
        // condition, while the date is today's and not that of the release copied.
        EXPECT_TRUE(campo("SEQUENCIAL_PRODUTO")->isNull());
        EXPECT_TRUE(campo("Preço Liberado")->isNull());
        EXPECT_EQ(campo("Data")->asDateTime(), hoje.startOfDay());
    });
}

// Each refusal shows its box and leaves the row in edit with nothing written; they come in this order.
TEST_F(LiberacaoTest, SaveRefusalsInOrder)
{
    // One band from 0 to 5 percent. With a table price of 100, a released price of 96 is 4% off
    // and passes, while 93 is 7% off and is refused.
    faixa(1, 0, 5);
    // One refusal: estraga spoils a row that was valid, and texto and tipo are the text and kind
    // of the box expected for it.
    struct Caso {
        const char* nome;
        std::function<void(platform::data::Query&)> estraga;
        QString texto;
        MsgKind tipo;
    };
    // Builds a setter for one field, holding its own copy of the value; an empty QVariant clears
    // the field. The name goes through fromUtf8 because some field names have accented letters.
    const auto set = [](const char* nome, const QVariant& v) {
        return [=](platform::data::Query& t) { t.fieldByName(QString::fromUtf8(nome))->setValue(v); };
    };
    // The space at the end belongs to the message, and the comparison is exact.
    const QString tabela =
        QStringLiteral("Tabela de Preço não existente ou não permitida para a empresa selecionada! ");
    // The cases stand in the order of the checks. The first five spoil two things at once, so the
    // expected box also shows which check comes first. The later ones keep the price acceptable,
    // 96 against 100 or 52 against 52, so that the save gets past the band check and reaches the
    // table, condition and quantity checks.
    const Caso casos[] = {
        {"inactive client",
         [&](platform::data::Query& t) {
             set("CODIGO_ENTIDADE_CLIENTE", aptest::kEntidadeClienteInativo)(t);
             set("SEQUENCIAL_PRODUTO", QVariant())(t); // a later check would refuse too
         },
         approvals::kClienteInativo, MsgKind::Error},
        {"inactive agent",
         [&](platform::data::Query& t) {
             set("CODIGO_ENTIDADE_REPRESENTANTE", aptest::kEntidadeAgenteInativo)(t);
             set("SEQUENCIAL_PRODUTO", QVariant())(t);
         },
         approvals::kAgenteInativo, MsgKind::Error},
        {"no product",
         [&](platform::data::Query& t) {
             set("SEQUENCIAL_PRODUTO", QVariant())(t);
             set("Preço Liberado", QVariant())(t);
         },
         QStringLiteral("Não foi informado o produto. Por favor, verifique!"), MsgKind::Error},
        {"no released price",
         [&](platform::data::Query& t) {
             set("Preço Liberado", QVariant())(t);
             set("Número Tabela", QStringLiteral("99"))(t);
         },
         QStringLiteral("Não foi informado o Preço Liberado. Por favor, verifique!"), MsgKind::Error},
        {"outside the bands",
         [&](platform::data::Query& t) {
             set("Preço Liberado", 93.0)(t);
             set("Número Tabela", QStringLiteral("99"))(t);
         },
         QStringLiteral("Usuário não tem permissão de liberação de preço de 7%"), MsgKind::Warning},
        // Inside a band the save still checks the table.
        {"unknown table inside a band",
         [&](platform::data::Query& t) {
             set("Preço Liberado", 96.0)(t);
             set("Número Tabela", QStringLiteral("99"))(t);
         },
         tabela, MsgKind::Error},
        {"condition not admissible",
         [&](platform::data::Query& t) {
             set("Preço Liberado", 96.0)(t);
             set("SEQUENCIAL_CONDICAO_PAGAMENTO", 2)(t);
         },
         approvals::kCondicaoNaoCadastrada, MsgKind::Warning},
        {"quantity required",
         [&](platform::data::Query& t) {
             set("Número Tabela", QStringLiteral("13"))(t);
             set("SEQUENCIAL_TABELA_PRECO", 103)(t);
             set("VARIACAO_UNIDADE_VENDIDA", 1)(t);
             set("Preço Anterior", 52.0)(t);
             set("Preço Liberado", 52.0)(t);
         },
         QStringLiteral(
             "A Tabela de Preço informada exige que seja informado a Quantidade Prevista. Por favor verifique."),
         MsgKind::Error},
    };
    for (const Caso& c : casos) {
        // Adds the case name to a failure message, since the cases share the same assertions.
        SCOPED_TRACE(c.nome);
        Script script;
        abre(script, 0, [&](TF_LiberacaoPrecoDetalhe& e) {
            // The valid row has to be filled in first; done after the spoiling, it would overwrite
            // the values under test.
            preencheValida(e);
            // The dialog edits the row of the list window's MainTable, so spoiling that dataset
            // changes what the dialog saves.
            c.estraga(*F_LiberacaoPreco->MainTable);
            script.answer(Answer::Ok);
            clica(e.B_Grava);
            EXPECT_EQ(script.last().text, c.texto);
            EXPECT_EQ(script.last().kind, c.tipo);
            EXPECT_TRUE(e.isVisible());
            // Still in Insert, the row keeps what was typed and can be corrected and saved again.
            EXPECT_EQ(F_LiberacaoPreco->MainTable->state(), platform::data::DatasetState::Insert);
            EXPECT_FALSE(Data_Base().inTransaction());
        });
        // Counted after the dialog has closed, so leaving a refused row behind must not store it
        // either.
        EXPECT_EQ(contagem(QStringLiteral("TORVA_VEN.LIBERACAO_PRECO")), 0);
    }
}

// Three saves in sequence: an insert at the table price, an insert outside the bands with the
// right to do so, and an update of a stored release. The first two take keys 1 and 2, which the
// queries rely on.
TEST_F(LiberacaoTest, StoredRows)
{
    faixa(1, 0, 5);
    Script script;
    // A 'UN' table stores no condition; a release at the table price reads no band.
    abre(script, 0, [&](TF_LiberacaoPrecoDetalhe& e) {
        // The valid row is then moved to table 102. Previous and released price are both 80, a
        // difference of 0%, so the flag is expected to be 0.
        preencheValida(e);
        campo("Número Tabela")->setValue(QStringLiteral("12"));
        campo("SEQUENCIAL_TABELA_PRECO")->setValue(102);
        campo("Preço Anterior")->setValue(80.0);
        campo("Preço Liberado")->setValue(80.0);
        clica(e.B_Grava);
        EXPECT_FALSE(e.isVisible());
    });
    EXPECT_TRUE(
        valor(QStringLiteral(
                  "SELECT SEQUENCIAL_CONDICAO_PAGAMENTO FROM TORVA_VEN.LIBERACAO_PRECO WHERE ID_LIBERACAO_PRECO = 1"))
            .isNull());
    // The columns are joined with slashes so that one string shows them together: not outside the
    // bands, user TESTE, previous price 80.
    EXPECT_EQ(
        valor(
            QStringLiteral(
                "SELECT LIBERADO_PRECO_FORA_ALCADA || '/' || USUARIO || '/' || PRECO_ANTERIOR FROM TORVA_VEN.LIBERACAO_PRECO WHERE ID_LIBERACAO_PRECO = 1"))
            .toString(),
        "0/TESTE/80");

    // Outside the bands, with the right: flagged and stamped. The previous price is the table's again.
    permissao(true);
    abre(script, 0, [&](TF_LiberacaoPrecoDetalhe& e) {
        // A previous price of 120 and the user OUTRO are typed on purpose, and neither may
        // survive. The row is stored with the table's 100 and the user TESTE; 90 against 100 is
        // 10%, beyond the band's 5%, hence the flag 1.
        preencheValida(e);
        campo("Preço Anterior")->setValue(120.0);
        campo("Preço Liberado")->setValue(90.0);
        campo("Usuário Liberação")->setValue(QStringLiteral("OUTRO"));
        clica(e.B_Grava);
    });
    EXPECT_EQ(
        valor(QStringLiteral("SELECT LIBERADO_PRECO_FORA_ALCADA || '/' || USUARIO || '/' || PRECO_ANTERIOR || '/' || "
                             "PRECO_CUSTO_ANTERIOR FROM TORVA_VEN.LIBERACAO_PRECO WHERE ID_LIBERACAO_PRECO = 2"))
            .toString(),
        "1/TESTE/100/70");

    // An update writes its own columns only, by the old key.
    liberacao(10, QDate(2024, 3, 1), 100, 99,
              {{QStringLiteral("COMISSAO"), 1.5}, {QStringLiteral("PESO_MINIMO_LIBERACAO"), 10}});
    // The right is withdrawn again, so the update has to pass by the band: 97 is 3% below 100 and
    // about 1% below the typed 98, both within 0 to 5%.
    permissao(false);
    abre(script, 10, [&](TF_LiberacaoPrecoDetalhe& e) {
        campo("Preço Liberado")->setValue(97.0);
        campo("Preço Anterior")->setValue(98.0); // inside the band; the update does not write it
        campo("PRECO_CUSTO_LIBERADO")->setValue(66.0);
        campo("ALTERA_PRECO_CUSTO")->setValue(1);
        campo("ALTERA_COMISSAO")->setValue(1);
        campo("COMISSAO")->setValue(2.0);
        campo("VENDA_LIBERADA")->setValue(1);
        campo("PESO_MINIMO_LIBERACAO")->setValue(20);
        campo("REDE")->setValue(1);
        // Date and order item are changed only to show that the update leaves them out; the stored
        // row keeps 01/03/2024 and no item.
        campo("Data")->setValue(QDate(2030, 1, 1));
        campo("SEQUENCIAL_ITEM_PEDIDO")->setValue(999);
        clica(e.B_Grava);
        EXPECT_FALSE(e.isVisible());
    });
    EXPECT_EQ(
        valor(
            QStringLiteral(
                "SELECT PRECO_LIBERADO || '/' || PRECO_ANTERIOR || '/' || PRECO_CUSTO_LIBERADO || '/' || ALTERA_PRECO_CUSTO || '/' || "
                "ALTERA_COMISSAO || '/' || COMISSAO || '/' || VENDA_LIBERADA || '/' || LIBERADO_PRECO_FORA_ALCADA || '/' || "
                "PESO_MINIMO_LIBERACAO || '/' || REDE || '/' || TO_CHAR(DATA_VENCIMENTO, 'DD/MM/YYYY') || '/' || "
                "NVL(SEQUENCIAL_ITEM_PEDIDO, 0) || '/' || USUARIO FROM TORVA_VEN.LIBERACAO_PRECO WHERE ID_LIBERACAO_PRECO = 10"))
            .toString(),
        "97/100/66/1/1/2/1/0/20/1/01/03/2024/0/TESTE");
}

// The box's company decides the releases and how tables are found: a company whose tables belong to it
// only knows its own.
TEST_F(LiberacaoTest, TheBoxsCompanyDecidesHowTablesAreFound)
{
    // The parameter is switched on for company 2 alone, so the value read from the list window
    // tells which company it was loaded for.
    fx.execScript(
        QStringLiteral("UPDATE TORVA_VEN.PARAMETROS SET TABELA_PRECO_DESCENTRALIZADA = 1 WHERE CODIGO_EMPRESA = 2;"));
    lista(1);
    EXPECT_FALSE(F_LiberacaoPreco->TabelaPrecoDescentralizada());
    Script script;
    // The last argument, 2, is the company; the new row takes it over, and the list window's
    // setting changes from false to true with it.
    abre(
        script, 0,
        [&](TF_LiberacaoPrecoDetalhe& e) {
            EXPECT_EQ(campo("CODIGO_EMPRESA")->asInteger(), 2);
            preencheValida(e);
            campo("Número Tabela")->setValue(QStringLiteral("11"));
            campo("SEQUENCIAL_TABELA_PRECO")->setValue(101);
            campo("SEQUENCIAL_CONDICAO_PAGAMENTO")->setValue(2);
            script.answer(Answer::Ok);
            clica(e.B_Grava);
            EXPECT_EQ(script.last().text,
                      "Tabela de Preço não existente ou não permitida para a empresa selecionada! ");
            // The refused row is corrected in the same open dialog and saved again, which works
            // because a refusal leaves it in edit.
            campo("Número Tabela")->setValue(QStringLiteral("10"));
            campo("SEQUENCIAL_TABELA_PRECO")->setValue(104);
            campo("SEQUENCIAL_CONDICAO_PAGAMENTO")->setValue(1);
            // Table 104 needs condition 1 on its list before the second save, since a condition
            // the table does not admit is refused as well.
            fx.execScript(QStringLiteral("INSERT INTO TORVA_VEN.TABELA_PRECO_CONDICAO (SEQUENCIAL_TABELA_PRECO, "
                                         "SEQUENCIAL_CONDICAO_PAGAMENTO) VALUES (104, 1);"));
            clica(e.B_Grava);
            EXPECT_FALSE(e.isVisible());
        },
        2);
    EXPECT_TRUE(F_LiberacaoPreco->TabelaPrecoDescentralizada());
    EXPECT_EQ(contagem(QStringLiteral("TORVA_VEN.LIBERACAO_PRECO"),
                       QStringLiteral("CODIGO_EMPRESA = 2 AND SEQUENCIAL_TABELA_PRECO = 104")),
              1);
}
