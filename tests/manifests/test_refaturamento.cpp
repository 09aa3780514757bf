// The re-invoicing routines on the real database layer, with a bulletin form of the test's own: the
// manifest of a bulletin created or reused, the link written once, the order closed on it, the undo, and
// each step's failure leaving nothing behind.
#include "support/BoletimRefaturamentoTeste.h"
#include "support/ManifestsFixture.h"

#include "manifests/RomaneioRefaturamento.h"
#include "orders/BoletimRefaturamento.h"
#include "platform/data/DateConv.h"
#include "platform/data/MemoryDataset.h"

#include <stdexcept>
#include <string>

using platform::data::FieldType;
using platform::data::MemoryDataset;

namespace {

// The suite's bulletin form, as the routines see it, with the order header they read.
class BoletimTeste : public test::BoletimRefaturamentoTeste {
public:
    // The order header is built in memory as one posted row, with no table behind it. Its three
    // values come back in the first test's manifest: company 1, region 6 and, as the departure
    // date, 2 March 2026.
    BoletimTeste()
    {
        pedido.addColumn(QStringLiteral("Codigo_Empresa"), FieldType::Integer);
        pedido.addColumn(QStringLiteral("Data_Emissao"), FieldType::Date);
        pedido.addColumn(QStringLiteral("Sequencial_regiao_venda"), FieldType::Integer);
        pedido.createDataset();
        pedido.append();
        pedido.fieldByName(QStringLiteral("Codigo_Empresa"))->setAsInteger(1);
        pedido.fieldByName(QStringLiteral("Data_Emissao"))->setAsDate(QDate(2026, 3, 2));
        pedido.fieldByName(QStringLiteral("Sequencial_regiao_venda"))->setAsInteger(6);
        pedido.post();
        // The routines reach the header through this pointer. It aims at a member of the same
        // object, so it stays valid for as long as the form does.
        Pedido = &pedido;
    }

    MemoryDataset pedido;
};

// Each test starts with bulletin 700 of company 1, marked for re-invoicing and still pending, and
// with the suite's form published through the global FormRefaturamentoBoletim. The tests call the
// routines with that form, either directly or through the global.
class RefaturamentoTest : public ManifestsTest {
protected:
    void SetUp() override
    {
        // The base set-up comes first because the insert below already works through fx.
        ManifestsTest::SetUp();
        fx.execScript(QStringLiteral(
            "INSERT INTO TORVA_VEN.BOLETIM_OCORRENCIA_DEV (ID_BOLETIM_OCORRENCIA_DEV, CODIGO_EMPRESA, REFATURAMENTO, "
            "PENDENTE_REFATURAMENTO) VALUES (700, 1, 1, 1);"));
        FormRefaturamentoBoletim = &form;
    }
    void TearDown() override
    {
        // The form is a member of the fixture and dies with it after this call, so the global is
        // cleared here. Otherwise it would still point at a destroyed form when the next test
        // begins.
        FormRefaturamentoBoletim = nullptr;
        ManifestsTest::TearDown();
    }
    // Adds an order in state 'A' with one item. The item's key is ten times the order's, so order
    // 8920 gets item 89200 and orders of one test don't clash. The loading order starts at 4, a
    // value other than zero, so that its reset can be seen when the order is closed on a manifest.
    void pedidoRefaturado(int numero)
    {
        fx.insert(QStringLiteral("TORVA_VEN.PEDIDO"), {{QStringLiteral("SEQUENCIAL_PEDIDO"), numero},
                                                       {QStringLiteral("CODIGO_EMPRESA"), 1},
                                                       {QStringLiteral("SITUACAO"), QStringLiteral("A")},
                                                       {QStringLiteral("ORDEM_CARREGAMENTO"), 4}});
        fx.insert(QStringLiteral("TORVA_VEN.ITEM_PEDIDO"), {{QStringLiteral("SEQUENCIAL_ITEM_PEDIDO"), numero * 10},
                                                            {QStringLiteral("SEQUENCIAL_PEDIDO"), numero},
                                                            {QStringLiteral("EXPEDIDO"), 1}});
    }
    QString linha(const QString& sql) { return valor(sql).toString(); }
    int conta(const QString& sql) { return valor(sql).toInt(); }

