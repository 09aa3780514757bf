// What the header's update object and the observations write, through the record editors' save.
#include "OrdersFixture.h"

using platform::data::Query;

// Runs the record editors' save and delete on the header dataset, then reads the tables back with
// separate SELECTs, so the checks see what was stored and not what the dataset still holds. A test
// prepares orders with pedido, opens the header through the fixture, changes fields and calls
// grava; coluna then fetches one column of the saved order. The observations dataset takes another
// path: its own post does the writing, without grava, but a cancel of the header reaches it.
class WritingTest : public OrdersTest {
protected:
    // The save of the record editors, on the register's header dataset; the posting checks, which have tests
    // of their own, stay off.
    void grava(Query& q)
    {
        // Dereferences the global form, so grava may be called only while F_DigitacaoPedido is
        // alive.
        F_DigitacaoPedido->Cabecalho.validarGravacaoPedido = false;
        TF_DetailGrid5 editor;
        editor.MainTable = &q;
        editor.Grava();
    }
    // The column name is pasted into the statement because a bind parameter cannot stand for an
    // identifier. The raw QVariant is returned, so the caller's conversion matters: toInt() gives
    // 0 for NULL as well as for a stored zero.
    QVariant coluna(int pedido, const char* campo)
    {
        return valor(QStringLiteral("SELECT %1 FROM TORVA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = %2")
                         .arg(QString::fromUtf8(campo))
                         .arg(pedido));
    }
};

TEST_F(WritingTest, ANewHeaderIsInsertedWithItsDefaultsAndNullsAsZero)
{
    Query& q = abreLista();
    basetest::Script script;
    q.append();
    // The key is already on the new record right after append; it is kept here to find the order
    // once it has been saved.
    const int seq = int(q.fieldByName("SEQUENCIAL_PEDIDO")->asInteger());
    for (const auto& [campo, v] :
         test::cadastrosPedido({{"SITUACAO_SEFAZ_REMESSA", "H"}, {"DISTRIBUIR_PEDIDO_FILHO", 1}}))
        q.fieldByName(campo)->setValue(v);
    q.fieldByName("VALOR_FRETE")->clear();
    q.fieldByName("REENTREGA")->clear();
    q.fieldByName("DESCONTO_ESPECIAL")->clear();
    grava(q);
    EXPECT_FALSE(q.updatesPending());
    EXPECT_EQ(coluna(seq, "NUMERO_PEDIDO").toInt(), seq);
    EXPECT_EQ(coluna(seq, "CODIGO_EMPRESA").toInt(), 1);
    EXPECT_EQ(coluna(seq, "PEDIDO_CLIENTE").toString(), "S/N");
    // The whole QVariant is compared, since toInt() would also turn a NULL into 0 and let a
    // missing default pass.
    for (const char* zero :
         {"VALOR_FRETE", "REENTREGA", "DESCONTO_ESPECIAL", "DESCONTO_CONCEDIDO", "DESCONTO_PROMOCIONAL",
          "DESCONTO_DUPLICATA", "FECHADO", "ORDEM_CARREGAMENTO", "PEDIDO_PLATAFORMA"})
        EXPECT_EQ(coluna(seq, zero), QVariant(qint64(0))) << zero;
    EXPECT_EQ(coluna(seq, "SITUACAO").toString(), "A");
    EXPECT_EQ(coluna(seq, "MERCADO").toString(), "I");
    EXPECT_EQ(coluna(seq, "TIPO_FRETE").toString(), "C");
    EXPECT_EQ(coluna(seq, "CODIGO_MODALIDADE_FRETE").toInt(), 9);
    EXPECT_EQ(coluna(seq, "USUARIO_DIGITACAO").toString(), "TESTE");
    EXPECT_EQ(coluna(seq, "SITUACAO_SEFAZ_REMESSA").toString(), "H");
    EXPECT_EQ(coluna(seq, "DISTRIBUIR_PEDIDO_FILHO").toInt(), 1);
    // There is no WHERE, so this relies on the new order being the only one in the table. The
    // difference of the two truncated dates is in days, 0 meaning today.
    EXPECT_EQ(valor("SELECT TRUNC(DATA_EMISSAO) - TRUNC(SYSDATE) FROM TORVA_VEN.PEDIDO").toInt(), 0);
    EXPECT_TRUE(script.shown().isEmpty());
    // The saved order is seen by the header statement like any other.
    F_DigitacaoPedido.free();
    Query& lida = abreLista();
    ASSERT_EQ(lida.recordCount(), 1);
    // The stored status A reads back through the header statement as this text.
    EXPECT_EQ(lida.fieldByName("SITUACAO_PED")->asString(), "Incompleto");
}

