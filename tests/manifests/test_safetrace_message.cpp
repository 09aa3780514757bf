// The traceability message of an order: boxes and quarters of a local slaughter, of raw material received
// from another unit through its database link, and of a re-boning, against golden files; the order without
// boxes, the numbers, and the errors that stop an order's message.
#include "support/Golden.h"
#include "support/SafeTraceFixture.h"

#include "manifests/safetrace/SafeTraceMensagem.h"

#include <QFile>

using namespace manifests::safetrace;

using testsupport::expectGolden;

namespace {

QString mensagemDoPedido(qint64 pedido, qint64 romaneio = 1150)
{
    const auto r = criarRomaneioSafeTrace(pedido, romaneio);
    if (r->pedidos().size() != 1)
        throw std::runtime_error("expected one order");
    return gerarXMLSafeTrace(*r->pedidos()[0]);
}

QString erroDoPedido(qint64 pedido)
{
    try {
        criarRomaneioSafeTrace(pedido, 1150);
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    }
    return {};
}

class SafeTraceMessage : public SafeTraceTest {};

} // namespace

TEST_F(SafeTraceMessage, ALocalSlaughterGivesItsBoxesAndTheQuarterTheyWereBonedFrom)
{
    // Two boxes of one production table: the table twice in the list, the quarter once.
    const QString xml = mensagemDoPedido(8900);
    expectGolden("safetrace_abate_local.xml", xml);
    EXPECT_TRUE(xml.startsWith(QStringLiteral("<?xml version=\"1.0\"?><pedido>")));
    EXPECT_TRUE(xml.contains(QStringLiteral("<codigoProduto>7890000000017</codigoProduto>"))); // the EAN-13
    EXPECT_TRUE(xml.contains(QStringLiteral("<pesoLiquidoProduto>1,234.500</pesoLiquidoProduto>")));
    EXPECT_TRUE(xml.contains(QStringLiteral(
        "<dataDesossa>2024-03-05 14:07:09 UTC</dataDesossa><loteDesossa><inter>2024-03-01 UTC</inter></loteDesossa>")));
    EXPECT_TRUE(xml.contains(QStringLiteral("<cnpjDestino>44444444000144</cnpjDestino>")));
    EXPECT_TRUE(xml.contains(QStringLiteral("<cnpjPropriedade>1234567000189</cnpjPropriedade>"))); // no leading zero
    EXPECT_EQ(xml.count(QStringLiteral("<entrada>")), 1);

    // The whole manifest: the orders' element alone; a second invoice lists every box twice.
    nota(8900, 123457);
    const auto r = criarRomaneioSafeTrace(0, 1150);
    const QString todos = gerarXMLSafeTrace(*r);
    EXPECT_TRUE(todos.startsWith(QStringLiteral("<?xml version=\"1.0\"?><pedidos><pedido>")));
    EXPECT_EQ(todos.count(QStringLiteral("<caixa>")), 4);
}

TEST_F(SafeTraceMessage, AnOrderWithoutBoxesOrInvoiceHasEmptyListsAndNoProteinType)
{
    pedidoDe(8901, 901);          // of the flagged customer's group
    caixa(8901, 510, 51, 5, 300); // a box, but no invoice
    EXPECT_EQ(mensagemDoPedido(8901),
              QStringLiteral("<?xml version=\"1.0\"?><pedido><tipoProteina/><numeroPedido>8901</numeroPedido>"
                             "<emailRetorno>qualidade@example.com</emailRetorno><sifFrigorifico>1234</sifFrigorifico>"
                             "<siglaWebService>SAFETRACE</siglaWebService><entradas/><caixas/></pedido>"));
    // Outside the flagged group, or a company that does not integrate: no message.
    pedidoDe(8904, 902);
    EXPECT_EQ(criarRomaneioSafeTrace(8904, 1150)->pedidos().size(), 0u);
    fx.execScript(QStringLiteral("UPDATE TORVA_VEN.PARAMETROS SET INTEGRA_SAFE_TRACE = 0;"));
    EXPECT_EQ(criarRomaneioSafeTrace(0, 1150)->pedidos().size(), 0u);
}