    BoletimTeste form;
};

} // namespace

TEST_F(RefaturamentoTest, TheFirstOrderOfABulletinGetsAReleasedManifestOfItsOwn)
{
    // The vehicle data cover both plate shapes. " ABC1234 " has seven characters once trimmed and
    // is stored as "ABC 1234", while "ABCD1234" has eight and is stored as typed. No second
    // trailer plate is set, and the manifest must then hold null for it.
    pedidoRefaturado(8920);
    form.defineVeiculo("placa_veiculo", QStringLiteral(" ABC1234 "));
    form.defineVeiculo("placa_carreta", QStringLiteral("ABCD1234"));
    form.defineVeiculo("uf_placa", QStringLiteral("MS"));
    form.defineVeiculo("codigo_veiculo", 901);
    manifests::gerarRomaneioRefaturamento(*FormRefaturamentoBoletim, 700, 8920);

    const int romaneio =
        conta(QStringLiteral("SELECT SEQUENCIAL_ROMANEIO FROM TORVA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 8920"));
    // The manifest's number is not fixed by the test. The order has to point at one above zero,
    // and the queries below use whatever number that is, so there is no sense in going on without
    // it.
    ASSERT_GT(romaneio, 0);
    // The row is read as one string so that a single comparison covers it. The leading "11" is
    // LIBERADO and EXPEDIDO side by side without a separator. NVL turns the two columns expected
    // to be null into words, which keeps them visible in the text.
    EXPECT_EQ(linha(QStringLiteral(
                        "SELECT LIBERADO || EXPEDIDO || '|' || CODIGO_EMPRESA || '|' || SEQUENCIAL_REGIAO_VENDA "
                        "|| '|' || PLACA_VEICULO || '|' || PLACA_CARRETA || '|' || NVL(PLACA_CARRETA2, 'nula') "
                        "|| '|' || UF_PLACA || '|' || CODIGO_VEICULO || '|' || USUARIO_VISTO "
                        "|| '|' || NVL(NUMERO_LACRE, 'nulo') FROM TORVA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = %1")
                        .arg(romaneio)),
              QStringLiteral("11|1|6|ABC 1234|ABCD1234|nula|MS|901|%1|nulo").arg(test::DbFixture::defaultUser()));
    // The departure date is the order header's Data_Emissao and not the day of the run, which
    // keeps this expectation constant.
    EXPECT_EQ(linha(QStringLiteral("SELECT TO_CHAR(DATA_SAIDA, 'DD/MM/YYYY') FROM TORVA_VEN.ROMANEIO "
                                   "WHERE SEQUENCIAL_ROMANEIO = %1")
                        .arg(romaneio)),
              QStringLiteral("02/03/2026"));
    // Linking the order closes it and takes its loading order from 4 back to 0.
    EXPECT_EQ(linha(QStringLiteral(
                  "SELECT FECHADO || '|' || ORDEM_CARREGAMENTO FROM TORVA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 8920")),
              QStringLiteral("1|0"));
    EXPECT_EQ(linha(QStringLiteral(
                  "SELECT ID_BOLETIM_PEDIDO_REFATURADO || '|' || ID_BOLETIM_OCORRENCIA_DEV || '|' || "
                  "SEQUENCIAL_ROMANEIO FROM TORVA_VEN.BOLETIM_PEDIDO_REFATURADO WHERE SEQUENCIAL_PEDIDO = 8920")),
              QStringLiteral("1|700|%1").arg(romaneio));
}

