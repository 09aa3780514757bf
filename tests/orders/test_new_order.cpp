// A new order: its number from the company's sequence, its defaults, the order-control row, and the
// invoice number it reserves when saved.
#include "OrdersFixture.h"

#include "platform/Abort.h"

#include <QLabel>

using platform::data::Query;

// The helpers prepare what a new order reads when its row is appended: the sequence's last value
// and the search box. They must therefore run before novo(), since changing them afterwards would
// not touch a row already filled. The row novo() returns is still being inserted, and tests cancel
// it before asking for another.
class NewOrderTest : public OrdersTest {
protected:
    // A new header row, as the list's new-order command inserts it.
    Query& novo()
    {
        Query& q = abreLista();
        q.append();
        return q;
    }
    // Sets the last value given out, so the next number is one more: 500 here makes the next order
    // 501. The replace lets it serve both for a sequence that exists and for a new one.
    void sequencia(const char* nome, int ultimo)
    {
        fx.execScript(QStringLiteral(
                          "INSERT OR REPLACE INTO main.SUITEDB_SEQUENCE (SEQUENCE_NAME, LAST_VALUE) VALUES ('%1', %2);")
                          .arg(QString::fromUtf8(nome))
                          .arg(ultimo));
    }
    void busca(int campo, const QString& texto)
    {
        controle<QComboBox>("ComboCampo")->setCurrentIndex(campo);
        controle<QLineEdit>("Word_Search")->setText(texto);
    }
    static QString texto(Query& q, const char* campo) { return q.fieldByName(QString::fromUtf8(campo))->asString(); }
};

TEST_F(NewOrderTest, TheNumberComesFromTheCompanysSequence)
{
    sequencia("TORVA_VEN.SQ_PEDIDO", 500);
    Query& q = novo();
    // One number drawn from the sequence serves as both the key and the visible order number.
    EXPECT_EQ(q.fieldByName("SEQUENCIAL_PEDIDO")->asInteger(), 501);
    EXPECT_EQ(q.fieldByName("NUMERO_PEDIDO")->asInteger(), 501);
    q.cancel();
    // The register is freed so that the next order is made by one opened after the company's
    // parameter changed.
    F_DigitacaoPedido.free();

    // A sequence of the company's own, named in any case.
    sequencia("TORVA_VEN.SQ_PEDIDO_UM", 70);
    fx.execScript("UPDATE TORVA_VEN.PARAMETROS SET SQ_PEDIDO = 'torva_ven.Sq_Pedido_Um' WHERE CODIGO_EMPRESA = 1;");
    Query& r = novo();
    EXPECT_EQ(r.fieldByName("SEQUENCIAL_PEDIDO")->asInteger(), 71);
    EXPECT_EQ(r.fieldByName("NUMERO_PEDIDO")->asInteger(), 71);
}

TEST_F(NewOrderTest, AnUnknownSequenceInsertsNothing)
{
    // The parameter names a sequence that was never created, so the failure comes while the row is
    // being filled, in the middle of append().
    fx.execScript("UPDATE TORVA_VEN.PARAMETROS SET SQ_PEDIDO = 'TORVA_VEN.SQ_NAO_EXISTE' WHERE CODIGO_EMPRESA = 1;");
    Query& q = abreLista();
    try {
        q.append();
        FAIL() << "no error";
    } catch (const std::exception& e) {
        EXPECT_EQ(QString::fromUtf8(e.what()), "Sequence TORVA_VEN.SQ_NAO_EXISTE não existe!");
    }
    // The failed append must leave the list as it was: browsing, with no half-filled row and
    // nothing pending that a later save could write.
    EXPECT_EQ(q.state(), platform::data::DatasetState::Browse);
    EXPECT_EQ(q.viewRowCount(), 0);
    EXPECT_FALSE(q.updatesPending());
}