TEST_F(SafeTraceMessage, NumbersAndCodes)
{
    // No EAN-13 of the order's company: the bar code's first 13 characters; a zero tax number is left empty.
    pedidoDe(8905, 900);
    caixa(8905, 511, 51, 0.5, 300);
    nota(8905, 123458);
    fx.execScript(QStringLiteral("UPDATE TORVA_FIN.CLIENTE SET CGC = '000' WHERE CODIGO_CLIENTE = 900;"));
    const QString xml = mensagemDoPedido(8905);
    EXPECT_TRUE(xml.contains(QStringLiteral("<codigoProduto>1789123400001</codigoProduto>"))) << xml.toStdString();
    EXPECT_TRUE(xml.contains(QStringLiteral("<pesoLiquidoProduto>0.500</pesoLiquidoProduto>")));
    EXPECT_TRUE(xml.contains(QStringLiteral("<cnpjDestino/>")));
    EXPECT_TRUE(xml.contains(QStringLiteral("<codigoArquivo>2</codigoArquivo><numeroPedido>8905</numeroPedido>")));
    EXPECT_EQ(formataPeso(12.3456), QStringLiteral("12.346"));
}

TEST_F(SafeTraceMessage, WhatStopsAnOrdersMessage)
{
    const QString prefixo = QStringLiteral("Erro na geração dos dados de Integração Safe Trace: ");
    // A farm with neither its own nor its owner's tax number.
    fx.execScript(QStringLiteral("UPDATE TORVA_PEC.PROPRIEDADE_RURAL SET CNPJ_PROPRIEDADE = NULL;"
                                 "UPDATE TORVA_VEN.ENTIDADE SET CPF_CNPJ = NULL;"));
    EXPECT_TRUE(erroDoPedido(8900).startsWith(prefixo)) << erroDoPedido(8900).toStdString();
    // A product without any code.
    fx.execScript(
        QStringLiteral("UPDATE TORVA_PEC.PROPRIEDADE_RURAL SET CNPJ_PROPRIEDADE = '1';"
                       "DELETE FROM TORVA_VEN.PRODUTO_EAN; UPDATE TORVA_VEN.PRODUTO SET CODIGO_BARRA = NULL;"));
    EXPECT_TRUE(erroDoPedido(8900).startsWith(prefixo));
}