TEST_F(RefaturamentoTest, TheBulletinsOpenManifestIsReusedUntilEveryOrderIsInvoiced)
{
    for (int p : {8921, 8922, 8923, 8924})
        pedidoRefaturado(p);
    // The same order is sent twice on purpose: the second call must find the link already there
    // and leave the count at one.
    manifests::gerarRomaneioRefaturamento(form, 700, 8921);
    manifests::gerarRomaneioRefaturamento(form, 700, 8921);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM TORVA_VEN.BOLETIM_PEDIDO_REFATURADO")), 1);
    const int primeiro = int(manifests::romaneioBoletimRefaturamento(700));
    manifests::gerarRomaneioRefaturamento(form, 700, 8922);
    EXPECT_EQ(manifests::romaneioBoletimRefaturamento(700), primeiro);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM TORVA_VEN.ROMANEIO")), 1);

    // One order invoiced, the other with a cancelled outgoing invoice: the bulletin has no open link left.
    fx.execScript(QStringLiteral(
        "UPDATE TORVA_VEN.PEDIDO SET SITUACAO = 'F' WHERE SEQUENCIAL_PEDIDO = 8921;"
        "INSERT INTO TORVA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PEDIDO, SITUACAO) VALUES (7420, 8922, 'C');"));
    // Zero is the lookup's answer for a bulletin without an open link. That is why the next order,
    // 8923, gets a new manifest instead of joining the first.
    EXPECT_EQ(manifests::romaneioBoletimRefaturamento(700), 0);
    manifests::gerarRomaneioRefaturamento(form, 700, 8923);
    const int segundo =
        conta(QStringLiteral("SELECT SEQUENCIAL_ROMANEIO FROM TORVA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 8923"));
    EXPECT_NE(segundo, primeiro);
    // The bulletin now has links to two manifests. Order 8924 must join the second, whose order
    // 8923 is still open, and not the used-up first one.
    manifests::gerarRomaneioRefaturamento(form, 700, 8924);
    EXPECT_EQ(conta(QStringLiteral("SELECT SEQUENCIAL_ROMANEIO FROM TORVA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 8924")),
              segundo);
}

TEST_F(RefaturamentoTest, UndoingAnOrderRemovesItAndFreesTheBulletinUnlessTheFormKeepsIt)
{
    // Both passes use order 8925. The second can insert it again because the undo of the first has
    // removed the order and its item.
    for (bool mantem : {false, true}) {
        // The first pass leaves the bulletin at 0, so the pending state is set back to 1 before
        // the next one.
        fx.execScript(QStringLiteral("UPDATE TORVA_VEN.BOLETIM_OCORRENCIA_DEV SET PENDENTE_REFATURAMENTO = 1;"));
        pedidoRefaturado(8925);
        manifests::gerarRomaneioRefaturamento(form, 700, 8925);
        form.mantem = mantem;
        form.boletim.edit();
        // The 9 matches neither expected result. If the field reads 0 or 1 afterwards, the undo
        // wrote it, and it did not just happen to hold the right value.
        form.boletim.fieldByName(QStringLiteral("PENDENTE_REFATURAMENTO"))->setAsInteger(9);
        manifests::desfazerPedidoRefaturado(form, 8925);
        for (const char* tabela : {"TORVA_VEN.PEDIDO", "TORVA_VEN.ITEM_PEDIDO", "TORVA_VEN.BOLETIM_PEDIDO_REFATURADO"})
            EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE SEQUENCIAL_PEDIDO = 8925")
                                .arg(QString::fromLatin1(tabela))),
                      0)
                << tabela;
        // With mantem false the bulletin stops being pending: 0 is stored and the description
        // reads "SIM". With mantem true it stays at 1 and reads "NÃO".
        const int pendente = mantem ? 1 : 0;
        EXPECT_EQ(conta(QStringLiteral("SELECT PENDENTE_REFATURAMENTO FROM TORVA_VEN.BOLETIM_OCORRENCIA_DEV")),
                  pendente);
        // The bulletin being edited takes the stored state and its description.
        EXPECT_EQ(form.boletim.fieldByName(QStringLiteral("PENDENTE_REFATURAMENTO"))->asInteger(), pendente);
        EXPECT_EQ(form.boletim.fieldByName(QStringLiteral("DESC_RAFATURAMENTO"))->asString(),
                  mantem ? QStringLiteral("NÃO") : QStringLiteral("SIM"));
        // Cancelling drops the edit together with the description the undo wrote. The next pass
        // can then start its own edit, and the check after the loop finds the dataset in browse
        // state.
        form.boletim.cancel();
    }
    // A bulletin that is only browsed is left as it is.
    manifests::atualizarPendenciaBoletim(form);
    EXPECT_TRUE(form.boletim.fieldByName(QStringLiteral("DESC_RAFATURAMENTO"))->isNull());
}