TEST_F(NewOrderTest, ANewOrderStartsFromItsDefaults)
{
    Query& q = novo();
    const std::pair<const char*, const char*> textos[] = {{"SITUACAO", "A"},
                                                          {"MERCADO", "I"},
                                                          {"TIPO_FRETE", "C"},
                                                          {"SITUACAO_PED", "Incompleto"},
                                                          {"USUARIO_DIGITACAO", "TESTE"},
                                                          {"DESCRICAO_CARTAO_SITUACAO", "Aguardando geração do link."}};
    for (const auto& [campo, esperado] : textos)
        EXPECT_EQ(texto(q, campo), esperado) << campo;
    for (const char* zero :
         {"FECHADO", "ORDEM_CARREGAMENTO", "DESCONTO_PROMOCIONAL", "DESCONTO_ESPECIAL", "DESCONTO_DUPLICATA",
          "PEDIDO_PLATAFORMA", "VALOR_FRETE", "DISTRIBUICAO_REDE", "COBRAR_FRETE_VENDA", "REENTREGA",
          "PERCENTUAL_FATURAMENTO", "PERCENTUAL_RECEBIMENTO", "SEQUENCIAL_REGIAO_VENDA"}) {
        // Null is checked apart from the value because a null field can also read as zero, as the
        // team's ID does in the team test below. Without this line a default that was never set
        // could pass.
        EXPECT_FALSE(q.fieldByName(zero)->isNull()) << zero;
        EXPECT_EQ(q.fieldByName(zero)->asFloat(), 0) << zero;
    }
    // These two stay null, unlike the zeros above: an ordinary new order has no origin and no
    // granted discount.
    EXPECT_TRUE(q.fieldByName("DESCONTO_CONCEDIDO")->isNull());
    EXPECT_TRUE(q.fieldByName("ORIGEM")->isNull());
    EXPECT_EQ(q.fieldByName("CODIGO_EMPRESA")->asInteger(), 1);
    EXPECT_EQ(q.fieldByName("CODIGO_MODALIDADE_FRETE")->asInteger(), 9); // the company's FRETE_PADRAO
    EXPECT_EQ(q.fieldByName("DATA_CHEGADA")->asDateTime(), hoje);
    EXPECT_EQ(q.fieldByName("DATA_EMISSAO")->asDateTime(), hoje);
    // CRIACAO is text with the date followed by the time, so only the date and the space after it
    // are compared.
    EXPECT_TRUE(texto(q, "CRIACAO").startsWith(hoje.toString("dd/MM/yyyy ")));
    EXPECT_EQ(registro().Log, "");
}

TEST_F(NewOrderTest, ReinvoicingPresetsOriginAndCustomer)
{
    TF_DigitacaoPedido& r = registro();
    // Both values are set on the register before the row is appended, because the defaults read
    // them at that moment. An order made without them has a null ORIGEM, as the defaults test
    // shows.
    r.Cabecalho.origem = orders::OrigemPedido::Boletim;
    r.CODIGO_CLIENTE_REFATURAMENTO = 1;
    Query& q = novo();
    EXPECT_EQ(texto(q, "ORIGEM"), "R");
    EXPECT_EQ(q.fieldByName("CODIGO_ENTIDADE_CLIENTE")->asInteger(), 1);
}

TEST_F(NewOrderTest, TheListsDateSetsOnlyAFutureIssueDate)
{
    // A date three days ahead is kept as the issue date, while one two days back gives way to
    // today, so an order is never issued in the past through the list's date.
    const std::pair<int, int> casos[] = {{3, 3}, {0, 0}, {-2, 0}}; // days from today: chosen, issued
    for (const auto& [escolhido, emitido] : casos) {
        registro().Data->setDate(hoje.date().addDays(escolhido));
        Query& q = novo();
        EXPECT_EQ(q.fieldByName("DATA_EMISSAO")->asDateTime(), hoje.addDays(emitido)) << escolhido;
        q.cancel();
    }
}

TEST_F(NewOrderTest, TheOrderControlRowIsWrittenOnlyWhenTheListAsksForIt)
{
    Query& q = novo();
    q.cancel();
    EXPECT_EQ(valor("SELECT COUNT(*) FROM TORVA_VEN.OCORRENCIA_PEDIDO").toInt(), 0); // a hidden register keeps 0

    // The flag is raised on the register already open, and the same query then appends again, so
    // the one row counted below can come only from this second append.
    registro().v_controla_numeracao_pedido = 1;
    q.append();
    const int seq = int(q.fieldByName("SEQUENCIAL_PEDIDO")->asInteger());
    // The control row is written while the order is being inserted, not when it is saved, so
    // cancelling the order does not take it back.
    q.cancel(); // the number is gone and its control row stays
    EXPECT_EQ(valor("SELECT COUNT(*) FROM TORVA_VEN.OCORRENCIA_PEDIDO").toInt(), 1);
    // The row is looked up by the cancelled order's number, which ties it to that order, and must
    // carry the company, the user, today's date, both statuses at zero and an ID of its own.
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM TORVA_VEN.OCORRENCIA_PEDIDO WHERE SEQUENCIAL_PEDIDO = %1 "
                                   "AND CODIGO_EMPRESA = 1 AND STATUS_PEDIDO = 0 AND STATUS_FATURAMENTO = 0 "
                                   "AND USUARIO_ULT_ALT_PEDIDO = 'TESTE' AND TRUNC(DATA_PEDIDO) = TRUNC(SYSDATE) "
                                   "AND ID_OCORRENCIA_PEDIDO IS NOT NULL")
                        .arg(seq))
                  .toInt(),
              1);
}