namespace {

// Order 8902: its box lot 502 (table 310) was boned by weighing 610 from raw lot 410, received from unit 3,
// whose slaughter (animal 780) and farm are read in that unit's database.
class SafeTraceRemote : public SafeTraceMessage {
protected:
    void SetUp() override
    {
        SafeTraceMessage::SetUp();
        suitedb::addDatabaseLink(fx.folder(), QStringLiteral("UNIDADE_MT"),
                                 {QStringLiteral("TORVA_PEC"), QStringLiteral("TORVA_VEN"), QStringLiteral("TORVA_FIN"),
                                  QStringLiteral("TORVA_FIS")});
        pedidoDe(8902, 900);
        caixa(8902, 502, 50, 10, 310);
        nota(8902, 123459);
        const auto remota = [](const char* tabela) {
            return QStringLiteral("main.\"%1@UNIDADE_MT\"").arg(QLatin1String(tabela));
        };
        fx.execScript(
            QStringLiteral(
                "INSERT INTO TORVA.UNIDADE (ID_UNIDADE, CODIGO_EMPRESA, DESCRICAO, DBLINK) VALUES (1, 3, 'Unidade MT', 'UNIDADE_MT');"
                "INSERT INTO TORVA_VEN.ITEM_RECEPCAO_PRODUTO (ID_ITEM_RECEPCAO_PRODUTO, DATA_ABATE, SIF) VALUES (420, %1, '999');"
                "INSERT INTO TORVA_VEN.CONSISTENCIA_ITEM_RECEPCAO (ID_CONSISTENCIA_ITEM_RECEPCAO, ID_ITEM_RECEPCAO_PRODUTO, "
                "CODIGO_EMPRESA_ORIGEM) VALUES (421, 420, 3);"
                "INSERT INTO TORVA_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, CODIGO_SIF, ID_ITEM_RECEPCAO_PRODUTO) VALUES (410, '999', 420);"
                "INSERT INTO TORVA_PEC.PESAGEM_DESOSSA (ID_PESAGEM_DESOSSA, ID_LOTE_ENTRADA, ID_ORDEM_PRODUCAO, "
                "ID_REGISTRO_ABATE, DATA_MOVIMENTO) VALUES (610, 410, 210, 780, %2);"
                "INSERT INTO TORVA_PCP.QUARTEIO (ID_QUARTEIO, ID_LOTE_ENTRADA, ID_REGISTRO_ABATE, BANDA) VALUES (810, 410, 780, 2);")
                .arg(dia("2024-02-20 00:00:00"))
                .arg(dia("2024-02-22 07:00:00"))
            + QStringLiteral(
                  "INSERT INTO %1 (ID_REGISTRO_ABATE, ID_LOTE_ABATE, CODIGO_EMPRESA, SEQUENCIA_ABATE, SEXO, NUMERO_DENTES) "
                  "VALUES (780, 783, 3, 41, 'F', 2);")
                  .arg(remota("TORVA_PEC.REGISTRO_ABATE"))
            + QStringLiteral("INSERT INTO %1 (ID_QUALIDADE_CARCACA, DESCRICAO) VALUES (782, 'Uniforme');")
                  .arg(remota("TORVA_PEC.QUALIDADE_CARCACA"))
            + QStringLiteral(
                  "INSERT INTO %1 (ID_CARCACA_PESAGEM, ID_REGISTRO_ABATE, ID_QUALIDADE_CARCACA, PESO1, PESO2) "
                  "VALUES (781, 780, 782, 110, 109.5);")
                  .arg(remota("TORVA_PEC.CARCACA_PESAGEM"))
            + QStringLiteral(
                  "INSERT INTO %1 (ID_LOTE_ABATE, ID_ORDEM_COMPRA_GADO, DATA, SEQUENCIA) VALUES (783, 784, %2, 8);")
                  .arg(remota("TORVA_PEC.LOTE_ABATE"), dia("2024-02-20 04:00:00"))
            + QStringLiteral("INSERT INTO %1 (ID_ORDEM_COMPRA_GADO, ID_PROPRIEDADE_RURAL) VALUES (784, 785);")
                  .arg(remota("TORVA_PEC.ORDEM_COMPRA_GADO"))
            + QStringLiteral("INSERT INTO %1 (ID_PROPRIEDADE_RURAL, ID_ENTIDADE, DESCRICAO, CEP) VALUES (785, 786, "
                             "'Sítio Remoto', '78700000');")
                  .arg(remota("TORVA_PEC.PROPRIEDADE_RURAL"))
            + QStringLiteral(
                  "INSERT INTO %1 (ID_ENTIDADE, NOME, CPF_CNPJ) VALUES (786, 'Maria Criadora', '987.654.321-00');")
                  .arg(remota("TORVA_VEN.ENTIDADE"))
            + QStringLiteral("INSERT INTO %1 (CEP, CODIGO_CIDADE) VALUES ('78700000', 12);")
                  .arg(remota("TORVA_FIN.CEP"))
            + QStringLiteral("INSERT INTO %1 (ID_CIDADE, DESCRICAO, UF) VALUES (12, 'Rondonópolis', 'MT');")
                  .arg(remota("TORVA_FIN.CIDADE"))
            + QStringLiteral(
                  "INSERT INTO %1 (CODIGO_EMPRESA, RAZAO_SOCIAL, CGC, SIF, UF, CIDADE) VALUES (3, 'Frigorífico MT', "
                  "'03.333.333/0001-33', '999', 'MT', 'Rondonópolis');")
                  .arg(remota("TORVA_FIS.EMPRESA")));
    }
};

} // namespace