// Each step fails with its own message and the cause below it; nothing of the call stays behind.
TEST_F(RefaturamentoTest, AFailingStepRaisesItsMessageAndUndoesTheWholeCall)
{
    // Each case holds the SQL that breaks one step, the SQL that repairs it and the message
    // expected. They follow the order of the steps: manifest, link, closing of the order. In the
    // last case the first two steps have already succeeded when the trigger aborts the update, so
    // the zero counts show that their rows were rolled back.
    const struct {
        const char* quebra;
        const char* conserto;
        const char* mensagem;
    } casos[] = {
        {"ALTER TABLE TORVA_VEN.ROMANEIO RENAME COLUMN USUARIO_VISTO TO USUARIO_VISTO_X;",
         "ALTER TABLE TORVA_VEN.ROMANEIO RENAME COLUMN USUARIO_VISTO_X TO USUARIO_VISTO;",
         "Problemas ao Gerar o Romaneio! \r\n"},
        {"ALTER TABLE TORVA_VEN.BOLETIM_PEDIDO_REFATURADO RENAME COLUMN ID_BOLETIM_PEDIDO_REFATURADO TO ID_X;",
         "ALTER TABLE TORVA_VEN.BOLETIM_PEDIDO_REFATURADO RENAME COLUMN ID_X TO ID_BOLETIM_PEDIDO_REFATURADO;",
         "Problemas ao Relacionar o Pedido Refaturado ao Boletim de Ocorrência! \r\n"},
        {"CREATE TRIGGER TORVA_VEN.TG_FECHADO BEFORE UPDATE OF FECHADO ON PEDIDO "
         "BEGIN SELECT RAISE(ABORT, 'pedido travado'); END;",
         "DROP TRIGGER TORVA_VEN.TG_FECHADO;", "Problemas ao Relacionar o Pedido com o Romaneio! \r\n"},
    };
    pedidoRefaturado(8926);
    for (const auto& c : casos) {
        fx.execScript(QString::fromUtf8(c.quebra));
        try {
            manifests::gerarRomaneioRefaturamento(form, 700, 8926);
            ADD_FAILURE() << c.mensagem;
        } catch (const std::exception& e) {
            const QString texto = QString::fromUtf8(e.what());
            EXPECT_TRUE(texto.startsWith(QString::fromUtf8(c.mensagem))) << texto.toStdString();
            // The text has to be longer than the step's own message, which shows that the cause
            // was appended to it.
            EXPECT_GT(texto.size(), QString::fromUtf8(c.mensagem).size()) << texto.toStdString();
        }
        // The repair must come before the next case. With the manifest step still broken, the
        // second case would stop there and raise the first case's message.
        fx.execScript(QString::fromUtf8(c.conserto));
        EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM TORVA_VEN.ROMANEIO")), 0) << c.mensagem;
        EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM TORVA_VEN.BOLETIM_PEDIDO_REFATURADO")), 0) << c.mensagem;
        // NVL lets an order that was never closed or linked read the same whether its columns hold
        // null or zero. The one order serves the three cases because each failure leaves it in
        // this state.
        EXPECT_EQ(
            linha(QStringLiteral("SELECT NVL(FECHADO, 0) || '|' || NVL(SEQUENCIAL_ROMANEIO, 0) FROM TORVA_VEN.PEDIDO")),
            QStringLiteral("0|0"));
        EXPECT_FALSE(Data_Base().inTransaction());
    }
}

// Blanks around the plate are ignored when its length is judged: "  ABC1234 " counts as seven and
// becomes "ABC 1234". A plate of another length comes back exactly as typed, outer blanks
// included, as " AB12 " shows. The values are QVariant so that null, which must stay null, can be
// a case too.
TEST(RefaturamentoPlaca, SevenCharactersGetABlankAfterTheThird)
{
    const struct {
        QVariant digitada;
        QVariant gravada;
    } casos[] = {
        {QStringLiteral("ABC1234"), QStringLiteral("ABC 1234")},
        {QStringLiteral("  ABC1234 "), QStringLiteral("ABC 1234")},
        {QStringLiteral("ABCD1234"), QStringLiteral("ABCD1234")},
        {QStringLiteral(" AB12 "), QStringLiteral(" AB12 ")},
        {QVariant(), QVariant()},
    };
    for (const auto& c : casos)
        EXPECT_EQ(manifests::placaRefaturamento(c.digitada), c.gravada) << c.digitada.toString().toStdString();
}