TEST_F(NewOrderTest, TheRegionSearchPresetsTheRegion)
{
    // The text is trimmed and must be a number as a whole: " 12 " gives 12, but "3x" gives 0 and
    // not 3. Empty, blank and non-numeric text all fall back to 0 with no error.
    const std::pair<const char*, int> casos[] = {{"", 0}, {"   ", 0}, {"2", 2}, {" 12 ", 12}, {"ab", 0}, {"3x", 0}};
    for (const auto& [textoBusca, regiao] : casos) {
        busca(6, QString::fromUtf8(textoBusca));
        Query& q = novo();
        EXPECT_EQ(q.fieldByName("SEQUENCIAL_REGIAO_VENDA")->asInteger(), regiao) << textoBusca;
        q.cancel();
    }
    // Another search field presets none.
    busca(0, "2");
    Query& q = novo();
    EXPECT_EQ(q.fieldByName("SEQUENCIAL_REGIAO_VENDA")->asInteger(), 0);
}

TEST_F(NewOrderTest, TheTeamSearchPresetsTheTeamWhenTheCompanyWorksByTeam)
{
    fx.execScript(
        "INSERT INTO TORVA_VEN.EQUIPE_VENDA (ID_EQUIPE_VENDA, CODIGO_EQUIPE_VENDA, DESCRICAO) VALUES (7, '70', 'Equipe Sete');");
    fx.session().execSql("BEGIN TORVA.PKG_TORVA.SET_EMPRESA(2); END;"); // company 2 works by sales team
    struct Caso {
        const char* texto;
        const char* codigo;
        QVariant id;
    };
    // A known code, "70", brings its ID, 7. An unknown one, "99", keeps the code typed but gets ID
    // 0, which is not null. Empty text and "0" mean no team: empty code and null ID.
    const Caso casos[] = {{"70", "70", 7}, {"99", "99", 0}, {"", "", QVariant()}, {"0", "", QVariant()}};
    for (const Caso& c : casos) {
        busca(5, QString::fromUtf8(c.texto));
        // The description comes from this label and is not looked up by code, which is why even
        // the unknown "99" ends up with "Equipe Sete".
        controle<QLabel>("lblEqpVenda")->setText("Equipe Sete");
        Query& q = abreLista(2);
        q.append();
        EXPECT_EQ(texto(q, "CODIGO_EQUIPE_VENDA"), c.codigo) << c.texto;
        // Null and zero have to be told apart here: "99" expects a real 0 and "" expects null, yet
        // both read as 0 through asInteger().
        EXPECT_EQ(q.fieldByName("ID_EQUIPE_VENDA")->value().isNull(), c.id.isNull()) << c.texto;
        EXPECT_EQ(q.fieldByName("ID_EQUIPE_VENDA")->asInteger(), c.id.toInt()) << c.texto;
        EXPECT_EQ(texto(q, "DESCRICAO_EQUIPE_VENDA"), c.id.isNull() ? "" : "Equipe Sete") << c.texto;
        q.cancel();
    }
    // A company that works by region takes no team.
    F_DigitacaoPedido.free();
    // Company 1 is set again before the search box is filled, so the new register and its order
    // both belong to the company that works by region.
    fx.session().execSql("BEGIN TORVA.PKG_TORVA.SET_EMPRESA(1); END;");
    busca(5, "70");
    EXPECT_TRUE(novo().fieldByName("ID_EQUIPE_VENDA")->isNull());
}