TEST_F(WritingTest, AModificationKeepsTheColumnsItDoesNotOwn)
{
    // The stored values differ from the defaults a save fills in (E against I, OC-77 against S/N),
    // so a default written by mistake would show.
    pedido(1, {{"MERCADO", "E"}, {"ORIGEM", "R"}, {"FECHADO", 1}, {"PEDIDO_CLIENTE", "OC-77"}});
    Query& q = abrePedido(1);
    q.edit();
    q.fieldByName("MERCADO")->clear();
    q.fieldByName("PEDIDO_CLIENTE")->clear();
    q.fieldByName("DATA_ENTREGA")->setAsDateTime(hoje.addDays(3));
    // From here to FECHADO the edits must not reach the table: 999 stays 1, company 2 stays 1, C
    // stays A, the cleared ORIGEM stays R and FECHADO stays 1.
    q.fieldByName("NUMERO_PEDIDO")->setAsInteger(999);
    q.fieldByName("CODIGO_EMPRESA")->setAsInteger(2);
    q.fieldByName("SITUACAO")->setAsString("C");
    q.fieldByName("ORIGEM")->clear();
    q.fieldByName("FECHADO")->setAsInteger(0);
    grava(q);
    EXPECT_EQ(coluna(1, "MERCADO").toString(), "I");
    EXPECT_EQ(coluna(1, "PEDIDO_CLIENTE").toString(), "S/N");
    EXPECT_EQ(valor("SELECT DATA_ENTREGA - TRUNC(SYSDATE) FROM TORVA_VEN.PEDIDO").toInt(), 3);
    EXPECT_EQ(coluna(1, "NUMERO_PEDIDO").toInt(), 1);
    EXPECT_EQ(coluna(1, "CODIGO_EMPRESA").toInt(), 1);
    EXPECT_EQ(coluna(1, "SITUACAO").toString(), "A");
    EXPECT_EQ(coluna(1, "ORIGEM").toString(), "R");
    EXPECT_EQ(coluna(1, "FECHADO").toInt(), 1);
}

TEST_F(WritingTest, DeletingAHeaderReleasesItsReservedNumbers)
{
    pedido(1);
    pedido(2);
    // Two reservations belong to order 1 and one to order 2, so the delete must take exactly two
    // of the three.
    fx.execScript("INSERT INTO TORVA_MAT.INUTILIZACAO_NFE (ID_INUTILIZACAO_NFE, SERIE, NUMERO_INICIAL, NUMERO_FINAL, "
                  "SEQUENCIAL_PEDIDO) VALUES (1, '1', 10, 10, 1), (2, '1', 11, 11, 1), (3, '1', 12, 12, 2);");
    Query& q = abrePedido(1);
    TF_DetailGrid5 editor;
    editor.ExcluiRegistro(&q, false);
    EXPECT_EQ(valor("SELECT COUNT(*) FROM TORVA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 1").toInt(), 0);
    EXPECT_EQ(valor("SELECT COUNT(*) FROM TORVA_MAT.INUTILIZACAO_NFE WHERE SEQUENCIAL_PEDIDO = 1").toInt(), 0);
    EXPECT_EQ(valor("SELECT COUNT(*) FROM TORVA_MAT.INUTILIZACAO_NFE").toInt(), 1);
}

TEST_F(WritingTest, ObservationsOfANewOrderAreABlankRowThatWritesNothingYet)
{
    Query& obs = *registro().Cabecalho.Q_Observacoes;
    // No order 77 exists yet, but the statement still gives one row, with the key taken from this
    // parameter and a single blank in the texts.
    obs.paramByName("SEQUENCIAL_PEDIDO").setAsInteger(77);
    obs.open();
    ASSERT_EQ(obs.recordCount(), 1);
    EXPECT_EQ(obs.fieldByName("SEQUENCIAL_PEDIDO")->asInteger(), 77);
    EXPECT_EQ(obs.fieldByName("OBSERVACAO")->value(), QVariant(" "));
    EXPECT_EQ(obs.fieldByName("OBSERVACAO_NOTA_REMESSA")->value(), QVariant(" "));
    obs.edit();
    obs.fieldByName("OBSERVACAO")->setAsString("Entregar cedo");
    obs.post();
    EXPECT_FALSE(obs.updatesPending());
    EXPECT_EQ(valor("SELECT COUNT(*) FROM TORVA_VEN.PEDIDO").toInt(), 0);

    // Once the header exists, the same row writes its observations.
    pedido(77);
    // The row in memory is still the one made up without an order; only a new read brings the
    // stored one, whose observation is NULL and not a blank.
    obs.close();
    obs.open();
    EXPECT_TRUE(obs.fieldByName("OBSERVACAO")->isNull());
    obs.edit();
    obs.fieldByName("OBSERVACAO")->setAsString("Entregar cedo");
    obs.fieldByName("OBSERVACAO_FRETE")->setAsString("Frete pago");
    obs.post();
    EXPECT_EQ(coluna(77, "OBSERVACAO").toString(), "Entregar cedo");
    EXPECT_EQ(coluna(77, "OBSERVACAO_FRETE").toString(), "Frete pago");
}

TEST_F(WritingTest, CancellingTheHeaderCancelsTheObservations)
{
    pedido(1);
    TF_DigitacaoPedido& r = registro();
    Query& q = abrePedido(1);
    r.Cabecalho.Q_Observacoes->paramByName("SEQUENCIAL_PEDIDO").setAsInteger(1);
    r.Cabecalho.Q_Observacoes->open();
    q.edit();
    r.Cabecalho.Q_Observacoes->edit();
    r.Cabecalho.Q_Observacoes->fieldByName("OBSERVACAO")->setAsString("rascunho");
    q.cancel();
    EXPECT_FALSE(r.Cabecalho.Q_Observacoes->isEditing());
    // Order 1 was created without an observation, so NULL here means that the draft text is gone.
    EXPECT_TRUE(r.Cabecalho.Q_Observacoes->fieldByName("OBSERVACAO")->isNull());
}