TEST_F(SafeTraceRemote, RawMaterialFromAnotherUnitIsTracedInThatUnitsDatabase)
{
    expectGolden("safetrace_unidade_remota.xml", mensagemDoPedido(8902));
}

TEST_F(SafeTraceRemote, AUnitLinkThatIsNoIdentifierFailsTheOrder)
{
    for (const char* link : {"UNIDADE_MT; DROP", "UNIDADE_MT--", "X Y"}) {
        fx.execScript(QStringLiteral("UPDATE TORVA.UNIDADE SET DBLINK = '%1';").arg(QLatin1String(link)));
        EXPECT_EQ(erroDoPedido(8902),
                  QStringLiteral("Erro na geração dos dados de Integração Safe Trace: O link de banco "
                                 "de dados da unidade de origem não é válido."))
            << link;
    }
    // A well-formed link that is not configured fails loudly too.
    fx.execScript(QStringLiteral("UPDATE TORVA.UNIDADE SET DBLINK = 'UNIDADE_XX';"));
    EXPECT_TRUE(erroDoPedido(8902).contains(QStringLiteral("database link UNIDADE_XX")));
}

TEST_F(SafeTraceMessage, AReBonedLotIsTracedBackToTheQuarterOfItsFirstBoning)
{
    // Order 8903: box lot 503 (table 320) boned, without a slaughter record, from lot 430 of table 330,
    // which the weighing 630 boned from raw lot 440 holding quarter 820 of animal 700.
    pedidoDe(8903, 900);
    caixa(8903, 503, 50, 7.5, 320);
    nota(8903, 123460);
    fx.execScript(
        QStringLiteral(
            "INSERT INTO TORVA_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, ID_TABELA_PCP, CODIGO_SIF) VALUES (430, 330, '1234'), "
            "(440, NULL, '4321');"
            "INSERT INTO TORVA_PEC.PESAGEM_DESOSSA (ID_PESAGEM_DESOSSA, ID_LOTE_ENTRADA, ID_ORDEM_PRODUCAO, "
            "ID_REGISTRO_ABATE, DATA_MOVIMENTO) VALUES (620, 430, 220, NULL, %1), (630, 440, 230, 700, %2);"
            "INSERT INTO TORVA_PCP.QUARTEIO (ID_QUARTEIO, ID_LOTE_ENTRADA, ID_REGISTRO_ABATE, BANDA) VALUES (820, 440, 700, 2);")
            .arg(dia("2024-03-04 10:00:00"))
            .arg(dia("2024-03-03 09:15:00")));
    expectGolden("safetrace_redesossa.xml", mensagemDoPedido(8903));
}

TEST_F(SafeTraceMessage, WithoutASlaughterOfItsOwnTheBoxTakesItsRawMaterialsDateAndInspection)
{
    fx.execScript(QStringLiteral("DELETE FROM TORVA_PEC.REGISTRO_ABATE;"
                                 "UPDATE TORVA_PCP.LOTE_ENTRADA SET DATA_ABATE = NULL WHERE ID_LOTE_ENTRADA = 500;"));
    const QString xml = mensagemDoPedido(8900);
    // Lot 500 from its production order's slaughter date, lot 501 its own; the production order's SIF.
    EXPECT_TRUE(xml.contains(QStringLiteral(
        "<loteDesossa><inter>2024-03-01 UTC</inter></loteDesossa><sifFrigorifico>1234</sifFrigorifico>")))
        << xml.toStdString();
    EXPECT_EQ(xml.count(QStringLiteral("<inter>2024-03-01 UTC</inter>")), 2);
    EXPECT_EQ(xml.count(QStringLiteral("<entrada>")), 0); // the quarter's slaughter record is gone
}