class ReservedNumberTest : public NewOrderTest {
protected:
    void SetUp() override
    {
        NewOrderTest::SetUp();
        vinculosDoPedido();
        pedido(1);
        pedido(2);
        // Order 1 holds number 5 of series 1. Order 2 holds number 10 in both series, once with a
        // motive and once without, so either series can be used to provoke a refusal.
        fx.execScript(
            "INSERT INTO TORVA_MAT.INUTILIZACAO_NFE (ID_INUTILIZACAO_NFE, SERIE, NUMERO_INICIAL, NUMERO_FINAL, "
            "MOTIVO, SEQUENCIAL_PEDIDO) VALUES (1, '1', 5, 5, 'Antiga', 1), (2, '1', 10, 10, 'X', 2), "
            "(3, '2', 10, 10, NULL, 2);");
    }
    // Saves order 1 with this reservation; the posting checks rewrite the reservation before the post.
    void salva(const QVariant& numero, const QString& serie)
    {
        Query& q = abrePedido(1);
        // The hook captures nothing and reaches the register through the global pointer when the
        // post runs, so the register must still exist at that point. Tests that save twice free it
        // in between and start from a new one.
        q.beforePost.add([](platform::data::Dataset&) { F_DigitacaoPedido->Cabecalho.geraRegistroNumeroReservado(); });
        q.edit();
        q.fieldByName("NUMERO_RESERVADO_NOTA")->setValue(numero);
        q.fieldByName("SERIE_RESERVADO_NOTA")->setAsString(serie);
        // The detail grid is used without being shown, just to run its save on the list's query.
        // It borrows that query by address, and both are alive until Grava() returns.
        TF_DetailGrid5 editor;
        editor.MainTable = &q;
        editor.Grava();
    }
    // Order 1's reservations, one string each: series, first and last number, motive, user and
    // company. Null parts come out empty, so the row from SetUp, which has no user or company,
    // ends in two spaces.
    QStringList reservas()
    {
        return column("SELECT SERIE || '/' || NUMERO_INICIAL || '-' || NUMERO_FINAL || ' ' || MOTIVO || ' ' || "
                      "USUARIO_CRIACAO || ' ' || CODIGO_EMPRESA FROM TORVA_MAT.INUTILIZACAO_NFE "
                      "WHERE SEQUENCIAL_PEDIDO = 1");
    }
};

TEST_F(ReservedNumberTest, ANumberReservedByAnotherOrderIsRefused)
{
    // The warning quotes the motive stored with the other order's reservation; when that is null
    // its place stays empty, leaving "! !" in the text.
    const std::pair<const char*, const char*> casos[] = {
        {"1", "Numeração de Nota Fiscal Reservada não permitida! X! Verifique!"},
        {"2", "Numeração de Nota Fiscal Reservada não permitida! ! Verifique!"}, // its motive is null
    };
    for (const auto& [serie, aviso] : casos) {
        basetest::Script script;
        script.answer(platform::ui::Answer::Ok);
        // The refusal is raised as an Abort from inside the post, after the warning has been
        // answered, so the save never completes. Order 1 must then keep its old reservation of
        // number 5 and have no reserved number on its header.
        EXPECT_THROW(salva(10, QString::fromUtf8(serie)), platform::Abort) << serie;
        ASSERT_EQ(script.shown().size(), 1);
        EXPECT_EQ(script.last().text, aviso);
        EXPECT_EQ(script.last().kind, platform::ui::MsgKind::Warning);
        EXPECT_EQ(reservas(), QStringList{"1/5-5 Antiga  "}); // the save was rolled back
        EXPECT_TRUE(valor("SELECT NUMERO_RESERVADO_NOTA FROM TORVA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 1").isNull());
        F_DigitacaoPedido.free();
    }
}

TEST_F(ReservedNumberTest, AFreeNumberIsReservedForTheOrder)
{
    salva(11, "1");
    // The new reservation takes the place of number 5 rather than joining it: a single row is
    // left, now with the generated motive, the user and the company.
    EXPECT_EQ(reservas(), QStringList{"1/11-11 Numeração Reservada para o Pedido 1 TESTE 1"});
    EXPECT_EQ(valor("SELECT NUMERO_RESERVADO_NOTA FROM TORVA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 1").toInt(), 11);
}

TEST_F(ReservedNumberTest, AClearedNumberReleasesTheReservation)
{
    // A null number withdraws the reservation, leaving just the two rows of order 2.
    salva(QVariant(), "1");
    EXPECT_TRUE(reservas().isEmpty());
    EXPECT_EQ(valor("SELECT COUNT(*) FROM TORVA_MAT.INUTILIZACAO_NFE").toInt(), 2); // the other order's stay
    F_DigitacaoPedido.free();
    // Zero counts as no number too. Order 1 has no reservation left by now, so this shows that
    // saving 0 does not create one.
    salva(0, "1");
    EXPECT_TRUE(reservas().isEmpty());
}
