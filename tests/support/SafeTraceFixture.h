/*
 * Seeds a full chain from an invoiced box back to the farm the animal came from. A box's lot names
 * production table 300, which belongs to production order 200; boning weighing 600 ties that order
 * to animal 700, whose slaughter lot 710 leads through cattle purchase 740 to farm 750 and its
 * owner 760. SetUp writes the production and farm side in one script, then uses the helpers for
 * the sales side.
 */
#pragma once
// Meat traceability: company 1 integrates (service settings filled), customer 900 is flagged and 901 belongs
// to its head-office group without being flagged; manifest 1150 carries order 8900 of customer 900, whose
// two boxes come from a local slaughter boned into production table 300 and left on invoice 123456.
// Further scenarios: raw material received from unit 3 through the link UNIDADE_MT (order 8902) and a
// re-boning (order 8903).
#include "platform/data/DateConv.h"
#include "support/ManifestsFixture.h"

// A test can extend the scenario with pedidoDe, caixa and nota; the last two only refer to an
// order by number and do not create it.
class SafeTraceTest : public ManifestsTest {
protected:
    void SetUp() override
    {
        // Runs first because the script updates the parameter and company rows it inserts.
        ManifestsTest::SetUp();
        // Customer 901 is tied to 900 by a CGC_MATRIZ equal to the CGC of 900; 902 has neither
        // link nor flag. Product 51 has an EAN row for company 2 only, so company 1 finds just the
        // product's own bar code. The service user and password are stored with a blank at each
        // end. Receipt 770 has two producer invoices, so a join to them doubles its rows. Tables
        // 310, 320 and 330 have production orders with no slaughter date and no boning weighing,
        // so the chain stops there until a test adds rows. %1 fills both the production order's
        // and the slaughter lot's date.
        fx.execScript(
            QStringLiteral(
                "UPDATE TORVA_VEN.PARAMETROS SET INTEGRA_SAFE_TRACE = 1, URL_SAFE_TRACE = 'https://st.example/ws', "
                "USUARIO_SAFE_TRACE = ' frigorifico ', SENHA_SAFE_TRACE = ' s3nha ', DESTINATARIO_SAFE_TRACE = 'qualidade@example.com' "
                "WHERE CODIGO_EMPRESA = 1;"
                "UPDATE TORVA_FIS.EMPRESA SET SIF = '1234', UF = 'SP', CIDADE = 'Santos' WHERE CODIGO_EMPRESA = 1;"
                "INSERT INTO TORVA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, CGC, CGC_MATRIZ, ATIVO_SAFE_TRACE) VALUES "
                "(900, 'Rede Matriz', '44.444.444/0001-44', NULL, 1), (901, 'Rede Filial', '44.444.444/0002-25', '44.444.444/0001-44', 0), "
                "(902, 'Outro Cliente', '55.555.555/0001-55', NULL, 0);"
                "INSERT INTO TORVA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, DESCRICAO, CODIGO_BARRA) VALUES "
                "(50, 'Contrafilé bovino resfriado extra', '7891234567895'), (51, 'Acém bovino', '17891234000012');"
                "INSERT INTO TORVA_VEN.PRODUTO_EAN (SEQUENCIAL_PRODUTO, CODIGO_EMPRESA, CODIGO_EAN, PADRAO) VALUES "
                "(50, 1, '7890000000017', '13'), (50, 1, '17890000000014', '14'), (51, 2, '7890000000099', '13');"
                // the local slaughter: animal 700 of lot 710, bought from farm 750, its quarter 800 in raw lot 400,
                // boned by weighing 600 into production order 200 (table 300, family 10)
                "INSERT INTO TORVA_PCP.FAMILIA (ID_FAMILIA, DESCRICAO) VALUES (10, 'Traseiro'), (11, 'Dianteiro');"
                "INSERT INTO TORVA_PCP.ORDEM_PRODUCAO (ID_ORDEM_PRODUCAO, DATA_ABATE, SIF) VALUES (200, %1, '1234'), "
                "(210, NULL, '1234'), (220, NULL, '1234'), (230, NULL, '1234');"
                "INSERT INTO TORVA_PCP.TABELA_PCP (ID_TABELA_PCP, ID_ORDEM_PRODUCAO, ID_FAMILIA) VALUES (300, 200, 10), "
                "(310, 210, 11), (320, 220, 10), (330, 230, 11);"
                "INSERT INTO TORVA_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, CODIGO_SIF) VALUES (400, '1234');"
                "INSERT INTO TORVA_PEC.PESAGEM_DESOSSA (ID_PESAGEM_DESOSSA, ID_LOTE_ENTRADA, ID_ORDEM_PRODUCAO, ID_REGISTRO_ABATE, "
                "DATA_MOVIMENTO) VALUES (600, 400, 200, 700, %2);"
                "INSERT INTO TORVA_PCP.QUARTEIO (ID_QUARTEIO, ID_LOTE_ENTRADA, ID_REGISTRO_ABATE, BANDA) VALUES (800, 400, 700, 1);"
                "INSERT INTO TORVA_PEC.REGISTRO_ABATE (ID_REGISTRO_ABATE, ID_LOTE_ABATE, CODIGO_EMPRESA, SEQUENCIA_ABATE, SEXO, "
                "NUMERO_DENTES) VALUES (700, 710, 1, 15, 'M', 4);"
                "INSERT INTO TORVA_PEC.QUALIDADE_CARCACA (ID_QUALIDADE_CARCACA, DESCRICAO) VALUES (730, 'Mediana');"
                "INSERT INTO TORVA_PEC.CARCACA_PESAGEM (ID_CARCACA_PESAGEM, ID_REGISTRO_ABATE, ID_QUALIDADE_CARCACA, PESO1, PESO2) "
                "VALUES (720, 700, 730, 130.5, 128.25);"
                "INSERT INTO TORVA_PEC.LOTE_ABATE (ID_LOTE_ABATE, ID_ORDEM_COMPRA_GADO, DATA, SEQUENCIA) VALUES (710, 740, %1, 3);"
                "INSERT INTO TORVA_PEC.ORDEM_COMPRA_GADO (ID_ORDEM_COMPRA_GADO, ID_PROPRIEDADE_RURAL, ID_ENTIDADE_PROPRIETARIO) "
                "VALUES (740, 750, 760);"
                "INSERT INTO TORVA_PEC.PROPRIEDADE_RURAL (ID_PROPRIEDADE_RURAL, ID_ENTIDADE, DESCRICAO, CNPJ_PROPRIEDADE, CEP, NIRF, "
                "NUMERO_CAR) VALUES (750, 760, 'Fazenda Boa Vista', '01.234.567/0001-89', '78000000', '1234567', 'MT-5107909-ABCD');"
                "INSERT INTO TORVA_VEN.ENTIDADE (ID_ENTIDADE, NOME, CPF_CNPJ) VALUES (760, 'João Pecuarista', '123.456.789-01');"
                "INSERT INTO TORVA_FIN.CEP (CEP, CODIGO_CIDADE) VALUES ('78000000', 11);"
                "INSERT INTO TORVA_FIN.CIDADE (ID_CIDADE, DESCRICAO, UF, LATITUDE, LONGITUDE) VALUES (11, 'Cuiabá', 'MT', "
                "'-15.601', '-56.097');"
                "INSERT INTO TORVA_PEC.RECEBIMENTO_GADO (ID_RECEBIMENTO_GADO, ID_ORDEM_COMPRA_GADO) VALUES (770, 740);"
                "INSERT INTO TORVA_PEC.NOTA_FISCAL_PRODUTOR (ID_NOTA_FISCAL_PRODUTOR, ID_RECEBIMENTO_GADO, "
                "NUMERO_NOTA_FISCAL_PRODUTOR) VALUES (771, 770, 5566), (772, 770, 5570);"
                "INSERT INTO TORVA_PEC.GTA (ID_GTA, ID_RECEBIMENTO_GADO, NUMERO_GTA) VALUES (773, 770, 991122);"
                "INSERT INTO TORVA_PEC.GRUPO_ESPECIE (ID_GRUPO_ESPECIE, DESCRICAO) VALUES (776, 'BOVINO');"
                "INSERT INTO TORVA_PEC.ESPECIE_GADO (ID_ESPECIE_GADO, ID_GRUPO_ESPECIE) VALUES (775, 776);"
                "INSERT INTO TORVA_PEC.ITEM_RECEBIMENTO_GADO (ID_ITEM_RECEBIMENTO_GADO, ID_RECEBIMENTO_GADO, ID_ESPECIE_GADO) "
                "VALUES (774, 770, 775);")
                .arg(dia("2024-03-01 05:00:00"))
                .arg(dia("2024-03-02 06:30:00")));
        // The manifest is dated today, while the production dates are fixed in March 2024.
        romaneio(1150);
        pedidoDe(8900, 900);
        // Two boxes of the same product on one order, 1254.75 in weight together.
        caixa(8900, 500, 50, 1234.5, 300);
        caixa(8900, 501, 50, 20.25, 300);
        nota(8900, 123456);
    }

    // Gives a date as an unquoted SQL number. The text must match the format exactly, seconds
    // included, or the date is invalid. Eight decimals of a day are finer than a millisecond, so
    // the time survives; the default six significant digits would lose it.
    static QString dia(const char* texto)
    {
        return QString::number(platform::data::toDays(QDateTime::fromString(QString::fromLatin1(texto),
                                                                            QStringLiteral("yyyy-MM-dd HH:mm:ss"))),
                               'f', 8);
    }

    // An order of the customer on manifest 1150.
    void pedidoDe(int numero, int cliente, int romaneio = 1150)
    {
        // The base helper leaves the customer unset, so it is filled in afterwards.
        pedido(numero, romaneio);
        fx.execScript(QStringLiteral("UPDATE TORVA_VEN.PEDIDO SET CODIGO_CLIENTE = %1 WHERE SEQUENCIAL_PEDIDO = %2;")
                          .arg(cliente)
                          .arg(numero));
    }
    // A box of the order: its item, lot weight and production lot of the table.
    void caixa(int pedido, int lote, int produto, double peso, int tabela)
    {
        // lote serves as the key of the item, the item's lot and the entry lot, and ends up in the
        // box number: 500 gives CX00000000500-ABC. It must therefore be new in all three tables,
        // and 400 is already taken by the raw lot. The entry lot joins the two sides, pointing to
        // the sale through ID_ITEM_PEDIDO_LOTE and to production through ID_TABELA_PCP. Its
        // slaughter date is midnight, whereas order 200 has 05:00 of the same day.
        fx.execScript(
            QStringLiteral(
                "INSERT INTO TORVA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO) "
                "VALUES (%2, %1, %3);"
                "INSERT INTO TORVA_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, PESO) VALUES (%2, %2, %4);"
                "INSERT INTO TORVA_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, ID_ITEM_PEDIDO_LOTE, NUMERO_CAIXA, DATA_PRODUCAO, "
                "DATA_ABATE, CODIGO_SIF, ID_PALLET_EXPEDICAO, ID_TABELA_PCP) VALUES (%2, %2, 'CX00000000%2-ABC', %5, %6, "
                "'1234', 77, %7);")
                .arg(pedido)
                .arg(lote)
                .arg(produto)
                .arg(peso)
                .arg(dia("2024-03-05 14:07:09"))
                .arg(dia("2024-03-01 00:00:00"))
                .arg(tabela));
    }
    void nota(int pedido, int numero)
    {
        // numero is both the key and the printed number, so it must be new. The manifest is fixed
        // at 1150, which suits orders placed there by pedidoDe's default; date, weight and value
        // stay unset.
        fx.execScript(
            QStringLiteral("INSERT INTO TORVA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, "
                           "SEQUENCIAL_PEDIDO, SEQUENCIAL_ROMANEIO, SITUACAO) VALUES (%1, 1, %1, %2, 1150, 'I');")
                .arg(numero)
                .arg(pedido));
    }
};
